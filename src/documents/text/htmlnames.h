// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The names that typing HTML is completed with, read from htmlnames.txt (built into the
// program): the elements of the HTML standard, the attributes of each element and of every
// element, and the named character references.
#pragma once

#include <QStringList>
#include <QStringView>

namespace quillet {

namespace HtmlNames {

enum class Kind { Element, Attribute, Reference };

// The names of kind that start with prefix, alphabetical: elements and attributes matched
// without regard to case, character references (whose case tells them apart) with it. For
// attributes, element's own and those of every element.
QStringList starting(Kind kind, QStringView prefix, QStringView element = {});

// Every element, every attribute of element (its own and those of every element), every
// character reference (without '&' and ';'), alphabetical.
const QStringList &elements();
QStringList attributes(QStringView element);
const QStringList &references();

// Whether c may go on in a name of kind ('-' in attributes, digits in all).
bool continuesName(Kind kind, QChar c);

} // namespace HtmlNames

} // namespace quillet
