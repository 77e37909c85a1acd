// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's texts in the user's language: the translations for the user's locale
// (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the Qt way), from the folder named by
// QUILLET_TRANSLATIONS, the translations/ folder beside the program (the build tree) and
// PREFIX/share/quillet/translations, and Qt's own texts (standard dialog buttons) from Qt's
// translations when they are there.
#pragma once

#include <QString>
#include <QStringList>

namespace quillet {

// The variable that names a folder of translations searched first.
inline const char *const TranslationsVariable = "QUILLET_TRANSLATIONS";

// The folders searched for quillet_LANG.qm, in order.
QStringList translationDirs(const QString &programDir);
// Installs the translators into the application; the application object must exist.
void installTranslations(const QString &programDir);

} // namespace quillet
