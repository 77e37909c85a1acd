// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of loading and saving through a main window, with the file dialogs scripted: the main
// paths and errors, every byte kept through a document window, failed saves that keep the old
// file, and the cases that need an unprivileged user or a full file system.
#include "documents/window/documentwindow.h"
#include "documents/files/fileio.h"
#include "documents/files/fileops.h"
#include "documents/window/htmledit.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QBuffer>
#include <QDropEvent>
#include <QFileDialog>
#include <QSettings>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include "../support/unprivileged.h"
#include "../support/skips.h"
#include "../support/filebytes.h"
#include "../support/scripteddialogs.h"
#include "../support/fakehost.h"
#include "../support/modalanswer.h"
#include "settings/displaysettings.h"

#include <QTest>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <sys/types.h>
#include <unistd.h>

#include <memory>
#include <thread>

using namespace quillet;

namespace {

QString unescape(QString s)
{
    return s.replace(QLatin1String("\\r"), QLatin1String("\r"))
        .replace(QLatin1String("\\n"), QLatin1String("\n"));
}

} // namespace

class TestFileOps : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void mainPaths_data();
    void mainPaths();
    void fileDialogsStartInTheDocumentsFolder_data();
    void fileDialogsStartInTheDocumentsFolder();
    void loadedWindowHasLoadSizeAndPlace();
    void readsToEndWhenReadsComeShort();
    void readFailureLeavesEmptyUntitledWindow();
    void directoryOpensNothing();
    void devicesOpenNothingAndPipesDoNotBlock();
    void commandLineAndDroppedFilesOpenWithFullPath();
    void loadThenSaveKeepsEveryByte_data();
    void loadThenSaveKeepsEveryByte();
    void loadThenSaveKeepsRandomBytes();
    void editedDocumentKeepsItsEncoding_data();
    void editedDocumentKeepsItsEncoding();
    void saveKeepsPermissions();
    void saveFollowsSymbolicLink();
    void saveWritesInPlaceWhenFileHasOtherHardLinks();
    void saveKeepsOwner();
    void saveFailsOnDirectory();
    void saveOntoPipeSocketOrDeviceFailsAtOnce_data();
    void saveOntoPipeSocketOrDeviceFailsAtOnce();
    void readOnlyFileFailsAndStaysUntouched();
    void unwritableDirectoryStillSavesWritableFile();
    void fullDiskKeepsOldFileAndShowsMessage_data();
    void fullDiskKeepsOldFileAndShowsMessage();
    void filterNotationBecomesQtNameFilters();

private:
    // As root, runs the current test again as nobody: "done" (the caller stops then), a reason
    // to skip, or empty when this process is unprivileged already.
    QMdiSubWindow *sub(int i) const
    {
        return window->mdiArea()->subWindowList(QMdiArea::CreationOrder).value(i);
    }
    DocumentWindow *doc(int i) const { return documentOf(sub(i)); }
    int windowCount() const { return int(window->mdiArea()->subWindowList().size()); }
    QString path(const QString &name) const { return dir->path() + u'/' + name; }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    testing::ScriptedDialogs *dialogs = nullptr;
    QString mountPoint;
};

void TestFileOps::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    ::chmod(QFile::encodeName(dir->path()).constData(), 0777);
    // In-place saves keep their new text in a recovery folder of the test's own.
    setInPlaceCopyDir(path(QStringLiteral("recovery")));
    state = std::make_unique<AppState>();
    state->settings.SettingsPath = path(QStringLiteral("no-settings.ini"));
    auto scripted = std::make_unique<testing::ScriptedDialogs>();
    dialogs = scripted.get();
    dialogs->dir = dir->path();
    window = std::make_unique<MainWindow>(*state, std::move(scripted));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestFileOps::cleanup()
{
    window.reset();
    state.reset();
    if (!mountPoint.isEmpty()) {
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
        mountPoint.clear();
    }
    dir.reset();
}

void TestFileOps::fileDialogsStartInTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("dialog"); // main: the main window's Load File; load, save: a document's
    QTest::addColumn<QString>("document"); // the window asking: a/x.html, Untitled, none
    QTest::addColumn<bool>("named");       // a name already chosen in the dialog, in folder c
    QTest::addColumn<QString>("folder");   // where it starts: a, b (the last file used), c, cwd
    QTest::newRow("main window, nothing loaded yet") << "main" << "none" << false << "cwd";
    QTest::newRow("main window: the last file loaded") << "main" << "none" << false << "b";
    QTest::newRow("Load File of a file's window") << "load" << "a/x.html" << false << "a";
    QTest::newRow("Save File As of a file's window") << "save" << "a/x.html" << false << "a";
    QTest::newRow("Load File of an untitled window") << "load" << "Untitled" << false << "b";
    QTest::newRow("a name chosen in it stays") << "load" << "a/x.html" << true << "c";
}

