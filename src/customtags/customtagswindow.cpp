// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags window.
#include "customtagswindow.h"

#include "addtagdialog.h"
#include "customtags.h"
#include "tagtext.h"
#include "documents/window/mdihost.h"
#include "platform/twips.h"
#include "settings/settingsstore.h"
#include "tags/selection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillet {

namespace {

QListWidget *makeList(const QString &name, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setMinimumWidth(twips(3600));
    return list;
}

// Fills list with the fifteen slots in order, blank ones included, and makes it show all
// fifteen rows at once.
void fill(QListWidget *list, const std::array<QString, 16> &texts)
{
    // A blank row would come out lower than one with text; every row gets a text row's height.
    list->clear();
    list->addItem(QStringLiteral("Xg"));
    const int row = list->sizeHintForRow(0);
    list->clear();
    for (int slot = 1; slot <= CustomTagSlots; ++slot) {
        auto *item = new QListWidgetItem(texts[slot], list);
        item->setSizeHint(QSize(1, row));
    }
    list->setFixedHeight(row * CustomTagSlots + 2 * list->frameWidth());
}

} // namespace

CustomTagsWindow::CustomTagsWindow(MdiHost &host, SettingsStore &settings, CustomTagState &state,
                                   CustomTagsNotice notice, QWidget *parent)
    : QWidget(parent), host_(host), settings_(settings), state_(state), notice_(std::move(notice))
{
    setObjectName(QStringLiteral("custags"));
    setWindowTitle(QCoreApplication::translate("CustomTagsWindow", "Custom Tags"));

    selectedTextLabel = new QLabel(QCoreApplication::translate("CustomTagsWindow", "SelectedText Tags:"), this);
    selectedTextLabel->setObjectName(QStringLiteral("Label1"));
    AbNormTag = makeList(QStringLiteral("AbNormTag"), this);
    selectedTextLabel->setBuddy(AbNormTag);
    AbNormTag->setAccessibleName(selectedTextLabel->text());
    normalLabel = new QLabel(QCoreApplication::translate("CustomTagsWindow", "Normal Tags:"), this);
    normalLabel->setObjectName(QStringLiteral("Label2"));
    NormTag = makeList(QStringLiteral("NormTag"), this);
    normalLabel->setBuddy(NormTag);
    NormTag->setAccessibleName(normalLabel->text());

    UseTag = new QPushButton(QCoreApplication::translate("CustomTagsWindow", "Use Tag"), this);
    UseTag->setObjectName(QStringLiteral("UseTag"));
    NewTag = new QPushButton(QCoreApplication::translate("CustomTagsWindow", "New Tag"), this);
    NewTag->setObjectName(QStringLiteral("NewTag"));
    CloseWin = new QPushButton(QCoreApplication::translate("CustomTagsWindow", "Close"), this);
    CloseWin->setObjectName(QStringLiteral("CloseWin"));
    for (QPushButton *button : {UseTag, NewTag, CloseWin})
        button->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(UseTag);
    buttons->addWidget(NewTag);
    buttons->addWidget(CloseWin);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(selectedTextLabel);
    layout->addWidget(AbNormTag);
    layout->addWidget(normalLabel);
    layout->addWidget(NormTag);
    layout->addLayout(buttons);

    // A click is a mouse button released over the list, on a row or not, or a change of its
    // selection from the keyboard; clicking the row that is already selected counts too.
    for (QListWidget *list : {AbNormTag, NormTag})
        list->viewport()->installEventFilter(this);
    Form_Load();
    connect(AbNormTag, &QListWidget::itemSelectionChanged, this, &CustomTagsWindow::AbNormTag_Click);
    connect(NormTag, &QListWidget::itemSelectionChanged, this, &CustomTagsWindow::NormTag_Click);

    connect(UseTag, &QPushButton::clicked, this, &CustomTagsWindow::UseTag_Click);
    connect(NewTag, &QPushButton::clicked, this, &CustomTagsWindow::NewTag_Click);
    connect(CloseWin, &QPushButton::clicked, this, &CustomTagsWindow::CloseWin_Click);
}

void CustomTagsWindow::Form_Load()
{
    const ProfileSnapshot settings = settings_.ReadAll();
    for (int slot = 1; slot <= CustomTagSlots; ++slot)
        state_.AbnormTagTexts[slot] = settingValue(settings, AbnormTagKeys, slot);
    for (int slot = 1; slot <= CustomTagSlots; ++slot)
        state_.NormTagTexts[slot] = settingValue(settings, NormTagKeys, slot);
    fill(AbNormTag, state_.AbnormTagTexts);
    fill(NormTag, state_.NormTagTexts);
    TagKind.reset();
}

bool CustomTagsWindow::eventFilter(QObject *watched, QEvent *e)
{
    const bool upper = watched == AbNormTag->viewport();
    if (!upper && watched != NormTag->viewport())
        return QWidget::eventFilter(watched, e);
    if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent *>(e)->button() != Qt::LeftButton)
            return false;
        upper ? AbNormTag_Click() : NormTag_Click();
        if (e->type() == QEvent::MouseButtonDblClick) {
            // The first click of the pair has selected the row; the list has no more to do.
            UseTag_Click();
            return true;
        }
    }
    return false;
}

void CustomTagsWindow::AbNormTag_Click()
{
    TagKind = SelectedTextKind;
}

void CustomTagsWindow::NormTag_Click()
{
    TagKind = NormalKind;
}

int CustomTagsWindow::selectedSlot(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? 0 : list->row(selected.first()) + 1;
}

void CustomTagsWindow::UseTag_Click()
{
    if (TagKind == SelectedTextKind) {
        const Wrap parts = SplitSelectedTextTag(state_.AbnormTagTexts[selectedSlot(AbNormTag)]);
        state_.TagOpen = parts.before;
        state_.TagClose = parts.after;
        InsertSelectedTextTag();
    } else {
        state_.TagOpen = state_.NormTagTexts[selectedSlot(NormTag)];
        InsertNormalTag();
    }
}

void CustomTagsWindow::NewTag_Click()
{
    if (TagKind == SelectedTextKind)
        state_.NewTagSlot = selectedSlot(AbNormTag);
    else if (TagKind == NormalKind)
        state_.NewTagSlot = selectedSlot(NormTag);
    // Without a slot the key would be one that no list reads: the tag would vanish.
    if (!state_.NewTagSlot || !isTagSlot(*state_.NewTagSlot)) {
        notice_(this, QCoreApplication::translate("Messages", SelectRowFirstText));
        return;
    }
    AddTagDialog dialog(settings_, *state_.NewTagSlot, host_.dialogParent());
    dialog.exec();
}

void CustomTagsWindow::CloseWin_Click()
{
    if (QWidget *frame = parentWidget())
        frame->close();
    else
        close();
}

void CustomTagsWindow::sendToBack()
{
    host_.sendChildToBack(qobject_cast<QMdiSubWindow *>(parentWidget()));
}

void CustomTagsWindow::InsertNormalTag()
{
    sendToBack();
    WrapSelection(host_, state_.TagOpen, QString());
}

void CustomTagsWindow::InsertSelectedTextTag()
{
    sendToBack();
    WrapSelection(host_, state_.TagOpen, state_.TagClose);
}

} // namespace quillet
