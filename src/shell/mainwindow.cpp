// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The main window.
#include "mainwindow.h"

#include "appstate.h"
#include "menus.h"
#include "modifiedmark.h"
#include "preview.h"
#include "recentdialog.h"
#include "programicon.h"
#include "toolbar.h"
#include "builder/tagbuilder.h"
#include "customtags/customtags.h"
#include "documents/recovery/closedstore.h"
#include "documents/window/documentwindow.h"
#include "documents/files/fileops.h"
#include "documents/window/htmlchecker.h"
#include "documents/window/htmledit.h"
#include "documents/files/fileio.h"
#include "documents/text/lineindex.h"
#include "documents/recovery/recoverydialog.h"
#include "documents/recovery/recoveryjournal.h"
#include "documents/text/textload.h"
#include "platform/twips.h"
#include "settings/displaysettings.h"
#include "settings/optionsdialog.h"
#include "settings/writereport.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDir>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace quillet {

MainWindow::MainWindow(AppState &state, std::unique_ptr<FileDialogs> dialogs)
    : state_(state), dialogs_(std::move(dialogs))
{
    if (!dialogs_)
        dialogs_ = std::make_unique<SystemFileDialogs>();
    setWindowTitle(QString::fromUtf8(AppTitle));
    setWindowIcon(programIcon());
    setAcceptDrops(true);

    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new ToolbarBox([this](const QString &text) { ShowStatus(text); },
                              [this](Command command) { run(command); }, central);
    mdiArea_ = new QMdiArea(central);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setBackground(Qt::white);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->viewport()->setMouseTracking(true);
    mdiArea_->viewport()->installEventFilter(this);
    layout->addWidget(toolbar_);
    layout->addWidget(mdiArea_, 1);
    setCentralWidget(central);

    statBar_ = new QStatusBar(this);
    statBar_->setObjectName(QStringLiteral("StatBar"));
    statBar_->setSizeGripEnabled(false);
    statusLabel_ = new QLabel(defaultStatusText(), statBar_);
    statusLabel_->setObjectName(QStringLiteral("StatText"));
    statBar_->addWidget(statusLabel_, 1);
    setStatusBar(statBar_);
    fitStatusBar();

    const auto handler = [this](Command command) { run(command); };
    mainMenus_ = buildMenus(mainMenuTable(), this, handler);
    documentMenus_ = buildMenus(documentMenuTable(), this, handler);
    for (QMenu *menu : documentMenus_)
        if (menu->objectName() == QLatin1String("mnuWindow"))
            windowMenu_ = menu;
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::updateWindowMenu);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::updateMenus);
    connect(mdiArea_, &QMdiArea::subWindowActivated, this, &MainWindow::scheduleReadout);
    keyActions_ = buildKeyActions(extraKeyTable(), this, handler);
    preview_ = std::make_unique<BrowserPreview>();
    // The end of the session is a close request too; Qt sends no close event for it.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        const bool mayAsk = manager.allowsInteraction();
        const bool end = sessionMayEnd(mayAsk);
        if (mayAsk)
            manager.release();
        if (!end)
            manager.cancel();
    });

    files_ = std::make_unique<FileCommands>(*this, state_.display, *dialogs_);
    files_->fileUsed = [this](const QString &path) { recent_.add(path); };
    builder_ = std::make_unique<TagBuilder>(*this, state_.settings, state_.builder);
    customTags_ = std::make_unique<CustomTags>(*this, state_.settings, state_.customTags);

    showingDocumentMenus_ = true;
    updateMenus();

    // The restored geometry; the window itself opens maximized.
    setGeometry(QRect(twipsPoint(1500, 1680), twipsSize(10155, 4755)));

    LoadDisplaySettings(state_.display, state_.settings);
    ApplyBarSettings();
    lineNumbers_ = state_.settings.ReadSetting(LineNumbersKey);
    checkHtml_ = state_.settings.ReadSetting(CheckHtmlKey);
    toolbar_->button(QStringLiteral("linenumbers"))->setOn(lineNumbers_);
}

