// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the find bar, replacing and going to a line: each search option, wrapping, an
// invalid regular expression, matches across the joins of a long line, replacements that keep
// every other byte of the file (line ends, code page, long lines) in one undo step.
#include "documents/window/documentwindow.h"
#include "documents/window/findbar.h"
#include "documents/text/findreplace.h"
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"
#include "platform/textcodec.h"
#include "platform/twips.h"
#include "settings/displaysettings.h"
#include "shell/menus.h"
#include "../support/fakehost.h"
#include "../support/modalanswer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

using namespace quillet;

namespace {

FindOptions options(const QString &flags)
{
    FindOptions o;
    o.matchCase = flags.contains(u'c');
    o.wholeWords = flags.contains(u'w');
    o.regularExpression = flags.contains(u'r');
    return o;
}

// The file's text of the selection of edit.
QString selected(const HtmlEdit *edit)
{
    return selectedPlain(edit->textCursor());
}

// A line of `length` characters without a blank, so that its pieces are cut at exactly
// joinPiece characters; marker is put so that it runs across the first join.
QString lineAcrossJoin(int length, const QString &marker)
{
    QString line(length, u'x');
    line.replace(int(joinPiece) - marker.size() / 2, marker.size(), marker);
    return line;
}

} // namespace

class TestFindReplace : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachOptionFindsItsMatches_data();
    void eachOptionFindsItsMatches();
    void findWrapsWithANote_data();
    void findWrapsWithANote();
    void invalidPatternShowsItsErrorAndFindsNothing();
    void matchAcrossALongLineJoin();
    void replaceAllKeepsEveryOtherByte_data();
    void replaceAllKeepsEveryOtherByte();
    void replaceAllInLongLinesKeepsTheJoins();
    void replaceAllInEveryOpenDocument_data();
    void replaceAllInEveryOpenDocument();
    void replaceRowFitsTheWindow_data();
    void replaceRowFitsTheWindow();
    void replaceReplacesTheMatchAndFindsTheNext();
    void regularExpressionReplacementUsesTheGroups();
    void wordCharactersOfEveryScriptAreReplaced();
    void findBarFitsTheWindow_data();
    void findBarFitsTheWindow();
    void messageGoesWithAnEdit();
    void undoOfReplaceAllShowsTheFirstReplacedPlace();
    void openTakesTheSelectedLine_data();
    void openTakesTheSelectedLine();
    void escapeClosesAndTheTextGetsTheFocus();
    void typingSearchesAfterAPause();
    void keysAreTheWindowsOwn();
    void labelsAreTheFieldsBuddies();
    void goToLineCountsFileLines_data();
    void goToLineCountsFileLines();
    void goToLineTakesTheNumberTyped_data();
    void goToLineTakesTheNumberTyped();

private:
    DocumentWindow *window(const QString &text);
    testing::FakeHost *host_ = nullptr;
    DisplaySettings display_;
};

void TestFindReplace::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestFindReplace::init()
{
    host_ = new testing::FakeHost;
}

void TestFindReplace::cleanup()
{
    delete host_;
    host_ = nullptr;
}

DocumentWindow *TestFindReplace::window(const QString &text)
{
    DocumentWindow *w = NewDocumentWindow(*host_, display_);
    // Its own keys, as the main window gives them.
    addDocumentKeys(*w);
    w->subWindow()->resize(640, 400);
    w->setText(text);
    return w;
}

void TestFindReplace::eachOptionFindsItsMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QStringList>("matches"); // every match found by F3 from the start, in order

    const QString text = QStringLiteral("Cat concat cat_ CAT cats cat.\r\nÉcole école");
    QTest::newRow("any case") << text << "cat"
                              << "" << QStringList{"Cat", "cat", "cat", "CAT", "cat", "cat"};
    QTest::newRow("match case") << text << "cat"
                                << "c" << QStringList{"cat", "cat", "cat", "cat"};
    QTest::newRow("whole words") << text << "cat"
                                 << "w" << QStringList{"Cat", "CAT", "cat"};
    QTest::newRow("whole words, match case") << text << "cat"
                                             << "cw" << QStringList{"cat"};
    QTest::newRow("any case beyond ASCII") << text << "école"
                                           << "" << QStringList{"École", "école"};
    QTest::newRow("regular expression") << text << "c[a-z]+s"
                                        << "rc" << QStringList{"cats"};
    QTest::newRow("regular expression, whole words") << text << "[a-z]at"
                                                     << "rw" << QStringList{"Cat", "CAT", "cat"};
    QTest::newRow("line start in a regular expression") << text << "^\\S+"
                                                        << "r" << QStringList{"Cat", "École"};
    QTest::newRow("plain text is no expression") << "a.b axb a.b"
                                                 << "a.b"
                                                 << "" << QStringList{"a.b", "a.b"};
    // Half a surrogate pair is no character the search can match, and stops no search.
    QTest::newRow("half a surrogate pair in the text")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("cat \U0001F600cat") + QChar(0xDC00) << "cat"
        << "" << QStringList{"cat", "cat"};
    // Word characters, digits, blanks and word edges of every script, also in expressions.
    QTest::newRow("word characters beyond ASCII") << QStringLiteral("café naïve") << "\\b\\w+"
                                                  << "r" << QStringList{"café", "naïve"};
    QTest::newRow("word edge before a letter beyond ASCII")
        << QStringLiteral("lécole école") << "\\bécole"
        << "r" << QStringList{"école"};
    QTest::newRow("digits of another script") << QStringLiteral("x \u0661\u0662 7") << "\\b\\d+"
                                              << "r" << QStringList{QStringLiteral("\u0661\u0662"), "7"};
    QTest::newRow("a no-break space is a blank") << QStringLiteral("a\u00A0b c") << "\\s"
                                                 << "r" << QStringList{QStringLiteral("\u00A0"), " "};
    QTest::newRow("any case in an expression beyond ASCII") << QStringLiteral("ÉCOLE école") << "é\\w+"
                                                            << "r" << QStringList{"ÉCOLE", "école"};
    // A combining mark continues the word it follows.
    QTest::newRow("whole words, a combining mark after the word")
        << QStringLiteral("word\u0301 word") << "word"
        << "w" << QStringList{"word"};
    QTest::newRow("whole words, the word with its mark")
        << QStringLiteral("word\u0301s word\u0301 word") << QStringLiteral("word\u0301")
        << "w" << QStringList{QStringLiteral("word\u0301")};
    QTest::newRow("any character, surrogate pairs whole")
        << QStringLiteral("\U0001F600!") << "."
        << "r" << QStringList{QStringLiteral("\U0001F600"), "!"};
}

