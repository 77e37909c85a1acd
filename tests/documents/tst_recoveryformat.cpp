// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recovery files written by earlier versions of the program are still recovered: the files in
// fixtures/ were written by the program as it was on 2 January 2027 (a whole copy, and a copy
// followed by edits, a new caption and a new encoding). A change of the format must keep
// reading them exactly. A file read a slice at a time (as a reopened document goes in) gives
// what it gives read whole, damaged and cut-off files too.
#include "documents/recovery/recoveryfile.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace quillet;

class TestRecoveryFormat : public QObject {
    Q_OBJECT
private slots:
    void earlierFilesAreRecoveredExactly_data();
    void earlierFilesAreRecoveredExactly();
    void everyCutOfAnEarlierFileIsReadWithoutHarm();
    void sliceBySliceGivesWhatAWholeReadGives_data();
    void sliceBySliceGivesWhatAWholeReadGives();
};

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(QUILLET_FIXTURES "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

RecoveryRecord record(const QString &text, const QString &caption = QStringLiteral("/home/user/page.html"))
{
    RecoveryRecord r;
    r.caption = caption;
    r.time = QDateTime(QDate(2027, 1, 3), QTime(1, 0, 0), Qt::UTC);
    r.encoding = TextEncoding::Utf8Bom;
    r.text = text;
    return r;
}

// Lines of HTML with characters of one, two, three and four bytes, to at least size characters.
QString mixedLines(qsizetype size)
{
    QString out;
    for (int i = 0; out.size() < size; ++i)
        out += QStringLiteral("<p>line %1: caf\u00e9 \u20ac \U0001F600</p>\r\n").arg(i);
    return out;
}

// The bytes with the one at at (from the end, when negative) replaced by value.
QByteArray changed(QByteArray bytes, qsizetype at, char value)
{
    bytes[at < 0 ? bytes.size() + at : at] = value;
    return bytes;
}

} // namespace

void TestRecoveryFormat::earlierFilesAreRecoveredExactly_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("time");
    const QDateTime written(QDate(2027, 1, 2), QTime(21, 0, 0), Qt::UTC);
    QTest::newRow("version 1, a whole copy")
        << fixture("recovery-format-1-whole.qrec") << QStringLiteral("/home/user/site/caf\u00e9 page.html")
        << int(TextEncoding::Windows1252)
        << QStringLiteral("<p>Gr\u00fc\u00dfe</p>\r\n<p>second line\u00a0with nbsp</p>\r\nlast") << written;
    QTest::newRow("version 1, a copy with edits, a caption and an encoding after it")
        << fixture("recovery-format-1-records.qrec") << QStringLiteral("Untitled") << int(TextEncoding::Utf8)
        << QStringLiteral("<!-- top -->\r\n<p>Hello \u20ac\n<p>second line\u00a0with nbsp</p>\r\nlast") << written;
}

void TestRecoveryFormat::earlierFilesAreRecoveredExactly()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, caption);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    QFETCH(QDateTime, time);
    QVERIFY(!bytes.isEmpty());
    const RecoveryRead read = decodeRecovery(bytes);
    QCOMPARE(read.state, RecoveryState::Intact);
    QCOMPARE(read.record.caption, caption);
    QCOMPARE(int(read.record.encoding), encoding);
    QCOMPARE(read.record.text, text);
    QVERIFY(read.record.time >= time);
}

