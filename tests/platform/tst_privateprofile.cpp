// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings-file layer beyond the INI cases: values that must survive a round trip, the
// atomic replacement (permissions, no temporary files left, readers never see half a file),
// symbolic links, and several processes writing the same file at once.
#include "platform/filereplace.h"
#include "platform/privateprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quillet;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

class PrivateProfileTest : public QObject {
    Q_OBJECT
private slots:
    void valueReadsBackAsWritten_data();
    void valueReadsBackAsWritten();
    void replaceKeepsPermissions_data();
    void replaceKeepsPermissions();
    void leavesNoTemporaryFileAndReplacesWhole();
    void danglingLinkCreatesItsTarget();
    void folderAsSettingsPathIsRefused();
    void pipeOrDeviceIsNeitherReadNorWritten_data();
    void pipeOrDeviceIsNeitherReadNorWritten();
    void makeFoldersMakesNewOnesPrivate();
    void concurrentWritersLoseNoWrite();
    void staleTemporaryCopiesAreRemoved();
};

void PrivateProfileTest::valueReadsBackAsWritten_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "8.75";
    QTest::newRow("empty") << "";
    QTest::newRow("outer spaces") << "  a b  ";
    QTest::newRow("outer tab") << "\tx";
    QTest::newRow("trailing ctrl-z") << QStringLiteral("x\x1A");
    QTest::newRow("outer double quotes") << "\"quoted\"";
    QTest::newRow("outer single quotes") << "'q'";
    QTest::newRow("lone quote") << "\"";
    QTest::newRow("two quotes") << "\"\"";
    QTest::newRow("html tag with attributes") << "<a href=\"x.html\" target=\"_top\">";
    QTest::newRow("separators inside") << "a=b;c#d[e]f";
    QTest::newRow("non-latin text") << QString::fromUtf8("K\xC3\xB6ln \xE2\x82\xAC \xF0\x9F\x98\x80");
    QTest::newRow("long") << QString(3000, u'x');
}

void PrivateProfileTest::valueReadsBackAsWritten()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("Key"), value, file), 1);
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("After"), QStringLiteral("1"), file),
             1);
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("Key"), file), value);
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("After"), file), QStringLiteral("1"));
    // Writing it again changes no byte.
    const QByteArray before = readBytes(file);
    QCOMPARE(WriteProfileString(QStringLiteral("main"), QStringLiteral("key"), value, file), 1);
    QCOMPARE(readBytes(file), before);
}

void PrivateProfileTest::replaceKeepsPermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group readable") << 0640;
    QTest::newRow("group writable") << 0664;
}

void PrivateProfileTest::replaceKeepsPermissions()
{
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("1"), file), 1);
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("2"), file), 1);
    QCOMPARE(int(modeOf(file)), mode);
}

void PrivateProfileTest::leavesNoTemporaryFileAndReplacesWhole()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("old"), file), 1);
    const QByteArray old = readBytes(file);
    // A reader that opened the file before a write keeps seeing the whole old contents: the
    // new contents arrive as a new file renamed over the old one, never written into it.
    const int reader = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    QVERIFY(reader >= 0);
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("new"), file), 1);
    QByteArray seen(256, '\0');
    const ssize_t n = ::pread(reader, seen.data(), size_t(seen.size()), 0);
    ::close(reader);
    QCOMPARE(seen.left(int(n)), old);
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("a"), file), QStringLiteral("new"));

    const QStringList entries = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    // The lock every writer takes is hidden: a folder listing shows the settings file alone.
    QCOMPARE(entries, (QStringList{QStringLiteral(".quillet.ini.lock"), QStringLiteral("quillet.ini")}));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("quillet.ini")});
}

void PrivateProfileTest::danglingLinkCreatesItsTarget()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("real")));
    const QString link = dir.filePath(QStringLiteral("quillet.ini"));
    QVERIFY(::symlink("real/target.ini", QFile::encodeName(link).constData()) == 0);
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("a"), link), QString());
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("1"), link), 1);
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("real/target.ini"))), QByteArray("[Main]\r\na=1\r\n"));
}

void PrivateProfileTest::folderAsSettingsPathIsRefused()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("quillet.ini")));
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("a"), file), QString());
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("1"), file), 0);
    QVERIFY(QFileInfo(file).isDir());
}

void PrivateProfileTest::pipeOrDeviceIsNeitherReadNorWritten_data()
{
    QTest::addColumn<QString>("file"); // "fifo" is a named pipe nobody writes to
    QTest::newRow("named pipe without a writer") << "fifo";
    QTest::newRow("null device") << "/dev/null";
    QTest::newRow("endless device") << "/dev/zero";
}

