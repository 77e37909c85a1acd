// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The HTML check in the main window: the switch for every window and its [View] setting, the
// readout's count of problems and its click, and the keys from the text.
#include "documents/window/documentwindow.h"
#include "documents/window/htmlchecker.h"
#include "documents/window/htmledit.h"
#include "documents/window/problemmarks.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/toolbar.h"
#include "../support/filebytes.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillet;

class TestHtmlProblems : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void switchWrittenOnlyWhenSwitchedAndActsOnEveryWindow();
    void settingReadAtStart_data();
    void settingReadAtStart();
    void readoutCountsProblemsAndItsClickGoesToTheFirst();
    void keysFromTheTextGoToProblemsAndSwitch();

private:
    void openWindow();
    DocumentWindow *load(const QByteArray &bytes, const QString &name);
    static bool checked(DocumentWindow *doc);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainWindow> window_;
};

void TestHtmlProblems::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestHtmlProblems::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = dir_->filePath(QStringLiteral("quillet.ini"));
}

void TestHtmlProblems::cleanup()
{
    window_.reset();
    state_.reset();
    dir_.reset();
}

void TestHtmlProblems::openWindow()
{
    window_ = std::make_unique<MainWindow>(*state_);
    window_->resize(1200, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

DocumentWindow *TestHtmlProblems::load(const QByteArray &bytes, const QString &name)
{
    const QString path = dir_->filePath(name);
    if (!testing::writeFileBytes(path, bytes))
        return nullptr;
    return window_->fileCommands().LoadDocument(path);
}

bool TestHtmlProblems::checked(DocumentWindow *doc)
{
    HtmlChecker *checker = doc->htmlChecker();
    if (checker->upToDate())
        return true;
    QSignalSpy done(checker, &HtmlChecker::checked);
    return done.wait(10000);
}

void TestHtmlProblems::switchWrittenOnlyWhenSwitchedAndActsOnEveryWindow()
{
    QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, "[Main]\r\nText Size=12\r\n"));
    openWindow();
    QVERIFY(window_->htmlChecked());
    DocumentWindow *first = load("<p>a <b>b</p>", QStringLiteral("one.html"));
    DocumentWindow *second = load("<p>c</p></div>", QStringLiteral("two.html"));
    QVERIFY(first && second);
    QVERIFY(checked(first));
    QVERIFY(checked(second));
    QCOMPARE(first->htmlChecker()->problemCount(), 1);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath), QByteArray("[Main]\r\nText Size=12\r\n"));

    window_->run(Command::CheckHtml);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath),
             QByteArray("[Main]\r\nText Size=12\r\n[View]\r\nCheck HTML=0\r\n"));
    QVERIFY(!window_->htmlChecked());
    for (DocumentWindow *doc : {first, second}) {
        QVERIFY(!doc->htmlChecker()->isEnabled());
        QCOMPARE(doc->htmlChecker()->problemCount(), 0);
    }
    QTRY_VERIFY(!window_->toolbar()->readout().contains(QLatin1String("problem")));
    // A window opened now is not checked either.
    window_->run(Command::NewFile);
    QVERIFY(!activeDocument(*window_)->htmlChecker()->isEnabled());

    window_->run(Command::CheckHtml);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath),
             QByteArray("[Main]\r\nText Size=12\r\n[View]\r\nCheck HTML=1\r\n"));
    for (DocumentWindow *doc : {first, second}) {
        QVERIFY(checked(doc));
        QCOMPARE(doc->htmlChecker()->problemCount(), 1);
    }
}

void TestHtmlProblems::settingReadAtStart_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("on");
    QTest::newRow("missing is on") << QByteArray("[Main]\nText Size=12\n") << true;
    QTest::newRow("on") << QByteArray("[View]\nCheck HTML=1\n") << true;
    QTest::newRow("off") << QByteArray("[View]\nCheck HTML=0\n") << false;
}

void TestHtmlProblems::settingReadAtStart()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, on);
    QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, file));
    openWindow();
    QCOMPARE(window_->htmlChecked(), on);
    DocumentWindow *doc = load("<p>a <b>b</p>", QStringLiteral("page.html"));
    QVERIFY(doc);
    QCOMPARE(doc->htmlChecker()->isEnabled(), on);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath), file);
}

void TestHtmlProblems::readoutCountsProblemsAndItsClickGoesToTheFirst()
{
    openWindow();
    DocumentWindow *doc = load("<p>one</p>\n<p>a <b>b</p>\n<p>c</p></div>\n", QStringLiteral("page.html"));
    QVERIFY(doc);
    QVERIFY(checked(doc));
    const int problems = doc->htmlChecker()->problemCount();
    QVERIFY(problems > 1);
    ToolbarBox *box = window_->toolbar();
    QTRY_VERIFY(box->readout().endsWith(QStringLiteral("LF    %1 problems").arg(problems)));
    doc->txtEdit->moveCursor(QTextCursor::End);
    // A click on the count at the readout's right end.
    const auto *label = box->findChild<QLabel *>(QStringLiteral("Readout"));
    QVERIFY(label);
    const QPoint count(label->geometry().right() - 8, label->geometry().center().y());
    QTest::mouseClick(box, Qt::LeftButton, {}, count);
    QCOMPARE(doc->txtEdit->textCursor().position(), doc->txtEdit->problemMarks()->start(0));
    // Mended, the count goes.
    QTextCursor cursor(doc->txtEdit->document());
    cursor.setPosition(18);
    cursor.insertText(QStringLiteral("</b>"));
    QVERIFY(checked(doc));
    QTextCursor all(doc->txtEdit->document());
    all.select(QTextCursor::Document);
    all.insertText(QStringLiteral("<p>fine</p>"));
    QVERIFY(checked(doc));
    QCOMPARE(doc->htmlChecker()->problemCount(), 0);
    QTRY_VERIFY(!box->readout().contains(QLatin1String("problem")));
    QTRY_VERIFY(box->readout().endsWith(QLatin1String("LF")));
}

void TestHtmlProblems::keysFromTheTextGoToProblemsAndSwitch()
{
    openWindow();
    DocumentWindow *doc = load("<p>a <b>b</p>\n<p>c</p></div>\n", QStringLiteral("page.html"));
    QVERIFY(doc);
    QVERIFY(checked(doc));
    window_->activateWindow();
    doc->txtEdit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    ProblemMarks *marks = doc->txtEdit->problemMarks();
    QVERIFY(marks->count() >= 2);
    doc->txtEdit->moveCursor(QTextCursor::Start);
    QTest::keyClick(doc->txtEdit, Qt::Key_F4);
    QCOMPARE(doc->txtEdit->textCursor().position(), marks->start(0));
    QTest::keyClick(doc->txtEdit, Qt::Key_F4, Qt::ShiftModifier);
    QCOMPARE(doc->txtEdit->textCursor().position(), marks->start(marks->count() - 1));
    QTest::keyClick(doc->txtEdit, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!window_->htmlChecked());
    QCOMPARE(marks->count(), 0);
    QCOMPARE(doc->text(), QStringLiteral("<p>a <b>b</p>\n<p>c</p></div>\n"));
}

QTEST_MAIN(TestHtmlProblems)
#include "tst_htmlproblems.moc"
