// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's launch.
#include "tagbuilder.h"

namespace quillet {

TagBuilder::TagBuilder(MdiHost &host, SettingsStore &settings, BuilderResults &results)
    : host_(host), settings_(settings), results_(results)
{
}

TagBuilder::~TagBuilder() = default;

void TagBuilder::OpenTagBuilder(BuilderMode) {}

} // namespace quillet
