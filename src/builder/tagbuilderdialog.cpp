// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog: its controls at their twip positions, the panel switching of its
// option buttons, the link history boxes and the accept sequence.
#include "tagbuilderdialog.h"

#include "builderresults.h"
#include "generators.h"
#include "platform/twips.h"
#include "settings/settingsstore.h"
#include "settings/windowplace.h"

#include <QCoreApplication>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quillet {

namespace {

// The pixel size of the desktop's default font (9 points at 96 dpi).
constexpr int DefaultFontPixels = 12;

// Heights the layout leaves open: a line of text, an option button, a text field, a list.
constexpr int lineHeight = 255;
constexpr int fieldHeight = 285;
constexpr int listHeight = 315;

template <typename W> W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(twipsRect(left, top, width, height));
    return w;
}

QGroupBox *frame(QWidget *parent, const char *name, const char *caption, int left, int top, int width,
                 int height)
{
    return place(new QGroupBox(QCoreApplication::translate("TagBuilder", caption), parent), name, left, top, width, height);
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption, int left, int top, int width)
{
    return place(new QRadioButton(caption, parent), name, left, top, width, lineHeight);
}

QLabel *label(QWidget *parent, const char *name, const char *caption, int left, int top, int width)
{
    return place(new QLabel(QCoreApplication::translate("TagBuilder", caption), parent), name, left, top, width, lineHeight);
}

QLineEdit *field(QWidget *parent, const char *name, int left, int top, int width)
{
    return place(new QLineEdit(parent), name, left, top, width, fieldHeight);
}

// A drop-down box the user may also type into; it never adds what is typed to its list.
QComboBox *editableList(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *box = place(new QComboBox(parent), name, left, top, width, listHeight);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    return box;
}

QComboBox *colourList(QWidget *parent, const char *name, int left, int top)
{
    auto *box = place(new QComboBox(parent), name, left, top, 1575, listHeight);
    box->setEditable(false);
    return box;
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

} // namespace

TagBuilderDialog::TagBuilderDialog(BuilderResults &results, HistoryStore &store,
                                   std::function<void(const QString &)> report, QWidget *parent)
    : QDialog(parent), results_(results), store_(store), report_(std::move(report))
{
    setObjectName(QStringLiteral("internetfunc"));
    setWindowTitle(QCoreApplication::translate("TagBuilder", "Internet Functions"));
    // A fixed border: a title and a close button, no minimize or maximize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The twip layout leaves room for captions in a narrow 8-point font (11 pixels at 96 dpi),
    // which it uses at the desktop's default font. A desktop font larger than that default is
    // used as it is, and the whole layout grows with it, so that no caption is cut.
    const QFont desktop = font();
    QFont small = desktop;
    small.setPixelSize(11);
    small.setStretch(QFont::SemiCondensed);
    setFont(small);
    build();
    double scale = 1.0;
    if (QFontInfo(desktop).pixelSize() > DefaultFontPixels) {
        // As much larger as the caption that grows most, and the line height.
        const QFontMetricsF wide(desktop), narrow(small);
        scale = wide.height() / narrow.height();
        for (QWidget *w : findChildren<QWidget *>()) {
            QString text;
            if (auto *label = qobject_cast<QLabel *>(w))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                text = button->text();
            else if (auto *group = qobject_cast<QGroupBox *>(w))
                text = group->title();
            const qreal narrowWidth = narrow.size(Qt::TextShowMnemonic, text).width();
            if (narrowWidth > 0)
                scale = std::max(scale, wide.size(Qt::TextShowMnemonic, text).width() / narrowWidth);
        }
        setFont(desktop);
        for (QWidget *w : findChildren<QWidget *>()) {
            if (w->window() != this || qobject_cast<QLineEdit *>(w->parentWidget()) ||
                qobject_cast<QComboBox *>(w->parentWidget()))
                continue;
            const QRect r = w->geometry();
            w->setGeometry(qRound(r.x() * scale), qRound(r.y() * scale), qRound(r.width() * scale),
                           qRound(r.height() * scale));
        }
    }
    setFixedSize(twipsSize(7650, 3435) * scale);
    connectSwitching();

    centreOnScreen(this);

    for (QComboBox *box : {ColorBox, TextColorBox, UnVisColorBox, VisColorBox}) {
        // The names are shown in the user's language; the colour table reads the English.
        for (const QString &name : ColourNames())
            box->addItem(QCoreApplication::translate("Colours", name.toLatin1().constData()), name);
        box->setCurrentIndex(-1);
    }
    ProtocolBox->addItems({QCoreApplication::translate("TagBuilder", "None"), QStringLiteral("http://"), QStringLiteral("ftp://"),
                           QStringLiteral("gopher://"), QStringLiteral("telnet://"),
                           QStringLiteral("mailto:"), QStringLiteral("news:"), QStringLiteral("WAIS://"),
                           QStringLiteral("file://")});
    ProtocolBox->setCurrentIndex(-1);
    ProtocolBox->setEditText(QString());
    LoadHistory();
}

