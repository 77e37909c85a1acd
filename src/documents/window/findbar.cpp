// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The find bar.
#include "findbar.h"

#include "htmledit.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>

namespace quillet {

FindBar::FindBar(HtmlEdit *edit, QWidget *parent) : QWidget(parent), edit_(edit)
{
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(QStringLiteral("Find bar"));
    setAutoFillBackground(true);

    // No mnemonics here: the menu bar's Alt keys stay the menu bar's.
    findLabel_ = new QLabel(QStringLiteral("Find:"), this);
    findField = new QLineEdit(this);
    findField->setObjectName(QStringLiteral("findField"));
    findField->setAccessibleName(QStringLiteral("Find"));
    findField->setClearButtonEnabled(true);
    findLabel_->setBuddy(findField);
    previousButton = new QPushButton(QStringLiteral("Previous"), this);
    previousButton->setToolTip(QStringLiteral("Previous - Finds the text before the caret  (Shift+F3)"));
    nextButton = new QPushButton(QStringLiteral("Next"), this);
    nextButton->setToolTip(QStringLiteral("Next - Finds the text after the caret  (F3)"));
    closeButton = new QToolButton(this);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setAutoRaise(true);
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setToolTip(QStringLiteral("Close - Hides the find bar  (Escape)"));

    replaceLabel_ = new QLabel(QStringLiteral("Replace with:"), this);
    replaceField = new QLineEdit(this);
    replaceField->setObjectName(QStringLiteral("replaceField"));
    replaceField->setAccessibleName(QStringLiteral("Replace with"));
    replaceLabel_->setBuddy(replaceField);
    replaceButton = new QPushButton(QStringLiteral("Replace"), this);
    replaceButton->setToolTip(QStringLiteral("Replace - Replaces the selected match and finds the next"));
    replaceAllButton = new QPushButton(QStringLiteral("Replace All"), this);
    replaceAllButton->setToolTip(QStringLiteral("Replace All - Replaces every match in one step"));

    matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    wholeWords = new QCheckBox(QStringLiteral("Whole words"), this);
    regularExpression = new QCheckBox(QStringLiteral("Regular expression"), this);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("findMessage"));
    // A long message (a pattern's error) is cut at the bar's edge rather than widening it.
    message_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    message_->setMinimumWidth(0);

    for (QPushButton *button : {previousButton, nextButton, replaceButton, replaceAllButton})
        button->setAutoDefault(false);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 2, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    grid->addWidget(findLabel_, 0, 0);
    grid->addWidget(findField, 0, 1);
    grid->addWidget(previousButton, 0, 2);
    grid->addWidget(nextButton, 0, 3);
    grid->addWidget(closeButton, 0, 4);
    grid->addWidget(replaceLabel_, 1, 0);
    grid->addWidget(replaceField, 1, 1);
    grid->addWidget(replaceButton, 1, 2);
    grid->addWidget(replaceAllButton, 1, 3);
    auto *options = new QHBoxLayout;
    options->setSpacing(8);
    options->addWidget(matchCase);
    options->addWidget(wholeWords);
    options->addWidget(regularExpression);
    options->addWidget(message_, 1);
    grid->addLayout(options, 2, 0, 1, 5);
    grid->setColumnStretch(1, 1);

    setTabOrder(findField, replaceField);
    setTabOrder(replaceField, previousButton);
    setTabOrder(previousButton, nextButton);
    setTabOrder(nextButton, replaceButton);
    setTabOrder(replaceButton, replaceAllButton);
    setTabOrder(replaceAllButton, matchCase);
    setTabOrder(matchCase, wholeWords);
    setTabOrder(wholeWords, regularExpression);
    setTabOrder(regularExpression, closeButton);

