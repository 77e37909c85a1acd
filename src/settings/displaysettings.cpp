// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The display settings.
#include "displaysettings.h"

#include "settingsstore.h"

#include <QLocale>

namespace quillet {

void LoadDisplaySettings(DisplaySettings &display, const SettingsStore &store)
{
    const ProfileSnapshot settings = store.ReadAll();
    display.ToolbarSetting = settingValue(settings, ToolbarVisibleKey);
    display.StatusBarSetting = settingValue(settings, StatusBarVisibleKey);
    display.SizeSetting = settingValue(settings, TextSizeKey);
    display.BoldSetting = settingValue(settings, TextBoldKey);
    display.FileAmtSetting = settingValue(settings, FileAmtKey);
}

std::optional<bool> switchValue(const QString &setting)
{
    return SettingValue<bool>::fromText(setting);
}

std::optional<double> fontPointSize(const QString &setting)
{
    bool ok = false;
    const double size = QLocale::c().toDouble(setting.trimmed(), &ok);
    if (!ok || !(size >= 1.0 && size <= 512.0))
        return std::nullopt;
    return size;
}

} // namespace quillet
