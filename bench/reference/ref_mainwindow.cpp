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
    window.showMaximized();
    return app.exec();
}
