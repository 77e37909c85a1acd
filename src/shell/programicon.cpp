// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program icon, in colours of the sixteen-colour palette. Two designs, each a list of
// shapes on a square grid: at 32 x 32 every edge but the fold's diagonal lies on a pixel
// boundary, so the word TEXT is drawn one pixel per grid cell with a pixel of white around it;
// larger sizes scale the same shapes. The 16 design drops the word, which cannot be read there.
#include "programicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <vector>

namespace quillet {

namespace {

// One shape: a polygon stroked with a line one grid unit wide (its points lie on the centres of
// grid cells) or a block of whole cells filled without an outline.
struct Shape {
    QPolygonF outline; // empty for a block
    QRectF block;      // in grid cells
    QColor fill;
};

struct Design {
    int grid = 32;
    std::vector<Shape> shapes;
};

const QColor Black(0x00, 0x00, 0x00);
const QColor White(0xFF, 0xFF, 0xFF);
const QColor Grey(0xC0, 0xC0, 0xC0);
const QColor Red(0xFF, 0x00, 0x00);
const QColor Blue(0x00, 0x00, 0xFF);
const QColor Green(0x00, 0x80, 0x00);
const QColor Magenta(0xFF, 0x00, 0xFF);

Shape outline(std::initializer_list<QPointF> points, const QColor &fill)
{
    return Shape{QPolygonF(QList<QPointF>(points)), QRectF(), fill};
}

Shape block(qreal x, qreal y, qreal w, qreal h, const QColor &fill)
{
    return Shape{QPolygonF(), QRectF(x, y, w, h), fill};
}

// A page whose outline runs through the cells left..right, top..bottom, with its top right
// corner folded over fold cells.
void addPage(Design &d, qreal left, qreal top, qreal right, qreal bottom, qreal fold)
{
    const qreal l = left + 0.5, t = top + 0.5, r = right + 0.5, b = bottom + 0.5;
    d.shapes.push_back(outline({{l, t}, {r - fold, t}, {r, t + fold}, {r, b}, {l, b}}, White));
    d.shapes.push_back(outline({{r - fold, t}, {r - fold, t + fold}, {r, t + fold}}, Grey));
}

// The letters of TEXT, 7 cells high, 5 cells wide (E 4), with a blank cell between them.
void addWord(Design &d, qreal x, qreal y)
{
    // T
    d.shapes.push_back(block(x, y, 5, 1, Black));
    d.shapes.push_back(block(x + 2, y + 1, 1, 6, Black));
    x += 6;
    // E
    d.shapes.push_back(block(x, y, 1, 7, Black));
    d.shapes.push_back(block(x + 1, y, 3, 1, Black));
    d.shapes.push_back(block(x + 1, y + 3, 2, 1, Black));
    d.shapes.push_back(block(x + 1, y + 6, 3, 1, Black));
    x += 5;
    // X: two strokes that cross in the middle row
    for (int row : {0, 1, 5, 6}) {
        d.shapes.push_back(block(x, y + row, 1, 1, Black));
        d.shapes.push_back(block(x + 4, y + row, 1, 1, Black));
    }
    for (int row : {2, 4}) {
        d.shapes.push_back(block(x + 1, y + row, 1, 1, Black));
        d.shapes.push_back(block(x + 3, y + row, 1, 1, Black));
    }
    d.shapes.push_back(block(x + 2, y + 3, 1, 1, Black));
    x += 6;
    // T
    d.shapes.push_back(block(x, y, 5, 1, Black));
    d.shapes.push_back(block(x + 2, y + 1, 1, 6, Black));
}

const Design &largeDesign()
{
    static const Design design = [] {
        Design d;
        d.grid = 32;
        addPage(d, 2, 1, 29, 30, 6);
        // Below the fold, two blank cells from the page's edges on each side.
        addWord(d, 5, 9);
        const QColor colours[] = {Red, Blue, Green, Magenta};
        const int lengths[] = {22, 18, 21, 14};
        for (int i = 0; i < 4; ++i)
            d.shapes.push_back(block(5, 18 + 3 * i, lengths[i], 1, colours[i]));
        return d;
    }();
    return design;
}

const Design &smallDesign()
{
    static const Design design = [] {
        Design d;
        d.grid = 16;
        addPage(d, 1, 0, 14, 15, 4);
        // The heading bar stands where the word stands in the large design.
        d.shapes.push_back(block(3, 3, 6, 2, Black));
        const QColor colours[] = {Red, Blue, Green, Magenta};
        const int lengths[] = {10, 7, 9, 6};
        for (int i = 0; i < 4; ++i)
            d.shapes.push_back(block(3, 7 + 2 * i, lengths[i], 1, colours[i]));
        return d;
    }();
    return design;
}

const Design &designFor(int pixels)
{
    return pixels < ProgramIconWordSize ? smallDesign() : largeDesign();
}

// Draws the design at pixels x pixels. Every edge is put on a whole pixel and every stroke one
// cell wide is the same whole number of pixels wide, so sizes that are not a multiple of the grid
// (48 from 32, 24 from 16) stay as sharp as those that are. Up to 64 pixels the fold's diagonal
// is a staircase too, so the icon keeps to the sixteen colours; above, it is smoothed.
void paintDesign(QPainter &p, const Design &d, int pixels)
{
    const qreal scale = qreal(pixels) / d.grid;
    const int unit = qMax(1, qRound(scale));
    const bool smooth = pixels > 64;
    const auto at = [scale](qreal cells) { return qRound(cells * scale); };
    const auto span = [scale](qreal cells) { return qMax(1, qRound(cells * scale)); };
    // A point of an outline lies on the centre of a cell: the centre of that cell's stroke.
    const auto centre = [&](qreal v) { return at(v - 0.5) + unit / 2.0; };
    p.save();
    for (const Shape &s : d.shapes) {
        if (s.outline.isEmpty()) {
            p.setRenderHint(QPainter::Antialiasing, false);
            p.fillRect(QRect(at(s.block.x()), at(s.block.y()), span(s.block.width()), span(s.block.height())),
                       s.fill);
            continue;
        }
        QPolygonF snapped;
        for (const QPointF &pt : s.outline)
            snapped << QPointF(centre(pt.x()), centre(pt.y()));
        // The inside, then each edge: square ones as whole pixels, a slanted one as said above.
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setPen(Qt::NoPen);
        p.setBrush(s.fill);
        p.drawPolygon(snapped);
        for (int i = 0; i < snapped.size(); ++i) {
            const QPointF a = snapped[i], b = snapped[(i + 1) % snapped.size()];
            const qreal half = unit / 2.0;
            if (a.x() == b.x() || a.y() == b.y()) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.fillRect(QRectF(QPointF(qMin(a.x(), b.x()) - half, qMin(a.y(), b.y()) - half),
                                  QPointF(qMax(a.x(), b.x()) + half, qMax(a.y(), b.y()) + half))
                               .toRect(),
                           Black);
                continue;
            }
            p.setRenderHint(QPainter::Antialiasing, smooth);
            p.setPen(QPen(Black, unit, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(a, b);
            p.setPen(Qt::NoPen);
        }
    }
    p.restore();
}

QImage drawImage(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintDesign(p, designFor(pixels), pixels);
    return image;
}

class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine *clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("quillet-program-icon"); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(rect.width(), rect.height());
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QPixmap pixmap = programIconPixmap(side, ratio);
        painter->drawPixmap(
            QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side),
            pixmap);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return programIconPixmap(qMax(1, qMin(size.width(), size.height())));
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        const int side = qMax(1, qMin(size.width(), size.height()));
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
        // Asked in device pixels; the icon sets the ratio on what it gets.
        Q_UNUSED(scale);
        return programIconPixmap(side);
#else
        return programIconPixmap(side, scale);
#endif
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = qMin(size.width(), size.height());
        return QSize(side, side);
    }

