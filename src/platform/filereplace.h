// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// How every file of the program is written: documents, settings and recovery files.
// Symbolic links are followed, new contents are written beside the file and renamed over it
// (so the file is never half written), both the file and its folder are synced, and where
// that cannot be, the file is rewritten in place with its room reserved first. Settings that
// other programs may write at the same time hold an exclusive lock around their
// read-modify-write.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

class QIODevice;

namespace quillet {

// The file a path finally names once its symbolic links are followed; a dangling link gives
// the path its target would have. Relative link contents count from the link's folder.
QString followLinks(const QString &path);

// The lock file every writer of path takes: ".quillet.ini.lock" for "quillet.ini".
QString lockFileName(const QString &path);

// An exclusive lock held for the life of the object. It is taken on the hidden file
// ".<name>.lock" beside the file (see lockFileName), or, where that cannot be made (a folder
// that may not be written), on the file itself. The lock file is never opened through a
// symbolic link, and only a regular file serves: a link, a pipe or a folder of that name
// leaves the lock untaken. A new lock file gets the file's read and write permissions (0600
// when the file is new too), less the umask.
// The wait for another program's lock lasts at most timeoutMs; once one wait has run out,
// the locks of the same file taken in the second that follows try only once, so that a group
// of writes waits once, not once per write.
class FileLock {
public:
    static constexpr int DefaultTimeoutMs = 2000;
    explicit FileLock(const QString &file, int timeoutMs = DefaultTimeoutMs);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Whether the lock is held: a write must not go ahead without it.
    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

// What a write may do to the file at path (links already followed).
enum class WriteAccess {
    Refused,   // not a regular file, not writable, or its folder is missing
    CreateNew, // no file yet; its folder exists
    Existing,  // a regular file this process may write
};
WriteAccess checkWriteAccess(const QString &path);

// What openForReading accepts.
enum class ReadOpen {
    RegularFile,   // a regular file, its links followed
    NoLinks,       // a regular file, and a symbolic link is refused too
    RegularOrPipe, // a named pipe too, left non-blocking to be read between events
};

// Opens the file at path for reading (a relative path counts from the folder dirFd), retrying
// an interrupted call; -1 when it is missing or not what how accepts. A named pipe or a device
// is never waited on. size, when given, gets the file's size.
int openForReadingAt(int dirFd, const QString &path, ReadOpen how = ReadOpen::RegularFile,
                     qint64 *size = nullptr);
// openForReadingAt for a path from the current folder.
int openForReading(const QString &path, ReadOpen how = ReadOpen::RegularFile, qint64 *size = nullptr);

// Reads from fd after what out holds until out holds size bytes or the file ends, at offset
// (where out's first byte is), or at the file position when offset is negative, however many
// reads that takes; false on a read error, when out keeps what was read.
bool readUpTo(int fd, QByteArray &out, qint64 size, qint64 offset = -1);

// The file's bytes, or nothing when it is missing, cannot be read as a regular file, or holds
// more than maxSize bytes. A named pipe or a device is refused without waiting for a writer.
std::optional<QByteArray> readWholeFileAt(int dirFd, const QString &path, ReadOpen how = ReadOpen::RegularFile,
                                          qint64 maxSize = std::numeric_limits<qint64>::max());
std::optional<QByteArray> readWholeFile(const QString &path, qint64 maxSize = std::numeric_limits<qint64>::max());

// What replaceFile did.
enum class ReplaceResult {
    Replaced, // a new file written beside the old one took its place (or the file was made)
    InPlace,  // the file itself was rewritten
    Refused,  // nothing was written: no regular file there, no folder, no right to write it,
              // or the caller's beforeInPlace declined
    Failed,   // a write failed (a full disk): the file is as it was, but for an in-place
              // rewrite cut short after its room was reserved (beforeInPlace is for that)
};
inline bool wasWritten(ReplaceResult result)
{
    return result == ReplaceResult::Replaced || result == ReplaceResult::InPlace;
}

struct ReplaceOptions {
    // A file with other hard links is rewritten in place, so that every name sees the new
    // contents; otherwise the name written gets a file of its own.
    bool keepHardLinks = false;
    // Temporary copies that killed writes left beside the file (".<name>.XXXXXX"), and that no
    // live write holds, are removed first.
    bool removeStaleCopies = false;
    // Called with the complete new contents before a regular file is rewritten in place (a
    // rewrite cut off by a kill leaves neither the old contents nor the new); false stops the
    // write before the file changes.
    std::function<bool(const QByteArray &)> beforeInPlace;
    // The permissions a file made new gets, less the umask.
    unsigned newFileMode = 0666;
};

// Writes the new contents into the device it is given, once; false when a write failed. The
// device is unbuffered: every write reports its own failure.
using ContentSource = std::function<bool(QIODevice &)>;

// Replaces the contents of the file at path (its links followed) with what source writes.
// They go into a new file in the same folder (unnamed while it is written, where the file
// system allows), which gets the old file's permissions and owner, is synced and is renamed
// over the file; the folder is synced after. Where that cannot work (the folder refuses a new
// file or the rename, the owner cannot be kept, or keepHardLinks asks for it) but the file may
// be written, the file is rewritten in place: room for the new contents is taken first and
// the file is cut to their length only at the end, so that a full disk fails before a byte of
// it changes. A file this process may not write is refused, and so are named pipes, sockets,
// devices and folders, without waiting on them.
ReplaceResult replaceFile(const QString &path, const ContentSource &source,
                          const ReplaceOptions &options = {});

// A new version of the file at path, written beside it and put in its place by commit(): the
// step of replaceFile that writes, for a writer that makes the contents over time (the
// recovery journal). path is the name replaced (links are not followed). The copy is the
// user's alone (0600) and unnamed while it is written, where the file system allows (a write
// killed then leaves nothing behind); elsewhere it is named ".<name>.XXXXXX" from the start.
// It holds a lock while it is written, which tells a live copy from one a killed write left.
// A copy not committed is dropped.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString &path);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile &) = delete;
    ReplacementFile &operator=(const ReplacementFile &) = delete;

