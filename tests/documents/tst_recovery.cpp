// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the recovery journal: the file format and its damage detection, the per-run
// folders and their locks, writing and removing recovery files as windows change, and
// offering and recovering the documents of a run that ended without the quit question.
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"
#include "documents/recovery/recoverydialog.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "settings/displaysettings.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "../support/fakehost.h"
#include "../support/modalanswer.h"
#include "../support/filebytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <functional>

using namespace quillet;

namespace {

RecoveryRecord record(const QString &caption, const QString &text, TextEncoding encoding = TextEncoding::Utf8)
{
    RecoveryRecord r;
    r.caption = caption;
    r.time = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::UTC);
    r.encoding = encoding;
    r.text = text;
    return r;
}

// The folder an ended run leaves: its lock file, held by nobody, and its recovery files.
QString staleRun(const QString &base, const QString &name, const QList<QByteArray> &files)
{
    const QString dir = base + QLatin1Char('/') + name;
    QDir().mkpath(dir);
    testing::writeFileBytes(dir + QLatin1String("/lock"), "4242\n");
    for (int i = 0; i < files.size(); ++i)
        testing::writeFileBytes(dir + QLatin1Char('/') + QString::number(i + 1) + QLatin1String(".qrec"),
                                files.at(i));
    return dir;
}

QStringList runFolders(const QString &base)
{
    QStringList out = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    out.removeAll(QStringLiteral("damaged"));
    return out;
}

QString mixedText()
{
    return QStringLiteral("<html>\r\n<body>\rone\ntwo\u00a0three\u2028four\r\n") + QChar(0) +
           QStringLiteral("\ufeff caf\u00e9 \U0001F600</body>");
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void encodedRecordDecodesExactly_data();
    void encodedRecordDecodesExactly();
    void truncatedFileGivesWhatCouldBeRead_data();
    void truncatedFileGivesWhatCouldBeRead();
    void changedByteMarksTheFileDamaged();
    void badInputIsUnreadable_data();
    void badInputIsUnreadable();

    void liveRunsAreNeverClaimed();
    void endedRunIsClaimedAndEmptyRunsRemoved();
    void unreadableFileIsMovedAsideAndCounted();
    void defaultFolderIsInTheUserDataFolder();

    void journalIsWrittenAfterTypingPauses();
    void nothingIsWrittenBeforeThePause();
    void unmodifiedWindowHasNoJournal();
    void journalFollowsCaptionAndEncoding();
    void journalIsRemovedWhen_data();
    void journalIsRemovedWhen();

    void killedRunIsOfferedAndRecoversExactText_data();
    void killedRunIsOfferedAndRecoversExactText();
    void recoveredDocumentsAreJournaledAsTheirOwn();
    void filesAreCheckedWhileTheProgramGoesOn_data();
    void filesAreCheckedWhileTheProgramGoesOn();
    void uncheckedDocumentsAreDiscarded();
    void discardRemovesTheOldJournals();
    void closingTheDialogKeepsJournalsForTheNextStart();
    void damagedJournalIsOfferedWithWhatCouldBeRead();
    void onlyUnreadableJournalsGiveANote();

    void unusableFolderJournalsNothingAndNothingFails();
    void mainWindowJournalsAndQuitRemovesEverything();
    void mainWindowEndingWithoutQuitKeepsJournals();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QString base_;
    DisplaySettings display_;
};

void TestRecovery::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    base_ = tmp_->filePath(QStringLiteral("recovery"));
}

void TestRecovery::cleanup()
{
    tmp_.reset();
}

void TestRecovery::encodedRecordDecodesExactly_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("encoding");
    QTest::newRow("untitled, empty text") << "Untitled"
                                          << "" << int(TextEncoding::Utf8);
    QTest::newRow("mixed line ends, NUL, no-break space, U+2028, BOM, emoji")
        << "/home/u/page.html" << mixedText() << int(TextEncoding::Utf8Bom);
    QTest::newRow("UTF-16LE") << "/home/u/page.html" << mixedText() << int(TextEncoding::Utf16Le);
    QTest::newRow("UTF-16BE") << "/home/u/page.html" << "<p>\r\n" << int(TextEncoding::Utf16Be);
    QTest::newRow("caption with a line end and spaces") << "/tmp/odd\nname \u00e9.htm"
                                                        << "a\n\nb\n"
                                                        << int(TextEncoding::Windows1252);
    QTest::newRow("lone surrogate half kept as it was")
        << "Untitled" << QString(QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y\r\n"))
        << int(TextEncoding::Utf8);
    QTest::newRow("text that looks like a header") << "Untitled"
                                                   << "QuilletRecovery 1\n\ntext utf-8 5\n\n"
                                                   << int(TextEncoding::Utf8);
}

