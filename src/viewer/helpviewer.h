// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer window: an HTML help file in a text browser with Back, Forward and Home, a
// find bar below the page (Ctrl+F), and Escape, Ctrl+W or Ctrl+Q to close it.
#pragma once

#include "platform/appinfo.h"

#include <QMainWindow>
#include <QUrl>

class QAction;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QToolButton;

namespace quillet {

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the file; a file that cannot be read shows a page that says so.
    void openFile(const QString &path);
    // Shows the file unless it is the one shown already (so the page the reader has reached
    // stays), then brings the window to the front.
    void present(const QString &path);

    QTextBrowser *browser() const { return browser_; }
    QAction *backAction() const { return back_; }
    QAction *forwardAction() const { return forward_; }
    QAction *homeAction() const { return home_; }
    QAction *closeAction() const { return close_; }
    QAction *findAction() const { return find_; }
    QWidget *findBar() const { return findBar_; }
    QLineEdit *findField() const { return findField_; }
    QLabel *findStatus() const { return findStatus_; }

public slots:
    void openFindBar();
    void closeFindBar();
    // Finds the find field's text after (or before) the selection, going round the page's end;
    // returns whether it was found.
    bool findNext();
    bool findPrevious();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateTitle();
    void followLink(const QUrl &url);
    QWidget *buildFindBar();
    bool findText(bool backward, bool fromSelectionStart);

    QTextBrowser *browser_ = nullptr;
    QAction *back_ = nullptr;
    QAction *forward_ = nullptr;
    QAction *home_ = nullptr;
    QAction *close_ = nullptr;
    QAction *find_ = nullptr;
    QWidget *findBar_ = nullptr;
    QLineEdit *findField_ = nullptr;
    QLabel *findStatus_ = nullptr;
    QString shownPath_;
};

// The viewer's caption while no page is shown: "HTML Quillet Help".
QString helpViewerTitle();
inline const char *const HelpViewerNotFound = QT_TRANSLATE_NOOP("HelpViewer", "Not found");

} // namespace quillet
