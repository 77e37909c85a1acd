// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recovery files and the journal folders.
#include "recoveryfile.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quillet {

namespace {

const QByteArray magic = QByteArrayLiteral("QuilletRecovery 1");
// A header is a few short lines; anything longer is no header.
constexpr qsizetype maxHeader = 4096;

QByteArray encodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return QByteArrayLiteral("utf-8");
    case TextEncoding::Utf8Bom:
        return QByteArrayLiteral("utf-8-bom");
    case TextEncoding::Windows1252:
        return QByteArrayLiteral("windows-1252");
    }
    return QByteArrayLiteral("utf-8");
}

TextEncoding encodingFromName(const QByteArray &name)
{
    if (name == "utf-8-bom")
        return TextEncoding::Utf8Bom;
    if (name == "windows-1252")
        return TextEncoding::Windows1252;
    return TextEncoding::Utf8;
}

QByteArray utf16Bytes(const QString &text)
{
    QByteArray out(text.size() * 2, Qt::Uninitialized);
    char *p = out.data();
    for (const QChar c : text) {
        *p++ = char(c.unicode() & 0xff);
        *p++ = char(c.unicode() >> 8);
    }
    return out;
}

QString fromUtf16Bytes(const char *data, qsizetype size)
{
    QString out(size / 2, Qt::Uninitialized);
    QChar *q = out.data();
    for (qsizetype i = 0; i + 1 < size; i += 2)
        *q++ = QChar(char16_t(uchar(data[i]) | (uchar(data[i + 1]) << 8)));
    return out;
}

// The length of bytes[0, size) without a UTF-8 sequence cut off at its end.
qsizetype wholeUtf8Prefix(const char *bytes, qsizetype size)
{
    qsizetype lead = size;
    for (int back = 0; back < 4 && lead > 0; ++back) {
        --lead;
        const uchar c = uchar(bytes[lead]);
        if ((c & 0xC0) != 0x80) {
            const int need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            return size - lead >= need ? size : lead;
        }
    }
    return size;
}

struct Encoded {
    QByteArray header;
    QByteArray caption;
    QByteArray text;
};

Encoded encodeParts(const RecoveryRecord &record)
{
    Encoded e;
    e.caption = record.caption.toUtf8();
    // UTF-8 keeps every character of valid text; text with a lone surrogate half (which
    // UTF-8 cannot carry) is stored as it is held in memory.
    const bool utf8 = record.text.isValidUtf16();
    e.text = utf8 ? record.text.toUtf8() : utf16Bytes(record.text);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(e.caption);
    hash.addData(e.text);
    e.header = magic + '\n';
    e.header += "time " + record.time.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    e.header += "encoding " + encodingName(record.encoding) + '\n';
    e.header += "caption " + QByteArray::number(e.caption.size()) + '\n';
    e.header +=
        QByteArray("text ") + (utf8 ? "utf-8 " : "utf-16le ") + QByteArray::number(e.text.size()) + '\n';
    e.header += "sha1 " + hash.result().toHex() + '\n';
    e.header += '\n';
    return e;
}

bool sameFile(int fd, const QString &path)
{
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) != 0 || stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens and exclusively locks the lock file in dir without waiting; -1 when another process
// holds it or the folder is gone.
int lockFolder(const QString &dir)
{
    const QString path = dir + QLatin1Char('/') + QLatin1String(RecoveryLockName);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // A folder removed between open and lock leaves a lock on a file nobody else can see.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !sameFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int fileNumber(const QString &name)
{
    bool ok = false;
    const int n = name.left(name.size() - int(qstrlen(RecoverySuffix))).toInt(&ok);
    return ok ? n : -1;
}

} // namespace

QByteArray encodeRecovery(const RecoveryRecord &record)
{
    const Encoded e = encodeParts(record);
    return e.header + e.caption + e.text;
}

