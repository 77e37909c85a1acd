// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The two menu bars.
#include "menus.h"

#include <QAction>
#include <QMenu>

namespace quillet {

const std::vector<MenuItem> &mainMenuTable()
{
    static const std::vector<MenuItem> table = {
        {0, "mnuFile", "&File", "", Command::None},
        {1, "mnuNewF", "&New File", "Ctrl+N", Command::NewFile},
        {1, "mnuLoadF", "&Load File", "Ctrl+L", Command::MainLoadFile},
        {1, "mnuSeperator1", "-", "", Command::None},
        {1, "mnuOptions", "&Options", "Ctrl+Y", Command::MainOptions},
        {1, "mnuSeperator3", "-", "", Command::None},
        {1, "mnuQuit", "&Quit", "Ctrl+Q", Command::Quit},
        {0, "mnuHelp", "&Help", "", Command::None},
        {1, "mnuContents", "&Contents", "F1", Command::Contents},
        {1, "mnuAbout", "&About", "", Command::About},
    };
    return table;
}

const std::vector<MenuItem> &documentMenuTable()
{
    static const std::vector<MenuItem> table = {
        {0, "mnuFile", "&File", "", Command::None},
        {1, "mnuNewF", "&New File", "", Command::NewFile},
        {1, "mnuLoadF", "&Load File", "Ctrl+O", Command::DocLoadFile},
        {1, "mnuSeperator", "-", "", Command::None},
        {1, "mnuSaveFile", "&Save File", "Ctrl+S", Command::SaveFile},
        {1, "mnuSaveFileAs", "S&ave File As", "", Command::SaveFileAs},
        {1, "mnuSeperator2", "-", "", Command::None},
        {1, "mnuOptions", "&Options", "Ctrl+Y", Command::DocOptions},
        {1, "mnuSeperator3", "-", "", Command::None},
        {1, "mnuQuit", "&Quit", "Ctrl+Q", Command::Quit},
        {0, "mnuEdit", "&Edit", "", Command::None},
        {1, "mnuCut", "&Cut", "Ctrl+X", Command::Cut},
        {1, "mnuCopy", "C&opy", "Ctrl+C", Command::Copy},
        {1, "mnuPaste", "&Paste", "Ctrl+V", Command::Paste},
        {0, "mnuHTMLediting", "&HTML Editing", "", Command::None},
        {1, "mnuDocStructure", "&Document Structure", "", Command::None},
        {2, "mnuBackground", "&Document Setup", "Ctrl+F2", Command::DocumentSetup},
        {2, "mnuCenter", "&Center             ", "Ctrl+N", Command::Center},
        {2, "mnuTitle", "&Title                          ", "Ctrl+T", Command::Title},
        {2, "mnuHR", "&Horizontal Rule                      ", "Ctrl+H", Command::HorizontalRule},
        {2, "mnuLineBreak", "&Line Break                             ", "Ctrl+L", Command::LineBreak},
        {2, "mnuParagraph", "&Paragraph                               ", "Ctrl+P", Command::Paragraph},
        {1, "mnuSizeStyle", "&Sizes and Styles", "", Command::None},
        {2, "mnuHeader1", "&Header 1                     ", "F5", Command::Header1},
        {2, "mnuHeader2", "H&eader 2                     ", "F6", Command::Header2},
        {2, "mnuHeader3", "He&ader 3                     ", "F7", Command::Header3},
        {2, "mnuHeader4", "Hea&der 4                     ", "F8", Command::Header4},
        {2, "mnuHeader5", "Head&er 5                     ", "F9", Command::Header5},
        {2, "mnuBold", "&Bold                                 ", "Ctrl+B", Command::Bold},
        {2, "mnuItalic", "&Italic                                   ", "Ctrl+I", Command::Italic},
        {2, "mnuUnderline", "&Underline                         ", "Ctrl+U", Command::Underline},
        {1, "mnuForms", "&Forms", "Ctrl+D", Command::Forms},
        {1, "mnuLists", "&Lists", "Ctrl+E", Command::Lists},
        {1, "mnuInternetFunction", "&Internet Function", "Ctrl+F", Command::InternetFunction},
        {1, "mnuInlineGraphic", "&Inline Graphic", "Ctrl+G", Command::InlineGraphic},
        {1, "mnuCustomTagg", "&Custom Tags", "Ctrl+Z", Command::CustomTags},
        {0, "mnuWindow", "&Window", "", Command::None},
        {1, "mnuCascade", "&Cascade", "", Command::Cascade},
        {1, "mnuTile", "&Tile", "", Command::Tile},
        {1, "mnuArrangeIcons", "&Arrange Icons", "", Command::ArrangeIcons},
        {0, "mnuHelp", "&Help", "", Command::None},
        {1, "mnuContents", "&Contents", "F1", Command::Contents},
        {1, "mnuAbout", "&About", "", Command::About},
    };
    return table;
}

const std::vector<MenuItem> &extraKeyTable()
{
    static const std::vector<MenuItem> table = {
        {0, "keyLineNumbers", "Line Numbers", "Ctrl+Shift+L", Command::LineNumbers},
        {0, "keyZoomIn", "Zoom In", "Ctrl++", Command::ZoomIn},
        {0, "keyZoomInEquals", "Zoom In", "Ctrl+=", Command::ZoomIn},
        {0, "keyZoomOut", "Zoom Out", "Ctrl+-", Command::ZoomOut},
        {0, "keyZoomReset", "Zoom Back", "Ctrl+0", Command::ZoomReset},
        {0, "keyPreview", "Preview in Browser", "F12", Command::PreviewInBrowser},
        {0, "keyReopenClosed", "Reopen Closed Document", "Ctrl+Shift+T", Command::ReopenClosed},
        {0, "keyNextProblem", "Next HTML Problem", "F4", Command::NextProblem},
        {0, "keyPreviousProblem", "Previous HTML Problem", "Shift+F4", Command::PreviousProblem},
        {0, "keyCheckHtml", "Check HTML", "Ctrl+Shift+K", Command::CheckHtml},
        {0, "keyNewPage", "New Page", "Ctrl+Shift+N", Command::NewPage},
        {0, "keyRecentDocuments", "Recent Documents", "Ctrl+Shift+O", Command::RecentDocuments},
        {0, "keyPartnerTag", "Partner Tag", "Ctrl+Shift+M", Command::PartnerTag},
    };
    return table;
}

QList<QAction *> buildKeyActions(const std::vector<MenuItem> &table, QWidget *parent,
                                 const std::function<void(Command)> &handler)
{
    QList<QAction *> actions;
    for (const MenuItem &item : table) {
        auto *action = new QAction(menuCaption(item), parent);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        action->setShortcutContext(Qt::WindowShortcut);
        const Command command = item.command;
        QObject::connect(action, &QAction::triggered, parent, [handler, command] { handler(command); });
        parent->addAction(action);
        actions << action;
    }
    return actions;
}

QString menuCaption(const MenuItem &item)
{
    const QString caption = QString::fromUtf8(item.caption);
    const CommandRow *row = findCommand(item.command);
    return row && row->tag ? caption + fixedTagCaption(*row->tag) : caption;
}

QList<QMenu *> buildMenus(const std::vector<MenuItem> &table, QWidget *parent,
                          const std::function<void(Command)> &handler)
{
    QList<QMenu *> tops;
    QMenu *levels[3] = {nullptr, nullptr, nullptr};
    for (const MenuItem &item : table) {
        const QString caption = menuCaption(item);
        if (item.depth == 0) {
            levels[0] = new QMenu(caption, parent);
            levels[0]->setObjectName(QString::fromLatin1(item.name));
            levels[0]->menuAction()->setObjectName(QString::fromLatin1(item.name));
            tops.append(levels[0]);
            continue;
        }
        QMenu *owner = levels[item.depth - 1];
        if (caption == QLatin1String("-")) {
            owner->addSeparator()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        if (item.command == Command::None) {
            levels[item.depth] = owner->addMenu(caption);
            levels[item.depth]->setObjectName(QString::fromLatin1(item.name));
            levels[item.depth]->menuAction()->setObjectName(QString::fromLatin1(item.name));
            continue;
        }
        QAction *action = owner->addAction(caption);
        action->setObjectName(QString::fromLatin1(item.name));
        if (*item.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut), QKeySequence::PortableText));
        const Command command = item.command;
        QObject::connect(action, &QAction::triggered, parent, [handler, command] { handler(command); });
    }
    return tops;
}

} // namespace quillet
