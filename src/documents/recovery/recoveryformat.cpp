// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery file's format: its header, the copy of the text and the edits appended after
// it; reading one back, and writing one.
#include "recoveryfile.h"

#include "documents/files/fileio.h"

#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <cstring>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quillet {

namespace {

const QByteArray magic = QByteArrayLiteral("QuilletRecovery 1");
// A header is a few short lines; anything longer is no header.
constexpr qsizetype maxHeader = 4096;

// The header before the caption and the text. The text's length is written with a fixed
// width, so that a copy written in pieces gets its header, as long as before, once the length
// and the checksum are known.
QByteArray makeHeader(const QString &time, TextEncoding encoding, qsizetype captionBytes, bool utf16,
                      qint64 textBytes, const QByteArray &sha1)
{
    QByteArray header = magic + '\n';
    header += "time " + time.toLatin1() + '\n';
    header += "encoding " + encodingKeyword(encoding) + '\n';
    header += "caption " + QByteArray::number(captionBytes) + '\n';
    header += QByteArray("text ") + (utf16 ? "utf-16le " : "utf-8 ") +
              QByteArray::number(textBytes).rightJustified(20, '0') + '\n';
    header += "sha1 " + sha1.toHex() + '\n';
    header += '\n';
    return header;
}

QString timeText(const QDateTime &time)
{
    return time.toUTC().toString(Qt::ISODateWithMs);
}

// UTF-8 keeps every character of valid text; text with a lone surrogate half (which UTF-8
// cannot carry) is stored as it is held in memory.
QByteArray textBytes(const QString &text, bool *utf16)
{
    *utf16 = !text.isValidUtf16();
    return *utf16 ? encodeUtf16Le(text) : text.toUtf8();
}

QByteArray recordBytes(const QByteArray &kind, const QDateTime &time, qint64 a, qint64 b, bool utf16,
                       const QByteArray &payload)
{
    QByteArray out = "rec " + kind + ' ' + QByteArray::number(time.toMSecsSinceEpoch()) + ' ' +
                     QByteArray::number(a) + ' ' + QByteArray::number(b) + ' ' +
                     (utf16 ? "utf-16le " : "utf-8 ") + QByteArray::number(payload.size()) + '\n';
    out += payload;
    const QByteArray sum = QCryptographicHash::hash(out, QCryptographicHash::Sha1).toHex();
    out += "\nsum " + sum + '\n';
    return out;
}

// A text with a gap where the last edit was, so that edits near one another move only the
// characters between them instead of the rest of the text each time.
class GapText {
public:
    explicit GapText(const QString &text) : buf_(size_t(text.size()) + minGap)
    {
        std::copy(text.begin(), text.end(), buf_.begin());
        gap_ = text.size();
        gapSize_ = minGap;
    }
    qsizetype size() const { return qsizetype(buf_.size()) - gapSize_; }
    void replace(qsizetype position, qsizetype removed, QStringView text)
    {
        moveGap(position);
        gapSize_ += removed;
        if (text.size() > gapSize_)
            grow(text.size());
        std::copy(text.begin(), text.end(), buf_.begin() + gap_);
        gap_ += text.size();
        gapSize_ -= text.size();
    }
    QString text() const
    {
        QString out(size(), Qt::Uninitialized);
        QChar *w = std::copy(buf_.begin(), buf_.begin() + gap_, out.data());
        std::copy(buf_.begin() + gap_ + gapSize_, buf_.end(), w);
        return out;
    }

private:
    static constexpr qsizetype minGap = 65536;
    void moveGap(qsizetype position)
    {
        QChar *b = buf_.data();
        if (position < gap_)
            std::memmove(b + position + gapSize_, b + position, size_t(gap_ - position) * sizeof(QChar));
        else if (position > gap_)
            std::memmove(b + gap_, b + gap_ + gapSize_, size_t(position - gap_) * sizeof(QChar));
        gap_ = position;
    }
    void grow(qsizetype need)
    {
        const qsizetype gap = std::max({need, minGap, size() / 8});
        std::vector<QChar> bigger(size_t(size() + gap));
        std::copy(buf_.begin(), buf_.begin() + gap_, bigger.begin());
        std::copy(buf_.begin() + gap_ + gapSize_, buf_.end(), bigger.begin() + gap_ + gap);
        buf_.swap(bigger);
        gapSize_ = gap;
    }
    std::vector<QChar> buf_;
    qsizetype gap_ = 0;
    qsizetype gapSize_ = 0;
};

// One record after the text: "rec KIND MS A B ENCODING N", N bytes of value, "\nsum " and the
// SHA-1 of all before it in 40 hex digits, '\n'.
struct Record {
    QByteArray kind;
    qint64 ms = 0;
    qint64 a = 0;
    qint64 b = 0;
    bool utf16 = false;
    qsizetype payload = 0; // where its value starts in the bytes
    qint64 n = 0;          // the value's size
    qsizetype end = 0;     // where the next record starts
};

// The record at bytes[at...]; nothing when there is none, or it is cut off or does not match
// its checksum (where a write stopped).
std::optional<Record> recordAt(const QByteArray &bytes, qsizetype at)
{
    if (bytes.size() - at <= 4 || bytes.mid(at, 4) != "rec ")
        return std::nullopt;
    const qsizetype lineEnd = bytes.indexOf('\n', at);
    if (lineEnd < 0 || lineEnd - at > 256)
        return std::nullopt;
    const QList<QByteArray> f = bytes.mid(at + 4, lineEnd - at - 4).split(' ');
    if (f.size() != 6)
        return std::nullopt;
    Record r;
    bool ok[4] = {};
    r.kind = f[0];
    r.ms = f[1].toLongLong(&ok[0]);
    r.a = f[2].toLongLong(&ok[1]);
    r.b = f[3].toLongLong(&ok[2]);
    r.n = f[5].toLongLong(&ok[3]);
    r.utf16 = f[4] == "utf-16le";
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !(r.utf16 || f[4] == "utf-8") || r.n < 0)
        return std::nullopt;
    r.payload = lineEnd + 1;
    r.end = r.payload + r.n + 46; // "\nsum " + 40 hex digits + '\n'
    if (bytes.size() - r.payload < r.n + 46 || bytes.mid(r.payload + r.n, 5) != "\nsum " ||
        bytes.at(r.end - 1) != '\n')
        return std::nullopt;
    const QByteArray sum =
        QCryptographicHash::hash(QByteArrayView(bytes.constData() + at, r.payload + r.n - at),
                                 QCryptographicHash::Sha1)
            .toHex();
    if (sum != bytes.mid(r.payload + r.n + 5, 40))
        return std::nullopt;
    return r;
}

