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

// The text as the document shows it: every line longer than joinLongerThan cut into pieces.
// joins receives the index of each separator put in; empty when no line is that long.
QString withLongLinesCut(const QString &text, std::vector<qsizetype> &joins);

} // namespace quillet
