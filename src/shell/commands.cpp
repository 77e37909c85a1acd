// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The commands' rows: each command beside its handler, its menu item, its keys and its button.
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

// Every fixed tag command: its tag around the selection.
void putTag(Call call)
{
    PutFixedTag(call.window, *fixedTagOf(call.row.command));
}

// Every command of the document window's own: the slot its row names.
void documentOwn(Call call)
{
    if (call.row.documentSlot)
        (call.doc->*call.row.documentSlot)();
}

constexpr PictureSource list(int index)
{
    return {index, nullptr};
}
constexpr PictureSource control(const char *name)
{
    return {0, name};
}
constexpr PictureSource drawn(Glyph glyph)
{
    return {0, nullptr, glyph};
}

// A row, written as its handler followed by what shows it.
struct Row : CommandItem {
    Row(Command command, bool needsDocument, void (*run)(Call call))
    {
        this->command = command;
        this->needsDocument = needsDocument;
        this->run = run;
    }
    // Its menu item's name and caption, and its key in each menu bar.
    Row &&menu(const char *name, const char *caption, const char *mainKey, const char *documentKey) &&
    {
        this->name = name;
        this->caption = caption;
        this->mainKey = mainKey;
        this->documentKey = documentKey;
        return std::move(*this);
    }
    // Its caption where no menu shows it, and its keys that no menu claims.
    Row &&keys(const char *caption, KeyPlace place, OwnKey first = {}, OwnKey second = {}) &&
    {
        this->caption = caption;
        keyPlace = place;
        ownKeys = {first, second};
        return std::move(*this);
    }
    // A document window's own command on its key: the slot the key and the handler run.
    Row &&ownDocumentKey(const char *caption, void (DocumentWindow::*slot)(), OwnKey key) &&
    {
        documentSlot = slot;
        return std::move(*this).keys(caption, KeyPlace::DocumentWindow, key);
    }
    // Its button on the toolbar.
    Row &&onToolbar(const char *name, PictureSource pressed, PictureSource raised, const char *hint) &&
    {
        button = name;
        this->pressed = pressed;
        this->raised = raised;
        this->hint = hint;
        return std::move(*this);
    }
    // Its keys are the text box's own.
    Row &&textBox(const char *caption, QList<QKeySequence> (*keys)()) &&
    {
        textBoxKeys = keys;
        return std::move(*this).keys(caption, KeyPlace::TextBox);
    }
    // It goes on while a load into the active document is under way.
    Row &&whileLoading() &&
    {
        wholeText = false;
        return std::move(*this);
    }
};

} // namespace

QString CommandItem::plainCaption() const
{
    QString plain = QString::fromUtf8(caption).remove(QLatin1Char('&'));
    while (plain.endsWith(QLatin1Char(' ')))
        plain.chop(1);
    return plain;
}

