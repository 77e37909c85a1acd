// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Help, Contents: the help viewer started on the help file, without waiting for it.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace quillet {

struct AppState;

// The environment variable that may name the help viewer program to start instead of ours.
inline const char *const HelpViewerVariable = "QUILLET_HELP_VIEWER";

// "quillet.hlp" in the program's directory; when there is none there, the installed copy in
// the data directory (share/quillet/ beside the program's bin/, then the configured prefix).
// When no copy exists anywhere, the path in the program's directory.
QString helpFilePath(const QString &programDir);

// The viewer to start: the program named by QUILLET_HELP_VIEWER when it is set and not empty;
// otherwise quillet-help next to the program, then in the installed bin directory, then
// whatever quillet-help the search path finds.
QString helpViewerProgram(const QString &programDir);

// Called with the message when the viewer could not be started.
using HelpFailureReport = std::function<void(QWidget *parent, const QString &message)>;

// Starts the viewer detached with the help file's path as its only argument, straight from
// the program and never through a shell. Returns whether it started; when it did not, the
// report is given (by default a message box).
bool showHelp(const AppState &state, QWidget *parent, const HelpFailureReport &report);
void showHelp(const AppState &state, QWidget *parent);

} // namespace quillet
