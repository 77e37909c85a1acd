// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The options dialog, alone and opened through the real main window: what its load shows,
// what OK writes and applies, what Cancel and a frame close leave, and the failure report.
#include "settings/optionsdialog.h"

#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/toolbar.h"
#include "../support/filebytes.h"
#include "../support/modalanswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace quillet;

namespace {

struct Report {
    bool shown = false;
    QString title, text;
    bool onlyOk = false;
};

// While it lives, answers the next message box with OK and records what it said.
testing::ModalAnswer<QMessageBox> answerReport(Report &report)
{
    return testing::ModalAnswer<QMessageBox>([&report](QMessageBox &box) {
        report.shown = true;
        report.title = box.windowTitle();
        report.text = box.text();
        report.onlyOk = box.standardButtons() == QMessageBox::Ok;
        box.button(QMessageBox::Ok)->click();
    });
}

// A settings file in a temporary folder and a main window reading it.
struct Editor {
    QTemporaryDir dir;
    AppState state;
    std::unique_ptr<MainWindow> window;

    explicit Editor(const QByteArray *ini = nullptr)
    {
        state.settings.SettingsPath = dir.filePath(QStringLiteral("quillet.ini"));
        if (ini)
            QVERIFY(testing::writeFileBytes(path(), *ini));
        window = std::make_unique<MainWindow>(state);
        window->show();
    }
    QString path() const { return state.settings.SettingsPath; }
    QByteArray bytes() const { return testing::fileBytes(path()); }
    bool toolbarShown() const { return !window->toolbar()->isHidden(); }
    bool statusBarShown() const { return !window->StatBar()->isHidden(); }

    // Opens Options as the menu item does and lets act close the dialog.
    void options(Command from, std::function<void(OptionsDialog &)> act)
    {
        bool opened = false;
        const testing::ModalAnswer<OptionsDialog> answer([&opened, act](OptionsDialog &d) {
            opened = true;
            act(d);
            // A failed check inside act must not leave the modal dialog open.
            if (d.isVisible())
                d.reject();
        });
        window->run(from);
        QVERIFY2(opened, "the options dialog did not open");
    }
};

void pressOk(OptionsDialog &d)
{
    d.okButton->click();
}
void pressCancel(OptionsDialog &d)
{
    d.cancelButton->click();
}
void closeByFrame(OptionsDialog &d)
{
    d.close();
}

} // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT
private slots:
    void loadShowsStoredTexts_data();
    void loadShowsStoredTexts();
    void opensOnGeneralAndSwitchesPages();
    void isCentredOnScreen();
    void okWithoutSettingsFileKeepsBarsAndWritesFiveKeys();
    void missingKeyShowsWhatTheProgramShows_data();
    void missingKeyShowsWhatTheProgramShows();
    void startupAppliesOnlyExactSwitches_data();
    void startupAppliesOnlyExactSwitches();
    void reportDependsOnLastWriteOnly_data();
    void reportDependsOnLastWriteOnly();
    void failedWritesShowReportAndKeepNewValues();
    void cancelAndFrameCloseReloadFileAndWriteNothing_data();
    void cancelAndFrameCloseReloadFileAndWriteNothing();
    void fontSettingsReachOnlyTheOpeningDocument_data();
    void fontSettingsReachOnlyTheOpeningDocument();
    void fileAmtWrittenBackExactly_data();
    void fileAmtWrittenBackExactly();
};

