// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file reading and writing for documents, and the dialogs' filter lists.
#include "fileio.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

std::optional<QByteArray> readToEnd(QIODevice &device)
{
    // The size is only a hint: a file may grow, and pipes and /proc files report none.
    const qint64 hint = device.isSequential() ? 0 : device.size() - device.pos();
    QByteArray data;
    qint64 capacity = std::max<qint64>(hint + 1, 64 * 1024);
    data.resize(capacity);
    qint64 length = 0;
    for (;;) {
        if (length == capacity) {
            capacity *= 2;
            data.resize(capacity);
        }
        const qint64 n = device.read(data.data() + length, capacity - length);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        length += n;
    }
    data.truncate(length);
    data.squeeze();
    return data;
}

namespace {

// The file a path names once its symbolic links are followed (it need not exist).
QString linkTarget(const QString &path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.filePath();
}

bool writeInPlace(const QString &path, const std::function<bool(QIODevice &)> &source)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    bool ok = source(file) && file.flush();
    ok = ::fsync(file.handle()) == 0 && ok;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    return writeFileFrom(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

bool writeFileFrom(const QString &path, const std::function<bool(QIODevice &)> &source)
{
    if (path.isEmpty())
        return false;
    const QString target = linkTarget(path);
    const QByteArray native = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(native.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode))
        return false;
    if (exists && S_ISREG(old.st_mode) && old.st_nlink > 1)
        return writeInPlace(target, source);
    if (exists && !S_ISREG(old.st_mode))
        return writeInPlace(target, source); // a device or pipe cannot be replaced

    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    // Unbuffered: QSaveFile commits even when the flush of its buffer failed (a full disk),
    // which would put an empty or cut file in place of the old one. Unbuffered, every write
    // reports its own failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (exists && file.handle() >= 0) {
        struct stat fresh {};
        if (::fstat(file.handle(), &fresh) == 0 && fresh.st_ino != old.st_ino &&
            (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
            ::fchown(file.handle(), old.st_uid, old.st_gid) != 0) {
            // The new file would change hands: keep the old one and write into it.
            file.cancelWriting();
            file.commit(); // discards the new file
            return writeInPlace(target, source);
        }
    }
    if (!source(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // discards the new file; the old one stays
        return false;
    }
    return file.commit();
}

QStringList qtNameFilters(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString &p : parts.at(i + 1).split(u';', Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        out << parts.at(i) + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

} // namespace quillet
