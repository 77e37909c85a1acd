// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of big texts put into a document window in steps between events: the text and line
// ends come out exactly as the file holds them, whatever reads the whole text meanwhile sees
// all of it, the text box is read-only until the text is whole, closing the window ends the
// load, and reopened and recovered documents go in the same way, their text read as it goes
// in: exactly what the closed entry holds, damaged and cut-off entries too.
#include "documents/files/fileops.h"
#include "documents/recovery/closedstore.h"
#include "documents/recovery/recoverydialog.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/text/longlines.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"
#include "documents/window/documentwindow.h"
#include "documents/window/findbar.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/commands.h"
#include "shell/mainwindow.h"
#include "../support/filebytes.h"
#include "../support/scripteddialogs.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

using namespace quillet;

namespace {

// Lines of HTML (all ASCII) to at least size bytes, each ending in eol.
QByteArray htmlLines(qsizetype size, const QByteArray &eol)
{
    QByteArray out;
    out.reserve(size + 200);
    for (int i = 0; out.size() < size; ++i)
        out += "<p class=\"row\">line " + QByteArray::number(i) + " of the text</p>" + eol;
    return out;
}

// Makes every read of the open file at path fail from now on: the descriptors naming it
// name a folder instead, which cannot be read as a file. False when none names it.
bool failReadsOf(const QString &path, const QString &folder)
{
    const QString target = QFileInfo(path).canonicalFilePath();
    const int folderFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool any = false;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &name : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char link[4096];
        const ssize_t n = ::readlink(QFile::encodeName(fds.filePath(name)).constData(), link, sizeof link);
        if (n <= 0 || QFile::decodeName(QByteArray(link, n)) != target)
            continue;
        any = ::dup2(folderFd, name.toInt()) >= 0 || any;
    }
    ::close(folderFd);
    return any;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every block of a document: its text, its line end and whether it joins the one before.
QStringList blocksOf(const QTextDocument *document)
{
    QStringList out;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        out << QStringLiteral("%1|%2|%3").arg(b.text()).arg(int(blockLineEnd(b))).arg(joinsPrevious(b));
    return out;
}

} // namespace

class TestTextLoad : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepwiseLoadGivesTheFilesText_data();
    void stepwiseLoadGivesTheFilesText();
    void textBoxIsReadOnlyUntilTheTextIsWhole();
    void readersDuringALoadSeeTheWholeText_data();
    void readersDuringALoadSeeTheWholeText();
    void closingDuringALoadEndsIt_data();
    void closingDuringALoadEndsIt();
    void reopenedAndRecoveredGoInTheSameWay_data();
    void reopenedAndRecoveredGoInTheSameWay();
    void reopenedEntryGivesWhatItHolds_data();
    void reopenedEntryGivesWhatItHolds();
    void readErrorLeavesTheWholeTextOnTheDisk_data();
    void readErrorLeavesTheWholeTextOnTheDisk();

private:
    QString path(const QString &name) const { return tmp_->filePath(name); }
    DocumentWindow *load(const QByteArray &bytes)
    {
        if (!testing::writeFileBytes(path("big.html"), bytes))
            return nullptr;
        return window_->fileCommands().LoadDocument(path("big.html"));
    }
    static bool waitWhole(DocumentWindow *d)
    {
        return QTest::qWaitFor([d] { return !d->loading(); }, 60000);
    }
    int windowCount() const { return int(window_->mdiArea()->subWindowList().size()); }

    std::unique_ptr<QTemporaryDir> tmp_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainWindow> window_;
    testing::ScriptedDialogs *dialogs_ = nullptr;
};

void TestTextLoad::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestTextLoad::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = tmp_->filePath(QStringLiteral("quillet.ini"));
    auto dialogs = std::make_unique<testing::ScriptedDialogs>();
    dialogs_ = dialogs.get();
    window_ = std::make_unique<MainWindow>(*state_, std::move(dialogs));
    window_->startRecovery(tmp_->filePath(QStringLiteral("data/recovery")));
    window_->recovery()->setDelay(3600 * 1000);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestTextLoad::cleanup()
{
    window_.reset();
    state_.reset();
    tmp_.reset();
}

