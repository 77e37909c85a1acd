// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Document text at the file boundary: UTF-8 (with or without byte-order mark) or the 8-bit
// Windows-1252 code page, so that every byte of a file survives a load and a save.
#pragma once

#include <QByteArray>
#include <QString>

namespace quillet {

enum class TextEncoding { Utf8, Utf8Bom, Windows1252 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
};

// Valid UTF-8 (a leading byte-order mark is dropped and remembered) is UTF-8; anything else
// is Windows-1252, one character per byte.
DecodedText decodeDocument(const QByteArray &bytes);

// The inverse of decodeDocument. In Windows-1252, a character the code page cannot hold is
// written as an HTML numeric character reference (&#NNNN;).
QByteArray encodeDocument(const QString &text, TextEncoding encoding);

// The byte for code point u in Windows-1252, or -1 when the code page has none.
int windows1252Byte(char32_t u);

} // namespace quillet
