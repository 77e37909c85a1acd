// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Indenting by keys in the text box: the unit a document's lines are indented by, Tab and
// Shift+Tab over the lines a selection touches (one undo step, every line with its own line end,
// the touched lines selected whole afterwards), and Enter starting the new line with the blanks
// of the line it was pressed in.
//
// Texts are written with LF and a line-end style that every row is run with. In them « is the
// selection's anchor and » the caret; one of them alone is the caret without a selection.
#include "documents/text/findreplace.h"
#include "documents/text/indent.h"
#include "documents/text/textbuffer.h"
#include "documents/window/htmledit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace quillet;

namespace {

constexpr QChar anchorMark = QChar(0x00AB);
constexpr QChar caretMark = QChar(0x00BB);

const char *const styles[] = {"LF", "CR LF", "CR", "mixed"};

// The file text of lf (LF between lines) in a line-end style: "mixed" gives the lines CR LF,
// LF and CR by turns.
QString withLineEnds(const QString &lf, const QString &style)
{
    if (style == QLatin1String("LF"))
        return lf;
    if (style == QLatin1String("CR LF"))
        return QString(lf).replace(u'\n', QLatin1String("\r\n"));
    if (style == QLatin1String("CR"))
        return QString(lf).replace(u'\n', u'\r');
    const QString ends[] = {QStringLiteral("\r\n"), QStringLiteral("\n"), QStringLiteral("\r")};
    QString out;
    int line = 0;
    for (const QChar c : lf) {
        if (c == u'\n')
            out += ends[line++ % 3];
        else
            out += c;
    }
    return out;
}

struct Marked {
    QString text; // without the marks, LF between lines
    qsizetype anchor = -1;
    qsizetype caret = -1;
};

Marked unmark(const QString &marked)
{
    Marked m;
    for (const QChar c : marked) {
        if (c == anchorMark)
            m.anchor = m.text.size();
        else if (c == caretMark)
            m.caret = m.text.size();
        else
            m.text += c;
    }
    if (m.caret < 0)
        m.caret = m.anchor;
    if (m.anchor < 0)
        m.anchor = m.caret;
    return m;
}

// The text with the selection of edit marked, in the file's terms (LF, no joins).
QString marked(const HtmlEdit &edit)
{
    const SearchText search(edit.document());
    const QTextCursor cursor = edit.textCursor();
    QString text = search.text();
    const qsizetype anchor = search.fromDocument(cursor.anchor());
    const qsizetype caret = search.fromDocument(cursor.position());
    if (anchor == caret)
        return text.insert(caret, caretMark);
    if (anchor < caret)
        return text.insert(caret, caretMark).insert(anchor, anchorMark);
    return text.insert(anchor, anchorMark).insert(caret, caretMark);
}

// A text box holding lf in style with the marked selection.
void load(HtmlEdit &edit, const QString &lf, const QString &style)
{
    const Marked m = unmark(lf);
    setLosslessText(&edit, withLineEnds(m.text, style));
    const SearchText search(edit.document());
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(search.startInDocument(m.anchor));
    cursor.setPosition(search.startInDocument(m.caret), QTextCursor::KeepAnchor);
    edit.setTextCursor(cursor);
}

// A line of length characters that the text box shows in pieces, cut after its blanks.
QString longLine(int length)
{
    QString s;
    while (s.size() < length)
        s += QStringLiteral("<i>x</i> ");
    return s.left(length);
}

} // namespace

class TestIndent : public QObject {
    Q_OBJECT
private slots:
    void unitFollowsTheDocument_data();
    void unitFollowsTheDocument();
    void tabKeysIndentTheTouchedLines_data();
    void tabKeysIndentTheTouchedLines();
    void tabPressedAgainIndentsTheSameLinesAgain();
    void enterKeepsTheIndentation_data();
    void enterKeepsTheIndentation();
    void pasteKeepsWhatItPutsIn();
    void readOnlyTextIsNotIndented();
};

