// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's launch: one modal dialog in five modes, created on first use and
// afterwards only hidden, then the mode's generator on OK.
#pragma once

#include "builderresults.h"

namespace quillet {

class MdiHost;
struct SettingsStore;
class TagBuilderDialog;

enum class BuilderMode { Link, InlineGraphic, List, Form, DocumentSetup };

class TagBuilder {
public:
    TagBuilder(MdiHost &host, SettingsStore &settings, BuilderResults &results);
    ~TagBuilder();

    void OpenTagBuilder(BuilderMode mode);

    // The dialog, once it exists (for tests).
    TagBuilderDialog *dialog() const { return dialog_; }

private:
    MdiHost &host_;
    SettingsStore &settings_;
    BuilderResults &results_;
    TagBuilderDialog *dialog_ = nullptr;
};

} // namespace quillet
