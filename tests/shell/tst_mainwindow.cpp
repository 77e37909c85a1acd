// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The main window: its two menu bars, which one shows, new document windows, the clipboard
// commands, the quit question and the status text.
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "platform/twips.h"
#include "customtags/customtags.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/menus.h"
#include "shell/toolbar.h"
#include "../support/modalanswer.h"
#include "../support/filebytes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quillet;

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void menuBarMatchesItsTable_data();
    void menuBarMatchesItsTable();
    void noTwoShownActionsShareAKey_data();
    void noTwoShownActionsShareAKey();
    void menuBarFollowsTheActiveChild();
    void newFileTwiceStacksWindowsAtOnePlace();
    void windowMenuListsChildrenAndChecksActive();
    void clipboardCommands_data();
    void clipboardCommands();
    void quitQuestionDefaultsToNo();
    void closeRequestAsksAndNoKeepsEverything();
    void sessionEndAsksAndNoCancelsIt_data();
    void sessionEndAsksAndNoCancelsIt();
    void emptyAreaRestoresDefaultStatus();
    void textBoxFillsTheWindowUnlessMinimized();
    void closingADocumentAsksNothing();
    void fontSizeFromSettings_data();
    void fontSizeFromSettings();
    void arrangedWindowsStayInsideAndUsable_data();
    void arrangedWindowsStayInsideAndUsable();
    void newWindowWhileMaximizedIsMaximizedWithItsOwnPlace_data();
    void newWindowWhileMaximizedIsMaximizedWithItsOwnPlace();
    void customTagsWindowLeavesMaximizedDocumentAlone();
    void newPageKeyOpensTheSkeleton_data();
    void newPageKeyOpensTheSkeleton();

private:
    // The document windows, oldest first.
    QList<QMdiSubWindow *> documents() const;
    // Fails unless sub lies inside the area with its frame and title bar, and its text box shows
    // a few lines.
    void verifyUsable(QMdiSubWindow *sub) const;
    QAction *action(const QString &name) const;
    QTemporaryDir *dir_ = nullptr;
    AppState *state_ = nullptr;
    MainWindow *window_ = nullptr;
};

namespace {

// Every item of the menus as "path|shortcut", separators as "path/-".
void walk(const QMenu *menu, const QString &prefix, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator()) {
            out << prefix + QStringLiteral("/-");
        } else if (a->menu()) {
            out << prefix + QLatin1Char('/') + a->text();
            walk(a->menu(), prefix + QLatin1Char('/') + a->text(), out);
        } else if (a->objectName().startsWith(QLatin1String("mnu"))) {
            out << prefix + QLatin1Char('/') + a->text() + QLatin1Char('|') +
                       a->shortcut().toString(QKeySequence::PortableText);
        }
    }
}

QStringList items(const QList<QMenu *> &menus)
{
    QStringList out;
    for (const QMenu *menu : menus) {
        out << menu->title();
        walk(menu, menu->title(), out);
    }
    return out;
}

void collectShortcuts(const QMenu *menu, QStringList &out)
{
    for (QAction *a : menu->actions()) {
        if (a->menu())
            collectShortcuts(a->menu(), out);
        for (const QKeySequence &k : a->shortcuts())
            out << k.toString(QKeySequence::PortableText);
    }
}

} // namespace

