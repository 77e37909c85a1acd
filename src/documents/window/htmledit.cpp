// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document text box.
#include "htmledit.h"

#include "problemmarks.h"
#include "documents/text/indent.h"
#include "documents/text/lineindex.h"
#include "documents/text/textbuffer.h"
#include "documents/text/wrapwidth.h"
#include "typingaids.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextLayout>
#include <QScopeGuard>
#include <QTextCursor>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

namespace quillet {

namespace {

// Zoom levels in percent of the user's font size; 100 is the user's own.
constexpr int zoomLevels[] = {50, 60, 70, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 350, 400};
constexpr int normalZoom = 5;
constexpr int zoomLevelCount = int(std::size(zoomLevels));
static_assert(zoomLevels[normalZoom] == 100);
static_assert(zoomLevels[0] == HtmlEdit::minZoomPercent);
static_assert(zoomLevels[zoomLevelCount - 1] == HtmlEdit::maxZoomPercent);

// The stretch of text a key takes line ends from: a selection across lines that the key
// deletes or types over, or the line end before the caret (Backspace at a line start) or
// after it (Delete at a line end). None for every other key.
std::optional<std::pair<int, int>> lineEndsTaken(const QKeyEvent *e, const QTextCursor &cursor)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    const bool backward = (e->key() == Qt::Key_Backspace && (mods & ~Qt::ShiftModifier) == 0) ||
                          e->matches(QKeySequence::DeleteStartOfWord);
    const bool forward = e->matches(QKeySequence::Delete) || e->matches(QKeySequence::DeleteEndOfWord);
    if (cursor.hasSelection()) {
        const QString text = e->text();
        const bool typed = !text.isEmpty() && (text.at(0).isPrint() || text.at(0) == u'\t') &&
                           (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        const QTextDocument *doc = cursor.document();
        if ((backward || forward || typed || e->matches(QKeySequence::Cut)) &&
            doc->findBlock(cursor.selectionStart()) != doc->findBlock(cursor.selectionEnd()))
            return std::pair(cursor.selectionStart(), cursor.selectionEnd());
        return std::nullopt;
    }
    const QTextBlock block = cursor.block();
    if (backward && cursor.atBlockStart() && block.previous().isValid() && !joinsPrevious(block))
        return std::pair(cursor.position() - 1, cursor.position());
    if (forward && cursor.atBlockEnd() && block.next().isValid() && !joinsPrevious(block.next()))
        return std::pair(cursor.position(), cursor.position() + 1);
    return std::nullopt;
}

} // namespace

// The gutter: a strip left of the text, painted by the text box itself, which knows where its
// lines stand.
class LineNumberGutter : public QWidget {
public:
    explicit LineNumberGutter(HtmlEdit *edit) : QWidget(edit), edit_(edit)
    {
        setObjectName(QStringLiteral("lineNumbers"));
    }

protected:
    void paintEvent(QPaintEvent *e) override { edit_->paintGutter(e); }

private:
    HtmlEdit *edit_;
};

HtmlEdit::HtmlEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // The text's background is painted by paintEvent, not filled by Qt ahead of it. Qt paints an
    // opaque widget on its own, without the sibling windows over it: document windows standing
    // one over another (several files opened at once) would have a covered window's text painted
    // over the front window's.
    viewport()->setAutoFillBackground(false);
    baseFont_ = font();
    marks_ = new ProblemMarks(this);
    connect(marks_, &ProblemMarks::changed, this, [this] {
        updateGutterWidth();
        if (gutter_)
            gutter_->update();
    });
    typingAids_ = new TypingAids(this);
    connect(typingAids_, &TypingAids::partnerChanged, this,
            [this] { setHighlights(HighlightLayer::PartnerTag, typingAids_->partnerHighlights()); });
}

void HtmlEdit::goToPartner()
{
    typingAids_->goToPartner();
}

