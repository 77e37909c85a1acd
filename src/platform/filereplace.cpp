// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file replacement with POSIX calls: links, locks, temporary file and rename.
#include "filereplace.h"

#include <QFile>

#include <cerrno>
#include <cstring>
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

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

mode_t currentUmask()
{
    // umask can only be read by setting it; the program has one thread touching files.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool rewriteInPlace(const QByteArray &path, const QByteArray &bytes)
{
    const int fd = openRetrying(path.constData(), O_WRONLY);
    if (fd < 0)
        return false;
    // Room first: on a full disk the write fails before a byte of the file changes.
    struct stat st;
    bool ok = true;
    if (::fstat(fd, &st) == 0 && bytes.size() > st.st_size &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;
    ok = ok && writeAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 &&
         ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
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

FileLock::FileLock(const QString &file)
{
    const QByteArray path = nativePath(file);
    const QByteArray lockPath = nativePath(lockFileName(file));
    fd_ = openRetrying(lockPath.constData(), O_RDWR | O_CREAT, 0666);
    if (fd_ < 0) // made by another user: a lock needs no write access
        fd_ = openRetrying(lockPath.constData(), O_RDONLY);
    if (fd_ < 0) // never waits for a writer: the file may be a named pipe
        fd_ = openRetrying(path.constData(), O_RDONLY | O_NONBLOCK);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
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

std::optional<QByteArray> readWholeFile(const QString &path)
{
    // Without O_NONBLOCK, opening a named pipe that nobody writes to waits for ever.
    const int fd = openRetrying(nativePath(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = nativePath(path);
    struct stat old;
    const bool exists = ::stat(native.constData(), &old) == 0;

    removeStaleCopies(native);
    QByteArray temp = folderOf(native) + "/." + fileNameOf(native) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return exists && rewriteInPlace(native, bytes);
    // Held while the copy is written: a later write tells a live copy from a dead one.
    ::flock(fd, LOCK_EX | LOCK_NB);

    bool ok = writeAll(fd, bytes);
    if (exists) {
        ok = ok && ::fchmod(fd, old.st_mode & 07777) == 0;
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
            (void)!::fchown(fd, old.st_uid, old.st_gid); // only root may; others keep theirs
    } else {
        ok = ok && ::fchmod(fd, 0666 & ~currentUmask()) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.constData(), native.constData()) == 0) {
        const int dirFd = openRetrying(folderOf(native).constData(), O_RDONLY | O_DIRECTORY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    ::unlink(temp.constData());
    // A full disk must not fall through to an in-place rewrite that could truncate the file.
    if (!ok)
        return false;
    return exists && rewriteInPlace(native, bytes);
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

} // namespace quillet
