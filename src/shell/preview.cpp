// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Preview in the web browser.
#include "preview.h"

#include "documents/files/fileops.h"
#include "documents/recovery/recoveryfile.h"
#include "documents/text/textbuffer.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QUrl>

namespace quillet {

QString withBaseFolder(const QString &text, const QString &folder)
{
    static const QRegularExpression ownBase(QStringLiteral("<base[\\s/>]"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (text.contains(ownBase))
        return text;
    // The folder's UTF-8 bytes, every one but the unreserved and '/' percent-encoded: no quote,
    // ampersand or space can end or change the attribute.
    QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    const QString tag = QStringLiteral("<base href=\"file://") +
                        QString::fromLatin1(QUrl::toPercentEncoding(path, "/")) + QStringLiteral("\">");
    static const QRegularExpression head(QStringLiteral("<head(\\s[^>]*)?>"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    const qsizetype at = m.hasMatch() ? m.capturedEnd() : 0;
    return QString(text).insert(at, tag);
}

BrowserPreview::BrowserPreview(const QString &runtimeDir) : runtimeDir_(runtimeDir)
{
    openFolder();
}

BrowserPreview::~BrowserPreview()
{
    if (store_)
        store_->removeRun();
}

bool BrowserPreview::openFolder()
{
    if (store_ && store_->isOpen())
        return true;
    // Without XDG_RUNTIME_DIR, Qt makes a private temporary folder of its own.
    if (runtimeDir_.isEmpty())
        runtimeDir_ = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtimeDir_.isEmpty())
        return false;
    // A private folder, with a folder of this program's in it that it holds locked while it runs.
    store_ =
        std::make_unique<RecoveryStore>(runtimeDir_ + QLatin1Char('/') + QLatin1String(PreviewFolderName));
    // The folders of ended programs hold no recovery file: they go at once, with their copies.
    store_->claimOrphans();
    store_->releaseClaimed();
    return store_->isOpen();
}

QString BrowserPreview::copyFolder() const
{
    return store_ && store_->isOpen() ? store_->runDir() : QString();
}

std::optional<QString> BrowserPreview::fileFor(DocumentWindow &doc)
{
    const QString caption = doc.windowTitle();
    if (!isUntitled(caption) && !doc.txtEdit->document()->isModified() && QFileInfo(caption).isFile())
        return caption;
    if (!openFolder())
        return std::nullopt;
    return writeCopy(doc);
}

std::optional<QString> BrowserPreview::writeCopy(DocumentWindow &doc)
{
    // One copy per document, written again at each preview; named after the document, so that
    // the browser shows its name.
    QString path;
    for (const Copy &copy : copies_)
        if (copy.doc == &doc && QFileInfo::exists(copy.path))
            path = copy.path;
    const QString caption = doc.windowTitle();
    const bool hasFolder = !isUntitled(caption);
    if (path.isEmpty()) {
        // Short enough for any file system, however long the document's name.
        const QString name =
            hasFolder ? QFileInfo(caption).completeBaseName().left(64) : QStringLiteral("Untitled");
        path = store_->runDir() + QLatin1Char('/') + QString::number(nextCopy_++) + QLatin1Char('-') + name +
               QStringLiteral(".html");
        copies_.push_back({&doc, path});
    }
    QString text = losslessText(doc.txtEdit->document());
    if (hasFolder)
        text = withBaseFolder(text, QFileInfo(caption).absolutePath());
    if (!SaveDocument(path, text, doc.encoding))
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