void HtmlEdit::setHighlights(HighlightLayer layer, const QList<QTextEdit::ExtraSelection> &highlights)
{
    highlights_[layer] = highlights;
    QList<QTextEdit::ExtraSelection> all;
    for (const auto &[kind, list] : highlights_)
        all += list;
    setExtraSelections(all);
}

QKeySequence HtmlEdit::undoKey()
{
    return QKeySequence(Qt::ALT | Qt::Key_Backspace);
}

QList<QKeySequence> HtmlEdit::redoKeys()
{
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
            QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Backspace)};
}

std::pair<QTextBlock, QTextBlock> HtmlEdit::shownBlocks() const
{
    const QTextBlock first = firstVisibleBlock();
    QTextBlock last = first;
    const QPointF offset = contentOffset();
    const qreal height = viewport()->height();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        last = block;
        if (blockBoundingGeometry(block).translated(offset).bottom() >= height)
            break;
    }
    return {first, last};
}

void HtmlEdit::setLineNumbersShown(bool shown)
{
    if (shown == numbersShown_)
        return;
    numbersShown_ = shown;
    gutterDigits_ = 0;
    updateGutterWidth();
}

bool HtmlEdit::lineNumbersShown() const
{
    return numbersShown_;
}

void HtmlEdit::setProblemColumn(bool checking)
{
    if (checking == checking_)
        return;
    checking_ = checking;
    gutterDigits_ = 0;
    updateGutterWidth();
}

bool HtmlEdit::marksColumnShown() const
{
    return checking_ && (numbersShown_ || !marks_->isEmpty());
}

QPointF HtmlEdit::blockOrigin(const QTextBlock &block) const
{
    return blockBoundingGeometry(block).translated(contentOffset()).topLeft();
}

void HtmlEdit::updateGutterWidth()
{
    const bool marks = marksColumnShown();
    if (!numbersShown_ && !marks) {
        gutterDigits_ = 0;
        if (gutter_)
            gutter_->hide();
        setViewportMargins(0, 0, 0, 0);
        return;
    }
    if (!gutter_) {
        gutter_ = new LineNumberGutter(this);
        connect(this, &QPlainTextEdit::updateRequest, gutter_, [this](const QRect &rect, int dy) {
            if (!gutter_->isVisible())
                return;
            // The numbers move with the text, and change with lines that change (repainted
            // across the whole width); the caret's blink and a selection leave them as they are.
            if (dy)
                gutter_->scroll(0, dy);
            else if (rect.width() >= viewport()->width())
                gutter_->update(0, rect.y(), gutter_->width(), rect.height());
        });
        connect(this, &QPlainTextEdit::blockCountChanged, this, &HtmlEdit::updateGutterWidth);
    }
    gutter_->show();
    const int markWidth = marks ? std::max(6, fontMetrics().height() / 2 + 2) : 0;
    int digits = 0;
    if (numbersShown_) {
        const int lines = LineIndex::of(document()).lineCount();
        digits = std::max(3, int(QString::number(lines).size()));
    }
    const int width = (numbersShown_ ? 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits : 0) + markWidth;
    const QMargins margins = viewportMargins();
    if (digits == gutterDigits_ && (isRightToLeft() ? margins.right() : margins.left()) == width)
        return;
    gutterDigits_ = digits;
    // The gutter is on the text's leading side: its right when the text runs right to left.
    // (The text box does not mirror its margins itself.)
    if (isRightToLeft())
        setViewportMargins(0, 0, width, 0);
    else
        setViewportMargins(width, 0, 0, 0);
    placeGutter();
}

void HtmlEdit::placeGutter()
{
    if (!gutter_)
        return;
    const QRect inside = contentsRect();
    const QMargins margins = viewportMargins();
    const QRect text = viewport()->geometry();
    if (isRightToLeft())
        gutter_->setGeometry(text.right() + 1, inside.top(), margins.right(), inside.height());
    else
        gutter_->setGeometry(text.left() - margins.left(), inside.top(), margins.left(), inside.height());
}

