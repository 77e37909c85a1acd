// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The link builder's history lists and their keys in the settings file.
#include "history.h"

#include "settings/settingsstore.h"

namespace quillet {

const NumberedSettingKeys<QString> &HistoryKeys(HistoryBox box)
{
    switch (box) {
    case HistoryBox::Server:
        return ServerHistoryKeys;
    case HistoryBox::Directory:
        return DirHistoryKeys;
    case HistoryBox::File:
        break;
    }
    return FileHistoryKeys;
}

QString HistorySection(HistoryBox box)
{
    return HistoryKeys(box).sectionText();
}

QString HistoryKey(HistoryBox box, int index)
{
    return HistoryKeys(box).name(index);
}

void RememberEntry(QStringList &entries, const QString &editText)
{
    const auto n = entries.size();
    if (editText.isEmpty())
        return;
    if (n >= HistorySize)
        entries.removeFirst();
    entries.append(editText);
}

QString SettingsFileHistory::ReadSetting(const NumberedSettingKeys<QString> &keys, int index)
{
    return reading_ ? settingValue(*reading_, keys, index) : settings_.ReadSetting(keys, index);
}

void SettingsFileHistory::BeginReads()
{
    reading_ = std::make_unique<ProfileSnapshot>(settings_.ReadAll());
}

void SettingsFileHistory::EndReads()
{
    reading_.reset();
}

void SettingsFileHistory::WriteSetting(const NumberedSettingKeys<QString> &keys, int index,
                                       const QString &value)
{
    settings_.WriteSetting(keys, index, value);
}

int SettingsFileHistory::LastWriteResult() const
{
    return settings_.LastWriteResult;
}

HistoryLists LoadHistory(HistoryStore &store)
{
    HistoryLists lists;
    store.BeginReads();
    for (HistoryBox box : HistoryBoxes) {
        QStringList &list = lists[static_cast<int>(box)];
        for (int i = 0; i < HistorySize; ++i)
            list.append(store.ReadSetting(HistoryKeys(box), i));
    }
    store.EndReads();
    return lists;
}

bool SaveHistory(HistoryStore &store, const HistoryLists &lists)
{
    for (HistoryBox box : HistoryBoxes) {
        const QStringList &list = lists[static_cast<int>(box)];
        for (int i = 0; i < HistorySize; ++i)
            store.WriteSetting(HistoryKeys(box), i, i < list.size() ? list.at(i) : QString());
    }
    return store.LastWriteResult() == 1;
}

} // namespace quillet
