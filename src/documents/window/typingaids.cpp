// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Closing tags, the completion list and the partner tag of a text box.
#include "typingaids.h"

#include "documents/text/documentscan.h"
#include "documents/text/textload.h"
#include "documents/text/textbuffer.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>

namespace quillet {

namespace {

// Characters read toward the caret, or searched for a partner, on one pass of the event loop.
constexpr qint64 partnerSlice = 1 << 18;
// Characters the scanner may read toward the caret on a typed key before the list is left shut
// (the walk toward the caret goes on between keys).
constexpr qint64 typedSlice = 1 << 21;
// Rows the list shows at once.
constexpr int listRows = 8;

bool isLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A key that typed one character into the text, with no Ctrl, Alt or Meta held.
bool typedCharacter(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QString text = e->text();
    return !mods && text.size() == 1 && text.at(0).isPrint();
}

bool plainKey(const QKeyEvent *e)
{
    return (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TypingAids::TypingAids(QPlainTextEdit *edit) : QObject(edit), edit_(edit)
{
    partnerTimer_.setSingleShot(true);
    partnerTimer_.setInterval(0);
    connect(&partnerTimer_, &QTimer::timeout, this, &TypingAids::searchPartner);
    connect(edit_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!inKey_)
            closeList();
        if (!adding_)
            added_.reset();
        partnerLater();
    });
    connect(edit_->document(), &QTextDocument::contentsChange, this, [this](int from, int, int added) {
        wentFrom_ = wentTo_ = -1;
        if (!adding_)
            added_.reset();
        // A loaded text (put in whole, or slice after slice at its end) is read to its end
        // between keys, so that a key anywhere in it finds the look-back ready; after an edit,
        // only toward the caret.
        const int end = edit_->document()->characterCount() - 1;
        walkToEnd_ = (from == 0 && added >= end && added > 0) || (walkToEnd_ && from + added >= end);
        partnerLater();
    });
    connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!inKey_)
            closeList();
    });
    edit_->installEventFilter(this);
    viewport_ = edit_->viewport();
    viewport_->installEventFilter(this);
}

HtmlScanIndex &TypingAids::index() const
{
    return DocumentScan::of(edit_->document()).index();
}

bool TypingAids::listShown() const
{
    return list_ && list_->isVisible();
}

void TypingAids::closeList()
{
    if (list_)
        list_->hide();
}

bool TypingAids::eventFilter(QObject *watched, QEvent *e)
{
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::FocusOut:
    case QEvent::Resize:
    case QEvent::Hide:
        // The viewport kept from the start: while the text box is destroyed, its children send
        // these events and the box is no text box any more.
        if (watched == edit_ || watched == viewport_)
            closeList();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, e);
}

bool TypingAids::typeOver(QKeyEvent *e)
{
    if (!added_ || !typedCharacter(e) || edit_->isReadOnly())
        return false;
    QTextCursor cursor = edit_->textCursor();
    const Added added = *added_;
    if (cursor.hasSelection() || cursor.position() != added.start + added.text.size()) {
        added_.reset();
        return false;
    }
    const QChar typed = e->text().at(0);
    if (typed == added.text.at(added.matched)) {
        // The key spells on what was added: the caret already stands after it.
        if (++added_->matched == added.text.size())
            added_.reset();
        return true;
    }
    added_.reset();
    // After the whole of it, a key that cannot begin a name ('<', a blank, ...) goes on after it.
    if (added.matched == 0 && !HtmlNames::continuesName(HtmlNames::Kind::Element, typed))
        return false;
    // Another name is being typed: it takes the place of what was added.
    cursor.setPosition(added.start);
    cursor.setPosition(added.start + int(added.text.size()), QTextCursor::KeepAnchor);
    cursor.beginEditBlock();
    insertPlain(cursor, added.text.left(added.matched) + typed);
    cursor.endEditBlock();
    edit_->setTextCursor(cursor);
    return true;
}

