// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the HTML check of a document window: files loaded as the program loads them, with
// whether problems are shown and where the first one is; going from problem to problem;
// results for a text that changed since being dropped; marks moving with the text; the
// switch; the gutter's mark column; large texts checked only when asked.
#include "documents/files/fileops.h"
#include "documents/text/findreplace.h"
#include "documents/text/lineindex.h"
#include "documents/text/textbuffer.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmlchecker.h"
#include "documents/window/htmledit.h"
#include "documents/window/problemmarks.h"
#include "platform/textcodec.h"
#include "settings/displaysettings.h"
#include "../support/fakehost.h"
#include "../support/filebytes.h"

#include <QDeadlineTimer>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>

#include <memory>

using namespace quillet;

namespace {

const QByteArray html5Start = "<!DOCTYPE html>\n<html><head><title>x</title></head><body>\n";
const QByteArray html5End = "</body></html>\n";

// text in UTF-16 with its byte-order mark, little- or big-endian.
QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

QByteArray page(const QByteArray &body)
{
    return html5Start + body + "\n" + html5End;
}

// Where a document position stands: "line:column" of the file, columns in UTF-16 units.
QString placeOf(DocumentWindow *doc, int position)
{
    QTextDocument *text = doc->txtEdit->document();
    QTextCursor cursor(text);
    cursor.setPosition(position);
    const int line = LineIndex::of(text).fileLine(cursor.block());
    cursor.setPosition(fileLineStart(text, line), QTextCursor::KeepAnchor);
    return QStringLiteral("%1:%2").arg(line).arg(selectedPlain(cursor).size() + 1);
}

// The file's text from position on, count characters, joins left out.
QString textAt(DocumentWindow *doc, int position, int count)
{
    QTextCursor cursor(doc->txtEdit->document());
    cursor.setPosition(position);
    cursor.setPosition(std::min(position + count + 2, doc->txtEdit->document()->characterCount() - 1),
                       QTextCursor::KeepAnchor);
    return selectedPlain(cursor).left(count);
}

class NoDialogs : public FileDialogs {
public:
    std::optional<QString> getOpenFileName(QWidget *, FileDialogState &) override { return std::nullopt; }
    std::optional<QString> getSaveFileName(QWidget *, FileDialogState &) override { return std::nullopt; }
};

} // namespace

class TestHtmlCheck : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsProblemsOfDocuments_data();
    void showsProblemsOfDocuments();
    void documentKindFollowsDoctypeAndHtmlElement_data();
    void documentKindFollowsDoctypeAndHtmlElement();
    void problemRunsToTheEndOfItsTagOrWord_data();
    void problemRunsToTheEndOfItsTagOrWord();
    void nextAndPreviousProblemWrapAround();
    void resultForAChangedTextIsDropped();
    void marksMoveWithTheText();
    void switchingOffClearsMarksAndChecksNothing();
    void markColumnShowsWithoutLineNumbersOnlyWhileThereAreProblems();
    void tooltipShowsTheMessageOverTheMark();
    void largeTextIsCheckedOnlyWhenAsked();
    void deepNestingIsCheckedWithoutACrash();

private:
    DocumentWindow *load(const QByteArray &bytes, const QString &name = QStringLiteral("page.html"));
    // Switches checking on and waits for the check of the text as it is.
    bool checked(DocumentWindow *doc);

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<testing::FakeHost> host_;
    DisplaySettings display_;
    NoDialogs dialogs_;
    std::unique_ptr<FileCommands> files_;
};

void TestHtmlCheck::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestHtmlCheck::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    host_ = std::make_unique<testing::FakeHost>();
    files_ = std::make_unique<FileCommands>(*host_, display_, dialogs_);
}

void TestHtmlCheck::cleanup()
{
    files_.reset();
    host_.reset();
    dir_.reset();
}

DocumentWindow *TestHtmlCheck::load(const QByteArray &bytes, const QString &name)
{
    const QString path = dir_->filePath(name);
    if (!testing::writeFileBytes(path, bytes))
        return nullptr;
    DocumentWindow *doc = files_->LoadDocument(path);
    if (!doc)
        return nullptr;
    doc->subWindow()->resize(600, 400);
    // A big file goes in between events.
    QDeadlineTimer deadline(30000);
    while (doc->loading() && !deadline.hasExpired())
        QTest::qWait(20);
    return doc->loading() ? nullptr : doc;
}

