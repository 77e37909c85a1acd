// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fixed tags of the HTML Editing menu and the toolbar as plain text: the one home of what
// each puts around the selection and of the bracketed form its menu caption shows.
#pragma once

#include "wrap.h"

#include <QString>

namespace quillet {

// The fixed tags of the HTML Editing menu and the toolbar, in the menu's order, as one list:
// X(name, element, place) for each, where place is Around (the element around the selection)
// or Behind (an element without an end tag, behind the selection). The tag commands are made
// from the same list.
#define QUILLET_FIXED_TAGS(X)                                                                      \
    X(Center, "center", Around)                                                                    \
    X(Title, "title", Around)                                                                      \
    X(HorizontalRule, "hr", Behind)                                                                \
    X(LineBreak, "br", Behind)                                                                     \
    X(Paragraph, "p", Behind)                                                                      \
    X(Header1, "h1", Around)                                                                       \
    X(Header2, "h2", Around)                                                                       \
    X(Header3, "h3", Around)                                                                       \
    X(Header4, "h4", Around)                                                                       \
    X(Header5, "h5", Around)                                                                       \
    X(Bold, "b", Around)                                                                           \
    X(Italic, "i", Around)                                                                         \
    X(Underline, "u", Around)

enum class FixedTag {
#define QUILLET_FIXED_TAG_NAME(name, element, place) name,
    QUILLET_FIXED_TAGS(QUILLET_FIXED_TAG_NAME)
#undef QUILLET_FIXED_TAG_NAME
};

// What a fixed tag puts in front of the selection and behind it: the one home of their text.
Wrap fixedTagWrap(FixedTag tag);
// The tag as the end of its menu item's caption shows it: "[<b></b>]", "[<hr>]".
QString fixedTagCaption(FixedTag tag);
// An element around the selection by its name: "<h1>" in front, "</h1>" behind.
Wrap elementAround(const QString &name);

} // namespace quillet
