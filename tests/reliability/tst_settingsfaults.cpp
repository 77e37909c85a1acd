// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of settings files the program cannot use as they are: unreadable, a folder, binary
// garbage, huge, with 100,000 sections or 1 MB lines, with a byte-order mark or CR-only line
// ends, and settings files that cannot be written. The main window starts with each, reads
// what can be read, and a later write either fails and changes nothing or adds its line and
// keeps every other byte.
#include "faultsupport.h"
#include "../support/modalanswer.h"
#include "settings/optionsdialog.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/toolbar.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

using namespace quillet;

namespace {

QByteArray garbage(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(random.bounded(256));
    return out;
}

// The settings file of each case; "Toolbar Visible=0" where the case can hold it.
QByteArray contents(const QString &kind)
{
    const QByteArray main = "[Main]\r\nText Bold=1\r\nToolbar Visible=0\r\n";
    if (kind == QLatin1String("garbage"))
        return garbage(64 * 1024, 7);
    if (kind == QLatin1String("garbage with a section"))
        return garbage(32 * 1024, 8) + "\r\n" + main + garbage(32 * 1024, 9);
    if (kind == QLatin1String("10 MB")) {
        QByteArray out = main + "\r\n[Big]\r\n";
        for (int i = 0; out.size() < 10 * 1024 * 1024; ++i)
            out += "Key" + QByteArray::number(i) + '=' + QByteArray(60, 'v') + "\r\n";
        return out;
    }
    if (kind == QLatin1String("100000 sections")) {
        QByteArray out = main;
        for (int i = 0; i < 100000; ++i)
            out += "[S" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
        return out;
    }
    if (kind == QLatin1String("1 MB lines")) {
        const QByteArray mb(1024 * 1024, 'x');
        return "; " + mb + "\r\n[Main]\r\nLong=" + mb + "\r\n" + mb + "\r\nToolbar Visible=0\r\n[" + mb +
               "]\r\nk=v\r\n";
    }
    if (kind == QLatin1String("byte-order mark"))
        return "\xEF\xBB\xBF" + main;
    if (kind == QLatin1String("CR-only"))
        return "[Main]\rText Bold=1\rToolbar Visible=0\r\r[Files]\rFileAmt=4\r";
    if (kind.startsWith(QLatin1String("UTF-16LE"))) {
        QByteArray out("\xFF\xFE");
        for (char c : main) {
            out += c;
            out += '\0';
        }
        if (kind.endsWith(QLatin1String("stray byte")))
            out += 'x';
        return out;
    }
    if (kind == QLatin1String("NUL bytes"))
        return QByteArray("[Main\0]\r\n\0\0\0\r\n[Main]\r\nText Bold=1\0junk\r\nToolbar Visible=0\r\n\0", 47);
    return main; // the unreadable and unwritable cases
}

// new holds old whole with one stretch of bytes added: returns that stretch, or "<changed>".
QByteArray addedStretch(const QByteArray &old, const QByteArray &now)
{
    if (now.size() < old.size())
        return "<changed>";
    qsizetype prefix = 0;
    while (prefix < old.size() && old[prefix] == now[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < old.size() - prefix && old[old.size() - 1 - suffix] == now[now.size() - 1 - suffix])
        ++suffix;
    if (prefix + suffix != old.size())
        return "<changed>";
    return now.mid(prefix, now.size() - old.size());
}

} // namespace

class TestSettingsFaults : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startsWithBadSettingsFileAndLaterWriteKeepsTheRest_data();
    void startsWithBadSettingsFileAndLaterWriteKeepsTheRest();
    void unwritableSettingsReportFailureAndProgramGoesOn_data();
    void unwritableSettingsReportFailureAndProgramGoesOn();
    void lockThatIsNoFileRefusesTheWrite_data();
    void lockThatIsNoFileRefusesTheWrite();
    void lockHeldElsewhereRefusesTheWriteAndNextWriteWorks();
    void newSettingsFilesAreTheUsersAloneUnderAnyUmask();

private:
    QString path(const QString &name) const { return dir->path() + u'/' + name; }
    std::unique_ptr<QTemporaryDir> dir;
};

