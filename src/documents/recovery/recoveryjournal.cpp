// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery journal.
#include "recoveryjournal.h"

#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/text/textbuffer.h"
#include "documents/text/textload.h"
#include "platform/filereplace.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>

namespace quillet {

namespace {

// A copy is taken from the document this many nanoseconds at a time, between the events.
constexpr qint64 sliceNs = 3'000'000;
// Pieces of the copy handed to the writer thread, and how many may wait for it.
constexpr qsizetype pieceBytes = 1 << 20;
constexpr int piecesQueued = 4;
// A new copy replaces the edits written after the last one when they have grown past the
// copy's size (or a megabyte), at most every five minutes; past four times the copy, at once.
constexpr qint64 copyEvery = 5 * 60 * 1000;
constexpr qint64 editsAtLeast = 1 << 20;
// Changes this large are not read back out of the document: a new copy takes them.
constexpr int largestEdit = 1 << 20;
// A copy started again this often while the text changed under it is finished in one go.
constexpr int mostRestarts = 3;

void appendText(QByteArray &out, QStringView text, bool utf16)
{
    if (!utf16) {
        out += text.toUtf8();
        return;
    }
    const qsizetype at = out.size();
    out.resize(at + text.size() * 2);
    char *p = out.data() + at;
    for (const QChar c : text) {
        *p++ = char(c.unicode() & 0xff);
        *p++ = char(c.unicode() >> 8);
    }
}

} // namespace

namespace {

// The length in the text of what follows a block: eol for Default and None.
qint64 endLength(LineEnd end, const QString &eol)
{
    return lineEndText(end, eol).size();
}

} // namespace

// Where block (a number) starts in the text with its line ends, less where it starts in the
// document: the blocks before it are each followed by one separator in the document and by
// their line end (eol, or as odd says) in the text.
template <typename Odd>
static qint64 offsetBefore(const Odd &odd, const QString &eol, int block)
{
    qint64 offset = qint64(block) * (eol.size() - 1);
    for (const auto &o : odd) {
        if (o.block >= block)
            break;
        offset += endLength(o.end, eol) - eol.size();
    }
    return offset;
}

template <typename Odd>
static qint64 textLength(const QTextDocument *document, const Odd &odd, const QString &eol)
{
    return qint64(document->characterCount() - 1) + offsetBefore(odd, eol, document->blockCount() - 1);
}

// The writer thread's side of one recovery file.
struct RecoveryJournal::Sink {
    explicit Sink(const QString &path) : writer(path) {}
    RecoveryWriter writer;
    quint64 serial = 0; // the copy under way
    bool ok = false;    // whether it is going well
    int error = 0;      // what the last failed write said
    // Kept for the closed store (see keepFile) and not released yet.
    std::atomic<bool> held{false};
};

// The user-interface thread's side of a copy under way.
struct RecoveryJournal::Copy {
    quint64 serial = 0;
    int next = 0; // where the next block to copy starts in the document
    bool utf16 = false;
    std::shared_ptr<std::atomic<int>> queued = std::make_shared<std::atomic<int>>(0);
};

RecoveryJournal::RecoveryJournal(const QString &baseDir, QObject *parent)
    : QObject(parent), store_(std::make_unique<RecoveryStore>(baseDir))
{
    writer_.setMaxThreadCount(1);
    slicer_ = new QTimer(this);
    slicer_->setSingleShot(true);
    connect(slicer_, &QTimer::timeout, this, &RecoveryJournal::copySlices);
}

RecoveryJournal::~RecoveryJournal()
{
    endClaim();
    for (Entry &e : entries_)
        e.timer->stop();
    writer_.waitForDone();
    // Copies under way are dropped; the files keep what was last written in full.
    for (Entry &e : entries_)
        e.sink->writer.close();
}

void RecoveryJournal::claimOrphansLater(OrphansClaimed done)
{
    if (claimer_.joinable() || stopped_)
        return;
    claimer_ = std::thread([this, done = std::move(done)] {
        struct Claimed {
            QList<OrphanFile> files;
            int unreadable = 0;
            QString damagedDir;
        };
        auto claimed = std::make_shared<Claimed>();
        claimed->files = store_->claimOrphans(&claimed->unreadable, &claimed->damagedDir);
        // Heard on the journal's thread; never when the journal went first (it waits for this
        // thread before it goes, and what is posted to it goes with it).
        QMetaObject::invokeMethod(
            this,
            [this, claimed, done] {
                if (!claimer_.joinable())
                    return; // given back meanwhile
                claimer_.join();
                if (stopped_) {
                    store_->releaseClaimed();
                    return;
                }
                done(claimed->files, claimed->unreadable, claimed->damagedDir);
            },
            Qt::QueuedConnection);
    });
}

void RecoveryJournal::endClaim()
{
    if (!claimer_.joinable())
        return;
    claimer_.join();
    store_->releaseClaimed();
}

QString RecoveryJournal::defaultDir()
{
    return defaultRecoveryDir();
}

void RecoveryJournal::watch(DocumentWindow *doc)
{
    if (!doc || entries_.contains(doc) || stopped_)
        return;
    if (!store_->isOpen()) {
        // Nothing can be journaled: the window says so as soon as it holds unsaved text.
        QTextDocument *text = doc->txtEdit->document();
        if (text->property("quilletUnjournaled").toBool())
            return;
        text->setProperty("quilletUnjournaled", true);
        connect(text, &QTextDocument::modificationChanged, this, [this, doc](bool modified) {
            if (modified && !stopped_)
                emit notKept(doc, notOpenReason());
            else if (!modified)
                emit kept(doc);
        });
        if (text->isModified())
            emit notKept(doc, notOpenReason());
        return;
    }
    Entry entry;
    entry.id = nextId_++;
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.sink = std::make_shared<Sink>(store_->pathFor(entry.id));
    connect(entry.timer, &QTimer::timeout, doc, [this, doc] {
        if (doc->txtEdit->document()->isModified())
            flush(doc);
    });
    QTextDocument *text = doc->txtEdit->document();
    entry.blocks = text->blockCount();
    entries_.insert(doc, entry);

    // The handlers read the state from the signal's sender, never through a window that
    // may be half destroyed.
    connect(text, &QTextDocument::contentsChange, this,
            [this, doc, text](int position, int removed, int added) {
                edited(doc, position, removed, added);
                if (text->isModified())
                    changed(doc);
            });
    connect(text, &QTextDocument::modificationChanged, this, [this, doc](bool modified) {
        if (modified) {
            changed(doc);
            return;
        }
        // Loaded or saved: the file holds the text now.
        const auto it = entries_.find(doc);
        if (it != entries_.end()) {
            it->timer->stop();
            if (!it->failure.isEmpty()) {
                it->failure.clear();
                emit kept(doc);
            }
        }
        removeFile(doc);
    });
    connect(doc, &QWidget::windowTitleChanged, this, [this, doc, text] {
        if (text->isModified())
            changed(doc);
    });
    connect(doc, &QObject::destroyed, this, [this, doc] { forget(doc); });
    if (text->isModified())
        changed(doc);
}

QString RecoveryJournal::pathOf(const DocumentWindow *doc) const
{
    const auto it = entries_.constFind(doc);
    return it == entries_.cend() ? QString() : store_->pathFor(it->id);
}

void RecoveryJournal::changed(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    if (!it->timer->isActive()) {
        it->pendingSince.start();
        it->timer->start(delay_);
    } else if (it->pendingSince.elapsed() < qint64(delay_) * 10) {
        it->timer->start(delay_);
    }
}

// The edit in the text with its line ends: the characters [position, position + removed) of
// the document became [position, position + added); blocksBefore blocks were there before.
// The blocks the edit touched are read as they are now; odd tells the line ends of those it
// took, and is brought up to date.
bool RecoveryJournal::mapEdit(const QTextDocument *document, Entry &e, int blocksBefore, int position,
                              int removed, int added, RecoveryEdit &edit)
{
    const QTextBlock first = document->findBlock(position);
    const QTextBlock last = document->findBlock(position + added);
    const int firstNumber = first.blockNumber();
    const int shift = document->blockCount() - blocksBefore;
    const int lastNumber = last.blockNumber();
    const int lastBefore = lastNumber - shift; // the number the last block had
    const int separators = lastBefore - firstNumber; // the separators taken
    const LineEnds ends(document);
    if (!first.isValid() || !last.isValid() || separators < 0 || removed < separators ||
        lastBefore >= blocksBefore || ends.fallback() != e.eol)
        return false;
    const qint64 eolLength = e.eol.size();
    const auto byBlock = [](const OddEnd &o, int block) { return o.block < block; };
    const auto from = std::lower_bound(e.odd.begin(), e.odd.end(), firstNumber, byBlock);
    const auto to = std::lower_bound(from, e.odd.end(), lastBefore + 1, byBlock);
    // The line ends the edit took, and the one after its last block (which it may have changed).
    qint64 takenEnds = qint64(separators) * eolLength;
    QString endBefore = lastBefore == blocksBefore - 1 ? QString() : e.eol;
    for (auto o = from; o != to; ++o) {
        if (o->block < lastBefore)
            takenEnds += endLength(o->end, e.eol) - eolLength;
        else
            endBefore = lineEndText(o->end, e.eol).toString();
    }

    QString text;
    std::vector<OddEnd> made;
    QStringView endAfter;
    const int end = position + added;
    int number = firstNumber;
    for (QTextBlock block = first; block.isValid(); block = block.next(), ++number) {
        const int start = block.position();
        const int separator = start + block.length() - 1;
        if (std::min(end, separator) > std::max(position, start))
            text += QStringView(block.text()).mid(std::max(position, start) - start,
                                                  std::min(end, separator) - std::max(position, start));
        const bool lastOfAll = !block.next().isValid();
        const LineEnd after = lastOfAll ? LineEnd::None : ends.after(block);
        const QStringView afterText = lastOfAll ? QStringView() : lineEndText(after, ends.fallback());
        if (!lastOfAll && afterText != e.eol)
            made.push_back({number, after});
        if (block == last) {
            endAfter = afterText;
            break;
        }
        text += afterText;
    }
    edit.position = position + offsetBefore(e.odd, e.eol, firstNumber);
    edit.removed = removed - separators + takenEnds;
    if (endAfter != endBefore) {
        text += endAfter;
        edit.removed += endBefore.size();
    }
    edit.text = std::move(text);

    const auto kept = e.odd.erase(from, to);
    for (auto o = kept; o != e.odd.end(); ++o)
        o->block += shift;
    e.odd.insert(kept, made.cbegin(), made.cend());
    return true;
}

// Keeps the edit in the file's terms: the characters [position, position + removed) of the
// document became [position, position + added).
void RecoveryJournal::edited(DocumentWindow *doc, int position, int removed, int added)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    Entry &e = *it;
    const QTextDocument *document = doc->txtEdit->document();
    const int blocksBefore = e.blocks;
    e.blocks = document->blockCount();
    if (!document->isModified()) {
        // Loaded or saved (or undone to that): the file goes, and the next edit makes a copy.
        e.copy.reset();
        e.based = false;
        e.mapped = false;
        e.odd.clear();
        e.edits.clear();
        return;
    }
    if (e.copy && position >= e.copy->next)
        return; // not copied yet: the copy takes it as it is now

