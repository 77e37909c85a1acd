// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document text box: a plain-text editor that leaves every Ctrl, Alt and function key to
// the menu bar shown, pops up a menu on the right mouse button's release, and keeps line ends.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>

#include <utility>

namespace quillet {

class HtmlEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HtmlEdit(QWidget *parent = nullptr);

    // The keys for undo and redo; no menu claims them.
    static QKeySequence undoKey();
    static QList<QKeySequence> redoKeys();

    // The first and the last line (block) shown, at least partly; invalid when none is.
    std::pair<QTextBlock, QTextBlock> shownBlocks() const;

signals:
    // The right mouse button was released over the text, at globalPos.
    void popupRequested(const QPoint &globalPos);
    // The text is about to be painted: the last moment to colour the shown lines.
    void aboutToPaint();

protected:
    bool event(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    // Enter, and Backspace or Delete at a join; false when e is none of them.
    bool editText(QKeyEvent *e);
};

} // namespace quillet
