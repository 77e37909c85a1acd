// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The find bar.
#include "findbar.h"

#include "htmledit.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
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
    findLabel_ = new QLabel(QCoreApplication::translate("FindBar", "Find:"), this);
    findField = new QLineEdit(this);
    findField->setObjectName(QStringLiteral("findField"));
    findField->setAccessibleName(QStringLiteral("Find"));
    findField->setClearButtonEnabled(true);
    findLabel_->setBuddy(findField);
    previousButton = new QPushButton(QCoreApplication::translate("FindBar", "Previous"), this);
    previousButton->setToolTip(QCoreApplication::translate("FindBar", "Previous - Finds the text before the caret  (Shift+F3)"));
    nextButton = new QPushButton(QCoreApplication::translate("FindBar", "Next"), this);
    nextButton->setToolTip(QCoreApplication::translate("FindBar", "Next - Finds the text after the caret  (F3)"));
    closeButton = new QToolButton(this);
    closeButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeButton->setAutoRaise(true);
    closeButton->setAccessibleName(QStringLiteral("Close"));
    closeButton->setToolTip(QCoreApplication::translate("FindBar", "Close - Hides the find bar  (Escape)"));

    replaceLabel_ = new QLabel(QCoreApplication::translate("FindBar", "Replace with:"), this);
    replaceField = new QLineEdit(this);
    replaceField->setObjectName(QStringLiteral("replaceField"));
    replaceField->setAccessibleName(QStringLiteral("Replace with"));
    replaceLabel_->setBuddy(replaceField);
    replaceButton = new QPushButton(QCoreApplication::translate("FindBar", "Replace"), this);
    replaceButton->setToolTip(QCoreApplication::translate("FindBar", "Replace - Replaces the selected match and finds the next"));
    replaceAllButton = new QPushButton(QCoreApplication::translate("FindBar", "Replace All"), this);
    replaceAllButton->setToolTip(QCoreApplication::translate("FindBar", "Replace All - Replaces every match in one step"));
    allDocuments = new QCheckBox(QCoreApplication::translate("FindBar", "All open documents"), this);
    allDocuments->setObjectName(QStringLiteral("allDocuments"));
    allDocuments->setToolTip(
        QCoreApplication::translate("FindBar", "All open documents - Replace All replaces in every open document window"));

    matchCase = new QCheckBox(QCoreApplication::translate("FindBar", "Match case"), this);
    wholeWords = new QCheckBox(QCoreApplication::translate("FindBar", "Whole words"), this);
    regularExpression = new QCheckBox(QCoreApplication::translate("FindBar", "Regular expression"), this);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("findMessage"));
    message_->setTextFormat(Qt::PlainText);

    for (QPushButton *button : {previousButton, nextButton, replaceButton, replaceAllButton})
        button->setAutoDefault(false);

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
    // A click on a button or a box leaves the focus in the field (or the text) it was in, so
    // typing and the undo key go on there; Tab still reaches them.
    for (QWidget *w : std::initializer_list<QWidget *>{previousButton, nextButton, replaceButton, replaceAllButton,
                                                       closeButton, allDocuments, matchCase, wholeWords,
                                                       regularExpression})
        w->setFocusPolicy(Qt::TabFocus);
    // The document's undo and redo keys work anywhere in the bar, the fields included.
    for (QWidget *w : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        w->installEventFilter(this);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &FindBar::close);

    // A message is about the text as it was: an edit or an undo takes it away.
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!messageText_.isEmpty() && edit_->document()->revision() != messageRevision_)
            showMessage(QString());
    });

    typed_ = new QFutureWatcher<FindResult>(this);
    connect(typed_, &QFutureWatcher<FindResult>::finished, this, [this] {
        const QFuture<FindResult> future = typed_->future();
        if (future.resultCount() == 0 || typed_->property("generation").toUInt() != generation_ ||
            typedRevision_ != edit_->document()->revision())
            return; // overtaken by another search or by an edit
        const FindResult result = future.result();
        if (result.range.isNull()) {
            showMessage(QCoreApplication::translate("FindBar", "Not found"));
        } else {
            select(result.range);
            showMessage(result.wrapped ? QCoreApplication::translate("FindBar", "Reached the end; continued from the top")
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

bool FindBar::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) {
        const QKeySequence pressed(static_cast<QKeyEvent *>(e)->keyCombination());
        const bool undo = pressed == HtmlEdit::undoKey();
        const bool redo = HtmlEdit::redoKeys().contains(pressed);
        if (undo || redo) {
            // Taken from the field's own undo: the key comes as a key press.
            if (e->type() == QEvent::ShortcutOverride) {
                e->accept();
                return true;
            }
            if (!edit_->isReadOnly()) {
                if (undo)
                    edit_->undo();
                else
                    edit_->redo();
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FindBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    arrange(width(), true);
}

void FindBar::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    arrange(width(), true);
}

bool FindBar::hasHeightForWidth() const
{
    return true;
}

int FindBar::heightForWidth(int width) const
{
    return const_cast<FindBar *>(this)->arrange(width, false);
}

QSize FindBar::sizeHint() const
{
    // Wide enough for each row on one line with the field at twenty characters.
    const auto hint = [](const QWidget *w) { return w->isHidden() ? 0 : w->sizeHint().width() + 4; };
    const int labels = std::max(hint(findLabel_), hint(replaceLabel_));
    const int field = 20 * fontMetrics().averageCharWidth();
    const int find = hint(previousButton) + hint(nextButton) + hint(closeButton);
    const int replace = hint(replaceButton) + hint(replaceAllButton) + hint(allDocuments);
    const int w = 6 + labels + field + std::max(find, replace);
    return {w, heightForWidth(width() > 0 ? width() : w)};
}

QSize FindBar::minimumSizeHint() const
{
    return {0, 0};
}

int FindBar::arrange(int width, bool apply)
{
    // Rows of controls that go on to further lines where the bar is narrow: the search field
    // with its buttons (the close button always at the top right), the replace field with
    // its buttons, the options with the message. A control wider than the bar shrinks to it.
    constexpr int left = 4, top = 2, rightMargin = 2, bottom = 2, spacing = 4, optionSpacing = 8, lineSpacing = 2;
    const int right = std::max(left + 1, width - rightMargin);
    const bool replace = !replaceField->isHidden();
    const int labelWidth =
        std::max(findLabel_->sizeHint().width(), replace ? replaceLabel_->sizeHint().width() : 0);
    const int fieldLeast = 10 * fontMetrics().averageCharWidth();
    const QSize close = closeButton->sizeHint();
    // Too narrow for a label beside its field: each label on a line of its own above it.
    const bool stacked = left + labelWidth + spacing + fieldLeast + spacing + close.width() > right;
    const int fieldLeft = stacked ? left : left + labelWidth + spacing;
    const auto widthOf = [&](const QWidget *w) { return std::min(w->sizeHint().width(), right - left); };
    const auto place = [apply](QWidget *w, int x, int y, int lineHeight, int wide) {
        if (!apply)
            return;
        const int high = std::min(w->sizeHint().height(), lineHeight);
        w->setGeometry(x, y + (lineHeight - high) / 2, std::max(0, wide), high);
    };
    int y = top;

    // A label and its field, then controls: as many on the field's line as leave the field its
    // least width, the field taking what they leave; the rest on further lines under the field.
    const auto fieldRow = [&](QLabel *label, QLineEdit *field, const QList<QWidget *> &controls, bool withClose) {
        int lineRight = right;
        if (stacked) {
            int lineHeight = label->sizeHint().height();
            if (withClose)
                lineHeight = std::max(lineHeight, close.height());
            place(label, left, y, lineHeight, std::min(label->sizeHint().width(), right - left - (withClose ? close.width() + spacing : 0)));
            if (withClose)
                place(closeButton, right - close.width(), y, lineHeight, close.width());
            y += lineHeight + lineSpacing;
        } else if (withClose) {
            lineRight -= close.width() + spacing;
        }
        int used = 0;
        qsizetype onLine = 0;
        for (; onLine < controls.size(); ++onLine) {
            const int w = widthOf(controls.at(onLine));
            if (fieldLeft + fieldLeast + used + spacing + w > lineRight)
                break;
            used += spacing + w;
        }
        int lineHeight = field->sizeHint().height();
        for (qsizetype i = 0; i < onLine; ++i)
            lineHeight = std::max(lineHeight, controls.at(i)->sizeHint().height());
        if (!stacked) {
            lineHeight = std::max(lineHeight, label->sizeHint().height());
            if (withClose)
                lineHeight = std::max(lineHeight, close.height());
            place(label, left, y, lineHeight, labelWidth);
            if (withClose)
                place(closeButton, right - close.width(), y, lineHeight, close.width());
        }
        const int fieldWidth = std::max(fieldLeast, lineRight - fieldLeft - used);
        place(field, fieldLeft, y, lineHeight, std::min(fieldWidth, lineRight - fieldLeft));
        int x = fieldLeft + fieldWidth;
        for (qsizetype i = 0; i < onLine; ++i) {
            const int w = widthOf(controls.at(i));
            place(controls.at(i), x + spacing, y, lineHeight, w);
            x += spacing + w;
        }
        y += lineHeight + lineSpacing;
        // The rest, under the field where they fit there, else from the left edge.
        int lineX = -1;
        int lineTop = y;
        int height = 0;
        for (qsizetype i = onLine; i < controls.size(); ++i) {
            QWidget *c = controls.at(i);
            const int w = widthOf(c);
            if (lineX >= 0 && lineX + spacing + w > right) {
                y = lineTop + height + lineSpacing;
                lineX = -1;
            }
            if (lineX < 0) {
                lineTop = y;
                height = 0;
                lineX = (fieldLeft + w <= right ? fieldLeft : left) - spacing;
            }
            height = std::max(height, c->sizeHint().height());
            place(c, lineX + spacing, lineTop, c->sizeHint().height(), w);
            lineX += spacing + w;
        }
        if (lineX >= 0)
            y = lineTop + height + lineSpacing;
    };
    // Both rows whole on a line each: in columns, the fields as wide as each other.
    const int firstColumn = std::max(previousButton->sizeHint().width(), replaceButton->sizeHint().width());
    const int secondColumn = std::max(nextButton->sizeHint().width(), replaceAllButton->sizeHint().width());
    const int lastColumn = std::max(close.width(), allDocuments->sizeHint().width());
    const int columns = 3 * spacing + firstColumn + secondColumn + lastColumn;
    if (replace && !stacked && fieldLeft + fieldLeast + columns <= right) {
        const int fieldWidth = right - fieldLeft - columns;
        const auto columnRow = [&](QLabel *label, QLineEdit *field, QWidget *first, QWidget *second, QWidget *last) {
            int lineHeight = std::max(label->sizeHint().height(), field->sizeHint().height());
            for (const QWidget *w : {first, second, last})
                lineHeight = std::max(lineHeight, w->sizeHint().height());
            place(label, left, y, lineHeight, labelWidth);
            place(field, fieldLeft, y, lineHeight, fieldWidth);
            int x = fieldLeft + fieldWidth + spacing;
            place(first, x, y, lineHeight, firstColumn);
            x += firstColumn + spacing;
            place(second, x, y, lineHeight, secondColumn);
            const int lastWidth = last == closeButton ? close.width() : last->sizeHint().width();
            place(last, last == closeButton ? right - lastWidth : x + secondColumn + spacing, y, lineHeight, lastWidth);
            y += lineHeight + lineSpacing;
        };
        columnRow(findLabel_, findField, previousButton, nextButton, closeButton);
        columnRow(replaceLabel_, replaceField, replaceButton, replaceAllButton, allDocuments);
    } else {
        fieldRow(findLabel_, findField, {previousButton, nextButton}, true);
        if (replace)
            fieldRow(replaceLabel_, replaceField, {replaceButton, replaceAllButton, allDocuments}, false);
    }

    // The options from the left edge, then the message: on their line where the longest usual
    // message fits beside them, else on a line of its own. A longer one is cut short with "…".
    int x = left;
    int lineHeight = 0;
    for (QCheckBox *box : {matchCase, wholeWords, regularExpression}) {
        const int w = widthOf(box);
        if (x > left && x + w > right) {
            y += lineHeight + lineSpacing;
            x = left;
            lineHeight = 0;
        }
        lineHeight = std::max(lineHeight, box->sizeHint().height());
        place(box, x, y, box->sizeHint().height(), w);
        x += w + optionSpacing;
    }
    const int messageHeight = message_->fontMetrics().height();
    const QFontMetrics metrics = message_->fontMetrics();
    // The longest messages as they are shown, in the user's language.
    const QString longestCount = QCoreApplication::translate("FindBar", "%1 in %2 documents")
                                     .arg(QCoreApplication::translate("FindBar", "Replaced %1 matches").arg(100))
                                     .arg(10);
    const int usual =
        std::max(metrics.horizontalAdvance(
                     QCoreApplication::translate("FindBar", "Reached the end; continued from the top")),
                 metrics.horizontalAdvance(longestCount)) +
        4;
    if (x + usual > right) {
        y += lineHeight + lineSpacing;
        x = left;
        lineHeight = 0;
    }
    lineHeight = std::max(lineHeight, messageHeight);
    place(message_, x, y, lineHeight, right - x);
    y += lineHeight;
    if (apply)
        elideMessage();
    return y + bottom;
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
    if (parentWidget())
        resize(parentWidget()->width(), heightForWidth(parentWidget()->width()));
    else
        adjustSize();
    arrange(width(), true);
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
    return messageText_;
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
        showMessage(QCoreApplication::translate("FindBar", "Regular expression error: %1").arg(pattern.error()));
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
        showMessage(QCoreApplication::translate("FindBar", "Not found"));
        return false;
    }
    select(result.range);
    if (!result.wrapped)
        showMessage(QString());
    else if (direction == FindDirection::Forward)
        showMessage(QCoreApplication::translate("FindBar", "Reached the end; continued from the top"));
    else
        showMessage(QCoreApplication::translate("FindBar", "Reached the top; continued from the end"));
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
        count == 1 ? QCoreApplication::translate("FindBar", "Replaced 1 match") : QCoreApplication::translate("FindBar", "Replaced %1 matches").arg(count);
    if (count == 0)
        showMessage(QCoreApplication::translate("FindBar", "Not found"));
    else if (!everywhere)
        showMessage(matches);
    else if (documents == 1)
        showMessage(QCoreApplication::translate("FindBar", "%1 in 1 document").arg(matches));
    else
        showMessage(QCoreApplication::translate("FindBar", "%1 in %2 documents").arg(matches).arg(documents));
    edit_->ensureCursorVisible();
    return count;
}

void FindBar::showMessage(const QString &text)
{
    messageText_ = text;
    messageRevision_ = edit_->document()->revision();
    message_->setToolTip(text);
    message_->setAccessibleName(text);
    elideMessage();
}

void FindBar::elideMessage()
{
    // Cut short to the place it has; whole in its tooltip and for screen readers.
    message_->setText(message_->fontMetrics().elidedText(messageText_, Qt::ElideRight, message_->width()));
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