void PrivateProfileTest::pipeOrDeviceIsNeitherReadNorWritten()
{
    QFETCH(QString, file);
    QTemporaryDir dir;
    if (file == QLatin1String("fifo")) {
        file = dir.filePath(QStringLiteral("quillet.ini"));
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    }
    // Returns at once: opening a pipe for reading must not wait for a writer.
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("a"), file), QString());
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("a"), QStringLiteral("1"), file), 0);
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("a"), file), QString());
    QVERIFY(!QFileInfo(file).isFile());
}

void PrivateProfileTest::makeFoldersMakesNewOnesPrivate()
{
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString deep = dir.filePath(QStringLiteral("home/.config/quillet"));
    QVERIFY(makeFolders(deep));
    QVERIFY(QFileInfo(deep).isDir());
    QCOMPARE(int(modeOf(deep)), 0700);
    QCOMPARE(int(modeOf(dir.filePath(QStringLiteral("home/.config")))), 0700);
    QCOMPARE(int(modeOf(dir.filePath(QStringLiteral("home")))), 0700);
    // A folder that exists keeps its mode.
    QCOMPARE(int(modeOf(dir.path())), 0755);
    QVERIFY(makeFolders(deep));
    // A file in the way is no folder.
    QVERIFY(QFile(dir.filePath(QStringLiteral("plain"))).open(QIODevice::WriteOnly));
    QVERIFY(!makeFolders(dir.filePath(QStringLiteral("plain/sub"))));
    QVERIFY(!makeFolders(dir.filePath(QStringLiteral("plain"))));
}

void PrivateProfileTest::concurrentWritersLoseNoWrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    constexpr int writers = 4, keysEach = 25;
    QList<pid_t> children;
    for (int w = 0; w < writers; ++w) {
        const pid_t pid = ::fork();
        QVERIFY(pid >= 0);
        if (pid == 0) {
            int failures = 0;
            for (int k = 0; k < keysEach; ++k)
                failures += 1 - WriteProfileString(QStringLiteral("S%1").arg(k % 3),
                                                   QStringLiteral("w%1k%2").arg(w).arg(k),
                                                   QString::number(w * 1000 + k), file);
            ::_exit(failures == 0 ? 0 : 1);
        }
        children << pid;
    }
    for (const pid_t pid : children) {
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < writers; ++w)
        for (int k = 0; k < keysEach; ++k)
            QCOMPARE(ReadProfileString(QStringLiteral("S%1").arg(k % 3),
                                       QStringLiteral("w%1k%2").arg(w).arg(k), file),
                     QString::number(w * 1000 + k));
    // Each section exists once.
    const QByteArray bytes = readBytes(file);
    QCOMPARE(bytes.count("[S0]"), 1);
    QCOMPARE(bytes.count("[S2]"), 1);
}

void PrivateProfileTest::staleTemporaryCopiesAreRemoved()
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString file = dir.filePath(QStringLiteral("quillet.ini"));
    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("Key"), QStringLiteral("1"), file), 1);
    auto make = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write("[Main]\nKey=half") > 0;
    };
    // Left by killed writes.
    const QString stale1 = dir.filePath(QStringLiteral(".quillet.ini.a1B2c3"));
    const QString stale2 = dir.filePath(QStringLiteral(".quillet.ini.ZZZZZZ"));
    QVERIFY(make(stale1) && make(stale2));
    // A live write's copy: locked by its writer.
    const QString live = dir.filePath(QStringLiteral(".quillet.ini.Live01"));
    QVERIFY(make(live));
    const int liveFd = ::open(QFile::encodeName(live).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(liveFd >= 0);
    QCOMPARE(::flock(liveFd, LOCK_EX | LOCK_NB), 0);
    // Not copies of this file, or not files: kept, and a link is not followed.
    const QString other = dir.filePath(QStringLiteral(".other.ini.a1B2c3"));
    const QString longer = dir.filePath(QStringLiteral(".quillet.ini.a1B2c3d"));
    const QString target = elsewhere.filePath(QStringLiteral("mine.txt"));
    const QString link = dir.filePath(QStringLiteral(".quillet.ini.Link00"));
    QVERIFY(make(other) && make(longer) && make(target));
    QVERIFY(QFile::link(target, link));

    QCOMPARE(WriteProfileString(QStringLiteral("Main"), QStringLiteral("Key"), QStringLiteral("2"), file), 1);
    QVERIFY(!QFileInfo::exists(stale1));
    QVERIFY(!QFileInfo::exists(stale2));
    QVERIFY(QFileInfo::exists(live));
    QVERIFY(QFileInfo::exists(other));
    QVERIFY(QFileInfo::exists(longer));
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(readBytes(target), QByteArray("[Main]\nKey=half"));
    QCOMPARE(ReadProfileString(QStringLiteral("Main"), QStringLiteral("Key"), file), QStringLiteral("2"));
    ::close(liveFd);
}

QTEST_GUILESS_MAIN(PrivateProfileTest)
#include "tst_privateprofile.moc"
