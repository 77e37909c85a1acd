// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The About box in both roles, the start-up splash, starting the help viewer, and the viewer.
#include "documents/window/documentwindow.h"
#include "../support/appfont.h"
#include "documents/window/htmledit.h"
#include "platform/twips.h"
#include "shell/aboutbox.h"
#include "shell/appstate.h"
#include "shell/help.h"
#include "shell/mainwindow.h"
#include "shell/commands.h"
#include "shell/menus.h"
#include "shell/toolbar.h"
#include "viewer/helpviewer.h"
#include "../support/privatehome.h"
#include "../support/filebytes.h"
#include "../support/modalanswer.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

using namespace quillet;

namespace {

const QFile::Permissions Executable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// What a modal About box looked like while it was up, read from inside its event loop.
struct SeenBox {
    bool found = false;
    bool okVisible = false;
    bool timerActive = true;
    QString caption;
};

// While it lives, runs inside the modal loop of the next About box: records it, then closes
// it with OK or with its close button.
testing::ModalAnswer<AboutBox> answerNextAboutBox(SeenBox &seen, bool useOk)
{
    return testing::ModalAnswer<AboutBox>([&seen, useOk](AboutBox &box) {
        seen.found = true;
        seen.okVisible = box.okButton->isVisible();
        seen.timerActive = box.splashTimer->isActive();
        seen.caption = box.windowTitle();
        if (useOk)
            box.okButton->click();
        else
            box.close();
    });
}

// A stand-in viewer: writes its arguments, each ended by a NUL byte, to a file, atomically.
QString writeRecorder(const QString &dir, const QString &record)
{
    const QString script = dir + QStringLiteral("/recorder.sh");
    const QByteArray text = "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + record.toUtf8() + ".part'\nmv '" +
                            record.toUtf8() + ".part' '" + record.toUtf8() + "'\n";
    return testing::writeFileBytes(script, text, Executable) ? script : QString();
}

QStringList readRecord(const QString &record)
{
    QFile f(record);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList args;
    for (const QByteArray &arg : f.readAll().split('\0'))
        args << QString::fromUtf8(arg);
    args.removeLast(); // after the last NUL
    return args;
}

} // namespace

class TestAbout : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aboutFromMenuTwiceShowsOkWithoutTimer();
    void okBringsMainWindowToFront();
    void closeButtonClosesAboutBox();
    void aboutBoxHasFixedFrameAndSize();
    void aboutBoxControlsStandInTheirPlaces_data();
    void aboutBoxControlsStandInTheirPlaces();
    void aboutBoxFonts();
    void aboutBoxGrowsWithALargeDesktopFont_data();
    void aboutBoxGrowsWithALargeDesktopFont();
    void aboutBoxIsCentredOnScreen_data();
    void aboutBoxIsCentredOnScreen();
    void splashOpensMaximizedMainWindowAndGoes();
    void splashOpensCommandLineFiles();
    void splashCannotBeDismissedBeforeItsTick();

    void helpStartsViewerWithHelpPath_data();
    void helpStartsViewerWithHelpPath();
    void contentsCommandStartsViewerFromBothMenuBars();
    void helpPathIsRecomputedAndFallsBackToDataDir();
    void helpViewerDefaultsToTheOneBesideTheProgram();
    void viewerThatCannotStartIsReported();

    void viewerShowsTitleAndGoesBackAndForward();
    void viewerSaysWhenFileIsMissing();

    void helpFileNamesEveryKeyAndHint_data();
    void helpFileNamesEveryKeyAndHint();

private:
    // The splash starts the recovery journal in the user's data folder: a private one here.
    std::unique_ptr<testing::PrivateHome> home_;
    std::unique_ptr<QTemporaryDir> tmp_;
    AppState state_;
};

void TestAbout::init()
{
    home_ = std::make_unique<testing::PrivateHome>();
    QVERIFY(home_->isValid());
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    state_ = AppState();
    state_.programDir = tmp_->path();
    state_.settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
    qunsetenv(HelpViewerVariable);
}

void TestAbout::cleanup()
{
    qunsetenv(HelpViewerVariable);
    tmp_.reset();
    home_.reset();
}

