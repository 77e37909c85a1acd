// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the recovery folder holding surprises: symbolic links to folders of the user's
// files, journals that are links to a pipe or to an endless device, a header that declares
// more than the machine holds, and a "damaged" folder that cannot be made. Start-up
// completes, nothing outside the folder is touched, and no journal is deleted but by Discard.
#include "../support/fakehost.h"
#include "documents/files/fileio.h"
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoverydialog.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "settings/displaysettings.h"
#include "../support/modalanswer.h"
#include "../support/filebytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <future>

#include <algorithm>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;

namespace {

QByteArray journal(const QString &caption, const QString &text)
{
    RecoveryRecord r;
    r.caption = caption;
    r.time = QDateTime::currentDateTimeUtc();
    r.text = text;
    return encodeRecovery(r);
}

// The folder an ended run leaves: its lock file, held by nobody.
QString endedRun(const QString &base, const QString &name)
{
    const QString dir = base + u'/' + name;
    QDir().mkpath(dir);
    testing::writeFileBytes(dir + QStringLiteral("/lock"), "4242\n");
    return dir;
}

// Claims the orphans of base on a thread of its own, so that a claim that hangs fails the test
// instead of hanging it; fifo is given a writer to let a hung claim end.
QList<OrphanFile> claimWithin(RecoveryStore &store, int *unreadable, const QString &fifo = {})
{
    auto claim = std::async(std::launch::async, [&] { return store.claimOrphans(unreadable); });
    if (claim.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
        claim.wait();
        ::close(fd);
        qWarning("the claim of the recovery folder did not end");
        return {OrphanFile{}, OrphanFile{}, OrphanFile{}, OrphanFile{}, OrphanFile{}};
    }
    return claim.get();
}

} // namespace

class TestRecoveryFolder : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void linksToFoldersAreNeverFollowed();
    void journalsThatAreNoFilesAreMovedAside();
    void unmakeableDamagedFolderDeletesNothing();
    void discardDeletesWhatCouldNotBeMoved();
    void inPlaceSaveKeepsNoCopyAfterwardsAndNeedsOne();
    void manyEndedRunsAreOfferedWithoutADescriptorEach_data();
    void manyEndedRunsAreOfferedWithoutADescriptorEach();
    void runsWhoseLockIsNoFileAreMovedAsideAndReported_data();
    void runsWhoseLockIsNoFileAreMovedAsideAndReported();
    void journalTooBigToShowIsNamedAndKept_data();
    void journalTooBigToShowIsNamedAndKept();
    void closedEntryTooBigToShowIsKept();
    void textsOfManyJournalsAreNotAllHeldAtOnce();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QString base_;
    QString user_;
};

void TestRecoveryFolder::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    base_ = tmp_->filePath(QStringLiteral("recovery"));
    user_ = tmp_->filePath(QStringLiteral("user"));
    QVERIFY(QDir().mkpath(base_));
    QVERIFY(QDir().mkpath(user_ + QStringLiteral("/sub")));
    for (const QString &name :
         {QStringLiteral("a.html"), QStringLiteral("b.html"), QStringLiteral("sub/c.html")})
        QVERIFY(testing::writeFileBytes(user_ + u'/' + name, "mine"));
}

void TestRecoveryFolder::cleanup()
{
    // The test may have made folders the owner cannot write; open them up to remove them.
    ::chmod(QFile::encodeName(base_).constData(), 0700);
    tmp_.reset();
}

void TestRecoveryFolder::linksToFoldersAreNeverFollowed()
{
    // A link in place of a run folder, one in a run folder, and a journal that links to a file.
    QVERIFY(QFile::link(user_, base_ + QStringLiteral("/100-link")));
    const QString run = endedRun(base_, QStringLiteral("101-a"));
    QVERIFY(QFile::link(user_, run + QStringLiteral("/folder")));
    QVERIFY(QFile::link(user_ + QStringLiteral("/a.html"), run + QStringLiteral("/2.qrec")));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("kept"))));
    const QString empty = endedRun(base_, QStringLiteral("102-b"));
    QVERIFY(QFile::link(user_, empty + QStringLiteral("/folder")));

    for (int start = 0; start < 3; ++start) {
        RecoveryStore store(base_);
        int unreadable = 0;
        const QList<OrphanFile> found = claimWithin(store, &unreadable);
        store.removeClaimed();
    }
    const QStringList mine = {QStringLiteral("a.html"), QStringLiteral("b.html"), QStringLiteral("sub")};
    QCOMPARE(QDir(user_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), mine);
    QCOMPARE(QDir(user_ + QStringLiteral("/sub")).entryList(QDir::Files),
             QStringList{QStringLiteral("c.html")});
    QVERIFY(!QFileInfo(base_ + QStringLiteral("/100-link")).isSymLink());
    QVERIFY(!QFileInfo::exists(run));
    QVERIFY(!QFileInfo::exists(empty));
    // The journal link was moved aside as it was: still a link, to the same file.
    const QFileInfo aside(base_ + QStringLiteral("/damaged/101-a-2.qrec"));
    QVERIFY(aside.isSymLink());
    QCOMPARE(aside.symLinkTarget(), user_ + QStringLiteral("/a.html"));
}

