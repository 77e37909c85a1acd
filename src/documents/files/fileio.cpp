// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file reading and writing for documents, and the dialogs' filter lists.
#include "fileio.h"

#include "documents/recovery/recoveryfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>
#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <atomic>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

std::atomic<qint64> sizeLimitSet{0};

QString &inPlaceCopyFolder()
{
    static QString folder;
    return folder;
}

} // namespace

void setInPlaceCopyDir(const QString &dir)
{
    inPlaceCopyFolder() = dir;
}

qint64 documentSizeLimit()
{
    if (const qint64 set = sizeLimitSet.load(); set > 0)
        return set;
    bool ok = false;
    const qint64 fromEnvironment = qEnvironmentVariable("QUILLET_READ_LIMIT").toLongLong(&ok);
    if (ok && fromEnvironment > 0)
        return fromEnvironment;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    const qint64 quarter = pages > 0 && pageSize > 0 ? qint64(pages) * pageSize / 4 : 0;
    return std::max<qint64>(qint64(1) << 30, quarter);
}

void setDocumentSizeLimit(qint64 bytes)
{
    sizeLimitSet.store(bytes > 0 ? bytes : 0);
}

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

bool openDocumentForReading(QFile &file, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    // Without O_NONBLOCK, opening a named pipe that nobody writes to waits for ever.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool readable = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode));
    // A pipe stays non-blocking: it is read between events (see LoadDocument).
    const int flags = readable ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || (S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0)) {
        ::close(fd);
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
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

bool writeAllTo(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// The complete new text of a file rewritten in place, kept as a recovery file in a run
// folder of its own under the recovery folder while the rewrite goes on. A kill in the
// middle leaves the folder to an ended run, so the next start offers the text; once the
// rewrite is done the folder goes.
class InPlaceCopy {
public:
    InPlaceCopy(const QString &caption, const QByteArray &bytes)
        : store_(inPlaceCopyFolder().isEmpty() ? defaultRecoveryDir() : inPlaceCopyFolder())
    {
        if (!store_.isOpen())
            return;
        RecoveryRecord record;
        const DecodedText decoded = decodeDocument(bytes);
        record.caption = caption;
        record.time = QDateTime::currentDateTimeUtc();
        record.encoding = decoded.encoding;
        record.text = decoded.text;
        kept_ = writeRecoveryFile(store_.pathFor(1), record);
        // The file's name in its folder is on disk too before a byte of the old file changes.
        const int dir =
            ::open(QFile::encodeName(store_.runDir()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        kept_ = kept_ && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0)
            ::close(dir);
    }
    ~InPlaceCopy() { store_.removeRun(); }
    bool kept() const { return kept_; }

private:
    RecoveryStore store_;
    bool kept_ = false;
};

// Rewrites the file itself. Room for the new contents is taken first and the file is cut to
// their length only at the end, so that a full disk fails before a byte of the file changes
// (where the file system cannot reserve room, it is written as before). This is the rare path,
// so the new contents are gathered in memory first. A regular file is rewritten only once a
// complete copy of the new text is safe in the recovery folder (see InPlaceCopy).
bool writeInPlace(const QString &path, const QString &caption, const std::function<bool(QIODevice &)> &source)
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly) || !source(buffer))
        return false;
    const QByteArray &bytes = buffer.data();
    // A kill in the middle of the rewrite leaves neither the old contents nor the new: the
    // new ones are kept elsewhere first, and a save that cannot keep them does not start.
    struct stat before {};
    std::unique_ptr<InPlaceCopy> copy;
    if (::stat(QFile::encodeName(path).constData(), &before) == 0 && S_ISREG(before.st_mode)) {
        copy = std::make_unique<InPlaceCopy>(caption, bytes);
        if (!copy->kept())
            return false;
    }
    int fd;
    do
        fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    struct stat st {};
    // The file may have been swapped for a pipe or a device since it was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    if (bytes.size() > st.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    ok = ok && writeAllTo(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok;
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
        return writeInPlace(target, path, source);
    // A named pipe would hold the program until something reads it, and a device or a socket
    // is no document: only regular files are saved.
    if (exists && !S_ISREG(old.st_mode))
        return false;

    QSaveFile file(target);
    // Not QSaveFile's own direct write, which empties the file before writing it: ours keeps
    // the old contents when the disk is full.
    file.setDirectWriteFallback(false);
    // Unbuffered: QSaveFile commits even when the flush of its buffer failed (a full disk),
    // which would put an empty or cut file in place of the old one. Unbuffered, every write
    // reports its own failure.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return exists && writeInPlace(target, path, source); // the folder refuses a new file
    if (exists && file.handle() >= 0) {
        struct stat fresh {};
        if (::fstat(file.handle(), &fresh) == 0 && fresh.st_ino != old.st_ino &&
            (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
            ::fchown(file.handle(), old.st_uid, old.st_gid) != 0) {
            // The new file would change hands: keep the old one and write into it.
            file.cancelWriting();
            file.commit(); // discards the new file
            return writeInPlace(target, path, source);
        }
    }
    if (!source(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit(); // discards the new file; the old one stays
        return false;
    }
    // When the rename takes the old file's last name, the rename itself frees its blocks and
    // cached pages, which for a large file takes longer than writing it. Held open, the old
    // file goes when it is closed, after the save, away from the user's wait.
    const int previous = exists ? ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    const bool committed = file.commit();
    if (previous >= 0)
        QThreadPool::globalInstance()->start([previous] { ::close(previous); });
    return committed;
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
