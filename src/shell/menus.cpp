// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The two menu bars.
#include "menus.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace quillet {

const std::vector<MenuItem> &mainMenuTable()
{
    static const std::vector<MenuItem> table = {
        {0, "mnuFile", QT_TRANSLATE_NOOP("Menus", "&File"), "", Command::None},
        {1, "mnuNewF", QT_TRANSLATE_NOOP("Menus", "&New File"), "Ctrl+N", Command::NewFile},
        {1, "mnuLoadF", QT_TRANSLATE_NOOP("Menus", "&Load File"), "Ctrl+L", Command::MainLoadFile},
        {1, "mnuSeperator1", "-", "", Command::None},
        {1, "mnuOptions", QT_TRANSLATE_NOOP("Menus", "&Options"), "Ctrl+Y", Command::MainOptions},
        {1, "mnuSeperator3", "-", "", Command::None},
        {1, "mnuQuit", QT_TRANSLATE_NOOP("Menus", "&Quit"), "Ctrl+Q", Command::Quit},
        {0, "mnuHelp", QT_TRANSLATE_NOOP("Menus", "&Help"), "", Command::None},
        {1, "mnuContents", QT_TRANSLATE_NOOP("Menus", "&Contents"), "F1", Command::Contents},
        {1, "mnuAbout", QT_TRANSLATE_NOOP("Menus", "&About"), "", Command::About},
    };
    return table;
}