void TestRecovery::encodedRecordDecodesExactly()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(int, encoding);
    const RecoveryRecord in = record(caption, text, TextEncoding(encoding));
    const QString path = tmp_->filePath(QStringLiteral("one.qrec"));
    QVERIFY(writeRecoveryFile(path, in));
    const RecoveryRead read = readRecoveryFile(path);
    QCOMPARE(read.state, RecoveryState::Intact);
    QCOMPARE(read.record.caption, caption);
    QCOMPARE(read.record.text, text);
    QCOMPARE(read.record.text.size(), text.size());
    QCOMPARE(int(read.record.encoding), encoding);
    QCOMPARE(read.record.time, in.time);
}

void TestRecovery::truncatedFileGivesWhatCouldBeRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cutFromEnd");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("readText");
    QTest::newRow("last byte missing")
        << "hello world" << 1 << int(RecoveryState::Incomplete) << "hello worl";
    QTest::newRow("cut inside a two-byte character")
        << QStringLiteral("abc\u00e9") << 1 << int(RecoveryState::Incomplete) << "abc";
    QTest::newRow("cut inside a four-byte character")
        << QStringLiteral("ab\U0001F600") << 2 << int(RecoveryState::Incomplete) << "ab";
    QTest::newRow("whole text missing") << "hello" << 5 << int(RecoveryState::Incomplete) << "";
    QTest::newRow("caption cut off") << "hello" << 7 << int(RecoveryState::Unreadable) << "";
}

void TestRecovery::truncatedFileGivesWhatCouldBeRead()
{
    QFETCH(QString, text);
    QFETCH(int, cutFromEnd);
    QFETCH(int, state);
    QFETCH(QString, readText);
    const QByteArray bytes = encodeRecovery(record(QStringLiteral("/x/a.html"), text));
    const RecoveryRead read = decodeRecovery(bytes.left(bytes.size() - cutFromEnd));
    QCOMPARE(int(read.state), state);
    QCOMPARE(read.record.text, readText);
    if (read.state == RecoveryState::Incomplete) {
        QCOMPARE(read.record.caption, QStringLiteral("/x/a.html"));
        QCOMPARE(read.textBytes, qint64(text.toUtf8().size()));
    }
}

void TestRecovery::changedByteMarksTheFileDamaged()
{
    QByteArray bytes = encodeRecovery(record(QStringLiteral("Untitled"), QStringLiteral("<p>hello</p>")));
    bytes[bytes.size() - 6] = 'X';
    const RecoveryRead read = decodeRecovery(bytes);
    QCOMPARE(read.state, RecoveryState::Damaged);
    QCOMPARE(read.record.text, QStringLiteral("<p>helXo</p>"));
}

void TestRecovery::badInputIsUnreadable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("other file") << QByteArray("<html>\n\n<body></body>");
    QTest::newRow("header cut off") << encodeRecovery(record("Untitled", "abc")).left(30);
    QTest::newRow("negative length") << QByteArray("QuilletRecovery 1\ncaption -5\ntext utf-8 3\n\nabc");
    QTest::newRow("length that is no number")
        << QByteArray("QuilletRecovery 1\ncaption 0\ntext utf-8 lots\n\nabc");
    QTest::newRow("huge length") << QByteArray(
        "QuilletRecovery 1\ncaption 99999999999999\ntext utf-8 3\n\nabc");
    QTest::newRow("unknown text form") << QByteArray("QuilletRecovery 1\ncaption 0\ntext ebcdic 3\n\nabc");
    QTest::newRow("endless header") << (QByteArray("QuilletRecovery 1\n") + QByteArray(10000, 'a'));
}

