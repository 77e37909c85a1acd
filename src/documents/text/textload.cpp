// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Putting a whole text into a document in steps between events.
#include "textload.h"

#include "textbuffer.h"

#include <QAbstractTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace quillet {

namespace {

// A step puts in slices for this long, then the events (keys, scrolling, painting) go on: a
// key waits for no more than that.
constexpr qint64 stepNs = 4'000'000;
// The scroll bar is told the text's new length at most this often (a repaint of its own each
// time), and once the text is whole.
constexpr qint64 sizeEveryMs = 25;
// The first step, before the window is first painted, fills more than a screen.
constexpr qint64 firstStepNs = 20'000'000;
// One slice: this many bytes or characters.
constexpr qsizetype sliceSize = 64 * 1024;
// A source that has nothing new is asked again after this many milliseconds.
constexpr int waitMs = 4;

} // namespace

DocumentLoad::DocumentLoad(QPlainTextEdit *edit, bool modifiedAtEnd)
    : QObject(edit->document()), edit_(edit), document_(edit->document()), modifiedAtEnd_(modifiedAtEnd)
{
}

DocumentLoad *DocumentLoad::start(QPlainTextEdit *edit, const QByteArray &bytes, bool modifiedAtEnd)
{
    auto *load = new DocumentLoad(edit, modifiedAtEnd);
    load->decoder_.emplace(bytes);
    load->encoding_ = load->decoder_->encoding();
    load->begin();
    return load;
}

DocumentLoad *DocumentLoad::start(QPlainTextEdit *edit, const QString &text, bool modifiedAtEnd)
{
    auto *load = new DocumentLoad(edit, modifiedAtEnd);
    load->text_ = text;
    load->begin();
    return load;
}

DocumentLoad *DocumentLoad::start(QPlainTextEdit *edit, std::unique_ptr<TextSource> source, bool modifiedAtEnd)
{
    auto *load = new DocumentLoad(edit, modifiedAtEnd);
    load->source_ = std::move(source);
    load->begin();
    return load;
}

DocumentLoad *DocumentLoad::of(const QTextDocument *document)
{
    if (!document)
        return nullptr;
    auto *load = document->findChild<DocumentLoad *>(QString(), Qt::FindDirectChildrenOnly);
    return load && !load->done_ ? load : nullptr;
}

void DocumentLoad::begin()
{
    // Another load under way into the same document gives way.
    if (DocumentLoad *other = of(document_); other && other != this)
        other->stop();
    // Emptied as setPlainText empties it: undo history, caret and scrolling go back to none.
    edit_->setPlainText(QString());
    undo_ = document_->isUndoRedoEnabled();
    document_->setUndoRedoEnabled(false);
    appender_ = std::make_unique<LosslessAppender>(document_);
    const qsizetype size = decoder_ ? decoder_->size() : source_ ? source_->size() : text_.size();
    if (size <= atOnce) {
        finish();
        return;
    }
    // The text box can be read and moved in, not edited, until the text is whole.
    flags_ = int(edit_->textInteractionFlags());
    edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    if (step(firstStepNs, true))
        stepLater(waiting_ ? waitMs : 0);
    else
        end();
}

void DocumentLoad::stepLater(int delay)
{
    if (scheduled_)
        return;
    scheduled_ = true;
    QTimer::singleShot(delay, this, [this] {
        scheduled_ = false;
        if (done_)
            return;
        if (step(stepNs)) {
            emit progressed(permille());
            // A source with nothing new is asked again a little later, not at once.
            stepLater(waiting_ ? waitMs : 0);
        } else {
            end();
        }
    });
}