    RecoveryEdit edit;
    bool logged = e.mapped && added <= largestEdit && position >= 0 && removed >= 0 &&
                  position + added <= document->characterCount() - 1 &&
                  mapEdit(document, e, blocksBefore, position, removed, added, edit);
    if (logged && !e.copy) {
        // The text's length as the edit leaves it, told two ways.
        const qint64 length = textLength(document, e.odd, e.eol);
        logged = edit.removed <= e.length - edit.position &&
                 length - e.length == edit.text.size() - edit.removed;
        e.length = length;
    }
    if (!logged) {
        e.mapped = false;
        e.odd.clear();
    }

    if (e.copy) {
        Copy &c = *e.copy;
        if (logged && position + removed < c.next) {
            // Copied already, as it was: the edit follows the copy.
            c.next += added - removed;
        } else {
            // The copy read some of what changed: it starts again.
            ++e.restarts;
            startCopy(doc, e);
            return;
        }
    } else if (!logged) {
        e.based = false;
        return;
    }
    if (!e.based && !e.copy)
        return;
    // Typing and deleting at one place make one edit.
    if (!e.edits.isEmpty()) {
        RecoveryEdit &prev = e.edits.last();
        const qint64 prevEnd = prev.position + prev.text.size();
        if (edit.removed == 0 && edit.position == prevEnd) {
            prev.text += edit.text;
            return;
        }
        if (edit.text.isEmpty() && edit.position + edit.removed == prevEnd &&
            edit.removed <= prev.text.size()) {
            prev.text.chop(edit.removed);
            return;
        }
    }
    e.edits.append(std::move(edit));
}