void TestFileOps::fileDialogsStartInTheDocumentsFolder()
{
    QFETCH(QString, dialog);
    QFETCH(QString, document);
    QFETCH(bool, named);
    QFETCH(QString, folder);
    for (const char *sub : {"a", "b", "c"})
        QVERIFY(QDir(dir->path()).mkpath(QString::fromLatin1(sub)));
    QVERIFY(testing::writeFileBytes(path(QStringLiteral("a/x.html")), "x"));
    QVERIFY(testing::writeFileBytes(path(QStringLiteral("b/y.html")), "y"));
    // The file dialog keeps its own settings; here in the test's folder.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, path(QStringLiteral("qt")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path(QStringLiteral("qt")));
    testing::FakeHost host;
    DisplaySettings display;
    SystemFileDialogs real;
    FileCommands commands(host, display, real);
    DocumentWindow *doc = nullptr;
    if (document != QLatin1String("none") || folder == QLatin1String("b")) {
        doc = commands.LoadDocument(path(QStringLiteral("a/x.html")));
        QVERIFY(doc);
        // The last file used is in b.
        QVERIFY(commands.LoadDocument(path(QStringLiteral("b/y.html"))));
        if (document == QLatin1String("Untitled"))
            doc->setWindowTitle(document);
        if (document == QLatin1String("none"))
            doc = nullptr;
    }
    if (named && doc)
        doc->fileDialog.fileName = path(QStringLiteral("c/chosen.html"));
    QString started;
    const testing::ModalAnswer<QFileDialog> answer([&started](QFileDialog &d) {
        started = d.directory().absolutePath();
        d.reject();
    });
    if (dialog == QLatin1String("main"))
        commands.mainLoadFile();
    else if (dialog == QLatin1String("load"))
        commands.documentLoadFile(*doc);
    else
        commands.documentSaveFileAs(*doc);
    QVERIFY(answer.answered());
    const QString want = folder == QLatin1String("cwd") ? QDir::currentPath() : path(folder);
    QCOMPARE(started, QFileInfo(want).absoluteFilePath());
}

void TestFileOps::mainPaths_data()
{
    QTest::addColumn<QStringList>("files"); // name=content before
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("answers");  // dialog answers in order
    QTest::addColumn<QStringList>("captions"); // windows in creation order; "$" is the folder
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QStringList>("after"); // name=content after
    QTest::addColumn<bool>("unprivileged");

    const QString open = QStringLiteral("open:Open HTML File");
    const QString save = QStringLiteral("save:Save HTML File");
    using L = QStringList;

    QTest::newRow("three-line file opens in a new window, the first unchanged")
        << L{"a.html=one\\r\\ntwo\\nthree"} << L{"new", "type:keep", "docload"} << L{"a.html"}
        << L{"Untitled", "$a.html"} << L{"keep", "one\\r\\ntwo\\nthree"} << L{open} << 0
        << L{"a.html=one\\r\\ntwo\\nthree"} << false;
    QTest::newRow("empty file opens empty, captioned with its path")
        << L{"e.html="} << L{"mainload"} << L{"e.html"} << L{"$e.html"} << L{""} << L{open} << 0
        << L{"e.html="} << false;
    QTest::newRow("same file twice gives two windows, Save in the first writes it")
        << L{"a.html=x"} << L{"mainload", "mainload", "activate:0", "type:Y", "save"} << L{"a.html", "a.html"}
        << L{"$a.html", "$a.html"} << L{"xY", "x"} << L{open, open} << 0 << L{"a.html=xY"} << false;
    QTest::newRow("missing file opens nothing and says nothing")
        << L{} << L{"new", "docload"} << L{"missing.html"} << L{"Untitled"} << L{""} << L{open} << 0
        << L{"missing.html=<missing>"} << false;
    QTest::newRow("cancelled open does nothing")
        << L{} << L{"mainload"} << L{"<cancel>"} << L{} << L{} << L{open} << 0 << L{} << false;
    QTest::newRow("Save on Untitled runs Save As")
        << L{} << L{"new", "type:hi", "save"} << L{"n.html"} << L{"$n.html"} << L{"hi"} << L{save} << 0
        << L{"n.html=hi"} << false;
    QTest::newRow("cancelled Save As leaves Untitled")
        << L{} << L{"new", "type:hi", "save"} << L{"<cancel>"} << L{"Untitled"} << L{"hi"} << L{save} << 0
        << L{} << false;
    QTest::newRow("Save on a loaded window writes without a dialog")
        << L{"a.html=old"} << L{"mainload", "type:!", "save"} << L{"a.html"} << L{"$a.html"} << L{"old!"}
        << L{open} << 0 << L{"a.html=old!"} << false;
    QTest::newRow("Save As onto an existing file replaces it, later Save writes there")
        << L{"a.html=A", "b.html=B"} << L{"mainload", "type:1", "saveas", "type:2", "save"}
        << L{"a.html", "b.html"} << L{"$b.html"} << L{"A12"} << L{open, save} << 0
        << L{"a.html=A", "b.html=A12"} << false;
    QTest::newRow("Save As into a missing folder shows the message, caption stays")
        << L{} << L{"new", "saveas"} << L{"no/such/dir.html"} << L{"Untitled"} << L{""} << L{save} << 1 << L{}
        << false;
    QTest::newRow("Save As whose dialog gives no name shows the message")
        << L{} << L{"new", "saveas"} << L{""} << L{"Untitled"} << L{""} << L{save} << 1 << L{} << false;
    QTest::newRow("Load File shows Open HTML File again after Save As")
        << L{} << L{"new", "saveas", "docload"} << L{"s.html", "<cancel>"} << L{"$s.html"} << L{""}
        << L{save, open} << 0 << L{"s.html="} << false;
    QTest::newRow("Load then Save rewrites the same file")
        << L{"m.html=a\\r\\nb\\rc\\n\\nd"} << L{"mainload", "save"} << L{"m.html"} << L{"$m.html"}
        << L{"a\\r\\nb\\rc\\n\\nd"} << L{open} << 0 << L{"m.html=a\\r\\nb\\rc\\n\\nd"} << false;
    QTest::newRow("read-only file shows the message, file and caption stay")
        << L{"r.html=orig"} << L{"mainload", "readonly:r.html", "type:X", "save"} << L{"r.html"}
        << L{"$r.html"} << L{"origX"} << L{open} << 1 << L{"r.html=orig"} << true;
    QTest::newRow("Save As onto a read-only file shows the message, caption stays")
        << L{"r.html=orig"} << L{"new", "readonly:r.html", "type:X", "saveas"} << L{"r.html"} << L{"Untitled"}
        << L{"X"} << L{save} << 1 << L{"r.html=orig"} << true;
}

