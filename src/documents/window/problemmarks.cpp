// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML problems shown in a text box.
#include "problemmarks.h"

#include "htmledit.h"

#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace quillet {

namespace {

// A wave under x1 .. x2 at y, two pixels high, a period of four pixels.
void drawWave(QPainter &painter, qreal x1, qreal x2, qreal y)
{
    QPainterPath path;
    path.moveTo(x1, y);
    bool up = true;
    for (qreal x = x1 + 2; x < x2 + 2; x += 2) {
        path.lineTo(std::min(x, x2), up ? y - 2 : y);
        up = !up;
    }
    painter.drawPath(path);
}

} // namespace

ProblemMarks::ProblemMarks(HtmlEdit *edit) : QObject(edit), edit_(edit)
{
    edit_->viewport()->installEventFilter(this);
}

void ProblemMarks::set(const std::vector<HtmlProblem> &problems)
{
    const bool hadAny = !marks_.empty();
    marks_.clear();
    marks_.reserve(problems.size());
    QTextDocument *doc = edit_->document();
    const int last = std::max(0, doc->characterCount() - 1);
    for (const HtmlProblem &problem : problems) {
        QTextCursor cursor(doc);
        cursor.setPosition(std::clamp(problem.start, 0, last));
        cursor.setPosition(std::clamp(problem.end, cursor.position(), last), QTextCursor::KeepAnchor);
        marks_.push_back({cursor, problem.message});
    }
    edit_->viewport()->update();
    if (hadAny || !marks_.empty())
        emit changed();
}

void ProblemMarks::clear()
{
    set({});
}

int ProblemMarks::next(int position, bool forward) const
{
    if (marks_.empty())
        return -1;
    const auto byStart = [](const Mark &m, int p) { return m.cursor.selectionStart() < p; };
    if (forward) {
        const auto it = std::lower_bound(marks_.begin(), marks_.end(), position + 1, byStart);
        return it == marks_.end() ? 0 : int(it - marks_.begin());
    }
    const auto it = std::lower_bound(marks_.begin(), marks_.end(), position, byStart);
    return it == marks_.begin() ? int(marks_.size()) - 1 : int(it - marks_.begin()) - 1;
}

size_t ProblemMarks::firstEndingFrom(int position) const
{
    const auto byStart = [](const Mark &m, int p) { return m.cursor.selectionStart() < p; };
    size_t i = size_t(std::lower_bound(marks_.begin(), marks_.end(), position, byStart) - marks_.begin());
    // Marks are short: the few before that reach position are found by stepping back.
    for (int steps = 0; i > 0 && steps < 64; ++steps) {
        if (marks_[i - 1].cursor.selectionEnd() < position)
            break;
        --i;
    }
    return i;
}

QString ProblemMarks::messagesAt(int position) const
{
    QStringList messages;
    for (size_t i = firstEndingFrom(position); i < marks_.size(); ++i) {
        const int s = marks_[i].cursor.selectionStart();
        const int e = marks_[i].cursor.selectionEnd();
        if (s > position)
            break;
        if ((s <= position && position < e) || (s == e && s == position))
            messages << marks_[i].message;
    }
    messages.removeDuplicates();
    return messages.join(QLatin1Char('\n'));
}

bool ProblemMarks::startsIn(const QTextBlock &block) const
{
    const auto byStart = [](const Mark &m, int p) { return m.cursor.selectionStart() < p; };
    const auto it = std::lower_bound(marks_.begin(), marks_.end(), block.position(), byStart);
    return it != marks_.end() && it->cursor.selectionStart() < block.position() + block.length();
}

QColor ProblemMarks::colour(const QPalette &palette)
{
    // Dark red on a light base, a lighter red on a dark one.
    return palette.color(QPalette::Base).lightness() >= 128 ? QColor(0xd0, 0x10, 0x10) : QColor(0xff, 0x6e, 0x6e);
}

void ProblemMarks::paint(QPainter &painter, const QRect &area) const
{
    if (marks_.empty())
        return;
    const auto [first, last] = edit_->shownBlocks();
    if (!first.isValid())
        return;
    const int from = first.position();
    const int to = last.position() + last.length();
    painter.save();
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour(edit_->palette()), 1));
    const QTextDocument *doc = edit_->document();
    const qreal least = edit_->fontMetrics().averageCharWidth();
    for (size_t i = firstEndingFrom(from); i < marks_.size(); ++i) {
        const int s = marks_[i].cursor.selectionStart();
        const int e = marks_[i].cursor.selectionEnd();
        if (s >= to)
            break;
        for (QTextBlock block = doc->findBlock(std::max(s, from)); block.isValid() && block.position() <= e &&
                                                                    block.position() < to;
             block = block.next()) {
            const QTextLayout *layout = block.layout();
            if (!block.isVisible() || !layout || layout->lineCount() == 0)
                continue;
            const QPointF origin = edit_->blockOrigin(block);
            const int bs = std::max(s, block.position()) - block.position();
            const int be = std::min(e, block.position() + block.length() - 1) - block.position();
            for (int l = 0; l < layout->lineCount(); ++l) {
                const QTextLine line = layout->lineAt(l);
                const int lineStart = line.textStart();
                const int lineEnd = lineStart + line.textLength();
                if (be < lineStart || bs > lineEnd || (bs == lineEnd && be > bs && l + 1 < layout->lineCount()))
                    continue;
                const qreal x1 = line.cursorToX(std::max(bs, lineStart));
                qreal x2 = line.cursorToX(std::min(be, lineEnd));
                if (x2 - x1 < least)
                    x2 = x1 + least;
                const qreal y = origin.y() + line.y() + std::min(line.ascent() + 3, line.height() - 1);
                drawWave(painter, origin.x() + x1, origin.x() + x2, y);
            }
        }
    }
    painter.restore();
}

bool ProblemMarks::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ToolTip && watched == edit_->viewport() && !marks_.empty()) {
        auto *help = static_cast<QHelpEvent *>(e);
        const QTextCursor at = edit_->cursorForPosition(help->pos());
        const QRect rect = edit_->cursorRect(at);
        QString text;
        // Only over the text itself, not beside a line's end or below the last line.
        if (std::abs(help->pos().y() - rect.center().y()) <= rect.height()) {
            text = messagesAt(at.position());
            // Over the right half of a character the nearest place is after it.
            if (text.isEmpty() && at.position() > 0 && help->pos().x() < rect.x())
                text = messagesAt(at.position() - 1);
        }
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, edit_->viewport());
        return true;
    }
    return QObject::eventFilter(watched, e);
}

} // namespace quillet