QList<std::pair<int, int>> HtmlEdit::shownLineNumbers() const
{
    QList<std::pair<int, int>> numbers;
    QTextBlock block = firstVisibleBlock();
    if (!block.isValid())
        return numbers;
    LineIndex &index = LineIndex::of(document());
    int line = index.fileLine(block);
    const QPointF offset = contentOffset();
    const int height = viewport()->height();
    bool first = true;
    for (; block.isValid(); block = block.next()) {
        const bool joined = joinsPrevious(block);
        if (!first && !joined)
            ++line;
        const QRectF rect = blockBoundingGeometry(block).translated(offset);
        if (rect.top() > height)
            break;
        // A piece of a long line goes on the line above it: no number of its own.
        if (!joined && block.isVisible())
            numbers.append({line, qRound(rect.top())});
        first = false;
    }
    return numbers;
}

void HtmlEdit::paintGutter(QPaintEvent *e)
{
    QPainter p(gutter_);
    const QPalette &pal = palette();
    p.fillRect(e->rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Dark));
    // The edge towards the text, and the numbers against it: mirrored right to left.
    const bool rtl = isRightToLeft();
    const int edge = rtl ? 0 : gutter_->width() - 1;
    p.drawLine(edge, e->rect().top(), edge, e->rect().bottom());
    p.setFont(font());
    p.setPen(pal.color(QPalette::PlaceholderText));
    const int lineHeight = fontMetrics().height();
    const int numbersWidth = gutter_->width() - 5;
    const int left = rtl ? 5 : 0;
    const Qt::Alignment align = Qt::AlignAbsolute | (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    // The narrow column of problem marks alone shows no numbers.
    const QList<std::pair<int, int>> numbers = lineNumbersShown() ? shownLineNumbers() : QList<std::pair<int, int>>();
    for (const auto &[line, top] : numbers) {
        if (top > e->rect().bottom() || top + lineHeight < e->rect().top())
            continue;
        p.drawText(left, top, numbersWidth, lineHeight, int(align), QString::number(line));
    }
    paintGutterMarks(p, e->rect());
}

void HtmlEdit::paintGutterMarks(QPainter &painter, const QRect &area)
{
    if (!marksColumnShown() || marks_->isEmpty())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ProblemMarks::colour(palette()));
    const int side = std::max(4, fontMetrics().height() / 2 - 1);
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF rect = blockBoundingGeometry(block).translated(offset);
        if (rect.top() > area.bottom())
            break;
        if (!block.isVisible() || rect.bottom() < area.top() || !marks_->startsIn(block))
            continue;
        const qreal row = block.layout() && block.layout()->lineCount() > 0 ? block.layout()->lineAt(0).height()
                                                                              : fontMetrics().height();
        const qreal x = isRightToLeft() ? gutter_->width() - side - 2 : 2;
        painter.drawEllipse(QRectF(x, rect.top() + (row - side) / 2, side, side));
    }
}

void HtmlEdit::resizeEvent(QResizeEvent *e)
{
    // A new width (the window, the gutter) wraps a large document anew as it is shown, rather
    // than all of it at once; the scroll bars follow as for any resize.
    if (document()->blockCount() > lazyWrapBlocks && lineWrapMode() == WidgetWidth &&
        setWrapWidthLazily(document(), viewport()->width())) {
        QResizeEvent sameWidth(e->size(), QSize(e->size().width(), e->oldSize().height()));
        QPlainTextEdit::resizeEvent(&sameWidth);
    } else {
        QPlainTextEdit::resizeEvent(e);
    }
    placeGutter();
}

void HtmlEdit::changeEvent(QEvent *e)
{
    QPlainTextEdit::changeEvent(e);
    const bool gutterShown = gutter_ && !gutter_->isHidden();
    if (e->type() == QEvent::PaletteChange)
        typingAids_->paletteChanged();
    if (e->type() == QEvent::LayoutDirectionChange && gutterShown) {
        gutterDigits_ = 0;
        updateGutterWidth();
    }
    if (e->type() == QEvent::FontChange && gutterShown) {
        gutterDigits_ = 0;
        updateGutterWidth();
    }
}