void TestTextLoad::stepwiseLoadGivesTheFilesText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    const qsizetype big = 3 * DocumentLoad::atOnce;
    QTest::newRow("CR LF") << htmlLines(big, "\r\n") << int(TextEncoding::Utf8);
    QTest::newRow("CR") << htmlLines(big, "\r") << int(TextEncoding::Utf8);
    // Three bytes a line: some slice ends between the CR and the LF of a CR LF.
    QByteArray mixed;
    for (int i = 0; mixed.size() < big; ++i)
        mixed += i % 5 == 0 ? QByteArray("b\n") : i % 7 == 0 ? QByteArray("c\r") : QByteArray("a\r\n");
    QTest::newRow("mixed, CR LF across slices") << mixed << int(TextEncoding::Utf8);
    // Lines longer than a slice, shown in pieces, between short ones; no line end at the end.
    QByteArray longLines;
    for (int i = 0; longLines.size() < big; ++i) {
        longLines += "<div>";
        for (int j = 0; j < 12000; ++j)
            longLines += j % 9 == 0 ? "<b>x</b> " : "word";
        longLines += "</div>\r\nshort\n";
    }
    longLines += QByteArray(20000, 'z');
    QTest::newRow("long lines in pieces") << longLines << int(TextEncoding::Utf8);
    // Two-, three- and four-byte characters that slices cut through.
    QByteArray utf8 = "\xef\xbb\xbf";
    while (utf8.size() < big)
        utf8 += "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 <p>\xc3\xa9t\xc3\xa9</p>\r\n";
    QTest::newRow("UTF-8 with a byte order mark") << utf8 << int(TextEncoding::Utf8Bom);
    // Two bytes a unit, cut between units; a character beyond the BMP is two units.
    const QString utf16Text = QString::fromUtf8(htmlLines(big / 2, "\r\n")) + QStringLiteral("caf\u00e9 \U0001F600\r\n");
    QTest::newRow("UTF-16LE") << QByteArray("\xFF\xFE") + encodeUtf16Le(utf16Text) << int(TextEncoding::Utf16Le);
    // UTF-8 until a byte far into the file says otherwise: the text starts again.
    QByteArray cp1252 = htmlLines(big, "\r\n");
    cp1252.insert(big - 1000, "caf\xe9 \x93quoted\x94 \x81\x8d");
    QTest::newRow("Windows-1252 found late") << cp1252 << int(TextEncoding::Windows1252);
}

void TestTextLoad::stepwiseLoadGivesTheFilesText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    DocumentWindow *d = load(bytes);
    QVERIFY(d);
    // The window is there with its first slices while the rest goes in.
    QVERIFY(d->loading());
    QVERIFY(!d->txtEdit->document()->isEmpty());
    QVERIFY(waitWhole(d));
    QCOMPARE(int(d->encoding), encoding);
    const DecodedText decoded = decodeDocument(bytes);
    QCOMPARE(d->text(), decoded.text);
    QVERIFY(!d->txtEdit->document()->isModified());
    // Block for block what the text put in whole gives: pieces, line ends and joins.
    QPlainTextEdit whole;
    setLosslessText(&whole, decoded.text);
    QCOMPARE(blocksOf(d->txtEdit->document()), blocksOf(whole.document()));
    QCOMPARE(defaultLineEnd(d->txtEdit->document()), defaultLineEnd(whole.document()));
    // Saved as it was read.
    window_->run(Command::SaveFile);
    QCOMPARE(testing::fileBytes(path("big.html")), bytes);
}

