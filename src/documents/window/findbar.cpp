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
    allDocuments = new QCheckBox(QStringLiteral("All open documents"), this);
    allDocuments->setObjectName(QStringLiteral("allDocuments"));
    allDocuments->setToolTip(
        QStringLiteral("All open documents - Replace All replaces in every open document window"));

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

    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(4, 2, 2, 2);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(2);
    grid_->addWidget(findLabel_, 0, 0);
    grid_->addWidget(findField, 0, 1);
    grid_->addWidget(previousButton, 0, 2);
    grid_->addWidget(nextButton, 0, 3);
    grid_->addWidget(closeButton, 0, 4, Qt::AlignRight);
    grid_->addWidget(replaceLabel_, 1, 0);
    grid_->addWidget(replaceField, 1, 1);
    grid_->addWidget(replaceButton, 1, 2);
    grid_->addWidget(replaceAllButton, 1, 3);
    grid_->addWidget(allDocuments, 1, 4);
    options_ = new QHBoxLayout;
    options_->setSpacing(8);
    options_->addWidget(matchCase);
    options_->addWidget(wholeWords);
    options_->addWidget(regularExpression);
    options_->addWidget(message_, 1);
    grid_->addLayout(options_, 3, 0, 1, 5);
    grid_->setColumnStretch(1, 1);

    setTabOrder(findField, replaceField);
    setTabOrder(replaceField, previousButton);
    setTabOrder(previousButton, nextButton);
    setTabOrder(nextButton, replaceButton);
    setTabOrder(replaceButton, replaceAllButton);
    setTabOrder(replaceAllButton, allDocuments);
    setTabOrder(allDocuments, matchCase);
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
    allDocuments->hide();
}

void FindBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeAllDocuments();
}

void FindBar::placeAllDocuments()
{
    // The replace row's widest line: every column at its widest control, the field at a
    // usable width.
    const auto widest = [](std::initializer_list<const QWidget *> widgets) {
        int w = 0;
        for (const QWidget *widget : widgets)
            w = std::max(w, widget->sizeHint().width());
        return w;
    };
    const QMargins margins = grid_->contentsMargins();
    const int oneLine = margins.left() + margins.right() + 4 * grid_->horizontalSpacing() +
                        widest({findLabel_, replaceLabel_}) + 8 * fontMetrics().averageCharWidth() +
                        widest({previousButton, replaceButton}) + widest({nextButton, replaceAllButton}) +
                        widest({closeButton, allDocuments});
    const bool inRow = width() >= oneLine;
    if (inRow == allDocumentsInRow_)
        return;
    allDocumentsInRow_ = inRow;
    grid_->removeWidget(allDocuments);
    if (inRow)
        grid_->addWidget(allDocuments, 1, 4);
    else
        grid_->addWidget(allDocuments, 2, 1, 1, 4);
    // The bar's height may change with it.
    if (parentWidget() && isVisible())
        QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
}

void FindBar::setOpenDocuments(std::function<QList<HtmlEdit *>()> documents)
{
    openDocuments_ = std::move(documents);
}

void FindBar::open(bool replace)
{
    const QString selected = selectedPlain(edit_->textCursor());
    if (!selected.isEmpty() && !selected.contains(u'\n')) {
        findField->setText(regularExpression->isChecked() ? QRegularExpression::escape(selected) : selected);
        showMessage(QString());
    }
    for (QWidget *w : std::initializer_list<QWidget *>{replaceLabel_, replaceField, replaceButton,
                                                       replaceAllButton, allDocuments})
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
    const bool everywhere = allDocuments->isChecked();
    FindPattern pattern;
    // Loads under way are finished first: a text box is editable once its text is whole.
    finishLoad(edit_->document());
    if ((!everywhere && edit_->isReadOnly()) || !usablePattern(pattern))
        return 0;
    typingTimer_->stop();
    ++generation_;
    // The edit makes its own copy of the text; the bar's goes first.
    search_.reset();
    QList<HtmlEdit *> edits{edit_};
    if (everywhere && openDocuments_) {
        for (HtmlEdit *edit : openDocuments_()) {
            finishLoad(edit->document());
            if (edit != edit_ && !edit->isReadOnly())
                edits << edit;
        }
    }
    int count = 0;
    int documents = 0;
    for (HtmlEdit *edit : std::as_const(edits)) {
        if (edit->isReadOnly())
            continue;
        // One undo step in each document.
        const int replaced = quillet::replaceAll(edit->document(), pattern, replaceField->text());
        count += replaced;
        documents += replaced > 0;
    }
    const QString matches =
        count == 1 ? QStringLiteral("Replaced 1 match") : QStringLiteral("Replaced %1 matches").arg(count);
    if (count == 0)
        showMessage(QStringLiteral("Not found"));
    else if (!everywhere)
        showMessage(matches);
    else if (documents == 1)
        showMessage(matches + QStringLiteral(" in 1 document"));
    else
        showMessage(matches + QStringLiteral(" in %1 documents").arg(documents));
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
