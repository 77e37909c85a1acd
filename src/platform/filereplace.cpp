// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file replacement with POSIX calls: links, locks, temporary file and rename.
#include "filereplace.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QThreadPool>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

QByteArray nativePath(const QString &path)
{
    return QFile::encodeName(path);
}

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

QByteArray fileNameOf(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

int openRetrying(const char *path, int flags, mode_t mode = 0)
{
    int fd;
    do
        fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

mode_t currentUmask()
{
    // umask can only be read by setting it; the program has one thread touching files.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

// The name a temporary copy of the file called name has: "." name "." and the six letters or
// digits mkostemp puts in place of XXXXXX.
bool isCopyName(const char *entry, const QByteArray &name)
{
    const size_t prefix = size_t(name.size()) + 2;
    if (std::strlen(entry) != prefix + 6 || entry[0] != '.' ||
        std::strncmp(entry + 1, name.constData(), size_t(name.size())) != 0 || entry[prefix - 1] != '.')
        return false;
    for (size_t i = prefix; i < prefix + 6; ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Removes the temporary copies of the file that a killed write left beside it. A write holds
// a lock on its copy while it writes it (and the file's lock throughout), so a copy nobody
// holds is a dead write's;
// only regular files of this user are removed, and links are never followed.
void removeStaleCopies(const QByteArray &path)
{
    const QByteArray folder = folderOf(path);
    const QByteArray name = fileNameOf(path);
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const int dirFd = ::dirfd(dir);
    while (const dirent *entry = ::readdir(dir)) {
        if (!isCopyName(entry->d_name, name))
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held;
        struct stat named;
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

} // namespace

QString followLinks(const QString &path)
{
    QByteArray current = nativePath(path);
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(current.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        QByteArray target(static_cast<qsizetype>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(current.constData(), target.data(), static_cast<size_t>(target.size()));
        if (n <= 0 || n >= target.size())
            break;
        target.truncate(n);
        current = target.startsWith('/') ? target : folderOf(current) + '/' + target;
    }
    return QFile::decodeName(current);
}

QString lockFileName(const QString &path)
{
    const QByteArray native = nativePath(path);
    const QByteArray folder = native.contains('/') ? folderOf(native) + '/' : QByteArray();
    return QFile::decodeName(folder + '.' + fileNameOf(native) + ".lock");
}

namespace {

// The lock files whose last wait ran out, and until when their next waits are skipped.
std::mutex busyMutex;
QHash<QByteArray, std::chrono::steady_clock::time_point> busyLocks;

// Opens the lock file: never through a link, never waiting on something that is no file.
// -1 with errno ELOOP (or ENOTSUP) when something other than a regular file has its name.
int openLockFile(const QByteArray &lockPath, mode_t mode)
{
    int fd = openRetrying(lockPath.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, mode);
    // Made by another user, or a read-only folder: a lock needs no write access.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = openRetrying(lockPath.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENOTSUP;
        return -1;
    }
    return fd;
}

// A wait for a lock, done on a thread of its own: the kernel hands the lock to its waiters in
// turn, which a loop of tries would not get.
struct LockWait {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool got = false;
};

// Takes the exclusive lock of the file open at fd, waiting at most wait for another holder.
bool waitForLock(int fd, std::chrono::milliseconds wait)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0)
        return true;
    if (errno != EWOULDBLOCK) // a file system without locks: the write goes ahead without
        return errno == ENOLCK || errno == EINVAL;
    if (wait.count() <= 0)
        return false;
    // The lock belongs to the open file, which the copy shares: the waiting thread closes its
    // copy when its wait ends, and the lock, taken after a wait given up, goes when fd closes.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return false;
    auto state = std::make_shared<LockWait>();
    std::thread([state, copy] {
        int r;
        do
            r = ::flock(copy, LOCK_EX);
        while (r != 0 && errno == EINTR);
        ::close(copy);
        const std::lock_guard<std::mutex> guard(state->mutex);
        state->done = true;
        state->got = r == 0;
        state->finished.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(state->mutex);
    return state->finished.wait_for(lock, wait, [&state] { return state->done; }) && state->got;
}

} // namespace

FileLock::FileLock(const QString &file, int timeoutMs)
{
    const QByteArray path = nativePath(file);
    const QByteArray lockPath = nativePath(lockFileName(file));
    struct stat st {};
    const mode_t mode = ::stat(path.constData(), &st) == 0 ? (st.st_mode & 0666) | 0600 : 0600;
    fd_ = openLockFile(lockPath, mode);
    if (fd_ < 0) {
        // Only where no lock file is there and none can be made (a folder that may not be
        // written), or where it is another user's that this one may not open, does the file
        // itself take the lock.
        const int why = errno;
        struct stat there {};
        const bool missing = ::lstat(lockPath.constData(), &there) != 0 && errno == ENOENT;
        if (!missing && !(why == EACCES && S_ISREG(there.st_mode)))
            return;
        fd_ = openForReading(file);
        if (fd_ < 0)
            return;
    }
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::chrono::milliseconds wait{std::max(timeoutMs, 0)};
    {
        const std::lock_guard<std::mutex> guard(busyMutex);
        const auto busy = busyLocks.constFind(lockPath);
        if (busy != busyLocks.cend() && *busy > start)
            wait = std::chrono::milliseconds(0);
    }
    held_ = waitForLock(fd_, wait);
    const std::lock_guard<std::mutex> guard(busyMutex);
    if (held_)
        busyLocks.remove(lockPath);
    else
        busyLocks.insert(lockPath, Clock::now() + std::chrono::seconds(1));
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_); // closing releases the lock
}

WriteAccess checkWriteAccess(const QString &path)
{
    const QByteArray native = nativePath(path);
    struct stat st;
    if (::stat(native.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return WriteAccess::Refused;
        // Asked explicitly: a rename would replace a read-only file all the same.
        if (::faccessat(AT_FDCWD, native.constData(), W_OK, AT_EACCESS) != 0)
            return WriteAccess::Refused;
        return WriteAccess::Existing;
    }
    if (errno != ENOENT)
        return WriteAccess::Refused;
    struct stat dir;
    if (::stat(folderOf(native).constData(), &dir) != 0 || !S_ISDIR(dir.st_mode))
        return WriteAccess::Refused;
    return WriteAccess::CreateNew;
}

int openForReadingAt(int dirFd, const QString &path, ReadOpen how, qint64 *size)
{
    const QByteArray native = nativePath(path);
    if (native.isEmpty())
        return -1;
    // Without O_NONBLOCK, opening a named pipe that nobody writes to waits for ever.
    const int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (how == ReadOpen::NoLinks ? O_NOFOLLOW : 0);
    int fd;
    do
        fd = ::openat(dirFd, native.constData(), flags);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool accepted = regular || (how == ReadOpen::RegularOrPipe && S_ISFIFO(st.st_mode));
    // A regular file is read in blocking calls; a pipe stays non-blocking.
    const int status = accepted ? ::fcntl(fd, F_GETFL) : -1;
    if (status < 0 || (regular && ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0)) {
        ::close(fd);
        return -1;
    }
    if (size)
        *size = qint64(st.st_size);
    return fd;
}

int openForReading(const QString &path, ReadOpen how, qint64 *size)
{
    return openForReadingAt(AT_FDCWD, path, how, size);
}

bool readUpTo(int fd, QByteArray &out, qint64 size, qint64 offset)
{
    qsizetype have = out.size();
    if (size <= have)
        return true;
    out.resize(qsizetype(size));
    while (have < out.size()) {
        const size_t want = size_t(out.size() - have);
        const ssize_t n = offset < 0 ? ::read(fd, out.data() + have, want)
                                     : ::pread(fd, out.data() + have, want, off_t(offset + have));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.truncate(have);
            return false;
        }
        if (n == 0)
            break;
        have += n;
    }
    out.truncate(have);
    return true;
}

std::optional<QByteArray> readWholeFileAt(int dirFd, const QString &path, ReadOpen how, qint64 maxSize)
{
    qint64 size = 0;
    const int fd = openForReadingAt(dirFd, path, how == ReadOpen::RegularOrPipe ? ReadOpen::RegularFile : how, &size);
    if (fd < 0)
        return std::nullopt;
    // The size is only a hint: a file may grow, and /proc files report none.
    const qint64 cap = maxSize == std::numeric_limits<qint64>::max() ? maxSize : maxSize + 1;
    qint64 wanted = std::min(std::max<qint64>(size + 1, 64 * 1024), cap);
    QByteArray bytes;
    bool ok = true;
    for (;;) {
        ok = readUpTo(fd, bytes, wanted);
        if (!ok || bytes.size() < wanted || wanted == cap)
            break;
        wanted = std::min(wanted * 2, cap);
    }
    ::close(fd);
    if (!ok || bytes.size() > maxSize)
        return std::nullopt;
    bytes.squeeze();
    return bytes;
}

std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize)
{
    return readWholeFileAt(AT_FDCWD, path, ReadOpen::RegularFile, maxSize);
}

bool writeAllTo(int fd, QByteArrayView data, qint64 offset)
{
    const char *p = data.data();
    qint64 left = data.size();
    while (left > 0) {
        const ssize_t n =
            offset < 0 ? ::write(fd, p, size_t(left)) : ::pwrite(fd, p, size_t(left), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
        if (offset >= 0)
            offset += n;
    }
    return true;
}

bool syncFolderOf(const QString &path)
{
    const int dir = openRetrying(folderOf(nativePath(path)).constData(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return false;
    const bool ok = ::fsync(dir) == 0;
    ::close(dir);
    return ok;
}

bool renameOver(const QString &from, const QString &to)
{
    if (::rename(nativePath(from).constData(), nativePath(to).constData()) != 0)
        return false;
    syncFolderOf(to);
    return true;
}

namespace {

// The complete new contents of a file that is rewritten in place: gathered from the source
// first (this is the rare path), so that the file changes only once they are all there.
std::optional<QByteArray> gather(const ContentSource &source)
{
    QBuffer buffer;
    if (!buffer.open(QIODevice::WriteOnly) || !source(buffer))
        return std::nullopt;
    return buffer.data();
}

// Rewrites the file itself with bytes (see replaceFile).
ReplaceResult rewriteInPlace(const QByteArray &path, const QByteArray &bytes, const ReplaceOptions &options)
{
    struct stat before {};
    if (::stat(path.constData(), &before) != 0 || !S_ISREG(before.st_mode))
        return ReplaceResult::Refused;
    if (options.beforeInPlace && !options.beforeInPlace(bytes))
        return ReplaceResult::Refused;
    const int fd = openRetrying(path.constData(), O_WRONLY | O_NONBLOCK);
    if (fd < 0)
        return ReplaceResult::Refused;
    struct stat st {};
    // The file may have been swapped for a pipe or a device since it was looked at.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReplaceResult::Refused;
    }
    // Room first: on a full disk the write fails before a byte of the file changes (where the
    // file system cannot reserve room, the file is written all the same).
    bool ok = true;
    if (bytes.size() > st.st_size && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(bytes.size())) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    ok = ok && writeAllTo(fd, bytes) && ::ftruncate(fd, off_t(bytes.size())) == 0 && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    return ok ? ReplaceResult::InPlace : ReplaceResult::Failed;
}

ReplaceResult rewriteInPlace(const QByteArray &path, const ContentSource &source,
                             const ReplaceOptions &options)
{
    const std::optional<QByteArray> bytes = gather(source);
    return bytes ? rewriteInPlace(path, *bytes, options) : ReplaceResult::Failed;
}

// The bytes of the file open at fd, from its start.
std::optional<QByteArray> readBack(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    QByteArray bytes;
    if (!readUpTo(fd, bytes, qint64(st.st_size), 0) || bytes.size() != st.st_size)
        return std::nullopt;
    return bytes;
}

} // namespace

ReplacementFile::ReplacementFile(const QString &path) : path_(nativePath(path))
{
    const QByteArray folder = folderOf(path_);
    // Naming an unnamed file goes through /proc.
    if (::access("/proc/self/fd", X_OK) == 0)
        fd_ = openRetrying(folder.constData(), O_TMPFILE | O_RDWR, 0600);
    if (fd_ < 0) {
        name_ = folder + "/." + fileNameOf(path_) + ".XXXXXX";
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0)
            name_.clear();
    }
    // Held while the copy is written: a later write tells a live copy from a dead one.
    if (fd_ >= 0)
        ::flock(fd_, LOCK_EX | LOCK_NB);
}

ReplacementFile::~ReplacementFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!name_.isEmpty())
        ::unlink(name_.constData());
}

bool ReplacementFile::sync()
{
    synced_ = synced_ || (fd_ >= 0 && ::fsync(fd_) == 0);
    return synced_;
}

bool ReplacementFile::commit()
{
    if (committed_ || !sync())
        return false;
    if (name_.isEmpty()) {
        const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd_);
        const QByteArray stem = folderOf(path_) + "/." + fileNameOf(path_) + '.';
        static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        for (int attempt = 0; attempt < 100 && name_.isEmpty(); ++attempt) {
            QByteArray name = stem;
            for (int i = 0; i < 6; ++i)
                name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0)
                name_ = name;
            else if (errno != EEXIST)
                return false;
        }
        if (name_.isEmpty())
            return false;
    }
    if (!renameOver(QFile::decodeName(name_), QFile::decodeName(path_)))
        return false;
    name_.clear();
    committed_ = true;
    return true;
}

int ReplacementFile::takeHandle()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

ReplaceResult replaceFile(const QString &path, const ContentSource &source, const ReplaceOptions &options)
{
    if (path.isEmpty())
        return ReplaceResult::Refused;
    const QString target = followLinks(path);
    const QByteArray native = nativePath(target);
    // A named pipe would hold the program until something reads it, and a device, a socket or
    // a folder is no file to replace; nor is a file this process may not write.
    const WriteAccess access = checkWriteAccess(target);
    if (access == WriteAccess::Refused)
        return ReplaceResult::Refused;
    struct stat old {};
    const bool exists = access == WriteAccess::Existing;
    if (exists && ::stat(native.constData(), &old) != 0)
        return ReplaceResult::Refused;
    if (exists && options.keepHardLinks && old.st_nlink > 1)
        return rewriteInPlace(native, source, options);

    if (options.removeStaleCopies)
        removeStaleCopies(native);
    ReplacementFile copy(target);
    if (!copy.isOpen()) // the folder refuses a new file
        return exists ? rewriteInPlace(native, source, options) : ReplaceResult::Refused;
    if (exists) {
        // The owner first: a change of owner clears the set-user and set-group bits. Where the
        // new file would change hands (only root may give files away), the old one is kept
        // and written into.
        struct stat fresh {};
        if (::fstat(copy.handle(), &fresh) != 0)
            return ReplaceResult::Failed;
        if ((fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) &&
            ::fchown(copy.handle(), old.st_uid, old.st_gid) != 0)
            return rewriteInPlace(native, source, options);
        if (::fchmod(copy.handle(), old.st_mode & 07777) != 0)
            return ReplaceResult::Failed;
    } else if (::fchmod(copy.handle(), mode_t(options.newFileMode) & 07777 & ~currentUmask()) != 0) {
        return ReplaceResult::Failed;
    }

    QFile file;
    if (!file.open(copy.handle(), QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
        return ReplaceResult::Failed;
    if (!source(file) || !file.flush() || file.error() != QFileDevice::NoError || !copy.sync())
        return ReplaceResult::Failed; // the copy goes; the old file stays
    file.close();

    // When the rename takes the old file's last name, the rename itself frees its blocks and
    // cached pages, which for a large file takes longer than writing it. Held open, the old
    // file goes when it is closed, after the write, away from the caller's wait.
    const int previous = exists && old.st_size >= (qint64(1) << 20)
                             ? openRetrying(native.constData(), O_RDONLY | O_NONBLOCK)
                             : -1;
    const bool renamed = copy.commit();
    if (previous >= 0)
        QThreadPool::globalInstance()->start([previous] { ::close(previous); });
    if (renamed)
        return ReplaceResult::Replaced;
    // The folder refused the rename: the file itself takes the written contents.
    if (!exists)
        return ReplaceResult::Failed;
    const std::optional<QByteArray> bytes = readBack(copy.handle());
    return bytes ? rewriteInPlace(native, *bytes, options) : ReplaceResult::Failed;
}

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    ReplaceOptions options;
    options.removeStaleCopies = true;
    options.newFileMode = 0600;
    return wasWritten(replaceFile(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, options));
}

bool makeFolders(const QString &dir)
{
    if (dir.isEmpty())
        return false;
    const QByteArray native = nativePath(dir);
    struct stat st;
    if (::stat(native.constData(), &st) == 0)
        return S_ISDIR(st.st_mode);
    if (errno != ENOENT)
        return false;
    const QByteArray parent = folderOf(native);
    if (parent != native && !makeFolders(QFile::decodeName(parent)))
        return false;
    if (::mkdir(native.constData(), 0700) == 0)
        return true;
    // Made meanwhile by another program: as good.
    return errno == EEXIST && ::stat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makePrivateFolder(const QString &dir)
{
    if (!makeFolders(dir))
        return false;
    struct stat st;
    const QByteArray native = nativePath(dir);
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // A folder left open to others by an earlier version is closed when it is the user's.
    if (st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::chmod(native.constData(), 0700);
    return true;
}

} // namespace quillet
