// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Fuzzes the reader of recovery files, the one parser that reads what a crash left: any bytes
// are read without harm, and a file read as intact reads the same once written again.
#include "documents/recovery/recoveryfile.h"

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const RecoveryRead read = decodeRecovery(bytes);
    if (read.state != RecoveryState::Intact)
        return 0;
    const RecoveryRead again = decodeRecovery(encodeRecovery(read.record));
    if (again.state != RecoveryState::Intact || again.record.text != read.record.text ||
        again.record.caption != read.record.caption || again.record.encoding != read.record.encoding)
        std::abort();
    return 0;
}
