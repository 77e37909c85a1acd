// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Checking a text box's HTML as the user types.
#include "htmlchecker.h"

#include "htmledit.h"
#include "problemmarks.h"
#include "progresswait.h"
#include "documents/text/longlines.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextBlock>
#include <QToolTip>

namespace quillet {

namespace {

// The copy a check takes: the text, its joins, and the blocks that end in a character that
// is no line end to the checker.
CheckCopy copyOf(const QTextDocument *doc)
{
    CheckCopy copy;
    copy.text = doc->toRawText();
    const std::vector<int> joins = joinSeparators(doc);
    copy.joins.assign(joins.begin(), joins.end());
    for (QTextBlock block = doc->begin(); block.isValid() && block.next().isValid(); block = block.next()) {
        const LineEnd end = blockLineEnd(block);
        if (end == LineEnd::PS || end == LineEnd::FrameStart || end == LineEnd::FrameEnd)
            copy.kept.push_back(block.position() + block.length() - 1);
    }
    return copy;
}

} // namespace

HtmlChecker::HtmlChecker(HtmlEdit *edit) : QObject(edit), edit_(edit)
{
    pause_.setSingleShot(true);
    pause_.setInterval(pauseMs);
    connect(&pause_, &QTimer::timeout, this, &HtmlChecker::start);
    revision_ = edit_->document()->revision();
    connect(edit_->document(), &QTextDocument::contentsChange, this, &HtmlChecker::contentsChanged);
    connect(edit_->problemMarks(), &ProblemMarks::changed, this, &HtmlChecker::problemsChanged);
}

void HtmlChecker::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    ++generation_; // a check under way is for nothing now
    pause_.stop();
    edit_->setProblemColumn(on);
    if (!on) {
        edit_->problemMarks()->clear();
        return;
    }
    if (checksAutomatically())
        start();
}

bool HtmlChecker::checksAutomatically() const
{
    return edit_->document()->characterCount() <= autoLimit;
}

int HtmlChecker::problemCount() const
{
    return edit_->problemMarks()->count();
}

void HtmlChecker::contentsChanged(int, int charsRemoved, int charsAdded)
{
    // Colouring says the text changed where only its looks did: the revision tells.
    const int revision = edit_->document()->revision();
    if (revision == revision_ && charsRemoved == charsAdded)
        return;
    revision_ = revision;
    ++generation_;
    if (enabled_ && checksAutomatically())
        pause_.start();
}

void HtmlChecker::textReplaced()
{
    revision_ = edit_->document()->revision();
    ++generation_;
    pause_.stop();
    edit_->problemMarks()->clear();
    if (enabled_ && checksAutomatically())
        start();
}

void HtmlChecker::start()
{
    // A text going in is checked once it is whole.
    if (!enabled_ || DocumentLoad::of(edit_->document()))
        return;
    if (running_) {
        again_ = true;
        return;
    }
    running_ = true;
    again_ = false;
    const int generation = generation_;
    QPointer<HtmlChecker> self(this);
    checkHtmlInBackground(copyOf(edit_->document()),
                          [self, generation](std::vector<HtmlProblem> problems, bool ok) {
                              QCoreApplication *app = QCoreApplication::instance();
                              if (!app)
                                  return;
                              QMetaObject::invokeMethod(
                                  app,
                                  [self, generation, problems = std::move(problems), ok]() mutable {
                                      if (self)
                                          self->arrived(std::move(problems), ok, generation);
                                  },
                                  Qt::QueuedConnection);
                          });
}

void HtmlChecker::arrived(std::vector<HtmlProblem> problems, bool ok, int generation)
{
    running_ = false;
    if (ok && enabled_ && generation == generation_) {
        edit_->problemMarks()->set(problems);
        checkedGeneration_ = generation;
        emit checked();
    }
    // The text changed meanwhile and its pause has passed: checked again now.
    if (again_ && !pause_.isActive())
        start();
}

bool HtmlChecker::checkNow(QWidget *dialogParent)
{
    if (!enabled_ || DocumentLoad::of(edit_->document()))
        return false;
    if (upToDate())
        return true;
    ProgressWait wait(dialogParent, QCoreApplication::translate("HtmlChecker", "Checking the HTML..."));
    const QMetaObject::Connection done = connect(this, &HtmlChecker::checked, this, [&wait] { wait.finish(); });
    pause_.stop();
    start();
    const bool finished = wait.exec();
    disconnect(done);
    return finished && upToDate();
}

bool HtmlChecker::goToProblem(bool forward, QWidget *dialogParent)
{
    if (!enabled_)
        return false;
    if (!checksAutomatically() && !upToDate() && !checkNow(dialogParent))
        return false;
    const int mark = edit_->problemMarks()->next(edit_->textCursor().position(), forward);
    if (mark < 0)
        return false;
    showAtCaret(mark);
    return true;
}

bool HtmlChecker::goToFirstProblem(QWidget *dialogParent)
{
    if (!enabled_)
        return false;
    if (!checksAutomatically() && !upToDate() && !checkNow(dialogParent))
        return false;
    if (edit_->problemMarks()->isEmpty())
        return false;
    showAtCaret(0);
    return true;
}

void HtmlChecker::showAtCaret(int mark)
{
    ProblemMarks *marks = edit_->problemMarks();
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(marks->start(mark));
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
    edit_->setFocus(Qt::OtherFocusReason);
    const QPoint at = edit_->viewport()->mapToGlobal(edit_->cursorRect().bottomLeft());
    QToolTip::showText(at, marks->messagesAt(marks->start(mark)), edit_->viewport());
}

} // namespace quillet
