// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The display settings' texts: which switch texts act, which size texts give a font size,
// the startup reads, where the settings file is looked for, and the settings of an installed
// copy run by a normal user.
#include "settings/displaysettings.h"
#include "settings/settingsstore.h"

#include "../support/unprivileged.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillet;

class DisplaySettingsTest : public QObject {
    Q_OBJECT
private slots:
    void onlyExactOneAndZeroSwitch_data();
    void onlyExactOneAndZeroSwitch();
    void sizeIsCLocaleDecimalInShowableRange_data();
    void sizeIsCLocaleDecimalInShowableRange();
    void sizeIgnoresSystemLocale();
    void startupReadsFiveKeysAndWritesNothing();
    void settingsPathRule_data();
    void settingsPathRule();
    void installedCopyKeepsUserSettings_data();
    void installedCopyKeepsUserSettings();
};

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

int modeOf(const QString &path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

} // namespace

void DisplaySettingsTest::onlyExactOneAndZeroSwitch_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("effect"); // 1 on, 0 off, -1 no change
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("two") << "2" << -1;
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("one with blank") << "1 " << -1;
    QTest::newRow("double zero") << "00" << -1;
}

void DisplaySettingsTest::onlyExactOneAndZeroSwitch()
{
    QFETCH(QString, text);
    QFETCH(int, effect);
    const std::optional<bool> got = switchValue(text);
    QCOMPARE(got.has_value() ? int(*got) : -1, effect);
}

void DisplaySettingsTest::sizeIsCLocaleDecimalInShowableRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size"); // 0: keeps the editor's default
    QTest::newRow("decimal point") << "8.75" << 8.75;
    QTest::newRow("whole number") << "12" << 12.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("not a number") << "big" << 0.0;
    QTest::newRow("decimal comma") << "8,75" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-4" << 0.0;
    QTest::newRow("too large") << "100000" << 0.0;
    QTest::newRow("overflow") << "1e999" << 0.0;
    QTest::newRow("not a finite number") << "nan" << 0.0;
    QTest::newRow("trailing text") << "12pt" << 0.0;
}

void DisplaySettingsTest::sizeIsCLocaleDecimalInShowableRange()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    const std::optional<double> got = fontPointSize(text);
    QCOMPARE(got.value_or(0.0), size);
}

void DisplaySettingsTest::sizeIgnoresSystemLocale()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const std::optional<double> point = fontPointSize(QStringLiteral("8.75"));
    const std::optional<double> comma = fontPointSize(QStringLiteral("8,75"));
    QLocale::setDefault(before);
    QCOMPARE(point.value_or(0.0), 8.75);
    QVERIFY(!comma);
}

void DisplaySettingsTest::startupReadsFiveKeysAndWritesNothing()
{
    QTemporaryDir dir;
    SettingsStore settings{dir.filePath(QStringLiteral("quillet.ini"))};
    const QByteArray ini("[Main]\nText Bold=1\nText Size=8.75\nToolbar Visible=0\nStatus Bar Visible=x\n"
                         "[Files]\nFileAmt=3\n");
    {
        QFile f(settings.SettingsPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    DisplaySettings display;
    LoadDisplaySettings(display, settings);
    QCOMPARE(display.BoldSetting, QStringLiteral("1"));
    QCOMPARE(display.SizeSetting, QStringLiteral("8.75"));
    QCOMPARE(display.ToolbarSetting, QStringLiteral("0"));
    QCOMPARE(display.StatusBarSetting, QStringLiteral("x"));
    QCOMPARE(display.FileAmtSetting, QStringLiteral("3"));
    QFile f(settings.SettingsPath);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), ini);

    // No file: everything reads empty and no file is made.
    SettingsStore none{dir.filePath(QStringLiteral("none.ini"))};
    LoadDisplaySettings(display, none);
    QCOMPARE(display.ToolbarSetting, QString());
    QCOMPARE(display.FileAmtSetting, QString());
    QVERIFY(!QFile::exists(none.SettingsPath));
}

void DisplaySettingsTest::settingsPathRule_data()
{
    QTest::addColumn<QString>("programDir");  // relative to the temporary folder
    QTest::addColumn<QString>("commandLine"); // relative to the temporary folder, or empty
    QTest::addColumn<QString>("expected");    // relative to the temporary folder
    QTest::newRow("command line wins") << "prog"
                                       << "elsewhere/my.ini"
                                       << "elsewhere/my.ini";
    QTest::newRow("beside the program") << "prog"
                                        << ""
                                        << "prog/quillet.ini";
    QTest::newRow("program folder missing: user configuration") << "gone"
                                                                << ""
                                                                << "config/quillet.ini";
}

