// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's shared state, created once by the application and handed to the windows.
#pragma once

#include "builder/builderresults.h"
#include "customtags/customtags.h"
#include "settings/displaysettings.h"
#include "settings/settingsstore.h"

#include <QString>

namespace quillet {

struct AppState {
    SettingsStore settings;
    DisplaySettings display;
    BuilderResults builder;
    CustomTagState customTags;
    int AboutMode = 0;
    // The directory that holds the program (its help file lives there).
    QString programDir;
};

inline const char *const DefaultStatusText = "HTML Quillet 4.0 by Vantrel.  Press F1 for help.";
inline const char *const AppTitle = "HTML Quillet";

} // namespace quillet
