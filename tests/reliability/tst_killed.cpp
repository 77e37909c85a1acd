// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of a program killed in the middle of its work: a large document saved over and over
// and killed at random moments always leaves the old or the new document in full; a group of
// settings writes killed at random moments always leaves a file that parses and holds the old
// or the new value of each key; two programs writing the same settings file at once lose no
// write. The work is done by faulthelper, a child process using the program's own code.
#include "faultsupport.h"
#include "documents/recovery/recoveryfile.h"
#include "platform/privateprofile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <unistd.h>

using namespace quillet;

namespace {

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/faulthelper");
}

// Starts the helper and waits until its first save or write is done.
bool startHelper(QProcess &p, const QStringList &args)
{
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(helper(), args);
    if (!p.waitForStarted(10000))
        return false;
    while (!p.canReadLine()) {
        if (!p.waitForReadyRead(60000))
            return false;
    }
    return p.readLine() == "ready\n";
}

void killNow(QProcess &p)
{
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(30000);
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

QStringList leftovers(const QString &dir, const QStringList &keep)
{
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString &k : keep)
        names.removeAll(k);
    return names;
}

// Whether the process has a file of dir open for writing other than its own files there
// (the unnamed new copy of a save), as far as /proc tells just before the kill.
bool writingInto(const QProcess &p, const QString &dir)
{
    const QString fds = QStringLiteral("/proc/%1/fd").arg(p.processId());
    for (const QString &fd : QDir(fds).entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds + u'/' + fd);
        if (target.startsWith(dir + u'/'))
            return true;
    }
    return false;
}

// The temporary copies of quillet.ini that writes make beside it.
QStringList copiesOf(const QString &dir)
{
    static const QRegularExpression copy(QStringLiteral("^\\.quillet\\.ini\\.[A-Za-z0-9]{6}$"));
    return QDir(dir).entryList(QDir::Files | QDir::Hidden).filter(copy);
}

const int GroupKeys = 20;

// The settings file of the group test with the given value for each key of [Group].
QByteArray groupFile(const QList<int> &values)
{
    QByteArray out = "; written by the kill test\r\n[Main]\r\nToolbar Visible=1\r\n\r\n[Group]\r\n";
    for (int k = 0; k < values.size(); ++k)
        out += "Key" + QByteArray::number(k + 1) + '=' + QByteArray::number(values[k]) + "\r\n";
    out += "\r\n[Other]\r\nA=alpha\r\n; end\r\n";
    return out;
}

} // namespace

class TestKilled : public QObject {
    Q_OBJECT
private slots:
    void killedDocumentSaveLeavesOldOrNewInFull();
    void killedInPlaceSaveLeavesOldNewOrTheNewTextToRecover();
    void killedSettingsGroupLeavesEachKeyOldOrNew();
    void twoProgramsWritingOneSettingsFileLoseNothing();
    void killedJournalGivesTheLastWrittenText_data();
    void killedJournalGivesTheLastWrittenText();
};

void TestKilled::killedDocumentSaveLeavesOldOrNewInFull()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("big.html"));
    const qsizetype size = 16 * 1024 * 1024;
    const QByteArray a(size, 'a'), b(size, 'b');
    const QByteArray hashA = hashOf(a), hashB = hashOf(b);
    QVERIFY(testing::writeFileBytes(file, a));

    int kills = 40;
    int sawA = 0, sawB = 0, midSave = 0;
    QRandomGenerator random(20261224);
    // Until a kill has landed in the middle of a write (within three times the rounds).
    for (int i = 0; i < kills || (midSave == 0 && i < 3 * kills); ++i) {
        QProcess p;
        QVERIFY2(startHelper(p, {QStringLiteral("save"), file, QString::number(size)}),
                 "helper did not start");
        QThread::usleep(random.bounded(400000u)); // a random point in the next few saves
        const bool writing = writingInto(p, dir.path());
        killNow(p);
        const QByteArray now = testing::fileBytes(file);
        const QByteArray h = hashOf(now);
        QVERIFY2(h == hashA || h == hashB,
                 qPrintable(QStringLiteral("kill %1: the file holds %2 bytes that are neither document")
                                .arg(i)
                                .arg(now.size())));
        (h == hashA ? sawA : sawB)++;
        midSave += writing ? 1 : 0;
        // What a killed save leaves beside the file is its unfinished copy, never the file.
        for (const QString &name : leftovers(dir.path(), {QStringLiteral("big.html")}))
            QFile::remove(dir.filePath(name));
    }
    kills = sawA + sawB;
    qInfo(
        "%d kills: %d left the one document, %d the other, %d of them in the middle of writing the new copy",
        kills, sawA, sawB, midSave);
    QVERIFY2(midSave > 0, "no kill landed in the middle of a save: the loop proved nothing");
}

