// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What a document window last loaded from or saved to its file (size, modification and
// status-change times, inode and a checksum of the bytes), so that Save File can tell when another program changed the file in
// the meantime.
#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QIODevice>
#include <QString>

namespace quillet {

struct FileStamp {
    QString path; // empty: nothing known, nothing is checked
    qint64 size = -1;
    qint64 mtimeNs = 0;
    // The status-change time, which every write moves on and no user can set back.
    qint64 ctimeNs = 0;
    quint64 inode = 0;
    QByteArray checksum;
};

enum class DiskState {
    Unchanged, // the file holds what was last loaded or saved (or nothing is known)
    Changed,   // another program wrote something else into it
    Gone,      // the file is no longer there
};

// The checksum kept in a stamp.
QByteArray fileChecksum(QByteArrayView bytes);
inline constexpr QCryptographicHash::Algorithm FileChecksumAlgorithm = QCryptographicHash::Sha1;

// The stamp of path as it is now on disk, holding size bytes whose checksum is checksum. An
// empty stamp when path cannot be looked at.
FileStamp stampFile(const QString &path, qint64 size, const QByteArray &checksum);
// The same for the file open on fd (taken while it is open, so that a replace under way
// cannot slip between the read and the look).
FileStamp stampOpenFile(int fd, const QString &path, qint64 size, const QByteArray &checksum);

// The stamp as a few lines of text, and back; an empty stamp from text that is none.
QByteArray stampToText(const FileStamp &stamp);
FileStamp stampFromText(const QByteArray &text);

// Compares the file with the stamp. Size, times and inode are looked at first; the bytes are
// read only when the size matches but a time or the inode does not, and then the checksum
// decides.
DiskState compareWithDisk(const FileStamp &stamp);

// Passes everything written to it on to another device and keeps a checksum and a count of
// the bytes, so that a save knows the stamp of what it wrote without reading it back.
class ChecksumDevice : public QIODevice {
public:
    explicit ChecksumDevice(QIODevice &target);
    QByteArray checksum() const { return hash_.result(); }
    qint64 written() const { return written_; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    QIODevice &target_;
    QCryptographicHash hash_{FileChecksumAlgorithm};
    qint64 written_ = 0;
};

} // namespace quillet
