// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What a user feels inside an open document, each beside the same work on a small one (or on
// the plain system call): a tag command, typing at the end, a key stroke in a file that is one
// long line, saving, and the settings writes of the builder's and the options' OK. Every
// iteration includes the repaint that follows (the events are processed to idle), and each
// case reports its slowest iteration as max_ms besides the mean.
#include "documents/documentwindow.h"
#include "documents/fileio.h"
#include "documents/closedstore.h"
#include "documents/fileops.h"
#include "documents/recoveryjournal.h"
#include "platform/textcodec.h"
#include "documents/htmledit.h"
#include "documents/textbuffer.h"
#include "settings/displaysettings.h"
#include "settings/settingsstore.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "tags/selection.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <memory>
#include <unistd.h>

using namespace quillet;

namespace {

struct Inputs {
    QString dir;
    QTemporaryDir scratch;
    AppState state;
    std::unique_ptr<MainWindow> host;
    std::map<QString, DocumentWindow *> documents;

    QByteArray bytes(const QString &name) const
    {
        QFile file(QDir(dir).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "bench_editor: cannot read %s\n", qPrintable(file.fileName()));
            std::exit(2);
        }
        return file.readAll();
    }

    // The document window holding the named input ("1K" is the first lines of the 1 MiB file,
    // about 1 KiB), made once and shown active.
    DocumentWindow *document(const QString &name)
    {
        auto it = documents.find(name);
        if (it == documents.end()) {
            QString text;
            if (name == QLatin1String("1K")) {
                const QString all = QString::fromUtf8(bytes(QStringLiteral("bench_1M.html")));
                text = all.left(all.indexOf(QLatin1String("\r\n"), 1024) + 2);
            } else {
                text = QString::fromUtf8(bytes(name));
            }
            DocumentWindow *doc = NewDocumentWindow(*host, state.display);
            doc->setText(text);
            QApplication::processEvents();
            it = documents.emplace(name, doc).first;
        }
        host->mdiArea()->setActiveSubWindow(it->second->subWindow());
        QApplication::processEvents();
        return it->second;
    }
};

