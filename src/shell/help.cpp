// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Starting the help viewer.
#include "help.h"

#include "appstate.h"

namespace quillet {

void showHelp(const AppState &, QWidget *) {}

} // namespace quillet
