// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit. QTextDocument turns CR LF, CR, LF, U+2029 (and its two
// frame marks U+FDD0, U+FDD1) alike into block separators; each block remembers the
// terminator it had in the low three bits of its user state, and the text is written back
// with each line's own terminator. Lines the user makes take the document's first terminator.
// A very long line is shown as several blocks, so that an edit lays out a few thousand
// characters instead of millions: the separators inside it are marked in their character
// format (which undo and redo restore with them) and stand for no character in the file.
//
// The parts: textbuffer.cpp keeps the line ends in blocks and loads a text; longlines.cpp cuts
// long lines into pieces and knows their joins; textsave.cpp reads the text for saving and
// streams it through the fast encoders of platform/textcodec.cpp; cursoredits.cpp inserts, copies
// and deletes across joins.
#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

class QIODevice;
class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace quillet {

enum class LineEnd : int {
    Default = 0,
    LF = 1,
    CRLF = 2,
    CR = 3,
    PS = 4,
    FrameStart = 5,
    FrameEnd = 6,
    None = 7,
    Joined = 8 // the line goes on in the next block; never stored in a block
};

constexpr int lineEndBits = 3;
constexpr int lineEndMask = (1 << lineEndBits) - 1;

// The characters of a line end; fallback for Default and None, nothing for Joined.
QStringView lineEndText(LineEnd end, QStringView fallback = {});

// The line end stored in a block (never Joined).
LineEnd blockLineEnd(const QTextBlock &block);
void setBlockLineEnd(QTextBlock &block, LineEnd end);

// Lines longer than this many characters are shown as blocks of at most joinPiece characters.
constexpr qsizetype joinLongerThan = 16384;
constexpr qsizetype joinPiece = 8192;

// True when the separator before block only joins two pieces of one line.
bool joinsPrevious(const QTextBlock &block);

// The positions in the document of the separators that only join pieces of a line, in order;
// empty when no line is shown in pieces.
std::vector<int> joinSeparators(const QTextDocument *document);

// How the lines of one document end, read once for a pass over its blocks.
class LineEnds {
public:
    explicit LineEnds(const QTextDocument *document);
    // What the file holds after block: Joined where the line goes on in the next block, else
    // the block's own line end (Default and None mean fallback()).
    LineEnd after(const QTextBlock &block) const;
    QStringView textAfter(const QTextBlock &block) const { return lineEndText(after(block), fallback_); }
    const QString &fallback() const { return fallback_; }
    // Whether any line of the document has been shown as several blocks.
    bool hasJoins() const { return joins_; }

private:
    QString fallback_;
    bool joins_ = false;
};

// Replaces the whole text of edit; undo history is cleared.
void setLosslessText(QPlainTextEdit *edit, const QString &text);
// The whole text with every line's own terminator; no terminator after the last line.
QString losslessText(const QTextDocument *document);
// The bytes of the file holding the document: encodeDocument(losslessText(document), encoding),
// made in one pass without the whole text as a second string.
QByteArray losslessBytes(const QTextDocument *document, TextEncoding encoding);
// Writes the same bytes to device in pieces, from a thread of its own while the next pieces
// are encoded (the caller leaves the device alone meanwhile); false when a write failed.
bool writeLosslessBytes(QIODevice &device, const QTextDocument *document, TextEncoding encoding);
// The terminator that lines the user makes get: the first one of the loaded text, else LF.
QString defaultLineEnd(const QTextDocument *document);

// Keeps every line's own line end through an edit that takes or makes line ends, and through
// its undo and redo: QTextDocument brings back the lines an edit took, and redo the lines it
// made, without the line ends they had. Made before an edit that changes the text only between
// start and end (and may make that stretch longer or shorter), it opens an edit block and
// records the line ends of the lines there; when it goes, it records them as the edit left
// them and closes the block. Undo and redo then give those lines their line ends again.
// replaces: the edit puts text in place of the text from start to end; the line the text
// ends in keeps the line end of the line that held end, and the lines before it that the
// text makes take the document's line end for new lines.
class LineEndsKept {
public:
    LineEndsKept(QTextDocument *document, int start, int end, bool replaces = false);
    ~LineEndsKept();
    LineEndsKept(const LineEndsKept &) = delete;
    LineEndsKept &operator=(const LineEndsKept &) = delete;

private:
    QTextDocument *document_;
    int first_;       // the number of the first block of the stretch
    int end_;         // where the stretch ends, before the edit
    int characters_;  // the document's length before the edit
    int lastLineEnd_; // the LineEnd the text's last line keeps; -1 when not replacing
};

// Inserts text at cursor (replacing its selection); CR LF, CR and LF each make one new line.
// The new line breaks are real ones even where the cursor stands next to a join. The line the
// text goes into keeps its own line end after the text's last line; the lines the text makes
// before it take the document's line end for new lines.
void insertPlain(QTextCursor &cursor, const QString &text);

// The selected text as the file holds it, with LF between lines and nothing at joins.
QString selectedPlain(const QTextCursor &cursor);

// Backspace and Delete that take a character of the text, passing over joins.
void deletePrevious(QTextCursor &cursor);
void deleteNext(QTextCursor &cursor);

} // namespace quillet