void OptionsDialogTest::loadShowsStoredTexts_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statusBar");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("fileAmt");

    QTest::newRow("all switches on") << QByteArray("[Main]\nText Bold=1\nText Size=12\nToolbar Visible=1\n"
                                                   "Status Bar Visible=1\n[Files]\nFileAmt=4\n")
                                     << true << true << true << "12"
                                     << "4";
    QTest::newRow("all switches off") << QByteArray("[Main]\nText Bold=0\nText Size=8.75\nToolbar Visible=0\n"
                                                    "Status Bar Visible=0\n")
                                      << false << false << false << "8.75"
                                      << "";
    QTest::newRow("other texts leave boxes unchecked")
        << QByteArray("[Main]\nText Bold=yes\nToolbar Visible=2\nStatus Bar Visible= 1x\n") << false << false
        << false << ""
        << "";
    // A missing key shows what the program shows: here both bars, and text that is not bold.
    QTest::newRow("missing size replaces design text with empty")
        << QByteArray("[Main]\nText Bold=1\n") << true << true << true << ""
        << "";
    QTest::newRow("size shown exactly as stored")
        << QByteArray("[Main]\nText Size=huge\n[Files]\nFileAmt=\" 7 \"\n") << false << true << true << "huge"
        << " 7 ";
    QTest::newRow("names in other letter case")
        << QByteArray("[main]\ntext bold=1\nTOOLBAR VISIBLE=0\n") << true << false << true << ""
        << "";
    QTest::newRow("empty texts read as missing")
        << QByteArray("[Main]\nText Bold=\nToolbar Visible=\nStatus Bar Visible=\n") << false << true << true
        << ""
        << "";
}

void OptionsDialogTest::loadShowsStoredTexts()
{
    QFETCH(QByteArray, ini);
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("quillet.ini"))};
    QVERIFY(testing::writeFileBytes(settings.SettingsPath, ini));
    DisplaySettings display;
    display.SizeSetting = QStringLiteral("stale");
    OptionsDialog dialog(settings, display);

    QTEST(dialog.boldCheck->isChecked(), "bold");
    QTEST(dialog.toolbarCheck->isChecked(), "toolbar");
    QTEST(dialog.statusBarCheck->isChecked(), "statusBar");
    QTEST(dialog.sizeField->text(), "size");
    QTEST(dialog.recentFilesField->text(), "fileAmt");
    QTEST(display.SizeSetting, "size");
    QTEST(display.FileAmtSetting, "fileAmt");
    QVERIFY(dialog.recentFilesLabel->isHidden());
    QVERIFY(dialog.recentFilesField->isHidden());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QVERIFY(dialog.isModal());
}

void OptionsDialogTest::opensOnGeneralAndSwitchesPages()
{
    Editor ed;
    for (int opening = 0; opening < 2; ++opening) {
        ed.options(Command::MainOptions, [](OptionsDialog &d) {
            QCOMPARE(d.tabStrip->count(), 2);
            QCOMPARE(d.tabStrip->tabText(0), QStringLiteral("General"));
            QCOMPARE(d.tabStrip->tabText(1), QStringLiteral("Viewing Options"));
            QCOMPARE(d.tabStrip->currentIndex(), 0);
            QVERIFY(d.ViewOp->isVisible());
            QVERIFY(!d.TypeOp->isVisible());
            d.tabStrip->setCurrentIndex(1);
            QVERIFY(d.TypeOp->isVisible());
            QVERIFY(!d.ViewOp->isVisible());
            QVERIFY(d.toolbarCheck->isVisible());
            QVERIFY(!d.recentFilesField->isVisible());
            QCOMPARE(d.TypeOp->geometry(), d.ViewOp->geometry());
            // Closed while on the second page; the next opening starts on "General" again.
            pressCancel(d);
        });
    }
}

void OptionsDialogTest::isCentredOnScreen()
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("quillet.ini"))};
    DisplaySettings display;
    OptionsDialog dialog(settings, display);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The whole window is centred, frame included.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = dialog.frameGeometry();
    QVERIFY(frame != dialog.geometry());
    QCOMPARE(frame.topLeft(), QPoint(screen.x() + (screen.width() - frame.width()) / 2,
                                     screen.y() + (screen.height() - frame.height()) / 2));
}