void RecoveryJournal::flush(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    Entry &e = *it;
    e.timer->stop();
    if (e.copy)
        return; // the edits follow once it is done
    const bool dueNow = e.editBytes > 4 * e.copyBytes + 64 * editsAtLeast;
    const bool due = e.editBytes > std::max(e.copyBytes, editsAtLeast) && e.sinceCopy.elapsed() > copyEvery;
    if (!e.based || !e.mapped || due || dueNow) {
        e.restarts = 0;
        startCopy(doc, e);
        return;
    }
    appendEdits(doc, e);
}

void RecoveryJournal::appendEdits(const DocumentWindow *doc, Entry &e)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray records;
    for (const RecoveryEdit &edit : std::as_const(e.edits))
        records += encodeRecoveryEdit(edit, now);
    e.edits.clear();
    if (doc->windowTitle() != e.caption) {
        e.caption = doc->windowTitle();
        records += encodeRecoveryCaption(e.caption, now);
    }
    if (doc->encoding != e.encoding) {
        e.encoding = doc->encoding;
        records += encodeRecoveryEncoding(e.encoding, now);
    }
    if (records.isEmpty())
        return;
    e.editBytes += records.size();
    writer_.start([this, sink = e.sink, records, key = static_cast<const QObject *>(doc)] {
        if (!sink->writer.append(records)) {
            const int error = errno;
            QMetaObject::invokeMethod(
                this, [this, key, error] { writeFailed(key, 0, error); }, Qt::QueuedConnection);
        }
    });
}

