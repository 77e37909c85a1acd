// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A file's whole contents, read and written in one call, its permission bits and its inode,
// for setting up and checking files.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace quillet::testing {

// What fileBytes gives for a file that cannot be read (absent or unreadable).
inline const QByteArray NoFile = QByteArrayLiteral("<missing>");

// The bytes of the file at path, or NoFile.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : NoFile;
}

// Makes the file at path hold exactly bytes, then gives it perms when any are named.
inline bool writeFileBytes(const QString &path, const QByteArray &bytes, QFile::Permissions perms = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    return !perms || f.setPermissions(perms);
}

// The permission bits of the file or folder at path (links followed), or -1.
inline int fileMode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The inode of the file at path (links followed), or 0: the same number before and after an
// operation means the file was written in place, not replaced.
inline quint64 fileInode(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

} // namespace quillet::testing
