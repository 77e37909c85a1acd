// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Timings of opening and saving large documents, against a bare QPlainTextEdit and a plain
// write. Each case runs in its own process so that its peak memory is its own.
// Usage: bench_files INPUT_DIR        (runs every case; inputs from bench/tools/gen_html.py)
//        bench_files CASE FILE        (one case: quillet-load, plain-load, oneline,
//                                      plain-oneline, save)
#include "documents/window/documentwindow.h"
#include "documents/files/fileops.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

using namespace quillet;

namespace {

double peakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Lets the window lay out and paint what it shows.
void settle(QWidget *w)
{
    QCoreApplication::processEvents();
    w->repaint();
    QCoreApplication::processEvents();
}

void report(const char *what, double ms)
{
    std::printf("%-34s %9.1f ms   peak %7.1f MiB\n", what, ms, peakMiB());
    std::fflush(stdout);
}

int quilletLoad(const QString &file)
{
    AppState state;
    MainWindow window(state);
    window.resize(1200, 900);
    window.show();
    settle(&window);
    QElapsedTimer t;
    t.start();
    DocumentWindow *doc = window.fileCommands().LoadDocument(file);
    settle(&window);
    report("quillet: load 50 MB and show", double(t.nsecsElapsed()) / 1e6);
    return doc ? 0 : 1;
}

int plainLoad(const QString &file)
{
    QPlainTextEdit edit;
    edit.resize(536, 315);
    edit.show();
    settle(&edit);
    QElapsedTimer t;
    t.start();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    edit.setPlainText(QString::fromUtf8(f.readAll()));
    settle(&edit);
    report("QPlainTextEdit: setPlainText + show", double(t.nsecsElapsed()) / 1e6);
    return 0;
}

int oneLine(const QString &file)
{
    AppState state;
    MainWindow window(state);
    window.resize(1200, 900);
    window.show();
    settle(&window);
    QElapsedTimer t;
    t.start();
    DocumentWindow *doc = window.fileCommands().LoadDocument(file);
    settle(&window);
    report("quillet: open 5 MB single line", double(t.nsecsElapsed()) / 1e6);
    if (!doc)
        return 1;
    doc->txtEdit->setFocus();
    doc->txtEdit->moveCursor(QTextCursor::Start);
    settle(&window);
    for (int i = 0; i < 3; ++i) {
        t.restart();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(doc->txtEdit, &press);
        QApplication::sendEvent(doc->txtEdit, &release);
        settle(&window);
        report("quillet: key stroke in that line", double(t.nsecsElapsed()) / 1e6);
    }
    return 0;
}

int plainOneLine(const QString &file)
{
    QPlainTextEdit edit;
    edit.resize(536, 315);
    edit.show();
    settle(&edit);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    QElapsedTimer t;
    t.start();
    edit.setPlainText(QString::fromUtf8(f.readAll()));
    settle(&edit);
    report("QPlainTextEdit: open 5 MB single line", double(t.nsecsElapsed()) / 1e6);
    edit.setFocus();
    edit.moveCursor(QTextCursor::Start);
    settle(&edit);
    t.restart();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&edit, &press);
    settle(&edit);
    report("QPlainTextEdit: key stroke in it", double(t.nsecsElapsed()) / 1e6);
    return 0;
}

int save(const QString &file)
{
    AppState state;
    MainWindow window(state);
    window.show();
    DocumentWindow *doc = window.fileCommands().LoadDocument(file);
    if (!doc)
        return 1;
    QTemporaryDir dir;
    const QString out = dir.path() + QStringLiteral("/saved.html");
    QFile src(file);
    src.open(QIODevice::ReadOnly);
    const QByteArray bytes = src.readAll();
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        const QString whole = doc->text();
        report("  of which: whole text from the box", double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const QByteArray encoded = encodeDocument(whole, doc->encoding);
        report("  of which: encode", double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const bool ok = SaveDocument(out, doc->text(), doc->encoding);
        report("quillet: Save File 50 MB (text+encode+atomic+fsync)", double(t.nsecsElapsed()) / 1e6);
        if (!ok)
            return 1;
        t.restart();
        QFile plain(dir.path() + QStringLiteral("/plain.html"));
        plain.open(QIODevice::WriteOnly | QIODevice::Truncate);
        plain.write(bytes);
        plain.flush();
        ::fsync(plain.handle());
        plain.close();
        report("plain write + fsync of same bytes", double(t.nsecsElapsed()) / 1e6);
    }
    QFile check(out);
    check.open(QIODevice::ReadOnly);
    std::printf("saved file identical: %s\n", check.readAll() == bytes ? "yes" : "NO");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2) {
        const QString dir = QString::fromLocal8Bit(argv[1]);
        const QString big = dir + QStringLiteral("/bench_50M.html");
        const QString single = dir + QStringLiteral("/bench_5M_oneline.html");
        const QList<QStringList> cases = {
            {"plain-load", big}, {"quillet-load", big},     {"plain-load", big}, {"quillet-load", big},
            {"oneline", single}, {"plain-oneline", single}, {"save", big}};
        int rc = 0;
        for (const QStringList &c : cases) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
            p.start(QString::fromLocal8Bit(argv[0]), c);
            p.waitForFinished(-1);
            rc |= p.exitCode();
        }
        return rc;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s INPUT_DIR | CASE FILE\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString file = QString::fromLocal8Bit(argv[2]);
    if (mode == QLatin1String("quillet-load"))
        return quilletLoad(file);
    if (mode == QLatin1String("plain-load"))
        return plainLoad(file);
    if (mode == QLatin1String("oneline"))
        return oneLine(file);
    if (mode == QLatin1String("plain-oneline"))
        return plainOneLine(file);
    if (mode == QLatin1String("save"))
        return save(file);
    return 2;
}