void DisplaySettingsTest::settingsPathRule()
{
    QFETCH(QString, programDir);
    QFETCH(QString, commandLine);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("prog")));
    const QString cmd = commandLine.isEmpty() ? QString() : dir.filePath(commandLine);
    const QString got =
        resolveSettingsPath(dir.filePath(programDir), cmd, dir.filePath(QStringLiteral("config")));
    QCOMPARE(got, dir.filePath(expected));
    // The same inputs give the same file every time.
    QCOMPARE(resolveSettingsPath(dir.filePath(programDir), cmd, dir.filePath(QStringLiteral("config"))), got);
}

void DisplaySettingsTest::installedCopyKeepsUserSettings_data()
{
    QTest::addColumn<QByteArray>("installed"); // quillet.ini beside the program, or "<none>"
    QTest::addColumn<int>("installedMode");
    QTest::addColumn<QByteArray>("userBefore"); // the user's own file, or "<none>"
    QTest::addColumn<QByteArray>("userAtStart");
    const QByteArray none("<none>");
    const QByteArray admin("; set by the administrator\r\n[Main]\r\nToolbar=0\r\nFont=Caf\xE9\n\x1A");
    QTest::newRow("no installed file: the folder is made at the first write") << none << 0 << none << none;
    QTest::newRow("installed file becomes the starting file, byte for byte")
        << admin << 0444 << none << admin;
    QTest::newRow("the user's own file is kept")
        << admin << 0444 << QByteArray("[Main]\nk=mine\n") << QByteArray("[Main]\nk=mine\n");
    QTest::newRow("unreadable installed file is left alone") << admin << 0 << none << none;
}

void DisplaySettingsTest::installedCopyKeepsUserSettings()
{
    QFETCH(QByteArray, installed);
    QFETCH(int, installedMode);
    QFETCH(QByteArray, userBefore);
    QFETCH(QByteArray, userAtStart);
    // Root may write the program's folder: the installed copy's rule needs a normal user.
    RUN_AS_NOBODY();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString prog = dir.filePath(QStringLiteral("prefix/bin"));
    const QString home = dir.filePath(QStringLiteral("home"));
    const QString config = home + QStringLiteral("/.config/quillet");
    const QString installedFile = prog + QStringLiteral("/quillet.ini");
    QVERIFY(QDir().mkpath(prog) && QDir().mkpath(home));
    if (installed != "<none>") {
        QFile f(installedFile);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(installed) == installed.size());
        f.close();
        QVERIFY(::chmod(QFile::encodeName(installedFile).constData(), mode_t(installedMode)) == 0);
    }
    if (userBefore != "<none>") {
        QVERIFY(QDir().mkpath(config));
        QFile f(config + QStringLiteral("/quillet.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(userBefore) == userBefore.size());
    }
    QVERIFY(::chmod(QFile::encodeName(prog).constData(), 0555) == 0);
    // Writable again at the end, so that the temporary folder can be removed.
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(prog).constData(), 0755); });
    const QStringList progBefore = QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    SettingsStore store = openSettingsStore(prog, QString(), config);
    const QString userFile = config + QStringLiteral("/quillet.ini");
    QCOMPARE(store.SettingsPath, userFile);
    QCOMPARE(bytesOf(userFile), userAtStart);

    store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Added"), QStringLiteral("yes"));
    QCOMPARE(store.LastWriteResult, 1);
    QCOMPARE(store.ReadSetting(QStringLiteral("Main"), QStringLiteral("Added")), QStringLiteral("yes"));
    if (userBefore == "<none>") {
        QCOMPARE(modeOf(config), 0700);
        QCOMPARE(modeOf(home + QStringLiteral("/.config")), 0700);
    }
    // The installed file and its folder are never written.
    QCOMPARE(QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), progBefore);
    // A second start reads the same file and copies nothing again.
    const QByteArray written = bytesOf(userFile);
    QCOMPARE(openSettingsStore(prog, QString(), config).SettingsPath, userFile);
    QCOMPARE(bytesOf(userFile), written);
    QVERIFY(::chmod(QFile::encodeName(installedFile).constData(), 0444) == 0 || installed == "<none>");
    QCOMPARE(bytesOf(installedFile), installed);
}

QTEST_GUILESS_MAIN(DisplaySettingsTest)
#include "tst_displaysettings.moc"
