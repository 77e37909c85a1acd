// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Long lines shown in pieces: what the text engine's files share about the separators that
// join two pieces of one line (see textbuffer.h).
#pragma once

#include <QString>
#include <QTextFormat>

#include <vector>

namespace quillet {

// Set on a document once any of its lines is shown as several blocks.
const char *const joinsProperty = "quilletJoins";
// In the character format of a separator that joins two pieces of one line.
constexpr int joinProperty = QTextFormat::UserProperty + 1;

// Whether c ends a line (CR, LF, U+2029 and the two frame marks).
bool isTerminator(char16_t c);

// Whether some run of text without a line end may be longer than limit (true may be wrong,
// false never is).
bool mayHaveLongLine(QStringView text, qsizetype limit);

// Where the first piece of a line longer than joinPiece ends: after the last blank or '>' in
// its second half where there is one (so the break falls where a wrap could), never inside a
// surrogate pair.
qsizetype pieceLength(QStringView line);

// A line of text longer than joinLongerThan, cut into pieces of at most joinPiece characters
// (see pieceLength). Appends the pieces to out, with U+2029 between them, and the index in out
// of each of those separators to joins.
void appendPieces(QStringView line, QString &out, std::vector<qsizetype> &joins);

// The text as the document shows it: every line longer than joinLongerThan cut into pieces.
// joins receives the index of each separator put in; empty when no line is that long.
QString withLongLinesCut(const QString &text, std::vector<qsizetype> &joins);

} // namespace quillet
