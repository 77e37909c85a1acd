// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Centring a top-level window on the screen by its whole frame.
#include "windowplace.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace quillet {

namespace {

// The last frame seen around one of the program's dialogs; the next one most likely gets the same.
QMargins lastFrame;

// The frame the window system has drawn around window, or none yet.
QMargins ownFrame(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return handle && window->isVisible() ? handle->frameMargins() : QMargins();
}

// The frame of another shown, normal top-level window: the best guess before window has its own.
QMargins frameOfAnother(const QWidget *window)
{
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() ||
            (other->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            continue;
        const QMargins frame = ownFrame(other);
        if (!frame.isNull())
            return frame;
    }
    return {};
}

// Where the middle of window's frame goes: the middle of over, or of the screen without it.
QPoint centredFrameTopLeft(const QWidget *window, const QMargins &frame, const QWidget *over)
{
    const QWidget *anchor = over ? over : window->parentWidget() ? window->parentWidget()->window() : window;
    const QScreen *screen = anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    const QSize outer = window->size().grownBy(frame);
    if (!over)
        return {area.left() + (area.width() - outer.width()) / 2,
                area.top() + (area.height() - outer.height()) / 2};
    const QRect target = over->isWindow() ? over->frameGeometry()
                                          : QRect(over->mapToGlobal(QPoint(0, 0)), over->size());
    QRect place(QPoint(0, 0), outer);
    place.moveCenter(target.center());
    // The title bar stays on the screen.
    const QRect shown = screen ? screen->availableGeometry() : place;
    place.moveLeft(std::clamp(place.left(), shown.left(), std::max(shown.left(), shown.right() + 1 - outer.width())));
    place.moveTop(std::clamp(place.top(), shown.top(), std::max(shown.top(), shown.bottom() + 1 - outer.height())));
    return place.topLeft();
}

// Centres its window again once the window system has framed it with a frame other than the guess.
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget *window, const QMargins &guess, const QWidget *over)
        : QObject(window), window_(window), guess_(guess), over_(over)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched != window_)
            return false;
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::UpdateRequest:
            break;
        case QEvent::Hide:
            // Shown again later, the window keeps the place it had.
            deleteLater();
            return false;
        default:
            return false;
        }
        const QMargins frame = ownFrame(window_);
        if (frame.isNull())
            return false;
        window_->removeEventFilter(this);
        lastFrame = frame;
        if (frame != guess_ && (over_ || !hadOver_))
            window_->move(centredFrameTopLeft(window_, frame, over_));
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> window_;
    QMargins guess_;
    QPointer<const QWidget> over_;
    bool hadOver_ = !over_.isNull(); // over went before its window was framed: it stays
};

} // namespace

void centreOnScreen(QWidget *window)
{
    centreOver(window, nullptr);
}

void centreOver(QWidget *window, const QWidget *over)
{
    QMargins frame = ownFrame(window);
    const bool framed = !frame.isNull();
    if (framed)
        lastFrame = frame;
    else
        frame = lastFrame.isNull() ? frameOfAnother(window) : lastFrame;
    window->move(centredFrameTopLeft(window, frame, over));
    if (!framed)
        new FrameWatch(window, frame, over);
}

} // namespace quillet
