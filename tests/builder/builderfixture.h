// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What the dialog tests share: an MDI area that stands in for the main window, a settings
// file in memory that records its writes, and a way to act on the shown modal dialog.
#pragma once

#include "../support/fakehost.h"
#include "builder/history.h"
#include "builder/tagbuilder.h"
#include "builder/tagbuilderdialog.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"

#include <QComboBox>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>

namespace quillet::testing {

// The bare MDI host, with document windows to act on.
class FakeHost : public quillet::test::FakeHost {
public:
    // A document window holding text, with characters [start, start + length) selected.
    DocumentWindow *document(const QString &text, int start = -1, int length = 0)
    {
        auto *doc = new DocumentWindow;
        addChildWindow(doc);
        doc->setText(text);
        select(doc, start < 0 ? int(text.size()) : start, length);
        return doc;
    }
    static void select(DocumentWindow *doc, int start, int length)
    {
        QTextCursor c = doc->txtEdit->textCursor();
        c.setPosition(start);
        c.setPosition(start + length, QTextCursor::KeepAnchor);
        doc->txtEdit->setTextCursor(c);
    }
};

// The settings file in memory; keys match without regard to letter case, as in the file.
class RecordingStore : public HistoryStore {
public:
    QMap<QString, QString> values;
    QStringList writes;
    QSet<int> failingWrites; // indices, counted over the whole test, of writes that fail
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
    QString ReadSetting(const QString &section, const QString &key) override
    {
        return values.value(id(section, key));
    }
    void WriteSetting(const QString &section, const QString &key, const QString &value) override
    {
        last = failingWrites.contains(int(writes.size())) ? 0 : 1;
        writes << section + u'/' + key + u'=' + value;
        if (last)
            values[id(section, key)] = value;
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

// Launches mode and runs act on the dialog while it is shown modally. act ends the use
// (usually by clicking OK or Cancel); a use it leaves open is cancelled and reported.
inline bool launch(TagBuilder &builder, BuilderMode mode, std::function<void(TagBuilderDialog &)> act)
{
    bool leftOpen = false;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        TagBuilderDialog *d = builder.dialog();
        if (!d || !d->isVisible())
            return;
        ran = true;
        act(*d);
        if (d->isVisible()) {
            leftOpen = true;
            d->CancelOptions->click();
        }
    });
    builder.OpenTagBuilder(mode);
    return ran && !leftOpen;
}

inline void ok(TagBuilderDialog &d)
{
    d.AcceptOptions->click();
}
inline void cancel(TagBuilderDialog &d)
{
    d.CancelOptions->click();
}

} // namespace quillet::testing