void OptionsDialogTest::okWithoutSettingsFileKeepsBarsAndWritesFiveKeys()
{
    Editor ed;
    QVERIFY(ed.toolbarShown());
    QVERIFY(ed.statusBarShown());
    QCOMPARE(ed.bytes(), testing::NoFile);
    ed.options(Command::MainOptions, [&](OptionsDialog &d) {
        // The boxes show what the program shows, so OK without a change changes nothing.
        QVERIFY(!d.boldCheck->isChecked());
        QVERIFY(d.toolbarCheck->isChecked());
        QVERIFY(d.statusBarCheck->isChecked());
        QCOMPARE(d.sizeField->text(), QString());
        pressOk(d);
    });
    QVERIFY(ed.toolbarShown());
    QVERIFY(ed.statusBarShown());
    QCOMPARE(ed.bytes(), QByteArray("[Main]\r\nText Bold=0\r\nText Size=\r\nToolbar Visible=1\r\n"
                                    "Status Bar Visible=1\r\n[Files]\r\nFileAmt=\r\n"));
    QCOMPARE(ed.state.settings.ReadSetting(TextSizeKey), QString());
    QCOMPARE(ed.state.display.BoldSetting, QStringLiteral("0"));
    QCOMPARE(ed.state.builder.DialogCancelled, std::int16_t(0));
}

void OptionsDialogTest::missingKeyShowsWhatTheProgramShows_data()
{
    QTest::addColumn<QByteArray>("start");  // the file at start-up
    QTest::addColumn<QByteArray>("edited"); // the file when Options opens
    QTest::addColumn<bool>("fromDocument");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statusBar");
    const QByteArray none("[Main]\r\nText Size=9\r\n");
    QTest::newRow("bars hidden at start, keys gone since")
        << QByteArray("[Main]\r\nToolbar Visible=0\r\nStatus Bar Visible=0\r\n") << none << false << false
        << false << false;
    QTest::newRow("only the status bar hidden, keys gone since")
        << QByteArray("[Main]\r\nStatus Bar Visible=0\r\n") << none << false << false << true << false;
    QTest::newRow("bold text of the opening document")
        << QByteArray("[Main]\r\nText Bold=1\r\n") << none << true << true << true << true;
    QTest::newRow("from the main window, new text is not bold")
        << QByteArray("[Main]\r\nText Bold=1\r\n") << none << false << false << true << true;
}

void OptionsDialogTest::missingKeyShowsWhatTheProgramShows()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, edited);
    QFETCH(bool, fromDocument);
    QFETCH(bool, bold);
    QFETCH(bool, toolbar);
    QFETCH(bool, statusBar);
    Editor ed(start.isEmpty() ? nullptr : &start);
    ed.window->run(Command::NewFile);
    QVERIFY(testing::writeFileBytes(ed.path(), edited));
    QCOMPARE(ed.toolbarShown(), toolbar);
    QCOMPARE(ed.statusBarShown(), statusBar);
    ed.options(fromDocument ? Command::DocOptions : Command::MainOptions, [&](OptionsDialog &d) {
        QCOMPARE(d.boldCheck->isChecked(), bold);
        QCOMPARE(d.toolbarCheck->isChecked(), toolbar);
        QCOMPARE(d.statusBarCheck->isChecked(), statusBar);
        pressOk(d);
    });
    // OK writes the state the boxes showed, and the bars stay as they were.
    QCOMPARE(ed.toolbarShown(), toolbar);
    QCOMPARE(ed.statusBarShown(), statusBar);
    const auto stored = [&](const SettingKey<QString> &key) { return ed.state.settings.ReadSetting(key); };
    QCOMPARE(stored(TextBoldKey), QString(bold ? "1" : "0"));
    QCOMPARE(stored(ToolbarVisibleKey), QString(toolbar ? "1" : "0"));
    QCOMPARE(stored(StatusBarVisibleKey), QString(statusBar ? "1" : "0"));
    if (fromDocument)
        QCOMPARE(activeDocument(*ed.window)->txtEdit->font().bold(), bold);
}

void OptionsDialogTest::startupAppliesOnlyExactSwitches_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("statusBar");
    QTest::newRow("no file") << QByteArray() << true << true;
    QTest::newRow("both hidden") << QByteArray("[Main]\nToolbar Visible=0\nStatus Bar Visible=0\n") << false
                                 << false;
    QTest::newRow("both shown") << QByteArray("[Main]\nToolbar Visible=1\nStatus Bar Visible=1\n") << true
                                << true;
    QTest::newRow("other texts change nothing")
        << QByteArray("[Main]\nToolbar Visible=yes\nStatus Bar Visible=\"0 \"\n") << true << true;
    QTest::newRow("only the toolbar hidden") << QByteArray("[Main]\nToolbar Visible=0\n") << false << true;
}