bool TestHtmlCheck::checked(DocumentWindow *doc)
{
    HtmlChecker *checker = doc->htmlChecker();
    if (checker->isEnabled() && checker->upToDate())
        return true;
    QSignalSpy done(checker, &HtmlChecker::checked);
    checker->setEnabled(true);
    return checker->upToDate() || done.wait(10000);
}

void TestHtmlCheck::showsProblemsOfDocuments_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Where the first problem is (file line:column) and the text it starts with; empty when
    // no problem is shown.
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("text");

    QTest::newRow("valid HTML5 page with omitted end tags of li, td, p")
        << page("<p>one\n<p>two\n<ul><li>a<li>b</ul>\n<table><tr><td>a<td>b</table>") << QString() << QString();
    QTest::newRow("open b in a fragment") << QByteArray("<p>Hello <b>world</p>") << "1:10" << "<b>";
    QTest::newRow("stray end tag") << QByteArray("<p>Hi</p></div>") << "1:10" << "</div>";
    QTest::newRow("misnested tags") << QByteArray("<b><i>x</b></i>") << "1:4" << "<i>";
    QTest::newRow("two elements of one id") << page("<p id=\"a\">1</p><p id=\"a\">2</p>") << "3:16"
                                             << "<p id=\"a\">";
    QTest::newRow("img without alt") << page("<p><img src=\"a.png\"></p>") << "3:4" << "<img src=\"a.png\">";
    QTest::newRow("unknown attribute") << page("<p><a hreff=\"x.html\">x</a></p>") << "3:4"
                                        << "<a hreff=\"x.html\">";
    QTest::newRow("comment never closed") << page("<p>x</p><!-- never") << "3:9" << "<!-- never";
    QTest::newRow("CR LF line ends") << QByteArray("<p>one</p>\r\n<p>two</p>\r\n<p>x <b>y</p>\r\n") << "3:6"
                                      << "<b>";
    QTest::newRow("CR line ends") << QByteArray("<p>one</p>\r<p>two</p>\r<p>x <b>y</p>\r") << "3:6" << "<b>";
    QTest::newRow("mixed line ends") << QByteArray("<p>one</p>\r\n<p>two</p>\r<p>3</p>\n<p>x <b>y</p>") << "4:6"
                                      << "<b>";
    // A line long enough to be shown in pieces, the problem in its third piece.
    QTest::newRow("long line shown in pieces")
        << (QByteArray("<p>x</p>\n<p>") + QByteArray(20000, 'a') + " <b>y</p>" + QByteArray(20000, 'c') + "\n")
        << "2:20005" << "<b>y</p>";
    QTest::newRow("Windows-1252 file") << QByteArray("<meta charset=\"windows-1252\"><p>caf\xe9 <b>x</p>") << "1:38"
                                        << "<b>";
    QTest::newRow("UTF-16 little-endian file")
        << utf16(QStringLiteral("<p>one</p>\r\n<p>caf\u00e9 \U0001F600 <b>x</p>\r\n"), false) << "2:12" << "<b>";
    QTest::newRow("UTF-16 big-endian file")
        << utf16(QStringLiteral("<p>one</p>\n<p>x</p></div>\n"), true) << "2:9" << "</div>";
    QTest::newRow("tabs and a character outside the BMP before it")
        << QByteArray("\t\t<p>\xf0\x9f\x98\x80\xc3\xa9 <b>x</p>") << "1:10" << "<b>";
    QTest::newRow("fragment: no doctype, html, head, body or title asked for") << QByteArray("<p>text</p>")
                                                                               << QString() << QString();
    QTest::newRow("fragment: the toolbar's obsolete tags are no problem")
        << QByteArray("<center>x</center><u>y</u><img src=\"a.png\" alt=\"\" border=0><table border=0 "
                      "summary=\"s\"><tr><td align=left>x</table>")
        << QString() << QString();
    QTest::newRow("older doctype: obsolete tags are no problem")
        << QByteArray("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n<html><head><title>x"
                      "</title></head><body bgcolor=\"#ffffff\">\n<center>x</center><u>y</u>\n</body></html>\n")
        << QString() << QString();
    QTest::newRow("HTML5 page: obsolete element is a problem") << page("<center>x</center>") << "3:1"
                                                                << "<center>";
    QTest::newRow("HTML5 page: obsolete attribute is a problem")
        << QByteArray("<!DOCTYPE html>\n<html><head><title>x</title></head><body bgcolor=\"#ffffff\">\n"
                      "<p>x</p>\n</body></html>\n")
        << "2:36" << "<body bgcolor=\"#ffffff\">";
    QTest::newRow("page with an html element but no doctype is told") << QByteArray(
        "<html><head><title>x</title></head><body><p>x</p></body></html>") << "1:1" << "<html>";
    QTest::newRow("NUL in the text") << QByteArray("<p>a\0b <b>x</p>", 15) << "1:8" << "<b>";
}

