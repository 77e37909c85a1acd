// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// quillet-help FILE: shows an HTML help file in a window of its own.
#include "helpviewer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet-help"));
    QApplication::setApplicationDisplayName(QStringLiteral("HTML Quillet Help"));
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
    QApplication::setDesktopFileName(QStringLiteral("quillet"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("quillet")));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows the help file of HTML Quillet."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The help file to show."),
                                 QStringLiteral("FILE"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    quillet::HelpViewer viewer;
    viewer.openFile(files.first());
    viewer.show();
    return app.exec();
}
