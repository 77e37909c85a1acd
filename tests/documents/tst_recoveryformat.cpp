// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recovery files written by earlier versions of the program are still recovered: the files in
// fixtures/ were written by the program as it was on 2 January 2027 (a whole copy, and a copy
// followed by edits, a new caption and a new encoding). A change of the format must keep
// reading them exactly.
#include "documents/recovery/recoveryfile.h"

#include <QFile>
#include <QTest>

using namespace quillet;

class TestRecoveryFormat : public QObject {
    Q_OBJECT
private slots:
    void earlierFilesAreRecoveredExactly_data();
    void earlierFilesAreRecoveredExactly();
    void everyCutOfAnEarlierFileIsReadWithoutHarm();
};

namespace {

QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(QUILLET_FIXTURES "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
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

QTEST_GUILESS_MAIN(TestRecoveryFormat)
#include "tst_recoveryformat.moc"