void TestMainWindow::init()
{
    dir_ = new QTemporaryDir;
    state_ = new AppState;
    state_->settings.SettingsPath = dir_->filePath("quillet.ini");
    window_ = new MainWindow(*state_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void TestMainWindow::cleanup()
{
    delete window_;
    delete state_;
    delete dir_;
}

QList<QMdiSubWindow *> TestMainWindow::documents() const
{
    QList<QMdiSubWindow *> out;
    for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList(QMdiArea::CreationOrder))
        if (documentOf(sub))
            out << sub;
    return out;
}

void TestMainWindow::verifyUsable(QMdiSubWindow *sub) const
{
    const QRect area = window_->mdiArea()->viewport()->rect();
    const QString where = QStringLiteral("%1,%2 %3x%4 in %5x%6")
                              .arg(sub->x())
                              .arg(sub->y())
                              .arg(sub->width())
                              .arg(sub->height())
                              .arg(area.width())
                              .arg(area.height());
    QVERIFY2(area.contains(sub->geometry()), qPrintable(where));
    QVERIFY2(!sub->isMaximized() && sub->widget()->y() > 0, "no title bar");
    const DocumentWindow *doc = documentOf(sub);
    const int lines = 4 * doc->txtEdit->fontMetrics().lineSpacing();
    QVERIFY2(doc->height() >= lines, qPrintable(where));
    QCOMPARE(doc->txtEdit->geometry(), doc->rect());
}

QAction *TestMainWindow::action(const QString &name) const
{
    for (QMenu *menu : window_->shownMenus())
        if (auto *a = menu->findChild<QAction *>(name))
            return a;
    for (QMenu *menu : window_->shownMenus())
        for (QMenu *sub : menu->findChildren<QMenu *>())
            for (QAction *a : sub->actions())
                if (a->objectName() == name)
                    return a;
    for (QMenu *menu : window_->shownMenus())
        for (QAction *a : menu->actions())
            if (a->objectName() == name)
                return a;
    return nullptr;
}

void TestMainWindow::menuBarMatchesItsTable_data()
{
    QTest::addColumn<bool>("document");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("main window") << false
                                 << QStringList{"&File",
                                                "&File/&New File|Ctrl+N",
                                                "&File/&Load File|Ctrl+L",
                                                "&File/-",
                                                "&File/&Options|Ctrl+Y",
                                                "&File/-",
                                                "&File/&Quit|Ctrl+Q",
                                                "&Help",
                                                "&Help/&Contents|F1",
                                                "&Help/&About|"};
    QTest::newRow("document window")
        << true
        << QStringList{
               "&File",
               "&File/&New File|",
               "&File/&Load File|Ctrl+O",
               "&File/-",
               "&File/&Save File|Ctrl+S",
               "&File/S&ave File As|",
               "&File/-",
               "&File/&Options|Ctrl+Y",
               "&File/-",
               "&File/&Quit|Ctrl+Q",
               "&Edit",
               "&Edit/&Cut|Ctrl+X",
               "&Edit/C&opy|Ctrl+C",
               "&Edit/&Paste|Ctrl+V",
               "&HTML Editing",
               "&HTML Editing/&Document Structure",
               "&HTML Editing/&Document Structure/&Document Setup|Ctrl+F2",
               "&HTML Editing/&Document Structure/&Center             [<center></center>]|Ctrl+N",
               "&HTML Editing/&Document Structure/&Title                          [<title></title>]|Ctrl+T",
               "&HTML Editing/&Document Structure/&Horizontal Rule                      [<hr>]|Ctrl+H",
               "&HTML Editing/&Document Structure/&Line Break                             [<br>]|Ctrl+L",
               "&HTML Editing/&Document Structure/&Paragraph                               [<p>]|Ctrl+P",
               "&HTML Editing/&Sizes and Styles",
               "&HTML Editing/&Sizes and Styles/&Header 1                     [<h1></h1>]|F5",
               "&HTML Editing/&Sizes and Styles/H&eader 2                     [<h2></h2>]|F6",
               "&HTML Editing/&Sizes and Styles/He&ader 3                     [<h3></h3>]|F7",
               "&HTML Editing/&Sizes and Styles/Hea&der 4                     [<h4></h4>]|F8",
               "&HTML Editing/&Sizes and Styles/Head&er 5                     [<h5></h5>]|F9",
               "&HTML Editing/&Sizes and Styles/&Bold                                 [<b></b>]|Ctrl+B",
               "&HTML Editing/&Sizes and Styles/&Italic                                   [<i></i>]|Ctrl+I",
               "&HTML Editing/&Sizes and Styles/&Underline                         [<u></u>]|Ctrl+U",
               "&HTML Editing/&Forms|Ctrl+D",
               "&HTML Editing/&Lists|Ctrl+E",
               "&HTML Editing/&Internet Function|Ctrl+F",
               "&HTML Editing/&Inline Graphic|Ctrl+G",
               "&HTML Editing/&Custom Tags|Ctrl+Z",
               "&Window",
               "&Window/&Cascade|",
               "&Window/&Tile|",
               "&Window/&Arrange Icons|",
               "&Help",
               "&Help/&Contents|F1",
               "&Help/&About|"};
}

void TestMainWindow::menuBarMatchesItsTable()
{
    QFETCH(bool, document);
    QFETCH(QStringList, expected);
    if (document)
        window_->run(Command::NewFile);
    QCOMPARE(items(window_->shownMenus()), expected);
    // The bar shows exactly these menus.
    QStringList titles;
    for (QAction *a : window_->menuBar()->actions())
        titles << a->text();
    QStringList want;
    for (QMenu *m : window_->shownMenus())
        want << m->title();
    QCOMPARE(titles, want);
}

void TestMainWindow::noTwoShownActionsShareAKey_data()
{
    QTest::addColumn<bool>("document");
    QTest::newRow("main window") << false;
    QTest::newRow("document window") << true;
}

void TestMainWindow::noTwoShownActionsShareAKey()
{
    QFETCH(bool, document);
    if (document)
        window_->run(Command::NewFile);
    QStringList keys;
    for (const QMenu *menu : window_->shownMenus())
        collectShortcuts(menu, keys);
    // The undo and redo keys of the text box fire at the same moment as the menus.
    for (const QKeySequence &k : HtmlEdit::redoKeys())
        keys << k.toString(QKeySequence::PortableText);
    keys << HtmlEdit::undoKey().toString(QKeySequence::PortableText);
    // So do the document window's own keys (find, replace, go to line).
    if (DocumentWindow *doc = activeDocument(*window_)) {
        QVERIFY(!doc->keyActions().isEmpty());
        for (const QAction *a : doc->findChildren<QAction *>())
            for (const QKeySequence &k : a->shortcuts())
                keys << k.toString(QKeySequence::PortableText);
    }
    // The keys of the program's own commands are on the main window, active in both.
    QCOMPARE(window_->keyActions().size(), int(extraKeyTable().size()));
    for (const QAction *a : window_->keyActions()) {
        QCOMPARE(a->shortcuts().size(), 1);
        keys << a->shortcut().toString(QKeySequence::PortableText);
    }
    const QSet<QString> unique(keys.cbegin(), keys.cend());
    QCOMPARE(unique.size(), keys.size());
}

void TestMainWindow::menuBarFollowsTheActiveChild()
{
    const auto shownTitles = [this] {
        QStringList t;
        for (QAction *a : window_->menuBar()->actions())
            t << a->text();
        return t;
    };
    const QStringList mainBar{"&File", "&Help"};
    const QStringList docBar{"&File", "&Edit", "&HTML Editing", "&Window", "&Help"};
    // The toolbar's tooltips name the keys of the bar in use: the main window's Ctrl+N is New File.
    const auto centerTip = [this] { return window_->toolbar()->button(QStringLiteral("center"))->toolTip(); };
    QCOMPARE(shownTitles(), mainBar);
    QCOMPARE(centerTip(), QStringLiteral("Center - Centers the selected text"));
    window_->run(Command::NewFile);
    QCOMPARE(shownTitles(), docBar);
    QCOMPARE(centerTip(), QStringLiteral("Center - Centers the selected text  (Ctrl+N)"));
    window_->run(Command::NewFile);
    QCOMPARE(shownTitles(), docBar);
    // A child window without menus of its own shows the main window's bar.
    window_->addChildWindow(new QWidget);
    QCOMPARE(shownTitles(), mainBar);
    QList<QMdiSubWindow *> subs = window_->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    window_->mdiArea()->setActiveSubWindow(subs.at(0));
    QCOMPARE(shownTitles(), docBar);
    for (QMdiSubWindow *sub : subs)
        sub->close();
    QApplication::processEvents();
    QTRY_COMPARE(window_->mdiArea()->subWindowList().size(), 0);
    QCOMPARE(shownTitles(), mainBar);
    QCOMPARE(centerTip(), QStringLiteral("Center - Centers the selected text"));
}

void TestMainWindow::newFileTwiceStacksWindowsAtOnePlace()
{
    window_->run(Command::NewFile);
    window_->run(Command::NewFile);
    const QList<QMdiSubWindow *> stack = window_->mdiArea()->subWindowList(QMdiArea::StackingOrder);
    QCOMPARE(stack.size(), 2);
    for (QMdiSubWindow *sub : stack) {
        QCOMPARE(sub->windowTitle(), QStringLiteral("Untitled"));
        QCOMPARE(sub->pos(), twipsPoint(10, 200));
        QCOMPARE(sub->widget()->size(), twipsSize(8445, 4575));
    }
    const QList<QMdiSubWindow *> created = window_->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(stack.last(), created.last());
    QCOMPARE(window_->activeChild(), created.last());
}

void TestMainWindow::windowMenuListsChildrenAndChecksActive()
{
    window_->run(Command::NewFile);
    window_->run(Command::NewFile);
    window_->run(Command::NewFile);
    // A path with "&" in it is listed as it reads, not with an access key.
    activeDocument(*window_)->setWindowTitle(QStringLiteral("/tmp/R&D/a&b.html"));
    QMenu *windowMenu = nullptr;
    for (QMenu *m : window_->shownMenus())
        if (m->objectName() == QLatin1String("mnuWindow"))
            windowMenu = m;
    QVERIFY(windowMenu);
    emit windowMenu->aboutToShow();
    QList<QAction *> entries;
    for (QAction *a : windowMenu->actions())
        if (a->isCheckable())
            entries << a;
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Untitled"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Untitled"));
    QCOMPARE(entries.at(2)->iconText(), QStringLiteral("/tmp/R&D/a&b.html"));
    QVERIFY(!entries.at(0)->isChecked());
    QVERIFY(!entries.at(1)->isChecked());
    QVERIFY(entries.at(2)->isChecked());
    // The check mark is drawn where the icon would be: the active one shows its mark.
    QVERIFY(entries.at(0)->isIconVisibleInMenu());
    QVERIFY(!entries.at(2)->isIconVisibleInMenu());
    entries.at(0)->trigger();
    QCOMPARE(window_->activeChild(), window_->mdiArea()->subWindowList(QMdiArea::CreationOrder).at(0));
}

