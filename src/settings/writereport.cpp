// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The settings-write failure report as a message box.
#include "writereport.h"

#include "settingsstore.h"
#include "platform/appinfo.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace quillet {

void ShowSettingsWriteError(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle),
                    QCoreApplication::translate("Messages", SettingsWriteErrorText), QMessageBox::Ok, parent);
    box.exec();
}

} // namespace quillet
