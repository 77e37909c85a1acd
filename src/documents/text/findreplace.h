// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Finding and replacing text in a document. The search runs over the file's text: LF between
// lines and nothing where a long line is shown in pieces, so a match may run across a join.
// Replacing keeps every other character and every join and line end outside the match.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <vector>

class QTextCursor;
class QTextDocument;

namespace quillet {

struct FindOptions {
    bool matchCase = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

// What the user searches for, made into one regular expression.
class FindPattern {
public:
    FindPattern() = default;
    FindPattern(const QString &text, FindOptions options);

    const QString &text() const { return text_; }
    FindOptions options() const { return options_; }
    bool isEmpty() const { return text_.isEmpty(); }
    // False for an invalid regular expression; error() then says why.
    bool isValid() const { return expression_.isValid(); }
    QString error() const;
    const QRegularExpression &expression() const { return expression_; }

    // The text that replaces match: replaceText as it is, or for a regular expression with
    // \0 to \99 (the captured groups), \n, \t and \\ put in.
    QString replacement(const QRegularExpressionMatch &match, const QString &replaceText) const;

private:
    QString text_;
    FindOptions options_;
    QRegularExpression expression_;
};

// A range of the search text, from start up to end.
struct TextRange {
    qsizetype start = -1;
    qsizetype end = -1;
    bool isNull() const { return start < 0; }
    friend bool operator==(const TextRange &a, const TextRange &b)
    {
        return a.start == b.start && a.end == b.end;
    }
};

// The text of a document as the search sees it, and the way back to document positions. A
// character that is half of a surrogate pair without its other half reads as U+FFFD.
class SearchText {
public:
    SearchText() = default;
    // reuse: the text of an earlier search, whose memory is used again when nothing else
    // holds it (fresh memory for a large document costs more than copying into it).
    explicit SearchText(const QTextDocument *document, QString reuse = {});
    // Gives up the text, for the next SearchText to reuse.
    QString release() { return std::move(text_); }

    const QString &text() const { return text_; }
    // The place in the text of a document position.
    qsizetype fromDocument(int position) const;
    // The document position where a match starting at `at` starts (after any join there) and
    // where one ending at `at` ends (before any join there).
    int startInDocument(qsizetype at) const;
    int endInDocument(qsizetype at) const;
    // The document range of range in the text.
    std::pair<int, int> inDocument(TextRange range) const;
    // The document positions of the joins inside range (neither at its start nor at its end).
    std::vector<int> joinsInside(TextRange range) const;

private:
    QString text_;
    std::vector<qsizetype> joins_; // where each join stands in text_, in order
};

enum class FindDirection { Forward, Backward };

struct FindResult {
    TextRange range;      // null when nothing matched
    bool wrapped = false; // the search went past the end (or the start) and on from the other side
};

// Forward: the first match at or after from; backward: the last match starting before from.
// When there is none the search wraps around. A match equal to avoid (an empty match at the
// caret, found again) is passed over.
FindResult findMatch(const QString &text, const QRegularExpression &expression, qsizetype from,
                     FindDirection direction, TextRange avoid = {});

// Whether a match of expression is exactly range of text.
bool matchesExactly(const QString &text, const QRegularExpression &expression, TextRange range,
                    QRegularExpressionMatch *match = nullptr);

struct Replacement {
    TextRange range;
    QString text;
};

// Replaces each range of the document (as search gives them: in order, none overlapping) with
// its text, in one undo step. Joins inside a range stay (where the range began); a line end
// inside a range goes, and undo brings it back as it was. The document position after the
// last replacement.
int replaceRanges(QTextDocument *document, const SearchText &search,
                  const std::vector<Replacement> &replacements);

// Replaces every match of pattern in document in one undo step; the number of matches.
int replaceAll(QTextDocument *document, const FindPattern &pattern, const QString &replaceText);

// The number of file lines of document (a long line shown in pieces is one).
int fileLineCount(const QTextDocument *document);
// The document position where file line line (from 1) starts; -1 when there is none.
int fileLineStart(const QTextDocument *document, int line);

} // namespace quillet
