// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings-write failure report as a message box.
#include "writereport.h"

#include "settingsstore.h"
#include "platform/appinfo.h"

#include <QMessageBox>

namespace quillet {

void ShowSettingsWriteError(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle),
                    QString::fromUtf8(SettingsWriteErrorText), QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quillet
