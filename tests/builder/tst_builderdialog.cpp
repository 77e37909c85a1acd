// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The tag-builder dialog driven as the user would, offscreen: launches in every mode, what
// carries over from one use to the next, the link history, OK and Cancel, and the messages.
#include "builderfixture.h"
#include "../support/appfont.h"

#include "builder/generators.h"
#include "platform/twips.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QAbstractButton>
#include <QFontInfo>
#include <QScopeGuard>

#include <algorithm>

using namespace quillet;
using namespace quillet::testing;

namespace {

const QStringList frameNames{"URLBox", "FormBox", "ElemBox", "DocSetBox", "GraphicBox", "ListBox"};

QStringList shownFrames(const TagBuilderDialog &d)
{
    QStringList shown;
    for (const QString &name : frameNames) {
        auto *frame = d.findChild<QGroupBox *>(name);
        if (frame && frame->isVisible())
            shown << name;
    }
    return shown;
}

QStringList items(const QComboBox *box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Every result variable, to compare before and after a use.
QStringList snapshot(const BuilderResults &r)
{
    return {r.URLProtocol,
            r.URLServer,
            r.URLDirectory,
            r.URLFile,
            QString::number(r.ListAction),
            QString::number(r.ListType),
            r.ListTag,
            QString::number(r.FormAction),
            r.FormMethod,
            QString::number(r.ElementType),
            r.ElementName,
            r.ElementValue,
            r.TextAreaRows,
            r.TextAreaCols,
            r.AltText,
            QString::number(r.BorderChoice),
            QString::number(r.BackgroundKind),
            r.BackgroundColor,
            r.TextColor,
            r.LinkColor,
            r.VisitedLinkColor};
}

void setURL(TagBuilderDialog &d, const QString &protocol, const QString &server, const QString &dir,
            const QString &file)
{
    d.ProtocolBox->setEditText(protocol);
    d.ServerName->setEditText(server);
    d.DirectoryName->setEditText(dir);
    d.FileName->setEditText(file);
}

// Picks an entry from a drop-down list with the mouse, as the user does.
void pick(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    const QRect r = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(box->currentText(), text);
}

QString key(HistoryBox box, int i)
{
    return HistorySection(box) + u'/' + HistoryKey(box, i);
}

} // namespace

class BuilderDialogTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstLaunchShowsModeCaptionAndFrames_data();
    void firstLaunchShowsModeCaptionAndFrames();
    void createdDialogHoldsItsControls();
    void largeDesktopFontIsUsedAndNothingIsCut_data();
    void largeDesktopFontIsUsedAndNothingIsCut();
    void everyControlSitsAtItsTwipPlace_data();
    void everyControlSitsAtItsTwipPlace();
    void formModeKeepsAnEarlierPostStart();
    void tabVisitsEveryShownControlOnceBothWays_data();
    void tabVisitsEveryShownControlOnceBothWays();
    void arrowKeysStayInsideTheirOptionGroup_data();
    void arrowKeysStayInsideTheirOptionGroup();
    void enterOrSpaceOnAFocusedButtonPressesIt_data();
    void enterOrSpaceOnAFocusedButtonPressesIt();
    void launchShowsTheFramesOfTheSelectedOption_data();
    void launchShowsTheFramesOfTheSelectedOption();
    void clickOnTheSelectedOptionRunsItsSwitching_data();
    void clickOnTheSelectedOptionRunsItsSwitching();
    void linkModeAfterInlineGraphicHidesGraphicFields();
    void cancelInsertsNothingAndSavesNoHistory();
    void closingByTheFrameIsCancel();
    void enterAndEscapePressNoButton();
    void eachModeOpensOnItsFirstField_data();
    void eachModeOpensOnItsFirstField();
    void okInEveryModeRewritesTheEighteenKeys_data();
    void okInEveryModeRewritesTheEighteenKeys();
    void historyWithoutSettingsFile();
    void historyDropsTheOldestEntryOnOK();
    void enterTwiceThenOkAppendsThreeTimes();
    void remembersEnteredTextEvenWhenCancelled();
    void failedLastWriteIsReportedOnce_data();
    void failedLastWriteIsReportedOnce();
    void linkWrapsTheSelection_data();
    void linkWrapsTheSelection();
    void linkWithoutDocumentSavesHistoryAndInsertsNothing();
    void protocolPickSwitchesAddressFields();
    void typedProtocolSwitchesNothing();

    void listAndFormOptionsSwitchPanels_data();
    void listAndFormOptionsSwitchPanels();
    void backgroundOptionsSetBackgroundKindAtOnce();
    void elementOptionsSwitchAllNineFields_data();
    void elementOptionsSwitchAllNineFields();
    void numberedListIsEndedAsNumbered();
    void listOkWithoutActionInsertsNothing();
    void formElementThroughTheDialog();
    void imageThroughTheDialog();
    void bodyColoursThroughTheDialog();
    void colourListWithoutSelectionKeepsEarlierColour();
    void imageFileStaysChosenWithItsUrlFrame();
    void documentSetupWithoutDocument_data();
    void documentSetupWithoutDocument();
    void messagesAreOkBoxesCaptionedWithTheProgram_data();
    void messagesAreOkBoxesCaptionedWithTheProgram();

private:
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<RecordingStore> store;
    std::unique_ptr<BuilderResults> results;
    std::unique_ptr<TagBuilder> builder;
    QStringList messages; // the texts of the message boxes shown
    std::unique_ptr<ModalAnswer<QMessageBox>> boxes;

    bool run(BuilderMode mode, std::function<void(TagBuilderDialog &)> act)
    {
        return launch(*builder, mode, std::move(act));
    }
};

void BuilderDialogTest::largeDesktopFontIsUsedAndNothingIsCut_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("12 points") << qreal(12);
    QTest::newRow("18 points") << qreal(18);
    QTest::newRow("24 points") << qreal(24);
}

void BuilderDialogTest::largeDesktopFontIsUsedAndNothingIsCut()
{
    QFETCH(qreal, points);
    const testing::ScopedAppFont desktopFont(points);
    BuilderResults res;
    RecordingStore history;
    TagBuilderDialog d(res, history, [](const QString &) {});
    // The desktop's font, at least at its size.
    QVERIFY(QFontInfo(d.font()).pixelSize() >= QFontInfo(desktopFont.font()).pixelSize());
    // Every caption is whole, and every control lies inside the one that holds it.
    for (QWidget *w : d.findChildren<QWidget *>()) {
        if (w->window() != &d || qobject_cast<QComboBox *>(w->parentWidget()) ||
            qobject_cast<QLineEdit *>(w->parentWidget()))
            continue;
        const QString what = w->objectName() + QStringLiteral(" (") + QLatin1String(w->metaObject()->className()) +
                             QStringLiteral(" in ") + w->parentWidget()->objectName() + QStringLiteral(")");
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(what + QStringLiteral(" sticks out")));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap())
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
            else
                QVERIFY2(label->sizeHint().width() <= label->width() + 1 &&
                             label->fontMetrics().height() <= label->height(),
                         qPrintable(what));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QVERIFY2(text.width() <= button->width() && text.height() <= button->height(), qPrintable(what));
        }
    }
}