void TestTextLoad::textBoxIsReadOnlyUntilTheTextIsWhole()
{
    const QByteArray bytes = htmlLines(3 * DocumentLoad::atOnce, "\n");
    DocumentWindow *d = load(bytes);
    QVERIFY(d && d->loading());
    QVERIFY(d->txtEdit->isReadOnly());
    // Keys move the caret; typing waits.
    QTest::keyClick(d->txtEdit, Qt::Key_Down);
    QTest::keyClicks(d->txtEdit, QStringLiteral("typed"));
    const int caret = d->txtEdit->textCursor().position();
    QVERIFY(caret > 0);
    QVERIFY(waitWhole(d));
    QVERIFY(!d->txtEdit->isReadOnly());
    QCOMPARE(d->txtEdit->textCursor().position(), caret);
    QCOMPARE(d->text(), QString::fromUtf8(bytes));
    QTest::keyClicks(d->txtEdit, QStringLiteral("typed"));
    QVERIFY(d->text().contains(QStringLiteral("typed")));
    QVERIFY(d->txtEdit->document()->isModified());

    // A text set while a load goes on takes its place, editable at once.
    DocumentWindow *again = load(bytes);
    QVERIFY(again && again->loading());
    again->setText(QStringLiteral("short\r\ntext"));
    QVERIFY(!again->loading());
    QVERIFY(!again->txtEdit->isReadOnly());
    QTest::qWait(100);
    QCOMPARE(again->text(), QStringLiteral("short\r\ntext"));
}

void TestTextLoad::readersDuringALoadSeeTheWholeText_data()
{
    QTest::addColumn<QString>("reader");
    QTest::newRow("Save File") << QStringLiteral("save");
    QTest::newRow("Save File As") << QStringLiteral("save as");
    QTest::newRow("the find bar") << QStringLiteral("find");
    QTest::newRow("Replace All") << QStringLiteral("replace all");
    QTest::newRow("a tag command") << QStringLiteral("tag");
    QTest::newRow("the journal") << QStringLiteral("journal");
}

void TestTextLoad::readersDuringALoadSeeTheWholeText()
{
    QFETCH(QString, reader);
    QByteArray bytes = htmlLines(3 * DocumentLoad::atOnce, "\r\n");
    bytes += "the last line";
    DocumentWindow *d = load(bytes);
    QVERIFY(d && d->loading());
    const QString text = QString::fromUtf8(bytes);
    if (reader == u"save") {
        QVERIFY(testing::writeFileBytes(path("big.html"), "changed meanwhile"));
        dialogs_->replaceChanged = true;
        window_->run(Command::SaveFile);
        QCOMPARE(testing::fileBytes(path("big.html")), bytes);
    } else if (reader == u"save as") {
        dialogs_->answers << path("copy.html");
        window_->run(Command::SaveFileAs);
        QCOMPARE(testing::fileBytes(path("copy.html")), bytes);
    } else if (reader == u"find") {
        d->openFindBar();
        d->findBar()->findField->setText(QStringLiteral("the last line"));
        d->findNext();
        QCOMPARE(d->txtEdit->textCursor().selectedText(), QStringLiteral("the last line"));
    } else if (reader == u"replace all") {
        d->openReplaceBar();
        d->findBar()->findField->setText(QStringLiteral("of the text"));
        d->findBar()->replaceField->setText(QStringLiteral("x"));
        QCOMPARE(d->findBar()->replaceAll(), int(text.count(QStringLiteral("of the text"))));
        QCOMPARE(d->text(), QString(text).replace(QStringLiteral("of the text"), QStringLiteral("x")));
    } else if (reader == u"tag") {
        // The tag goes in at the caret, at the start; the whole text follows it.
        window_->run(Command::Bold);
        QVERIFY(d->text().endsWith(text));
        QVERIFY(d->text().size() > text.size());
    } else if (reader == u"journal") {
        window_->run(Command::Bold);
        window_->recovery()->writeNow(d);
        window_->recovery()->waitForWrites();
        const RecoveryRead read = readRecoveryFile(window_->recovery()->pathOf(d));
        QCOMPARE(int(read.state), int(RecoveryState::Intact));
        QCOMPARE(read.record.text, d->text());
        QVERIFY(read.record.text.endsWith(text));
    }
    QVERIFY(!d->loading());
}

