// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File lines, columns and line ends of a document.
#include "lineindex.h"

#include "textbuffer.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace quillet {

namespace {

const char *const indexName = "quilletLineIndex";

} // namespace

LineIndex::LineIndex(QTextDocument *document) : QObject(document), document_(document)
{
    setObjectName(QLatin1String(indexName));
    blockCount_ = document->blockCount();
    revision_ = document->revision();
    connect(document, &QTextDocument::contentsChange, this, &LineIndex::contentsChanged);
}

LineIndex &LineIndex::of(const QTextDocument *document)
{
    auto *doc = const_cast<QTextDocument *>(document);
    if (auto *index = doc->findChild<LineIndex *>(QLatin1String(indexName), Qt::FindDirectChildrenOnly))
        return *index;
    return *new LineIndex(doc);
}

void LineIndex::contentsChanged(int, int charsRemoved, int charsAdded)
{
    const int blocks = document_->blockCount();
    // Colouring marks lines dirty without an edit. Typing or deleting within the lines there are
    // makes or takes no line break, or the block count would change.
    const bool edited = document_->revision() != revision_;
    const bool breaksMayDiffer = blocks != blockCount_ || (edited && charsRemoved > 0 && charsAdded > 0);
    blockCount_ = blocks;
    revision_ = document_->revision();
    if (breaksMayDiffer) {
        joinsKnown_ = false;
        lineEndName_.clear();
    }
}

void LineIndex::findJoins()
{
    if (joinsKnown_)
        return;
    joins_.clear();
    blockCount_ = document_->blockCount();
    // A document without any long line has no joins; only one that had one is walked.
    if (LineEnds(document_).hasJoins()) {
        for (QTextBlock block = document_->begin().next(); block.isValid(); block = block.next())
            if (joinsPrevious(block))
                joins_.push_back(block.blockNumber());
    }
    joinsKnown_ = true;
}

int LineIndex::fileLine(const QTextBlock &block)
{
    findJoins();
    const int number = block.blockNumber();
    const auto before = std::upper_bound(joins_.cbegin(), joins_.cend(), number) - joins_.cbegin();
    return number - int(before) + 1;
}

int LineIndex::lineCount()
{
    findJoins();
    return document_->blockCount() - int(joins_.size());
}

int LineIndex::column(const QTextCursor &cursor)
{
    QTextBlock block = cursor.block();
    int column = cursor.positionInBlock();
    while (joinsPrevious(block)) {
        block = block.previous();
        column += block.length() - 1;
    }
    return column + 1;
}

QString LineIndex::lineEndName()
{
    if (!lineEndName_.isEmpty())
        return lineEndName_;
    findJoins();
    const LineEnds ends(document_);
    bool crlf = false, lf = false, cr = false;
    auto join = joins_.cbegin();
    const QTextBlock last = document_->lastBlock();
    for (QTextBlock block = document_->begin(); block.isValid() && block != last; block = block.next()) {
        const int next = block.blockNumber() + 1;
        while (join != joins_.cend() && *join < next)
            ++join;
        if (join != joins_.cend() && *join == next)
            continue;
        const QStringView text = lineEndText(blockLineEnd(block), ends.fallback());
        if (text == u"\r\n")
            crlf = true;
        else if (text == u"\n")
            lf = true;
        else if (text == u"\r")
            cr = true;
        if (int(crlf) + int(lf) + int(cr) > 1)
            break;
    }
    if (int(crlf) + int(lf) + int(cr) > 1)
        lineEndName_ = QStringLiteral("mixed");
    else if (crlf || (!lf && !cr && ends.fallback() == QLatin1String("\r\n")))
        lineEndName_ = QStringLiteral("CR LF");
    else if (cr || (!lf && ends.fallback() == QLatin1String("\r")))
        lineEndName_ = QStringLiteral("CR");
    else
        lineEndName_ = QStringLiteral("LF");
    return lineEndName_;
}

QString encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        break;
    case TextEncoding::Utf8Bom:
        return QStringLiteral("UTF-8 BOM");
    case TextEncoding::Windows1252:
        return QStringLiteral("Windows-1252");
    }
    return QStringLiteral("UTF-8");
}

} // namespace quillet
