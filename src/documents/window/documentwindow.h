// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document window: one HTML document in its text box txtEdit. Its caption is the only
// record of its file: "Untitled", or the file's full path. It has no menus of its own; the
// main window shows the document menu bar while a document window is active.
#pragma once

#include "documents/files/filestamp.h"
#include "platform/textcodec.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMdiSubWindow;
class QProgressBar;

namespace quillet {

class FindBar;
class HtmlChecker;
class HtmlEdit;
class HtmlHighlighter;
class MdiHost;
struct DisplaySettings;

// The state of a window's own open and save dialog.
struct FileDialogState {
    QString title;
    QString filter;
    QString defaultSuffix;
    QString fileName;
    // The folder the dialog starts in while no name is chosen in it (empty: the working folder).
    QString folder;
};

class DocumentWindow : public QWidget {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);

    HtmlEdit *txtEdit = nullptr;
    FileDialogState fileDialog; // the common dialog CMDialog1
    TextEncoding encoding = TextEncoding::Utf8;
    // What was last loaded from or saved to the file named in the caption.
    FileStamp fileStamp;

    // The whole text, every line with its own line end.
    QString text() const;
    // Replaces the whole text, keeping every line's line end for the save.
    void setText(const QString &text);
    // The same in steps between events for a big text (see DocumentLoad): a file's bytes,
    // decoded as they go in (encoding follows them), or a text; whenWhole runs once the text is
    // whole (before these return for a small one). A load that takes longer than half a
    // second shows its progress at the bottom of the window. modifiedAtEnd: the text is not
    // its file's, and counts as modified once it is whole.
    void loadBytes(const QByteArray &bytes, std::function<void()> whenWhole = {});
    void loadText(const QString &text, bool modifiedAtEnd, std::function<void()> whenWhole = {});
    // The same for a text that comes from source as it is read.
    void loadFrom(std::unique_ptr<TextSource> source, bool modifiedAtEnd, std::function<void()> whenWhole = {});
    // Whether a load is under way (the text box is read-only meanwhile).
    bool loading() const;

    QMdiSubWindow *subWindow() const;
    // The main window (or a test's host) that this window is a child window of; it gives the
    // other document windows.
    void setHost(MdiHost *host) { host_ = host; }
    HtmlHighlighter *highlighter() const { return highlighter_; }
    // The check of the text's HTML (off until the main window switches it on).
    HtmlChecker *htmlChecker() const { return checker_; }

    // The find bar below the text box; nullptr until it is first asked for.
    FindBar *findBar() const { return findBar_; }
    // The window's own keys (find, replace, go to line), which no menu claims: actions of this
    // window that work wherever the focus is inside it. The main window gives them.
    void addKeyAction(QAction *action);
    QList<QAction *> keyActions() const { return keyActions_; }
    // Moves the caret to the start of file line line (from 1); false when there is none.
    bool goToFileLine(int line);

    // A warning shown inside the window, below the text box, until it is set empty; the text
    // box gives it the room it takes.
    void setWarning(const QString &text);
    QLabel *warning() const { return warning_; }

public slots:
    // The find bar with the search field, with the replace field.
    virtual void openFindBar();
    void openReplaceBar();
    // The next and previous match from the caret.
    void findNext();
    void findPrevious();
    // Asks for a file line number and moves the caret there.
    virtual void goToLine();

    // The design size of the inner area; the window arrangements and Qt's own placement use it.
    QSize sizeHint() const override;

protected:
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;

private:
    void updateHighlighter();
    void watchLoad(class DocumentLoad *load, bool setsEncoding, std::function<void()> whenWhole);
    FindBar *ensureFindBar();
    void layoutChildren(QSize size);
    HtmlHighlighter *highlighter_ = nullptr;
    HtmlChecker *checker_ = nullptr;
    MdiHost *host_ = nullptr;
    FindBar *findBar_ = nullptr;
    QProgressBar *loadBar_ = nullptr;
    QLabel *warning_ = nullptr;
    QList<QAction *> keyActions_;
};

// The document window of child, or nullptr when child is no document window.
DocumentWindow *documentOf(QMdiSubWindow *child);
// The active document: the document window that is the active child window now.
DocumentWindow *activeDocument(const MdiHost &host);

// Sets the font size and boldness of window's txtEdit from the display settings.
void ApplyFontSettings(DocumentWindow &window, const DisplaySettings &display);

// The outer size of a window that a file is loaded into.
QSize loadedWindowSize();

// Gives child its place, and its outer size when one is given, in the normal state. A maximized
// child stays maximized and takes them as the place it is restored to.
void placeChildWindow(QMdiSubWindow *child, const QPoint &topLeft, const QSize &outerSize = QSize());

// A new, empty document window, shown and active at 10, 200 twips, in its design size.
DocumentWindow *NewDocumentWindow(MdiHost &host, const DisplaySettings &display);

// The text of a new page: an HTML5 skeleton with LF line ends.
const QString &newPageText();
// A new document window as NewDocumentWindow gives it ("Untitled", unmodified), holding
// newPageText() with the caret between <title> and </title>.
DocumentWindow *NewPageWindow(MdiHost &host, const DisplaySettings &display);

} // namespace quillet
