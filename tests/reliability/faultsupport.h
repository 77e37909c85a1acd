// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Pieces shared by the fault and hostile-input tests: file modes, running a test again as an
// unprivileged user, a small tmpfs, and an independent listing of a settings file's sections
// and keys to compare before and after a write.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QTest>

#include "../support/filebytes.h"
#include "../support/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

namespace faults {

inline bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// A temporary directory every user may enter and write, for the runs as nobody.
inline bool openUp(const QString &dir)
{
    return setMode(dir, 0777);
}

// A tmpfs of the given size mounted on mountPoint; false when mounting is not allowed.
inline bool mountTmpfs(const QString &mountPoint, const QString &size)
{
    if (::geteuid() != 0)
        return false;
    return QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                              QStringLiteral("size=") + size, QStringLiteral("tmpfs"), mountPoint}) == 0;
}

inline void unmount(const QString &mountPoint)
{
    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
}

// Fills the file system that holds dir to its last byte.
inline void fillUp(const QString &dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) > 0) {
    }
}

// A settings file as "section|key=value" entries in file order, read independently of the
// program's reader: one entry per header ("section|") and per key line; comments and other
// lines as "section|#text". Enough to see whether a write added or changed anything else.
inline QStringList outline(const QByteArray &bytes)
{
    QStringList out;
    QString section;
    QByteArray d = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    d.replace("\r\n", "\n");
    d.replace('\r', '\n');
    for (const QByteArray &raw : d.split('\n')) {
        // A mark inside the file is a character of its line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString line = QString(utf8(raw)).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.contains(u']')) {
            section = line.mid(1, line.lastIndexOf(u']') - 1).trimmed();
            out << section + u'|';
        } else if (!line.startsWith(u';') && line.contains(u'=')) {
            const qsizetype eq = line.indexOf(u'=');
            out << section + u'|' + line.left(eq).trimmed() + u'=' + line.mid(eq + 1).trimmed();
        } else {
            out << section + QStringLiteral("|#") + line;
        }
    }
    return out;
}

} // namespace faults
