// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Typing HTML by hand in the text box: "</" closes the open element, the completion list,
// and the partner tag's highlight and key, with the text and its line ends checked.
#include "documents/text/documentscan.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"
#include "documents/window/htmledit.h"
#include "documents/window/typingaids.h"

#include <QApplication>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

using namespace quillet;

namespace {

// Types text with key strokes; '\n' is Return, '\t' Tab, '\x1b' Escape, '\x01' Down, '\x02' Up,
// '\x03' Page Down.
void type(QWidget *target, const QString &text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\n':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        case u'\t':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case 0x1b:
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case 0x01:
            QTest::keyClick(target, Qt::Key_Down);
            break;
        case 0x02:
            QTest::keyClick(target, Qt::Key_Up);
            break;
        case 0x03:
            QTest::keyClick(target, Qt::Key_PageDown);
            break;
        default:
            QTest::keyClick(target, c.toLatin1());
        }
    }
}

// Reaches the text box's drop of text, as a drag from another program puts it in.
class Edit : public HtmlEdit {
public:
    void dropText(const QString &text)
    {
        QMimeData data;
        data.setText(text);
        insertFromMimeData(&data);
    }
};

bool listShown(const HtmlEdit &edit)
{
    return edit.typingAids()->listShown();
}

QString shownEntry(const HtmlEdit &edit)
{
    const QListWidget *list = edit.typingAids()->list();
    return list && list->currentItem() ? list->currentItem()->text() : QString();
}

void moveToEnd(HtmlEdit &edit)
{
    QTextCursor cursor = edit.textCursor();
    cursor.movePosition(QTextCursor::End);
    edit.setTextCursor(cursor);
}

} // namespace

class TestTyping : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closesOpenElement_data();
    void closesOpenElement();
    void oneUndoTakesTheAddedName();
    void closingKeepsLineEnds_data();
    void closingKeepsLineEnds();
    void loadedTextOfTheSameLength();
    void loadedTextIsReadBetweenKeys_data();
    void loadedTextIsReadBetweenKeys();
    void longLineInPieces();
    void completion_data();
    void completion();
    void listOnlyWhileTyping_data();
    void listOnlyWhileTyping();
    void listKeepsTheFocus();
    void clickOnAnEntryAcceptsIt();
    void clickElsewhereClosesTheList();
    void partnerHighlight_data();
    void partnerHighlight();
    void partnerKeyGoesThereAndBack();

private:
    std::unique_ptr<Edit> edit_;
};

void TestTyping::init()
{
    edit_ = std::make_unique<Edit>();
    edit_->resize(600, 400);
    edit_->show();
    edit_->activateWindow();
    edit_->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(edit_.get()));
}

void TestTyping::cleanup()
{
    edit_.reset();
}

void TestTyping::closesOpenElement_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    // The list that opens on a name closes on the '>', ' ' or '/' after it.
    QTest::newRow("list item") << "<ul>\n<li>Roses</" << "<ul>\n<li>Roses</li>";
    QTest::newRow("then the list") << "<ul>\n<li>Roses</\n</" << "<ul>\n<li>Roses</li>\n</ul>";
    QTest::newRow("void elements") << "<p>Hi <img src=\"a.png\" alt=\"\"><br></"
                                   << "<p>Hi <img src=\"a.png\" alt=\"\"><br></p>";
    QTest::newRow("nothing open") << "Hello</" << "Hello</";
    QTest::newRow("inside a comment") << "<div><!-- </" << "<div><!-- </";
    QTest::newRow("inside a script") << "<script>if (a</" << "<script>if (a</";
    QTest::newRow("inside a quoted value") << "<div title=\"</" << "<div title=\"</";
    QTest::newRow("greater-than adds nothing") << "<div>" << "<div>";
    QTest::newRow("slash alone") << "<div>a/b" << "<div>a/b";
    QTest::newRow("own end tag typed in full") << "<p>Hi</p>" << "<p>Hi</p>";
    QTest::newRow("own end tag typed on") << "<b>x</b>y</" << "<b>x</b>y</";
    QTest::newRow("another end tag typed") << "<ul><li>a</ul>" << "<ul><li>a</ul>";
    QTest::newRow("part of the name, then another") << "<div><label>x</lab/" << "<div><label>x</lab/";
    QTest::newRow("text after the closing") << "<b>x</ y" << "<b>x</b> y";
    QTest::newRow("sibling closed") << "<ul><li>a<li>b</</" << "<ul><li>a<li>b</li></ul>";
}

