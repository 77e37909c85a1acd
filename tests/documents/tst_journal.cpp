// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the recovery journal's writing: edits written after a copy come back exactly,
// whatever the edits and the line ends; edits made while a copy is under way are kept; a
// write cut off by a kill leaves the writes before it; a full disk keeps the last good file;
// the files and folders are the user's alone.
#include "../reliability/faultsupport.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/text/textbuffer.h"
#include "settings/displaysettings.h"
#include "../support/fakehost.h"
#include "../support/skips.h"
#include "../support/filebytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <sys/stat.h>

using namespace quillet;

namespace {

QString lines(int count, const QString &end)
{
    QString out;
    for (int i = 0; i < count; ++i)
        out += QStringLiteral("<p>line %1 caf\u00e9</p>").arg(i) + end;
    return out;
}

// One random edit of the kinds a user makes: typing, Enter, Backspace, Delete, a pasted piece
// with line ends, a selection replaced, undo and redo.
// atJoins: the edit is made next to a separator that joins two pieces of a long line, where
// there is one.
void randomEdit(DocumentWindow *doc, QRandomGenerator &random, bool atJoins = false)
{
    QTextDocument *document = doc->txtEdit->document();
    QTextCursor cursor(document);
    const int length = document->characterCount() - 1;
    const std::vector<int> joins = atJoins ? joinSeparators(document) : std::vector<int>();
    if (joins.empty())
        cursor.setPosition(int(random.bounded(length + 1)));
    else
        cursor.setPosition(std::clamp(joins[random.bounded(int(joins.size()))] + int(random.bounded(7)) - 3, 0,
                                      length));
    switch (random.bounded(9)) {
    case 0:
    case 1:
        insertPlain(cursor, QStringLiteral("ab\u00e9"));
        break;
    case 2:
        insertPlain(cursor, QStringLiteral("\n"));
        break;
    case 3:
        deletePrevious(cursor);
        break;
    case 4:
        deleteNext(cursor);
        break;
    case 5:
        insertPlain(cursor, QStringLiteral("one\r\ntwo\rthree\nfour \U0001F600"));
        break;
    case 6: {
        const int to = std::min(length, cursor.position() + int(random.bounded(200)));
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        insertPlain(cursor, QStringLiteral("replaced"));
        break;
    }
    case 7:
        document->undo();
        break;
    default:
        document->redo();
        break;
    }
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init();
    void cleanup();

    void editsComeBackExactly_data();
    void editsComeBackExactly();
    void editsWhileACopyIsMadeAreKept_data();
    void editsWhileACopyIsMadeAreKept();
    void cutOffRecordLeavesTheWritesBefore();
    void filesAndFoldersAreTheUsersAlone();
    void fullDiskKeepsTheLastGoodFile_data();
    void fullDiskKeepsTheLastGoodFile();

private:
    std::unique_ptr<QTemporaryDir> tmp_;
    QString base_;
    QString mounted_;
    DisplaySettings display_;
};

void TestJournal::init()
{
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    base_ = tmp_->filePath(QStringLiteral("recovery"));
}

void TestJournal::cleanup()
{
    if (!mounted_.isEmpty())
        faults::unmount(mounted_);
    mounted_.clear();
    tmp_.reset();
}

void TestJournal::editsComeBackExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atJoins"); // the edits are made next to the joins of long lines
    const QString longLine = QStringLiteral("<p>a b>").repeated(6000);
    QTest::newRow("new document") << QString() << false;
    QTest::newRow("LF lines") << lines(300, QStringLiteral("\n")) << false;
    QTest::newRow("CR LF lines") << lines(300, QStringLiteral("\r\n")) << false;
    QTest::newRow("CR lines") << lines(300, QStringLiteral("\r")) << false;
    QTest::newRow("mixed line ends") << lines(100, QStringLiteral("\r\n")) + lines(100, QStringLiteral("\n"))
                                     << false;
    QTest::newRow("long single line") << longLine << false;
    QTest::newRow("long line without a blank") << QString(40000, u'x') << true;
    QTest::newRow("long line with CR LF") << lines(20, QStringLiteral("\r\n")) + longLine + QStringLiteral("\r\n") +
                                                  lines(20, QStringLiteral("\r\n"))
                                           << false;
    QTest::newRow("long lines shown as pieces, mixed line ends")
        << QStringLiteral("<p>a b>").repeated(5000) + QStringLiteral("\r\nshort\r\n") + QString(20000, u'x') +
               QStringLiteral("\nend\r")
        << false;
    QTest::newRow("edits straddling piece joins")
        << longLine + QStringLiteral("\r\n") + longLine + QStringLiteral("\n") + longLine << true;
    QTest::newRow("lone surrogate half")
        << lines(50, QStringLiteral("\n")) + QChar(0xD800) + QStringLiteral("end") << false;
    QTest::newRow("lone surrogate half in a long line")
        << longLine + QChar(0xDC00) + longLine + QString::fromUtf16(u"\U0001F600").repeated(5000) << true;
}

