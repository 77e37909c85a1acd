// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What a user feels inside an open document, each beside the same work on a small one (or on
// the plain system call): a tag command, typing at the end, a key stroke in a file that is one
// long line, saving, and the settings writes of the builder's and the options' OK. Every
// iteration includes the repaint that follows (the events are processed to idle), and each
// case reports its slowest iteration as max_ms besides the mean.
#include "customtags/customtagswindow.h"
#include "documents/check/htmlcheck.h"
#include "documents/window/documentwindow.h"
#include "documents/window/findbar.h"
#include "documents/files/fileio.h"
#include "documents/files/fileops.h"
#include "documents/text/indent.h"
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoveryjournal.h"
#include "platform/textcodec.h"
#include "documents/window/htmledit.h"
#include "documents/window/typingaids.h"
#include "documents/text/documentscan.h"
#include "documents/text/textbuffer.h"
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
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QEventLoop>
#include <QTimer>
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

    // The 50 MiB input with exactly `matches` matches of findText (the rest spelt otherwise),
    // in a document window of its own and in a bare QPlainTextEdit of the same size.
    static constexpr int matches = 100000;
    static constexpr const char *findText = "class=\"";
    QString findInput;
    DocumentWindow *findDocument = nullptr;
    std::unique_ptr<QPlainTextEdit> bare;

    bool makeFindInputs(const QString &name)
    {
        if (findDocument)
            return true;
        QString text = QString::fromUtf8(bytes(name));
        const QString find = QString::fromLatin1(findText);
        qsizetype at = 0;
        int count = 0;
        while ((at = text.indexOf(find, at, Qt::CaseInsensitive)) >= 0) {
            if (++count > matches)
                text[at + 4] = u'z'; // "clazz" is no match
            at += find.size();
        }
        if (count < matches)
            return false;
        findInput = text;
        findDocument = NewDocumentWindow(*host, state.display);
        findDocument->setText(text);
        host->mdiArea()->setActiveSubWindow(findDocument->subWindow());
        bare = std::make_unique<QPlainTextEdit>();
        bare->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        bare->resize(findDocument->txtEdit->size());
        bare->setPlainText(text);
        bare->show();
        QApplication::processEvents();
        return true;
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
    const int key = ch == u' ' ? Qt::Key_Space
                    : ch == u'<' ? Qt::Key_Less
                    : ch == u'/' ? Qt::Key_Slash
                                 : Qt::Key_A + (ch.unicode() - u'a');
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
        PutFixedTag(*in.host, FixedTag::Bold);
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

// Where typing HTML is timed: before the last "</body>" (with an element open there), else the
// end of the text.
int placeForTags(DocumentWindow *doc)
{
    QTextDocument *text = doc->txtEdit->document();
    const QTextCursor body = text->find(QStringLiteral("</body>"), text->characterCount() - 1,
                                        QTextDocument::FindBackward);
    return body.isNull() ? text->characterCount() - 1 : body.selectionStart();
}

// Takes away what an iteration typed from position on, untimed, so that every one types the same.
void takeBack(DocumentWindow *doc, int position, int length)
{
    QTextCursor c(doc->txtEdit->document());
    c.setPosition(position);
    c.setPosition(position + length, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    moveTo(doc, position);
}

// "<" then "/" near the end of the document: the "/" is timed, with the closing tag it adds and
// the repaint. Warm: the state toward the caret was read while the caret stood there (as it is
// between the keys a user types); cold: everything the index kept is forgotten before each
// "/", so the whole text before the caret is read again.
void closeTagNearEnd(benchmark::State &state, Inputs &in, const QString &name, bool cold)
{
    DocumentWindow *doc = in.document(name);
    const int at = placeForTags(doc);
    moveTo(doc, at);
    HtmlScanIndex &index = DocumentScan::of(doc->txtEdit->document()).index();
    QElapsedTimer waited;
    waited.start();
    while (index.frontier() < at && waited.elapsed() < 20000)
        QApplication::processEvents();
    PaintCounter counter(doc->txtEdit->viewport());
    int added = 0;
    for (auto _ : state) {
        typeKey(doc->txtEdit, u'<');
        settle(counter);
        if (cold)
            index.changed(0);
        QElapsedTimer timer;
        timer.start();
        typeKey(doc->txtEdit, u'/');
        settle(counter);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        const int typed = doc->txtEdit->textCursor().position() - at;
        added = typed - 2;
        takeBack(doc, at, typed);
    }
    // The characters "</" was closed with (the name and '>'); 0 would mean nothing was open.
    state.counters["added"] = added;
    state.counters["paints"] = counter.paints;
}

// "<" then "d" near the end: the "d" is timed, up to the completion list shown and painted.
void completionNearEnd(benchmark::State &state, Inputs &in, const QString &name)
{
    DocumentWindow *doc = in.document(name);
    const int at = placeForTags(doc);
    moveTo(doc, at);
    HtmlScanIndex &index = DocumentScan::of(doc->txtEdit->document()).index();
    QElapsedTimer waited;
    waited.start();
    while (index.frontier() < at && waited.elapsed() < 20000)
        QApplication::processEvents();
    PaintCounter counter(doc->txtEdit->viewport());
    int shown = 0;
    for (auto _ : state) {
        typeKey(doc->txtEdit, u'<');
        settle(counter);
        QElapsedTimer timer;
        timer.start();
        typeKey(doc->txtEdit, u'd');
        settle(counter);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        shown += doc->txtEdit->typingAids()->listShown() ? 1 : 0;
        doc->txtEdit->typingAids()->closeList();
        takeBack(doc, at, 2);
    }
    state.counters["lists_shown"] = shown;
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

// Closing a window with unsaved text: the text goes into the closed documents. When the journal
// has caught up (the typist paused), its file is moved there rather than written again; when
// not (closed right after a key), the text is written.
void closeModified(benchmark::State &state, Inputs &in, const QString &name, bool journaled)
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
        if (journaled) {
            host.recovery()->writeNow(doc);
            host.recovery()->waitForWrites();
        }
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
        moved += journaled && !QFileInfo::exists(journal) && host.closedStore()->entries().size() == 1;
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
        for (const NumberedSettingKeys<QString> &keys : {ServerHistoryKeys, DirHistoryKeys, FileHistoryKeys})
            for (int i = 0; i < HistoryLength; ++i)
                store.WriteSetting(keys, i, QStringLiteral("entry%1-%2").arg(round).arg(i));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

void optionsWrites(benchmark::State &state, Inputs &in)
{
    SettingsStore store{fullSettingsFile(in)};
    int round = 0;
    timed(state, [&] {
        const QString flag = QString::number(++round % 2);
        store.WriteSetting(TextBoldKey, flag);
        store.WriteSetting(TextSizeKey, QStringLiteral("8.75"));
        store.WriteSetting(ToolbarVisibleKey, flag);
        store.WriteSetting(StatusBarVisibleKey, flag);
        store.WriteSetting(FileAmtKey, QString::number(round));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

// A settings file of a million sections, the custom tags at its end.
QString millionSectionsFile(Inputs &in)
{
    const QString path = in.scratch.filePath(QStringLiteral("million.ini"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        QByteArray ini;
        ini.reserve(20 * 1000 * 1000);
        for (int i = 0; i < 1000 * 1000; ++i)
            ini += "[Section" + QByteArray::number(i) + "]\r\nKey=" + QByteArray::number(i) + "\r\n";
        for (const char *section : {"NormTags", "AbnormTags"}) {
            ini += QByteArray("[") + section + "]\r\n";
            for (int i = 1; i <= 15; ++i)
                ini += "Tag" + QByteArray::number(i) + "=<em>\r\n";
        }
        file.write(ini);
    }
    return path;
}

// Opening the custom tags window: its thirty tag keys read from the settings file.
void customTagsWindowMillion(benchmark::State &state, Inputs &in)
{
    SettingsStore store{millionSectionsFile(in)};
    CustomTagState tags;
    timed(state, [&] {
        CustomTagsWindow window(*in.host, store, tags, [](QWidget *, const QString &) {});
        benchmark::DoNotOptimize(window.AbNormTag);
    });
}

void oneReadMillion(benchmark::State &state, Inputs &in)
{
    SettingsStore store{millionSectionsFile(in)};
    timed(state, [&] {
        benchmark::DoNotOptimize(store.ReadSetting(NormTagKeys, 15));
    });
}

void oneWrite(benchmark::State &state, Inputs &in)
{
    SettingsStore store{fullSettingsFile(in)};
    int round = 0;
    timed(state, [&] {
        store.WriteSetting(TextSizeKey, QString::number(++round));
    });
    state.counters["last_write"] = store.LastWriteResult;
}

// Replace All of 100,000 matches in 50 MB through the find bar (one undo step), each run
// undone untimed afterwards.
void replaceAllFindBar(benchmark::State &state, Inputs &in, const QString &name)
{
    if (!in.makeFindInputs(name)) {
        state.SkipWithError("too few matches in the input");
        return;
    }
    DocumentWindow *doc = in.findDocument;
    in.host->mdiArea()->setActiveSubWindow(doc->subWindow());
    doc->openReplaceBar();
    FindBar *bar = doc->findBar();
    bar->findField->setText(QString::fromLatin1(Inputs::findText));
    bar->replaceField->setText(QStringLiteral("klass=\""));
    QApplication::processEvents();
    PaintCounter counter(doc->txtEdit->viewport());
    int replaced = 0;
    bool same = true;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        replaced = bar->replaceAll();
        settle(counter);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        doc->txtEdit->document()->undo();
        QApplication::processEvents();
    }
    same = doc->text() == in.findInput;
    state.counters["replaced"] = replaced;
    if (replaced != Inputs::matches || !same)
        state.SkipWithError("Replace All did not replace every match, or undo did not restore the text");
}

// The same with QTextDocument::find and QTextCursor::insertText in a bare QPlainTextEdit.
void replaceAllBare(benchmark::State &state, Inputs &in, const QString &name)
{
    if (!in.makeFindInputs(name)) {
        state.SkipWithError("too few matches in the input");
        return;
    }
    QTextDocument *doc = in.bare->document();
    PaintCounter counter(in.bare->viewport());
    const QString find = QString::fromLatin1(Inputs::findText);
    int replaced = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        replaced = 0;
        QTextCursor edit(doc);
        edit.beginEditBlock();
        for (QTextCursor c = doc->find(find); !c.isNull(); c = doc->find(find, c)) {
            c.insertText(QStringLiteral("klass=\""));
            ++replaced;
        }
        edit.endEditBlock();
        settle(counter);
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        doc->undo();
        QApplication::processEvents();
    }
    state.counters["replaced"] = replaced;
}

// F3 for a text that is nowhere in 50 MB, from the start: after an edit (the bar makes its
// copy of the text again) and right after another search (warm_ms).
void findNothingFindBar(benchmark::State &state, Inputs &in, const QString &name)
{
    if (!in.makeFindInputs(name)) {
        state.SkipWithError("too few matches in the input");
        return;
    }
    DocumentWindow *doc = in.findDocument;
    in.host->mdiArea()->setActiveSubWindow(doc->subWindow());
    doc->openFindBar();
    FindBar *bar = doc->findBar();
    bar->findField->setText(QStringLiteral("zqxjv"));
    double warm = 0;
    bool found = false;
    for (auto _ : state) {
        // An edit undone: the text is the same, the document's revision is not.
        QTextCursor c(doc->txtEdit->document());
        c.insertText(QStringLiteral("x"));
        doc->txtEdit->document()->undo();
        moveTo(doc, 0);
        QElapsedTimer timer;
        timer.start();
        found = bar->findNext() || found;
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        timer.restart();
        found = bar->findNext() || found;
        warm = std::max(warm, double(timer.nsecsElapsed()) / 1e6);
    }
    state.counters["warm_ms"] = warm;
    if (found)
        state.SkipWithError("found what is not there");
}

void findNothingBare(benchmark::State &state, Inputs &in, const QString &name)
{
    if (!in.makeFindInputs(name)) {
        state.SkipWithError("too few matches in the input");
        return;
    }
    QTextDocument *doc = in.bare->document();
    bool found = false;
    timed(state, [&] { found = !doc->find(QStringLiteral("zqxjv"), QTextCursor(doc)).isNull() || found; });
    if (found)
        state.SkipWithError("found what is not there");
}

// Typing into the search field of a 50 MB document: each key stroke up to the field's repaint
// (the search waits for a pause). stall_ms: the longest the event loop was busy while the
// search that follows a pause ran (it runs on a thread of its own; the bar's copy of the text
// is made on the user's thread after an edit).
void typeInFindField(benchmark::State &state, Inputs &in, const QString &name)
{
    if (!in.makeFindInputs(name)) {
        state.SkipWithError("too few matches in the input");
        return;
    }
    DocumentWindow *doc = in.findDocument;
    in.host->mdiArea()->setActiveSubWindow(doc->subWindow());
    doc->openFindBar();
    FindBar *bar = doc->findBar();
    bar->findField->clear();
    QApplication::processEvents();
    PaintCounter counter(bar->findField);
    const QString letters = QStringLiteral("qzqzqzqzqzqzqzqzqzqz");
    int i = 0;
    timed(state, [&] {
        typeKey(bar->findField, letters.at(i++ % letters.size()));
        settle(counter);
    });
    // One search after the pause, with an edit before it, watched by a 1 ms heartbeat.
    QTextCursor c(doc->txtEdit->document());
    c.insertText(QStringLiteral("x"));
    doc->txtEdit->document()->undo();
    QEventLoop searched;
    QObject::connect(bar, &FindBar::searchedAsTyped, &searched, &QEventLoop::quit);
    QTimer::singleShot(10000, &searched, &QEventLoop::quit);
    QElapsedTimer beat;
    double stall = 0;
    QTimer heart;
    heart.setInterval(1);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        stall = std::max(stall, double(beat.nsecsElapsed()) / 1e6);
        beat.restart();
    });
    typeKey(bar->findField, u'q');
    QElapsedTimer untilSearch;
    untilSearch.start();
    beat.start();
    heart.start();
    searched.exec();
    heart.stop();
    state.counters["stall_ms"] = stall;
    state.counters["result_ms"] = double(untilSearch.nsecsElapsed()) / 1e6;
}

// Tab over 10,000 selected lines from the middle of a document (each of them indented by the
// document's unit, in one undo step), or one plain key typed at the start of the same lines
// without a selection; each press undone untimed afterwards. `added` is the number of
// characters the last press put in.
void tabOnLines(benchmark::State &state, Inputs &in, const QString &name, bool tab)
{
    constexpr int lines = 10000;
    DocumentWindow *doc = in.document(name);
    QTextDocument *text = doc->txtEdit->document();
    const int firstLine = text->blockCount() / 2;
    if (text->blockCount() < firstLine + lines + 1) {
        state.SkipWithError("too few lines in the input");
        return;
    }
    PaintCounter counter(doc->txtEdit->viewport());
    int added = 0;
    bool undone = true;
    double slowest = 0;
    for (auto _ : state) {
        const int start = text->findBlockByNumber(firstLine).position();
        QTextCursor c = doc->txtEdit->textCursor();
        c.setPosition(start);
        // To the start of the line after the last: that line is not touched.
        if (tab)
            c.setPosition(text->findBlockByNumber(firstLine + lines).position(), QTextCursor::KeepAnchor);
        doc->txtEdit->setTextCursor(c);
        settle(counter);
        const int before = text->characterCount();
        const QString lineBefore = text->findBlockByNumber(firstLine).text();
        QElapsedTimer timer;
        timer.start();
        if (tab) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(doc->txtEdit, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
            QApplication::sendEvent(doc->txtEdit, &release);
        } else {
            typeKey(doc->txtEdit, u'a');
        }
        settle(counter);
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        slowest = std::max(slowest, seconds);
        state.SetIterationTime(seconds);
        added = text->characterCount() - before;
        text->undo();
        QApplication::processEvents();
        undone = undone && text->characterCount() == before &&
                 text->findBlockByNumber(firstLine).text() == lineBefore;
    }
    state.counters["added"] = added;
    state.counters["max_ms"] = slowest * 1e3;
    // Of which finding the document's unit of indentation, a pass over all of its text.
    QElapsedTimer unitTimer;
    unitTimer.start();
    benchmark::DoNotOptimize(indentUnit(text));
    state.counters["unit_ms"] = double(unitTimer.nsecsElapsed()) / 1e6;
    if (!undone || (tab ? added < lines : added != 1))
        state.SkipWithError(tab ? "Tab did not indent every line, or undo did not take it back"
                                : "the key did not type one character, or undo did not take it back");
}

// The memory the process holds now, in KiB.
long residentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

// The HTML check of a page (the program's whole check: the copy made ready, Tidy, the rules,
// the places in the document) beside the bare library call on the same bytes; resident_mb is
// what the process holds after the last check beyond what it held before the first.
void checkPage(benchmark::State &state, Inputs &in, const QString &name, bool bare)
{
    QString lines = decodeDocument(in.bytes(name)).text;
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const CheckCopy copy = CheckCopy::fromLines(lines);
    const QByteArray utf8 = checkerInput(copy);
    const long before = residentKb();
    long after = before;
    size_t problems = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        problems = bare ? size_t(bareTidyCheck(utf8)) : checkHtml(copy).size();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        after = residentKb();
    }
    state.counters["problems"] = double(problems);
    state.counters["resident_mb"] = double(after - before) / 1024.0;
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
        "close_tag_near_end/1KB", [&](benchmark::State &s) { closeTagNearEnd(s, r, small, false); }, 50);
    reg(
        "close_tag_near_end/50MB", [&](benchmark::State &s) { closeTagNearEnd(s, r, big, false); }, 50);
    reg(
        "close_tag_near_end_cold/50MB", [&](benchmark::State &s) { closeTagNearEnd(s, r, big, true); }, 5);
    reg(
        "completion_list_near_end/1KB", [&](benchmark::State &s) { completionNearEnd(s, r, small); }, 50);
    reg(
        "completion_list_near_end/50MB", [&](benchmark::State &s) { completionNearEnd(s, r, big); }, 50);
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
        "close_modified/50MB", [&](benchmark::State &s) { closeModified(s, r, big, true); }, 3);
    reg(
        "close_modified_unjournaled/50MB", [&](benchmark::State &s) { closeModified(s, r, big, false); }, 3);
    reg(
        "write_fsync/50MB", [&](benchmark::State &s) { writeAndSync(s, r, big); }, 3);
    reg(
        "settings/builder_ok_18_writes", [&](benchmark::State &s) { builderWrites(s, r); }, 10);
    reg(
        "settings/options_ok_5_writes", [&](benchmark::State &s) { optionsWrites(s, r); }, 10);
    reg(
        "settings/one_write", [&](benchmark::State &s) { oneWrite(s, r); }, 10);
    reg(
        "find/replace_all_100k/50MB", [&](benchmark::State &s) { replaceAllFindBar(s, r, big); }, 3);
    reg(
        "find/replace_all_100k_bare/50MB", [&](benchmark::State &s) { replaceAllBare(s, r, big); }, 1);
    reg(
        "find/nothing/50MB", [&](benchmark::State &s) { findNothingFindBar(s, r, big); }, 5);
    reg(
        "find/nothing_bare/50MB", [&](benchmark::State &s) { findNothingBare(s, r, big); }, 3);
    reg(
        "find/type_in_field/50MB", [&](benchmark::State &s) { typeInFindField(s, r, big); }, 20);
    reg(
        "indent/tab_10k_lines/50MB", [&](benchmark::State &s) { tabOnLines(s, r, big, true); }, 10);
    reg(
        "indent/plain_key/50MB", [&](benchmark::State &s) { tabOnLines(s, r, big, false); }, 10);
    reg(
        "settings/custom_tags_window_1M_sections",
        [&](benchmark::State &s) { customTagsWindowMillion(s, r); }, 3);
    reg(
        "settings/one_read_1M_sections", [&](benchmark::State &s) { oneReadMillion(s, r); }, 3);
    reg(
        "check/html/1MB", [&](benchmark::State &s) { checkPage(s, r, QStringLiteral("bench_1M.html"), false); }, 10);
    reg(
        "check/bare_tidy/1MB", [&](benchmark::State &s) { checkPage(s, r, QStringLiteral("bench_1M.html"), true); },
        10);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
