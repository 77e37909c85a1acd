// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Where the program's own dialogs appear: centred on the screen by their whole window, frame and
// title bar included.
#pragma once

class QWidget;

namespace quillet {

// Moves the top-level window so that its whole frame is centred on its screen: left = (screen
// width - frame width) / 2, top = (screen height - frame height) / 2. The window system frames a
// window only when it first shows it, so until then the frame of another shown window of the
// program stands in for it, and the window is centred once more as soon as its own frame is
// known (it stays put from then on).
void centreOnScreen(QWidget *window);

// The same over another window: the whole frame's middle at the middle of over (with over's
// own frame when it is a top-level window), kept on over's screen.
void centreOver(QWidget *window, const QWidget *over);

} // namespace quillet
