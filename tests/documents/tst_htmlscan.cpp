// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// HTML read as its tokenizer reads it: the element left open before a place, the tag a place
// is on and its partner, the kept states through edits, and the names typing is completed with.
#include "documents/text/htmlnames.h"
#include "documents/text/htmlscan.h"

#include <QtTest>

using namespace quillet;

namespace {

// A reader over a string, in pieces of at most piece characters (so that every state is
// carried from piece to piece somewhere).
HtmlTextReader stringReader(const QString *text, qsizetype piece = 7)
{
    return [text, piece](qint64 from, const std::function<bool(QStringView, qint64)> &take) {
        for (qint64 at = from; at < text->size(); at += piece) {
            if (!take(QStringView(*text).mid(at, piece), at))
                return;
        }
    };
}

} // namespace

class TestHtmlScan : public QObject {
    Q_OBJECT
private slots:
    void openElement_data();
    void openElement();
    void sameInAnyPieces();
    void partner_data();
    void partner();
    void keptStatesFollowEdits();
    void deepNestingStaysCheap();
    void completions_data();
    void completions();
    void namesTable();
};

void TestHtmlScan::openElement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::newRow("nothing open") << "Hello" << "";
    QTest::newRow("list item") << "<ul>\n<li>Roses" << "li";
    QTest::newRow("list item closed by hand") << "<ul>\n<li>Roses</li>\n" << "ul";
    QTest::newRow("void elements") << "<p>Hi <img src=\"a.png\" alt=\"\"><br>" << "p";
    QTest::newRow("every void element")
        << "<div><area><base><br><col><embed><hr><img><input><link><meta><source><track><wbr>" << "div";
    QTest::newRow("self-closing") << "<div><x/><span />" << "div";
    QTest::newRow("upper case") << "<DIV><SPAN>a</Span>" << "div";
    QTest::newRow("end tag closes what was left open inside") << "<div><p><b>bold</div>" << "";
    QTest::newRow("stray end tag") << "<div></span>" << "div";
    QTest::newRow("sibling li closes li") << "<ul><li>a<li>b" << "li";
    QTest::newRow("sibling li, then end of list") << "<ul><li>a<li>b</ul>" << "";
    QTest::newRow("li closes li past inline elements") << "<ul><li><b>a<li>b</li>" << "ul";
    QTest::newRow("nested list keeps the outer item") << "<ul><li>a<ul><li>b</ul>" << "li";
    QTest::newRow("dd closes dt") << "<dl><dt>term<dd>said" << "dd";
    QTest::newRow("dt after dd") << "<dl><dt>a<dd>b<dt>c</dt>" << "dl";
    QTest::newRow("option closes option") << "<select><option>a<option>b</option>" << "select";
    QTest::newRow("td closes td") << "<table><tr><td>a<td>b</td>" << "tr";
    QTest::newRow("th and td") << "<table><tr><th>a<td>b" << "td";
    QTest::newRow("tr closes cell and row") << "<table><tr><td>a<tr><td>b</td></tr>" << "table";
    QTest::newRow("tbody closes thead") << "<table><thead><tr><td>a<tbody>" << "tbody";
    QTest::newRow("tfoot after tbody") << "<table><tbody><tr><td>a<tfoot></tfoot>" << "table";
    QTest::newRow("p closes p") << "<body><p>one<p>two" << "p";
    QTest::newRow("div closes p") << "<body><p>one<div>two</div>" << "body";
    QTest::newRow("quoted greater-than") << "<div title=\"a>b\"><span title='<i>'>x" << "span";
    QTest::newRow("unquoted value") << "<div class=x>y" << "div";
    QTest::newRow("comment hides tags") << "<div><!-- <span> -->" << "div";
    QTest::newRow("comment with dashes") << "<div><!-- a -- b --->" << "div";
    QTest::newRow("empty comment") << "<div><!--><b>" << "b";
    QTest::newRow("doctype") << "<!DOCTYPE html>\n<html>" << "html";
    QTest::newRow("processing instruction") << "<?xml version=\"1.0\"?><svg>" << "svg";
    QTest::newRow("script raw text")
        << "<body><script>if (a<b) document.write('<div>');</script>" << "body";
    QTest::newRow("style raw text") << "<head><style>p > a { }</style>" << "head";
    QTest::newRow("textarea raw text") << "<form><textarea><b></textarea>" << "form";
    QTest::newRow("title raw text") << "<head><title>a <b> c</title>" << "head";
    QTest::newRow("end of script with blank") << "<div><script>x</script >" << "div";
    QTest::newRow("script end tag lookalike") << "<div><script>'</scripts>'</script>" << "div";
    QTest::newRow("less-than in text") << "<p>1 < 2 and 3 <4" << "p";
    QTest::newRow("line ends inside tags") << "<div\nclass=\"a\"\n>\n<span\n>" << "span";
}

void TestHtmlScan::openElement()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    HtmlScanIndex index(stringReader(&text));
    QCOMPARE(index.openAt(text.size()), open);
}

