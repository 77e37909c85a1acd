// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of documents of hostile bytes (random bytes, NUL, invalid UTF-8, characters the text
// box treats specially): each opens in a document window, and Save File As writes back
// exactly the bytes that were loaded.
#include "documents/window/documentwindow.h"
#include "faultsupport.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace quillet;

Q_DECLARE_METATYPE(QList<QByteArray>)

namespace {

QByteArray randomBytes(QRandomGenerator &random, qsizetype size)
{
    QByteArray out(size, Qt::Uninitialized);
    for (char &c : out)
        c = char(random.bounded(256));
    return out;
}

// Random text mostly of the characters that matter to the text box and the codec.
QByteArray randomTricky(QRandomGenerator &random, int pieces)
{
    static const QList<QByteArray> parts = {"<p>",
                                            "a",
                                            "\r\n",
                                            "\n",
                                            "\r",
                                            "\r\r\n",
                                            QByteArray(1, '\0'),
                                            "\t",
                                            "\f",
                                            "\v",
                                            "\xC3\xA9",
                                            "\xE2\x80\xA8",
                                            "\xE2\x80\xA9",
                                            "\xC2\x85",
                                            "\xEF\xBB\xBF",
                                            "\xEF\xBF\xBC",
                                            "\xF0\x9F\x98\x80",
                                            "\x80",
                                            "\xFF",
                                            "\xED\xA0\x80",
                                            "\xC0\xAF",
                                            "\xE2\x82",
                                            " ",
                                            "&#8364;"};
    QByteArray out;
    for (int i = 0; i < pieces; ++i)
        out += parts[random.bounded(int(parts.size()))];
    return out;
}

} // namespace

class TestHostileDocs : public QObject {
    Q_OBJECT
private slots:
    void hostileBytesOpenAndSaveBackExactly_data();
    void hostileBytesOpenAndSaveBackExactly();
};

void TestHostileDocs::hostileBytesOpenAndSaveBackExactly_data()
{
    QTest::addColumn<QList<QByteArray>>("files");
    auto one = [](const QByteArray &b) { return QList<QByteArray>{b}; };
    QTest::newRow("NUL only") << one(QByteArray(1000, '\0'));
    QTest::newRow("NUL inside text and at both ends") << one(QByteArray("\0<p>a\0b</p>\r\n\0", 14));
    QTest::newRow("lone continuation byte") << one("<p>\x80</p>");
    QTest::newRow("overlong slash") << one("a\xC0\xAF"
                                           "b");
    QTest::newRow("surrogate half") << one("x\xED\xA0\x80y");
    QTest::newRow("cut sequence at the end") << one("euro \xE2\x82");
    QTest::newRow("bytes F5 to FF") << one("\xF5\xF8\xFC\xFE\xFF");
    QTest::newRow("UTF-16 mark at the start") << one("\xFF\xFEh\0i\0");
    QTest::newRow("byte-order mark only") << one("\xEF\xBB\xBF");
    QTest::newRow("two byte-order marks") << one("\xEF\xBB\xBF\xEF\xBB\xBFtext");
    QTest::newRow("mark then invalid UTF-8") << one("\xEF\xBB\xBF\xFF");
    QTest::newRow("line and paragraph separators") << one("a\xE2\x80\xA8"
                                                          "b\xE2\x80\xA9"
                                                          "c");
    QTest::newRow("next line U+0085") << one("a\xC2\x85"
                                             "b");
    QTest::newRow("object replacement and noncharacters") << one("\xEF\xBF\xBC\xEF\xB7\x90\xEF\xBF\xBF");
    QTest::newRow("control characters") << one("\x01\x02\x1A\x1B\x7F\f\v\t");
    QTest::newRow("CR CR LF and lone CRs") << one("a\r\r\nb\rc\n\rd\r");
    QTest::newRow("only line ends") << one("\r\n\n\r\r\r\n");
    QTest::newRow("empty") << one(QByteArray());

    QRandomGenerator random(424242);
    QList<QByteArray> bytes, tricky;
    for (int i = 0; i < 60; ++i)
        bytes << randomBytes(random, random.bounded(1, 20000));
    for (int i = 0; i < 60; ++i)
        tricky << randomTricky(random, random.bounded(1, 400));
    QTest::newRow("random bytes, 60 files") << bytes;
    QTest::newRow("random tricky characters, 60 files") << tricky;
}

void TestHostileDocs::hostileBytesOpenAndSaveBackExactly()
{
    QFETCH(QList<QByteArray>, files);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    AppState state;
    state.settings.SettingsPath = dir.filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<faults::ScriptedDialogs>();
    faults::ScriptedDialogs *dialogs = scripted.get();
    MainWindow window(state, std::move(scripted));
    window.show();

    int lost = 0;
    for (int i = 0; i < files.size(); ++i) {
        const QString in = dir.filePath(QStringLiteral("in%1.html").arg(i));
        const QString out = dir.filePath(QStringLiteral("out%1.html").arg(i));
        QVERIFY(faults::writeAll(in, files[i]));
        DocumentWindow *doc = window.fileCommands().LoadDocument(in);
        QVERIFY(doc);
        QCOMPARE(doc->windowTitle(), in);
        dialogs->answers << out;
        window.run(Command::SaveFileAs);
        QCOMPARE(dialogs->errors, 0);
        if (faults::readAll(out) != files[i]) {
            ++lost;
            qWarning() << "file" << i << "saved back differently:" << files[i].left(80).toHex(' ');
        }
        // Save File over the loaded file itself gives the same bytes again.
        window.run(Command::SaveFile);
        QCOMPARE(faults::readAll(out), faults::readAll(in));
        for (QMdiSubWindow *sub : window.mdiArea()->subWindowList())
            delete sub;
    }
    QCOMPARE(lost, 0);
}

QTEST_MAIN(TestHostileDocs)
#include "tst_hostiledocs.moc"
