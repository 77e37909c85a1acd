// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Fuzzes the document codec: any bytes decode to text that encodes back to the same bytes.
#include "platform/textcodec.h"

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const DecodedText decoded = decodeDocument(bytes);
    if (encodeDocument(decoded.text, decoded.encoding) != bytes)
        std::abort();
    return 0;
}
