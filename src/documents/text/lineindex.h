// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lines of the file as opposed to blocks of the text box: a very long line is shown as several
// blocks (pieces), so a file line number is the block number less the joins before it. The
// joins and the kinds of line end are kept per document and brought up to date after each edit
// from the blocks the edit touched, so typing costs the same in a large document as in a small
// one. Where an edit may have taken away the last line end of a kind, the blocks are walked again
// in slices from the event loop.
#pragma once

#include "platform/textcodec.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <vector>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace quillet {

class LineIndex : public QObject {
    Q_OBJECT
public:
    // The index of document, made on first use and owned by the document.
    static LineIndex &of(const QTextDocument *document);

    // The file line (from 1) that block shows or is a piece of.
    int fileLine(const QTextBlock &block);
    // The number of lines of the file.
    int lineCount();
    // The column (from 1) of the cursor's position in its file line, in characters (code
    // points: a surrogate pair is one); a join is no character.
    int column(const QTextCursor &cursor);
    // "CR LF", "LF" or "CR" when every line ends so, "mixed" when they differ; a document without
    // any line end names the one its new lines get. Empty while a large document is still being
    // walked (lineEndsChanged follows).
    QString lineEndName();

    // Documents with at most this many blocks are walked at once, larger ones in slices.
    static constexpr int walkAtOnce = 20000;

signals:
    // A walk in slices has found what lineEndName gives.
    void lineEndsChanged();

private:
    explicit LineIndex(QTextDocument *document);
    void contentsChanged(int from, int charsRemoved, int charsAdded);
    void findJoins();
    // Looks at the blocks that edits touched since the last question.
    void catchUp();
    // The kinds of line end that blocks first to last (block numbers) hold, as bits.
    int kindsIn(int first, int last) const;
    // joinsPrevious, told by the block's character format once for each format.
    bool isJoin(const QTextBlock &block) const;
    // Finds the kinds of line end again: at once in a small document, else in slices.
    void forgetKinds();
    void startWalk();
    void walkSlice();

    QTextDocument *document_;
    // Numbers of the blocks that join the one before them, in order.
    std::vector<int> joins_;
    mutable QHash<int, bool> joinFormats_;
    bool joinsKnown_ = false;
    int kinds_ = 0;
    bool kindsKnown_ = false;
    // The walk in slices: the next block number, the kinds found so far, and its generation.
    bool walking_ = false;
    int walkNext_ = 0;
    int walkKinds_ = 0;
    int walkGeneration_ = 0;
    // The blocks (numbers, first to last) edits touched since the last question.
    bool pending_ = false;
    int pendingFirst_ = 0;
    int pendingLast_ = 0;
    int blockCount_ = 0;
    int characterCount_ = 0;
    int revision_ = 0;
    // The surrogate pairs in the pieces of a long line from block pairsFirst_ up to (not
    // with) block pairsUpTo_: kept while the caret moves in the line, and forgotten when an
    // edit touches those pieces.
    bool pairsKnown_ = false;
    int pairsFirst_ = 0;
    int pairsUpTo_ = 0;
    qsizetype pairs_ = 0;
};

} // namespace quillet
