// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The options dialog: a tab strip over two pages (font and window settings), OK and Cancel.
#include "optionsdialog.h"

#include "displaysettings.h"
#include "settingsstore.h"
#include "windowplace.h"
#include "writereport.h"
#include "platform/twips.h"

#include <QCoreApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace quillet {

namespace {

// "1" checks the box and "0" clears it; a missing key leaves it as the program shows it; any
// other text leaves it unchecked.
bool checkedFor(const QString &setting, bool shown)
{
    if (setting.isEmpty())
        return shown;
    return setting == QLatin1String("1");
}

QString switchText(const QCheckBox *box)
{
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QFrame *page(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::StyledPanel);
    return frame;
}

} // namespace

OptionsDialog::OptionsDialog(SettingsStore &settings, DisplaySettings &display, QWidget *parent,
                             const ShownDisplay &shown)
    : QDialog(parent), settings_(settings), display_(display)
{
    setObjectName(QStringLiteral("options"));
    setWindowTitle(QCoreApplication::translate("OptionsDialog", "Options"));
    setModal(true);

    tabStrip = new QTabBar(this);
    tabStrip->setObjectName(QStringLiteral("TabStrip1"));
    tabStrip->addTab(QCoreApplication::translate("OptionsDialog", "General"));
    tabStrip->addTab(QCoreApplication::translate("OptionsDialog", "Viewing Options"));
    tabStrip->setExpanding(false);

    auto *pages = new QWidget(this);
    auto *stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);

    ViewOp = page(pages, "ViewOp");
    boldCheck = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Font Bold"), ViewOp);
    boldCheck->setObjectName(QStringLiteral("Check1"));
    sizeLabel = new QLabel(QCoreApplication::translate("OptionsDialog", "Font Size:"), ViewOp);
    sizeLabel->setObjectName(QStringLiteral("Label3"));
    sizeField = new QLineEdit(QStringLiteral("8.75"), ViewOp);
    sizeField->setObjectName(QStringLiteral("Text1"));
    sizeLabel->setBuddy(sizeField);
    auto *viewLayout = new QGridLayout(ViewOp);
    viewLayout->addWidget(boldCheck, 0, 0, 1, 2);
    viewLayout->addWidget(sizeLabel, 1, 0);
    viewLayout->addWidget(sizeField, 1, 1);
    viewLayout->setRowStretch(2, 1);

    TypeOp = page(pages, "TypeOp");
    toolbarCheck = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Toolbar Visible"), TypeOp);
    toolbarCheck->setObjectName(QStringLiteral("Check2"));
    statusBarCheck = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Statusbar Visible"), TypeOp);
    statusBarCheck->setObjectName(QStringLiteral("Check3"));
    // The recent-files count is kept and written back, but never shown.
    recentFilesLabel = new QLabel(QCoreApplication::translate("OptionsDialog", "Recent Files List:"), TypeOp);
    recentFilesLabel->setObjectName(QStringLiteral("Label1"));
    recentFilesField = new QLineEdit(TypeOp);
    recentFilesField->setObjectName(QStringLiteral("Text2"));
    recentFilesLabel->setBuddy(recentFilesField);
    recentFilesLabel->hide();
    recentFilesField->hide();
    auto *typeLayout = new QGridLayout(TypeOp);
    typeLayout->addWidget(toolbarCheck, 0, 0, 1, 2);
    typeLayout->addWidget(statusBarCheck, 1, 0, 1, 2);
    typeLayout->addWidget(recentFilesLabel, 2, 0);
    typeLayout->addWidget(recentFilesField, 2, 1);
    typeLayout->setRowStretch(3, 1);

    // Both pages take the same place; the tab strip shows one of them.
    stack->addWidget(ViewOp, 0, 0);
    stack->addWidget(TypeOp, 0, 0);
    TypeOp->hide();

    okButton = new QPushButton(QCoreApplication::translate("OptionsDialog", "OK"), this);
    okButton->setObjectName(QStringLiteral("Command1"));
    cancelButton = new QPushButton(QCoreApplication::translate("OptionsDialog", "Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(okButton);
    buttons->addStretch(1);
    buttons->addWidget(cancelButton);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabStrip);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(tabStrip, &QTabBar::currentChanged, this, &OptionsDialog::tabChanged);
    connect(okButton, &QPushButton::clicked, this, &OptionsDialog::okClicked);
    connect(cancelButton, &QPushButton::clicked, this, &OptionsDialog::cancelClicked);

    // A fixed dialog, as wide as the two tabs need and a little more.
    pages->setMinimumSize(twipsSize(4500, 1500));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Form_Load(shown);
}

void OptionsDialog::Form_Load(const ShownDisplay &shown)
{
    // The settings path was resolved once at start-up; the path rule gives that same file
    // again, so SettingsPath stays as it is.
    LoadDisplaySettings(display_, settings_);

    boldCheck->setChecked(checkedFor(display_.BoldSetting, shown.bold));
    toolbarCheck->setChecked(checkedFor(display_.ToolbarSetting, shown.toolbar));
    statusBarCheck->setChecked(checkedFor(display_.StatusBarSetting, shown.statusBar));
    sizeField->setText(display_.SizeSetting);
    recentFilesField->setText(display_.FileAmtSetting);

    adjustSize();
    centreOnScreen(this);
}

void OptionsDialog::tabChanged(int index)
{
    TypeOp->setVisible(index == 1);
    ViewOp->setVisible(index != 1);
}

void OptionsDialog::okClicked()
{
    display_.BoldSetting = switchText(boldCheck);
    display_.ToolbarSetting = switchText(toolbarCheck);
    display_.StatusBarSetting = switchText(statusBarCheck);
    if (applyBars)
        applyBars();
    display_.SizeSetting = sizeField->text();
    display_.FileAmtSetting = recentFilesField->text();

    settings_.WriteSetting(TextBoldKey, display_.BoldSetting);
    settings_.WriteSetting(TextSizeKey, display_.SizeSetting);
    settings_.WriteSetting(ToolbarVisibleKey, display_.ToolbarSetting);
    settings_.WriteSetting(StatusBarVisibleKey, display_.StatusBarSetting);
    settings_.WriteSetting(FileAmtKey, display_.FileAmtSetting);
    // Only the last write of the group decides whether the failure is reported.
    if (settings_.LastWriteResult != 1)
        ShowSettingsWriteError(this);
    done(Accepted);
}

void OptionsDialog::cancelClicked()
{
    done(CancelledResult);
}

} // namespace quillet