void TestFindReplace::eachOptionFindsItsMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QStringList, matches);
    DocumentWindow *w = window(text);
    w->openFindBar();
    FindBar *bar = w->findBar();
    bar->matchCase->setChecked(flags.contains(u'c'));
    bar->wholeWords->setChecked(flags.contains(u'w'));
    bar->regularExpression->setChecked(flags.contains(u'r'));
    bar->findField->setText(pattern);
    QStringList found;
    QList<int> starts;
    for (int i = 0; i < matches.size(); ++i) {
        QVERIFY(bar->findNext());
        found << selected(w->txtEdit);
        starts << w->txtEdit->textCursor().selectionStart();
    }
    QCOMPARE(found, matches);
    QVERIFY(std::is_sorted(starts.cbegin(), starts.cend()));
    QCOMPARE(bar->message(), QString());
    // One more goes round to the first match again.
    QVERIFY(bar->findNext());
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), starts.first());
    QVERIFY(bar->message().contains(QLatin1String("continued from the top")));
    // Backwards they come in the opposite order.
    QStringList back;
    for (int i = 0; i < matches.size(); ++i) {
        QVERIFY(bar->findPrevious());
        back.prepend(selected(w->txtEdit));
    }
    QCOMPARE(back, matches);
}

void TestFindReplace::findWrapsWithANote_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("message");
    // "one two one" with the caret after the last match, or before the first.
    QTest::newRow("F3 past the end") << true << 11 << 0 << "Reached the end; continued from the top";
    QTest::newRow("Shift+F3 past the top") << false << 0 << 8 << "Reached the top; continued from the end";
    QTest::newRow("F3 without wrapping") << true << 1 << 8 << "";
}

void TestFindReplace::findWrapsWithANote()
{
    QFETCH(bool, forward);
    QFETCH(int, caret);
    QFETCH(int, start);
    QFETCH(QString, message);
    DocumentWindow *w = window(QStringLiteral("one two one"));
    QTextCursor c = w->txtEdit->textCursor();
    c.setPosition(caret);
    w->txtEdit->setTextCursor(c);
    w->openFindBar();
    w->findBar()->findField->setText(QStringLiteral("one"));
    if (forward)
        w->findNext();
    else
        w->findPrevious();
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), start);
    QCOMPARE(w->txtEdit->textCursor().selectionEnd(), start + 3);
    QCOMPARE(w->findBar()->message(), message);
    // Nothing to find says so and leaves the selection.
    w->findBar()->findField->setText(QStringLiteral("three"));
    w->findNext();
    QCOMPARE(w->findBar()->message(), QStringLiteral("Not found"));
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), start);
}

void TestFindReplace::invalidPatternShowsItsErrorAndFindsNothing()
{
    DocumentWindow *w = window(QStringLiteral("a (b) c"));
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->regularExpression->setChecked(true);
    bar->findField->setText(QStringLiteral("(b"));
    bar->replaceField->setText(QStringLiteral("x"));
    QVERIFY(!bar->findNext());
    QVERIFY2(bar->message().startsWith(QLatin1String("Regular expression error: ")),
             qPrintable(bar->message()));
    QVERIFY(bar->message().contains(QLatin1String("at character")));
    QVERIFY(!w->txtEdit->textCursor().hasSelection());
    QCOMPARE(bar->replaceAll(), 0);
    bar->replace();
    QCOMPARE(w->text(), QStringLiteral("a (b) c"));
    QVERIFY(!w->txtEdit->document()->isUndoAvailable());
    // The same text as plain text is found.
    bar->regularExpression->setChecked(false);
    QVERIFY(bar->findNext());
    QCOMPARE(selected(w->txtEdit), QStringLiteral("(b"));
}