void TestRecovery::badInputIsUnreadable()
{
    QFETCH(QByteArray, bytes);
    QCOMPARE(decodeRecovery(bytes).state, RecoveryState::Unreadable);
}

void TestRecovery::liveRunsAreNeverClaimed()
{
    auto other = std::make_unique<RecoveryStore>(base_);
    QVERIFY(other->isOpen());
    QVERIFY(writeRecoveryFile(other->pathFor(1), record("Untitled", "live text")));
    RecoveryStore mine(base_);
    QVERIFY(mine.isOpen());
    QVERIFY(mine.runDir() != other->runDir());
    QVERIFY(mine.claimOrphans().isEmpty());
    QVERIFY(QFile::exists(other->pathFor(1)));

    // The other program ends without the quit question: its lock goes with it.
    other.reset();
    const QList<OrphanFile> found = mine.claimOrphans();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().read.record.text, QStringLiteral("live text"));
}

void TestRecovery::endedRunIsClaimedAndEmptyRunsRemoved()
{
    staleRun(base_, QStringLiteral("100-a"),
             {encodeRecovery(record("Untitled", "first")), encodeRecovery(record("/p/b.html", "second"))});
    staleRun(base_, QStringLiteral("101-b"), {});
    RecoveryStore mine(base_);
    const QList<OrphanFile> found = mine.claimOrphans();
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(0).read.record.text, QStringLiteral("first"));
    QCOMPARE(found.at(1).read.record.caption, QStringLiteral("/p/b.html"));
    QVERIFY(!QFileInfo::exists(base_ + QLatin1String("/101-b")));

    // Claimed folders are locked: a second program starting now sees nothing to offer.
    RecoveryStore second(base_);
    QVERIFY(second.claimOrphans().isEmpty());

    mine.removeClaimed();
    QStringList left = runFolders(base_);
    left.sort();
    QStringList live{QFileInfo(mine.runDir()).fileName(), QFileInfo(second.runDir()).fileName()};
    live.sort();
    QCOMPARE(left, live);
}

void TestRecovery::unreadableFileIsMovedAsideAndCounted()
{
    staleRun(base_, QStringLiteral("100-a"),
             {QByteArray("garbage"), encodeRecovery(record("Untitled", "ok"))});
    RecoveryStore mine(base_);
    int unreadable = -1;
    QString damagedDir;
    const QList<OrphanFile> found = mine.claimOrphans(&unreadable, &damagedDir);
    QCOMPARE(found.size(), 1);
    QCOMPARE(unreadable, 1);
    QCOMPARE(QDir(damagedDir).entryList(QDir::Files), QStringList({QStringLiteral("100-a-1.qrec")}));
    mine.removeClaimed();
    QVERIFY(mine.claimOrphans(&unreadable).isEmpty());
    QCOMPARE(unreadable, 0);
}

void TestRecovery::defaultFolderIsInTheUserDataFolder()
{
    const QByteArray old = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(tmp_->path()));
    const QString dir = RecoveryJournal::defaultDir();
    qputenv("XDG_DATA_HOME", old);
    QCOMPARE(dir, tmp_->path() + QLatin1Char('/') + QCoreApplication::applicationName() +
                      QLatin1String("/recovery"));
}

void TestRecovery::journalIsWrittenAfterTypingPauses()
{
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(20);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    doc->setText(QStringLiteral("line one\r\nline two"));
    QTest::keyClicks(doc->txtEdit, QStringLiteral("typed "));
    QTest::keyClick(doc->txtEdit, Qt::Key_End);
    QTest::keyClick(doc->txtEdit, Qt::Key_Return);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("new"));
    const QString path = journal.pathOf(doc);
    QVERIFY(path.startsWith(journal.store().runDir()));
    QTRY_VERIFY(QFile::exists(path));
    journal.waitForWrites();
    const RecoveryRead read = readRecoveryFile(path);
    QCOMPARE(read.state, RecoveryState::Intact);
    QCOMPARE(read.record.caption, QStringLiteral("Untitled"));
    QCOMPARE(read.record.text, doc->text());
    QCOMPARE(read.record.text, QStringLiteral("typed line one\r\nnew\r\nline two"));
}