void TestTextLoad::closingDuringALoadEndsIt_data()
{
    QTest::addColumn<bool>("reopened");
    QTest::newRow("a file's text") << false;
    QTest::newRow("a reopened text") << true;
}

void TestTextLoad::closingDuringALoadEndsIt()
{
    QFETCH(bool, reopened);
    const QByteArray bytes = htmlLines(4 * DocumentLoad::atOnce, "\r\n");
    DocumentWindow *d = load(bytes);
    QVERIFY(d);
    if (reopened) {
        QVERIFY(waitWhole(d));
        d->txtEdit->moveCursor(QTextCursor::End);
        QTest::keyClicks(d->txtEdit, QStringLiteral("!"));
        QPointer<DocumentWindow> first(d);
        d->subWindow()->close();
        QTRY_VERIFY(first.isNull());
        d = window_->reopenClosed();
        QVERIFY(d);
    }
    QVERIFY(d->loading());
    QPointer<DocumentWindow> gone(d);
    QPointer<QTextDocument> document(d->txtEdit->document());
    d->subWindow()->close();
    QTRY_VERIFY(gone.isNull());
    QVERIFY(document.isNull());
    QCOMPARE(windowCount(), 0);
    // Nothing goes on after it, and nothing is left of the load.
    QTest::qWait(200);
    QCOMPARE(windowCount(), 0);
    QVERIFY(window_->findChildren<DocumentLoad *>().isEmpty());
    DocumentWindow *back = window_->reopenClosed();
    if (!reopened) {
        // The text was its file's: nothing to keep.
        QVERIFY(!back);
        return;
    }
    // A text that was not its file's is kept whole, however little of it was in.
    QVERIFY(back);
    QVERIFY(waitWhole(back));
    QCOMPARE(back->text(), QString::fromUtf8(bytes) + u'!');
    QVERIFY(back->txtEdit->document()->isModified());
}

void TestTextLoad::reopenedAndRecoveredGoInTheSameWay_data()
{
    QTest::addColumn<bool>("recovered");
    QTest::newRow("reopened") << false;
    QTest::newRow("recovered") << true;
}

void TestTextLoad::reopenedAndRecoveredGoInTheSameWay()
{
    QFETCH(bool, recovered);
    const QString text = QString::fromUtf8(htmlLines(3 * DocumentLoad::atOnce, "\r\n")) + QStringLiteral("\u00e9\r");
    DocumentWindow *d = nullptr;
    QString orphan;
    if (recovered) {
        orphan = path("orphan.qrec");
        RecoveryRecord record;
        record.caption = path("page.html");
        record.time = QDateTime::currentDateTimeUtc();
        record.text = text;
        QVERIFY(writeRecoveryFile(orphan, record));
        const OrphanFile file{orphan, readRecoveryFile(orphan)};
        QCOMPARE(int(file.read.state), int(RecoveryState::Intact));
        d = openRecovered(*window_, state_->display, *window_->recovery(), file);
    } else {
        window_->run(Command::NewFile);
        DocumentWindow *typed = documentOf(window_->mdiArea()->activeSubWindow());
        typed->setText(text);
        typed->txtEdit->document()->setModified(true);
        QPointer<DocumentWindow> gone(typed);
        typed->subWindow()->close();
        QTRY_VERIFY(gone.isNull());
        d = window_->reopenClosed();
    }
    QVERIFY(d);
    // While it goes in: read-only, unmodified, not journaled.
    QVERIFY(d->loading());
    QVERIFY(d->txtEdit->isReadOnly());
    QVERIFY(!d->txtEdit->document()->isModified());
    QVERIFY(waitWhole(d));
    QVERIFY(!d->txtEdit->isReadOnly());
    QVERIFY(d->txtEdit->document()->isModified());
    QCOMPARE(d->text(), text);
    if (recovered) {
        // The journal took the recovery file over once the text was whole.
        QVERIFY(!QFile::exists(orphan));
        QCOMPARE(readRecoveryFile(window_->recovery()->pathOf(d)).record.text, text);
    }
}

