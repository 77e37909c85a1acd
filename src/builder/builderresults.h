// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's results: written by its OK, read by the generators, kept for the
// whole run. A choice of 0 is unset: it is no option's code, so it selects no generator
// branch; an unset text is empty.
#pragma once

#include <QString>
#include <cstdint>

namespace quillet {

inline constexpr int Unset = 0;

struct BuilderResults {
    std::int16_t DialogCancelled = 0;
    QString URLProtocol, URLServer, URLDirectory, URLFile;
    int ListAction = Unset, ListType = Unset;
    QString ListTag;
    int FormAction = Unset;
    QString FormMethod;
    int ElementType = Unset;
    QString ElementName, ElementValue, TextAreaRows, TextAreaCols;
    QString AltText;
    int BorderChoice = Unset;
    int BackgroundKind = Unset;
    QString BackgroundColor, TextColor, LinkColor, VisitedLinkColor;
};

} // namespace quillet
