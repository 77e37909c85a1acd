// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recovery files: the unsaved text of one document window, kept on disk so that a crash, a
// kill or a power cut does not lose it. This holds the file format and the journal folders
// (one per running program, held by a lock that dies with its process), without any window.
#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace quillet {

struct RecoveryRecord {
    QString caption;
    QDateTime time;
    TextEncoding encoding = TextEncoding::Utf8;
    QString text;
};

enum class RecoveryState {
    Intact,     // every byte is there and the checksum matches
    Incomplete, // the text ends early: what could be read is offered
    Damaged,    // the text is all there but does not match its checksum
    Unreadable, // no usable header: nothing can be offered
};

struct RecoveryRead {
    RecoveryState state = RecoveryState::Unreadable;
    RecoveryRecord record;
    // The size of the whole text in bytes as written, even when less could be read.
    qint64 textBytes = 0;
    // Unreadable only because the file holds more than this computer can read back and show
    // (see recoveryReadLimit): the text was not read, the caption and time were.
    bool tooBig = false;
    // Why a read error stopped the reading before the end (the file may hold more than was
    // read: it is no cut-off file); empty when none did.
    QString readError;
};

// One change of the text since the copy (or the change before), in characters of the text
// with its line ends: the characters [position, position + removed) became text.
struct RecoveryEdit {
    qint64 position = 0;
    qint64 removed = 0;
    QString text;
};

// The file's bytes: a short text header with the lengths and a checksum, then the caption
// and the text, so that truncation and damage are detected and every character survives.
// Records may follow, each with a checksum of its own: edits of the text, a new caption or
// encoding. Reading applies them in order up to the first that is cut off or damaged, which
// is where a write stopped; a file without records is a whole copy.
QByteArray encodeRecovery(const RecoveryRecord &record);
RecoveryRead decodeRecovery(const QByteArray &bytes);
QByteArray encodeRecoveryEdit(const RecoveryEdit &edit, const QDateTime &time);
QByteArray encodeRecoveryCaption(const QString &caption, const QDateTime &time);
QByteArray encodeRecoveryEncoding(TextEncoding encoding, const QDateTime &time);

// Writes the file atomically (a reader sees the old file or the new one, never a mix); the
// new file can be read by the user alone. Safe to call from any thread.
bool writeRecoveryFile(const QString &path, const RecoveryRecord &record);
RecoveryRead readRecoveryFile(const QString &path);
// The same for the name path in the folder open as dirFd.
RecoveryRead readRecoveryFileAt(int dirFd, const QString &path);

// The same without the text: what the file says of itself (caption, time, encoding, the size of
// its text), Unreadable or tooBig as readRecoveryFileAt would say. Intact here means only that
// the text can be read: whether it is whole is told by reading it (RecoveryTextReader).
RecoveryRead readRecoveryHeadAt(int dirFd, const QString &path);

// The text of a recovery file read a slice at a time, for a load that puts it in as it comes:
// no copy of the file, nor of its text, is held. A copy (with the records of a caption or an
// encoding after it) is read, checked and decoded slice by slice where next() is called; a
// copy with edits after it is read whole as readRecoveryFile reads it, on a thread of its own,
// and its text given in slices once it is. The file is opened at once: it may be moved or
// renamed afterwards.
class RecoveryTextReader : public TextSource {
public:
    explicit RecoveryTextReader(const QString &path);
    ~RecoveryTextReader() override;
    RecoveryTextReader(const RecoveryTextReader &) = delete;
    RecoveryTextReader &operator=(const RecoveryTextReader &) = delete;

    // What the file says before its text is read: its caption, time and encoding (as the
    // records after a copy without edits leave them), the size of its text; Unreadable (or
    // tooBig) when no text can be read from it.
    const RecoveryRead &head() const { return head_; }
    // Filled in once the whole text has been given: the file as readRecoveryFile reads it
    // (its state, caption, time and encoding), without the text. When a read error stopped it
    // (see readError), the text given is what was read before.
    std::shared_ptr<const RecoveryRead> outcome() const { return outcome_; }