// Applies the records that follow the text at bytes[at...] to out, in order, up to the first
// that is cut off or does not match its checksum (where a write stopped).
void applyRecords(const QByteArray &bytes, qsizetype at, RecoveryRead &out)
{
    if (bytes.size() - at <= 4)
        return;
    GapText text(out.record.text);
    out.record.text.clear();
    bool edited = false;
    for (std::optional<Record> r = recordAt(bytes, at); r; r = recordAt(bytes, at)) {
        const char *data = bytes.constData() + r->payload;
        const QString value = r->utf16 ? decodeUtf16Le(data, r->n) : QString::fromUtf8(data, r->n);
        if (r->kind == "edit") {
            if (r->a < 0 || r->b < 0 || r->a > text.size() || r->b > text.size() - r->a) {
                out.state = RecoveryState::Damaged;
                break;
            }
            text.replace(r->a, r->b, value);
            edited = true;
        } else if (r->kind == "caption") {
            out.record.caption = value;
        } else if (r->kind == "encoding") {
            out.record.encoding = encodingFromKeyword(value.toLatin1());
        }
        out.record.time = QDateTime::fromMSecsSinceEpoch(r->ms, Qt::UTC);
        at = r->end;
    }
    out.record.text = text.text();
    if (edited) {
        bool utf16 = false;
        out.textBytes = textBytes(out.record.text, &utf16).size();
    }
}

