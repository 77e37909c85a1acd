// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's results: written by its OK, read by the generators, kept for the
// whole run. A choice of 0 is unset and selects no generator branch.
#pragma once

#include <QString>
#include <cstdint>

namespace quillet {

struct BuilderResults {
    std::int16_t DialogCancelled = 0;
    QString URLProtocol, URLServer, URLDirectory, URLFile;
    int ListAction = 0, ListType = 0;
    QString ListTag;
    int FormAction = 0;
    QString FormMethod;
    int ElementType = 0;
    QString ElementName, ElementValue, TextAreaRows, TextAreaCols;
    QString AltText;
    int BorderChoice = 0;
    int BackgroundKind = 0;
    QString BackgroundColor, TextColor, LinkColor, VisitedLinkColor;
};

} // namespace quillet
