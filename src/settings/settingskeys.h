// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every key of the settings file, each with its section, its name, the type of its value and
// its default. The program reads and writes its settings only through these; a new setting is
// declared here.
//
// A key's default is what the program does when the key is missing or its text is not a value
// of the key's type. It is never written: reading a missing key leaves the file as it is.
#pragma once

#include "platform/privateprofile.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace quillet {

// How a value of type T stands in the file as text.
template <typename T>
struct SettingValue;

// A switch: exactly "1" is on and exactly "0" is off; any other text is no value.
template <>
struct SettingValue<bool> {
    using Default = bool;
    static bool defaultValue(Default d) { return d; }
    static std::optional<bool> fromText(const QString &text)
    {
        if (text == QLatin1String("1"))
            return true;
        if (text == QLatin1String("0"))
            return false;
        return std::nullopt;
    }
    static QString toText(bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); }
};

// Text, kept exactly as it stands. The file cannot tell a missing key from an empty value
// (both read as ""), so an empty value also reads as the default.
template <>
struct SettingValue<QString> {
    using Default = QStringView;
    static QString defaultValue(Default d) { return d.toString(); }
    static std::optional<QString> fromText(const QString &text)
    {
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    static QString toText(const QString &text) { return text; }
};

// One key: its section and its name, as they stand in the file, and its default.
template <typename T>
struct SettingKey {
    QStringView section;
    QStringView name;
    typename SettingValue<T>::Default fallback;

    QString sectionText() const { return section.toString(); }
    QString nameText() const { return name.toString(); }
    T defaultValue() const { return SettingValue<T>::defaultValue(fallback); }
    // The value the text read from the file stands for.
    T fromText(const QString &text) const { return SettingValue<T>::fromText(text).value_or(defaultValue()); }
    static QString toText(const T &value) { return SettingValue<T>::toText(value); }
};

// A run of numbered keys of one section: prefix followed by a number without leading zeros,
// from first to first + count - 1 ("Tag1" .. "Tag15", "Server0" .. "Server5"), all of one
// type and one default.
template <typename T>
struct NumberedSettingKeys {
    QStringView section;
    QStringView prefix;
    int first;
    int count;
    typename SettingValue<T>::Default fallback;

    constexpr bool holds(int number) const { return number >= first && number < first + count; }
    QString sectionText() const { return section.toString(); }
    QString name(int number) const { return prefix.toString() + QString::number(number); }
    T defaultValue() const { return SettingValue<T>::defaultValue(fallback); }
    T fromText(const QString &text) const { return SettingValue<T>::fromText(text).value_or(defaultValue()); }
    static QString toText(const T &value) { return SettingValue<T>::toText(value); }
};

// [Main] and [Files]: the display settings of the Options dialog. The dialog keeps them as the
// text it read or was given: only exactly "1" and "0" switch anything (see displaysettings.h).
// The keys are made at start, not at compile time: a view of a character array is no constant
// expression in a sanitizer build.
inline constexpr char16_t MainSection[] = u"Main";
inline constexpr char16_t FilesSection[] = u"Files";
inline const SettingKey<QString> ToolbarVisibleKey{MainSection, u"Toolbar Visible", u""};
inline const SettingKey<QString> StatusBarVisibleKey{MainSection, u"Status Bar Visible", u""};
inline const SettingKey<QString> TextSizeKey{MainSection, u"Text Size", u""};
inline const SettingKey<QString> TextBoldKey{MainSection, u"Text Bold", u""};
inline const SettingKey<QString> FileAmtKey{FilesSection, u"FileAmt", u""};

// [View]: the program's own switches.
inline constexpr char16_t ViewSection[] = u"View";
inline const SettingKey<bool> LineNumbersKey{ViewSection, u"Line Numbers", false};
inline const SettingKey<bool> CheckHtmlKey{ViewSection, u"Check HTML", true};

// The custom tags: "Tag1" .. "Tag15" in each of the two sections.
inline constexpr int CustomTagCount = 15;
inline const NumberedSettingKeys<QString> NormTagKeys{u"NormTags", u"Tag", 1, CustomTagCount, u""};
inline const NumberedSettingKeys<QString> AbnormTagKeys{u"AbnormTags", u"Tag", 1, CustomTagCount, u""};

// The link builder's history: six entries per box, "Server0" .. "Server5" and so on.
inline constexpr int HistoryLength = 6;
inline const NumberedSettingKeys<QString> ServerHistoryKeys{u"Servernames", u"Server", 0, HistoryLength, u""};
inline const NumberedSettingKeys<QString> DirHistoryKeys{u"Dirnames", u"Dir", 0, HistoryLength, u""};
inline const NumberedSettingKeys<QString> FileHistoryKeys{u"Filenames", u"File", 0, HistoryLength, u""};

// The value of key in one read of the file (see SettingsStore::ReadAll).
template <typename T>
T settingValue(const ProfileSnapshot &file, const SettingKey<T> &key)
{
    return key.fromText(file.value(key.sectionText(), key.nameText()));
}

template <typename T>
T settingValue(const ProfileSnapshot &file, const NumberedSettingKeys<T> &keys, int number)
{
    return keys.fromText(file.value(keys.sectionText(), keys.name(number)));
}

} // namespace quillet