void TestRecoveryFolder::journalsThatAreNoFilesAreMovedAside()
{
    const QString fifo = tmp_->filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    QVERIFY(QFile::link(fifo, run + QStringLiteral("/1.qrec")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), run + QStringLiteral("/2.qrec")));
    QCOMPARE(::mkfifo(QFile::encodeName(run + QStringLiteral("/3.qrec")).constData(), 0600), 0);
    // A header that declares far more than there is or may be.
    QByteArray huge = journal(QStringLiteral("Untitled"), QStringLiteral("short"));
    const QByteArray length = "text utf-8 " + QByteArray::number(5).rightJustified(20, '0') + '\n';
    QVERIFY(huge.contains(length));
    huge.replace(length, "text utf-8 " + QByteArray::number(999999999999).rightJustified(20, '0') + '\n');
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/4.qrec"), huge));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/5.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("whole"))));

    RecoveryStore store(base_);
    int unreadable = 0;
    const QList<OrphanFile> found = claimWithin(store, &unreadable, fifo);
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().read.record.text, QStringLiteral("whole"));
    QCOMPARE(unreadable, 4);
    QStringList aside = QDir(base_ + QStringLiteral("/damaged"))
                            .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    aside.sort();
    QCOMPARE(aside, QStringList({"100-a-1.qrec", "100-a-2.qrec", "100-a-3.qrec", "100-a-4.qrec"}));
    // The pipe is still a pipe and /dev/zero untouched.
    QVERIFY(QFileInfo(fifo).exists());
}

void TestRecoveryFolder::unmakeableDamagedFolderDeletesNothing()
{
    // "damaged" cannot be made: a file holds its name.
    QVERIFY(testing::writeFileBytes(base_ + QStringLiteral("/damaged"), "in the way"));
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1.qrec"), "garbage"));
    const QString only = endedRun(base_, QStringLiteral("101-b"));
    QVERIFY(testing::writeFileBytes(only + QStringLiteral("/1.qrec"), "more garbage"));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/2.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("good"))));

    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    QString note;
    const testing::ModalAnswer<> answer([&note](QWidget &dialog) {
        if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("UnreadableNote")))
            note = label->text();
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Recover"))
                button->click();
    });
    offerRecovery(host, display, keeper);
    QVERIFY2(note.contains(QLatin1String("could not be moved")), qPrintable(note));
    QVERIFY2(note.contains(QLatin1String("left where they were")), qPrintable(note));
    QVERIFY2(!note.contains(QLatin1String("were moved to")), qPrintable(note));
    QCOMPARE(host.area.subWindowList().size(), 1);
    QCOMPARE(QFile(run + QStringLiteral("/1.qrec")).size(), 7);
    QCOMPARE(QFile(only + QStringLiteral("/1.qrec")).size(), 12);

    // The next start, with only unreadable files, says the same in a message.
    RecoveryJournal next(base_);
    QString message;
    const testing::ModalAnswer<QMessageBox> nextAnswer([&message](QMessageBox &m) {
        message = m.text();
        m.accept();
    });
    offerRecovery(host, display, next);
    QVERIFY2(message.contains(QLatin1String("could not be moved")), qPrintable(message));
    QVERIFY(QFileInfo::exists(run + QStringLiteral("/1.qrec")));
    QVERIFY(QFileInfo::exists(only + QStringLiteral("/1.qrec")));
}

void TestRecoveryFolder::discardDeletesWhatCouldNotBeMoved()
{
    QVERIFY(testing::writeFileBytes(base_ + QStringLiteral("/damaged"), "in the way"));
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1.qrec"), "garbage"));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/2.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("good"))));
    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    const testing::ModalAnswer<> answer([](QWidget &dialog) {
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Discard"))
                button->click();
    });
    offerRecovery(host, display, keeper);
    QVERIFY(host.area.subWindowList().isEmpty());
    QVERIFY(!QFileInfo::exists(run));
}

