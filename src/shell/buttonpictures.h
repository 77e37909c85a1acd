// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar's button pictures: 32 x 32 grey button faces with a glyph, raised or pressed,
// drawn in code from the sixteen-colour palette, and the image list ImageList1 that numbers
// them from 1. Each picture is rendered for the device pixel ratio it is shown at, so it stays
// crisp on high-dpi screens.
#pragma once

#include <QImage>
#include <QSharedPointer>
#include <vector>

namespace quillet {

enum class Glyph {
    Blank,
    Landscape,      // a landscape with a magenta wedge
    TitleBar,       // a black bar along the top of a page
    DashedRule,     // a dashed line across the middle
    DottedDouble,   // a dotted double line at the bottom
    TextBlocks,     // two blocks of text lines
    FacingBrackets, // two brackets facing the middle
    Header1,        // the heaviest H
    Header2,
    Header3,
    Header4,
    Header5,       // the thinnest H
    Bold,          // B
    SlantedT,      // a slanted T
    UnderlinedU,   // U over a bar
    UpRightArrow,  // a thick arrow pointing up and right
    CircleFigure,  // a circle with a figure
    Form,          // a form with a title bar and small boxes
    BulletColumns, // two columns of bullets
    Hook,          // a thick C-shaped hook
    // The fifth group's pictures; ImageList1 does not hold them.
    UndoArrow,     // an arrow curving back to the left
    RedoArrow,     // an arrow curving on to the right
    Magnifier,     // a magnifying glass over a line of text
    LineArrow,     // lines of text with an arrow pointing at one
    NumberedLines, // a column of numbers beside lines of text
    BrowserPage,   // a browser window with a globe
};

enum class Face { Raised, Pressed };

// The size of every picture in device-independent pixels.
constexpr int PictureSize = 32;

// Draws one picture at the given device pixel ratio: the image has PictureSize * ratio pixels
// a side and carries the ratio, so it paints at PictureSize logical pixels.
QImage drawButtonPicture(Glyph glyph, Face face, qreal devicePixelRatio);

// One picture. Copies share the picture, as handles do: two ButtonPictures are equal when they
// are the same picture, not merely alike.
class ButtonPicture {
public:
    ButtonPicture() = default;
    ButtonPicture(Glyph glyph, Face face);

    bool isNull() const { return !d_; }
    Glyph glyph() const;
    Face face() const;
    // The picture rendered at this ratio; rendered once per ratio and kept.
    QImage image(qreal devicePixelRatio) const;

    friend bool operator==(const ButtonPicture &a, const ButtonPicture &b) { return a.d_ == b.d_; }
    friend bool operator!=(const ButtonPicture &a, const ButtonPicture &b) { return a.d_ != b.d_; }

private:
    struct Data;
    QSharedPointer<Data> d_;
};

// ImageList1: the toolbar's pictures, numbered from 1.
class ImageList {
public:
    ImageList();
    int Count() const { return int(images_.size()); }
    // The picture numbered index (1 to Count()); a null picture outside that range.
    ButtonPicture ListImages(int index) const;

private:
    std::vector<ButtonPicture> images_;
};

} // namespace quillet
