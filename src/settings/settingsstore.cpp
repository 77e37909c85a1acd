// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings file of the program.
#include "settingsstore.h"

#include "platform/filereplace.h"
#include "platform/privateprofile.h"

#include <QDir>
#include <QFileInfo>

namespace quillet {

QString SettingsStore::readText(QStringView section, const QString &name) const
{
    return ReadProfileString(section.toString(), name, SettingsPath);
}

void SettingsStore::writeText(QStringView section, const QString &name, const QString &text)
{
    if (MakesFolder)
        makeFolders(QFileInfo(SettingsPath).absolutePath());
    LastWriteResult = WriteProfileString(section.toString(), name, text, SettingsPath);
}

QString resolveSettingsPath(const QString &programDir, const QString &commandLineFile,
                            const QString &userConfigDir)
{
    if (!commandLineFile.isEmpty())
        return QFileInfo(commandLineFile).absoluteFilePath();
    const QString beside = QDir(programDir).filePath(QLatin1String(SettingsFileName));
    const QFileInfo file(beside);
    const QFileInfo dir(programDir);
    if (file.exists() ? file.isWritable() : dir.isWritable())
        return beside;
    return QDir(userConfigDir).filePath(QLatin1String(SettingsFileName));
}

namespace {

// The administrator's starting file: the first readable one in the configuration folders.
std::optional<QByteArray> startingFile(const QString &programDir, const QString &userConfigDir,
                                       SettingsPlace place, const QStringList &systemConfigDirs)
{
    if (place == SettingsPlace::BesideProgram)
        return readWholeFile(QDir(programDir).filePath(QLatin1String(SettingsFileName)));
    const QString folder = QFileInfo(userConfigDir).fileName();
    for (const QString &dir : systemConfigDirs) {
        if (dir.isEmpty())
            continue;
        if (std::optional<QByteArray> bytes =
                readWholeFile(QDir(dir).filePath(folder + QLatin1Char('/') + QLatin1String(SettingsFileName))))
            return bytes;
    }
    return std::nullopt;
}

} // namespace

SettingsStore openSettingsStore(const QString &programDir, const QString &commandLineFile,
                                const QString &userConfigDir, SettingsPlace place,
                                const QStringList &systemConfigDirs)
{
    SettingsStore store;
    const QString userFile = QDir(userConfigDir).filePath(QLatin1String(SettingsFileName));
    store.SettingsPath = place == SettingsPlace::UserFolder && commandLineFile.isEmpty()
                             ? userFile
                             : resolveSettingsPath(programDir, commandLineFile, userConfigDir);
    if (!commandLineFile.isEmpty() || store.SettingsPath != userFile)
        return store;
    store.MakesFolder = true;
    if (QFileInfo::exists(userFile) || QFileInfo(userFile).isSymLink())
        return store;
    const std::optional<QByteArray> installed =
        startingFile(programDir, userConfigDir, place, systemConfigDirs);
    if (installed && makeFolders(QFileInfo(userFile).absolutePath())) {
        const FileLock lock(userFile);
        // Checked again under the lock: another copy of the program may have started first.
        if (lock.held() && checkWriteAccess(userFile) == WriteAccess::CreateNew)
            replaceFileContents(userFile, *installed);
    }
    return store;
}

} // namespace quillet