void TestRecovery::nothingIsWrittenBeforeThePause()
{
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("abc"));
    QCoreApplication::processEvents();
    journal.waitForWrites();
    QVERIFY(!QFile::exists(journal.pathOf(doc)));
    journal.writeNow(doc);
    journal.waitForWrites();
    QCOMPARE(readRecoveryFile(journal.pathOf(doc)).record.text, QStringLiteral("abc"));
}

void TestRecovery::unmodifiedWindowHasNoJournal()
{
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(0);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    doc->setText(QStringLiteral("loaded text"));
    doc->setWindowTitle(QStringLiteral("/tmp/loaded.html"));
    QCoreApplication::processEvents();
    QTest::qWait(20);
    journal.waitForWrites();
    QVERIFY(!QFile::exists(journal.pathOf(doc)));
}

void TestRecovery::journalFollowsCaptionAndEncoding()
{
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("x"));
    doc->encoding = TextEncoding::Windows1252;
    doc->setWindowTitle(QStringLiteral("/tmp/new name.html"));
    journal.writeNow(doc);
    journal.waitForWrites();
    const RecoveryRead read = readRecoveryFile(journal.pathOf(doc));
    QCOMPARE(read.record.caption, QStringLiteral("/tmp/new name.html"));
    QCOMPARE(read.record.encoding, TextEncoding::Windows1252);
}

void TestRecovery::journalIsRemovedWhen_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("window closed") << "close";
    QTest::newRow("text saved") << "save";
    QTest::newRow("text loaded anew") << "load";
    QTest::newRow("edit undone back to the saved text") << "undo";
    QTest::newRow("program ends through the quit question") << "quit";
}

void TestRecovery::journalIsRemovedWhen()
{
    QFETCH(QString, event);
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    DocumentWindow *other = NewDocumentWindow(host, display_);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("unsaved"));
    QTest::keyClicks(other->txtEdit, QStringLiteral("other"));
    journal.writeNow(doc);
    journal.writeNow(other);
    const QString path = journal.pathOf(doc);
    const QString otherPath = journal.pathOf(other);
    // A write queued and overtaken by the removal must not bring the file back.
    journal.writeNow(doc);

    if (event == QLatin1String("close")) {
        QPointer<DocumentWindow> closed(doc);
        doc->subWindow()->close();
        QTRY_VERIFY(closed.isNull());
    } else if (event == QLatin1String("save")) {
        doc->txtEdit->document()->setModified(false);
    } else if (event == QLatin1String("load")) {
        doc->setText(QStringLiteral("from disk"));
    } else if (event == QLatin1String("undo")) {
        doc->txtEdit->document()->undo();
        doc->txtEdit->document()->undo();
        QTRY_VERIFY(!doc->txtEdit->document()->isModified());
    } else {
        journal.discardAll();
    }
    journal.waitForWrites();
    QVERIFY(!QFile::exists(path));
    if (event == QLatin1String("quit")) {
        QVERIFY(!QFileInfo::exists(journal.store().runDir()));
        QTest::keyClicks(other->txtEdit, QStringLiteral("more"));
        journal.writeNow(other);
        journal.waitForWrites();
        QVERIFY(!QFileInfo::exists(journal.store().runDir()));
    } else {
        QVERIFY(QFile::exists(otherPath));
    }
}

void TestRecovery::killedRunIsOfferedAndRecoversExactText_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    QTest::newRow("untitled") << "Untitled" << QStringLiteral("<p>typed</p>\n<br>");
    QTest::newRow("titled, mixed line ends and odd characters") << "/home/u/site/index.html" << mixedText();
    QTest::newRow("paragraph and frame marks as line ends")
        << "/tmp/marks.htm" << QStringLiteral("a\u2029b\ufdd0c\ufdd1d\r\n\r\n");
    QTest::newRow("only line ends") << "Untitled" << QStringLiteral("\n\r\r\n\n");
    // Shown as many blocks; the joins between them are no characters of the text.
    QTest::newRow("long lines") << "/tmp/min.html"
                                << QStringLiteral("<p>a b>").repeated(9000) +
                                       QStringLiteral("\r\nshort\r\n") + QString(40000, u'x');
}

