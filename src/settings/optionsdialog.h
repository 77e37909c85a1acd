// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The options dialog: edits the display settings and writes them to the settings file on OK.
#pragma once

#include <QDialog>

namespace quillet {

struct SettingsStore;
struct DisplaySettings;

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // exec() gives Accepted for OK, CancelledResult for Cancel and Rejected for a close
    // through the window frame.
    static constexpr int CancelledResult = 2;

    OptionsDialog(SettingsStore &settings, DisplaySettings &display, QWidget *parent = nullptr);

private:
    SettingsStore &settings_;
    DisplaySettings &display_;
};

} // namespace quillet
