// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file replacement for small files that other programs may read or write at the same
// time: symbolic links followed, an exclusive lock around a read-modify-write, and new
// contents written beside the file and renamed over it, so the file is never half written.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quillet {

// The file a path finally names once its symbolic links are followed; a dangling link gives
// the path its target would have. Relative link contents count from the link's folder.
QString followLinks(const QString &path);

// An exclusive lock held for the life of the object. It is taken on the hidden file
// ".<name>.lock" beside the file (see lockFileName), or, where that cannot be made (a folder
// that may not be written), on the file itself.
// The lock file every writer of path takes: ".quillet.ini.lock" for "quillet.ini".
QString lockFileName(const QString &path);

class FileLock {
public:
    explicit FileLock(const QString &file);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

private:
    int fd_ = -1;
};

// What a write may do to the file at path (links already followed).
enum class WriteAccess {
    Refused,   // not a regular file, not writable, or its folder is missing
    CreateNew, // no file yet; its folder exists
    Existing,  // a regular file this process may write
};
WriteAccess checkWriteAccess(const QString &path);

// The file's bytes, or nothing when it is missing or cannot be read as a regular file. A named
// pipe or a device is refused without waiting for a writer.
std::optional<QByteArray> readWholeFile(const QString &path);

// Replaces the file's contents with bytes: written to a temporary file in the same folder,
// flushed to disk, given the old file's permissions (and owner, where allowed) and renamed
// over it. Where the folder refuses the temporary file or the rename but the file itself may
// be written, the file is rewritten in place. Temporary copies that killed writes left beside
// the file, and that no live write holds, are removed first. False when nothing could be written.
bool replaceFileContents(const QString &path, const QByteArray &bytes);

// Makes dir and its missing parents, each new one readable by the user alone (0700); folders
// that exist keep their modes. True when dir is a folder afterwards.
bool makeFolders(const QString &dir);

} // namespace quillet