// The size of the whole file its header declares, or -1 when the header declares none.
qint64 declaredSize(const QByteArray &head, qsizetype headerEnd)
{
    qint64 caption = -1;
    qint64 text = -1;
    for (const QByteArray &line : head.left(headerEnd).split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        bool ok = false;
        if (words.size() == 2 && words[0] == "caption")
            caption = words[1].toLongLong(&ok);
        else if (words.size() == 3 && words[0] == "text")
            text = words[2].toLongLong(&ok);
        else
            continue;
        if (!ok)
            return -1;
    }
    if (caption < 0 || text < 0 || caption > (qint64(1) << 40) || text > (qint64(1) << 40))
        return -1;
    return headerEnd + 2 + caption + text;
}

} // namespace

QByteArray encodeRecovery(const RecoveryRecord &record)
{
    const QByteArray caption = record.caption.toUtf8();
    bool utf16 = false;
    const QByteArray text = textBytes(record.text, &utf16);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(caption);
    hash.addData(text);
    return makeHeader(timeText(record.time), record.encoding, caption.size(), utf16, text.size(),
                      hash.result()) +
           caption + text;
}

QByteArray encodeRecoveryEdit(const RecoveryEdit &edit, const QDateTime &time)
{
    bool utf16 = false;
    const QByteArray text = textBytes(edit.text, &utf16);
    return recordBytes("edit", time, edit.position, edit.removed, utf16, text);
}

QByteArray encodeRecoveryCaption(const QString &caption, const QDateTime &time)
{
    bool utf16 = false;
    const QByteArray text = textBytes(caption, &utf16);
    return recordBytes("caption", time, 0, 0, utf16, text);
}

QByteArray encodeRecoveryEncoding(TextEncoding encoding, const QDateTime &time)
{
    return recordBytes("encoding", time, 0, 0, false, encodingKeyword(encoding));
}

namespace {

// What a recovery file's header and caption say.
struct Head {
    RecoveryRecord record; // caption, time and encoding; no text
    qint64 textBytes = -1;
    bool utf16 = false;
    QByteArray sha1;
    qsizetype body = 0;      // where the caption starts in the file
    qsizetype textStart = 0; // where the text starts
};

// Reads the header and the caption at the start of bytes; false when they are not there whole
// (nothing can be read from such a file).
bool parseHead(const QByteArray &bytes, Head &out)
{
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    if (headerEnd < 0 || headerEnd > maxHeader)
        return false;
    const QList<QByteArray> lines = bytes.left(headerEnd).split('\n');
    if (lines.isEmpty() || lines.first() != magic)
        return false;
    qint64 captionBytes = -1;
    for (const QByteArray &line : lines.mid(1)) {
        const qsizetype space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1);
        bool ok = true;
        if (key == "time") {
            out.record.time = QDateTime::fromString(QString::fromLatin1(value), Qt::ISODateWithMs);
        } else if (key == "encoding") {
            out.record.encoding = encodingFromKeyword(value);
        } else if (key == "caption") {
            captionBytes = value.toLongLong(&ok);
        } else if (key == "text") {
            const QList<QByteArray> parts = value.split(' ');
            if (parts.size() == 2 && (parts[0] == "utf-8" || parts[0] == "utf-16le")) {
                out.utf16 = parts[0] == "utf-16le";
                out.textBytes = parts[1].toLongLong(&ok);
            }
        } else if (key == "sha1") {
            out.sha1 = QByteArray::fromHex(value);
        }
        if (!ok)
            return false;
    }
    const qsizetype body = headerEnd + 2;
    if (captionBytes < 0 || out.textBytes < 0 || bytes.size() - body < captionBytes)
        return false;
    out.record.caption = QString::fromUtf8(bytes.constData() + body, captionBytes);
    out.body = body;
    out.textStart = body + captionBytes;
    return true;
}

} // namespace

