// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The one file writer: what replaceFile does with each kind of file, and what it says it did.
#include "platform/filereplace.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestFileReplace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void reportsWhatItDid_data();
    void reportsWhatItDid();
    void keepsTheModeOfTheFileItReplaces();
    void writesEveryPieceOfTheSourceAtItsPlace();
};

void TestFileReplace::reportsWhatItDid_data()
{
    QTest::addColumn<QString>("kind");          // what stands at the path before the write
    QTest::addColumn<bool>("keepHardLinks");    // the option of that name
    QTest::addColumn<int>("hook");              // beforeInPlace: -1 none, 0 declines, 1 agrees
    QTest::addColumn<bool>("sourceOk");         // whether the source's writes succeed
    QTest::addColumn<int>("result");            // the ReplaceResult
    QTest::addColumn<QByteArray>("afterwards"); // what the path reads afterwards
    QTest::addColumn<bool>("hookCalled");

    const int replaced = int(ReplaceResult::Replaced), inPlace = int(ReplaceResult::InPlace),
              refused = int(ReplaceResult::Refused), failed = int(ReplaceResult::Failed);
    QTest::newRow("no file yet") << "none" << false << 1 << true << replaced << QByteArray("new") << false;
    QTest::newRow("a file") << "file" << false << 1 << true << replaced << QByteArray("new") << false;
    QTest::newRow("a failed source keeps the file")
        << "file" << false << 1 << false << failed << QByteArray("old") << false;
    QTest::newRow("a link: its target is written")
        << "link" << false << 1 << true << replaced << QByteArray("new") << false;
    QTest::newRow("hard links kept: in place, after the hook")
        << "hardlink" << true << 1 << true << inPlace << QByteArray("new") << true;
    QTest::newRow("hard links kept, no hook")
        << "hardlink" << true << -1 << true << inPlace << QByteArray("new") << false;
    QTest::newRow("hard links kept, the hook declines")
        << "hardlink" << true << 0 << true << refused << QByteArray("old") << true;
    QTest::newRow("hard links kept, a failed source")
        << "hardlink" << true << 1 << false << failed << QByteArray("old") << false;
    QTest::newRow("hard links not kept: a file of its own")
        << "hardlink" << false << 1 << true << replaced << QByteArray("new") << false;
    QTest::newRow("a named pipe, never waited on")
        << "fifo" << false << 1 << true << refused << QByteArray() << false;
    QTest::newRow("a folder") << "folder" << false << 1 << true << refused << QByteArray() << false;
}

void TestFileReplace::reportsWhatItDid()
{
    QFETCH(QString, kind);
    QFETCH(bool, keepHardLinks);
    QFETCH(int, hook);
    QFETCH(bool, sourceOk);
    QFETCH(int, result);
    QFETCH(QByteArray, afterwards);
    QFETCH(bool, hookCalled);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.html"));
    const QString other = dir.filePath(QStringLiteral("other.html"));
    QStringList names;
    if (kind == QLatin1String("file") || kind == QLatin1String("hardlink")) {
        QVERIFY(put(path, "old"));
        names << QStringLiteral("a.html");
    }
    if (kind == QLatin1String("hardlink")) {
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(other).constData()), 0);
        names << QStringLiteral("other.html");
    }
    if (kind == QLatin1String("link")) {
        QVERIFY(put(other, "old"));
        QVERIFY(QFile::link(QStringLiteral("other.html"), path));
        names << QStringLiteral("a.html") << QStringLiteral("other.html");
    }
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        names << QStringLiteral("a.html");
    }
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("a.html")));
        names << QStringLiteral("a.html");
    }
    if (kind == QLatin1String("none"))
        names << QStringLiteral("a.html");

    ReplaceOptions options;
    options.keepHardLinks = keepHardLinks;
    bool called = false;
    QByteArray seen;
    if (hook >= 0)
        options.beforeInPlace = [&](const QByteArray &bytes) {
            called = true;
            seen = bytes;
            return hook == 1;
        };
    const ReplaceResult got = replaceFile(
        path,
        [sourceOk](QIODevice &file) { return file.write("ne") == 2 && sourceOk && file.write("w") == 1; },
        options);
    QCOMPARE(int(got), result);
    QCOMPARE(wasWritten(got),
             result == int(ReplaceResult::Replaced) || result == int(ReplaceResult::InPlace));
    QCOMPARE(called, hookCalled);
    if (called)
        QCOMPARE(seen, QByteArray("new"));
    if (kind != QLatin1String("fifo") && kind != QLatin1String("folder"))
        QCOMPARE(bytesOf(path), afterwards);
    if (kind == QLatin1String("link")) {
        QVERIFY(QFileInfo(path).isSymLink());
        QCOMPARE(bytesOf(other), afterwards);
    }
    if (kind == QLatin1String("hardlink"))
        QCOMPARE(bytesOf(other), keepHardLinks ? afterwards : QByteArray("old"));
    if (kind == QLatin1String("fifo"))
        QVERIFY(QFileInfo(path).isFile() == false && QFileInfo(path).exists());
    // Nothing is left beside the file, whatever happened.
    names.sort();
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        names);
}

void TestFileReplace::keepsTheModeOfTheFileItReplaces()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.html"));
    QVERIFY(put(path, "old"));
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0604), 0);
    struct stat before {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    QCOMPARE(replaceFile(path, [](QIODevice &file) { return file.write("new") == 3; }),
             ReplaceResult::Replaced);
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &after), 0);
    QVERIFY(after.st_ino != before.st_ino); // a new file took the name
    QCOMPARE(after.st_mode & 07777, mode_t(0604));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(bytesOf(path), QByteArray("new"));
}

void TestFileReplace::writesEveryPieceOfTheSourceAtItsPlace()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("a.bin"));
    QVERIFY(put(path, QByteArray(100, 'x')));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(writeAllTo(int(file.handle()), "head", 0));
    QVERIFY(writeAllTo(int(file.handle()), "tail", 96));
    QVERIFY(::lseek(file.handle(), 50, SEEK_SET) == 50);
    QVERIFY(writeAllTo(int(file.handle()), "mid"));
    file.close();
    const QByteArray bytes = bytesOf(path);
    QCOMPARE(bytes.size(), 100);
    QCOMPARE(bytes.left(4), QByteArray("head"));
    QCOMPARE(bytes.mid(50, 3), QByteArray("mid"));
    QCOMPARE(bytes.right(4), QByteArray("tail"));
}

QTEST_GUILESS_MAIN(TestFileReplace)
#include "tst_filereplace.moc"
