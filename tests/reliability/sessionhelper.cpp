// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A child process for the kill tests of closing, quitting and reopening: the program's main
// window with its recovery journal in DIR/data/recovery and its closed documents beside it,
// doing what the user does, then waiting to be killed:
//   close DIR BYTES behind|current
//                    one document of about BYTES bytes, journaled, then (behind) typed into
//                    again; then its window is closed as Ctrl+W closes it
//   quit DIR BYTES COUNT
//                    COUNT such documents, each typed into after its journal write; then the
//                    quit question, answered Yes
//   reopen DIR BYTES one such document closed (and its entry written), then reopened as
//                    Ctrl+Shift+T reopens it, until its text is whole (a big one goes in in
//                    steps between events)
// Each text is announced as "text N SHA1" (SHA1 of its UTF-8, N the document) for every text
// the document held on the disk or in the window; "go" comes just before the step the test
// kills in, "done" once everything the step writes is written.
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "../support/modalanswer.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextCursor>
#include <QThread>

#include <cstdio>

using namespace quillet;

namespace {

void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void sayText(int n, const DocumentWindow *doc)
{
    say("text " + QByteArray::number(n) + ' ' +
        QCryptographicHash::hash(doc->text().toUtf8(), QCryptographicHash::Sha1).toHex());
}

// A journaled document: its text is in its recovery file; with behind, typed into after that.
DocumentWindow *document(MainWindow &window, int n, qsizetype bytes, bool behind)
{
    window.run(Command::NewFile);
    DocumentWindow *doc = activeDocument(window);
    QString text;
    for (int line = 0; text.size() < bytes; ++line)
        text += QStringLiteral("<p>document %1 line %2 caf\u00e9</p>\r\n").arg(n).arg(line);
    doc->setText(text);
    QTextCursor cursor(doc->txtEdit->document());
    insertPlain(cursor, QStringLiteral("journaled "));
    window.recovery()->writeNow(doc);
    window.recovery()->waitForWrites();
    sayText(n, doc);
    if (behind) {
        cursor.movePosition(QTextCursor::End);
        insertPlain(cursor, QStringLiteral(" typed after"));
        sayText(n, doc);
    }
    return doc;
}

// Lets closed windows go as the event loop would, then waits for every write they started.
void waitForDisk(MainWindow &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.closedStore()->waitForWrites();
    if (window.recovery())
        window.recovery()->waitForWrites();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fputs(
            "usage: sessionhelper close DIR BYTES behind|current | quit DIR BYTES COUNT | reopen DIR BYTES\n",
            stderr);
        return 64;
    }
    const QString what = args[1];
    const QString dir = args[2];
    const qsizetype bytes = args[3].toLongLong();
    AppState state;
    state.settings.SettingsPath = dir + QStringLiteral("/quillet.ini");
    MainWindow window(state);
    window.startRecovery(dir + QStringLiteral("/data/recovery"));
    window.recovery()->setDelay(3600 * 1000);
    window.show();
    QCoreApplication::processEvents();

    if (what == QLatin1String("close")) {
        DocumentWindow *doc = document(window, 1, bytes, args.value(4) != QLatin1String("current"));
        say("go");
        doc->subWindow()->close();
        waitForDisk(window);
    } else if (what == QLatin1String("quit")) {
        const int count = args.value(4).toInt();
        for (int n = 1; n <= count; ++n)
            document(window, n, bytes, true);
        const testing::ModalAnswer<QMessageBox> answer([](QMessageBox &box) {
            say("go");
            testing::pressButton(&box, QStringLiteral("Yes"));
        });
        if (!window.ConfirmQuit())
            return 2;
        waitForDisk(window);
    } else if (what == QLatin1String("reopen")) {
        DocumentWindow *doc = document(window, 1, bytes, true);
        doc->subWindow()->close();
        waitForDisk(window);
        say("go");
        DocumentWindow *back = window.reopenClosed();
        if (!back)
            return 2;
        while (back->loading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        waitForDisk(window);
    } else {
        return 64;
    }
    say("done");
    // Killed from here on, too.
    for (;;)
        QThread::sleep(1);
}
