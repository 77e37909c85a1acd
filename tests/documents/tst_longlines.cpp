// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of very long lines, which the text box shows as several blocks: the file's text
// comes back unchanged through loading, editing, undo, copying and saving, and the keys
// behave as if the line were one.
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"

#include <QBuffer>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

Q_DECLARE_METATYPE(quillet::TextEncoding)

using namespace quillet;

namespace {

// Reaches the text box's own drag and middle-click text.
class Edit : public HtmlEdit {
public:
    QString mimeText() const
    {
        const std::unique_ptr<QMimeData> data(createMimeDataFromSelection());
        return data->text();
    }
};

QString minified(int repeats)
{
    return QStringLiteral("<a href=\"x.html\">link</a> <b>bold</b>").repeated(repeats);
}

// The length of the longest block.
int longestBlock(const QTextDocument *document)
{
    int longest = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        longest = std::max(longest, block.length() - 1);
    return longest;
}

// Every block boundary that is a join, by its position in the document.
QList<int> joinPositions(const QTextDocument *document)
{
    QList<int> out;
    for (QTextBlock block = document->begin().next(); block.isValid(); block = block.next())
        if (joinsPrevious(block))
            out << block.position() - 1;
    return out;
}

} // namespace

class TestLongLines : public QObject {
    Q_OBJECT
private slots:
    void longLinesAreShownInPiecesAndSavedWhole_data();
    void longLinesAreShownInPiecesAndSavedWhole();
    void editsAndUndoKeepTheText_data();
    void editsAndUndoKeepTheText();
    void keysActOnTheTextAcrossAJoin_data();
    void keysActOnTheTextAcrossAJoin();
    void arrowsPassAJoinWithTheCharacterBeyond_data();
    void arrowsPassAJoinWithTheCharacterBeyond();
    void enterInAnEmptiedPieceMakesARealLine();
    void selectionAcrossJoinsIsTheFileText();
    void pastedLongLineIsShownInPieces();
};

void TestLongLines::longLinesAreShownInPiecesAndSavedWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    const QChar high(0xD83D), low(0xDE00);
    QString pairs;
    for (int i = 0; i < 20000; ++i)
        pairs += QString(high) + low;
    QTest::newRow("just short enough") << QString(int(joinLongerThan), u'a') << false;
    QTest::newRow("one character more") << QString(int(joinLongerThan) + 1, u'a') << true;
    QTest::newRow("minified page, CR LF end") << minified(20000) + QStringLiteral("\r\n") << true;
    QTest::newRow("no blank or > to cut after") << QString(100000, u'x') << true;
    QTest::newRow("surrogate pairs throughout") << QStringLiteral("y") + pairs << true;
    QTest::newRow("long lines among short ones, mixed ends")
        << QStringLiteral("a\r\n") + minified(3000) + QStringLiteral("\nb\r") + QString(50000, u'-') +
               QStringLiteral("\u2029c\r\n")
        << true;
    QTest::newRow("CR line ends only")
        << QStringLiteral("x\r").repeated(100) + minified(2000) + u'\r' << true;
    QTest::newRow("non-Latin text") << QString(70000, QChar(0x4E2D)) + QStringLiteral("\u00E9\u20AC") << true;
}

void TestLongLines::longLinesAreShownInPiecesAndSavedWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    HtmlEdit edit;
    setLosslessText(&edit, text);
    QTextDocument *doc = edit.document();
    QCOMPARE(!joinPositions(doc).isEmpty(), cut);
    QVERIFY(longestBlock(doc) <= (cut ? int(joinPiece) : int(joinLongerThan)));
    QCOMPARE(losslessText(doc), text);
    QVERIFY(!doc->isModified());
    QVERIFY(!doc->isUndoAvailable());
    for (const TextEncoding encoding : {TextEncoding::Utf8, TextEncoding::Utf8Bom, TextEncoding::Windows1252,
                                        TextEncoding::Utf16Le, TextEncoding::Utf16Be}) {
        const QByteArray expected = encodeDocument(text, encoding);
        QCOMPARE(losslessBytes(doc, encoding), expected);
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        QVERIFY(writeLosslessBytes(device, doc, encoding));
        QCOMPARE(device.data(), expected);
    }
}

