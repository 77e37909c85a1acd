// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Entry point: the application object, the command line, and the splash that opens the
// main window.
#include "shell/aboutbox.h"
#include "shell/appstate.h"
#include "shell/commandline.h"
#include "platform/appinfo.h"
#include "platform/instancesocket.h"
#include "platform/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

using namespace quillet;

namespace {

void describeProgram()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(AppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(AppVersion));
    QCoreApplication::setOrganizationName(QString());
}

const QString NewInstanceName = QStringLiteral("new-instance");

// The options; the --settings option is returned for reading its value.
QCommandLineOption describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "%1, a desktop HTML editor.").arg(QLatin1String(AppTitle)));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QCoreApplication::translate("CommandLine", "Use FILE as the settings file."),
                                            QStringLiteral("FILE"));
    parser.addOption(settingsOption);
    parser.addOption(QCommandLineOption(
        NewInstanceName,
        QCoreApplication::translate("CommandLine",
                                    "Start a program of its own instead of handing the files to the running one.")));
    parser.addPositionalArgument(QStringLiteral("files"), QCoreApplication::translate("CommandLine", "Files to open."),
                                 QStringLiteral("[FILE...]"));
    return settingsOption;
}

// --help and --version answer in a terminal without a display, before any window exists.
bool wantsOnlyText(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            return false;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

// The running program a start hands its files to: the same user (the socket is in the user's
// runtime directory), the same display and the same settings file.
QString instanceSocketName(const QString &settingsPath)
{
    QByteArray display = qgetenv("WAYLAND_DISPLAY");
    if (display.isEmpty()) {
        display = qgetenv("DISPLAY");
        // ":0.0" and ":0" are one display.
        const int colon = display.lastIndexOf(':');
        const int dot = display.indexOf('.', colon < 0 ? 0 : colon);
        if (colon >= 0 && dot > colon)
            display.truncate(dot);
    }
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QGuiApplication::platformName().toUtf8() + '\n' + display + '\n' +
                 QFileInfo(settingsPath).absoluteFilePath().toUtf8());
    return InstanceSocket::runtimePath(QStringLiteral("quillet-") +
                                       QString::fromLatin1(hash.result().toHex().left(16)));
}

const QByteArray OpenCommand = QByteArrayLiteral("open");

} // namespace

int main(int argc, char *argv[])
{
    if (wantsOnlyText(argc, argv)) {
        QCoreApplication core(argc, argv);
        describeProgram();
        installTranslations(QCoreApplication::applicationDirPath());
        QCommandLineParser parser;
        describeOptions(parser);
        parser.process(core);
        return 0;
    }

    // Qt takes its own options out of the arguments it is given, "--" or not: it gets only
    // those before "--", and what follows is read here as file names.
    const QStringList namedFiles = filesAfterDashes(argc, argv);
    int qtArgc = argumentsBeforeDashes(argc, argv);
    QApplication app(qtArgc, argv);
    describeProgram();
    installTranslations(QCoreApplication::applicationDirPath());
    QApplication::setDesktopFileName(QString::fromLatin1(AppName));

    QCommandLineParser parser;
    const QCommandLineOption settingsOption = describeOptions(parser);
    parser.process(app);

    AppState state;
    state.programDir = QCoreApplication::applicationDirPath();
#ifdef QUILLET_SYSTEM_PACKAGE
    // The packaged program never writes beside itself (its folder is the system's): the
    // settings are the user's own, started from an administrator's file in XDG_CONFIG_DIRS.
    QStringList systemConfigDirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    systemConfigDirs.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    state.settings = openSettingsStore(state.programDir, parser.value(settingsOption),
                                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                                       SettingsPlace::UserFolder, systemConfigDirs);
#else
    state.settings = openSettingsStore(state.programDir, parser.value(settingsOption),
                                       QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
#endif

    // A start while this user's program runs on this display with this settings file hands
    // it the files (their full paths) and ends; --new-instance starts a program of its own.
    const QStringList files = parser.positionalArguments() + namedFiles;
    InstanceSocket instance(instanceSocketName(state.settings.SettingsPath), {OpenCommand});
    if (!parser.isSet(NewInstanceName) && !instance.listen()) {
        QStringList fullPaths;
        for (const QString &file : files)
            fullPaths << QFileInfo(file).absoluteFilePath();
        if (instance.handOver(OpenCommand, fullPaths))
            return 0;
    }

    Startup startup(state, files);
    QObject::connect(&instance, &InstanceSocket::requested,
                     [&startup](const QByteArray &, const QStringList &handed) { startup.openHandedFiles(handed); });
    startup.start();
    return app.exec();
}
