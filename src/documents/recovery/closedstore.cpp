// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The closed documents' store. Its folder is read as the recovery folder is: opened as a
// folder that is no link, every name in it looked at as it is, never followed.
#include "closedstore.h"

#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

constexpr int timeDigits = 16;

// An entry's name: the time it was closed in milliseconds since the epoch (as many digits as
// sorting by name needs), the process and a count, so that two programs never take one name.
// The closing time in milliseconds, or -1 for a name that is none of ours.
qint64 closedAt(const QString &name)
{
    if (!name.endsWith(QLatin1String(ClosedSuffix)) || name.size() <= timeDigits ||
        name.at(timeDigits) != QLatin1Char('-'))
        return -1;
    bool ok = false;
    const qint64 ms = name.left(timeDigits).toLongLong(&ok);
    return ok ? ms : -1;
}

int countOf(const QString &name)
{
    return name.section(QLatin1Char('-'), 2).section(QLatin1Char('.'), 0, 0).toInt();
}

QByteArray native(const QString &name)
{
    return QFile::encodeName(name);
}

void removeAt(int dirFd, const QString &name)
{
    ::unlinkat(dirFd, native(name).constData(), 0);
    ::unlinkat(dirFd, native(name + QLatin1String(ClosedStampSuffix)).constData(), 0);
}

// The stamp beside an entry: a small regular file, or nothing.
QByteArray readStamp(int dirFd, const QString &name)
{
    return readWholeFileAt(dirFd, name + QLatin1String(ClosedStampSuffix), ReadOpen::NoLinks, 65535)
        .value_or(QByteArray());
}

} // namespace

ClosedStore::ClosedStore(const QString &dir)
    : dir_(QDir::cleanPath(dir)), started_(QDateTime::currentMSecsSinceEpoch())
{
    writer_.setMaxThreadCount(1);
    // An idle thread stays, so that a close does not wait for a new one to start.
    writer_.setExpiryTimeout(-1);
}

ClosedStore::~ClosedStore()
{
    writer_.waitForDone();
}

void ClosedStore::waitForWrites()
{
    writer_.waitForDone();
}

void ClosedStore::writeLater(const QString &path, RecoveryRecord record, const FileStamp &stamp,
                             std::function<void(bool)> done, const QString &replaces)
{
    if (path.isEmpty()) {
        if (done)
            done(false);
        return;
    }
    writer_.start([this, path, record = std::move(record), stamp, done = std::move(done), replaces] {
        const bool written = writeRecoveryFile(path, record);
        if (written) {
            keepStamp(path, stamp);
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            dropNow(replaces);
            pruneNow(path);
        }
        if (done)
            done(written);
    });
}

QString ClosedStore::dirBeside(const QString &recoveryDir)
{
    return QFileInfo(QDir::cleanPath(recoveryDir)).path() + QLatin1String("/closed");
}

bool ClosedStore::ensureDir()
{
    // A link in the folder's place is refused: the store never reaches outside it.
    return makePrivateFolder(dir_);
}

QString ClosedStore::newEntryPath()
{
    if (!ensureDir())
        return {};
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QString time = QString::number(now).rightJustified(timeDigits, u'0');
    const QString owner = QString::number(QCoreApplication::applicationPid());
    for (;;) {
        const QString name = time + QLatin1Char('-') + owner + QLatin1Char('-') +
                             QString::number(++counter_) + QLatin1String(ClosedSuffix);
        const QString path = dir_ + QLatin1Char('/') + name;
        struct stat st {};
        if (::lstat(native(path).constData(), &st) != 0 && errno == ENOENT) {
            const QMutexLocker lock(&seenLock_);
            seen_.insert(name, now);
            return path;
        }
    }
}

bool ClosedStore::write(const QString &path, const RecoveryRecord &record)
{
    return !path.isEmpty() && writeRecoveryFile(path, record);
}

bool ClosedStore::moveIn(const QString &from, const QString &path)
{
    if (from.isEmpty() || path.isEmpty() || ::rename(native(from).constData(), native(path).constData()) != 0)
        return false;
    syncFolderOf(path);
    syncFolderOf(from);
    return true;
}

void ClosedStore::keepStamp(const QString &path, const FileStamp &stamp)
{
    const QByteArray text = stampToText(stamp);
    if (path.isEmpty() || text.isEmpty())
        return;
    // A copy of the user's alone, put in place whole.
    ReplacementFile file(path + QLatin1String(ClosedStampSuffix));
    if (file.isOpen() && writeAllTo(file.handle(), text))
        file.commit();
}

void ClosedStore::settle(const QString &path)
{
    waitForWrites();
    if (!path.isEmpty())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    pruneNow(path);
}

QStringList ClosedStore::entries()
{
    waitForWrites();
    QStringList out;
    const int fd = openFolderNoFollow(dir_);
    if (fd < 0)
        return out;
    for (const QString &name : listNames(fd))
        out << dir_ + QLatin1Char('/') + name;
    ::close(fd);
    return out;
}

qint64 ClosedStore::orderTime(const QString &name, qint64 now)
{
    const qint64 closed = closedAt(name);
    const QMutexLocker lock(&seenLock_);
    const auto it = seen_.constFind(name);
    if (it != seen_.cend())
        return *it;
    return *seen_.insert(name, closed <= now ? closed : std::min(closed, started_));
}