void RecoveryJournal::startCopy(DocumentWindow *doc, Entry &e)
{
    const QTextDocument *document = doc->txtEdit->document();
    // The copy is of the whole text.
    finishLoad(document);
    const bool utf16 = e.copy && e.copy->utf16;
    e.copy = std::make_shared<Copy>();
    e.copy->serial = e.serial = nextSerial_++;
    e.copy->utf16 = utf16;
    e.edits.clear();
    e.based = true;
    e.eol = LineEnds(document).fallback();
    e.mapped = true;
    e.odd.clear();
    e.caption = doc->windowTitle();
    e.encoding = doc->encoding;
    e.copyBytes = 0;
    e.editBytes = 0;
    writer_.start([sink = e.sink, serial = e.copy->serial, caption = e.caption, encoding = e.encoding,
                   time = QDateTime::currentDateTimeUtc(), utf16] {
        sink->serial = serial;
        sink->ok = sink->writer.beginCopy(caption, encoding, time, utf16);
        if (!sink->ok)
            sink->error = errno;
    });
    if (e.restarts > mostRestarts)
        finishCopyNow(doc, e);
    else
        slicer_->start(0);
}

bool RecoveryJournal::copySlice(DocumentWindow *doc, Entry &e, qint64 budgetNs, bool *waiting)
{
    Copy &c = *e.copy;
    const std::shared_ptr<Copy> keep = e.copy;
    if (c.queued->load() >= piecesQueued) {
        *waiting = true;
        return true;
    }
    const QTextDocument *document = doc->txtEdit->document();
    const LineEnds ends(document);
    QElapsedTimer clock;
    clock.start();
    QByteArray piece;
    piece.reserve(pieceBytes + 4096);
    QTextBlock block = document->findBlock(c.next);
    int count = 0;
    while (block.isValid() && piece.size() < pieceBytes) {
        if (budgetNs > 0 && (++count & 63) == 0 && clock.nsecsElapsed() > budgetNs)
            break;
        const QString text = block.text();
        if (!c.utf16 && !text.isValidUtf16()) {
            // Text that UTF-8 cannot carry is copied as it is held in memory, from the start.
            c.utf16 = true;
            startCopy(doc, e);
            return true;
        }
        appendText(piece, text, c.utf16);
        const QTextBlock next = block.next();
        if (next.isValid()) {
            const LineEnd after = ends.after(block);
            const QStringView end = lineEndText(after, ends.fallback());
            if (end != e.eol && e.mapped)
                e.odd.push_back({block.blockNumber(), after});
            appendText(piece, end, c.utf16);
            c.next = next.position();
        } else {
            c.next = document->characterCount();
        }
        block = next;
    }
    e.copyBytes += piece.size();
    ++*c.queued;
    writer_.start([sink = e.sink, serial = c.serial, queued = c.queued, piece = std::move(piece)] {
        if (sink->serial == serial && sink->ok) {
            sink->ok = sink->writer.addText(piece);
            if (!sink->ok)
                sink->error = errno;
        }
        --*queued;
    });
    if (block.isValid())
        return true;
    // The whole text is copied: the edits made meanwhile follow it.
    e.copy.reset();
    if (e.mapped)
        e.length = textLength(document, e.odd, e.eol);
    e.sinceCopy.start();
    writer_.start([this, sink = e.sink, serial = c.serial, key = static_cast<const QObject *>(doc)] {
        if (sink->serial != serial)
            return;
        if (sink->ok && !sink->writer.finishCopy()) {
            sink->ok = false;
            sink->error = errno;
        }
        if (!sink->ok) {
            sink->writer.dropCopy();
            QMetaObject::invokeMethod(
                this, [this, key, serial, error = sink->error] { writeFailed(key, serial, error); },
                Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(
                this, [this, key, serial] { copyWritten(key, serial); }, Qt::QueuedConnection);
        }
    });
    if (!e.edits.isEmpty() || doc->windowTitle() != e.caption || doc->encoding != e.encoding)
        appendEdits(doc, e);
    return false;
}

void RecoveryJournal::copySlices()
{
    if (stopped_)
        return;
    bool more = false;
    bool waiting = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!it->copy)
            continue;
        auto *doc = static_cast<DocumentWindow *>(const_cast<QObject *>(it.key()));
        if (copySlice(doc, *it, sliceNs, &waiting))
            more = true;
    }
    // While the writer is behind, the next piece waits a little rather than spinning.
    if (more)
        slicer_->start(waiting ? 2 : 0);
}

