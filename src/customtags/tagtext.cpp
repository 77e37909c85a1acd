// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags as stored text.
#include "tagtext.h"

namespace quillet {

QString TagKey(int slot) { return QStringLiteral("Tag") + QString::number(slot); }

Wrap SplitSelectedTextTag(const QString &tag)
{
    const qsizetype cut = tag.indexOf(QLatin1Char('>')) + 1;
    return {tag.left(cut), tag.mid(cut)};
}

} // namespace quillet
