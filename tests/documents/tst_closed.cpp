// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the work the program never loses: closed and quit documents kept and reopened with
// Ctrl+Shift+T exactly as they were, the store's bounds and permissions, the modified mark on
// a document window's icon, and Save File's question before it replaces a file that another
// program changed.
#include "documents/recovery/closedstore.h"
#include "documents/window/documentwindow.h"
#include "documents/files/filestamp.h"
#include "documents/files/fileops.h"
#include "documents/window/htmledit.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/text/textbuffer.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/modifiedmark.h"
#include "../support/filebytes.h"
#include "../support/modalanswer.h"
#include "../support/scripteddialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <fcntl.h>
#include <sys/stat.h>
#include <utime.h>

using namespace quillet;

namespace {

// Sets the file's modification time seconds into the past (or future).
void shiftTime(const QString &path, int seconds)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    struct utimbuf times {};
    times.actime = st.st_atime;
    times.modtime = st.st_mtime + seconds;
    ::utime(QFile::encodeName(path).constData(), &times);
}

// Writes bytes into the file in place (same inode), then puts its times back to what they were;
// only its status-change time, which nobody can set, tells. Waits for that clock to move on
// first, so that it differs even on a file system whose clock is coarse.
bool writeKeepingTimes(const QString &path, const QByteArray &bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0 || !testing::writeFileBytes(path, bytes))
        return false;
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    struct stat after {};
    for (int tries = 0; tries < 200; ++tries) {
        if (::utimensat(AT_FDCWD, name.constData(), times, 0) != 0 || ::stat(name.constData(), &after) != 0)
            return false;
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec)
            return after.st_size == before.st_size && after.st_ino == before.st_ino &&
                   after.st_mtim.tv_sec == before.st_mtim.tv_sec &&
                   after.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
        QTest::qSleep(5);
    }
    return false;
}

QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool marked(const DocumentWindow *doc)
{
    const QImage shown = iconImage(doc->subWindow()->windowIcon());
    if (shown == iconImage(modifiedDocumentIcon()))
        return true;
    if (shown != iconImage(documentIcon(false)))
        qWarning("the window shows neither icon");
    return false;
}

// True when the title bar's corner holds the mark's colour.
bool titleBarShowsMark(QMdiSubWindow *sub)
{
    const QImage shot = sub->grab(QRect(0, 0, 48, 32)).toImage();
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - 0xE0) < 16 && qAbs(c.green() - 0x40) < 16 && qAbs(c.blue() - 0x10) < 16)
                return true;
        }
    return false;
}

} // namespace

class TestClosed : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closedWindowReopensExactly_data();
    void closedWindowReopensExactly();
    void reopenTakesTheNewestFirst();
    void reopenedWindowStillNoticesAChangedFile_data();
    void reopenedWindowStillNoticesAChangedFile();
    void ctrlShiftTReopensFromEitherMenuBar_data();
    void ctrlShiftTReopensFromEitherMenuBar();
    void nothingToLoseIsNotKept_data();
    void nothingToLoseIsNotKept();
    void quitKeepsEveryUnsavedWindowAndStartUpOffersNone();
    void currentJournalIsMovedNotWritten();
    void pendingChangesAreWrittenNotMoved();
    void storeIsTheUsersAlone();
    void storeKeepsItsBounds_data();
    void storeKeepsItsBounds();
    void storeDefaultsToTheUserDataFolder();

    void markFollowsEditsSavesAndUndo();
    void windowMenuShowsTheMark();

    void saveAsksWhenFileChangedOnDisk_data();
    void saveAsksWhenFileChangedOnDisk();
    void changedQuestionHasItsTextAndDefault();