void TestFileOps::mainPaths()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, asked);
    QFETCH(int, errors);
    QFETCH(QStringList, after);
    QFETCH(bool, unprivileged);
    if (unprivileged)
        RUN_AS_NOBODY();

    for (const QString &f : files) {
        const qsizetype eq = f.indexOf(u'=');
        QVERIFY(testing::writeFileBytes(path(f.left(eq)), unescape(f.mid(eq + 1)).toUtf8()));
    }
    dialogs->answers = answers;
    for (const QString &step : steps) {
        if (step == QLatin1String("new"))
            window->run(Command::NewFile);
        else if (step == QLatin1String("mainload"))
            window->run(Command::MainLoadFile);
        else if (step == QLatin1String("docload"))
            window->run(Command::DocLoadFile);
        else if (step == QLatin1String("save"))
            window->run(Command::SaveFile);
        else if (step == QLatin1String("saveas"))
            window->run(Command::SaveFileAs);
        else if (step.startsWith(QLatin1String("activate:")))
            window->mdiArea()->setActiveSubWindow(sub(step.mid(9).toInt()));
        else if (step.startsWith(QLatin1String("readonly:")))
            QVERIFY(
                QFile::setPermissions(path(step.mid(9)), QFileDevice::ReadOwner | QFileDevice::ReadOther));
        else if (step.startsWith(QLatin1String("type:"))) {
            DocumentWindow *active = activeDocument(*window);
            QVERIFY(active);
            active->txtEdit->moveCursor(QTextCursor::End);
            active->txtEdit->insertPlainText(step.mid(5));
        } else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }

    QStringList gotCaptions, gotTexts;
    for (int i = 0; i < windowCount(); ++i) {
        gotCaptions << doc(i)->windowTitle().replace(dir->path() + u'/', QStringLiteral("$"));
        gotTexts << doc(i)->text();
    }
    QCOMPARE(gotCaptions, captions);
    for (QString &t : texts)
        t = unescape(t);
    QCOMPARE(gotTexts, texts);
    QCOMPARE(dialogs->asked, asked);
    QCOMPARE(dialogs->errors, errors);
    for (const QString &f : after) {
        const qsizetype eq = f.indexOf(u'=');
        QCOMPARE(QString::fromUtf8(testing::fileBytes(path(f.left(eq)))), unescape(f.mid(eq + 1)));
    }
    int active = windowCount() - 1; // the newest window, unless a step activated another
    for (const QString &step : steps)
        if (step.startsWith(QLatin1String("activate:")))
            active = step.mid(9).toInt();
    if (windowCount() > 0)
        QCOMPARE(activeDocument(*window), doc(active));
}

