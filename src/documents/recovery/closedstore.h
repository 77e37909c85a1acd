// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The closed documents: the unsaved text of document windows that were closed, or that were
// open when the program was quit, kept so that it can be reopened later. The store is a
// folder beside the recovery journal's, readable by the user alone, holding one recovery file
// per closed document; it keeps the last few, none of them old, and not too many bytes.
#pragma once

#include "documents/files/filestamp.h"
#include "recoveryfile.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <functional>
#include <optional>

namespace quillet {

// A document taken back out of the store.
struct ClosedDocument {
    RecoveryRecord record;
    // What its window had last loaded from or saved to its file (empty when nothing).
    FileStamp stamp;
    // Where the entry's file went when takeNewest moved it out of the store; empty when it
    // could not be moved and is still in the store at keptAt, until drop() removes it.
    QString movedTo;
    QString keptAt;
    // Whether the entry was read in full.
    bool intact = false;
    // Its text was not read (record.text is empty, intact unknown): it is read from movedTo.
    bool textAtMovedTo = false;
};

class ClosedStore {
public:
    explicit ClosedStore(const QString &dir);
    // Finishes the writes under way.
    ~ClosedStore();
    ClosedStore(const ClosedStore &) = delete;
    ClosedStore &operator=(const ClosedStore &) = delete;

    // The store beside the recovery journal's folder recoveryDir: "closed" in its parent.
    static QString dirBeside(const QString &recoveryDir);

    QString dir() const { return dir_; }

    // The bounds: this many documents at most, none older than maxAgeDays, and the oldest go
    // while all of them together are larger than maxBytes. The entry just written is never
    // one of those that go. An entry's age is the time it was closed, or, for one dated later
    // than the moment this run first saw it (a clock that was ahead, a copied folder), the
    // time this run started: older than every document closed since.
    int maxCount = 20;
    int maxAgeDays = 14;
    qint64 maxBytes = qint64(200) << 20;

    // Where the next closed document goes (a name not used yet; nothing is made there). The
    // caller puts a recovery file there, then calls settle(). Empty when the store's folder
    // cannot be made or is a symbolic link.
    QString newEntryPath();
    // Writes record as a new entry at path (see newEntryPath) atomically.
    bool write(const QString &path, const RecoveryRecord &record);
    // The same on a thread of the store's own, followed by keepStamp and settle there, so that
    // a closing window does not wait for the disk; then done is called there, with true once
    // the entry is complete on the disk. The entry replaces (an entry takeNewest left in the
    // store) goes once it is. Everything below waits for it first.
    void writeLater(const QString &path, RecoveryRecord record, const FileStamp &stamp,
                    std::function<void(bool written)> done = {}, const QString &replaces = QString());
    void waitForWrites();
    // Moves the recovery file from (complete on the disk) to the new entry path; false when
    // it cannot be moved.
    bool moveIn(const QString &from, const QString &path);
    // Keeps beside the entry at path what its window last loaded or saved.
    void keepStamp(const QString &path, const FileStamp &stamp);
    // Makes the entry at path the user's alone, then applies the bounds.
    void settle(const QString &path);

    // Takes the most recently closed document out of the store; nullopt when there is nothing
    // to reopen. Entries that cannot be read at all are dropped on the way. The entry's file
    // is moved to claimTo (a file in a folder of the program's own on the same disk), so that
    // it is on the disk all along; where that cannot be done (or without claimTo) it is
    // removed, or, with keep, it stays in the store (see keptAt). With textLater, an entry
    // moved to claimTo is read no further than its caption (see textAtMovedTo): its text is
    // read from there by the caller (see RecoveryTextReader).
    std::optional<ClosedDocument> takeNewest(const QString &claimTo = QString(), bool keep = false,
                                             bool textLater = false);
    // Removes an entry takeNewest left in the store.
    void drop(const QString &path);

    // The entries, newest first.
    QStringList entries();
    // Drops entries beyond the bounds, oldest first.
    void prune();

private:
    bool ensureDir();
    void pruneNow(const QString &keep = QString());
    void dropNow(const QString &path);
    // The entries' names, newest first, in the folder open as dirFd.
    QStringList listNames(int dirFd);
    qint64 orderTime(const QString &name, qint64 now);
    QString dir_;
    int counter_ = 0;
    // When this run started, and the time each entry it saw is ordered by.
    qint64 started_ = 0;
    QMutex seenLock_;
    QHash<QString, qint64> seen_;
    // One thread: entries are written in the order their windows closed.
    QThreadPool writer_;
};

inline const char *const ClosedSuffix = ".qrec";
inline const char *const ClosedStampSuffix = ".stamp";

} // namespace quillet