void TestRecoveryFolder::inPlaceSaveKeepsNoCopyAfterwardsAndNeedsOne()
{
    // A second hard link: the file is written in place.
    const QString file = user_ + QStringLiteral("/a.html");
    QCOMPARE(::link(QFile::encodeName(file).constData(),
                    QFile::encodeName(user_ + QStringLiteral("/b2.html")).constData()),
             0);
    setInPlaceCopyDir(base_);
    QVERIFY(writeFileBytes(file, "new text"));
    QCOMPARE(QFile(user_ + QStringLiteral("/b2.html")).size(), 8);
    QVERIFY(QDir(base_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());

    // Where the new text cannot be kept first, the file is not touched.
    const QString blocked = tmp_->filePath(QStringLiteral("file-in-the-way"));
    QVERIFY(testing::writeFileBytes(blocked, "x"));
    setInPlaceCopyDir(blocked + QStringLiteral("/recovery"));
    QVERIFY(!writeFileBytes(file, "newer text"));
    QCOMPARE(QFile(file).size(), 8);
    setInPlaceCopyDir(QString());
}

namespace {

// Lowers the limit on open files for as long as it lives, to the common default of a desktop
// session, where a start that kept a descriptor per ended run runs out of them.
class FileLimit {
public:
    explicit FileLimit(rlim_t soft)
    {
        ::getrlimit(RLIMIT_NOFILE, &old_);
        struct rlimit lower = old_;
        lower.rlim_cur = std::min(soft, old_.rlim_cur);
        ::setrlimit(RLIMIT_NOFILE, &lower);
    }
    ~FileLimit() { ::setrlimit(RLIMIT_NOFILE, &old_); }

private:
    struct rlimit old_ {};
};

// The names of the run folders in base: the folders but "damaged".
QStringList runNames(const QString &base)
{
    QStringList names = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QStringLiteral("damaged"));
    return names;
}

} // namespace

void TestRecoveryFolder::manyEndedRunsAreOfferedWithoutADescriptorEach_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<int>("every"); // one run in this many holds a journal
    QTest::newRow("1,500 runs, each with a journal") << 1500 << 1;
    // Slow where removing files is (a disk mounted with discard): a test of its own.
    if (qEnvironmentVariableIsSet("QUILLET_HUNDRED_THOUSAND_RUNS"))
        QTest::newRow("100,000 runs, one in a thousand with a journal") << 100000 << 1000;
}

void TestRecoveryFolder::manyEndedRunsAreOfferedWithoutADescriptorEach()
{
    QFETCH(int, runs);
    QFETCH(int, every);
    QSet<QString> texts;
    for (int i = 0; i < runs; ++i) {
        const QString dir = base_ + QStringLiteral("/%1-%2").arg(100000 + i).arg(i, 0, 16);
        QCOMPARE(::mkdir(QFile::encodeName(dir).constData(), 0700), 0);
        QVERIFY(testing::writeFileBytes(dir + QStringLiteral("/lock"), "4242\n"));
        if (i % every == 0) {
            const QString text = QStringLiteral("text of run %1").arg(i);
            QVERIFY(testing::writeFileBytes(dir + QStringLiteral("/1.qrec"), journal(QStringLiteral("Untitled"), text)));
            texts.insert(text);
        }
    }
    const FileLimit limit(1024);

    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    QVERIFY(keeper.store().isOpen());
    int rows = 0;
    QStringList claimedMeanwhile;
    QString secondRun;
    const testing::ModalAnswer<> answer([&](QWidget &dialog) {
        auto *recovery = qobject_cast<RecoveryDialog *>(&dialog);
        QVERIFY(recovery);
        rows = recovery->list()->topLevelItemCount();
        // A second program starting now finds the claimed runs taken.
        RecoveryStore second(base_);
        for (const OrphanFile &file : second.claimOrphans())
            claimedMeanwhile << file.path;
        secondRun = QFileInfo(second.runDir()).fileName();
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Discard"))
                button->click();
    });
    offerRecovery(host, display, keeper);
    QCOMPARE(answer.answered(), 1);
    // Every journal is offered.
    QCOMPARE(rows, int(texts.size()));
    QCOMPARE(claimedMeanwhile, QStringList());
    // Every run is gone: the empty ones at once, the others by Discard.
    QStringList left{QFileInfo(keeper.store().runDir()).fileName(), secondRun};
    left.sort();
    QCOMPARE(runNames(base_), left);
}