void TestFileOps::loadedWindowHasLoadSizeAndPlace()
{
    QVERIFY(testing::writeFileBytes(path("a.html"), "text"));
    window->run(Command::NewFile);
    QMdiSubWindow *first = sub(0);
    const QSize firstSize = first->size();
    QVERIFY(window->fileCommands().LoadDocument(path("a.html")));
    QCOMPARE(windowCount(), 2);
    QCOMPARE(sub(1)->size(), twipsSize(8040, 4725));
    QCOMPARE(sub(1)->pos(), twipsPoint(10, 200));
    QCOMPARE(window->activeChild(), sub(1));
    QCOMPARE(first->size(), firstSize);
    QCOMPARE(first->pos(), twipsPoint(10, 200));
}

void TestFileOps::readsToEndWhenReadsComeShort()
{
    // A pipe hands its data over in pieces and reports no size.
    const QString fifo = path("fifo");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QByteArray chunk(100000, 'x');
    // The writer is there before the load starts, as with `quillet <(command)`.
    const int writeEnd = ::open(QFile::encodeName(fifo).constData(), O_RDWR);
    QVERIFY(writeEnd >= 0);
    std::thread writer([&] {
        for (int i = 0; i < 3; ++i) {
            for (qsizetype done = 0; done < chunk.size();) {
                const ssize_t n = ::write(writeEnd, chunk.constData() + done, size_t(chunk.size() - done));
                if (n <= 0)
                    break;
                done += n;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::close(writeEnd);
    });
    DocumentWindow *loaded = window->fileCommands().LoadDocument(fifo);
    writer.join();
    QVERIFY(loaded);
    QCOMPARE(loaded->text().size(), 3 * chunk.size());

    // /proc files report a size of 0 but have contents.
    DocumentWindow *proc = window->fileCommands().LoadDocument(QStringLiteral("/proc/self/status"));
    QVERIFY(proc);
    QVERIFY(proc->text().contains(QLatin1String("Name:")));
}

void TestFileOps::readFailureLeavesEmptyUntitledWindow()
{
    // /proc/self/mem opens but fails at the first read (nothing is mapped at address 0).
    DocumentWindow *loaded = window->fileCommands().LoadDocument(QStringLiteral("/proc/self/mem"));
    QVERIFY(loaded);
    QCOMPARE(windowCount(), 1);
    QCOMPARE(loaded->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(loaded->text(), QString());
    QCOMPARE(dialogs->errors, 0);
}

void TestFileOps::devicesOpenNothingAndPipesDoNotBlock()
{
    // A device would read for ever.
    QVERIFY(!window->fileCommands().LoadDocument(QStringLiteral("/dev/zero")));
    QCOMPARE(windowCount(), 0);
    // A named pipe nobody writes to reads as empty instead of blocking the program.
    const QString fifo = dir->filePath("pipe");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    DocumentWindow *doc = window->fileCommands().LoadDocument(fifo);
    QVERIFY(doc);
    QCOMPARE(doc->text(), QString());
    QCOMPARE(doc->windowTitle(), fifo);
}

void TestFileOps::directoryOpensNothing()
{
    QVERIFY(!window->fileCommands().LoadDocument(dir->path()));
    QVERIFY(!window->fileCommands().LoadDocument(QString()));
    QCOMPARE(windowCount(), 0);
}

void TestFileOps::commandLineAndDroppedFilesOpenWithFullPath()
{
    QVERIFY(testing::writeFileBytes(path("one.html"), "1"));
    QVERIFY(testing::writeFileBytes(path("two.html"), "2"));
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir->path());
    window->openCommandLineFiles({QStringLiteral("one.html"), QStringLiteral("missing.html")});
    QDir::setCurrent(previous);
    QCOMPARE(windowCount(), 2);
    QCOMPARE(doc(0)->windowTitle(), path("one.html"));
    // A name where no file exists yet gives an empty window for it; Save File creates it.
    QCOMPARE(doc(1)->windowTitle(), path("missing.html"));
    QCOMPARE(doc(1)->text(), QString());
    QCOMPARE(sub(1)->size(), twipsSize(8040, 4725));
    QVERIFY(!QFileInfo::exists(path("missing.html")));
    doc(1)->txtEdit->insertPlainText(QStringLiteral("<p>new</p>"));
    window->run(Command::SaveFile);
    QCOMPARE(dialogs->asked, QStringList());
    QCOMPARE(dialogs->errors, 0);
    QCOMPARE(testing::fileBytes(path("missing.html")), QByteArray("<p>new</p>"));
    // A folder or a device named there opens nothing, as Load File would.
    window->openCommandLineFiles({dir->path(), QStringLiteral("/dev/zero")});
    QCOMPARE(windowCount(), 2);
    window->mdiArea()->closeAllSubWindows();
    QCOMPARE(windowCount(), 0);

    // Dropped files open as Load File would: a missing one opens nothing.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path("two.html")), QUrl::fromLocalFile(path("gone.html"))});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window.get(), &drop);
    QCOMPARE(windowCount(), 1);
    QCOMPARE(doc(0)->windowTitle(), path("two.html"));
    QCOMPARE(doc(0)->text(), QStringLiteral("2"));
}

void TestFileOps::loadThenSaveKeepsEveryByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("CR LF lines with final line end") << QByteArray("<p>\r\n</p>\r\n");
    QTest::newRow("no final line end") << QByteArray("a\r\nb");
    QTest::newRow("LF, CR, CR LF and LF CR mixed") << QByteArray("a\nb\rc\r\nd\n\re\r\r\n\n");
    QTest::newRow("only line ends") << QByteArray("\r\n\r\n\n\r");
    QTest::newRow("NUL bytes") << QByteArray("a\0\r\n\0", 5);
    QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBF<p>caf\xC3\xA9</p>\n");
    QTest::newRow("UTF-8 paragraph separator") << QByteArray("a\xE2\x80\xA9"
                                                             "b\r\nc\xE2\x80\xA9");
    QTest::newRow("UTF-8 line separator and no-break space") << QByteArray("a\xE2\x80\xA8"
                                                                           "b\xC2\xA0"
                                                                           "c");
    QTest::newRow("UTF-8 frame marks U+FDD0 U+FDD1") << QByteArray("a\xEF\xB7\x90"
                                                                   "b\xEF\xB7\x91"
                                                                   "c\r\n");
    QTest::newRow("UTF-8 object replacement and BOM inside") << QByteArray("a\xEF\xBF\xBC"
                                                                           "b\xEF\xBB\xBF");
    QTest::newRow("Windows-1252 with undefined bytes") << QByteArray("\x93q\x94\r\n\x81\x8D\x8F\x90\x9D\r");
    QTest::newRow("invalid UTF-8") << QByteArray("\xC3\xA9\xC0\xAF\xED\xA0\x80\n");
    QTest::newRow("UTF-16LE with CR LF") << QByteArray("\xFF\xFE<\0p\0>\0\r\0\n\0\xE9\0\r\0\n\0", 18);
    QTest::newRow("UTF-16BE with a surrogate pair and mixed line ends")
        << QByteArray("\xFE\xFF\xD8\x3D\xDE\x00\0\n\0a\0\r\0\r\0\n", 16);
    QTest::newRow("broken UTF-16LE: a lone surrogate") << QByteArray("\xFF\xFE\x61\0\x00\xD8\r\0\n\0", 10);
    QTest::newRow("empty") << QByteArray();
    // Saving writes a megabyte at a time: lines and characters fall across the pieces.
    QByteArray big;
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += QByteArray(i % 300, 'a' + char(i % 26)) + (i % 5 ? "\xC3\xA9\xE4\xB8\xAD\r\n" : "\n");
    QTest::newRow("megabytes of UTF-8 lines") << big;
    QTest::newRow("megabytes of Windows-1252 lines") << QByteArray(big).replace("\xE4\xB8\xAD", "\x80\x81");
}

void TestFileOps::loadThenSaveKeepsEveryByte()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(testing::writeFileBytes(path("f.html"), bytes));
    dialogs->answers = QStringList{QStringLiteral("f.html")};
    window->run(Command::MainLoadFile);
    QCOMPARE(windowCount(), 1);
    QVERIFY(testing::writeFileBytes(path("f.html"), "overwritten"));
    window->run(Command::SaveFile);
    QCOMPARE(dialogs->changedQuestions, 1);
    QCOMPARE(dialogs->errors, 0);
    QCOMPARE(testing::fileBytes(path("f.html")), bytes);
}

