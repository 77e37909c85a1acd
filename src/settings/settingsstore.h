// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings file of the program: its path and the outcome of the last write. No cache:
// every read and every write goes to the file when it happens (an operation that reads
// several keys reads the file once, for that operation only).
#pragma once

#include "platform/privateprofile.h"
#include "settingskeys.h"

#include <QString>
#include <QStringList>

namespace quillet {

struct SettingsStore {
    QString SettingsPath;
    int LastWriteResult = 1;
    // The folder of SettingsPath is made (0700, with its parents) before a write when it is
    // missing: true for the file in the user's configuration folder, which nobody made yet.
    bool MakesFolder = false;

    // The value of key; its default when the key is missing or its text is no value of its type.
    template <typename T>
    T ReadSetting(const SettingKey<T> &key) const
    {
        return key.fromText(readText(key.section, key.nameText()));
    }
    template <typename T>
    T ReadSetting(const NumberedSettingKeys<T> &keys, int number) const
    {
        return keys.fromText(readText(keys.section, keys.name(number)));
    }
    // One read of the file for the several reads one operation makes (see ProfileSnapshot).
    ProfileSnapshot ReadAll() const { return ProfileSnapshot(SettingsPath); }
    // Writes value as its text; the outcome goes to LastWriteResult.
    template <typename T>
    void WriteSetting(const SettingKey<T> &key, const T &value)
    {
        writeText(key.section, key.nameText(), key.toText(value));
    }
    template <typename T>
    void WriteSetting(const NumberedSettingKeys<T> &keys, int number, const T &value)
    {
        writeText(keys.section, keys.name(number), keys.toText(value));
    }

private:
    QString readText(QStringView section, const QString &name) const;
    void writeText(QStringView section, const QString &name, const QString &text);
};

// The text of the report shown when the last write of a group failed (see writereport.h).
inline const char *const SettingsWriteErrorText = QT_TRANSLATE_NOOP("Messages", "An error occured while setting options.");

// The settings file's name, beside the program or in the user's configuration folder.
inline constexpr char SettingsFileName[] = "quillet.ini";

// Where the settings file lives: the file named on the command line when there is one;
// otherwise "quillet.ini" in the program's directory when that file or that directory can be
// written; otherwise "quillet.ini" in the user's configuration directory.
QString resolveSettingsPath(const QString &programDir, const QString &commandLineFile,
                            const QString &userConfigDir);

// Where a program without a settings file named on its command line keeps it. A copy run from
// a folder of its own (a build, a copy unpacked anywhere) keeps it beside itself when it can;
// the packaged program never writes beside itself: it keeps the user's own file only.
enum class SettingsPlace { BesideProgram, UserFolder };

// The store for the file resolveSettingsPath chooses. When that is the user's own file and it
// does not exist yet, a readable "quillet.ini" beside the program (put there by whoever
// installed it) is copied, byte for byte, as the user's starting file; that one is never
// written. In the packaged program (SettingsPlace::UserFolder) the settings file is always the
// user's own, and its starting file is an administrator's "quillet.ini" in the program's folder
// of the first of systemConfigDirs that holds one (/etc/xdg/quillet/quillet.ini, found through
// XDG_CONFIG_DIRS).
SettingsStore openSettingsStore(const QString &programDir, const QString &commandLineFile,
                                const QString &userConfigDir,
                                SettingsPlace place = SettingsPlace::BesideProgram,
                                const QStringList &systemConfigDirs = {});

} // namespace quillet