void TestRecovery::killedRunIsOfferedAndRecoversExactText()
{
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QString oldRun;
    {
        testing::FakeHost host;
        auto journal = std::make_unique<RecoveryJournal>(base_);
        journal->setDelay(10);
        host.journal = journal.get();
        DocumentWindow *doc = NewDocumentWindow(host, display_);
        doc->setText(text);
        doc->setWindowTitle(caption);
        doc->encoding = TextEncoding::Utf8Bom;
        doc->txtEdit->document()->setModified(true);
        QTRY_VERIFY(QFile::exists(journal->pathOf(doc)));
        oldRun = journal->store().runDir();
        // The run ends without the quit question; the windows vanish with the process.
        journal.reset();
    }
    QVERIFY(QFileInfo::exists(oldRun));

    testing::FakeHost host;
    RecoveryJournal journal(base_);
    host.journal = &journal;
    QStringList listed;
    const testing::ModalAnswer<> answer([&listed](QWidget &dialog) {
        auto *list = dialog.findChild<QTreeWidget *>();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            listed << list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(2);
        testing::pressButton(&dialog, QStringLiteral("Recover"));
    });
    offerRecovery(host, display_, journal);
    QCOMPARE(listed, QStringList(caption + QLatin1Char('|') + recoverySizeText(text.toUtf8().size())));
    const QList<DocumentWindow *> docs = host.documents();
    QCOMPARE(docs.size(), 1);
    QCOMPARE(docs.first()->windowTitle(), caption);
    QCOMPARE(docs.first()->subWindow()->windowTitle(), caption);
    QCOMPARE(docs.first()->text(), text);
    QCOMPARE(docs.first()->encoding, TextEncoding::Utf8Bom);
    QVERIFY(docs.first()->txtEdit->document()->isModified());
    QVERIFY(!QFileInfo::exists(oldRun));
}

void TestRecovery::recoveredDocumentsAreJournaledAsTheirOwn()
{
    staleRun(base_, QStringLiteral("100-a"),
             {encodeRecovery(record("Untitled", "one")), encodeRecovery(record("/p/two.html", "two"))});
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    const testing::ModalAnswer<> answer(
        [](QWidget &dialog) { testing::pressButton(&dialog, QStringLiteral("Recover")); });
    offerRecovery(host, display_, journal);
    const QList<DocumentWindow *> docs = host.documents();
    QCOMPARE(docs.size(), 2);
    // A second crash right now loses nothing: both texts are in this run's journal already.
    for (DocumentWindow *doc : docs) {
        const RecoveryRead read = readRecoveryFile(journal.pathOf(doc));
        QCOMPARE(read.state, RecoveryState::Intact);
        QCOMPARE(read.record.text, doc->text());
        QCOMPARE(read.record.caption, doc->windowTitle());
    }
    QCOMPARE(runFolders(base_), QStringList(QFileInfo(journal.store().runDir()).fileName()));
}

void TestRecovery::filesAreCheckedWhileTheProgramGoesOn_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("nothing: the question comes once they are checked") << QString();
    QTest::newRow("a window is opened") << QStringLiteral("open");
    QTest::newRow("the quit question ends the program") << QStringLiteral("quit");
    QTest::newRow("the program ends without it") << QStringLiteral("end");
}

