// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// File lines and line ends kept up to date through edits: after every edit of a script the
// index gives what counting afresh over every block gives, also across long-line joins, undo
// and redo, and in documents large enough to be walked in slices.
#include "documents/window/htmledit.h"
#include "documents/window/htmlhighlighter.h"
#include "documents/text/lineindex.h"
#include "documents/text/textbuffer.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>

using namespace quillet;

Q_DECLARE_METATYPE(std::function<void(quillet::HtmlEdit &)>)

namespace {

using Edit = std::function<void(HtmlEdit &)>;

QString longLine(int length)
{
    QString s;
    while (s.size() < length)
        s += QStringLiteral("<i>x</i> ");
    return s.left(length);
}

// The file line of every block and the line-end name, counted from nothing.
QList<int> freshLines(const QTextDocument *doc)
{
    QList<int> lines;
    int line = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (!joinsPrevious(b))
            ++line;
        lines << line;
    }
    return lines;
}

QString freshName(const QTextDocument *doc)
{
    const QString text = losslessText(doc);
    const int crlf = int(text.count(QStringLiteral("\r\n")));
    const int cr = int(text.count(QLatin1Char('\r'))) - crlf;
    const int lf = int(text.count(QLatin1Char('\n'))) - crlf;
    const int kinds = (crlf > 0) + (cr > 0) + (lf > 0);
    if (kinds > 1)
        return QStringLiteral("mixed");
    if (crlf || (!kinds && defaultLineEnd(doc) == QLatin1String("\r\n")))
        return QStringLiteral("CR LF");
    if (cr || (!kinds && defaultLineEnd(doc) == QLatin1String("\r")))
        return QStringLiteral("CR");
    return QStringLiteral("LF");
}

QString settledName(LineIndex &index)
{
    QString name = index.lineEndName();
    for (int i = 0; name.isEmpty() && i < 100000; ++i) {
        QCoreApplication::processEvents();
        name = index.lineEndName();
    }
    return name;
}

void at(HtmlEdit &edit, int block, int inBlock, const QString &typed)
{
    QTextCursor c(edit.document()->findBlockByNumber(block));
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, inBlock);
    insertPlain(c, typed);
    edit.setTextCursor(c);
}

void select(HtmlEdit &edit, int fromBlock, int fromIn, int toBlock, int toIn)
{
    QTextCursor c(edit.document()->findBlockByNumber(fromBlock));
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, fromIn);
    QTextCursor end(edit.document()->findBlockByNumber(toBlock));
    end.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, toIn);
    c.setPosition(end.position(), QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

} // namespace

class TestLineIndex : public QObject {
    Q_OBJECT
private slots:
    void staysTrueThroughEdits_data();
    void staysTrueThroughEdits();
    void largeDocumentIsWalkedInSlices();
    void colouringLeavesTheIndexAlone();
};

