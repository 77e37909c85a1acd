// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery journal: while a document window holds text that differs from what was last
// loaded or saved, a copy of it is kept in a recovery file, written shortly after typing
// pauses, off the user-interface thread. The file goes when the window is closed or saved,
// and every file goes when the program ends through the quit question.
#pragma once

#include "recoveryfile.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <memory>

class QTimer;

namespace quillet {

class DocumentWindow;

class RecoveryJournal : public QObject {
    Q_OBJECT
public:
    // Journals into a folder of its own under baseDir.
    explicit RecoveryJournal(const QString &baseDir, QObject *parent = nullptr);
    // Finishes the writes under way; the recovery files stay for the next start.
    ~RecoveryJournal() override;

    // The user's data folder for the program, followed by "/recovery".
    static QString defaultDir();

    RecoveryStore &store() { return *store_; }

    // How long after the last change the text is written; while changes go on without a
    // pause it is written at the latest after ten times this.
    void setDelay(int milliseconds) { delay_ = milliseconds; }
    int delay() const { return delay_; }

    // Starts journaling doc; watching it again does nothing.
    void watch(DocumentWindow *doc);
    // The recovery file of doc (it exists only while doc has unsaved text); empty when
    // doc is not watched.
    QString pathOf(const DocumentWindow *doc) const;

    // Queues the write of doc's text now, without waiting for a pause.
    void writeNow(DocumentWindow *doc);
    // Waits until every queued write and removal is done.
    void waitForWrites();

    // Makes an ended run's recovery file doc's own (doc holds its text, unsaved). A file
    // that was not read intact is written anew from doc instead.
    void adopt(DocumentWindow *doc, const QString &orphanPath, bool intact);

    // Hands doc's recovery file over by moving it to dest (a readRecoveryFile file), when it
    // holds exactly doc's text and caption as they are now. False, with nothing moved, when
    // it does not (changes not written yet, a write that failed) or cannot be moved.
    bool moveCurrentTo(DocumentWindow *doc, const QString &dest);

public slots:
    // The program ends through the quit question: every recovery file goes, and nothing is
    // written any more.
    void discardAll();

private:
    struct Entry {
        int id = 0;
        QTimer *timer = nullptr;
        QElapsedTimer pendingSince;
        // Bumped by each write and removal queued, so that a write overtaken by a later
        // request is skipped when its turn comes.
        std::shared_ptr<std::atomic<quint64>> generation;
        // The generation of the last write that reached the disk whole.
        std::shared_ptr<std::atomic<quint64>> written;
    };

    void changed(DocumentWindow *doc);
    void removeFile(const QObject *doc);
    void forget(const QObject *doc);

    std::unique_ptr<RecoveryStore> store_;
    // One thread, so writes and removals happen in the order they were asked for.
    QThreadPool writer_;
    QHash<const QObject *, Entry> entries_;
    int nextId_ = 1;
    int delay_ = 2000;
    bool stopped_ = false;
};

} // namespace quillet