    typingTimer_ = new QTimer(this);
    typingTimer_->setSingleShot(true);
    typingTimer_->setInterval(typingPause);
    connect(typingTimer_, &QTimer::timeout, this, &FindBar::searchAsTyped);
    connect(findField, &QLineEdit::textEdited, typingTimer_, qOverload<>(&QTimer::start));
    connect(findField, &QLineEdit::returnPressed, this, [this] {
        if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
            findPrevious();
        else
            findNext();
    });
    connect(replaceField, &QLineEdit::returnPressed, this, &FindBar::replace);
    connect(previousButton, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(nextButton, &QPushButton::clicked, this, &FindBar::findNext);
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    for (QCheckBox *box : {matchCase, wholeWords, regularExpression})
        connect(box, &QCheckBox::toggled, this, &FindBar::optionsChanged);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::close);

    typed_ = new QFutureWatcher<FindResult>(this);
    connect(typed_, &QFutureWatcher<FindResult>::finished, this, [this] {
        const QFuture<FindResult> future = typed_->future();
        if (future.resultCount() == 0 || typed_->property("generation").toUInt() != generation_ ||
            typedRevision_ != edit_->document()->revision())
            return; // overtaken by another search or by an edit
        const FindResult result = future.result();
        if (result.range.isNull()) {
            showMessage(QStringLiteral("Not found"));
        } else {
            select(result.range);
            showMessage(result.wrapped ? QStringLiteral("Reached the end; continued from the top")
                                       : QString());
        }
        emit searchedAsTyped();
    });

    replaceLabel_->hide();
    replaceField->hide();
    replaceButton->hide();
    replaceAllButton->hide();
}

void FindBar::open(bool replace)
{
    const QString selected = selectedPlain(edit_->textCursor());
    if (!selected.isEmpty() && !selected.contains(u'\n')) {
        findField->setText(regularExpression->isChecked() ? QRegularExpression::escape(selected) : selected);
        showMessage(QString());
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{replaceLabel_, replaceField, replaceButton, replaceAllButton})
        w->setVisible(replace);
    reveal();
    findField->setFocus(Qt::ShortcutFocusReason);
    findField->selectAll();
}

void FindBar::reveal()
{
    // The window lays out the text box and the bar when the bar is shown or changes height.
    show();
    adjustSize();
    if (parentWidget())
        QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
}

void FindBar::close()
{
    typingTimer_->stop();
    ++generation_;
    hide();
    // The copy of the text is let go: a large document's would stay in memory for nothing.
    search_.reset();
    searchRevision_ = -1;
    if (parentWidget())
        QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
    edit_->setFocus(Qt::OtherFocusReason);
}

bool FindBar::replaceShown() const
{
    return !isHidden() && !replaceField->isHidden();
}

QString FindBar::message() const
{
    return message_->text();
}

FindPattern FindBar::pattern() const
{
    FindOptions options;
    options.matchCase = matchCase->isChecked();
    options.wholeWords = wholeWords->isChecked();
    options.regularExpression = regularExpression->isChecked();
    return FindPattern(findField->text(), options);
}

bool FindBar::findNext()
{
    return find(FindDirection::Forward);
}

bool FindBar::findPrevious()
{
    return find(FindDirection::Backward);
}

bool FindBar::usablePattern(FindPattern &pattern)
{
    pattern = this->pattern();
    if (!pattern.isValid()) {
        showMessage(QStringLiteral("Regular expression error: %1").arg(pattern.error()));
        return false;
    }
    return !pattern.isEmpty();
}

const SearchText &FindBar::searchText()
{
    const QTextDocument *doc = edit_->document();
    if (!search_ || searchRevision_ != doc->revision()) {
        QString old = search_ ? search_->release() : QString();
        search_.reset();
        search_ = std::make_unique<SearchText>(doc, std::move(old));
        searchRevision_ = doc->revision();
    }
    return *search_;
}

