// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Twips (1440 to the inch) to device-independent pixels: 15 twips to a pixel at 96 dpi.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace quillet {

constexpr int twipsPerPixel = 15;

constexpr int twips(int t)
{
    return (t >= 0 ? t + twipsPerPixel / 2 : t - twipsPerPixel / 2) / twipsPerPixel;
}
inline QPoint twipsPoint(int x, int y)
{
    return {twips(x), twips(y)};
}
inline QSize twipsSize(int w, int h)
{
    return {twips(w), twips(h)};
}
inline QRect twipsRect(int x, int y, int w, int h)
{
    return {twips(x), twips(y), twips(w), twips(h)};
}

} // namespace quillet