void BuilderDialogTest::init()
{
    host = std::make_unique<FakeHost>();
    store = std::make_unique<RecordingStore>();
    results = std::make_unique<BuilderResults>();
    builder = std::make_unique<TagBuilder>(*host, *store, *results);
    messages.clear();
    boxes = std::make_unique<ModalAnswer<QMessageBox>>(
        [this](QMessageBox &box) {
            messages << box.text();
            box.accept();
        },
        Answer::Every);
}

void BuilderDialogTest::cleanup()
{
    boxes.reset();
    builder.reset();
    results.reset();
    store.reset();
    host.reset();
}

void BuilderDialogTest::firstLaunchShowsModeCaptionAndFrames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<QString>("helpCaption"); // empty: no help panel
    QTest::addColumn<bool>("graphicFields");
    QTest::newRow("link") << int(BuilderMode::Link) << "URL Maker" << QStringList{"URLBox", "GraphicBox"}
                          << "Insert URL" << false;
    QTest::newRow("inline graphic") << int(BuilderMode::InlineGraphic) << "Insert Inline Graphic"
                                    << QStringList{"URLBox", "GraphicBox"} << "Insert Inline Graphic" << true;
    QTest::newRow("list") << int(BuilderMode::List) << "List Maker" << QStringList{"ListBox"} << "" << false;
    QTest::newRow("form") << int(BuilderMode::Form) << "Form Maker" << QStringList{"FormBox"} << "" << false;
    QTest::newRow("document setup") << int(BuilderMode::DocumentSetup) << "Document Setup"
                                    << QStringList{"DocSetBox"} << "" << false;
}

void BuilderDialogTest::firstLaunchShowsModeCaptionAndFrames()
{
    QFETCH(int, mode);
    QFETCH(QString, caption);
    QFETCH(QStringList, frames);
    QFETCH(QString, helpCaption);
    QFETCH(bool, graphicFields);
    const QString linkHelp =
        "To make the selected text an URL, simply type in the URL in the box to the right using "
        "server names, directories and file names.";
    const QString graphicHelp =
        "To Insert an Inline Graphic, simply type the URL using the URL Box to the right. Border "
        "refers to a solid line around the graphic while displayed on the web page.";
    QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
        QVERIFY(d.isModal());
        QCOMPARE(d.windowTitle(), caption);
        QCOMPARE(shownFrames(d), frames);
        if (!helpCaption.isEmpty()) {
            QCOMPARE(d.GraphicBox->title(), helpCaption);
            QCOMPARE(d.helpLabel->text(), mode == int(BuilderMode::Link) ? linkHelp : graphicHelp);
            QVERIFY(d.helpLabel->isVisible());
            for (QWidget *w : std::initializer_list<QWidget *>{d.altext, d.altTextLabel, d.yesborder, d.noborder})
                QCOMPARE(w->isVisible(), graphicFields);
        }
        QCOMPARE(d.size(), twipsSize(7650, 3435));
        QCOMPARE(d.minimumSize(), d.maximumSize());
        // The whole window is centred, frame included.
        const QRect screen = d.screen()->geometry();
        const QRect frame = d.frameGeometry();
        QVERIFY(frame != d.geometry());
        QCOMPARE(frame.left(), screen.left() + (screen.width() - frame.width()) / 2);
        QCOMPARE(frame.top(), screen.top() + (screen.height() - frame.height()) / 2);
        QStringList checked;
        for (QRadioButton *b : d.findChildren<QRadioButton *>())
            if (b->isChecked())
                checked << b->objectName();
        QCOMPARE(checked, QStringList{"yesborder"});
        cancel(d);
    }));
}

void BuilderDialogTest::createdDialogHoldsItsControls()
{
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.objectName(), QString("internetfunc"));
        const QStringList names{
            "ListBox",       "FormBox",       "GraphicBox",   "DocSetBox", "URLBox",        "ElemBox",
            "AcceptOptions", "CancelOptions", "Label10",      "stlist",    "endlst",        "lstitem",
            "typebox",       "bulist",        "numlist",      "formpost",  "formget",       "FormElement",
            "endform",       "Label9",        "checkbx",      "radiobut",  "textar",        "textbox",
            "submitbut",     "resetbut",      "namlab",       "variname",  "valab",         "butname",
            "varival",       "rowlab",        "rownum",       "colab",     "colnum",        "yesborder",
            "noborder",      "Label11",       "altext",       "Label1",    "Option1",       "ColorBox",
            "Option2",       "Label3",        "TextColorBox", "Label4",    "UnVisColorBox", "Label5",
            "VisColorBox",   "Label2",        "ProtocolBox",  "Label6",    "ServerName",    "Label7",
            "DirectoryName", "Label8",        "FileName"};
        for (const QString &name : names)
            QVERIFY2(d.findChild<QWidget *>(name), qPrintable(name));

        QCOMPARE(d.AcceptOptions->text(), QString("OK"));
        QCOMPARE(d.CancelOptions->text(), QString("Cancel"));
        for (QPushButton *b : {d.AcceptOptions, d.CancelOptions}) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
        QCOMPARE(d.AcceptOptions->geometry(), twipsRect(240, 2880, 1215, 495));
        QCOMPARE(d.URLBox->geometry(), twipsRect(3840, 120, 3735, 3255));
        QCOMPARE(d.ListBox->geometry(), twipsRect(0, 120, 3735, 2535));

        QCOMPARE(d.formpost->text(), QString("Start Form:  POST Action:"));
        QCOMPARE(d.formget->text(), QString("Start Form:  GET Action:"));
        QCOMPARE(d.submitbut->text(), QString("\"Submit\" Button"));
        QCOMPARE(d.resetbut->text(), QString("\"Reset\" Button"));
        QCOMPARE(d.colab->text(), QString("Columns"));
        QCOMPARE(d.serverLabel->text(), QString("Server:"));
        QCOMPARE(d.URLBox->title(), QString("URLer"));

        for (QComboBox *box : {d.ColorBox, d.TextColorBox, d.UnVisColorBox, d.VisColorBox}) {
            QVERIFY(!box->isEditable());
            QCOMPARE(items(box),
                     QStringList({"None - Default", "Blue", "Green", "Red", "Yellow", "White", "Black"}));
            QCOMPARE(box->currentIndex(), -1);
        }
        QVERIFY(d.ProtocolBox->isEditable());
        QCOMPARE(items(d.ProtocolBox), QStringList({"None", "http://", "ftp://", "gopher://", "telnet://",
                                                    "mailto:", "news:", "WAIS://", "file://"}));
        QCOMPARE(d.ProtocolBox->currentText(), QString());
        QCOMPARE(d.ProtocolBox->insertPolicy(), QComboBox::NoInsert);
        for (QComboBox *box : {d.ServerName, d.DirectoryName, d.FileName}) {
            QVERIFY(box->isEditable());
            QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
            QCOMPARE(box->count(), 6);
            QCOMPARE(box->currentText(), QString());
        }
        QCOMPARE(d.rownum->maxLength(), 3);
        QCOMPARE(d.colnum->maxLength(), 3);

        QCOMPARE(d.protocolLabel->buddy(), d.ProtocolBox);
        QCOMPARE(d.serverLabel->buddy(), d.ServerName);
        QCOMPARE(d.directoryLabel->buddy(), d.DirectoryName);
        QCOMPARE(d.fileNameLabel->buddy(), d.FileName);
        QCOMPARE(d.altTextLabel->buddy(), d.altext);
        QCOMPARE(d.namlab->buddy(), d.variname);
        // The value field has one label at a time; a button's caption label takes it over.
        QCOMPARE(d.valab->buddy(), d.varival);
        QCOMPARE(d.butname->buddy(), nullptr);
        d.submitbut->click();
        QCOMPARE(d.butname->buddy(), d.varival);
        QCOMPARE(d.valab->buddy(), nullptr);
        d.checkbx->click();
        QCOMPARE(d.valab->buddy(), d.varival);
        QCOMPARE(d.butname->buddy(), nullptr);
        QCOMPARE(d.rowlab->buddy(), d.rownum);
        QCOMPARE(d.colab->buddy(), d.colnum);
        QCOMPARE(d.textColorLabel->buddy(), d.TextColorBox);
        QCOMPARE(d.unvisitedLabel->buddy(), d.UnVisColorBox);
        QCOMPARE(d.visitedLabel->buddy(), d.VisColorBox);

        // Sub-panels as created.
        QVERIFY(d.typebox->isHidden());
        QVERIFY(d.ColorBox->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{d.namlab, d.variname, d.valab, d.varival})
            QVERIFY(!w->isHidden());
        for (QWidget *w : std::initializer_list<QWidget *>{d.butname, d.rowlab, d.rownum, d.colab, d.colnum})
            QVERIFY(w->isHidden());
        for (QLineEdit *e : {d.variname, d.varival, d.rownum, d.colnum, d.altext})
            QVERIFY(e->text().isEmpty());
        cancel(d);
    }));
}

