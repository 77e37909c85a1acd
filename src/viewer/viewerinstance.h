// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// One help viewer per user: the first viewer listens on a local socket in the user's runtime
// directory; a viewer started while it runs hands it the help file's path and ends, and the
// running one shows that file and comes to the front.
#pragma once

#include "platform/instancesocket.h"

#include <QObject>
#include <QString>

namespace quillet {

class ViewerInstance : public QObject {
    Q_OBJECT
public:
    // The socket every viewer of this user meets at.
    static QString defaultName();

    explicit ViewerInstance(const QString &name = defaultName(), QObject *parent = nullptr);

    // Hands the path to the viewer listening on the socket and waits (at most timeoutMs) until
    // it says it has it. False when no viewer listens or it does not answer.
    bool handOver(const QString &path, int timeoutMs = 3000) const;
    // Starts listening; a socket left behind by a viewer that ended without removing it is
    // taken over. False when another viewer listens or the socket cannot be made.
    bool listen() { return socket_.listen(); }
    bool isListening() const { return socket_.isListening(); }

    // The longest message taken from the socket; a longer one is dropped.
    static constexpr int MaxMessage = InstanceSocket::MaxMessage;

signals:
    // A viewer started later asks for this file to be shown.
    void showRequested(const QString &path);

private:
    InstanceSocket socket_;
};

} // namespace quillet
