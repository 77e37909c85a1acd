// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery journal: while a document window holds text that differs from what was last
// loaded or saved, its text is kept in a recovery file, brought up to date shortly after
// typing pauses. The file holds a whole copy of the text followed by the edits made since;
// the copy is made again only now and then, a few milliseconds at a time between the
// program's other work, and written on a thread of its own. The file goes when the window is
// closed or saved, and every file goes when the program ends through the quit question.
#pragma once

#include "recoveryfile.h"

#include "documents/text/textbuffer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QTextDocument;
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

    // Claims the ended runs' recovery files as RecoveryStore::claimOrphans does, on a thread of
    // its own so that the program answers meanwhile; done gets them on this thread once that
    // is done. Should the journal stop (the quit question) or go first, what was claimed goes
    // back untouched, for a later start. The store is not used otherwise meanwhile.
    using OrphansClaimed =
        std::function<void(const QList<OrphanFile> &files, int unreadable, const QString &damagedDir)>;
    void claimOrphansLater(OrphansClaimed done);

    // How long after the last change the text is written; while changes go on without a
    // pause it is written at the latest after ten times this.
    void setDelay(int milliseconds) { delay_ = milliseconds; }
    int delay() const { return delay_; }

    // Starts journaling doc; watching it again does nothing.
    void watch(DocumentWindow *doc);
    // The recovery file of doc (it exists only while doc has unsaved text); empty when
    // doc is not watched.
    QString pathOf(const DocumentWindow *doc) const;

    // Writes doc's text now, without waiting for a pause (a copy under way is finished at once).
    void writeNow(DocumentWindow *doc);
    // Starts writing doc's text without waiting for a pause, a piece at a time between events.
    void writeSoon(DocumentWindow *doc);
    // Finishes the copies under way and waits until every queued write and removal is done.
    void waitForWrites();

    // Makes an ended run's recovery file doc's own (doc holds its text, unsaved). A file
    // that was not read intact is written anew from doc instead.
    void adopt(DocumentWindow *doc, const QString &orphanPath, bool intact);
    // Makes the recovery file at path doc's own at once and puts its text into doc from
    // reader as it is read (unsaved once whole); whenWhole then gets what the file proved to
    // be. A copy that proves damaged or cut off is written anew from the text. When a read
    // error stops the reading, the file stays on the disk as it is, for the next start to
    // offer: doc holds what was read, says so, and its text is kept in a new file.
    void adoptAsRead(DocumentWindow *doc, const QString &path, std::unique_ptr<RecoveryTextReader> reader,
                     std::function<void(const RecoveryRead &)> whenWhole = {});
    // Leaves doc's recovery file on the disk as it is, for the next start to offer (the end of
    // the program through the quit question too), and keeps doc's text in a new file.
    void leaveFile(DocumentWindow *doc);

    // Hands doc's recovery file over by moving it to dest (a readRecoveryFile file), when it
    // holds exactly doc's text and caption as they are now. False, with nothing moved, when
    // it does not (changes not written yet, a copy under way, a write that failed) or cannot
    // be moved.
    bool moveCurrentTo(DocumentWindow *doc, const QString &dest);
    // Whether doc's recovery file holds exactly doc's text and caption as they are now.
    bool holdsCurrent(DocumentWindow *doc);

    // Keeps doc's recovery file when doc closes or the program quits, until the call returned
    // is made (from any thread): the file then goes once the writes of it under way are done.
    // For a window whose text is being kept elsewhere: the file stays until that is done, and
    // for good when it never is. Empty when doc has no recovery file.
    std::function<void()> keepFile(DocumentWindow *doc);

    // A name for a recovery file in the own folder that no window uses: a file put there is
    // offered by the next start should the program end before a window adopts it. Empty when
    // nothing is journaled.
    QString newFilePath();

    // Why doc's unsaved text is not on the disk now (a write of its recovery file failed, or
    // there is no folder to journal into); empty when it is, or when there is nothing unsaved.
    QString failure(const DocumentWindow *doc) const;

signals:
    // A write of doc's recovery file failed, or doc cannot be journaled at all: its unsaved
    // text is not on the disk. Said once, until a later write works (kept).
    void notKept(quillet::DocumentWindow *doc, const QString &why);
    void kept(quillet::DocumentWindow *doc);

public slots:
    // The program ends through the quit question: every recovery file goes, and nothing is
    // written any more.
    void discardAll();

private:
    struct Sink;
    struct Copy;
    struct OddEnd {
        int block = 0;
        LineEnd end = LineEnd::Default;
    };
    struct Entry {
        int id = 0;
        QTimer *timer = nullptr;
        QElapsedTimer pendingSince;
        // The file's writer, used on the writer thread alone.
        std::shared_ptr<Sink> sink;
        // Whether the file (or the copy under way) holds a text that edits can follow.
        bool based = false;
        // Whether a position in the document maps to one in the text with its line ends, so
        // that edits are written as edits: every block but the last is followed in the text
        // by eol, but for the blocks in odd (by number, in order; as far as the copy under
        // way has come), followed by another line end or by nothing (a join).
        bool mapped = false;
        QString eol;
        std::vector<OddEnd> odd;
        qint64 length = 0;         // the text's length with its line ends, while mapped
        int blocks = 0;            // the document's blocks after the last change
        QList<RecoveryEdit> edits; // not written yet
        QString caption;           // as written
        TextEncoding encoding = TextEncoding::Utf8;
        qint64 copyBytes = 0; // the last copy's size
        qint64 editBytes = 0; // what was appended to it since
        QElapsedTimer sinceCopy;
        std::shared_ptr<Copy> copy; // the copy under way
        quint64 serial = 0;         // the last copy started
        int restarts = 0;
        bool keptFile = false; // the file stays when the window goes (see keepFile)
        QString failure;       // why the last write failed, until one works
    };

    void changed(DocumentWindow *doc);
    void edited(DocumentWindow *doc, int position, int removed, int added);
    // The edit in the file's terms, and odd brought up to date; false when it cannot be told.
    static bool mapEdit(const QTextDocument *document, Entry &entry, int blocksBefore, int position,
                        int removed, int added, RecoveryEdit &edit);
    void flush(DocumentWindow *doc);
    void appendEdits(const DocumentWindow *doc, Entry &entry);
    void startCopy(DocumentWindow *doc, Entry &entry);
    // Copies the next piece of the text; false when the copy is finished.
    bool copySlice(DocumentWindow *doc, Entry &entry, qint64 budgetNs, bool *waiting);
    void copySlices();
    void finishCopyNow(DocumentWindow *doc, Entry &entry);
    void writeFailed(const QObject *doc, quint64 serial, int error);
    void copyWritten(const QObject *doc, quint64 serial);
    QString notOpenReason() const;
    void removeFile(const QObject *doc);
    void forget(const QObject *doc);
    // Waits for the claim under way, and gives back what it claimed.
    void endClaim();
    // Makes the file at path doc's own as it is; false when it cannot be moved there.
    bool takeOver(DocumentWindow *doc, const QString &path);

    std::unique_ptr<RecoveryStore> store_;
    // One thread, so writes and removals happen in the order they were asked for.
    QThreadPool writer_;
    QHash<const QObject *, Entry> entries_;
    // The files kept by keepFile, closed windows' among them.
    QList<std::shared_ptr<Sink>> keptFiles_;
    QTimer *slicer_ = nullptr;
    int nextId_ = 1;
    int delay_ = 2000;
    quint64 nextSerial_ = 1;
    bool stopped_ = false;
    std::thread claimer_; // claims the ended runs' files
};

} // namespace quillet
