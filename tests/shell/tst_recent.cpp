// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recent Documents: the list of the files last loaded or saved (newest first, bounded, kept
// in the data folder and never in the settings file), and the Ctrl+Shift+O list that filters
// as the user types, opens the chosen file as Load File does and skips files that are gone.
#include "documents/files/recentfiles.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/recentdialog.h"
#include "../support/filebytes.h"
#include "../support/unprivileged.h"
#include "../support/modalanswer.h"
#include "../support/scripteddialogs.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;

class TestRecent : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void listKeepsNewestFirst_data();
    void listKeepsNewestFirst();
    void strangeNamesComeBackWhole();
    void damagedOrForeignLinesAreSkipped();
    void unwritableFolderKeepsTheList();
    void loadAndSaveAreRemembered();
    void chosenFileOpensAsLoadFile();
    void filterNarrowsAndMissingFilesAreSkipped();

private:
    QString path(const QString &name) const { return dir_->filePath(name); }
    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString p = path(name);
        return testing::writeFileBytes(p, bytes) ? p : QString();
    }
    QStringList captions() const
    {
        QStringList out;
        for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
            out << sub->widget()->windowTitle();
        return out;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppState> state_;
    testing::ScriptedDialogs *dialogs_ = nullptr;
    std::unique_ptr<MainWindow> window_;
};

void TestRecent::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = path(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<testing::ScriptedDialogs>();
    dialogs_ = scripted.get();
    dialogs_->dir = dir_->path();
    window_ = std::make_unique<MainWindow>(*state_, std::move(scripted));
    window_->recentFiles() = RecentFiles(path(QStringLiteral("data/recent")));
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestRecent::cleanup()
{
    window_.reset();
    state_.reset();
    dir_.reset();
}

void TestRecent::listKeepsNewestFirst_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("newest first") << QStringList{"/a", "/b", "/c"} << QStringList{"/c", "/b", "/a"};
    QTest::newRow("a file used again moves to the head, once")
        << QStringList{"/a", "/b", "/a"} << QStringList{"/a", "/b"};
    QStringList many, last20;
    for (int i = 0; i < 25; ++i)
        many << QStringLiteral("/f%1.html").arg(i);
    for (int i = 24; i >= 5; --i)
        last20 << QStringLiteral("/f%1.html").arg(i);
    QTest::newRow("twenty at most, the oldest drop off") << many << last20;
}

void TestRecent::listKeepsNewestFirst()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    RecentFiles recent(path(QStringLiteral("data/recent")));
    for (const QString &p : added)
        QVERIFY(recent.add(p));
    QCOMPARE(recent.paths(), expected);
    // Another reader of the same file sees the same list: nothing is kept only in memory.
    QCOMPARE(RecentFiles(recent.file()).paths(), expected);
    QCOMPARE(testing::fileMode(path(QStringLiteral("data"))), 0700);
}

void TestRecent::strangeNamesComeBackWhole()
{
    RecentFiles recent(path(QStringLiteral("recent")));
    const QStringList names{QStringLiteral("/a b/line\nend.html"), QStringLiteral("/100% caf\u00e9.htm"),
                            QStringLiteral("/tab\there\r.html")};
    for (const QString &n : names)
        QVERIFY(recent.add(n));
    QCOMPARE(recent.paths(), QStringList({names[2], names[1], names[0]}));
}

void TestRecent::damagedOrForeignLinesAreSkipped()
{
    const QString list = file(QStringLiteral("recent"), "relative/name\n\n/good.html\n/good.html\n%2Fencoded.html\n");
    QCOMPARE(RecentFiles(list).paths(), QStringList({"/good.html", "/encoded.html"}));
    // Something else entirely (too big to be a list of this program's) is no list.
    const QString big = file(QStringLiteral("big"), QByteArray(2 << 20, '/'));
    QCOMPARE(RecentFiles(big).paths(), QStringList());
    QCOMPARE(RecentFiles(path(QStringLiteral("missing"))).paths(), QStringList());
}

void TestRecent::unwritableFolderKeepsTheList()
{
    // Root writes any folder: the rest runs as a normal user.
    RUN_AS_NOBODY();
    RecentFiles recent(path(QStringLiteral("locked/recent")));
    QVERIFY(recent.add(QStringLiteral("/first.html")));
    const QByteArray folder = QFile::encodeName(path(QStringLiteral("locked")));
    const QByteArray list = QFile::encodeName(recent.file());
    // Writable again at the end, so that the temporary folder can be removed.
    const auto restore = qScopeGuard([&] {
        ::chmod(folder.constData(), 0700);
        ::chmod(list.constData(), 0600);
    });
    QVERIFY(::chmod(list.constData(), 0400) == 0 && ::chmod(folder.constData(), 0500) == 0);
    QVERIFY(!recent.add(QStringLiteral("/second.html")));
    QCOMPARE(recent.paths(), QStringList{"/first.html"});
}

