// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML colouring: colour only, never weight, style or size, and never a change of the text;
// the shown lines are coloured, in the colours their lines above lead to, also after edits.
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/htmlhighlighter.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextLayout>

using namespace quillet;

class TestHighlighter : public QObject {
    Q_OBJECT
private slots:
    void coloursTagsWithColourOnly_data();
    void coloursTagsWithColourOnly();
    void commentSpanningLinesStaysColoured();
    void onlyShownLinesAreColoured();
    void coloursAfterEditsMatchAFreshColouring();
};

namespace {

// The formats laid over the text of block, in order.
QList<QTextLayout::FormatRange> formats(const QTextBlock &block)
{
    return block.layout()->formats();
}

// A shown document window of a usual size.
void showWindow(DocumentWindow &doc)
{
    doc.resize(600, 300);
    doc.show();
    QVERIFY(QTest::qWaitForWindowExposed(&doc));
}

// The colours of block when every line from the top is coloured afresh.
QList<QTextLayout::FormatRange> freshColours(const QTextBlock &block)
{
    QTextDocument scratch;
    const HtmlHighlighter lexer(&scratch);
    int state = HtmlHighlighter::Text;
    for (QTextBlock b = block.document()->begin(); b != block; b = b.next())
        state = lexer.lex(b.text(), state, nullptr);
    QList<QTextLayout::FormatRange> ranges;
    lexer.lex(block.text(), state, &ranges);
    return ranges;
}

void showBlock(DocumentWindow &doc, int number)
{
    QTextCursor cursor(doc.txtEdit->document()->findBlockByNumber(number));
    doc.txtEdit->setTextCursor(cursor);
    doc.txtEdit->centerCursor();
}

} // namespace

void TestHighlighter::coloursTagsWithColourOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("tag with attributes") << "<a href=\"x.html\" class='c'>link</a> &amp; text";
    QTest::newRow("comment") << "<!-- note --> text";
    QTest::newRow("unclosed tag") << "<img src=\"a";
}

void TestHighlighter::coloursTagsWithColourOnly()
{
    QFETCH(QString, text);
    DocumentWindow doc;
    doc.setText(text);
    showWindow(doc);
    QFont font = doc.txtEdit->font();
    font.setBold(true);
    doc.txtEdit->setFont(font);
    QCOMPARE(doc.text(), text);
    const QTextBlock block = doc.txtEdit->document()->firstBlock();
    QTRY_VERIFY(!formats(block).isEmpty());
    const auto ranges = formats(block);
    for (const QTextLayout::FormatRange &r : ranges) {
        QVERIFY(r.format.hasProperty(QTextFormat::ForegroundBrush));
        QVERIFY(!r.format.hasProperty(QTextFormat::FontWeight));
        QVERIFY(!r.format.hasProperty(QTextFormat::FontItalic));
        QVERIFY(!r.format.hasProperty(QTextFormat::FontPointSize));
    }
}

void TestHighlighter::commentSpanningLinesStaysColoured()
{
    DocumentWindow doc;
    doc.setText(QStringLiteral("<!-- one\ntwo -->\n<b>"));
    showWindow(doc);
    const QTextBlock second = doc.txtEdit->document()->findBlockByNumber(1);
    QTRY_VERIFY(!formats(second).isEmpty());
    const auto ranges = formats(second);
    QCOMPARE(ranges.first().start, 0);
    QVERIFY(ranges.first().length >= 3);
    // The line ends survive the colouring state kept beside them.
    QCOMPARE(doc.text(), QStringLiteral("<!-- one\ntwo -->\n<b>"));
}