void RecoveryJournal::finishCopyNow(DocumentWindow *doc, Entry &e)
{
    while (e.copy) {
        bool waiting = false;
        copySlice(doc, e, 0, &waiting);
        if (waiting)
            QThread::yieldCurrentThread(); // the writer catches up with the pieces made
    }
}

void RecoveryJournal::writeFailed(const QObject *key, quint64 serial, int error)
{
    auto it = entries_.find(key);
    // A copy begun since takes the place of what failed (and reports its own failure).
    if (it == entries_.end() || stopped_ || it->copy || (serial != 0 && it->serial != serial))
        return;
    // The file keeps what it held before; a whole copy is tried again after the delay.
    it->based = false;
    it->edits.clear();
    it->timer->start(delay_);
    const QString why = error != 0 ? QString::fromLocal8Bit(std::strerror(error))
                                   : QCoreApplication::translate("Recovery", "its recovery file could not be written");
    if (it->failure == why)
        return;
    it->failure = why;
    auto *doc = static_cast<DocumentWindow *>(const_cast<QObject *>(key));
    emit notKept(doc, why);
}

void RecoveryJournal::copyWritten(const QObject *key, quint64 serial)
{
    auto it = entries_.find(key);
    if (it == entries_.end() || stopped_ || it->serial != serial || it->failure.isEmpty())
        return;
    it->failure.clear();
    emit kept(static_cast<DocumentWindow *>(const_cast<QObject *>(key)));
}

