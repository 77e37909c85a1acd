// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The command registry: every command a menu or a key names has one row with a handler, its
// row of keys and hints agrees with the bars that place it, and a fixed tag command's menu
// caption shows in brackets exactly what the command puts in.
#include "../support/privatehome.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/menus.h"

#include <QAction>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <memory>
#include <set>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::Command)

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyRowIsOneCommandWithAHandler();
    void everyPlacedCommandHasARow_data();
    void everyPlacedCommandHasARow();
    void tagCaptionShowsWhatTheCommandPutsIn_data();
    void tagCaptionShowsWhatTheCommandPutsIn();
    void aKeyIsShownOnlyInABarThatPlacesItsCommand_data();
    void aKeyIsShownOnlyInABarThatPlacesItsCommand();
    void noTwoCommandsShareAKeyInOneWindow_data();
    void noTwoCommandsShareAKeyInOneWindow();
    void aHintNamesItsCommandsOwnKey();

private:
    std::unique_ptr<testing::PrivateHome> home_;
};

void TestCommands::initTestCase()
{
    home_ = std::make_unique<testing::PrivateHome>();
}

void TestCommands::everyRowIsOneCommandWithAHandler()
{
    std::set<Command> seen;
    for (const CommandItem &row : commandItems()) {
        QVERIFY(row.command != Command::None);
        QVERIFY2(seen.insert(row.command).second, "a command has two rows");
        QVERIFY(row.run);
        QCOMPARE(commandItem(row.command), &row);
    }
    QCOMPARE(commandItem(Command::None), nullptr);
}

void TestCommands::everyPlacedCommandHasARow_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("item");
    const auto add = [](const char *table, const std::vector<MenuItem> &items) {
        for (const MenuItem &item : items)
            if (item.command != Command::None)
                QTest::addRow("%s: %s", table, item.name) << item.command << QString::fromUtf8(item.caption);
    };
    add("main menus", mainMenuTable());
    add("document menus", documentMenuTable());
    add("keys", extraKeyTable());
}

void TestCommands::everyPlacedCommandHasARow()
{
    QFETCH(Command, command);
    QVERIFY(commandItem(command));
}

void TestCommands::tagCaptionShowsWhatTheCommandPutsIn_data()
{
    QTest::addColumn<Command>("command");
    int tags = 0;
    for (const MenuItem &item : documentMenuTable())
        if (fixedTagOf(item.command)) {
            QTest::addRow("%s", item.name) << item.command;
            ++tags;
        }
    // Center, Title, Horizontal Rule, Line Break, Paragraph, Header 1 to 5, Bold, Italic, Underline.
    QCOMPARE(tags, 13);
}

void TestCommands::tagCaptionShowsWhatTheCommandPutsIn()
{
    QFETCH(Command, command);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AppState state;
    state.settings.SettingsPath = dir.filePath(QStringLiteral("quillet.ini"));
    MainWindow window(state);
    window.run(Command::NewFile);
    DocumentWindow *doc = activeDocument(window);
    QVERIFY(doc);

    // The caption of the document menu item that runs the command, as the menu shows it.
    QString caption;
    for (const MenuItem &item : documentMenuTable())
        if (item.command == command)
            for (QMenu *menu : window.documentMenus())
                if (const auto *action = menu->findChild<QAction *>(QString::fromLatin1(item.name)))
                    caption = action->text();
    QVERIFY(!caption.isEmpty());
    const qsizetype open = caption.lastIndexOf(QLatin1Char('['));
    QVERIFY(open > 0 && caption.endsWith(QLatin1Char(']')));
    const QString shown = caption.mid(open + 1, caption.size() - open - 2);

    doc->txtEdit->setPlainText(QStringLiteral("X"));
    QTextCursor cursor = doc->txtEdit->textCursor();
    cursor.select(QTextCursor::Document);
    doc->txtEdit->setTextCursor(cursor);
    window.run(command);
    QString written = doc->txtEdit->toPlainText();
    QVERIFY(written.count(QLatin1Char('X')) == 1);
    written.remove(QLatin1Char('X'));
    QCOMPARE(written, shown);
}

