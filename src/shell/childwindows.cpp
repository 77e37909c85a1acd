// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The main window's child windows: adding them to the area, the active one, and arranging the
// document windows (Window, Cascade; Window, Tile; Window, Arrange Icons).
#include "mainwindow.h"

#include "documents/window/documentwindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace quillet {

QMdiSubWindow *MainWindow::addChildWindow(QWidget *widget)
{
    const QSize client = widget->size();
    auto *sub = qobject_cast<QMdiSubWindow *>(widget);
    if (!sub) {
        sub = new QMdiSubWindow;
        sub->setWidget(widget);
    }
    // Connected before the area's own handler, so that it decides for each activation: a document
    // activated while another is maximized takes over the maximized state (Qt's MDI convention);
    // the tool window neither takes it nor restores the maximized document.
    connect(sub, &QMdiSubWindow::aboutToActivate, this, [this, sub] {
        mdiArea_->setOption(QMdiArea::DontMaximizeSubWindowOnActivation, documentOf(sub) == nullptr);
    });
    mdiArea_->addSubWindow(sub);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->show();
    // The frame's size is known in the normal state only.
    const bool maximized = sub->isMaximized();
    if (maximized)
        sub->showNormal();
    const QSize frame = sub->size() - widget->size();
    if (sub != widget)
        sub->resize(client + frame);
    mdiArea_->setActiveSubWindow(sub);
    if (maximized)
        sub->showMaximized();
    widget->setFocus();
    if (auto *doc = qobject_cast<DocumentWindow *>(widget))
        wireDocument(doc);
    updateMenus();
    return sub;
}

QMdiSubWindow *MainWindow::activeChild() const
{
    return mdiArea_->currentSubWindow();
}

void MainWindow::sendChildToBack(QMdiSubWindow *child)
{
    if (child)
        child->lower();
    const QList<QMdiSubWindow *> order = mdiArea_->subWindowList(QMdiArea::StackingOrder);
    for (auto it = order.crbegin(); it != order.crend(); ++it) {
        if (documentOf(*it)) {
            mdiArea_->setActiveSubWindow(*it);
            break;
        }
    }
}

QList<QMdiSubWindow *> MainWindow::childWindows() const
{
    return mdiArea_->subWindowList(QMdiArea::StackingOrder);
}

QWidget *MainWindow::dialogParent() const
{
    return const_cast<MainWindow *>(this);
}

void MainWindow::arrangeIcons()
{
    // Minimized windows line up along the bottom edge of the area, left to right.
    int x = 0;
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        sub->move(x, mdiArea_->viewport()->height() - size.height());
        x += size.width();
    }
}

QRect MainWindow::arrangeArea() const
{
    // The whole area, as it is once every window fits and its scroll bars have gone.
    return QRect(QPoint(0, 0), mdiArea_->contentsRect().size());
}

QList<QMdiSubWindow *> MainWindow::arrangedDocuments() const
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (!documentOf(sub) || sub->isHidden() || sub->isMinimized())
            continue;
        if (sub->isMaximized())
            sub->showNormal();
        windows << sub;
    }
    return windows;
}

void MainWindow::cascadeDocuments()
{
    QMdiSubWindow *active = activeChild();
    QList<QMdiSubWindow *> windows = arrangedDocuments();
    if (windows.isEmpty())
        return;
    // The active window goes last, in front of the others.
    if (windows.removeOne(active))
        windows << active;
    const QRect area = arrangeArea();
    // Each window sits one title bar lower and further right than the one behind it, all in the
    // size of a loaded document's window cut to the area, so each shows its title and its text.
    const int step = qMax(windows.first()->widget()->y(), 1);
    const QSize size = loadedWindowSize();
    const int lowest = qMax(area.height() - qMin(size.height(), area.height()) / 2, 0);
    const int rows = qMax(lowest / step + 1, 1);
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow *sub = windows.at(i);
        const QPoint at(area.left() + (i % rows) * step, area.top() + (i % rows) * step);
        sub->setGeometry(
            QRect(at, size.boundedTo(QSize(area.right() + 1 - at.x(), area.bottom() + 1 - at.y()))));
        sub->raise();
    }
    if (active && !documentOf(active))
        active->raise();
    else if (active)
        mdiArea_->setActiveSubWindow(active);
}

void MainWindow::tileDocuments()
{
    const QList<QMdiSubWindow *> windows = arrangedDocuments();
    QRect area = arrangeArea();
    // A tool window keeps its fixed size at the right edge and the documents share the rest,
    // where that leaves them room; otherwise it is left out and stays where it is.
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
        if (documentOf(sub) || sub->isHidden() || sub->isMinimized() || windows.isEmpty())
            continue;
        if (area.width() - sub->width() < sub->width() || sub->height() > area.height())
            continue;
        sub->move(area.right() + 1 - sub->width(), area.top());
        area.setRight(area.right() - sub->width());
    }
    const int n = int(windows.size());
    if (n == 0)
        return;
    int columns = 1;
    while (columns * columns < n)
        ++columns;
    const int rows = (n + columns - 1) / columns;
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        const int inRow = row == rows - 1 ? n - row * columns : columns;
        const int column = i % columns;
        const int x1 = area.left() + column * area.width() / inRow;
        const int x2 = area.left() + (column + 1) * area.width() / inRow;
        const int y1 = area.top() + row * area.height() / rows;
        const int y2 = area.top() + (row + 1) * area.height() / rows;
        windows.at(i)->setGeometry(QRect(x1, y1, x2 - x1, y2 - y1));
    }
}

} // namespace quillet