void TestIndent::unitFollowsTheDocument_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    const QString tab = QStringLiteral("\t");
    const QString two = QStringLiteral("  ");
    const QString four = QStringLiteral("    ");
    const struct {
        const char *name;
        QString text;
        QString unit;
    } rows[] = {
        {"an empty document", QString(), tab},
        {"no line indented", QStringLiteral("<p>a\n<p>b"), tab},
        {"tabs", QStringLiteral("<ul>\n\t<li>a\n\t\t<b>x</b>\n</ul>"), tab},
        {"two spaces", QStringLiteral("<ul>\n  <li>\n    <b>\n  </li>\n</ul>"), two},
        {"four spaces", QStringLiteral("<ul>\n    <li>\n        <b>\n    </li>\n</ul>"), four},
        {"four spaces with a jump of two levels",
         QStringLiteral("<a>\n    <b>\n        <c>\n<d>\n    <e>\n        <f>\n            <g>\n<h>"), four},
        {"equally common steps: the smaller", QStringLiteral("a\n  b\n      c"), two},
        {"every line indented alike: that indent", QStringLiteral("   a\n   b\n   c"), QStringLiteral("   ")},
        {"mixed, more lines with tabs", QStringLiteral("<ul>\n\t<li>\n\t<li>\n  <li>\n</ul>"), tab},
        {"mixed, more lines with spaces", QStringLiteral("<ul>\n\t<li>\n  <li>\n  <li>\n    <b>\n</ul>"),
         two},
        {"mixed, as many of each: a tab", QStringLiteral("<ul>\n\t<li>\n  <li>\n</ul>"), tab},
        {"a line of blanks only is no indent", QStringLiteral("x\n  y\n      \n  z\n"), two},
        {"blank lines part no neighbours", QStringLiteral("<ul>\n    <li>\n\n    <li>\n\n</ul>"), four},
        {"blanks after the spaces of a line", QStringLiteral("<ul>\n  \t<li>\n    <li>\n</ul>"), two},
        {"CR LF", QStringLiteral("<ul>\r\n  <li>\r\n    <b>\r\n</ul>\r\n"), two},
        {"CR", QStringLiteral("<ul>\r    <li>\r        <b>\r</ul>\r"), four},
        {"mixed line ends", QStringLiteral("<ul>\r\n  <li>\n    <b>\r  <li>\r\n</ul>"), two},
        // The pieces of a long line begin where it was cut, after blanks: they are no lines.
        {"a long line shown in pieces is one line",
         QStringLiteral("<div>\n\t") + QString(8192 * 4 + 100, u' ') + QStringLiteral("y\n\t<p>\n</div>"),
         tab},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.text << row.unit;
}

void TestIndent::unitFollowsTheDocument()
{
    QFETCH(QString, text);
    QFETCH(QString, unit);
    HtmlEdit edit;
    setLosslessText(&edit, text);
    QCOMPARE(indentUnit(edit.document()), unit);
}