void TagBuilderDialog::build()
{
    // The left column's four frames share one rectangle, as do the right column's two.
    ListBox = frame(this, "ListBox", QT_TRANSLATE_NOOP("TagBuilder", "List Creation"), 0, 120, 3735, 2535);
    FormBox = frame(this, "FormBox", QT_TRANSLATE_NOOP("TagBuilder", "Form Maker"), 0, 120, 3735, 2535);
    GraphicBox = frame(this, "GraphicBox", QT_TRANSLATE_NOOP("TagBuilder", "Insert Inline Graphic"), 0, 120, 3735, 2535);
    DocSetBox = frame(this, "DocSetBox", QT_TRANSLATE_NOOP("TagBuilder", "Document Setup"), 0, 120, 3735, 2535);
    URLBox = frame(this, "URLBox", QT_TRANSLATE_NOOP("TagBuilder", "URLer"), 3840, 120, 3735, 3255);
    ElemBox = frame(this, "ElemBox", QT_TRANSLATE_NOOP("TagBuilder", "Form Element Creator"), 3840, 120, 3735, 3255);
    ListBox->hide();
    FormBox->hide();
    URLBox->hide();

    AcceptOptions = place(new QPushButton(QCoreApplication::translate("TagBuilder", "OK"), this), "AcceptOptions", 240, 2880, 1215, 495);
    CancelOptions =
        place(new QPushButton(QCoreApplication::translate("TagBuilder", "Cancel"), this), "CancelOptions", 1800, 2880, 1215, 495);
    for (QPushButton *b : {AcceptOptions, CancelOptions}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    stlist = option(ListBox, "stlist", QCoreApplication::translate("TagBuilder", "Start List"), 240, 480, 1455);
    endlst = option(ListBox, "endlst", QCoreApplication::translate("TagBuilder", "End List"), 240, 840, 1455);
    lstitem = option(ListBox, "lstitem", QCoreApplication::translate("TagBuilder", "List Item"), 240, 1200, 1455);
    typebox = frame(ListBox, "typebox", "", 1800, 480, 1815, 975);
    bulist = option(typebox, "bulist", QCoreApplication::translate("TagBuilder", "Bulleted List"), 120, 240, 1635);
    numlist = option(typebox, "numlist", QCoreApplication::translate("TagBuilder", "Numbered List"), 120, 600, 1635);
    typebox->hide();

    formpost = option(FormBox, "formpost", QCoreApplication::translate("TagBuilder", "Start Form:  POST Action:"), 120, 480, 3495);
    formget = option(FormBox, "formget", QCoreApplication::translate("TagBuilder", "Start Form:  GET Action:"), 120, 840, 3495);
    FormElement = option(FormBox, "FormElement", QCoreApplication::translate("TagBuilder", "Form Element:"), 120, 1320, 3495);
    endform = option(FormBox, "endform", QCoreApplication::translate("TagBuilder", "End Form"), 120, 1800, 3495);

    elementLabel = label(ElemBox, "Label9", QT_TRANSLATE_NOOP("TagBuilder", "Choose Element:"), 120, 360, 3495);
    checkbx = option(ElemBox, "checkbx", QCoreApplication::translate("TagBuilder", "Checkbox"), 120, 720, 1635);
    radiobut = option(ElemBox, "radiobut", QCoreApplication::translate("TagBuilder", "Radio Button"), 1800, 720, 1815);
    textar = option(ElemBox, "textar", QCoreApplication::translate("TagBuilder", "Text Area"), 120, 990, 1635);
    textbox = option(ElemBox, "textbox", QCoreApplication::translate("TagBuilder", "Text Box"), 1800, 990, 1815);
    submitbut = option(ElemBox, "submitbut", QCoreApplication::translate("TagBuilder", "\"Submit\" Button"), 120, 1275, 1635);
    resetbut = option(ElemBox, "resetbut", QCoreApplication::translate("TagBuilder", "\"Reset\" Button"), 1800, 1275, 1815);
    namlab = label(ElemBox, "namlab", QT_TRANSLATE_NOOP("TagBuilder", "Variable Name:"), 120, 1800, 1155);
    variname = field(ElemBox, "variname", 1290, 1755, 1935);
    valab = label(ElemBox, "valab", QT_TRANSLATE_NOOP("TagBuilder", "Variable Value:"), 120, 2160, 1155);
    butname = label(ElemBox, "butname", QT_TRANSLATE_NOOP("TagBuilder", "Button Caption:"), 120, 2160, 1155);
    varival = field(ElemBox, "varival", 1290, 2130, 1935);
    rowlab = label(ElemBox, "rowlab", QT_TRANSLATE_NOOP("TagBuilder", "Rows:"), 120, 2520, 675);
    rownum = field(ElemBox, "rownum", 810, 2490, 975);
    colab = label(ElemBox, "colab", QT_TRANSLATE_NOOP("TagBuilder", "Columns"), 120, 2880, 675);
    colnum = field(ElemBox, "colnum", 810, 2850, 975);
    rownum->setMaxLength(3);
    colnum->setMaxLength(3);
    namlab->setBuddy(variname);
    // The value field has one label at a time: "Variable Value:" or, for a button,
    // "Button Caption:" (see elementFields).
    valab->setBuddy(varival);
    rowlab->setBuddy(rownum);
    colab->setBuddy(colnum);
    setShown({butname, rowlab, rownum, colab, colnum}, false);

    helpLabel = place(new QLabel(GraphicBox), "Label10", 120, 240, 3375, 855);
    helpLabel->setWordWrap(true);
    helpLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    helpLabel->setText(
        QCoreApplication::translate("TagBuilder", "To Insert an Inline Graphic, simply type the URL using the URL Box to the right. "
                       "Border refers to a solid line around the graphic while displayed on the web page."));
    yesborder = option(GraphicBox, "yesborder", QCoreApplication::translate("TagBuilder", "Border"), 120, 1320, 1575);
    noborder = option(GraphicBox, "noborder", QCoreApplication::translate("TagBuilder", "No Border"), 120, 1560, 1575);
    yesborder->setChecked(true);
    altTextLabel = label(GraphicBox, "Label11", QT_TRANSLATE_NOOP("TagBuilder", "Alternative Text:"), 60, 1980, 1215);
    altext = field(GraphicBox, "altext", 1290, 1950, 2370);
    altTextLabel->setBuddy(altext);

    backgroundLabel = label(DocSetBox, "Label1", QT_TRANSLATE_NOOP("TagBuilder", "Background:"), 120, 360, 1215);
    singleColorOption = option(DocSetBox, "Option1", QCoreApplication::translate("TagBuilder", "Single Color:"), 120, 600, 1275);
    ColorBox = colourList(DocSetBox, "ColorBox", 1395, 645);
    imageFileOption = option(DocSetBox, "Option2", QCoreApplication::translate("TagBuilder", "Image File:"), 120, 915, 1275);
    ColorBox->hide();
    textColorLabel = label(DocSetBox, "Label3", QT_TRANSLATE_NOOP("TagBuilder", "Text Color:"), 120, 1320, 1200);
    TextColorBox = colourList(DocSetBox, "TextColorBox", 1320, 1320);
    unvisitedLabel = label(DocSetBox, "Label4", QT_TRANSLATE_NOOP("TagBuilder", "Unvisited Links:"), 120, 1680, 1200);
    UnVisColorBox = colourList(DocSetBox, "UnVisColorBox", 1320, 1680);
    visitedLabel = label(DocSetBox, "Label5", QT_TRANSLATE_NOOP("TagBuilder", "Visited Links:"), 120, 2040, 1200);
    VisColorBox = colourList(DocSetBox, "VisColorBox", 1320, 2040);
    textColorLabel->setBuddy(TextColorBox);
    unvisitedLabel->setBuddy(UnVisColorBox);
    visitedLabel->setBuddy(VisColorBox);
    ColorBox->setAccessibleName(QStringLiteral("Single Color:"));

    protocolLabel = label(URLBox, "Label2", QT_TRANSLATE_NOOP("TagBuilder", "Protocol:"), 120, 405, 855);
    ProtocolBox = editableList(URLBox, "ProtocolBox", 1080, 360, 2175);
    serverLabel = label(URLBox, "Label6", QT_TRANSLATE_NOOP("TagBuilder", "Server:"), 120, 1080, 825);
    ServerName = editableList(URLBox, "ServerName", 960, 1080, 2535);
    directoryLabel = label(URLBox, "Label7", QT_TRANSLATE_NOOP("TagBuilder", "Directory:"), 120, 1680, 825);
    DirectoryName = editableList(URLBox, "DirectoryName", 960, 1680, 2535);
    fileNameLabel = label(URLBox, "Label8", QT_TRANSLATE_NOOP("TagBuilder", "File Name:"), 120, 2280, 825);
    FileName = editableList(URLBox, "FileName", 960, 2280, 2535);
    protocolLabel->setBuddy(ProtocolBox);
    serverLabel->setBuddy(ServerName);
    directoryLabel->setBuddy(DirectoryName);
    fileNameLabel->setBuddy(FileName);
    // Each option group is a button group of its own, so that the arrow keys move among its
    // options only and never into a group nested in the same frame (the list type's options).
    const std::initializer_list<std::initializer_list<QRadioButton *>> groups{
        {stlist, endlst, lstitem},
        {bulist, numlist},
        {formpost, formget, FormElement, endform},
        {checkbx, radiobut, textar, textbox, submitbut, resetbut},
        {yesborder, noborder},
        {singleColorOption, imageFileOption}};
    for (const auto &group : groups) {
        auto *buttons = new QButtonGroup(this);
        for (QRadioButton *option : group)
            buttons->addButton(option);
    }
    // A key reaches the box itself when it has the focus, which hands it on to its line
    // edit directly, past any filter there; a key sent to the line edit skips the box.
    for (HistoryBox box : HistoryBoxes) {
        historyCombo(box)->installEventFilter(this);
        historyCombo(box)->lineEdit()->installEventFilter(this);
    }
}

void TagBuilderDialog::connectSwitching()
{
    // An option's switching runs when it becomes selected, by a click or by the keyboard, and
    // again on a click on the option that is selected already.
    const auto onSelect = [this](QRadioButton *button, std::function<void()> effect) {
        switching_.insert(button, effect);
        connect(button, &QRadioButton::toggled, this, [effect](bool checked) {
            if (checked)
                effect();
        });
        connect(button, &QRadioButton::clicked, this, [button, effect] {
            if (button->isChecked())
                effect();
        });
    };
    onSelect(stlist, [this] { typebox->show(); });
    onSelect(endlst, [this] { typebox->show(); });
    onSelect(lstitem, [this] { typebox->hide(); });

    onSelect(formpost, [this] {
        URLBox->show();
        ElemBox->hide();
    });
    onSelect(formget, [this] {
        URLBox->show();
        ElemBox->hide();
    });
    onSelect(FormElement, [this] {
        URLBox->hide();
        ElemBox->show();
    });
    onSelect(endform, [this] {
        URLBox->hide();
        ElemBox->hide();
    });

    onSelect(singleColorOption, [this] {
        ColorBox->show();
        URLBox->hide();
        results_.BackgroundKind = 1;
    });
    onSelect(imageFileOption, [this] {
        ColorBox->hide();
        URLBox->show();
        results_.BackgroundKind = 2;
    });

    // namlab/variname, valab, varival, butname, then the four text-area controls.
    const auto elementFields = [this](bool name, bool value, bool valueField, bool caption, bool area) {
        setShown({namlab, variname}, name);
        valab->setVisible(value);
        varival->setVisible(valueField);
        butname->setVisible(caption);
        valab->setBuddy(caption ? nullptr : varival);
        butname->setBuddy(caption ? varival : nullptr);
        setShown({rowlab, rownum, colab, colnum}, area);
    };
    onSelect(checkbx, [=] { elementFields(true, true, true, false, false); });
    onSelect(radiobut, [=] { elementFields(true, true, true, false, false); });
    onSelect(textar, [=] { elementFields(true, false, false, false, true); });
    onSelect(textbox, [=] { elementFields(true, false, false, false, false); });
    onSelect(submitbut, [=] { elementFields(false, false, true, true, false); });
    onSelect(resetbut, [=] { elementFields(false, false, true, true, false); });

    // Only a pick from the list switches the labels; typing does not. The box itself also
    // reports a typed text that matches an entry as activated, from its line edit's
    // editingFinished: these two handlers run before and after the box's own one and mark
    // that case.
    auto *edit = new QLineEdit(ProtocolBox);
    connect(edit, &QLineEdit::editingFinished, this, [this] { protocolTyped_ = true; });
    ProtocolBox->setLineEdit(edit);
    connect(edit, &QLineEdit::editingFinished, this, [this] { protocolTyped_ = false; });
    ProtocolBox->setCompleter(nullptr);
    nameListFields();
    connect(ProtocolBox, &QComboBox::activated, this, [this] {
        if (!protocolTyped_)
            ProtocolBox_Click();
    });

    connect(AcceptOptions, &QPushButton::clicked, this, [this] { AcceptOptions_Click(); });
    connect(CancelOptions, &QPushButton::clicked, this, [this] { CancelOptions_Click(); });
}

void TagBuilderDialog::runSelectedSwitching(std::initializer_list<QRadioButton *> group)
{
    for (QRadioButton *button : group)
        if (button->isChecked() && switching_.contains(button))
            switching_.value(button)();
}

void TagBuilderDialog::ProtocolBox_Click()
{
    const bool mail = ProtocolBox->currentText() == QLatin1String("mailto:");
    setShown({DirectoryName, FileName, directoryLabel, fileNameLabel}, !mail);
    serverLabel->setText(mail ? QCoreApplication::translate("TagBuilder", "Address:") : QCoreApplication::translate("TagBuilder", "Server:"));
    nameListFields();
}

void TagBuilderDialog::nameListFields()
{
    // The text field inside an editable list has the list's label as its name, so that a
    // screen reader names it where the keyboard is.
    for (QLabel *l : {protocolLabel, serverLabel, directoryLabel, fileNameLabel})
        static_cast<QComboBox *>(l->buddy())->lineEdit()->setAccessibleName(l->text());
}

QComboBox *TagBuilderDialog::historyCombo(HistoryBox box) const
{
    switch (box) {
    case HistoryBox::Server:
        return ServerName;
    case HistoryBox::Directory:
        return DirectoryName;
    case HistoryBox::File:
        break;
    }
    return FileName;
}

QStringList TagBuilderDialog::historyEntries(HistoryBox box) const
{
    const QComboBox *combo = historyCombo(box);
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    return entries;
}

void TagBuilderDialog::RememberEntry(HistoryBox box)
{
    QComboBox *combo = historyCombo(box);
    const QString text = combo->currentText();
    QStringList entries = historyEntries(box);
    quillet::RememberEntry(entries, text);
    // Rebuilding the list must leave the edit text as the user left it.
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
}

void TagBuilderDialog::LoadHistory()
{
    const HistoryLists lists = quillet::LoadHistory(store_);
    for (HistoryBox box : HistoryBoxes) {
        QComboBox *combo = historyCombo(box);
        combo->addItems(lists[static_cast<int>(box)]);
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void TagBuilderDialog::SaveHistory()
{
    HistoryLists lists;
    for (HistoryBox box : HistoryBoxes)
        lists[static_cast<int>(box)] = historyEntries(box);
    if (!quillet::SaveHistory(store_, lists) && report_)
        report_(QString::fromLatin1(SettingsWriteErrorText));
}

void TagBuilderDialog::AcceptOptions_Click()
{
    const auto colour = [](const QComboBox *box, QString &variable) {
        if (box->currentIndex() < 0)
            return;
        if (const auto code = ColourTable(box->currentData().toString()))
            variable = *code;
    };
    colour(ColorBox, results_.BackgroundColor);
    colour(TextColorBox, results_.TextColor);
    colour(UnVisColorBox, results_.LinkColor);
    colour(VisColorBox, results_.VisitedLinkColor);

    for (HistoryBox box : HistoryBoxes)
        RememberEntry(box);
    SaveHistory();

    const auto choice = [](std::initializer_list<QRadioButton *> group, int &variable) {
        int code = 1;
        for (QRadioButton *b : group) {
            if (b->isChecked()) {
                variable = code;
                return;
            }
            ++code;
        }
    };
    choice({formpost, formget, endform, FormElement}, results_.FormAction);
    choice({checkbx, radiobut, textar, textbox, submitbut, resetbut}, results_.ElementType);
    choice({yesborder, noborder}, results_.BorderChoice);
    choice({stlist, endlst, lstitem}, results_.ListAction);
    choice({bulist, numlist}, results_.ListType);

    results_.ElementName = variname->text();
    results_.ElementValue = varival->text();
    results_.TextAreaCols = colnum->text();
    results_.TextAreaRows = rownum->text();
    // "None", shown in the user's language, is the protocol's own word for no protocol.
    const QString protocol = ProtocolBox->currentText();
    results_.URLProtocol = protocol == QCoreApplication::translate("TagBuilder", "None") ? QStringLiteral("None") : protocol;
    results_.URLServer = ServerName->currentText();
    results_.URLDirectory = DirectoryName->currentText();
    results_.URLFile = FileName->currentText();
    results_.AltText = altext->text();

    results_.DialogCancelled = 0;
    done(QDialog::Accepted);
}

void TagBuilderDialog::CancelOptions_Click()
{
    results_.DialogCancelled = 1;
    done(QDialog::Rejected);
}

void TagBuilderDialog::reject()
{
    CancelOptions_Click();
}

QList<QWidget *> TagBuilderDialog::tabStops() const
{
    // Each entry is a control or an option group; the frames in the order they are shown.
    using Stop = QList<QWidget *>;
    const QList<std::pair<QWidget *, QList<Stop>>> frames{
        {ListBox, {{stlist, endlst, lstitem}, {bulist, numlist}}},
        {FormBox, {{formpost, formget, FormElement, endform}}},
        {GraphicBox, {{yesborder, noborder}, {altext}}},
        {DocSetBox, {{singleColorOption, imageFileOption}, {ColorBox}, {TextColorBox}, {UnVisColorBox}, {VisColorBox}}},
        {URLBox, {{ProtocolBox}, {ServerName}, {DirectoryName}, {FileName}}},
        {ElemBox,
         {{checkbx, radiobut, textar, textbox, submitbut, resetbut},
          {variname},
          {varival},
          {rownum},
          {colnum}}},
    };
    QList<QWidget *> stops;
    const auto reachable = [this](QWidget *w) { return w->isVisibleTo(this) && w->isEnabled(); };
    for (const auto &[frame, entries] : frames) {
        if (!frame->isVisibleTo(this))
            continue;
        for (const Stop &entry : entries) {
            QWidget *stop = nullptr;
            for (QWidget *w : entry) {
                if (!reachable(w))
                    continue;
                if (!stop)
                    stop = w;
                if (auto *option = qobject_cast<QRadioButton *>(w); option && option->isChecked())
                    stop = w;
            }
            if (stop)
                stops << stop;
        }
    }
    stops << AcceptOptions << CancelOptions;
    return stops;
}

bool TagBuilderDialog::focusNextPrevChild(bool next)
{
    const QList<QWidget *> stops = tabStops();
    // The control that holds the focus: an editable list's text field stands for the list, an
    // option for its group.
    int at = -1;
    for (QWidget *w = focusWidget(); w && w != this && at < 0; w = w->parentWidget()) {
        at = int(stops.indexOf(w));
        if (at < 0)
            if (auto *option = qobject_cast<QRadioButton *>(w))
                for (int i = 0; i < stops.size() && at < 0; ++i)
                    if (qobject_cast<QRadioButton *>(stops[i]) &&
                        stops[i]->parentWidget() == option->parentWidget())
                        at = i;
    }
    const int count = int(stops.size());
    const int to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TagBuilderDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The focus frame shows from the start, as after a Tab: the dialog is used from the keyboard.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TagBuilderDialog::keyPressEvent(QKeyEvent *e)
{
    // Enter presses the button that has the focus, as Space does; anywhere else neither Enter
    // nor Escape presses a button or closes the dialog.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (auto *button = qobject_cast<QPushButton *>(focusWidget());
            button && e->modifiers() == Qt::NoModifier) {
            button->animateClick();
            e->accept();
            return;
        }
        e->accept();
        return;
    case Qt::Key_Escape:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

bool TagBuilderDialog::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            for (HistoryBox box : HistoryBoxes) {
                if (watched == historyCombo(box) || watched == historyCombo(box)->lineEdit()) {
                    RememberEntry(box);
                    return true;
                }
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

} // namespace quillet
