// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The journal folders: one per running program, locked while it runs, and the claim of the
// files an ended run left.
#include "recoveryfile.h"

#include "documents/files/fileio.h"

#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

bool sameFile(int fd, const QString &path)
{
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) != 0 || stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens and exclusively locks the lock file in dir without waiting; -1 when another process
// holds it or the folder is gone. noFile is set when something that is no regular file (a
// link, a pipe, a folder) has the lock file's name.
int lockFolder(const QString &dir, bool *noFile = nullptr)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(RecoveryLockName);
    // Never through a link, and never waiting on something that is no file.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (noFile)
            *noFile = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (noFile)
            *noFile = true;
        ::close(fd);
        return -1;
    }
    // A folder removed between open and lock leaves a lock on a file nobody else can see.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether a running program holds the lock of the run folder dir.
bool runIsLive(const QString &dir)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(RecoveryLockName);
    const int fd = openForReading(path, ReadOpen::NoLinks);
    if (fd < 0)
        return false;
    const bool live = flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return live;
}

// Renames the folder from to to, unless something has that name already.
bool renameFolder(const QString &from, const QString &to)
{
    const QByteArray a = QFile::encodeName(from);
    const QByteArray b = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot rename without replacing.
    struct stat st {};
    return ::lstat(b.constData(), &st) != 0 && errno == ENOENT && ::rename(a.constData(), b.constData()) == 0;
}

// Without an own folder to claim in, runs are held by their locks: no more than this many.
constexpr int maxHeldLocks = 256;

// Removes the entry name of the folder parentFd and, when it is a folder, everything in it.
// Links are removed as links: nothing outside the folder is ever reached.
bool removeEntry(int parentFd, const char *name, int depth = 0)
{
    struct stat st {};
    if (::fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISDIR(st.st_mode))
        return ::unlinkat(parentFd, name, 0) == 0 || errno == ENOENT;
    if (depth > 16)
        return false;
    const int fd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (const dirent *entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ok = removeEntry(fd, entry->d_name, depth + 1) && ok;
    }
    ::closedir(dir);
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0 && ok;
}

// Removes the folder path with everything in it, never following a link (path itself
// included: a link there is removed, not what it points to).
bool removeTree(const QString &path)
{
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    const qsizetype slash = native.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray(slash == 0 ? "/" : ".") : native.left(slash);
    const int parentFd = ::open(parent.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parentFd < 0)
        return false;
    const bool ok = removeEntry(parentFd, native.mid(slash + 1).constData());
    ::close(parentFd);
    return ok;
}

// The names in folder dir, with what lstat says of each: nothing is followed.
using Entry = FolderEntry;
QList<Entry> entriesOf(const QString &dir)
{
    const int fd = openFolderNoFollow(dir);
    if (fd < 0)
        return {};
    QList<Entry> out = folderEntries(fd);
    ::close(fd);
    return out;
}

int fileNumber(const QString &name)
{
    bool ok = false;
    const int n = name.left(name.size() - int(qstrlen(RecoverySuffix))).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

int openFolderNoFollow(const QString &dir)
{
    return ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

QList<FolderEntry> folderEntries(int dirFd)
{
    QList<FolderEntry> out;
    const int fd = ::dup(dirFd);
    DIR *d = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!d) {
        if (fd >= 0)
            ::close(fd);
        return out;
    }
    ::rewinddir(d);
    while (const dirent *entry = ::readdir(d)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat st {};
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
            out.append({QFile::decodeName(entry->d_name), st.st_mode});
    }
    ::closedir(d);
    return out;
}

bool removeFolderEntry(int parentFd, const QString &name)
{
    return removeEntry(parentFd, QFile::encodeName(name).constData());
}

RecoveryStore::RecoveryStore(const QString &baseDir) : baseDir_(QDir::cleanPath(baseDir))
{
    // The folders hold unsaved text: only the user may enter them.
    if (!makePrivateFolder(baseDir_))
        return;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            pid + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
        const QString dir = baseDir_ + QLatin1Char('/') + name;
        if (::mkdir(QFile::encodeName(dir).constData(), 0700) != 0)
            continue;
        // Another program's start-up may have taken the new folder for an ended run's.
        const int fd = lockFolder(dir);
        if (fd < 0)
            continue;
        lockFd_ = fd;
        runDir_ = dir;
        // The lock is what counts; the process number is only a note for people.
        const QByteArray note = pid.toLatin1() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(fd, note.constData(), size_t(note.size()));
        return;
    }
}