void TestFindReplace::matchAcrossALongLineJoin()
{
    const QString line = lineAcrossJoin(20000, QStringLiteral("NEEDLE"));
    DocumentWindow *w = window(QStringLiteral("first\r\n") + line + QStringLiteral("\nlast"));
    QTextDocument *doc = w->txtEdit->document();
    QVERIFY(!joinSeparators(doc).empty());
    w->openFindBar();
    w->findBar()->findField->setText(QStringLiteral("needle"));
    QVERIFY(w->findBar()->findNext());
    const QTextCursor c = w->txtEdit->textCursor();
    QCOMPARE(selected(w->txtEdit), QStringLiteral("NEEDLE"));
    // The selection holds the join: one character more than the match.
    QCOMPARE(c.selectionEnd() - c.selectionStart(), 7);
    QVERIFY(c.selectionStart() < joinSeparators(doc).front() &&
            joinSeparators(doc).front() < c.selectionEnd());
    // A match may start or end right at a join; it holds no join then.
    const int join = joinSeparators(doc).front();
    SearchText search(doc);
    const qsizetype flatJoin = search.fromDocument(join);
    QCOMPARE(search.text().mid(flatJoin - 3, 6), QStringLiteral("NEEDLE"));
    QCOMPARE(search.inDocument({flatJoin, flatJoin + 3}), std::make_pair(join + 1, join + 4));
    QCOMPARE(search.inDocument({flatJoin - 3, flatJoin}), std::make_pair(join - 3, join));
    // The line end before the long line is one character of the search text, the join none.
    QCOMPARE(search.text().size(), doc->characterCount() - 1 - qsizetype(joinSeparators(doc).size()));
    QCOMPARE(search.text().left(6), QStringLiteral("first\n"));
}

void TestFindReplace::replaceAllKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("count");

    QTest::newRow("mixed line ends") << QByteArray("foo\r\nbar foo\nfoo\rend foo") << "foo"
                                     << ""
                                     << "quux" << QByteArray("quux\r\nbar quux\nquux\rend quux") << 4;
    QTest::newRow("shorter, any case") << QByteArray("Foo\r\nFOO\n\rfoo") << "foo"
                                       << ""
                                       << "x" << QByteArray("x\r\nx\n\rx") << 3;
    QTest::newRow("removed") << QByteArray("<b>a</b>\r\n<b>b</b>\n") << "</?b>"
                             << "r"
                             << "" << QByteArray("a\r\nb\n") << 4;
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9 \x80 caf\xe9\r\nCAF\xc9\n") << "café"
                                  << ""
                                  << "bar \xe2\x82\xac" // "bar €" in UTF-8 source
                                  << QByteArray("bar \x80 \x80 bar \x80\r\nbar \x80\n") << 3;
    QTest::newRow("UTF-8") << QByteArray("\xc3\xa9t\xc3\xa9\r\n\xc3\xa9") << "é"
                           << "c"
                           << "e" << QByteArray("ete\r\ne") << 3;
    QTest::newRow("a match across a line end takes that line end") << QByteArray("a;\r\nb;\nc") << ";\\n"
                                                                   << "r"
                                                                   << "," << QByteArray("a,b,c") << 2;
    QTest::newRow("a new line gets the first line end") << QByteArray("a,b\r\nc\nd") << ","
                                                        << ""
                                                        << "\n"
                                                        << QByteArray("a\r\nb\r\nc\nd") << 1;
    QTest::newRow("a new line inside a line leaves the line its own end")
        << QByteArray("x\r\na,b\nc") << ","
        << ""
        << "\n" << QByteArray("x\r\na\r\nb\nc") << 1;
    QTest::newRow("a new line after an indented one gets no blanks")
        << QByteArray("\t\ta,b\r\n") << ","
        << ""
        << "\n" << QByteArray("\t\ta\r\nb\r\n") << 1;
    QTest::newRow("empty matches at line starts") << QByteArray("a\r\nb\rc") << "^"
                                                  << "r"
                                                  << "> " << QByteArray("> a\r\n> b\r> c") << 3;
}

void TestFindReplace::replaceAllKeepsEveryOtherByte()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, pattern);
    QFETCH(QString, flags);
    QFETCH(QString, replacement);
    QFETCH(QByteArray, expected);
    QFETCH(int, count);
    const DecodedText decoded = decodeDocument(file);
    DocumentWindow *w = window(decoded.text);
    w->encoding = decoded.encoding;
    QTextDocument *doc = w->txtEdit->document();
    QCOMPARE(losslessBytes(doc, w->encoding), file);
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->matchCase->setChecked(flags.contains(u'c'));
    bar->regularExpression->setChecked(flags.contains(u'r'));
    bar->findField->setText(pattern);
    bar->replaceField->setText(replacement);
    QCOMPARE(bar->replaceAll(), count);
    QCOMPARE(bar->message(), count == 1 ? QStringLiteral("Replaced 1 match")
                                        : QStringLiteral("Replaced %1 matches").arg(count));
    QCOMPARE(losslessBytes(doc, w->encoding), expected);
    // One undo step takes all of it back, byte for byte.
    doc->undo();
    QCOMPARE(losslessBytes(doc, w->encoding), file);
    QVERIFY(!doc->isUndoAvailable());
    doc->redo();
    QCOMPARE(losslessBytes(doc, w->encoding), expected);
}

