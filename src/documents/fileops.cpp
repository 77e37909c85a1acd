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

#include <future>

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

bool FileDialogs::confirmReplaceChanged(QWidget *parent, const QString &path)
{
    const QString text = QString::fromUtf8(ChangedOnDiskText).arg(path);
    QMessageBox box(QMessageBox::Question, QStringLiteral("HTML Quillet"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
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
    // Another program's change to the file is not overwritten unseen; a file deleted
    // meanwhile is simply written again.
    if (doc.fileStamp.path == caption && compareWithDisk(doc.fileStamp) == DiskState::Changed &&
        !dialogs_.confirmReplaceChanged(host_.dialogParent(), caption))
        return;
    FileStamp stamp;
    if (!SaveDocument(caption, doc.txtEdit->document(), doc.encoding, &stamp)) {
        dialogs_.showSaveError(host_.dialogParent());
        return;
    }
    doc.fileStamp = stamp;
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
    FileStamp stamp;
    if (!SaveDocument(*path, DocumentBytes, &stamp)) {
        dialogs_.showSaveError(host_.dialogParent());
        return;
    }
    doc.fileStamp = stamp;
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
    QMdiSubWindow *sub = host_.addChildWindow(window);
    sub->resize(twipsSize(8040, 4725));
    sub->move(twipsPoint(10, 200));

    const std::optional<QByteArray> bytes = readToEnd(file);
    if (!bytes)
        return window;
    const QString caption = QFileInfo(DocumentPath).absoluteFilePath();
    // The checksum is worked out while the text goes into the window.
    std::future<QByteArray> checksum =
        std::async(std::launch::async, [bytes = *bytes] { return fileChecksum(bytes); });
    const FileStamp opened = stampOpenFile(file.handle(), caption, bytes->size(), QByteArray());
    file.close();
    const DecodedText decoded = decodeDocument(*bytes);
    window->setText(decoded.text);
    window->encoding = decoded.encoding;
    window->setWindowTitle(caption);
    window->fileStamp = opened;
    window->fileStamp.checksum = checksum.get();
    return window;
}

bool SaveDocument(const QString &DocumentPath, const QString &DocumentText, TextEncoding encoding)
{
    return SaveDocument(DocumentPath, encodeDocument(DocumentText, encoding));
}

namespace {

// Writes through source, and sets stamp (when asked for) to what was written.
bool saveStamped(const QString &path, FileStamp *stamp, const std::function<bool(QIODevice &)> &source)
{
    if (!stamp)
        return writeFileFrom(path, source);
    QByteArray checksum;
    qint64 size = 0;
    const bool saved = writeFileFrom(path, [&](QIODevice &file) {
        ChecksumDevice counted(file);
        const bool ok = source(counted);
        checksum = counted.checksum();
        size = counted.written();
        return ok;
    });
    *stamp = saved ? stampFile(path, size, checksum) : FileStamp();
    return saved;
}

} // namespace

bool SaveDocument(const QString &DocumentPath, const QByteArray &DocumentBytes, FileStamp *stamp)
{
    if (!stamp)
        return writeFileBytes(DocumentPath, DocumentBytes);
    return saveStamped(DocumentPath, stamp, [&DocumentBytes](QIODevice &file) {
        return file.write(DocumentBytes) == DocumentBytes.size();
    });
}

bool SaveDocument(const QString &DocumentPath, const QTextDocument *document, TextEncoding encoding,
                  FileStamp *stamp)
{
    return saveStamped(DocumentPath, stamp,
                       [&](QIODevice &file) { return writeLosslessBytes(file, document, encoding); });
}

} // namespace quillet
