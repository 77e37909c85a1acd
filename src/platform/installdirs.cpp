// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
#include "installdirs.h"

#include <QDir>

#ifndef QUILLET_INSTALL_BINDIR
#define QUILLET_INSTALL_BINDIR "bin"
#endif
#ifndef QUILLET_INSTALL_DATADIR
#define QUILLET_INSTALL_DATADIR "share"
#endif
#ifndef QUILLET_INSTALL_PREFIX
#define QUILLET_INSTALL_PREFIX "/usr/local"
#endif

namespace quillet {

QStringList installedDirs(const QString &programDir, const QString &relative)
{
    if (QDir::isAbsolutePath(relative))
        return {QDir::cleanPath(relative)};
    return {QDir::cleanPath(programDir + QStringLiteral("/../") + relative),
            QDir::cleanPath(QStringLiteral(QUILLET_INSTALL_PREFIX "/") + relative)};
}

QString installBinDir()
{
    return QStringLiteral(QUILLET_INSTALL_BINDIR);
}

QString installDataDir()
{
    return QStringLiteral(QUILLET_INSTALL_DATADIR);
}

} // namespace quillet