void TestFileOps::loadThenSaveKeepsRandomBytes()
{
    QRandomGenerator rng(4242);
    static const char *const pieces[] = {"a",
                                         "\r",
                                         "\n",
                                         "\r\n",
                                         "\xE2\x80\xA9",
                                         "\xEF\xB7\x90",
                                         "\xEF\xB7\x91",
                                         "\xC3\xA9",
                                         "\xE2\x80\xA8",
                                         "\xEF\xBB\xBF",
                                         "<",
                                         "&"};
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes;
        const int n = int(rng.bounded(40));
        for (int i = 0; i < n; ++i) {
            if (round % 3 == 0)
                bytes.append(char(rng.bounded(256)));
            else
                bytes.append(pieces[rng.bounded(int(std::size(pieces)))]);
        }
        QVERIFY(testing::writeFileBytes(path("r.html"), bytes));
        DocumentWindow *loaded = window->fileCommands().LoadDocument(path("r.html"));
        QVERIFY(loaded);
        QVERIFY(testing::writeFileBytes(path("r.html"), "x"));
        window->run(Command::SaveFile);
        QCOMPARE(testing::fileBytes(path("r.html")).toHex(' '), bytes.toHex(' '));
        delete loaded->subWindow();
    }
    QCOMPARE(dialogs->errors, 0);
}