void TestMainWindow::clipboardCommands_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("clipboardBefore"); // "" with imageOnly: a picture only
    QTest::addColumn<bool>("imageOnly");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("expectedClipboard");

    QTest::newRow("copy a word") << "one two" << 4 << 7 << "old" << false << int(Command::Copy) << "one two"
                                 << "two";
    QTest::newRow("copy nothing empties the clipboard")
        << "one two" << 2 << 2 << "old" << false << int(Command::Copy) << "one two"
        << "";
    QTest::newRow("cut a word") << "one two" << 4 << 7 << "old" << false << int(Command::Cut) << "one "
                                << "two";
    QTest::newRow("paste over a selection")
        << "one two" << 0 << 3 << "ONE" << false << int(Command::Paste) << "ONE two"
        << "ONE";
    QTest::newRow("paste at the caret")
        << "one two" << 3 << 3 << "!" << false << int(Command::Paste) << "one! two"
        << "!";
    QTest::newRow("paste empty text deletes the selection")
        << "one two" << 0 << 4 << "" << false << int(Command::Paste) << "two"
        << "";
    QTest::newRow("paste with only a picture deletes the selection")
        << "one two" << 3 << 7 << "" << true << int(Command::Paste) << "one"
        << "";
    QTest::newRow("paste crlf text makes one line per break")
        << "ab" << 1 << 1 << "x\r\ny" << false << int(Command::Paste) << "ax\nyb"
        << "x\r\ny";
}

