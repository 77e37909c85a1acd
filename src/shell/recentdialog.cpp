// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
#include "recentdialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillet {

RecentDialog::RecentDialog(const QStringList &paths, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("RecentDocuments"));
    setWindowTitle(QCoreApplication::translate("RecentDialog", "Recent Documents"));
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QCoreApplication::translate("RecentDialog", "&Filter:"), this);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("recentFilter"));
    label->setBuddy(filter_);
    auto *listLabel = new QLabel(QCoreApplication::translate("RecentDialog", "&Documents:"), this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("recentList"));
    listLabel->setBuddy(list_);
    list_->setAccessibleName(QStringLiteral("Documents"));
    // A long path keeps its file name in view: its middle gives way.
    list_->setTextElideMode(Qt::ElideMiddle);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const QString &path : paths) {
        auto *item = new QListWidgetItem(path, list_);
        item->setToolTip(path);
        if (!QFileInfo(path).isFile()) {
            // Shown, so the user sees what went, but greyed and skipped.
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
            item->setToolTip(QCoreApplication::translate("RecentDialog", "%1 (no longer there)").arg(path));
        }
    }
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    layout->addWidget(label);
    layout->addWidget(filter_);
    layout->addWidget(listLabel);
    layout->addWidget(list_);
    layout->addWidget(buttons_);
    resize(fontMetrics().averageCharWidth() * 100, fontMetrics().height() * 22);

    connect(filter_, &QLineEdit::textChanged, this, &RecentDialog::applyFilter);
    connect(list_, &QListWidget::currentItemChanged, this, &RecentDialog::updateOpenButton);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        if (item && (item->flags() & Qt::ItemIsEnabled))
            accept();
    });
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    filter_->installEventFilter(this);
    applyFilter();
    filter_->setFocus();
}

QString RecentDialog::chosenPath() const
{
    const QListWidgetItem *item = list_->currentItem();
    if (!item || item->isHidden() || !(item->flags() & Qt::ItemIsEnabled))
        return QString();
    return item->text();
}

bool RecentDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The list is walked from the filter field: the arrows and page keys go to the list.
    if (watched == filter_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent *>(event)->modifiers());
            QCoreApplication::sendEvent(list_, &copy);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void RecentDialog::applyFilter()
{
    const QString text = filter_->text();
    QListWidgetItem *first = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->item(i);
        const bool shown = item->text().contains(text, Qt::CaseInsensitive);
        item->setHidden(!shown);
        if (shown && !first && (item->flags() & Qt::ItemIsEnabled))
            first = item;
    }
    QListWidgetItem *current = list_->currentItem();
    if (!current || current->isHidden() || !(current->flags() & Qt::ItemIsEnabled))
        list_->setCurrentItem(first);
    updateOpenButton();
}

void RecentDialog::updateOpenButton()
{
    buttons_->button(QDialogButtonBox::Open)->setEnabled(!chosenPath().isEmpty());
}

} // namespace quillet
