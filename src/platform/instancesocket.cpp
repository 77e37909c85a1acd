// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The request is one line: the command word, then each argument after a space, in UTF-8 and
// percent-encoded (so that a space or a line feed in a file name cannot split it), then a line
// feed; the answer is "ok" and a line feed.
#include "instancesocket.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>
#include <utility>

namespace quillet {

namespace {

const QByteArray Answer = QByteArrayLiteral("ok\n");

} // namespace

QString InstanceSocket::runtimePath(const QString &base)
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1Char('/') + base;
}

InstanceSocket::InstanceSocket(const QString &name, QList<QByteArray> commands, QObject *parent)
    : QObject(parent), name_(name), commands_(std::move(commands))
{
}

bool InstanceSocket::handOver(const QByteArray &command, const QStringList &args, int timeoutMs) const
{
    QByteArray line = command;
    for (const QString &arg : args)
        line += ' ' + arg.toUtf8().toPercentEncoding();
    line += '\n';
    if (line.size() > MaxMessage)
        return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(line);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < Answer.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            break;
        reply += socket.readAll();
    }
    return reply == Answer;
}

bool InstanceSocket::listen()
{
    if (server_)
        return server_->isListening();
    // No access options: with them the socket is made elsewhere and renamed over the name,
    // which would take the name from a program that listens on it. The runtime directory is
    // the user's alone, which is what keeps others out.
    auto *server = new QLocalServer(this);
    bool ok = server->listen(name_);
    if (!ok && server->serverError() == QAbstractSocket::AddressInUseError) {
        // Somebody's socket is there: a live program answers on it, a dead one's does not.
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(1000)) {
            delete server;
            return false;
        }
        QLocalServer::removeServer(name_);
        ok = server->listen(name_);
    }
    if (!ok) {
        delete server;
        return false;
    }
    server_ = server;
    connect(server_, &QLocalServer::newConnection, this, &InstanceSocket::acceptConnections);
    return true;
}

bool InstanceSocket::isListening() const
{
    return server_ && server_->isListening();
}

void InstanceSocket::acceptConnections()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->read(MaxMessage + 1 - buffer->size());
            const int end = buffer->indexOf('\n');
            if (end < 0) {
                if (buffer->size() > MaxMessage)
                    socket->abort();
                return;
            }
            const QList<QByteArray> words = buffer->left(end).split(' ');
            buffer->clear();
            if (!commands_.contains(words.first())) {
                socket->abort();
                return;
            }
            QStringList args;
            for (int i = 1; i < words.size(); ++i)
                args << QString::fromUtf8(QByteArray::fromPercentEncoding(words[i]));
            socket->write(Answer);
            socket->flush();
            socket->disconnectFromServer();
            emit requested(words.first(), args);
        });
    }
}

} // namespace quillet