void TestRecoveryFolder::runsWhoseLockIsNoFileAreMovedAsideAndReported_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a file of the user's") << "link";
    QTest::newRow("a link to nothing") << "dangling link";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

void TestRecoveryFolder::runsWhoseLockIsNoFileAreMovedAsideAndReported()
{
    QFETCH(QString, kind);
    const QString run = base_ + QStringLiteral("/100-a");
    QVERIFY(QDir().mkpath(run));
    const QString lock = run + QStringLiteral("/lock");
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(user_ + QStringLiteral("/a.html"), lock));
    else if (kind == QLatin1String("dangling link"))
        QVERIFY(QFile::link(user_ + QStringLiteral("/none.html"), lock));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    else
        QVERIFY(QDir().mkdir(lock));
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1.qrec"),
                                    journal(QStringLiteral("/p/a.html"), QStringLiteral("valid text"))));
    const QString good = endedRun(base_, QStringLiteral("101-b"));
    QVERIFY(testing::writeFileBytes(good + QStringLiteral("/1.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("offered"))));

    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    QString note;
    QStringList listed;
    const testing::ModalAnswer<> answer([&](QWidget &dialog) {
        if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("UnreadableNote")))
            note = label->text();
        auto *recovery = qobject_cast<RecoveryDialog *>(&dialog);
        for (int row = 0; recovery && row < recovery->list()->topLevelItemCount(); ++row)
            listed << recovery->list()->topLevelItem(row)->text(0);
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Recover"))
                button->click();
    });
    offerRecovery(host, display, keeper);
    QCOMPARE(listed, QStringList{QStringLiteral("Untitled")});
    QVERIFY2(note.contains(QLatin1String("One recovery file could not be read and was skipped; it was moved to ")),
             qPrintable(note));
    // Moved aside whole, and the folder is gone; nothing of the user's was touched.
    QCOMPARE(readRecoveryFile(base_ + QStringLiteral("/damaged/100-a-1.qrec")).record.text,
             QStringLiteral("valid text"));
    QVERIFY(!QFileInfo::exists(run));
    QCOMPARE(testing::fileBytes(user_ + QStringLiteral("/a.html")), QByteArray("mine"));
    QVERIFY(!QFileInfo::exists(user_ + QStringLiteral("/none.html")));
}

void TestRecoveryFolder::journalTooBigToShowIsNamedAndKept_data()
{
    QTest::addColumn<bool>("sparse"); // a file as big as the default limit allows, and more
    QTest::newRow("over the limit QUILLET_READ_LIMIT sets") << false;
    QTest::newRow("over the default limit (a sparse file of several GB)") << true;
}