void TestMainWindow::clipboardCommands()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, clipboardBefore);
    QFETCH(bool, imageOnly);
    QFETCH(int, command);
    QFETCH(QString, expectedText);
    QFETCH(QString, expectedClipboard);

    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    doc->setText(text);
    QTextCursor c = doc->txtEdit->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    doc->txtEdit->setTextCursor(c);
    if (imageOnly) {
        auto *mime = new QMimeData;
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        mime->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(mime);
    } else {
        QGuiApplication::clipboard()->setText(clipboardBefore);
    }
    window_->run(Command(command));
    QCOMPARE(doc->text(), expectedText);
    QCOMPARE(QGuiApplication::clipboard()->text(), expectedClipboard);
}

void TestMainWindow::quitQuestionDefaultsToNo()
{
    QString title, text;
    bool noIsDefault = false;
    bool critical = false;
    bool titleFits = false;
    const testing::ModalAnswer<QMessageBox> answer([&](QMessageBox &box) {
        title = box.windowTitle();
        text = box.text();
        critical = box.icon() == QMessageBox::Critical;
        noIsDefault = box.defaultButton() == box.button(QMessageBox::No);
        // Wide enough for its title in a bold title font, beside a frame's icon and three buttons.
        QFont bold = box.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        titleFits = box.width() >= metrics.horizontalAdvance(box.windowTitle()) + 4 * 2 * metrics.height();
        QTest::keyClick(&box, Qt::Key_Return);
    });
    QVERIFY(!window_->ConfirmQuit());
    QCOMPARE(title, QStringLiteral("Quit HTML Quillet"));
    QCOMPARE(text, QStringLiteral("Do you want to quit ?"));
    QVERIFY(critical);
    QVERIFY(noIsDefault);
    QVERIFY(titleFits);
    QVERIFY(window_->isVisible());
}

