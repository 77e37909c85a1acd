// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The window icon of a document window: the program icon, with a round mark in its lower
// right corner while the window's text differs from what was last loaded or saved.
#pragma once

#include <QIcon>

class QTextDocument;

namespace quillet {

class DocumentWindow;

// The program icon with the mark.
QIcon modifiedDocumentIcon();
// The icon window shows for modified (in its title bar and in the Window menu).
QIcon documentIcon(bool modified);
// Keeps window's icon following its text's modified state from now on.
void showModifiedInIcon(DocumentWindow *window);

} // namespace quillet