void TestFindReplace::replaceAllInEveryOpenDocument_data()
{
    QTest::addColumn<QList<QByteArray>>("files");
    QTest::addColumn<bool>("everywhere");
    QTest::addColumn<QList<QByteArray>>("expected");
    QTest::addColumn<QString>("message");
    const QList<QByteArray> three{"foo\r\nbar", "no match\n", "x foo foo\rfoo\r\n"};
    QTest::newRow("in every open document")
        << three << true << QList<QByteArray>{"quux\r\nbar", "no match\n", "x quux quux\rquux\r\n"}
        << "Replaced 4 matches in 2 documents";
    QTest::newRow("unchecked: in this document only")
        << three << false << QList<QByteArray>{"quux\r\nbar", "no match\n", "x foo foo\rfoo\r\n"}
        << "Replaced 1 match";
    QTest::newRow("matches in one other document only")
        << QList<QByteArray>{"bar", "foo\nfoo"} << true << QList<QByteArray>{"bar", "quux\nquux"}
        << "Replaced 2 matches in 1 document";
    QTest::newRow("one match in all")
        << QList<QByteArray>{"a foo"} << true << QList<QByteArray>{"a quux"} << "Replaced 1 match in 1 document";
    QTest::newRow("nowhere") << QList<QByteArray>{"bar", "baz\r\n"} << true
                             << QList<QByteArray>{"bar", "baz\r\n"} << "Not found";
}

void TestFindReplace::replaceAllInEveryOpenDocument()
{
    QFETCH(QList<QByteArray>, files);
    QFETCH(bool, everywhere);
    QFETCH(QList<QByteArray>, expected);
    QFETCH(QString, message);
    QList<DocumentWindow *> windows;
    for (const QByteArray &file : files)
        windows << window(decodeDocument(file).text);
    // A window that holds no document is passed over.
    host_->addChildWindow(new QWidget);
    DocumentWindow *first = windows.first();
    host_->area.setActiveSubWindow(first->subWindow());
    first->openReplaceBar();
    FindBar *bar = first->findBar();
    QVERIFY(bar->allDocuments->isVisible());
    QCOMPARE(bar->allDocuments->text(), QStringLiteral("All open documents"));
    bar->allDocuments->setChecked(everywhere);
    bar->findField->setText(QStringLiteral("foo"));
    bar->replaceField->setText(QStringLiteral("quux"));
    bar->replaceAll();
    QCOMPARE(bar->message(), message);
    for (int i = 0; i < windows.size(); ++i) {
        QTextDocument *doc = windows.at(i)->txtEdit->document();
        QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), expected.at(i));
        if (expected.at(i) == files.at(i)) {
            QVERIFY(!doc->isUndoAvailable());
            continue;
        }
        // One undo step in each document takes its part back.
        doc->undo();
        QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), files.at(i));
        QVERIFY(!doc->isUndoAvailable());
    }
}

void TestFindReplace::replaceRowFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("inRow");
    QTest::newRow("wide: the check box ends the replace row") << 700 << true;
    QTest::newRow("narrower: the check box below the replace field") << 400 << false;
}

void TestFindReplace::replaceRowFitsTheWindow()
{
    QFETCH(int, width);
    QFETCH(bool, inRow);
    DocumentWindow *w = window(QStringLiteral("text"));
    w->subWindow()->resize(width + w->subWindow()->width() - w->width(), 400);
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    QCOMPARE(w->width(), width);
    QTRY_COMPARE(bar->width(), width);
    QTRY_COMPARE(bar->height(), bar->sizeHint().height());
    // The replace row's controls show whole, inside the bar, and the bar inside the window.
    QVERIFY(w->rect().contains(bar->geometry()));
    for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool replaceRow = child == bar->replaceField || child == bar->replaceButton ||
                                child == bar->replaceAllButton || child == bar->allDocuments ||
                                (qobject_cast<QLabel *>(child) &&
                                 static_cast<QLabel *>(child)->buddy() == bar->replaceField);
        if (!replaceRow)
            continue;
        QVERIFY(child->isVisible());
        const QString what = child->metaObject()->className();
        QVERIFY2(bar->rect().contains(child->geometry()), qPrintable(what));
        if (child != bar->replaceField)
            QVERIFY2(child->width() >= child->sizeHint().width(), qPrintable(what));
    }
    const QRect box = bar->allDocuments->geometry();
    const QRect button = bar->replaceAllButton->geometry();
    QCOMPARE(box.top() < button.bottom() && box.bottom() > button.top(), inRow);
    if (!inRow)
        QCOMPARE(box.left(), bar->replaceField->geometry().left());
}

void TestFindReplace::replaceAllInLongLinesKeepsTheJoins()
{
    // Two long lines, one with blanks (pieces cut after them), one without (cut inside
    // words), with matches everywhere, some across the joins.
    const QString words = QStringLiteral("<a href=\"x.html\">link</a> <b>bold</b> ").repeated(1200);
    const QString solid = QStringLiteral("abcdefghij").repeated(3000);
    const QString text = words + QStringLiteral("\r\n") + solid + QStringLiteral("\nend");
    const std::vector<std::pair<QString, QString>> cases = {
        {"bold", "B"}, {"</b> <b>", "|"}, {"hija", "HIJA-longer"}, {"a", ""}};
    for (const auto &[pattern, replacement] : cases) {
        DocumentWindow *w = window(text);
        QTextDocument *doc = w->txtEdit->document();
        const qsizetype joins = qsizetype(joinSeparators(doc).size());
        const int lines = fileLineCount(doc);
        QVERIFY(joins > 4);
        FindPattern find(pattern, options(QStringLiteral("c")));
        const int expectedCount = int(text.count(pattern));
        QCOMPARE(replaceAll(doc, find, replacement), expectedCount);
        QString expected = text;
        expected.replace(pattern, replacement);
        QCOMPARE(losslessText(doc), expected);
        // No join became a line end, none was lost, no piece grew past its size.
        QCOMPARE(qsizetype(joinSeparators(doc).size()), joins);
        QCOMPARE(fileLineCount(doc), lines);
        for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= 2 * joinPiece);
        QCOMPARE(losslessBytes(doc, TextEncoding::Utf8), encodeDocument(expected, TextEncoding::Utf8));
        doc->undo();
        QCOMPARE(losslessText(doc), text);
        QCOMPARE(qsizetype(joinSeparators(doc).size()), joins);
        w->close();
    }
}

