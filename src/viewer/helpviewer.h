// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer window: an HTML help file in a text browser with Back, Forward and Home.
#pragma once

#include <QMainWindow>
#include <QUrl>

class QAction;
class QTextBrowser;

namespace quillet {

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the file; a file that cannot be read shows a page that says so.
    void openFile(const QString &path);

    QTextBrowser *browser() const { return browser_; }
    QAction *backAction() const { return back_; }
    QAction *forwardAction() const { return forward_; }
    QAction *homeAction() const { return home_; }

private:
    void updateTitle();
    void followLink(const QUrl &url);

    QTextBrowser *browser_ = nullptr;
    QAction *back_ = nullptr;
    QAction *forward_ = nullptr;
    QAction *home_ = nullptr;
};

inline const char *const HelpViewerTitle = "HTML Quillet Help";

} // namespace quillet
