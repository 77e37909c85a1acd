// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The options dialog: edits the display settings and writes them to the settings file on OK.
// Each opening is a new dialog whose load reads the five keys afresh.
#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace quillet {

struct SettingsStore;
struct DisplaySettings;

// What the program shows when the dialog opens. A check box whose key is missing (read as an
// empty text) shows this state, so that OK without a change changes nothing on the screen.
struct ShownDisplay {
    bool bold = false;
    bool toolbar = true;
    bool statusBar = true;
};

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    // exec() gives Accepted for OK, CancelledResult for Cancel and Rejected for a close
    // through the window frame.
    static constexpr int CancelledResult = 2;

    // Runs the dialog's load: reads the settings, sets the controls, centres on the screen.
    OptionsDialog(SettingsStore &settings, DisplaySettings &display, QWidget *parent = nullptr,
                  const ShownDisplay &shown = {});

    // Called by OK as soon as the bar settings are set, so that the bars change at once.
    std::function<void()> applyBars;

    QTabBar *tabStrip = nullptr;
    QFrame *ViewOp = nullptr;
    QFrame *TypeOp = nullptr;
    QCheckBox *boldCheck = nullptr;
    QLabel *sizeLabel = nullptr;
    QLineEdit *sizeField = nullptr;
    QCheckBox *toolbarCheck = nullptr;
    QCheckBox *statusBarCheck = nullptr;
    QLabel *recentFilesLabel = nullptr;
    QLineEdit *recentFilesField = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

private:
    void Form_Load(const ShownDisplay &shown);
    void tabChanged(int index);
    void okClicked();
    void cancelClicked();

    SettingsStore &settings_;
    DisplaySettings &display_;
};

} // namespace quillet