void BuilderDialogTest::everyControlSitsAtItsTwipPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");  // 0: not fixed
    QTest::addColumn<int>("height"); // 0: not fixed
    const struct {
        const char *name;
        int left, top, width, height;
    } rows[] = {
        {"ListBox", 0, 120, 3735, 2535},
        {"FormBox", 0, 120, 3735, 2535},
        {"GraphicBox", 0, 120, 3735, 2535},
        {"DocSetBox", 0, 120, 3735, 2535},
        {"URLBox", 3840, 120, 3735, 3255},
        {"ElemBox", 3840, 120, 3735, 3255},
        {"AcceptOptions", 240, 2880, 1215, 495},
        {"CancelOptions", 1800, 2880, 1215, 495},
        {"Label10", 120, 240, 3375, 855},
        {"stlist", 240, 480, 0, 0},
        {"endlst", 240, 840, 0, 0},
        {"lstitem", 240, 1200, 0, 0},
        {"typebox", 1800, 480, 1815, 975},
        {"bulist", 120, 240, 0, 0},
        {"numlist", 120, 600, 0, 0},
        {"formpost", 120, 480, 0, 0},
        {"formget", 120, 840, 0, 0},
        {"FormElement", 120, 1320, 0, 0},
        {"endform", 120, 1800, 0, 0},
        {"Label9", 120, 360, 0, 0},
        {"checkbx", 120, 720, 0, 0},
        {"radiobut", 1800, 720, 0, 0},
        {"textar", 120, 990, 0, 0},
        {"textbox", 1800, 990, 0, 0},
        {"submitbut", 120, 1275, 0, 0},
        {"resetbut", 1800, 1275, 0, 0},
        {"namlab", 120, 1800, 0, 0},
        {"variname", 1290, 1755, 1935, 0},
        {"valab", 120, 2160, 0, 0},
        {"butname", 120, 2160, 0, 0},
        {"varival", 1290, 2130, 1935, 0},
        {"rowlab", 120, 2520, 0, 0},
        {"rownum", 810, 2490, 975, 0},
        {"colab", 120, 2880, 0, 0},
        {"colnum", 810, 2850, 975, 0},
        {"yesborder", 120, 1320, 0, 0},
        {"noborder", 120, 1560, 0, 0},
        {"Label11", 60, 1980, 0, 0},
        {"altext", 1290, 1950, 2370, 0},
        {"Label1", 120, 360, 0, 0},
        {"Option1", 120, 600, 0, 0},
        {"ColorBox", 1395, 645, 1575, 0},
        {"Option2", 120, 915, 0, 0},
        {"Label3", 120, 1320, 0, 0},
        {"TextColorBox", 1320, 1320, 1575, 0},
        {"Label4", 120, 1680, 0, 0},
        {"UnVisColorBox", 1320, 1680, 1575, 0},
        {"Label5", 120, 2040, 0, 0},
        {"VisColorBox", 1320, 2040, 1575, 0},
        {"Label2", 120, 405, 0, 0},
        {"ProtocolBox", 1080, 360, 2175, 0},
        {"Label6", 120, 1080, 0, 0},
        {"ServerName", 960, 1080, 2535, 0},
        {"Label7", 120, 1680, 0, 0},
        {"DirectoryName", 960, 1680, 2535, 0},
        {"Label8", 120, 2280, 0, 0},
        {"FileName", 960, 2280, 2535, 0},
    };
    for (const auto &r : rows)
        QTest::newRow(r.name) << QString(r.name) << r.left << r.top << r.width << r.height;
}

void BuilderDialogTest::everyControlSitsAtItsTwipPlace()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(int, height);
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        // Each name is one control of the dialog, placed relative to its frame.
        const QList<QWidget *> found = d.findChildren<QWidget *>(name);
        QCOMPARE(found.size(), 1);
        const QRect g = found.first()->geometry();
        QCOMPARE(g.topLeft(), twipsPoint(left, top));
        if (width)
            QCOMPARE(g.width(), twips(width));
        if (height)
            QCOMPARE(g.height(), twips(height));
        cancel(d);
    }));
}

