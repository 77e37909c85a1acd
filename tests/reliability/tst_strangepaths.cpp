// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of long and strange paths (spaces, quotes, "$()", backquotes, shell operators,
// line breaks, "%1", a leading dash, 4,000 characters, names that are not UTF-8) through
// Load File, the command line, Save File, Save File As and Help: every path is handled as
// data, the right file is read and written, and nothing in a path is ever run.
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "faultsupport.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/help.h"
#include "shell/mainwindow.h"

#include <QDirIterator>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>

using namespace quillet;

namespace {

// A folder name that runs a command wherever a shell sees it; the command makes a file
// named PWNED in the current folder.
const QStringList StrangeNames = {
    QStringLiteral("with  two spaces.html"),   QStringLiteral("quote\"double'single.html"),
    QStringLiteral("$(touch PWNED).html"),     QStringLiteral("`touch PWNED`.html"),
    QStringLiteral("x;touch PWNED;&|<>.html"), QStringLiteral("-leading-dash.html"),
    QStringLiteral("line\nbreak.html"),        QStringLiteral("star*?[x]{a,b}~.html"),
    QStringLiteral("%1 %2 %n %s.html"),        QStringLiteral("back\\slash.html"),
    QStringLiteral("日本語 Grüße €.html"),     QStringLiteral(" leading and trailing space .html"),
};

// A folder under root whose path is exactly length characters long (names of 150 or fewer).
QString longFolder(const QString &root, int length)
{
    QString path = root;
    while (path.size() < length) {
        const int left = length - int(path.size());
        if (left == 1)
            path += u'd';
        else
            path += u'/' + QString(left > 201 ? 150 : left - 1, u'd');
    }
    QDir().mkpath(path);
    return path;
}

bool nothingRan(const QString &root)
{
    QDirIterator it(root, {QStringLiteral("PWNED")}, QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    return !it.hasNext() && !QFileInfo::exists(QDir::currentPath() + QStringLiteral("/PWNED"));
}

} // namespace

class TestStrangePaths : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void strangePathLoadsAndSaves_data();
    void strangePathLoadsAndSaves();
    void nonUtf8NameIsNeitherOpenedNorOverwritten();
    void pathLongerThanTheSystemAllowsFailsCleanly();
    void helpGetsStrangePathAsOneArgument_data();
    void helpGetsStrangePathAsOneArgument();

private:
    std::unique_ptr<QTemporaryDir> dir;
    QString oldCurrent;
};

void TestStrangePaths::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir->path()); // where a command run by mistake would leave PWNED
}

void TestStrangePaths::cleanup()
{
    QDir::setCurrent(oldCurrent);
    // Everything a test made must go with its folder: nothing is left behind in /tmp.
    QVERIFY2(dir->remove(), qPrintable(dir->path() + QStringLiteral(" could not be removed")));
    dir.reset();
}

void TestStrangePaths::strangePathLoadsAndSaves_data()
{
    QTest::addColumn<QString>("folder"); // relative to the test's folder; "<long>" for 4,000 characters
    QTest::addColumn<QString>("name");
    for (const QString &name : StrangeNames)
        QTest::newRow(
            qPrintable(QStringLiteral("file ") + QString(name).replace(u'\n', QStringLiteral("\\n"))))
            << QString() << name;
    for (const QString &name : StrangeNames)
        QTest::newRow(
            qPrintable(QStringLiteral("folder ") + QString(name).replace(u'\n', QStringLiteral("\\n"))))
            << name << QStringLiteral("doc.html");
    QTest::newRow("path of 4000 characters")
        << QStringLiteral("<long>") << QStringLiteral("doc $(touch PWNED).html");
}

void TestStrangePaths::strangePathLoadsAndSaves()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QString base = dir->path();
    if (folder == QLatin1String("<long>"))
        base = longFolder(base, 4000 - int(name.size()) - 1);
    else if (!folder.isEmpty())
        base += u'/' + folder;
    QVERIFY(QDir().mkpath(base));
    const QString file = base + u'/' + name;
    if (folder == QLatin1String("<long>"))
        QCOMPARE(file.size(), 4000);
    const QByteArray bytes = "<html>\r\n<p>strange path</p>\r\n</html>";
    QVERIFY(faults::writeAll(file, bytes));

    AppState state;
    state.settings.SettingsPath = dir->filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<faults::ScriptedDialogs>();
    faults::ScriptedDialogs *dialogs = scripted.get();
    MainWindow window(state, std::move(scripted));
    window.show();

    // Load File, then Save File back to the caption's path.
    dialogs->answers << file;
    window.run(Command::MainLoadFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    auto *doc = documentOf(window.mdiArea()->subWindowList().first());
    QVERIFY(doc);
    QCOMPARE(doc->windowTitle(), file);
    QCOMPARE(doc->text(), QString::fromUtf8(bytes));
    doc->txtEdit->moveCursor(QTextCursor::End);
    doc->txtEdit->insertPlainText(QStringLiteral("!"));
    window.run(Command::SaveFile);
    QCOMPARE(dialogs->errors, 0);
    QCOMPARE(faults::readAll(file), bytes + '!');

    // Save File As to another strange name in the same folder.
    const QString copy = base + QStringLiteral("/copy ") + name;
    const bool copyFits = QFile::encodeName(copy).size() < 4096;
    dialogs->answers << copy;
    window.run(Command::SaveFileAs);
    if (copyFits) {
        QCOMPARE(dialogs->errors, 0);
        QCOMPARE(doc->windowTitle(), copy);
        QCOMPARE(faults::readAll(copy), bytes + '!');
    } else {
        // Longer than a path may be: the save message, the caption unchanged.
        QCOMPARE(dialogs->errors, 1);
        QCOMPARE(doc->windowTitle(), file);
    }

    // The command line opens the same file.
    window.openFiles({file});
    QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    QCOMPARE(window.mdiArea()->subWindowList().last()->widget()->windowTitle(), file);
    QVERIFY2(nothingRan(dir->path()), "a command in the path was run");
}

