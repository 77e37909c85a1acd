// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The file-opening reference: a bare QPlainTextEdit (word wrap on, its default) in a
// QMainWindow, given the whole text of the file named on the command line with setPlainText.
// Ctrl+= zooms in (zoomIn) and Ctrl+Shift+L sets a left viewport margin of 40 pixels and back,
// as the editor's line numbers take one: the bare component's cost of a font and a width change.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QShortcut>

namespace {

class Edit : public QPlainTextEdit {
public:
    void toggleMargin()
    {
        margin_ = margin_ ? 0 : 40;
        setViewportMargins(margin_, 0, 0, 0);
    }

private:
    int margin_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("reference"));
    // The editor's main window has this restored geometry (1500, 1680, 10155 x 4755 twips);
    // without a window manager it is also the size shown.
    window.setGeometry(100, 112, 677, 317);
    auto *edit = new Edit;
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    window.setCentralWidget(edit);
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[argc - 1]));
        if (file.open(QIODevice::ReadOnly))
            edit->setPlainText(QString::fromUtf8(file.readAll()));
    }
    auto *zoom = new QShortcut(QKeySequence(QStringLiteral("Ctrl+=")), &window);
    QObject::connect(zoom, &QShortcut::activated, edit, [edit] { edit->zoomIn(1); });
    auto *margin = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+L")), &window);
    QObject::connect(margin, &QShortcut::activated, edit, [edit] { edit->toggleMargin(); });
    window.showMaximized();
    return app.exec();
}
