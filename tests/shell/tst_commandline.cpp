// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Tests of the command line split at "--": the application object is made here the way the
// program makes it, from a command line whose files look like Qt's own options, and Qt must
// have taken none of them.
#include "shell/commandline.h"

#include <QApplication>
#include <QTest>

#include <vector>

using namespace quillet;

namespace {

// The command line the application object below is made from.
std::vector<QByteArray> commandLine = {"tst_commandline",  "-platform",   "offscreen", "--",
                                       "-reverse",         "-stylesheet", "sheet.qss", "-style=fusion",
                                       "-qwindowgeometry", "10x10",       "--"};

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void everythingAfterDashesIsAFile();
    void qtTakesNothingAfterDashes();
    void splitWithoutDashes();
};

void TestCommandLine::everythingAfterDashesIsAFile()
{
    std::vector<char *> argv;
    for (QByteArray &a : commandLine)
        argv.push_back(a.data());
    const int argc = int(argv.size());
    QCOMPARE(argumentsBeforeDashes(argc, argv.data()), 3);
    QCOMPARE(filesAfterDashes(argc, argv.data()),
             QStringList({"-reverse", "-stylesheet", "sheet.qss", "-style=fusion", "-qwindowgeometry",
                          "10x10", "--"}));
}

void TestCommandLine::qtTakesNothingAfterDashes()
{
    // "-reverse" would turn the layout right to left; "-stylesheet" would set a style sheet.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QVERIFY(qApp->styleSheet().isEmpty());
    QCOMPARE(QCoreApplication::arguments(), QStringList({"tst_commandline"}));
}

void TestCommandLine::splitWithoutDashes()
{
    QByteArray a0("quillet"), a1("one.html"), a2("-x");
    char *argv[] = {a0.data(), a1.data(), a2.data()};
    QCOMPARE(argumentsBeforeDashes(3, argv), 3);
    QVERIFY(filesAfterDashes(3, argv).isEmpty());
}

int main(int argc, char *argv[])
{
    // The test's own options (-o, -v2 ...) come after the program's command line.
    std::vector<char *> appArgv;
    for (QByteArray &a : commandLine)
        appArgv.push_back(a.data());
    appArgv.push_back(nullptr);
    int appArgc = argumentsBeforeDashes(int(commandLine.size()), appArgv.data());
    QApplication app(appArgc, appArgv.data());
    TestCommandLine test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_commandline.moc"
