// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer's keys, its find bar and icon, the socket that keeps one viewer per user,
// and its command line without a display.
#include "shell/programicon.h"
#include "viewer/helpviewer.h"
#include "viewer/viewerinstance.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace quillet;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A socket file with nobody listening on it, as a viewer that was killed leaves behind.
bool leaveDeadSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.size() >= int(sizeof addr.sun_path)) {
        ::close(fd);
        return false;
    }
    memcpy(addr.sun_path, name.constData(), name.size());
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return bound;
}

} // namespace

class TestHelpViewer : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void closeKeys_data();
    void closeKeys();
    void ctrlFOpensFindBarAndEscapeClosesOnlyIt();
    void findGoesRoundThePageAndSaysWhenNotFound();
    void showsTheProgramIcon();
    void presentKeepsThePageOfTheSameFile();

    void secondViewerHandsOverToTheFirst();
    void onlyOneViewerListens();
    void deadSocketIsTakenOver();
    void strangeMessagesAreDropped_data();
    void strangeMessagesAreDropped();
    void handOverWithoutViewerFails();

    void keysAreNamedInHelpReadmeAndManual_data();
    void keysAreNamedInHelpReadmeAndManual();

    void commandLineWithoutDisplay_data();
    void commandLineWithoutDisplay();

private:
    QString socketName() const { return tmp_->filePath(QStringLiteral("viewer.sock")); }
    QString page(const QString &name, const QByteArray &body);

    std::unique_ptr<QTemporaryDir> tmp_;
};

void TestHelpViewer::init()
{
    QStandardPaths::setTestModeEnabled(true);
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
}

void TestHelpViewer::cleanup()
{
    tmp_.reset();
}

QString TestHelpViewer::page(const QString &name, const QByteArray &body)
{
    QString path = tmp_->filePath(name);
    if (!writeFile(path, "<html><head><title>Help Page</title></head><body>" + body + "</body></html>"))
        return {};
    return path;
}

void TestHelpViewer::closeKeys_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<bool>("fromFindField");
    QTest::newRow("Escape") << QKeySequence(Qt::Key_Escape) << false;
    QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W) << false;
    QTest::newRow("Ctrl+Q") << QKeySequence(Qt::CTRL | Qt::Key_Q) << false;
    QTest::newRow("Ctrl+W in the find field") << QKeySequence(Qt::CTRL | Qt::Key_W) << true;
    QTest::newRow("Ctrl+Q in the find field") << QKeySequence(Qt::CTRL | Qt::Key_Q) << true;
}

