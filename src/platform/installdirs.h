// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The folders of an installation: where an installed copy finds its help file, its help viewer
// and its translations when they are not beside it.
#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// A folder of the installation ("bin", "share" or an absolute path), first relative to the
// program's own bin/ (so a moved prefix works), then as configured.
QStringList installedDirs(const QString &programDir, const QString &relative);
// The installation's bin/ and share/ as configured ("bin", "share" or absolute paths).
QString installBinDir();
QString installDataDir();

} // namespace quillet
