// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box Form1: the splash window at start-up, and the About box of the Help menus.
#pragma once

class QWidget;

namespace quillet {

struct AppState;

// Help, About: AboutMode = 2, the box modal and centred with its OK button; OK brings
// mainWindow to the front.
void showAboutBox(AppState &state, QWidget *mainWindow);

} // namespace quillet
