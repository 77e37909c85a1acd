// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of documents read from pipes: a pipe whose writer stays open without writing, and one
// that never ends. The program answers events all the while, Cancel opens nothing, and an
// endless pipe stops at the limit with a message and opens nothing.
#include "documents/window/documentwindow.h"
#include "documents/files/fileio.h"
#include "documents/files/fileops.h"
#include "../support/modalanswer.h"
#include "../support/scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QMdiArea>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace quillet;

class TestPipes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void idlePipeLeavesTheProgramAnsweringAndCancelOpensNothing();
    void endlessPipeStopsAtTheLimitAndOpensNothing();
    void pipeThatEndsOpensItsText();

private:
    // Writes chunk into the pipe over and over on a thread of its own, total bytes (-1: until
    // the test ends; an empty chunk: never a byte).
    void startWriter(const QByteArray &chunk, qint64 total);

    std::unique_ptr<QTemporaryDir> dir;
    QString fifo;
    std::unique_ptr<AppState> state;
    std::unique_ptr<MainWindow> window;
    testing::ScriptedDialogs *dialogs = nullptr;
    std::thread writer;
    std::atomic<bool> stop{false};
};

void TestPipes::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    ::signal(SIGPIPE, SIG_IGN);
}

void TestPipes::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    fifo = dir->filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    state = std::make_unique<AppState>();
    state->settings.SettingsPath = dir->filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<testing::ScriptedDialogs>();
    dialogs = scripted.get();
    window = std::make_unique<MainWindow>(*state, std::move(scripted));
    window->show();
    stop = false;
}

void TestPipes::cleanup()
{
    stop = true;
    if (writer.joinable())
        writer.join();
    setDocumentSizeLimit(0);
    window.reset();
    state.reset();
    dir.reset();
}

void TestPipes::startWriter(const QByteArray &chunk, qint64 total)
{
    // Open before the program opens it, so that the program finds a writer there.
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(fd >= 0);
    writer = std::thread([this, fd, chunk, total] {
        qint64 written = 0;
        while (!stop && (total < 0 || written < total)) {
            const ssize_t n = chunk.isEmpty() ? -1 : ::write(fd, chunk.constData(), size_t(chunk.size()));
            if (n > 0)
                written += n;
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A pipe's bytes go with its last open end: the writer's end stays until the program
        // has opened its own (another descriptor of this process names the pipe), or 10 s.
        const QByteArray target = QFile::encodeName(QFileInfo(fifo).canonicalFilePath());
        for (int wait = 0; !stop && wait < 10000; ++wait) {
            int ends = 0;
            for (const QFileInfo &entry : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files))
                if (QFile::encodeName(entry.symLinkTarget()) == target)
                    ++ends;
            if (ends >= 2)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::close(fd);
    });
}

void TestPipes::idlePipeLeavesTheProgramAnsweringAndCancelOpensNothing()
{
    startWriter(QByteArray(), -1); // open, and never a byte
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(20);
    bool progressSeen = false;
    int ticksWhenSeen = 0;
    const testing::ModalAnswer<QProgressDialog> answer([&](QProgressDialog &dialog) {
        progressSeen = true;
        ticksWhenSeen = ticks;
        // Still answering with the dialog up, then the user cancels.
        QTimer::singleShot(200, &dialog, [progress = &dialog] {
            const auto buttons = progress->findChildren<QPushButton *>();
            QVERIFY(!buttons.isEmpty());
            buttons.first()->click();
        });
    });
    DocumentWindow *doc = window->fileCommands().LoadDocument(fifo);
    QVERIFY(progressSeen);
    QVERIFY(ticksWhenSeen > 0); // events were handled before the dialog showed
    QVERIFY(ticks > ticksWhenSeen);
    QVERIFY(!doc);
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(dialogs->limits.isEmpty());
}

void TestPipes::endlessPipeStopsAtTheLimitAndOpensNothing()
{
    setDocumentSizeLimit(8 * 1024 * 1024);
    startWriter(QByteArray(64 * 1024, 'y'), -1); // as `yes` would
    int ticks = 0;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&ticks] { ++ticks; });
    clock.start(0);
    DocumentWindow *doc = window->fileCommands().LoadDocument(fifo);
    QVERIFY(!doc);
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());
    QCOMPARE(dialogs->limits.size(), 1);
    QVERIFY2(dialogs->limits.first().contains(QLatin1String("was not opened")),
             qPrintable(dialogs->limits.first()));
    QVERIFY(ticks > 0); // events were handled during the read
}

void TestPipes::pipeThatEndsOpensItsText()
{
    startWriter(QByteArray("<p>piped</p>\n"), 13 * 1000);
    DocumentWindow *doc = window->fileCommands().LoadDocument(fifo);
    QVERIFY(doc);
    QCOMPARE(doc->text().size(), 13 * 1000);
    QVERIFY(doc->text().startsWith(QLatin1String("<p>piped</p>\n<p>")));
    QCOMPARE(doc->windowTitle(), fifo);
}

QTEST_MAIN(TestPipes)
#include "tst_pipes.moc"