void TestIndent::tabKeysIndentTheTouchedLines_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("after");
    const QString a = QString(anchorMark);
    const QString c = QString(caretMark);
    const QString line = longLine(40000);
    const struct {
        const char *name;
        const char *before;
        bool shift;
        const char *after;
    } rows[] = {
        {"Tab indents two lines", "«<p>a\n<p>»b\n<p>c", false, "«\t<p>a\n\t<p>b»\n<p>c"},
        {"Tab leaves a line reached at its start", "«<p>a\n<p>b\n»<p>c", false, "«\t<p>a\n\t<p>b»\n<p>c"},
        {"Tab over one line and its line end", "<p>«a\n»<p>b", false, "«\t<p>a»\n<p>b"},
        {"Tab keeps a backward selection backward", "<p>a\n<»p>b\n<p>c«", false, "<p>a\n»\t<p>b\n\t<p>c«"},
        {"Tab indents blank lines too", "«a\n\nb»", false, "«\ta\n\t\n\tb»"},
        {"Tab indents by the document's unit", "<ul>\n  <li>a\n«<li>b\n<li>»c\n</ul>", false,
         "<ul>\n  <li>a\n«  <li>b\n  <li>c»\n</ul>"},
        {"Tab inside one line types a tab", "<p>«ab»c\n<p>d", false, "<p>\t»c\n<p>d"},
        {"Tab without a selection types a tab", "<p>»a\n<p>b", false, "<p>\t»a\n<p>b"},
        {"Shift+Tab takes a unit off each line that has one", "<ul>\n«\t<li>a\n<li>b\n\t\t<li>»c\n</ul>",
         true, "<ul>\n«<li>a\n<li>b\n\t<li>c»\n</ul>"},
        {"Shift+Tab leaves a line indented by less than a unit",
         "<div>\n    <p>\n        <q>\n«  <b>\n    <i>»\n</div>", true,
         "<div>\n    <p>\n        <q>\n«  <b>\n<i>»\n</div>"},
        {"Shift+Tab without a selection outdents the caret's line", "<ul>\n\t<li>»a\n\t<li>b\n</ul>", true,
         "<ul>\n<li>»a\n\t<li>b\n</ul>"},
        {"Shift+Tab with the caret inside the unit", "<div>\n  <p>\n  »  <b>\n</div>", true,
         "<div>\n  <p>\n»  <b>\n</div>"},
        {"Shift+Tab inside one line keeps the selection", "<ul>\n\t<li>«ab»\n</ul>", true,
         "<ul>\n<li>«ab»\n</ul>"},
        {"Shift+Tab on a line without indent does nothing", "<p>»a\n\t<p>b", true, "<p>»a\n\t<p>b"},
    };
    for (const char *style : styles) {
        for (const auto &row : rows)
            QTest::addRow("%s, %s", row.name, style)
                << QString::fromLatin1(style) << QString::fromUtf8(row.before) << row.shift
                << QString::fromUtf8(row.after);
        // A long line is one line: a unit at its start only, never at its pieces'.
        QTest::addRow("Tab over a long line shown in pieces, %s", style)
            << QString::fromLatin1(style)
            << a + QStringLiteral("<p>\n") + line.left(20000) + c + line.mid(20000) + QStringLiteral("\n<p>")
            << false << a + QStringLiteral("\t<p>\n\t") + line + c + QStringLiteral("\n<p>");
        QTest::addRow("Shift+Tab over a long line shown in pieces, %s", style)
            << QString::fromLatin1(style) << QStringLiteral("\t") + line.left(30000) + c + line.mid(30000)
            << true << line.left(30000) + c + line.mid(30000);
    }
}

