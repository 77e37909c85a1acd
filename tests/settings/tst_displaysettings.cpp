// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The display settings' texts: which switch texts act, which size texts give a font size,
// the startup reads, where the settings file is looked for, and the settings of an installed
// copy run by a normal user.
#include "settings/displaysettings.h"
#include "settings/settingsstore.h"

#include "../support/unprivileged.h"
#include "../support/filebytes.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quillet;

namespace {
// A key the program does not use, to see that a write reaches the file.
const SettingKey<QString> AddedKey{MainSection, u"Added", u""};
} // namespace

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
    void packagedProgramNeverWritesBesideItself_data();
    void packagedProgramNeverWritesBesideItself();
};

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
    QVERIFY(testing::writeFileBytes(settings.SettingsPath, ini));
    DisplaySettings display;
    LoadDisplaySettings(display, settings);
    QCOMPARE(display.BoldSetting, QStringLiteral("1"));
    QCOMPARE(display.SizeSetting, QStringLiteral("8.75"));
    QCOMPARE(display.ToolbarSetting, QStringLiteral("0"));
    QCOMPARE(display.StatusBarSetting, QStringLiteral("x"));
    QCOMPARE(display.FileAmtSetting, QStringLiteral("3"));
    QCOMPARE(testing::fileBytes(settings.SettingsPath), ini);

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
    QTest::addColumn<QByteArray>("installed"); // quillet.ini beside the program, or NoFile
    QTest::addColumn<int>("installedMode");
    QTest::addColumn<QByteArray>("userBefore"); // the user's own file, or NoFile
    QTest::addColumn<QByteArray>("userAtStart");
    const QByteArray none = testing::NoFile;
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
    if (installed != testing::NoFile) {
        QVERIFY(testing::writeFileBytes(installedFile, installed));
        QVERIFY(::chmod(QFile::encodeName(installedFile).constData(), mode_t(installedMode)) == 0);
    }
    if (userBefore != testing::NoFile) {
        QVERIFY(QDir().mkpath(config));
        QVERIFY(testing::writeFileBytes(config + QStringLiteral("/quillet.ini"), userBefore));
    }
    QVERIFY(::chmod(QFile::encodeName(prog).constData(), 0555) == 0);
    // Writable again at the end, so that the temporary folder can be removed.
    const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(prog).constData(), 0755); });
    const QStringList progBefore = QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    SettingsStore store = openSettingsStore(prog, QString(), config);
    const QString userFile = config + QStringLiteral("/quillet.ini");
    QCOMPARE(store.SettingsPath, userFile);
    QCOMPARE(testing::fileBytes(userFile), userAtStart);

    store.WriteSetting(AddedKey, QStringLiteral("yes"));
    QCOMPARE(store.LastWriteResult, 1);
    QCOMPARE(store.ReadSetting(AddedKey), QStringLiteral("yes"));
    if (userBefore == testing::NoFile) {
        QCOMPARE(testing::fileMode(config), 0700);
        QCOMPARE(testing::fileMode(home + QStringLiteral("/.config")), 0700);
    }
    // The installed file and its folder are never written.
    QCOMPARE(QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), progBefore);
    // A second start reads the same file and copies nothing again.
    const QByteArray written = testing::fileBytes(userFile);
    QCOMPARE(openSettingsStore(prog, QString(), config).SettingsPath, userFile);
    QCOMPARE(testing::fileBytes(userFile), written);
    QVERIFY(::chmod(QFile::encodeName(installedFile).constData(), 0444) == 0 || installed == testing::NoFile);
    QCOMPARE(testing::fileBytes(installedFile), installed);
}

void DisplaySettingsTest::packagedProgramNeverWritesBesideItself_data()
{
    QTest::addColumn<QByteArray>("beside");  // quillet.ini beside the program, or NoFile
    QTest::addColumn<QByteArray>("first");   // the first configuration folder's file, or NoFile
    QTest::addColumn<QByteArray>("second");  // the second's
    QTest::addColumn<QByteArray>("userAtStart");
    const QByteArray none = testing::NoFile;
    const QByteArray admin("; the administrator's\r\n[Main]\r\nToolbar=0\r\n");
    const QByteArray other("[Main]\nToolbar=1\n");
    QTest::newRow("no administrator's file") << none << none << none << none;
    QTest::newRow("the administrator's file starts the user's, byte for byte")
        << none << admin << none << admin;
    QTest::newRow("the first configuration folder wins") << none << admin << other << admin;
    QTest::newRow("a later folder when the first has none") << none << none << other << other;
    QTest::newRow("a file beside the program is neither read nor written")
        << QByteArray("[Main]\nToolbar=1\n") << none << none << none;
}

void DisplaySettingsTest::packagedProgramNeverWritesBesideItself()
{
    QFETCH(QByteArray, beside);
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QByteArray, userAtStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The program's folder is writable, as /usr/bin is to root.
    const QString prog = dir.filePath(QStringLiteral("usr/bin"));
    const QString config = dir.filePath(QStringLiteral("home/.config/quillet"));
    const QStringList systemDirs{dir.filePath(QStringLiteral("etc/xdg")), dir.filePath(QStringLiteral("opt/xdg"))};
    QVERIFY(QDir().mkpath(prog));
    if (beside != testing::NoFile)
        QVERIFY(testing::writeFileBytes(prog + QStringLiteral("/quillet.ini"), beside));
    const QByteArray admin[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        if (admin[i] == testing::NoFile)
            continue;
        QVERIFY(QDir().mkpath(systemDirs[i] + QStringLiteral("/quillet")));
        QVERIFY(testing::writeFileBytes(systemDirs[i] + QStringLiteral("/quillet/quillet.ini"), admin[i]));
    }
    const QStringList progBefore = QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

    SettingsStore store = openSettingsStore(prog, QString(), config, SettingsPlace::UserFolder, systemDirs);
    const QString userFile = config + QStringLiteral("/quillet.ini");
    QCOMPARE(store.SettingsPath, userFile);
    QCOMPARE(testing::fileBytes(userFile), userAtStart);
    store.WriteSetting(AddedKey, QStringLiteral("yes"));
    QCOMPARE(store.LastWriteResult, 1);
    QCOMPARE(store.ReadSetting(AddedKey), QStringLiteral("yes"));
    // Nothing was made or changed beside the program, not even the settings lock.
    QCOMPARE(QDir(prog).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), progBefore);
    if (beside != testing::NoFile)
        QCOMPARE(testing::fileBytes(prog + QStringLiteral("/quillet.ini")), beside);
    for (int i = 0; i < 2; ++i) {
        if (admin[i] != testing::NoFile)
            QCOMPARE(testing::fileBytes(systemDirs[i] + QStringLiteral("/quillet/quillet.ini")), admin[i]);
    }
    // A settings file named on the command line is still the one used.
    const QString named = dir.filePath(QStringLiteral("named.ini"));
    QCOMPARE(openSettingsStore(prog, named, config, SettingsPlace::UserFolder, systemDirs).SettingsPath, named);
}

QTEST_GUILESS_MAIN(DisplaySettingsTest)
#include "tst_displaysettings.moc"