// An edit at a join, described by where it starts (relative to the first join) and what it
// does; expected is the file's text afterwards.
void TestLongLines::editsAndUndoKeepTheText_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("expected");
    const QString text = QString(9000, u'a') + QString(9000, u'b') + QStringLiteral("\r\nend");
    // The first join falls after the 8192nd character.
    const int join = int(joinPiece);
    const QString flat = text;
    QTest::newRow("join removed") << join << join + 1 << QString() << flat;
    QTest::newRow("text across the join removed")
        << join - 2 << join + 3 << QString() << flat.left(join - 2) + flat.mid(join + 2);
    QTest::newRow("join replaced by a line break")
        << join << join + 1 << QStringLiteral("\n")
        << flat.left(join) + QStringLiteral("\r\n") + flat.mid(join);
    QTest::newRow("text typed before the join")
        << join << join << QStringLiteral("XY") << flat.left(join) + QStringLiteral("XY") + flat.mid(join);
    QTest::newRow("text typed after the join") << join + 1 << join + 1 << QStringLiteral("XY")
                                               << flat.left(join) + QStringLiteral("XY") + flat.mid(join);
    QTest::newRow("line break typed after the join")
        << join + 1 << join + 1 << QStringLiteral("\n")
        << flat.left(join) + QStringLiteral("\r\n") + flat.mid(join);
    // The pieces are cut at 8192 characters when there is no blank to cut after.
    QTest::newRow("a whole piece and both its joins removed")
        << join << 2 * join + 2 << QString() << flat.left(join) + flat.mid(2 * join);
}

void TestLongLines::editsAndUndoKeepTheText()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, insert);
    QFETCH(QString, expected);
    const QString text = QString(9000, u'a') + QString(9000, u'b') + QStringLiteral("\r\nend");
    HtmlEdit edit;
    setLosslessText(&edit, text);
    QTextDocument *doc = edit.document();
    QCOMPARE(joinPositions(doc).value(0), int(joinPiece));
    QTextCursor cursor(doc);
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    insertPlain(cursor, insert);
    cursor.endEditBlock();
    QCOMPARE(losslessText(doc), expected);
    doc->undo();
    QCOMPARE(losslessText(doc), text);
    doc->redo();
    QCOMPARE(losslessText(doc), expected);
    doc->undo();
    QCOMPARE(losslessText(doc), text);
}

void TestLongLines::keysActOnTheTextAcrossAJoin_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("offset");  // from the first join
    QTest::addColumn<int>("removed"); // the index in the text of the character taken, or -1
    const int join = int(joinPiece);
    QTest::newRow("Backspace right after a join") << int(Qt::Key_Backspace) << 1 << join - 1;
    QTest::newRow("Delete right before a join") << int(Qt::Key_Delete) << 0 << join;
    QTest::newRow("Backspace elsewhere") << int(Qt::Key_Backspace) << 3 << join + 1;
    QTest::newRow("Delete elsewhere") << int(Qt::Key_Delete) << -3 << join - 3;
}

void TestLongLines::keysActOnTheTextAcrossAJoin()
{
    QFETCH(int, key);
    QFETCH(int, offset);
    QFETCH(int, removed);
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QChar(u'a' + i % 26);
    HtmlEdit edit;
    setLosslessText(&edit, text);
    QTextCursor cursor(edit.document());
    cursor.setPosition(int(joinPiece) + offset);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key(key));
    QCOMPARE(losslessText(edit.document()), QString(text).remove(removed, 1));
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::AltModifier); // undo
    QCOMPARE(losslessText(edit.document()), text);
}

