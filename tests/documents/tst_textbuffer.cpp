// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the lossless text box: every line keeps its own line end, and characters that
// QTextDocument treats specially come back as they went in.
#include "documents/textbuffer.h"

#include <QBuffer>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTest>

Q_DECLARE_METATYPE(quillet::TextEncoding)

using namespace quillet;

class TestTextBuffer : public QObject {
    Q_OBJECT
private slots:
    void textComesBackUnchanged_data();
    void textComesBackUnchanged();
    void newLineTakesFirstLineEnd_data();
    void newLineTakesFirstLineEnd();
    void pastedLineEndsMakeOneLineEach();
    void bytesAreTheEncodedText_data();
    void bytesAreTheEncodedText();
    void bytesOfEditedLinesTakeFirstLineEnd();
    void failedWriteIsReported();
};

void TestTextBuffer::textComesBackUnchanged_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("CR LF with final line end") << QStringLiteral("a\r\nb\r\n");
    QTest::newRow("no final line end") << QStringLiteral("a\nb");
    QTest::newRow("CR alone and LF CR") << QStringLiteral("a\rb\n\rc\r");
    QTest::newRow("only line ends") << QStringLiteral("\r\n\n\r\r\n");
    QTest::newRow("paragraph separator and frame marks") << QStringLiteral("a\u2029b\uFDD0c\uFDD1\u2029");
    QTest::newRow("line separator, no-break space, BOM") << QStringLiteral("a\u2028b\u00A0c\uFEFFd");
    QTest::newRow("NUL") << QString(QStringLiteral("a%1\r\n%1")).arg(QChar(0));
    // Many lines of different lengths with every kind of line end in turn: each line's end
    // lands in its own place when the text is put together again.
    const QStringList ends = {QStringLiteral("\r\n"),   QStringLiteral("\n"),       QStringLiteral("\r"),
                              QStringLiteral("\u2029"), QStringLiteral("\r\n\r\n"), QStringLiteral("\n\r\n")};
    QString mixed;
    for (int i = 0; i < 3000; ++i)
        mixed += QString(i % 97, QChar(u'a' + i % 26)) + ends.at(i % ends.size());
    QTest::newRow("mixed line ends, many lines") << mixed;
    QTest::newRow("mixed line ends, no final one") << mixed + QStringLiteral("end");
}

void TestTextBuffer::textComesBackUnchanged()
{
    QFETCH(QString, text);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    QCOMPARE(losslessText(edit.document()), text);
}

void TestTextBuffer::newLineTakesFirstLineEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("CR LF document") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb\r\nX");
    QTest::newRow("CR document") << QStringLiteral("a\rb") << QStringLiteral("a\rb\rX");
    QTest::newRow("new document uses LF") << QStringLiteral("b") << QStringLiteral("b\nX");
}

void TestTextBuffer::newLineTakesFirstLineEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("X"));
    QCOMPARE(losslessText(edit.document()), expected);
}

void TestTextBuffer::pastedLineEndsMakeOneLineEach()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("x\r\ny"));
    QTextCursor cursor(edit.document());
    cursor.movePosition(QTextCursor::End);
    insertPlain(cursor, QStringLiteral("1\r\n2\r3\n4"));
    QCOMPARE(edit.document()->blockCount(), 5);
    QCOMPARE(losslessText(edit.document()), QStringLiteral("x\r\ny1\r\n2\r\n3\r\n4"));
}