QString RecoveryJournal::notOpenReason() const
{
    return QCoreApplication::translate("Recovery", "the folder %1 cannot be made or used").arg(store_->baseDir());
}

QString RecoveryJournal::failure(const DocumentWindow *doc) const
{
    if (!doc || !doc->txtEdit->document()->isModified())
        return {};
    if (!store_->isOpen())
        return stopped_ ? QString() : notOpenReason();
    const auto it = entries_.constFind(doc);
    return it == entries_.cend() ? QString() : it->failure;
}

std::function<void()> RecoveryJournal::keepFile(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return {};
    it->keptFile = true;
    std::shared_ptr<Sink> sink = it->sink;
    sink->held = true;
    // Those released already are done with.
    keptFiles_.erase(std::remove_if(keptFiles_.begin(), keptFiles_.end(),
                                    [](const std::shared_ptr<Sink> &kept) { return !kept->held; }),
                     keptFiles_.end());
    keptFiles_.append(sink);
    return [this, sink] {
        // Behind the writes of the file queued so far.
        writer_.start([sink] {
            sink->serial = 0;
            sink->writer.remove();
            sink->held = false;
        });
    };
}

QString RecoveryJournal::newFilePath()
{
    return store_->isOpen() && !stopped_ ? store_->pathFor(nextId_++) : QString();
}

void RecoveryJournal::writeNow(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    flush(doc);
    it = entries_.find(doc);
    if (it != entries_.end() && it->copy)
        finishCopyNow(doc, *it);
}

void RecoveryJournal::writeSoon(DocumentWindow *doc)
{
    const auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_ || !doc->txtEdit->document()->isModified())
        return;
    it->timer->start(0);
}

void RecoveryJournal::removeFile(const QObject *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    it->copy.reset();
    it->based = false;
    it->edits.clear();
    writer_.start([sink = it->sink] {
        sink->serial = 0;
        sink->writer.remove();
    });
}

void RecoveryJournal::forget(const QObject *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end())
        return;
    it->timer->stop();
    // A kept file stays as it was last written in full.
    if (it->keptFile)
        it->copy.reset();
    else
        removeFile(doc);
    delete it->timer;
    entries_.erase(it);
}

void RecoveryJournal::waitForWrites()
{
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->copy)
            finishCopyNow(static_cast<DocumentWindow *>(const_cast<QObject *>(it.key())), *it);
    writer_.waitForDone();
}

bool RecoveryJournal::takeOver(DocumentWindow *doc, const QString &path)
{
    watch(doc);
    const QString own = pathOf(doc);
    if (own.isEmpty() || stopped_)
        return false;
    waitForWrites();
    Entry &e = *entries_.find(doc);
    // The writer thread is idle: the file changes hands here.
    e.sink->writer.close();
    e.copy.reset();
    e.based = false;
    e.edits.clear();
    QFile::remove(own);
    if (path.isEmpty() || !QFile::rename(path, own))
        return false;
    e.timer->stop();
    return true;
}