MainWindow::~MainWindow()
{
    // Ending here without the quit question keeps the recovery files: the journal goes first,
    // so that closing the windows below does not remove them, nor keep them as closed.
    closed_.reset();
    recovery_.reset();
    // Document windows go before the commands they point at.
    mdiArea_->closeAllSubWindows();
    for (QMdiSubWindow *sub : mdiArea_->subWindowList())
        delete sub;
}

void MainWindow::ShowStatus(const QString &text)
{
    statusLabel_->setText(text);
}

QString MainWindow::statusText() const
{
    return statusLabel_->text();
}

bool MainWindow::ConfirmQuit()
{
    QMessageBox box(QMessageBox::Critical,
                    QCoreApplication::translate("MainWindow", "Quit %1").arg(QLatin1String(AppTitle)),
                    QCoreApplication::translate("MainWindow", "Do you want to quit ?"), QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    // The window system draws the title in a bold, often larger font, beside the frame's icon and
    // buttons; a box only as wide as its question would show the title cut short.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    const QFontMetrics title(titleFont);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(title.horizontalAdvance(box.windowTitle()) + 6 * title.height(), 0),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (box.exec() != QMessageBox::Yes)
        return false;
    QList<DocumentWindow *> docs;
    for (QMdiSubWindow *sub : mdiArea_->subWindowList(QMdiArea::CreationOrder))
        if (DocumentWindow *doc = documentOf(sub))
            docs << doc;
    // A window whose text is on no disk is kept at once, or the user says it may be lost;
    // a No leaves every window as it was.
    QStringList keptNow;
    for (auto it = docs.begin(); it != docs.end();) {
        DocumentWindow *doc = *it;
        if (!recovery_ || !closed_ || !holdsUnsaved(doc) || recovery_->failure(doc).isEmpty()) {
            ++it;
            continue;
        }
        const QStringList before = closed_->entries();
        if (!keepClosed(doc) && !mayLose(doc, true)) {
            // The windows stay open: what was kept of them goes again.
            for (const QString &entry : std::as_const(keptNow))
                closed_->drop(entry);
            return false;
        }
        for (const QString &entry : closed_->entries())
            if (!before.contains(entry))
                keptNow << entry;
        it = docs.erase(it);
    }
    // The unsaved text of every window is kept, to be reopened in a later run; each recovery
    // file goes once its text is in the closed documents.
    for (DocumentWindow *doc : std::as_const(docs))
        keepClosed(doc);
    if (closed_)
        closed_->waitForWrites();
    quitting_ = true;
    emit quitConfirmed();
    QCoreApplication::exit(0);
    return true;
}

bool MainWindow::sessionMayEnd(bool mayAsk)
{
    // Without leave to ask, the session ends the program anyway; the recovery files stay.
    if (quitting_ || !mayAsk)
        return true;
    return ConfirmQuit();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    if (quitting_ || ConfirmQuit())
        e->accept();
    else
        e->ignore();
}

bool MainWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == mdiArea_->viewport() && e->type() == QEvent::MouseMove)
        ShowStatus(defaultStatusText());
    if (e->type() == QEvent::Close && !quitting_)
        if (auto *doc = qobject_cast<DocumentWindow *>(watched))
            if (!keepClosed(doc) && !mayLose(doc, false)) {
                e->ignore();
                return true;
            }
    return QMainWindow::eventFilter(watched, e);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *e)
{
    QStringList paths;
    for (const QUrl &url : e->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    openFiles(paths);
    e->acceptProposedAction();
}

void MainWindow::startRecovery(const QString &dir)
{
    if (recovery_)
        return;
    const QString journalDir = dir.isEmpty() ? RecoveryJournal::defaultDir() : dir;
    recovery_ = std::make_unique<RecoveryJournal>(journalDir);
    closed_ = std::make_unique<ClosedStore>(ClosedStore::dirBeside(journalDir));
    // Saves that rewrite a file in place keep their new text beside the journal's.
    setInPlaceCopyDir(recovery_->store().baseDir());
    connect(this, &MainWindow::quitConfirmed, recovery_.get(), &RecoveryJournal::discardAll);
    // A window whose unsaved text cannot be written says so at once, and why.
    connect(recovery_.get(), &RecoveryJournal::notKept, this, [](DocumentWindow *doc, const QString &why) {
        doc->setWarning(QCoreApplication::translate("MainWindow", "The unsaved text of \"%1\" cannot be kept on disk for recovery (%2). "
                                       "Save it where there is room; closing this window or quitting asks "
                                       "before that text is lost.")
                            .arg(doc->windowTitle(), why));
    });
    connect(recovery_.get(), &RecoveryJournal::kept, this, [](DocumentWindow *doc) { doc->setWarning({}); });
    for (QMdiSubWindow *sub : mdiArea_->subWindowList())
        recovery_->watch(documentOf(sub));
    // The ended runs' files are checked while the window answers; the question comes after.
    QTimer::singleShot(0, this, [this] { offerRecoveryLater(*this, state_.display, *recovery_); });
}

void MainWindow::openFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        files_->LoadDocument(path);
}