bool TypingAids::keyBefore(QKeyEvent *e)
{
    inKey_ = true;
    if (typeOver(e)) {
        inKey_ = false;
        closeList();
        return true;
    }
    if (!listShown())
        return false;
    const int rows = list_->count();
    const int row = list_->currentRow();
    const int page = std::max(1, listRows - 1);
    int to = -1;
    switch (e->key()) {
    case Qt::Key_Up:
        to = row - 1;
        break;
    case Qt::Key_Down:
        to = row + 1;
        break;
    case Qt::Key_PageUp:
        to = row - page;
        break;
    case Qt::Key_PageDown:
        to = row + page;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        if (!plainKey(e))
            return false;
        inKey_ = false;
        accept();
        return true;
    case Qt::Key_Escape:
        inKey_ = false;
        closeList();
        return true;
    default:
        return false;
    }
    if (!plainKey(e))
        return false;
    inKey_ = false;
    list_->setCurrentRow(std::clamp(to, 0, rows - 1));
    list_->scrollToItem(list_->currentItem());
    return true;
}

void TypingAids::keyAfter(QKeyEvent *e)
{
    inKey_ = false;
    if (edit_->isReadOnly()) {
        closeList();
        return;
    }
    const bool typed = typedCharacter(e);
    if (typed && e->text() == QLatin1String("/"))
        closeTag();
    const bool filtering = listShown() && (typed || e->key() == Qt::Key_Backspace);
    const bool opening = !listShown() && typed && HtmlNames::continuesName(HtmlNames::Kind::Element, e->text().at(0));
    if (!filtering && !opening) {
        if (listShown() && !(e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) &&
            e->key() == Qt::Key_Shift)
            return; // Shift alone, before a capital
        closeList();
        return;
    }
    const std::optional<Typed> typedNow = typedAtCaret();
    if (!typedNow) {
        closeList();
        return;
    }
    const QStringList names = HtmlNames::starting(typedNow->kind, typedNow->prefix, typedNow->element);
    if (names.isEmpty()) {
        closeList();
        return;
    }
    showList(*typedNow, names);
}

std::optional<TypingAids::Typed> TypingAids::typedAtCaret() const
{
    const QTextCursor cursor = edit_->textCursor();
    if (cursor.hasSelection())
        return std::nullopt;
    const int position = cursor.position();
    const QTextBlock block = cursor.block();
    const int column = position - block.position();
    const QString before = block.text().left(column);
    if (index().unread(position) > typedSlice)
        return std::nullopt;
    const HtmlScanState state = index().stateAt(position);
    const auto nameFrom = [&](qint64 start, HtmlNames::Kind kind) -> std::optional<Typed> {
        if (start < block.position() || start >= position)
            return std::nullopt;
        const QString prefix = before.mid(start - block.position());
        if (!isLetter(prefix.at(0)) ||
            !std::all_of(prefix.begin(), prefix.end(), [kind](QChar c) { return HtmlNames::continuesName(kind, c); }))
            return std::nullopt;
        return Typed{kind, prefix, state.tagName};
    };
    switch (state.place) {
    case HtmlPlace::TagName:
        if (state.endTag)
            return std::nullopt;
        return nameFrom(state.tagStart + 1, HtmlNames::Kind::Element);
    case HtmlPlace::AttributeName:
        return nameFrom(state.attributeStart, HtmlNames::Kind::Attribute);
    case HtmlPlace::RawText:
        // Character references count in a textarea and a title, not in a script or a style.
        if (!state.open || (state.open->name != u"textarea" && state.open->name != u"title"))
            return std::nullopt;
        [[fallthrough]];
    case HtmlPlace::Text:
    case HtmlPlace::DoubleQuoted:
    case HtmlPlace::SingleQuoted:
    case HtmlPlace::Unquoted: {
        qsizetype start = before.size();
        while (start > 0 && HtmlNames::continuesName(HtmlNames::Kind::Reference, before.at(start - 1)))
            --start;
        if (start == 0 || before.at(start - 1) != u'&' || start == before.size() || !isLetter(before.at(start)))
            return std::nullopt;
        return Typed{HtmlNames::Kind::Reference, before.mid(start), QString()};
    }
    default:
        return std::nullopt;
    }
}

