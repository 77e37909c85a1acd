// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The file-opening reference: a bare QPlainTextEdit (word wrap on, its default) in a
// QMainWindow, given the whole text of the file named on the command line with setPlainText.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    // The editor's main window has this restored geometry (1500, 1680, 10155 x 4755 twips);
    // without a window manager it is also the size shown.
    window.setGeometry(100, 112, 677, 317);
    auto *edit = new QPlainTextEdit;
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    window.setCentralWidget(edit);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[argc - 1]));
        if (file.open(QIODevice::ReadOnly))
            edit->setPlainText(QString::fromUtf8(file.readAll()));
    }
    window.showMaximized();
    return app.exec();
}