void HtmlEdit::setBaseFont(const QFont &font)
{
    baseFont_ = font;
    if (zoomIndex_ < 0)
        zoomIndex_ = normalZoom;
    applyZoom();
}

void HtmlEdit::zoomBy(int steps)
{
    if (zoomIndex_ < 0)
        setBaseFont(font());
    zoomIndex_ = std::clamp(zoomIndex_ + steps, 0, zoomLevelCount - 1);
    applyZoom();
}

void HtmlEdit::resetZoom()
{
    zoomBy(normalZoom - std::max(zoomIndex_, 0));
}

int HtmlEdit::zoomPercent() const
{
    return zoomLevels[zoomIndex_ < 0 ? normalZoom : zoomIndex_];
}

void HtmlEdit::applyZoom()
{
    QFont shown = baseFont_;
    const qreal factor = zoomPercent() / 100.0;
    if (baseFont_.pointSizeF() > 0)
        shown.setPointSizeF(std::max(1.0, baseFont_.pointSizeF() * factor));
    else if (baseFont_.pixelSize() > 0)
        shown.setPixelSize(std::max(1, int(std::lround(baseFont_.pixelSize() * factor))));
    setFont(shown);
}

void HtmlEdit::wheelEvent(QWheelEvent *e)
{
    if (e->modifiers() & Qt::ControlModifier) {
        // A notch is 120; touch pads send less at a time, so the turns are summed.
        wheelPending_ += e->angleDelta().y();
        const int steps = wheelPending_ / 120;
        wheelPending_ -= steps * 120;
        if (steps)
            zoomBy(steps);
        e->accept();
        return;
    }
    QPlainTextEdit::wheelEvent(e);
}

void HtmlEdit::paintEvent(QPaintEvent *e)
{
    emit aboutToPaint();
    {
        QPainter background(viewport());
        background.fillRect(e->rect(), viewport()->palette().brush(viewport()->backgroundRole()));
    }
    QPlainTextEdit::paintEvent(e);
    if (!marks_->isEmpty()) {
        QPainter painter(viewport());
        marks_->paint(painter, e->rect());
    }
}

bool HtmlEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // The text box claims standard keys (Ctrl+Z, Ctrl+C, ...) before any shortcut sees
        // them. Refuse the claim for every Ctrl, Alt and function key: the menu bar's
        // shortcuts win, and keys no menu claims still reach keyPressEvent.
        auto *ke = static_cast<QKeyEvent *>(e);
        const Qt::KeyboardModifiers mods =
            ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        const bool functionKey = ke->key() >= Qt::Key_F1 && ke->key() <= Qt::Key_F35;
        if (mods || functionKey) {
            e->ignore();
            return true;
        }
    }
    return QPlainTextEdit::event(e);
}

