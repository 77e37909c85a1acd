// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The add-tag dialog addtag: asks for a tag's kind and text and writes it into one slot of
// the settings file. The open custom tags window shows it only after it is opened again.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quillet {

struct SettingsStore;

class AddTagDialog : public QDialog {
    Q_OBJECT
public:
    // slot is the slot "Add Tag" writes, 1 to 15.
    AddTagDialog(SettingsStore &settings, int slot, QWidget *parent = nullptr);

    QLabel *kindLabel = nullptr;
    QRadioButton *SelTag = nullptr;
    QRadioButton *NormTag = nullptr;
    QLabel *tagLabel = nullptr;
    QLineEdit *TagText = nullptr;
    QLabel *reminderLabel = nullptr;
    QPushButton *AddIt = nullptr;
    QPushButton *DarnIt = nullptr;

    // 1 = selected-text tag, 2 = normal tag; unset until an option is chosen.
    std::optional<int> TagKind;

    void AddIt_Click();
    void cancelClicked();

protected:
    void showEvent(QShowEvent *e) override;

private:
    SettingsStore &settings_;
    int slot_;
    bool centred_ = false;
};

} // namespace quillet
