// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every command that a menu item, a key or a toolbar button runs, and the registry that holds
// each command's handler. The menus, the text box's pop-up menu (the document bar's HTML
// Editing menu), the keys and the toolbar name commands; MainWindow::run finds the command's
// row in commandTable() (commands.cpp) and runs its handler. A new command is a name below,
// its row with the handler, and the row that offers it: a menu item or key (menus.cpp) or a
// toolbar button (toolbar.cpp).
#pragma once

#include "tags/selection.h"

#include <optional>
#include <vector>

namespace quillet {

class DocumentWindow;
class MainWindow;

enum class Command {
    None,
    NewFile,
    MainLoadFile,
    DocLoadFile,
    SaveFile,
    SaveFileAs,
    MainOptions,
    DocOptions,
    Quit,
    Cut,
    Copy,
    Paste,
    DocumentSetup,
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
    Forms,
    Lists,
    InternetFunction,
    InlineGraphic,
    CustomTags,
    Cascade,
    Tile,
    ArrangeIcons,
    Contents,
    About,
    // The program's own commands, on the fifth group of buttons and on keys no menu claims.
    Undo,
    Redo,
    Find,
    GoToLine,
    LineNumbers,
    PreviewInBrowser,
    ZoomIn,
    ZoomOut,
    ZoomReset,
    ReopenClosed,
    NextProblem,
    PreviousProblem,
    FirstProblem,
    CheckHtml,
    NewPage,
    RecentDocuments,
    PartnerTag,
};

struct CommandRow;

// What a handler is given: the main window, its active document window (nullptr when none is
// active) and the command's own row.
struct CommandCall {
    MainWindow &window;
    DocumentWindow *doc;
    const CommandRow &row;
};

struct CommandRow {
    Command command;
    // True for a command that does nothing while no document window is active.
    bool needsDocument;
    void (*run)(const CommandCall &call);
    // A fixed tag command's tag: what it puts in and what its menu caption shows in brackets.
    std::optional<FixedTag> tag = std::nullopt;
};

// One row per command (all but Command::None).
const std::vector<CommandRow> &commandTable();
// The row of command; nullptr for Command::None.
const CommandRow *findCommand(Command command);
// Whether command reads or changes the active document's text, so that a load under way into
// it is finished first. Moving about, zooming, the line numbers, the windows, help and opening
// others go on while the text goes in.
bool needsWholeText(Command command);

} // namespace quillet
