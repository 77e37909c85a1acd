// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit: the line ends kept in blocks, and loading a text.
#include "textbuffer.h"

#include "longlines.h"
#include "textload.h"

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
    // Emptied as setPlainText empties it (undo history, caret and scrolling go back to none).
    edit->setPlainText(QString());
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    LosslessAppender(doc).append(text, true);
    doc->setUndoRedoEnabled(undo);
    // The caret went along with the text; it goes back to the start.
    edit->moveCursor(QTextCursor::Start);
    doc->setModified(false);
}

LosslessAppender::LosslessAppender(QTextDocument *document) : document_(document) {}

void LosslessAppender::append(QStringView text, bool last)
{
    QString buffer = std::move(carry_);
    carry_ = QString();
    buffer.append(text);
    const qsizetype n = buffer.size();
    // What goes in now ends after the last line end; a CR at the very end may be the start of
    // a CR LF, and waits.
    qsizetype cut = n;
    if (!last) {
        cut = buffer.endsWith(u'\r') ? n - 1 : n;
        while (cut > 0 && !isTerminator(buffer.at(cut - 1).unicode()))
            --cut;
    }
    const QStringView complete = QStringView(buffer).left(cut);
    QStringView rest = QStringView(buffer).mid(cut);

    QString shown;
    std::vector<qsizetype> joins;
    const bool continuing = longLine_;
    if (!continuing && !mayHaveLongLine(complete, joinLongerThan)) {
        shown = complete.toString();
    } else {
        shown.reserve(complete.size() + complete.size() / (joinPiece / 2) + 16);
        qsizetype copied = 0; // the text before this index is in shown
        qsizetype start = 0;
        for (qsizetype i = 0; i <= complete.size(); ++i) {
            if (i < complete.size() && !isTerminator(complete.at(i).unicode()))
                continue;
            // Only the first line can go on one shown in pieces already.
            if (i - start > joinLongerThan || (start == 0 && continuing)) {
                shown.append(complete.mid(copied, start - copied));
                appendPieces(complete.mid(start, i - start), shown, joins);
                copied = i;
            }
            start = i + 1;
        }
        shown.append(complete.mid(copied));
    }
    if (cut > 0)
        longLine_ = false;
    // The line under way: once it is known to be long, its pieces go in as they come.
    const qsizetype lineLength = rest.size() - (rest.endsWith(u'\r') ? 1 : 0);
    if (!last && (longLine_ || lineLength > joinLongerThan)) {
        longLine_ = true;
        QStringView line = rest.left(lineLength);
        while (line.size() > joinPiece) {
            const qsizetype piece = pieceLength(line);
            shown.append(line.left(piece));
            joins.push_back(shown.size());
            shown.append(QChar(0x2029));
            line = line.mid(piece);
        }
        rest = rest.mid(lineLength - line.size());
    }
    carry_ = rest.toString();
    if (!shown.isEmpty() || last)
        insert(shown, joins, last);
}

void LosslessAppender::insert(const QString &shown, const std::vector<qsizetype> &joins, bool last)
{
    QTextCursor cursor(document_);
    cursor.movePosition(QTextCursor::End);
    // Every slice starts a block of its own: the one the last slice's line end or join made.
    const QTextBlock first = cursor.block();
    // In the plain format: the one at the end may be a join's.
    cursor.insertText(shown, QTextCharFormat());
    // Every piece of a long line keeps the line's own line end: when two blocks merge, the
    // later one's state stays, so the line end is right whichever separator goes.
    std::vector<int> joinPositions;
    auto nextJoin = joins.cbegin();
    qsizetype pos = 0;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        pos += block.length() - 1;
        if (pos >= shown.size() && !last)
            break; // the block the next slice starts
        if (nextJoin != joins.cend() && *nextJoin == pos) {
            ++nextJoin;
            pieces_.push_back(block);
            joinPositions.push_back(block.position() + block.length() - 1);
            pos += 1;
            continue;
        }
        int length = 0;
        const LineEnd end = terminatorAt(shown, pos, &length);
        if (firstEnd_.isEmpty() && length > 0)
            firstEnd_ = lineEndText(end).toString();
        for (QTextBlock &piece : pieces_)
            setBlockLineEnd(piece, end);
        pieces_.clear();
        setBlockLineEnd(block, end);
        pos += length;
    }
    joins_ = joins_ || !joinPositions.empty();
    document_->setProperty(lineEndProperty, firstEnd_.isEmpty() ? QStringLiteral("\n") : firstEnd_);
    document_->setProperty(joinsProperty, joins_ ? QVariant(true) : QVariant());
    if (!joinPositions.empty()) {
        // Marked in one edit block, so the cursor lays nothing out.
        QTextCharFormat join;
        join.setProperty(joinProperty, true);
        QTextCursor marker(document_);
        marker.beginEditBlock();
        for (const int at : joinPositions) {
            marker.setPosition(at);
            marker.setPosition(at + 1, QTextCursor::KeepAnchor);
            marker.mergeCharFormat(join);
        }
        marker.endEditBlock();
    }
}

QString defaultLineEnd(const QTextDocument *document)
{
    const QString end = document->property(lineEndProperty).toString();
    return end.isEmpty() ? QStringLiteral("\n") : end;
}

} // namespace quillet
