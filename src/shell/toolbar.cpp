// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box.
#include "toolbar.h"

#include "appstate.h"
#include "platform/twips.h"

#include <QMouseEvent>

namespace quillet {

ToolbarBox::ToolbarBox(std::function<void(const QString &)> showStatus, std::function<void(Command)> run,
                       QWidget *parent)
    : QWidget(parent), showStatus_(std::move(showStatus)), run_(std::move(run))
{
    setObjectName(QStringLiteral("Picture1"));
    setFixedHeight(twips(975));
    setMouseTracking(true);
}

void ToolbarBox::mouseMoveEvent(QMouseEvent *e)
{
    showStatus_(QString::fromUtf8(DefaultStatusText));
    e->accept();
}

} // namespace quillet