void TestFileOps::editedDocumentKeepsItsEncoding_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::newRow("Windows-1252 file: unrepresentable character as numeric reference")
        << QByteArray("caf\xE9\r\n") << QStringLiteral("\u4E2D\u20AC")
        << QByteArray("caf\xE9\r\n&#20013;\x80");
    QTest::newRow("UTF-8 file stays UTF-8")
        << QByteArray("caf\xC3\xA9\n") << QStringLiteral("\u4E2D") << QByteArray("caf\xC3\xA9\n\xE4\xB8\xAD");
    QTest::newRow("UTF-8 file keeps its byte-order mark")
        << QByteArray("\xEF\xBB\xBFx") << QStringLiteral("\u00E9") << QByteArray("\xEF\xBB\xBFx\xC3\xA9");
    QTest::newRow("new line in a CR LF file gets CR LF")
        << QByteArray("a\r\nb") << QStringLiteral("\nc") << QByteArray("a\r\nb\r\nc");
    QTest::newRow("UTF-16LE file stays UTF-16LE with its mark, CR LF kept")
        << QByteArray("\xFF\xFE\x61\0\r\0\n\0b\0", 10) << QStringLiteral("\u4E2D\nc")
        << QByteArray("\xFF\xFE\x61\0\r\0\n\0b\0\x2D\x4E\r\0\n\0c\0", 18);
    QTest::newRow("UTF-16BE file stays UTF-16BE with its mark")
        << QByteArray("\xFE\xFF\0x", 4) << QString::fromUcs4(U"\U0001F600", 1)
        << QByteArray("\xFE\xFF\0x\xD8\x3D\xDE\x00", 8);
}

void TestFileOps::editedDocumentKeepsItsEncoding()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QVERIFY(testing::writeFileBytes(path("e.html"), before));
    DocumentWindow *loaded = window->fileCommands().LoadDocument(path("e.html"));
    QVERIFY(loaded);
    loaded->txtEdit->moveCursor(QTextCursor::End);
    loaded->txtEdit->insertPlainText(typed);
    window->run(Command::SaveFile);
    QCOMPARE(testing::fileBytes(path("e.html")), saved);
    // Save As writes the same bytes.
    dialogs->answers = QStringList{path("as.html")};
    window->run(Command::SaveFileAs);
    QCOMPARE(testing::fileBytes(path("as.html")), saved);
}

void TestFileOps::saveKeepsPermissions()
{
    const QString file = path("p.html");
    QVERIFY(testing::writeFileBytes(file, "old"));
    QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    QVERIFY(SaveDocument(file, QStringLiteral("new"), TextEncoding::Utf8));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 07777), 0640);
    QCOMPARE(testing::fileBytes(file), QByteArray("new"));
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files), QStringList{"p.html"}); // nothing left beside it
}

void TestFileOps::saveFollowsSymbolicLink()
{
    QVERIFY(QDir(dir->path()).mkdir("real"));
    const QString target = path("real/t.html");
    QVERIFY(testing::writeFileBytes(target, "old"));
    QVERIFY(QFile::link(target, path("link.html")));
    QVERIFY(SaveDocument(path("link.html"), QStringLiteral("new"), TextEncoding::Utf8));
    QVERIFY(QFileInfo(path("link.html")).isSymLink());
    QCOMPARE(testing::fileBytes(target), QByteArray("new"));
    // A link to a file not there yet creates the file.
    QVERIFY(QFile::link(path("real/later.html"), path("dangling.html")));
    QVERIFY(SaveDocument(path("dangling.html"), QStringLiteral("made"), TextEncoding::Utf8));
    QVERIFY(QFileInfo(path("dangling.html")).isSymLink());
    QCOMPARE(testing::fileBytes(path("real/later.html")), QByteArray("made"));
}

