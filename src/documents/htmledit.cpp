// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document text box.
#include "htmledit.h"

#include "textbuffer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace quillet {

HtmlEdit::HtmlEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setContextMenuPolicy(Qt::PreventContextMenu);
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

void HtmlEdit::paintEvent(QPaintEvent *e)
{
    emit aboutToPaint();
    QPlainTextEdit::paintEvent(e);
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
    if (editText(e)) {
        ensureCursorVisible();
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

bool HtmlEdit::editText(QKeyEvent *e)
{
    if (isReadOnly())
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    QTextCursor cursor = textCursor();
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        // The new line is a real one, also where the cursor stands next to a join.
        insertPlain(cursor, QStringLiteral("\n"));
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

void HtmlEdit::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText())
        return;
    QTextCursor cursor = textCursor();
    insertPlain(cursor, source->text());
    setTextCursor(cursor);
}

} // namespace quillet
