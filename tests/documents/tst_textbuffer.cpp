// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the lossless text box: every line keeps its own line end, and characters that
// QTextDocument treats specially come back as they went in.
#include "documents/textbuffer.h"

#include <QPlainTextEdit>
#include <QTest>

using namespace quillet;

class TestTextBuffer : public QObject {
    Q_OBJECT
private slots:
    void textComesBackUnchanged_data();
    void textComesBackUnchanged();
    void newLineTakesFirstLineEnd_data();
    void newLineTakesFirstLineEnd();
    void pastedLineEndsMakeOneLineEach();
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
    QTest::newRow("line separator, no-break space, BOM")
        << QStringLiteral("a\u2028b\u00A0c\uFEFFd");
    QTest::newRow("NUL") << QString(QStringLiteral("a%1\r\n%1")).arg(QChar(0));
    // Many lines of different lengths with every kind of line end in turn: each line's end
    // lands in its own place when the text is put together again.
    const QStringList ends = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r"),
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

QTEST_MAIN(TestTextBuffer)
#include "tst_textbuffer.moc"