void TestFileOps::saveWritesInPlaceWhenFileHasOtherHardLinks()
{
    QVERIFY(testing::writeFileBytes(path("h1.html"), "old"));
    QCOMPARE(::link(QFile::encodeName(path("h1.html")).constData(),
                    QFile::encodeName(path("h2.html")).constData()),
             0);
    QVERIFY(SaveDocument(path("h1.html"), QStringLiteral("new"), TextEncoding::Utf8));
    QCOMPARE(testing::fileBytes(path("h2.html")), QByteArray("new"));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(path("h1.html")).constData(), &st), 0);
    QCOMPARE(int(st.st_nlink), 2);
}

void TestFileOps::saveKeepsOwner()
{
    if (::geteuid() != 0)
        QUILLET_SKIP("only root can give a file to another user");
    const QString file = path("o.html");
    QVERIFY(testing::writeFileBytes(file, "old"));
    QCOMPARE(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    QVERIFY(SaveDocument(file, QStringLiteral("new"), TextEncoding::Utf8));
    struct stat st {};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_uid), 65534);
    QCOMPARE(int(st.st_gid), 65534);
    QCOMPARE(testing::fileBytes(file), QByteArray("new"));
}

void TestFileOps::saveFailsOnDirectory()
{
    QVERIFY(!SaveDocument(dir->path(), QStringLiteral("x"), TextEncoding::Utf8));
    QVERIFY(!SaveDocument(QString(), QStringLiteral("x"), TextEncoding::Utf8));
    QVERIFY(QFileInfo(dir->path()).isDir());
}

void TestFileOps::saveOntoPipeSocketOrDeviceFailsAtOnce_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("saveAs"); // Save File As onto it, else Save File in a window loaded from it
    QTest::newRow("named pipe that a program reads, Save File") << "fifo-read" << false;
    QTest::newRow("named pipe nobody reads, Save File") << "fifo" << false;
    QTest::newRow("named pipe that a program reads, Save File As") << "fifo-read" << true;
    QTest::newRow("socket, Save File As") << "socket" << true;
    QTest::newRow("null device, Save File As") << "/dev/null" << true;
}

void TestFileOps::saveOntoPipeSocketOrDeviceFailsAtOnce()
{
    QFETCH(QString, target);
    QFETCH(bool, saveAs);
    int reader = -1;
    const auto closeReader = qScopeGuard([&] {
        if (reader >= 0)
            ::close(reader);
    });
    if (target.startsWith(QLatin1String("fifo"))) {
        const QString fifo = path("pipe.html");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // With a reader, writing would succeed and the text would vanish into the pipe.
        if (target == QLatin1String("fifo-read"))
            reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        target = fifo;
    } else if (target == QLatin1String("socket")) {
        target = path("sock");
        QProcess::execute(QStringLiteral("python3"),
                          {QStringLiteral("-c"),
                           QStringLiteral("import socket,sys; "
                                          "socket.socket(socket.AF_UNIX).bind(sys.argv[1])"),
                           target});
        struct stat st {};
        QVERIFY(::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISSOCK(st.st_mode));
    }
    DocumentWindow *d = nullptr;
    if (saveAs) {
        window->run(Command::NewFile);
        d = activeDocument(*window);
        dialogs->answers = QStringList{target};
    } else {
        d = window->fileCommands().LoadDocument(target);
    }
    QVERIFY(d);
    const QString caption = d->windowTitle();
    d->txtEdit->insertPlainText(QStringLiteral("<p>kept</p>"));
    window->run(saveAs ? Command::SaveFileAs : Command::SaveFile);
    QCOMPARE(dialogs->errors, 1);
    QCOMPARE(d->windowTitle(), caption);
    QVERIFY(d->txtEdit->document()->isModified());
    if (reader >= 0) {
        char byte;
        QVERIFY(::read(reader, &byte, 1) <= 0); // nothing was written into the pipe
    }
}

void TestFileOps::readOnlyFileFailsAndStaysUntouched()
{
    RUN_AS_NOBODY();
    const QString file = path("ro.html");
    QVERIFY(testing::writeFileBytes(file, "orig"));
    QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
    QVERIFY(!SaveDocument(file, QStringLiteral("new"), TextEncoding::Utf8));
    QCOMPARE(testing::fileBytes(file), QByteArray("orig"));
    // The same with other hard links, which are written in place.
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(path("ro2.html")).constData()), 0);
    QVERIFY(!SaveDocument(file, QStringLiteral("new"), TextEncoding::Utf8));
    QCOMPARE(testing::fileBytes(file), QByteArray("orig"));
}

