// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Loading and saving files, and the real file dialogs.
#include "fileops.h"

#include "fileio.h"
#include "htmledit.h"
#include "textbuffer.h"
#include "mdihost.h"
#include "platform/twips.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMessageBox>

namespace quillet {

namespace {

const char *const untitled = "Untitled";

// A QFileDialog set up from a window's dialog state, offering the last name chosen in it.
void prepare(QFileDialog &dialog, const FileDialogState &state)
{
    dialog.setWindowTitle(state.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = qtNameFilters(state.filter);
    dialog.setNameFilters(filters);
    if (!filters.isEmpty())
        dialog.selectNameFilter(filters.first());
    if (!state.fileName.isEmpty())
        dialog.selectFile(state.fileName);
}

std::optional<QString> chosen(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

} // namespace

void FileDialogs::showSaveError(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("HTML Quillet"), QString::fromUtf8(SaveErrorText),
                    QMessageBox::Ok, parent);
    box.exec();
}

std::optional<QString> SystemFileDialogs::getOpenFileName(QWidget *parent, FileDialogState &state)
{
    QFileDialog dialog(parent);
    prepare(dialog, state);
    // Any name is accepted; the load then fails quietly on one that does not exist.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    std::optional<QString> path = chosen(dialog);
    if (!path || path->isEmpty())
        return path;
    // The default extension is added to a name typed without one, unless the name exists as typed.
    const QFileInfo info(*path);
    if (!state.defaultSuffix.isEmpty() && info.suffix().isEmpty() && !info.exists())
        *path += u'.' + state.defaultSuffix;
    state.fileName = *path;
    return path;
}

std::optional<QString> SystemFileDialogs::getSaveFileName(QWidget *parent, FileDialogState &state)
{
    QFileDialog dialog(parent);
    prepare(dialog, state);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(state.defaultSuffix);
    std::optional<QString> path = chosen(dialog);
    if (path && !path->isEmpty())
        state.fileName = *path;
    return path;
}

FileCommands::FileCommands(MdiHost &host, const DisplaySettings &display, FileDialogs &dialogs)
    : host_(host), display_(display), dialogs_(dialogs)
{
    mainDialog.title = QStringLiteral("Open HTML File");
    mainDialog.defaultSuffix = QStringLiteral("htm");
    mainDialog.filter =
        QStringLiteral("HTML Files (*.htm; *.html)|*.htm;*.html|Text Files(*.txt;*.ini)|*.txt;*.ini");
}

bool isUntitled(const QString &caption)
{
    return caption.isEmpty() || caption == QLatin1String(untitled);
}

void FileCommands::mainLoadFile()
{
    const std::optional<QString> path = dialogs_.getOpenFileName(host_.dialogParent(), mainDialog);
    if (path && !path->isEmpty())
        LoadDocument(*path);
}

void FileCommands::documentLoadFile(DocumentWindow &doc)
{
    doc.CMDialog1.title = QStringLiteral("Open HTML File");
    const std::optional<QString> path = dialogs_.getOpenFileName(host_.dialogParent(), doc.CMDialog1);
    if (path && !path->isEmpty())
        LoadDocument(*path);
}

void FileCommands::documentSaveFile(DocumentWindow &doc)
{
    const QString caption = doc.windowTitle();
    if (isUntitled(caption)) {
        documentSaveFileAs(doc);
        return;
    }
    if (!SaveDocument(caption, doc.txtEdit->document(), doc.encoding)) {
        dialogs_.showSaveError(host_.dialogParent());
        return;
    }
    // The saved text is the window's file now; its recovery copy goes.
    doc.txtEdit->document()->setModified(false);
}

void FileCommands::documentSaveFileAs(DocumentWindow &doc)
{
    const QByteArray DocumentBytes = losslessBytes(doc.txtEdit->document(), doc.encoding);
    doc.CMDialog1.title = QStringLiteral("Save HTML File");
    const std::optional<QString> path = dialogs_.getSaveFileName(host_.dialogParent(), doc.CMDialog1);
    if (!path)
        return;
    if (!SaveDocument(*path, DocumentBytes)) {
        dialogs_.showSaveError(host_.dialogParent());
        return;
    }
    doc.setWindowTitle(*path);
    doc.txtEdit->document()->setModified(false);
}

DocumentWindow *FileCommands::LoadDocument(const QString &DocumentPath)
{
    if (DocumentPath.isEmpty())
        return nullptr;
    QFile file;
    if (!openDocumentForReading(file, DocumentPath))
        return nullptr;

    auto *window = new DocumentWindow;
    ApplyFontSettings(*window, display_);
    window->resize(twipsSize(8445, 4575));
    placeChildWindow(host_.addChildWindow(window), twipsPoint(10, 200), loadedWindowSize());

    const std::optional<QByteArray> bytes = readToEnd(file);
    file.close();
    if (!bytes)
        return window;
    const DecodedText decoded = decodeDocument(*bytes);
    window->setText(decoded.text);
    window->encoding = decoded.encoding;
    window->setWindowTitle(QFileInfo(DocumentPath).absoluteFilePath());
    return window;
}

bool SaveDocument(const QString &DocumentPath, const QString &DocumentText, TextEncoding encoding)
{
    return SaveDocument(DocumentPath, encodeDocument(DocumentText, encoding));
}

bool SaveDocument(const QString &DocumentPath, const QByteArray &DocumentBytes)
{
    return writeFileBytes(DocumentPath, DocumentBytes);
}

bool SaveDocument(const QString &DocumentPath, const QTextDocument *document, TextEncoding encoding)
{
    return writeFileFrom(DocumentPath,
                         [&](QIODevice &file) { return writeLosslessBytes(file, document, encoding); });
}

} // namespace quillet