void BuilderDialogTest::formModeKeepsAnEarlierPostStart()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.formpost->click();
        QCOMPARE(shownFrames(d), QStringList({"URLBox", "FormBox"}));
        setURL(d, "http://", "A/", "cgi/", "send");
        ok(d);
    }));
    const QString start = "<form method=\"post\" action=\"http://A/cgi/send\">";
    QCOMPARE(doc->text(), start);
    TagBuilderDialog *const first = builder->dialog();
    QVERIFY(run(BuilderMode::Link, cancel));
    QCOMPARE(builder->dialog(), first); // created once, afterwards only hidden
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        QCOMPARE(d.windowTitle(), QString("Form Maker"));
        QVERIFY(d.formpost->isChecked());
        // The start's URL frame shows again, with the address that the form will use.
        QCOMPARE(shownFrames(d), QStringList({"URLBox", "FormBox"}));
        QCOMPARE(d.ServerName->currentText(), QString("A/"));
        QVERIFY(!d.helpLabel->isVisible());
        ok(d);
    }));
    QCOMPARE(doc->text(), start + start);
    QCOMPARE(results->FormMethod, QString("\"post\""));
}

void BuilderDialogTest::tabVisitsEveryShownControlOnceBothWays_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("choose"); // options clicked first; "mailto:" picks that protocol
    QTest::addColumn<QStringList>("stops");  // Tab's order from the first stop; OK and Cancel follow
    const QStringList url{"ProtocolBox", "ServerName", "DirectoryName", "FileName"};
    const QStringList colours{"TextColorBox", "UnVisColorBox", "VisColorBox"};
    QTest::newRow("link") << int(BuilderMode::Link) << QStringList() << url;
    QTest::newRow("link, mailto:") << int(BuilderMode::Link) << QStringList{"mailto:"}
                                   << QStringList{"ProtocolBox", "ServerName"};
    QTest::newRow("inline graphic") << int(BuilderMode::InlineGraphic) << QStringList()
                                    << QStringList{"yesborder", "altext"} + url;
    QTest::newRow("inline graphic, no border") << int(BuilderMode::InlineGraphic) << QStringList{"noborder"}
                                               << QStringList{"noborder", "altext"} + url;
    QTest::newRow("list, nothing chosen") << int(BuilderMode::List) << QStringList() << QStringList{"stlist"};
    QTest::newRow("list, start") << int(BuilderMode::List) << QStringList{"stlist"}
                                 << QStringList{"stlist", "bulist"};
    QTest::newRow("list, end numbered")
        << int(BuilderMode::List) << QStringList{"endlst", "numlist"} << QStringList{"endlst", "numlist"};
    QTest::newRow("list, item") << int(BuilderMode::List) << QStringList{"stlist", "lstitem"}
                                << QStringList{"lstitem"};
    QTest::newRow("form, nothing chosen")
        << int(BuilderMode::Form) << QStringList() << QStringList{"formpost"};
    QTest::newRow("form, GET start") << int(BuilderMode::Form) << QStringList{"formget"}
                                     << QStringList{"formget"} + url;
    QTest::newRow("form, end") << int(BuilderMode::Form) << QStringList{"endform"} << QStringList{"endform"};
    QTest::newRow("form, element") << int(BuilderMode::Form) << QStringList{"FormElement"}
                                   << QStringList{"FormElement", "checkbx", "variname", "varival"};
    QTest::newRow("form, text area") << int(BuilderMode::Form) << QStringList{"FormElement", "textar"}
                                     << QStringList{"FormElement", "textar", "variname", "rownum", "colnum"};
    QTest::newRow("form, reset button") << int(BuilderMode::Form) << QStringList{"FormElement", "resetbut"}
                                        << QStringList{"FormElement", "resetbut", "varival"};
    QTest::newRow("document setup") << int(BuilderMode::DocumentSetup) << QStringList()
                                    << QStringList{"Option1"} + colours;
    QTest::newRow("document setup, single colour")
        << int(BuilderMode::DocumentSetup) << QStringList{"Option1"}
        << QStringList{"Option1", "ColorBox"} + colours;
    QTest::newRow("document setup, image file") << int(BuilderMode::DocumentSetup) << QStringList{"Option2"}
                                                << QStringList{"Option2"} + colours + url;
}

void BuilderDialogTest::tabVisitsEveryShownControlOnceBothWays()
{
    QFETCH(int, mode);
    QFETCH(QStringList, choose);
    QFETCH(QStringList, stops);
    stops << "AcceptOptions"
          << "CancelOptions";
    QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
        for (const QString &name : choose) {
            if (name == "mailto:")
                pick(d.ProtocolBox, name);
            else
                d.findChild<QRadioButton *>(name)->click();
        }
        QApplication::setActiveWindow(&d);
        d.CancelOptions->setFocus();
        // The control that has the focus: an editable list's text field stands for the list.
        const auto focused = [] {
            QWidget *w = QApplication::focusWidget();
            if (w && qobject_cast<QComboBox *>(w->parentWidget()))
                w = w->parentWidget();
            return w ? w->objectName() : QString("(none)");
        };
        for (bool back : {false, true}) {
            QStringList seen;
            for (int i = 0; i < 2 * stops.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                seen << focused();
            }
            QStringList want = stops + stops;
            if (back) {
                std::reverse(want.begin(), want.end());
                // From Cancel backwards: OK first, then the rest in reverse.
                want = want.mid(1) + want.mid(0, 1);
            }
            QCOMPARE(seen, want);
        }
        cancel(d);
    }));
}

void BuilderDialogTest::arrowKeysStayInsideTheirOptionGroup_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected"); // the option selected after the key
    QTest::newRow("Right: no option of the column to the right") << int(Qt::Key_Right) << "stlist";
    QTest::newRow("Down: the next one") << int(Qt::Key_Down) << "endlst";
}

void BuilderDialogTest::arrowKeysStayInsideTheirOptionGroup()
{
    QFETCH(int, key);
    QFETCH(QString, selected);
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.stlist->click();
        QApplication::setActiveWindow(&d);
        d.stlist->setFocus();
        QTest::keyClick(d.stlist, Qt::Key(key));
        // The list type's options stand to the right, in a group of their own.
        QCOMPARE(QApplication::focusWidget()->objectName(), selected);
        QVERIFY(d.findChild<QRadioButton *>(selected)->isChecked());
        QVERIFY(!d.bulist->isChecked() && !d.numlist->isChecked());
        cancel(d);
    }));
}

void BuilderDialogTest::enterOrSpaceOnAFocusedButtonPressesIt_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("cancelled");
    QTest::newRow("Enter on OK") << "AcceptOptions" << int(Qt::Key_Return) << 0;
    QTest::newRow("keypad Enter on OK") << "AcceptOptions" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Space on OK") << "AcceptOptions" << int(Qt::Key_Space) << 0;
    QTest::newRow("Enter on Cancel") << "CancelOptions" << int(Qt::Key_Return) << 1;
    QTest::newRow("Space on Cancel") << "CancelOptions" << int(Qt::Key_Space) << 1;
}

