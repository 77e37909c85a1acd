// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Drawing of the toolbar's button pictures and the numbering of ImageList1.
#include "buttonpictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace quillet {

namespace {

// The sixteen colours the pictures are drawn in.
const QColor Black(0, 0, 0);
const QColor Navy(0, 0, 128);
const QColor Green(0, 128, 0);
const QColor Teal(0, 128, 128);
const QColor Maroon(128, 0, 0);
const QColor Purple(128, 0, 128);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);
const QColor Blue(0, 0, 255);
const QColor Cyan(0, 255, 255);
const QColor Magenta(255, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor White(255, 255, 255);

// Rectangles and straight lines are drawn without antialiasing on whole logical pixels, so
// their edges stay sharp at every whole device pixel ratio; only slanted and round shapes are
// smoothed.
void box(QPainter &p, int x, int y, int w, int h, const QColor &c)
{
    p.fillRect(x, y, w, h, c);
}

void outlined(QPainter &p, int x, int y, int w, int h, const QColor &fill, const QColor &edge)
{
    box(p, x, y, w, h, edge);
    box(p, x + 1, y + 1, w - 2, h - 2, fill);
}

void smoothStroke(QPainter &p, const QPainterPath &path, qreal width, const QColor &c,
                  Qt::PenCapStyle cap = Qt::FlatCap)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(c, width, Qt::SolidLine, cap, Qt::MiterJoin));
    p.drawPath(path);
    p.restore();
}

void smoothFill(QPainter &p, const QPainterPath &path, const QColor &fill, const QColor &edge)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawPath(path);
    p.restore();
}

void drawFace(QPainter &p, Face face)
{
    box(p, 0, 0, PictureSize, PictureSize, Silver);
    const int last = PictureSize - 1;
    if (face == Face::Raised) {
        box(p, 0, last, PictureSize, 1, Black);
        box(p, last, 0, 1, PictureSize, Black);
        box(p, 1, last - 1, PictureSize - 2, 1, Grey);
        box(p, last - 1, 1, 1, PictureSize - 2, Grey);
        box(p, 0, 0, last, 1, White);
        box(p, 0, 0, 1, last, White);
    } else {
        box(p, 0, last, PictureSize, 1, White);
        box(p, last, 0, 1, PictureSize, White);
        box(p, 0, 0, last, 1, Black);
        box(p, 0, 0, 1, last, Black);
        box(p, 1, 1, last - 1, 1, Grey);
        box(p, 1, 1, 1, last - 1, Grey);
    }
}

void drawLandscape(QPainter &p)
{
    outlined(p, 5, 7, 22, 18, Cyan, Black);
    box(p, 6, 18, 20, 6, Green);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawEllipse(QPointF(21.5, 11.5), 2.5, 2.5);
    p.restore();
    QPainterPath wedge;
    wedge.moveTo(6, 24);
    wedge.lineTo(13.5, 11);
    wedge.lineTo(21, 24);
    wedge.closeSubpath();
    smoothFill(p, wedge, Magenta, Purple);
}

void drawTitleBar(QPainter &p)
{
    outlined(p, 7, 5, 18, 22, White, Black);
    box(p, 8, 6, 16, 5, Black);
    for (int y = 14; y <= 23; y += 3)
        box(p, 10, y, y == 23 ? 8 : 12, 1, Grey);
}

void drawDashedRule(QPainter &p)
{
    for (int x = 4; x < 28; x += 6) {
        box(p, x, 14, 4, 1, Grey);
        box(p, x, 15, 4, 2, Black);
        box(p, x, 17, 4, 1, White);
    }
}

void drawDottedDouble(QPainter &p)
{
    box(p, 6, 6, 20, 1, Navy);
    box(p, 6, 9, 17, 1, Navy);
    box(p, 6, 12, 12, 1, Navy);
    for (int x = 5; x < 27; x += 4) {
        box(p, x, 20, 2, 2, Black);
        box(p, x, 24, 2, 2, Black);
    }
}

void drawTextBlocks(QPainter &p)
{
    const int widths[] = {20, 20, 13};
    for (int i = 0; i < 3; ++i) {
        box(p, 6, 5 + 3 * i, widths[i], 1, Black);
        box(p, 6, 17 + 3 * i, widths[i], 1, Black);
    }
    box(p, 6, 26, 9, 1, Black);
}