void TestCommands::aKeyIsShownOnlyInABarThatPlacesItsCommand_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("documentBar");
    for (const CommandItem &item : commandItems()) {
        if (*item.mainKey)
            QTest::addRow("%s in the main bar", item.name) << item.command << QString::fromLatin1(item.mainKey) << false;
        if (*item.documentKey)
            QTest::addRow("%s in the document bar", item.name)
                << item.command << QString::fromLatin1(item.documentKey) << true;
    }
}

void TestCommands::aKeyIsShownOnlyInABarThatPlacesItsCommand()
{
    // The toolbar's tooltips name a command's key in the bar in use; the bar must have it.
    QFETCH(Command, command);
    QFETCH(QString, key);
    QFETCH(bool, documentBar);
    QStringList placed;
    for (const MenuItem &item : documentBar ? documentMenuTable() : mainMenuTable())
        if (item.command == command)
            placed << QString::fromLatin1(item.shortcut);
    QCOMPARE(placed, QStringList{key});
}

void TestCommands::noTwoCommandsShareAKeyInOneWindow_data()
{
    QTest::addColumn<bool>("documentBar");
    QTest::newRow("main window") << false;
    QTest::newRow("document window") << true;
}

void TestCommands::noTwoCommandsShareAKeyInOneWindow()
{
    // Every key that can fire while a bar is shown: its menus' keys, the main window's own keys,
    // and in a document window its own keys and the text box's undo and redo keys.
    QFETCH(bool, documentBar);
    QMap<QString, QString> owner;
    QStringList shared;
    const auto add = [&owner, &shared](const QString &key, const char *name) {
        const QString portable = QKeySequence(key, QKeySequence::PortableText).toString(QKeySequence::PortableText);
        if (owner.contains(portable))
            shared << portable + QStringLiteral(": ") + owner.value(portable) + QStringLiteral(" and ") +
                          QString::fromLatin1(name);
        owner.insert(portable, QString::fromLatin1(name));
    };
    for (const MenuItem &item : documentBar ? documentMenuTable() : mainMenuTable())
        if (*item.shortcut)
            add(QString::fromLatin1(item.shortcut), item.name);
    for (const CommandItem &item : commandItems())
        if (item.keyPlace == KeyPlace::MainWindow || (documentBar && item.keyPlace == KeyPlace::DocumentWindow))
            for (const OwnKey &key : item.ownKeys)
                if (key.key)
                    add(QString::fromLatin1(key.key), key.name);
    if (documentBar)
        for (const CommandItem &item : commandItems())
            if (item.textBoxKeys)
                for (const QKeySequence &key : item.textBoxKeys())
                    add(key.toString(QKeySequence::PortableText), item.caption);
    QCOMPARE(shared, QStringList());
}

void TestCommands::aHintNamesItsCommandsOwnKey()
{
    // A hint that names a key at its end ("... (Ctrl+J)") names one that runs its command in a
    // document window.
    static const QRegularExpression named(QStringLiteral("\\(([^()]+)\\)$"));
    int naming = 0;
    for (const CommandItem &item : commandItems()) {
        if (!item.hint)
            continue;
        const QRegularExpressionMatch match = named.match(QString::fromUtf8(item.hint));
        if (!match.hasMatch())
            continue;
        ++naming;
        const QString key = match.captured(1).remove(QLatin1Char(' '));
        QStringList keys;
        if (*item.documentKey)
            keys << QString::fromLatin1(item.documentKey);
        for (const OwnKey &own : item.ownKeys)
            if (own.key)
                keys << QString::fromLatin1(own.key);
        if (item.textBoxKeys)
            for (const QKeySequence &own : item.textBoxKeys())
                keys << own.toString(QKeySequence::PortableText);
        QVERIFY2(keys.contains(key), item.hint);
    }
    QVERIFY(naming > 0);
}

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
