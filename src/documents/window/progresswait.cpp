// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's progress box.
#include "progresswait.h"

#include "platform/appinfo.h"

namespace quillet {

ProgressWait::ProgressWait(QWidget *parent, const QString &label) : progress_(parent)
{
    progress_.setWindowTitle(QString::fromUtf8(AppTitle));
    progress_.setWindowModality(Qt::ApplicationModal);
    progress_.setRange(0, 0);
    progress_.setAutoClose(false);
    progress_.setAutoReset(false);
    progress_.reset(); // shown by the timer below, not on its own
    progress_.setLabelText(label);
    showLater_.setSingleShot(true);
    QObject::connect(&showLater_, &QTimer::timeout, &progress_, [this] {
        if (done_ || !loop_.isRunning())
            return;
        progress_.show();
        shown_ = true;
        loop_.quit(); // to run again, the user's input included, with the box up
    });
    QObject::connect(&progress_, &QProgressDialog::canceled, &loop_, [this] {
        cancelled_ = true;
        loop_.quit();
    });
}

void ProgressWait::setLabel(const QString &label)
{
    progress_.setLabelText(label);
}

void ProgressWait::finish()
{
    done_ = true;
    loop_.quit();
}

bool ProgressWait::exec()
{
    if (done_)
        return true;
    showLater_.start(500);
    // Until the box shows, nothing but the user's input waits: a click must not close the
    // window the work is for while no box holds it.
    loop_.exec(QEventLoop::ExcludeUserInputEvents);
    if (!done_ && shown_ && !cancelled_)
        loop_.exec();
    showLater_.stop();
    progress_.hide();
    return !cancelled_;
}

} // namespace quillet