void TestHtmlScan::sameInAnyPieces()
{
    // Every piece size reads the same: the state is carried across every boundary.
    const QString text = QStringLiteral(
        "<!DOCTYPE html><html><head><title>T<i></title><style>a>b{}</style></head><body>"
        "<!-- <p> --><ul><li a=\"x>y\" b='</ul>'>one<li>two<br/></ul><script>'</div>'</script><p>x");
    for (qsizetype piece = 1; piece <= 9; ++piece) {
        HtmlScanIndex index(stringReader(&text, piece));
        QCOMPARE(index.openAt(text.size()), QStringLiteral("p"));
        QCOMPARE(index.openAt(text.indexOf(QLatin1String("two"))), QStringLiteral("li"));
        QCOMPARE(index.stateAt(text.indexOf(QLatin1String("'</div>'"))).place, HtmlPlace::RawText);
    }
}

void TestHtmlScan::partner_data()
{
    // The place is marked '|' (removed before reading); the tag it is on and its partner are
    // given by the text each starts with, empty when there is none.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("partner");
    QTest::newRow("in a start tag") << "<div><s|pan>a</span></div>" << "<span>" << "</span>";
    QTest::newRow("at the start tag's <") << "<div>|<span>a</span></div>" << "<span>" << "</span>";
    QTest::newRow("just after an end tag") << "<div><span>a</span></div>|" << "</div>" << "<div>";
    QTest::newRow("in an end tag") << "<div><span>a</sp|an></div>" << "</span>" << "<span>";
    QTest::newRow("nested of one name") << "<div>|<div></div></div>" << "<div>" << "</div></div>";
    QTest::newRow("outer of one name") << "<div><div></div></div|>" << "</div>" << "<div><div>";
    QTest::newRow("in a quoted value") << "<a href=\"x|>\">l</a>" << "<a href" << "</a>";
    QTest::newRow("void element") << "<p><b|r></p>" << "" << "";
    QTest::newRow("unclosed") << "<div><sp|an>a</div>" << "" << "";
    QTest::newRow("closed by a sibling") << "<ul><l|i>a<li>b</li></ul>" << "" << "";
    QTest::newRow("stray end tag") << "<p></sp|an></p>" << "" << "";
    QTest::newRow("in text") << "<p>te|xt</p>" << "" << "";
    QTest::newRow("in a comment") << "<p><!-- <b|> --></p>" << "" << "";
    QTest::newRow("script") << "<scr|ipt>if (a<b) x('</p>');</script>" << "<script>" << "</script>";
    QTest::newRow("end of script") << "<script>'<b>'</scri|pt>" << "</script>" << "<script>";
    QTest::newRow("across lines") << "<ul\nclass=\"a\">\n<li>x</li>\n</u|l>" << "</ul>" << "<ul";
}

void TestHtmlScan::partner()
{
    QFETCH(QString, text);
    QFETCH(QString, tag);
    QFETCH(QString, partner);
    const qsizetype at = text.indexOf(u'|');
    text.remove(at, 1);
    HtmlScanIndex index(stringReader(&text));
    const std::optional<HtmlTag> found = index.tagAt(at);
    if (tag.isEmpty()) {
        if (found) {
            HtmlScanIndex::PartnerSearch search = index.partnerSearch(*found);
            while (search.step(5) == HtmlScanIndex::PartnerSearch::Searching) {
            }
            QCOMPARE(search.result(), HtmlScanIndex::PartnerSearch::None);
        }
        return;
    }
    QVERIFY(found);
    QVERIFY(text.mid(found->start).startsWith(tag));
    QCOMPARE(text.at(found->end - 1), u'>');
    HtmlScanIndex::PartnerSearch search = index.partnerSearch(*found);
    // In small steps, as the text box searches between key strokes.
    while (search.step(5) == HtmlScanIndex::PartnerSearch::Searching) {
    }
    QCOMPARE(search.result(), HtmlScanIndex::PartnerSearch::Found);
    QVERIFY2(text.mid(search.partner().start).startsWith(partner), qPrintable(text.mid(search.partner().start)));
    QCOMPARE(text.at(search.partner().end - 1), u'>');
}

void TestHtmlScan::keptStatesFollowEdits()
{
    // A text long enough for many kept states; an edit far before the end changes the answer
    // at the end, and the answer after it is the one a fresh index gives.
    QString text = QStringLiteral("<body>\n");
    for (int i = 0; i < 4000; ++i)
        text += QStringLiteral("<div class=\"row\"><span>%1</span></div>\n").arg(i);
    HtmlScanIndex index(stringReader(&text, 100));
    QCOMPARE(index.openAt(text.size()), QStringLiteral("body"));
    QVERIFY(index.frontier() >= text.size());
    // Open a comment at a third of the text: everything after it is comment.
    const qsizetype third = text.indexOf(QLatin1String("<div"), text.size() / 3);
    text.insert(third, QLatin1String("<!-- "));
    index.changed(third);
    QCOMPARE(index.stateAt(text.size()).place, HtmlPlace::Comment);
    // A question before the edit is answered from what was kept.
    QCOMPARE(index.openAt(third), QStringLiteral("body"));
    text.insert(text.size(), QLatin1String(" --><p>"));
    index.changed(text.size() - 7);
    QCOMPARE(index.openAt(text.size()), QStringLiteral("p"));
    HtmlScanIndex fresh(stringReader(&text, 100));
    QCOMPARE(fresh.openAt(text.size()), QStringLiteral("p"));
    // Reading toward a place in bounded steps ends where one reading does.
    HtmlScanIndex stepped(stringReader(&text, 100));
    int steps = 0;
    while (!stepped.reach(text.size(), 10000))
        ++steps;
    QVERIFY(steps > 5);
    QCOMPARE(stepped.openAt(text.size()), QStringLiteral("p"));
}

