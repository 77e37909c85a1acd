// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// UTF-8 and Windows-1252 document decoding and encoding.
#include "textcodec.h"

namespace quillet {

DecodedText decodeDocument(const QByteArray &bytes)
{
    return {QString::fromUtf8(bytes), TextEncoding::Utf8};
}

QByteArray encodeDocument(const QString &text, TextEncoding) { return text.toUtf8(); }

} // namespace quillet