void TestAbout::aboutFromMenuTwiceShowsOkWithoutTimer()
{
    MainWindow main(state_);
    main.show();
    for (int round = 1; round <= 2; ++round) {
        SeenBox seen;
        const auto answer = answerNextAboutBox(seen, true);
        main.run(Command::About);
        QVERIFY2(seen.found, qPrintable(QStringLiteral("round %1: no modal About box").arg(round)));
        QVERIFY(seen.okVisible);
        QVERIFY(!seen.timerActive);
        QCOMPARE(seen.caption, QStringLiteral("About HTML Quillet"));
        QCOMPARE(state_.AboutMode, 2);
        QVERIFY(!QApplication::activeModalWidget());
    }
}

void TestAbout::okBringsMainWindowToFront()
{
    MainWindow main(state_);
    main.show();
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    SeenBox seen;
    const auto answer = answerNextAboutBox(seen, true);
    showAboutBox(state_, &main);
    QVERIFY(seen.found);
    QTRY_COMPARE(QApplication::activeWindow(), &main);
}

void TestAbout::closeButtonClosesAboutBox()
{
    MainWindow main(state_);
    main.show();
    SeenBox seen;
    const auto answer = answerNextAboutBox(seen, false);
    main.run(Command::About);
    QVERIFY(seen.found);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestAbout::aboutBoxHasFixedFrameAndSize()
{
    state_.AboutMode = 2;
    AboutBox box(state_);
    QCOMPARE(box.windowTitle(), QStringLiteral("About HTML Quillet"));
    QCOMPARE(box.size(), twipsSize(4455, 3150));
    QCOMPARE(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
}

void TestAbout::aboutBoxControlsStandInTheirPlaces_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twipRect");
    QTest::newRow("title Label1") << "Label1" << QRect(600, 240, 3255, 375);
    QTest::newRow("left icon Image1(0)") << "Image1_0" << QRect(120, 720, 480, 480);
    QTest::newRow("right icon Image1(1)") << "Image1_1" << QRect(3840, 720, 480, 480);
    QTest::newRow("author line Label2") << "Label2" << QRect(120, 1395, 4335, 375);
    QTest::newRow("OK Command1") << "Command1" << QRect(1080, 2520, 2415, 375);
}

void TestAbout::aboutBoxControlsStandInTheirPlaces()
{
    QFETCH(QString, control);
    QFETCH(QRect, twipRect);
    state_.AboutMode = 2;
    AboutBox box(state_);
    auto *widget = box.findChild<QWidget *>(control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), twipsRect(twipRect.x(), twipRect.y(), twipRect.width(), twipRect.height()));
    QCOMPARE(box.titleLabel->text(), QStringLiteral("HTML Quillet 4.0 32bit"));
    QCOMPARE(box.okButton->text(), QStringLiteral("OK"));
    QVERIFY(!box.authorLabel->text().isEmpty());
    for (QLabel *image : box.icons)
        QVERIFY(!image->pixmap().isNull());
}

void TestAbout::aboutBoxFonts()
{
    state_.AboutMode = 2;
    AboutBox box(state_);
    const QFont title = box.titleLabel->font();
    // 15.75 pt, unless the serif standing in for Times New Roman is too wide for the label.
    QVERIFY(title.pointSizeF() <= 15.75);
    QVERIFY(title.pointSizeF() >= 12);
    QVERIFY(QFontMetrics(title).horizontalAdvance(box.titleLabel->text()) <= box.titleLabel->width());
    if (QFontInfo(title).family() == QLatin1String("Times New Roman"))
        QCOMPARE(title.pointSizeF(), 15.75);
    QVERIFY(!title.bold());
    QCOMPARE(title.families().value(0), QStringLiteral("Times New Roman"));
    QCOMPARE(QFontInfo(title).styleHint(), QFont::Serif);
    const QFont author = box.authorLabel->font();
    QCOMPARE(author.pointSizeF(), 9.75);
    QVERIFY(author.bold());
}

void TestAbout::aboutBoxGrowsWithALargeDesktopFont_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("12 points") << qreal(12);
    QTest::newRow("18 points") << qreal(18);
}