void TestHighlighter::onlyShownLinesAreColoured()
{
    // A comment opened on the first line and closed on line 2000 of 4000.
    QString text = QStringLiteral("<!-- opened\r\n");
    for (int i = 1; i < 4000; ++i)
        text +=
            (i == 2000 ? QStringLiteral("closed --> <b>%1</b>\r\n") : QStringLiteral("<b>%1</b>\r\n")).arg(i);
    DocumentWindow doc;
    doc.setText(text);
    showWindow(doc);
    const QTextDocument *document = doc.txtEdit->document();
    QTRY_VERIFY(!formats(document->firstBlock()).isEmpty());
    QVERIFY(formats(document->findBlockByNumber(3000)).isEmpty());

    for (const int number : {1500, 3000, 3999, 10}) {
        showBlock(doc, number);
        const QTextBlock block = document->findBlockByNumber(number);
        QTRY_VERIFY(!formats(block).isEmpty());
        QCOMPARE(formats(block), freshColours(block));
    }
    // Inside the comment the whole line is one comment-coloured piece.
    const auto inside = formats(document->findBlockByNumber(1500));
    QCOMPARE(inside.size(), 1);
    QCOMPARE(inside.first().start, 0);
    QCOMPARE(inside.first().length, document->findBlockByNumber(1500).length() - 1);
    QCOMPARE(doc.text(), text);
}

void TestHighlighter::coloursAfterEditsMatchAFreshColouring()
{
    QString text;
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("<p class=\"c%1\">line %1 &amp; more</p>\r\n").arg(i);
    DocumentWindow doc;
    doc.setText(text);
    showWindow(doc);
    QTextDocument *document = doc.txtEdit->document();
    // Edits that open and close comments, tags and quoted values over many lines, that add
    // and remove lines, above, inside and below the shown ones.
    const struct {
        int block;
        int column;
        int remove;
        const char *insert;
    } edits[] = {
        {5, 0, 0, "<!--"}, {40, 3, 0, "-->"}, {2, 0, 0, "<a title=\""}, {60, 0, 0, "\"\n\n>"},
        {100, 2, 0, "<"},  {5, 0, 4, ""},     {0, 0, 0, "x\ny\nz"},     {250, 0, 0, "<!-- far"},
        {1, 0, 200, ""},   {20, 1, 0, "'"},   {150, 0, 0, "\n"},        {3, 0, 0, "-->"},
    };
    for (const auto &edit : edits) {
        for (const int shown : {edit.block + 3, 200, 0}) {
            showBlock(doc, shown);
            QApplication::processEvents();
            const auto [first, last] = doc.txtEdit->shownBlocks();
            for (QTextBlock block = first; block.isValid(); block = block.next()) {
                QCOMPARE(formats(block), freshColours(block));
                if (block == last)
                    break;
            }
        }
        QTextCursor cursor(document->findBlockByNumber(edit.block));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, edit.column);
        cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, edit.remove);
        cursor.insertText(QString::fromUtf8(edit.insert));
    }
    // The colouring state never touched a line end.
    QVERIFY(doc.text().count(QStringLiteral("\r\n")) >= 290);
    QVERIFY(!doc.text().contains(QRegularExpression(QStringLiteral("\r(?!\n)"))));

    // Lines taken out or put in just above the last line coloured so far: the lines below
    // it still take their state from the lines above them.
    for (const bool remove : {true, false}) {
        DocumentWindow fresh;
        fresh.setText(text);
        showWindow(fresh);
        QApplication::processEvents();
        QTextCursor cursor(fresh.txtEdit->document());
        cursor.insertText(QStringLiteral("<!--"));
        QApplication::processEvents();
        cursor.setPosition(fresh.txtEdit->document()->findBlockByNumber(2).position());
        if (remove)
            cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 3);
        cursor.insertText(remove ? QString() : QStringLiteral("a\nb\nc\n"));
        for (int number = 5; number < 60; number += 5) {
            showBlock(fresh, number);
            QApplication::processEvents();
            const auto [first, last] = fresh.txtEdit->shownBlocks();
            for (QTextBlock block = first; block.isValid(); block = block.next()) {
                QCOMPARE(formats(block), freshColours(block));
                if (block == last)
                    break;
            }
        }
    }
}

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"