void TestFileOps::unwritableDirectoryStillSavesWritableFile()
{
    RUN_AS_NOBODY();
    QVERIFY(QDir(dir->path()).mkdir("locked"));
    const QString file = path("locked/w.html");
    QVERIFY(testing::writeFileBytes(file, "old"));
    QVERIFY(QFile::setPermissions(path("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool saved = SaveDocument(file, QStringLiteral("new"), TextEncoding::Utf8);
    const bool created = SaveDocument(path("locked/new.html"), QStringLiteral("x"), TextEncoding::Utf8);
    QFile::setPermissions(path("locked"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(saved);
    QCOMPARE(testing::fileBytes(file), QByteArray("new"));
    QVERIFY(!created);
}

void TestFileOps::fullDiskKeepsOldFileAndShowsMessage_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("lineLength");
    QTest::addColumn<int>("freeBytes");
    QTest::addColumn<QString>("fileSystemSize");
    // A small document is written in one piece; a large one in megabytes, the disk filling up
    // while later ones are still being made.
    QTest::newRow("small document, disk full to the last byte") << 1 << 8000 << 0 << QStringLiteral("64k");
    QTest::newRow("large document, disk full after two megabytes")
        << 40000 << 100 << (2 << 20) << QStringLiteral("12m");
}

void TestFileOps::fullDiskKeepsOldFileAndShowsMessage()
{
    QFETCH(int, lines);
    QFETCH(int, lineLength);
    QFETCH(int, freeBytes);
    QFETCH(QString, fileSystemSize);
    if (::geteuid() != 0)
        QUILLET_SKIP("mounting a small file system needs root");
    const QString mnt = path("small");
    QVERIFY(QDir(dir->path()).mkdir("small"));
    if (QProcess::execute(QStringLiteral("mount"),
                          {"-t", "tmpfs", "-o", "size=" + fileSystemSize, "tmpfs", mnt}) != 0)
        QUILLET_SKIP("mounting a tmpfs is not allowed here");
    mountPoint = mnt;
    QByteArray old;
    for (int i = 0; i < lines; ++i)
        old += QByteArray(lineLength + i % 7, char('a' + i % 26)) + "\r\n";
    old += "end";
    QVERIFY(testing::writeFileBytes(mnt + "/doc.html", old));
    {
        // Fill the file system up to the free bytes asked for.
        QFile filler(mnt + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const auto available = [&] {
            struct statvfs fs {};
            return ::statvfs(QFile::encodeName(mnt).constData(), &fs) == 0
                       ? qint64(fs.f_bavail) * qint64(fs.f_bsize)
                       : qint64(-1);
        };
        const QByteArray block(4096, 'f');
        while (available() > freeBytes && filler.write(block) > 0) {
        }
        const QByteArray byte(1, 'f');
        while (freeBytes == 0 && filler.write(byte) > 0) {
        }
        QVERIFY(available() <= freeBytes);
        QVERIFY(available() < old.size());
    }
    DocumentWindow *loaded = window->fileCommands().LoadDocument(mnt + "/doc.html");
    QVERIFY(loaded);
    loaded->txtEdit->moveCursor(QTextCursor::End);
    loaded->txtEdit->insertPlainText(QStringLiteral("!"));
    window->run(Command::SaveFile);
    QCOMPARE(dialogs->errors, 1);
    QCOMPARE(testing::fileBytes(mnt + "/doc.html"), old);
    QCOMPARE(loaded->windowTitle(), mnt + "/doc.html");
    QCOMPARE(QDir(mnt).entryList(QDir::Files | QDir::Hidden).size(), 2); // nothing left behind
}

void TestFileOps::filterNotationBecomesQtNameFilters()
{
    QCOMPARE(qtNameFilters(QStringLiteral("HTML Files (*.html)|*.html|HTM Files ( *.htm)|*.htm|Text "
                                          "Files(*.txt;*.ini)|*.txt;*.ini|All Files(*.*)|*.*")),
             (QStringList{"HTML Files (*.html) (*.html)", "HTM Files ( *.htm) (*.htm)",
                          "Text Files(*.txt;*.ini) (*.txt *.ini)", "All Files(*.*) (*.*)"}));
    QCOMPARE(
        qtNameFilters(
            QStringLiteral("HTML Files (*.htm; *.html)|*.htm;*.html|Text Files(*.txt;*.ini)|*.txt;*.ini")),
        (QStringList{"HTML Files (*.htm; *.html) (*.htm *.html)", "Text Files(*.txt;*.ini) (*.txt *.ini)"}));
}

QTEST_MAIN(TestFileOps)
#include "tst_fileops.moc"
