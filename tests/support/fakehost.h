// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A bare MDI host for tests below the main window: a QMdiArea and nothing else, with document
// windows to act on, and a recovery journal that watches them when a test gives it one.
#pragma once

#include "documents/recovery/recoveryjournal.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextCursor>

namespace quillet::testing {

class FakeHost : public MdiHost {
public:
    FakeHost()
    {
        area.resize(1000, 700);
        area.show();
    }

    QMdiSubWindow *addChildWindow(QWidget *widget) override
    {
        QMdiSubWindow *sub = area.addSubWindow(widget);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->show();
        area.setActiveSubWindow(sub);
        if (auto *doc = qobject_cast<DocumentWindow *>(widget))
            doc->setHost(this);
        if (journal)
            journal->watch(qobject_cast<DocumentWindow *>(widget));
        return sub;
    }
    QMdiSubWindow *activeChild() const override { return area.currentSubWindow(); }
    void sendChildToBack(QMdiSubWindow *child) override { child->lower(); }
    QList<QMdiSubWindow *> childWindows() const override
    {
        return area.subWindowList(QMdiArea::StackingOrder);
    }
    QWidget *dialogParent() const override { return const_cast<QMdiArea *>(&area); }

    // A document window holding text, with characters [start, start + length) selected
    // (start < 0: the caret at the end).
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
    // The document windows in the order they were put in.
    QList<DocumentWindow *> documents() const
    {
        QList<DocumentWindow *> out;
        for (QMdiSubWindow *sub : area.subWindowList(QMdiArea::CreationOrder))
            if (DocumentWindow *doc = documentOf(sub))
                out << doc;
        return out;
    }

    QMdiArea area;
    RecoveryJournal *journal = nullptr; // watches every window put in, when set
};

} // namespace quillet::testing
