// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The user's custom tags: fifteen normal and fifteen selected-text tags in the settings file,
// listed in the custom tags window and inserted into the active document.
#pragma once

#include "customtagstate.h"
#include "customtagswindow.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>

namespace quillet {

class MdiHost;
struct SettingsStore;

class CustomTags {
public:
    CustomTags(MdiHost &host, SettingsStore &settings, CustomTagState &state);

    // Shows the custom tags window; an open one comes to the front unchanged.
    void showWindow();

    // The open custom tags window, or nullptr.
    CustomTagsWindow *window() const;
    QMdiSubWindow *subWindow() const { return sub_; }

    // How the windows tell the user something; tests put a recording one in place.
    void setNotice(CustomTagsNotice notice) { notice_ = std::move(notice); }

private:
    MdiHost &host_;
    SettingsStore &settings_;
    CustomTagState &state_;
    CustomTagsNotice notice_;
    QPointer<QMdiSubWindow> sub_;
};

} // namespace quillet
