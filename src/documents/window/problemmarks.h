// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML problems shown in a text box: a wavy underline under each, its message as a tooltip
// where the pointer rests, a mark beside its line in the gutter. Each mark is a text cursor
// over its stretch, so the marks move with the text until the next check puts new ones.
#pragma once

#include "documents/check/htmlcheck.h"

#include <QObject>
#include <QString>
#include <QTextCursor>

#include <vector>

class QPainter;
class QPalette;
class QRect;
class QTextBlock;

namespace quillet {

class HtmlEdit;

class ProblemMarks : public QObject {
    Q_OBJECT
public:
    explicit ProblemMarks(HtmlEdit *edit);

    // Puts the problems of a check in place of the marks shown (problems in document order).
    void set(const std::vector<HtmlProblem> &problems);
    void clear();
    int count() const { return int(marks_.size()); }
    bool isEmpty() const { return marks_.empty(); }

    // The stretch and message of mark i (0 .. count() - 1), as the text is now.
    int start(int i) const { return marks_[size_t(i)].cursor.selectionStart(); }
    int end(int i) const { return marks_[size_t(i)].cursor.selectionEnd(); }
    QString message(int i) const { return marks_[size_t(i)].message; }
    // The first mark that starts after position (forward) or before it, wrapping around at
    // the end of the text; -1 when there is none.
    int next(int position, bool forward) const;
    // The messages, one a line, of the marks over position (at the start of an empty one).
    QString messagesAt(int position) const;
    // Whether a mark starts in block.
    bool startsIn(const QTextBlock &block) const;

    // The colour of the marks: a red that stands out from the palette's base colour.
    static QColor colour(const QPalette &palette);

    // Draws the underlines of the marks in the shown blocks, on the text box's viewport.
    void paint(QPainter &painter, const QRect &area) const;

signals:
    // The number of marks changed (a check, the switch).
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    struct Mark {
        QTextCursor cursor;
        QString message;
    };
    // The first mark that ends at or after position.
    size_t firstEndingFrom(int position) const;

    HtmlEdit *edit_;
    std::vector<Mark> marks_;
};

} // namespace quillet