private:
    QMdiSubWindow *sub(int i) const
    {
        return window_->mdiArea()->subWindowList(QMdiArea::CreationOrder).value(i);
    }
    DocumentWindow *doc(int i) const { return documentOf(sub(i)); }
    int windowCount() const { return int(window_->mdiArea()->subWindowList().size()); }
    QString path(const QString &name) const { return tmp_->filePath(name); }
    void closeWindow(DocumentWindow *d)
    {
        QPointer<DocumentWindow> gone(d);
        d->subWindow()->close();
        QTRY_VERIFY(gone.isNull());
    }

    std::unique_ptr<QTemporaryDir> tmp_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainWindow> window_;
    testing::ScriptedDialogs *dialogs_ = nullptr;
    QString journalDir_;
};

void TestClosed::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestClosed::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    journalDir_ = tmp_->filePath(QStringLiteral("data/recovery"));
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
    auto dialogs = std::make_unique<testing::ScriptedDialogs>();
    dialogs->replaceChanged = false; // a question with no reply left is answered No
    dialogs_ = dialogs.get();
    window_ = std::make_unique<MainWindow>(*state_, std::move(dialogs));
    window_->startRecovery(journalDir_);
    window_->recovery()->setDelay(3600 * 1000);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestClosed::cleanup()
{
    window_.reset();
    state_.reset();
    tmp_.reset();
}

void TestClosed::closedWindowReopensExactly_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: an untitled window
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("encoding");
    QTest::newRow("untitled") << QByteArray() << QStringLiteral("<p>caf\u00e9 \U0001F600</p>")
                              << int(TextEncoding::Utf8);
    QTest::newRow("titled, mixed line ends") << QByteArray("<html>\r\n<body>\none\rtwo\r\n\n</body>\r")
                                             << QStringLiteral("added") << int(TextEncoding::Utf8);
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9\r\n\x80 \x93quoted\x94\n") << QStringLiteral("x")
                                  << int(TextEncoding::Windows1252);
    QTest::newRow("UTF-8 with a byte order mark")
        << QByteArray("\xef\xbb\xbf<p>\xc3\xa9</p>\r\n") << QStringLiteral("y") << int(TextEncoding::Utf8Bom);
    QTest::newRow("UTF-16LE") << QByteArray("\xff\xfe<\0p\0>\0\xe9\0\r\0\n\0", 14) << QStringLiteral("\u20ac")
                              << int(TextEncoding::Utf16Le);
    QTest::newRow("UTF-16BE") << QByteArray("\xfe\xff\0<\0p\0>\xd8\x3d\xde\x00\0\r\0\n", 16)
                              << QStringLiteral("z") << int(TextEncoding::Utf16Be);
}

void TestClosed::closedWindowReopensExactly()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, typed);
    QFETCH(int, encoding);
    DocumentWindow *d = nullptr;
    if (file.isEmpty()) {
        window_->run(Command::NewFile);
        d = doc(0);
    } else {
        QVERIFY(testing::writeFileBytes(path("page.html"), file));
        d = window_->fileCommands().LoadDocument(path("page.html"));
    }
    QVERIFY(d);
    QCOMPARE(int(d->encoding), encoding);
    d->txtEdit->moveCursor(QTextCursor::End);
    d->txtEdit->insertPlainText(typed);
    const QString caption = d->windowTitle();
    const QString text = d->text();
    const QByteArray bytes = losslessBytes(d->txtEdit->document(), d->encoding);
    closeWindow(d);
    QCOMPARE(windowCount(), 0);
    if (!file.isEmpty())
        QCOMPARE(testing::fileBytes(path("page.html")), file);

    DocumentWindow *back = window_->reopenClosed();
    QVERIFY(back);
    QCOMPARE(windowCount(), 1);
    QCOMPARE(back->windowTitle(), caption);
    QCOMPARE(int(back->encoding), encoding);
    QCOMPARE(back->text(), text);
    QCOMPARE(losslessBytes(back->txtEdit->document(), back->encoding), bytes);
    // It is unsaved text again: marked, journaled, and kept again when closed.
    QVERIFY(back->txtEdit->document()->isModified());
    QVERIFY(marked(back));
    QVERIFY(window_->closedStore()->entries().isEmpty());
    closeWindow(back);
    QCOMPARE(window_->closedStore()->entries().size(), 1);
}

