// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Reading a document's characters from its own storage. This is the one place that knows
// Qt's private text storage: a buffer of characters and, in document order, the pieces of it
// the text is made of. It is read only on the Qt the program was built with; on any other,
// the text is copied once.
#include "documentpieces.h"

#include <QTextBlock>
#include <QTextDocument>

#include <QtGlobal>

#include <algorithm>
#include <atomic>

#if defined(QUILLET_DIRECT_TEXT) && __has_include(<private/qtextdocument_p.h>)
#include <private/qtextdocument_p.h>
#define QUILLET_HAVE_DIRECT_TEXT 1
#endif

namespace quillet {

namespace {

std::atomic<bool> &directAllowed()
{
    static std::atomic<bool> allowed(qEnvironmentVariableIntValue("QUILLET_COPY_TEXT") != 1);
    return allowed;
}

} // namespace

bool DocumentPieces::directAvailable(const char *runningQt)
{
#ifdef QUILLET_HAVE_DIRECT_TEXT
    // The private storage may be laid out differently in any other Qt, a patch release apart
    // included.
    return runningQt && qstrcmp(runningQt, QT_VERSION_STR) == 0;
#else
    Q_UNUSED(runningQt);
    return false;
#endif
}

bool DocumentPieces::directReadable()
{
    static const bool available = directAvailable(qVersion());
    return available && directAllowed().load(std::memory_order_relaxed);
}

void DocumentPieces::setDirectAllowed(bool allowed)
{
    directAllowed().store(allowed, std::memory_order_relaxed);
}

DocumentPieces::DocumentPieces(const QTextDocument *document)
    : document_(document), remaining_(document->characterCount() - 1)
{
#ifdef QUILLET_HAVE_DIRECT_TEXT
    const QTextDocumentPrivate *d = directReadable() ? QTextDocumentPrivate::get(document) : nullptr;
    // The storage also holds the separator after the last block, which is not read.
    if (d && d->length() == document->characterCount()) {
        text_ = d->buffer(); // shares the document's buffer, copies nothing
        const QTextDocumentPrivate::FragmentIterator first = d->begin();
        if (!first.atEnd()) {
            node_ = first.n;
            at_ = first->stringPosition;
            left_ = first.size();
        }
        direct_ = true;
        return;
    }
#endif
    text_ = document->toRawText();
    if (text_.size() != remaining_) {
        text_.clear();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            text_ += block.text();
            if (block.next().isValid())
                text_ += QChar::ParagraphSeparator;
        }
    }
    remaining_ = text_.size();
    left_ = remaining_;
}

std::optional<DocumentPieces> DocumentPieces::directFrom(const QTextDocument *document, qsizetype from)
{
#ifdef QUILLET_HAVE_DIRECT_TEXT
    const QTextDocumentPrivate *d = directReadable() ? QTextDocumentPrivate::get(document) : nullptr;
    const qsizetype count = document->characterCount() - 1;
    if (!d || d->length() != document->characterCount() || from < 0 || from > count)
        return std::nullopt;
    DocumentPieces pieces;
    pieces.document_ = document;
    pieces.text_ = d->buffer();
    pieces.remaining_ = count - from;
    pieces.direct_ = true;
    if (pieces.remaining_ > 0) {
        const QTextDocumentPrivate::FragmentIterator it = d->find(int(from));
        if (it.atEnd())
            return std::nullopt;
        const qsizetype offset = from - it.position();
        pieces.node_ = it.n;
        pieces.at_ = it->stringPosition + offset;
        pieces.left_ = it.size() - offset;
    }
    return pieces;
#else
    Q_UNUSED(document);
    Q_UNUSED(from);
    return std::nullopt;
#endif
}

QStringView DocumentPieces::next(qsizetype max)
{
    if (remaining_ <= 0 || max <= 0)
        return {};
    while (left_ == 0) {
#ifdef QUILLET_HAVE_DIRECT_TEXT
        if (!direct_ || node_ == 0)
            return {};
        const QTextDocumentPrivate *d = QTextDocumentPrivate::get(document_);
        QTextDocumentPrivate::FragmentIterator it(&d->fragmentMap(), int(node_));
        ++it;
        node_ = it.n;
        if (it.atEnd())
            return {};
        at_ = it->stringPosition;
        left_ = it.size();
#else
        return {};
#endif
    }
    // A piece outside the storage would be a broken document; it reads as the end.
    if (at_ < 0 || at_ + left_ > text_.size())
        return {};
    const qsizetype n = std::min({max, left_, remaining_});
    const QStringView piece(text_.constData() + at_, n);
    at_ += n;
    left_ -= n;
    remaining_ -= n;
    return piece;
}

void DocumentPieces::skip(qsizetype count)
{
    while (count > 0) {
        const QStringView piece = next(count);
        if (piece.isEmpty())
            return;
        count -= piece.size();
    }
}

} // namespace quillet
