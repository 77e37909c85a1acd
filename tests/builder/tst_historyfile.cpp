// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The link history against the real settings file: what "OK" leaves in quillet.ini, what a
// launch loads from it, and the report when the file cannot be written.
#include "builderfixture.h"
#include "../support/filebytes.h"

#include "settings/settingsstore.h"

#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>

using namespace quillet;
using namespace quillet::testing;

class HistoryFileTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void okCreatesTheEighteenKeysInANewFile();
    void okShiftsTheStoredEntries();
    void unwritableFileIsReportedAndTheLinkStillWritten();

private:
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<FakeHost> host;
    SettingsStore settings;
    BuilderResults results;
    std::unique_ptr<TagBuilder> builder;
    QStringList messages; // the texts of the message boxes shown
    std::unique_ptr<ModalAnswer<QMessageBox>> boxes;
};

void HistoryFileTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    host = std::make_unique<FakeHost>();
    settings = SettingsStore{};
    settings.SettingsPath = dir->filePath("quillet.ini");
    results = BuilderResults{};
    builder = std::make_unique<TagBuilder>(*host, settings, results);
    messages.clear();
    boxes = std::make_unique<ModalAnswer<QMessageBox>>(
        [this](QMessageBox &box) {
            messages << box.text();
            box.accept();
        },
        Answer::Every);
}

void HistoryFileTest::cleanup()
{
    boxes.reset();
    builder.reset();
    host.reset();
    dir.reset();
}

void HistoryFileTest::okCreatesTheEighteenKeysInANewFile()
{
    QVERIFY(launch(*builder, BuilderMode::List, [](TagBuilderDialog &d) {
        for (HistoryBox box : HistoryBoxes)
            QCOMPARE(d.historyEntries(box), QStringList({"", "", "", "", "", ""}));
        d.ServerName->setEditText("a");
        d.DirectoryName->setEditText("b");
        d.FileName->setEditText("c");
        ok(d);
    }));
    QVERIFY(messages.isEmpty());
    QStringList want;
    for (HistoryBox box : HistoryBoxes) {
        want << u'[' + HistorySection(box) + u']';
        const QString last = box == HistoryBox::Server ? "a" : box == HistoryBox::Directory ? "b" : "c";
        for (int i = 0; i < HistorySize; ++i)
            want << HistoryKey(box, i) + u'=' + (i == 5 ? last : QString());
    }
    QStringList lines = QString::fromUtf8(fileBytes(settings.SettingsPath))
                            .replace("\r\n", "\n")
                            .split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines, want);
}

void HistoryFileTest::okShiftsTheStoredEntries()
{
    QVERIFY(writeFileBytes(settings.SettingsPath, "[Servernames]\nServer0=x\nServer5=y\n"));
    QVERIFY(launch(*builder, BuilderMode::Link, [](TagBuilderDialog &d) {
        QCOMPARE(d.historyEntries(HistoryBox::Server), QStringList({"x", "", "", "", "", "y"}));
        d.ServerName->setEditText("z");
        ok(d);
    }));
    QStringList saved;
    for (int i = 0; i < HistorySize; ++i)
        saved << settings.ReadSetting(ServerHistoryKeys, i);
    QCOMPARE(saved, QStringList({"", "", "", "", "y", "z"}));
    QCOMPARE(settings.ReadSetting(FileHistoryKeys, 5), QString());
    QVERIFY(fileBytes(settings.SettingsPath).contains("File5="));
}

void HistoryFileTest::unwritableFileIsReportedAndTheLinkStillWritten()
{
    // A settings path inside a directory that does not exist cannot be written, even by root.
    settings.SettingsPath = dir->filePath("missing/quillet.ini");
    DocumentWindow *doc = host->document("Home", 0, 4);
    QVERIFY(launch(*builder, BuilderMode::Link, [](TagBuilderDialog &d) {
        d.ServerName->setEditText("p.html");
        ok(d);
    }));
    QCOMPARE(settings.LastWriteResult, 0);
    QCOMPARE(messages, QStringList{"An error occured while setting options."});
    QCOMPARE(doc->text(), QString("<a href=\"p.html\">Home</a>"));
}

QTEST_MAIN(HistoryFileTest)
#include "tst_historyfile.moc"
