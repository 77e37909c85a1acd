// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML scanner's index kept beside a document.
#include "documentscan.h"

#include "longlines.h"
#include "textbuffer.h"

#include <QTextBlock>
#include <QTextDocument>

namespace quillet {

namespace {

constexpr const char *scanName = "quilletHtmlScan";

} // namespace

HtmlTextReader DocumentScan::readerFor(const QTextDocument *document)
{
    return [document](qint64 from, const std::function<bool(QStringView, qint64)> &take) {
        const bool joins = document->property(joinsProperty).toBool();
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