void TestKilled::killedInPlaceSaveLeavesOldNewOrTheNewTextToRecover()
{
    // A second hard link: the save must write the file itself, not replace it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("big.html"));
    const QString other = dir.filePath(QStringLiteral("other-name.html"));
    const QString recovery = dir.filePath(QStringLiteral("recovery"));
    const qsizetype size = 8 * 1024 * 1024;
    const QByteArray a(size, 'a'), b(size, 'b');
    const QByteArray hashA = hashOf(a), hashB = hashOf(b);
    QVERIFY(testing::writeFileBytes(file, a));
    QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);

    const int kills = 80;
    int whole = 0, recovered = 0;
    QRandomGenerator random(20261225);
    for (int i = 0; i < kills; ++i) {
        QProcess p;
        QVERIFY2(startHelper(p, {QStringLiteral("save"), file, QString::number(size), recovery}),
                 "helper did not start");
        QThread::usleep(random.bounded(400000u));
        killNow(p);
        const QByteArray now = testing::fileBytes(file);
        QCOMPARE(testing::fileBytes(other), now); // one file under two names
        const QByteArray h = hashOf(now);
        // What the next start offers.
        RecoveryStore next(recovery);
        const QList<OrphanFile> offered = next.claimOrphans();
        const bool offersNewText = std::any_of(offered.cbegin(), offered.cend(), [&](const OrphanFile &f) {
            const QByteArray text = hashOf(f.read.record.text.toUtf8());
            return f.read.state == RecoveryState::Intact && f.read.record.caption == file &&
                   (text == hashA || text == hashB) && text != h;
        });
        QVERIFY2(h == hashA || h == hashB || offersNewText,
                 qPrintable(QStringLiteral("kill %1: the file holds %2 bytes that are neither document, and "
                                           "the new text is not offered (%3 offered)")
                                .arg(i)
                                .arg(now.size())
                                .arg(offered.size())));
        (h == hashA || h == hashB ? whole : recovered)++;
        next.removeClaimed();
        // The next save starts from a whole document again.
        if (h != hashA && h != hashB)
            QVERIFY(testing::writeFileBytes(file, a));
    }
    qInfo("%d in-place kills: %d left a whole document, %d a mixed file with the new text offered", kills,
          whole, recovered);
}