void TestTextLoad::reopenedEntryGivesWhatItHolds_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("cut");    // bytes cut off the entry's end
    QTest::addColumn<int>("change"); // where a byte of the entry is changed, from its end
    QTest::addColumn<int>("state");
    QTest::newRow("a copy") << false << 0 << 0 << int(RecoveryState::Intact);
    QTest::newRow("a copy with edits after it (read on a thread)") << true << 0 << 0 << int(RecoveryState::Intact);
    QTest::newRow("a damaged copy") << false << 0 << 5000 << int(RecoveryState::Damaged);
    QTest::newRow("a damaged copy with edits after it") << true << 0 << 5000 << int(RecoveryState::Damaged);
    QTest::newRow("a copy cut off inside a character") << false << 1 << 0 << int(RecoveryState::Incomplete);
}

void TestTextLoad::reopenedEntryGivesWhatItHolds()
{
    QFETCH(bool, edited);
    QFETCH(int, cut);
    QFETCH(int, change);
    QFETCH(int, state);
    const QString text = QString::fromUtf8(htmlLines(3 * DocumentLoad::atOnce, "\r\n")) + QStringLiteral("caf\u00e9");
    window_->run(Command::NewFile);
    DocumentWindow *typed = documentOf(window_->mdiArea()->activeSubWindow());
    typed->setText(text);
    typed->txtEdit->document()->setModified(true);
    typed->setWindowTitle(path("page.html"));
    if (edited) {
        // The journal's copy, an edit after it, and the file moved among the closed documents.
        window_->recovery()->writeNow(typed);
        window_->recovery()->waitForWrites();
        QTextCursor start(typed->txtEdit->document());
        insertPlain(start, QStringLiteral("<!-- first -->"));
        window_->recovery()->writeNow(typed);
        window_->recovery()->waitForWrites();
    }
    QPointer<DocumentWindow> gone(typed);
    typed->subWindow()->close();
    QTRY_VERIFY(gone.isNull());
    window_->closedStore()->waitForWrites();
    const QStringList entries = window_->closedStore()->entries();
    QCOMPARE(entries.size(), 1);
    QFile entry(entries.first());
    QVERIFY(entry.open(QIODevice::ReadWrite));
    QByteArray bytes = entry.readAll();
    // Where the copy's text ends (with the last line's "caf\u00e9"), and the records start.
    const qsizetype copyEnd = bytes.lastIndexOf("caf\xc3\xa9") + 5;
    QCOMPARE(bytes.mid(copyEnd, 9), edited ? QByteArray("rec edit ") : QByteArray());
    if (change) {
        const qsizetype at = copyEnd - change;
        bytes[at] = bytes[at] == 'x' ? 'y' : 'x';
    }
    bytes.chop(cut);
    QVERIFY(entry.resize(0) && entry.seek(0) && entry.write(bytes) == bytes.size());
    entry.close();
    const RecoveryRead whole = readRecoveryFile(entries.first());
    QCOMPARE(int(whole.state), state);

    DocumentWindow *d = window_->reopenClosed();
    QVERIFY(d);
    QVERIFY(d->loading());
    QVERIFY(d->txtEdit->isReadOnly());
    QVERIFY(waitWhole(d));
    QVERIFY(d->text() == whole.record.text);
    QCOMPARE(d->windowTitle(), whole.record.caption);
    QVERIFY(d->txtEdit->document()->isModified());
    QVERIFY(window_->closedStore()->entries().isEmpty());
    // The journal holds the window's text: the entry's own file, or one written anew from the
    // text when the entry was not whole.
    const QString journal = window_->recovery()->pathOf(d);
    QTRY_VERIFY(readRecoveryFile(journal).state == RecoveryState::Intact);
    QVERIFY(readRecoveryFile(journal).record.text == whole.record.text);
    QCOMPARE(QDir(QFileInfo(journal).path()).entryList({QStringLiteral("*.qrec")}, QDir::Files).size(), 1);
}

