// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Indenting lines of a document: the unit its lines are indented by, Tab and Shift+Tab over the
// lines a selection touches, and the blanks a new line starts with. Lines here are lines of the
// file: a long line shown in pieces is one line, indented at the start of its first piece.
// Indenting puts text in and takes it out only at the starts of lines, so every line keeps its
// own line end.
#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace quillet {

// The unit the lines of document are indented by: a tab, unless more of its indented lines
// begin with spaces than with tabs; then the most common step between the indents of
// neighbouring lines (the smaller of equally common steps; blank lines are passed over, a line
// indented with a tab parts its neighbours). Where no step shows (every line indented alike),
// the smallest indent. Read in one pass without copying the text.
QString indentUnit(const QTextDocument *document);

// Whether the selection of cursor reaches over a line end.
bool selectsAcrossLines(const QTextCursor &cursor);

// Puts unit at the start of every line the selection of cursor touches, in one undo step. A
// line that the selection reaches only at its start is not touched; without a selection, the
// caret's line is. Afterwards the selection covers the touched lines whole, from the start of
// the first to the end of the last, in the direction it had.
void indentLines(QTextCursor &cursor, const QString &unit);
// Takes unit off the start of every touched line that begins with it, in one undo step. With
// a selection across lines, the selection then covers the touched lines whole; otherwise the
// caret and the selection stay on the same characters. False when no line began with unit.
bool outdentLines(QTextCursor &cursor, const QString &unit);

// The blanks (tabs and spaces) that begin the line holding position, up to position.
QString leadingBlanks(const QTextDocument *document, int position);

} // namespace quillet