void TestClosed::reopenTakesTheNewestFirst()
{
    for (const char *text : {"first", "second", "third"}) {
        window_->run(Command::NewFile);
        QTest::keyClicks(doc(0)->txtEdit, QString::fromLatin1(text));
        closeWindow(doc(0));
    }
    QCOMPARE(window_->closedStore()->entries().size(), 3);
    QStringList order;
    while (DocumentWindow *d = window_->reopenClosed())
        order << d->text();
    QCOMPARE(order, QStringList({"third", "second", "first"}));
    QCOMPARE(windowCount(), 3);
    // With nothing left to reopen, nothing happens.
    QVERIFY(!window_->reopenClosed());
    QCOMPARE(windowCount(), 3);
}

void TestClosed::reopenedWindowStillNoticesAChangedFile_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("file changed while closed") << true;
    QTest::newRow("file untouched") << false;
}

void TestClosed::reopenedWindowStillNoticesAChangedFile()
{
    QFETCH(bool, changed);
    const QString file = path("kept.html");
    QVERIFY(testing::writeFileBytes(file, "<p>kept</p>\n"));
    DocumentWindow *d = window_->fileCommands().LoadDocument(file);
    QTest::keyClicks(d->txtEdit, QStringLiteral("edit "));
    closeWindow(d);
    if (changed)
        QVERIFY(testing::writeFileBytes(file, "<p>another program</p>\n"));
    DocumentWindow *back = window_->reopenClosed();
    QVERIFY(back);
    QCOMPARE(back->windowTitle(), file);
    QVERIFY(QDir(window_->closedStore()->dir()).entryList(QDir::Files).isEmpty());
    window_->run(Command::SaveFile);
    QCOMPARE(dialogs_->changed, changed ? QStringList{file} : QStringList{});
    QCOMPARE(testing::fileBytes(file),
             changed ? QByteArray("<p>another program</p>\n") : QByteArray("edit <p>kept</p>\n"));
}

void TestClosed::ctrlShiftTReopensFromEitherMenuBar_data()
{
    QTest::addColumn<bool>("documentActive");
    QTest::newRow("main window") << false;
    QTest::newRow("document window") << true;
}

void TestClosed::ctrlShiftTReopensFromEitherMenuBar()
{
    QFETCH(bool, documentActive);
    window_->run(Command::NewFile);
    QTest::keyClicks(doc(0)->txtEdit, QStringLiteral("kept"));
    closeWindow(doc(0));
    if (documentActive)
        window_->run(Command::NewFile);
    QAction *reopen = window_->findChild<QAction *>(QStringLiteral("keyReopenClosed"));
    QVERIFY(reopen);
    QCOMPARE(reopen->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
    QCOMPARE(reopen->shortcutContext(), Qt::WindowShortcut);
    QVERIFY(window_->keyActions().contains(reopen));
    const int before = windowCount();
    reopen->trigger();
    QCOMPARE(windowCount(), before + 1);
    QCOMPARE(activeDocument(*window_)->text(), QStringLiteral("kept"));
    // Nothing more to reopen: no window comes.
    reopen->trigger();
    QCOMPARE(windowCount(), before + 1);
}

void TestClosed::nothingToLoseIsNotKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("loaded, not edited") << "loaded";
    QTest::newRow("edited, then saved") << "saved";
    QTest::newRow("edited, then undone") << "undone";
    QTest::newRow("untitled, empty") << "empty";
    QTest::newRow("untitled, typed then deleted") << "deleted";
}

