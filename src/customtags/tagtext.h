// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags as stored text: where a slot lives in the settings file, and how a
// selected-text tag comes apart into the text in front of and behind the selection.
#pragma once

#include "settings/settingskeys.h"
#include "tags/wrap.h"

#include <QString>

namespace quillet {

// Slots run from 1 to 15 in each of the two sections (NormTagKeys, AbnormTagKeys).
constexpr int CustomTagSlots = CustomTagCount;

// The key of a slot: "Tag" followed by the number, without leading zeros.
QString TagKey(int slot);

// True for a slot that a list shows (1 to 15).
constexpr bool isTagSlot(int slot)
{
    return NormTagKeys.holds(slot);
}

// Splits a selected-text tag after its first ">": the opening tag goes in front of the
// selection, the rest behind it. Without any ">" everything goes behind.
Wrap SplitSelectedTextTag(const QString &tag);

// The settings file holds one line per value: each line break (CR LF, CR or LF) in a typed or
// pasted tag becomes one space, which HTML reads the same way.
QString OneLineTag(const QString &text);

} // namespace quillet
