// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the program killed while it closes a modified document, quits with several, or
// reopens a closed one: killed at every millisecond of the step (or, where the step is long,
// at as many points spread over it), each kill leaves every document's text readable by the
// program's own reader, in its recovery file or among the closed documents: the text as it
// was last journaled, or as it was in the window. A reopened document is there once: never
// both among the closed documents and in a recovery file. The work is done by sessionhelper, a child
// process running the program's main window, as a normal user (nobody, when run as root).
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoveryfile.h"
#include "../support/unprivileged.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <csignal>

using namespace quillet;

namespace {

struct Run {
    bool done = false;                  // the step had written everything before the kill
    qint64 window = 0;                  // without a kill: from "go" to "done", in milliseconds
    QHash<int, QSet<QByteArray>> texts; // each document's texts
};

// Starts the helper in dir and kills it ms milliseconds after it said "go" (never, with a
// negative ms: then it runs until "done").
Run runHelper(const QString &dir, const QStringList &args, int ms)
{
    Run run;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QStringList all = args;
    all.insert(1, dir);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/sessionhelper"), all);
    if (!p.waitForStarted(10000))
        return run;
    QElapsedTimer clock;
    QElapsedTimer started;
    started.start();
    bool go = false;
    const auto readLines = [&] {
        while (p.canReadLine()) {
            const QList<QByteArray> f = p.readLine().trimmed().split(' ');
            if (f.size() == 3 && f[0] == "text")
                run.texts[f[1].toInt()].insert(f[2]);
            else if (f.value(0) == "go") {
                go = true;
                clock.start();
            } else if (f.value(0) == "done") {
                run.done = true;
                run.window = clock.elapsed();
            }
        }
    };
    while (!go && p.state() == QProcess::Running && started.elapsed() < 60000) {
        p.waitForReadyRead(100);
        readLines();
    }
    if (ms < 0) {
        while (!run.done && p.state() == QProcess::Running && started.elapsed() < 120000) {
            p.waitForReadyRead(100);
            readLines();
        }
    } else {
        QThread::usleep(ulong(ms) * 1000);
    }
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(30000);
    readLines();
    return run;
}

QByteArray hashOf(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

// What the next start finds in dir: the texts of the recovery files of the ended run and of
// the closed documents, each read in full, and how many documents there are in all.
QSet<QByteArray> kept(const QString &dir, int *documents)
{
    QSet<QByteArray> out;
    *documents = 0;
    RecoveryStore next(dir + QStringLiteral("/data/recovery"));
    for (const OrphanFile &file : next.claimOrphans()) {
        ++*documents;
        if (file.read.state == RecoveryState::Intact)
            out.insert(hashOf(file.read.record.text));
    }
    ClosedStore closed(dir + QStringLiteral("/data/closed"));
    for (const QString &entry : closed.entries()) {
        ++*documents;
        const RecoveryRead read = readRecoveryFile(entry);
        if (read.state == RecoveryState::Intact)
            out.insert(hashOf(read.record.text));
    }
    return out;
}

} // namespace

class TestKilledSession : public QObject {
    Q_OBJECT
private slots:
    void killedAnyTimeKeepsEveryText_data();
    void killedAnyTimeKeepsEveryText();
};

void TestKilledSession::killedAnyTimeKeepsEveryText_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("documents");
    // Whether the next start finds just that many documents (a closing window's text may be
    // both in its closed entry and in its recovery file for a moment).
    QTest::addColumn<bool>("once");
    QTest::newRow("close, typed after the journal write")
        << QStringList{QStringLiteral("close"), QStringLiteral("3000000"), QStringLiteral("behind")} << 1 << false;
    QTest::newRow("close, journal up to date")
        << QStringList{QStringLiteral("close"), QStringLiteral("3000000"), QStringLiteral("current")} << 1 << false;
    QTest::newRow("quit with three modified documents")
        << QStringList{QStringLiteral("quit"), QStringLiteral("600000"), QStringLiteral("3")} << 3 << false;
    QTest::newRow("reopen") << QStringList{QStringLiteral("reopen"), QStringLiteral("1000000")} << 1 << true;
    // Read, checked and put in a slice at a time between events.
    QTest::newRow("reopen of a document that goes in in steps")
        << QStringList{QStringLiteral("reopen"), QStringLiteral("6000000")} << 1 << true;
}

void TestKilledSession::killedAnyTimeKeepsEveryText()
{
    // As the user of an installed copy runs it: a normal account.
    RUN_AS_NOBODY();
    QFETCH(QStringList, args);
    QFETCH(int, documents);
    QFETCH(bool, once);
    // A step too short for any kill to land in it proves nothing: it is tried again with
    // bigger documents, a few times.
    for (int attempt = 0; attempt < 3; ++attempt) {
        qint64 window = 0;
        {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            const Run probe = runHelper(dir.path(), args, -1);
            QVERIFY2(probe.done, "the helper did not finish its step");
            QCOMPARE(int(probe.texts.size()), documents);
            window = probe.window;
        }
        // Every millisecond, or some 30 points spread over a longer step, and a little after.
        const int step = std::max(1, int(std::ceil(double(window) / 30)));
        int kills = 0, midway = 0, after = 0;
        for (int ms = 0; after < 2 && kills < 60; ms += step, ++kills) {
            QTemporaryDir dir;
            QVERIFY(dir.isValid());
            const Run run = runHelper(dir.path(), args, ms);
            QCOMPARE(int(run.texts.size()), documents);
            int onDisk = 0;
            const QSet<QByteArray> found = kept(dir.path(), &onDisk);
            for (auto it = run.texts.cbegin(); it != run.texts.cend(); ++it)
                QVERIFY2(found.intersects(*it),
                         qPrintable(QStringLiteral("killed %1 ms into the step: the text of document %2 is "
                                                   "nowhere on the disk (%3 texts found)")
                                        .arg(ms)
                                        .arg(it.key())
                                        .arg(found.size())));
            if (once)
                QVERIFY2(onDisk == documents,
                         qPrintable(QStringLiteral("killed %1 ms into the step: %2 documents on the disk, not %3")
                                        .arg(ms)
                                        .arg(onDisk)
                                        .arg(documents)));
            (run.done ? after : midway)++;
        }
        if (midway > 0) {
            qInfo("%s: a step of %lld ms, %d kills %d ms apart, %d of them in the middle of it",
                  QTest::currentDataTag(), window, kills, step, midway);
            return;
        }
        args[1] = QString::number(args[1].toLongLong() * 4);
    }
    QFAIL("no kill landed in the middle of the step, even with bigger documents");
}

QTEST_GUILESS_MAIN(TestKilledSession)
#include "tst_killedsession.moc"