void OptionsDialogTest::startupAppliesOnlyExactSwitches()
{
    QFETCH(QByteArray, ini);
    const Editor ed(ini.isEmpty() ? nullptr : &ini);
    QTEST(ed.toolbarShown(), "toolbar");
    QTEST(ed.statusBarShown(), "statusBar");
    // Startup reads and never writes.
    QCOMPARE(ed.bytes(), ini.isEmpty() ? testing::NoFile : ini);
}

void OptionsDialogTest::reportDependsOnLastWriteOnly_data()
{
    // A value holding a line break is refused (result 0), which makes that one write fail.
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("fileAmt");
    QTest::addColumn<bool>("reported");
    QTest::newRow("every write succeeds") << "10"
                                          << "3" << false;
    QTest::newRow("last write fails, earlier ones succeed") << "10"
                                                            << "3\n[Evil]" << true;
    QTest::newRow("earlier write fails, last succeeds") << "10\nText Bold=1"
                                                        << "3" << false;
}

void OptionsDialogTest::reportDependsOnLastWriteOnly()
{
    QFETCH(QString, size);
    QFETCH(QString, fileAmt);
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("quillet.ini"))};
    DisplaySettings display;
    OptionsDialog dialog(settings, display);
    int reports = 0;
    const testing::ModalAnswer<QMessageBox> answer(
        [&reports](QMessageBox &box) {
            ++reports;
            box.accept();
        },
        testing::Answer::Every);
    dialog.sizeField->setText(size);
    dialog.recentFilesField->setText(fileAmt);
    dialog.okButton->click();

    QTEST(reports == 1, "reported");
    QVERIFY(reports <= 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The refused values never reach the file, and nothing is injected.
    const QByteArray bytes = testing::fileBytes(settings.SettingsPath);
    QVERIFY(!bytes.contains("Evil"));
    QCOMPARE(bytes.count("Text Bold="), 1);
    QCOMPARE(display.SizeSetting, size);
    QCOMPARE(display.FileAmtSetting, fileAmt);
}

void OptionsDialogTest::failedWritesShowReportAndKeepNewValues()
{
    // The settings file lies in a folder that does not exist: every write fails.
    Editor ed;
    ed.state.settings.SettingsPath = ed.dir.filePath(QStringLiteral("missing/quillet.ini"));
    Report report;
    ed.options(Command::MainOptions, [&report](OptionsDialog &d) {
        d.toolbarCheck->setChecked(false);
        d.statusBarCheck->setChecked(true);
        const auto answer = answerReport(report);
        pressOk(d);
    });
    QVERIFY(report.shown);
    QCOMPARE(report.title, QStringLiteral("HTML Quillet"));
    QCOMPARE(report.text, QStringLiteral("An error occured while setting options."));
    QVERIFY(report.onlyOk);
    QCOMPARE(ed.state.settings.LastWriteResult, 0);
    // The new values stay in effect.
    QVERIFY(!ed.toolbarShown());
    QVERIFY(ed.statusBarShown());
    QCOMPARE(ed.state.display.ToolbarSetting, QStringLiteral("0"));
    QVERIFY(!QFile::exists(ed.state.settings.SettingsPath));
}

void OptionsDialogTest::cancelAndFrameCloseReloadFileAndWriteNothing_data()
{
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("frame close") << false;
}

