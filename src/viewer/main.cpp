// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// quillet-help FILE: shows an HTML help file in a window of its own. When a viewer of this
// user already runs, that one shows the file and comes to the front, and this one ends.
#include "helpviewer.h"
#include "viewerinstance.h"
#include "platform/translations.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>

namespace {

void describeProgram()
{
    QCoreApplication::setApplicationName(QString::fromLatin1(quillet::HelpViewerProgram));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(quillet::AppVersion));
}

void describeOptions(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QCoreApplication::translate("CommandLine", "Shows the help file of %1.")
                                         .arg(QLatin1String(quillet::AppTitle)));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("file"), QCoreApplication::translate("CommandLine", "The help file to show."),
                                 QStringLiteral("FILE"));
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and a wrong number of files are answered in the terminal before any
    // window system is needed. Options the parser does not know may be the window system's
    // own (-display, -platform), so those go on to the application object.
    {
        QStringList args;
        for (int i = 0; i < argc; ++i)
            args << QString::fromLocal8Bit(argv[i]);
        QCommandLineParser early;
        describeOptions(early);
        if (early.parse(args) &&
            (early.isSet(QStringLiteral("help")) || early.isSet(QStringLiteral("help-all")) ||
             early.isSet(QStringLiteral("version")) || early.positionalArguments().size() != 1)) {
            QCoreApplication core(argc, argv);
            describeProgram();
            quillet::installTranslations(QCoreApplication::applicationDirPath());
            QCommandLineParser parser;
            describeOptions(parser);
            parser.process(core);
            fputs(qPrintable(parser.helpText()), stderr);
            return 2;
        }
    }

    QApplication app(argc, argv);
    describeProgram();
    quillet::installTranslations(QCoreApplication::applicationDirPath());
    QApplication::setApplicationDisplayName(quillet::helpViewerTitle());
    QApplication::setDesktopFileName(QString::fromLatin1(quillet::AppName));

    QCommandLineParser parser;
    describeOptions(parser);
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }

    quillet::ViewerInstance instance;
    if (!instance.listen() && instance.handOver(files.first()))
        return 0;

    quillet::HelpViewer viewer;
    QObject::connect(&instance, &quillet::ViewerInstance::showRequested, &viewer,
                     &quillet::HelpViewer::present);
    viewer.openFile(files.first());
    viewer.show();
    return app.exec();
}