void TestHtmlCheck::showsProblemsOfDocuments()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, place);
    QFETCH(QString, text);
    DocumentWindow *doc = load(bytes);
    QVERIFY(doc);
    QVERIFY(checked(doc));
    ProblemMarks *marks = doc->txtEdit->problemMarks();
    QStringList messages;
    for (int i = 0; i < marks->count(); ++i)
        messages << placeOf(doc, marks->start(i)) + QStringLiteral(" ") + marks->message(i);
    if (place.isEmpty()) {
        QVERIFY2(marks->isEmpty(), qPrintable(messages.join(u'\n')));
        return;
    }
    QVERIFY(!marks->isEmpty());
    QCOMPARE(placeOf(doc, marks->start(0)), place);
    QCOMPARE(textAt(doc, marks->start(0), int(text.size())), text);
    // The text was not touched.
    QCOMPARE(encodeDocument(doc->text(), doc->encoding), bytes);
}

void TestHtmlCheck::documentKindFollowsDoctypeAndHtmlElement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fragment");
    QTest::addColumn<bool>("html5");
    QTest::newRow("bare tags") << "<p>x</p>" << true << false;
    QTest::newRow("html element") << "<HTML lang=en><body>x" << false << false;
    QTest::newRow("an element whose name starts with html") << "<htmlish>x" << true << false;
    QTest::newRow("HTML5 doctype") << "<!doctype HTML>\n<p>x" << false << true;
    QTest::newRow("legacy-compat doctype") << "<!DOCTYPE html SYSTEM 'about:legacy-compat'><p>" << false << true;
    QTest::newRow("HTML 4.01 doctype") << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><p>" << false
                                       << false;
}

void TestHtmlCheck::documentKindFollowsDoctypeAndHtmlElement()
{
    QFETCH(QString, text);
    QFETCH(bool, fragment);
    QFETCH(bool, html5);
    const DocumentKind kind = documentKind(text);
    QCOMPARE(kind.fragment, fragment);
    QCOMPARE(kind.html5, html5);
}

void TestHtmlCheck::problemRunsToTheEndOfItsTagOrWord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("marked");
    QTest::newRow("a tag to its >") << "<p>Hello <b class=\"x\">world</p>" << "<b class=\"x\">";
    QTest::newRow("a tag over two lines") << "<p>Hi <b\nclass=\"x\">w</p>" << "<b\nclass=\"x\">";
    QTest::newRow("a comment left open, to the line's end") << "<p>x</p><!-- open\nmore" << "<!-- open";
}

void TestHtmlCheck::problemRunsToTheEndOfItsTagOrWord()
{
    QFETCH(QString, text);
    QFETCH(QString, marked);
    const std::vector<HtmlProblem> problems = checkHtml(CheckCopy::fromLines(text));
    QVERIFY(!problems.empty());
    QCOMPARE(text.mid(problems.front().start, problems.front().end - problems.front().start), marked);
}

void TestHtmlCheck::nextAndPreviousProblemWrapAround()
{
    // Problems on lines 2, 3 and 4; the caret at the start.
    DocumentWindow *doc = load("<p id=\"a\">start</p>\n<p><img src=\"a.png\"></p>\n<p>c</p></div>\n<p id=\"a\">d</p>\n");
    QVERIFY(doc);
    QVERIFY(checked(doc));
    HtmlChecker *checker = doc->htmlChecker();
    QCOMPARE(checker->problemCount(), 3);
    doc->txtEdit->moveCursor(QTextCursor::Start);
    const auto caretPlace = [doc] { return placeOf(doc, doc->txtEdit->textCursor().position()); };
    QStringList forward;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(checker->goToProblem(true, doc));
        forward << caretPlace();
    }
    QCOMPARE(forward, QStringList({"2:4", "3:9", "4:1", "2:4"}));
    // The message is shown at the caret.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Warning: <img> lacks \"alt\" attribute"));
    QStringList backward;
    for (int i = 0; i < 4; ++i) {
        QVERIFY(checker->goToProblem(false, doc));
        backward << caretPlace();
    }
    QCOMPARE(backward, QStringList({"4:1", "3:9", "2:4", "4:1"}));
    QCOMPARE(QToolTip::text(), QStringLiteral("Warning: <p> anchor \"a\" already defined"));
    doc->txtEdit->moveCursor(QTextCursor::End);
    QVERIFY(checker->goToFirstProblem(doc));
    QCOMPARE(caretPlace(), QStringLiteral("2:4"));
}

