// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The start-up reference: a bare Qt program that shows one empty QMainWindow, maximized as the
// editor's main window is.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    // The editor's main window has this restored geometry (1500, 1680, 10155 x 4755 twips);
    // without a window manager it is also the size shown.
    window.setGeometry(100, 112, 677, 317);
    window.showMaximized();
    return app.exec();
}
