// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every command that a menu item, a key or a toolbar button runs, each with its one row: its
// handler and what the program shows of it (its menu item's name, caption and key in each menu
// bar, its keys that no menu claims, its toolbar button's pictures and hint). The menu bars
// (menus.cpp) and the toolbar (toolbar.cpp) only place commands, and MainWindow::run finds the
// command's row and runs its handler. A new command is a name below and its row in
// commandItems() (commands.cpp), placed in a menu or on the toolbar when it shows there; the
// README's keyboard map, the help file and the man page name its keys.
#pragma once

#include "buttonpictures.h"
#include "tags/selection.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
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
    // One command per fixed tag, named as its tag (Command::Bold puts FixedTag::Bold in).
#define QUILLET_FIXED_TAG_COMMAND(name, element, place) name,
    QUILLET_FIXED_TAGS(QUILLET_FIXED_TAG_COMMAND)
#undef QUILLET_FIXED_TAG_COMMAND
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
    Replace,
    FindNext,
    FindPrevious,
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

struct CommandItem;

// What a handler is given: the main window, its active document window (nullptr when none is
// active) and the command's own row.
struct CommandCall {
    MainWindow &window;
    DocumentWindow *doc;
    const CommandItem &row;
};

// The two menu bars: the main window's, shown while no document window is active, and the
// document window's.
enum class MenuBar { Main, Document };

// A key no menu claims: its action's object name and the key as portable text.
struct OwnKey {
    const char *name = nullptr;
    const char *key = nullptr;
};

// Where a command's keys of its own (those no menu claims) work.
enum class KeyPlace {
    None,
    // Wherever the main window has the focus, with either menu bar.
    MainWindow,
    // Wherever the focus is inside a document window; they run its slot (documentSlot).
    DocumentWindow,
    // In the text box and the find bar's fields, which take them before any shortcut can;
    // textBoxKeys gives them.
    TextBox,
};

// Where a toolbar button's picture comes from: a number in ImageList1, a hidden image control,
// or, when it has neither, a picture drawn for the button itself.
struct PictureSource {
    int index = 0;
    const char *control = nullptr;
    Glyph glyph = Glyph::Blank;
};

struct CommandItem {
    Command command = Command::None;
    void (*run)(const CommandCall &call) = nullptr;
    // True for a command that does nothing while no document window is active.
    bool needsDocument = false;
    // Whether it reads or changes the active document's text, so that a load under way into it
    // is finished first. Moving about, zooming, the line numbers, the windows, help and opening
    // others go on while the text goes in.
    bool wholeText = true;
    // Its menu item's object name ("mnuBold"); "" when no menu has it.
    const char *name = "";
    // Its caption: a menu item's is marked for translation in the context "Menus" (a fixed tag
    // command's tag follows it, see menuCaption). The toolbar button's name for screen readers
    // is the caption without its '&' and trailing spaces.
    const char *caption = "";
    // Its key in the main window's menu bar and in the document window's (portable text, "" for
    // none); a menu bar shows the key of its own that its items' commands have.
    const char *mainKey = "";
    const char *documentKey = "";
    // Its keys that no menu claims, and where they work.
    KeyPlace keyPlace = KeyPlace::None;
    std::array<OwnKey, 2> ownKeys{};
    // The text box's keys for the command (KeyPlace::TextBox), where the text box keeps them.
    QList<QKeySequence> (*textBoxKeys)() = nullptr;
    // What the document window does on the command (KeyPlace::DocumentWindow).
    void (DocumentWindow::*documentSlot)() = nullptr;
    // Its toolbar button: object name (nullptr for none), pressed and raised pictures, and the
    // hint the status bar shows over it, marked for translation in the context "Toolbar".
    const char *button = nullptr;
    PictureSource pressed;
    PictureSource raised;
    const char *hint = nullptr;

    const char *key(MenuBar bar) const { return bar == MenuBar::Main ? mainKey : documentKey; }
    // The caption without its '&' and trailing spaces: "Header 2" for "H&eader 2   ".
    QString plainCaption() const;
};

// One row per command (all but Command::None).
const std::vector<CommandItem> &commandItems();
// The row of command; nullptr for Command::None.
const CommandItem *commandItem(Command command);
// Whether command's handler finishes a load under way into the active document first.
bool needsWholeText(Command command);
// A fixed tag command's tag: what it puts in and what its menu caption shows in brackets.
std::optional<FixedTag> fixedTagOf(Command command);

} // namespace quillet
