// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of saving a document window where the save cannot work (a full file system, a
// read-only file, a new file in a read-only folder, a missing folder, a folder's path) or
// where the file changed on disk while its window was open. A failed save shows the save
// message and leaves the file, the text and the caption as they were; nothing crashes.
#include "documents/files/fileio.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "faultsupport.h"
#include "../support/scripteddialogs.h"
#include "../support/skips.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QDir>
#include <QMdiArea>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace quillet;

class TestSaveFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void failedSaveKeepsFileTextAndCaption_data();
    void failedSaveKeepsFileTextAndCaption();
    void fileChangedWhileOpenIsWrittenAgainOrReported_data();
    void fileChangedWhileOpenIsWrittenAgainOrReported();
    void inPlaceWriteOnFullDiskKeepsOldFile_data();
    void inPlaceWriteOnFullDiskKeepsOldFile();

private:
    // Loads path into a new window and adds a line to its text.
    DocumentWindow *openAndEdit(const QString &path);
    QString path(const QString &name) const { return dir->path() + u'/' + name; }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    testing::ScriptedDialogs *dialogs = nullptr;
    QString mountPoint;
};

namespace {
const QByteArray OldBytes = "<html>\r\n<p>old text</p>\r\n</html>";
const QString Added = QStringLiteral("\r\n<p>added</p>");
} // namespace

void TestSaveFaults::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(faults::openUp(dir->path()));
    // In-place saves keep their new text in a recovery folder of the test's own.
    setInPlaceCopyDir(path(QStringLiteral("recovery")));
    state = std::make_unique<AppState>();
    state->settings.SettingsPath = path(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<testing::ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainWindow>(*state, std::move(scripted));
    window->show();
}

void TestSaveFaults::cleanup()
{
    window.reset();
    state.reset();
    if (!mountPoint.isEmpty())
        faults::unmount(mountPoint);
    mountPoint.clear();
    if (dir)
        for (const QString &sub : QDir(dir->path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            faults::setMode(path(sub), 0700);
    dir.reset();
}

DocumentWindow *TestSaveFaults::openAndEdit(const QString &file)
{
    DocumentWindow *doc = window->fileCommands().LoadDocument(file);
    if (!doc)
        return nullptr;
    doc->txtEdit->moveCursor(QTextCursor::End);
    doc->txtEdit->insertPlainText(Added);
    return doc;
}

void TestSaveFaults::failedSaveKeepsFileTextAndCaption_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("saves"); // only the last row saves: in place
    QTest::newRow("full file system") << "full" << false;
    QTest::newRow("read-only file") << "readonly" << false;
    QTest::newRow("new file in a read-only folder") << "newInLocked" << false;
    QTest::newRow("folder missing") << "missingFolder" << false;
    QTest::newRow("path is a folder") << "folder" << false;
    QTest::newRow("file under a path whose folder is a file") << "underFile" << false;
    QTest::newRow("writable file in a read-only folder") << "writableInLocked" << true;
}

void TestSaveFaults::failedSaveKeepsFileTextAndCaption()
{
    QFETCH(QString, fault);
    QFETCH(bool, saves);
    if (fault == QLatin1String("readonly") || fault.contains(QLatin1String("Locked")))
        RUN_AS_NOBODY();

    QString folder = dir->path();
    if (fault == QLatin1String("full")) {
        folder = path(QStringLiteral("small"));
        QVERIFY(QDir().mkdir(folder));
        if (!faults::mountTmpfs(folder, QStringLiteral("64k")))
            QUILLET_SKIP("mounting a small tmpfs needs root and a system that allows it");
        mountPoint = folder;
    } else if (fault.contains(QLatin1String("Locked"))) {
        folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
    }
    const QString file = folder + QStringLiteral("/doc.html");
    QVERIFY(testing::writeFileBytes(file, OldBytes));
    DocumentWindow *doc = openAndEdit(file);
    QVERIFY(doc);
    const QString text = doc->text();
    const QString caption = doc->windowTitle();

    QString target = file; // the file that must stay as it was
    if (fault == QLatin1String("full")) {
        faults::fillUp(folder);
        window->run(Command::SaveFile);
    } else if (fault == QLatin1String("readonly")) {
        QVERIFY(faults::setMode(file, 0444));
        window->run(Command::SaveFile);
    } else if (fault == QLatin1String("writableInLocked")) {
        QVERIFY(faults::setMode(folder, 0555));
        window->run(Command::SaveFile);
    } else {
        if (fault == QLatin1String("newInLocked")) {
            QVERIFY(faults::setMode(folder, 0555));
            target = folder + QStringLiteral("/new.html");
        } else if (fault == QLatin1String("missingFolder")) {
            target = path(QStringLiteral("missing/new.html"));
        } else if (fault == QLatin1String("folder")) {
            target = path(QStringLiteral("sub"));
            QVERIFY(QDir().mkdir(target));
        } else if (fault == QLatin1String("underFile")) {
            target = file + QStringLiteral("/new.html");
        }
        dialogs->answers << target;
        window->run(Command::SaveFileAs);
    }

    if (saves) {
        QCOMPARE(dialogs->errors, 0);
        QCOMPARE(testing::fileBytes(file), encodeDocument(text, TextEncoding::Utf8));
    } else {
        QCOMPARE(dialogs->errors, 1);
        QCOMPARE(testing::fileBytes(file), OldBytes);
        if (target != file)
            QVERIFY(!QFileInfo(target).isFile());
    }
    QCOMPARE(doc->text(), text);
    QCOMPARE(doc->windowTitle(), caption);
    // Nothing is left behind beside the file (the filler of the full file system aside).
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    names.removeAll(QStringLiteral("filler"));
    names.removeAll(QStringLiteral("quillet.ini"));
    QCOMPARE(names, QStringList{QStringLiteral("doc.html")});
}

void TestSaveFaults::fileChangedWhileOpenIsWrittenAgainOrReported_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("saves");
    QTest::newRow("deleted") << "deleted" << true;
    QTest::newRow("replaced by another file") << "replaced" << true;
    QTest::newRow("replaced by a symbolic link to another file") << "link" << true;
    QTest::newRow("made unreadable, still writable") << "unreadable" << true;
    QTest::newRow("made unreadable and read-only") << "locked" << false;
    QTest::newRow("replaced by a folder") << "folder" << false;
    QTest::newRow("its folder deleted") << "folderGone" << false;
}