void TestKilled::killedSettingsGroupLeavesEachKeyOldOrNew()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QList<int> values(GroupKeys, 0);
    QVERIFY(testing::writeFileBytes(file, groupFile(values)));

    const int kills = 60;
    int killedCopies = 0;
    QRandomGenerator random(1224);
    for (int i = 0; i < kills; ++i) {
        QProcess p;
        QVERIFY2(startHelper(p, {QStringLiteral("group"), file, QString::number(GroupKeys)}),
                 "helper did not start");
        QThread::usleep(random.bounded(60000u));
        killNow(p);
        // Every round writes Key1..KeyN in order with its number, starting again at 1 after
        // each kill: so each key holds the value of this run's last round or of the one before
        // (or of a previous run), and reading the file gives back exactly the same bytes.
        QList<int> read;
        for (int k = 1; k <= GroupKeys; ++k) {
            bool ok = false;
            read << ReadProfileString(QStringLiteral("Group"), QStringLiteral("Key%1").arg(k), file)
                        .toInt(&ok);
            QVERIFY2(ok, qPrintable(QStringLiteral("kill %1: Key%2 is no number").arg(i).arg(k)));
        }
        const QByteArray now = testing::fileBytes(file);
        QCOMPARE(now, groupFile(read));
        for (int k = 1; k < GroupKeys; ++k)
            QVERIFY2(read[k] <= read[k - 1] && read[0] - read[k] <= 1,
                     qPrintable(QStringLiteral("kill %1: Key%2 is %3 after Key1 %4")
                                    .arg(i)
                                    .arg(k + 1)
                                    .arg(read[k])
                                    .arg(read[0])));
        QCOMPARE(ReadProfileString(QStringLiteral("Other"), QStringLiteral("A"), file),
                 QStringLiteral("alpha"));
        // The next write removes the temporary copy a killed write may have left.
        killedCopies += int(copiesOf(dir.path()).size());
        QCOMPARE(WriteProfileString(QStringLiteral("Other"), QStringLiteral("B"), QString::number(i), file),
                 1);
        QVERIFY2(copiesOf(dir.path()).isEmpty(), qPrintable(copiesOf(dir.path()).join(u' ')));
        // The next run starts from round 1 again: begin from a file of zeros.
        values.fill(0);
        QVERIFY(testing::writeFileBytes(file, groupFile(values)));
    }
    qInfo("%d kills left %d temporary copies, each removed by the next write", kills, killedCopies);
}

void TestKilled::twoProgramsWritingOneSettingsFileLoseNothing()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QVERIFY(testing::writeFileBytes(file,
                                    "[Main]\nToolbar Visible=1\n\n[Shared]\nStart=1\n\n[Other]\nA=alpha\n"));
    const int count = 2000;

    QProcess one, two;
    one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    two.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    one.start(helper(), {QStringLiteral("writer"), file, QStringLiteral("one"), QString::number(count)});
    two.start(helper(), {QStringLiteral("writer"), file, QStringLiteral("two"), QString::number(count)});
    QVERIFY(one.waitForStarted() && two.waitForStarted());

    // While they run, every look at the file finds it whole, and no key once there is gone.
    static const QRegularExpression keyLine(
        QStringLiteral("^(Main|Shared|Other)\\|((Toolbar Visible|Start|A|one-\\d+|two-\\d+)=.+)?$"));
    qsizetype seen = 0;
    int looks = 0;
    while (one.state() != QProcess::NotRunning || two.state() != QProcess::NotRunning) {
        const QStringList lines = faults::outline(testing::fileBytes(file));
        for (const QString &line : lines)
            QVERIFY2(keyLine.match(line).hasMatch(), qPrintable(QStringLiteral("unexpected line: ") + line));
        QVERIFY2(lines.size() >= seen, "a key has gone");
        seen = lines.size();
        ++looks;
        one.waitForFinished(5);
        two.waitForFinished(5);
    }
    QCOMPARE(one.exitStatus(), QProcess::NormalExit);
    QCOMPARE(two.exitStatus(), QProcess::NormalExit);
    QCOMPARE(one.exitCode(), 0);
    QCOMPARE(two.exitCode(), 0);

    int missing = 0;
    for (const QString &id : {QStringLiteral("one"), QStringLiteral("two")})
        for (int i = 1; i <= count; ++i)
            missing += ReadProfileString(QStringLiteral("Shared"), id + u'-' + QString::number(i), file) !=
                       QString::number(i);
    QCOMPARE(missing, 0);
    const QStringList lines = faults::outline(testing::fileBytes(file));
    QCOMPARE(lines.size(), 3 + 3 + 2 * count);
    QCOMPARE(ReadProfileString(QStringLiteral("Other"), QStringLiteral("A"), file), QStringLiteral("alpha"));
    qInfo("%d writes by two programs, %d looks at the file while they ran", 2 * count, looks);
}

QTEST_GUILESS_MAIN(TestKilled)
#include "tst_killed.moc"