    Step next(qsizetype most, QString &out, bool wait) override;
    qsizetype position() const override;
    qsizetype size() const override;
    std::optional<QString> wholeText() const override;

private:
    struct Whole;
    void startWhole();
    void endStream();

    int fd_ = -1;
    qint64 wanted_ = 0;
    RecoveryRead head_;
    RecoveryRecord header_; // as the header alone says
    std::shared_ptr<RecoveryRead> outcome_;
    // Slice by slice: the text's bytes from textStart_ to textStart_ + end_.
    bool utf16_ = false;
    bool incomplete_ = false;
    QString readError_; // why the reading stopped early
    bool ended_ = false;
    qint64 textStart_ = 0;
    qint64 end_ = 0;
    qint64 position_ = 0;
    QByteArray sha1_;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
    QByteArray buffer_;
    QByteArray records_; // after the copy
    // Whole: read on the thread, then given from text_.
    std::shared_ptr<Whole> whole_;
    bool taken_ = false;
    QString text_;
    qsizetype textAt_ = 0;
};

// Writes one recovery file: a whole copy in pieces, then records appended after it. Used
// from one thread at a time. A failed write never costs what the file held: a copy that
// fails leaves the file before it, a failed append is cut off again.
class ReplacementFile;

class RecoveryWriter {
public:
    explicit RecoveryWriter(const QString &path);
    ~RecoveryWriter(); // a copy not finished is dropped
    RecoveryWriter(const RecoveryWriter &) = delete;
    RecoveryWriter &operator=(const RecoveryWriter &) = delete;

    // Starts a new copy beside the file; the text follows in pieces of UTF-8 (or, when utf16,
    // of UTF-16LE) bytes.
    bool beginCopy(const QString &caption, TextEncoding encoding, const QDateTime &time, bool utf16);
    bool addText(QByteArrayView bytes);
    // Puts the copy in the file's place once all of it is on the disk.
    bool finishCopy();
    void dropCopy();
    bool copying() const { return copy_ != nullptr; }

    // Appends records after the file's last copy; false when there is none written here or
    // the write failed (the file then ends where it did).
    bool append(const QByteArray &records);
    // Whether the file ends with a copy written here and what was appended since.
    bool hasCopy() const { return fd_ >= 0; }
    qint64 size() const { return size_; }
    // Forgets the file (it is left as it is) or removes it.
    void close();
    void remove();

private:
    QString path_;
    int fd_ = -1;                           // the file, open for appending
    qint64 size_ = 0;                       // its length after the last complete write
    std::unique_ptr<ReplacementFile> copy_; // the copy being made
    bool copyFailed_ = false;
    QByteArray header_;
    QByteArray caption_;
    QString time_;
    TextEncoding encoding_ = TextEncoding::Utf8;
    bool utf16_ = false;
    qint64 textBytes_ = 0;
    QCryptographicHash hash_{QCryptographicHash::Sha1};
};

// A recovery file left by a program that is no longer running.
struct OrphanFile {
    QString path;
    RecoveryRead read;
    // The text was read (and checked) but not kept, so that the texts of many files do not
    // fill the memory while the user chooses: opening the file reads it again.
    bool textLeftOnDisk = false;
};

// The journal folders under one base folder. Each running program owns one folder, named
// after its process, and holds an exclusive lock on the folder's lock file for as long as it
// runs; the system drops the lock when the process ends in any way, so a folder whose lock
// can be taken belongs to a run that is over. A program claims an ended run's folder by
// renaming it "<its own folder's name>.<the run's name>": the claim lasts as long as the
// claimer runs, without a lock of its own, so any number of ended runs can be claimed.
class RecoveryStore {
public:
    explicit RecoveryStore(const QString &baseDir);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    // False when the own folder could not be made or locked; nothing is journaled then.
    bool isOpen() const { return lockFd_ >= 0; }
    QString baseDir() const { return baseDir_; }
    QString runDir() const { return runDir_; }
    // The recovery file of the window with this number in the own folder.
    QString pathFor(int id) const;

