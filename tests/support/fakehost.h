// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A bare MDI host for tests below the main window: a QMdiArea and nothing else.
#pragma once

#include "documents/window/mdihost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet::test {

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
        return sub;
    }
    QMdiSubWindow *activeChild() const override { return area.currentSubWindow(); }
    void sendChildToBack(QMdiSubWindow *child) override { child->lower(); }
    QList<QMdiSubWindow *> childWindows() const override
    {
        return area.subWindowList(QMdiArea::StackingOrder);
    }
    QWidget *dialogParent() const override { return const_cast<QMdiArea *>(&area); }

    QMdiArea area;
};

} // namespace quillet::test
