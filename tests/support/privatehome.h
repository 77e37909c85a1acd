// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// A private home folder for a test program: HOME and the XDG folders point into a temporary
// folder for the life of the object, and QStandardPaths is in its test mode, so that what the
// program keeps in the user's folders (recovery copies, settings) never reaches the real ones.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace quillet::testing {

class PrivateHome {
public:
    PrivateHome()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QList<QPair<const char *, QString>> folders = {
            {"HOME", QString()},
            {"XDG_CONFIG_HOME", QStringLiteral("/.config")},
            {"XDG_DATA_HOME", QStringLiteral("/.local/share")},
            {"XDG_CACHE_HOME", QStringLiteral("/.cache")},
            {"XDG_STATE_HOME", QStringLiteral("/.local/state")}};
        for (const auto &[name, sub] : folders) {
            saved_.append({name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
            wasSet_.append(qEnvironmentVariableIsSet(name));
            qputenv(name, QFile::encodeName(dir_.path() + sub));
        }
    }
    ~PrivateHome()
    {
        for (qsizetype i = 0; i < saved_.size(); ++i) {
            if (wasSet_[i])
                qputenv(saved_[i].first, saved_[i].second);
            else
                qunsetenv(saved_[i].first);
        }
    }
    PrivateHome(const PrivateHome &) = delete;
    PrivateHome &operator=(const PrivateHome &) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QList<QPair<const char *, QByteArray>> saved_;
    QList<bool> wasSet_;
};

} // namespace quillet::testing