void TestTyping::closesOpenElement()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    type(edit_.get(), typed);
    QCOMPARE(losslessText(edit_->document()), text);
    QCOMPARE(edit_->textCursor().position(), edit_->document()->characterCount() - 1);
}

void TestTyping::oneUndoTakesTheAddedName()
{
    type(edit_.get(), QStringLiteral("<p\x1b>Hi</"));
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<p>Hi</p>"));
    edit_->undo();
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<p>Hi</"));
    QCOMPARE(edit_->textCursor().position(), 7);
    edit_->redo();
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<p>Hi</p>"));
}

void TestTyping::closingKeepsLineEnds_data()
{
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("saved");
    QTest::newRow("CR LF") << "<ul>\r\n<li>a\r\n" << "<ul>\r\n<li>a\r\n</li>";
    QTest::newRow("CR") << "<ul>\r<li>a\r" << "<ul>\r<li>a\r</li>";
    QTest::newRow("mixed") << "<div>\r\n<p>a\n<b>c\r" << "<div>\r\n<p>a\n<b>c\r</b>";
    QTest::newRow("tag across line ends") << "<div\r\nclass=\"a\"\r>\n" << "<div\r\nclass=\"a\"\r>\n</div>";
}

void TestTyping::closingKeepsLineEnds()
{
    QFETCH(QString, loaded);
    QFETCH(QString, saved);
    setLosslessText(edit_.get(), loaded);
    moveToEnd(*edit_);
    type(edit_.get(), QStringLiteral("</"));
    QCOMPARE(losslessText(edit_->document()), saved);
}

void TestTyping::loadedTextOfTheSameLength()
{
    // A text loaded over another of the same length is read afresh.
    setLosslessText(edit_.get(), QStringLiteral("<div>\n"));
    moveToEnd(*edit_);
    type(edit_.get(), QStringLiteral("</"));
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<div>\n</div>"));
    setLosslessText(edit_.get(), QStringLiteral("<pre>\n"));
    moveToEnd(*edit_);
    type(edit_.get(), QStringLiteral("</"));
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<pre>\n</pre>"));
}

void TestTyping::loadedTextIsReadBetweenKeys_data()
{
    QTest::addColumn<bool>("inSteps");
    QTest::newRow("put in whole") << false;
    QTest::newRow("put in slice after slice") << true;
}

void TestTyping::loadedTextIsReadBetweenKeys()
{
    // A loaded text is read to its end a slice at a time from the event loop, so that "</" at
    // its end reads only what an edit there changed.
    QFETCH(bool, inSteps);
    const QString row = QStringLiteral("<tr><td class=\"a\">cell</td><td>&amp;</td></tr>\r\n");
    const QString text = QStringLiteral("<table>\r\n") + row.repeated(40000);
    QVERIFY(text.size() > DocumentLoad::atOnce);
    if (inSteps) {
        QPointer<DocumentLoad> load = DocumentLoad::start(edit_.get(), text);
        QVERIFY(load && !load->isFinished());
        QTRY_VERIFY_WITH_TIMEOUT(!load || load->isFinished(), 20000);
    } else {
        setLosslessText(edit_.get(), text);
    }
    QCOMPARE(losslessText(edit_->document()), text);
    HtmlScanIndex &index = DocumentScan::of(edit_->document()).index();
    const int end = edit_->document()->characterCount() - 1;
    QTRY_VERIFY(index.unread(end) < HtmlScanIndex::spacing);
    moveToEnd(*edit_);
    type(edit_.get(), QStringLiteral("</"));
    QVERIFY(losslessText(edit_->document()).endsWith(QLatin1String("</tr>\r\n</table>")));
}

void TestTyping::longLineInPieces()
{
    // One line of many tags, shown in pieces; some piece ends inside a tag.
    const QString unit = QStringLiteral("<blockquote cite=\"a\">x</blockquote>");
    const QString line = QStringLiteral("<section>") + unit.repeated(3000);
    setLosslessText(edit_.get(), line + QStringLiteral("\r\nnext"));
    QTextDocument *doc = edit_->document();
    bool joinInTag = false;
    for (QTextBlock block = doc->begin().next(); block.isValid(); block = block.next()) {
        if (!joinsPrevious(block))
            continue;
        const int at = block.position() - 1; // the join's place: the text before it
        const QString before = line.left(at);
        if (before.lastIndexOf(u'<') > before.lastIndexOf(u'>'))
            joinInTag = true;
    }
    QVERIFY(joinInTag);
    // At the end of the long line.
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(doc->findBlockByNumber(doc->blockCount() - 2).position() +
                       doc->findBlockByNumber(doc->blockCount() - 2).length() - 1);
    edit_->setTextCursor(cursor);
    type(edit_.get(), QStringLiteral("</"));
    QCOMPARE(losslessText(doc), line + QStringLiteral("</section>\r\nnext"));
}

