// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag builder's pure parts: the address, the colour table, every HTML template, and the
// link history's push, load and save.
#include "builder/generators.h"
#include "builder/history.h"
#include "../support/memorystore.h"

#include <QMap>
#include <QSet>
#include <QTest>

using namespace quillet;
using quillet::testing::RecordingStore;

namespace {

BuilderResults url(const QString &protocol, const QString &server, const QString &dir, const QString &file)
{
    BuilderResults r;
    r.URLProtocol = protocol;
    r.URLServer = server;
    r.URLDirectory = dir;
    r.URLFile = file;
    return r;
}

// What a generator writes around a selection, or "(nothing)".
QString written(const std::optional<Wrap> &w, const QString &selection)
{
    return w ? w->around(selection) : QStringLiteral("(nothing)");
}

} // namespace

class GeneratorTest : public QObject {
    Q_OBJECT
private slots:
    void composesURLFromItsFourParts_data();
    void composesURLFromItsFourParts();
    void mapsColourNamesToCodes_data();
    void mapsColourNamesToCodes();
    void linkEnclosesSelection_data();
    void linkEnclosesSelection();
    void listWritesOneTagAndCarriesListTag_data();
    void listWritesOneTagAndCarriesListTag();
    void listTagCarriesOverBetweenCalls();
    void formWritesTheChosenTemplate_data();
    void formWritesTheChosenTemplate();
    void formStartSetsMethod_data();
    void formStartSetsMethod();
    void imageWritesBorderChoice_data();
    void imageWritesBorderChoice();
    void bodyWritesBackgroundAndColours_data();
    void bodyWritesBackgroundAndColours();

    void historyPushKeepsSixEntries_data();
    void historyPushKeepsSixEntries();
    void historyKeysAreNamedPerBox();
    void loadingHistoryGivesSixEntriesPerList();
    void savingHistoryWritesEighteenKeysInOrder();
    void savingHistoryReportsOnlyTheLastWrite_data();
    void savingHistoryReportsOnlyTheLastWrite();
};

void GeneratorTest::composesURLFromItsFourParts_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("url");
    QTest::newRow("http with slashes typed by the user") << "http://"
                                                         << "A/"
                                                         << "B/"
                                                         << "C.html"
                                                         << "http://A/B/C.html";
    QTest::newRow("None stands for no protocol") << "None"
                                                 << "a"
                                                 << "b"
                                                 << "c"
                                                 << "abc";
    QTest::newRow("empty protocol") << ""
                                    << "a"
                                    << "b"
                                    << "c"
                                    << "abc";
    QTest::newRow("no separators added") << "ftp://"
                                         << "host"
                                         << "dir"
                                         << "file"
                                         << "ftp://hostdirfile";
    QTest::newRow("mailto keeps directory and file") << "mailto:"
                                                     << "me@x.org"
                                                     << "d"
                                                     << "f"
                                                     << "mailto:me@x.orgdf";
    QTest::newRow("None only when exact") << "none"
                                          << "a"
                                          << ""
                                          << ""
                                          << "nonea";
    QTest::newRow("typed protocol taken as it is") << " gopher:/ "
                                                   << "s"
                                                   << ""
                                                   << ""
                                                   << " gopher:/ s";
    QTest::newRow("everything empty") << ""
                                      << ""
                                      << ""
                                      << ""
                                      << "";
}

void GeneratorTest::composesURLFromItsFourParts()
{
    QFETCH(QString, protocol);
    QFETCH(QString, server);
    QFETCH(QString, dir);
    QFETCH(QString, file);
    QFETCH(QString, url);
    QCOMPARE(ComposeURL(::url(protocol, server, dir, file)), url);
}

void GeneratorTest::mapsColourNamesToCodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QString>("code");
    QTest::newRow("default is empty") << "None - Default" << true << "";
    QTest::newRow("blue") << "Blue" << true << "#0000FF";
    QTest::newRow("red") << "Red" << true << "#FF0000";
    QTest::newRow("white") << "White" << true << "#FFFFFF";
    QTest::newRow("green") << "Green" << true << "#00FF00";
    QTest::newRow("yellow") << "Yellow" << true << "#FFFF00";
    QTest::newRow("black") << "Black" << true << "#000000";
    QTest::newRow("unknown name") << "Purple" << false << "";
    QTest::newRow("case matters") << "blue" << false << "";
}

