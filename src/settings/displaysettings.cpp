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
    display.ToolbarSetting = settings.value(QStringLiteral("Main"), QStringLiteral("Toolbar Visible"));
    display.StatusBarSetting = settings.value(QStringLiteral("Main"), QStringLiteral("Status Bar Visible"));
    display.SizeSetting = settings.value(QStringLiteral("Main"), QStringLiteral("Text Size"));
    display.BoldSetting = settings.value(QStringLiteral("Main"), QStringLiteral("Text Bold"));
    display.FileAmtSetting = settings.value(QStringLiteral("Files"), QStringLiteral("FileAmt"));
}

std::optional<bool> switchValue(const QString &setting)
{
    if (setting == QLatin1String("1"))
        return true;
    if (setting == QLatin1String("0"))
        return false;
    return std::nullopt;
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
