// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The selection primitive on the active document, and the fixed tag commands built on it.
// With no active document every call does nothing, silently.
#pragma once

#include "fixedtags.h"
#include "wrap.h"

#include <QString>
#include <optional>

namespace quillet {

class MdiHost;

// The selected text of the active document, with line breaks as "\n"; nullopt with none.
std::optional<QString> SelectedText(const MdiHost &host);
// Replaces the selection (or inserts at the caret); the caret then stands after the text.
bool ReplaceSelection(MdiHost &host, const QString &text);
// Puts before in front of the selection and after behind it in one edit; afterwards nothing
// is selected and the caret stands after the inserted text.
bool WrapSelection(MdiHost &host, const QString &before, const QString &after);
bool WrapSelection(MdiHost &host, const Wrap &wrap);

// Puts a fixed tag's text (fixedtags.h) around the selection.
void PutFixedTag(MdiHost &host, FixedTag tag);

} // namespace quillet