void TestClosed::nothingToLoseIsNotKept()
{
    QFETCH(QString, kind);
    QVERIFY(testing::writeFileBytes(path("a.html"), "<p>a</p>\n"));
    DocumentWindow *d = nullptr;
    if (kind == QLatin1String("loaded") || kind == QLatin1String("saved") ||
        kind == QLatin1String("undone")) {
        d = window_->fileCommands().LoadDocument(path("a.html"));
    } else {
        window_->run(Command::NewFile);
        d = doc(0);
    }
    if (kind == QLatin1String("saved") || kind == QLatin1String("undone") || kind == QLatin1String("deleted"))
        QTest::keyClicks(d->txtEdit, QStringLiteral("zz"));
    if (kind == QLatin1String("saved"))
        window_->run(Command::SaveFile);
    if (kind == QLatin1String("undone"))
        while (d->txtEdit->document()->isModified())
            d->txtEdit->document()->undo();
    if (kind == QLatin1String("deleted")) {
        QTest::keyClick(d->txtEdit, Qt::Key_Backspace);
        QTest::keyClick(d->txtEdit, Qt::Key_Backspace);
        QVERIFY(d->txtEdit->document()->isModified());
    }
    closeWindow(d);
    QVERIFY(window_->closedStore()->entries().isEmpty());
    QVERIFY(!window_->reopenClosed());
    QCOMPARE(windowCount(), 0);
}

void TestClosed::quitKeepsEveryUnsavedWindowAndStartUpOffersNone()
{
    QVERIFY(testing::writeFileBytes(path("a.html"), "<p>a</p>\n"));
    window_->fileCommands().LoadDocument(path("a.html")); // not edited: not kept
    window_->run(Command::NewFile);
    QTest::keyClicks(doc(1)->txtEdit, QStringLiteral("one"));
    window_->run(Command::NewFile);
    QTest::keyClicks(doc(2)->txtEdit, QStringLiteral("two"));
    window_->recovery()->writeNow(doc(1));
    const QString runDir = window_->recovery()->store().runDir();
    const testing::ModalAnswer<> answer(
        [](QWidget &box) { testing::pressButton(&box, QStringLiteral("Yes")); });
    QVERIFY(window_->ConfirmQuit());
    // The Yes asks the event loop to end; one run of it takes that request, so that the
    // dialogs of later tests still open.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    QVERIFY(!QFileInfo::exists(runDir));
    const QString closedDir = window_->closedStore()->dir();
    QCOMPARE(window_->closedStore()->entries().size(), 2);
    // Ending the program closes the windows; they are not kept a second time.
    window_.reset();
    ClosedStore store(closedDir);
    QCOMPARE(store.entries().size(), 2);
    // The next start offers only what a crash left: nothing.
    RecoveryStore next(journalDir_);
    QVERIFY(next.claimOrphans().isEmpty());
    QCOMPARE(store.takeNewest()->record.text, QStringLiteral("two"));
    QCOMPARE(store.takeNewest()->record.text, QStringLiteral("one"));
    QVERIFY(!store.takeNewest());
}

void TestClosed::currentJournalIsMovedNotWritten()
{
    window_->run(Command::NewFile);
    DocumentWindow *d = doc(0);
    QTest::keyClicks(d->txtEdit, QStringLiteral("journaled"));
    window_->recovery()->writeNow(d);
    window_->recovery()->waitForWrites();
    // Edits after the journal's copy go into the same file, and come along with it.
    QTest::keyClicks(d->txtEdit, QStringLiteral(" twice"));
    window_->recovery()->writeNow(d);
    window_->recovery()->waitForWrites();
    const QString journal = window_->recovery()->pathOf(d);
    const quint64 node = testing::fileInode(journal);
    QVERIFY(node != 0);
    closeWindow(d);
    window_->recovery()->waitForWrites();
    const QStringList entries = window_->closedStore()->entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(testing::fileInode(entries.first()), node);
    QVERIFY(!QFileInfo::exists(journal));
    QCOMPARE(window_->reopenClosed()->text(), QStringLiteral("journaled twice"));
}

void TestClosed::pendingChangesAreWrittenNotMoved()
{
    window_->run(Command::NewFile);
    DocumentWindow *d = doc(0);
    QTest::keyClicks(d->txtEdit, QStringLiteral("old"));
    window_->recovery()->writeNow(d);
    window_->recovery()->waitForWrites();
    QVERIFY(!window_->recovery()->moveCurrentTo(nullptr, path("x")));
    // Typed after the last journal write: the journal is behind, so the text itself is kept.
    QTest::keyClicks(d->txtEdit, QStringLiteral(" new"));
    QVERIFY(!window_->recovery()->moveCurrentTo(d, path("moved.qrec")));
    QVERIFY(!QFileInfo::exists(path("moved.qrec")));
    closeWindow(d);
    QCOMPARE(window_->reopenClosed()->text(), QStringLiteral("old new"));
}