void TestLongLines::arrowsPassAJoinWithTheCharacterBeyond_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("from"); // from the first join
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Right before the join") << int(Qt::Key_Right) << 0 << 0 << 2 << QString();
    QTest::newRow("Left after the join") << int(Qt::Key_Left) << 0 << 1 << -1 << QString();
    QTest::newRow("Right elsewhere") << int(Qt::Key_Right) << 0 << -1 << 0 << QString();
    QTest::newRow("Shift+Right selects the character beyond")
        << int(Qt::Key_Right) << int(Qt::ShiftModifier) << 0 << 2 << QStringLiteral("b");
    QTest::newRow("Shift+Left selects the character before")
        << int(Qt::Key_Left) << int(Qt::ShiftModifier) << 1 << -1 << QStringLiteral("a");
}

void TestLongLines::arrowsPassAJoinWithTheCharacterBeyond()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, selected);
    HtmlEdit edit;
    setLosslessText(&edit, QString(int(joinPiece), u'a') + QString(10000, u'b'));
    const int join = int(joinPiece);
    QTextCursor cursor(edit.document());
    cursor.setPosition(join + from);
    edit.setTextCursor(cursor);
    QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(edit.textCursor().position(), join + to);
    QCOMPARE(selectedPlain(edit.textCursor()), selected);
}

void TestLongLines::enterInAnEmptiedPieceMakesARealLine()
{
    // Text typed into an emptied piece takes the join's character format; a line break made
    // after it, by the key or by a paste, is still a line break in the file.
    const QString text = QString(9000, u'a') + QString(9000, u'b');
    HtmlEdit edit;
    setLosslessText(&edit, text);
    const int join = int(joinPiece);
    QTextCursor cursor(edit.document());
    cursor.setPosition(join + 1);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    const int emptied = cursor.selectedText().size();
    cursor.removeSelectedText();
    // Coming back to the empty piece, as a click or an arrow key would.
    cursor.setPosition(0);
    cursor.setPosition(join + 1);
    edit.setTextCursor(cursor);
    QTest::keyClicks(&edit, QStringLiteral("X"));
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("Y"));
    QString expected = text.left(join) + QStringLiteral("X\nY") + text.mid(join + emptied);
    QCOMPARE(losslessText(edit.document()), expected);
    cursor = edit.textCursor();
    cursor.setPosition(join + 2);
    insertPlain(cursor, QStringLiteral("\r\nZ"));
    expected.insert(join + 1, QStringLiteral("\nZ"));
    QCOMPARE(losslessText(edit.document()), expected);
}

void TestLongLines::selectionAcrossJoinsIsTheFileText()
{
    const QString text = QStringLiteral("head\r\n") + minified(3000) + QStringLiteral("\u00A0\r\ntail");
    Edit edit;
    setLosslessText(&edit, text);
    QVERIFY(joinPositions(edit.document()).size() >= 3);
    edit.selectAll();
    QString expected = text;
    expected.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QCOMPARE(selectedPlain(edit.textCursor()), expected);
    QCOMPARE(edit.mimeText(), expected);
    // A selection that starts and ends inside pieces.
    QTextCursor cursor(edit.document());
    cursor.setPosition(10);
    cursor.setPosition(30000, QTextCursor::KeepAnchor);
    const QList<int> joins = joinPositions(edit.document());
    const auto inside = std::count_if(joins.begin(), joins.end(), [](int p) { return p < 30000; });
    QCOMPARE(selectedPlain(cursor), expected.mid(10, 30000 - 10 - inside));
}

void TestLongLines::pastedLongLineIsShownInPieces()
{
    HtmlEdit edit;
    setLosslessText(&edit, QStringLiteral("<p>\r\n</p>"));
    QTextCursor cursor(edit.document());
    cursor.setPosition(3);
    const QString pasted = minified(5000);
    insertPlain(cursor, pasted);
    QVERIFY(longestBlock(edit.document()) <= int(joinPiece));
    const QString expected = QStringLiteral("<p>") + pasted + QStringLiteral("\r\n</p>");
    QCOMPARE(losslessText(edit.document()), expected);
    QCOMPARE(losslessBytes(edit.document(), TextEncoding::Utf8), expected.toUtf8());
    edit.document()->undo();
    QCOMPARE(losslessText(edit.document()), QStringLiteral("<p>\r\n</p>"));
}

QTEST_MAIN(TestLongLines)
#include "tst_longlines.moc"