void TestAbout::aboutBoxGrowsWithALargeDesktopFont()
{
    QFETCH(qreal, points);
    const testing::ScopedAppFont desktopFont(points);
    state_.AboutMode = 2;
    AboutBox box(state_);
    // No text smaller than the desktop's, none cut, everything inside the box.
    QVERIFY(box.authorLabel->font().pointSizeF() >= points);
    QVERIFY(QFontMetrics(box.titleLabel->font()).horizontalAdvance(box.titleLabel->text()) <= box.titleLabel->width());
    QVERIFY(QFontMetrics(box.authorLabel->font()).horizontalAdvance(box.authorLabel->text()) <= box.authorLabel->width());
    QVERIFY(box.authorLabel->fontMetrics().height() <= box.authorLabel->height());
    QVERIFY(box.okButton->fontMetrics().horizontalAdvance(box.okButton->text()) < box.okButton->width());
    for (QWidget *w : box.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(box.rect().contains(w->geometry()), qPrintable(w->objectName()));
}

void TestAbout::aboutBoxIsCentredOnScreen_data()
{
    QTest::addColumn<int>("aboutMode");
    QTest::newRow("from the menu") << 2;
    QTest::newRow("splash") << 0;
}

void TestAbout::aboutBoxIsCentredOnScreen()
{
    QFETCH(int, aboutMode);
    state_.AboutMode = aboutMode;
    AboutBox box(state_);
    box.splashTimer->stop();
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The whole window is centred, frame included.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = box.frameGeometry();
    QVERIFY(frame != box.geometry());
    QCOMPARE(frame.topLeft(), QPoint(screen.left() + (screen.width() - frame.width()) / 2,
                                     screen.top() + (screen.height() - frame.height()) / 2));
}

void TestAbout::splashOpensMaximizedMainWindowAndGoes()
{
    Startup startup(state_, {});
    startup.start();
    QPointer<AboutBox> splash = startup.splash();
    QVERIFY(splash);
    QVERIFY(splash->splashRole());
    QVERIFY(splash->isVisible());
    QVERIFY(splash->okButton->isHidden());
    QVERIFY(splash->splashTimer->isActive());
    QVERIFY(splash->splashTimer->isSingleShot());
    QCOMPARE(splash->splashTimer->interval(), 50);
    QVERIFY(!startup.mainWindow());
    // The program icon is in place before any window shows.
    QVERIFY(!QApplication::windowIcon().isNull());

    QTRY_VERIFY(startup.mainWindow());
    MainWindow *main = startup.mainWindow();
    QVERIFY(main->isVisible());
    QVERIFY(main->windowState() & Qt::WindowMaximized);
    QTRY_VERIFY(!splash);
    QCOMPARE(main->mdiArea()->subWindowList().size(), 0);
}

void TestAbout::splashOpensCommandLineFiles()
{
    const QString file = tmp_->filePath(QStringLiteral("page one.html"));
    QVERIFY(testing::writeFileBytes(file, "<p>hello</p>\n"));
    const QString missing = tmp_->filePath(QStringLiteral("missing.html"));
    Startup startup(state_, {file, missing});
    startup.start();
    QTRY_VERIFY(startup.mainWindow());
    const QList<QMdiSubWindow *> windows =
        startup.mainWindow()->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    // A file that cannot be loaded fails here: there is no build that may skip it.
    QCOMPARE(windows.size(), 2);
    QVERIFY(documentOf(windows.first()));
    QCOMPARE(documentOf(windows.first())->windowTitle(), file);
    QCOMPARE(documentOf(windows.first())->text(), QStringLiteral("<p>hello</p>\n"));
    // The name of a file that does not exist yet gives an empty window that will save it.
    QVERIFY(documentOf(windows.last()));
    QCOMPARE(documentOf(windows.last())->windowTitle(), missing);
    QCOMPARE(documentOf(windows.last())->text(), QString());
    QVERIFY(!QFileInfo::exists(missing));
}

void TestAbout::splashCannotBeDismissedBeforeItsTick()
{
    Startup startup(state_, {});
    startup.start();
    startup.splash()->close();
    QVERIFY(startup.splash());
    QVERIFY(startup.splash()->isVisible());
    QTRY_VERIFY(startup.mainWindow());
    QTRY_VERIFY(!startup.splash());
}

void TestAbout::helpStartsViewerWithHelpPath_data()
{
    QTest::addColumn<QString>("dirName");
    QTest::newRow("plain directory") << "bin";
    QTest::newRow("spaces") << "my programs/html quillet";
    QTest::newRow("quotes") << "it's \"quoted\"";
    QTest::newRow("shell characters") << "a;b&c $(echo x) `y` |z";
}

void TestAbout::helpStartsViewerWithHelpPath()
{
    QFETCH(QString, dirName);
    const QString programDir = tmp_->filePath(dirName);
    QVERIFY(QDir().mkpath(programDir));
    const QString helpFile = programDir + QStringLiteral("/quillet.hlp");
    QVERIFY(testing::writeFileBytes(helpFile, "<html></html>"));
    QTemporaryDir recorderDir;
    const QString record = recorderDir.filePath(QStringLiteral("argv"));
    const QString recorder = writeRecorder(recorderDir.path(), record);
    QVERIFY(!recorder.isEmpty());
    qputenv(HelpViewerVariable, recorder.toLocal8Bit());
    state_.programDir = programDir;

    int reports = 0;
    QVERIFY(showHelp(state_, nullptr, [&reports](QWidget *, const QString &) { ++reports; }));
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(readRecord(record), QStringList{helpFile});
    QCOMPARE(reports, 0);
}

void TestAbout::contentsCommandStartsViewerFromBothMenuBars()
{
    QVERIFY(testing::writeFileBytes(tmp_->filePath(QStringLiteral("quillet.hlp")), "<html></html>"));
    QTemporaryDir recorderDir;
    const QString record = recorderDir.filePath(QStringLiteral("argv"));
    qputenv(HelpViewerVariable, writeRecorder(recorderDir.path(), record).toLocal8Bit());
    MainWindow main(state_);
    main.show();
    for (bool withDocument : {false, true}) {
        if (withDocument)
            main.run(Command::NewFile);
        QCOMPARE(main.activeChild() != nullptr, withDocument);
        QAction *contents = nullptr;
        for (QMenu *menu : main.shownMenus())
            if (!contents)
                contents = menu->findChild<QAction *>(QStringLiteral("mnuContents"));
        QVERIFY(contents);
        QCOMPARE(contents->shortcut(), QKeySequence(Qt::Key_F1));
        QFile::remove(record);
        contents->trigger();
        QTRY_VERIFY(QFile::exists(record));
        QCOMPARE(readRecord(record), QStringList{tmp_->filePath(QStringLiteral("quillet.hlp"))});
    }
}

void TestAbout::helpPathIsRecomputedAndFallsBackToDataDir()
{
    const QString prefix = tmp_->filePath(QStringLiteral("prefix"));
    const QString bin = prefix + QStringLiteral("/bin");
    const QString data = prefix + QStringLiteral("/share/quillet");
    QVERIFY(QDir().mkpath(bin));
    QVERIFY(QDir().mkpath(data));

    // Nowhere: the path beside the program, so the viewer can say what it looked for.
    QCOMPARE(helpFilePath(bin), bin + QStringLiteral("/quillet.hlp"));
    QVERIFY(testing::writeFileBytes(data + QStringLiteral("/quillet.hlp"), "<html></html>"));
    QCOMPARE(helpFilePath(bin), data + QStringLiteral("/quillet.hlp"));
    QVERIFY(testing::writeFileBytes(bin + QStringLiteral("/quillet.hlp"), "<html></html>"));
    QCOMPARE(helpFilePath(bin), bin + QStringLiteral("/quillet.hlp"));
    QVERIFY(QFile::remove(bin + QStringLiteral("/quillet.hlp")));
    QCOMPARE(helpFilePath(bin), data + QStringLiteral("/quillet.hlp"));
}

void TestAbout::helpViewerDefaultsToTheOneBesideTheProgram()
{
    const QString beside = tmp_->filePath(QStringLiteral("quillet-help"));
    QVERIFY(testing::writeFileBytes(beside, "#!/bin/sh\n", Executable));
    QCOMPARE(helpViewerProgram(tmp_->path()), beside);
    qputenv(HelpViewerVariable, "");
    QCOMPARE(helpViewerProgram(tmp_->path()), beside);
    qputenv(HelpViewerVariable, "/opt/other viewer/show");
    QCOMPARE(helpViewerProgram(tmp_->path()), QStringLiteral("/opt/other viewer/show"));
}

void TestAbout::viewerThatCannotStartIsReported()
{
    QVERIFY(testing::writeFileBytes(tmp_->filePath(QStringLiteral("quillet.hlp")), "<html></html>"));
    const QString missing = tmp_->filePath(QStringLiteral("no such viewer"));
    qputenv(HelpViewerVariable, missing.toLocal8Bit());
    QStringList messages;
    QVERIFY(!showHelp(state_, nullptr, [&messages](QWidget *, const QString &m) { messages << m; }));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(missing), qPrintable(messages.first()));
    QVERIFY(messages.first().contains(QStringLiteral("could not be started")));
}

