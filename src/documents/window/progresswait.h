// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's progress box: a wait in an event loop for work that goes on meanwhile (a pipe
// read between events, a check on a thread of its own), so that the program keeps answering.
// The user's input waits for the first half second; then a modal progress box offers Cancel.
#pragma once

#include <QEventLoop>
#include <QProgressDialog>
#include <QString>
#include <QTimer>

class QWidget;

namespace quillet {

class ProgressWait {
public:
    ProgressWait(QWidget *parent, const QString &label);
    ProgressWait(const ProgressWait &) = delete;
    ProgressWait &operator=(const ProgressWait &) = delete;

    void setLabel(const QString &label);
    // Ends the wait; called by the work, also before exec.
    void finish();
    bool finished() const { return done_; }
    // Waits until finish() or Cancel; false when the user cancelled.
    bool exec();

private:
    QEventLoop loop_;
    QProgressDialog progress_;
    QTimer showLater_;
    bool done_ = false;
    bool shown_ = false;
    bool cancelled_ = false;
};

} // namespace quillet
