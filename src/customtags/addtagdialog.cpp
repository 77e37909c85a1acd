// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The add-tag dialog.
#include "addtagdialog.h"

#include "tagtext.h"
#include "platform/twips.h"
#include "settings/settingsstore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QValidator>
#include <QVBoxLayout>

namespace quillet {

namespace {

// Keeps the tag on one line as it is typed or pasted.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = OneLineTag(input);
        return Acceptable;
    }
};

} // namespace

// The settings file gives values back whole, so a tag may be as long as a line edit holds.
constexpr int MaxTagLength = 1 << 20;

AddTagDialog::AddTagDialog(SettingsStore &settings, int slot, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      settings_(settings), slot_(slot)
{
    setObjectName(QStringLiteral("addtag"));
    setWindowTitle(QCoreApplication::translate("AddTagDialog", "Add New Tag"));
    setModal(true);

    kindLabel = new QLabel(QCoreApplication::translate("AddTagDialog", "Please select type of tag:"), this);
    kindLabel->setObjectName(QStringLiteral("Label1"));
    SelTag = new QRadioButton(QCoreApplication::translate("AddTagDialog", "SelectedText Tag"), this);
    SelTag->setObjectName(QStringLiteral("SelTag"));
    NormTag = new QRadioButton(QCoreApplication::translate("AddTagDialog", "Normal Tag"), this);
    NormTag->setObjectName(QStringLiteral("NormTag"));
    kindLabel->setBuddy(SelTag);
    tagLabel = new QLabel(QCoreApplication::translate("AddTagDialog", "Now type in the tag itself. "), this);
    tagLabel->setObjectName(QStringLiteral("Label2"));
    TagText = new QLineEdit(this);
    TagText->setObjectName(QStringLiteral("TagText"));
    TagText->setMaxLength(MaxTagLength);
    TagText->setValidator(new OneLineValidator(TagText));
    tagLabel->setBuddy(TagText);
    reminderLabel = new QLabel(
        QCoreApplication::translate("AddTagDialog", "Remmember to reload the \"Custom Tags\" window for changes to take effect."), this);
    reminderLabel->setObjectName(QStringLiteral("Label3"));
    reminderLabel->setWordWrap(true);
    AddIt = new QPushButton(QCoreApplication::translate("AddTagDialog", "Add Tag"), this);
    AddIt->setObjectName(QStringLiteral("AddIt"));
    DarnIt = new QPushButton(QCoreApplication::translate("AddTagDialog", "Cancel"), this);
    DarnIt->setObjectName(QStringLiteral("DarnIt"));
    AddIt->setDefault(true);

    // Wide enough for the field, narrow enough that the reminder takes two lines.
    const int width = twips(4200);
    TagText->setFixedWidth(width);
    reminderLabel->setFixedWidth(width);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(AddIt);
    buttons->addWidget(DarnIt);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(kindLabel);
    layout->addWidget(SelTag);
    layout->addWidget(NormTag);
    layout->addWidget(tagLabel);
    layout->addWidget(TagText);
    layout->addWidget(reminderLabel);
    layout->addLayout(buttons);

    connect(SelTag, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TagKind = 1;
    });
    connect(NormTag, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TagKind = 2;
    });
    connect(AddIt, &QPushButton::clicked, this, &AddTagDialog::AddIt_Click);
    connect(DarnIt, &QPushButton::clicked, this, &AddTagDialog::cancelClicked);
}

void AddTagDialog::showEvent(QShowEvent *e)
{
    // Centred once its size is final; the user may move it afterwards.
    if (!centred_) {
        centred_ = true;
        if (QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QDialog::showEvent(e);
}

void AddTagDialog::AddIt_Click()
{
    settings_.WriteSetting(TagKind == 1 ? AbnormTagKeys : NormTagKeys, slot_, TagText->text());
    accept();
}

void AddTagDialog::cancelClicked()
{
    reject();
}

} // namespace quillet
