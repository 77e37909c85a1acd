// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The link builder's history of server, directory and file names: six entries per box, oldest
// first, kept in the settings file one key per entry. Pure logic over a small settings
// interface, so the order of the writes can be checked without a file.
#pragma once

#include "platform/privateprofile.h"
#include "settings/settingskeys.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace quillet {

struct SettingsStore;

inline constexpr int HistorySize = HistoryLength;

enum class HistoryBox { Server = 0, Directory = 1, File = 2 };
inline constexpr std::array<HistoryBox, 3> HistoryBoxes{HistoryBox::Server, HistoryBox::Directory,
                                                        HistoryBox::File};

// The keys of a box's entries: "Server0" .. "Server5" in "Servernames", "Dir0" .. in
// "Dirnames", "File0" .. in "Filenames".
const NumberedSettingKeys<QString> &HistoryKeys(HistoryBox box);
// "Servernames", "Dirnames" or "Filenames".
QString HistorySection(HistoryBox box);
// The key of entry index: "Server0" .. "Server5", "Dir0" .. , "File0" ..
QString HistoryKey(HistoryBox box, int index);

// Appends editText as the newest entry, dropping the oldest when the list is full. An empty
// text changes nothing; a text already in the list is appended again.
void RememberEntry(QStringList &entries, const QString &editText);

// What the history needs from the settings file.
class HistoryStore {
public:
    virtual ~HistoryStore() = default;
    virtual QString ReadSetting(const NumberedSettingKeys<QString> &keys, int index) = 0;
    virtual void WriteSetting(const NumberedSettingKeys<QString> &keys, int index, const QString &value) = 0;
    virtual int LastWriteResult() const = 0;
    // Around the reads of one load: a store may answer them all from one read of its file.
    virtual void BeginReads() {}
    virtual void EndReads() {}
};

// The program's settings file as the history's store.
class SettingsFileHistory : public HistoryStore {
public:
    explicit SettingsFileHistory(SettingsStore &settings) : settings_(settings) {}
    QString ReadSetting(const NumberedSettingKeys<QString> &keys, int index) override;
    void WriteSetting(const NumberedSettingKeys<QString> &keys, int index, const QString &value) override;
    int LastWriteResult() const override;
    void BeginReads() override;
    void EndReads() override;

private:
    SettingsStore &settings_;
    std::unique_ptr<ProfileSnapshot> reading_; // only between BeginReads and EndReads
};

// The three lists, indexed by HistoryBox.
using HistoryLists = std::array<QStringList, 3>;

// Six entries per list; a missing key gives an empty entry.
HistoryLists LoadHistory(HistoryStore &store);
// Writes all eighteen keys, server list first, each list oldest entry first. True when the
// last write succeeded (only the last one decides).
bool SaveHistory(HistoryStore &store, const HistoryLists &lists);

} // namespace quillet