void BuilderDialogTest::enterOrSpaceOnAFocusedButtonPressesIt()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, cancelled);
    DocumentWindow *doc = host->document("");
    bool closed = false;
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.stlist->click();
        d.bulist->click();
        QApplication::setActiveWindow(&d);
        auto *b = d.findChild<QPushButton *>(button);
        b->setFocus();
        QTest::keyClick(b, Qt::Key(key));
        closed = QTest::qWaitFor([&] { return !d.isVisible(); }, 2000);
    }));
    QVERIFY(closed);
    QCOMPARE(results->DialogCancelled, std::int16_t(cancelled));
    QCOMPARE(doc->text(), QString(cancelled ? "" : "<ul>"));
}

void BuilderDialogTest::launchShowsTheFramesOfTheSelectedOption_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("frames");
    QTest::addColumn<bool>("colourList");
    QTest::newRow("form, POST start")
        << int(BuilderMode::Form) << "formpost" << QStringList({"URLBox", "FormBox"}) << false;
    QTest::newRow("form, GET start") << int(BuilderMode::Form) << "formget"
                                     << QStringList({"URLBox", "FormBox"}) << false;
    QTest::newRow("form, element") << int(BuilderMode::Form) << "FormElement"
                                   << QStringList({"FormBox", "ElemBox"}) << false;
    QTest::newRow("form, end") << int(BuilderMode::Form) << "endform" << QStringList({"FormBox"}) << false;
    QTest::newRow("document setup, single colour")
        << int(BuilderMode::DocumentSetup) << "Option1" << QStringList({"DocSetBox"}) << true;
    QTest::newRow("document setup, image file")
        << int(BuilderMode::DocumentSetup) << "Option2" << QStringList({"URLBox", "DocSetBox"}) << false;
}

void BuilderDialogTest::launchShowsTheFramesOfTheSelectedOption()
{
    QFETCH(int, mode);
    QFETCH(QString, option);
    QFETCH(QStringList, frames);
    QFETCH(bool, colourList);
    QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
        d.findChild<QRadioButton *>(option)->click();
        QCOMPARE(shownFrames(d), frames);
        cancel(d);
    }));
    // Another mode in between hides both right-hand frames.
    QVERIFY(run(BuilderMode::List, cancel));
    QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
        QVERIFY(d.findChild<QRadioButton *>(option)->isChecked());
        QCOMPARE(shownFrames(d), frames);
        QCOMPARE(d.ColorBox->isVisible(), colourList);
        cancel(d);
    }));
}

void BuilderDialogTest::clickOnTheSelectedOptionRunsItsSwitching_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("frames");
    QTest::newRow("POST start") << "formpost" << QStringList({"URLBox", "FormBox"});
    QTest::newRow("form element") << "FormElement" << QStringList({"FormBox", "ElemBox"});
    QTest::newRow("end form") << "endform" << QStringList({"FormBox"});
}

void BuilderDialogTest::clickOnTheSelectedOptionRunsItsSwitching()
{
    QFETCH(QString, option);
    QFETCH(QStringList, frames);
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        auto *button = d.findChild<QRadioButton *>(option);
        button->click();
        QVERIFY(button->isChecked());
        // Something else changed the frames; a click on the selected option sets them again.
        d.URLBox->setVisible(!frames.contains("URLBox"));
        d.ElemBox->setVisible(!frames.contains("ElemBox"));
        button->click();
        QVERIFY(button->isChecked());
        QCOMPARE(shownFrames(d), frames);
        cancel(d);
    }));
}

void BuilderDialogTest::linkModeAfterInlineGraphicHidesGraphicFields()
{
    QVERIFY(run(BuilderMode::InlineGraphic, [&](TagBuilderDialog &d) {
        QVERIFY(d.altext->isVisible());
        d.altext->setText("Logo");
        ok(d);
    }));
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.GraphicBox->title(), QString("Insert URL"));
        QVERIFY(d.helpLabel->text().startsWith("To make the selected text an URL"));
        for (QWidget *w : std::initializer_list<QWidget *>{d.altext, d.altTextLabel, d.yesborder, d.noborder})
            QVERIFY(!w->isVisible());
        QCOMPARE(d.altext->text(), QString("Logo"));
        cancel(d);
    }));
    QVERIFY(run(BuilderMode::InlineGraphic, [&](TagBuilderDialog &d) {
        QCOMPARE(d.GraphicBox->title(), QString("Insert Inline Graphic"));
        QVERIFY(d.altext->isVisible() && d.yesborder->isVisible());
        cancel(d);
    }));
}

void BuilderDialogTest::cancelInsertsNothingAndSavesNoHistory()
{
    DocumentWindow *doc = host->document("Home", 0, 4);
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        setURL(d, "http://", "a/", "b/", "c");
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<a href=\"http://a/b/c\">Home</a>"));
    const QStringList before = snapshot(*results);
    const auto writes = store->writes.size();
    FakeHost::select(doc, 0, 0);
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.FormElement->click();
        d.checkbx->click();
        d.variname->setText("n");
        setURL(d, "ftp://", "x", "y", "z");
        cancel(d);
    }));
    QCOMPARE(results->DialogCancelled, std::int16_t(1));
    QCOMPARE(doc->text(), QString("<a href=\"http://a/b/c\">Home</a>"));
    QCOMPARE(snapshot(*results), before);
    QCOMPARE(store->writes.size(), writes);
    QVERIFY(messages.isEmpty());
}

void BuilderDialogTest::closingByTheFrameIsCancel()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.stlist->click();
        d.bulist->click();
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<ul>"));
    QCOMPARE(results->DialogCancelled, std::int16_t(0));
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) { QVERIFY(d.close()); }));
    QCOMPARE(results->DialogCancelled, std::int16_t(1));
    QCOMPARE(doc->text(), QString("<ul>"));
}

void BuilderDialogTest::enterAndEscapePressNoButton()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.endform->click();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.AcceptOptions->setFocus();
        QTest::keyClick(d.AcceptOptions, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.formpost->click();
        QTest::keyClick(d.ProtocolBox->lineEdit(), Qt::Key_Return);
        QTest::keyClick(d.ServerName->lineEdit(), Qt::Key_Escape);
        QVERIFY(d.isVisible());
        d.FormElement->click();
        QTest::keyClick(d.variname, Qt::Key_Return);
        QTest::keyClick(d.variname, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        cancel(d);
    }));
    QCOMPARE(doc->text(), QString());
    QVERIFY(store->writes.isEmpty());
}

void BuilderDialogTest::eachModeOpensOnItsFirstField_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("first"); // the object name of the control with the focus
    QTest::newRow("link") << int(BuilderMode::Link) << "ProtocolBox";
    QTest::newRow("inline graphic") << int(BuilderMode::InlineGraphic) << "yesborder";
    QTest::newRow("list") << int(BuilderMode::List) << "stlist";
    QTest::newRow("form") << int(BuilderMode::Form) << "formpost";
    QTest::newRow("document setup") << int(BuilderMode::DocumentSetup) << "Option1";
}

