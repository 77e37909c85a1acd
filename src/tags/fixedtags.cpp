// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fixed tags' text.
#include "fixedtags.h"

namespace quillet {

Wrap elementAround(const QString &name)
{
    return {QLatin1Char('<') + name + QLatin1Char('>'), QLatin1String("</") + name + QLatin1Char('>')};
}

namespace {

enum Place { Around, Behind };

struct TagRow {
    const char *element;
    Place place;
};

const TagRow tagTable[] = {
#define QUILLET_FIXED_TAG_ROW(name, element, place) {element, place},
    QUILLET_FIXED_TAGS(QUILLET_FIXED_TAG_ROW)
#undef QUILLET_FIXED_TAG_ROW
};

} // namespace

Wrap fixedTagWrap(FixedTag tag)
{
    const TagRow &row = tagTable[int(tag)];
    const QString name = QString::fromLatin1(row.element);
    // An element with no end tag goes behind the selection: selection<name>.
    if (row.place == Behind)
        return {QString(), QLatin1Char('<') + name + QLatin1Char('>')};
    return elementAround(name);
}

QString fixedTagCaption(FixedTag tag)
{
    const Wrap wrap = fixedTagWrap(tag);
    return QLatin1Char('[') + wrap.before + wrap.after + QLatin1Char(']');
}

} // namespace quillet
