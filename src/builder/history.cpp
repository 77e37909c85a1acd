// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The link builder's history lists and their keys in the settings file.
#include "history.h"

#include "settings/settingsstore.h"

namespace quillet {

namespace {

struct Keys {
    const char *section;
    const NumberedKeys &keys;
};

Keys keysOf(HistoryBox box)
{
    switch (box) {
    case HistoryBox::Server:
        return {ServerHistorySection, ServerHistoryKeys};
    case HistoryBox::Directory:
        return {DirHistorySection, DirHistoryKeys};
    case HistoryBox::File:
        break;
    }
    return {FileHistorySection, FileHistoryKeys};
}

} // namespace

QString HistorySection(HistoryBox box)
{
    return QString::fromLatin1(keysOf(box).section);
}

QString HistoryKey(HistoryBox box, int index)
{
    return keysOf(box).keys.name(index);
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

QString SettingsFileHistory::ReadSetting(const QString &section, const QString &key)
{
    return reading_ ? reading_->value(section, key) : settings_.ReadSetting(section, key);
}

void SettingsFileHistory::BeginReads()
{
    reading_ = std::make_unique<ProfileSnapshot>(settings_.ReadAll());
}

void SettingsFileHistory::EndReads()
{
    reading_.reset();
}

void SettingsFileHistory::WriteSetting(const QString &section, const QString &key, const QString &value)
{
    settings_.WriteSetting(section, key, value);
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
            list.append(store.ReadSetting(HistorySection(box), HistoryKey(box, i)));
    }
    store.EndReads();
    return lists;
}

bool SaveHistory(HistoryStore &store, const HistoryLists &lists)
{
    for (HistoryBox box : HistoryBoxes) {
        const QStringList &list = lists[static_cast<int>(box)];
        for (int i = 0; i < HistorySize; ++i)
            store.WriteSetting(HistorySection(box), HistoryKey(box, i),
                               i < list.size() ? list.at(i) : QString());
    }
    return store.LastWriteResult() == 1;
}

} // namespace quillet
