// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests that the operations reading several settings (the custom tags window, the link
// builder's history, the display settings at start-up and in Options) read the settings file
// once each, and that the next operation reads it again. The opens of the file are counted by
// the system (inotify), not by the program.
#include "../support/fakehost.h"
#include "builder/history.h"
#include "customtags/customtags.h"
#include "customtags/customtagswindow.h"
#include "settings/displaysettings.h"
#include "settings/optionsdialog.h"
#include "settings/settingsstore.h"
#include "../support/filebytes.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

using namespace quillet;

namespace {

// The number of times file is opened while action runs.
int opensDuring(const QString &file, const std::function<void()> &action)
{
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0 || ::inotify_add_watch(fd, QFile::encodeName(file).constData(), IN_OPEN) < 0)
        return -1;
    action();
    int opens = 0;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            opens += (event->mask & IN_OPEN) != 0;
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
    ::close(fd);
    return opens;
}

} // namespace

class TestOneReadPerOperation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();

    void customTagsWindowReadsTheFileOnce();
    void historyReadsTheFileOnce();
    void displaySettingsReadTheFileOnce();
    void optionsReadTheFileOnce();
    void snapshotAnswersAsSingleReadsDo_data();
    void snapshotAnswersAsSingleReadsDo();

private:
    std::unique_ptr<QTemporaryDir> dir;
    SettingsStore settings;
};

void TestOneReadPerOperation::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    settings.SettingsPath = dir->filePath(QStringLiteral("quillet.ini"));
    QVERIFY(testing::writeFileBytes(
        settings.SettingsPath,
        "[Main]\nText Size=12\nText Bold=1\nToolbar Visible=1\nStatus Bar Visible=0\n"
        "[Files]\nFileAmt=4\n[Servernames]\nServer0=http://one\n[AbnormTags]\nTag1=<b>\n"
        "[NormTags]\nTag15=<hr>\n"));
}

void TestOneReadPerOperation::customTagsWindowReadsTheFileOnce()
{
    testing::FakeHost host;
    CustomTagState state;
    std::unique_ptr<CustomTagsWindow> window;
    const int opens = opensDuring(settings.SettingsPath, [&] {
        window = std::make_unique<CustomTagsWindow>(host, settings, state, [](QWidget *, const QString &) {});
    });
    QCOMPARE(opens, 1);
    QCOMPARE(state.AbnormTagTexts[1], QStringLiteral("<b>"));
    QCOMPARE(state.NormTagTexts[15], QStringLiteral("<hr>"));
    // The next opening reads the file again: nothing is kept.
    QVERIFY(settings.ReadAll().value(QStringLiteral("AbnormTags"), QStringLiteral("Tag1")) == "<b>");
    settings.WriteSetting(AbnormTagKeys, 1, QStringLiteral("<i>"));
    QCOMPARE(opensDuring(settings.SettingsPath, [&] { window->Form_Load(); }), 1);
    QCOMPARE(state.AbnormTagTexts[1], QStringLiteral("<i>"));
}

void TestOneReadPerOperation::historyReadsTheFileOnce()
{
    SettingsFileHistory store(settings);
    HistoryLists lists;
    QCOMPARE(opensDuring(settings.SettingsPath, [&] { lists = LoadHistory(store); }), 1);
    QCOMPARE(lists[0].value(0), QStringLiteral("http://one"));
    // Outside a load every read is a read of the file.
    settings.WriteSetting(ServerHistoryKeys, 0, QStringLiteral("http://two"));
    QCOMPARE(store.ReadSetting(ServerHistoryKeys, 0), QStringLiteral("http://two"));
    QCOMPARE(opensDuring(settings.SettingsPath, [&] { lists = LoadHistory(store); }), 1);
    QCOMPARE(lists[0].value(0), QStringLiteral("http://two"));
}

void TestOneReadPerOperation::displaySettingsReadTheFileOnce()
{
    DisplaySettings display;
    QCOMPARE(opensDuring(settings.SettingsPath, [&] { LoadDisplaySettings(display, settings); }), 1);
    QCOMPARE(display.SizeSetting, QStringLiteral("12"));
    QCOMPARE(display.StatusBarSetting, QStringLiteral("0"));
    QCOMPARE(display.FileAmtSetting, QStringLiteral("4"));
}

void TestOneReadPerOperation::optionsReadTheFileOnce()
{
    DisplaySettings display;
    std::unique_ptr<OptionsDialog> dialog;
    QCOMPARE(opensDuring(settings.SettingsPath,
                         [&] { dialog = std::make_unique<OptionsDialog>(settings, display); }),
             1);
    QCOMPARE(display.BoldSetting, QStringLiteral("1"));
}

void TestOneReadPerOperation::snapshotAnswersAsSingleReadsDo_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("repeated and odd-case sections")
        << QByteArray("[a]\nk=1\n[A]\nk=2\n[b]\nK=3\n[ a ]\nx=4\n");
    QTest::newRow("keys before any section") << QByteArray("k=0\n[a]\nk=1\n");
    static const char utf16[] = "\xFF\xFE[\0a\0]\0\n\0k\0=\0"
                                "5\0\n\0";
    QTest::newRow("utf-16") << QByteArray(utf16, sizeof utf16 - 1);
    QTest::newRow("empty") << QByteArray();
}

void TestOneReadPerOperation::snapshotAnswersAsSingleReadsDo()
{
    QFETCH(QByteArray, file);
    const QString path = dir->filePath(QStringLiteral("cases.ini"));
    QVERIFY(testing::writeFileBytes(path, file));
    const ProfileSnapshot snapshot(path);
    for (const QString section : {"a", "A", " a ", "b", "B", "", "c"})
        for (const QString key : {"k", "K", "x", "y"})
            QCOMPARE(snapshot.value(section, key), ReadProfileString(section, key, path));
}

QTEST_MAIN(TestOneReadPerOperation)
#include "tst_onereadperoperation.moc"
