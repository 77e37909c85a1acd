// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML scanner's index kept beside a document.
#include "documentscan.h"

#include "documentpieces.h"
#include "longlines.h"
#include "textbuffer.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillet {

namespace {

constexpr const char *scanName = "quilletHtmlScan";
// The most characters handed on at once from the document's storage.
constexpr qsizetype pieceSize = 64 * 1024;

} // namespace

HtmlTextReader DocumentScan::readerFor(const QTextDocument *document)
{
    return [document](qint64 from, const std::function<bool(QStringView, qint64)> &take) {
        const bool joins = document->property(joinsProperty).toBool();
        // Straight from the document's storage where it can be read: no copy of each line.
        if (std::optional<DocumentPieces> pieces = DocumentPieces::directFrom(document, from)) {
            qint64 at = from;
            for (QStringView piece = pieces->next(pieceSize); !piece.isEmpty(); piece = pieces->next(pieceSize)) {
                while (!piece.isEmpty()) {
                    const qsizetype end = piece.indexOf(QChar::ParagraphSeparator);
                    const QStringView line = end < 0 ? piece : piece.first(end);
                    if (!line.isEmpty() && !take(line, at))
                        return;
                    at += line.size();
                    if (end < 0)
                        break;
                    // The separator: a line end, or nothing where a long line goes on.
                    if (!(joins && joinsPrevious(document->findBlock(int(at + 1)))) && !take(u"\n", at))
                        return;
                    ++at;
                    piece = piece.sliced(end + 1);
                }
            }
            return;
        }
        QTextBlock block = document->findBlock(int(from));
        if (!block.isValid())
            return;
        qint64 start = block.position();
        qint64 offset = from - start;
        while (block.isValid()) {
            const QString text = block.text();
            if (offset < text.size() && !take(QStringView(text).mid(offset), start + offset))
                return;
            const QTextBlock next = block.next();
            if (!next.isValid())
                return;
            // The separator: a line end, or nothing where a long line goes on.
            if (!(joins && joinsPrevious(next)) && !take(u"\n", start + text.size()))
                return;
            start += block.length();
            block = next;
            offset = 0;
        }
    };
}

DocumentScan::DocumentScan(QTextDocument *document) : QObject(document), index_(readerFor(document))
{
    setObjectName(QLatin1String(scanName));
    // Colouring marks lines changed without a change of text: the revision stays.
    connect(document, &QTextDocument::contentsChange, this,
            [this, document, revision = document->revision()](int from, int removed, int added) mutable {
                if (removed == added && document->revision() == revision)
                    return;
                revision = document->revision();
                index_.changed(from);
            });
}

DocumentScan &DocumentScan::of(const QTextDocument *document)
{
    auto *doc = const_cast<QTextDocument *>(document);
    if (auto *scan = doc->findChild<DocumentScan *>(QLatin1String(scanName), Qt::FindDirectChildrenOnly))
        return *scan;
    return *new DocumentScan(doc);
}

} // namespace quillet