void BuilderDialogTest::eachModeOpensOnItsFirstField()
{
    QFETCH(int, mode);
    QFETCH(QString, first);
    DocumentWindow *doc = host->document("");
    // Twice: a second use opens on the first field again, wherever the first one ended.
    for (int use = 1; use <= 2; ++use) {
        QString focused;
        bool frame = false;
        bool stillShown = false;
        QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
            QWidget *w = d.focusWidget();
            for (; w && w->objectName().isEmpty(); w = w->parentWidget()) {
            }
            focused = w ? w->objectName() : QString();
            frame = d.testAttribute(Qt::WA_KeyboardFocusChange);
            QCOMPARE(d.focusWidget() == d.tabStops().constFirst() ||
                         d.focusWidget()->parentWidget() == d.tabStops().constFirst(),
                     true);
            // Enter there presses nothing.
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            stillShown = d.isVisible();
            d.AcceptOptions->setFocus();
            cancel(d);
        }));
        QCOMPARE(focused, first);
        QVERIFY(frame);
        QVERIFY(stillShown);
    }
    QCOMPARE(doc->text(), QString());
}

void BuilderDialogTest::okInEveryModeRewritesTheEighteenKeys_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("link") << int(BuilderMode::Link);
    QTest::newRow("inline graphic") << int(BuilderMode::InlineGraphic);
    QTest::newRow("list") << int(BuilderMode::List);
    QTest::newRow("form") << int(BuilderMode::Form);
    QTest::newRow("document setup") << int(BuilderMode::DocumentSetup);
}

void BuilderDialogTest::okInEveryModeRewritesTheEighteenKeys()
{
    QFETCH(int, mode);
    store->set("Servernames", "Server3", "kept");
    for (int use = 1; use <= 2; ++use) {
        QVERIFY(run(BuilderMode(mode), ok));
        QCOMPARE(store->writes.size(), 18 * use);
    }
    QStringList want;
    for (HistoryBox box : HistoryBoxes)
        for (int i = 0; i < HistorySize; ++i)
            want << key(box, i) + u'=' + (box == HistoryBox::Server && i == 3 ? "kept" : "");
    QCOMPARE(store->writes.mid(18), want);
}

void BuilderDialogTest::historyWithoutSettingsFile()
{
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        for (HistoryBox box : HistoryBoxes)
            QCOMPARE(d.historyEntries(box), QStringList({"", "", "", "", "", ""}));
        d.ServerName->setEditText("a");
        d.DirectoryName->setEditText("b");
        d.FileName->setEditText("c");
        ok(d);
    }));
    QCOMPARE(store->list(HistoryBox::Server), QStringList({"", "", "", "", "", "a"}));
    QCOMPARE(store->list(HistoryBox::Directory), QStringList({"", "", "", "", "", "b"}));
    QCOMPARE(store->list(HistoryBox::File), QStringList({"", "", "", "", "", "c"}));
    QVERIFY(store->writes.contains("Servernames/Server0="));
}

void BuilderDialogTest::historyDropsTheOldestEntryOnOK()
{
    store->set("Servernames", "Server0", "x");
    store->set("Servernames", "Server5", "y");
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.historyEntries(HistoryBox::Server), QStringList({"x", "", "", "", "", "y"}));
        QCOMPARE(d.ServerName->currentText(), QString());
        d.ServerName->setEditText("z");
        ok(d);
    }));
    QCOMPARE(store->list(HistoryBox::Server), QStringList({"", "", "", "", "y", "z"}));
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.historyEntries(HistoryBox::Server), QStringList({"", "", "", "", "y", "z"}));
        QCOMPARE(d.ServerName->currentText(), QString("z"));
        d.ServerName->setEditText(QString());
        ok(d);
    }));
    // An empty server box leaves the list as it was, and it is still written back.
    QCOMPARE(store->list(HistoryBox::Server), QStringList({"", "", "", "", "y", "z"}));
    QCOMPARE(store->writes.size(), 36);
}

void BuilderDialogTest::enterTwiceThenOkAppendsThreeTimes()
{
    store->set("Servernames", "Server0", "o0");
    store->set("Servernames", "Server1", "o1");
    store->set("Servernames", "Server2", "o2");
    store->set("Servernames", "Server3", "o3");
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        d.ServerName->setFocus();
        d.ServerName->setEditText("t");
        QTest::keyClick(d.ServerName, Qt::Key_Return); // the box has the focus, as in a real window
        QVERIFY(d.isVisible());
        QCOMPARE(d.historyEntries(HistoryBox::Server), QStringList({"o1", "o2", "o3", "", "", "t"}));
        QCOMPARE(d.ServerName->currentText(), QString("t"));
        QTest::keyClick(d.ServerName->lineEdit(), Qt::Key_Enter);
        QVERIFY(d.isVisible());
        QCOMPARE(d.ServerName->count(), 6);
        QVERIFY(store->writes.isEmpty()); // Enter saves nothing yet
        ok(d);
    }));
    QCOMPARE(store->list(HistoryBox::Server), QStringList({"o3", "", "", "t", "t", "t"}));
}

void BuilderDialogTest::remembersEnteredTextEvenWhenCancelled()
{
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        d.FileName->setEditText("f.html");
        QTest::keyClick(d.FileName, Qt::Key_Return);
        // Keys other than Enter do nothing to the list.
        QTest::keyClick(d.FileName, Qt::Key_Tab);
        QTest::keyClick(d.FileName, Qt::Key_A);
        cancel(d);
    }));
    QVERIFY(store->writes.isEmpty());
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.historyEntries(HistoryBox::File), QStringList({"", "", "", "", "", "f.html"}));
        d.FileName->setEditText(QString());
        ok(d);
    }));
    QCOMPARE(store->list(HistoryBox::File), QStringList({"", "", "", "", "", "f.html"}));
}

void BuilderDialogTest::failedLastWriteIsReportedOnce_data()
{
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<int>("reports");
    QTest::newRow("all written") << QList<int>{} << 0;
    QTest::newRow("last write fails") << QList<int>{17} << 1;
    QTest::newRow("only an earlier write fails") << QList<int>{3} << 0;
    QTest::newRow("every write fails")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17} << 1;
}

void BuilderDialogTest::failedLastWriteIsReportedOnce()
{
    QFETCH(QList<int>, failing);
    QFETCH(int, reports);
    for (int i : failing)
        store->failingWrites.insert(i);
    DocumentWindow *doc = host->document("Home", 0, 4);
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        setURL(d, "None", "p.html", "", "");
        ok(d);
    }));
    QCOMPARE(messages.size(), reports);
    for (const QString &m : messages)
        QCOMPARE(m, QString("An error occured while setting options."));
    // The report does not stop the accept sequence or the generator.
    QCOMPARE(doc->text(), QString("<a href=\"p.html\">Home</a>"));
    QCOMPARE(results->DialogCancelled, std::int16_t(0));
}