void TestFindReplace::replaceReplacesTheMatchAndFindsTheNext()
{
    const QString line = lineAcrossJoin(20000, QStringLiteral("NEEDLE"));
    const QString text = QStringLiteral("needle\r\n") + line + QStringLiteral("\rneedle");
    DocumentWindow *w = window(text);
    QTextDocument *doc = w->txtEdit->document();
    const std::size_t joins = joinSeparators(doc).size();
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    QVERIFY(bar->replaceShown());
    bar->findField->setText(QStringLiteral("needle"));
    bar->replaceField->setText(QStringLiteral("pin"));
    // Without a selected match Replace only finds one.
    bar->replace();
    QCOMPARE(w->text(), text);
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 0);
    bar->replace();
    QCOMPARE(w->text(), QStringLiteral("pin\r\n") + line + QStringLiteral("\rneedle"));
    QCOMPARE(selected(w->txtEdit), QStringLiteral("NEEDLE"));
    bar->replace(); // the match across the join
    QString expected = QStringLiteral("pin\r\n") + line + QStringLiteral("\rneedle");
    expected.replace(QStringLiteral("NEEDLE"), QStringLiteral("pin"));
    QCOMPARE(w->text(), expected);
    QCOMPARE(joinSeparators(doc).size(), joins);
    QCOMPARE(selected(w->txtEdit), QStringLiteral("needle"));
    // Each replacement is one undo step.
    doc->undo();
    QCOMPARE(w->text(), QStringLiteral("pin\r\n") + line + QStringLiteral("\rneedle"));
    doc->undo();
    QCOMPARE(w->text(), text);
    QVERIFY(!doc->isUndoAvailable());
}

void TestFindReplace::regularExpressionReplacementUsesTheGroups()
{
    DocumentWindow *w = window(QStringLiteral("<B>one</B> <I>two</I>"));
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->regularExpression->setChecked(true);
    bar->matchCase->setChecked(true);
    bar->findField->setText(QStringLiteral("<([BI])>(\\w+)</\\1>"));
    bar->replaceField->setText(QStringLiteral("[\\2:\\1]\\t\\\\\\q"));
    QCOMPARE(bar->replaceAll(), 2);
    QCOMPARE(w->text(), QStringLiteral("[one:B]\t\\\\q [two:I]\t\\\\q"));
}

void TestFindReplace::undoOfReplaceAllShowsTheFirstReplacedPlace()
{
    QStringList lines;
    for (int i = 0; i < 3000; ++i)
        lines << (i == 10 || i % 700 == 699 ? QStringLiteral("a needle here") : QStringLiteral("plain line"));
    const QString text = lines.join(QStringLiteral("\r\n"));
    DocumentWindow *w = window(text);
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->findField->setText(QStringLiteral("needle"));
    bar->replaceField->setText(QStringLiteral("pin"));
    QCOMPARE(bar->replaceAll(), 5);
    w->txtEdit->undo();
    QCOMPARE(w->text(), text);
    const QTextCursor caret = w->txtEdit->textCursor();
    QCOMPARE(caret.blockNumber(), 10);
    QCOMPARE(caret.positionInBlock(), 2);
    QApplication::processEvents();
    QVERIFY(w->txtEdit->viewport()->rect().contains(w->txtEdit->cursorRect()));
    // Redo and undo again: one step each.
    w->txtEdit->redo();
    QCOMPARE(w->text(), QString(text).replace(QStringLiteral("needle"), QStringLiteral("pin")));
    w->txtEdit->undo();
    QCOMPARE(w->text(), text);
    QVERIFY(!w->txtEdit->document()->isUndoAvailable());
}

void TestFindReplace::findBarFitsTheWindow_data()
{
    QTest::addColumn<int>("width"); // the window's inner width; 0: the smallest a window can be
    QTest::addColumn<bool>("replace");
    QTest::newRow("a new window's width") << twipsSize(8445, 4575).width() << false;
    QTest::newRow("a new window's width, replacing") << twipsSize(8445, 4575).width() << true;
    QTest::newRow("320 pixels, replacing") << 320 << true;
    QTest::newRow("320 pixels") << 320 << false;
    QTest::newRow("the smallest window, replacing") << 0 << true;
}

