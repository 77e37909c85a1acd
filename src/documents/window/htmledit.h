// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The document text box: a plain-text editor that leaves every Ctrl, Alt and function key to
// the menu bar shown, pops up a menu on the right mouse button's release, and keeps line ends.
#pragma once

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

#include <map>
#include <utility>

namespace quillet {

class ProblemMarks;
class TypingAids;

class HtmlEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit HtmlEdit(QWidget *parent = nullptr);

    // The keys for undo and redo; no menu claims them.
    static QKeySequence undoKey();
    static QList<QKeySequence> redoKeys();

    // The first and the last line (block) shown, at least partly; invalid when none is.
    std::pair<QTextBlock, QTextBlock> shownBlocks() const;

    // The gutter at the left that numbers the lines of the file (off at first).
    void setLineNumbersShown(bool shown);
    bool lineNumbersShown() const;
    QWidget *lineNumberGutter() const { return gutter_; }
    // The numbers the gutter shows now, top to bottom, each with the top of its row.
    QList<std::pair<int, int>> shownLineNumbers() const;

    // The HTML problems marked in the text. While checking is on, the gutter keeps a column
    // for their marks beside the line numbers, and without line numbers shows a narrow one
    // while there are problems.
    ProblemMarks *problemMarks() const { return marks_; }
    void setProblemColumn(bool checking);
    // Where block stands in the viewport, scrolled as it is.
    QPointF blockOrigin(const QTextBlock &block) const;

    // The font the user set; the text is shown in it at the zoom of this window.
    void setBaseFont(const QFont &font);
    QFont baseFont() const { return baseFont_; }
    // Zoom in (steps > 0) or out, within minZoomPercent to maxZoomPercent; 0 goes back.
    void zoomBy(int steps);
    void resetZoom();
    int zoomPercent() const;
    // Documents with more blocks than this are wrapped anew lazily when the width changes.
    static constexpr int lazyWrapBlocks = 5000;
    static constexpr int minZoomPercent = 50;
    static constexpr int maxZoomPercent = 400;

    // Closing tags, the completion list and the partner tag, all on typed keys only.
    TypingAids *typingAids() const { return typingAids_; }
    // Moves the caret to the '<' of the partner of the tag it is on, and back when pressed
    // again (the Partner Tag key); does nothing without a partner.
    void goToPartner();

    // Highlights drawn over the text, each kind (layer) set apart from the others.
    enum class HighlightLayer { PartnerTag };
    void setHighlights(HighlightLayer layer, const QList<QTextEdit::ExtraSelection> &highlights);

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
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void changeEvent(QEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    friend class LineNumberGutter;
    void paintGutter(QPaintEvent *e);
    void updateGutterWidth();
    void paintGutterMarks(QPainter &painter, const QRect &area);
    bool marksColumnShown() const;
    void placeGutter();
    void applyZoom();

    QWidget *gutter_ = nullptr;
    ProblemMarks *marks_ = nullptr;
    bool numbersShown_ = false;
    bool checking_ = false;
    TypingAids *typingAids_ = nullptr;
    std::map<HighlightLayer, QList<QTextEdit::ExtraSelection>> highlights_;
    QFont baseFont_;
    int zoomIndex_ = -1; // into the zoom levels; -1 until a base font is set
    int gutterDigits_ = 0;
    int wheelPending_ = 0;

    // Enter, and Backspace or Delete at a join; false when e is none of them.
    bool editText(QKeyEvent *e);
    // Tab over a selection across lines indents them, Shift+Tab takes one unit off the lines
    // touched; false when e is neither.
    bool indentKey(QKeyEvent *e);
};

} // namespace quillet
