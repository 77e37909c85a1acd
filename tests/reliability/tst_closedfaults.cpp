// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the closed documents and the recovery journal where the disk or the folders work
// against them: a "closed" folder that is a symbolic link to the user's files, entries that
// are links, entries dated in the future, and a disk with no room left, where the window says
// at once that its text is not kept and Ctrl+W and Quit ask before that text is lost. The
// hostile folders are tried as a normal user (nobody, when run as root).
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "faultsupport.h"
#include "../support/modalanswer.h"
#include "../support/skips.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace quillet;

namespace {

QByteArray entryBytes(const QString &text)
{
    RecoveryRecord r;
    r.caption = QStringLiteral("Untitled");
    r.time = QDateTime::currentDateTimeUtc();
    r.text = text;
    return encodeRecovery(r);
}

// An entry's name as the store gives it, closed at the given time.
QString entryName(qint64 ms, int count)
{
    return QString::number(ms).rightJustified(16, u'0') + QStringLiteral("-1-%1.qrec").arg(count);
}

QStringList namesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

} // namespace

class TestClosedFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void linkedClosedFolderIsRefused();
    void linkedEntriesAreNeverFollowed();
    void futureEntriesNeverPushOutANewClose_data();
    void futureEntriesNeverPushOutANewClose();
    void fullDiskIsToldAndAskedAbout_data();
    void fullDiskIsToldAndAskedAbout();
    void withoutRecoveryFolderClosingKeepsTheTextUnasked();

private:
    void startWindow();
    DocumentWindow *typedDocument(const QString &text);

    std::unique_ptr<QTemporaryDir> tmp_;
    QString data_;
    QString user_;
    QString mounted_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainWindow> window_;
};

void TestClosedFaults::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    data_ = tmp_->filePath(QStringLiteral("data"));
    user_ = tmp_->filePath(QStringLiteral("user"));
    QVERIFY(QDir().mkpath(data_));
    QVERIFY(QDir().mkpath(user_));
}

void TestClosedFaults::cleanup()
{
    if (window_) {
        // Nothing is asked on the way out.
        for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
            if (DocumentWindow *doc = documentOf(sub))
                doc->txtEdit->document()->setModified(false);
        window_.reset();
    }
    state_.reset();
    if (!mounted_.isEmpty())
        faults::unmount(mounted_);
    mounted_.clear();
    tmp_.reset();
}

void TestClosedFaults::startWindow()
{
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
    window_ = std::make_unique<MainWindow>(*state_);
    window_->startRecovery(data_ + QStringLiteral("/recovery"));
    window_->recovery()->setDelay(3600 * 1000);
    window_->show();
}

DocumentWindow *TestClosedFaults::typedDocument(const QString &text)
{
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    doc->txtEdit->insertPlainText(text);
    return doc;
}

void TestClosedFaults::linkedClosedFolderIsRefused()
{
    RUN_AS_NOBODY();
    // The user's folder holds a file named like an entry, and "closed" links to it.
    const QString name = entryName(QDateTime::currentMSecsSinceEpoch(), 1);
    QVERIFY(testing::writeFileBytes(user_ + u'/' + name, entryBytes(QStringLiteral("the user's file"))));
    QVERIFY(QFile::link(user_, data_ + QStringLiteral("/closed")));
    startWindow();
    QVERIFY(!window_->reopenClosed());
    QCOMPARE(window_->mdiArea()->subWindowList().size(), 0);

    // A window closed meanwhile keeps its text in its recovery file, for the next start.
    DocumentWindow *doc = typedDocument(QStringLiteral("closed while the store is a link"));
    window_->recovery()->writeNow(doc);
    window_->recovery()->waitForWrites();
    const QString runDir = window_->recovery()->store().runDir();
    QPointer<DocumentWindow> gone(doc);
    doc->subWindow()->close();
    QTRY_VERIFY(gone.isNull());
    window_->recovery()->waitForWrites();
    QVERIFY(!window_->reopenClosed());
    window_.reset();
    RecoveryStore next(data_ + QStringLiteral("/recovery"));
    const QList<OrphanFile> offered = next.claimOrphans();
    QCOMPARE(offered.size(), 1);
    QCOMPARE(offered.first().read.record.text, QStringLiteral("closed while the store is a link"));
    next.removeClaimed();

    // Nothing of the user's was read away, removed or added.
    QCOMPARE(namesIn(user_), QStringList{name});
    QCOMPARE(readRecoveryFile(user_ + u'/' + name).record.text, QStringLiteral("the user's file"));
    QVERIFY(QFileInfo(data_ + QStringLiteral("/closed")).isSymLink());
    ClosedStore store(data_ + QStringLiteral("/closed"));
    QVERIFY(store.entries().isEmpty());
    QVERIFY(store.newEntryPath().isEmpty());
    QVERIFY(!store.takeNewest());
    QCOMPARE(namesIn(user_), QStringList{name});
}

