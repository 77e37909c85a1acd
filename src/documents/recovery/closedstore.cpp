// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The closed documents' store.
#include "closedstore.h"

#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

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

} // namespace

ClosedStore::ClosedStore(const QString &dir) : dir_(QDir::cleanPath(dir))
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

void ClosedStore::writeLater(const QString &path, RecoveryRecord record, const FileStamp &stamp)
{
    if (path.isEmpty())
        return;
    writer_.start([this, path, record = std::move(record), stamp] {
        if (!writeRecoveryFile(path, record))
            return;
        keepStamp(path, stamp);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        pruneNow();
    });
}

QString ClosedStore::dirBeside(const QString &recoveryDir)
{
    return QFileInfo(QDir::cleanPath(recoveryDir)).path() + QLatin1String("/closed");
}

bool ClosedStore::ensureDir()
{
    return makePrivateFolder(dir_);
}

QString ClosedStore::newEntryPath()
{
    if (!ensureDir())
        return {};
    const QString time =
        QString::number(QDateTime::currentMSecsSinceEpoch()).rightJustified(timeDigits, u'0');
    const QString owner = QString::number(QCoreApplication::applicationPid());
    for (;;) {
        const QString path = dir_ + QLatin1Char('/') + time + QLatin1Char('-') + owner + QLatin1Char('-') +
                             QString::number(++counter_) + QLatin1String(ClosedSuffix);
        if (!QFileInfo::exists(path))
            return path;
    }
}

bool ClosedStore::write(const QString &path, const RecoveryRecord &record)
{
    return !path.isEmpty() && writeRecoveryFile(path, record);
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
    pruneNow();
}

void ClosedStore::remove(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QLatin1String(ClosedStampSuffix));
}

QStringList ClosedStore::entries()
{
    waitForWrites();
    return listEntries();
}

QStringList ClosedStore::listEntries() const
{
    QStringList names = QDir(dir_).entryList({QLatin1String("*") + QLatin1String(ClosedSuffix)}, QDir::Files);
    names.erase(std::remove_if(names.begin(), names.end(), [](const QString &n) { return closedAt(n) < 0; }),
                names.end());
    // Newest first; within one millisecond the later count (from one process) comes first.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const qint64 ta = closedAt(a);
        const qint64 tb = closedAt(b);
        if (ta != tb)
            return ta > tb;
        const int ca = a.section(QLatin1Char('-'), 2).section(QLatin1Char('.'), 0, 0).toInt();
        const int cb = b.section(QLatin1Char('-'), 2).section(QLatin1Char('.'), 0, 0).toInt();
        return ca != cb ? ca > cb : a > b;
    });
    QStringList out;
    out.reserve(names.size());
    for (const QString &n : std::as_const(names))
        out << dir_ + QLatin1Char('/') + n;
    return out;
}

void ClosedStore::prune()
{
    waitForWrites();
    pruneNow();
}

void ClosedStore::pruneNow()
{
    // Stamps whose entry went (taken by another program meanwhile).
    for (const QString &name :
         QDir(dir_).entryList({QLatin1String("*") + QLatin1String(ClosedStampSuffix)}, QDir::Files)) {
        const QString stamp = dir_ + QLatin1Char('/') + name;
        if (!QFileInfo::exists(stamp.chopped(int(qstrlen(ClosedStampSuffix)))))
            QFile::remove(stamp);
    }
    const QStringList all = listEntries();
    const qint64 oldest = QDateTime::currentMSecsSinceEpoch() - qint64(maxAgeDays) * 24 * 3600 * 1000;
    qint64 total = 0;
    int kept = 0;
    bool full = false;
    for (const QString &path : all) {
        const qint64 size = QFileInfo(path).size();
        // The newest is kept whatever its size; older ones go from the first that does not fit.
        full = full || (kept > 0 && total + size > maxBytes);
        const bool keep = !full && kept < maxCount && closedAt(QFileInfo(path).fileName()) >= oldest;
        if (keep) {
            ++kept;
            total += size;
        } else {
            remove(path);
        }
    }
}

std::optional<ClosedDocument> ClosedStore::takeNewest()
{
    prune();
    for (const QString &path : listEntries()) {
        RecoveryRead read = readRecoveryFile(path);
        const QString stampPath = path + QLatin1String(ClosedStampSuffix);
        QFile stampFile(stampPath);
        const QByteArray stamp = stampFile.size() < 65536 && stampFile.open(QIODevice::ReadOnly)
                                     ? stampFile.readAll()
                                     : QByteArray();
        stampFile.close();
        QFile::remove(stampPath);
        // Whoever removes the entry reopens it: another program may have taken it meanwhile.
        if (!QFile::remove(path))
            continue;
        if (read.state != RecoveryState::Unreadable)
            return ClosedDocument{std::move(read.record), stampFromText(stamp)};
    }
    return std::nullopt;
}

} // namespace quillet
