// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML colouring: colour only, never weight, style or size, and never a change of the text;
// large documents are left uncoloured so opening them is not delayed.
#include "documents/documentwindow.h"
#include "documents/htmledit.h"
#include "documents/htmlhighlighter.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

using namespace quillet;

class TestHighlighter : public QObject {
    Q_OBJECT
private slots:
    void coloursTagsWithColourOnly_data();
    void coloursTagsWithColourOnly();
    void commentSpanningLinesStaysColoured();
};

namespace {

// The formats laid over the text of block, in order.
QList<QTextLayout::FormatRange> formats(const QTextBlock &block) { return block.layout()->formats(); }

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
    const QTextBlock second = doc.txtEdit->document()->findBlockByNumber(1);
    QTRY_VERIFY(!formats(second).isEmpty());
    const auto ranges = formats(second);
    QCOMPARE(ranges.first().start, 0);
    QVERIFY(ranges.first().length >= 3);
    // The line ends survive the colouring state kept beside them.
    QCOMPARE(doc.text(), QStringLiteral("<!-- one\ntwo -->\n<b>"));
}

QTEST_MAIN(TestHighlighter)
#include "tst_highlighter.moc"