void TestFindReplace::findBarFitsTheWindow()
{
    QFETCH(int, width);
    QFETCH(bool, replace);
    DocumentWindow *w = window(QStringLiteral("one two one"));
    QMdiSubWindow *sub = w->subWindow();
    const int frame = sub->width() - w->width();
    sub->resize(width > 0 ? width + frame : 0, 600);
    if (width == 0)
        sub->resize(sub->minimumSizeHint().width(), 600);
    QApplication::processEvents();
    if (replace)
        w->openReplaceBar();
    else
        w->openFindBar();
    FindBar *bar = w->findBar();
    QApplication::processEvents();
    QTRY_COMPARE(bar->width(), w->width());
    QCOMPARE(bar->height(), bar->heightForWidth(bar->width()));
    QCOMPARE(w->txtEdit->geometry().bottom() + 1, bar->geometry().top());
    QCOMPARE(bar->geometry().bottom() + 1, w->height());
    // A message too long for its place is cut short with "…", whole in its tooltip.
    const auto checkMessage = [bar](const QString &what) {
        auto *label = bar->findChild<QLabel *>(QStringLiteral("findMessage"));
        QVERIFY(label && label->isVisible());
        QVERIFY2(bar->rect().contains(label->geometry()), qPrintable(what));
        QCOMPARE(label->toolTip(), bar->message());
        if (label->fontMetrics().horizontalAdvance(bar->message()) <= label->width())
            QCOMPARE(label->text(), bar->message());
        else
            QVERIFY2(label->text().endsWith(QChar(0x2026)) &&
                         bar->message().startsWith(label->text().chopped(1)),
                     qPrintable(label->text()));
    };
    // Every control shows whole, inside the bar, over no other.
    QList<QWidget *> shown;
    for (QWidget *child : bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            shown << child;
    for (QWidget *child : shown) {
        const QString what = child->accessibleName() + QLatin1Char(' ') + child->metaObject()->className() +
                             QStringLiteral(" at %1,%2 %3x%4")
                                 .arg(child->x()).arg(child->y()).arg(child->width()).arg(child->height());
        QVERIFY2(bar->rect().contains(child->geometry()), qPrintable(what));
        if (qobject_cast<QLineEdit *>(child))
            QVERIFY2(child->width() >= 10 * bar->fontMetrics().averageCharWidth() ||
                         child->width() >= bar->width() - 8,
                     qPrintable(what));
        else if (child->objectName() != QLatin1String("findMessage"))
            QVERIFY2(child->width() >= std::min(child->sizeHint().width(), bar->width() - 6), qPrintable(what));
        QVERIFY2(child->height() >= std::min(child->sizeHint().height(), 1000), qPrintable(what));
        for (QWidget *other : shown)
            QVERIFY2(other == child || !other->geometry().intersects(child->geometry()),
                     qPrintable(what + QStringLiteral(" and ") + other->metaObject()->className()));
    }
    QCOMPARE(replace, bar->replaceShown());
    // The usual messages show whole at a new window's width; a long one is cut short.
    bar->findField->setText(QStringLiteral("one"));
    QTextCursor c = w->txtEdit->textCursor();
    c.movePosition(QTextCursor::End);
    w->txtEdit->setTextCursor(c);
    QVERIFY(bar->findNext());
    QCOMPARE(bar->message(), QStringLiteral("Reached the end; continued from the top"));
    checkMessage(QStringLiteral("wrapped"));
    if (width > 500) {
        auto *label = bar->findChild<QLabel *>(QStringLiteral("findMessage"));
        QCOMPARE(label->text(), bar->message());
    }
    bar->regularExpression->setChecked(true);
    bar->findField->setText(QStringLiteral("(((one"));
    QVERIFY(!bar->findNext());
    QVERIFY(bar->message().startsWith(QLatin1String("Regular expression error")));
    checkMessage(QStringLiteral("error"));
}

void TestFindReplace::messageGoesWithAnEdit()
{
    DocumentWindow *w = window(QStringLiteral("one two one"));
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->findField->setText(QStringLiteral("one"));
    bar->replaceField->setText(QStringLiteral("1"));
    QCOMPARE(bar->replaceAll(), 2);
    QCOMPARE(bar->message(), QStringLiteral("Replaced 2 matches"));
    // Undone, the count is no longer true.
    w->txtEdit->undo();
    QCOMPARE(bar->message(), QString());
    bar->findField->setText(QStringLiteral("three"));
    QVERIFY(!bar->findNext());
    QCOMPARE(bar->message(), QStringLiteral("Not found"));
    // Typing in the text takes it away too.
    QTest::keyClicks(w->txtEdit, QStringLiteral(" three"));
    QCOMPARE(bar->message(), QString());
    // A search shows its own again.
    bar->findField->setText(QStringLiteral("four"));
    QVERIFY(!bar->findNext());
    QCOMPARE(bar->message(), QStringLiteral("Not found"));
}

void TestFindReplace::wordCharactersOfEveryScriptAreReplaced()
{
    DocumentWindow *w = window(QStringLiteral("café naïve"));
    w->openReplaceBar();
    FindBar *bar = w->findBar();
    bar->regularExpression->setChecked(true);
    bar->findField->setText(QStringLiteral("\\w+"));
    bar->replaceField->setText(QStringLiteral("[\\0]"));
    QCOMPARE(bar->replaceAll(), 2);
    QCOMPARE(w->text(), QStringLiteral("[café] [naïve]"));
}

void TestFindReplace::openTakesTheSelectedLine_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("field");
    // "a.b c\r\nd": a one-line selection becomes the search text, a longer one does not.
    QTest::newRow("one line") << 0 << 3 << false << "a.b";
    QTest::newRow("one line, regular expression") << 0 << 3 << true << "a\\.b";
    QTest::newRow("two lines") << 2 << 7 << false << "before";
    QTest::newRow("nothing selected") << 2 << 2 << false << "before";
}

