// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Pieces shared by the fault and hostile-input tests: whole-file helpers, running a test
// again as an unprivileged user, a small tmpfs, and an independent listing of a settings
// file's sections and keys to compare before and after a write.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringDecoder>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace faults {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

inline bool setMode(const QString &path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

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
        return QStringLiteral("running as root and cannot become nobody with setpriv: root may write read-only files");
    QString function = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        function += u':' + QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"), drop + QStringList{QCoreApplication::applicationFilePath(), function});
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

// A temporary directory every user may enter and write, for the runs as nobody.
inline bool openUp(const QString &dir) { return setMode(dir, 0777); }

// A tmpfs of the given size mounted on mountPoint; false when mounting is not allowed.
inline bool mountTmpfs(const QString &mountPoint, const QString &size)
{
    if (::geteuid() != 0)
        return false;
    return QProcess::execute(QStringLiteral("mount"),
                             {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                              QStringLiteral("size=") + size, QStringLiteral("tmpfs"), mountPoint}) == 0;
}

inline void unmount(const QString &mountPoint)
{
    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), mountPoint});
}

// Fills the file system that holds dir to its last byte.
inline void fillUp(const QString &dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (filler.write(block) > 0) {
    }
    const QByteArray byte(1, 'f');
    while (filler.write(byte) > 0) {
    }
}

// A settings file as "section|key=value" entries in file order, read independently of the
// program's reader: one entry per header ("section|") and per key line; comments and other
// lines as "section|#text". Enough to see whether a write added or changed anything else.
inline QStringList outline(const QByteArray &bytes)
{
    QStringList out;
    QString section;
    QByteArray d = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    d.replace("\r\n", "\n");
    d.replace('\r', '\n');
    for (const QByteArray &raw : d.split('\n')) {
        // A mark inside the file is a character of its line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString line = QString(utf8(raw)).trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.contains(u']')) {
            section = line.mid(1, line.lastIndexOf(u']') - 1).trimmed();
            out << section + u'|';
        } else if (!line.startsWith(u';') && line.contains(u'=')) {
            const qsizetype eq = line.indexOf(u'=');
            out << section + u'|' + line.left(eq).trimmed() + u'=' + line.mid(eq + 1).trimmed();
        } else {
            out << section + QStringLiteral("|#") + line;
        }
    }
    return out;
}

} // namespace faults

// Runs the rest of the test as nobody (see faults::rerunUnprivileged).
#define RUN_AS_NOBODY()                                                                            \
    do {                                                                                           \
        const QString outcome_ = faults::rerunUnprivileged();                                      \
        if (outcome_ == QLatin1String("done"))                                                     \
            return;                                                                                \
        if (!outcome_.isEmpty())                                                                   \
            QSKIP(qPrintable(outcome_));                                                           \
    } while (0)