void TypingAids::showList(const Typed &typed, const QStringList &names)
{
    if (!list_) {
        // A child of the text box, which keeps the focus: the text box hands it the keys.
        list_ = new QListWidget(edit_);
        list_->setObjectName(QStringLiteral("completionList"));
        list_->setAccessibleName(QStringLiteral("Completions"));
        list_->setFocusPolicy(Qt::NoFocus);
        list_->setSelectionMode(QAbstractItemView::SingleSelection);
        list_->setUniformItemSizes(true);
        list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list_->hide();
        connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            list_->setCurrentItem(item);
            accept();
        });
    }
    shownFor_ = typed;
    // In the text's own font and size, zoom included.
    list_->setFont(edit_->font());
    list_->setUpdatesEnabled(false);
    list_->clear();
    list_->addItems(names);
    list_->setCurrentRow(0);
    list_->setUpdatesEnabled(true);
    placeList();
    list_->show();
    list_->raise();
}

void TypingAids::placeList()
{
    const QFontMetrics metrics(list_->font());
    int widest = 0;
    const int rows = std::min(list_->count(), 200); // the first ones tell the width well enough
    for (int i = 0; i < rows; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(list_->item(i)->text()));
    const int frame = 2 * list_->frameWidth();
    const int rowHeight = std::max(list_->sizeHintForRow(0), metrics.height());
    const int shownRows = std::min(list_->count(), listRows);
    const int scrollBar = list_->count() > listRows ? list_->verticalScrollBar()->sizeHint().width() : 0;
    const QSize size(std::min(widest + 16 + frame + scrollBar, edit_->width()),
                     std::min(rowHeight * shownRows + frame, edit_->height()));
    const QRect caret = edit_->cursorRect();
    const QPoint below = edit_->viewport()->mapTo(edit_, caret.bottomLeft());
    const QPoint above = edit_->viewport()->mapTo(edit_, caret.topLeft());
    int y = below.y() + 1;
    if (y + size.height() > edit_->height() && above.y() - size.height() >= 0)
        y = above.y() - size.height();
    const int x = std::clamp(below.x(), 0, std::max(0, edit_->width() - size.width()));
    list_->setGeometry(QRect(QPoint(x, y), size));
}

