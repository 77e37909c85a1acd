// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Lossless text in a QPlainTextEdit. QTextDocument turns CR LF, CR, LF, U+2029 (and its two
// frame marks U+FDD0, U+FDD1) alike into block separators; each block remembers the
// terminator it had in the low three bits of its user state, and the text is written back
// with each line's own terminator. Lines the user makes take the document's first terminator.
#pragma once

#include "platform/textcodec.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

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
    None = 7
};

constexpr int lineEndBits = 3;
constexpr int lineEndMask = (1 << lineEndBits) - 1;

// The characters of a line end; fallback for Default and None.
QStringView lineEndText(LineEnd end, QStringView fallback = {});

LineEnd blockLineEnd(const QTextBlock &block);
void setBlockLineEnd(QTextBlock &block, LineEnd end);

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

// Inserts text at cursor (replacing its selection); CR LF, CR and LF each make one new line.
void insertPlain(QTextCursor &cursor, const QString &text);

} // namespace quillet
