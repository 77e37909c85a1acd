// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The private-profile (INI) file reader and in-place editor.
#include "privateprofile.h"

namespace quillet {

QString ReadProfileString(const QString &, const QString &, const QString &) { return {}; }

int WriteProfileString(const QString &, const QString &, const QString &, const QString &)
{
    return 0;
}

} // namespace quillet
