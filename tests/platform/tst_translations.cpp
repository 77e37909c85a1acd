// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The translations for the user's language (LANGUAGE=eo here, a pseudo-translation that wraps
// every text in «»): found in the folder QUILLET_TRANSLATIONS names, beside the program and in
// the installation's share/quillet/translations; Qt's own texts from the same folders.
#include "platform/translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace quillet;

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void foundWhereThePlaceSays_data();
    void foundWhereThePlaceSays();
    void namedFolderComesFirst();
    void noTranslationLeavesTheEnglish();
};

namespace {

// Copies the pseudo-translation's NAME_eo.qm into dir.
void placeTranslation(const QString &dir, const char *name)
{
    QVERIFY(QDir().mkpath(dir));
    const QString file = QStringLiteral("%1_eo.qm").arg(QLatin1String(name));
    QVERIFY2(QFile::copy(QStringLiteral(QUILLET_PSEUDO "/") + file, dir + QLatin1Char('/') + file),
             qPrintable(dir));
}

QString shown(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

} // namespace

void TestTranslations::cleanup()
{
    for (QTranslator *translator : QCoreApplication::instance()->findChildren<QTranslator *>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    qunsetenv(TranslationsVariable);
}

void TestTranslations::foundWhereThePlaceSays_data()
{
    QTest::addColumn<QString>("place"); // relative to a scratch folder; the program is in bin/
    QTest::addColumn<bool>("named");    // QUILLET_TRANSLATIONS names the place
    QTest::newRow("the folder QUILLET_TRANSLATIONS names") << QStringLiteral("elsewhere") << true;
    QTest::newRow("translations/ beside the program (the build tree)") << QStringLiteral("bin/translations")
                                                                       << false;
    QTest::newRow("the installation's share/quillet/translations")
        << QStringLiteral("share/quillet/translations") << false;
}

void TestTranslations::foundWhereThePlaceSays()
{
    QFETCH(QString, place);
    QFETCH(bool, named);
    QTemporaryDir root;
    const QString dir = root.filePath(place);
    placeTranslation(dir, "quillet");
    placeTranslation(dir, "qtbase");
    if (named)
        qputenv(TranslationsVariable, QFile::encodeName(dir));
    QVERIFY(translationDirs(root.filePath(QStringLiteral("bin"))).contains(QDir::cleanPath(dir)));

    installTranslations(root.filePath(QStringLiteral("bin")));
    QCOMPARE(shown("Menus", "&File"), QStringLiteral("\u00ab&File\u00bb"));
    QCOMPARE(shown("Messages", "There has been an error saving.  Please try again"),
             QStringLiteral("\u00abThere has been an error saving.  Please try again\u00bb"));
    QCOMPARE(shown("QPlatformTheme", "&Yes"), QStringLiteral("\u00ab&Yes\u00bb"));
}

void TestTranslations::namedFolderComesFirst()
{
    QTemporaryDir root;
    const QString programDir = root.filePath(QStringLiteral("bin"));
    qputenv(TranslationsVariable, QFile::encodeName(root.filePath(QStringLiteral("named"))));
    const QStringList dirs = translationDirs(programDir);
    QCOMPARE(dirs.value(0), root.filePath(QStringLiteral("named")));
    QCOMPARE(dirs.value(1), programDir + QStringLiteral("/translations"));
    QCOMPARE(dirs.value(2), root.filePath(QStringLiteral("share/quillet/translations")));
}

void TestTranslations::noTranslationLeavesTheEnglish()
{
    QTemporaryDir root;
    installTranslations(root.filePath(QStringLiteral("bin")));
    QCOMPARE(shown("Menus", "&File"), QStringLiteral("&File"));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
