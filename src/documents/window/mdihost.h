// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// What the windows inside the main window need from it; the main window implements it.
#pragma once

#include <QList>

class QMdiSubWindow;
class QWidget;

namespace quillet {

class MdiHost {
public:
    virtual ~MdiHost() = default;
    // Puts widget into a new child window of the main window and shows it, active.
    virtual QMdiSubWindow *addChildWindow(QWidget *widget) = 0;
    // The active child window at this moment (also while a modal dialog has the focus).
    virtual QMdiSubWindow *activeChild() const = 0;
    // Puts child behind every other child window and activates the frontmost document window.
    virtual void sendChildToBack(QMdiSubWindow *child) = 0;
    // The child windows, back to front.
    virtual QList<QMdiSubWindow *> childWindows() const = 0;
    // The widget dialogs are shown over.
    virtual QWidget *dialogParent() const = 0;
};

} // namespace quillet