// Every edit is appended to the file as a record after the one copy, whatever the line ends
// and however long the lines, and the file read back holds the window's text exactly.
void TestJournal::editsComeBackExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, atJoins);
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    doc->setText(text);
    const QString path = journal.pathOf(doc);
    QRandomGenerator random(1224);
    quint64 first = 0;
    qint64 size = 0;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 5; ++i)
            randomEdit(doc, random, atJoins);
        if (round == 20) {
            doc->setWindowTitle(QStringLiteral("/tmp/renamed.html"));
            doc->encoding = TextEncoding::Windows1252;
        }
        if (!doc->txtEdit->document()->isModified())
            QTest::keyClicks(doc->txtEdit, QStringLiteral("m"));
        journal.writeNow(doc);
        journal.waitForWrites();
        const RecoveryRead read = readRecoveryFile(path);
        QCOMPARE(read.state, RecoveryState::Intact);
        QCOMPARE(read.record.text, doc->text());
        QCOMPARE(read.record.caption, doc->windowTitle());
        QCOMPARE(read.record.encoding, doc->encoding);
        const qint64 grown = QFileInfo(path).size() - size;
        size += grown;
        if (round == 0) {
            first = testing::fileInode(path);
            continue;
        }
        // Appended edits keep the file; a new copy would take the file's place. Five edits
        // take a few hundred bytes; a copy of the text, tens of thousands.
        QCOMPARE(testing::fileInode(path), first);
        QVERIFY2(grown < 4096, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
    }
}

void TestJournal::editsWhileACopyIsMadeAreKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF lines") << lines(60000, QStringLiteral("\r\n"));
    QTest::newRow("mixed line ends") << lines(30000, QStringLiteral("\r\n")) +
                                            lines(30000, QStringLiteral("\n"));
    QTest::newRow("long lines shown as pieces")
        << (QStringLiteral("<p>a b>").repeated(6000) + QStringLiteral("\r\n")).repeated(40) +
               lines(20000, QStringLiteral("\n"));
}

// The copy is made a piece at a time between the events; edits land before, inside and after
// the part copied so far.
void TestJournal::editsWhileACopyIsMadeAreKept()
{
    QFETCH(QString, text);
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(0);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    doc->setText(text);
    QRandomGenerator random(2412);
    for (int round = 0; round < 200; ++round) {
        randomEdit(doc, random);
        QCoreApplication::processEvents();
    }
    QTest::keyClicks(doc->txtEdit, QStringLiteral("last"));
    QTRY_VERIFY(QFile::exists(journal.pathOf(doc)));
    journal.writeNow(doc);
    journal.waitForWrites();
    const RecoveryRead read = readRecoveryFile(journal.pathOf(doc));
    QCOMPARE(read.state, RecoveryState::Intact);
    QVERIFY(read.record.text == doc->text());
}

// A kill in the middle of appending leaves part of a record: reading stops before it.
void TestJournal::cutOffRecordLeavesTheWritesBefore()
{
    RecoveryRecord base;
    base.caption = QStringLiteral("Untitled");
    base.time = QDateTime::currentDateTimeUtc();
    base.text = QStringLiteral("one\r\ntwo");
    const QByteArray copy = encodeRecovery(base);
    const QByteArray first = encodeRecoveryEdit({3, 0, QStringLiteral(" \u00e9")}, base.time);
    const QByteArray second = encodeRecoveryEdit({0, 3, QStringLiteral("ONE")}, base.time);
    QCOMPARE(decodeRecovery(copy + first + second).record.text, QStringLiteral("ONE \u00e9\r\ntwo"));
    for (qsizetype cut = 0; cut < second.size(); ++cut) {
        const RecoveryRead read = decodeRecovery(copy + first + second.left(cut));
        QCOMPARE(read.state, RecoveryState::Intact);
        QCOMPARE(read.record.text, QStringLiteral("one \u00e9\r\ntwo"));
        QCOMPARE(read.textBytes, qint64(QStringLiteral("one \u00e9\r\ntwo").toUtf8().size()));
    }
    QByteArray changed = copy + first + second;
    changed[changed.size() - 50] = 'X';
    QCOMPARE(decodeRecovery(changed).record.text, QStringLiteral("one \u00e9\r\ntwo"));
}