void TestTextLoad::readErrorLeavesTheWholeTextOnTheDisk_data()
{
    QTest::addColumn<bool>("recovered");
    QTest::addColumn<bool>("closedWhileLoading");
    QTest::newRow("reopened") << false << false;
    QTest::newRow("recovered") << true << false;
    QTest::newRow("reopened, closed while it goes in") << false << true;
}

void TestTextLoad::readErrorLeavesTheWholeTextOnTheDisk()
{
    QFETCH(bool, recovered);
    QFETCH(bool, closedWhileLoading);
    const QString base = tmp_->filePath(QStringLiteral("data/recovery"));
    const QString text = QString::fromUtf8(htmlLines(4 * DocumentLoad::atOnce, "\n")) + QStringLiteral("caf\u00e9");
    DocumentWindow *d = nullptr;
    QByteArray bytes;
    if (recovered) {
        // A file an ended run left, as the recovery dialog offers one too big to keep in memory.
        const QString orphan = path("orphan.qrec");
        RecoveryRecord record;
        record.caption = path("page.html");
        record.time = QDateTime::currentDateTimeUtc();
        record.text = text;
        QVERIFY(writeRecoveryFile(orphan, record));
        bytes = bytesOf(orphan);
        OrphanFile file{orphan, readRecoveryFile(orphan), true};
        file.read.record.text.clear();
        d = openRecovered(*window_, state_->display, *window_->recovery(), file);
    } else {
        window_->run(Command::NewFile);
        DocumentWindow *typed = documentOf(window_->mdiArea()->activeSubWindow());
        typed->setText(text);
        typed->txtEdit->document()->setModified(true);
        typed->setWindowTitle(path("page.html"));
        QPointer<DocumentWindow> gone(typed);
        typed->subWindow()->close();
        QTRY_VERIFY(gone.isNull());
        window_->closedStore()->waitForWrites();
        QCOMPARE(window_->closedStore()->entries().size(), 1);
        bytes = bytesOf(window_->closedStore()->entries().first());
        d = window_->reopenClosed();
    }
    QVERIFY(d);
    QVERIFY(d->loading());
    // The journal holds the file as the window's own from the start.
    const QString entry = window_->recovery()->pathOf(d);
    QCOMPARE(bytesOf(entry), bytes);
    QVERIFY(failReadsOf(entry, tmp_->path()));
    if (closedWhileLoading) {
        QPointer<DocumentWindow> gone(d);
        d->subWindow()->close();
        QTRY_VERIFY(gone.isNull());
    } else {
        QVERIFY(waitWhole(d));
        // What came in before the error, said to be part of the text.
        QVERIFY(d->text().size() < text.size());
        QVERIFY(text.startsWith(d->text()));
        QVERIFY(d->warning() && d->warning()->isVisibleTo(d));
        QVERIFY(d->warning()->text().contains(path("page.html")));
        QVERIFY(d->txtEdit->document()->isModified());
        // The journal keeps what the window holds in a file of its own.
        window_->recovery()->writeNow(d);
        window_->recovery()->waitForWrites();
        const QString own = window_->recovery()->pathOf(d);
        QVERIFY(own != entry);
        QVERIFY(readRecoveryFile(own).record.text == d->text());
    }
    QCOMPARE(bytesOf(entry), bytes);
    // Even the quit question's end of the program leaves it for the next start.
    window_->recovery()->discardAll();
    window_.reset();
    QCOMPARE(bytesOf(entry), bytes);
    RecoveryStore next(base);
    const QList<OrphanFile> offered = next.claimOrphans();
    QCOMPARE(offered.size(), 1);
    const RecoveryRead read = readRecoveryFile(offered.first().path);
    QCOMPARE(int(read.state), int(RecoveryState::Intact));
    QVERIFY(read.record.text == text);
    next.discardClaimed();
}

QTEST_MAIN(TestTextLoad)
#include "tst_textload.moc"
