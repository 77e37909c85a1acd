// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog's launch: caption and frames by mode, the modal use, then the mode's
// generator written around the active document's selection.
#include "tagbuilder.h"

#include "documents/window/mdihost.h"
#include "generators.h"
#include "history.h"
#include "platform/appinfo.h"
#include "settings/settingsstore.h"
#include "settings/writereport.h"
#include "tags/selection.h"
#include "tagbuilderdialog.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>

namespace quillet {

namespace {

struct ModeRow {
    const char *caption;
    bool link, graphic, list, form, docSetup;
};

ModeRow modeRow(BuilderMode mode)
{
    switch (mode) {
    case BuilderMode::Link:
        return {QT_TRANSLATE_NOOP("TagBuilder", "URL Maker"), true, false, false, false, false};
    case BuilderMode::InlineGraphic:
        return {QT_TRANSLATE_NOOP("TagBuilder", "Insert Inline Graphic"), false, true, false, false, false};
    case BuilderMode::List:
        return {QT_TRANSLATE_NOOP("TagBuilder", "List Maker"), false, false, true, false, false};
    case BuilderMode::Form:
        return {QT_TRANSLATE_NOOP("TagBuilder", "Form Maker"), false, false, false, true, false};
    case BuilderMode::DocumentSetup:
        break;
    }
    return {QT_TRANSLATE_NOOP("TagBuilder", "Document Setup"), false, false, false, false, true};
}

const char *const linkHelp = QT_TRANSLATE_NOOP("TagBuilder", 
    "To make the selected text an URL, simply type in the URL in the box to the right "
    "using server names, directories and file names.");
const char *const graphicHelp = QT_TRANSLATE_NOOP("TagBuilder", 
    "To Insert an Inline Graphic, simply type the URL using the URL Box to the right. "
    "Border refers to a solid line around the graphic while displayed on the web page.");

} // namespace

TagBuilder::TagBuilder(MdiHost &host, SettingsStore &settings, BuilderResults &results)
    : host_(host), ownHistory_(std::make_unique<SettingsFileHistory>(settings)), history_(*ownHistory_),
      results_(results)
{
}

TagBuilder::TagBuilder(MdiHost &host, HistoryStore &history, BuilderResults &results)
    : host_(host), history_(history), results_(results)
{
}

TagBuilder::~TagBuilder()
{
    delete dialog_.data();
}

TagBuilderDialog *TagBuilder::dialog() const
{
    return dialog_;
}

void TagBuilder::showMessage(const QString &text)
{
    QWidget *parent =
        dialog_ && dialog_->isVisible() ? static_cast<QWidget *>(dialog_) : host_.dialogParent();
    if (text == QLatin1String(SettingsWriteErrorText)) {
        ShowSettingsWriteError(parent);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(AppTitle), text, QMessageBox::Ok, parent);
    box.exec();
}

void TagBuilder::OpenTagBuilder(BuilderMode mode)
{
    if (!dialog_)
        dialog_ = new TagBuilderDialog(
            results_, history_, [this](const QString &text) { showMessage(text); }, host_.dialogParent());
    TagBuilderDialog &d = *dialog_;
    const ModeRow row = modeRow(mode);
    d.setWindowTitle(QCoreApplication::translate("TagBuilder", row.caption));

    d.URLBox->setVisible(row.link || row.graphic);
    d.FormBox->setVisible(row.form);
    d.ElemBox->setVisible(false);
    d.DocSetBox->setVisible(row.docSetup);
    d.GraphicBox->setVisible(row.link || row.graphic);
    d.ListBox->setVisible(row.list);

    // The frames a selected option calls for: a form start's URL frame, a form element's
    // element frame, a background image's URL frame.
    if (row.form)
        d.runSelectedSwitching({d.formpost, d.formget, d.endform, d.FormElement});
    if (row.docSetup)
        d.runSelectedSwitching({d.singleColorOption, d.imageFileOption});

    if (row.link || row.graphic) {
        d.helpLabel->setText(QCoreApplication::translate("TagBuilder", row.link ? linkHelp : graphicHelp));
        d.GraphicBox->setTitle(row.link ? QCoreApplication::translate("TagBuilder", "Insert URL")
                                        : QCoreApplication::translate("TagBuilder", "Insert Inline Graphic"));
        for (QWidget *w : std::initializer_list<QWidget *>{d.altext, d.altTextLabel, d.yesborder, d.noborder})
            w->setVisible(row.graphic);
    }

    // Each use opens with the focus on the mode's first field, never on a button, so Enter
    // presses nothing at once.
    d.tabStops().constFirst()->setFocus(Qt::TabFocusReason);
    d.exec();
    if (results_.DialogCancelled != 0)
        return;

    std::optional<Wrap> text;
    switch (mode) {
    case BuilderMode::Link:
        text = TagLink(results_);
        break;
    case BuilderMode::InlineGraphic:
        text = TagImage(results_);
        break;
    case BuilderMode::List:
        text = TagList(results_);
        break;
    case BuilderMode::Form:
        text = TagForm(results_);
        break;
    case BuilderMode::DocumentSetup:
        text = TagBody(results_);
        break;
    }
    if (!text)
        return;
    if (!WrapSelection(host_, *text) && mode == BuilderMode::DocumentSetup)
        showMessage(QCoreApplication::translate("Messages", DocumentSetupFailedText));
}

} // namespace quillet
