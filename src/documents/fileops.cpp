// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Loading and saving files.
#include "fileops.h"

#include "mdihost.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace quillet {

std::optional<QString> SystemFileDialogs::getOpenFileName(QWidget *, FileDialogState &)
{
    return std::nullopt;
}

std::optional<QString> SystemFileDialogs::getSaveFileName(QWidget *, FileDialogState &)
{
    return std::nullopt;
}

FileCommands::FileCommands(MdiHost &host, const DisplaySettings &display, FileDialogs &dialogs)
    : host_(host), display_(display), dialogs_(dialogs)
{
    mainDialog.title = QStringLiteral("Open HTML File");
    mainDialog.defaultSuffix = QStringLiteral("htm");
    mainDialog.filter =
        QStringLiteral("HTML Files (*.htm; *.html)|*.htm;*.html|Text Files(*.txt;*.ini)|*.txt;*.ini");
}

void FileCommands::mainLoadFile() {}
void FileCommands::documentLoadFile(DocumentWindow &) {}
void FileCommands::documentSaveFile(DocumentWindow &) {}
void FileCommands::documentSaveFileAs(DocumentWindow &) {}

DocumentWindow *FileCommands::LoadDocument(const QString &) { return nullptr; }

bool SaveDocument(const QString &, const QString &, TextEncoding) { return false; }

} // namespace quillet