QStringList ClosedStore::listNames(int dirFd)
{
    QStringList names;
    for (const FolderEntry &entry : folderEntries(dirFd))
        if (S_ISREG(entry.mode) && closedAt(entry.name) >= 0)
            names << entry.name;
    // Newest first; within one millisecond the later count (from one process) comes first.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QHash<QString, qint64> time;
    for (const QString &n : std::as_const(names))
        time.insert(n, orderTime(n, now));
    std::sort(names.begin(), names.end(), [&time](const QString &a, const QString &b) {
        const qint64 ta = time.value(a);
        const qint64 tb = time.value(b);
        if (ta != tb)
            return ta > tb;
        const int ca = countOf(a);
        const int cb = countOf(b);
        return ca != cb ? ca > cb : a > b;
    });
    return names;
}

void ClosedStore::prune()
{
    waitForWrites();
    pruneNow();
}

void ClosedStore::pruneNow(const QString &keep)
{
    const int fd = openFolderNoFollow(dir_);
    if (fd < 0)
        return;
    // Stamps whose entry went (taken by another program meanwhile).
    const QList<FolderEntry> all = folderEntries(fd);
    for (const FolderEntry &entry : all) {
        if (!entry.name.endsWith(QLatin1String(ClosedStampSuffix)))
            continue;
        const QString of = entry.name.chopped(int(qstrlen(ClosedStampSuffix)));
        const bool alone = std::none_of(all.cbegin(), all.cend(), [&of](const FolderEntry &e) {
            return e.name == of && S_ISREG(e.mode);
        });
        if (alone || !S_ISREG(entry.mode))
            ::unlinkat(fd, native(entry.name).constData(), 0);
    }
    QStringList names = listNames(fd);
    // The entry just written is the first one kept, whatever the others' dates say.
    const QString kept = QFileInfo(keep).fileName();
    if (!kept.isEmpty() && names.removeOne(kept))
        names.prepend(kept);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 oldest = now - qint64(maxAgeDays) * 24 * 3600 * 1000;
    qint64 total = 0;
    int count = 0;
    bool full = false;
    for (const QString &name : std::as_const(names)) {
        struct stat st {};
        const qint64 size =
            ::fstatat(fd, native(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_size : 0;
        // The first is kept whatever its size; older ones go from the first that does not fit.
        full = full || (count > 0 && total + size > maxBytes);
        const bool keepIt = count == 0 ? (name == kept || orderTime(name, now) >= oldest)
                                       : !full && count < maxCount && orderTime(name, now) >= oldest;
        if (keepIt) {
            ++count;
            total += size;
        } else {
            removeAt(fd, name);
        }
    }
    ::close(fd);
}

std::optional<ClosedDocument> ClosedStore::takeNewest(const QString &claimTo, bool keep, bool textLater)
{
    prune();
    const int fd = openFolderNoFollow(dir_);
    if (fd < 0)
        return std::nullopt;
    textLater = textLater && !claimTo.isEmpty();
    std::optional<ClosedDocument> out;
    for (const QString &name : listNames(fd)) {
        RecoveryRead read = textLater ? readRecoveryHeadAt(fd, name) : readRecoveryFileAt(fd, name);
        // More than this computer can read back: kept, for one that can.
        if (read.tooBig)
            continue;
        if (read.state == RecoveryState::Unreadable) {
            removeAt(fd, name);
            continue;
        }
        ClosedDocument taken{std::move(read.record),
                             stampFromText(readStamp(fd, name)),
                             {},
                             {},
                             read.state == RecoveryState::Intact};
        if (!claimTo.isEmpty()) {
            // Whoever moves the entry reopens it: another program may have taken it meanwhile.
            if (::renameat(fd, native(name).constData(), AT_FDCWD, native(claimTo).constData()) == 0) {
                ::unlinkat(fd, native(name + QLatin1String(ClosedStampSuffix)).constData(), 0);
                ::fsync(fd);
                syncFolderOf(claimTo);
                taken.movedTo = claimTo;
                taken.textAtMovedTo = textLater;
                out = std::move(taken);
                break;
            }
            if (errno == ENOENT)
                continue;
        }
        if (textLater) {
            // Not moved: the text is read here, now.
            read = readRecoveryFileAt(fd, name);
            if (read.tooBig)
                continue;
            if (read.state == RecoveryState::Unreadable) {
                removeAt(fd, name);
                continue;
            }
            taken.record = std::move(read.record);
            taken.intact = read.state == RecoveryState::Intact;
        }
        if (keep) {
            taken.keptAt = dir_ + QLatin1Char('/') + name;
        } else {
            ::unlinkat(fd, native(name + QLatin1String(ClosedStampSuffix)).constData(), 0);
            if (::unlinkat(fd, native(name).constData(), 0) != 0)
                continue;
        }
        out = std::move(taken);
        break;
    }
    ::close(fd);
    return out;
}

void ClosedStore::drop(const QString &path)
{
    waitForWrites();
    dropNow(path);
}

void ClosedStore::dropNow(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).path() != dir_)
        return;
    const int fd = openFolderNoFollow(dir_);
    if (fd < 0)
        return;
    removeAt(fd, QFileInfo(path).fileName());
    ::close(fd);
}

} // namespace quillet
