// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Finding the help file and the help viewer, and starting the viewer.
#include "help.h"

#include "appstate.h"
#include "platform/appinfo.h"
#include "platform/installdirs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>

namespace quillet {

namespace {

const char *const HelpFileName = "quillet.hlp";

} // namespace

QString helpFilePath(const QString &programDir)
{
    const QString beside = programDir + QLatin1Char('/') + QLatin1String(HelpFileName);
    if (QFileInfo(beside).isFile())
        return beside;
    for (const QString &dataDir : installedDirs(programDir, installDataDir())) {
        const QString installed = dataDir + QLatin1Char('/') + QLatin1String(AppName) + QLatin1Char('/') +
                                  QLatin1String(HelpFileName);
        if (QFileInfo(installed).isFile())
            return installed;
    }
    return beside;
}

QString helpViewerProgram(const QString &programDir)
{
    const QString named = QProcessEnvironment::systemEnvironment().value(QLatin1String(HelpViewerVariable));
    if (!named.isEmpty())
        return named;
    QStringList candidates;
    candidates << programDir + QLatin1Char('/') + QLatin1String(HelpViewerProgram);
    for (const QString &binDir : installedDirs(programDir, installBinDir()))
        candidates << binDir + QLatin1Char('/') + QLatin1String(HelpViewerProgram);
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return QLatin1String(HelpViewerProgram);
}

bool showHelp(const AppState &state, QWidget *parent, const HelpFailureReport &report)
{
    const QString path = helpFilePath(state.programDir);
    const QString viewer = helpViewerProgram(state.programDir);
    if (QProcess::startDetached(viewer, {path}))
        return true;
    if (report)
        report(parent, QCoreApplication::translate("Help", "The help viewer \"%1\" could not be started, so the help file "
                                      "\"%2\" cannot be shown.")
                           .arg(viewer, QDir::toNativeSeparators(path)));
    return false;
}

void showHelp(const AppState &state, QWidget *parent)
{
    showHelp(state, parent, [](QWidget *owner, const QString &message) {
        QMessageBox::warning(owner, QString::fromUtf8(AppTitle), message);
    });
}

} // namespace quillet
