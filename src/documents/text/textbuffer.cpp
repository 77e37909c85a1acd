// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit: the line ends kept in blocks, and loading a text.
#include "textbuffer.h"

#include "longlines.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace quillet {

namespace {

const char *const lineEndProperty = "quilletLineEnd";

// The terminator standing at text[pos], and its length.
LineEnd terminatorAt(const QString &text, qsizetype pos, int *length)
{
    *length = 1;
    if (pos >= text.size()) {
        *length = 0;
        return LineEnd::None;
    }
    switch (text.at(pos).unicode()) {
    case u'\r':
        if (pos + 1 < text.size() && text.at(pos + 1) == u'\n') {
            *length = 2;
            return LineEnd::CRLF;
        }
        return LineEnd::CR;
    case u'\n':
        return LineEnd::LF;
    case 0x2029:
        return LineEnd::PS;
    case 0xFDD0:
        return LineEnd::FrameStart;
    case 0xFDD1:
        return LineEnd::FrameEnd;
    default:
        break;
    }
    *length = 0;
    return LineEnd::Default;
}

} // namespace

QStringView lineEndText(LineEnd end, QStringView fallback)
{
    switch (end) {
    case LineEnd::LF:
        return u"\n";
    case LineEnd::CRLF:
        return u"\r\n";
    case LineEnd::CR:
        return u"\r";
    case LineEnd::PS:
        return u"\u2029";
    case LineEnd::FrameStart:
        return u"\uFDD0";
    case LineEnd::FrameEnd:
        return u"\uFDD1";
    case LineEnd::Joined:
        return {};
    case LineEnd::Default:
    case LineEnd::None:
        break;
    }
    return fallback;
}

LineEnd blockLineEnd(const QTextBlock &block)
{
    const int state = block.userState();
    return state < 0 ? LineEnd::Default : LineEnd(state & lineEndMask);
}

void setBlockLineEnd(QTextBlock &block, LineEnd end)
{
    const int state = block.userState();
    const int high = state < 0 ? 0 : (state & ~lineEndMask);
    block.setUserState(high | int(end));
}

LineEnds::LineEnds(const QTextDocument *document)
    : fallback_(defaultLineEnd(document)), joins_(document->property(joinsProperty).toBool())
{
}

LineEnd LineEnds::after(const QTextBlock &block) const
{
    if (joins_ && joinsPrevious(block.next()))
        return LineEnd::Joined;
    return blockLineEnd(block);
}

void setLosslessText(QPlainTextEdit *edit, const QString &text)
{
    QTextDocument *doc = edit->document();
    std::vector<qsizetype> joins;
    const QString shown = withLongLinesCut(text, joins);
    edit->setPlainText(shown);
    // Every piece of a long line keeps the line's own line end: when two blocks merge, the
    // later one's state stays, so the line end is right whichever separator goes.
    std::vector<QTextBlock> pieces;
    std::vector<int> joinPositions;
    auto nextJoin = joins.cbegin();
    qsizetype pos = 0;
    QString first;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        pos += block.length() - 1;
        if (nextJoin != joins.cend() && *nextJoin == pos) {
            ++nextJoin;
            pieces.push_back(block);
            joinPositions.push_back(block.position() + block.length() - 1);
            pos += 1;
            continue;
        }
        int length = 0;
        const LineEnd end = terminatorAt(shown, pos, &length);
        if (first.isEmpty() && length > 0)
            first = lineEndText(end).toString();
        for (QTextBlock &piece : pieces)
            setBlockLineEnd(piece, end);
        pieces.clear();
        setBlockLineEnd(block, end);
        pos += length;
    }
    doc->setProperty(lineEndProperty, first.isEmpty() ? QStringLiteral("\n") : first);
    doc->setProperty(joinsProperty, joinPositions.empty() ? QVariant() : QVariant(true));
    if (!joinPositions.empty()) {
        // Marked outside the undo history, in one edit block so the cursor lays nothing out.
        const bool undo = doc->isUndoRedoEnabled();
        doc->setUndoRedoEnabled(false);
        QTextCharFormat join;
        join.setProperty(joinProperty, true);
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        for (const int at : joinPositions) {
            cursor.setPosition(at);
            cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(join);
        }
        cursor.endEditBlock();
        doc->setUndoRedoEnabled(undo);
    }
    doc->setModified(false);
}

QString defaultLineEnd(const QTextDocument *document)
{
    const QString end = document->property(lineEndProperty).toString();
    return end.isEmpty() ? QStringLiteral("\n") : end;
}

} // namespace quillet
