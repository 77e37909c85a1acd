// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings file in memory, for the parts that read and write settings through a store:
// keys match without regard to letter case, as in the file; every write is recorded in
// order, and chosen writes can be made to fail.
#pragma once

#include "builder/history.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace quillet::testing {

class RecordingStore : public HistoryStore {
public:
    QMap<QString, QString> values;
    QStringList writes;      // "section/key=value", in order
    QSet<int> failingWrites; // 0-based indices, counted over the store's life, of writes that fail
    int last = 1;

    static QString id(const QString &section, const QString &key)
    {
        return section.toLower() + u'/' + key.toLower();
    }
    void set(const QString &section, const QString &key, const QString &value)
    {
        values[id(section, key)] = value;
    }
    QString value(const QString &section, const QString &key) const { return values.value(id(section, key)); }
    QString ReadSetting(const NumberedSettingKeys<QString> &keys, int index) override
    {
        return keys.fromText(values.value(id(keys.sectionText(), keys.name(index))));
    }
    void WriteSetting(const NumberedSettingKeys<QString> &keys, int index, const QString &value) override
    {
        const QString section = keys.sectionText(), key = keys.name(index);
        last = failingWrites.contains(int(writes.size())) ? 0 : 1;
        writes << section + u'/' + key + u'=' + keys.toText(value);
        if (last)
            values[id(section, key)] = keys.toText(value);
    }
    int LastWriteResult() const override { return last; }
    // The list a box would load from this file now.
    QStringList list(HistoryBox box) const
    {
        QStringList l;
        for (int i = 0; i < HistorySize; ++i)
            l << value(HistorySection(box), HistoryKey(box, i));
        return l;
    }
};

} // namespace quillet::testing
