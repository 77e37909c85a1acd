// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Answering modal windows (message boxes, dialogs, the progress dialog) from inside their
// own event loop, the one way the tests act on what the program shows modally.
//
//     const testing::ModalAnswer<QMessageBox> answer([&](QMessageBox &box) { box.accept(); });
//     window.run(Command::MainOptions); // returns once the answer has closed the box
//
// While the object lives, each modal window of type W that is shown is handed to act as soon
// as the program waits on it (its exec() or its loop is running): the first one only, or
// every one with Every. Modal windows shown from inside act are answered the same way. A
// window that never shows is never answered, and nothing is answered after the object ends.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

namespace quillet::testing {

enum class Answer { Once, Every };

template <typename W = QWidget> class ModalAnswer : public QObject {
public:
    explicit ModalAnswer(std::function<void(W &)> act, Answer times = Answer::Once)
        : act_(std::move(act)), times_(times)
    {
        qApp->installEventFilter(this);
    }
    ~ModalAnswer() override { qApp->removeEventFilter(this); }
    ModalAnswer(const ModalAnswer &) = delete;
    ModalAnswer &operator=(const ModalAnswer &) = delete;

    // How many windows act has been given.
    int answered() const { return answered_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal()) {
                if (W *window = qobject_cast<W *>(widget)) {
                    // Queued: the call comes once the window's own loop runs.
                    QTimer::singleShot(0, this, [this, shown = QPointer<W>(window)] { answer(shown); });
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void answer(const QPointer<W> &window)
    {
        if (!window || !window->isVisible() || (times_ == Answer::Once && answered_ > 0))
            return;
        ++answered_;
        act_(*window);
    }

    std::function<void(W &)> act_;
    Answer times_;
    int answered_ = 0;
};

// Clicks the push button of window whose caption, without its & mark, is text; fails the test
// when there is none.
inline void pressButton(QWidget *window, const QString &text)
{
    for (QPushButton *button : window->findChildren<QPushButton *>())
        if (button->text().remove(u'&') == text) {
            button->click();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button ") + text));
}

} // namespace quillet::testing
