// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer window.
#include "helpviewer.h"

#include "shell/programicon.h"

#include <QCoreApplication>
#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quillet {

QString helpViewerTitle()
{
    return QCoreApplication::translate("HelpViewer", "%1 Help").arg(QLatin1String(AppTitle));
}

HelpViewer::HelpViewer(QWidget *parent) : QMainWindow(parent)
{
    auto *centre = new QWidget(this);
    auto *column = new QVBoxLayout(centre);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    browser_ = new QTextBrowser(centre);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed here so that pages of the help open in the window and everything
    // else goes to the desktop's own handler.
    browser_->setOpenLinks(false);
    column->addWidget(browser_, 1);
    findBar_ = buildFindBar();
    column->addWidget(findBar_);
    setCentralWidget(centre);

    QToolBar *bar = addToolBar(QCoreApplication::translate("HelpViewer", "Navigation"));
    bar->setObjectName(QStringLiteral("navigation"));
    bar->setMovable(false);
    back_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QCoreApplication::translate("HelpViewer", "&Back"));
    back_->setShortcut(QKeySequence::Back);
    forward_ = bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QCoreApplication::translate("HelpViewer", "&Forward"));
    forward_->setShortcut(QKeySequence::Forward);
    home_ = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QCoreApplication::translate("HelpViewer", "&Home"));
    home_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back_->setEnabled(false);
    forward_->setEnabled(false);

    // Keys of a viewer: the window closes as a dialog would (Escape) and as a document or a
    // program would (Ctrl+W, Ctrl+Q); there is nothing to save.
    close_ = new QAction(QCoreApplication::translate("HelpViewer", "&Close"), this);
    close_->setObjectName(QStringLiteral("closeViewer"));
    close_->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W),
                          QKeySequence(Qt::CTRL | Qt::Key_Q)});
    close_->setShortcutContext(Qt::WindowShortcut);
    addAction(close_);
    connect(close_, &QAction::triggered, this, &QWidget::close);
    find_ = new QAction(QCoreApplication::translate("HelpViewer", "&Find"), this);
    find_->setObjectName(QStringLiteral("findInPage"));
    find_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    addAction(find_);
    connect(find_, &QAction::triggered, this, &HelpViewer::openFindBar);
    auto *next = new QAction(this);
    next->setShortcut(QKeySequence(Qt::Key_F3));
    addAction(next);
    connect(next, &QAction::triggered, this, [this] {
        if (findBar_->isHidden())
            openFindBar();
        else
            findNext();
    });
    auto *previous = new QAction(this);
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    addAction(previous);
    connect(previous, &QAction::triggered, this, [this] {
        if (findBar_->isHidden())
            openFindBar();
        else
            findPrevious();
    });

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(home_, &QAction::triggered, browser_, &QTextBrowser::home);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::followLink);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpViewer::updateTitle);

    setWindowIcon(programIcon());
    setWindowTitle(helpViewerTitle());
    resize(720, 640);
}

QWidget *HelpViewer::buildFindBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("findBar"));
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(6, 4, 6, 4);
    auto *label = new QLabel(QCoreApplication::translate("HelpViewer", "Fi&nd:"), bar);
    findField_ = new QLineEdit(bar);
    findField_->setObjectName(QStringLiteral("findField"));
    findField_->setAccessibleName(QStringLiteral("Find"));
    findField_->setClearButtonEnabled(true);
    findField_->installEventFilter(this);
    label->setBuddy(findField_);
    auto *previous = new QToolButton(bar);
    previous->setText(QCoreApplication::translate("HelpViewer", "&Previous"));
    previous->setToolTip(QCoreApplication::translate("HelpViewer", "Finds the text before this place  (Shift+F3)"));
    auto *next = new QToolButton(bar);
    next->setText(QCoreApplication::translate("HelpViewer", "N&ext"));
    next->setToolTip(QCoreApplication::translate("HelpViewer", "Finds the text after this place  (F3)"));
    auto *done = new QToolButton(bar);
    done->setText(QCoreApplication::translate("HelpViewer", "Close"));
    done->setAccessibleName(QStringLiteral("Close the find bar"));
    done->setToolTip(QCoreApplication::translate("HelpViewer", "Closes the find bar  (Escape)"));
    findStatus_ = new QLabel(bar);
    findStatus_->setObjectName(QStringLiteral("findStatus"));
    row->addWidget(label);
    row->addWidget(findField_, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(findStatus_);
    row->addWidget(done);
    connect(previous, &QToolButton::clicked, this, &HelpViewer::findPrevious);
    connect(next, &QToolButton::clicked, this, &HelpViewer::findNext);
    connect(done, &QToolButton::clicked, this, &HelpViewer::closeFindBar);
    connect(findField_, &QLineEdit::returnPressed, this, &HelpViewer::findNext);
    // Typing finds as it goes, from where the last match began.
    connect(findField_, &QLineEdit::textEdited, this, [this] { findText(false, true); });
    bar->hide();
    return bar;
}

void HelpViewer::openFindBar()
{
    findBar_->show();
    findField_->setFocus(Qt::ShortcutFocusReason);
    findField_->selectAll();
}

void HelpViewer::closeFindBar()
{
    findBar_->hide();
    findStatus_->clear();
    browser_->setFocus(Qt::OtherFocusReason);
}

bool HelpViewer::findNext()
{
    return findText(false, false);
}

bool HelpViewer::findPrevious()
{
    return findText(true, false);
}

bool HelpViewer::findText(bool backward, bool fromSelectionStart)
{
    const QString text = findField_->text();
    if (text.isEmpty()) {
        findStatus_->clear();
        return false;
    }
    QTextCursor cursor = browser_->textCursor();
    if (fromSelectionStart) {
        cursor.setPosition(cursor.selectionStart());
        browser_->setTextCursor(cursor);
    }
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = browser_->find(text, flags);
    if (!found) {
        // Round the end of the page (or its start) and look once more.
        QTextCursor round(browser_->document());
        round.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        const QTextCursor before = browser_->textCursor();
        browser_->setTextCursor(round);
        found = browser_->find(text, flags);
        if (!found)
            browser_->setTextCursor(before);
    }
    findStatus_->setText(found ? QString() : QCoreApplication::translate("HelpViewer", HelpViewerNotFound));
    return found;
}

bool HelpViewer::eventFilter(QObject *watched, QEvent *event)
{
    // In the find field Escape closes the bar, not the window.
    if (watched == findField_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                closeFindBar();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void HelpViewer::openFile(const QString &path)
{
    const QFileInfo info(path);
    shownPath_ = info.absoluteFilePath();
    if (!info.isFile() || !info.isReadable()) {
        browser_->setHtml(QCoreApplication::translate("HelpViewer", "<h1>Help not found</h1><p>The help file <code>%1</code> "
                                         "could not be opened.</p>")
                              .arg(path.toHtmlEscaped()));
        updateTitle();
        return;
    }
    // The help file is HTML whatever its name ends with.
    browser_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()), QTextDocument::HtmlResource);
}

void HelpViewer::present(const QString &path)
{
    if (QFileInfo(path).absoluteFilePath() != shownPath_)
        openFile(path);
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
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
    setWindowTitle(title.isEmpty() ? helpViewerTitle() : title);
}

} // namespace quillet