void TestLineIndex::staysTrueThroughEdits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Edit>>("edits");
    const QString withLong = QStringLiteral("a\r\n") + longLine(40000) + QStringLiteral("\r\nb\nc");
    QTest::newRow("typing, Enter, Backspace in a plain text")
        << QStringLiteral("one\r\ntwo\r\nthree")
        << QList<Edit>{[](HtmlEdit &e) { at(e, 1, 1, QStringLiteral("x")); },
                       [](HtmlEdit &e) { at(e, 1, 2, QStringLiteral("\n")); },
                       [](HtmlEdit &e) {
                           QTextCursor c = e.textCursor();
                           deletePrevious(c);
                       },
                       [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { e.redo(); }};
    QTest::newRow("new lines inside and between pieces of a long line")
        << withLong
        << QList<Edit>{[](HtmlEdit &e) { at(e, 2, 100, QStringLiteral("\n")); },
                       [](HtmlEdit &e) { at(e, 0, 0, QStringLiteral("top\n")); },
                       [](HtmlEdit &e) { at(e, 5, 3, QStringLiteral("q")); }, [](HtmlEdit &e) { e.undo(); },
                       [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { e.redo(); }};
    QTest::newRow("a selection across joins deleted, then undone")
        << withLong
        << QList<Edit>{[](HtmlEdit &e) {
                           select(e, 1, 5, 4, 2);
                           e.textCursor().removeSelectedText();
                       },
                       [](HtmlEdit &e) { e.undo(); },
                       [](HtmlEdit &e) {
                           select(e, 0, 0, 3, 1);
                           QTextCursor c = e.textCursor();
                           insertPlain(c, QStringLiteral("r\rs"));
                       },
                       [](HtmlEdit &e) { e.undo(); }};
    QTest::newRow("a long line pasted makes joins; the mixed line ends lose a kind")
        << QStringLiteral("x\ry\nz")
        << QList<Edit>{[](HtmlEdit &e) { at(e, 1, 1, longLine(30000) + QStringLiteral("\r\n") + longLine(20000)); },
                       [](HtmlEdit &e) {
                           select(e, 0, 0, 1, 0);
                           e.textCursor().removeSelectedText();
                       },
                       [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { e.selectAll(); e.textCursor().removeSelectedText(); },
                       [](HtmlEdit &e) { e.undo(); }};
    QTest::newRow("characters beyond the Basic Multilingual Plane, in a long line and not")
        << QStringLiteral("\U0001F600a\r\n") + QStringLiteral("\U0001F600 x").repeated(12000)
        << QList<Edit>{[](HtmlEdit &e) { at(e, 0, 2, QString()); }, [](HtmlEdit &e) { at(e, 3, 9, QString()); },
                       [](HtmlEdit &e) { at(e, 1, 100, QStringLiteral("\U0001F601")); },
                       [](HtmlEdit &e) { at(e, 3, 9, QString()); },
                       [](HtmlEdit &e) {
                           at(e, 2, 50, QStringLiteral("\U0001F601\U0001F601"));
                           at(e, 3, 9, QString());
                       },
                       [](HtmlEdit &e) { e.undo(); }, [](HtmlEdit &e) { at(e, 3, 9, QString()); }};
    QTest::newRow("the caret moving to and fro in a long line with pairs, edits before it")
        << QStringLiteral("a\n") + QStringLiteral("\U0001F600 x").repeated(30000) + QStringLiteral("\r\nend")
        << QList<Edit>{[](HtmlEdit &e) { at(e, 9, 5, QString()); }, [](HtmlEdit &e) { at(e, 12, 3, QString()); },
                       [](HtmlEdit &e) { at(e, 4, 1, QString()); }, [](HtmlEdit &e) { at(e, 11, 7, QString()); },
                       [](HtmlEdit &e) { at(e, 3, 2, QStringLiteral("\U0001F601")); },
                       [](HtmlEdit &e) { at(e, 11, 7, QString()); },
                       [](HtmlEdit &e) { at(e, 11, 7, QStringLiteral("\U0001F601 y")); },
                       [](HtmlEdit &e) {
                           // Typed in a piece before the caret's, the caret staying where it is.
                           QTextCursor c(e.document()->findBlockByNumber(6));
                           c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, 3);
                           insertPlain(c, QStringLiteral("\U0001F602"));
                       },
                       [](HtmlEdit &e) {
                           at(e, 5, 0, QString());
                           QTextCursor c = e.textCursor();
                           deletePrevious(c);
                           e.setTextCursor(c);
                       },
                       [](HtmlEdit &e) { at(e, 12, 4, QString()); }, [](HtmlEdit &e) { e.undo(); },
                       [](HtmlEdit &e) { at(e, 12, 4, QString()); }, [](HtmlEdit &e) { at(e, 0, 1, QStringLiteral("\n")); },
                       [](HtmlEdit &e) { at(e, 12, 4, QString()); }};
    QTest::newRow("the whole text replaced")
        << withLong
        << QList<Edit>{[](HtmlEdit &e) { setLosslessText(&e, QStringLiteral("p\rq\rr")); },
                       [](HtmlEdit &e) { setLosslessText(&e, QStringLiteral("p\nq\nr")); },
                       [](HtmlEdit &e) { setLosslessText(&e, longLine(50000)); }};
}

void TestLineIndex::staysTrueThroughEdits()
{
    QFETCH(QString, text);
    QFETCH(QList<Edit>, edits);
    HtmlEdit edit;
    edit.resize(500, 300);
    setLosslessText(&edit, text);
    LineIndex &index = LineIndex::of(edit.document());
    // The gutter asks for the count while the edit is still under way.
    QObject::connect(&edit, &QPlainTextEdit::blockCountChanged, &edit, [&index] { index.lineCount(); });
    const auto check = [&](int step) {
        const QList<int> fresh = freshLines(edit.document());
        QList<int> kept;
        for (QTextBlock b = edit.document()->begin(); b.isValid(); b = b.next())
            kept << index.fileLine(b);
        QVERIFY2(kept == fresh, qPrintable(QStringLiteral("after edit %1").arg(step)));
        QCOMPARE(index.lineCount(), fresh.isEmpty() ? 0 : fresh.last());
        // The caret's column counts the characters of the pieces of its line before it,
        // without their joins; a surrogate pair is one character.
        const QTextCursor caret = edit.textCursor();
        qsizetype column = caret.block().text().left(caret.positionInBlock()).toUcs4().size() + 1;
        for (QTextBlock b = caret.block(); joinsPrevious(b); b = b.previous())
            column += b.previous().text().toUcs4().size();
        QCOMPARE(index.column(caret), int(column));
        QVERIFY2(settledName(index) == freshName(edit.document()),
                 qPrintable(QStringLiteral("after edit %1: %2, counted %3").arg(step).arg(settledName(index), freshName(edit.document()))));
    };
    check(0);
    for (int i = 0; i < edits.size(); ++i) {
        edits.at(i)(edit);
        check(i + 1);
        if (QTest::currentTestFailed())
            return;
    }
}

void TestLineIndex::largeDocumentIsWalkedInSlices()
{
    QString text;
    for (int i = 0; i < LineIndex::walkAtOnce * 3; ++i)
        text += QStringLiteral("<p>line</p>\r\n");
    text += QStringLiteral("odd\n");
    HtmlEdit edit;
    setLosslessText(&edit, text);
    LineIndex &index = LineIndex::of(edit.document());
    QSignalSpy found(&index, &LineIndex::lineEndsChanged);
    // Not known at once: the walk goes on between events.
    QCOMPARE(index.lineEndName(), QString());
    QTRY_COMPARE(index.lineEndName(), QStringLiteral("mixed"));
    QCOMPARE(found.size(), 1);
    // Taking away the only LF: "mixed" until the walk has been over the blocks again.
    QTextCursor c(edit.document()->lastBlock());
    deletePrevious(c);
    QCOMPARE(index.lineEndName(), QStringLiteral("mixed"));
    QTRY_COMPARE(index.lineEndName(), QStringLiteral("CR LF"));
    QCOMPARE(found.size(), 2);
    // Typing a new line is known at once: it gets the document's line end.
    c.movePosition(QTextCursor::End);
    insertPlain(c, QStringLiteral("\n"));
    QCOMPARE(index.lineEndName(), QStringLiteral("CR LF"));
    QCOMPARE(index.lineCount(), LineIndex::walkAtOnce * 3 + 2);
    QCOMPARE(index.fileLine(edit.document()->lastBlock()), LineIndex::walkAtOnce * 3 + 2);
}

void TestLineIndex::colouringLeavesTheIndexAlone()
{
    HtmlEdit edit;
    edit.resize(400, 300);
    setLosslessText(&edit, QStringLiteral("<b>a</b>\r\n") + longLine(30000) + QStringLiteral("\r\n<i>"));
    auto *highlighter = new HtmlHighlighter(edit.document());
    LineIndex &index = LineIndex::of(edit.document());
    QCOMPARE(index.lineCount(), 3);
    QCOMPARE(index.lineEndName(), QStringLiteral("CR LF"));
    highlighter->colour(edit.document()->begin(), edit.document()->lastBlock());
    QCOMPARE(index.lineCount(), 3);
    QCOMPARE(index.fileLine(edit.document()->lastBlock()), 3);
    QCOMPARE(index.lineEndName(), QStringLiteral("CR LF"));
}

QTEST_MAIN(TestLineIndex)
#include "tst_lineindex.moc"