void TestAbout::viewerShowsTitleAndGoesBackAndForward()
{
    const QString first = tmp_->filePath(QStringLiteral("quillet.hlp"));
    const QString second = tmp_->filePath(QStringLiteral("more.hlp"));
    QVERIFY(testing::writeFileBytes(first, "<html><head><title>First Page</title></head><body>"
                                           "<a href=\"more.hlp\">more</a></body></html>"));
    QVERIFY(testing::writeFileBytes(second,
                                    "<html><head><title>Second Page</title></head><body>two</body></html>"));
    HelpViewer viewer;
    viewer.openFile(first);
    QCOMPARE(viewer.windowTitle(), QStringLiteral("First Page"));
    QVERIFY(!viewer.backAction()->isEnabled());

    emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("more.hlp")));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Second Page"));
    QVERIFY(viewer.backAction()->isEnabled());
    viewer.backAction()->trigger();
    QCOMPARE(viewer.windowTitle(), QStringLiteral("First Page"));
    QVERIFY(viewer.forwardAction()->isEnabled());
    viewer.forwardAction()->trigger();
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Second Page"));
    viewer.homeAction()->trigger();
    QCOMPARE(viewer.windowTitle(), QStringLiteral("First Page"));
}

void TestAbout::viewerSaysWhenFileIsMissing()
{
    HelpViewer viewer;
    const QString missing = tmp_->filePath(QStringLiteral("gone <b>.hlp"));
    viewer.openFile(missing);
    QVERIFY(viewer.browser()->toPlainText().contains(missing));
    QVERIFY(viewer.browser()->toPlainText().contains(QStringLiteral("could not be opened")));
}

