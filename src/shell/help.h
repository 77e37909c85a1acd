// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Help, Contents: the help viewer started on the help file, without waiting for it.
#pragma once

#include <QString>

class QWidget;

namespace quillet {

struct AppState;

void showHelp(const AppState &state, QWidget *parent);

} // namespace quillet
