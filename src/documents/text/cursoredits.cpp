// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Cursor operations that pass over the joins of a line shown in pieces: inserting, copying
// and deleting a character.
#include "textbuffer.h"

#include "longlines.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <vector>

namespace quillet {

namespace {

// The line ends of a run of blocks, given back to them by undo (when the item stands first in
// its edit block, so that it comes last, when the text is back) or by redo (when it stands
// last).
class LineEndsItem : public QAbstractUndoItem {
public:
    LineEndsItem(QTextDocument *document, int first, int last, bool onUndo)
        : document_(document), first_(first), onUndo_(onUndo)
    {
        ends_.reserve(size_t(last - first + 1));
        for (QTextBlock block = document->findBlockByNumber(first);
             block.isValid() && block.blockNumber() <= last; block = block.next())
            ends_.push_back(blockLineEnd(block));
    }
    void undo() override
    {
        if (onUndo_)
            put();
    }
    void redo() override
    {
        if (!onUndo_)
            put();
    }

private:
    void put()
    {
        QTextBlock block = document_->findBlockByNumber(first_);
        for (const LineEnd end : ends_) {
            if (!block.isValid())
                break;
            setBlockLineEnd(block, end);
            block = block.next();
        }
    }

    QTextDocument *document_;
    int first_;
    bool onUndo_;
    std::vector<LineEnd> ends_;
};

// The number of the block that starts the file line holding position.
int lineStartBlock(const QTextDocument *document, int position)
{
    QTextBlock block = document->findBlock(position);
    while (joinsPrevious(block))
        block = block.previous();
    return block.blockNumber();
}

} // namespace

LineEndsKept::LineEndsKept(QTextDocument *document, int start, int end, bool replaces)
    : document_(document), first_(lineStartBlock(document, start)), end_(end),
      characters_(document->characterCount()),
      lastLineEnd_(replaces ? int(blockLineEnd(document->findBlock(end))) : -1)
{
    // Undo leaves the caret where the edit block began: after the text it brings back.
    QTextCursor cursor(document);
    cursor.setPosition(end);
    cursor.beginEditBlock();
    const int last = document->findBlock(end).blockNumber();
    if (last > first_)
        document->appendUndoItem(new LineEndsItem(document, first_, last, true));
}

LineEndsKept::~LineEndsKept()
{
    const int end =
        std::clamp(end_ + document_->characterCount() - characters_, 0, document_->characterCount() - 1);
    const QTextBlock lastBlock = document_->findBlock(end);
    if (lastLineEnd_ >= 0) {
        // From the last line the text made back to the first, with every piece of a line
        // shown in pieces.
        auto lineEnd = LineEnd(lastLineEnd_);
        for (QTextBlock block = lastBlock; block.isValid(); block = block.previous()) {
            setBlockLineEnd(block, lineEnd);
            const bool joined = joinsPrevious(block);
            if (!joined)
                lineEnd = LineEnd::Default;
            if (!joined && block.blockNumber() <= first_)
                break;
        }
    }
    const int last = lastBlock.blockNumber();
    if (last > first_)
        document_->appendUndoItem(new LineEndsItem(document_, first_, last, false));
    QTextCursor(document_).endEditBlock();
}

void insertPlain(QTextCursor &cursor, const QString &text)
{
    QString normal = text;
    normal.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normal.replace(u'\r', u'\n');
    // A cursor right after a join, in an empty piece, would hand the join's mark on to
    // every line break it makes.
    QTextCharFormat format = cursor.charFormat();
    format.clearProperty(joinProperty);
    std::vector<qsizetype> joins;
    const QString shown = withLongLinesCut(normal, joins);
    // Line breaks put in or lines taken: every line keeps its own line end.
    std::optional<LineEndsKept> kept;
    const QTextDocument *doc = cursor.document();
    if (normal.contains(u'\n') || !joins.empty() ||
        doc->findBlock(cursor.selectionStart()) != doc->findBlock(cursor.selectionEnd()))
        kept.emplace(cursor.document(), cursor.selectionStart(), cursor.selectionEnd(), true);
    if (joins.empty()) {
        cursor.insertText(normal, format);
        return;
    }
    QTextCharFormat join = format;
    join.setProperty(joinProperty, true);
    cursor.document()->setProperty(joinsProperty, true);
    cursor.beginEditBlock();
    qsizetype start = 0;
    for (const qsizetype at : joins) {
        cursor.insertText(shown.mid(start, at - start), format);
        cursor.insertBlock(cursor.blockFormat(), join);
        start = at + 1;
    }
    cursor.insertText(shown.mid(start), format);
    cursor.endEditBlock();
}

QString selectedPlain(const QTextCursor &cursor)
{
    QString s = cursor.selectedText();
    const QTextDocument *doc = cursor.document();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    if (doc && doc->property(joinsProperty).toBool() && s.size() == end - start) {
        QString out;
        out.reserve(s.size());
        qsizetype from = 0;
        for (QTextBlock block = doc->findBlock(start); block.isValid(); block = block.next()) {
            const int separator = block.position() + block.length() - 1;
            if (separator >= end)
                break;
            const qsizetype i = separator - start;
            out.append(QStringView(s).mid(from, i - from));
            if (!joinsPrevious(block.next()))
                out.append(u'\n');
            from = i + 1;
        }
        out.append(QStringView(s).mid(from));
        return out;
    }
    s.replace(QChar(0x2029), u'\n');
    return s;
}

void deletePrevious(QTextCursor &cursor)
{
    if (!cursor.hasSelection()) {
        QTextBlock block = cursor.block();
        int pos = cursor.position();
        while (pos == block.position() && joinsPrevious(block)) {
            block = block.previous();
            pos -= 1;
        }
        cursor.setPosition(pos);
    }
    cursor.deletePreviousChar();
}

void deleteNext(QTextCursor &cursor)
{
    if (!cursor.hasSelection()) {
        QTextBlock block = cursor.block();
        int pos = cursor.position();
        while (pos == block.position() + block.length() - 1 && joinsPrevious(block.next())) {
            block = block.next();
            pos = block.position();
        }
        cursor.setPosition(pos);
    }
    cursor.deleteChar();
}

} // namespace quillet