namespace {

// The part of a document from the line holding from up to the next heading that starts with
// heading.
QString section(const QString &text, const QString &from, const QString &heading)
{
    const int start = text.indexOf(from);
    if (start < 0)
        return QString();
    const int end = text.indexOf(heading, start + from.size());
    return text.mid(start, end < 0 ? -1 : end - start);
}

bool namesKey(const QString &text, const QString &key)
{
    // "Ctrl+F" must not be found inside "Ctrl+F2".
    const QRegularExpression re(QRegularExpression::escape(key) + QStringLiteral("(?![0-9A-Za-z])"));
    return re.match(text).hasMatch();
}

} // namespace

void TestAbout::helpFileNamesEveryKeyAndHint_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("mustName");

    QStringList mainKeys, documentKeys;
    for (const MenuItem &item : mainMenuTable())
        if (*item.shortcut)
            mainKeys << QString::fromLatin1(item.shortcut);
    for (const MenuItem &item : documentMenuTable())
        if (*item.shortcut)
            documentKeys << QString::fromLatin1(item.shortcut);
    QStringList editKeys;
    for (const CommandItem &item : commandItems())
        if (item.textBoxKeys)
            for (const QKeySequence &key : item.textBoxKeys())
                editKeys << key.toString(QKeySequence::PortableText);
    // The document window's own keys, and Escape that closes its find bar.
    QStringList findKeys{QStringLiteral("Escape")};
    for (const CommandItem &item : commandItems())
        if (item.keyPlace == KeyPlace::DocumentWindow)
            for (const OwnKey &key : item.ownKeys)
                if (key.key)
                    findKeys << QString::fromLatin1(key.key);
    QStringList extraKeys;
    for (const MenuItem &item : extraKeyTable())
        extraKeys << QString::fromLatin1(item.shortcut);
    ToolbarBox box([](const QString &) {}, [](Command) {});
    QStringList hints;
    for (const PictureButton *button : box.buttons())
        hints << button->hint();

    const QString help = QStringLiteral(QUILLET_SOURCE_DIR "/assets/quillet.hlp");
    const QString readme = QStringLiteral(QUILLET_SOURCE_DIR "/README.md");
    QTest::newRow("help: main window's menus") << help << "name=\"mainmenu\""
                                               << "<h2>" << mainKeys;
    QTest::newRow("help: document window's menus") << help << "name=\"docmenu\""
                                                   << "<h2>" << documentKeys;
    QTest::newRow("help: undo and redo keys") << help << "name=\"keys\""
                                              << "<h2>" << editKeys;
    QTest::newRow("help: toolbar hints") << help << "name=\"toolbar\""
                                         << "<h2>" << hints;
    // Keys beyond the menus: reopening a closed document, and the child window's close key.
    const QStringList frameKeys{QStringLiteral("Ctrl+Shift+T"), QStringLiteral("Ctrl+W")};
    QTest::newRow("help: reopen and close keys") << help << "name=\"keys\""
                                                 << "<h2>" << frameKeys;
    QTest::newRow("README: reopen and close keys") << readme << "In a document window"
                                                   << "\n## " << frameKeys;
    QTest::newRow("help: find and go to line keys") << help << "name=\"find\""
                                                    << "<h2>" << findKeys;
    QTest::newRow("README: main window's keys") << readme << "In the main window"
                                                << "In a document window" << mainKeys;
    QTest::newRow("README: document window's keys") << readme << "In a document window"
                                                    << "\n## " << documentKeys;
    QTest::newRow("README: undo and redo keys") << readme << "In a document window"
                                                << "\n## " << editKeys;
    QTest::newRow("README: find and go to line keys") << readme << "In a document window"
                                                      << "\n## " << findKeys;
    const QString man = QStringLiteral(QUILLET_SOURCE_DIR "/assets/quillet.1");
    const QString manKeys = QStringLiteral(".SH KEYS");
    QTest::newRow("man page: main window's keys") << man << manKeys << "In a document window" << mainKeys;
    QTest::newRow("man page: document window's keys") << man << "In a document window" << "\n.SH " << documentKeys;
    QTest::newRow("man page: undo and redo keys") << man << "In a document window" << "\n.SH " << editKeys;
    QTest::newRow("man page: find and go to line keys") << man << "In a document window" << "\n.SH " << findKeys;
    QTest::newRow("man page: the extras' keys") << man << "In a document window" << "\n.SH " << extraKeys;
    QTest::newRow("help: the extras' keys") << help << "name=\"keys\""
                                            << "<h2>" << extraKeys;
    QTest::newRow("README: the extras' keys") << readme << "In a document window"
                                              << "\n## " << extraKeys;
}