void RecoveryJournal::adopt(DocumentWindow *doc, const QString &orphanPath, bool intact)
{
    if (takeOver(doc, intact ? orphanPath : QString()) || !entries_.contains(doc) || stopped_)
        return;
    writeNow(doc);
    waitForWrites();
}

void RecoveryJournal::adoptAsRead(DocumentWindow *doc, const QString &path, std::unique_ptr<RecoveryTextReader> reader,
                                  std::function<void(const RecoveryRead &)> whenWhole)
{
    const std::shared_ptr<const RecoveryRead> read = reader->outcome();
    // Before any of the text goes in: the file is on the disk all along, as doc's.
    takeOver(doc, path);
    const QPointer<RecoveryJournal> self(this);
    doc->loadFrom(std::move(reader), true, [self, doc, read, whenWhole] {
        if (whenWhole)
            whenWhole(*read);
        if (!read->readError.isEmpty()) {
            // What was read is less than the file holds: the file must not be written over
            // with it, nor go with the window.
            if (self)
                self->leaveFile(doc);
            doc->setWarning(QCoreApplication::translate("Recovery", "Only part of the text of \"%1\" could be read (%2). "
                                                                    "The window holds what was read; the whole text stays "
                                                                    "on the disk and is offered for recovery at the next start.")
                                .arg(doc->windowTitle(), read->readError));
        } else if (read->state != RecoveryState::Intact && self) {
            self->writeSoon(doc);
        }
    });
}

void RecoveryJournal::leaveFile(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    Entry &e = *it;
    // A copy under way is dropped: it goes beside the file, which keeps what it holds.
    e.copy.reset();
    writer_.waitForDone();
    e.sink->writer.close();
    e.sink->held = true;
    keptFiles_.append(e.sink);
    e.id = nextId_++;
    e.sink = std::make_shared<Sink>(store_->pathFor(e.id));
    e.based = false;
    e.edits.clear();
    e.keptFile = false;
    if (doc->txtEdit->document()->isModified())
        changed(doc);
}

bool RecoveryJournal::moveCurrentTo(DocumentWindow *doc, const QString &dest)
{
    if (!holdsCurrent(doc))
        return false;
    Entry &e = *entries_.find(doc);
    // The writer thread is idle: the file changes hands here. Should anything change in doc
    // afterwards, a new copy starts a new file.
    e.sink->writer.close();
    e.based = false;
    const QString from = store_->pathFor(e.id);
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(dest).constData()) != 0)
        return false;
    syncFolderOf(dest);
    syncFolderOf(from);
    return true;
}

bool RecoveryJournal::holdsCurrent(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    // Changes still waiting for the pause, or a copy under way, are not in the file yet.
    if (it == entries_.end() || stopped_ || !doc->txtEdit->document()->isModified() ||
        it->timer->isActive() || it->copy || !it->edits.isEmpty())
        return false;
    waitForWrites();
    // A write that failed says so through the event queue.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    it = entries_.find(doc);
    if (it == entries_.end())
        return false;
    Entry &e = *it;
    return e.based && !e.copy && e.edits.isEmpty() && e.caption == doc->windowTitle() &&
           e.encoding == doc->encoding && e.sink->writer.hasCopy() && e.failure.isEmpty();
}

void RecoveryJournal::discardAll()
{
    if (stopped_)
        return;
    // The ended runs' files being claimed go back for a later start.
    endClaim();
    for (Entry &e : entries_) {
        e.timer->stop();
        e.copy.reset();
    }
    stopped_ = true;
    slicer_->stop();
    writer_.waitForDone();
    // A file kept for a text that could not be kept elsewhere stays for the next start.
    const bool keepSome = std::any_of(keptFiles_.cbegin(), keptFiles_.cend(),
                                      [](const std::shared_ptr<Sink> &sink) { return sink->held.load(); });
    for (Entry &e : entries_) {
        if (keepSome && !e.sink->held)
            e.sink->writer.remove();
        else
            e.sink->writer.close();
    }
    if (!keepSome)
        store_->removeRun();
}

} // namespace quillet