void drawFacingBrackets(QPainter &p)
{
    box(p, 5, 6, 2, 20, Black);
    box(p, 5, 6, 5, 2, Black);
    box(p, 5, 24, 5, 2, Black);
    box(p, 25, 6, 2, 20, Black);
    box(p, 22, 6, 5, 2, Black);
    box(p, 22, 24, 5, 2, Black);
    box(p, 12, 11, 8, 1, Navy);
    box(p, 11, 15, 10, 1, Navy);
    box(p, 13, 19, 6, 1, Navy);
}

void drawHeader(QPainter &p, int stroke)
{
    const int left = 7, right = 25, top = 6, bottom = 26;
    box(p, left, top, stroke, bottom - top, Black);
    box(p, right - stroke, top, stroke, bottom - top, Black);
    const int bar = stroke;
    box(p, left, (top + bottom - bar) / 2, right - left, bar, Black);
}

void drawBold(QPainter &p)
{
    // The letter's centre line, stroked thick: a stem and two bowls.
    QPainterPath b;
    b.moveTo(10, 26);
    b.lineTo(10, 6.5);
    b.lineTo(16, 6.5);
    b.arcTo(QRectF(11.5, 6.5, 9, 9), 90, -180);
    b.lineTo(10, 15.5);
    b.moveTo(16, 15.5);
    b.lineTo(17, 15.5);
    b.arcTo(QRectF(12, 15.5, 10, 9.5), 90, -180);
    b.lineTo(8, 25);
    smoothStroke(p, b, 4, Black);
}

void drawSlantedT(QPainter &p)
{
    QPainterPath t;
    t.addRect(QRectF(9, 6, 16, 4));
    t.addRect(QRectF(15, 10, 4, 16));
    t.setFillRule(Qt::WindingFill);
    // Lean the letter right about its foot.
    QTransform lean;
    lean.translate(0, 26);
    lean.shear(-0.25, 0);
    lean.translate(-1, -26);
    smoothFill(p, lean.map(t).simplified(), Black, Black);
}

void drawUnderlinedU(QPainter &p)
{
    QPainterPath u;
    u.moveTo(10.5, 4);
    u.lineTo(10.5, 15);
    u.arcTo(QRectF(10.5, 9.5, 11, 11), 180, 180);
    u.lineTo(21.5, 4);
    smoothStroke(p, u, 3, Black);
    box(p, 7, 24, 18, 2, Black);
}

void drawUpRightArrow(QPainter &p)
{
    QPolygonF arrow;
    arrow << QPointF(-10, -2.5) << QPointF(2, -2.5) << QPointF(2, -7) << QPointF(10, 0) << QPointF(2, 7)
          << QPointF(2, 2.5) << QPointF(-10, 2.5);
    QTransform turn;
    turn.translate(16, 16);
    turn.rotate(-45);
    QPainterPath path;
    path.addPolygon(turn.map(arrow));
    path.closeSubpath();
    smoothFill(p, path, Blue, Navy);
}

void drawCircleFigure(QPainter &p)
{
    QPainterPath ring;
    ring.addEllipse(QPointF(16, 16), 11, 11);
    smoothFill(p, ring, White, Black);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(Maroon);
    p.drawEllipse(QPointF(16, 10), 2.5, 2.5);
    p.restore();
    QPainterPath figure;
    figure.moveTo(16, 13);
    figure.lineTo(16, 19);
    figure.moveTo(11, 15);
    figure.lineTo(21, 15);
    figure.moveTo(12, 24);
    figure.lineTo(16, 19);
    figure.lineTo(20, 24);
    smoothStroke(p, figure, 2, Maroon);
}

void drawForm(QPainter &p)
{
    outlined(p, 5, 5, 22, 22, White, Black);
    box(p, 6, 6, 20, 4, Navy);
    for (int y : {12, 18}) {
        box(p, 8, y + 2, 4, 1, Grey);
        outlined(p, 13, y, 11, 5, White, Black);
    }
    outlined(p, 8, 23, 3, 3, Silver, Black);
    outlined(p, 13, 23, 3, 3, Silver, Black);
}

void drawBulletColumns(QPainter &p)
{
    for (int column : {5, 17}) {
        for (int y : {7, 14, 21}) {
            box(p, column, y, 3, 3, Black);
            box(p, column + 5, y + 1, 5, 1, Navy);
        }
    }
}

void drawHook(QPainter &p)
{
    QPainterPath c;
    c.arcMoveTo(QRectF(8, 8, 16, 16), 45);
    c.arcTo(QRectF(8, 8, 16, 16), 45, 270);
    smoothStroke(p, c, 5, Teal);
}

