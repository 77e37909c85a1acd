// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Every settings-file case in ini-cases/ run through profiledriver, one row per case folder:
// the driver's output must equal the case's expected output line for line. Cases that make
// files read-only run as the unprivileged user "nobody" when the tests run as root.
#include "../support/filebytes.h"
#include "../support/skips.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Lines without a CR before their LF, and without the empty lines at the end.
QList<QByteArray> normalizedLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    while (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

bool copyWithMode(const QString &from, const QString &to, QFile::Permissions perms)
{
    return QFile::copy(from, to) && QFile::setPermissions(to, perms);
}

} // namespace

class IniCases : public QObject {
    Q_OBJECT
private slots:
    void runsCaseThroughDriver_data();
    void runsCaseThroughDriver();
};

void IniCases::runsCaseThroughDriver_data()
{
    QTest::addColumn<QString>("caseDir");
    const QDir cases(QStringLiteral(QUILLET_INI_CASES_DIR));
    const QStringList names = cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY2(!names.isEmpty(), "no case folders found");
    for (const QString &name : names)
        QTest::newRow(qPrintable(name)) << cases.filePath(name);
}

void IniCases::runsCaseThroughDriver()
{
    QFETCH(QString, caseDir);
    const QDir dir(caseDir);
    const QByteArray caseText = quillet::testing::fileBytes(dir.filePath(QStringLiteral("case.txt")));
    const bool needsNonRoot = caseText.contains("needs-non-root");
    const bool asNobody = needsNonRoot && ::geteuid() == 0;

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString start = temp.filePath(QStringLiteral("start"));
    QVERIFY(QDir().mkpath(start));
    const QString input = dir.filePath(QStringLiteral("input.ini"));
    // A fresh, ordinary file: the case folders themselves may be read-only.
    if (QFile::exists(input))
        QVERIFY(quillet::testing::writeFileBytes(QDir(start).filePath(QStringLiteral("test.ini")),
                                                 quillet::testing::fileBytes(input)));

    QString program = QStringLiteral(QUILLET_PROFILE_DRIVER);
    QStringList args;
    const QString ops = dir.filePath(QStringLiteral("ops.txt"));
    if (asNobody) {
        const struct passwd *nobody = ::getpwnam("nobody");
        if (!nobody || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QUILLET_SKIP("needs an unprivileged user: running as root without 'nobody' or setpriv");
        // Everything nobody touches lives in the temporary folder: the driver, the ops and
        // the start folder it owns.
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        const auto runnable = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(temp.path(), runnable));
        const QString driverCopy = temp.filePath(QStringLiteral("profiledriver"));
        const QString opsCopy = temp.filePath(QStringLiteral("ops.txt"));
        QVERIFY(copyWithMode(program, driverCopy, runnable));
        QVERIFY(copyWithMode(ops, opsCopy, readable));
        const QByteArray startNative = QFile::encodeName(start);
        QVERIFY(::chown(startNative.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        const QByteArray iniNative = QFile::encodeName(QDir(start).filePath(QStringLiteral("test.ini")));
        if (QFile::exists(input))
            QVERIFY(::chown(iniNative.constData(), nobody->pw_uid, nobody->pw_gid) == 0);
        args = {QStringLiteral("--reuid=nobody"),
                QStringLiteral("--regid=") + QString::number(nobody->pw_gid),
                QStringLiteral("--clear-groups"), driverCopy, opsCopy};
        program = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    } else {
        args = {ops};
    }

    QProcess driver;
    driver.setWorkingDirectory(start);
    driver.start(program, args);
    QVERIFY2(driver.waitForFinished(60000), "the driver did not finish");
    const QByteArray errors = driver.readAllStandardError();
    if (asNobody && driver.exitCode() != 0 && errors.contains("setpriv"))
        QUILLET_SKIP(qPrintable(QStringLiteral("cannot switch to the user nobody: ") + QString::fromUtf8(errors)));
    QVERIFY2(driver.exitStatus() == QProcess::NormalExit && driver.exitCode() == 0, errors.constData());

    const QList<QByteArray> got = normalizedLines(driver.readAllStandardOutput());
    const QList<QByteArray> want =
        normalizedLines(quillet::testing::fileBytes(dir.filePath(QStringLiteral("expected.txt"))));
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i] != want[i]) {
            const QByteArray where = "first difference at output line " + QByteArray::number(i + 1) +
                                     "\n  got:  " + got[i] + "\n  want: " + want[i];
            QFAIL(where.constData());
        }
    }
    QCOMPARE(got.size(), want.size());
}

QTEST_GUILESS_MAIN(IniCases)
#include "tst_inicases.moc"
