// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The display settings as the exact strings read from the settings file. Only exactly "1"
// and "0" switch anything; any other text leaves the controlled property as it is.
#pragma once

#include <QString>
#include <optional>

namespace quillet {

struct SettingsStore;

struct DisplaySettings {
    QString BoldSetting;
    QString SizeSetting;
    QString ToolbarSetting;
    QString StatusBarSetting;
    QString FileAmtSetting;
};

// Reads the five keys into display (startup order: toolbar, status bar, size, bold, count).
void LoadDisplaySettings(DisplaySettings &display, const SettingsStore &settings);

// "1" -> true, "0" -> false, anything else -> no change.
std::optional<bool> switchValue(const QString &setting);

// The font size in points when the text is a C-locale decimal the editor can show.
std::optional<double> fontPointSize(const QString &setting);

} // namespace quillet