void TestRecovery::filesAreCheckedWhileTheProgramGoesOn()
{
    QFETCH(QString, meanwhile);
    // Big enough to take a while to check.
    const QString one = QStringLiteral("<p>one</p>\n").repeated(300000);
    const QString two = QStringLiteral("<p>two</p>\n").repeated(300000);
    const QString ended = staleRun(base_, QStringLiteral("100-a"),
                                   {encodeRecovery(record("/p/one.html", one)), encodeRecovery(record("/p/two.html", two))});
    bool asked = false;
    {
        testing::FakeHost host;
        auto journal = std::make_unique<RecoveryJournal>(base_);
        journal->setDelay(3600 * 1000);
        host.journal = journal.get();
        const testing::ModalAnswer<> answer([&asked](QWidget &dialog) {
            asked = true;
            testing::pressButton(&dialog, QStringLiteral("Recover"));
        });
        offerRecoveryLater(host, display_, *journal);
        QVERIFY(!asked);
        if (meanwhile == QLatin1String("open")) {
            DocumentWindow *doc = NewDocumentWindow(host, display_);
            doc->setText(QStringLiteral("typed meanwhile"));
            doc->txtEdit->document()->setModified(true);
        } else if (meanwhile == QLatin1String("quit")) {
            journal->discardAll();
        }
        if (meanwhile == QLatin1String("quit") || meanwhile == QLatin1String("end")) {
            // Whether the check had begun, was under way or was done: nothing is asked, and
            // the files go back as they were.
            host.journal = nullptr;
            journal.reset();
            QTest::qWait(50);
            QVERIFY(!asked);
            QVERIFY(readRecoveryFile(ended + QLatin1String("/1.qrec")).record.text == one);
            QVERIFY(readRecoveryFile(ended + QLatin1String("/2.qrec")).record.text == two);
        } else {
            QTRY_VERIFY(asked);
            const QList<DocumentWindow *> docs = host.documents();
            QTRY_VERIFY(std::none_of(docs.cbegin(), docs.cend(), [](const DocumentWindow *d) { return d->loading(); }));
            QStringList texts;
            for (const DocumentWindow *doc : docs)
                texts << doc->text();
            QStringList expected{one, two};
            if (!meanwhile.isEmpty())
                expected << QStringLiteral("typed meanwhile");
            texts.sort();
            expected.sort();
            QVERIFY(texts == expected);
            QVERIFY(!QFileInfo::exists(ended));
            return;
        }
    }
    // A later start is offered both, once.
    RecoveryStore next(base_);
    QStringList offered;
    for (const OrphanFile &file : next.claimOrphans())
        offered << readRecoveryFile(file.path).record.text;
    offered.sort();
    QVERIFY(offered == QStringList({one, two}));
    next.discardClaimed();
}

void TestRecovery::uncheckedDocumentsAreDiscarded()
{
    staleRun(base_, QStringLiteral("100-a"),
             {encodeRecovery(record("Untitled", "keep")), encodeRecovery(record("Untitled", "drop"))});
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    host.journal = &journal;
    const testing::ModalAnswer<> answer([](QWidget &dialog) {
        dialog.findChild<QTreeWidget *>()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        testing::pressButton(&dialog, QStringLiteral("Recover"));
    });
    offerRecovery(host, display_, journal);
    QCOMPARE(host.documents().size(), 1);
    QCOMPARE(host.documents().first()->text(), QStringLiteral("keep"));
    QVERIFY(!QFileInfo::exists(base_ + QLatin1String("/100-a")));
}

void TestRecovery::discardRemovesTheOldJournals()
{
    staleRun(base_, QStringLiteral("100-a"), {encodeRecovery(record("Untitled", "gone"))});
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    host.journal = &journal;
    const testing::ModalAnswer<> answer(
        [](QWidget &dialog) { testing::pressButton(&dialog, QStringLiteral("Discard")); });
    offerRecovery(host, display_, journal);
    QVERIFY(host.documents().isEmpty());
    QVERIFY(!QFileInfo::exists(base_ + QLatin1String("/100-a")));
}

void TestRecovery::closingTheDialogKeepsJournalsForTheNextStart()
{
    staleRun(base_, QStringLiteral("100-a"), {encodeRecovery(record("Untitled", "later"))});
    {
        testing::FakeHost host;
        RecoveryJournal journal(base_);
        host.journal = &journal;
        const testing::ModalAnswer<> answer([](QWidget &dialog) { static_cast<QDialog &>(dialog).reject(); });
        offerRecovery(host, display_, journal);
        QVERIFY(host.documents().isEmpty());
    }
    RecoveryStore next(base_);
    const QList<OrphanFile> found = next.claimOrphans();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().read.record.text, QStringLiteral("later"));
}

