// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML checker: HTML Tidy's library in its reporting mode over a copy of a document's text.
// It never changes the text. Tidy's line and column of each problem become a position in the
// document, and the problem runs from there to the end of the tag or word there. What Tidy
// reports is filtered: a fragment (no <html> element, no doctype) is not told what a whole page
// would need, and obsolete elements and attributes count only under <!DOCTYPE html>.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace quillet {

// A copy of a document's text as the checker takes it.
struct CheckCopy {
    // The document's characters with U+2029 between blocks (QTextDocument::toRawText).
    QString text;
    // The separators (indexes into text, ascending) that only join two pieces of a long line:
    // no character of the file.
    std::vector<int> joins;
    // The separators (ascending) that end a block with a character the checker takes for no
    // line end (the file's own U+2029).
    std::vector<int> kept;

    // A copy of plain text whose lines are separated by LF, for the text's own positions.
    static CheckCopy fromLines(const QString &lines);
};

struct HtmlProblem {
    // Document positions: the reported place and the end of the tag or word there (end >=
    // start; end == start only where the line holds nothing more).
    int start = 0;
    int end = 0;
    // Tidy's message with its kind ("Warning: missing </b> before </p>").
    QString message;
};

// What the document is, for the rules: a fragment, or a page that declares <!DOCTYPE html>.
struct DocumentKind {
    bool fragment = false;
    bool html5 = false;
};
DocumentKind documentKind(const QString &text);

// The problems of the copy, in document order. Safe on any thread; the memory Tidy used is
// given back to the system before it returns.
std::vector<HtmlProblem> checkHtml(const CheckCopy &copy);

// Runs checkHtml(copy) on a thread of its own and calls done there with the problems, or with
// ok false when no thread could be started. Tidy's parser goes one call deeper for each level
// of nesting, so the thread's stack is made deep enough for every tag of the text nesting.
void checkHtmlInBackground(CheckCopy copy, std::function<void(std::vector<HtmlProblem> problems, bool ok)> done);
// The stack that thread gets for copy.
size_t checkStackSize(const CheckCopy &copy);

// The text the checker hands to Tidy (UTF-8, a LF at each line end), and the same call to the
// library with nothing around it (the messages only counted), for comparing the two.
QByteArray checkerInput(const CheckCopy &copy);
int bareTidyCheck(const QByteArray &utf8);

} // namespace quillet
