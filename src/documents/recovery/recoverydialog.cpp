// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The recovery dialog and the opening of recovered documents.
#include "recoverydialog.h"

#include "documents/files/fileio.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "documents/window/mdihost.h"
#include "recoveryjournal.h"
#include "platform/appinfo.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quillet {

namespace {

QString captionText(const QString &caption)
{
    return caption.isEmpty() ? QStringLiteral("Untitled") : caption;
}

QString stateNote(RecoveryState state)
{
    switch (state) {
    case RecoveryState::Incomplete:
        return QCoreApplication::translate("RecoveryDialog", "Incomplete: only part could be read");
    case RecoveryState::Damaged:
        return QCoreApplication::translate("RecoveryDialog", "Damaged: the text may differ");
    case RecoveryState::Intact:
    case RecoveryState::Unreadable:
        break;
    }
    return {};
}

// What became of the files that could not be read: moved aside, or left where they were
// because the folder for them could not be made.
QString unreadableNote(int unreadable, const QString &damagedDir, const QStringList &left = {},
                       const QString &reason = {})
{
    if (!left.isEmpty()) {
        const QString moved =
            unreadable == 0 ? QString()
            : unreadable == 1
                ? QCoreApplication::translate("RecoveryDialog", " One other was moved to %1.").arg(damagedDir)
                : QCoreApplication::translate("RecoveryDialog", " %1 others were moved to %2.").arg(unreadable).arg(damagedDir);
        return (left.size() == 1
                    ? QCoreApplication::translate("RecoveryDialog", 
                          "One recovery file could not be read and was skipped. It could not be moved "
                          "to %1 (%2), so it was left where it was: %3.")
                          .arg(damagedDir, reason, left.first())
                    : QCoreApplication::translate("RecoveryDialog", 
                          "%1 recovery files could not be read and were skipped. They could not be "
                          "moved to %2 (%3), so they were left where they were: %4.")
                          .arg(left.size())
                          .arg(damagedDir, reason, left.join(QStringLiteral(", ")))) +
               moved;
    }
    return unreadable == 1
               ? QCoreApplication::translate("RecoveryDialog", "One recovery file could not be read and was skipped; it was moved to %1.")
                     .arg(damagedDir)
               : QCoreApplication::translate("RecoveryDialog", 
                     "%1 recovery files could not be read and were skipped; they were moved to %2.")
                     .arg(unreadable)
                     .arg(damagedDir);
}

// What became of the files too big to read back here: they were left where they were.
QString tooBigNote(const QList<OrphanFile> &tooBig)
{
    if (tooBig.isEmpty())
        return {};
    QStringList named;
    QStringList paths;
    for (const OrphanFile &file : tooBig) {
        named << QStringLiteral("%1 (%2)").arg(captionText(file.read.record.caption),
                                               recoverySizeText(file.read.textBytes));
        paths << file.path;
    }
    const QString limit = recoverySizeText(recoveryReadLimit());
    return tooBig.size() == 1
               ? QCoreApplication::translate("RecoveryDialog", "One recovery file holds more than this computer can open (at most %1): "
                                "%2. It was left where it was: %3.")
                     .arg(limit, named.first(), paths.first())
               : QCoreApplication::translate("RecoveryDialog", "%1 recovery files hold more than this computer can open (at most %2): "
                                "%3. They were left where they were: %4.")
                     .arg(tooBig.size())
                     .arg(limit, named.join(QStringLiteral(", ")), paths.join(QStringLiteral(", ")));
}

// The notes on the files that are not offered: the unreadable ones, then the too big ones.
QString leftOutNote(int unreadable, const QString &damagedDir, const QStringList &notMoved,
                    const QString &reason, const QList<OrphanFile> &tooBig)
{
    QStringList notes;
    if (unreadable > 0 || !notMoved.isEmpty())
        notes << unreadableNote(unreadable, damagedDir, notMoved, reason);
    if (!tooBig.isEmpty())
        notes << tooBigNote(tooBig);
    return notes.join(u'\n');
}

} // namespace

