// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery journal.
#include "recoveryjournal.h"

#include "documentwindow.h"
#include "htmledit.h"
#include "textbuffer.h"

#include <QFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <vector>

namespace quillet {

namespace {

// The text of a document as the user-interface thread can take it fast: the document's raw
// characters, with a block separator between lines, and each line's own line end. Building
// the text line by line costs about five times as much, which would stall a big document.
struct TextSnapshot {
    QString raw;
    std::vector<quint8> ends;
    QString fallback;
};

TextSnapshot takeSnapshot(const QTextDocument *document)
{
    TextSnapshot s;
    s.raw = document->toRawText();
    const LineEnds ends(document);
    s.fallback = ends.fallback();
    s.ends.reserve(size_t(document->blockCount()));
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        s.ends.push_back(quint8(ends.after(block)));
    return s;
}

bool isBlockSeparator(QChar c)
{
    return c.unicode() == 0x2029 || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}

// The whole text with every line's own line end, as DocumentWindow::text() gives it.
QString snapshotText(const TextSnapshot &s)
{
    QString out;
    out.reserve(s.raw.size() + qsizetype(s.ends.size()));
    size_t block = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.raw.size(); ++i) {
        if (!isBlockSeparator(s.raw.at(i)))
            continue;
        out.append(QStringView(s.raw).mid(start, i - start));
        out += lineEndText(block < s.ends.size() ? LineEnd(s.ends[block]) : LineEnd::Default, s.fallback);
        ++block;
        start = i + 1;
    }
    out.append(QStringView(s.raw).mid(start));
    return out;
}

} // namespace

RecoveryJournal::RecoveryJournal(const QString &baseDir, QObject *parent)
    : QObject(parent), store_(std::make_unique<RecoveryStore>(baseDir))
{
    writer_.setMaxThreadCount(1);
}

RecoveryJournal::~RecoveryJournal()
{
    for (Entry &e : entries_)
        e.timer->stop();
    writer_.waitForDone();
}

QString RecoveryJournal::defaultDir()
{
    return defaultRecoveryDir();
}

void RecoveryJournal::watch(DocumentWindow *doc)
{
    if (!doc || entries_.contains(doc) || stopped_ || !store_->isOpen())
        return;
    Entry entry;
    entry.id = nextId_++;
    entry.timer = new QTimer(this);
    entry.timer->setSingleShot(true);
    entry.generation = std::make_shared<std::atomic<quint64>>(0);
    connect(entry.timer, &QTimer::timeout, doc, [this, doc] {
        if (doc->txtEdit->document()->isModified())
            writeNow(doc);
    });
    entries_.insert(doc, entry);

    // The handlers read the state from the signal's sender, never through a window that
    // may be half destroyed.
    QTextDocument *text = doc->txtEdit->document();
    connect(text, &QTextDocument::contentsChanged, this, [this, doc, text] {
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
        if (it != entries_.end())
            it->timer->stop();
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

void RecoveryJournal::writeNow(DocumentWindow *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end() || stopped_)
        return;
    it->timer->stop();
    // Copying the characters out of the document is the only part done here; putting the
    // line ends back, encoding, the checksum and the disk write happen on the writer thread.
    RecoveryRecord record;
    record.caption = doc->windowTitle();
    record.time = QDateTime::currentDateTimeUtc();
    record.encoding = doc->encoding;
    const quint64 mine = ++*it->generation;
    writer_.start([generation = it->generation, mine, path = store_->pathFor(it->id),
                   snapshot = takeSnapshot(doc->txtEdit->document()), record = std::move(record)]() mutable {
        if (*generation != mine)
            return;
        record.text = snapshotText(snapshot);
        writeRecoveryFile(path, record);
    });
}

void RecoveryJournal::removeFile(const QObject *doc)
{
    const auto it = entries_.constFind(doc);
    if (it == entries_.cend() || stopped_)
        return;
    ++*it->generation;
    writer_.start([path = store_->pathFor(it->id)] { QFile::remove(path); });
}

void RecoveryJournal::forget(const QObject *doc)
{
    auto it = entries_.find(doc);
    if (it == entries_.end())
        return;
    it->timer->stop();
    removeFile(doc);
    delete it->timer;
    entries_.erase(it);
}

void RecoveryJournal::waitForWrites()
{
    writer_.waitForDone();
}

void RecoveryJournal::adopt(DocumentWindow *doc, const QString &orphanPath, bool intact)
{
    watch(doc);
    const QString own = pathOf(doc);
    if (own.isEmpty() || stopped_)
        return;
    waitForWrites();
    QFile::remove(own);
    if (intact && QFile::rename(orphanPath, own)) {
        entries_.find(doc)->timer->stop();
        return;
    }
    writeNow(doc);
    waitForWrites();
}

void RecoveryJournal::discardAll()
{
    if (stopped_)
        return;
    for (Entry &e : entries_) {
        e.timer->stop();
        ++*e.generation;
    }
    stopped_ = true;
    writer_.waitForDone();
    store_->removeRun();
}

} // namespace quillet