RecoveryRead decodeRecovery(const QByteArray &bytes)
{
    RecoveryRead out;
    Head head;
    if (!parseHead(bytes, head))
        return out;
    out.record = head.record;
    out.textBytes = head.textBytes;
    const qint64 textBytes = head.textBytes;
    const qsizetype textStart = head.textStart;
    const qsizetype available = std::min<qint64>(bytes.size() - textStart, textBytes);
    const char *text = bytes.constData() + textStart;
    if (available < textBytes) {
        out.state = RecoveryState::Incomplete;
        out.record.text = head.utf16 ? decodeUtf16Le(text, available)
                                     : QString::fromUtf8(text, wholeUtf8Prefix(text, available));
        return out;
    }
    out.record.text = head.utf16 ? decodeUtf16Le(text, available) : QString::fromUtf8(text, available);
    const QByteArray actual = QCryptographicHash::hash(
        QByteArrayView(bytes.constData() + head.body, textStart - head.body + textBytes), QCryptographicHash::Sha1);
    out.state = actual == head.sha1 ? RecoveryState::Intact : RecoveryState::Damaged;
    if (out.state == RecoveryState::Intact)
        applyRecords(bytes, textStart + textBytes, out);
    return out;
}

bool writeRecoveryFile(const QString &path, const RecoveryRecord &record)
{
    bool utf16 = false;
    const QByteArray text = textBytes(record.text, &utf16);
    RecoveryWriter writer(path);
    const bool ok = writer.beginCopy(record.caption, record.encoding, record.time, utf16) &&
                    writer.addText(text) && writer.finishCopy();
    writer.close();
    return ok;
}

RecoveryWriter::RecoveryWriter(const QString &path) : path_(path) {}

RecoveryWriter::~RecoveryWriter()
{
    close();
}

bool RecoveryWriter::beginCopy(const QString &caption, TextEncoding encoding, const QDateTime &time,
                               bool utf16)
{
    dropCopy();
    // Records written from now on follow the new copy: none may go after the old one.
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    copy_ = std::make_unique<ReplacementFile>(path_);
    if (!copy_->isOpen()) {
        copy_.reset();
        return false;
    }
    caption_ = caption.toUtf8();
    time_ = timeText(time);
    encoding_ = encoding;
    utf16_ = utf16;
    textBytes_ = 0;
    copyFailed_ = false;
    hash_.reset();
    hash_.addData(caption_);
    header_ = makeHeader(time_, encoding_, caption_.size(), utf16_, 0, QByteArray(20, '\0'));
    if (!writeAllTo(copy_->handle(), header_, 0) || !writeAllTo(copy_->handle(), caption_, header_.size())) {
        dropCopy();
        return false;
    }
    return true;
}

bool RecoveryWriter::addText(QByteArrayView bytes)
{
    if (!copy_ || copyFailed_)
        return false;
    if (!writeAllTo(copy_->handle(), bytes, header_.size() + caption_.size() + textBytes_)) {
        copyFailed_ = true;
        return false;
    }
    hash_.addData(bytes);
    textBytes_ += bytes.size();
    return true;
}

bool RecoveryWriter::finishCopy()
{
    if (!copy_)
        return false;
    const QByteArray header =
        makeHeader(time_, encoding_, caption_.size(), utf16_, textBytes_, hash_.result());
    // Only once every byte is on the disk does the copy take the file's place: a full disk or
    // a failed write leaves the file as it was.
    if (copyFailed_ || header.size() != header_.size() || !writeAllTo(copy_->handle(), header, 0) ||
        !copy_->commit()) {
        dropCopy();
        return false;
    }
    fd_ = copy_->takeHandle();
    copy_.reset();
    size_ = header.size() + caption_.size() + textBytes_;
    return true;
}

void RecoveryWriter::dropCopy()
{
    copy_.reset();
}

