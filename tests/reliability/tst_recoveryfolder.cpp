// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the recovery folder holding surprises: symbolic links to folders of the user's
// files, journals that are links to a pipe or to an endless device, a header that declares
// more than the machine holds, and a "damaged" folder that cannot be made. Start-up
// completes, nothing outside the folder is touched, and no journal is deleted but by Discard.
#include "../support/fakehost.h"
#include "documents/files/fileio.h"
#include "documents/recovery/recoverydialog.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "settings/displaysettings.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <future>

#include <fcntl.h>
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

bool write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The folder an ended run leaves: its lock file, held by nobody.
QString endedRun(const QString &base, const QString &name)
{
    const QString dir = base + u'/' + name;
    QDir().mkpath(dir);
    write(dir + QStringLiteral("/lock"), "4242\n");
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

void whenModal(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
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
        QVERIFY(write(user_ + u'/' + name, "mine"));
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
    QVERIFY(
        write(run + QStringLiteral("/1.qrec"), journal(QStringLiteral("Untitled"), QStringLiteral("kept"))));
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
    QVERIFY(write(run + QStringLiteral("/4.qrec"), huge));
    QVERIFY(
        write(run + QStringLiteral("/5.qrec"), journal(QStringLiteral("Untitled"), QStringLiteral("whole"))));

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
    QVERIFY(write(base_ + QStringLiteral("/damaged"), "in the way"));
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    QVERIFY(write(run + QStringLiteral("/1.qrec"), "garbage"));
    const QString only = endedRun(base_, QStringLiteral("101-b"));
    QVERIFY(write(only + QStringLiteral("/1.qrec"), "more garbage"));
    QVERIFY(
        write(run + QStringLiteral("/2.qrec"), journal(QStringLiteral("Untitled"), QStringLiteral("good"))));

    test::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    QString note;
    whenModal([&note](QWidget *dialog) {
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("UnreadableNote")))
            note = label->text();
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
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
    whenModal([&message](QWidget *box) {
        if (auto *m = qobject_cast<QMessageBox *>(box)) {
            message = m->text();
            m->accept();
        }
    });
    offerRecovery(host, display, next);
    QVERIFY2(message.contains(QLatin1String("could not be moved")), qPrintable(message));
    QVERIFY(QFileInfo::exists(run + QStringLiteral("/1.qrec")));
    QVERIFY(QFileInfo::exists(only + QStringLiteral("/1.qrec")));
}

void TestRecoveryFolder::discardDeletesWhatCouldNotBeMoved()
{
    QVERIFY(write(base_ + QStringLiteral("/damaged"), "in the way"));
    const QString run = endedRun(base_, QStringLiteral("100-a"));
    QVERIFY(write(run + QStringLiteral("/1.qrec"), "garbage"));
    QVERIFY(
        write(run + QStringLiteral("/2.qrec"), journal(QStringLiteral("Untitled"), QStringLiteral("good"))));
    test::FakeHost host;
    DisplaySettings display;
    RecoveryJournal keeper(base_);
    whenModal([](QWidget *dialog) {
        for (QPushButton *button : dialog->findChildren<QPushButton *>())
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
    QVERIFY(write(blocked, "x"));
    setInPlaceCopyDir(blocked + QStringLiteral("/recovery"));
    QVERIFY(!writeFileBytes(file, "newer text"));
    QCOMPARE(QFile(file).size(), 8);
    setInPlaceCopyDir(QString());
}

QTEST_MAIN(TestRecoveryFolder)
#include "tst_recoveryfolder.moc"
