// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Preview in the web browser.
#include "preview.h"

#include "documents/window/documentwindow.h"
#include "documents/files/fileops.h"
#include "documents/window/htmledit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QUrl>

namespace quillet {

BrowserPreview::BrowserPreview(const QString &runtimeDir) : runtimeDir_(runtimeDir) {}

BrowserPreview::~BrowserPreview()
{
    for (const Copy &copy : copies_)
        QFile::remove(copy.path);
}

std::optional<QString> BrowserPreview::fileFor(DocumentWindow &doc)
{
    const QString caption = doc.windowTitle();
    const bool hasFile = !isUntitled(caption);
    if (hasFile && !doc.txtEdit->document()->isModified() && QFileInfo(caption).isFile())
        return caption;
    if (hasFile) {
        const QString dir = QFileInfo(caption).absolutePath();
        if (QFileInfo(dir).isWritable())
            if (auto path = writeCopy(doc, dir, QStringLiteral(".quillet-preview-XXXXXX.html")))
                return path;
    }
    // Looked up only now: without XDG_RUNTIME_DIR, Qt makes a folder of its own.
    if (runtimeDir_.isEmpty())
        runtimeDir_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeDir_.isEmpty() || !QDir().mkpath(runtimeDir_))
        return std::nullopt;
    return writeCopy(doc, runtimeDir_, QStringLiteral("quillet-preview-XXXXXX.html"));
}

std::optional<QString> BrowserPreview::writeCopy(DocumentWindow &doc, const QString &dir,
                                                 const QString &pattern)
{
    // One copy per document and folder, written again at each preview.
    QString path;
    for (const Copy &copy : copies_)
        if (copy.doc == &doc && QFileInfo(copy.path).absolutePath() == QDir(dir).absolutePath() &&
            QFileInfo::exists(copy.path))
            path = copy.path;
    if (path.isEmpty()) {
        // Made with only the user's own read and write permission, which the save keeps.
        QTemporaryFile file(QDir(dir).filePath(pattern));
        file.setAutoRemove(false);
        if (!file.open())
            return std::nullopt;
        path = file.fileName();
        file.close();
        copies_.push_back({&doc, path});
    }
    if (!SaveDocument(path, doc.txtEdit->document(), doc.encoding))
        return std::nullopt;
    return path;
}

bool BrowserPreview::openInBrowser(const QString &path)
{
    const QString program = QProcessEnvironment::systemEnvironment().value(QLatin1String(BrowserVariable));
    if (!program.isEmpty())
        return QProcess::startDetached(program, {path});
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QStringList BrowserPreview::temporaryFiles() const
{
    QStringList files;
    for (const Copy &copy : copies_)
        if (QFileInfo::exists(copy.path))
            files << copy.path;
    return files;
}

} // namespace quillet
