// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// One running program per user: the first program listens on a local socket in the user's
// runtime directory; a program started while it runs hands it a request (a command word and
// its arguments, file paths say) and ends, and the running one carries the request out.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

namespace quillet {

class InstanceSocket : public QObject {
    Q_OBJECT
public:
    // The socket called base in the user's runtime directory, which only the user can enter.
    static QString runtimePath(const QString &base);

    // A listening program answers the commands it knows, and only those.
    InstanceSocket(const QString &name, QList<QByteArray> commands, QObject *parent = nullptr);

    // Hands the request to the program listening on the socket and waits (at most timeoutMs)
    // until it says it has it. False when nobody listens or it does not answer.
    bool handOver(const QByteArray &command, const QStringList &args, int timeoutMs = 3000) const;
    // Starts listening; a socket left behind by a program that ended without removing it is
    // taken over. False when another program listens or the socket cannot be made.
    bool listen();
    bool isListening() const;

    // The longest request taken from the socket; a longer one is dropped.
    static constexpr int MaxMessage = 1024 * 1024;

signals:
    // A program started later asks for this.
    void requested(const QByteArray &command, const QStringList &args);

private:
    void acceptConnections();

    QString name_;
    QList<QByteArray> commands_;
    QLocalServer *server_ = nullptr;
};

} // namespace quillet
