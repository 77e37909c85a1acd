// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Whole-file reading and writing for documents, and the dialogs' filter lists; no widgets.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QIODevice;

namespace quillet {

// The most bytes one document read may take from a source without an end of its own (a pipe,
// a device), and the most a recovery file may declare: the larger of 1 GiB and a quarter of
// the physical memory. QUILLET_READ_LIMIT (a number of bytes) or setDocumentSizeLimit put
// another in its place (a value of 0 or less restores the default).
qint64 documentSizeLimit();
void setDocumentSizeLimit(qint64 bytes);

// The most bytes of one recovery file that are read back: documentSizeLimit(), but by default
// no more than an eighth of the physical memory, since reading a text, keeping it until the
// user chooses and showing it take about eight times its size. A limit set through
// QUILLET_READ_LIMIT or setDocumentSizeLimit counts as it is.
qint64 recoveryReadLimit();

// Everything from device's position to its end, however many reads that takes; nullopt on a
// read error.
std::optional<QByteArray> readToEnd(QIODevice &device);

// Opens path for reading a document: a regular file, or a pipe, which is left non-blocking
// (a named one without a writer reads as empty instead of blocking). Devices, sockets and directories are
// refused: reading them would never end or never begin.
bool openDocumentForReading(QFile &file, const QString &path);

// Replaces the file's contents with bytes. The new contents go into a file beside the old one,
// which replaces it only once complete, so a failure leaves the old file as it was; the
// replaced file's permissions and owner are kept and a symbolic link is followed to its
// target. Where that replace cannot work (the directory is not writable, the file has other
// hard links or another owner we cannot give the new file), the file is written in place.
// Before a regular file is written in place, a complete copy of the new text is kept as a
// recovery file (captioned path) in a folder of its own under the recovery folder, and removed
// once the file is written and synced; a save that cannot keep it fails before the file changes.
// False when the file could not be written.
bool writeFileBytes(const QString &path, const QByteArray &bytes);
// The same with the contents written by source into the file it is given (once); source
// returns false when a write failed.
bool writeFileFrom(const QString &path, const std::function<bool(QIODevice &)> &source);

// The recovery folder for the copies kept during in-place writes; empty for the default
// (RecoveryJournal::defaultDir()). The program sets its journal's folder.
void setInPlaceCopyDir(const QString &dir);

// Filters in "description|pattern;pattern|..." notation as Qt name filters. Each entry is the
// description followed by its patterns in parentheses, which Qt reads; show the dialog with
// QFileDialog::HideNameFilterDetails so that only the description is shown.
QStringList qtNameFilters(const QString &filter);

} // namespace quillet