// losslessBytes is the one-pass form of encodeDocument(losslessText(...)): the same bytes for
// every text in every encoding.
void TestTextBuffer::bytesAreTheEncodedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextEncoding>("encoding");
    const QChar high(0xD83D), low(0xDE00);
    QString mixed;
    const QStringList ends = {QStringLiteral("\r\n"),   QStringLiteral("\n"),     QStringLiteral("\r"),
                              QStringLiteral("\u2029"), QStringLiteral("\uFDD0"), QStringLiteral("\uFDD1")};
    for (int i = 0; i < 2000; ++i)
        mixed += QString(i % 61, QChar(u'a' + i % 26)) +
                 (i % 7 == 0 ? QStringLiteral("\u00E9\u20AC\u4E2D") : QString()) + ends.at(i % ends.size());
    const QList<QPair<const char *, QString>> texts = {
        {"empty", QString()},
        {"one ASCII line", QStringLiteral("<p>hello</p>")},
        {"mixed line ends", QStringLiteral("a\r\nb\nc\rd\r\n\r\n\n\re")},
        {"only line ends", QStringLiteral("\r\n\n\r\r\n")},
        {"paragraph separator and frame marks", QStringLiteral("a\u2029b\uFDD0c\uFDD1\u2029")},
        {"NUL", QString(QStringLiteral("a%1b\r\n%1")).arg(QChar(0))},
        {"surrogate pair", QStringLiteral("x") + high + low + QStringLiteral("y")},
        {"lone high surrogate at line end",
         QStringLiteral("ab") + high + QStringLiteral("\r\n") + low + QStringLiteral("c")},
        {"lone surrogates at the ends", QString(low) + QStringLiteral("abcdefgh") + high},
        {"high surrogate twice then low", QString(high) + high + low},
        {"Latin-1 and code page letters",
         QStringLiteral("caf\u00E9 \u20AC \u201Cq\u201D \u0081\u008D\u009D")},
        {"characters no code page has", QStringLiteral("\u4E2D\u6587 \u0394 \uFFFF \uFFFE")},
        {"BOM and line separator inside", QStringLiteral("\uFEFFa\u2028b\u00A0c\uFEFF")},
        {"ASCII runs of every length",
         QStringLiteral("a\u00E9ab\u00E9abc\u00E9abcd\u00E9abcde\u00E9abcdefghi\u00E9")},
        {"many lines, mixed", mixed},
        {"many lines, no final line end", mixed + QStringLiteral("end")},
        // Past the megabyte that writeLosslessBytes writes at a time.
        {"megabytes in many lines", mixed.repeated(40)},
        {"one line longer than a write", QString(600000, QChar(0x4E2D)) + QStringLiteral("\r\n") + mixed},
    };
    const QList<QPair<const char *, TextEncoding>> encodings = {{"UTF-8", TextEncoding::Utf8},
                                                                {"UTF-8 with BOM", TextEncoding::Utf8Bom},
                                                                {"Windows-1252", TextEncoding::Windows1252}};
    for (const auto &[name, text] : texts)
        for (const auto &[encodingName, encoding] : encodings)
            QTest::addRow("%s, %s", name, encodingName) << text << encoding;
}

void TestTextBuffer::bytesAreTheEncodedText()
{
    QFETCH(QString, text);
    QFETCH(TextEncoding, encoding);
    QPlainTextEdit edit;
    setLosslessText(&edit, text);
    QCOMPARE(losslessBytes(edit.document(), encoding),
             encodeDocument(losslessText(edit.document()), encoding));
    const QByteArray expected = encodeDocument(text, encoding);
    QCOMPARE(losslessBytes(edit.document(), encoding), expected);
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    QVERIFY(writeLosslessBytes(device, edit.document(), encoding));
    QCOMPARE(device.data(), expected);
}

void TestTextBuffer::failedWriteIsReported()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("a\r\nb"));
    QBuffer device;
    device.open(QIODevice::ReadOnly);
    QVERIFY(!writeLosslessBytes(device, edit.document(), TextEncoding::Utf8));
}

void TestTextBuffer::bytesOfEditedLinesTakeFirstLineEnd()
{
    QPlainTextEdit edit;
    setLosslessText(&edit, QStringLiteral("a\rb\u4E2D"));
    edit.moveCursor(QTextCursor::End);
    QTest::keyClick(&edit, Qt::Key_Return);
    QTest::keyClicks(&edit, QStringLiteral("X"));
    edit.moveCursor(QTextCursor::Start);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(losslessBytes(edit.document(), TextEncoding::Windows1252), QByteArray("\ra\rb&#20013;\rX"));
    QCOMPARE(losslessBytes(edit.document(), TextEncoding::Utf8Bom),
             QByteArray("\xEF\xBB\xBF\ra\rb\xE4\xB8\xAD\rX"));
}

QTEST_MAIN(TestTextBuffer)
#include "tst_textbuffer.moc"