const std::vector<CommandItem> &commandItems()
{
    using K = KeyPlace;
    // The handlers reach into the main window, whose friend this is.
    static const std::vector<CommandItem> table = {
        Row(Command::NewFile, Always, [](Call c) { c.window.newDocument(); })
            .menu("mnuNewF", QT_TRANSLATE_NOOP("Menus", "&New File"), "Ctrl+N", "")
            .whileLoading(),
        Row(Command::MainLoadFile, Always, [](Call c) { c.window.files_->mainLoadFile(); })
            .menu("mnuLoadF", QT_TRANSLATE_NOOP("Menus", "&Load File"), "Ctrl+L", "")
            .whileLoading(),
        Row(Command::DocLoadFile, WithDocument, [](Call c) { c.window.files_->documentLoadFile(*c.doc); })
            .menu("mnuLoadF", QT_TRANSLATE_NOOP("Menus", "&Load File"), "", "Ctrl+O")
            .whileLoading(),
        Row(Command::SaveFile, WithDocument, [](Call c) { c.window.files_->documentSaveFile(*c.doc); })
            .menu("mnuSaveFile", QT_TRANSLATE_NOOP("Menus", "&Save File"), "", "Ctrl+S"),
        Row(Command::SaveFileAs, WithDocument, [](Call c) { c.window.files_->documentSaveFileAs(*c.doc); })
            .menu("mnuSaveFileAs", QT_TRANSLATE_NOOP("Menus", "S&ave File As"), "", ""),
        Row(Command::MainOptions, Always, [](Call c) { c.window.ShowOptions(false); })
            .menu("mnuOptions", QT_TRANSLATE_NOOP("Menus", "&Options"), "Ctrl+Y", "")
            .whileLoading(),
        Row(Command::DocOptions, Always, [](Call c) { c.window.ShowOptions(true); })
            .menu("mnuOptions", QT_TRANSLATE_NOOP("Menus", "&Options"), "", "Ctrl+Y")
            .whileLoading(),
        Row(Command::Quit, Always, [](Call c) { c.window.ConfirmQuit(); })
            .menu("mnuQuit", QT_TRANSLATE_NOOP("Menus", "&Quit"), "Ctrl+Q", "Ctrl+Q")
            .whileLoading(),
        Row(Command::Cut, Always,
            [](Call c) {
                if (const auto s = SelectedText(c.window)) {
                    QGuiApplication::clipboard()->setText(*s);
                    ReplaceSelection(c.window, QString());
                }
            })
            .menu("mnuCut", QT_TRANSLATE_NOOP("Menus", "&Cut"), "", "Ctrl+X"),
        Row(Command::Copy, Always,
            [](Call c) {
                if (const auto s = SelectedText(c.window))
                    QGuiApplication::clipboard()->setText(*s);
            })
            .menu("mnuCopy", QT_TRANSLATE_NOOP("Menus", "C&opy"), "", "Ctrl+C")
            .whileLoading(),
        Row(Command::Paste, Always, [](Call c) { ReplaceSelection(c.window, QGuiApplication::clipboard()->text()); })
            .menu("mnuPaste", QT_TRANSLATE_NOOP("Menus", "&Paste"), "", "Ctrl+V"),
        Row(Command::DocumentSetup, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::DocumentSetup); })
            .menu("mnuBackground", QT_TRANSLATE_NOOP("Menus", "&Document Setup"), "", "Ctrl+F2")
            .onToolbar("Image6", list(19), list(20), QT_TRANSLATE_NOOP("Toolbar", "Sets up the document with colors and backgrounds")),
        Row(Command::Center, Always, putTag)
            .menu("mnuCenter", QT_TRANSLATE_NOOP("Menus", "&Center             "), "", "Ctrl+N")
            .onToolbar("center", list(13), list(14), QT_TRANSLATE_NOOP("Toolbar", "Center - Centers the selected text")),
        Row(Command::Title, Always, putTag)
            .menu("mnuTitle", QT_TRANSLATE_NOOP("Menus", "&Title                          "), "", "Ctrl+T")
            .onToolbar("title", list(23), list(24), QT_TRANSLATE_NOOP("Toolbar", "Title- Makes the selected text a title")),
        Row(Command::HorizontalRule, Always, putTag)
            .menu("mnuHR", QT_TRANSLATE_NOOP("Menus", "&Horizontal Rule                      "), "", "Ctrl+H")
            .onToolbar("horizontal", list(21), list(22),
                       QT_TRANSLATE_NOOP("Toolbar", "Horizontal Rule - Inserts a large horizontal rule across the HTML page")),
        Row(Command::LineBreak, Always, putTag)
            .menu("mnuLineBreak", QT_TRANSLATE_NOOP("Menus", "&Line Break                             "), "", "Ctrl+L")
            .onToolbar("linebreak", list(25), list(26), QT_TRANSLATE_NOOP("Toolbar", "Line Break - Inserts a line break in the page")),
        Row(Command::Paragraph, Always, putTag)
            .menu("mnuParagraph", QT_TRANSLATE_NOOP("Menus", "&Paragraph                               "), "", "Ctrl+P")
            .onToolbar("parabreak", list(11), list(12), QT_TRANSLATE_NOOP("Toolbar", "Paragraph - Makes the selected text a paragraph")),
        Row(Command::Header1, Always, putTag)
            .menu("mnuHeader1", QT_TRANSLATE_NOOP("Menus", "&Header 1                     "), "", "F5")
            .onToolbar("header1", list(27), list(28), QT_TRANSLATE_NOOP("Toolbar", "Header 1 - Makes the selected text a Header 1 size")),
        Row(Command::Header2, Always, putTag)
            .menu("mnuHeader2", QT_TRANSLATE_NOOP("Menus", "H&eader 2                     "), "", "F6")
            .onToolbar("header2", list(29), list(30), QT_TRANSLATE_NOOP("Toolbar", "Header 2 - Makes the selected text a Header 2 size")),
        Row(Command::Header3, Always, putTag)
            .menu("mnuHeader3", QT_TRANSLATE_NOOP("Menus", "He&ader 3                     "), "", "F7")
            .onToolbar("header3", list(31), list(32), QT_TRANSLATE_NOOP("Toolbar", "Header 3 - Makes the selected text a Header 3 size")),
        Row(Command::Header4, Always, putTag)
            .menu("mnuHeader4", QT_TRANSLATE_NOOP("Menus", "Hea&der 4                     "), "", "F8")
            .onToolbar("header4", list(33), list(34), QT_TRANSLATE_NOOP("Toolbar", "Header 4 - Makes the selected text a Header 4 size")),
        Row(Command::Header5, Always, putTag)
            .menu("mnuHeader5", QT_TRANSLATE_NOOP("Menus", "Head&er 5                     "), "", "F9")
            .onToolbar("header5", list(35), list(36), QT_TRANSLATE_NOOP("Toolbar", "Header 5 - Makes the selected text a Header 5 size")),
        Row(Command::Bold, Always, putTag)
            .menu("mnuBold", QT_TRANSLATE_NOOP("Menus", "&Bold                                 "), "", "Ctrl+B")
            .onToolbar("bold", list(37), list(38), QT_TRANSLATE_NOOP("Toolbar", "Bold - Makes the selected text bold")),
        Row(Command::Italic, Always, putTag)
            .menu("mnuItalic", QT_TRANSLATE_NOOP("Menus", "&Italic                                   "), "", "Ctrl+I")
            .onToolbar("italic", control("italicd"), control("italicu"),
                       QT_TRANSLATE_NOOP("Toolbar", "Italic - Makes the selected text italic")),
        Row(Command::Underline, Always, putTag)
            .menu("mnuUnderline", QT_TRANSLATE_NOOP("Menus", "&Underline                         "), "", "Ctrl+U")
            .onToolbar("underline", list(3), list(4), QT_TRANSLATE_NOOP("Toolbar", "Underline - Makes the selected text underlined")),
        Row(Command::Forms, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::Form); })
            .menu("mnuForms", QT_TRANSLATE_NOOP("Menus", "&Forms"), "", "Ctrl+D")
            .onToolbar("former", list(15), list(16), QT_TRANSLATE_NOOP("Toolbar", "Forms - Creates and defines forms")),
        Row(Command::Lists, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::List); })
            .menu("mnuLists", QT_TRANSLATE_NOOP("Menus", "&Lists"), "", "Ctrl+E")
            .onToolbar("lister", list(17), list(18),
                       QT_TRANSLATE_NOOP("Toolbar", "Lists - Create and define lists within the HTML document.")),
        Row(Command::InternetFunction, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::Link); })
            .menu("mnuInternetFunction", QT_TRANSLATE_NOOP("Menus", "&Internet Function"), "", "Ctrl+F")
            .onToolbar("internetfnc", control("internetfncd"), control("internetfncu"),
                       QT_TRANSLATE_NOOP("Toolbar", "Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)")),
        Row(Command::InlineGraphic, Always, [](Call c) { c.window.builder_->OpenTagBuilder(BuilderMode::InlineGraphic); })
            .menu("mnuInlineGraphic", QT_TRANSLATE_NOOP("Menus", "&Inline Graphic"), "", "Ctrl+G")
            .onToolbar("inlinegraphic", list(9), list(10),
                       QT_TRANSLATE_NOOP("Toolbar", "Inline Graphic - Inserts an inline graphic to the page.")),
        Row(Command::CustomTags, Always, [](Call c) { c.window.customTags_->showWindow(); })
            .menu("mnuCustomTagg", QT_TRANSLATE_NOOP("Menus", "&Custom Tags"), "", "Ctrl+Z")
            .onToolbar("custom", list(42), list(41), QT_TRANSLATE_NOOP("Toolbar", "Custom Tags - Make and use your own tags")),
        Row(Command::Cascade, Always, [](Call c) { c.window.cascadeDocuments(); })
            .menu("mnuCascade", QT_TRANSLATE_NOOP("Menus", "&Cascade"), "", "")
            .whileLoading(),
        Row(Command::Tile, Always, [](Call c) { c.window.tileDocuments(); })
            .menu("mnuTile", QT_TRANSLATE_NOOP("Menus", "&Tile"), "", "")
            .whileLoading(),
        Row(Command::ArrangeIcons, Always, [](Call c) { c.window.arrangeIcons(); })
            .menu("mnuArrangeIcons", QT_TRANSLATE_NOOP("Menus", "&Arrange Icons"), "", "")
            .whileLoading(),
        Row(Command::Contents, Always, [](Call c) { showHelp(c.window.state_, &c.window); })
            .menu("mnuContents", QT_TRANSLATE_NOOP("Menus", "&Contents"), "F1", "F1")
            .whileLoading(),
        Row(Command::About, Always, [](Call c) { showAboutBox(c.window.state_, &c.window); })
            .menu("mnuAbout", QT_TRANSLATE_NOOP("Menus", "&About"), "", "")
            .whileLoading(),
        // The program's own commands, on the fifth group of buttons and on keys no menu claims.
        // The hints of the buttons name their keys themselves.
        Row(Command::Undo, WithDocument, [](Call c) { c.doc->txtEdit->undo(); })
            .textBox("Undo", [] { return QList<QKeySequence>{HtmlEdit::undoKey()}; })
            .onToolbar("undo", drawn(Glyph::UndoArrow), drawn(Glyph::UndoArrow),
                       QT_TRANSLATE_NOOP("Toolbar", "Undo - Takes back the last change  (Alt+Backspace)")),
        Row(Command::Redo, WithDocument, [](Call c) { c.doc->txtEdit->redo(); })
            .textBox("Redo", &HtmlEdit::redoKeys)
            .onToolbar("redo", drawn(Glyph::RedoArrow), drawn(Glyph::RedoArrow),
                       QT_TRANSLATE_NOOP("Toolbar", "Redo - Puts back the change last taken back  (Ctrl+Shift+Z)")),
        Row(Command::Find, WithDocument, documentOwn)
            .ownDocumentKey("Find", &DocumentWindow::openFindBar, {"actFind", "Ctrl+Shift+F"})
            .onToolbar("find", drawn(Glyph::Magnifier), drawn(Glyph::Magnifier),
                       QT_TRANSLATE_NOOP("Toolbar", "Find - Finds text in the document  (Ctrl+Shift+F)"))
            .whileLoading(),
        Row(Command::Replace, WithDocument, documentOwn)
            .ownDocumentKey("Replace", &DocumentWindow::openReplaceBar, {"actReplace", "Ctrl+R"})
            .whileLoading(),
        Row(Command::FindNext, WithDocument, documentOwn)
            .ownDocumentKey("Find Next", &DocumentWindow::findNext, {"actFindNext", "F3"})
            .whileLoading(),
        Row(Command::FindPrevious, WithDocument, documentOwn)
            .ownDocumentKey("Find Previous", &DocumentWindow::findPrevious, {"actFindPrevious", "Shift+F3"})
            .whileLoading(),
        Row(Command::GoToLine, WithDocument, documentOwn)
            .ownDocumentKey("Go to Line", &DocumentWindow::goToLine, {"actGoToLine", "Ctrl+J"})
            .onToolbar("gotoline", drawn(Glyph::LineArrow), drawn(Glyph::LineArrow),
                       QT_TRANSLATE_NOOP("Toolbar", "Go to Line - Moves the cursor to a line of the file  (Ctrl+J)"))
            .whileLoading(),
        Row(Command::LineNumbers, WithDocument, [](Call c) { c.window.toggleLineNumbers(); })
            .keys("Line Numbers", K::MainWindow, {"keyLineNumbers", "Ctrl+Shift+L"})
            .onToolbar("linenumbers", drawn(Glyph::NumberedLines), drawn(Glyph::NumberedLines),
                       QT_TRANSLATE_NOOP("Toolbar", "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)"))
            .whileLoading(),
        Row(Command::ZoomIn, WithDocument, [](Call c) { c.doc->txtEdit->zoomBy(1); })
            .keys("Zoom In", K::MainWindow, {"keyZoomIn", "Ctrl++"}, {"keyZoomInEquals", "Ctrl+="})
            .whileLoading(),
        Row(Command::ZoomOut, WithDocument, [](Call c) { c.doc->txtEdit->zoomBy(-1); })
            .keys("Zoom Out", K::MainWindow, {"keyZoomOut", "Ctrl+-"})
            .whileLoading(),
        Row(Command::ZoomReset, WithDocument, [](Call c) { c.doc->txtEdit->resetZoom(); })
            .keys("Zoom Back", K::MainWindow, {"keyZoomReset", "Ctrl+0"})
            .whileLoading(),
        Row(Command::PreviewInBrowser, WithDocument, [](Call c) { c.window.previewInBrowser(*c.doc); })
            .keys("Preview in Browser", K::MainWindow, {"keyPreview", "F12"})
            .onToolbar("preview", drawn(Glyph::BrowserPage), drawn(Glyph::BrowserPage),
                       QT_TRANSLATE_NOOP("Toolbar", "Preview in Browser - Shows the document in the web browser  (F12)")),
        Row(Command::ReopenClosed, Always, [](Call c) { c.window.reopenClosed(); })
            .keys("Reopen Closed Document", K::MainWindow, {"keyReopenClosed", "Ctrl+Shift+T"})
            .whileLoading(),
        Row(Command::NextProblem, WithDocument,
            [](Call c) { c.doc->htmlChecker()->goToProblem(true, c.window.dialogParent()); })
            .keys("Next HTML Problem", K::MainWindow, {"keyNextProblem", "F4"}),
        Row(Command::PreviousProblem, WithDocument,
            [](Call c) { c.doc->htmlChecker()->goToProblem(false, c.window.dialogParent()); })
            .keys("Previous HTML Problem", K::MainWindow, {"keyPreviousProblem", "Shift+F4"}),
        // A click on the readout's count of problems.
        Row(Command::FirstProblem, WithDocument,
            [](Call c) { c.doc->htmlChecker()->goToFirstProblem(c.window.dialogParent()); })
            .keys("First HTML Problem", K::None),
        Row(Command::CheckHtml, Always, [](Call c) { c.window.toggleHtmlCheck(); })
            .keys("Check HTML", K::MainWindow, {"keyCheckHtml", "Ctrl+Shift+K"}),
        Row(Command::NewPage, Always, [](Call c) { NewPageWindow(c.window, c.window.state_.display); })
            .keys("New Page", K::MainWindow, {"keyNewPage", "Ctrl+Shift+N"}),
        Row(Command::RecentDocuments, Always, [](Call c) { c.window.showRecentDocuments(); })
            .keys("Recent Documents", K::MainWindow, {"keyRecentDocuments", "Ctrl+Shift+O"})
            .whileLoading(),
        Row(Command::PartnerTag, WithDocument, [](Call c) { c.doc->txtEdit->goToPartner(); })
            .keys("Partner Tag", K::MainWindow, {"keyPartnerTag", "Ctrl+Shift+M"}),
    };
    return table;
}

const CommandItem *commandItem(Command command)
{
    const std::vector<CommandItem> &table = commandItems();
    const auto item = std::find_if(table.begin(), table.end(),
                                   [command](const CommandItem &i) { return i.command == command; });
    return item == table.end() ? nullptr : &*item;
}

bool needsWholeText(Command command)
{
    const CommandItem *item = commandItem(command);
    return item && item->wholeText;
}

std::optional<FixedTag> fixedTagOf(Command command)
{
    switch (command) {
#define QUILLET_FIXED_TAG_OF(name, element, place)                                                 \
    case Command::name:                                                                            \
        return FixedTag::name;
        QUILLET_FIXED_TAGS(QUILLET_FIXED_TAG_OF)
#undef QUILLET_FIXED_TAG_OF
    default:
        return std::nullopt;
    }
}

} // namespace quillet
