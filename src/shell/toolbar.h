// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box Picture1: picture buttons in four labelled groups along the top of the main
// window. Each button shows its pressed picture while a mouse button is held on it, puts its
// hint into the status bar on every mouse move, and runs its command on release.
#pragma once

#include "commands.h"

#include <QWidget>
#include <functional>

namespace quillet {

class ToolbarBox : public QWidget {
    Q_OBJECT
public:
    ToolbarBox(std::function<void(const QString &)> showStatus, std::function<void(Command)> run,
               QWidget *parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    std::function<void(const QString &)> showStatus_;
    std::function<void(Command)> run_;
};

} // namespace quillet
