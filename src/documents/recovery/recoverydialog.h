// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Offering the unsaved documents of a run that ended without the quit question: a dialog
// that lists them, and the opening of the ones the user recovers in new document windows.
#pragma once

#include "recoveryfile.h"

#include <QDialog>

class QTreeWidget;

namespace quillet {

class DocumentWindow;
class MdiHost;
class RecoveryJournal;
struct DisplaySettings;

inline const char *const RecoveryDialogTitle = QT_TRANSLATE_NOOP("Messages", "Recover Unsaved Documents");

class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    // The results of exec(); closing the dialog otherwise keeps the files for the next start.
    enum Outcome { Later = QDialog::Rejected, Recover = 10, Discard = 11 };

    // unreadable files were skipped; damagedDir is where they were put. notMoved are the
    // unreadable files that could not be put there (for notMovedReason) and were left;
    // tooBig the files left because they hold more than this computer can open.
    RecoveryDialog(const QList<OrphanFile> &files, int unreadable, const QString &damagedDir,
                   QWidget *parent = nullptr, const QStringList &notMoved = {},
                   const QString &notMovedReason = {}, const QList<OrphanFile> &tooBig = {});

    // The rows checked, in the list's order: the documents Recover opens.
    QList<int> checkedRows() const;
    QTreeWidget *list() const { return list_; }

private:
    QTreeWidget *list_ = nullptr;
};

// The text shown for a document's size, as the user would name it.
QString recoverySizeText(qint64 bytes);

// Opens file's text in a new document window captioned as the lost one was, marked as not
// saved (only internally; the caption stays as it was), and makes file its recovery file. A
// text left on the disk is read again; nullptr, with no window, when that fails.
DocumentWindow *openRecovered(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal,
                              const OrphanFile &file);

// Looks for the recovery files of ended runs and, when there are any, asks what to do with
// them. Called once at start-up, after the main window shows.
void offerRecovery(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal);
// The same with the files looked for and checked on a thread of their own: the program answers
// meanwhile, and the question comes once they are.
void offerRecoveryLater(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal);

} // namespace quillet
