// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery journal.
#include "recoveryjournal.h"

#include "documentwindow.h"
#include "htmledit.h"

#include <QFile>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTimer>

namespace quillet {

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
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1String("/recovery");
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
    // Copying the text out of the document is the only part done here; encoding, checksum
    // and disk writes happen on the writer thread.
    RecoveryRecord record;
    record.caption = doc->windowTitle();
    record.time = QDateTime::currentDateTimeUtc();
    record.encoding = doc->encoding;
    record.text = doc->text();
    const quint64 mine = ++*it->generation;
    writer_.start([generation = it->generation, mine, path = store_->pathFor(it->id),
                   record = std::move(record)] {
        if (*generation == mine)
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

void RecoveryJournal::waitForWrites() { writer_.waitForDone(); }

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