void MainWindow::openCommandLineFiles(const QStringList &paths)
{
    for (const QString &path : paths)
        files_->openCommandLineFile(path);
}

void MainWindow::fitStatusBar()
{
    // 315 twips at the default font; taller when a larger font would cut the text.
    statBar_->setFixedHeight(std::max(twips(315), statusLabel_->sizeHint().height() + 4));
}

void MainWindow::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::FontChange && statBar_)
        fitStatusBar();
}

void MainWindow::comeToFront()
{
    if (isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

QList<QMenu *> MainWindow::shownMenus() const
{
    return showingDocumentMenus_ ? documentMenus_ : mainMenus_;
}

QMenu *MainWindow::htmlEditingMenu() const
{
    for (QMenu *menu : documentMenus_)
        if (menu->objectName() == QLatin1String("mnuHTMLediting"))
            return menu;
    return nullptr;
}

void MainWindow::updateMenus()
{
    const bool document = activeDocument(*this) != nullptr;
    if (document == showingDocumentMenus_)
        return;
    showingDocumentMenus_ = document;
    QMenuBar *bar = menuBar();
    bar->clear();
    for (QMenu *menu : document ? documentMenus_ : mainMenus_)
        bar->addMenu(menu);
    toolbar_->useMenuBar(document);
}

void MainWindow::updateWindowMenu()
{
    qDeleteAll(windowListActions_);
    windowListActions_.clear();
    const QList<QMdiSubWindow *> windows = mdiArea_->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    windowListActions_ << windowMenu_->addSeparator();
    QMdiSubWindow *active = activeChild();
    for (QMdiSubWindow *sub : windows) {
        // A caption is a file path, which may hold "&"; it is shown as it is, not as an
        // access key.
        QString caption = sub->windowTitle();
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        QAction *action = windowMenu_->addAction(caption);
        action->setIcon(sub->windowIcon());
        action->setCheckable(true);
        action->setChecked(sub == active);
        // A menu draws an entry's icon where its check mark would go: the active window's
        // entry shows the mark (its own title bar shows its icon).
        action->setIconVisibleInMenu(sub != active);
        connect(action, &QAction::triggered, this, [this, sub] { mdiArea_->setActiveSubWindow(sub); });
        windowListActions_ << action;
    }
}

void MainWindow::wireDocument(DocumentWindow *doc)
{
    doc->setHost(this);
    if (doc->keyActions().isEmpty())
        addDocumentKeys(*doc);
    if (recovery_)
        recovery_->watch(doc);
    showModifiedInIcon(doc);
    doc->installEventFilter(this);
    connect(doc->txtEdit, &HtmlEdit::popupRequested, this, [this](const QPoint &pos) {
        if (QMenu *menu = htmlEditingMenu())
            menu->exec(pos);
    });
    doc->txtEdit->setLineNumbersShown(lineNumbers_);
    doc->htmlChecker()->setEnabled(checkHtml_);
    connect(doc->htmlChecker(), &HtmlChecker::problemsChanged, this, &MainWindow::scheduleReadout);
    // The readout follows the caret, the lines, a save or a load; always after the event.
    connect(doc->txtEdit, &QPlainTextEdit::cursorPositionChanged, this, &MainWindow::scheduleReadout);
    connect(doc->txtEdit, &QPlainTextEdit::blockCountChanged, this, &MainWindow::scheduleReadout);
    connect(doc->txtEdit, &QPlainTextEdit::modificationChanged, this, &MainWindow::scheduleReadout);
    connect(doc, &QWidget::windowTitleChanged, this, &MainWindow::scheduleReadout);
    connect(&LineIndex::of(doc->txtEdit->document()), &LineIndex::lineEndsChanged, this,
            &MainWindow::scheduleReadout);
    scheduleReadout();
}

void MainWindow::scheduleReadout()
{
    if (readoutPending_)
        return;
    readoutPending_ = true;
    QTimer::singleShot(0, this, [this] {
        readoutPending_ = false;
        toolbar_->setReadout(readoutText());
    });
}

QString MainWindow::readoutText() const
{
    DocumentWindow *doc = activeDocument(*this);
    if (!doc)
        return QString();
    const QTextCursor cursor = doc->txtEdit->textCursor();
    LineIndex &index = LineIndex::of(doc->txtEdit->document());
    QString text = QCoreApplication::translate("MainWindow", "Ln %1, Col %2    %3")
                       .arg(index.fileLine(cursor.block()))
                       .arg(index.column(cursor))
                       .arg(encodingName(doc->encoding));
    // A large document's line ends follow once they have been walked.
    const QString lineEnd = index.lineEndName();
    if (!lineEnd.isEmpty())
        text += QStringLiteral("    ") + lineEnd;
    if (const int problems = doc->htmlChecker()->problemCount())
        text += QStringLiteral("    ") + (problems == 1 ? QCoreApplication::translate("MainWindow", "1 problem")
                                                        : QCoreApplication::translate("MainWindow", "%1 problems").arg(problems));
    return text;
}

void MainWindow::switchView(bool &choice, const SettingKey<bool> &key,
                            const std::function<void(DocumentWindow &, bool)> &apply)
{
    choice = !choice;
    state_.settings.WriteSetting(key, choice);
    for (QMdiSubWindow *sub : mdiArea_->subWindowList())
        if (DocumentWindow *doc = documentOf(sub))
            apply(*doc, choice);
    if (state_.settings.LastWriteResult == 0)
        ShowSettingsWriteError(this);
}

void MainWindow::toggleLineNumbers()
{
    // The button shows the new state before a failed write is told.
    toolbar_->button(QStringLiteral("linenumbers"))->setOn(!lineNumbers_);
    switchView(lineNumbers_, LineNumbersKey, [](DocumentWindow &doc, bool on) { doc.txtEdit->setLineNumbersShown(on); });
}

void MainWindow::toggleHtmlCheck()
{
    switchView(checkHtml_, CheckHtmlKey, [](DocumentWindow &doc, bool on) { doc.htmlChecker()->setEnabled(on); });
}

void MainWindow::previewInBrowser(DocumentWindow &doc)
{
    const std::optional<QString> path = preview_->fileFor(doc);
    if (!path) {
        QMessageBox::warning(this, QString::fromUtf8(AppTitle),
                             QCoreApplication::translate("MainWindow", "The text of \"%1\" could not be written to a file for the web "
                                            "browser, so it cannot be shown. The document stays as it is.")
                                 .arg(doc.windowTitle()));
        return;
    }
    if (!BrowserPreview::openInBrowser(*path))
        QMessageBox::warning(this, QString::fromUtf8(AppTitle),
                             QCoreApplication::translate("MainWindow", "The web browser could not be started, so \"%1\" cannot be "
                                            "shown.")
                                 .arg(QDir::toNativeSeparators(*path)));
}

void MainWindow::newDocument()
{
    NewDocumentWindow(*this, state_.display);
}

bool MainWindow::holdsUnsaved(const DocumentWindow *doc)
{
    const QTextDocument *text = doc->txtEdit->document();
    // A text that is not its file's, closed while it goes in, is unsaved all the same.
    if (const DocumentLoad *load = DocumentLoad::of(text))
        return load->modifiedAtEnd();
    // Text that equals its file, or an untitled window left empty, holds nothing to lose.
    return text->isModified() && !(isUntitled(doc->windowTitle()) && text->isEmpty());
}

bool MainWindow::mayLose(DocumentWindow *doc, bool quitting)
{
    const QString why = recovery_ ? recovery_->failure(doc) : QString();
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(AppTitle),
                    QCoreApplication::translate("MainWindow", "The unsaved text of \"%1\" cannot be kept on disk (%2).\n\n"
                                   "Yes %3 and loses that text; No keeps the window open, so that it "
                                   "can be saved.")
                        .arg(doc->windowTitle(), why.isEmpty() ? QCoreApplication::translate("MainWindow", "no room for it") : why,
                             quitting ? QCoreApplication::translate("MainWindow", "quits") : QCoreApplication::translate("MainWindow", "closes the window")),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool MainWindow::keepClosed(DocumentWindow *doc)
{
    if (!closed_ || !holdsUnsaved(doc))
        return true;
    const QString caption = doc->windowTitle();
    // An entry of the store this window was reopened from and that still holds its text.
    const QString replaces = doc->property("quilletClosedEntry").toString();
    const bool unwritten = recovery_ && !recovery_->failure(doc).isEmpty();
    const QString path = closed_->newEntryPath();
    if (path.isEmpty()) {
        // No store to keep it in: the recovery file stays for the next start, where there is one.
        if (!replaces.isEmpty())
            return true;
        if (!recovery_ || unwritten)
            return false;
        recovery_->writeNow(doc);
        recovery_->waitForWrites();
        return recovery_->keepFile(doc) != nullptr && recovery_->failure(doc).isEmpty();
    }
    const FileStamp stamp = doc->fileStamp.path == caption ? doc->fileStamp : FileStamp();
    // The journal's copy, when it is up to date, moves over at once: a big document is not
    // written a second time, and the text is on the disk all along.
    if (recovery_ && recovery_->moveCurrentTo(doc, path)) {
        closed_->keepStamp(path, stamp);
        closed_->drop(replaces);
        closed_->settle(path);
        return true;
    }
    RecoveryRecord record;
    record.caption = caption;
    record.time = QDateTime::currentDateTimeUtc();
    record.encoding = doc->encoding;
    // Closed while it goes in: the whole text, from what it is put in from.
    const DocumentLoad *load = DocumentLoad::of(doc->txtEdit->document());
    const std::optional<QString> text = load ? load->wholeText() : doc->text();
    if (!text) {
        // What it is put in from cannot be read whole now: its recovery file, the only copy of
        // the whole text, stays for the next start.
        return recovery_ && !unwritten && recovery_->keepFile(doc) != nullptr;
    }
    record.text = *text;
    if (unwritten) {
        // Its text is on no disk: the window waits for the entry, and asks when there is none.
        if (!closed_->write(path, record))
            return false;
        closed_->keepStamp(path, stamp);
        closed_->drop(replaces);
        closed_->settle(path);
        return true;
    }
    // Otherwise the text is taken now and written while the program goes on; the recovery
    // file stays until the entry is complete on the disk.
    std::function<void()> release = recovery_ ? recovery_->keepFile(doc) : std::function<void()>();
    closed_->writeLater(
        path, std::move(record), stamp,
        [release](bool written) {
            if (written && release)
                release();
        },
        replaces);
    return true;
}

DocumentWindow *MainWindow::reopenClosed()
{
    if (!closed_)
        return nullptr;
    // The entry moves into the journal's folder and becomes the new window's recovery file:
    // it is on the disk all along.
    const QString claim = recovery_ ? recovery_->newFilePath() : QString();
    std::optional<ClosedDocument> taken = closed_->takeNewest(claim, true, true);
    if (!taken)
        return nullptr;
    // Moved there, its text is read from there a slice at a time as it goes in.
    std::unique_ptr<RecoveryTextReader> reader;
    if (taken->textAtMovedTo) {
        reader = std::make_unique<RecoveryTextReader>(taken->movedTo);
        // Nothing to read (or too much): what the file says of itself is all there is.
        taken->record = reader->head().record;
        if (reader->head().state == RecoveryState::Unreadable) {
            reader.reset();
            taken->intact = false;
        }
    }
    const RecoveryRecord *record = &taken->record;
    DocumentWindow *doc = NewDocumentWindow(*this, state_.display);
    doc->encoding = record->encoding;
    doc->setWindowTitle(record->caption);
    // Save File still knows whether another program changed the file since it was closed.
    if (taken->stamp.path == record->caption)
        doc->fileStamp = taken->stamp;
    // The text goes in as a file's does. It is not what its file holds (or it has no file):
    // once whole it is unsaved, and journaled again.
    if (reader) {
        // The journal takes the entry over at once; whether it holds the whole text is known
        // once it is read.
        recovery_->adoptAsRead(doc, taken->movedTo, std::move(reader), [doc](const RecoveryRead &read) {
            // A copy that proved damaged has the caption and encoding of its header alone.
            doc->encoding = read.record.encoding;
            doc->setWindowTitle(read.record.caption);
        });
        return doc;
    }
    doc->loadText(record->text, true);
    if (!taken->movedTo.isEmpty()) {
        recovery_->adopt(doc, taken->movedTo, taken->intact);
        if (!taken->intact && recovery_->holdsCurrent(doc))
            QFile::remove(taken->movedTo);
        return doc;
    }
    // The entry could not be moved: it stays in the store until the journal holds the text,
    // or until the window is saved or kept again.
    if (recovery_) {
        recovery_->writeNow(doc);
        recovery_->waitForWrites();
    }
    if (recovery_ && recovery_->holdsCurrent(doc)) {
        closed_->drop(taken->keptAt);
        return doc;
    }
    doc->setProperty("quilletClosedEntry", taken->keptAt);
    connect(doc->txtEdit->document(), &QTextDocument::modificationChanged, this, [this, doc](bool modified) {
        const QString entry = doc->property("quilletClosedEntry").toString();
        if (modified || entry.isEmpty() || !closed_)
            return;
        doc->setProperty("quilletClosedEntry", QVariant());
        closed_->drop(entry);
    });
    return doc;
}

DocumentWindow *MainWindow::showRecentDocuments()
{
    RecentDialog dialog(recent_.paths(), this);
    if (dialog.exec() != QDialog::Accepted || dialog.chosenPath().isEmpty())
        return nullptr;
    return files_->LoadDocument(dialog.chosenPath());
}

void MainWindow::ApplyBarSettings()
{
    if (const auto shown = switchValue(state_.display.ToolbarSetting))
        toolbar_->setVisible(*shown);
    if (const auto shown = switchValue(state_.display.StatusBarSetting))
        statBar_->setVisible(*shown);
}

void MainWindow::ShowOptions(bool fromDocument)
{
    DocumentWindow *doc = fromDocument ? activeDocument(*this) : nullptr;
    {
        // A document opened now would take the text box's own font while "Text Bold" is missing.
        ShownDisplay shown;
        shown.bold = doc ? doc->txtEdit->font().bold() : QApplication::font("QPlainTextEdit").bold();
        shown.toolbar = !toolbar_->isHidden();
        shown.statusBar = !statBar_->isHidden();
        OptionsDialog dialog(state_.settings, state_.display, this, shown);
        dialog.applyBars = [this] { ApplyBarSettings(); };
        if (dialog.exec() == OptionsDialog::CancelledResult)
            state_.builder.DialogCancelled = 1;
    }
    ApplyBarSettings();
    if (doc)
        ApplyFontSettings(*doc, state_.display);
}

void MainWindow::run(Command command)
{
    const CommandItem *row = commandItem(command);
    if (!row)
        return;
    DocumentWindow *doc = activeDocument(*this);
    if (row->needsDocument && !doc)
        return;
    // A command that reads or changes the text waits until a load under way is whole.
    if (doc && needsWholeText(command))
        finishLoad(doc->txtEdit->document());
    row->run(CommandCall{*this, doc, *row});
}

} // namespace quillet
