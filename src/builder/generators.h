// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML the tag builder writes, as pure functions of its results: each generator gives the
// text to put in front of and behind the selection, or nothing when its choice is unset.
// User text goes in verbatim; no line breaks are added.
#pragma once

#include "builderresults.h"
#include "tags/wrap.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quillet {

// The address from protocol, server, directory and file, joined with nothing between them;
// the protocol "None" stands for no protocol.
QString ComposeURL(const BuilderResults &r);

// The seven colour names in the order the colour lists show them.
QStringList ColourNames();
// The colour code of a colour name ("" for "None - Default"); nullopt for any other text.
std::optional<QString> ColourTable(const QString &name);

std::optional<Wrap> TagLink(const BuilderResults &r);
// Updates ListTag from ListType, for every action.
std::optional<Wrap> TagList(BuilderResults &r);
// Updates FormMethod on a form start.
std::optional<Wrap> TagForm(BuilderResults &r);
std::optional<Wrap> TagImage(const BuilderResults &r);
std::optional<Wrap> TagBody(const BuilderResults &r);

} // namespace quillet