void TestTyping::completion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretFromEnd");
    QTest::newRow("element") << "<blockq\n" << "<blockquote" << 0;
    QTest::newRow("element with Tab") << "<blockq\t" << "<blockquote" << 0;
    QTest::newRow("attribute") << "<a hr\nx" << "<a href=\"x\"" << 1;
    QTest::newRow("character reference") << "&nbs\n" << "&nbsp;" << 0;
    QTest::newRow("reference in a value") << "<a title=\"&copy\n" << "<a title=\"&copy;" << 0;
    QTest::newRow("down picks the next") << "<d\x01\n" << "<datalist" << 0;
    QTest::newRow("up after down") << "<d\x01\x02\n" << "<data" << 0;
    QTest::newRow("page down") << "<d\x03\n" << "<div" << 0;
    QTest::newRow("typing filters") << "<bl\n" << "<blockquote" << 0;
    QTest::newRow("capitals keep their case") << "<BLOCKQ\n" << "<BLOCKQuote" << 0;
    QTest::newRow("escape closes, return is a new line") << "<blockq\x1b\n" << "<blockq\n" << 0;
    QTest::newRow("blank closes") << "<div cl \n" << "<div cl \n" << 0;
    QTest::newRow("equals goes in as typed") << "<div cla=\n" << "<div cla=\n" << 0;
    QTest::newRow("greater-than goes in as typed") << "<blockq>\n" << "<blockq>\n" << 0;
    QTest::newRow("semicolon goes in as typed") << "&nbs;\n" << "&nbs;\n" << 0;
    QTest::newRow("no match, no list") << "<zz\n" << "<zz\n" << 0;
    QTest::newRow("not in a comment") << "<!-- <blockq\n" << "<!-- <blockq\n" << 0;
    QTest::newRow("not in a script") << "<script\x1b>a<blockq\n" << "<script>a<blockq\n" << 0;
    QTest::newRow("not in an end tag") << "a</blockq\n" << "a</blockq\n" << 0;
    QTest::newRow("reference needs a letter") << "&#12\n" << "&#12\n" << 0;
}

void TestTyping::completion()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, caretFromEnd);
    type(edit_.get(), typed);
    QCOMPARE(losslessText(edit_->document()), text);
    QCOMPARE(edit_->textCursor().position(), edit_->document()->characterCount() - 1 - caretFromEnd);
    QVERIFY(!listShown(*edit_));
}

void TestTyping::listOnlyWhileTyping_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("drop") << 0;
    QTest::newRow("program's insertion (paste, tag commands, builder, Replace)") << 1;
    QTest::newRow("undo") << 2;
    QTest::newRow("load") << 3;
}

void TestTyping::listOnlyWhileTyping()
{
    QFETCH(int, how);
    switch (how) {
    case 0:
        edit_->dropText(QStringLiteral("<blockq"));
        break;
    case 1: {
        QTextCursor cursor = edit_->textCursor();
        insertPlain(cursor, QStringLiteral("<blockq"));
        edit_->setTextCursor(cursor);
        break;
    }
    case 2:
        setLosslessText(edit_.get(), QStringLiteral("<blockq"));
        moveToEnd(*edit_);
        type(edit_.get(), QStringLiteral("u"));
        QVERIFY(listShown(*edit_));
        type(edit_.get(), QStringLiteral("\x1b"));
        edit_->undo();
        QCOMPARE(losslessText(edit_->document()), QStringLiteral("<blockq"));
        break;
    case 3:
        setLosslessText(edit_.get(), QStringLiteral("<blockq"));
        moveToEnd(*edit_);
        break;
    }
    QCoreApplication::processEvents();
    QVERIFY(!listShown(*edit_));
    // Return is a new line.
    QTest::keyClick(edit_.get(), Qt::Key_Return);
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<blockq\n"));
}