QString recoverySizeText(qint64 bytes)
{
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

RecoveryDialog::RecoveryDialog(const QList<OrphanFile> &files, int unreadable, const QString &damagedDir,
                               QWidget *parent, const QStringList &notMoved, const QString &notMovedReason,
                               const QList<OrphanFile> &tooBig)
    : QDialog(parent)
{
    setWindowTitle(QCoreApplication::translate("Messages", RecoveryDialogTitle));
    setObjectName(QStringLiteral("RecoveryDialog"));
    auto *layout = new QVBoxLayout(this);

    auto *intro = new QLabel(
        QCoreApplication::translate("RecoveryDialog",
                                    "%1 did not end normally last time. These documents had unsaved "
                                    "changes.\nRecover opens the checked ones; the others are discarded.")
            .arg(QLatin1String(AppTitle)),
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *listLabel = new QLabel(QCoreApplication::translate("RecoveryDialog", "&Documents:"), this);
    layout->addWidget(listLabel);
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("RecoveryList"));
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({QCoreApplication::translate("RecoveryDialog", "Document"), QCoreApplication::translate("RecoveryDialog", "Last change"), QCoreApplication::translate("RecoveryDialog", "Size"),
                            QCoreApplication::translate("RecoveryDialog", "Note")});
    for (const OrphanFile &file : files) {
        const RecoveryRecord &r = file.read.record;
        auto *item = new QTreeWidgetItem(list_);
        item->setText(0, captionText(r.caption));
        item->setText(1, r.time.isValid() ? QLocale().toString(r.time.toLocalTime(), QLocale::ShortFormat)
                                          : QCoreApplication::translate("RecoveryDialog", "unknown"));
        item->setText(2, recoverySizeText(file.read.textBytes));
        item->setText(3, stateNote(file.read.state));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
    for (int column = 0; column < list_->columnCount(); ++column)
        list_->resizeColumnToContents(column);
    const bool anyNote = std::any_of(files.cbegin(), files.cend(), [](const OrphanFile &f) {
        return f.read.state != RecoveryState::Intact;
    });
    list_->setColumnHidden(3, !anyNote);
    listLabel->setBuddy(list_);
    layout->addWidget(list_, 1);

    if (unreadable > 0 || !notMoved.isEmpty() || !tooBig.isEmpty()) {
        auto *note =
            new QLabel(leftOutNote(unreadable, damagedDir, notMoved, notMovedReason, tooBig), this);
        note->setObjectName(QStringLiteral("UnreadableNote"));
        note->setWordWrap(true);
        layout->addWidget(note);
    }

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *recover = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Recover"), QDialogButtonBox::AcceptRole);
    QPushButton *discard = buttons->addButton(QCoreApplication::translate("RecoveryDialog", "Discard"), QDialogButtonBox::DestructiveRole);
    recover->setDefault(true);
    connect(recover, &QPushButton::clicked, this, [this] { done(Recover); });
    connect(discard, &QPushButton::clicked, this, [this] { done(Discard); });
    layout->addWidget(buttons);
    resize(720, 320);
}

QList<int> RecoveryDialog::checkedRows() const
{
    QList<int> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i)
        if (list_->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << i;
    return rows;
}

DocumentWindow *openRecovered(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal,
                              const OrphanFile &file)
{
    // A text left on the disk is read again a slice at a time as it goes in.
    std::unique_ptr<RecoveryTextReader> reader;
    if (file.textLeftOnDisk) {
        reader = std::make_unique<RecoveryTextReader>(file.path);
        if (reader->head().state == RecoveryState::Unreadable)
            return nullptr;
    }
    const RecoveryRecord &r = reader ? reader->head().record : file.read.record;
    DocumentWindow *doc = NewDocumentWindow(host, display);
    doc->setWindowTitle(captionText(r.caption));
    doc->encoding = r.encoding;
    // The text goes in as a file's does, unsaved once it is whole; the journal takes the
    // recovery file over at once (a damaged one is written anew from the whole text).
    if (reader) {
        journal.adoptAsRead(doc, file.path, std::move(reader));
        return doc;
    }
    doc->loadText(r.text, true);
    journal.adopt(doc, file.path, file.read.state == RecoveryState::Intact);
    return doc;
}

namespace {

// Asks what to do with the claimed files of ended runs.
void askAboutClaimed(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal,
                     const QList<OrphanFile> &files, int unreadable, const QString &damagedDir)
{
    RecoveryStore &store = journal.store();
    if (files.isEmpty()) {
        if (unreadable > 0 || !store.notMoved().isEmpty() || !store.tooBig().isEmpty())
            QMessageBox::information(host.dialogParent(), QString::fromUtf8(AppTitle),
                                     leftOutNote(unreadable, damagedDir, store.notMoved(),
                                                 store.notMovedReason(), store.tooBig()));
        return;
    }
    RecoveryDialog dialog(files, unreadable, damagedDir, host.dialogParent(), store.notMoved(),
                          store.notMovedReason(), store.tooBig());
    const int outcome = dialog.exec();
    if (outcome == RecoveryDialog::Recover) {
        for (int row : dialog.checkedRows())
            openRecovered(host, display, journal, files.at(row));
    }
    // Without a journal of its own this run cannot keep the recovered texts safe, so the old
    // files stay until a run that can.
    if (outcome != RecoveryDialog::Discard && !(outcome == RecoveryDialog::Recover && store.isOpen())) {
        store.releaseClaimed();
        return;
    }
    if (outcome == RecoveryDialog::Discard)
        store.discardClaimed();
    else
        store.removeClaimed();
}

} // namespace

void offerRecovery(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal)
{
    int unreadable = 0;
    QString damagedDir;
    const QList<OrphanFile> files = journal.store().claimOrphans(&unreadable, &damagedDir);
    askAboutClaimed(host, display, journal, files, unreadable, damagedDir);
}

void offerRecoveryLater(MdiHost &host, const DisplaySettings &display, RecoveryJournal &journal)
{
    journal.claimOrphansLater([&host, &display, &journal](const QList<OrphanFile> &files, int unreadable,
                                                          const QString &damagedDir) {
        askAboutClaimed(host, display, journal, files, unreadable, damagedDir);
    });
}

} // namespace quillet
