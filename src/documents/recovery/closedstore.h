// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The closed documents: the unsaved text of document windows that were closed, or that were
// open when the program was quit, kept so that it can be reopened later. The store is a
// folder beside the recovery journal's, readable by the user alone, holding one recovery file
// per closed document; it keeps the last few, none of them old, and not too many bytes.
#pragma once

#include "documents/files/filestamp.h"
#include "recoveryfile.h"

#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <optional>

namespace quillet {

// A document taken back out of the store.
struct ClosedDocument {
    RecoveryRecord record;
    // What its window had last loaded from or saved to its file (empty when nothing).
    FileStamp stamp;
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
    // while all of them together are larger than maxBytes.
    int maxCount = 20;
    int maxAgeDays = 14;
    qint64 maxBytes = qint64(200) << 20;

    // Where the next closed document goes (a name not used yet; nothing is made there). The
    // caller puts a recovery file there, then calls settle().
    QString newEntryPath();
    // Writes record as a new entry at path (see newEntryPath) atomically.
    bool write(const QString &path, const RecoveryRecord &record);
    // The same on a thread of the store's own, followed by keepStamp and settle there, so that
    // a closing window does not wait for the disk. Everything below waits for it first.
    void writeLater(const QString &path, RecoveryRecord record, const FileStamp &stamp);
    void waitForWrites();
    // Keeps beside the entry at path what its window last loaded or saved.
    void keepStamp(const QString &path, const FileStamp &stamp);
    // Makes the entry at path the user's alone, then applies the bounds.
    void settle(const QString &path);

    // Removes the most recently closed document from the store and returns it; nullopt when
    // there is nothing to reopen. Entries that cannot be read at all are dropped on the way.
    std::optional<ClosedDocument> takeNewest();

    // The entries, newest first.
    QStringList entries();
    // Drops entries beyond the bounds, oldest first.
    void prune();

private:
    bool ensureDir();
    static void remove(const QString &path);
    void pruneNow();
    QStringList listEntries() const;
    QString dir_;
    int counter_ = 0;
    // One thread: entries are written in the order their windows closed.
    QThreadPool writer_;
};

inline const char *const ClosedSuffix = ".qrec";
inline const char *const ClosedStampSuffix = ".stamp";

} // namespace quillet
