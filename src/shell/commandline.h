// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The command line split at "--": Qt sees only what comes before it, so that a file named
// like one of Qt's own options (-reverse, -style=..., -stylesheet) is opened, not obeyed.
#pragma once

#include <QFile>
#include <QStringList>

#include <cstring>

namespace quillet {

// The number of arguments (the program name included) that come before the first "--".
inline int argumentsBeforeDashes(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0)
            return i;
    return argc;
}

// Every argument after the first "--", each a file name.
inline QStringList filesAfterDashes(int argc, char *argv[])
{
    QStringList files;
    for (int i = argumentsBeforeDashes(argc, argv) + 1; i < argc; ++i)
        files << QFile::decodeName(argv[i]);
    return files;
}

} // namespace quillet
