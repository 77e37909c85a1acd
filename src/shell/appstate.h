// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's shared state, created once by the application and handed to the windows.
#pragma once

#include "builder/builderresults.h"
#include "customtags/customtags.h"
#include "platform/appinfo.h"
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

} // namespace quillet
