// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// Recent Documents (Ctrl+Shift+O): the files last loaded or saved, newest first, filtered as
// the user types; Enter opens the chosen one. A file that is gone is shown greyed and cannot
// be chosen.
#pragma once

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QListWidget;
class QDialogButtonBox;

namespace quillet {

class RecentDialog : public QDialog {
    Q_OBJECT
public:
    RecentDialog(const QStringList &paths, QWidget *parent = nullptr);

    // The chosen file once the dialog was accepted.
    QString chosenPath() const;

    QLineEdit *filterField() const { return filter_; }
    QListWidget *list() const { return list_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter();
    void updateOpenButton();

    QLineEdit *filter_;
    QListWidget *list_;
    QDialogButtonBox *buttons_;
};

} // namespace quillet
