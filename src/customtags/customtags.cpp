// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags.
#include "customtags.h"

namespace quillet {

CustomTags::CustomTags(MdiHost &host, SettingsStore &settings, CustomTagState &state)
    : host_(host), settings_(settings), state_(state)
{
}

void CustomTags::showWindow() {}

} // namespace quillet
