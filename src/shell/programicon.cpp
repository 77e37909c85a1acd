// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program icon, drawn in 16 colours on a 32 x 32 grid and scaled for larger sizes.
#include "programicon.h"

#include <QFont>
#include <QPainter>

namespace quillet {

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(size / 32.0, size / 32.0);
    // The page with a folded corner.
    const QPolygon page({QPoint(5, 1), QPoint(22, 1), QPoint(27, 6), QPoint(27, 30), QPoint(5, 30)});
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPolygon(page);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));
    p.drawPolygon(QPolygon({QPoint(22, 1), QPoint(22, 6), QPoint(27, 6)}));
    // Coloured text lines.
    const QColor lines[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta, Qt::darkCyan, Qt::blue};
    for (int i = 0; i < 6; ++i) {
        p.setPen(QPen(lines[i], 1));
        const int y = 14 + i * 3;
        p.drawLine(8, y, i % 2 ? 20 : 24, y);
    }
    // The word TEXT across the top.
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(8);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(5, 3, 20, 9), Qt::AlignCenter, QStringLiteral("TEXT"));
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}

} // namespace quillet