void TestHtmlCheck::resultForAChangedTextIsDropped()
{
    DocumentWindow *doc = load("<p>a <b>b</p>");
    QVERIFY(doc);
    HtmlChecker *checker = doc->htmlChecker();
    QSignalSpy done(checker, &HtmlChecker::checked);
    // The check of the first text starts; the text is mended before its result arrives.
    checker->setEnabled(true);
    QTextCursor cursor(doc->txtEdit->document());
    cursor.setPosition(5);
    cursor.insertText(QStringLiteral("</b>"));
    cursor.setPosition(5);
    cursor.deleteChar();
    cursor.insertText(QStringLiteral("x"));
    QVERIFY(!checker->upToDate());
    // Only the check after the pause gives marks, and the mended text has none.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(done.wait(10000));
    QVERIFY(waited.elapsed() >= HtmlChecker::pauseMs - 50);
    QVERIFY(checker->upToDate());
    QCOMPARE(doc->text(), QStringLiteral("<p>a x/b><b>b</p>"));
    QCOMPARE(checker->problemCount(), 1);
    QCOMPARE(placeOf(doc, doc->txtEdit->problemMarks()->start(0)), QStringLiteral("1:10"));
}

void TestHtmlCheck::marksMoveWithTheText()
{
    DocumentWindow *doc = load("<p>one</p>\n<p>a <b>b</p>\n");
    QVERIFY(doc);
    QVERIFY(checked(doc));
    ProblemMarks *marks = doc->txtEdit->problemMarks();
    QCOMPARE(marks->count(), 1);
    QCOMPARE(textAt(doc, marks->start(0), 3), QStringLiteral("<b>"));
    // Typing before it on the line above: the mark stays on its tag, and says its line.
    QTextCursor cursor(doc->txtEdit->document());
    cursor.setPosition(3);
    cursor.insertText(QStringLiteral("more words\nand a line "));
    QCOMPARE(marks->count(), 1);
    QCOMPARE(textAt(doc, marks->start(0), 3), QStringLiteral("<b>"));
    QCOMPARE(marks->end(0) - marks->start(0), 3);
    QCOMPARE(placeOf(doc, marks->start(0)), QStringLiteral("3:6"));
    QVERIFY(!doc->htmlChecker()->upToDate());
}

void TestHtmlCheck::switchingOffClearsMarksAndChecksNothing()
{
    DocumentWindow *doc = load("<p>a <b>b</p>");
    QVERIFY(doc);
    QVERIFY(checked(doc));
    HtmlChecker *checker = doc->htmlChecker();
    QCOMPARE(checker->problemCount(), 1);
    QSignalSpy changed(checker, &HtmlChecker::problemsChanged);
    checker->setEnabled(false);
    QCOMPARE(checker->problemCount(), 0);
    QCOMPARE(changed.count(), 1);
    QSignalSpy done(checker, &HtmlChecker::checked);
    doc->txtEdit->moveCursor(QTextCursor::End);
    doc->txtEdit->textCursor().insertText(QStringLiteral("<i>"));
    QVERIFY(!done.wait(HtmlChecker::pauseMs + 500));
    QCOMPARE(checker->problemCount(), 0);
    QVERIFY(!checker->goToProblem(true, doc));
    // On again: the text as it is now is checked at once.
    QVERIFY(checked(doc));
    QVERIFY(checker->problemCount() > 0);
    QCOMPARE(textAt(doc, doc->txtEdit->problemMarks()->start(checker->problemCount() - 1), 3), QStringLiteral("<i>"));
}

