// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fast encoders of the save: document text to bytes, the same bytes as encodeDocument
// makes, written straight into a buffer with room for them.
#pragma once

namespace quillet {

// UTF-8 as QString::toUtf8() writes it: a surrogate without its partner becomes '?'. At most
// three bytes a character.
char *encodeUtf8(const char16_t *s, const char16_t *end, char *w);

// Windows-1252 as encodeDocument writes it: a character the code page lacks becomes &#NNNN;
// (a surrogate pair one reference for its code point). At most eight bytes a character.
char *encodeWindows1252(const char16_t *s, const char16_t *end, char *w);

} // namespace quillet
