// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box.
#include "aboutbox.h"

#include "appstate.h"

namespace quillet {

void showAboutBox(AppState &state, QWidget *) { state.AboutMode = 2; }

} // namespace quillet