    // False when the folder refuses a new file.
    bool isOpen() const { return fd_ >= 0; }
    // The copy, open for reading and writing (see writeAllTo).
    int handle() const { return fd_; }
    // Puts the copy's bytes on the disk.
    bool sync();
    // Syncs the copy, renames it over the file and syncs the folder; false when the file is
    // as it was. handle() is the file's afterwards, still open.
    bool commit();
    // Hands the open file over to the caller, who closes it.
    int takeHandle();

private:
    QByteArray path_;
    QByteArray name_; // empty while the copy has no name
    int fd_ = -1;
    bool synced_ = false;
    bool committed_ = false;
};

// replaceFile for a small file whose bytes are at hand (settings): stale temporary copies are
// removed first, and a file made new is the user's alone (0600). False when nothing could be
// written.
bool replaceFileContents(const QString &path, const QByteArray &bytes);

// Writes all of data to fd, at offset, or at the file position when offset is negative,
// however many writes that takes; false on an error.
bool writeAllTo(int fd, QByteArrayView data, qint64 offset = -1);

// Syncs the folder that holds path, so that a name just made or renamed there is on disk too.
bool syncFolderOf(const QString &path);

// Renames from over to (both in one folder) and syncs their folder: the last step of a file
// written beside the one it replaces, which must itself be synced already.
bool renameOver(const QString &from, const QString &to);

// Makes dir and its missing parents, each new one readable by the user alone (0700); folders
// that exist keep their modes. True when dir is a folder afterwards.
bool makeFolders(const QString &dir);

// makeFolders for a folder that holds the user's unsaved text: an existing folder of this user's
// that others may enter is closed to them. False when dir is no folder and cannot be made.
bool makePrivateFolder(const QString &dir);

} // namespace quillet
