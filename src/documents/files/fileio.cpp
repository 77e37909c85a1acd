// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file reading and writing for documents, and the dialogs' filter lists.
#include "fileio.h"

#include "documents/recovery/recoveryfile.h"

#include "platform/filereplace.h"

#include <QFile>
#include <QIODevice>

#include <algorithm>
#include <memory>
#include <atomic>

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

namespace {

// The limit set through setDocumentSizeLimit or QUILLET_READ_LIMIT; 0 when none is.
qint64 chosenSizeLimit()
{
    if (const qint64 set = sizeLimitSet.load(); set > 0)
        return set;
    bool ok = false;
    const qint64 fromEnvironment = qEnvironmentVariable("QUILLET_READ_LIMIT").toLongLong(&ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : 0;
}

qint64 physicalMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? qint64(pages) * pageSize : 0;
}

} // namespace

qint64 documentSizeLimit()
{
    if (const qint64 chosen = chosenSizeLimit(); chosen > 0)
        return chosen;
    return std::max<qint64>(qint64(1) << 30, physicalMemory() / 4);
}

qint64 recoveryReadLimit()
{
    if (const qint64 chosen = chosenSizeLimit(); chosen > 0)
        return chosen;
    const qint64 memory = physicalMemory();
    return memory > 0 ? std::min(documentSizeLimit(), memory / 8) : documentSizeLimit();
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
    // A pipe stays non-blocking: it is read between events (see LoadDocument).
    const int fd = openForReading(path, ReadOpen::RegularOrPipe);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

namespace {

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
        // The file's name in its folder is on disk too before a byte of the old file changes.
        kept_ = writeRecoveryFile(store_.pathFor(1), record) && syncFolderOf(store_.pathFor(1));
    }
    ~InPlaceCopy() { store_.removeRun(); }
    bool kept() const { return kept_; }

private:
    RecoveryStore store_;
    bool kept_ = false;
};

} // namespace

bool writeFileBytes(const QString &path, const QByteArray &bytes)
{
    return writeFileFrom(path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); });
}

bool writeFileFrom(const QString &path, const std::function<bool(QIODevice &)> &source)
{
    ReplaceOptions options;
    // Every name of a file with other hard links sees the saved text.
    options.keepHardLinks = true;
    // A kill in the middle of an in-place rewrite leaves neither the old contents nor the new:
    // the new ones are kept elsewhere first, and a save that cannot keep them does not start.
    // The copy goes once the file is written and synced.
    std::unique_ptr<InPlaceCopy> copy;
    options.beforeInPlace = [&copy, &path](const QByteArray &bytes) {
        copy = std::make_unique<InPlaceCopy>(path, bytes);
        return copy->kept();
    };
    return wasWritten(replaceFile(path, source, options));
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