const std::vector<MenuItem> &documentMenuTable()
{
    static const std::vector<MenuItem> table = {
        {0, "mnuFile", QT_TRANSLATE_NOOP("Menus", "&File"), "", Command::None},
        {1, "mnuNewF", QT_TRANSLATE_NOOP("Menus", "&New File"), "", Command::NewFile},
        {1, "mnuLoadF", QT_TRANSLATE_NOOP("Menus", "&Load File"), "Ctrl+O", Command::DocLoadFile},
        {1, "mnuSeperator", "-", "", Command::None},
        {1, "mnuSaveFile", QT_TRANSLATE_NOOP("Menus", "&Save File"), "Ctrl+S", Command::SaveFile},
        {1, "mnuSaveFileAs", QT_TRANSLATE_NOOP("Menus", "S&ave File As"), "", Command::SaveFileAs},
        {1, "mnuSeperator2", "-", "", Command::None},
        {1, "mnuOptions", QT_TRANSLATE_NOOP("Menus", "&Options"), "Ctrl+Y", Command::DocOptions},
        {1, "mnuSeperator3", "-", "", Command::None},
        {1, "mnuQuit", QT_TRANSLATE_NOOP("Menus", "&Quit"), "Ctrl+Q", Command::Quit},
        {0, "mnuEdit", QT_TRANSLATE_NOOP("Menus", "&Edit"), "", Command::None},
        {1, "mnuCut", QT_TRANSLATE_NOOP("Menus", "&Cut"), "Ctrl+X", Command::Cut},
        {1, "mnuCopy", QT_TRANSLATE_NOOP("Menus", "C&opy"), "Ctrl+C", Command::Copy},
        {1, "mnuPaste", QT_TRANSLATE_NOOP("Menus", "&Paste"), "Ctrl+V", Command::Paste},
        {0, "mnuHTMLediting", QT_TRANSLATE_NOOP("Menus", "&HTML Editing"), "", Command::None},
        {1, "mnuDocStructure", QT_TRANSLATE_NOOP("Menus", "&Document Structure"), "", Command::None},
        {2, "mnuBackground", QT_TRANSLATE_NOOP("Menus", "&Document Setup"), "Ctrl+F2", Command::DocumentSetup},
        {2, "mnuCenter", QT_TRANSLATE_NOOP("Menus", "&Center             "), "Ctrl+N", Command::Center},
        {2, "mnuTitle", QT_TRANSLATE_NOOP("Menus", "&Title                          "), "Ctrl+T", Command::Title},
        {2, "mnuHR", QT_TRANSLATE_NOOP("Menus", "&Horizontal Rule                      "), "Ctrl+H", Command::HorizontalRule},
        {2, "mnuLineBreak", QT_TRANSLATE_NOOP("Menus", "&Line Break                             "), "Ctrl+L", Command::LineBreak},
        {2, "mnuParagraph", QT_TRANSLATE_NOOP("Menus", "&Paragraph                               "), "Ctrl+P", Command::Paragraph},
        {1, "mnuSizeStyle", QT_TRANSLATE_NOOP("Menus", "&Sizes and Styles"), "", Command::None},
        {2, "mnuHeader1", QT_TRANSLATE_NOOP("Menus", "&Header 1                     "), "F5", Command::Header1},
        {2, "mnuHeader2", QT_TRANSLATE_NOOP("Menus", "H&eader 2                     "), "F6", Command::Header2},
        {2, "mnuHeader3", QT_TRANSLATE_NOOP("Menus", "He&ader 3                     "), "F7", Command::Header3},
        {2, "mnuHeader4", QT_TRANSLATE_NOOP("Menus", "Hea&der 4                     "), "F8", Command::Header4},
        {2, "mnuHeader5", QT_TRANSLATE_NOOP("Menus", "Head&er 5                     "), "F9", Command::Header5},
        {2, "mnuBold", QT_TRANSLATE_NOOP("Menus", "&Bold                                 "), "Ctrl+B", Command::Bold},
        {2, "mnuItalic", QT_TRANSLATE_NOOP("Menus", "&Italic                                   "), "Ctrl+I", Command::Italic},
        {2, "mnuUnderline", QT_TRANSLATE_NOOP("Menus", "&Underline                         "), "Ctrl+U", Command::Underline},
        {1, "mnuForms", QT_TRANSLATE_NOOP("Menus", "&Forms"), "Ctrl+D", Command::Forms},
        {1, "mnuLists", QT_TRANSLATE_NOOP("Menus", "&Lists"), "Ctrl+E", Command::Lists},
        {1, "mnuInternetFunction", QT_TRANSLATE_NOOP("Menus", "&Internet Function"), "Ctrl+F", Command::InternetFunction},
        {1, "mnuInlineGraphic", QT_TRANSLATE_NOOP("Menus", "&Inline Graphic"), "Ctrl+G", Command::InlineGraphic},
        {1, "mnuCustomTagg", QT_TRANSLATE_NOOP("Menus", "&Custom Tags"), "Ctrl+Z", Command::CustomTags},
        {0, "mnuWindow", QT_TRANSLATE_NOOP("Menus", "&Window"), "", Command::None},
        {1, "mnuCascade", QT_TRANSLATE_NOOP("Menus", "&Cascade"), "", Command::Cascade},
        {1, "mnuTile", QT_TRANSLATE_NOOP("Menus", "&Tile"), "", Command::Tile},
        {1, "mnuArrangeIcons", QT_TRANSLATE_NOOP("Menus", "&Arrange Icons"), "", Command::ArrangeIcons},
        {0, "mnuHelp", QT_TRANSLATE_NOOP("Menus", "&Help"), "", Command::None},
        {1, "mnuContents", QT_TRANSLATE_NOOP("Menus", "&Contents"), "F1", Command::Contents},
        {1, "mnuAbout", QT_TRANSLATE_NOOP("Menus", "&About"), "", Command::About},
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
    const QString caption = QCoreApplication::translate("Menus", item.caption);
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
        // A separator's caption is the table's "-", never a text.
        if (item.depth == 0) {
            levels[0] = new QMenu(caption, parent);
            levels[0]->setObjectName(QString::fromLatin1(item.name));
            levels[0]->menuAction()->setObjectName(QString::fromLatin1(item.name));
            tops.append(levels[0]);
            continue;
        }
        QMenu *owner = levels[item.depth - 1];
        if (qstrcmp(item.caption, "-") == 0) {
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