void TestTyping::listKeepsTheFocus()
{
    type(edit_.get(), QStringLiteral("<blo"));
    QVERIFY(listShown(*edit_));
    QCOMPARE(QApplication::focusWidget(), edit_.get());
    QCOMPARE(shownEntry(*edit_), QStringLiteral("blockquote"));
    // The list stands at the caret, below its line.
    const QListWidget *list = edit_->typingAids()->list();
    const QRect caret = edit_->cursorRect();
    QVERIFY(list->geometry().top() >= edit_->viewport()->mapTo(edit_.get(), caret.bottomLeft()).y());
    // Typing goes on in the text box.
    type(edit_.get(), QStringLiteral("c"));
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<bloc"));
    QCOMPARE(QApplication::focusWidget(), edit_.get());
}

void TestTyping::clickOnAnEntryAcceptsIt()
{
    type(edit_.get(), QStringLiteral("<d"));
    QVERIFY(listShown(*edit_));
    QListWidget *list = edit_->typingAids()->list();
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<datalist"));
    QVERIFY(!listShown(*edit_));
    QCOMPARE(QApplication::focusWidget(), edit_.get());
}

void TestTyping::clickElsewhereClosesTheList()
{
    type(edit_.get(), QStringLiteral("<p>text\n<blo"));
    QVERIFY(listShown(*edit_));
    QTest::mouseClick(edit_->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!listShown(*edit_));
    QCOMPARE(losslessText(edit_->document()), QStringLiteral("<p>text\n<blo"));
}

void TestTyping::partnerHighlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("partner");
    QTest::newRow("start tag") << "<div>\n<sp|an>a</span> text\n</div>" << "<span>" << "</span>";
    QTest::newRow("end tag") << "<div>\r\n<span>a</span> text\r\n</di|v>" << "</div>" << "<div>";
    QTest::newRow("void element") << "<p><b|r></p>" << "" << "";
    QTest::newRow("unclosed") << "<div><sp|an>a</div>" << "" << "";
}

void TestTyping::partnerHighlight()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, partner);
    const int at = int(text.indexOf(u'|'));
    text.remove(at, 1);
    setLosslessText(edit_.get(), text);
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(int(QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).left(at).size()));
    edit_->setTextCursor(cursor);
    if (tag.isEmpty()) {
        QTest::qWait(50);
        QVERIFY(edit_->extraSelections().isEmpty());
        return;
    }
    QTRY_COMPARE(edit_->extraSelections().size(), 2);
    QStringList marked;
    for (const QTextEdit::ExtraSelection &s : edit_->extraSelections()) {
        marked << s.cursor.selectedText();
        QVERIFY(s.format.background().color() != edit_->palette().color(QPalette::Base));
    }
    QCOMPARE(marked, (QStringList{tag, partner}));
    // The background follows the palette: another selection colour, another highlight.
    const QColor before = edit_->extraSelections().first().format.background().color();
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Highlight, palette.color(QPalette::Highlight) == Qt::red ? Qt::green : Qt::red);
    edit_->setPalette(palette);
    QTRY_VERIFY(!edit_->extraSelections().isEmpty() &&
                edit_->extraSelections().first().format.background().color() != before);
    // Moving off the tags takes the highlight away.
    cursor.setPosition(int(edit_->document()->find(QStringLiteral("text")).position()));
    edit_->setTextCursor(cursor);
    QTRY_VERIFY(edit_->extraSelections().isEmpty());
}

void TestTyping::partnerKeyGoesThereAndBack()
{
    const QString text = QStringLiteral("<ul>\n<li>a</li>\n<li>b<br></li>\n</ul>");
    setLosslessText(edit_.get(), text);
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(2); // in <ul>
    edit_->setTextCursor(cursor);
    edit_->goToPartner();
    QCOMPARE(edit_->textCursor().position(), int(text.lastIndexOf(QLatin1String("</ul>"))));
    edit_->goToPartner();
    QCOMPARE(edit_->textCursor().position(), 2);
    // A void element has no partner: the key does nothing.
    cursor.setPosition(int(text.indexOf(QLatin1String("<br>"))) + 1);
    edit_->setTextCursor(cursor);
    edit_->goToPartner();
    QCOMPARE(edit_->textCursor().position(), int(text.indexOf(QLatin1String("<br>"))) + 1);
    QCOMPARE(losslessText(edit_->document()), text);
}

QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