void drawCurvedArrow(QPainter &p, bool back)
{
    // Drawn pointing left; the redo arrow is its mirror image.
    p.save();
    if (!back) {
        p.translate(PictureSize, 0);
        p.scale(-1, 1);
    }
    QPainterPath bow;
    bow.moveTo(10, 13);
    bow.lineTo(18, 13);
    bow.arcTo(QRectF(12, 13, 12, 12), 90, -180);
    bow.lineTo(13, 25);
    smoothStroke(p, bow, 3, Navy);
    QPainterPath head;
    head.moveTo(4, 13);
    head.lineTo(11, 7);
    head.lineTo(11, 19);
    head.closeSubpath();
    smoothFill(p, head, Navy, Navy);
    p.restore();
}

void drawMagnifier(QPainter &p)
{
    for (int y : {7, 11})
        box(p, 5, y, 22, 1, Grey);
    QPainterPath handle;
    handle.moveTo(19, 19);
    handle.lineTo(26, 26);
    smoothStroke(p, handle, 4, Maroon, Qt::RoundCap);
    QPainterPath lens;
    lens.addEllipse(QPointF(14, 14), 7, 7);
    smoothFill(p, lens, Cyan, Black);
    QPainterPath rim;
    rim.addEllipse(QPointF(14, 14), 7, 7);
    smoothStroke(p, rim, 2, Black);
}

void drawLineArrow(QPainter &p)
{
    for (int y = 6; y <= 26; y += 4)
        box(p, 14, y, y == 18 ? 13 : 11, y == 18 ? 2 : 1, y == 18 ? Black : Grey);
    QPolygonF arrow;
    arrow << QPointF(4, 16.5) << QPointF(8, 16.5) << QPointF(8, 13) << QPointF(12.5, 19) << QPointF(8, 25)
          << QPointF(8, 21.5) << QPointF(4, 21.5);
    QPainterPath path;
    path.addPolygon(arrow);
    path.closeSubpath();
    smoothFill(p, path, Blue, Navy);
}

void drawNumberedLines(QPainter &p)
{
    box(p, 4, 4, 9, 24, White);
    box(p, 13, 4, 1, 24, Grey);
    // Small digits 1, 2, 3 in three rows.
    box(p, 8, 6, 1, 5, Navy);
    box(p, 7, 7, 1, 1, Navy);
    box(p, 7, 11, 3, 1, Navy);
    box(p, 7, 14, 3, 1, Navy);
    box(p, 9, 15, 1, 1, Navy);
    box(p, 7, 16, 3, 1, Navy);
    box(p, 7, 17, 1, 2, Navy);
    box(p, 7, 19, 3, 1, Navy);
    box(p, 7, 22, 3, 1, Navy);
    box(p, 9, 23, 1, 4, Navy);
    box(p, 8, 24, 1, 1, Navy);
    box(p, 7, 26, 3, 1, Navy);
    for (int y : {8, 16, 24})
        box(p, 16, y, y == 16 ? 8 : 11, 1, Black);
}

void drawBrowserPage(QPainter &p)
{
    outlined(p, 4, 5, 24, 22, White, Black);
    box(p, 5, 6, 22, 4, Navy);
    box(p, 23, 7, 2, 2, White);
    QPainterPath globe;
    globe.addEllipse(QPointF(16, 18.5), 6.5, 6.5);
    smoothFill(p, globe, Cyan, Blue);
    QPainterPath meridians;
    meridians.addEllipse(QPointF(16, 18.5), 2.8, 6.5);
    meridians.moveTo(9.5, 18.5);
    meridians.lineTo(22.5, 18.5);
    smoothStroke(p, meridians, 1, Blue);
}

