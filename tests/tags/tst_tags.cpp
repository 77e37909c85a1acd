// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The fixed tag commands on the active document: what replaces the selection, where the
// caret ends, and that the rest of the text is untouched.
#include "../support/fakehost.h"

#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "settings/displaysettings.h"
#include "tags/selection.h"

#include <QTest>
#include <QTextCursor>
#include <functional>

using namespace quillet;

using TagCommand = std::function<void(MdiHost &)>;
Q_DECLARE_METATYPE(TagCommand)

class TestTags : public QObject {
    Q_OBJECT
private slots:
    void tagCommandReplacesSelection_data();
    void tagCommandReplacesSelection();
    void secondCommandInsertsAtCaretWithoutNesting();
    void commandWithoutDocumentDoesNothing();
    void commandOnNonDocumentChildDoesNothing();
    void wrapKeepsEveryLineEndOfSelection();
    void selectedTextReportsLineBreaksAsNewline();
    void replaceSelectionSplitsCrLfOnce();
};

namespace {

// Sets text, selects [start, end) and returns the window.
DocumentWindow *open(testing::FakeHost &host, const QString &text, int start, int end)
{
    DisplaySettings display;
    DocumentWindow *doc = NewDocumentWindow(host, display);
    doc->setText(text);
    QTextCursor c = doc->txtEdit->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    doc->txtEdit->setTextCursor(c);
    return doc;
}

// The command that puts a fixed tag around the selection.
TagCommand fixed(FixedTag tag)
{
    return [tag](MdiHost &h) { PutFixedTag(h, tag); };
}

} // namespace

void TestTags::tagCommandReplacesSelection_data()
{
    QTest::addColumn<TagCommand>("command");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    const auto header = [](const char *name) {
        return TagCommand([name](MdiHost &h) { WrapSelection(h, elementAround(QString::fromLatin1(name))); });
    };
    QTest::newRow("bold wraps a word")
        << fixed(FixedTag::Bold) << "say Hello now" << 4 << 9 << "say <b>Hello</b> now";
    QTest::newRow("italic wraps") << fixed(FixedTag::Italic) << "Hello" << 0 << 5 << "<i>Hello</i>";
    QTest::newRow("underline wraps") << fixed(FixedTag::Underline) << "Hello" << 0 << 5 << "<u>Hello</u>";
    QTest::newRow("title wraps in place")
        << fixed(FixedTag::Title) << "a Hi b" << 2 << 4 << "a <title>Hi</title> b";
    QTest::newRow("center wraps") << fixed(FixedTag::Center) << "Hello" << 0 << 5 << "<center>Hello</center>";
    QTest::newRow("paragraph appends") << fixed(FixedTag::Paragraph) << "Hello" << 0 << 5 << "Hello<p>";
    QTest::newRow("rule appends") << fixed(FixedTag::HorizontalRule) << "Hello" << 0 << 5 << "Hello<hr>";
    QTest::newRow("line break appends") << fixed(FixedTag::LineBreak) << "Hello" << 0 << 5 << "Hello<br>";
    QTest::newRow("header 1") << header("h1") << "Intro" << 0 << 5 << "<h1>Intro</h1>";
    QTest::newRow("header 3") << header("h3") << "Intro" << 0 << 5 << "<h3>Intro</h3>";
    QTest::newRow("header 5") << header("h5") << "Intro" << 0 << 5 << "<h5>Intro</h5>";
    QTest::newRow("empty selection splits a word")
        << fixed(FixedTag::Italic) << "Hello" << 2 << 2 << "He<i></i>llo";
    QTest::newRow("empty selection line break alone")
        << fixed(FixedTag::LineBreak) << "Hello" << 2 << 2 << "He<br>llo";
    QTest::newRow("multi-line selection wrapped as one")
        << fixed(FixedTag::Bold) << "one\ntwo\nthree" << 1 << 10 << "o<b>ne\ntwo\nth</b>ree";
    QTest::newRow("markup in the selection stays verbatim")
        << fixed(FixedTag::Bold) << "<a href=\"x\">&amp;</a>" << 0 << 21 << "<b><a href=\"x\">&amp;</a></b>";
    QTest::newRow("backwards selection") << fixed(FixedTag::Bold) << "Hello" << 5 << 0 << "<b>Hello</b>";
    // Only a typed Enter carries a line's indentation: commands put in exactly their text.
    QTest::newRow("indented lines wrapped as they are") << fixed(FixedTag::Bold) << "\tone\n\ttwo\n"
                                                        << 0 << 9 << "<b>\tone\n\ttwo</b>\n";
    QTest::newRow("lines put in after an indented line get no blanks") << TagCommand([](MdiHost &h) {
        ReplaceSelection(h, QStringLiteral("<ul>\n<li>\r\n</ul>"));
    }) << "\t<p>x\n" << 5 << 5 << "\t<p>x<ul>\n<li>\n</ul>\n";
}

void TestTags::tagCommandReplacesSelection()
{
    QFETCH(TagCommand, command);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);

    testing::FakeHost host;
    DocumentWindow *doc = open(host, text, start, end);
    command(host);
    QCOMPARE(doc->text(), expected);
    const QTextCursor c = doc->txtEdit->textCursor();
    QVERIFY(!c.hasSelection());
    // The caret stands after the inserted text: as far from the end as the selection's end was.
    QCOMPARE(int(expected.size()) - c.position(), int(text.size()) - qMax(start, end));
}

void TestTags::secondCommandInsertsAtCaretWithoutNesting()
{
    testing::FakeHost host;
    DocumentWindow *doc = open(host, "Hello", 0, 5);
    PutFixedTag(host, FixedTag::Bold);
    PutFixedTag(host, FixedTag::Bold);
    QCOMPARE(doc->text(), QStringLiteral("<b>Hello</b><b></b>"));
}

void TestTags::commandWithoutDocumentDoesNothing()
{
    testing::FakeHost host;
    QVERIFY(!SelectedText(host));
    QVERIFY(!WrapSelection(host, "<b>", "</b>"));
    QVERIFY(!ReplaceSelection(host, "x"));
    PutFixedTag(host, FixedTag::Bold);
    QVERIFY(host.childWindows().isEmpty());
}

void TestTags::commandOnNonDocumentChildDoesNothing()
{
    testing::FakeHost host;
    DocumentWindow *doc = open(host, "Hello", 0, 5);
    host.addChildWindow(new QWidget);
    PutFixedTag(host, FixedTag::Bold);
    QCOMPARE(doc->text(), QStringLiteral("Hello"));
}

void TestTags::wrapKeepsEveryLineEndOfSelection()
{
    testing::FakeHost host;
    const QString text = QStringLiteral("a\r\nb\nc\rd\r\n");
    DocumentWindow *doc = open(host, text, 0, 7);
    PutFixedTag(host, FixedTag::Bold);
    QCOMPARE(doc->text(), QStringLiteral("<b>a\r\nb\nc\rd</b>\r\n"));
}

void TestTags::selectedTextReportsLineBreaksAsNewline()
{
    testing::FakeHost host;
    open(host, "a\r\nb", 0, 3);
    QCOMPARE(SelectedText(host).value(), QStringLiteral("a\nb"));
}

void TestTags::replaceSelectionSplitsCrLfOnce()
{
    testing::FakeHost host;
    DocumentWindow *doc = open(host, "x", 1, 1);
    ReplaceSelection(host, "\r\ny\rz");
    QCOMPARE(doc->txtEdit->document()->blockCount(), 3);
    QCOMPARE(doc->text(), QStringLiteral("x\ny\nz"));
}

QTEST_MAIN(TestTags)
#include "tst_tags.moc"