void TestIndent::tabKeysIndentTheTouchedLines()
{
    QFETCH(QString, style);
    QFETCH(QString, before);
    QFETCH(bool, shift);
    QFETCH(QString, after);
    HtmlEdit edit;
    load(edit, before, style);
    const QString original = losslessText(edit.document());
    QTest::keyClick(&edit, shift ? Qt::Key_Backtab : Qt::Key_Tab, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(marked(edit), after);
    const QString file = withLineEnds(unmark(after).text, style);
    QCOMPARE(losslessText(edit.document()), file);
    if (file == original) {
        QVERIFY(!edit.document()->isUndoAvailable());
        return;
    }
    // One undo step brings the text back as it was, line ends and all; redo the indented one.
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(losslessText(edit.document()), original);
    QVERIFY(!edit.document()->isUndoAvailable());
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(losslessText(edit.document()), file);
}

void TestIndent::tabPressedAgainIndentsTheSameLinesAgain()
{
    HtmlEdit edit;
    load(edit, QStringLiteral("<ul>\n<li>«a\n<li>b\n»<li>c\n</ul>"), QStringLiteral("CR LF"));
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QCOMPARE(marked(edit), QStringLiteral("<ul>\n«\t\t<li>a\n\t\t<li>b»\n<li>c\n</ul>"));
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(marked(edit), QStringLiteral("<ul>\n«\t<li>a\n\t<li>b»\n<li>c\n</ul>"));
    QCOMPARE(losslessText(edit.document()), QStringLiteral("<ul>\r\n\t<li>a\r\n\t<li>b\r\n<li>c\r\n</ul>"));
}

void TestIndent::enterKeepsTheIndentation_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    const QString c = QString(caretMark);
    const QString line = longLine(30000);
    const struct {
        const char *name;
        QString before;
        QString after;
    } rows[] = {
        {"tabs", QStringLiteral("<ul>\n\t\t<li>a»\n</ul>"), QStringLiteral("<ul>\n\t\t<li>a\n\t\t»\n</ul>")},
        {"spaces", QStringLiteral("<ul>\n    <li>»\n</ul>"), QStringLiteral("<ul>\n    <li>\n    »\n</ul>")},
        {"tabs and spaces as they are", QStringLiteral("<ul>\n \t <li>»"),
         QStringLiteral("<ul>\n \t <li>\n \t »")},
        {"the blanks before the caret only", QStringLiteral("<ul>\n  »  <li>"),
         QStringLiteral("<ul>\n  \n  »  <li>")},
        {"in the middle of a line", QStringLiteral("\t<p>a»b\n"), QStringLiteral("\t<p>a\n\t»b\n")},
        {"the line of the caret, not the one above", QStringLiteral("\t<ul>\n<li>»"),
         QStringLiteral("\t<ul>\n<li>\n»")},
        {"no blanks, none", QStringLiteral("<p>a»b\n"), QStringLiteral("<p>a\n»b\n")},
        {"a selection goes, the blanks of its line stay", QStringLiteral("  <p>«abc»\n<p>"),
         QStringLiteral("  <p>\n  »\n<p>")},
        {"a long line's blanks at its start", QStringLiteral("  ") + line + c + QStringLiteral("\n<p>"),
         QStringLiteral("  ") + line + QStringLiteral("\n  ") + c + QStringLiteral("\n<p>")},
    };
    // The new line takes the document's line end, so one style throughout.
    for (const char *style : styles) {
        if (qstrcmp(style, "mixed") == 0)
            continue;
        for (const auto &row : rows)
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(row.name), QLatin1String(style))))
                << QString::fromLatin1(style) << row.before << row.after;
    }
}

void TestIndent::enterKeepsTheIndentation()
{
    QFETCH(QString, style);
    QFETCH(QString, before);
    QFETCH(QString, after);
    HtmlEdit edit;
    load(edit, before, style);
    const QString original = losslessText(edit.document());
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(marked(edit), after);
    QCOMPARE(losslessText(edit.document()), withLineEnds(unmark(after).text, style));
    QTest::keyClick(&edit, Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(losslessText(edit.document()), original);
}

void TestIndent::pasteKeepsWhatItPutsIn()
{
    // Only a typed Enter indents: a pasted line break is put in as it is.
    HtmlEdit edit;
    load(edit, QStringLiteral("<ul>\n\t<li>»\n</ul>"), QStringLiteral("LF"));
    QApplication::clipboard()->setText(QStringLiteral("a\nb\r\nc"));
    edit.paste();
    QCOMPARE(losslessText(edit.document()), QStringLiteral("<ul>\n\t<li>a\nb\nc\n</ul>"));
}

void TestIndent::readOnlyTextIsNotIndented()
{
    HtmlEdit edit;
    load(edit, QStringLiteral("«\t<p>a\n\t<p>»b"), QStringLiteral("LF"));
    edit.setReadOnly(true);
    QTest::keyClick(&edit, Qt::Key_Tab);
    QTest::keyClick(&edit, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(losslessText(edit.document()), QStringLiteral("\t<p>a\n\t<p>b"));
}

QTEST_MAIN(TestIndent)
#include "tst_indent.moc"
