// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A child process for the fault tests, doing through the program's own code what the
// editor does, until it is killed or done:
//   save FILE BYTES [RECOVERY]
//                         saves two documents of BYTES bytes over FILE by turns, for ever;
//                         the copies of in-place saves are kept under the folder RECOVERY
//   group FILE KEYS       writes the group of keys Key1..KeyKEYS of [Group] with the round's
//                         number, round after round, for ever
//   writer FILE ID COUNT  writes COUNT keys of its own, ID-1..ID-COUNT, into [Shared] and
//                         exits 0 when every write reported success
//   saveonce FILE BYTES   saves a document of BYTES 'n' bytes once: exits 0 when it was saved
//   writeonce FILE BYTES  writes [Main] Big= BYTES 'n' characters once: exits 0 when written
//   journal DIR LINES uniform|mixed
//                         journals a document window of LINES lines (all CR LF, or CR LF and LF
//                         by turns) into DIR while editing it, round after round, for ever:
//                         prints "want N SHA1" before the write of round N (SHA1 of the text
//                         in UTF-8) and "done N" once it is written
// It prints "ready" once the first save or write has finished.
#include "documents/window/documentwindow.h"
#include "documents/files/fileio.h"
#include "documents/files/fileops.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/text/textbuffer.h"
#include "settings/displaysettings.h"
#include "platform/textcodec.h"
#include "settings/settingsstore.h"
#include "../support/fakehost.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QStringList>
#include <QTextCursor>

#include <cstdio>

using namespace quillet;

namespace {

void ready()
{
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

int saveForEver(const QString &file, qsizetype bytes)
{
    // The same texts the test builds: one of 'a' lines, one of 'b' lines.
    const QString texts[2] = {QString(bytes, u'a'), QString(bytes, u'b')};
    for (unsigned round = 1;; ++round) {
        if (!SaveDocument(file, texts[round % 2], TextEncoding::Utf8))
            return 2;
        if (round == 1)
            ready();
    }
}

int groupForEver(const QString &file, int keys)
{
    SettingsStore store{file};
    const NumberedSettingKeys<QString> group{u"Group", u"Key", 1, keys, u""};
    for (int round = 1;; ++round) {
        for (int k = 1; k <= keys; ++k) {
            store.WriteSetting(group, k, QString::number(round));
            if (store.LastWriteResult != 1)
                return 2;
        }
        if (round == 1)
            ready();
    }
}

int writeOwnKeys(const QString &file, const QString &id, int count)
{
    SettingsStore store{file};
    const QString prefix = id + u'-';
    const NumberedSettingKeys<QString> own{u"Shared", prefix, 1, count, u""};
    int failed = 0;
    for (int i = 1; i <= count; ++i) {
        store.WriteSetting(own, i, QString::number(i));
        failed += store.LastWriteResult != 1;
        if (i == 1)
            ready();
    }
    return failed == 0 ? 0 : 1;
}

int journalForEver(const QString &dir, int lines, bool mixed)
{
    testing::FakeHost host;
    DisplaySettings display;
    RecoveryJournal journal(dir);
    journal.setDelay(3600 * 1000);
    DocumentWindow *doc = NewDocumentWindow(host, display);
    journal.watch(doc);
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("<p>line %1 caf\u00e9</p>").arg(i) +
                (mixed && i % 2 ? QStringLiteral("\n") : QStringLiteral("\r\n"));
    doc->setText(text);
    QTextDocument *document = doc->txtEdit->document();
    ready();
    for (unsigned round = 1;; ++round) {
        QTextCursor cursor(document);
        cursor.setPosition(int((round * 7919u) % unsigned(document->characterCount())));
        insertPlain(cursor, round % 3 ? QStringLiteral("typed ") : QStringLiteral("\n"));
        const QByteArray hash =
            QCryptographicHash::hash(doc->text().toUtf8(), QCryptographicHash::Sha1).toHex();
        std::printf("want %u %s\n", round, hash.constData());
        std::fflush(stdout);
        journal.writeNow(doc);
        journal.waitForWrites();
        std::printf("done %u\n", round);
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 5 && qstrcmp(argv[1], "journal") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        QStandardPaths::setTestModeEnabled(true);
        return journalForEver(app.arguments()[2], app.arguments()[3].toInt(),
                              app.arguments()[4] == QLatin1String("mixed"));
    }
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("save"))
        setInPlaceCopyDir(args[4]);
    if (args.size() >= 4 && args[1] == QLatin1String("save"))
        return saveForEver(args[2], args[3].toLongLong());
    if (args.size() >= 4 && args[1] == QLatin1String("group"))
        return groupForEver(args[2], args[3].toInt());
    if (args.size() >= 4 && args[1] == QLatin1String("saveonce"))
        return SaveDocument(args[2], QString(args[3].toLongLong(), u'n'), TextEncoding::Utf8) ? 0 : 1;
    if (args.size() >= 4 && args[1] == QLatin1String("writeonce")) {
        SettingsStore store{args[2]};
        store.WriteSetting(SettingKey<QString>{MainSection, u"Big", u""}, QString(args[3].toLongLong(), u'n'));
        return store.LastWriteResult == 1 ? 0 : 1;
    }
    if (args.size() >= 5 && args[1] == QLatin1String("writer"))
        return writeOwnKeys(args[2], args[3], args[4].toInt());
    std::fputs(
        "usage: faulthelper save|saveonce|writeonce FILE BYTES | group FILE KEYS | writer FILE ID COUNT |"
        " journal DIR LINES uniform|mixed\n",
        stderr);
    return 64;
}
