// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Entry point: the application object, the command line, the main window.
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/programicon.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

using namespace quillet;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    QApplication::setApplicationDisplayName(QStringLiteral("HTML Quillet"));
    QApplication::setApplicationVersion(QStringLiteral("4.0"));
    QApplication::setOrganizationName(QString());
    QApplication::setWindowIcon(programIcon());
    QApplication::setDesktopFileName(QStringLiteral("quillet"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("HTML Quillet, a desktop HTML editor."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Use FILE as the settings file."),
                                            QStringLiteral("FILE"));
    parser.addOption(settingsOption);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Files to open."),
                                 QStringLiteral("[FILE...]"));
    parser.process(app);

    AppState state;
    state.programDir = QCoreApplication::applicationDirPath();
    state.settings.SettingsPath = resolveSettingsPath(
        state.programDir, parser.value(settingsOption),
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));

    MainWindow window(state);
    window.showMaximized();
    window.startRecovery();
    window.openFiles(parser.positionalArguments());
    return app.exec();
}
