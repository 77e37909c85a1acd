// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every key of the settings file, each with its section and its name. The program reads and
// writes its settings only through these; a new setting is declared here.
#pragma once

#include "platform/privateprofile.h"

#include <QString>

namespace quillet {

// One key: its section and its name, as they stand in the file.
struct SettingKey {
    const char *section;
    const char *name;

    QString sectionText() const { return QString::fromLatin1(section); }
    QString nameText() const { return QString::fromLatin1(name); }
};

// A run of numbered keys in one or more sections: prefix followed by a number without
// leading zeros, from first to first + count - 1 ("Tag1" .. "Tag15", "Server0" .. "Server5").
struct NumberedKeys {
    const char *prefix;
    int first;
    int count;

    constexpr bool holds(int number) const { return number >= first && number < first + count; }
    QString name(int number) const { return QString::fromLatin1(prefix) + QString::number(number); }
};

// [Main] and [Files]: the display settings of the Options dialog.
inline constexpr char MainSection[] = "Main";
inline constexpr char FilesSection[] = "Files";
inline constexpr SettingKey ToolbarVisibleKey{MainSection, "Toolbar Visible"};
inline constexpr SettingKey StatusBarVisibleKey{MainSection, "Status Bar Visible"};
inline constexpr SettingKey TextSizeKey{MainSection, "Text Size"};
inline constexpr SettingKey TextBoldKey{MainSection, "Text Bold"};
inline constexpr SettingKey FileAmtKey{FilesSection, "FileAmt"};

// [View]: the program's own switches.
inline constexpr char ViewSection[] = "View";
inline constexpr SettingKey LineNumbersKey{ViewSection, "Line Numbers"};
inline constexpr SettingKey CheckHtmlKey{ViewSection, "Check HTML"};

// The custom tags: "Tag1" .. "Tag15" in each of the two sections.
inline constexpr char NormTagsSection[] = "NormTags";
inline constexpr char AbnormTagsSection[] = "AbnormTags";
inline constexpr NumberedKeys CustomTagKeys{"Tag", 1, 15};

// The link builder's history: six entries per box, "Server0" .. "Server5" and so on.
inline constexpr int HistoryLength = 6;
inline constexpr char ServerHistorySection[] = "Servernames";
inline constexpr char DirHistorySection[] = "Dirnames";
inline constexpr char FileHistorySection[] = "Filenames";
inline constexpr NumberedKeys ServerHistoryKeys{"Server", 0, HistoryLength};
inline constexpr NumberedKeys DirHistoryKeys{"Dir", 0, HistoryLength};
inline constexpr NumberedKeys FileHistoryKeys{"File", 0, HistoryLength};

// The value of key in one read of the file (see SettingsStore::ReadAll).
inline QString settingValue(const ProfileSnapshot &file, const SettingKey &key)
{
    return file.value(key.sectionText(), key.nameText());
}

} // namespace quillet
