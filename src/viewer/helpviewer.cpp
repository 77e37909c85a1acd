// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer window.
#include "helpviewer.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>

namespace quillet {

HelpViewer::HelpViewer(QWidget *parent) : QMainWindow(parent)
{
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here so that pages of the help open in the window and everything
    // else goes to the desktop's own handler.
    browser_->setOpenLinks(false);
    setCentralWidget(browser_);

    QToolBar *bar = addToolBar(QStringLiteral("Navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("&Back"));
    back_->setShortcut(QKeySequence::Back);
    forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("&Forward"));
    forward_->setShortcut(QKeySequence::Forward);
    home_ = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("&Home"));
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    setWindowTitle(QString::fromUtf8(HelpViewerTitle));
    resize(720, 640);
}

void HelpViewer::openFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        browser_->setHtml(QStringLiteral("<h1>Help not found</h1><p>The help file <code>%1</code> "
                                         "could not be opened.</p>")
                              .arg(path.toHtmlEscaped()));
        updateTitle();
        return;
    }
    // The help file is HTML whatever its name ends with.
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
}

void HelpViewer::followLink(const QUrl &url)
{
    const QUrl target = browser_->source().resolved(url);
    if (target.isLocalFile() || target.scheme().isEmpty()) {
        const QFileInfo info(target.toLocalFile());
        if (target.toLocalFile().isEmpty() || info.isFile()) {
            browser_->setSource(target, QTextDocument::HtmlResource);
            return;
        }
    }
    QDesktopServices::openUrl(target);
}

void HelpViewer::updateTitle()
{
    const QString title = browser_->documentTitle();
    setWindowTitle(title.isEmpty() ? QString::fromUtf8(HelpViewerTitle) : title);
}

} // namespace quillet