void TestKilled::killedJournalGivesTheLastWrittenText_data()
{
    QTest::addColumn<QString>("lines");
    // Edits appended to one copy; a whole copy at every write (the lines end two ways).
    QTest::newRow("edits") << "uniform";
    QTest::newRow("copies") << "mixed";
}

// A big document is journaled while it is edited; killed at any moment, its recovery file
// holds the text of the last write that was done, or of the one under way, in full.
void TestKilled::killedJournalGivesTheLastWrittenText()
{
    QFETCH(QString, lines);
    int kills = 15;
    int sawNone = 0, sawDone = 0, sawLater = 0, midCopy = 0, midWrite = 0;
    QRandomGenerator random(20261224);
    // Until a kill has landed in the middle of a write: while a copy was made, or while a
    // write was under way. Past the random rounds, each kill comes as soon as the helper says
    // a write has begun (within ten times the rounds, and two minutes).
    QElapsedTimer spent;
    spent.start();
    int i = 0;
    for (; i < kills || (midWrite == 0 && i < 10 * kills && spent.elapsed() < 120000); ++i) {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess p;
        QVERIFY2(startHelper(p, {QStringLiteral("journal"), dir.path(), QStringLiteral("300000"), lines}),
                 "helper did not start");
        QByteArray out;
        if (i < kills) {
            QThread::usleep(300000 + random.bounded(1500000u));
        } else {
            // The first write after the first one done: "want N" with N past the last "done".
            QElapsedTimer waiting;
            waiting.start();
            while (waiting.elapsed() < 5000) {
                p.waitForReadyRead(20);
                out += p.readAllStandardOutput();
                int lastDone = 0, lastWant = 0;
                for (const QByteArray &line : out.split('\n')) {
                    const QList<QByteArray> f = line.split(' ');
                    if (f.size() == 3 && f[0] == "want")
                        lastWant = f[1].toInt();
                    else if (f.size() == 2 && f[0] == "done")
                        lastDone = f[1].toInt();
                }
                if (lastDone > 0 && lastWant > lastDone)
                    break;
            }
        }
        killNow(p);
        out += p.readAllStandardOutput();
        QHash<int, QByteArray> wanted;
        int done = 0;
        for (const QByteArray &line : out.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 3 && f[0] == "want")
                wanted.insert(f[1].toInt(), f[2]);
            else if (f.size() == 2 && f[0] == "done")
                done = f[1].toInt();
        }
        // The kill came after a write had begun and before it was done.
        int lastWant = 0;
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            lastWant = std::max(lastWant, it.key());
        if (done > 0 && lastWant > done)
            ++midWrite;
        QStringList files;
        for (const QString &run : QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name :
                 QDir(dir.filePath(run)).entryList({QStringLiteral("*.qrec")}, QDir::Files))
                files << dir.filePath(run + u'/' + name);
            // A copy that was being made when the kill came.
            midCopy += QDir(dir.filePath(run)).entryList({QStringLiteral("*.part")}, QDir::Files).size();
        }
        if (files.isEmpty()) {
            QCOMPARE(done, 0); // killed before the first write was done
            ++sawNone;
            continue;
        }
        QCOMPARE(files.size(), 1);
        const RecoveryRead read = readRecoveryFile(files.first());
        QCOMPARE(read.state, RecoveryState::Intact);
        const QByteArray hash =
            QCryptographicHash::hash(read.record.text.toUtf8(), QCryptographicHash::Sha1).toHex();
        const int round = wanted.key(hash, -1);
        QVERIFY2(
            round >= done && round > 0,
            qPrintable(QStringLiteral("kill %1: the journal holds a text of round %2, the last done was %3")
                           .arg(i)
                           .arg(round)
                           .arg(done)));
        (round == done ? sawDone : sawLater)++;
    }
    qInfo("%d kills: %d before the first write, %d at the last done write, %d at the write under way; %d in "
          "the "
          "middle of a copy",
          i, sawNone, sawDone, sawLater, midCopy);
    qInfo("%d of the kills came while a write was under way", midWrite);
    QVERIFY2(midWrite > 0, "no kill landed in the middle of a write: the loop proved nothing");
}
