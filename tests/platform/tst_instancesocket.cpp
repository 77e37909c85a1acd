// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The running program's socket: a later start's request arrives whole, with every argument as
// it was given; a request the running program does not know is not answered, so the later
// start does not take it for handed over.
#include "platform/instancesocket.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <thread>

using namespace quillet;

class TestInstanceSocket : public QObject {
    Q_OBJECT
private slots:
    void init() { tmp_.reset(new QTemporaryDir); }
    void requestArrivesWhole_data();
    void requestArrivesWhole();
    void unknownCommandIsNotAnswered();
    void secondListenerIsRefused();

private:
    QString socketName() const { return tmp_->filePath(QStringLiteral("sock")); }
    QScopedPointer<QTemporaryDir> tmp_;
};

void TestInstanceSocket::requestArrivesWhole_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("no files: come to the front") << QStringList();
    QTest::newRow("one file") << QStringList{QStringLiteral("/home/u/a.html")};
    QTest::newRow("spaces, per cent signs, line feeds and accents")
        << QStringList{QStringLiteral("/a b/c 100%.html"), QStringLiteral("/x\ny.html"),
                       QStringLiteral("/caf\u00e9/\u65e5\u672c.htm"), QStringLiteral("/ends with space ")};
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("/some/folder/file%1.html").arg(i);
    QTest::newRow("five hundred files") << many;
}

void TestInstanceSocket::requestArrivesWhole()
{
    QFETCH(QStringList, args);
    InstanceSocket first(socketName(), {QByteArrayLiteral("open")});
    QVERIFY(first.listen());
    QSignalSpy asked(&first, &InstanceSocket::requested);
    bool handed = false;
    // The later start is another process; here a thread, so that this one's loop can answer.
    std::thread second([&] {
        handed = InstanceSocket(socketName(), {}).handOver(QByteArrayLiteral("open"), args, 5000);
    });
    QTRY_COMPARE(asked.count(), 1);
    second.join();
    QVERIFY(handed);
    QCOMPARE(asked.first().at(0).toByteArray(), QByteArrayLiteral("open"));
    QCOMPARE(asked.first().at(1).toStringList(), args);
}

void TestInstanceSocket::unknownCommandIsNotAnswered()
{
    InstanceSocket first(socketName(), {QByteArrayLiteral("open")});
    QVERIFY(first.listen());
    QSignalSpy asked(&first, &InstanceSocket::requested);
    std::atomic<bool> handed{true};
    std::thread second([&] {
        handed = InstanceSocket(socketName(), {}).handOver(QByteArrayLiteral("show"), {QStringLiteral("/a")}, 2000);
    });
    QTRY_VERIFY_WITH_TIMEOUT(!handed, 5000);
    second.join();
    QCOMPARE(asked.count(), 0);
    QVERIFY(first.isListening());
}

void TestInstanceSocket::secondListenerIsRefused()
{
    InstanceSocket first(socketName(), {QByteArrayLiteral("open")});
    QVERIFY(first.listen());
    InstanceSocket second(socketName(), {QByteArrayLiteral("open")});
    QVERIFY(!second.listen());
    QVERIFY(first.isListening());
}

QTEST_GUILESS_MAIN(TestInstanceSocket)
#include "tst_instancesocket.moc"