void TestMainWindow::closeRequestAsksAndNoKeepsEverything()
{
    window_->run(Command::NewFile);
    activeDocument(*window_)->setText(QStringLiteral("unsaved"));
    bool asked = false;
    const testing::ModalAnswer<QMessageBox> answer([&](QMessageBox &box) {
        asked = box.text() == QLatin1String("Do you want to quit ?");
        box.button(QMessageBox::No)->click();
    });
    QVERIFY(!window_->close());
    QVERIFY(asked);
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(activeDocument(*window_)->text(), QStringLiteral("unsaved"));
    // Nothing of this run went into the settings file.
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
}

void TestMainWindow::sessionEndAsksAndNoCancelsIt_data()
{
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("ends");
    QTest::newRow("session lets the program ask, answer No") << true << true << false;
    QTest::newRow("session allows no question") << false << false << true;
}

void TestMainWindow::sessionEndAsksAndNoCancelsIt()
{
    QFETCH(bool, mayAsk);
    QFETCH(bool, asked);
    QFETCH(bool, ends);
    window_->run(Command::NewFile);
    activeDocument(*window_)->setText(QStringLiteral("unsaved"));
    bool sawQuestion = false;
    const testing::ModalAnswer<QMessageBox> answer([&](QMessageBox &box) {
        sawQuestion = box.text() == QLatin1String("Do you want to quit ?");
        box.button(QMessageBox::No)->click();
    });
    QCOMPARE(window_->sessionMayEnd(mayAsk), ends);
    QCOMPARE(sawQuestion, asked);
    QVERIFY(window_->isVisible());
    QCOMPARE(activeDocument(*window_)->text(), QStringLiteral("unsaved"));
}

void TestMainWindow::emptyAreaRestoresDefaultStatus()
{
    window_->ShowStatus(QStringLiteral("a hint"));
    QTest::mouseMove(window_->mdiArea()->viewport(), QPoint(600, 300));
    QMouseEvent move(QEvent::MouseMove, QPointF(600, 300), QPointF(600, 300), QPointF(600, 300), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window_->mdiArea()->viewport(), &move);
    QCOMPARE(window_->statusText(), QString::fromUtf8(DefaultStatusText));
}

void TestMainWindow::textBoxFillsTheWindowUnlessMinimized()
{
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QMdiSubWindow *sub = window_->activeChild();
    QCOMPARE(doc->txtEdit->geometry(), doc->rect());
    sub->resize(sub->size() + QSize(80, 40));
    QCOMPARE(doc->txtEdit->geometry(), doc->rect());
    const QRect before = doc->txtEdit->geometry();
    sub->showMinimized();
    QApplication::processEvents();
    QCOMPARE(doc->txtEdit->geometry(), before);
    sub->showMaximized();
    QApplication::processEvents();
    QCOMPARE(doc->txtEdit->geometry(), doc->rect());
}