void TestRecoveryFormat::everyCutOfAnEarlierFileIsReadWithoutHarm()
{
    // A file cut off anywhere (a write that stopped) gives the copy and the records before
    // the cut, or says it is incomplete: never a text that was not there.
    const QByteArray bytes = fixture("recovery-format-1-records.qrec");
    QVERIFY(!bytes.isEmpty());
    // The texts the file held after its copy, after the first edit and after the last.
    const QString copy = decodeRecovery(fixture("recovery-format-1-whole.qrec")).record.text;
    const QString edited = copy.left(3) + QStringLiteral("Hello \u20ac") + copy.mid(13);
    const QString last = QStringLiteral("<!-- top -->\r\n") + edited;
    QCOMPARE(decodeRecovery(bytes).record.text, last);
    for (int cut = 0; cut < bytes.size(); ++cut) {
        const RecoveryRead read = decodeRecovery(bytes.left(cut));
        if (read.state == RecoveryState::Intact)
            QVERIFY2(read.record.text == copy || read.record.text == edited || read.record.text == last,
                     qPrintable(QStringLiteral("cut at %1 gives a text the file never held").arg(cut)));
        else
            QVERIFY2(read.state != RecoveryState::Damaged, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
}

void TestRecoveryFormat::sliceBySliceGivesWhatAWholeReadGives_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString text = mixedLines(300000);
    const QByteArray copy = encodeRecovery(record(text));
    const QDateTime later(QDate(2027, 1, 3), QTime(1, 5, 0), Qt::UTC);
    const QByteArray caption = encodeRecoveryCaption(QStringLiteral("/home/user/renamed.html"), later);
    const QByteArray encoding = encodeRecoveryEncoding(TextEncoding::Windows1252, later);
    const QByteArray edit = encodeRecoveryEdit({5, 3, QStringLiteral("edited \u00e9")}, later);
    // Where a character of three bytes (the euro sign) starts in the copy's second line.
    const qsizetype euro = copy.indexOf("\xe2\x82\xac", copy.indexOf("line 1:"));
    QTest::newRow("a copy") << copy;
    QTest::newRow("a copy with a new caption and encoding after it") << copy + caption + encoding;
    QTest::newRow("a copy with edits after it") << copy + edit + caption;
    QTest::newRow("an earlier version's copy with records after it") << fixture("recovery-format-1-records.qrec");
    QTest::newRow("a copy of UTF-16 (a lone surrogate half)")
        << encodeRecovery(record(text + QChar(0xD800) + QStringLiteral("</p>")));
    QTest::newRow("cut off inside a character") << copy.left(euro + 2);
    QTest::newRow("cut off inside the caption") << copy.left(copy.indexOf("/home/user/") + 4);
    QTest::newRow("one changed byte") << changed(copy, -100, 'X');
    QTest::newRow("one changed byte, records after it") << changed(copy, -100, 'X') + edit + caption;
    QTest::newRow("bytes that are no UTF-8 in the text")
        << changed(changed(changed(copy, euro, char(0xFF)), euro + 40, char(0xC3)), euro + 90, char(0x80));
    QTest::newRow("no byte below 0x80 for long stretches")
        << encodeRecovery(record(QString(100000, QChar(0x00E9)) + QStringLiteral("x") + QString(70000, QChar(0x4E2D))));
    QTest::newRow("no text") << encodeRecovery(record(QString()));
    QTest::newRow("no recovery file") << QByteArray("<html>not a recovery file</html>\n\n");
}

void TestRecoveryFormat::sliceBySliceGivesWhatAWholeReadGives()
{
    QFETCH(QByteArray, bytes);
    QVERIFY(!bytes.isEmpty());
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("entry.qrec"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const RecoveryRead whole = readRecoveryFile(path);
    // Small slices and the load's own; asked without waiting, as a load between events asks.
    for (const qsizetype most : {qsizetype(64), qsizetype(65536)}) {
        RecoveryTextReader reader(path);
        QCOMPARE(reader.head().state == RecoveryState::Unreadable, whole.state == RecoveryState::Unreadable);
        QString text;
        for (int steps = 0;; ++steps) {
            QVERIFY2(steps < 10000000, "the text never ends");
            const TextSource::Step step = reader.next(most, text, false);
            if (step == TextSource::Step::Done)
                break;
            if (step == TextSource::Step::Waiting)
                QThread::msleep(1);
        }
        QCOMPARE(text.size(), whole.record.text.size());
        QVERIFY(text == whole.record.text);
        const RecoveryRead &read = *reader.outcome();
        QCOMPARE(read.state, whole.state);
        QCOMPARE(read.record.caption, whole.record.caption);
        QCOMPARE(int(read.record.encoding), int(whole.record.encoding));
        QCOMPARE(read.record.time, whole.record.time);
        QVERIFY(reader.wholeText() == whole.record.text);
    }
}

QTEST_GUILESS_MAIN(TestRecoveryFormat)
#include "tst_recoveryformat.moc"