void TestSettingsFaults::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    QVERIFY(faults::openUp(dir->path()));
}

void TestSettingsFaults::cleanup()
{
    if (dir)
        faults::setMode(path(QStringLiteral("locked")), 0700);
    dir.reset();
}

void TestSettingsFaults::startsWithBadSettingsFileAndLaterWriteKeepsTheRest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable"); // the file's "Toolbar Visible=0" is read
    QTest::addColumn<int>("writes");    // LastWriteResult of a later write

    QTest::newRow("unreadable, writable") << "unreadable" << false << 0;
    QTest::newRow("unreadable, read-only") << "unreadable read-only" << false << 0;
    QTest::newRow("a folder") << "folder" << false << 0;
    QTest::newRow("binary garbage") << "garbage" << false << 1;
    QTest::newRow("binary garbage around a section") << "garbage with a section" << true << 1;
    QTest::newRow("10 MB") << "10 MB" << true << 1;
    QTest::newRow("100000 sections") << "100000 sections" << true << 1;
    QTest::newRow("1 MB lines") << "1 MB lines" << true << 1;
    QTest::newRow("byte-order mark") << "byte-order mark" << true << 1;
    QTest::newRow("CR-only line ends") << "CR-only" << true << 1;
    QTest::newRow("UTF-16LE") << "UTF-16LE" << true << 1;
    QTest::newRow("UTF-16LE with a stray last byte") << "UTF-16LE stray byte" << true << 1;
    QTest::newRow("NUL bytes (the first [Main] is cut at its NUL)") << "NUL bytes" << false << 1;
}

void TestSettingsFaults::startsWithBadSettingsFileAndLaterWriteKeepsTheRest()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    QFETCH(int, writes);
    if (kind.startsWith(QLatin1String("unreadable")))
        RUN_AS_NOBODY();

    const QString file = path(QStringLiteral("quillet.ini"));
    const QByteArray old = contents(kind);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(file));
    } else {
        QVERIFY(testing::writeFileBytes(file, old));
        if (kind == QLatin1String("unreadable"))
            QVERIFY(faults::setMode(file, 0200));
        else if (kind == QLatin1String("unreadable read-only"))
            QVERIFY(faults::setMode(file, 0000));
    }

    AppState state;
    state.settings.SettingsPath = file;
    MainWindow window(state);
    window.show();
    QCOMPARE(window.toolbar()->isVisibleTo(&window), !readable);
    QCOMPARE(window.StatBar()->isVisibleTo(&window), true);
    QCOMPARE(state.display.ToolbarSetting, QString::fromLatin1(readable ? "0" : ""));
    window.run(Command::NewFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

    state.settings.WriteSetting(TextSizeKey, QStringLiteral("12"));
    QCOMPARE(state.settings.LastWriteResult, writes);
    faults::setMode(file, 0600);
    if (kind == QLatin1String("folder")) {
        QVERIFY(QFileInfo(file).isDir());
        return;
    }
    const QByteArray now = testing::fileBytes(file);
    if (writes == 0) {
        QCOMPARE(now, old);
        return;
    }
    QCOMPARE(state.settings.ReadSetting(TextSizeKey),
             QStringLiteral("12"));
    const QByteArray added = addedStretch(old, now);
    QVERIFY2(added != "<changed>", "bytes of the old file were changed or lost");
    if (kind.startsWith(QLatin1String("UTF-16LE")))
        QCOMPARE(added, QByteArray("T\0e\0x\0t\0 \0S\0i\0z\0e\0=\0001\0002\0\r\0\n\0", 28));
    else
        QVERIFY2(added.contains("Text Size=12"), added.left(200).constData());

    // A new section at the end reads back, and so does all that was there.
    const SettingKey<QString> freshKey{u"Fresh", u"k", u""};
    state.settings.WriteSetting(freshKey, QStringLiteral("v"));
    QCOMPARE(state.settings.LastWriteResult, 1);
    QCOMPARE(state.settings.ReadSetting(freshKey), QStringLiteral("v"));
    QCOMPARE(state.settings.ReadSetting(TextSizeKey),
             QStringLiteral("12"));
    QCOMPARE(state.settings.ReadSetting(ToolbarVisibleKey),
             QString::fromLatin1(readable ? "0" : ""));
    QVERIFY(addedStretch(now, testing::fileBytes(file)) != "<changed>");
}

