// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags window custags: the fifteen selected-text tags and the fifteen normal tags
// as two lists, "Use Tag" to put the chosen one into the active document, "New Tag" to write
// a slot through the add-tag dialog. It is a tool child window beside the document windows.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;

namespace quillet {

class MdiHost;
struct CustomTagState;
struct SettingsStore;

// Shows a message with an OK button over parent.
using CustomTagsNotice = std::function<void(QWidget *parent, const QString &text)>;

inline const char *const SelectRowFirstText =
    QT_TRANSLATE_NOOP("Messages", "Please click a row of one of the lists first: the new tag is written into that slot.");

class CustomTagsWindow : public QWidget {
    Q_OBJECT
public:
    // The kinds of TagKind: which list was clicked last.
    static constexpr int SelectedTextKind = 1;
    static constexpr int NormalKind = 2;

    CustomTagsWindow(MdiHost &host, SettingsStore &settings, CustomTagState &state, CustomTagsNotice notice,
                     QWidget *parent = nullptr);

    QLabel *selectedTextLabel = nullptr;
    QListWidget *AbNormTag = nullptr;
    QLabel *normalLabel = nullptr;
    QListWidget *NormTag = nullptr;
    QPushButton *UseTag = nullptr;
    QPushButton *NewTag = nullptr;
    QPushButton *CloseWin = nullptr;

    std::optional<int> TagKind;

    void Form_Load();
    void AbNormTag_Click();
    void NormTag_Click();
    void UseTag_Click();
    void NewTag_Click();
    void CloseWin_Click();

    void InsertNormalTag();
    void InsertSelectedTextTag();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    // The slot of list's selected row: row + 1, or 0 with no row selected.
    static int selectedSlot(const QListWidget *list);
    void sendToBack();

    MdiHost &host_;
    SettingsStore &settings_;
    CustomTagState &state_;
    CustomTagsNotice notice_;
};

} // namespace quillet
