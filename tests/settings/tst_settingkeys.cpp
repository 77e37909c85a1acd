// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every declared settings key: its typed value goes into the file as exactly the text the file
// has always held and comes back the same; a missing key or a text that is no value of the
// key's type reads as the key's default, and reading never writes.
#include "settings/settingskeys.h"
#include "settings/settingsstore.h"
#include "../support/filebytes.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace quillet;

namespace {

// One declared key with one value of its type, reached through the store and through one read
// of the file; values and defaults are compared as the text the key writes for them.
struct Probe {
    std::function<void(SettingsStore &)> write;
    std::function<QString(const SettingsStore &)> read;
    std::function<QString(const ProfileSnapshot &)> readOnce;
    std::function<QString()> defaultText;
    QString section, name;
};

template <typename T>
Probe probe(const SettingKey<T> &key, const T &value)
{
    return {[key, value](SettingsStore &s) { s.WriteSetting(key, value); },
            [key](const SettingsStore &s) { return key.toText(s.ReadSetting(key)); },
            [key](const ProfileSnapshot &file) { return key.toText(settingValue(file, key)); },
            [key] { return key.toText(key.defaultValue()); },
            key.sectionText(),
            key.nameText()};
}

template <typename T>
Probe probe(const NumberedSettingKeys<T> &keys, int number, const T &value)
{
    return {[keys, number, value](SettingsStore &s) { s.WriteSetting(keys, number, value); },
            [keys, number](const SettingsStore &s) { return keys.toText(s.ReadSetting(keys, number)); },
            [keys, number](const ProfileSnapshot &file) { return keys.toText(settingValue(file, keys, number)); },
            [keys] { return keys.toText(keys.defaultValue()); },
            keys.sectionText(),
            keys.name(number)};
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class TestSettingKeys : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void keys_data();
    void typedValueRoundTripsAsExactText();
    void typedValueRoundTripsAsExactText_data() { keys_data(); }
    void missingOrMalformedReadsAsDefaultAndWritesNothing();
    void missingOrMalformedReadsAsDefaultAndWritesNothing_data() { keys_data(); }

private:
    QTemporaryDir dir_;
};

void TestSettingKeys::keys_data()
{
    QTest::addColumn<Probe>("key");
    QTest::addColumn<QByteArray>("file");      // the whole file after the write into no file
    QTest::addColumn<QString>("value");        // the value's text, read back
    QTest::addColumn<QString>("fallback");     // the text of the key's default
    QTest::addColumn<QByteArray>("malformed"); // a line whose text is no value of the type, or none

    // The display settings are kept as the text the Options dialog read or was given.
    QTest::newRow("Main/Toolbar Visible, off") << probe(ToolbarVisibleKey, QStringLiteral("0"))
                                               << QByteArray("[Main]\r\nToolbar Visible=0\r\n") << "0" << ""
                                               << QByteArray();
    QTest::newRow("Main/Status Bar Visible, on") << probe(StatusBarVisibleKey, QStringLiteral("1"))
                                                 << QByteArray("[Main]\r\nStatus Bar Visible=1\r\n") << "1" << ""
                                                 << QByteArray();
    QTest::newRow("Main/Text Size, a decimal kept as typed")
        << probe(TextSizeKey, QStringLiteral("08.750")) << QByteArray("[Main]\r\nText Size=08.750\r\n")
        << "08.750" << "" << QByteArray();
    QTest::newRow("Main/Text Bold, a text that switches nothing")
        << probe(TextBoldKey, QStringLiteral("yes")) << QByteArray("[Main]\r\nText Bold=yes\r\n") << "yes" << ""
        << QByteArray();
    QTest::newRow("Files/FileAmt, outer blanks kept inside quotes")
        << probe(FileAmtKey, QStringLiteral(" 007 ")) << QByteArray("[Files]\r\nFileAmt=\" 007 \"\r\n") << " 007 "
        << "" << QByteArray();
    // The program's own switches: exactly "1" and "0".
    QTest::newRow("View/Line Numbers, on") << probe(LineNumbersKey, true)
                                           << QByteArray("[View]\r\nLine Numbers=1\r\n") << "1" << "0"
                                           << QByteArray("[View]\r\nLine Numbers=yes\r\n");
    QTest::newRow("View/Line Numbers, off, a blank after the digit")
        << probe(LineNumbersKey, false) << QByteArray("[View]\r\nLine Numbers=0\r\n") << "0"
        << "0" << QByteArray("[View]\r\nLine Numbers=\"1 \"\r\n");
    QTest::newRow("View/Check HTML, off") << probe(CheckHtmlKey, false)
                                          << QByteArray("[View]\r\nCheck HTML=0\r\n") << "0" << "1"
                                          << QByteArray("[View]\r\nCheck HTML=no\r\n");
    QTest::newRow("View/Check HTML, on, a double zero")
        << probe(CheckHtmlKey, true) << QByteArray("[View]\r\nCheck HTML=1\r\n") << "1" << "1"
        << QByteArray("[View]\r\nCheck HTML=00\r\n");
    // The custom tags and the link builder's history, one key of a numbered run each.
    QTest::newRow("NormTags/Tag1") << probe(NormTagKeys, 1, QStringLiteral("<hr>"))
                                   << QByteArray("[NormTags]\r\nTag1=<hr>\r\n") << "<hr>" << "" << QByteArray();
    QTest::newRow("NormTags/Tag15, quotes and blanks inside")
        << probe(NormTagKeys, 15, QStringLiteral("<font color=\"red\"> & x;"))
        << QByteArray("[NormTags]\r\nTag15=<font color=\"red\"> & x;\r\n") << "<font color=\"red\"> & x;" << ""
        << QByteArray();
    QTest::newRow("AbnormTags/Tag4, non-ASCII")
        << probe(AbnormTagKeys, 4, QStringLiteral("<q>é</q>")) << QByteArray("[AbnormTags]\r\nTag4=<q>\xC3\xA9</q>\r\n")
        << "<q>é</q>" << "" << QByteArray();
    QTest::newRow("Servernames/Server0") << probe(ServerHistoryKeys, 0, QStringLiteral("http://example.org"))
                                         << QByteArray("[Servernames]\r\nServer0=http://example.org\r\n")
                                         << "http://example.org" << "" << QByteArray();
    QTest::newRow("Dirnames/Dir5, quoted")
        << probe(DirHistoryKeys, 5, QStringLiteral("'docs'")) << QByteArray("[Dirnames]\r\nDir5=\"'docs'\"\r\n")
        << "'docs'" << "" << QByteArray();
    QTest::newRow("Filenames/File3") << probe(FileHistoryKeys, 3, QStringLiteral("index.html"))
                                     << QByteArray("[Filenames]\r\nFile3=index.html\r\n") << "index.html" << ""
                                     << QByteArray();
}

void TestSettingKeys::typedValueRoundTripsAsExactText()
{
    QFETCH(Probe, key);
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    const QString path = dir_.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u'/', u'-'));
    SettingsStore store{path};
    key.write(store);
    QCOMPARE(store.LastWriteResult, 1);
    QCOMPARE(testing::fileBytes(path), file);
    QCOMPARE(key.read(store), value);
    QCOMPARE(key.readOnce(store.ReadAll()), value);
    // Written again, the same value changes no byte.
    key.write(store);
    QCOMPARE(testing::fileBytes(path), file);
    QVERIFY(QFile::remove(path));
}

void TestSettingKeys::missingOrMalformedReadsAsDefaultAndWritesNothing()
{
    QFETCH(Probe, key);
    QFETCH(QString, fallback);
    QFETCH(QByteArray, malformed);
    QCOMPARE(key.defaultText(), fallback);
    const QString path = dir_.filePath(QStringLiteral("missing.ini"));
    const SettingsStore store{path};

    // No file: the default, and still no file.
    QCOMPARE(key.read(store), fallback);
    QCOMPARE(key.readOnce(store.ReadAll()), fallback);
    QVERIFY(!QFileInfo::exists(path));

    // A file without the key, or with a value of another type: the default, the file unchanged.
    QList<QByteArray> files{"[" + key.section.toUtf8() + "]\r\nOther=1\r\n"};
    if (!malformed.isEmpty())
        files << malformed;
    for (const QByteArray &bytes : files) {
        QVERIFY(testing::writeFileBytes(path, bytes));
        QCOMPARE(key.read(store), fallback);
        QCOMPARE(key.readOnce(store.ReadAll()), fallback);
        QCOMPARE(testing::fileBytes(path), bytes);
    }
    QVERIFY(QFile::remove(path));
}

QTEST_MAIN(TestSettingKeys)
#include "tst_settingkeys.moc"
