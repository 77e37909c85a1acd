// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recovery files: the unsaved text of one document window, kept on disk so that a crash, a
// kill or a power cut does not lose it. This holds the file format and the journal folders
// (one per running program, held by a lock that dies with its process), without any window.
#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QString>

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
};

// The file's bytes: a short text header with the lengths and a checksum, then the caption
// and the text, so that truncation and damage are detected and every character survives.
QByteArray encodeRecovery(const RecoveryRecord &record);
RecoveryRead decodeRecovery(const QByteArray &bytes);

// Writes the file atomically (a reader sees the old file or the new one, never a mix).
// Safe to call from any thread.
bool writeRecoveryFile(const QString &path, const RecoveryRecord &record);
RecoveryRead readRecoveryFile(const QString &path);

// A recovery file left by a program that is no longer running.
struct OrphanFile {
    QString path;
    RecoveryRead read;
};

// The journal folders under one base folder. Each running program owns one folder, named
// after its process, and holds an exclusive lock on the folder's lock file for as long as it
// runs; the system drops the lock when the process ends in any way, so a folder whose lock
// can be taken belongs to a run that is over.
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

    // Locks the folders of ended runs and returns their recovery files, oldest run first,
    // each in the order its windows were opened. Folders left empty are removed at once;
    // files that cannot be read at all (links, pipes and devices among them) are moved aside
    // into the base folder's "damaged" folder and counted in unreadable; where they cannot
    // be moved they stay where they are (see notMoved). Folders of live programs are never
    // touched, and no link in the folder is ever followed: a link there is removed as a link.
    QList<OrphanFile> claimOrphans(int *unreadable = nullptr, QString *damagedDir = nullptr);
    // The unreadable files the last claimOrphans could not move aside, and why.
    QStringList notMoved() const { return notMoved_; }
    QString notMovedReason() const { return notMovedReason_; }
    // Deletes the claimed folders (their files were recovered) and drops them; unreadable
    // files that could not be moved aside stay.
    void removeClaimed();
    // The same when the user discarded the files: the unreadable ones go too.
    void discardClaimed();
    // Unlocks the claimed folders untouched, so that a later start offers them again.
    void releaseClaimed();

    // Removes the own folder with every recovery file in it; nothing is journaled afterwards.
    void removeRun();

private:
    struct Claimed {
        QString dir;
        int fd;
    };
    static bool makeDamagedFolder(const QString &damaged, QString *why);

    QString baseDir_;
    QString runDir_;
    int lockFd_ = -1;
    QList<Claimed> claimed_;
    QStringList notMoved_;
    QString notMovedReason_;
};

// The user's data folder for the program, followed by "/recovery".
QString defaultRecoveryDir();

inline const char *const RecoveryLockName = "lock";
inline const char *const RecoverySuffix = ".qrec";

} // namespace quillet
