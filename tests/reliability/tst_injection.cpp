// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of settings values, names and custom tags that try to break the settings file's
// structure: line breaks, "[section]", "key=value", NUL, 10,000 characters. Every write is
// either refused with the file left byte for byte as it was, or it writes its one key, which
// reads back as written, and every other section and key of the file stays as it was.
#include "customtags/addtagdialog.h"
#include "customtags/tagtext.h"
#include "faultsupport.h"
#include "settings/settingsstore.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace quillet;

namespace {

const QByteArray Base =
    "; settings\r\n[Main]\r\nText Bold=1\r\nText Size=10\r\n\r\n[Files]\r\nFileAmt=4\r\n\r\n"
    "[NormTags]\r\nTag1=<hr>\r\nTag2=<br>\r\n[AbnormTags]\r\nTag1=<b>\r\n\r\n[Other]\r\nA=alpha\r\n; end\r\n";

// The outline without the entries of section (and of key in it, when given).
QStringList without(QStringList outline, const QString &section, const QString &key)
{
    outline.removeIf([&](const QString &e) {
        const QString s = e.section(u'|', 0, 0);
        if (s.compare(section.trimmed(), Qt::CaseInsensitive) != 0)
            return false;
        const QString rest = e.section(u'|', 1);
        if (key.isEmpty())
            return true;
        return rest.section(u'=', 0, 0).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
    });
    return outline;
}

} // namespace

class TestInjection : public QObject {
    Q_OBJECT
private slots:
    void hostileTextInjectsNothing_data();
    void hostileTextInjectsNothing();
};

void TestInjection::hostileTextInjectsNothing_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
    QTest::newRow("LF") << QStringLiteral("one\ntwo");
    QTest::newRow("CR") << QStringLiteral("one\rtwo");
    QTest::newRow("line end at the end") << QStringLiteral("one\r\n");
    QTest::newRow("a new section after a line break") << QStringLiteral("x\r\n[Evil]\r\nInjected=1");
    QTest::newRow("a key after a line break") << QStringLiteral("x\nText Bold=0");
    QTest::newRow("[section]") << QStringLiteral("[Main]");
    QTest::newRow("key=value") << QStringLiteral("Toolbar Visible=1");
    QTest::newRow("NUL") << QString::fromUtf16(u"x\0[Evil]", 8);
    QTest::newRow("NUL at the start") << QString::fromUtf16(u"\0y", 2);
    QTest::newRow("10000 characters") << QString(10000, u'a');
    QTest::newRow("10000 characters of structure") << QStringLiteral("[]=;\"' \t").repeated(1250);
    QTest::newRow("10000 characters with a line break in the middle")
        << QString(5000, u'b') + QStringLiteral("\n[Evil]\n") + QString(4992, u'c');
    QTest::newRow("outer quotes") << QStringLiteral("\"quoted\"");
    QTest::newRow("outer blanks") << QStringLiteral("  spaced\t");
    QTest::newRow("^Z") << QStringLiteral("\x1A");
    QTest::newRow("comment") << QStringLiteral(";comment");
    QTest::newRow("non-ASCII") << QStringLiteral("é ü 日本 €");
    QTest::newRow("byte-order mark character") << QStringLiteral("\uFEFF[Main]");
}

void TestInjection::hostileTextInjectsNothing()
{
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SettingsStore settings{dir.filePath(QStringLiteral("quillet.ini"))};
    const QStringList baseOutline = faults::outline(Base);

    struct Write {
        const char *how;
        QString section, key, value;
        bool viaDialog = false, paste = false;
    };
    const QList<Write> writes = {
        {"value of an existing key", QStringLiteral("Main"), QStringLiteral("Text Size"), text},
        {"value of a new key", QStringLiteral("Files"), QStringLiteral("New"), text},
        {"value in a new section", QStringLiteral("Fresh"), QStringLiteral("k"), text},
        {"section name", text, QStringLiteral("k"), QStringLiteral("v")},
        {"key name", QStringLiteral("Other"), text, QStringLiteral("v")},
        {"custom tag typed into the add-tag dialog", NormTagKeys.sectionText(), TagKey(2), text,
         true},
        {"custom tag pasted into the add-tag dialog", NormTagKeys.sectionText(), TagKey(2), text,
         true, true},
    };
    for (const Write &w : writes) {
        QVERIFY(testing::writeFileBytes(settings.SettingsPath, Base));
        QString written = w.value;
        if (w.viaDialog) {
            AddTagDialog dialog(settings, 2);
            dialog.NormTag->setChecked(true);
            if (w.paste) {
                QApplication::clipboard()->setText(w.value);
                dialog.TagText->paste();
            } else {
                dialog.TagText->setText(w.value);
            }
            written = dialog.TagText->text();
            dialog.AddIt_Click();
        } else {
            settings.WriteSetting(SettingKey<QString>{w.section, w.key, u""}, w.value);
        }
        const QByteArray now = testing::fileBytes(settings.SettingsPath);
        if (settings.LastWriteResult == 0) {
            QVERIFY2(now == Base, w.how);
            continue;
        }
        QCOMPARE(settings.LastWriteResult, 1);
        QVERIFY2(settings.ReadSetting(SettingKey<QString>{w.section, w.key, u""}) == written, w.how);
        const QStringList after = faults::outline(now);
        const QString section = w.section.trimmed();
        const bool newSection = !baseOutline.contains(section + u'|', Qt::CaseInsensitive);
        QVERIFY2(without(after, section, newSection ? QString() : w.key) ==
                     without(baseOutline, section, newSection ? QString() : w.key),
                 qPrintable(QString::fromLatin1(w.how) + QStringLiteral(": another key or section changed")));
        QVERIFY2(after.size() == baseOutline.size() + (newSection ? 2 : 1) -
                                     (w.key == QLatin1String("Text Size") || w.viaDialog),
                 qPrintable(QString::fromLatin1(w.how) + QStringLiteral(": lines were added")));
    }
}

QTEST_MAIN(TestInjection)
#include "tst_injection.moc"
