// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The main window: the multiple-document frame with the toolbar box along its top, the
// status bar along its bottom, and the document windows between. It shows its own menu bar
// while no document window is active and the document menu bar while one is.
#pragma once

#include "commands.h"
#include "documents/files/fileops.h"
#include "documents/files/recentfiles.h"
#include "documents/window/mdihost.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QStatusBar;

namespace quillet {

struct AppState;
template <typename T>
struct SettingKey;
class ClosedStore;
class CustomTags;
class DocumentWindow;
class FileCommands;
class FileDialogs;
class BrowserPreview;
class RecoveryJournal;
class TagBuilder;
class ToolbarBox;

class MainWindow : public QMainWindow, public MdiHost {
    Q_OBJECT
    // The command registry's handlers do their work through the window's own members.
    friend const std::vector<CommandItem> &commandItems();

public:
    explicit MainWindow(AppState &state, std::unique_ptr<FileDialogs> dialogs = {});
    ~MainWindow() override;

    // MdiHost
    QMdiSubWindow *addChildWindow(QWidget *widget) override;
    QMdiSubWindow *activeChild() const override;
    void sendChildToBack(QMdiSubWindow *child) override;
    QList<QMdiSubWindow *> childWindows() const override;
    QWidget *dialogParent() const override;

    void ShowStatus(const QString &text);
    QString statusText() const;

    // Asks "Do you want to quit ?"; ends the program on Yes. True when the answer was Yes.
    bool ConfirmQuit();

    // Logging off or shutting down: the quit question, when the session lets the program ask.
    // False when the session's end is to be cancelled.
    bool sessionMayEnd(bool mayAsk);

    // Runs a menu, key or toolbar command as its item would: its handler in commandItems().
    void run(Command command);

    // Shows or hides the toolbar box and status bar from the display settings.
    void ApplyBarSettings();

    // Starts the recovery journal in dir (by default the user's data folder) and, once the
    // event loop runs, offers the unsaved documents of runs that ended without the quit question.
    void startRecovery(const QString &dir = QString());
    RecoveryJournal *recovery() const { return recovery_.get(); }
    // The closed documents (beside the recovery journal; none before startRecovery).
    ClosedStore *closedStore() const { return closed_.get(); }
    // Reopens the most recently closed document in a new window (Ctrl+Shift+T); nullptr
    // when there is none.
    DocumentWindow *reopenClosed();

    // Recent Documents (Ctrl+Shift+O): the list of the files last loaded or saved; the one
    // chosen opens as Load File opens it. nullptr when none was chosen or it did not open.
    DocumentWindow *showRecentDocuments();
    RecentFiles &recentFiles() { return recent_; }

    // Opens each file as Load File would; missing ones are skipped silently.
    void openFiles(const QStringList &paths);
    // The files named on the command line; a name where no file exists yet opens an empty
    // window that Save File writes to it.
    void openCommandLineFiles(const QStringList &paths);
    // Brings the window to the front, restored to its maximized or normal state when it was
    // minimized: a program started later handed its files to this one.
    void comeToFront();

    QMdiArea *mdiArea() const { return mdiArea_; }
    ToolbarBox *toolbar() const { return toolbar_; }
    QStatusBar *StatBar() const { return statBar_; }
    FileCommands &fileCommands() const { return *files_; }
    TagBuilder &tagBuilder() const { return *builder_; }
    CustomTags &customTags() const { return *customTags_; }
    // The menus of the bar shown now.
    QList<QMenu *> shownMenus() const;
    const QList<QMenu *> &mainMenus() const { return mainMenus_; }
    const QList<QMenu *> &documentMenus() const { return documentMenus_; }
    // The document menu bar's "&HTML Editing" menu, also the text box's pop-up menu.
    QMenu *htmlEditingMenu() const;
    // The actions of the keys no menu claims (extraKeyTable).
    const QList<QAction *> &keyActions() const { return keyActions_; }

    // Whether document windows show line numbers ([View] Line Numbers, off by default).
    bool lineNumbersShown() const { return lineNumbers_; }
    // Whether the HTML of document windows is checked ([View] Check HTML, on by default).
    bool htmlChecked() const { return checkHtml_; }
    BrowserPreview &preview() const { return *preview_; }
    // The readout's text for the active document now ("" when none is active).
    QString readoutText() const;

signals:
    // The user answered Yes to the quit question; the program ends next.
    void quitConfirmed();

public slots:
    void updateMenus();

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dropEvent(QDropEvent *e) override;

private:
    void fitStatusBar();
    void ShowOptions(bool fromDocument);
    void arrangeIcons();
    // Window, Cascade and Window, Tile: the document windows in the area, each inside it.
    void cascadeDocuments();
    void tileDocuments();
    QRect arrangeArea() const;
    // The document windows that an arrangement moves, each in its normal state now.
    QList<QMdiSubWindow *> arrangedDocuments() const;
    void updateWindowMenu();
    void wireDocument(DocumentWindow *doc);
    void newDocument();
    // Keeps doc's unsaved text in the closed documents as doc closes; false when it could not
    // be kept on the disk at all. Its recovery file goes only once the closed entry is complete.
    bool keepClosed(DocumentWindow *doc);
    // Whether doc holds text that closing it would lose.
    static bool holdsUnsaved(const DocumentWindow *doc);
    // Asks whether doc's unsaved text, which cannot be kept on the disk, may be lost by closing
    // it (or by quitting); true on Yes.
    bool mayLose(DocumentWindow *doc, bool quitting);
    void toggleLineNumbers();
    void toggleHtmlCheck();
    // Switches a [View] choice for every document window: remembered under key, applied by apply.
    void switchView(bool &choice, const SettingKey<bool> &key, const std::function<void(DocumentWindow &, bool)> &apply);
    void previewInBrowser(DocumentWindow &doc);
    void scheduleReadout();

    AppState &state_;
    QMdiArea *mdiArea_ = nullptr;
    ToolbarBox *toolbar_ = nullptr; // the toolbar box Picture1
    QStatusBar *statBar_ = nullptr;
    QLabel *statusLabel_ = nullptr;
    QList<QMenu *> mainMenus_;
    QList<QMenu *> documentMenus_;
    QMenu *windowMenu_ = nullptr;
    QList<QAction *> windowListActions_;
    bool showingDocumentMenus_ = false;
    bool quitting_ = false;
    std::unique_ptr<FileDialogs> dialogs_;
    std::unique_ptr<FileCommands> files_;
    // None until the program sets the user's (see Startup), so that a window of a test
    // writes no list of its own.
    RecentFiles recent_{QString()};
    std::unique_ptr<TagBuilder> builder_;
    std::unique_ptr<CustomTags> customTags_;
    std::unique_ptr<RecoveryJournal> recovery_;
    std::unique_ptr<ClosedStore> closed_;
    std::unique_ptr<BrowserPreview> preview_;
    QList<QAction *> keyActions_;
    bool lineNumbers_ = false;
    bool checkHtml_ = true;
    bool readoutPending_ = false;
};

} // namespace quillet
