// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every command that a menu item or a toolbar button runs.
#pragma once

namespace quillet {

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
};

} // namespace quillet