void TestRecovery::damagedJournalIsOfferedWithWhatCouldBeRead()
{
    const QByteArray whole = encodeRecovery(record("/p/cut.html", "<p>the beginning</p><p>the end</p>"));
    QByteArray changed = encodeRecovery(record("Untitled", "changed text"));
    changed[changed.size() - 1] = 'X';
    staleRun(base_, QStringLiteral("100-a"), {whole.left(whole.size() - 14), QByteArray("junk"), changed});
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    QStringList notes;
    QString skipped;
    const testing::ModalAnswer<> answer([&](QWidget &dialog) {
        auto *list = dialog.findChild<QTreeWidget *>();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            notes << list->topLevelItem(i)->text(3);
        if (auto *note = dialog.findChild<QLabel *>(QStringLiteral("UnreadableNote")))
            skipped = note->text();
        testing::pressButton(&dialog, QStringLiteral("Recover"));
    });
    offerRecovery(host, display_, journal);
    QCOMPARE(notes.size(), 2);
    QVERIFY(notes.at(0).startsWith(QLatin1String("Incomplete")));
    QVERIFY(notes.at(1).startsWith(QLatin1String("Damaged")));
    QVERIFY(skipped.startsWith(QLatin1String("One recovery file could not be read")));
    const QList<DocumentWindow *> docs = host.documents();
    QCOMPARE(docs.size(), 2);
    QCOMPARE(docs.at(0)->text(), QStringLiteral("<p>the beginning</p>"));
    QCOMPARE(docs.at(0)->windowTitle(), QStringLiteral("/p/cut.html"));
    QCOMPARE(docs.at(1)->text(), QStringLiteral("changed texX"));
    // What was recovered is journaled again whole, so the damage does not come back.
    for (DocumentWindow *doc : docs)
        QCOMPARE(readRecoveryFile(journal.pathOf(doc)).state, RecoveryState::Intact);
}

void TestRecovery::onlyUnreadableJournalsGiveANote()
{
    staleRun(base_, QStringLiteral("100-a"), {QByteArray("QuilletRecovery 1\ncaption 400\n\nshort")});
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    host.journal = &journal;
    QString shown;
    const testing::ModalAnswer<QMessageBox> answer([&shown](QMessageBox &message) {
        shown = message.text();
        message.accept();
    });
    offerRecovery(host, display_, journal);
    QVERIFY(shown.startsWith(QLatin1String("One recovery file could not be read")));
    QVERIFY(host.documents().isEmpty());
    QVERIFY(!QFileInfo::exists(base_ + QLatin1String("/100-a")));
}

void TestRecovery::unusableFolderJournalsNothingAndNothingFails()
{
    // A run folder cannot be made inside a file, whoever runs the test.
    QFile blocker(tmp_->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    testing::FakeHost host;
    RecoveryJournal journal(blocker.fileName() + QLatin1String("/recovery"));
    journal.setDelay(0);
    host.journal = &journal;
    QVERIFY(!journal.store().isOpen());
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("typed"));
    journal.writeNow(doc);
    journal.waitForWrites();
    QVERIFY(journal.pathOf(doc).isEmpty());
    offerRecovery(host, display_, journal);
    journal.discardAll();
    QCOMPARE(doc->text(), QStringLiteral("typed"));
}

void TestRecovery::mainWindowJournalsAndQuitRemovesEverything()
{
    AppState state;
    state.settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
    MainWindow window(state);
    window.startRecovery(base_);
    window.recovery()->setDelay(10);
    window.run(Command::NewFile);
    window.run(Command::NewFile);
    const QList<QMdiSubWindow *> subs = window.childWindows();
    QCOMPARE(subs.size(), 2);
    QTest::keyClicks(documentOf(subs.at(0))->txtEdit, QStringLiteral("first"));
    QTest::keyClicks(documentOf(subs.at(1))->txtEdit, QStringLiteral("second"));
    const QString dir = window.recovery()->store().runDir();
    QTRY_COMPARE(QDir(dir).entryList({QStringLiteral("*.qrec")}, QDir::Files).size(), 2);
    emit window.quitConfirmed();
    QVERIFY(!QFileInfo::exists(dir));
}

void TestRecovery::mainWindowEndingWithoutQuitKeepsJournals()
{
    QString dir;
    {
        AppState state;
        state.settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
        MainWindow window(state);
        window.startRecovery(base_);
        window.recovery()->setDelay(10);
        window.run(Command::NewFile);
        QTest::keyClicks(documentOf(window.childWindows().first())->txtEdit, QStringLiteral("kept"));
        dir = window.recovery()->store().runDir();
        QTRY_COMPARE(QDir(dir).entryList({QStringLiteral("*.qrec")}, QDir::Files).size(), 1);
    }
    RecoveryStore next(base_);
    const QList<OrphanFile> found = next.claimOrphans();
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().read.record.text, QStringLiteral("kept"));
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