    // The sizes the icon theme carries; the window system takes its window icons from these.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256})
            sizes << QSize(side, side);
        return sizes;
    }
};

QString number(qreal v)
{
    return QString::number(v, 'g', 6);
}

} // namespace

QPixmap programIconPixmap(int size)
{
    return QPixmap::fromImage(drawImage(qMax(1, size)));
}

QPixmap programIconPixmap(int size, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QPixmap pixmap = programIconPixmap(qMax(1, qRound(size * ratio)));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine);
}

QString programIconSvg()
{
    const Design &d = largeDesign();
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                                 "viewBox=\"0 0 %1 %1\">\n")
                      .arg(d.grid);
    for (const Shape &s : d.shapes) {
        if (s.outline.isEmpty()) {
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                       .arg(number(s.block.x()), number(s.block.y()), number(s.block.width()),
                            number(s.block.height()), s.fill.name());
            continue;
        }
        QStringList points;
        for (const QPointF &pt : s.outline)
            points << number(pt.x()) + QLatin1Char(',') + number(pt.y());
        svg += QStringLiteral("  <polygon points=\"%1\" fill=\"%2\" stroke=\"#000000\" stroke-width=\"1\" "
                              "stroke-linejoin=\"miter\"/>\n")
                   .arg(points.join(QLatin1Char(' ')), s.fill.name());
    }
    svg += QStringLiteral("</svg>\n");
    return svg;
}

} // namespace quillet