// Counts the paints of a widget, so a case can show that its iterations included them.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Processes events until the widget has painted again: the time a user waits to see a change.
void settle(const PaintCounter &counter)
{
    const int before = counter.paints;
    QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    while (counter.paints == before && waited.elapsed() < 1000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void moveTo(DocumentWindow *doc, int position)
{
    QTextCursor c = doc->txtEdit->textCursor();
    c.setPosition(position);
    doc->txtEdit->setTextCursor(c);
    QApplication::processEvents();
}

void typeKey(QWidget *target, QChar ch)
{
    const int key = ch == u' ' ? Qt::Key_Space : Qt::Key_A + (ch.unicode() - u'a');
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(target, &release);
}

// Runs one timed step per iteration and reports the slowest one besides the mean.
template <typename Step> void timed(benchmark::State &state, Step step)
{
    double slowest = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        step();
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
    }
    state.counters["max_ms"] = slowest * 1e3;
}

void tagBold(benchmark::State &state, Inputs &in, const QString &name)
{
    DocumentWindow *doc = in.document(name);
    const int middle = doc->txtEdit->document()->characterCount() / 2;
    moveTo(doc, middle);
    PaintCounter counter(doc->txtEdit->viewport());
    int step = 0;
    timed(state, [&] {
        // A word a few lines further on each time, as a user moves through the text.
        const int at = std::min(middle + 300 * step++, doc->txtEdit->document()->characterCount() - 8);
        QTextCursor c = doc->txtEdit->textCursor();
        c.setPosition(at);
        c.setPosition(at + 5, QTextCursor::KeepAnchor);
        doc->txtEdit->setTextCursor(c);
        TagBold(*in.host);
        settle(counter);
    });
    state.counters["paints"] = counter.paints;
}

enum class Where { Start, Middle, End };

void typeAt(benchmark::State &state, Inputs &in, const QString &name, Where where)
{
    DocumentWindow *doc = in.document(name);
    const int last = doc->txtEdit->document()->characterCount() - 1;
    moveTo(doc, where == Where::Start ? 0 : where == Where::End ? last : last / 2);
    const QString words = QStringLiteral("lorem ipsum dolor sit amet consectetur adipiscing elit ");
    const int before = doc->txtEdit->document()->characterCount();
    PaintCounter counter(doc->txtEdit->viewport());
    int i = 0;
    int rewraps = 0;
    timed(state, [&] {
        const QTextBlock block = doc->txtEdit->textCursor().block();
        const int lines = block.layout() ? block.layout()->lineCount() : 0;
        typeKey(doc->txtEdit, words.at(i++ % words.size()));
        settle(counter);
        if (block.layout() && block.layout()->lineCount() != lines)
            ++rewraps;
    });
    state.counters["typed"] = doc->txtEdit->document()->characterCount() - before;
    // Key strokes that changed the number of screen lines of their line.
    state.counters["rewraps"] = rewraps;
    state.counters["paints"] = counter.paints;
}

void saveDocument(benchmark::State &state, Inputs &in, const QString &name)
{
    DocumentWindow *doc = in.document(name);
    const QString path = in.scratch.filePath(QStringLiteral("saved.html"));
    bool ok = true;
    // Save File's path: the bytes' checksum is kept for the next save's check of the file.
    FileStamp stamp;
    timed(state, [&] { ok = SaveDocument(path, doc->txtEdit->document(), doc->encoding, &stamp) && ok; });
    // For comparison: a copy of the raw text (the save makes none), the bytes made whole, their write.
    QElapsedTimer t;
    t.start();
    const QString raw = doc->txtEdit->document()->toRawText();
    const double rawMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    const QByteArray bytes = losslessBytes(doc->txtEdit->document(), doc->encoding);
    const double bytesMs = double(t.nsecsElapsed()) / 1e6;
    t.restart();
    ok = writeFileBytes(path, bytes) && ok;
    const double writeMs = double(t.nsecsElapsed()) / 1e6;
    state.counters["raw_ms"] = rawMs;
    state.counters["bytes_ms"] = bytesMs;
    state.counters["write_ms"] = writeMs;
    if (!ok)
        state.SkipWithError("SaveDocument failed");
}

// Closing a window with unsaved text: the text goes into the closed documents. The journal has
// caught up (the typist paused), so its file is moved there rather than written again.
void closeModified(benchmark::State &state, Inputs &in, const QString &name)
{
    AppState appState;
    appState.settings.SettingsPath = in.scratch.filePath(QStringLiteral("close.ini"));
    MainWindow host(appState);
    host.startRecovery(in.scratch.filePath(QStringLiteral("data/recovery")));
    host.show();
    const QString text = QString::fromUtf8(in.bytes(name));
    int moved = 0;
    double slowest = 0;
    for (auto _ : state) {
        DocumentWindow *doc = NewDocumentWindow(host, appState.display);
        doc->setText(text);
        doc->txtEdit->document()->setModified(true);
        host.recovery()->writeNow(doc);
        host.recovery()->waitForWrites();
        QApplication::processEvents();
        const QString journal = host.recovery()->pathOf(doc);
        QPointer<DocumentWindow> gone(doc);
        QElapsedTimer timer;
        timer.start();
        doc->subWindow()->close();
        while (gone) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
        moved += !QFileInfo::exists(journal) && host.closedStore()->entries().size() == 1;
        for (const QString &entry : host.closedStore()->entries())
            QFile::remove(entry);
    }
    state.counters["max_ms"] = slowest * 1e3;
    state.counters["moved"] = moved;
}

void writeAndSync(benchmark::State &state, Inputs &in, const QString &name)
{
    const QByteArray bytes = in.bytes(name);
    const QByteArray path = QFile::encodeName(in.scratch.filePath(QStringLiteral("written.html")));
    timed(state, [&] {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                        ::fsync(fd) == 0;
        if (fd >= 0)
            ::close(fd);
        if (!ok)
            state.SkipWithError("write failed");
    });
}

// A settings file as a user who has used every part of the program has it.
QString fullSettingsFile(Inputs &in)
{
    const QString path = in.scratch.filePath(QStringLiteral("quillet.ini"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        QByteArray ini =
            "[Main]\r\nText Bold=0\r\nText Size=10\r\nToolbar Visible=1\r\nStatus Bar Visible=1\r\n"
            "[Files]\r\nFileAmt=4\r\n";
        for (const char *section : {"NormTags", "AbnormTags"}) {
            ini += QByteArray("[") + section + "]\r\n";
            for (int i = 1; i <= 15; ++i)
                ini += "Tag" + QByteArray::number(i) + "=<span class=\"x" + QByteArray::number(i) +
                       "\"></span>\r\n";
        }
        for (const char *prefix : {"Server", "Dir", "File"}) {
            ini += QByteArray("[") + prefix + "names]\r\n";
            for (int i = 0; i < 6; ++i)
                ini += prefix + QByteArray::number(i) + "=www" + QByteArray::number(i) + ".example.org\r\n";
        }
        file.write(ini);
    }
    return path;
}

void builderWrites(benchmark::State &state, Inputs &in)
{
    SettingsStore store{fullSettingsFile(in)};
    int round = 0;
    timed(state, [&] {
        ++round;
        for (const char *prefix : {"Server", "Dir", "File"})
            for (int i = 0; i < 6; ++i)
                store.WriteSetting(QLatin1String(prefix) + QLatin1String("names"),
                                   QLatin1String(prefix) + QString::number(i),
                                   QStringLiteral("entry%1-%2").arg(round).arg(i));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

void optionsWrites(benchmark::State &state, Inputs &in)
{
    SettingsStore store{fullSettingsFile(in)};
    int round = 0;
    timed(state, [&] {
        const QString flag = QString::number(++round % 2);
        store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Text Bold"), flag);
        store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Text Size"), QStringLiteral("8.75"));
        store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Toolbar Visible"), flag);
        store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Status Bar Visible"), flag);
        store.WriteSetting(QStringLiteral("Files"), QStringLiteral("FileAmt"), QString::number(round));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

void oneWrite(benchmark::State &state, Inputs &in)
{
    SettingsStore store{fullSettingsFile(in)};
    int round = 0;
    timed(state, [&] {
        store.WriteSetting(QStringLiteral("Main"), QStringLiteral("Text Size"), QString::number(++round));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Paint on the next pass of the event loop instead of after the platform's 5 ms frame
    // timer, so each case times the work itself up to the repaint.
    qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    auto in = std::make_unique<Inputs>();
    in->state.settings.SettingsPath = in->scratch.filePath(QStringLiteral("app.ini"));
    in->host = std::make_unique<MainWindow>(in->state);
    in->host->showMaximized();
    in->dir = qEnvironmentVariable("QUILLET_BENCH_INPUTS", QStringLiteral("/tmp/peers-bench-inputs"));

    const QString big = QStringLiteral("bench_50M.html");
    const QString small = QStringLiteral("1K");
    const QString oneLine = QStringLiteral("bench_5M_oneline.html");
    auto reg = [](const char *name, auto fn, int iterations) {
        benchmark::RegisterBenchmark(name, fn)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(iterations);
    };
    Inputs &r = *in;
    reg(
        "tag_bold/1KB", [&](benchmark::State &s) { tagBold(s, r, small); }, 20);
    reg(
        "tag_bold/50MB", [&](benchmark::State &s) { tagBold(s, r, big); }, 20);
    reg(
        "type_at_end/1KB", [&](benchmark::State &s) { typeAt(s, r, small, Where::End); }, 300);
    reg(
        "type_at_end/50MB", [&](benchmark::State &s) { typeAt(s, r, big, Where::End); }, 300);
    reg(
        "type_in_middle/1KB", [&](benchmark::State &s) { typeAt(s, r, small, Where::Middle); }, 300);
    reg(
        "type_in_middle/50MB", [&](benchmark::State &s) { typeAt(s, r, big, Where::Middle); }, 300);
    reg(
        "one_line_key_at_start/5MB", [&](benchmark::State &s) { typeAt(s, r, oneLine, Where::Start); }, 5);
    reg(
        "one_line_key_at_end/5MB", [&](benchmark::State &s) { typeAt(s, r, oneLine, Where::End); }, 5);
    reg(
        "save/50MB", [&](benchmark::State &s) { saveDocument(s, r, big); }, 3);
    reg(
        "close_modified/50MB", [&](benchmark::State &s) { closeModified(s, r, big); }, 3);
    reg(
        "write_fsync/50MB", [&](benchmark::State &s) { writeAndSync(s, r, big); }, 3);
    reg(
        "settings/builder_ok_18_writes", [&](benchmark::State &s) { builderWrites(s, r); }, 10);
    reg(
        "settings/options_ok_5_writes", [&](benchmark::State &s) { optionsWrites(s, r); }, 10);
    reg(
        "settings/one_write", [&](benchmark::State &s) { oneWrite(s, r); }, 10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
