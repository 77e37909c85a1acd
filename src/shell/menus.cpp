// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The two menu bars.
#include "menus.h"

#include "documents/window/documentwindow.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace quillet {

namespace {

// Where a bar places an item: a menu or submenu (its name and caption), a separator (its name
// and "-"), or a command (name and caption nullptr: its row's).
struct Place {
    int depth;
    const char *name;
    const char *caption;
    Command command;
};

constexpr Place item(int depth, Command command)
{
    return {depth, nullptr, nullptr, command};
}

constexpr Place separator(int depth, const char *name)
{
    return {depth, name, "-", Command::None};
}

std::vector<MenuItem> placed(std::initializer_list<Place> places, MenuBar bar)
{
    std::vector<MenuItem> items;
    for (const Place &place : places) {
        if (place.name) {
            items.push_back({place.depth, place.name, place.caption, "", Command::None});
            continue;
        }
        const CommandItem *row = commandItem(place.command);
        Q_ASSERT(row && *row->name);
        items.push_back({place.depth, row->name, row->caption, row->key(bar), place.command});
    }
    return items;
}

} // namespace

const std::vector<MenuItem> &mainMenuTable()
{
    static const std::vector<MenuItem> table = placed(
        {
            {0, "mnuFile", QT_TRANSLATE_NOOP("Menus", "&File"), Command::None},
            item(1, Command::NewFile),
            item(1, Command::MainLoadFile),
            separator(1, "mnuSeperator1"),
            item(1, Command::MainOptions),
            separator(1, "mnuSeperator3"),
            item(1, Command::Quit),
            {0, "mnuHelp", QT_TRANSLATE_NOOP("Menus", "&Help"), Command::None},
            item(1, Command::Contents),
            item(1, Command::About),
        },
        MenuBar::Main);
    return table;
}

const std::vector<MenuItem> &documentMenuTable()
{
    static const std::vector<MenuItem> table = placed(
        {
            {0, "mnuFile", QT_TRANSLATE_NOOP("Menus", "&File"), Command::None},
            item(1, Command::NewFile),
            item(1, Command::DocLoadFile),
            separator(1, "mnuSeperator"),
            item(1, Command::SaveFile),
            item(1, Command::SaveFileAs),
            separator(1, "mnuSeperator2"),
            item(1, Command::DocOptions),
            separator(1, "mnuSeperator3"),
            item(1, Command::Quit),
            {0, "mnuEdit", QT_TRANSLATE_NOOP("Menus", "&Edit"), Command::None},
            item(1, Command::Cut),
            item(1, Command::Copy),
            item(1, Command::Paste),
            {0, "mnuHTMLediting", QT_TRANSLATE_NOOP("Menus", "&HTML Editing"), Command::None},
            {1, "mnuDocStructure", QT_TRANSLATE_NOOP("Menus", "&Document Structure"), Command::None},
            item(2, Command::DocumentSetup),
            item(2, Command::Center),
            item(2, Command::Title),
            item(2, Command::HorizontalRule),
            item(2, Command::LineBreak),
            item(2, Command::Paragraph),
            {1, "mnuSizeStyle", QT_TRANSLATE_NOOP("Menus", "&Sizes and Styles"), Command::None},
            item(2, Command::Header1),
            item(2, Command::Header2),
            item(2, Command::Header3),
            item(2, Command::Header4),
            item(2, Command::Header5),
            item(2, Command::Bold),
            item(2, Command::Italic),
            item(2, Command::Underline),
            item(1, Command::Forms),
            item(1, Command::Lists),
            item(1, Command::InternetFunction),
            item(1, Command::InlineGraphic),
            item(1, Command::CustomTags),
            {0, "mnuWindow", QT_TRANSLATE_NOOP("Menus", "&Window"), Command::None},
            item(1, Command::Cascade),
            item(1, Command::Tile),
            item(1, Command::ArrangeIcons),
            {0, "mnuHelp", QT_TRANSLATE_NOOP("Menus", "&Help"), Command::None},
            item(1, Command::Contents),
            item(1, Command::About),
        },
        MenuBar::Document);
    return table;
}

const std::vector<MenuItem> &extraKeyTable()
{
    static const std::vector<MenuItem> table = [] {
        std::vector<MenuItem> keys;
        for (const CommandItem &row : commandItems())
            if (row.keyPlace == KeyPlace::MainWindow)
                for (const OwnKey &key : row.ownKeys)
                    if (key.key)
                        keys.push_back({0, key.name, row.caption, key.key, row.command});
        return keys;
    }();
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

void addDocumentKeys(DocumentWindow &window)
{
    for (const CommandItem &item : commandItems()) {
        if (item.keyPlace != KeyPlace::DocumentWindow)
            continue;
        for (const OwnKey &key : item.ownKeys) {
            if (!key.key)
                continue;
            auto *action = new QAction(&window);
            action->setObjectName(QString::fromLatin1(key.name));
            action->setShortcut(QKeySequence(QString::fromLatin1(key.key), QKeySequence::PortableText));
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            QObject::connect(action, &QAction::triggered, &window, item.documentSlot);
            window.addKeyAction(action);
        }
    }
}

QString menuCaption(const MenuItem &item)
{
    const QString caption = QCoreApplication::translate("Menus", item.caption);
    const std::optional<FixedTag> tag = fixedTagOf(item.command);
    return tag ? caption + fixedTagCaption(*tag) : caption;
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