    // Claims the folders of ended runs and returns their recovery files, oldest run first,
    // each in the order its windows were opened. Folders left empty are removed at once;
    // files that cannot be read at all (links, pipes and devices among them), and the files
    // of a run whose lock is no regular file, are moved aside into the base folder's
    // "damaged" folder and counted in unreadable; where they cannot be moved they stay where
    // they are (see notMoved). Files too big to read back on this computer stay where they
    // are (see tooBig). The texts kept in memory add up to at most recoveryReadLimit(); the
    // others are left on the disk (see OrphanFile). Folders of live programs, and those they claimed, are never touched,
    // and no link in the folder is ever followed: a link there is removed as a link. Without
    // an own folder, at most a few hundred runs are claimed, each held by its lock.
    QList<OrphanFile> claimOrphans(int *unreadable = nullptr, QString *damagedDir = nullptr);
    // The unreadable files the last claimOrphans could not move aside, and why.
    QStringList notMoved() const { return notMoved_; }
    QString notMovedReason() const { return notMovedReason_; }
    // The files the last claimOrphans left because they hold more than this computer can read
    // back (see recoveryReadLimit), with their caption, time and size.
    QList<OrphanFile> tooBig() const { return tooBig_; }
    // Deletes the claimed folders (their files were recovered) and drops them; unreadable
    // files that could not be moved aside and files too big to read stay, in their folder
    // under its old name.
    void removeClaimed();
    // The same when the user discarded the files: the unreadable and too big ones go too.
    void discardClaimed();
    // Gives the claimed folders back untouched, so that a later start offers them again.
    void releaseClaimed();

    // Removes the own folder with every recovery file in it; nothing is journaled afterwards.
    void removeRun();

private:
    struct Claimed {
        QString dir;      // where the folder is while claimed
        QString original; // where it was, and goes back to
        int fd;           // its lock, held when the folder could not be renamed; else -1
    };
    static bool makeDamagedFolder(const QString &damaged, QString *why);
    // Moves the unreadable file path into damaged as name; false, noting it in notMoved_ as
    // shownPath, when it cannot be.
    bool moveAside(const QString &path, const QString &damaged, const QString &name,
                   const QString &shownPath);
    // Reads the journals of the ended run in dir, which goes back to original unless
    // something in it is offered; fd is its lock (or -1).
    void claimRun(const QString &dir, const QString &original, int fd, const QString &damaged,
                  int *unreadable, QList<OrphanFile> &out, qint64 &textsKept);

    QString baseDir_;
    QString runDir_;
    int lockFd_ = -1;
    QList<Claimed> claimed_;
    QStringList notMoved_;
    QString notMovedReason_;
    QList<OrphanFile> tooBig_;
};

// The program's own folders are read without following a link anywhere: the folder is opened
// as a folder that is no link, and each name in it is looked at as it is (lstat).
struct FolderEntry {
    QString name;
    mode_t mode;
};
// The folder at dir, open for the calls below; -1 when it is a symbolic link or no folder.
int openFolderNoFollow(const QString &dir);
// The names in the folder open as dirFd (left open), with what lstat says of each.
QList<FolderEntry> folderEntries(int dirFd);
// Removes name from the folder open as parentFd, a folder with everything in it; a link is
// removed as a link.
bool removeFolderEntry(int parentFd, const QString &name);

// The user's data folder for the program, followed by "/recovery".
QString defaultRecoveryDir();

inline const char *const RecoveryLockName = "lock";
inline const char *const RecoverySuffix = ".qrec";

} // namespace quillet
