// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Checking a text box's HTML as the user types: at a new text and after each pause of 700 ms
// in typing, a copy of the text is checked on a thread of its own and the problems are marked
// (problemmarks.h). A result for a text that has changed since is dropped; the marks shown
// move with the text until the next result. Texts larger than autoLimit characters are checked
// only when the user asks (F4), with the progress box after half a second.
#pragma once

#include "documents/check/htmlcheck.h"

#include <QObject>
#include <QTimer>

#include <vector>

class QWidget;

namespace quillet {

class HtmlEdit;

class HtmlChecker : public QObject {
    Q_OBJECT
public:
    explicit HtmlChecker(HtmlEdit *edit);

    static constexpr int pauseMs = 700;
    static constexpr int autoLimit = 5 * 1024 * 1024;

    // Off at first; off, no check runs and no problem is shown.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    // The whole text was replaced (a load): checked at once.
    void textReplaced();
    // Whether the marks shown are the result of a check of the text as it is now.
    bool upToDate() const { return checkedGeneration_ == generation_; }
    // Whether the text is checked after typing pauses, not only when asked.
    bool checksAutomatically() const;
    int problemCount() const;

    // Checks the text as it is now unless the marks are of it, and waits for the result (the
    // progress box shows after half a second). False when the user cancelled, or checking is off.
    bool checkNow(QWidget *dialogParent);
    // Puts the caret at the next problem after it (forward) or the one before it, wrapping
    // around, and shows the problem's message at the caret. A text that is not checked
    // automatically is checked first when it changed. False when there is no problem.
    bool goToProblem(bool forward, QWidget *dialogParent);
    // The same for the first problem of the text.
    bool goToFirstProblem(QWidget *dialogParent);

signals:
    // The marks of a check of the text as it is now are shown.
    void checked();
    // The number of problems shown changed.
    void problemsChanged();

private:
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    void start();
    void arrived(std::vector<HtmlProblem> problems, bool ok, int generation);
    void showAtCaret(int mark);

    HtmlEdit *edit_;
    QTimer pause_;
    bool enabled_ = false;
    bool running_ = false;
    bool again_ = false;
    int generation_ = 0;
    int checkedGeneration_ = -1;
    int revision_ = 0;
};

} // namespace quillet