void TestFindReplace::openTakesTheSelectedLine()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, regex);
    QFETCH(QString, field);
    DocumentWindow *w = window(QStringLiteral("a.b c\r\nd"));
    w->openFindBar();
    w->findBar()->findField->setText(QStringLiteral("before"));
    w->findBar()->regularExpression->setChecked(regex);
    w->findBar()->close();
    QVERIFY(w->findBar()->isHidden());
    QTextCursor c = w->txtEdit->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    w->txtEdit->setTextCursor(c);
    w->openFindBar();
    QCOMPARE(w->findBar()->findField->text(), field);
    QVERIFY(!w->findBar()->isHidden());
    QVERIFY(!w->findBar()->replaceShown());
    QVERIFY(w->findBar()->findField->selectedText() == field);
    // The text box keeps the rest of the window above the bar.
    QApplication::processEvents();
    QCOMPARE(w->txtEdit->geometry().bottom() + 1, w->findBar()->geometry().top());
    QCOMPARE(w->findBar()->geometry().bottom() + 1, w->height());
}

void TestFindReplace::escapeClosesAndTheTextGetsTheFocus()
{
    DocumentWindow *w = window(QStringLiteral("some text"));
    QApplication::setActiveWindow(&host_->area);
    QVERIFY(QTest::qWaitForWindowActive(&host_->area));
    w->txtEdit->setFocus();
    QTest::keyClick(w->txtEdit, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(w->findBar() && !w->findBar()->isHidden());
    QTRY_VERIFY(w->findBar()->findField->hasFocus());
    QTest::keyClick(w->findBar()->findField, Qt::Key_Escape);
    QVERIFY(w->findBar()->isHidden());
    QTRY_VERIFY(w->txtEdit->hasFocus());
    QApplication::processEvents();
    QCOMPARE(w->txtEdit->height(), w->height());
    // F3 with the bar closed shows it again and finds the last search text, also when other
    // text is selected; the focus stays in the text.
    w->findBar()->findField->setText(QStringLiteral("text"));
    QTextCursor c = w->txtEdit->textCursor();
    c.setPosition(0);
    c.setPosition(4, QTextCursor::KeepAnchor);
    w->txtEdit->setTextCursor(c);
    QTest::keyClick(w->txtEdit, Qt::Key_F3);
    QVERIFY(!w->findBar()->isHidden());
    QCOMPARE(w->findBar()->findField->text(), QStringLiteral("text"));
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 5);
    QVERIFY(w->txtEdit->hasFocus());
    QTest::keyClick(w->txtEdit, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 5);
    QCOMPARE(w->findBar()->message(), QStringLiteral("Reached the top; continued from the end"));
    // Ctrl+R opens it again with the replace field.
    QTest::keyClick(w->txtEdit, Qt::Key_R, Qt::ControlModifier);
    QVERIFY(w->findBar()->replaceShown());
    QTRY_VERIFY(w->findBar()->findField->hasFocus());
    // Ctrl+J asks for a line; the dialog's Cancel leaves the caret.
    bool asked = false;
    const testing::ModalAnswer<> answer([&asked](QWidget &dialog) {
        asked = dialog.windowTitle() == QStringLiteral("Go to Line");
        dialog.close();
    });
    QTest::keyClick(w->findBar()->findField, Qt::Key_J, Qt::ControlModifier);
    QVERIFY(asked);
    // The window gets the focus back from the closed dialog when it is activated again.
    QCOMPARE(w->focusWidget(), w->txtEdit);
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 5);
}

void TestFindReplace::typingSearchesAfterAPause()
{
    DocumentWindow *w = window(QStringLiteral("alpha beta\r\nbetter gamma"));
    w->openFindBar();
    FindBar *bar = w->findBar();
    QSignalSpy searched(bar, &FindBar::searchedAsTyped);
    QTest::keyClicks(bar->findField, QStringLiteral("bet"));
    QVERIFY(searched.wait());
    QCOMPARE(selected(w->txtEdit), QStringLiteral("bet"));
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 6);
    // More typing extends the same match where it still matches, else goes on to the next.
    QTest::keyClicks(bar->findField, QStringLiteral("t"));
    QVERIFY(searched.wait());
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 11);
    QCOMPARE(selected(w->txtEdit), QStringLiteral("bett"));
    QTest::keyClicks(bar->findField, QStringLiteral("x"));
    QVERIFY(searched.wait());
    QCOMPARE(bar->message(), QStringLiteral("Not found"));
    // Enter finds the next at once.
    bar->findField->setText(QStringLiteral("a"));
    QTest::keyClick(bar->findField, Qt::Key_Return);
    QCOMPARE(w->txtEdit->textCursor().selectionStart(), 19);
}

void TestFindReplace::keysAreTheWindowsOwn()
{
    DocumentWindow *w = window(QString());
    QStringList keys;
    for (const QAction *a : w->keyActions())
        keys << a->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(keys, (QStringList{"Ctrl+Shift+F", "Ctrl+R", "F3", "Shift+F3", "Ctrl+J"}));
    for (const QAction *a : w->keyActions())
        QCOMPARE(a->shortcutContext(), Qt::WidgetWithChildrenShortcut);
}

