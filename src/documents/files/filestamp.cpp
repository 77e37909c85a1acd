// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File stamps.
#include "filestamp.h"

#include "platform/filereplace.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

qint64 nanoseconds(const struct timespec &t)
{
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

FileStamp fromStat(const struct stat &st, const QString &path, qint64 size, const QByteArray &checksum)
{
    FileStamp s;
    s.path = path;
    s.size = size;
    s.mtimeNs = nanoseconds(st.st_mtim);
    s.ctimeNs = nanoseconds(st.st_ctim);
    s.inode = quint64(st.st_ino);
    s.checksum = checksum;
    return s;
}

// The checksum of the file's bytes; empty when it cannot be read.
QByteArray checksumOfFile(const QString &path)
{
    const int fd = openForReading(path);
    if (fd < 0)
        return {};
    QCryptographicHash hash(FileChecksumAlgorithm);
    constexpr qint64 chunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(chunk);
    for (;;) {
        buffer.resize(0);
        if (!readUpTo(fd, buffer, chunk)) {
            ::close(fd);
            return {};
        }
        hash.addData(buffer);
        if (buffer.size() < chunk)
            break;
    }
    ::close(fd);
    return hash.result();
}

} // namespace

QByteArray fileChecksum(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, FileChecksumAlgorithm);
}

FileStamp stampFile(const QString &path, qint64 size, const QByteArray &checksum)
{
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return fromStat(st, path, size, checksum);
}

FileStamp stampOpenFile(int fd, const QString &path, qint64 size, const QByteArray &checksum)
{
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    return fromStat(st, path, size, checksum);
}

QByteArray stampToText(const FileStamp &stamp)
{
    if (stamp.path.isEmpty())
        return {};
    return "path " + stamp.path.toUtf8().toHex() + "\nsize " + QByteArray::number(stamp.size) + "\nmtime " +
           QByteArray::number(stamp.mtimeNs) + "\nctime " + QByteArray::number(stamp.ctimeNs) + "\ninode " +
           QByteArray::number(stamp.inode) + "\nchecksum " + stamp.checksum.toHex() + '\n';
}

FileStamp stampFromText(const QByteArray &text)
{
    FileStamp s;
    int fields = 0;
    for (const QByteArray &line : text.split('\n')) {
        const qsizetype space = line.indexOf(' ');
        if (space < 0)
            continue;
        const QByteArray key = line.left(space);
        const QByteArray value = line.mid(space + 1);
        bool ok = true;
        if (key == "path")
            s.path = QString::fromUtf8(QByteArray::fromHex(value));
        else if (key == "size")
            s.size = value.toLongLong(&ok);
        else if (key == "mtime")
            s.mtimeNs = value.toLongLong(&ok);
        else if (key == "ctime")
            s.ctimeNs = value.toLongLong(&ok);
        else if (key == "inode")
            s.inode = value.toULongLong(&ok);
        else if (key == "checksum")
            s.checksum = QByteArray::fromHex(value);
        else
            continue;
        if (!ok)
            return {};
        ++fields;
    }
    // A stamp written before the status-change time was kept has none (0): the checksum decides.
    return (fields == 5 || fields == 6) && s.size >= 0 ? s : FileStamp();
}

DiskState compareWithDisk(const FileStamp &stamp)
{
    if (stamp.path.isEmpty())
        return DiskState::Unchanged;
    struct stat st {};
    if (::stat(QFile::encodeName(stamp.path).constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? DiskState::Gone : DiskState::Unchanged;
    if (!S_ISREG(st.st_mode))
        return DiskState::Unchanged;
    if (qint64(st.st_size) != stamp.size)
        return DiskState::Changed;
    if (nanoseconds(st.st_mtim) == stamp.mtimeNs && nanoseconds(st.st_ctim) == stamp.ctimeNs &&
        quint64(st.st_ino) == stamp.inode)
        return DiskState::Unchanged;
    // Same size, touched, replaced or written with its time put back: only the bytes can tell.
    const QByteArray now = checksumOfFile(stamp.path);
    return now.isEmpty() || now == stamp.checksum ? DiskState::Unchanged : DiskState::Changed;
}

ChecksumDevice::ChecksumDevice(QIODevice &target) : target_(target)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 ChecksumDevice::writeData(const char *data, qint64 size)
{
    const qint64 n = target_.write(data, size);
    if (n > 0) {
        hash_.addData(QByteArrayView(data, n));
        written_ += n;
    }
    return n;
}

} // namespace quillet