void GeneratorTest::mapsColourNamesToCodes()
{
    QFETCH(QString, name);
    QFETCH(bool, known);
    QFETCH(QString, code);
    const auto got = ColourTable(name);
    QCOMPARE(got.has_value(), known);
    if (known)
        QCOMPARE(*got, code);
    if (known)
        QVERIFY(ColourNames().contains(name));
    QCOMPARE(ColourNames(),
             QStringList({"None - Default", "Blue", "Green", "Red", "Yellow", "White", "Black"}));
}

void GeneratorTest::linkEnclosesSelection_data()
{
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::newRow("word becomes the link") << "http://"
                                           << "A/B/C.html"
                                           << "Home"
                                           << "<a href=\"http://A/B/C.html\">Home</a>";
    QTest::newRow("nothing selected gives an empty link") << "http://"
                                                          << "x"
                                                          << ""
                                                          << "<a href=\"http://x\"></a>";
    QTest::newRow("all empty") << ""
                               << ""
                               << ""
                               << "<a href=\"\"></a>";
    QTest::newRow("selection with tags and a line break verbatim") << "None"
                                                                   << "p.html"
                                                                   << "<b>a</b>&\nb"
                                                                   << "<a href=\"p.html\"><b>a</b>&\nb</a>";
    QTest::newRow("quote in address not escaped") << ""
                                                  << "a\"b"
                                                  << "S"
                                                  << "<a href=\"a\"b\">S</a>";
}

void GeneratorTest::linkEnclosesSelection()
{
    QFETCH(QString, protocol);
    QFETCH(QString, server);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    QCOMPARE(written(TagLink(url(protocol, server, "", "")), selection), result);
}

void GeneratorTest::listWritesOneTagAndCarriesListTag_data()
{
    QTest::addColumn<QString>("listTagBefore");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("listTagAfter");
    QTest::newRow("start bulleted after the word") << "" << 1 << 1 << "Fruit"
                                                   << "Fruit<ul>"
                                                   << "ul";
    QTest::newRow("item before the word") << "ul" << 1 << 3 << "Apple"
                                          << "<li>Apple"
                                          << "ul";
    QTest::newRow("end numbered at the caret") << "" << 2 << 2 << ""
                                               << "</ol>"
                                               << "ol";
    QTest::newRow("item only before the first line") << "" << 0 << 3 << "a\nb"
                                                     << "<li>a\nb"
                                                     << "";
    QTest::newRow("start before any type chosen") << "" << 0 << 1 << ""
                                                  << "<>"
                                                  << "";
    QTest::newRow("end before any type chosen") << "" << 0 << 2 << ""
                                                << "</>"
                                                << "";
    QTest::newRow("unset type keeps the earlier tag") << "ol" << 0 << 2 << ""
                                                      << "</ol>"
                                                      << "ol";
    QTest::newRow("item updates the tag too") << "ul" << 2 << 3 << "x"
                                              << "<li>x"
                                              << "ol";
    QTest::newRow("no action writes nothing") << "" << 1 << 0 << "x"
                                              << "(nothing)"
                                              << "ul";
    QTest::newRow("unknown action writes nothing") << "ul" << 0 << 7 << "x"
                                                   << "(nothing)"
                                                   << "ul";
}

void GeneratorTest::listWritesOneTagAndCarriesListTag()
{
    QFETCH(QString, listTagBefore);
    QFETCH(int, type);
    QFETCH(int, action);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    QFETCH(QString, listTagAfter);
    BuilderResults r;
    r.ListTag = listTagBefore;
    r.ListType = type;
    r.ListAction = action;
    QCOMPARE(written(TagList(r), selection), result);
    QCOMPARE(r.ListTag, listTagAfter);
}

void GeneratorTest::listTagCarriesOverBetweenCalls()
{
    BuilderResults r;
    r.ListType = 2;
    r.ListAction = 1;
    QCOMPARE(written(TagList(r), ""), QString("<ol>"));
    r.ListType = Unset; // a later run in which the type was never touched again
    r.ListAction = 2;
    QCOMPARE(written(TagList(r), ""), QString("</ol>"));
}