void HtmlEdit::keyPressEvent(QKeyEvent *e)
{
    // The completion list's keys while it is shown; after every key, "</" and the list.
    if (typingAids_->keyBefore(e)) {
        e->accept();
        return;
    }
    const auto typingAidsAfter = qScopeGuard([this, e] { typingAids_->keyAfter(e); });
    const QKeySequence pressed(e->keyCombination());
    if (pressed == undoKey()) {
        undo();
        e->accept();
        return;
    }
    for (const QKeySequence &redoKey : redoKeys()) {
        if (pressed == redoKey) {
            redo();
            e->accept();
            return;
        }
    }
    // Ctrl+Z and Ctrl+Y belong to menus; never let the editor's built-in undo and redo
    // fire on them when no menu took the key.
    if (e->matches(QKeySequence::Undo) || e->matches(QKeySequence::Redo)) {
        e->ignore();
        return;
    }
    if (indentKey(e)) {
        ensureCursorVisible();
        e->accept();
        return;
    }
    // A key that takes line ends: every line keeps its own through undo and redo.
    std::optional<LineEndsKept> kept;
    if (!isReadOnly()) {
        if (const auto taken = lineEndsTaken(e, textCursor()))
            kept.emplace(document(), taken->first, taken->second);
    }
    if (editText(e)) {
        kept.reset();
        ensureCursorVisible();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
    if (kept) {
        kept.reset();
        ensureCursorVisible();
    }
}

bool HtmlEdit::editText(QKeyEvent *e)
{
    if (isReadOnly())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QTextCursor cursor = textCursor();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // The new line is a real one, also where the cursor stands next to a join, and starts
        // with the blanks that begin the line where the key was pressed.
        insertPlain(cursor, QStringLiteral("\n") + leadingBlanks(document(), cursor.selectionStart()));
    } else if (e->key() == Qt::Key_Backspace && (mods & ~Qt::ShiftModifier) == 0 && !cursor.hasSelection() &&
               cursor.atBlockStart() && joinsPrevious(cursor.block())) {
        // A join is no character: Backspace takes the one before it.
        deletePrevious(cursor);
    } else if (e->matches(QKeySequence::Delete) && !cursor.hasSelection() && cursor.atBlockEnd() &&
               joinsPrevious(cursor.block().next())) {
        deleteNext(cursor);
    } else if ((e->key() == Qt::Key_Right || e->key() == Qt::Key_Left) && (mods & ~Qt::ShiftModifier) == 0) {
        // The two sides of a join are one place in the text: an arrow passes it with the
        // character beyond.
        const bool right = e->key() == Qt::Key_Right;
        const bool shift = mods & Qt::ShiftModifier;
        if (cursor.hasSelection() && !shift)
            return false; // the selection collapses first
        const bool atJoin = right ? cursor.atBlockEnd() && joinsPrevious(cursor.block().next())
                                  : cursor.atBlockStart() && joinsPrevious(cursor.block());
        if (!atJoin)
            return false;
        const auto mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        cursor.movePosition(right ? QTextCursor::NextCharacter : QTextCursor::PreviousCharacter, mode, 2);
    } else {
        return false;
    }
    setTextCursor(cursor);
    return true;
}

bool HtmlEdit::indentKey(QKeyEvent *e)
{
    if (isReadOnly())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QTextCursor cursor = textCursor();
    if (e->key() == Qt::Key_Tab && mods == Qt::NoModifier) {
        // Within one line Tab types a tab, as it always has.
        if (!selectsAcrossLines(cursor))
            return false;
        indentLines(cursor, indentUnit(document()));
    } else if ((e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Tab) && mods == Qt::ShiftModifier) {
        outdentLines(cursor, indentUnit(document()));
    } else {
        return false;
    }
    setTextCursor(cursor);
    return true;
}

QMimeData *HtmlEdit::createMimeDataFromSelection() const
{
    // Dragged or middle-click text as the file holds it: joins give nothing, and every other
    // character stays as it is.
    auto *data = new QMimeData;
    data->setText(selectedPlain(textCursor()));
    return data;
}

void HtmlEdit::mouseReleaseEvent(QMouseEvent *e)
{
    if (e->button() == Qt::RightButton) {
        e->accept();
        emit popupRequested(e->globalPosition().toPoint());
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

void HtmlEdit::contextMenuEvent(QContextMenuEvent *e)
{
    e->accept();
}

void HtmlEdit::dropEvent(QDropEvent *e)
{
    // Moving the selection takes it away where it was and puts it in where it is dropped, in
    // one edit: every line between keeps its own line end through undo and redo.
    std::optional<LineEndsKept> kept;
    const QTextCursor selection = textCursor();
    if (e->source() == viewport() && e->dropAction() == Qt::MoveAction && selection.hasSelection() &&
        !isReadOnly() && canInsertFromMimeData(e->mimeData())) {
        const int drop = cursorForPosition(e->position().toPoint()).position();
        kept.emplace(document(), std::min(selection.selectionStart(), drop),
                     std::max(selection.selectionEnd(), drop));
    }
    QPlainTextEdit::dropEvent(e);
}

void HtmlEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    insertPlain(cursor, source->text());
    setTextCursor(cursor);
}

} // namespace quillet
