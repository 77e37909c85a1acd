// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The options dialog.
#include "optionsdialog.h"

#include "displaysettings.h"
#include "settingsstore.h"

namespace quillet {

OptionsDialog::OptionsDialog(SettingsStore &settings, DisplaySettings &display, QWidget *parent)
    : QDialog(parent), settings_(settings), display_(display)
{
    setWindowTitle(QStringLiteral("Options"));
}

} // namespace quillet
