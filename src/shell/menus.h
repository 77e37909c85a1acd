// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The two menu bars as data: the main window's, shown while no document window is active,
// and the document window's. Each row is one item; depth gives the nesting. An item's name,
// caption and key are its command's (commandItems); the bars only place the commands.
#pragma once

#include "commands.h"

#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace quillet {

class DocumentWindow;

struct MenuItem {
    int depth;            // 0: a menu of the bar; 1: its item; 2: an item of a submenu
    const char *name;     // the item's name, kept as the QAction's object name
    const char *caption;  // "-" is a separator; a fixed tag command's tag follows (menuCaption)
    const char *shortcut; // portable key text, "" for none
    Command command;      // None for menus, submenus and separators
};

const std::vector<MenuItem> &mainMenuTable();
const std::vector<MenuItem> &documentMenuTable();

// Keys of the program's own commands, which no menu claims and the main window holds; each row
// is one key (depth 0). Find and go to line are the document window's own, so they are not here.
const std::vector<MenuItem> &extraKeyTable();

// One action per row of extraKeyTable, owned by parent and active wherever parent's window has
// the focus; each runs handler with its command.
QList<QAction *> buildKeyActions(const std::vector<MenuItem> &table, QWidget *parent,
                                 const std::function<void(Command)> &handler);

// The document window's own keys (KeyPlace::DocumentWindow), each an action of window that
// works wherever the focus is inside it and runs its slot.
void addDocumentKeys(DocumentWindow &window);

// The caption an item shows: its own, and for a fixed tag command the tag in brackets after it.
QString menuCaption(const MenuItem &item);

// Builds the menus of a table; each item runs handler with its command. The menus are
// owned by parent.
QList<QMenu *> buildMenus(const std::vector<MenuItem> &table, QWidget *parent,
                          const std::function<void(Command)> &handler);

} // namespace quillet