bool FindBar::find(FindDirection direction)
{
    typingTimer_->stop();
    ++generation_;
    FindPattern pattern;
    if (!usablePattern(pattern)) {
        if (pattern.isValid())
            showMessage(QString());
        return false;
    }
    const SearchText &search = searchText();
    const QTextCursor cursor = edit_->textCursor();
    const TextRange current{search.fromDocument(cursor.selectionStart()),
                            search.fromDocument(cursor.selectionEnd())};
    const qsizetype from = direction == FindDirection::Forward ? current.end : current.start;
    const TextRange avoid = current.start == current.end ? current : TextRange{};
    const FindResult result = findMatch(search.text(), pattern.expression(), from, direction, avoid);
    if (result.range.isNull()) {
        showMessage(QStringLiteral("Not found"));
        return false;
    }
    select(result.range);
    if (!result.wrapped)
        showMessage(QString());
    else if (direction == FindDirection::Forward)
        showMessage(QStringLiteral("Reached the end; continued from the top"));
    else
        showMessage(QStringLiteral("Reached the top; continued from the end"));
    return true;
}

void FindBar::select(TextRange range)
{
    const auto [start, end] = searchText().inDocument(range);
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

void FindBar::replace()
{
    FindPattern pattern;
    // A load under way is finished first: the text box is editable once the text is whole.
    finishLoad(edit_->document());
    if (edit_->isReadOnly() || !usablePattern(pattern))
        return;
    typingTimer_->stop();
    ++generation_;
    const SearchText &search = searchText();
    QTextCursor cursor = edit_->textCursor();
    const TextRange current{search.fromDocument(cursor.selectionStart()),
                            search.fromDocument(cursor.selectionEnd())};
    QRegularExpressionMatch match;
    if (matchesExactly(search.text(), pattern.expression(), current, &match)) {
        const int after = replaceRanges(edit_->document(), search,
                                        {{current, pattern.replacement(match, replaceField->text())}});
        cursor.setPosition(after);
        edit_->setTextCursor(cursor);
    }
    find(FindDirection::Forward);
}

int FindBar::replaceAll()
{
    FindPattern pattern;
    finishLoad(edit_->document());
    if (edit_->isReadOnly() || !usablePattern(pattern))
        return 0;
    typingTimer_->stop();
    ++generation_;
    // The edit makes its own copy of the text; the bar's goes first.
    search_.reset();
    const int count = quillet::replaceAll(edit_->document(), pattern, replaceField->text());
    if (count == 0)
        showMessage(QStringLiteral("Not found"));
    else if (count == 1)
        showMessage(QStringLiteral("Replaced 1 match"));
    else
        showMessage(QStringLiteral("Replaced %1 matches").arg(count));
    edit_->ensureCursorVisible();
    return count;
}

void FindBar::showMessage(const QString &text)
{
    message_->setText(text);
    message_->setToolTip(text);
}

void FindBar::optionsChanged()
{
    if (findField->text().isEmpty())
        return;
    FindPattern pattern;
    if (usablePattern(pattern))
        typingTimer_->start();
}

void FindBar::searchAsTyped()
{
    FindPattern pattern;
    if (!usablePattern(pattern)) {
        if (pattern.isValid())
            showMessage(QString());
        ++generation_;
        emit searchedAsTyped();
        return;
    }
    const SearchText &search = searchText();
    const QString text = search.text(); // shared, not copied
    const qsizetype from = search.fromDocument(edit_->textCursor().selectionStart());
    const QString expression = pattern.expression().pattern();
    const QRegularExpression::PatternOptions options = pattern.expression().patternOptions();
    auto promise = std::make_shared<QPromise<FindResult>>();
    typed_->setProperty("generation", ++generation_);
    typedRevision_ = edit_->document()->revision();
    typed_->setFuture(promise->future());
    // The search runs on a thread of its own, on its own copy of the expression; the text is
    // never written while it is shared.
    QThreadPool::globalInstance()->start([promise, text, expression, options, from] {
        promise->start();
        const QRegularExpression re(expression, options);
        promise->addResult(findMatch(text, re, from, FindDirection::Forward));
        promise->finish();
    });
}

} // namespace quillet
