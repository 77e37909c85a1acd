// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Running a test again as an unprivileged user: root may write read-only files, so the
// read-only cases re-run themselves as nobody through setpriv.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>
#include "skips.h"

namespace faults {

// As root, runs the current test function (and data row) again as nobody and returns "done"
// once it has checked that run; a reason to skip when that is impossible; empty when this
// process is unprivileged already and should run the test itself.
inline QString rerunUnprivileged()
{
    if (::geteuid() != 0)
        return {};
    const QStringList drop = {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups")};
    if (QProcess::execute(QStringLiteral("setpriv"), drop + QStringList{QStringLiteral("true")}) != 0)
        return QStringLiteral(
            "running as root and cannot become nobody with setpriv: root may write read-only files");
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += u':' + QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // A runtime folder of nobody's own, gone with the run: the suite's is root's, and without
    // one Qt would make its own in the temporary folder and leave it there.
    QTemporaryDir runtime;
    const passwd *nobody = ::getpwnam("nobody");
    if (runtime.isValid() && nobody &&
        ::chown(runtime.path().toLocal8Bit().constData(), nobody->pw_uid, nobody->pw_gid) == 0) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        child.setProcessEnvironment(env);
    }
    child.start(QStringLiteral("setpriv"),
                drop + QStringList{QCoreApplication::applicationFilePath(), function});
    if (!child.waitForFinished(240000))
        qWarning("unprivileged run did not finish");
    const QByteArray out = child.readAll();
    if (child.error() == QProcess::FailedToStart || out.contains("Cannot execute"))
        return QStringLiteral("the test program cannot be started as nobody");
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0 || !out.contains("PASS   :"))
        qWarning().noquote() << out;
    [&] {
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }();
    return QStringLiteral("done");
}

} // namespace faults

// Runs the rest of the test as nobody (see faults::rerunUnprivileged).
#define RUN_AS_NOBODY()                                                                                      \
    do {                                                                                                     \
        const QString outcome_ = faults::rerunUnprivileged();                                                \
        if (outcome_ == QLatin1String("done"))                                                               \
            return;                                                                                          \
        if (!outcome_.isEmpty())                                                                             \
            QUILLET_SKIP(qPrintable(outcome_));                                                                     \
    } while (0)
