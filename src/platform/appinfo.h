// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's name and version, and the fixed texts made of them. Every folder takes them
// from here; the version is the project's own, set in the top CMakeLists.txt.
#pragma once

#include "platform/version.h"

#include <QCoreApplication>
#include <QString>

// As macros too, so that longer texts can be joined with them at compile time.
#define QUILLET_TITLE "HTML Quillet"

namespace quillet {

// The program's name: its command, its folders ("~/.config/quillet") and its desktop file.
inline constexpr char AppName[] = "quillet";
// The command of the program's help viewer.
inline constexpr char HelpViewerProgram[] = "quillet-help";
// The caption of the main window and of the program's messages.
inline constexpr char AppTitle[] = QUILLET_TITLE;
// The project's version, "4.0".
inline constexpr char AppVersion[] = QUILLET_VERSION;
// The status bar's text while the mouse is over no button.
inline constexpr char DefaultStatusText[] =
    QUILLET_TITLE " " QUILLET_VERSION " by Vantrel.  Press F1 for help.";
// DefaultStatusText as shown, in the user's language.
inline QString defaultStatusText()
{
    return QCoreApplication::translate("MainWindow", "%1 %2 by Vantrel.  Press F1 for help.")
        .arg(QLatin1String(AppTitle), QLatin1String(AppVersion));
}

} // namespace quillet