void BuilderDialogTest::linkWrapsTheSelection_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result");
    QTest::newRow("word selected") << "Go Home now" << 3 << 4
                                   << "Go <a href=\"http://A/B/C.html\">Home</a> now";
    QTest::newRow("nothing selected") << "ab" << 1 << 0 << "a<a href=\"http://A/B/C.html\"></a>b";
    QTest::newRow("lines selected") << "x\ny\nz" << 0 << 3 << "<a href=\"http://A/B/C.html\">x\ny</a>\nz";
}

void BuilderDialogTest::linkWrapsTheSelection()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, length);
    QFETCH(QString, result);
    DocumentWindow *doc = host->document(text, start, length);
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        pick(d.ProtocolBox, "http://");
        d.ServerName->setEditText("A/");
        d.DirectoryName->setEditText("B/");
        d.FileName->setEditText("C.html");
        ok(d);
    }));
    QCOMPARE(doc->text(), result);
    QCOMPARE(results->URLProtocol, QString("http://"));
    QVERIFY(!doc->txtEdit->textCursor().hasSelection());
}

void BuilderDialogTest::linkWithoutDocumentSavesHistoryAndInsertsNothing()
{
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        setURL(d, "http://", "s", "d", "f");
        ok(d);
    }));
    QCOMPARE(store->writes.size(), 18);
    QCOMPARE(store->list(HistoryBox::Server).last(), QString("s"));
    QVERIFY(messages.isEmpty());
    QVERIFY(host->childWindows().isEmpty());
    QCOMPARE(results->URLServer, QString("s"));
}

void BuilderDialogTest::protocolPickSwitchesAddressFields()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        d.DirectoryName->setEditText("dir");
        d.FileName->setEditText("file");
        pick(d.ProtocolBox, "mailto:");
        QCOMPARE(d.serverLabel->text(), QString("Address:"));
        for (QWidget *w : std::initializer_list<QWidget *>{d.DirectoryName, d.FileName, d.directoryLabel, d.fileNameLabel})
            QVERIFY(!w->isVisible());
        d.ServerName->setEditText("me@x.org");
        ok(d);
    }));
    // Hidden boxes still count in the address.
    QCOMPARE(doc->text(), QString("<a href=\"mailto:me@x.orgdirfile\"></a>"));
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        QCOMPARE(d.serverLabel->text(), QString("Address:")); // the labels persist until the next pick
        pick(d.ProtocolBox, "ftp://");
        QCOMPARE(d.serverLabel->text(), QString("Server:"));
        for (QWidget *w : std::initializer_list<QWidget *>{d.DirectoryName, d.FileName, d.directoryLabel, d.fileNameLabel})
            QVERIFY(w->isVisible());
        cancel(d);
    }));
}

void BuilderDialogTest::typedProtocolSwitchesNothing()
{
    QVERIFY(run(BuilderMode::Link, [&](TagBuilderDialog &d) {
        d.ProtocolBox->setFocus();
        QTest::keyClicks(d.ProtocolBox->lineEdit(), "mailto:");
        QTest::keyClick(d.ProtocolBox->lineEdit(), Qt::Key_Return);
        d.ServerName->setFocus();
        QCOMPARE(d.ProtocolBox->currentText(), QString("mailto:"));
        QCOMPARE(d.serverLabel->text(), QString("Server:"));
        QVERIFY(d.DirectoryName->isVisible());
        QCOMPARE(d.ProtocolBox->count(), 9);
        ok(d);
    }));
    QCOMPARE(results->URLProtocol, QString("mailto:"));
}

void BuilderDialogTest::listAndFormOptionsSwitchPanels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("shown"); // among typebox, URLBox, ElemBox
    QTest::newRow("start list") << int(BuilderMode::List) << "stlist" << QStringList{"typebox"};
    QTest::newRow("end list") << int(BuilderMode::List) << "endlst" << QStringList{"typebox"};
    QTest::newRow("list item") << int(BuilderMode::List) << "lstitem" << QStringList{};
    QTest::newRow("post start") << int(BuilderMode::Form) << "formpost" << QStringList{"URLBox"};
    QTest::newRow("get start") << int(BuilderMode::Form) << "formget" << QStringList{"URLBox"};
    QTest::newRow("form element") << int(BuilderMode::Form) << "FormElement" << QStringList{"ElemBox"};
    QTest::newRow("end form") << int(BuilderMode::Form) << "endform" << QStringList{};
}

void BuilderDialogTest::listAndFormOptionsSwitchPanels()
{
    QFETCH(int, mode);
    QFETCH(QString, option);
    QFETCH(QStringList, shown);
    // Each row starts from the opposite of its own effect, so every switch is seen to act.
    QVERIFY(run(BuilderMode(mode), [&](TagBuilderDialog &d) {
        const QList<QWidget *> panels{d.typebox, d.URLBox, d.ElemBox};
        for (QWidget *p : panels)
            p->setVisible(!shown.contains(p->objectName()));
        d.findChild<QRadioButton *>(option)->click();
        for (QWidget *p : panels) {
            if (mode == int(BuilderMode::List) && p != d.typebox)
                continue;
            if (mode == int(BuilderMode::Form) && p == d.typebox)
                continue;
            QVERIFY2(p->isVisible() == shown.contains(p->objectName()), qPrintable(p->objectName()));
        }
        cancel(d);
    }));
}

void BuilderDialogTest::backgroundOptionsSetBackgroundKindAtOnce()
{
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        d.singleColorOption->click();
        QCOMPARE(results->BackgroundKind, 1);
        QVERIFY(d.ColorBox->isVisible());
        QVERIFY(!d.URLBox->isVisible());
        d.imageFileOption->click();
        QCOMPARE(results->BackgroundKind, 2);
        QVERIFY(!d.ColorBox->isVisible());
        QVERIFY(d.URLBox->isVisible());
        cancel(d);
    }));
    QCOMPARE(results->BackgroundKind, 2); // even though the use was cancelled
}

void BuilderDialogTest::elementOptionsSwitchAllNineFields_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("shown"); // namlab variname valab varival butname rowlab rownum colab colnum
    QTest::newRow("checkbox") << "checkbx"
                              << "111100000";
    QTest::newRow("radio button") << "radiobut"
                                  << "111100000";
    QTest::newRow("text area") << "textar"
                               << "110001111";
    QTest::newRow("text box") << "textbox"
                              << "110000000";
    QTest::newRow("submit button") << "submitbut"
                                   << "000110000";
    QTest::newRow("reset button") << "resetbut"
                                  << "000110000";
}

void BuilderDialogTest::elementOptionsSwitchAllNineFields()
{
    QFETCH(QString, option);
    QFETCH(QString, shown);
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.FormElement->click();
        const QList<QWidget *> fields{d.namlab, d.variname, d.valab, d.varival, d.butname,
                                      d.rowlab, d.rownum,   d.colab, d.colnum};
        for (int i = 0; i < fields.size(); ++i)
            fields[i]->setVisible(shown[i] != u'1');
        d.findChild<QRadioButton *>(option)->click();
        QString got;
        for (QWidget *w : fields)
            got += w->isVisible() ? u'1' : u'0';
        QCOMPARE(got, shown);
        cancel(d);
    }));
}

