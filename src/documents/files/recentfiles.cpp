// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
#include "recentfiles.h"

#include "platform/filereplace.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace quillet {

namespace {

// A file larger than this is not a list this program wrote.
constexpr qint64 MaxFileSize = 1 << 20;

} // namespace

RecentFiles::RecentFiles(const QString &file) : file_(file) {}

QString RecentFiles::defaultFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String("/recent");
}

QStringList RecentFiles::paths() const
{
    QStringList out;
    if (file_.isEmpty())
        return out;
    const std::optional<QByteArray> bytes = readWholeFile(file_);
    if (!bytes || bytes->size() > MaxFileSize)
        return out;
    for (const QByteArray &line : bytes->split('\n')) {
        if (out.size() == MaxCount)
            break;
        const QString path = QString::fromUtf8(QByteArray::fromPercentEncoding(line));
        if (line.isEmpty() || !QDir::isAbsolutePath(path) || out.contains(path))
            continue;
        out << path;
    }
    return out;
}

bool RecentFiles::add(const QString &path)
{
    if (file_.isEmpty())
        return true;
    const QString full = QFileInfo(path).absoluteFilePath();
    QStringList list = paths();
    list.removeAll(full);
    list.prepend(full);
    while (list.size() > MaxCount)
        list.removeLast();
    QByteArray bytes;
    for (const QString &p : list)
        bytes += p.toUtf8().toPercentEncoding("/ ") + '\n';
    if (!makePrivateFolder(QFileInfo(file_).absolutePath()))
        return false;
    return replaceFileContents(file_, bytes);
}

} // namespace quillet