void OptionsDialogTest::cancelAndFrameCloseReloadFileAndWriteNothing()
{
    QFETCH(bool, byCancel);
    const QByteArray start("[Main]\r\nToolbar Visible=1\r\nStatus Bar Visible=1\r\n");
    Editor ed(&start);
    QVERIFY(ed.toolbarShown());
    // Changed by hand while the program runs.
    const QByteArray edited("[Main]\nToolbar Visible=0\nStatus Bar Visible=0\nText Size=20\nText Bold=1\n");
    QVERIFY(testing::writeFileBytes(ed.path(), edited));

    ed.options(Command::MainOptions, [byCancel](OptionsDialog &d) {
        d.boldCheck->setChecked(false);
        d.sizeField->setText(QStringLiteral("9"));
        byCancel ? pressCancel(d) : closeByFrame(d);
    });
    QCOMPARE(ed.bytes(), edited);
    QCOMPARE(ed.state.display.ToolbarSetting, QStringLiteral("0"));
    QCOMPARE(ed.state.display.SizeSetting, QStringLiteral("20"));
    QCOMPARE(ed.state.display.BoldSetting, QStringLiteral("1"));
    QVERIFY(!ed.toolbarShown());
    QVERIFY(!ed.statusBarShown());
    QCOMPARE(ed.state.builder.DialogCancelled, std::int16_t(byCancel ? 1 : 0));
}

void OptionsDialogTest::fontSettingsReachOnlyTheOpeningDocument_data()
{
    QTest::addColumn<bool>("fromDocument");
    QTest::newRow("from the main window") << false;
    QTest::newRow("from a document window") << true;
}

void OptionsDialogTest::fontSettingsReachOnlyTheOpeningDocument()
{
    QFETCH(bool, fromDocument);
    const QByteArray start("[Main]\r\nText Bold=0\r\nText Size=10\r\n");
    Editor ed(&start);
    ed.window->run(Command::NewFile);
    ed.window->run(Command::NewFile);
    const QList<QMdiSubWindow *> subs = ed.window->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    QCOMPARE(subs.size(), 2);
    DocumentWindow *first = documentOf(subs[0]);
    DocumentWindow *second = documentOf(subs[1]);
    QCOMPARE(first->txtEdit->font().pointSizeF(), 10.0);
    ed.window->mdiArea()->setActiveSubWindow(subs[1]);
    QCOMPARE(activeDocument(*ed.window), second);

    ed.options(fromDocument ? Command::DocOptions : Command::MainOptions, [](OptionsDialog &d) {
        d.boldCheck->setChecked(true);
        d.sizeField->setText(QStringLiteral("20"));
        pressOk(d);
    });
    QCOMPARE(first->txtEdit->font().pointSizeF(), 10.0);
    QVERIFY(!first->txtEdit->font().bold());
    QCOMPARE(second->txtEdit->font().pointSizeF(), fromDocument ? 20.0 : 10.0);
    QCOMPARE(second->txtEdit->font().bold(), fromDocument);

    // A document opened later takes the new settings either way.
    ed.window->run(Command::NewFile);
    DocumentWindow *third = activeDocument(*ed.window);
    QVERIFY(third && third != first && third != second);
    QCOMPARE(third->txtEdit->font().pointSizeF(), 20.0);
    QVERIFY(third->txtEdit->font().bold());
}

void OptionsDialogTest::fileAmtWrittenBackExactly_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("fileAmt");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("a number") << QByteArray("[Files]\r\nFileAmt=4\r\n") << "4" << QByteArray("FileAmt=4\r\n");
    QTest::newRow("missing key reads back empty")
        << QByteArray("[Main]\r\nText Bold=1\r\n") << "" << QByteArray("FileAmt=\r\n");
    QTest::newRow("outer blanks kept")
        << QByteArray("[Files]\r\nFileAmt=\" 5 \"\r\n") << " 5 " << QByteArray("FileAmt=\" 5 \"\r\n");
    QTest::newRow("any text") << QByteArray("[Files]\r\nfileamt=many; really\r\n") << "many; really"
                              << QByteArray("fileamt=many; really\r\n");
}

void OptionsDialogTest::fileAmtWrittenBackExactly()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, fileAmt);
    QFETCH(QByteArray, line);
    Editor ed(&ini);
    ed.options(Command::MainOptions, pressOk);
    QCOMPARE(ed.state.settings.ReadSetting(FileAmtKey), fileAmt);
    QVERIFY2(ed.bytes().contains(line), ed.bytes().constData());
    QCOMPARE(ed.state.settings.LastWriteResult, 1);
}

QTEST_MAIN(OptionsDialogTest)
#include "tst_optionsdialog.moc"
