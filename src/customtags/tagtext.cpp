// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags as stored text.
#include "tagtext.h"

namespace quillet {

QString TagKey(int slot)
{
    return NormTagKeys.name(slot);
}

Wrap SplitSelectedTextTag(const QString &tag)
{
    const qsizetype cut = tag.indexOf(QLatin1Char('>')) + 1;
    return {tag.left(cut), tag.mid(cut)};
}

QString OneLineTag(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

} // namespace quillet
