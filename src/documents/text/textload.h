// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Putting a whole text into a document, in one go or in steps between events. A big file goes
// in a slice at a time, so the window shows its first screen at once and answers keys,
// scrolling and menus while the rest goes in; its bytes are decoded slice by slice (no decoded
// copy of the whole file). While a load goes on, the text box is read-only (edits wait until
// the text is whole) and the document counts as unmodified; whatever needs the whole text
// (saving, finding, the recovery journal, commands that edit) finishes the load first with
// finishLoad. The load belongs to the document: closing the window ends it.
#pragma once

#include "platform/textcodec.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTextBlock>

#include <memory>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTextDocument;

namespace quillet {

// Appends text to a document slice after slice, as setLosslessText puts it in whole: long
// lines cut into pieces (each with the line's own line end), every block with its line end,
// the joins marked. A slice may end anywhere (inside a CR LF, inside a long line): what cannot
// go in yet waits for the next.
class LosslessAppender {
public:
    explicit LosslessAppender(QTextDocument *document);
    // Appends text; last says that no more follows.
    void append(QStringView text, bool last);
    // The characters waiting for the next slice.
    qsizetype waiting() const { return carry_.size(); }

private:
    void insert(const QString &shown, const std::vector<qsizetype> &joins, bool last);

    QTextDocument *document_;
    QString carry_;                  // the start of the line under way, not in the document yet
    bool longLine_ = false;          // the line under way is already shown in pieces
    std::vector<QTextBlock> pieces_; // its pieces, waiting for its line end
    QString firstEnd_;
    bool joins_ = false;
};

class DocumentLoad : public QObject {
    Q_OBJECT
public:
    // Loads into edit's document, which is emptied first. Decodes bytes as decodeDocument
    // does; the first slices go in before this returns, and a small text goes in whole.
    // modifiedAtEnd: the document counts as modified once the text is whole (a text that is
    // not its file's).
    static DocumentLoad *start(QPlainTextEdit *edit, const QByteArray &bytes, bool modifiedAtEnd = false);
    static DocumentLoad *start(QPlainTextEdit *edit, const QString &text, bool modifiedAtEnd = false);
    // The same for a text that comes from source as the load goes on; while it has nothing
    // new, the load waits between events.
    static DocumentLoad *start(QPlainTextEdit *edit, std::unique_ptr<TextSource> source, bool modifiedAtEnd = false);
    // The load under way into document; nullptr when there is none.
    static DocumentLoad *of(const QTextDocument *document);

    // Puts in the rest at once.
    void finish();
    // Ends the load where it is, without finished: the text box is editable again. For a
    // document that is given another text.
    void stop();
    // Whether the text is whole (finished has been emitted) or the load was stopped.
    bool isFinished() const { return done_; }
    // How much is in, from 0 to 1000.
    int permille() const;
    // The encoding of the bytes (known for certain once the load is finished).
    TextEncoding encoding() const { return encoding_; }
    bool modifiedAtEnd() const { return modifiedAtEnd_; }
    // The whole text being put in, read from the source (its file's bytes decoded anew): for
    // keeping a text that is not its file's when its window closes during the load. Nothing
    // when the source cannot be read whole.
    std::optional<QString> wholeText() const;

    // Texts up to this many characters (or bytes) go in at once.
    static constexpr qsizetype atOnce = 1 << 20;

signals:
    void progressed(int permille);
    // The text is whole; the load object goes away after this.
    void finished();

private:
    // Gives back what the load held and the text box's undo and interaction, once.
    void release();
    DocumentLoad(QPlainTextEdit *edit, bool modifiedAtEnd);
    void begin();
    // Puts in slices for about budgetNs (the first step: no more than atOnce characters, the
    // rest comes between events); false when the text is whole.
    bool step(qint64 budgetNs, bool first = false);
    void stepLater(int delay = 0);
    void end();
    void putCaret(int anchor, int position);

    QPlainTextEdit *edit_;
    QTextDocument *document_;
    std::optional<SliceDecoder> decoder_;
    QString text_; // a text source
    std::unique_ptr<TextSource> source_;
    bool waiting_ = false; // the source had nothing new in the last step
    QElapsedTimer sized_;  // since the scroll bar was last told the text's length
    qsizetype textAt_ = 0;
    TextEncoding encoding_ = TextEncoding::Utf8;
    std::unique_ptr<LosslessAppender> appender_;
    bool modifiedAtEnd_ = false;
    bool undo_ = true;
    int flags_ = 0;
    bool done_ = false;
    bool scheduled_ = false;
    bool restarted_ = false;
};

// Finishes the load under way into document, if any, so that its text is whole. Whatever reads
// or changes the whole text calls it first.
void finishLoad(const QTextDocument *document);

} // namespace quillet
