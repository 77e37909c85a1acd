// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Opening the custom tags window, once at a time.
#include "customtags.h"

#include "documents/window/mdihost.h"
#include "platform/appinfo.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace quillet {

CustomTags::CustomTags(MdiHost &host, SettingsStore &settings, CustomTagState &state)
    : host_(host), settings_(settings), state_(state), notice_([](QWidget *parent, const QString &text) {
          QMessageBox::information(parent, QString::fromUtf8(AppTitle), text);
      })
{
}

CustomTagsWindow *CustomTags::window() const
{
    return sub_ ? qobject_cast<CustomTagsWindow *>(sub_->widget()) : nullptr;
}

void CustomTags::showWindow()
{
    if (sub_) {
        if (QMdiArea *area = sub_->mdiArea())
            area->setActiveSubWindow(sub_);
        sub_->raise();
        return;
    }
    // The notice is looked up when it is used, so a test may replace it at any time.
    auto *custags = new CustomTagsWindow(
        host_, settings_, state_, [this](QWidget *parent, const QString &text) { notice_(parent, text); });
    auto *sub =
        new QMdiSubWindow(nullptr, Qt::SubWindow | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    sub->setWidget(custags);
    sub->setWindowTitle(custags->windowTitle());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub_ = sub;
    host_.addChildWindow(sub);
    // The frame's own size is known only once the style has polished it on showing.
    sub->setFixedSize(sub->sizeHint());
}

} // namespace quillet
