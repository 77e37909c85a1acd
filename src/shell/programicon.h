// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program icon: a page with the word TEXT over coloured text lines. It is described once
// as shapes on a grid and drawn from that description at whatever pixel size is asked for, so
// the window icons, the About box and the icon theme's files (PNG and SVG) are one picture.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quillet {

// Below this many device pixels the word TEXT cannot be read, and the small design is drawn
// instead: the page and its fold with a black heading bar and coloured lines, on a 16 grid.
constexpr int ProgramIconWordSize = 32;

// The icon drawn at size x size pixels.
QPixmap programIconPixmap(int size = 32);
// The icon for size x size logical pixels on a screen of this device pixel ratio: the pixmap
// has size * ratio pixels a side, is drawn at that size, and carries the ratio.
QPixmap programIconPixmap(int size, qreal devicePixelRatio);
// An icon that draws itself at every size and ratio it is asked for.
QIcon programIcon();
// The large design as an SVG document on its 32 x 32 grid, for the icon theme's scalable size.
QString programIconSvg();

} // namespace quillet
