// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer's socket. The message is one line: "show", a space, the file's absolute path
// in UTF-8, percent-encoded (so that a line feed in a name cannot end the line), a line feed;
// the answer is "ok" and a line feed.
#include "viewerinstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace quillet {

namespace {

const QByteArray ShowCommand = QByteArrayLiteral("show ");
const QByteArray Answer = QByteArrayLiteral("ok\n");

} // namespace

QString ViewerInstance::defaultName()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
           QStringLiteral("/quillet-help");
}

ViewerInstance::ViewerInstance(const QString &name, QObject *parent) : QObject(parent), name_(name) {}

bool ViewerInstance::handOver(const QString &path, int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(ShowCommand + QFileInfo(path).absoluteFilePath().toUtf8().toPercentEncoding() + '\n');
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

bool ViewerInstance::listen()
{
    if (server_)
        return server_->isListening();
    // No access options: with them the socket is made elsewhere and renamed over the name,
    // which would take the name from a viewer that listens on it. The runtime directory is
    // the user's alone, which is what keeps others out.
    auto *server = new QLocalServer(this);
    bool ok = server->listen(name_);
    if (!ok && server->serverError() == QAbstractSocket::AddressInUseError) {
        // Somebody's socket is there: a live viewer answers on it, a dead one's does not.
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
    connect(server_, &QLocalServer::newConnection, this, &ViewerInstance::acceptConnections);
    return true;
}

bool ViewerInstance::isListening() const
{
    return server_ && server_->isListening();
}

void ViewerInstance::acceptConnections()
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
            const QByteArray line = buffer->left(end);
            buffer->clear();
            if (!line.startsWith(ShowCommand)) {
                socket->abort();
                return;
            }
            const QString path =
                QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(ShowCommand.size())));
            socket->write(Answer);
            socket->flush();
            socket->disconnectFromServer();
            emit showRequested(path);
        });
    }
}

} // namespace quillet