void TestStrangePaths::nonUtf8NameIsNeitherOpenedNorOverwritten()
{
    // Qt gives a name that is not UTF-8 as text with U+FFFD in place of the bad bytes, which
    // names another file: opening it finds nothing, saving to it makes that other file.
    const QByteArray raw = QFile::encodeName(dir->path()) + "/bad-\xFF\xFE name.html";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    QVERIFY(fd >= 0);
    // Qt cannot name this file to remove it with the test's folder.
    const auto removeRaw = qScopeGuard([&] { ::unlink(raw.constData()); });
    QCOMPARE(::write(fd, "raw", 3), ssize_t(3));
    ::close(fd);
    const QString decoded = QFile::decodeName(raw);

    AppState state;
    state.settings.SettingsPath = dir->filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<faults::ScriptedDialogs>();
    faults::ScriptedDialogs *dialogs = scripted.get();
    MainWindow window(state, std::move(scripted));
    window.show();
    window.openFiles({decoded});
    dialogs->answers << decoded;
    window.run(Command::MainLoadFile);
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);

    window.run(Command::NewFile);
    auto *doc = documentOf(window.mdiArea()->subWindowList().first());
    doc->txtEdit->setPlainText(QStringLiteral("new"));
    dialogs->answers << decoded;
    window.run(Command::SaveFileAs);
    QCOMPARE(dialogs->errors, 0);
    QCOMPARE(faults::readAll(decoded), QByteArray("new"));
    struct stat st;
    QCOMPARE(::stat(raw.constData(), &st), 0);
    QCOMPARE(qint64(st.st_size), qint64(3)); // the file with the raw name is untouched
}

void TestStrangePaths::pathLongerThanTheSystemAllowsFailsCleanly()
{
    // 4,000 characters of two bytes each: more than a path may hold.
    const QString file = dir->path() + u'/' + QString(4000 - dir->path().size() - 1, u'é');
    QVERIFY(QFile::encodeName(file).size() > 4096);
    AppState state;
    state.settings.SettingsPath = dir->filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<faults::ScriptedDialogs>();
    faults::ScriptedDialogs *dialogs = scripted.get();
    MainWindow window(state, std::move(scripted));
    window.show();
    window.openFiles({file});
    QCOMPARE(window.mdiArea()->subWindowList().size(), 0);
    window.run(Command::NewFile);
    auto *doc = documentOf(window.mdiArea()->subWindowList().first());
    const QString caption = doc->windowTitle();
    dialogs->answers << file;
    window.run(Command::SaveFileAs);
    QCOMPARE(dialogs->errors, 1);
    QCOMPARE(doc->windowTitle(), caption);
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

void TestStrangePaths::helpGetsStrangePathAsOneArgument_data()
{
    QTest::addColumn<QString>("folder");
    for (const QString &name : StrangeNames)
        QTest::newRow(qPrintable(QString(name).replace(u'\n', QStringLiteral("\\n")))) << name;
    QTest::newRow("path of 4000 characters") << QStringLiteral("<long>");
}

void TestStrangePaths::helpGetsStrangePathAsOneArgument()
{
    QFETCH(QString, folder);
    // The program's folder, which holds the help file, and a stand-in viewer that records its
    // arguments, itself in a folder with a strange name.
    const QString programDir =
        folder == QLatin1String("<long>") ? longFolder(dir->path(), 4000 - 12) : dir->path() + u'/' + folder;
    QVERIFY(QDir().mkpath(programDir));
    QVERIFY(faults::writeAll(programDir + QStringLiteral("/quillet.hlp"), "help"));
    const QString viewerDir = dir->path() + QStringLiteral("/viewer $(touch PWNED) 'q' \"d\"");
    QVERIFY(QDir().mkpath(viewerDir));
    const QString viewer = viewerDir + QStringLiteral("/show help;touch PWNED");
    QVERIFY(faults::writeAll(
        viewer, "#!/bin/sh\n"
                "for a; do printf '%s' \"$a\"; printf '\\0'; done > \"$QUILLET_TEST_RECORD.part\"\n"
                "mv \"$QUILLET_TEST_RECORD.part\" \"$QUILLET_TEST_RECORD\"\n"));
    QVERIFY(faults::setMode(viewer, 0755));
    const QString record = dir->filePath(QStringLiteral("argv"));
    qputenv("QUILLET_TEST_RECORD", QFile::encodeName(record));
    qputenv(HelpViewerVariable, QFile::encodeName(viewer));

    AppState state;
    state.programDir = programDir;
    QStringList reports;
    QVERIFY(showHelp(state, nullptr, [&](QWidget *, const QString &m) { reports << m; }));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 20000);
    qunsetenv(HelpViewerVariable);
    QByteArray args = faults::readAll(record);
    QVERIFY(args.endsWith('\0'));
    args.chop(1);
    QCOMPARE(QList<QByteArray>(args.split('\0')),
             QList<QByteArray>{QFile::encodeName(programDir + QStringLiteral("/quillet.hlp"))});
    QVERIFY(reports.isEmpty());
    QVERIFY2(nothingRan(dir->path()), "a command in the path was run");
}

QTEST_MAIN(TestStrangePaths)
#include "tst_strangepaths.moc"