void TestRecent::loadAndSaveAreRemembered()
{
    const QString a = file(QStringLiteral("a.html"), "<p>a</p>\n");
    const QString b = path(QStringLiteral("b.html"));
    QVERIFY(window_->fileCommands().LoadDocument(a));
    // Save As under another name, then Save: the saved name is the newest.
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    dialogs_->answers << QStringLiteral("b.html");
    window_->fileCommands().documentSaveFileAs(*doc);
    QCOMPARE(window_->recentFiles().paths(), QStringList({b, a}));
    window_->fileCommands().documentSaveFile(*doc);
    QCOMPARE(window_->recentFiles().paths(), QStringList({b, a}));
    // A file that could not be opened is not remembered.
    QVERIFY(!window_->fileCommands().LoadDocument(path(QStringLiteral("missing.html"))));
    QCOMPARE(window_->recentFiles().paths(), QStringList({b, a}));
    // The settings file is never written for it.
    QVERIFY(!QFileInfo::exists(state_->settings.SettingsPath));
}

void TestRecent::chosenFileOpensAsLoadFile()
{
    const QString a = file(QStringLiteral("a.html"), "<p>first</p>\r\n");
    const QString b = file(QStringLiteral("b.html"), "<p>second</p>\r\n");
    QVERIFY(window_->recentFiles().add(a));
    QVERIFY(window_->recentFiles().add(b));
    // Enter at once opens the newest.
    {
        const testing::ModalAnswer<RecentDialog> answer([](RecentDialog &d) {
            QTest::keyClick(d.filterField(), Qt::Key_Return);
        });
        QVERIFY(window_->showRecentDocuments());
    }
    QCOMPARE(captions(), QStringList{b});
    QCOMPARE(activeDocument(*window_)->text(), QStringLiteral("<p>second</p>\r\n"));
    // Down, Enter: the one before it.
    {
        const testing::ModalAnswer<RecentDialog> answer([](RecentDialog &d) {
            QTest::keyClick(d.filterField(), Qt::Key_Down);
            QTest::keyClick(d.filterField(), Qt::Key_Return);
        });
        QVERIFY(window_->showRecentDocuments());
    }
    QCOMPARE(captions(), QStringList({b, a}));
    // Escape opens nothing.
    {
        const testing::ModalAnswer<RecentDialog> answer([](RecentDialog &d) {
            QTest::keyClick(d.filterField(), Qt::Key_Escape);
        });
        QVERIFY(!window_->showRecentDocuments());
    }
    QCOMPARE(captions().size(), 2);
}

void TestRecent::filterNarrowsAndMissingFilesAreSkipped()
{
    const QString index = file(QStringLiteral("index.html"), "i");
    const QString gone = path(QStringLiteral("gone-notes.html"));
    const QString notes = file(QStringLiteral("Notes.html"), "n");
    const QString more = file(QStringLiteral("more-notes.html"), "m");
    for (const QString &p : {index, notes, gone, more})
        QVERIFY(window_->recentFiles().add(p));
    RecentDialog dialog(window_->recentFiles().paths());
    QListWidget *list = dialog.list();
    QCOMPARE(list->count(), 4);
    // The missing file is shown, greyed, and never the current one.
    QListWidgetItem *goneItem = list->findItems(gone, Qt::MatchExactly).value(0);
    QVERIFY(goneItem);
    QVERIFY(!(goneItem->flags() & Qt::ItemIsEnabled));
    QCOMPARE(dialog.chosenPath(), more);
    QTest::keyClick(dialog.filterField(), Qt::Key_Down);
    QCOMPARE(dialog.chosenPath(), notes);
    // Typing filters, case-insensitively; the first file that is there is chosen.
    QTest::keyClicks(dialog.filterField(), QStringLiteral("NOTES"));
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            shown << list->item(i)->text();
    QCOMPARE(shown, QStringList({more, gone, notes}));
    dialog.filterField()->clear();
    QTest::keyClicks(dialog.filterField(), QStringLiteral("e-n"));
    QCOMPARE(dialog.chosenPath(), more);
    // Only the missing file left: nothing can be opened.
    dialog.filterField()->setText(QStringLiteral("gone"));
    QCOMPARE(dialog.chosenPath(), QString());
}

QTEST_MAIN(TestRecent)
#include "tst_recent.moc"