RecoveryStore::~RecoveryStore()
{
    releaseClaimed();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

QString RecoveryStore::pathFor(int id) const
{
    return runDir_ + QLatin1Char('/') + QString::number(id) + QLatin1String(RecoverySuffix);
}

QList<OrphanFile> RecoveryStore::claimOrphans(int *unreadable, QString *damagedDir)
{
    if (unreadable)
        *unreadable = 0;
    const QString damaged = baseDir_ + QLatin1String("/damaged");
    if (damagedDir)
        *damagedDir = damaged;
    notMoved_.clear();
    notMovedReason_.clear();
    tooBig_.clear();
    const QString own = QFileInfo(runDir_).fileName();

    struct Run {
        QString name;
        QDateTime started;
    };
    QList<Run> runs;
    for (const Entry &entry : entriesOf(baseDir_)) {
        if (entry.name == own || entry.name == QLatin1String("damaged"))
            continue;
        const QString path = baseDir_ + QLatin1Char('/') + entry.name;
        // Every folder here is a run's; a link is none, and is removed as a link.
        if (S_ISLNK(entry.mode)) {
            QFile::remove(path);
            continue;
        }
        if (!S_ISDIR(entry.mode))
            continue;
        struct stat lock {};
        const QByteArray lockPath =
            QFile::encodeName(path + QLatin1Char('/') + QLatin1String(RecoveryLockName));
        const QFileInfo info(path);
        runs.append(
            {entry.name,
             ::lstat(lockPath.constData(), &lock) == 0
                 ? QDateTime::fromSecsSinceEpoch(lock.st_mtim.tv_sec).addMSecs(lock.st_mtim.tv_nsec / 1000000)
                 : info.lastModified()});
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run &a, const Run &b) { return a.started < b.started; });

    QList<OrphanFile> out;
    int held = 0;
    qint64 textsKept = 0;
    for (const Run &run : runs) {
        const QString path = baseDir_ + QLatin1Char('/') + run.name;
        // "<claimer>.<run>": a folder another program claimed, its claim good while it runs.
        const qsizetype dot = run.name.indexOf(QLatin1Char('.'));
        const QString claimer = dot < 0 ? QString() : run.name.left(dot);
        const QString original = baseDir_ + QLatin1Char('/') + (dot < 0 ? run.name : run.name.mid(dot + 1));
        const QString claimedName = baseDir_ + QLatin1Char('/') + own + QLatin1Char('.') + QFileInfo(original).fileName();
        if (dot >= 0) {
            const QString name = QFileInfo(original).fileName();
            if (claimer == own || !isOpen() || name.isEmpty() || name == QLatin1String("damaged") ||
                runIsLive(baseDir_ + QLatin1Char('/') + claimer))
                continue;
            // Of two programs that start at once, one renames it.
            if (!renameFolder(path, claimedName))
                continue;
            claimRun(claimedName, original, -1, damaged, unreadable, out, textsKept);
            continue;
        }
        bool noFile = false;
        int fd = lockFolder(path, &noFile);
        if (fd < 0) {
            // No running program has a lock that is no file: the run is over, but nothing
            // tells that its files are what it wrote. They go aside like damaged ones.
            if (noFile) {
                bool left = false;
                for (const Entry &entry : entriesOf(path)) {
                    if (!entry.name.endsWith(QLatin1String(RecoverySuffix)))
                        continue;
                    const QString file = path + QLatin1Char('/') + entry.name;
                    if (moveAside(file, damaged, run.name + QLatin1Char('-') + entry.name, file)) {
                        if (unreadable)
                            ++*unreadable;
                    } else {
                        left = true;
                    }
                }
                if (!left)
                    removeTree(path);
            }
            continue;
        }
        // A run that left no journal (most end without unsaved text) goes at once.
        const QList<Entry> entries = entriesOf(path);
        if (std::none_of(entries.cbegin(), entries.cend(), [](const Entry &entry) {
                return entry.name.endsWith(QLatin1String(RecoverySuffix));
            })) {
            removeTree(path);
            ::close(fd);
            continue;
        }
        QString dir = path;
        // Renamed while its lock is held: a program that opened the lock before sees it gone.
        if (isOpen() && renameFolder(path, claimedName)) {
            ::close(fd);
            fd = -1;
            dir = claimedName;
        } else if (held >= maxHeldLocks) {
            ::close(fd);
            continue;
        }
        const qsizetype before = claimed_.size();
        claimRun(dir, path, fd, damaged, unreadable, out, textsKept);
        if (fd >= 0 && claimed_.size() > before)
            ++held;
    }
    return out;
}