bool RecoveryWriter::append(const QByteArray &records)
{
    if (fd_ < 0)
        return false;
    if (writeAllTo(fd_, records, size_) && ::fdatasync(fd_) == 0) {
        size_ += records.size();
        return true;
    }
    // Whatever part of the records reached the file goes again (a reader would stop at it
    // anyway). Records written later would miss these, so only a new copy writes again.
    [[maybe_unused]] const int cut = ::ftruncate(fd_, off_t(size_));
    ::close(fd_);
    fd_ = -1;
    return false;
}

void RecoveryWriter::close()
{
    dropCopy();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void RecoveryWriter::remove()
{
    close();
    ::unlink(QFile::encodeName(path_).constData());
}

RecoveryRead readRecoveryFile(const QString &path)
{
    return readRecoveryFileAt(AT_FDCWD, path);
}

namespace {

// A recovery file open for reading, with its first bytes (the header at least) read.
struct OpenedRecovery {
    int fd = -1; // open when something can be read from it
    qint64 fileSize = 0;
    QByteArray bytes;
    qint64 wanted = 0; // the most of it that is read: the text and the edits after it
    // Why nothing is read (fd < 0): Unreadable, or tooBig with its caption, time and size.
    RecoveryRead refused;
};

OpenedRecovery openRecovery(int dirFd, const QString &path)
{
    OpenedRecovery o;
    // A link, a pipe or a device is no recovery file: opening one must neither follow it
    // nor wait, and reading one must not go on for ever.
    qint64 fileSize = 0;
    const int fd = openForReadingAt(dirFd, path, ReadOpen::NoLinks, &fileSize);
    if (fd < 0)
        return o;
    QByteArray &bytes = o.bytes;
    bool ok = readUpTo(fd, bytes, std::min<qint64>(fileSize, maxHeader + 2));
    const qsizetype headerEnd = ok ? bytes.indexOf("\n\n") : -1;
    // No more than the header declares and the file holds. The edits appended after the copy
    // come on top: the journal copies the text again well before they reach four times its
    // size.
    const qint64 size = headerEnd < 0 ? -1 : declaredSize(bytes, headerEnd);
    const qint64 withEdits = size + 8 * std::max<qint64>(size, qint64(1) << 20);
    // A header that declares more than the file holds and more than a document may be is
    // damaged.
    ok = ok && size >= 0 && !(size > documentSizeLimit() + maxHeader && size > fileSize);
    const qint64 wanted = std::min<qint64>(withEdits, fileSize);
    if (ok && wanted > recoveryReadLimit() + maxHeader) {
        // Reading it would fill the memory: only the caption is read, to name it.
        if (bytes.startsWith(magic + '\n')) {
            readUpTo(fd, bytes, std::min<qint64>(fileSize, headerEnd + 2 + 65536));
            RecoveryRead out = decodeRecovery(bytes);
            out.state = RecoveryState::Unreadable;
            out.record.text.clear();
            out.tooBig = true;
            if (out.textBytes <= 0)
                out.textBytes = fileSize;
            o.refused = std::move(out);
        }
        ::close(fd);
        return o;
    }
    if (!ok) {
        ::close(fd);
        return o;
    }
    o.fd = fd;
    o.fileSize = fileSize;
    o.wanted = wanted;
    return o;
}

// Reads the caption after the header into o.bytes and parses both; false (o.fd closed) when
// they are not there whole.
bool readHead(OpenedRecovery &o, Head &head)
{
    const qsizetype headerEnd = o.bytes.indexOf("\n\n");
    qint64 caption = 0;
    for (const QByteArray &line : o.bytes.left(headerEnd).split('\n'))
        if (line.startsWith("caption "))
            caption = std::max<qint64>(0, line.mid(8).toLongLong());
    if (readUpTo(o.fd, o.bytes, std::min<qint64>(o.wanted, headerEnd + 2 + caption)) && parseHead(o.bytes, head))
        return true;
    ::close(o.fd);
    o.fd = -1;
    return false;
}

// Whether records of edits follow the copy, among those a reader applies (up to the first that
// is cut off or damaged).
bool editsFollow(const QByteArray &records)
{
    for (std::optional<Record> r = recordAt(records, 0); r; r = recordAt(records, r->end))
        if (r->kind == "edit")
            return true;
    return false;
}

// The records after a copy are read with it up to this size; beyond, the file is read whole.
constexpr qint64 mostRecords = 16 << 20;

} // namespace

RecoveryRead readRecoveryFileAt(int dirFd, const QString &path)
{
    OpenedRecovery o = openRecovery(dirFd, path);
    if (o.fd < 0)
        return o.refused;
    const bool ok = readUpTo(o.fd, o.bytes, o.wanted);
    ::close(o.fd);
    return ok ? decodeRecovery(o.bytes) : RecoveryRead{};
}

RecoveryRead readRecoveryHeadAt(int dirFd, const QString &path)
{
    OpenedRecovery o = openRecovery(dirFd, path);
    if (o.fd < 0)
        return o.refused;
    Head head;
    if (!readHead(o, head))
        return {};
    ::close(o.fd);
    RecoveryRead out;
    out.state = RecoveryState::Intact;
    out.record = head.record;
    out.textBytes = head.textBytes;
    return out;
}

// A file read whole on a thread of its own.
struct RecoveryTextReader::Whole {
    QMutex lock;
    QWaitCondition ready;
    bool done = false;
    RecoveryRead read;
};

RecoveryTextReader::RecoveryTextReader(const QString &path) : outcome_(std::make_shared<RecoveryRead>())
{
    OpenedRecovery o = openRecovery(AT_FDCWD, path);
    if (o.fd < 0) {
        head_ = o.refused;
        return;
    }
    Head head;
    if (!readHead(o, head))
        return;
    fd_ = o.fd;
    wanted_ = o.wanted;
    utf16_ = head.utf16;
    sha1_ = head.sha1;
    textStart_ = head.textStart;
    header_ = head.record;
    head_.state = RecoveryState::Intact;
    head_.record = head.record;
    head_.textBytes = head.textBytes;
    hash_.addData(QByteArrayView(o.bytes).sliced(head.body, head.textStart - head.body));
    const qint64 available = std::clamp<qint64>(o.fileSize - textStart_, 0, head.textBytes);
    if (available < head.textBytes) {
        // The text ends early: what could be read is the text, without a character cut off at
        // its end.
        incomplete_ = true;
        end_ = available;
        if (!utf16_) {
            QByteArray last;
            const qint64 from = std::max<qint64>(0, available - 4);
            readUpTo(fd_, last, available - from, textStart_ + from);
            end_ = from + wholeUtf8Prefix(last.constData(), last.size());
        }
        return;
    }
    end_ = head.textBytes;
    const qint64 after = o.wanted - (textStart_ + head.textBytes);
    if (after <= 0)
        return;
    if (after > mostRecords || !readUpTo(fd_, records_, after, textStart_ + head.textBytes) || editsFollow(records_)) {
        // Edits follow the copy: the text is the copy with them applied, read whole meanwhile.
        records_.clear();
        startWhole();
        return;
    }
    // The caption and encoding the records give, should the copy prove whole.
    RecoveryRead shown = head_;
    applyRecords(records_, 0, shown);
    head_.record = shown.record;
}

RecoveryTextReader::~RecoveryTextReader()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void RecoveryTextReader::startWhole()
{
    whole_ = std::make_shared<Whole>();
    const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    QThreadPool::globalInstance()->start([whole = whole_, fd, wanted = wanted_] {
        QByteArray bytes;
        const bool ok = fd >= 0 && readUpTo(fd, bytes, wanted, 0);
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        RecoveryRead read = ok ? decodeRecovery(bytes) : RecoveryRead{};
        if (!ok)
            read.readError = QString::fromLocal8Bit(std::strerror(error));
        bytes = QByteArray();
        const QMutexLocker locked(&whole->lock);
        whole->read = std::move(read);
        whole->done = true;
        whole->ready.wakeAll();
    });
}

TextSource::Step RecoveryTextReader::next(qsizetype most, QString &out, bool wait)
{
    if (whole_) {
        if (!taken_) {
            QMutexLocker locked(&whole_->lock);
            if (!whole_->done && !wait)
                return Step::Waiting;
            while (!whole_->done)
                whole_->ready.wait(&whole_->lock);
            text_ = std::move(whole_->read.record.text);
            whole_->read.record.text = QString();
            *outcome_ = whole_->read;
            if (!outcome_->readError.isEmpty()) {
                // Nothing of it could be read: what its header says stands.
                outcome_->state = RecoveryState::Incomplete;
                outcome_->record = header_;
                outcome_->textBytes = head_.textBytes;
            }
            taken_ = true;
        }
        const qsizetype n = std::min<qsizetype>(std::max<qsizetype>(most, 64), text_.size() - textAt_);
        out.append(QStringView(text_).mid(textAt_, n));
        textAt_ += n;
        return textAt_ >= text_.size() ? Step::Done : Step::Decoded;
    }
    if (fd_ < 0 || position_ >= end_) {
        endStream();
        return Step::Done;
    }
    qint64 take = std::min<qint64>(std::max<qsizetype>(most, 64), end_ - position_);
    qsizetype n = 0;
    buffer_.clear();
    for (;;) {
        const bool read = readUpTo(fd_, buffer_, take, textStart_ + position_);
        if (!read || buffer_.size() < take) {
            // The file ends early after all, or cannot be read on: what was read is the text.
            // A read error is told apart, for the file holds more than that.
            if (!read)
                readError_ = QString::fromLocal8Bit(std::strerror(errno));
            incomplete_ = true;
            n = utf16_ ? buffer_.size() : wholeUtf8Prefix(buffer_.constData(), buffer_.size());
            end_ = position_ + n;
            break;
        }
        if (position_ + take >= end_) {
            n = take;
            break;
        }
        if (utf16_) {
            n = take - take % 2;
            break;
        }
        // A slice of UTF-8 ends before a byte below 0x80: decoded apart, the slices give the
        // text the bytes give decoded whole, whatever bytes came before.
        const char *data = buffer_.constData();
        for (qsizetype p = take - 1; p > 0; --p)
            if (uchar(data[p]) < 0x80) {
                n = p;
                break;
            }
        if (n > 0)
            break;
        take = std::min<qint64>(take * 2, end_ - position_);
    }
    const QByteArrayView slice(buffer_.constData(), n);
    hash_.addData(slice);
    out.append(utf16_ ? decodeUtf16Le(slice.data(), n) : QString::fromUtf8(slice));
    position_ += n;
    if (position_ < end_)
        return Step::Decoded;
    endStream();
    return Step::Done;
}

void RecoveryTextReader::endStream()
{
    if (ended_)
        return;
    ended_ = true;
    buffer_ = QByteArray();
    RecoveryRead read;
    if (fd_ >= 0) {
        read.record = header_;
        read.textBytes = head_.textBytes;
        read.state = incomplete_                  ? RecoveryState::Incomplete
                     : hash_.result() == sha1_ ? RecoveryState::Intact
                                               : RecoveryState::Damaged;
        if (read.state == RecoveryState::Intact)
            applyRecords(records_, 0, read);
        read.readError = readError_;
    }
    *outcome_ = read;
}

qsizetype RecoveryTextReader::position() const
{
    return whole_ ? textAt_ : position_;
}

qsizetype RecoveryTextReader::size() const
{
    return whole_ ? (taken_ ? text_.size() : qsizetype(head_.textBytes)) : qsizetype(end_);
}

std::optional<QString> RecoveryTextReader::wholeText() const
{
    if (whole_) {
        QMutexLocker locked(&whole_->lock);
        while (!whole_->done)
            whole_->ready.wait(&whole_->lock);
        if (!whole_->read.readError.isEmpty())
            return std::nullopt;
        return taken_ ? text_ : whole_->read.record.text;
    }
    if (fd_ < 0)
        return QString();
    QByteArray bytes;
    if (!readUpTo(fd_, bytes, wanted_, 0))
        return std::nullopt;
    return decodeRecovery(bytes).record.text;
}

} // namespace quillet