void TestSettingsFaults::unwritableSettingsReportFailureAndProgramGoesOn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("new file in a read-only folder") << "new in locked";
    QTest::newRow("read-only file") << "read-only";
    QTest::newRow("read-only file in a read-only folder") << "read-only in locked";
}

void TestSettingsFaults::unwritableSettingsReportFailureAndProgramGoesOn()
{
    QFETCH(QString, kind);
    RUN_AS_NOBODY();
    const QString locked = path(QStringLiteral("locked"));
    QVERIFY(QDir().mkdir(locked));
    const QString file =
        (kind.contains(QLatin1String("locked")) ? locked : dir->path()) + QStringLiteral("/quillet.ini");
    const QByteArray old = "[Main]\nText Bold=1\nText Size=10\n";
    const bool exists = kind != QLatin1String("new in locked");
    if (exists) {
        QVERIFY(testing::writeFileBytes(file, old));
        QVERIFY(faults::setMode(file, 0444));
    }
    QVERIFY(faults::setMode(locked, 0555));

    AppState state;
    state.settings.SettingsPath = file;
    MainWindow window(state);
    window.show();
    QCOMPARE(state.display.BoldSetting, QString::fromLatin1(exists ? "1" : ""));

    // Options, OK at once: five writes, all failing; the report names the failure.
    QStringList seen;
    const testing::ModalAnswer<> answer(
        [&](QWidget &modal) {
            if (auto *box = qobject_cast<QMessageBox *>(&modal)) {
                seen << box->windowTitle() + u'|' + box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto *options = qobject_cast<OptionsDialog *>(&modal)) {
                options->okButton->click();
            }
        },
        testing::Answer::Every);
    window.run(Command::MainOptions);

    QCOMPARE(state.settings.LastWriteResult, 0);
    QCOMPARE(seen, QStringList{QStringLiteral("HTML Quillet|An error occured while setting options.")});
    QCOMPARE(testing::fileBytes(file), exists ? old : QByteArray("<missing>"));
    // The program goes on: a document window opens, the settings still read.
    window.run(Command::NewFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QCOMPARE(state.settings.ReadSetting(TextSizeKey),
             QString::fromLatin1(exists ? "10" : ""));
    QVERIFY(QDir(locked).entryList(QDir::Files | QDir::Hidden).size() <= 1);
}

namespace {

// Options, OK at once; returns the message boxes shown meanwhile as "title|text".
QStringList optionsOk(MainWindow &window)
{
    QStringList seen;
    const testing::ModalAnswer<> answer(
        [&](QWidget &modal) {
            if (auto *box = qobject_cast<QMessageBox *>(&modal)) {
                seen << box->windowTitle() + u'|' + box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto *options = qobject_cast<OptionsDialog *>(&modal)) {
                options->okButton->click();
            }
        },
        testing::Answer::Every);
    window.run(Command::MainOptions);
    return seen;
}

const QString settingsError = QStringLiteral("HTML Quillet|An error occured while setting options.");

} // namespace

void TestSettingsFaults::lockThatIsNoFileRefusesTheWrite_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a file that does not exist") << "dangling link";
    QTest::newRow("a link to a file of the user's") << "link";
    QTest::newRow("a named pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

void TestSettingsFaults::lockThatIsNoFileRefusesTheWrite()
{
    QFETCH(QString, kind);
    RUN_AS_NOBODY();
    const QString file = path(QStringLiteral("quillet.ini"));
    const QString lock = path(QStringLiteral(".quillet.ini.lock"));
    const QByteArray old = "[Main]\nText Bold=1\n";
    QVERIFY(testing::writeFileBytes(file, old));
    QVERIFY(QDir().mkdir(path(QStringLiteral("elsewhere"))));
    const QString target = path(QStringLiteral("elsewhere/mine.txt"));
    if (kind == QLatin1String("dangling link") || kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, lock));
    if (kind == QLatin1String("link"))
        QVERIFY(testing::writeFileBytes(target, "my own text"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(lock));

    AppState state;
    state.settings.SettingsPath = file;
    MainWindow window(state);
    window.show();
    QCOMPARE(optionsOk(window), QStringList{settingsError});
    QCOMPARE(state.settings.LastWriteResult, 0);
    QCOMPARE(testing::fileBytes(file), old);
    // Nothing was made or changed where a link points.
    QCOMPARE(QDir(path(QStringLiteral("elsewhere"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             kind == QLatin1String("link") ? QStringList{QStringLiteral("mine.txt")} : QStringList());
    if (kind == QLatin1String("link"))
        QCOMPARE(testing::fileBytes(target), QByteArray("my own text"));
    const QFileInfo after(lock);
    QCOMPARE(after.isSymLink(), kind.endsWith(QLatin1String("link")));
    QCOMPARE(after.isDir(), kind == QLatin1String("folder"));
    window.run(Command::NewFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
}

void TestSettingsFaults::lockHeldElsewhereRefusesTheWriteAndNextWriteWorks()
{
    const QString file = path(QStringLiteral("quillet.ini"));
    const QByteArray old = "[Main]\nText Bold=1\nText Size=10\n";
    QVERIFY(testing::writeFileBytes(file, old));
    // Another program's lock: one open file of its own, as a second process would hold it.
    const int other = ::open(QFile::encodeName(path(QStringLiteral(".quillet.ini.lock"))).constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    QVERIFY(other >= 0);
    QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);

    AppState state;
    state.settings.SettingsPath = file;
    MainWindow window(state);
    window.show();
    QCOMPARE(optionsOk(window), QStringList{settingsError});
    QCOMPARE(testing::fileBytes(file), old);
    window.run(Command::NewFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

    // Once the other program lets go, the next write goes through.
    ::close(other);
    QCOMPARE(optionsOk(window), QStringList());
    QCOMPARE(state.settings.LastWriteResult, 1);
    QVERIFY(testing::fileBytes(file).startsWith(old));
    QVERIFY(testing::fileBytes(file).contains("Status Bar Visible="));
}

void TestSettingsFaults::newSettingsFilesAreTheUsersAloneUnderAnyUmask()
{
    RUN_AS_NOBODY(); // root may write the program's read-only folder
    const mode_t before = ::umask(0);
    const QString file = path(QStringLiteral("quillet.ini"));
    SettingsStore store;
    store.SettingsPath = file;
    store.WriteSetting(TextBoldKey, QStringLiteral("1"));
    const int result = store.LastWriteResult;

    // The user's own file, copied from the one beside the program.
    const QString program = path(QStringLiteral("program"));
    const QString config = path(QStringLiteral("config"));
    QVERIFY(QDir().mkdir(program));
    QVERIFY(testing::writeFileBytes(program + QStringLiteral("/quillet.ini"), "[Main]\nText Bold=1\n"));
    QVERIFY(faults::setMode(program + QStringLiteral("/quillet.ini"), 0444));
    QVERIFY(faults::setMode(program, 0555));
    const SettingsStore user = openSettingsStore(program, QString(), config);
    faults::setMode(program, 0755);
    ::umask(before);

    QCOMPARE(result, 1);
    QCOMPARE(testing::fileMode(file), 0600);
    QCOMPARE(testing::fileMode(path(QStringLiteral(".quillet.ini.lock"))), 0600);
    QCOMPARE(user.SettingsPath, config + QStringLiteral("/quillet.ini"));
    QCOMPARE(testing::fileMode(user.SettingsPath), 0600);
    QCOMPARE(testing::fileMode(config + QStringLiteral("/.quillet.ini.lock")), 0600);
}

QTEST_MAIN(TestSettingsFaults)
#include "tst_settingsfaults.moc"