void RecoveryStore::claimRun(const QString &dir, const QString &original, int fd, const QString &damaged,
                             int *unreadable, QList<OrphanFile> &out, qint64 &textsKept)
{
    QStringList names;
    for (const Entry &entry : entriesOf(dir))
        if (entry.name.endsWith(QLatin1String(RecoverySuffix)))
            names << entry.name;
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return fileNumber(a) < fileNumber(b); });
    int kept = 0;
    int left = 0;
    for (const QString &name : std::as_const(names)) {
        const QString path = dir + QLatin1Char('/') + name;
        // Where the file is once the folder is given back.
        const QString shown = original + QLatin1Char('/') + name;
        RecoveryRead read = readRecoveryFile(path);
        if (read.tooBig) {
            // The user's text all the same: it stays for a computer that can show it.
            tooBig_.append({shown, std::move(read)});
            ++left;
            continue;
        }
        if (read.state == RecoveryState::Unreadable) {
            // Kept for a person to look at, but never offered again. Where it cannot be
            // moved aside it stays where it is: only the user's Discard deletes a journal.
            if (moveAside(path, damaged, QFileInfo(original).fileName() + QLatin1Char('-') + name, shown)) {
                if (unreadable)
                    ++*unreadable;
            } else {
                ++left;
            }
            continue;
        }
        // Two bytes a character in memory.
        const qint64 held = 2 * qint64(read.record.text.size());
        const bool leave = textsKept + held > recoveryReadLimit();
        if (leave)
            read.record.text = QString();
        else
            textsKept += held;
        out.append({path, std::move(read), leave});
        ++kept;
    }
    if (kept > 0) {
        claimed_.append({dir, original, fd});
        return;
    }
    // Nothing to offer: an empty folder goes, one that keeps a journal goes back.
    if (left == 0)
        removeTree(dir);
    else if (dir != original)
        renameFolder(dir, original);
    if (fd >= 0)
        ::close(fd);
}

bool RecoveryStore::moveAside(const QString &path, const QString &damaged, const QString &name,
                              const QString &shownPath)
{
    QString why;
    if (!makeDamagedFolder(damaged, &why)) {
        notMoved_ << shownPath;
        notMovedReason_ = why;
        return false;
    }
    const QString target = damaged + QLatin1Char('/') + name;
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0) {
        notMoved_ << shownPath;
        notMovedReason_ = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

void RecoveryStore::removeClaimed()
{
    QStringList keep = notMoved_;
    for (const OrphanFile &file : std::as_const(tooBig_))
        keep << file.path;
    for (const Claimed &c : std::as_const(claimed_)) {
        const bool keepsSome = std::any_of(keep.cbegin(), keep.cend(), [&c](const QString &path) {
            return path.startsWith(c.original + QLatin1Char('/'));
        });
        if (!keepsSome) {
            removeTree(c.dir);
        } else {
            for (const Entry &entry : entriesOf(c.dir)) {
                if (entry.name.endsWith(QLatin1String(RecoverySuffix)) &&
                    !keep.contains(c.original + QLatin1Char('/') + entry.name))
                    removeTree(c.dir + QLatin1Char('/') + entry.name);
            }
            if (c.dir != c.original)
                renameFolder(c.dir, c.original);
        }
        if (c.fd >= 0)
            ::close(c.fd);
    }
    claimed_.clear();
}

void RecoveryStore::discardClaimed()
{
    notMoved_.clear();
    tooBig_.clear();
    removeClaimed();
}

bool RecoveryStore::makeDamagedFolder(const QString &damaged, QString *why)
{
    const QByteArray native = QFile::encodeName(damaged);
    struct stat st {};
    if (::lstat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return true;
        *why = S_ISLNK(st.st_mode) ? QCoreApplication::translate("Recovery", "it is a symbolic link")
                                   : QCoreApplication::translate("Recovery", "it is not a folder");
        return false;
    }
    if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST)
        return true;
    *why = QString::fromLocal8Bit(std::strerror(errno));
    return false;
}

void RecoveryStore::releaseClaimed()
{
    for (const Claimed &c : std::as_const(claimed_)) {
        // Where the name has been taken meanwhile, the folder stays claimed by this run, which
        // another start takes for an ended one's once this program ends.
        if (c.dir != c.original)
            renameFolder(c.dir, c.original);
        if (c.fd >= 0)
            ::close(c.fd);
    }
    claimed_.clear();
}

void RecoveryStore::removeRun()
{
    if (lockFd_ < 0)
        return;
    removeTree(runDir_);
    ::close(lockFd_);
    lockFd_ = -1;
}

QString defaultRecoveryDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String("/recovery");
}

} // namespace quillet