void drawGlyph(QPainter &p, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Blank:
        break;
    case Glyph::Landscape:
        drawLandscape(p);
        break;
    case Glyph::TitleBar:
        drawTitleBar(p);
        break;
    case Glyph::DashedRule:
        drawDashedRule(p);
        break;
    case Glyph::DottedDouble:
        drawDottedDouble(p);
        break;
    case Glyph::TextBlocks:
        drawTextBlocks(p);
        break;
    case Glyph::FacingBrackets:
        drawFacingBrackets(p);
        break;
    case Glyph::Header1:
        drawHeader(p, 6);
        break;
    case Glyph::Header2:
        drawHeader(p, 5);
        break;
    case Glyph::Header3:
        drawHeader(p, 4);
        break;
    case Glyph::Header4:
        drawHeader(p, 3);
        break;
    case Glyph::Header5:
        drawHeader(p, 2);
        break;
    case Glyph::Bold:
        drawBold(p);
        break;
    case Glyph::SlantedT:
        drawSlantedT(p);
        break;
    case Glyph::UnderlinedU:
        drawUnderlinedU(p);
        break;
    case Glyph::UpRightArrow:
        drawUpRightArrow(p);
        break;
    case Glyph::CircleFigure:
        drawCircleFigure(p);
        break;
    case Glyph::Form:
        drawForm(p);
        break;
    case Glyph::BulletColumns:
        drawBulletColumns(p);
        break;
    case Glyph::Hook:
        drawHook(p);
        break;
    case Glyph::UndoArrow:
        drawCurvedArrow(p, true);
        break;
    case Glyph::RedoArrow:
        drawCurvedArrow(p, false);
        break;
    case Glyph::Magnifier:
        drawMagnifier(p);
        break;
    case Glyph::LineArrow:
        drawLineArrow(p);
        break;
    case Glyph::NumberedLines:
        drawNumberedLines(p);
        break;
    case Glyph::BrowserPage:
        drawBrowserPage(p);
        break;
    }
}

} // namespace

QImage drawButtonPicture(Glyph glyph, Face face, qreal devicePixelRatio)
{
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const int side = int(std::ceil(PictureSize * ratio));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Silver);
    QPainter p(&image);
    drawFace(p, face);
    // Inside the edges only, and one pixel down and right while pressed, as a pushed-in face.
    p.setClipRect(2, 2, PictureSize - 4, PictureSize - 4);
    if (face == Face::Pressed)
        p.translate(1, 1);
    drawGlyph(p, glyph);
    return image;
}

struct ButtonPicture::Data {
    Glyph glyph;
    Face face;
    // Rendered images, keyed by the device pixel ratio in hundredths.
    mutable QHash<int, QImage> rendered;
};

ButtonPicture::ButtonPicture(Glyph glyph, Face face) : d_(new Data{glyph, face, {}}) {}

Glyph ButtonPicture::glyph() const
{
    return d_ ? d_->glyph : Glyph::Blank;
}

Face ButtonPicture::face() const
{
    return d_ ? d_->face : Face::Raised;
}

QImage ButtonPicture::image(qreal devicePixelRatio) const
{
    if (!d_)
        return {};
    const int key = qRound(devicePixelRatio * 100);
    auto it = d_->rendered.constFind(key);
    if (it == d_->rendered.constEnd())
        it = d_->rendered.insert(key, drawButtonPicture(d_->glyph, d_->face, devicePixelRatio));
    return *it;
}

ImageList::ImageList()
{
    // Pairs are numbered pressed then raised (odd, even), except the hook, whose raised
    // picture comes first. Numbers no button uses hold plain faces.
    struct Pair {
        int pressed;
        int raised;
        Glyph glyph;
    };
    const Pair pairs[] = {
        {3, 4, Glyph::UnderlinedU},      {9, 10, Glyph::CircleFigure}, {11, 12, Glyph::TextBlocks},
        {13, 14, Glyph::FacingBrackets}, {15, 16, Glyph::Form},        {17, 18, Glyph::BulletColumns},
        {19, 20, Glyph::Landscape},      {21, 22, Glyph::DashedRule},  {23, 24, Glyph::TitleBar},
        {25, 26, Glyph::DottedDouble},   {27, 28, Glyph::Header1},     {29, 30, Glyph::Header2},
        {31, 32, Glyph::Header3},        {33, 34, Glyph::Header4},     {35, 36, Glyph::Header5},
        {37, 38, Glyph::Bold},           {42, 41, Glyph::Hook},
    };
    constexpr int count = 42;
    images_.resize(count);
    for (const Pair &pair : pairs) {
        images_[pair.pressed - 1] = ButtonPicture(pair.glyph, Face::Pressed);
        images_[pair.raised - 1] = ButtonPicture(pair.glyph, Face::Raised);
    }
    for (int i = 0; i < count; ++i)
        if (images_[i].isNull())
            images_[i] = ButtonPicture(Glyph::Blank, (i + 1) % 2 ? Face::Pressed : Face::Raised);
}

ButtonPicture ImageList::ListImages(int index) const
{
    if (index < 1 || index > Count())
        return {};
    return images_[index - 1];
}

} // namespace quillet
