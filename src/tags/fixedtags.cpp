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

// An element with no end tag, put behind the selection: selection<name>.
Wrap behind(const char *name)
{
    return {QString(), QLatin1Char('<') + QLatin1String(name) + QLatin1Char('>')};
}

Wrap around(const char *name)
{
    return elementAround(QString::fromLatin1(name));
}

} // namespace

Wrap fixedTagWrap(FixedTag tag)
{
    switch (tag) {
    case FixedTag::Center:
        return around("center");
    case FixedTag::Title:
        return around("title");
    case FixedTag::HorizontalRule:
        return behind("hr");
    case FixedTag::LineBreak:
        return behind("br");
    case FixedTag::Paragraph:
        return behind("p");
    case FixedTag::Header1:
        return around("h1");
    case FixedTag::Header2:
        return around("h2");
    case FixedTag::Header3:
        return around("h3");
    case FixedTag::Header4:
        return around("h4");
    case FixedTag::Header5:
        return around("h5");
    case FixedTag::Bold:
        return around("b");
    case FixedTag::Italic:
        return around("i");
    case FixedTag::Underline:
        break;
    }
    return around("u");
}

QString fixedTagCaption(FixedTag tag)
{
    const Wrap wrap = fixedTagWrap(tag);
    return QLatin1Char('[') + wrap.before + wrap.after + QLatin1Char(']');
}

} // namespace quillet