void GeneratorTest::formWritesTheChosenTemplate_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("element");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("cols");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::newRow("post start at the caret") << 1 << 0 << ""
                                             << ""
                                             << ""
                                             << ""
                                             << ""
                                             << "<form method=\"post\" action=\"http://A/cgi/send\">";
    QTest::newRow("get start after the word") << 2 << 3 << "n"
                                              << ""
                                              << ""
                                              << ""
                                              << "Go"
                                              << "Go<form method=\"get\" action=\"http://A/cgi/send\">";
    QTest::newRow("end after the word") << 3 << 1 << ""
                                        << ""
                                        << ""
                                        << ""
                                        << "Thanks"
                                        << "Thanks</form>";
    QTest::newRow("checkbox") << 4 << 1 << "agree"
                              << "yes"
                              << ""
                              << ""
                              << ""
                              << "<input type=checkbox name=\"agree\" value=\"yes\">";
    QTest::newRow("radio button") << 4 << 2 << "size"
                                  << "L"
                                  << ""
                                  << ""
                                  << "S"
                                  << "S<input type=radio name=\"size\" value=\"L\">";
    QTest::newRow("text area") << 4 << 3 << "notes"
                               << "ignored"
                               << "5"
                               << "40"
                               << ""
                               << "<textarea name=\"notes\" rows=5 cols=40></textarea>";
    QTest::newRow("text area with empty rows and columns")
        << 4 << 3 << "notes"
        << ""
        << ""
        << ""
        << ""
        << "<textarea name=\"notes\" rows= cols=></textarea>";
    QTest::newRow("text area with non-numbers") << 4 << 3 << "n"
                                                << ""
                                                << "a b"
                                                << "x"
                                                << ""
                                                << "<textarea name=\"n\" rows=a b cols=x></textarea>";
    QTest::newRow("text box has no type and no value") << 4 << 4 << "city"
                                                       << "v"
                                                       << ""
                                                       << ""
                                                       << ""
                                                       << "<input name=\"city\">";
    QTest::newRow("submit uses the caption") << 4 << 5 << "n"
                                             << "Send"
                                             << ""
                                             << ""
                                             << ""
                                             << "<input type=submit value=\"Send\">";
    QTest::newRow("reset uses the caption") << 4 << 6 << "n"
                                            << "Clear"
                                            << ""
                                            << ""
                                            << ""
                                            << "<input type=reset value=\"Clear\">";
    QTest::newRow("name with a double quote unchanged") << 4 << 4 << "a\"b"
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << ""
                                                        << "<input name=\"a\"b\">";
    QTest::newRow("empty name and value") << 4 << 1 << ""
                                          << ""
                                          << ""
                                          << ""
                                          << ""
                                          << "<input type=checkbox name=\"\" value=\"\">";
    QTest::newRow("element without element type") << 4 << 0 << "n"
                                                  << "v"
                                                  << ""
                                                  << ""
                                                  << "x"
                                                  << "(nothing)";
    QTest::newRow("unknown element type") << 4 << 9 << "n"
                                          << "v"
                                          << ""
                                          << ""
                                          << "x"
                                          << "(nothing)";
    QTest::newRow("no form action") << 0 << 1 << "n"
                                    << "v"
                                    << ""
                                    << ""
                                    << "x"
                                    << "(nothing)";
}

void GeneratorTest::formWritesTheChosenTemplate()
{
    QFETCH(int, action);
    QFETCH(int, element);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, rows);
    QFETCH(QString, cols);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    BuilderResults r = url("http://", "A/", "cgi/", "send");
    r.FormAction = action;
    r.ElementType = element;
    r.ElementName = name;
    r.ElementValue = value;
    r.TextAreaRows = rows;
    r.TextAreaCols = cols;
    QCOMPARE(written(TagForm(r), selection), result);
}