void TestAbout::helpFileNamesEveryKeyAndHint()
{
    QFETCH(QString, file);
    QFETCH(QString, from);
    QFETCH(QString, heading);
    QFETCH(QStringList, mustName);
    QFile f(file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    QString whole = QString::fromUtf8(f.readAll());
    if (file.endsWith(QLatin1String(".1"))) {
        // The man page's own spelling: "\-" is a dash, and '.BR F5 " to " F9' names F5 to F9.
        whole.replace(QLatin1String("\\-"), QLatin1String("-"));
        static const QRegularExpression range(QStringLiteral("F(\\d+) \" to \" F(\\d+)"));
        for (QRegularExpressionMatch m = range.match(whole); m.hasMatch(); m = range.match(whole)) {
            QStringList keys;
            for (int n = m.captured(1).toInt(); n <= m.captured(2).toInt(); ++n)
                keys << QStringLiteral("F%1").arg(n);
            whole.replace(m.capturedStart(), m.capturedLength(), keys.join(QLatin1Char(' ')));
        }
    }
    const QString text = section(whole, from, heading);
    QVERIFY2(!text.isEmpty(), qPrintable(from));
    QVERIFY(!mustName.isEmpty());
    for (const QString &want : mustName)
        QVERIFY2(namesKey(text, want),
                 qPrintable(QStringLiteral("%1 does not name \"%2\" after \"%3\"").arg(file, want, from)));
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
