// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fixed tags of the HTML Editing menu and the toolbar as plain text: the one home of what
// each puts around the selection and of the bracketed form its menu caption shows.
#pragma once

#include "wrap.h"

#include <QString>

namespace quillet {

// The fixed tags of the HTML Editing menu and the toolbar.
enum class FixedTag {
    Center,
    Title,
    HorizontalRule,
    LineBreak,
    Paragraph,
    Header1,
    Header2,
    Header3,
    Header4,
    Header5,
    Bold,
    Italic,
    Underline,
};

// What a fixed tag puts in front of the selection and behind it: the one home of their text.
Wrap fixedTagWrap(FixedTag tag);
// The tag as the end of its menu item's caption shows it: "[<b></b>]", "[<hr>]".
QString fixedTagCaption(FixedTag tag);
// An element around the selection by its name: "<h1>" in front, "</h1>" behind.
Wrap elementAround(const QString &name);

} // namespace quillet