void TestJournal::filesAndFoldersAreTheUsersAlone()
{
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("private"));
    journal.writeNow(doc);
    journal.waitForWrites();
    QCOMPARE(testing::fileMode(journal.pathOf(doc)), 0600);
    QCOMPARE(testing::fileMode(journal.store().runDir()), 0700);
    QCOMPARE(testing::fileMode(base_), 0700);
    RecoveryRecord r;
    r.text = QStringLiteral("safety copy");
    const QString single = tmp_->filePath(QStringLiteral("single.qrec"));
    QVERIFY(writeRecoveryFile(single, r));
    QCOMPARE(testing::fileMode(single), 0600);
}

void TestJournal::fullDiskKeepsTheLastGoodFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("edits appended") << lines(20, QStringLiteral("\n"));
    QTest::newRow("whole copy") << lines(10, QStringLiteral("\n")) + lines(10, QStringLiteral("\r\n"));
    QTest::newRow("one write of a whole file") << QString();
}

void TestJournal::fullDiskKeepsTheLastGoodFile()
{
    QFETCH(QString, text);
    QVERIFY(QDir().mkpath(base_));
    if (!faults::mountTmpfs(base_, QStringLiteral("4m")))
        QUILLET_SKIP("mounting a small tmpfs needs root and a system that allows it");
    mounted_ = base_;
    if (text.isEmpty()) {
        const QString path = base_ + QStringLiteral("/single.qrec");
        RecoveryRecord r;
        r.text = QStringLiteral("the last good copy");
        QVERIFY(writeRecoveryFile(path, r));
        faults::fillUp(base_);
        RecoveryRecord bigger;
        bigger.text = QString(8000, u'n');
        QVERIFY(!writeRecoveryFile(path, bigger));
        QCOMPARE(readRecoveryFile(path).record.text, r.text);
        QCOMPARE(QDir(base_).entryList(QDir::Files),
                 QStringList({QStringLiteral("filler"), QStringLiteral("single.qrec")}));
        return;
    }
    testing::FakeHost host;
    RecoveryJournal journal(base_);
    journal.setDelay(3600 * 1000);
    host.journal = &journal;
    DocumentWindow *doc = NewDocumentWindow(host, display_);
    doc->setText(text);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("saved"));
    journal.writeNow(doc);
    journal.waitForWrites();
    const QString good = doc->text();
    QCOMPARE(readRecoveryFile(journal.pathOf(doc)).record.text, good);

    // A write may still fit into the file's last page; one that does not fit leaves the
    // text of the last write that did.
    faults::fillUp(base_);
    QString last = good;
    int failed = 0;
    const auto check = [&] {
        const RecoveryRead read = readRecoveryFile(journal.pathOf(doc));
        QCOMPARE(read.state, RecoveryState::Intact);
        if (read.record.text != doc->text()) {
            QCOMPARE(read.record.text, last);
            ++failed;
        }
        last = read.record.text;
    };
    // A paste too big to be written as an edit needs a new copy, which the full disk refuses.
    // The journal learns of that through an event: an edit written before it must not land
    // after the old copy.
    QTextCursor end(doc->txtEdit->document());
    end.movePosition(QTextCursor::End);
    insertPlain(end, lines(60000, QStringLiteral("\n")));
    journal.writeNow(doc);
    journal.waitForWrites();
    check();
    QTest::keyClicks(doc->txtEdit, QStringLiteral("abc"));
    journal.writeNow(doc);
    journal.waitForWrites();
    check();
    for (int i = 0; i < 3; ++i) {
        QTextCursor at(doc->txtEdit->document());
        at.movePosition(QTextCursor::End);
        insertPlain(at, QString(3000, u'x'));
        journal.writeNow(doc);
        journal.waitForWrites();
        check();
        QCoreApplication::processEvents();
    }
    QVERIFY(failed > 0);
    QCoreApplication::processEvents();
    // With room again, the next write brings the file up to date.
    QVERIFY(QFile::remove(base_ + QStringLiteral("/filler")));
    QTest::keyClicks(doc->txtEdit, QStringLiteral("room"));
    journal.writeNow(doc);
    journal.waitForWrites();
    QCOMPARE(readRecoveryFile(journal.pathOf(doc)).record.text, doc->text());
}

QTEST_MAIN(TestJournal)
#include "tst_journal.moc"