void TypingAids::accept()
{
    const QListWidgetItem *item = list_ ? list_->currentItem() : nullptr;
    if (!item) {
        closeList();
        return;
    }
    const QString name = item->text();
    closeList();
    QString rest = name.mid(shownFor_.prefix.size());
    int back = 0;
    if (shownFor_.kind == HtmlNames::Kind::Attribute) {
        rest += QLatin1String("=\"\"");
        back = 1;
    } else if (shownFor_.kind == HtmlNames::Kind::Reference) {
        rest += u';';
    }
    QTextCursor cursor = edit_->textCursor();
    insertPlain(cursor, rest);
    if (back)
        cursor.setPosition(cursor.position() - back);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

void TypingAids::closeTag()
{
    QTextCursor cursor = edit_->textCursor();
    if (cursor.hasSelection())
        return;
    const int position = cursor.position();
    const HtmlScanState state = index().stateAt(position);
    if (state.place != HtmlPlace::EndTagOpen || state.tagStart != position - 2 || !state.open)
        return;
    // An edit of its own, so that one undo takes only what was added.
    const QString text = state.open->name + u'>';
    adding_ = true;
    cursor.beginEditBlock();
    insertPlain(cursor, text);
    cursor.endEditBlock();
    edit_->setTextCursor(cursor);
    adding_ = false;
    added_ = Added{position, text, 0};
}

void TypingAids::partnerLater()
{
    search_.reset();
    partnerDone_ = false;
    partnerTimer_.start();
}

void TypingAids::searchPartner()
{
    const int position = edit_->textCursor().position();
    if (!search_) {
        // Toward the caret first, a slice at a time.
        if (!index().reach(position, partnerSlice)) {
            partnerTimer_.start();
            return;
        }
        const std::optional<HtmlTag> tag = index().tagAt(position);
        search_ = tag ? index().partnerSearch(*tag) : HtmlScanIndex::PartnerSearch();
    }
    if (!partnerDone_) {
        const auto result = search_->step(partnerSlice);
        if (result == HtmlScanIndex::PartnerSearch::Searching) {
            partnerTimer_.start();
            return;
        }
        partnerDone_ = true;
        if (result == HtmlScanIndex::PartnerSearch::Found)
            setPartner(search_->tag(), search_->partner());
        else
            setPartner(std::nullopt, std::nullopt);
        if (walkToEnd_)
            partnerTimer_.start();
        return;
    }
    // The partner is known: on toward the end of a loaded text, once it is whole (the load's
    // own steps go first).
    if (walkToEnd_) {
        const DocumentLoad *load = DocumentLoad::of(edit_->document());
        if (load && !load->isFinished()) {
            QTimer::singleShot(50, this, [this] {
                if (!partnerTimer_.isActive())
                    partnerTimer_.start();
            });
            return;
        }
        walkToEnd_ = !index().reach(edit_->document()->characterCount(), partnerSlice);
        if (walkToEnd_)
            partnerTimer_.start();
    }
}

void TypingAids::setPartner(const std::optional<HtmlTag> &tag, const std::optional<HtmlTag> &partner)
{
    QList<QTextEdit::ExtraSelection> highlights;
    if (tag && partner) {
        const QPalette &palette = edit_->palette();
        const QColor base = palette.color(QPalette::Base);
        const QColor mark = palette.color(QPalette::Highlight);
        // A third of the way from the base colour to the selection's: the text stays readable
        // and a selection still stands out.
        const QColor background = QColor::fromRgbF(base.redF() + (mark.redF() - base.redF()) / 3,
                                                   base.greenF() + (mark.greenF() - base.greenF()) / 3,
                                                   base.blueF() + (mark.blueF() - base.blueF()) / 3);
        for (const HtmlTag *t : {&*tag, &*partner}) {
            QTextEdit::ExtraSelection selection;
            selection.cursor = QTextCursor(edit_->document());
            selection.cursor.setPosition(int(t->start));
            selection.cursor.setPosition(int(t->end), QTextCursor::KeepAnchor);
            selection.format.setBackground(background);
            highlights.append(selection);
        }
    }
    if (highlights.isEmpty() && highlights_.isEmpty())
        return;
    highlights_ = highlights;
    emit partnerChanged();
}

bool TypingAids::goToPartner()
{
    const int position = edit_->textCursor().position();
    const std::optional<HtmlTag> tag = index().tagAt(position);
    if (!tag)
        return false;
    HtmlScanIndex::PartnerSearch search = index().partnerSearch(*tag);
    while (search.step(partnerSlice) == HtmlScanIndex::PartnerSearch::Searching) {
    }
    if (search.result() != HtmlScanIndex::PartnerSearch::Found)
        return false;
    const HtmlTag partner = search.partner();
    int target = int(partner.start);
    // Pressed again where the last press put the caret: back to where that press began.
    if (position == wentTo_ && wentFrom_ >= partner.start && wentFrom_ <= partner.end)
        target = wentFrom_;
    QTextCursor cursor = edit_->textCursor();
    cursor.setPosition(target);
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
    wentFrom_ = position;
    wentTo_ = target;
    return true;
}

} // namespace quillet
