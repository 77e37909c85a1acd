// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The private-profile (INI) file: one read or one read-modify-write of the file per call.
#pragma once

#include <QString>

namespace quillet {

// The value of key in section of file; "" when the file, section or key is missing.
QString ReadProfileString(const QString &section, const QString &key, const QString &file);

// Writes key=value into section of file, editing the file in place. Returns 1 on success and
// 0 when the write was refused or failed (the file is then left as it was).
int WriteProfileString(const QString &section, const QString &key, const QString &value, const QString &file);

} // namespace quillet