void GeneratorTest::formStartSetsMethod_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("methodBefore");
    QTest::addColumn<QString>("methodAfter");
    QTest::addColumn<QString>("result");
    QTest::newRow("post") << 1 << ""
                          << "\"post\""
                          << "<form method=\"post\" action=\"\">";
    QTest::newRow("get replaces post") << 2 << "\"post\""
                                       << "\"get\""
                                       << "<form method=\"get\" action=\"\">";
    QTest::newRow("end keeps the method") << 3 << "\"get\""
                                          << "\"get\""
                                          << "</form>";
    QTest::newRow("element keeps the method") << 4 << "\"post\""
                                              << "\"post\""
                                              << "<input name=\"\">";
}

void GeneratorTest::formStartSetsMethod()
{
    QFETCH(int, action);
    QFETCH(QString, methodBefore);
    QFETCH(QString, methodAfter);
    QFETCH(QString, result);
    BuilderResults r;
    r.FormAction = action;
    r.ElementType = 4;
    r.FormMethod = methodBefore;
    QCOMPARE(written(TagForm(r), ""), result);
    QCOMPARE(r.FormMethod, methodAfter);
}

void GeneratorTest::imageWritesBorderChoice_data()
{
    QTest::addColumn<int>("border");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::newRow("border") << 1 << "Logo"
                            << ""
                            << "<img src=\"http://A/img/logo.gif\" alt=\"Logo\">";
    QTest::newRow("no border") << 2 << "Logo"
                               << ""
                               << "<img src=\"http://A/img/logo.gif\" alt=\"Logo\" border=0>";
    QTest::newRow("empty alternative text still written") << 1 << ""
                                                          << ""
                                                          << "<img src=\"http://A/img/logo.gif\" alt=\"\">";
    QTest::newRow("after the selected word") << 1 << "L"
                                             << "Welcome"
                                             << "Welcome<img src=\"http://A/img/logo.gif\" alt=\"L\">";
    QTest::newRow("no border choice") << 0 << "L"
                                      << "x"
                                      << "(nothing)";
    QTest::newRow("unknown border choice") << 3 << "L"
                                           << "x"
                                           << "(nothing)";
}

void GeneratorTest::imageWritesBorderChoice()
{
    QFETCH(int, border);
    QFETCH(QString, alt);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    BuilderResults r = url("http://", "A/", "img/", "logo.gif");
    r.BorderChoice = border;
    r.AltText = alt;
    QCOMPARE(written(TagImage(r), selection), result);
}

void GeneratorTest::bodyWritesBackgroundAndColours_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("colours"); // bg, text, link, vlink
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("result");
    QTest::newRow("single colour") << 1 << ""
                                   << "" << QStringList{"#0000FF", "#FFFFFF", "#FFFF00", "#FF0000"} << ""
                                   << "<body bgcolor=#0000FF text=#FFFFFF link=#FFFF00 vlink=#FF0000>";
    QTest::newRow("every colour default") << 1 << ""
                                          << "" << QStringList{"", "", "", ""} << ""
                                          << "<body bgcolor= text= link= vlink=>";
    QTest::newRow("image file with protocol None and no colours")
        << 2 << "None"
        << "bg.gif" << QStringList{"", "", "", ""} << ""
        << "<body background=\"bg.gif\" text= link= vlink=>";
    QTest::newRow("image file ignores the background colour")
        << 2 << "http://"
        << "bg.gif" << QStringList{"#000000", "#00FF00", "", "#FFFFFF"} << "Top"
        << "Top<body background=\"http://bg.gif\" text=#00FF00 link= vlink=#FFFFFF>";
    QTest::newRow("no background kind") << 0 << ""
                                        << "" << QStringList{"#000000", "", "", ""} << "x"
                                        << "(nothing)";
}

void GeneratorTest::bodyWritesBackgroundAndColours()
{
    QFETCH(int, kind);
    QFETCH(QString, protocol);
    QFETCH(QString, file);
    QFETCH(QStringList, colours);
    QFETCH(QString, selection);
    QFETCH(QString, result);
    BuilderResults r = url(protocol, "", "", file);
    r.BackgroundKind = kind;
    r.BackgroundColor = colours[0];
    r.TextColor = colours[1];
    r.LinkColor = colours[2];
    r.VisitedLinkColor = colours[3];
    QCOMPARE(written(TagBody(r), selection), result);
}

