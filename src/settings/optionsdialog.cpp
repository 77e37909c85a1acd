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

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QCoreApplication::translate("OptionsDialog", "General"));
    TabStrip1->addTab(QCoreApplication::translate("OptionsDialog", "Viewing Options"));
    TabStrip1->setExpanding(false);

    auto *pages = new QWidget(this);
    auto *stack = new QGridLayout(pages);
    stack->setContentsMargins(0, 0, 0, 0);

    ViewOp = page(pages, "ViewOp");
    Check1 = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Font Bold"), ViewOp);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label3 = new QLabel(QCoreApplication::translate("OptionsDialog", "Font Size:"), ViewOp);
    Label3->setObjectName(QStringLiteral("Label3"));
    Text1 = new QLineEdit(QStringLiteral("8.75"), ViewOp);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label3->setBuddy(Text1);
    auto *viewLayout = new QGridLayout(ViewOp);
    viewLayout->addWidget(Check1, 0, 0, 1, 2);
    viewLayout->addWidget(Label3, 1, 0);
    viewLayout->addWidget(Text1, 1, 1);
    viewLayout->setRowStretch(2, 1);

    TypeOp = page(pages, "TypeOp");
    Check2 = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Toolbar Visible"), TypeOp);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(QCoreApplication::translate("OptionsDialog", "Statusbar Visible"), TypeOp);
    Check3->setObjectName(QStringLiteral("Check3"));
    // The recent-files count is kept and written back, but never shown.
    Label1 = new QLabel(QCoreApplication::translate("OptionsDialog", "Recent Files List:"), TypeOp);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text2 = new QLineEdit(TypeOp);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label1->setBuddy(Text2);
    Label1->hide();
    Text2->hide();
    auto *typeLayout = new QGridLayout(TypeOp);
    typeLayout->addWidget(Check2, 0, 0, 1, 2);
    typeLayout->addWidget(Check3, 1, 0, 1, 2);
    typeLayout->addWidget(Label1, 2, 0);
    typeLayout->addWidget(Text2, 2, 1);
    typeLayout->setRowStretch(3, 1);

    // Both pages take the same place; the tab strip shows one of them.
    stack->addWidget(ViewOp, 0, 0);
    stack->addWidget(TypeOp, 0, 0);
    TypeOp->hide();

    Command1 = new QPushButton(QCoreApplication::translate("OptionsDialog", "OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QCoreApplication::translate("OptionsDialog", "Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addStretch(1);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TabStrip1);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);

    connect(TabStrip1, &QTabBar::currentChanged, this, &OptionsDialog::TabStrip1_Click);
    connect(Command1, &QPushButton::clicked, this, &OptionsDialog::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &OptionsDialog::Command2_Click);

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

    Check1->setChecked(checkedFor(display_.BoldSetting, shown.bold));
    Check2->setChecked(checkedFor(display_.ToolbarSetting, shown.toolbar));
    Check3->setChecked(checkedFor(display_.StatusBarSetting, shown.statusBar));
    Text1->setText(display_.SizeSetting);
    Text2->setText(display_.FileAmtSetting);

    adjustSize();
    centreOnScreen(this);
}

void OptionsDialog::TabStrip1_Click(int index)
{
    TypeOp->setVisible(index == 1);
    ViewOp->setVisible(index != 1);
}

void OptionsDialog::Command1_Click()
{
    display_.BoldSetting = switchText(Check1);
    display_.ToolbarSetting = switchText(Check2);
    display_.StatusBarSetting = switchText(Check3);
    if (applyBars)
        applyBars();
    display_.SizeSetting = Text1->text();
    display_.FileAmtSetting = Text2->text();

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

void OptionsDialog::Command2_Click()
{
    done(CancelledResult);
}

} // namespace quillet
