// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The command registry: each command beside its handler.
#include "commands.h"

#include "aboutbox.h"
#include "appstate.h"
#include "help.h"
#include "mainwindow.h"
#include "builder/tagbuilder.h"
#include "customtags/customtags.h"
#include "documents/window/documentwindow.h"
#include "documents/files/fileops.h"
#include "documents/window/htmlchecker.h"
#include "documents/window/htmledit.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>

namespace quillet {

namespace {

using Call = const CommandCall &;

constexpr bool Always = false;
constexpr bool WithDocument = true;

// Every fixed tag command: its row's tag around the selection.
void putTag(Call call)
{
    PutFixedTag(call.window, *call.row.tag);
}

} // namespace

const std::vector<CommandRow> &commandTable()
{
    // The handlers reach into the main window, whose friend this is.
    static const std::vector<CommandRow> table = {
        {Command::NewFile, Always, [](Call c) { c.window.newDocument(); }},
        {Command::MainLoadFile, Always, [](Call c) { c.window.files_->mainLoadFile(); }},
        {Command::DocLoadFile, WithDocument, [](Call c) { c.window.files_->documentLoadFile(*c.doc); }},
        {Command::SaveFile, WithDocument, [](Call c) { c.window.files_->documentSaveFile(*c.doc); }},
        {Command::SaveFileAs, WithDocument, [](Call c) { c.window.files_->documentSaveFileAs(*c.doc); }},
        {Command::MainOptions, Always, [](Call c) { c.window.ShowOptions(false); }},
        {Command::DocOptions, Always, [](Call c) { c.window.ShowOptions(true); }},
        {Command::Quit, Always, [](Call c) { c.window.ConfirmQuit(); }},
        {Command::Cut, Always,
         [](Call c) {
             if (const auto s = SelectedText(c.window)) {
                 QGuiApplication::clipboard()->setText(*s);
                 ReplaceSelection(c.window, QString());
             }
         }},
        {Command::Copy, Always,
         [](Call c) {
             if (const auto s = SelectedText(c.window))
                 QGuiApplication::clipboard()->setText(*s);
         }},
        {Command::Paste, Always,
         [](Call c) { ReplaceSelection(c.window, QGuiApplication::clipboard()->text()); }},
        {Command::DocumentSetup, Always,
         [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::DocumentSetup); }},
        {Command::Center, Always, putTag, FixedTag::Center},
        {Command::Title, Always, putTag, FixedTag::Title},
        {Command::HorizontalRule, Always, putTag, FixedTag::HorizontalRule},
        {Command::LineBreak, Always, putTag, FixedTag::LineBreak},
        {Command::Paragraph, Always, putTag, FixedTag::Paragraph},
        {Command::Header1, Always, putTag, FixedTag::Header1},
        {Command::Header2, Always, putTag, FixedTag::Header2},
        {Command::Header3, Always, putTag, FixedTag::Header3},
        {Command::Header4, Always, putTag, FixedTag::Header4},
        {Command::Header5, Always, putTag, FixedTag::Header5},
        {Command::Bold, Always, putTag, FixedTag::Bold},
        {Command::Italic, Always, putTag, FixedTag::Italic},
        {Command::Underline, Always, putTag, FixedTag::Underline},
        {Command::Forms, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::Form); }},
        {Command::Lists, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::List); }},
        {Command::InternetFunction, Always,
         [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::Link); }},
        {Command::InlineGraphic, Always,
         [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::InlineGraphic); }},
        {Command::CustomTags, Always, [](Call c) { c.window.customTags_->showWindow(); }},
        {Command::Cascade, Always, [](Call c) { c.window.cascadeDocuments(); }},
        {Command::Tile, Always, [](Call c) { c.window.tileDocuments(); }},
        {Command::ArrangeIcons, Always, [](Call c) { c.window.arrangeIcons(); }},
        {Command::Contents, Always, [](Call c) { showHelp(c.window.state_, &c.window); }},
        {Command::About, Always, [](Call c) { showAboutBox(c.window.state_, &c.window); }},
        {Command::Undo, WithDocument, [](Call c) { c.doc->txtEdit->undo(); }},
        {Command::Redo, WithDocument, [](Call c) { c.doc->txtEdit->redo(); }},
        {Command::Find, WithDocument, [](Call c) { c.doc->openFindBar(); }},
        {Command::GoToLine, WithDocument, [](Call c) { c.doc->goToLine(); }},
        {Command::LineNumbers, WithDocument, [](Call c) { c.window.toggleLineNumbers(); }},
        {Command::PreviewInBrowser, WithDocument, [](Call c) { c.window.previewInBrowser(*c.doc); }},
        {Command::ZoomIn, WithDocument, [](Call c) { c.doc->txtEdit->zoomBy(1); }},
        {Command::ZoomOut, WithDocument, [](Call c) { c.doc->txtEdit->zoomBy(-1); }},
        {Command::ZoomReset, WithDocument, [](Call c) { c.doc->txtEdit->resetZoom(); }},
        {Command::ReopenClosed, Always, [](Call c) { c.window.reopenClosed(); }},
        {Command::NextProblem, WithDocument,
         [](Call c) { c.doc->htmlChecker()->goToProblem(true, c.window.dialogParent()); }},
        {Command::PreviousProblem, WithDocument,
         [](Call c) { c.doc->htmlChecker()->goToProblem(false, c.window.dialogParent()); }},
        {Command::FirstProblem, WithDocument,
         [](Call c) { c.doc->htmlChecker()->goToFirstProblem(c.window.dialogParent()); }},
        {Command::CheckHtml, Always, [](Call c) { c.window.toggleHtmlCheck(); }},
        {Command::NewPage, Always, [](Call c) { NewPageWindow(c.window, c.window.state_.display); }},
        {Command::RecentDocuments, Always, [](Call c) { c.window.showRecentDocuments(); }},
        {Command::PartnerTag, WithDocument, [](Call c) { c.doc->txtEdit->goToPartner(); }},
    };
    return table;
}

bool needsWholeText(Command command)
{
    switch (command) {
    case Command::None:
    case Command::NewFile:
    case Command::MainLoadFile:
    case Command::DocLoadFile:
    case Command::MainOptions:
    case Command::DocOptions:
    case Command::Quit:
    case Command::Copy:
    case Command::Cascade:
    case Command::Tile:
    case Command::ArrangeIcons:
    case Command::Contents:
    case Command::About:
    case Command::Find:
    case Command::GoToLine:
    case Command::LineNumbers:
    case Command::ZoomIn:
    case Command::ZoomOut:
    case Command::ZoomReset:
    case Command::ReopenClosed:
    case Command::RecentDocuments:
        return false;
    default:
        return true;
    }
}

const CommandRow *findCommand(Command command)
{
    const std::vector<CommandRow> &table = commandTable();
    const auto row = std::find_if(table.begin(), table.end(),
                                  [command](const CommandRow &r) { return r.command == command; });
    return row == table.end() ? nullptr : &*row;
}

} // namespace quillet