void TestClosedFaults::linkedEntriesAreNeverFollowed()
{
    RUN_AS_NOBODY();
    const QString closed = data_ + QStringLiteral("/closed");
    QVERIFY(QDir().mkpath(closed));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The newest entry links to a file of the user's that reads as an entry, the next one is
    // a link to a folder, and the oldest is an entry of the store's own.
    QVERIFY(
        testing::writeFileBytes(user_ + QStringLiteral("/mine.qrec"), entryBytes(QStringLiteral("mine"))));
    QVERIFY(QFile::link(user_ + QStringLiteral("/mine.qrec"), closed + u'/' + entryName(now, 3)));
    QVERIFY(QFile::link(user_, closed + u'/' + entryName(now - 1, 2)));
    QVERIFY(
        testing::writeFileBytes(closed + u'/' + entryName(now - 2, 1), entryBytes(QStringLiteral("own"))));
    ClosedStore store(closed);
    QCOMPARE(store.entries(), QStringList{closed + u'/' + entryName(now - 2, 1)});
    const std::optional<ClosedDocument> taken = store.takeNewest();
    QVERIFY(taken);
    QCOMPARE(taken->record.text, QStringLiteral("own"));
    QVERIFY(!store.takeNewest());
    QCOMPARE(namesIn(user_), QStringList{QStringLiteral("mine.qrec")});
    QCOMPARE(readRecoveryFile(user_ + QStringLiteral("/mine.qrec")).record.text, QStringLiteral("mine"));
}

void TestClosedFaults::futureEntriesNeverPushOutANewClose_data()
{
    QTest::addColumn<qint64>("ahead"); // how far ahead the other entries are dated, in ms
    QTest::newRow("a clock a minute ahead") << qint64(60) * 1000;
    QTest::newRow("a clock a year ahead") << qint64(365) * 24 * 3600 * 1000;
    QTest::newRow("a date far in the future") << qint64(9'000'000'000'000'000);
}

void TestClosedFaults::futureEntriesNeverPushOutANewClose()
{
    RUN_AS_NOBODY();
    QFETCH(qint64, ahead);
    const QString closed = data_ + QStringLiteral("/closed");
    QVERIFY(QDir().mkpath(closed));
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 20; ++i)
        QVERIFY(testing::writeFileBytes(closed + u'/' + entryName(now + ahead + i, i + 1),
                                        entryBytes(QStringLiteral("future %1").arg(i))));
    startWindow();
    // Each new close is kept, and is the first to come back.
    for (const QString &text : {QStringLiteral("first close"), QStringLiteral("second close")}) {
        QPointer<DocumentWindow> doc = typedDocument(text);
        doc->subWindow()->close();
        QTRY_VERIFY(doc.isNull());
        window_->closedStore()->waitForWrites();
        QCOMPARE(window_->closedStore()->entries().size(), 20);
    }
    QCOMPARE(window_->reopenClosed()->text(), QStringLiteral("second close"));
    QCOMPARE(window_->reopenClosed()->text(), QStringLiteral("first close"));

    // An entry bigger than all the store may hold is kept too, when it is the one just written.
    ClosedStore store(closed);
    store.maxBytes = 10;
    RecoveryRecord big;
    big.text = QString(4000, u'b');
    const QString path = store.newEntryPath();
    QVERIFY(store.write(path, big));
    store.settle(path);
    QCOMPARE(store.entries(), QStringList{path});
}

void TestClosedFaults::fullDiskIsToldAndAskedAbout_data()
{
    QTest::addColumn<QString>("how"); // how the window goes
    QTest::newRow("Ctrl+W") << "close";
    QTest::newRow("Quit") << "quit";
}

