// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML syntax colouring: tags, attribute names and values, comments, entities. Colour only,
// so the user's font weight and size stay as they are. Lines are coloured when they are
// shown, so opening a document costs the colouring of one screen; the state carried from
// line to line (inside a comment, a tag, a quoted value) sits above the line-end bits of the
// block's user state and is followed from the top as far as a shown line needs it.
#pragma once

#include <QList>
#include <QColor>
#include <QObject>
#include <QTextCharFormat>
#include <QTextLayout>

class QPalette;
class QTextBlock;
class QTextDocument;

namespace quillet {

class HtmlHighlighter : public QObject {
    Q_OBJECT
public:
    // Documents larger than this many characters are not coloured: following the state of
    // every line before a shown one, and re-following it after an edit, would cost too much.
    static constexpr int maxCharacters = 4 * 1024 * 1024;

    explicit HtmlHighlighter(QTextDocument *document);

    // The colours of the five kinds of text: a dark set on a light base colour, a light set on
    // a dark one, so that each stays readable on the desktop's theme.
    struct Colours {
        QColor tag, attribute, value, comment, entity;
    };
    static Colours coloursFor(const QPalette &palette);
    // Colours in the set for palette from the next painting on (by default the application's).
    void setPalette(const QPalette &palette);
    Colours colours() const;

    enum State { Text = 0, InTag = 1, InComment = 2, InDoubleQuoted = 3, InSingleQuoted = 4 };

    // Colours the lines first to last (the shown ones); lines already in their colours are
    // left alone.
    void colour(const QTextBlock &first, const QTextBlock &last);

    // The state after a line of text that begins in state, and the line's colours in ranges.
    int lex(const QString &text, int state, QList<QTextLayout::FormatRange> *ranges) const;

private:
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    // Follows the state through the lines before line number end.
    void followStates(int end);
    int stateBefore(const QTextBlock &block) const;

    QTextDocument *document_;
    // The lines before this line number carry their end state.
    int known_ = 0;
    int blockCount_ = 0;
    bool colouring_ = false;
    QTextCharFormat tagFormat_, attributeFormat_, valueFormat_, commentFormat_, entityFormat_;
};

} // namespace quillet