void GeneratorTest::historyPushKeepsSixEntries_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    const QStringList blank{"", "", "", "", "", ""};
    QTest::newRow("blank list gets the text last") << blank << "a" << QStringList{"", "", "", "", "", "a"};
    QTest::newRow("oldest dropped") << QStringList{"x", "", "", "", "", "y"} << "z"
                                    << QStringList{"", "", "", "", "y", "z"};
    QTest::newRow("empty edit text ignored")
        << QStringList{"x", "", "", "", "", "y"} << "" << QStringList{"x", "", "", "", "", "y"};
    QTest::newRow("duplicate allowed")
        << QStringList{"1", "2", "3", "4", "5", "t"} << "t" << QStringList{"2", "3", "4", "5", "t", "t"};
    QTest::newRow("blank text counts as text")
        << QStringList{"1", "2", "3", "4", "5", "6"} << " " << QStringList{"2", "3", "4", "5", "6", " "};
    QTest::newRow("short list only grows") << QStringList{"a"} << "b" << QStringList{"a", "b"};
}

void GeneratorTest::historyPushKeepsSixEntries()
{
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    RememberEntry(before, text);
    QCOMPARE(before, after);
}

void GeneratorTest::historyKeysAreNamedPerBox()
{
    QCOMPARE(HistorySection(HistoryBox::Server), QString("Servernames"));
    QCOMPARE(HistorySection(HistoryBox::Directory), QString("Dirnames"));
    QCOMPARE(HistorySection(HistoryBox::File), QString("Filenames"));
    QCOMPARE(HistoryKey(HistoryBox::Server, 0), QString("Server0"));
    QCOMPARE(HistoryKey(HistoryBox::Directory, 5), QString("Dir5"));
    QCOMPARE(HistoryKey(HistoryBox::File, 3), QString("File3"));
}

void GeneratorTest::loadingHistoryGivesSixEntriesPerList()
{
    RecordingStore store;
    store.values[RecordingStore::id("Servernames", "Server0")] = "x";
    store.values[RecordingStore::id("Servernames", "Server5")] = "y";
    store.values[RecordingStore::id("Filenames", "File2")] = "f";
    const HistoryLists lists = LoadHistory(store);
    QCOMPARE(lists[0], QStringList({"x", "", "", "", "", "y"}));
    QCOMPARE(lists[1], QStringList({"", "", "", "", "", ""}));
    QCOMPARE(lists[2], QStringList({"", "", "f", "", "", ""}));
    QVERIFY(store.writes.isEmpty());
}

void GeneratorTest::savingHistoryWritesEighteenKeysInOrder()
{
    RecordingStore store;
    HistoryLists lists{QStringList{"s0", "s1", "s2", "s3", "s4", "s5"}, QStringList{"", "", "", "", "", "d5"},
                       QStringList{"f0", "", "", "", "", ""}};
    QVERIFY(SaveHistory(store, lists));
    QStringList want;
    for (int i = 0; i < 6; ++i)
        want << QString("Servernames/Server%1=s%1").arg(i);
    for (int i = 0; i < 6; ++i)
        want << QString("Dirnames/Dir%1=%2").arg(i).arg(i == 5 ? "d5" : "");
    for (int i = 0; i < 6; ++i)
        want << QString("Filenames/File%1=%2").arg(i).arg(i == 0 ? "f0" : "");
    QCOMPARE(store.writes, want);
}

void GeneratorTest::savingHistoryReportsOnlyTheLastWrite_data()
{
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<bool>("ok");
    QTest::newRow("all succeed") << QList<int>{} << true;
    QTest::newRow("last fails") << QList<int>{17} << false;
    QTest::newRow("earlier fails, last succeeds") << QList<int>{0, 5, 16} << true;
    QTest::newRow("all fail") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}
                              << false;
}

void GeneratorTest::savingHistoryReportsOnlyTheLastWrite()
{
    QFETCH(QList<int>, failing);
    QFETCH(bool, ok);
    RecordingStore store;
    for (int i : failing)
        store.failingWrites.insert(i);
    HistoryLists lists;
    for (auto &l : lists)
        l = QStringList{"", "", "", "", "", ""};
    QCOMPARE(SaveHistory(store, lists), ok);
    QCOMPARE(store.writes.size(), 18);
}

QTEST_GUILESS_MAIN(GeneratorTest)
#include "tst_generators.moc"