void TestMainWindow::closingADocumentAsksNothing()
{
    window_->run(Command::NewFile);
    activeDocument(*window_)->setText(QStringLiteral("typed and never saved"));
    QVERIFY(window_->activeChild()->close());
    QTRY_VERIFY(window_->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
}

void TestMainWindow::fontSizeFromSettings_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<double>("expected"); // 0: the editor's default size
    QTest::newRow("decimal") << "8.75" << 8.75;
    QTest::newRow("whole number") << "20" << 20.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "big" << 0.0;
    QTest::newRow("comma decimal") << "8,75" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("too large") << "100000" << 0.0;
}

void TestMainWindow::fontSizeFromSettings()
{
    QFETCH(QString, size);
    QFETCH(double, expected);
    const double defaultSize = QFont().pointSizeF();
    // A window first given another size goes back to the default for an unusable size.
    state_->display.SizeSetting = QStringLiteral("30");
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QCOMPARE(doc->txtEdit->font().pointSizeF(), 30.0);
    state_->display.SizeSetting = size;
    ApplyFontSettings(*doc, state_->display);
    QCOMPARE(doc->txtEdit->font().pointSizeF(), expected ? expected : defaultSize);
}

void TestMainWindow::arrangedWindowsStayInsideAndUsable_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("windows");
    QTest::addColumn<bool>("maximized"); // the active window is maximized first
    QTest::addColumn<bool>("customTags");
    for (const auto &[command, name] : {std::pair{Command::Cascade, "cascade"}, {Command::Tile, "tile"}}) {
        for (int windows : {1, 2, 5}) {
            for (bool maximized : {false, true}) {
                for (bool customTags : {false, true}) {
                    QTest::addRow("%s, %d windows%s%s", name, windows, maximized ? ", maximized" : "",
                                  customTags ? ", custom tags open" : "")
                        << int(command) << windows << maximized << customTags;
                }
            }
        }
    }
}

void TestMainWindow::arrangedWindowsStayInsideAndUsable()
{
    QFETCH(int, command);
    QFETCH(int, windows);
    QFETCH(bool, maximized);
    QFETCH(bool, customTags);
    window_->resize(1200, 800);
    for (int i = 0; i < windows; ++i)
        window_->run(Command::NewFile);
    if (maximized)
        window_->activeChild()->showMaximized();
    if (customTags)
        window_->run(Command::CustomTags);
    QApplication::processEvents();
    window_->run(Command(command));
    QApplication::processEvents();

    const QList<QMdiSubWindow *> docs = documents();
    QCOMPARE(docs.size(), windows);
    for (QMdiSubWindow *sub : docs)
        verifyUsable(sub);
    if (!customTags)
        return;
    QMdiSubWindow *tool = window_->customTags().subWindow();
    QVERIFY(tool && tool->isVisible() && !tool->isMaximized());
    QCOMPARE(tool->size(), tool->minimumSize());
    if (command == int(Command::Tile))
        for (QMdiSubWindow *sub : docs)
            QVERIFY2(!sub->geometry().intersects(tool->geometry()),
                     "a tiled window lies under the tool window");
}

void TestMainWindow::newWindowWhileMaximizedIsMaximizedWithItsOwnPlace_data()
{
    QTest::addColumn<bool>("load");
    QTest::addColumn<int>("before"); // windows open before the new one
    for (int before : {1, 2, 5}) {
        QTest::addRow("New File after %d", before) << false << before;
        QTest::addRow("Load File after %d", before) << true << before;
    }
}

