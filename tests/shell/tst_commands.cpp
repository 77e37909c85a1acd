// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The command registry: every command a menu or a key names has one row with a handler, and
// a fixed tag command's menu caption shows in brackets exactly what the command puts in.
#include "../support/privatehome.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "shell/menus.h"

#include <QAction>
#include <QMenu>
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
    for (const CommandRow &row : commandTable()) {
        QVERIFY(row.command != Command::None);
        QVERIFY2(seen.insert(row.command).second, "a command has two rows");
        QVERIFY(row.run);
        QCOMPARE(findCommand(row.command), &row);
    }
    QCOMPARE(findCommand(Command::None), nullptr);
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
    QVERIFY(findCommand(command));
}

void TestCommands::tagCaptionShowsWhatTheCommandPutsIn_data()
{
    QTest::addColumn<Command>("command");
    int tags = 0;
    for (const MenuItem &item : documentMenuTable())
        if (const CommandRow *row = findCommand(item.command); row && row->tag) {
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

QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