RecoveryRead decodeRecovery(const QByteArray &bytes)
{
    RecoveryRead out;
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0 || headerEnd > maxHeader)
        return out;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    if (lines.isEmpty() || lines.first() != magic)
        return out;
    qint64 captionBytes = -1;
    qint64 textBytes = -1;
    bool utf16 = false;
    QByteArray sha1;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        bool ok = true;
        if (key == "time") {
            out.record.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
        } else if (key == "encoding") {
            out.record.encoding = encodingFromName(value);
        } else if (key == "caption") {
            captionBytes = value.toLongLong(&ok);
        } else if (key == "text") {
            const QList<QByteArray> parts = value.split(' ');
            if (parts.size() == 2 && (parts[0] == "utf-8" || parts[0] == "utf-16le")) {
                utf16 = parts[0] == "utf-16le";
                textBytes = parts[1].toLongLong(&ok);
            }
        } else if (key == "sha1") {
            sha1 = QByteArray::fromHex(value);
        }
        if (!ok)
            return out;
    }
    const qsizetype body = headerEnd + 2;
    if (captionBytes < 0 || textBytes < 0 || bytes.size() - body < captionBytes)
        return out;
    out.record.caption = QString::fromUtf8(bytes.constData() + body, captionBytes);
    out.textBytes = textBytes;
    const qsizetype textStart = body + captionBytes;
    const qsizetype available = std::min<qint64>(bytes.size() - textStart, textBytes);
    const char *text = bytes.constData() + textStart;
    if (available < textBytes) {
        out.state = RecoveryState::Incomplete;
        out.record.text = utf16 ? fromUtf16Bytes(text, available)
                                : QString::fromUtf8(text, wholeUtf8Prefix(text, available));
        return out;
    }
    out.record.text = utf16 ? fromUtf16Bytes(text, available) : QString::fromUtf8(text, available);
    const QByteArray actual = QCryptographicHash::hash(
        QByteArrayView(bytes.constData() + body, captionBytes + textBytes), QCryptographicHash::Sha1);
    out.state = actual == sha1 ? RecoveryState::Intact : RecoveryState::Damaged;
    return out;
}

bool writeRecoveryFile(const QString &path, const RecoveryRecord &record)
{
    const Encoded e = encodeParts(record);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(e.header) != e.header.size() || file.write(e.caption) != e.caption.size() ||
        file.write(e.text) != e.text.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

RecoveryRead readRecoveryFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decodeRecovery(file.readAll());
}

RecoveryStore::RecoveryStore(const QString &baseDir) : baseDir_(QDir::cleanPath(baseDir))
{
    if (!QDir().mkpath(baseDir_))
        return;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name =
            pid + QLatin1Char('-') + QString::number(QRandomGenerator::global()->generate(), 16);
        const QString dir = baseDir_ + QLatin1Char('/') + name;
        if (!QDir(baseDir_).mkdir(name))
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
    const QString own = QFileInfo(runDir_).fileName();

    struct Run {
        QString dir;
        QDateTime started;
    };
    QList<Run> runs;
    const QFileInfoList dirs = QDir(baseDir_).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &info : dirs) {
        if (info.fileName() == own || info.fileName() == QLatin1String("damaged"))
            continue;
        const QFileInfo lock(info.filePath() + QLatin1Char('/') + QLatin1String(RecoveryLockName));
        runs.append({info.filePath(), lock.exists() ? lock.lastModified() : info.lastModified()});
    }
    std::stable_sort(runs.begin(), runs.end(),
                     [](const Run &a, const Run &b) { return a.started < b.started; });

    QList<OrphanFile> out;
    for (const Run &run : runs) {
        const int fd = lockFolder(run.dir);
        if (fd < 0)
            continue;
        QDir dir(run.dir);
        QStringList names = dir.entryList({QLatin1String("*") + QLatin1String(RecoverySuffix)}, QDir::Files);
        std::sort(names.begin(), names.end(),
                  [](const QString &a, const QString &b) { return fileNumber(a) < fileNumber(b); });
        int kept = 0;
        for (const QString &name : names) {
            const QString path = dir.filePath(name);
            RecoveryRead read = readRecoveryFile(path);
            if (read.state == RecoveryState::Unreadable) {
                // Kept for a person to look at, but never offered again.
                QDir().mkpath(damaged);
                const QString target =
                    damaged + QLatin1Char('/') + QFileInfo(run.dir).fileName() + QLatin1Char('-') + name;
                if (!QFile::rename(path, target))
                    QFile::remove(path);
                if (unreadable)
                    ++*unreadable;
                continue;
            }
            out.append({path, std::move(read)});
            ++kept;
        }
        if (kept == 0) {
            dir.removeRecursively();
            ::close(fd);
        } else {
            claimed_.append({run.dir, fd});
        }
    }
    return out;
}

void RecoveryStore::removeClaimed()
{
    for (const Claimed &c : std::as_const(claimed_)) {
        QDir(c.dir).removeRecursively();
        ::close(c.fd);
    }
    claimed_.clear();
}

void RecoveryStore::releaseClaimed()
{
    for (const Claimed &c : std::as_const(claimed_))
        ::close(c.fd);
    claimed_.clear();
}

void RecoveryStore::removeRun()
{
    if (lockFd_ < 0)
        return;
    QDir(runDir_).removeRecursively();
    ::close(lockFd_);
    lockFd_ = -1;
}

} // namespace quillet
