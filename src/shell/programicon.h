// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program icon: a page with the word TEXT over coloured text lines.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace quillet {

// The icon drawn at size x size pixels.
QPixmap programIconPixmap(int size = 32);
QIcon programIcon();

} // namespace quillet