void TestClosed::storeIsTheUsersAlone()
{
    for (bool journaled : {false, true}) {
        window_->run(Command::NewFile);
        DocumentWindow *d = activeDocument(*window_);
        QTest::keyClicks(d->txtEdit, QStringLiteral("private"));
        if (journaled) {
            window_->recovery()->writeNow(d);
            window_->recovery()->waitForWrites();
        }
        closeWindow(d);
    }
    const QStringList entries = window_->closedStore()->entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(QFileInfo(window_->closedStore()->dir()).path(), QFileInfo(journalDir_).path());
    QCOMPARE(testing::fileMode(window_->closedStore()->dir()), 0700);
    for (const QString &entry : entries)
        QCOMPARE(testing::fileMode(entry), 0600);
    // No temporary files are left beside the entries.
    QCOMPARE(QDir(window_->closedStore()->dir()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestClosed::storeKeepsItsBounds_data()
{
    QTest::addColumn<QString>("bound");
    QTest::newRow("the last 20") << "count";
    QTest::newRow("none older than 14 days") << "age";
    QTest::newRow("200 MB in all, oldest dropped first") << "size";
}

void TestClosed::storeKeepsItsBounds()
{
    QFETCH(QString, bound);
    ClosedStore store(tmp_->filePath(QStringLiteral("closed")));
    QCOMPARE(store.maxCount, 20);
    QCOMPARE(store.maxAgeDays, 14);
    QCOMPARE(store.maxBytes, qint64(200) * 1024 * 1024);
    RecoveryRecord r;
    r.caption = QStringLiteral("Untitled");
    const auto keep = [&store, &r](const QString &text) {
        r.text = text;
        const QString p = store.newEntryPath();
        QVERIFY(store.write(p, r));
        store.settle(p);
    };
    QStringList expected; // newest first
    if (bound == QLatin1String("count")) {
        for (int i = 0; i < 25; ++i)
            keep(QString::number(i));
        for (int i = 24; i >= 5; --i)
            expected << QString::number(i);
    } else if (bound == QLatin1String("age")) {
        // Entries closed 15 and 13 days ago, named as the store names them.
        const qint64 day = 24 * 3600 * 1000;
        for (int days : {15, 13}) {
            r.text = QStringLiteral("%1 days").arg(days);
            const QString name =
                QString::number(QDateTime::currentMSecsSinceEpoch() - days * day).rightJustified(16, u'0') +
                QStringLiteral("-1-1.qrec");
            QDir().mkpath(store.dir());
            QVERIFY(writeRecoveryFile(store.dir() + u'/' + name, r));
        }
        keep(QStringLiteral("today"));
        expected << "today"
                 << "13 days";
    } else {
        // The same rule at a smaller scale: three entries fit, a fourth pushes the oldest out.
        r.text = QString(1000, u'a');
        const qint64 entrySize = encodeRecovery(r).size();
        store.maxBytes = entrySize * 3 + entrySize / 2;
        for (int i = 0; i < 4; ++i)
            keep(QString(1000, QChar(u'a' + i)));
        for (int i = 3; i >= 1; --i)
            expected << QString(1000, QChar(u'a' + i));
    }
    QStringList got;
    while (const std::optional<ClosedDocument> taken = store.takeNewest())
        got << taken->record.text;
    QCOMPARE(got, expected);
}

void TestClosed::storeDefaultsToTheUserDataFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QCOMPARE(ClosedStore::dirBeside(RecoveryJournal::defaultDir()), data + QStringLiteral("/closed"));
}

void TestClosed::markFollowsEditsSavesAndUndo()
{
    window_->run(Command::NewFile);
    DocumentWindow *d = doc(0);
    QTextDocument *text = d->txtEdit->document();
    QVERIFY(!marked(d));
    QTest::keyClicks(d->txtEdit, QStringLiteral("ab"));
    QVERIFY(marked(d));
    // What the title bar shows, not only the icon it was given.
    QTRY_VERIFY(titleBarShowsMark(d->subWindow()));
    QCOMPARE(d->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(d->subWindow()->windowTitle(), QStringLiteral("Untitled"));
    while (text->isModified())
        text->undo();
    QVERIFY(!marked(d));
    QTRY_VERIFY(!titleBarShowsMark(d->subWindow()));
    QTest::keyClicks(d->txtEdit, QStringLiteral("saved"));
    dialogs_->answers << path("m.html");
    window_->run(Command::SaveFileAs);
    QCOMPARE(d->windowTitle(), path("m.html"));
    QVERIFY(!marked(d));
    QTest::keyClicks(d->txtEdit, QStringLiteral("!"));
    QVERIFY(marked(d));
    QCOMPARE(d->subWindow()->windowTitle(), path("m.html"));
    text->undo();
    QVERIFY(!text->isModified());
    QVERIFY(!marked(d));
    QTest::keyClicks(d->txtEdit, QStringLiteral("?"));
    window_->run(Command::SaveFile);
    QVERIFY(!marked(d));
    // A loaded file starts unmarked.
    QVERIFY(testing::writeFileBytes(path("b.html"), "b"));
    QVERIFY(!marked(window_->fileCommands().LoadDocument(path("b.html"))));
}

void TestClosed::windowMenuShowsTheMark()
{
    window_->run(Command::NewFile);
    window_->run(Command::NewFile);
    QTest::keyClicks(doc(1)->txtEdit, QStringLiteral("x"));
    QMenu *menu = nullptr;
    for (QMenu *m : window_->documentMenus())
        if (m->objectName() == QLatin1String("mnuWindow"))
            menu = m;
    QVERIFY(menu);
    emit menu->aboutToShow();
    QList<QImage> icons;
    for (QAction *a : menu->actions())
        if (a->text() == QLatin1String("Untitled"))
            icons << iconImage(a->icon());
    QCOMPARE(icons.size(), 2);
    QCOMPARE(icons.at(0), iconImage(documentIcon(false)));
    QCOMPARE(icons.at(1), iconImage(modifiedDocumentIcon()));
    QVERIFY(icons.at(0) != icons.at(1));
}

void TestClosed::saveAsksWhenFileChangedOnDisk_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("reply");
    QTest::addColumn<bool>("written");
    QTest::newRow("changed, Yes replaces it") << "changed" << true << true << true;
    QTest::newRow("changed, No keeps both") << "changed" << true << false << false;
    QTest::newRow("same size, other bytes, later time") << "same size" << true << false << false;
    QTest::newRow("same size, other bytes, time put back") << "time put back" << true << false << false;
    QTest::newRow("touched, same bytes") << "touched" << false << false << true;
    QTest::newRow("rewritten with the same bytes") << "rewritten" << false << false << true;
    QTest::newRow("deleted meanwhile") << "deleted" << false << false << true;
    QTest::newRow("unchanged") << "nothing" << false << false << true;
    QTest::newRow("changed, then Save As elsewhere") << "save as" << false << false << true;
    QTest::newRow("changed after our own save") << "saved, changed" << true << false << false;
}

void TestClosed::saveAsksWhenFileChangedOnDisk()
{
    QFETCH(QString, meanwhile);
    QFETCH(bool, asked);
    QFETCH(bool, reply);
    QFETCH(bool, written);
    const QString file = path("shared.html");
    const QByteArray original("<p>original</p>\n");
    QVERIFY(testing::writeFileBytes(file, original));
    DocumentWindow *d = window_->fileCommands().LoadDocument(file);
    QVERIFY(d);
    if (meanwhile == QLatin1String("saved, changed")) {
        QTest::keyClicks(d->txtEdit, QStringLiteral("1"));
        window_->run(Command::SaveFile);
        QVERIFY(dialogs_->changed.isEmpty());
    }
    QTest::keyClicks(d->txtEdit, QStringLiteral("mine "));
    const QByteArray mine = losslessBytes(d->txtEdit->document(), d->encoding);
    const QByteArray theirs("<p>another program</p>\n");
    QByteArray onDisk = testing::fileBytes(file);
    if (meanwhile == QLatin1String("changed") || meanwhile == QLatin1String("save as") ||
        meanwhile == QLatin1String("saved, changed")) {
        QVERIFY(testing::writeFileBytes(file, theirs));
        onDisk = theirs;
    } else if (meanwhile == QLatin1String("same size")) {
        onDisk = QByteArray(original).replace("original", "ORIGINAL");
        QVERIFY(testing::writeFileBytes(file, onDisk));
        shiftTime(file, 5);
    } else if (meanwhile == QLatin1String("time put back")) {
        onDisk = QByteArray(original).replace("original", "ORIGINAL");
        QVERIFY(writeKeepingTimes(file, onDisk));
    } else if (meanwhile == QLatin1String("touched")) {
        shiftTime(file, 5);
    } else if (meanwhile == QLatin1String("rewritten")) {
        QVERIFY(QFile::remove(file));
        QVERIFY(testing::writeFileBytes(file, onDisk));
        shiftTime(file, 5);
    } else if (meanwhile == QLatin1String("deleted")) {
        QVERIFY(QFile::remove(file));
    }
    dialogs_->replies << reply;
    if (meanwhile == QLatin1String("save as")) {
        dialogs_->answers << path("other.html");
        window_->run(Command::SaveFileAs);
        QCOMPARE(testing::fileBytes(path("other.html")), mine);
        QCOMPARE(testing::fileBytes(file), theirs);
        QVERIFY(dialogs_->changed.isEmpty());
        // Saved onto the new file, Save File there asks nothing either.
        QTest::keyClicks(d->txtEdit, QStringLiteral("more "));
        window_->run(Command::SaveFile);
        QVERIFY(dialogs_->changed.isEmpty());
        return;
    }
    window_->run(Command::SaveFile);
    QCOMPARE(dialogs_->changed, asked ? QStringList{file} : QStringList{});
    QCOMPARE(testing::fileBytes(file), written ? mine : onDisk);
    QCOMPARE(d->txtEdit->document()->isModified(), !written);
    QCOMPARE(d->text(), QString::fromUtf8(mine));
    // Once saved, the file is the window's own again: the next save asks nothing.
    if (written) {
        QTest::keyClicks(d->txtEdit, QStringLiteral("again "));
        window_->run(Command::SaveFile);
        QCOMPARE(dialogs_->changed.size(), asked ? 1 : 0);
        QCOMPARE(testing::fileBytes(file), losslessBytes(d->txtEdit->document(), d->encoding));
    }
}

void TestClosed::changedQuestionHasItsTextAndDefault()
{
    QString text;
    QString caption;
    QString defaultButton;
    QStringList buttons;
    const testing::ModalAnswer<QMessageBox> answer([&](QMessageBox &box) {
        text = box.text();
        caption = box.windowTitle();
        defaultButton = box.defaultButton()->text().remove(u'&');
        for (QAbstractButton *b : box.buttons())
            buttons << b->text().remove(u'&');
        testing::pressButton(&box, QStringLiteral("No"));
    });
    SystemFileDialogs plain;
    const bool yes = static_cast<FileDialogs &>(plain).confirmReplaceChanged(window_.get(), "/tmp/a b.html");
    QVERIFY(!yes);
    QCOMPARE(text, QStringLiteral("/tmp/a b.html was changed by another program since it was opened here. "
                                  "Save and replace it?"));
    QCOMPARE(caption, QStringLiteral("HTML Quillet"));
    QCOMPARE(defaultButton, QStringLiteral("No"));
    buttons.sort();
    QCOMPARE(buttons, QStringList({"No", "Yes"}));
}

QTEST_MAIN(TestClosed)
#include "tst_closed.moc"
