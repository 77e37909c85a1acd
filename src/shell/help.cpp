// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Finding the help file and the help viewer, and starting the viewer.
#include "help.h"

#include "appstate.h"
#include "platform/appinfo.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QProcessEnvironment>

#ifndef QUILLET_INSTALL_BINDIR
#define QUILLET_INSTALL_BINDIR "bin"
#endif
#ifndef QUILLET_INSTALL_DATADIR
#define QUILLET_INSTALL_DATADIR "share"
#endif
#ifndef QUILLET_INSTALL_PREFIX
#define QUILLET_INSTALL_PREFIX "/usr/local"
#endif

namespace quillet {

namespace {

const char *const HelpFileName = "quillet.hlp";

// A directory of the installation, relative to the program's bin/ (so a moved prefix works)
// and then as configured.
QStringList installedDirs(const QString &programDir, const QString &relative)
{
    if (QDir::isAbsolutePath(relative))
        return {QDir::cleanPath(relative)};
    return {QDir::cleanPath(programDir + QStringLiteral("/../") + relative),
            QDir::cleanPath(QStringLiteral(QUILLET_INSTALL_PREFIX "/") + relative)};
}

} // namespace

QString helpFilePath(const QString &programDir)
{
    const QString beside = programDir + QLatin1Char('/') + QLatin1String(HelpFileName);
    if (QFileInfo(beside).isFile())
        return beside;
    for (const QString &dataDir : installedDirs(programDir, QStringLiteral(QUILLET_INSTALL_DATADIR))) {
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
    for (const QString &binDir : installedDirs(programDir, QStringLiteral(QUILLET_INSTALL_BINDIR)))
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
        report(parent, QStringLiteral("The help viewer \"%1\" could not be started, so the help file "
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
