// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
#include "translations.h"

#include "appinfo.h"
#include "installdirs.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcessEnvironment>
#include <QTranslator>

namespace quillet {

QStringList translationDirs(const QString &programDir)
{
    QStringList dirs;
    const QString named = QProcessEnvironment::systemEnvironment().value(QLatin1String(TranslationsVariable));
    if (!named.isEmpty())
        dirs << named;
    dirs << programDir + QStringLiteral("/translations");
    for (const QString &dataDir : installedDirs(programDir, installDataDir()))
        dirs << dataDir + QLatin1Char('/') + QLatin1String(AppName) + QStringLiteral("/translations");
    dirs.removeDuplicates();
    return dirs;
}

namespace {

// The first of dirs that holds NAME_LANG.qm for one of the locale's languages.
bool installFirst(const QString &name, const QStringList &dirs)
{
    const QLocale locale;
    for (const QString &dir : dirs) {
        auto *translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(locale, name, QStringLiteral("_"), dir) && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

} // namespace

void installTranslations(const QString &programDir)
{
    const QStringList dirs = translationDirs(programDir);
    installFirst(QStringLiteral("qtbase"), dirs + QStringList{QLibraryInfo::path(QLibraryInfo::TranslationsPath)});
    installFirst(QLatin1String(AppName), dirs);
}

} // namespace quillet