void TestSaveFaults::fileChangedWhileOpenIsWrittenAgainOrReported()
{
    QFETCH(QString, change);
    QFETCH(bool, saves);
    if (change == QLatin1String("unreadable") || change == QLatin1String("locked"))
        RUN_AS_NOBODY();
    const QString folder = path(QStringLiteral("docs"));
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + QStringLiteral("/doc.html");
    QVERIFY(testing::writeFileBytes(file, OldBytes));
    DocumentWindow *doc = openAndEdit(file);
    QVERIFY(doc);
    const QString text = doc->text();
    const QString caption = doc->windowTitle();
    QString written = file; // where the save must land
    QByteArray before;      // what the file holds when the save must fail

    if (change == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(file));
    } else if (change == QLatin1String("replaced")) {
        QVERIFY(testing::writeFileBytes(folder + QStringLiteral("/other"), "other program's text"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::rename(folder + QStringLiteral("/other"), file));
    } else if (change == QLatin1String("link")) {
        written = path(QStringLiteral("elsewhere.html"));
        QVERIFY(testing::writeFileBytes(written, "elsewhere"));
        QVERIFY(QFile::remove(file));
        QVERIFY(QFile::link(written, file));
    } else if (change == QLatin1String("unreadable")) {
        QVERIFY(faults::setMode(file, 0200));
    } else if (change == QLatin1String("locked")) {
        QVERIFY(faults::setMode(file, 0000));
        before = OldBytes;
    } else if (change == QLatin1String("folder")) {
        QVERIFY(QFile::remove(file));
        QVERIFY(QDir().mkdir(file));
    } else if (change == QLatin1String("folderGone")) {
        QVERIFY(QDir(folder).removeRecursively());
    }
    window->run(Command::SaveFile);

    QCOMPARE(dialogs->errors, saves ? 0 : 1);
    // Another program's file in its place is a change Save File asks about (answered Yes here).
    const bool replaced = change == QLatin1String("replaced") || change == QLatin1String("link");
    QCOMPARE(dialogs->changedQuestions, replaced ? 1 : 0);
    // The window goes on working: a second save does the same again.
    window->run(Command::SaveFile);
    QCOMPARE(dialogs->errors, saves ? 0 : 2);
    faults::setMode(file, 0600);
    if (saves)
        QCOMPARE(testing::fileBytes(written), encodeDocument(text, TextEncoding::Utf8));
    else if (!before.isEmpty())
        QCOMPARE(testing::fileBytes(file), before);
    else
        QVERIFY(!QFileInfo(file).isFile());
    QCOMPARE(doc->text(), text);
    QCOMPARE(doc->windowTitle(), caption);
}

void TestSaveFaults::inPlaceWriteOnFullDiskKeepsOldFile_data()
{
    QTest::addColumn<QString>("mode"); // faulthelper's
    QTest::addColumn<QByteArray>("old");
    QTest::newRow("document") << "saveonce" << QByteArray(6000, 'o');
    QTest::newRow("settings file") << "writeonce"
                                   << QByteArray("[Main]\nText Bold=1\n") + QByteArray(6000, ';') + '\n';
}

// A file that may be written in a folder that may not: the new contents cannot go beside it,
// so they are written into it. On a full disk that must fail before a byte of it changes.
void TestSaveFaults::inPlaceWriteOnFullDiskKeepsOldFile()
{
    QFETCH(QString, mode);
    QFETCH(QByteArray, old);
    if (::geteuid() != 0)
        QUILLET_SKIP("mounting a small tmpfs needs root");
    if (QProcess::execute(QStringLiteral("setpriv"),
                          {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "true"}) != 0)
        QUILLET_SKIP("cannot become nobody with setpriv: root may write into a read-only folder");
    const QString folder = path(QStringLiteral("small"));
    QVERIFY(QDir().mkdir(folder));
    if (!faults::mountTmpfs(folder, QStringLiteral("64k")))
        QUILLET_SKIP("mounting a small tmpfs is not allowed here");
    mountPoint = folder;
    const QString file = folder + QStringLiteral("/doc");
    QVERIFY(testing::writeFileBytes(file, old));
    QVERIFY(faults::setMode(file, 0666));
    faults::fillUp(folder);
    QVERIFY(faults::setMode(folder, 0555));
    QVERIFY(faults::setMode(dir->path(), 0755));

    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedChannels);
    helper.start(QStringLiteral("setpriv"),
                 {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                  QCoreApplication::applicationDirPath() + QStringLiteral("/faulthelper"), mode, file,
                  QStringLiteral("20000")});
    QVERIFY(helper.waitForFinished(60000));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QCOMPARE(helper.exitCode(), 1); // reported as failed
    QCOMPARE(testing::fileBytes(file), old);
}

QTEST_MAIN(TestSaveFaults)
#include "tst_savefaults.moc"
