// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A custom tag as stored text: its key, and a selected-text tag cut at its first ">".
#include "customtags/tagtext.h"

#include <QTest>

using namespace quillet;

class TestTagText : public QObject {
    Q_OBJECT
private slots:
    void splitsSelectedTextTagAtFirstGreater_data();
    void splitsSelectedTextTagAtFirstGreater();
    void keyIsTagFollowedBySlotNumber_data();
    void keyIsTagFollowedBySlotNumber();
    void lineBreaksInTagBecomeSpaces_data();
    void lineBreaksInTagBecomeSpaces();
};

void TestTagText::splitsSelectedTextTagAtFirstGreater_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");

    QTest::newRow("opening and closing pair") << "<center></center>"
                                              << "<center>"
                                              << "</center>";
    QTest::newRow("no > at all goes behind") << "<!-- note"
                                             << ""
                                             << "<!-- note";
    QTest::newRow("plain text without > goes behind") << "(c) 2026"
                                                      << ""
                                                      << "(c) 2026";
    QTest::newRow("> only at the end goes in front") << "<hr>"
                                                     << "<hr>"
                                                     << "";
    QTest::newRow("several > cut at the first") << "<a href=\"x.html\"><b></b></a>"
                                                << "<a href=\"x.html\">"
                                                << "<b></b></a>";
    QTest::newRow("> as first character") << "><"
                                          << ">"
                                          << "<";
    QTest::newRow("two > in a row") << "<p>>"
                                    << "<p>"
                                    << ">";
    QTest::newRow("spaces kept on both sides") << " <i> </i> "
                                               << " <i>"
                                               << " </i> ";
    QTest::newRow("empty slot gives nothing") << ""
                                              << ""
                                              << "";
}

void TestTagText::splitsSelectedTextTagAtFirstGreater()
{
    QFETCH(QString, tag);
    QFETCH(QString, open);
    QFETCH(QString, close);
    const Wrap parts = SplitSelectedTextTag(tag);
    QCOMPARE(parts.before, open);
    QCOMPARE(parts.after, close);
    QCOMPARE(parts.before + parts.after, tag);
}

void TestTagText::keyIsTagFollowedBySlotNumber_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("key");
    QTest::newRow("first slot") << 1 << "Tag1";
    QTest::newRow("ninth slot") << 9 << "Tag9";
    QTest::newRow("two digits, no padding") << 10 << "Tag10";
    QTest::newRow("last slot") << 15 << "Tag15";
}

void TestTagText::keyIsTagFollowedBySlotNumber()
{
    QFETCH(int, slot);
    QFETCH(QString, key);
    QCOMPARE(TagKey(slot), key);
    QVERIFY(isTagSlot(slot));
    QVERIFY(!isTagSlot(0));
    QVERIFY(!isTagSlot(16));
}

void TestTagText::lineBreaksInTagBecomeSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one line unchanged") << "<a href=\"x\">  </a>"
                                        << "<a href=\"x\">  </a>";
    QTest::newRow("LF") << "<center>\n</center>"
                        << "<center> </center>";
    QTest::newRow("CR LF is one break") << "<a\r\nhref=x>"
                                        << "<a href=x>";
    QTest::newRow("lone CR") << "a\rb"
                             << "a b";
    QTest::newRow("LF CR is two breaks") << "a\n\rb"
                                         << "a  b";
    QTest::newRow("break at the end") << "<hr>\n"
                                      << "<hr> ";
}

void TestTagText::lineBreaksInTagBecomeSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(OneLineTag(text), expected);
}

QTEST_GUILESS_MAIN(TestTagText)
#include "tst_tagtext.moc"
