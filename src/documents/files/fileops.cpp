// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Loading and saving files, and the real file dialogs.
#include "fileops.h"

#include "fileio.h"
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"
#include "documents/window/mdihost.h"
#include "documents/window/progresswait.h"
#include "platform/appinfo.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <future>
#include <memory>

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
    else if (!state.folder.isEmpty() && QFileInfo(state.folder).isDir())
        dialog.setDirectory(state.folder);
}

std::optional<QString> chosen(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

enum class PipeOutcome { Done, Cancelled, TooBig, Failed };

// Reads a pipe (file is open without blocking) to its end between events, so that the program
// answers throughout however long the writer takes (the user's input waits for the first half
// second). After half a second a modal progress dialog offers Cancel; a pipe that gives more
// than limit bytes is given up.
PipeOutcome readPipe(QFile &file, const QString &path, QWidget *parent, qint64 limit, QByteArray &out)
{
    const int fd = file.handle();
    PipeOutcome outcome = PipeOutcome::Done;
    QSocketNotifier notifier(fd, QSocketNotifier::Read);
    const QString name = QFileInfo(path).fileName();
    auto label = [&] {
        return QCoreApplication::translate("FileCommands", "Reading %1 (%2 so far)...")
            .arg(name, QLocale::c().formattedDataSize(out.size(), 1, QLocale::DataSizeTraditionalFormat));
    };
    ProgressWait wait(parent, label());
    const auto readSome = [&] {
        // A few megabytes at a time, then the events again.
        constexpr qsizetype step = 4 * 1024 * 1024;
        constexpr qsizetype chunk = 256 * 1024;
        for (qsizetype taken = 0; taken < step;) {
            const qsizetype want = qsizetype(std::min<qint64>(chunk, limit + 1 - out.size()));
            const qsizetype at = out.size();
            out.resize(at + want);
            const ssize_t n = ::read(fd, out.data() + at, size_t(want));
            out.resize(at + std::max<ssize_t>(n, 0));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                break;
            if (n <= 0) {
                outcome = n == 0 ? PipeOutcome::Done : PipeOutcome::Failed;
                wait.finish();
                return;
            }
            taken += n;
            if (out.size() > limit) {
                outcome = PipeOutcome::TooBig;
                wait.finish();
                return;
            }
        }
        wait.setLabel(label());
    };
    QObject::connect(&notifier, &QSocketNotifier::activated, &notifier, [&] {
        if (!wait.finished())
            readSome();
    });
    // A named pipe that no writer has opened ends at once, and gives no event to say so.
    readSome();
    if (!wait.exec())
        outcome = PipeOutcome::Cancelled;
    notifier.setEnabled(false);
    if (outcome != PipeOutcome::Done)
        out.clear();
    out.squeeze();
    return outcome;
}

} // namespace

void FileDialogs::showReadLimit(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

void FileDialogs::showSaveError(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle), QCoreApplication::translate("Messages", SaveErrorText),
                    QMessageBox::Ok, parent);
    box.exec();
}

bool FileDialogs::confirmReplaceChanged(QWidget *parent, const QString &path)
{
    const QString text = QCoreApplication::translate("Messages", ChangedOnDiskText).arg(path);
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(AppTitle), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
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
    mainDialog.title = QCoreApplication::translate("FileCommands", "Open HTML File");
    mainDialog.defaultSuffix = QStringLiteral("htm");
    mainDialog.filter =
        QCoreApplication::translate("FileCommands", "HTML Files (*.htm; *.html)|*.htm;*.html|Text Files(*.txt;*.ini)|*.txt;*.ini");
}

bool isUntitled(const QString &caption)
{
    return caption.isEmpty() || caption == QLatin1String(untitled);
}

void FileCommands::noteUsed(const QString &path)
{
    lastFolder_ = QFileInfo(path).absolutePath();
    if (fileUsed)
        fileUsed(path);
}

QString FileCommands::startFolder(const DocumentWindow *doc) const
{
    // A window with a file: that file's folder; the main window and an untitled window: the
    // folder of the last file loaded or saved.
    if (doc && !isUntitled(doc->windowTitle()))
        return QFileInfo(doc->windowTitle()).absolutePath();
    return lastFolder_;
}