void TestMainWindow::newWindowWhileMaximizedIsMaximizedWithItsOwnPlace()
{
    QFETCH(bool, load);
    QFETCH(int, before);
    window_->resize(1200, 800);
    const QString path = dir_->filePath(QStringLiteral("page.html"));
    QVERIFY(testing::writeFileBytes(path, "<p>loaded</p>"));
    for (int i = 0; i < before; ++i)
        window_->run(Command::NewFile);
    QMdiSubWindow *previous = window_->activeChild();
    previous->showMaximized();
    QApplication::processEvents();
    const QRect area = window_->mdiArea()->viewport()->rect();

    // Twice: each further window takes the maximized state over in the same way.
    for (int round = 0; round < 2; ++round) {
        if (load)
            window_->openFiles({path});
        else
            window_->run(Command::NewFile);
        QApplication::processEvents();
        QMdiSubWindow *sub = window_->activeChild();
        QVERIFY(sub != previous);
        QVERIFY(documentOf(sub));
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->geometry(), area);
        QCOMPARE(sub->widget()->geometry().size(), area.size());
        QCOMPARE(window_->windowTitle(), QStringLiteral("HTML Quillet - [%1]").arg(sub->windowTitle()));
        QCOMPARE(sub->windowTitle(), load ? QFileInfo(path).absoluteFilePath() : QStringLiteral("Untitled"));
        // The one before is a framed window again.
        QVERIFY(!previous->isMaximized());
        verifyUsable(previous);
        previous = sub;
    }
    // Restored, the new window has the place and size its command gives it.
    previous->showNormal();
    QApplication::processEvents();
    QCOMPARE(previous->pos(), twipsPoint(10, 200));
    if (load)
        QCOMPARE(previous->size(), twipsSize(8040, 4725));
    else
        QCOMPARE(previous->widget()->size(), twipsSize(8445, 4575));
    verifyUsable(previous);
}

void TestMainWindow::customTagsWindowLeavesMaximizedDocumentAlone()
{
    window_->resize(1200, 800);
    window_->run(Command::NewFile);
    QMdiSubWindow *doc = window_->activeChild();
    doc->showMaximized();
    QApplication::processEvents();
    for (int round = 0; round < 2; ++round) {
        window_->run(Command::CustomTags);
        QApplication::processEvents();
        QMdiSubWindow *tool = window_->customTags().subWindow();
        QVERIFY(tool);
        QCOMPARE(window_->activeChild(), tool);
        QVERIFY(!tool->isMaximized());
        QCOMPARE(tool->size(), tool->minimumSize());
        QCOMPARE(tool->minimumSize(), tool->maximumSize());
        QVERIFY(tool->widget()->y() > 0);
        QVERIFY(doc->isMaximized());
        // Use Tag hands the document back, still maximized.
        window_->customTags().window()->UseTag->click();
        QApplication::processEvents();
        QCOMPARE(window_->activeChild(), doc);
        QVERIFY(doc->isMaximized());
        QVERIFY(!tool->isMaximized());
    }
}

void TestMainWindow::newPageKeyOpensTheSkeleton_data()
{
    QTest::addColumn<bool>("fromDocument");
    QTest::newRow("main window") << false;
    QTest::newRow("document window") << true;
}

void TestMainWindow::newPageKeyOpensTheSkeleton()
{
    QFETCH(bool, fromDocument);
    QWidget *focus = window_;
    if (fromDocument) {
        window_->run(Command::NewFile);
        DocumentWindow *doc = activeDocument(*window_);
        doc->txtEdit->setPlainText(QStringLiteral("<p>kept</p>"));
        focus = doc->txtEdit;
    }
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    focus->setFocus();
    const qsizetype before = documents().size();
    QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(documents().size(), before + 1);
    DocumentWindow *page = activeDocument(*window_);
    QVERIFY(page);
    QCOMPARE(page->windowTitle(), QStringLiteral("Untitled"));
    const QString skeleton =
        QStringLiteral("<!DOCTYPE html>\n"
                       "<html lang=\"en\">\n"
                       "<head>\n"
                       "<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title></title>\n"
                       "</head>\n"
                       "<body>\n"
                       "\n"
                       "</body>\n"
                       "</html>\n");
    QCOMPARE(page->text(), skeleton);
    QCOMPARE(page->txtEdit->textCursor().position(), int(skeleton.indexOf(QLatin1String("</title>"))));
    QVERIFY(!page->txtEdit->textCursor().hasSelection());
    // As New File's window: nothing to save yet, nothing to undo, placed where New File puts it.
    QVERIFY(!page->txtEdit->document()->isModified());
    QVERIFY(!page->txtEdit->document()->isUndoAvailable());
    QCOMPARE(page->subWindow()->pos(), twipsPoint(10, 200));
    QCOMPARE(page->size(), twipsSize(8445, 4575));
    if (fromDocument)
        QCOMPARE(documentOf(documents().first())->text(), QStringLiteral("<p>kept</p>"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
