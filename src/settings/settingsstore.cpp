// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings file of the program.
#include "settingsstore.h"

#include "platform/privateprofile.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

QString SettingsStore::ReadSetting(const QString &section, const QString &key) const
{
    return ReadProfileString(section, key, SettingsPath);
}

void SettingsStore::WriteSetting(const QString &section, const QString &key, const QString &value)
{
    LastWriteResult = WriteProfileString(section, key, value, SettingsPath);
}

QString resolveSettingsPath(const QString &programDir, const QString &commandLineFile,
                            const QString &userConfigDir)
{
    if (!commandLineFile.isEmpty())
        return QFileInfo(commandLineFile).absoluteFilePath();
    const QString beside = QDir(programDir).filePath(QStringLiteral("quillet.ini"));
    const QFileInfo file(beside);
    const QFileInfo dir(programDir);
    if (file.exists() ? file.isWritable() : dir.isWritable())
        return beside;
    return QDir(userConfigDir).filePath(QStringLiteral("quillet.ini"));
}

} // namespace quillet
