// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The files last loaded or saved, newest first, kept in a small file of the program's data
// folder (never in the settings file): one full path a line, percent-encoded so that a line
// end in a name cannot split it.
#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

class RecentFiles {
public:
    // The list kept in file (made, with a private folder, at the first add). Without a file,
    // nothing is kept: the list is empty and add() does nothing.
    explicit RecentFiles(const QString &file);

    // "recent" in the user's data folder.
    static QString defaultFile();

    // The longest list kept; older names drop off its end.
    static constexpr int MaxCount = 20;

    // Newest first; empty when the file is missing or cannot be read. Lines that are not a
    // full path are skipped, and at most MaxCount are given.
    QStringList paths() const;
    // Puts path (made full) at the head of the list, taking it out of where it was before, and
    // writes the list atomically. False when it could not be written (the list is as before).
    bool add(const QString &path);

    QString file() const { return file_; }

private:
    QString file_;
};

} // namespace quillet