void BuilderDialogTest::numberedListIsEndedAsNumbered()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.stlist->click();
        d.numlist->click();
        ok(d);
    }));
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.lstitem->click();
        QVERIFY(!d.typebox->isVisible());
        ok(d);
    }));
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        QVERIFY(!d.typebox->isVisible()); // sub-panels keep their visibility
        d.endlst->click();
        QVERIFY(d.numlist->isChecked());
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<ol><li></ol>"));
    QCOMPARE(results->ListTag, QString("ol"));
}

void BuilderDialogTest::listOkWithoutActionInsertsNothing()
{
    DocumentWindow *doc = host->document("Fruit", 0, 5);
    QVERIFY(run(BuilderMode::List, [&](TagBuilderDialog &d) {
        d.bulist->click();
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("Fruit"));
    QCOMPARE(results->ListTag, QString("ul"));
}

void BuilderDialogTest::formElementThroughTheDialog()
{
    DocumentWindow *doc = host->document("Notes:");
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.FormElement->click();
        d.textar->click();
        QTest::keyClicks(d.variname, "notes");
        QTest::keyClicks(d.rownum, "12345");
        QTest::keyClicks(d.colnum, "40");
        d.varival->setText("hidden value");
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("Notes:<textarea name=\"notes\" rows=123 cols=40></textarea>"));
    QCOMPARE(results->ElementValue, QString("hidden value"));
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        QVERIFY(d.FormElement->isChecked());
        QCOMPARE(shownFrames(d), QStringList({"FormBox", "ElemBox"}));
        d.submitbut->click();
        d.varival->setText("Send");
        ok(d);
    }));
    QVERIFY(doc->text().endsWith("<input type=submit value=\"Send\">"));
}

void BuilderDialogTest::imageThroughTheDialog()
{
    DocumentWindow *doc = host->document("Welcome", 0, 7);
    QVERIFY(run(BuilderMode::InlineGraphic, [&](TagBuilderDialog &d) {
        setURL(d, "http://", "A/", "img/", "logo.gif");
        d.altext->setText("Logo");
        d.noborder->click();
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("Welcome<img src=\"http://A/img/logo.gif\" alt=\"Logo\" border=0>"));
}

void BuilderDialogTest::bodyColoursThroughTheDialog()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        d.singleColorOption->click();
        pick(d.ColorBox, "Blue");
        pick(d.TextColorBox, "White");
        pick(d.UnVisColorBox, "Yellow");
        pick(d.VisColorBox, "Red");
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<body bgcolor=#0000FF text=#FFFFFF link=#FFFF00 vlink=#FF0000>"));
}

void BuilderDialogTest::colourListWithoutSelectionKeepsEarlierColour()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        d.singleColorOption->click();
        pick(d.ColorBox, "None - Default");
        pick(d.TextColorBox, "Green");
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<body bgcolor= text=#00FF00 link= vlink=>"));
    doc->setText(QString());
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        // A list holds no selection only until its first pick; put it back in that state.
        d.TextColorBox->setCurrentIndex(-1);
        pick(d.VisColorBox, "Black");
        ok(d);
    }));
    QCOMPARE(doc->text(), QString("<body bgcolor= text=#00FF00 link= vlink=#000000>"));
}

void BuilderDialogTest::imageFileStaysChosenWithItsUrlFrame()
{
    DocumentWindow *doc = host->document("");
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        d.imageFileOption->click();
        QCOMPARE(shownFrames(d), QStringList({"URLBox", "DocSetBox"}));
        setURL(d, "None", "", "", "bg.gif");
        ok(d);
    }));
    const QString tag = "<body background=\"bg.gif\" text= link= vlink=>";
    QCOMPARE(doc->text(), tag);
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        QVERIFY(d.imageFileOption->isChecked());
        // The URL frame that names the image shows again.
        QCOMPARE(shownFrames(d), QStringList({"URLBox", "DocSetBox"}));
        QCOMPARE(d.FileName->currentText(), QString("bg.gif"));
        QVERIFY(!d.ColorBox->isVisible());
        ok(d);
    }));
    QCOMPARE(doc->text(), tag + tag);
}

void BuilderDialogTest::documentSetupWithoutDocument_data()
{
    QTest::addColumn<QString>("option"); // empty: none chosen
    QTest::addColumn<int>("reports");
    QTest::newRow("single colour chosen") << "Option1" << 1;
    QTest::newRow("image file chosen") << "Option2" << 1;
    QTest::newRow("no background option") << "" << 0;
}

void BuilderDialogTest::documentSetupWithoutDocument()
{
    QFETCH(QString, option);
    QFETCH(int, reports);
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        if (!option.isEmpty())
            d.findChild<QRadioButton *>(option)->click();
        ok(d);
    }));
    QCOMPARE(messages.size(), reports);
    if (reports)
        QCOMPARE(messages.first(),
                 QString("Can't setup document. Make sure document is visible on the screen"));
    // The other generators fail silently.
    QVERIFY(run(BuilderMode::Form, [&](TagBuilderDialog &d) {
        d.endform->click();
        ok(d);
    }));
    QCOMPARE(messages.size(), reports);
}

void BuilderDialogTest::messagesAreOkBoxesCaptionedWithTheProgram_data()
{
    QTest::addColumn<bool>("document");
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("document setup without document")
        << false << false << QStringList{"Can't setup document. Make sure document is visible on the screen"};
    QTest::newRow("history save fails")
        << true << true << QStringList{"An error occured while setting options."};
    QTest::newRow("both") << false << true
                          << QStringList{"An error occured while setting options.",
                                         "Can't setup document. Make sure document is visible on the screen"};
}

void BuilderDialogTest::messagesAreOkBoxesCaptionedWithTheProgram()
{
    QFETCH(bool, document);
    QFETCH(bool, writeFails);
    QFETCH(QStringList, texts);
    if (document)
        host->document("");
    if (writeFails)
        store->failingWrites.insert(17);
    boxes.reset(); // this test answers the boxes itself
    QStringList shown;
    const ModalAnswer<QMessageBox> answer(
        [&](QMessageBox &box) {
            shown << box.text();
            QCOMPARE(box.windowTitle(), QString("HTML Quillet"));
            QCOMPARE(box.standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            box.button(QMessageBox::Ok)->click();
        },
        Answer::Every);
    QVERIFY(run(BuilderMode::DocumentSetup, [&](TagBuilderDialog &d) {
        d.singleColorOption->click();
        ok(d);
    }));
    QCOMPARE(shown, texts);
}

QTEST_MAIN(BuilderDialogTest)
#include "tst_builderdialog.moc"