void TestClosedFaults::fullDiskIsToldAndAskedAbout()
{
    QFETCH(QString, how);
    if (!faults::mountTmpfs(data_, QStringLiteral("1m"))) {
        if (qEnvironmentVariable("QUILLET_REQUIRE_ALL") == QLatin1String("1"))
            QFAIL("a small tmpfs could not be mounted, and QUILLET_REQUIRE_ALL=1 asks for every test");
        QUILLET_SKIP("mounting a small tmpfs needs root and a system that allows it");
    }
    mounted_ = data_;
    startWindow();
    window_->recovery()->setDelay(50);
    faults::fillUp(data_);
    DocumentWindow *doc = typedDocument(QStringLiteral("<p>typed on a full disk</p>\n").repeated(200));
    window_->recovery()->writeNow(doc);

    // The window says at once which document and why.
    QTRY_VERIFY(doc->warning() && doc->warning()->isVisible());
    QVERIFY2(doc->warning()->text().contains(QStringLiteral("\"Untitled\"")),
             qPrintable(doc->warning()->text()));
    QVERIFY2(doc->warning()->text().contains(QString::fromLocal8Bit(std::strerror(ENOSPC))),
             qPrintable(doc->warning()->text()));
    QVERIFY(doc->warning()->geometry().bottom() < doc->height());
    QVERIFY(doc->txtEdit->geometry().bottom() < doc->warning()->geometry().top());
    QVERIFY(!doc->warning()->hasFocus());

    // Asked, the answer No keeps the window and its text.
    QString asked;
    const auto ask = [&](const QString &answer) {
        return std::make_unique<testing::ModalAnswer<QMessageBox>>(
            [&asked, answer](QMessageBox &box) {
                if (box.text().startsWith(QStringLiteral("Do you want to quit"))) {
                    testing::pressButton(&box, QStringLiteral("Yes"));
                    return;
                }
                asked = box.text();
                QCOMPARE(box.defaultButton(), box.button(QMessageBox::No));
                testing::pressButton(&box, answer);
            },
            testing::Answer::Every);
    };
    QPointer<DocumentWindow> alive(doc);
    {
        const auto answer = ask(QStringLiteral("No"));
        if (how == QLatin1String("close"))
            doc->subWindow()->close();
        else
            QVERIFY(!window_->ConfirmQuit());
    }
    QVERIFY2(asked.contains(QStringLiteral("\"Untitled\"")), qPrintable(asked));
    QVERIFY(asked.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))));
    QCoreApplication::processEvents();
    QVERIFY(alive);
    QVERIFY(doc->txtEdit->document()->isModified());
    QVERIFY(doc->text().startsWith(QStringLiteral("<p>typed on a full disk</p>")));

    // With room again, the next write keeps the text and the warning goes; then nothing is asked.
    QVERIFY(QFile::remove(data_ + QStringLiteral("/filler")));
    QTRY_VERIFY(!doc->warning()->isVisible());
    asked.clear();
    faults::fillUp(data_);
    {
        const auto answer = ask(QStringLiteral("Yes"));
        if (how == QLatin1String("close")) {
            QVERIFY(QFile::remove(data_ + QStringLiteral("/filler")));
            doc->subWindow()->close();
            QTRY_VERIFY(alive.isNull());
            window_->closedStore()->waitForWrites();
            QCOMPARE(window_->closedStore()->entries().size(), 1);
        } else {
            // The disk fills up again: the window says so, and Quit asks; Yes quits.
            doc->txtEdit->insertPlainText(QString(20000, u'm'));
            QTRY_VERIFY(doc->warning()->isVisible());
            QVERIFY(window_->ConfirmQuit());
            QVERIFY(asked.contains(QStringLiteral("\"Untitled\"")));
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            QCoreApplication::exec();
        }
    }
    if (how == QLatin1String("close"))
        QVERIFY(asked.isEmpty());
}

void TestClosedFaults::withoutRecoveryFolderClosingKeepsTheTextUnasked()
{
    // A file where the recovery folder would be: nothing can be journaled, but the closed
    // documents can still keep a closed window's text.
    QVERIFY(testing::writeFileBytes(data_ + QStringLiteral("/recovery"), "not a folder"));
    startWindow();
    QPointer<DocumentWindow> doc = typedDocument(QStringLiteral("kept all the same"));
    QVERIFY(doc->warning() && doc->warning()->isVisible());
    QVERIFY(doc->warning()->text().contains(data_ + QStringLiteral("/recovery")));
    const testing::ModalAnswer<QMessageBox> answer(
        [](QMessageBox &box) { testing::pressButton(&box, QStringLiteral("No")); }, testing::Answer::Every);
    doc->subWindow()->close();
    QTRY_VERIFY(doc.isNull());
    QCOMPARE(answer.answered(), 0);
    QCOMPARE(window_->reopenClosed()->text(), QStringLiteral("kept all the same"));
}

QTEST_MAIN(TestClosedFaults)
#include "tst_closedfaults.moc"
