// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of very large documents, one at a time to keep memory in bounds: a 200 MB file and a
// 20 MB single line open in a document window and save back byte for byte.
#include "documents/window/documentwindow.h"
#include "faultsupport.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

using namespace quillet;

namespace {

QByteArray sha1File(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(&f);
    return hash.result();
}

} // namespace

class TestBigDocs : public QObject {
    Q_OBJECT
private slots:
    void bigDocumentOpensAndSavesBackExactly_data();
    void bigDocumentOpensAndSavesBackExactly();
};

void TestBigDocs::bigDocumentOpensAndSavesBackExactly_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("200 MB of UTF-8 lines") << QByteArray("<p class=\"x\">Grüße &amp; text, 21 € here</p>")
                                           << qint64(200) * 1024 * 1024 << QByteArray("\r\n");
    QTest::newRow("200 MB of Windows-1252 lines") << QByteArray("<td>caf\xE9 \x80 \x81\x8D\x8F\x90\x9D</td>")
                                                  << qint64(200) * 1024 * 1024 << QByteArray("\n");
    QTest::newRow("20 MB on one line")
        << QByteArray("<b>one long line</b> ") << qint64(20) * 1024 * 1024 << QByteArray();
}

void TestBigDocs::bigDocumentOpensAndSavesBackExactly()
{
    QFETCH(QByteArray, line);
    QFETCH(qint64, size);
    QFETCH(QByteArray, lineEnd);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString in = dir.filePath(QStringLiteral("big.html"));
    const QString out = dir.filePath(QStringLiteral("saved.html"));
    {
        QByteArray bytes;
        bytes.reserve(size + 200);
        const QByteArray unit = line + lineEnd;
        while (bytes.size() < size)
            bytes += unit;
        bytes += "tail without line end";
        QVERIFY(faults::writeAll(in, bytes));
    }
    const QByteArray hash = sha1File(in);

    AppState state;
    state.settings.SettingsPath = dir.filePath(QStringLiteral("quillet.ini"));
    auto scripted = std::make_unique<faults::ScriptedDialogs>();
    faults::ScriptedDialogs *dialogs = scripted.get();
    MainWindow window(state, std::move(scripted));
    window.show();
    DocumentWindow *doc = window.fileCommands().LoadDocument(in);
    QVERIFY(doc);
    QCOMPARE(doc->windowTitle(), in);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    dialogs->answers << out;
    window.run(Command::SaveFileAs);
    QCOMPARE(dialogs->errors, 0);
    QCOMPARE(doc->windowTitle(), out);
    QCOMPARE(QFileInfo(out).size(), QFileInfo(in).size());
    QVERIFY2(sha1File(out) == hash, "the saved file differs from the loaded one");
}

QTEST_MAIN(TestBigDocs)
#include "tst_bigdocs.moc"