void FileCommands::mainLoadFile()
{
    mainDialog.folder = startFolder(nullptr);
    const std::optional<QString> path = dialogs_.getOpenFileName(host_.dialogParent(), mainDialog);
    if (path && !path->isEmpty())
        LoadDocument(*path);
}

void FileCommands::documentLoadFile(DocumentWindow &doc)
{
    doc.fileDialog.title = QCoreApplication::translate("FileCommands", "Open HTML File");
    doc.fileDialog.folder = startFolder(&doc);
    const std::optional<QString> path = dialogs_.getOpenFileName(host_.dialogParent(), doc.fileDialog);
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
    noteUsed(caption);
}

void FileCommands::documentSaveFileAs(DocumentWindow &doc)
{
    const QByteArray DocumentBytes = losslessBytes(doc.txtEdit->document(), doc.encoding);
    doc.fileDialog.title = QCoreApplication::translate("FileCommands", "Save HTML File");
    doc.fileDialog.folder = startFolder(&doc);
    const std::optional<QString> path = dialogs_.getSaveFileName(host_.dialogParent(), doc.fileDialog);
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
    noteUsed(doc.windowTitle());
}

DocumentWindow *FileCommands::LoadDocument(const QString &DocumentPath)
{
    if (DocumentPath.isEmpty())
        return nullptr;
    QFile file;
    if (!openDocumentForReading(file, DocumentPath))
        return nullptr;
    // A pipe is read to its end before any window opens: Cancel or too much opens nothing.
    std::optional<QByteArray> piped;
    if (file.isSequential()) {
        const qint64 limit = documentSizeLimit();
        piped.emplace();
        const PipeOutcome outcome = readPipe(file, DocumentPath, host_.dialogParent(), limit, *piped);
        file.close();
        if (outcome == PipeOutcome::TooBig)
            dialogs_.showReadLimit(
                host_.dialogParent(),
                QCoreApplication::translate("FileCommands", 
                    "%1 was not opened: it gives more than %2, the most a document may take from a "
                    "pipe on this computer.")
                    .arg(QFileInfo(DocumentPath).absoluteFilePath(),
                         QLocale::c().formattedDataSize(limit, 1, QLocale::DataSizeTraditionalFormat)));
        if (outcome == PipeOutcome::Cancelled || outcome == PipeOutcome::TooBig)
            return nullptr;
        if (outcome == PipeOutcome::Failed)
            piped.reset();
    }

    DocumentWindow *window = addLoadedWindow();
    const std::optional<QByteArray> bytes = file.isOpen() ? readToEnd(file) : piped;
    // What was read is remembered (size, time, checksum) while the file is still open.
    const int fd = file.isOpen() ? file.handle() : -1;
    if (!bytes)
        return window;
    const QString caption = QFileInfo(DocumentPath).absoluteFilePath();
    // The checksum is worked out while the text goes into the window.
    auto checksum = std::make_shared<std::future<QByteArray>>(
        std::async(std::launch::async, [bytes = *bytes] { return fileChecksum(bytes); }));
    const FileStamp opened = stampOpenFile(fd, caption, bytes->size(), QByteArray());
    file.close();
    window->setWindowTitle(caption);
    window->fileStamp = opened;
    // A big file goes in between events; the window shows its first screen at once.
    window->loadBytes(*bytes, [window, checksum] {
        if (checksum->valid())
            window->fileStamp.checksum = checksum->get();
    });
    noteUsed(caption);
    return window;
}

DocumentWindow *FileCommands::addLoadedWindow()
{
    auto *window = new DocumentWindow;
    ApplyFontSettings(*window, display_);
    window->resize(twipsSize(8445, 4575));
    placeChildWindow(host_.addChildWindow(window), twipsPoint(10, 200), loadedWindowSize());
    return window;
}

DocumentWindow *FileCommands::openCommandLineFile(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    struct stat st {};
    // A dangling link counts as missing too: the save creates its target.
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT)
        return LoadDocument(path);
    DocumentWindow *window = addLoadedWindow();
    window->setWindowTitle(QFileInfo(path).absoluteFilePath());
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