void TestHtmlScan::deepNestingStaysCheap()
{
    // Many elements left open and end tags of names never opened: each end tag looks only so
    // deep, the innermost open element is still known, and letting go of the open elements
    // does not run out of stack.
    QString text;
    for (int i = 0; i < 300000; ++i)
        text += QLatin1String("<b>");
    for (int i = 0; i < 2000; ++i)
        text += QLatin1String("</i>");
    text += QLatin1String("<em>");
    {
        HtmlScanIndex index(stringReader(&text, 4096));
        QCOMPARE(index.openAt(text.size()), QStringLiteral("em"));
        QCOMPARE(index.stateAt(text.size()).open->depth, 300001);
        text.insert(0, QLatin1String("<!--"));
        index.changed(0);
        QCOMPARE(index.openAt(text.size()), QString());
    }
}

void TestHtmlScan::completions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("first");
    QTest::newRow("element") << int(HtmlNames::Kind::Element) << "blockq" << "" << QStringList{"blockquote"};
    QTest::newRow("elements alphabetical")
        << int(HtmlNames::Kind::Element) << "b" << "" << QStringList{"b", "base", "bdi", "bdo", "blockquote"};
    QTest::newRow("element in capitals") << int(HtmlNames::Kind::Element) << "TAB" << "" << QStringList{"table"};
    QTest::newRow("headings") << int(HtmlNames::Kind::Element) << "h" << ""
                              << QStringList{"h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hgroup"};
    QTest::newRow("attribute of a") << int(HtmlNames::Kind::Attribute) << "hr" << "a" << QStringList{"href", "hreflang"};
    QTest::newRow("global attribute") << int(HtmlNames::Kind::Attribute) << "cla" << "p" << QStringList{"class"};
    QTest::newRow("attribute of another element")
        << int(HtmlNames::Kind::Attribute) << "hr" << "p" << QStringList{};
    QTest::newRow("attribute with a dash")
        << int(HtmlNames::Kind::Attribute) << "http" << "meta" << QStringList{"http-equiv"};
    QTest::newRow("event handler") << int(HtmlNames::Kind::Attribute) << "onclic" << "div" << QStringList{"onclick"};
    QTest::newRow("body's own handler")
        << int(HtmlNames::Kind::Attribute) << "onbeforeu" << "body" << QStringList{"onbeforeunload"};
    QTest::newRow("reference") << int(HtmlNames::Kind::Reference) << "nbs" << "" << QStringList{"nbsp"};
    QTest::newRow("references tell case apart")
        << int(HtmlNames::Kind::Reference) << "Alp" << "" << QStringList{"Alpha"};
    QTest::newRow("reference with digits")
        << int(HtmlNames::Kind::Reference) << "frac1" << "" << QStringList{"frac12", "frac13", "frac14"};
    QTest::newRow("nothing") << int(HtmlNames::Kind::Element) << "zz" << "" << QStringList{};
}

void TestHtmlScan::completions()
{
    QFETCH(int, kind);
    QFETCH(QString, prefix);
    QFETCH(QString, element);
    QFETCH(QStringList, first);
    const QStringList names = HtmlNames::starting(HtmlNames::Kind(kind), prefix, element);
    QCOMPARE(names.mid(0, first.size()), first);
    if (first.isEmpty())
        QVERIFY(names.isEmpty());
}

void TestHtmlScan::namesTable()
{
    // The whole table of named character references, every element of the standard's index.
    const QStringList &references = HtmlNames::references();
    for (const char *name : {"amp", "lt", "gt", "quot", "nbsp", "copy", "AElig", "zwnj", "CounterClockwiseContourIntegral"})
        QVERIFY2(references.contains(QLatin1String(name)), name);
    QVERIFY(!references.contains(QLatin1String("amp;")));
    const QStringList &elements = HtmlNames::elements();
    for (const char *name : {"a", "blockquote", "search", "template", "wbr", "h6", "dialog", "picture"})
        QVERIFY2(elements.contains(QLatin1String(name)), name);
    QStringList sorted = elements;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(elements, sorted);
    // Every element has the attributes of every element, and no name twice.
    const QStringList img = HtmlNames::attributes(u"img");
    for (const char *name : {"alt", "src", "srcset", "class", "id", "onload"})
        QVERIFY2(img.contains(QLatin1String(name)), name);
    QCOMPARE(QSet<QString>(img.begin(), img.end()).size(), img.size());
}

QTEST_GUILESS_MAIN(TestHtmlScan)
#include "tst_htmlscan.moc"
