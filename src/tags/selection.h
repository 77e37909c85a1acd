// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The selection primitive on the active document, and the fixed tag commands built on it.
// With no active document every call does nothing, silently.
#pragma once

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

// The fixed tags of the HTML Editing menu and the toolbar.
enum class FixedTag {
    Center,
    Title,
    HorizontalRule,
    LineBreak,
    Paragraph,
    Header1,
    Header2,
    Header3,
    Header4,
    Header5,
    Bold,
    Italic,
    Underline,
};

// What a fixed tag puts in front of the selection and behind it: the one home of their text.
Wrap fixedTagWrap(FixedTag tag);
// The tag as the end of its menu item's caption shows it: "[<b></b>]", "[<hr>]".
QString fixedTagCaption(FixedTag tag);
void PutFixedTag(MdiHost &host, FixedTag tag);

void TagParagraph(MdiHost &host);
void TagRule(MdiHost &host);
void TagLineBreak(MdiHost &host);
void TagBold(MdiHost &host);
void TagItalic(MdiHost &host);
void TagUnderline(MdiHost &host);
void TagTitle(MdiHost &host);
void TagCenter(MdiHost &host);
// Any header element by its name ("h1").
void TagHeader(MdiHost &host, const QString &name);

} // namespace quillet