bool DocumentLoad::step(qint64 budgetNs, bool first)
{
    qsizetype taken = 0;
    QElapsedTimer clock;
    clock.start();
    const QTextCursor caret = edit_->textCursor();
    const int caretBefore = caret.position();
    const int anchorBefore = caret.anchor();
    const int from = document_->characterCount() - 1;
    const int blocksBefore = document_->blockCount();
    const int firstBlock = document_->blockCount() - 1;
    bool more = true;
    waiting_ = false;
    QAbstractTextDocumentLayout *layout = document_->documentLayout();
    {
        // The document's own signals would say it was edited (and modified) by every slice,
        // and its layout's that everything is to be painted again; what the watchers need is
        // said once below, for the whole step.
        const QSignalBlocker quiet(document_);
        const QSignalBlocker quietLayout(layout);
        do {
            if (decoder_) {
                QString piece;
                piece.reserve(sliceSize + 16);
                const SliceDecoder::Step s = decoder_->next(sliceSize, piece);
                if (s == SliceDecoder::Step::Restarted) {
                    // Not UTF-8 after all: the text starts again, decoded as Windows-1252.
                    encoding_ = decoder_->encoding();
                    QTextCursor all(document_);
                    all.select(QTextCursor::Document);
                    all.removeSelectedText();
                    appender_ = std::make_unique<LosslessAppender>(document_);
                    restarted_ = true;
                    continue;
                }
                more = s != SliceDecoder::Step::Done;
                taken += piece.size();
                appender_->append(piece, !more);
            } else if (source_) {
                QString piece;
                // Finishing at once waits for the source; a step does not.
                const TextSource::Step s =
                    source_->next(sliceSize, piece, budgetNs == std::numeric_limits<qint64>::max());
                if (s == TextSource::Step::Waiting) {
                    waiting_ = true;
                    break;
                }
                more = s != TextSource::Step::Done;
                taken += piece.size();
                appender_->append(piece, !more);
            } else {
                const QStringView slice = QStringView(text_).mid(textAt_, std::min(sliceSize, text_.size() - textAt_));
                textAt_ += slice.size();
                // A slice ends between the two halves of a surrogate pair no more than a file's
                // bytes do: the appender keeps characters, not code points, apart.
                more = textAt_ < text_.size();
                taken += slice.size();
                appender_->append(slice, !more);
            }
        } while (more && clock.nsecsElapsed() < budgetNs && !(first && taken >= atOnce));
        document_->setModified(false);
    }
    // What the document's watchers (the text box, the line index, the journal) hear of it.
    const int now = document_->characterCount() - 1;
    if (waiting_ && now == from && !restarted_)
        return true; // nothing came: nothing to tell
    const bool restarted = restarted_;
    restarted_ = false;
    if (restarted) {
        emit document_->contentsChange(0, from, now);
    } else if (now > from) {
        emit document_->contentsChange(from, 0, now - from);
    }
    emit document_->contentsChanged();
    if (document_->blockCount() != blocksBefore)
        emit document_->blockCountChanged(document_->blockCount());
    // The scroll bar follows the text; the text box is painted again only where the new text
    // may be shown.
    if (!more || !sized_.isValid() || sized_.elapsed() >= sizeEveryMs) {
        emit layout->documentSizeChanged(layout->documentSize());
        sized_.start();
    }
    const QPoint bottom(0, edit_->viewport()->height() - 1);
    if (restarted || edit_->cursorForPosition(bottom).block().blockNumber() >= firstBlock)
        edit_->viewport()->update();
    // The caret (and its selection) stays where it is while the text goes in after it; at the
    // end, it went along.
    if (caret.position() != caretBefore || caret.anchor() != anchorBefore)
        putCaret(anchorBefore, caretBefore);
    return more;
}

void DocumentLoad::finish()
{
    if (done_)
        return;
    while (step(std::numeric_limits<qint64>::max())) {
    }
    end();
}

void DocumentLoad::release()
{
    done_ = true;
    appender_.reset();
    decoder_.reset();
    source_.reset();
    text_ = QString();
    document_->setUndoRedoEnabled(undo_);
    if (flags_)
        edit_->setTextInteractionFlags(Qt::TextInteractionFlags(flags_));
}

void DocumentLoad::end()
{
    if (done_)
        return;
    release();
    // Its watchers hear that the document holds a text as it was loaded (as after setPlainText).
    if (document_->isModified() == modifiedAtEnd_)
        emit document_->modificationChanged(modifiedAtEnd_);
    document_->setModified(modifiedAtEnd_);
    emit progressed(1000);
    emit finished();
    deleteLater();
}

void DocumentLoad::putCaret(int anchor, int position)
{
    QTextCursor caret = edit_->textCursor();
    caret.setPosition(anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    // Setting the caret shows it; what the user scrolled to stays shown.
    QScrollBar *bar = edit_->verticalScrollBar();
    const int scrolled = bar->value();
    edit_->setTextCursor(caret);
    bar->setValue(scrolled);
}

void DocumentLoad::stop()
{
    if (done_)
        return;
    release();
    deleteLater();
}

int DocumentLoad::permille() const
{
    if (done_)
        return 1000;
    if (decoder_)
        return decoder_->size() > 0 ? int(decoder_->position() * 1000 / decoder_->size()) : 1000;
    if (source_)
        return source_->size() > 0 ? int(std::min<qint64>(1000, source_->position() * 1000 / source_->size())) : 1000;
    return text_.isEmpty() ? 1000 : int(textAt_ * 1000 / text_.size());
}

std::optional<QString> DocumentLoad::wholeText() const
{
    if (decoder_)
        return decodeDocument(decoder_->bytes()).text;
    if (source_)
        return source_->wholeText();
    return text_;
}

void finishLoad(const QTextDocument *document)
{
    if (DocumentLoad *load = DocumentLoad::of(document))
        load->finish();
}

} // namespace quillet