void TestHelpViewer::closeKeys()
{
    QFETCH(QKeySequence, keys);
    QFETCH(bool, fromFindField);
    HelpViewer viewer;
    viewer.openFile(page(QStringLiteral("a.hlp"), "<p>words</p>"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QWidget *target = viewer.browser();
    if (fromFindField) {
        viewer.openFindBar();
        target = viewer.findField();
    }
    target->setFocus();
    QTest::keySequence(target, keys);
    QTRY_VERIFY(!viewer.isVisible());
}

void TestHelpViewer::ctrlFOpensFindBarAndEscapeClosesOnlyIt()
{
    HelpViewer viewer;
    viewer.openFile(page(QStringLiteral("a.hlp"), "<p>words</p>"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    QVERIFY(viewer.findBar()->isHidden());
    viewer.browser()->setFocus();
    QTest::keySequence(viewer.browser(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(viewer.findBar()->isVisible());
    QTRY_VERIFY(viewer.findField()->hasFocus());
    QTest::keyClick(viewer.findField(), Qt::Key_Escape);
    QVERIFY(viewer.findBar()->isHidden());
    QVERIFY(viewer.isVisible());
    QVERIFY(viewer.browser()->hasFocus());
    // F3 with the bar closed opens it too.
    QTest::keyClick(viewer.browser(), Qt::Key_F3);
    QVERIFY(viewer.findBar()->isVisible());
}

void TestHelpViewer::findGoesRoundThePageAndSaysWhenNotFound()
{
    HelpViewer viewer;
    viewer.openFile(page(QStringLiteral("a.hlp"), "<p>Alpha one</p><p>beta</p><p>alpha two</p>"));
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.openFindBar();
    QTest::keyClicks(viewer.findField(), QStringLiteral("alpha"));
    const QString text = viewer.browser()->toPlainText();
    const int first = text.indexOf(QStringLiteral("Alpha"));
    const int second = text.indexOf(QStringLiteral("alpha"));
    // Typing finds the first, ignoring case; Enter the next; Enter again goes round to the first.
    QCOMPARE(viewer.browser()->textCursor().selectionStart(), first);
    QTest::keyClick(viewer.findField(), Qt::Key_Return);
    QCOMPARE(viewer.browser()->textCursor().selectionStart(), second);
    QTest::keyClick(viewer.findField(), Qt::Key_Return);
    QCOMPARE(viewer.browser()->textCursor().selectionStart(), first);
    QTest::keyClick(viewer.findField(), Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(viewer.browser()->textCursor().selectionStart(), second);
    QVERIFY(viewer.findStatus()->text().isEmpty());
    // Text that is not there: said so, and the last match stays selected.
    viewer.findField()->clear();
    QTest::keyClicks(viewer.findField(), QStringLiteral("gamma"));
    QCOMPARE(viewer.findStatus()->text(), QString::fromUtf8(HelpViewerNotFound));
    QCOMPARE(viewer.browser()->textCursor().selectionStart(), second);
}

void TestHelpViewer::showsTheProgramIcon()
{
    HelpViewer viewer;
    QVERIFY(!viewer.windowIcon().isNull());
    for (int size : {16, 32, 48})
        QCOMPARE(viewer.windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                 programIconPixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
}

void TestHelpViewer::presentKeepsThePageOfTheSameFile()
{
    const QString first = page(QStringLiteral("first.hlp"), "<p><a href=\"second.hlp\">on</a></p>");
    const QString second = page(QStringLiteral("second.hlp"), "<p>second</p>");
    HelpViewer viewer;
    viewer.openFile(first);
    emit viewer.browser()->anchorClicked(QUrl(QStringLiteral("second.hlp")));
    QCOMPARE(viewer.browser()->source(), QUrl::fromLocalFile(second));
    // Asked again for the file it was started on: the reader's page stays.
    viewer.present(first);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.browser()->source(), QUrl::fromLocalFile(second));
    // Asked for another file: that one is shown.
    const QString other = page(QStringLiteral("other.hlp"), "<p>other</p>");
    viewer.present(other);
    QCOMPARE(viewer.browser()->source(), QUrl::fromLocalFile(other));
}

void TestHelpViewer::secondViewerHandsOverToTheFirst()
{
    ViewerInstance first(socketName());
    QVERIFY(first.listen());
    QSignalSpy asked(&first, &ViewerInstance::showRequested);
    // A path with a space, a quote, a per cent sign and a line feed arrives whole.
    const QString path = tmp_->filePath(QStringLiteral("my help 'file' 100%\n.hlp"));
    bool handed = false;
    // The second viewer is another process; here a thread, so that this one's loop can answer.
    std::thread second([&] { handed = ViewerInstance(socketName()).handOver(path, 5000); });
    QTRY_COMPARE(asked.count(), 1);
    second.join();
    QVERIFY(handed);
    QCOMPARE(asked.first().first().toString(), path);
}

void TestHelpViewer::onlyOneViewerListens()
{
    ViewerInstance first(socketName());
    QVERIFY(first.listen());
    ViewerInstance second(socketName());
    QVERIFY(!second.listen());
    QVERIFY(first.isListening());
    QLocalSocket probe;
    probe.connectToServer(socketName());
    QVERIFY(probe.waitForConnected(1000));
}

void TestHelpViewer::deadSocketIsTakenOver()
{
    QVERIFY(leaveDeadSocket(socketName()));
    ViewerInstance viewer(socketName());
    QVERIFY(viewer.listen());
    QVERIFY(viewer.isListening());
}

void TestHelpViewer::strangeMessagesAreDropped_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("another command") << QByteArray("quit\n");
    QTest::newRow("too long, no line end") << QByteArray(ViewerInstance::MaxMessage + 10, 'a');
}

void TestHelpViewer::strangeMessagesAreDropped()
{
    QFETCH(QByteArray, message);
    ViewerInstance viewer(socketName());
    QVERIFY(viewer.listen());
    QSignalSpy asked(&viewer, &ViewerInstance::showRequested);
    QLocalSocket client;
    client.connectToServer(socketName());
    QVERIFY(client.waitForConnected(1000));
    client.write(message);
    client.flush();
    QTRY_COMPARE(client.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(asked.count(), 0);
    QVERIFY(viewer.isListening());
}

void TestHelpViewer::handOverWithoutViewerFails()
{
    QVERIFY(!ViewerInstance(socketName()).handOver(tmp_->filePath(QStringLiteral("x.hlp")), 500));
    QVERIFY(leaveDeadSocket(socketName()));
    QVERIFY(!ViewerInstance(socketName()).handOver(tmp_->filePath(QStringLiteral("x.hlp")), 500));
}

void TestHelpViewer::keysAreNamedInHelpReadmeAndManual_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("help file") << QStringLiteral(QUILLET_SOURCE_DIR "/assets/quillet.hlp");
    QTest::newRow("README") << QStringLiteral(QUILLET_SOURCE_DIR "/README.md");
    QTest::newRow("manual page") << QStringLiteral(QUILLET_SOURCE_DIR "/assets/quillet-help.1");
}

void TestHelpViewer::keysAreNamedInHelpReadmeAndManual()
{
    QFETCH(QString, file);
    QFile f(file);
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(file));
    const QString text = QString::fromUtf8(f.readAll());
    HelpViewer viewer;
    QList<QKeySequence> keys = viewer.closeAction()->shortcuts();
    keys << viewer.findAction()->shortcut() << QKeySequence(Qt::Key_F3)
         << QKeySequence(Qt::SHIFT | Qt::Key_F3);
    for (const QKeySequence &key : keys) {
        // Qt calls it "Esc"; the texts write the key's name out.
        const QString name =
            key.toString(QKeySequence::PortableText).replace(QStringLiteral("Esc"), QStringLiteral("Escape"));
        const QRegularExpression re(QRegularExpression::escape(name) + QStringLiteral("(?![0-9A-Za-z])"));
        QVERIFY2(re.match(text).hasMatch(), qPrintable(file + QStringLiteral(" does not name ") + name));
    }
}

void TestHelpViewer::commandLineWithoutDisplay_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral("quillet-help 4.0");
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("FILE");
    QTest::newRow("-h with a file") << QStringList{QStringLiteral("-h"), QStringLiteral("x.hlp")} << 0
                                    << QStringLiteral("FILE");
    QTest::newRow("no file") << QStringList{} << 2 << QStringLiteral("FILE");
    QTest::newRow("two files") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << 2
                               << QStringLiteral("FILE");
}

void TestHelpViewer::commandLineWithoutDisplay()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // The X11 platform, which cannot start without a display: the answer must not need one.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), tmp_->path());
    viewer.setProcessEnvironment(env);
    viewer.setWorkingDirectory(tmp_->path());
    viewer.start(QStringLiteral(QUILLET_HELP_PROGRAM), args);
    QVERIFY(viewer.waitForFinished(10000));
    QCOMPARE(viewer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(viewer.exitCode(), exitCode);
    const QString out =
        QString::fromLocal8Bit(viewer.readAllStandardOutput() + viewer.readAllStandardError());
    QVERIFY2(out.contains(expected), qPrintable(out));
    QVERIFY2(!out.contains(QStringLiteral("could not connect to display")), qPrintable(out));
}

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