void TestHtmlCheck::markColumnShowsWithoutLineNumbersOnlyWhileThereAreProblems()
{
    DocumentWindow *doc = load("<p>a b</p>");
    QVERIFY(doc);
    QVERIFY(checked(doc));
    HtmlEdit *edit = doc->txtEdit;
    QCOMPARE(edit->problemMarks()->count(), 0);
    QVERIFY(!edit->lineNumberGutter() || edit->lineNumberGutter()->isHidden());
    QCOMPARE(edit->viewport()->x(), edit->contentsRect().x());
    QSignalSpy done(doc->htmlChecker(), &HtmlChecker::checked);
    QTextCursor cursor(edit->document());
    cursor.setPosition(5);
    cursor.insertText(QStringLiteral("<b>"));
    QVERIFY(done.wait(10000));
    QCOMPARE(edit->problemMarks()->count(), 1);
    QVERIFY(edit->lineNumberGutter() && edit->lineNumberGutter()->isVisible());
    const int narrow = edit->lineNumberGutter()->width();
    QVERIFY(narrow > 0 && narrow < 3 * edit->fontMetrics().horizontalAdvance(QLatin1Char('9')));
    // With line numbers the column is beside the numbers, and stays while checking is on.
    edit->setLineNumbersShown(true);
    const int withNumbers = edit->lineNumberGutter()->width();
    QVERIFY(withNumbers > narrow);
    cursor.setPosition(5);
    cursor.deleteChar();
    QVERIFY(done.wait(10000));
    QCOMPARE(edit->problemMarks()->count(), 0);
    QCOMPARE(edit->lineNumberGutter()->width(), withNumbers);
    edit->setLineNumbersShown(false);
    QVERIFY(edit->lineNumberGutter()->isHidden());
    QCOMPARE(edit->viewport()->x(), edit->contentsRect().x());
}

void TestHtmlCheck::tooltipShowsTheMessageOverTheMark()
{
    DocumentWindow *doc = load("<p>Hello <b>world</p>");
    QVERIFY(doc);
    QVERIFY(checked(doc));
    HtmlEdit *edit = doc->txtEdit;
    QTextCursor at(edit->document());
    at.setPosition(10);
    const QPoint over = edit->cursorRect(at).center();
    QHelpEvent help(QEvent::ToolTip, over, edit->viewport()->mapToGlobal(over));
    QCoreApplication::sendEvent(edit->viewport(), &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Warning: missing </b> before </p>"));
    // Over text without a problem, nothing.
    at.setPosition(1);
    const QPoint away = edit->cursorRect(at).center();
    QHelpEvent elsewhere(QEvent::ToolTip, away, edit->viewport()->mapToGlobal(away));
    QCoreApplication::sendEvent(edit->viewport(), &elsewhere);
    QTRY_VERIFY(!QToolTip::isVisible());
}

void TestHtmlCheck::largeTextIsCheckedOnlyWhenAsked()
{
    // Past the size checked after pauses, with a problem near its end.
    QByteArray bytes;
    const QByteArray line = "<p>lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod</p>\n";
    while (bytes.size() <= HtmlChecker::autoLimit)
        bytes += line;
    bytes += "<p>x <b>y</p>\n";
    DocumentWindow *doc = load(bytes);
    QVERIFY(doc);
    HtmlChecker *checker = doc->htmlChecker();
    QVERIFY(!checker->checksAutomatically());
    QSignalSpy done(checker, &HtmlChecker::checked);
    checker->setEnabled(true);
    QVERIFY(!done.wait(HtmlChecker::pauseMs + 300));
    QCOMPARE(checker->problemCount(), 0);
    // F4 checks it, showing the progress box should it take long, and goes to the problem.
    doc->txtEdit->moveCursor(QTextCursor::Start);
    QVERIFY(checker->goToProblem(true, doc));
    QCOMPARE(checker->problemCount(), 1);
    QCOMPARE(textAt(doc, doc->txtEdit->textCursor().position(), 3), QStringLiteral("<b>"));
    QVERIFY(checker->upToDate());
    QVERIFY(!host_->area.findChild<QProgressDialog *>() ||
            host_->area.findChild<QProgressDialog *>()->isHidden());
}

void TestHtmlCheck::deepNestingIsCheckedWithoutACrash()
{
    // Tidy's parser goes one call deeper per level: on a thread with the usual 8 MB of stack
    // this nesting would end the program.
    QString text;
    for (int i = 0; i < 130000; ++i)
        text += QStringLiteral("<div>");
    bool ok = false;
    std::vector<HtmlProblem> problems;
    QEventLoop loop;
    checkHtmlInBackground(CheckCopy::fromLines(text), [&](std::vector<HtmlProblem> p, bool done) {
        QMetaObject::invokeMethod(&loop, [&, p = std::move(p), done] {
            problems = p;
            ok = done;
            loop.quit();
        });
    });
    QTimer::singleShot(200000, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(ok);
    QVERIFY(!problems.empty());
}

QTEST_MAIN(TestHtmlCheck)
#include "tst_htmlcheck.moc"