void TestRecoveryFolder::journalTooBigToShowIsNamedAndKept()
{
    QFETCH(bool, sparse);
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    const QString big = run + QStringLiteral("/1.qrec");
    qint64 size = 0;
    if (sparse) {
        // Declares and holds more than the default limit, less than a document may declare.
        const qint64 text = recoveryReadLimit() + (documentSizeLimit() - recoveryReadLimit()) / 2;
        QByteArray head = journal(QStringLiteral("/p/huge.html"), QStringLiteral("x"));
        const QByteArray length = "text utf-8 " + QByteArray::number(1).rightJustified(20, '0') + '\n';
        QVERIFY(head.contains(length));
        head.replace(length, "text utf-8 " + QByteArray::number(text).rightJustified(20, '0') + '\n');
        head.chop(1);
        QVERIFY(testing::writeFileBytes(big, head));
        size = head.size() + text;
        QCOMPARE(::truncate(QFile::encodeName(big).constData(), off_t(size)), 0);
    } else {
        setDocumentSizeLimit(1 << 20);
        const QByteArray bytes = journal(QStringLiteral("/p/huge.html"), QString(2 << 20, u'x'));
        QVERIFY(testing::writeFileBytes(big, bytes));
        size = bytes.size();
    }
    QVERIFY(testing::writeFileBytes(run + QStringLiteral("/2.qrec"),
                                    journal(QStringLiteral("Untitled"), QStringLiteral("small"))));

    testing::FakeHost host;
    DisplaySettings display;
    QString note;
    {
        RecoveryJournal keeper(base_);
        const testing::ModalAnswer<> answer([&](QWidget &dialog) {
            if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("UnreadableNote")))
                note = label->text();
            for (QPushButton *button : dialog.findChildren<QPushButton *>())
                if (button->text() == QLatin1String("Recover"))
                    button->click();
        });
        offerRecovery(host, display, keeper);
    }
    setDocumentSizeLimit(0);
    // The small one was recovered; the big one is named, with the reason, and left in place.
    QCOMPARE(host.area.subWindowList().size(), 1);
    QVERIFY2(note.contains(QLatin1String("One recovery file holds more than this computer can open (at most ")),
             qPrintable(note));
    QVERIFY2(note.contains(QLatin1String("/p/huge.html (")), qPrintable(note));
    QVERIFY2(note.contains(QStringLiteral("It was left where it was: ") + big), qPrintable(note));
    QCOMPARE(QFileInfo(big).size(), size);
    QVERIFY(!QFileInfo::exists(run + QStringLiteral("/2.qrec")));

    // The next start names it again (beside the recovered text, still unsaved); only Discard
    // would delete it.
    if (!sparse)
        setDocumentSizeLimit(1 << 20);
    RecoveryJournal next(base_);
    QString message;
    const testing::ModalAnswer<> nextAnswer([&message](QWidget &dialog) {
        if (auto *box = qobject_cast<QMessageBox *>(&dialog))
            message = box->text();
        else if (auto *label = dialog.findChild<QLabel *>(QStringLiteral("UnreadableNote")))
            message = label->text();
        static_cast<QDialog &>(dialog).reject();
    });
    offerRecovery(host, display, next);
    setDocumentSizeLimit(0);
    QVERIFY2(message.contains(QLatin1String("holds more than this computer can open")), qPrintable(message));
    QCOMPARE(QFileInfo(big).size(), size);
}

void TestRecoveryFolder::closedEntryTooBigToShowIsKept()
{
    ClosedStore store(tmp_->filePath(QStringLiteral("closed")));
    RecoveryRecord r;
    r.caption = QStringLiteral("Untitled");
    r.text = QStringLiteral("small");
    const QString small = store.newEntryPath();
    QVERIFY(store.write(small, r));
    store.settle(small);
    r.text = QString(2 << 20, u'x');
    const QString big = store.newEntryPath();
    QVERIFY(store.write(big, r));
    store.settle(big);
    const qint64 size = QFileInfo(big).size();

    // The newest is more than this computer may read back: the one before is reopened.
    setDocumentSizeLimit(1 << 20);
    const std::optional<ClosedDocument> taken = store.takeNewest();
    setDocumentSizeLimit(0);
    QVERIFY(taken);
    QCOMPARE(taken->record.text, QStringLiteral("small"));
    QCOMPARE(QFileInfo(big).size(), size);
    QCOMPARE(store.takeNewest()->record.text, QString(2 << 20, u'x'));
}

void TestRecoveryFolder::textsOfManyJournalsAreNotAllHeldAtOnce()
{
    // Each text is 40 KB in memory, the limit 64 KB: one is held, two are read again.
    QStringList texts;
    for (int i = 0; i < 3; ++i) {
        texts << QString(20000, QChar(u'a' + i));
        const QString run = endedRun(base_, QStringLiteral("10%1-a").arg(i));
        QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1.qrec"),
                                        journal(QStringLiteral("/p/%1.html").arg(i), texts.last())));
    }
    setDocumentSizeLimit(64 * 1024);
    {
        RecoveryStore store(base_);
        const QList<OrphanFile> found = store.claimOrphans();
        QCOMPARE(found.size(), 3);
        qint64 held = 0;
        for (const OrphanFile &file : found)
            held += 2 * file.read.record.text.size();
        QVERIFY(held <= 64 * 1024);
        QVERIFY(std::any_of(found.cbegin(), found.cend(), [](const OrphanFile &f) { return f.textLeftOnDisk; }));
        store.releaseClaimed();
    }

    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    const testing::ModalAnswer<> answer([](QWidget &dialog) {
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == QLatin1String("Recover"))
                button->click();
    });
    offerRecovery(host, display, keeper);
    setDocumentSizeLimit(0);
    QStringList opened;
    for (QMdiSubWindow *sub : host.area.subWindowList(QMdiArea::CreationOrder))
        opened << qobject_cast<DocumentWindow *>(sub->widget())->text();
    opened.sort();
    QCOMPARE(opened, texts);
}

QTEST_MAIN(TestRecoveryFolder)
#include "tst_recoveryfolder.moc"