void TestFindReplace::labelsAreTheFieldsBuddies()
{
    DocumentWindow *w = window(QString());
    w->openReplaceBar();
    QMap<QString, QWidget *> buddies;
    for (const QLabel *label : w->findBar()->findChildren<QLabel *>())
        if (label->buddy())
            buddies.insert(label->text(), label->buddy());
    QCOMPARE(buddies.value(QStringLiteral("Find:")), w->findBar()->findField);
    QCOMPARE(buddies.value(QStringLiteral("Replace with:")), w->findBar()->replaceField);
}

void TestFindReplace::goToLineCountsFileLines_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("startsWith"); // what the file line holds from the caret on
    QTest::newRow("first") << 1 << "wrapped";
    QTest::newRow("after a wrapped line") << 2 << "second";
    QTest::newRow("a long line in pieces") << 3 << "<b>x";
    QTest::newRow("after a long line in pieces") << 4 << "fourth";
    QTest::newRow("the last, empty") << 5 << "";
    QTest::newRow("beyond the last") << 6 << "";
    QTest::newRow("none") << 0 << "";
}

void TestFindReplace::goToLineCountsFileLines()
{
    QFETCH(int, line);
    QFETCH(QString, startsWith);
    const QString wrapped = QStringLiteral("wrapped words ").repeated(60);
    const QString pieces = QStringLiteral("<b>x</b> ").repeated(5000);
    const QString text = wrapped + QStringLiteral("\r\nsecond\n") + pieces + QStringLiteral("\rfourth\r\n");
    DocumentWindow *w = window(text);
    w->subWindow()->resize(300, 200);
    QApplication::processEvents();
    QTextDocument *doc = w->txtEdit->document();
    QVERIFY(doc->begin().layout()->lineCount() > 1);
    QVERIFY(joinSeparators(doc).size() > 2);
    QCOMPARE(fileLineCount(doc), 5);
    QTextCursor c = w->txtEdit->textCursor();
    c.setPosition(3);
    w->txtEdit->setTextCursor(c);
    const bool exists = line >= 1 && line <= 5;
    QCOMPARE(w->goToFileLine(line), exists);
    if (!exists) {
        QCOMPARE(w->txtEdit->textCursor().position(), 3);
        return;
    }
    const QTextCursor at = w->txtEdit->textCursor();
    QVERIFY(!at.hasSelection());
    QVERIFY(at.atBlockStart());
    QVERIFY(!joinsPrevious(at.block()));
    QVERIFY(at.block().text().startsWith(startsWith));
    // The file text before the caret holds line - 1 line ends.
    QTextCursor before = at;
    before.setPosition(0, QTextCursor::KeepAnchor);
    QCOMPARE(selectedPlain(before).count(u'\n'), line - 1);
}

void TestFindReplace::goToLineTakesTheNumberTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("line");
    QTest::newRow("a line of the file") << "57" << 57;
    QTest::newRow("the last line") << "101" << 101;
    QTest::newRow("past the last line, as many digits") << "999" << 101;
    QTest::newRow("far past the last line") << "123456" << 101;
    QTest::newRow("the first line") << "1" << 1;
}

void TestFindReplace::goToLineTakesTheNumberTyped()
{
    QFETCH(QString, typed);
    QFETCH(int, line);
    QStringList lines;
    for (int i = 1; i <= 101; ++i)
        lines << QStringLiteral("line %1").arg(i);
    DocumentWindow *w = window(lines.join(QStringLiteral("\r\n")));
    w->subWindow()->setGeometry(300, 200, 500, 400);
    QString label;
    QString shown;
    QPoint middle;
    const testing::ModalAnswer<QDialog> answer([&](QDialog &dialog) {
        auto *box = dialog.findChild<QAbstractSpinBox *>(QStringLiteral("lineNumber"));
        if (!box) {
            dialog.reject();
            return;
        }
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
        shown = box->text();
        for (const QLabel *l : dialog.findChildren<QLabel *>())
            if (l->buddy() == box)
                label = l->text();
        middle = dialog.frameGeometry().center();
        QTest::keyClick(box, Qt::Key_Return);
        if (dialog.isVisible()) {
            shown = QStringLiteral("Enter left the dialog open");
            dialog.reject();
        }
    });
    w->goToLine();
    QVERIFY(answer.answered());
    QCOMPARE(shown, typed);
    QCOMPARE(label, QStringLiteral("Line number (1 - 101):"));
    QCOMPARE(w->txtEdit->textCursor().block().text(), QStringLiteral("line %1").arg(line));
    QVERIFY(w->txtEdit->textCursor().atBlockStart());
    // The dialog stands over the document window, not over the main window.
    const QRect over = w->subWindow()->frameGeometry().translated(
        w->subWindow()->parentWidget()->mapToGlobal(QPoint(0, 0)));
    QVERIFY2((middle - over.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("dialog's middle %1,%2, the window's %3,%4")
                            .arg(middle.x()).arg(middle.y()).arg(over.center().x()).arg(over.center().y())));
}

QTEST_MAIN(TestFindReplace)
#include "tst_findreplace.moc"
