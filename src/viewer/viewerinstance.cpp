// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The help viewer's socket: the request "show" with the file's absolute path.
#include "viewerinstance.h"

#include <QFileInfo>

namespace quillet {

namespace {

const QByteArray ShowCommand = QByteArrayLiteral("show");

} // namespace

QString ViewerInstance::defaultName()
{
    return InstanceSocket::runtimePath(QStringLiteral("quillet-help"));
}

ViewerInstance::ViewerInstance(const QString &name, QObject *parent)
    : QObject(parent), socket_(name, {ShowCommand})
{
    connect(&socket_, &InstanceSocket::requested, this, [this](const QByteArray &, const QStringList &args) {
        if (args.size() == 1)
            emit showRequested(args.first());
    });
}

bool ViewerInstance::handOver(const QString &path, int timeoutMs) const
{
    return socket_.handOver(ShowCommand, {QFileInfo(path).absoluteFilePath()}, timeoutMs);
}

} // namespace quillet
