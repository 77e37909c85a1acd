// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The toolbar box: its layout walked as a table, the pictures, the press / move / release
// behaviour of the buttons, and the status hints inside a real main window.
#include "documents/window/documentwindow.h"
#include "../support/appfont.h"
#include "documents/window/htmledit.h"
#include "platform/twips.h"
#include "shell/appstate.h"
#include "shell/buttonpictures.h"
#include "shell/mainwindow.h"
#include "shell/preview.h"
#include "shell/toolbar.h"

#include <QAccessible>
#include <QFile>
#include <QRegularExpression>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QApplication>
#include <QTest>
#include <QTextCursor>
#include <QWindow>
#include <memory>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::Command)
Q_DECLARE_METATYPE(Qt::MouseButton)
Q_DECLARE_METATYPE(quillet::Glyph)
Q_DECLARE_METATYPE(quillet::Face)

namespace {

const QString Default = QString::fromUtf8(DefaultStatusText);

QPoint inWindow(const QWidget *w, QPoint local)
{
    return w->mapTo(w->window(), local);
}
QPoint centreIn(const QWidget *w)
{
    return inWindow(w, w->rect().center());
}

// Mouse events go in through the window, as the window system sends them, so Qt picks the
// widget under the pointer and keeps the implicit grab of a pressed button.
void moveTo(QWidget *window, QPoint p)
{
    QTest::mouseMove(window->windowHandle(), p);
}
void pressAt(QWidget *window, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mousePress(window->windowHandle(), b, {}, p);
}
void releaseAt(QWidget *window, QPoint p, Qt::MouseButton b = Qt::LeftButton)
{
    QTest::mouseRelease(window->windowHandle(), b, {}, p);
}

} // namespace

class ToolbarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void buttonTableMatchesLayout_data();
    void buttonTableMatchesLayout();
    void buttonsStandLeftToRightInTableOrder();
    void groupLabelsSitAtTheirPlaces_data();
    void groupLabelsSitAtTheirPlaces();
    void separatorLinesRunDownTheBox_data();
    void separatorLinesRunDownTheBox();
    void hiddenImageControlsLieBelowTheVisibleBox_data();
    void hiddenImageControlsLieBelowTheVisibleBox();
    void imageListNumbersFortyTwoPicturesFromOne();

    void picturesHaveSharpEdgesAtEachPixelRatio_data();
    void picturesHaveSharpEdgesAtEachPixelRatio();
    void everyButtonHasItsOwnGlyph();
    void editingGroupButtons_data();
    void editingGroupButtons();
    void everyButtonHasATooltipWithItsHintAndKey_data();
    void everyButtonHasATooltipWithItsHintAndKey();
    void tooltipsNameTheKeysOfTheMenuBarInUse_data();
    void tooltipsNameTheKeysOfTheMenuBarInUse();
    void readoutStandsAtTheRightEnd();
    void editingButtonsWithoutDocumentDoNothing();

    void releaseAfterDragOffRunsCommandAndRestoresRaised();
    void everyMouseButtonPressesAndReleases_data();
    void everyMouseButtonPressesAndReleases();
    void raisedPictureIsBackBeforeCommandRuns();
    void releaseWithoutPressRunsNothing();
    void customButtonShowsFortyTwoPressedAndFortyOneRaised();
    void dragOverAnotherButtonKeepsThePressedOne();

    void hintStaysWhenMovingFromButtonIntoDocument();
    void movingOffAButtonSetsStatus_data();
    void movingOffAButtonSetsStatus();
    void boldButtonWrapsSelectionOfActiveDocument();
    void tagButtonWithoutDocumentOnlyChangesPicture();
    void hiddenToolbarCannotBeUsed();
    void largeFontsNeitherCutNorOverlap_data();
    void largeFontsNeitherCutNorOverlap();

private:
    ButtonPicture source(const QString &name) const;
    std::unique_ptr<MainWindow> openMainWindow();

    std::unique_ptr<ToolbarBox> box_;
    QStringList statuses_;
    QList<Command> runs_;
    std::function<void(Command)> onRun_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppState> state_;
};

void ToolbarTest::init()
{
    statuses_.clear();
    runs_.clear();
    onRun_ = nullptr;
    box_ = std::make_unique<ToolbarBox>([this](const QString &text) { statuses_ << text; },
                                        [this](Command c) {
                                            runs_ << c;
                                            if (onRun_)
                                                onRun_(c);
                                        });
    box_->resize(720, box_->height());
    box_->show();
    QVERIFY(QTest::qWaitForWindowExposed(box_.get()));
}

void ToolbarTest::cleanup()
{
    box_.reset();
    state_.reset();
    dir_.reset();
}

void ToolbarTest::largeFontsNeitherCutNorOverlap_data()
{
    QTest::addColumn<qreal>("points");
    QTest::newRow("the default font") << qreal(0);
    QTest::newRow("12 points") << qreal(12);
    QTest::newRow("18 points") << qreal(18);
    QTest::newRow("26 points") << qreal(26);
}

void ToolbarTest::largeFontsNeitherCutNorOverlap()
{
    QFETCH(qreal, points);
    const quillet::testing::ScopedAppFont desktopFont(points);
    auto window = openMainWindow();
    QVERIFY(window);
    window->resize(1600, 500);
    QCoreApplication::processEvents();
    ToolbarBox *box = window->toolbar();
    const QList<QLabel *> labels = box->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Label")));
    QCOMPARE(labels.size(), 5);
    QList<QWidget *> lines = box->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^Line")));
    QCOMPARE(lines.size(), 4);
    int buttonsTop = box->height();
    for (const PictureButton *b : box->buttons())
        buttonsTop = std::min(buttonsTop, b->y());
    for (QLabel *label : labels) {
        // The text is whole: as wide and as tall as it needs, above the buttons, between the lines.
        const QSize text = label->fontMetrics().size(0, label->text());
        QVERIFY2(label->width() >= text.width() && label->height() >= text.height(),
                 qPrintable(label->text()));
        const int textLeft = label->x() + (label->width() - text.width()) / 2;
        const QRect shown(textLeft, label->y(), text.width(), text.height());
        QVERIFY2(shown.bottom() < buttonsTop, qPrintable(label->text() + QStringLiteral(" runs into the buttons")));
        for (const QWidget *line : lines)
            QVERIFY2(!shown.intersects(line->geometry()), qPrintable(label->text() + QStringLiteral(" crosses a line")));
        for (const QLabel *other : labels)
            if (other != label)
                QVERIFY2(!shown.intersects(QRect(other->x() + (other->width() - other->fontMetrics().horizontalAdvance(other->text())) / 2,
                                                 other->y(), other->fontMetrics().horizontalAdvance(other->text()), other->height())),
                         qPrintable(label->text() + QStringLiteral(" overlaps ") + other->text()));
    }
    // Every button is inside the box, left to right in the order of the default font.
    const QList<PictureButton *> buttons = box->buttons();
    for (int i = 0; i < buttons.size(); ++i) {
        QVERIFY(box->rect().contains(buttons[i]->geometry()));
        if (i > 0)
            QVERIFY(buttons[i]->x() > buttons[i - 1]->x());
    }
    // The readout's text is whole in a wide window and, with a larger font, in a narrow one
    // too, where it goes below the buttons (at the default font the box keeps its height).
    for (const int width : {1600, 900}) {
        if (points == 0 && width < 1600)
            continue;
        window->resize(width, 500);
        QCoreApplication::processEvents();
        auto *readout = box->findChild<QLabel *>(QStringLiteral("Readout"));
        QVERIFY(readout);
        box->setReadout(QStringLiteral("Ln 12345, Col 678    UTF-16LE    CR LF"));
        QCoreApplication::processEvents();
        const int text = readout->fontMetrics().horizontalAdvance(readout->text());
        QVERIFY2(readout->width() >= text && box->rect().contains(readout->geometry()),
                 qPrintable(QStringLiteral("readout cut at %1 px").arg(width)));
        for (const PictureButton *b : box->buttons())
            QVERIFY(!b->geometry().intersects(readout->geometry()) || points == 0);
    }
    // The status text is as tall as it needs.
    auto *status = window->StatBar()->findChild<QLabel *>(QStringLiteral("StatText"));
    QVERIFY(status);
    QVERIFY(window->StatBar()->height() >= status->sizeHint().height());
    if (points == 0) {
        // At the default font the box and the bar keep their sizes.
        QCOMPARE(box->height(), twips(975));
        QCOMPARE(window->StatBar()->height(), twips(315));
    }
}

ButtonPicture ToolbarTest::source(const QString &name) const
{
    bool number = false;
    const int index = name.toInt(&number);
    if (number)
        return box_->imageList().ListImages(index);
    auto *control = box_->findChild<ImageControl *>(name);
    return control ? control->Picture() : ButtonPicture();
}

std::unique_ptr<MainWindow> ToolbarTest::openMainWindow()
{
    box_.reset();
    dir_ = std::make_unique<QTemporaryDir>();
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = dir_->filePath(QStringLiteral("quillet.ini"));
    auto window = std::make_unique<MainWindow>(*state_);
    window->resize(800, 500);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return {};
    return window;
}

void ToolbarTest::buttonTableMatchesLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("raised");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<Command>("command");

    QTest::newRow("document setup") << "Image6" << 75 << "19"
                                    << "20"
                                    << "Sets up the document with colors and backgrounds"
                                    << Command::DocumentSetup;
    QTest::newRow("title") << "title" << 540 << "23"
                           << "24"
                           << "Title- Makes the selected text a title" << Command::Title;
    QTest::newRow("horizontal rule")
        << "horizontal" << 1020 << "21"
        << "22"
        << "Horizontal Rule - Inserts a large horizontal rule across the HTML page"
        << Command::HorizontalRule;
    QTest::newRow("line break") << "linebreak" << 1500 << "25"
                                << "26"
                                << "Line Break - Inserts a line break in the page" << Command::LineBreak;
    QTest::newRow("paragraph") << "parabreak" << 1980 << "11"
                               << "12"
                               << "Paragraph - Makes the selected text a paragraph" << Command::Paragraph;
    QTest::newRow("center") << "center" << 2460 << "13"
                            << "14"
                            << "Center - Centers the selected text" << Command::Center;
    QTest::newRow("header 1") << "header1" << 3120 << "27"
                              << "28"
                              << "Header 1 - Makes the selected text a Header 1 size" << Command::Header1;
    QTest::newRow("header 2") << "header2" << 3600 << "29"
                              << "30"
                              << "Header 2 - Makes the selected text a Header 2 size" << Command::Header2;
    QTest::newRow("header 3") << "header3" << 4080 << "31"
                              << "32"
                              << "Header 3 - Makes the selected text a Header 3 size" << Command::Header3;
    QTest::newRow("header 4") << "header4" << 4545 << "33"
                              << "34"
                              << "Header 4 - Makes the selected text a Header 4 size" << Command::Header4;
    QTest::newRow("header 5") << "header5" << 5025 << "35"
                              << "36"
                              << "Header 5 - Makes the selected text a Header 5 size" << Command::Header5;
    QTest::newRow("bold") << "bold" << 5760 << "37"
                          << "38"
                          << "Bold - Makes the selected text bold" << Command::Bold;
    QTest::newRow("italic from image controls")
        << "italic" << 6240 << "italicd"
        << "italicu"
        << "Italic - Makes the selected text italic" << Command::Italic;
    QTest::newRow("underline") << "underline" << 6720 << "3"
                               << "4"
                               << "Underline - Makes the selected text underlined" << Command::Underline;
    QTest::newRow("link from image controls")
        << "internetfnc" << 7425 << "internetfncd"
        << "internetfncu"
        << "Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)"
        << Command::InternetFunction;
    QTest::newRow("inline graphic") << "inlinegraphic" << 7875 << "9"
                                    << "10"
                                    << "Inline Graphic - Inserts an inline graphic to the page."
                                    << Command::InlineGraphic;
    QTest::newRow("forms") << "former" << 8355 << "15"
                           << "16"
                           << "Forms - Creates and defines forms" << Command::Forms;
    QTest::newRow("lists") << "lister" << 8820 << "17"
                           << "18"
                           << "Lists - Create and define lists within the HTML document." << Command::Lists;
    QTest::newRow("custom tags, pair reversed")
        << "custom" << 9285 << "42"
        << "41"
        << "Custom Tags - Make and use your own tags" << Command::CustomTags;
}

void ToolbarTest::buttonTableMatchesLayout()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(QString, pressed);
    QFETCH(QString, raised);
    QFETCH(QString, hint);
    QFETCH(Command, command);

    PictureButton *button = box_->button(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), twipsRect(left, 345, 480, 480));
    QVERIFY(!source(pressed).isNull());
    QVERIFY(!source(raised).isNull());
    QCOMPARE(source(pressed).face(), Face::Pressed);
    QCOMPARE(source(raised).face(), Face::Raised);
    QVERIFY(button->Picture() == source(raised));
    QVERIFY(!button->accessibleName().isEmpty());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Description), hint);

    QWidget *w = box_.get();
    moveTo(w, centreIn(button));
    QCOMPARE(statuses_.value(statuses_.size() - 1), hint);
    pressAt(w, centreIn(button));
    QVERIFY(button->Picture() == source(pressed));
    QVERIFY(runs_.isEmpty());
    releaseAt(w, centreIn(button));
    QVERIFY(button->Picture() == source(raised));
    QCOMPARE(runs_, QList<Command>{command});
}

void ToolbarTest::buttonsStandLeftToRightInTableOrder()
{
    QList<PictureButton *> buttons = box_->buttons();
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    QStringList names;
    for (auto *b : buttons)
        names << b->objectName();
    const QStringList expected = {"Image6",        "title",   "horizontal", "linebreak",   "parabreak",
                                  "center",        "header1", "header2",    "header3",     "header4",
                                  "header5",       "bold",    "italic",     "underline",   "internetfnc",
                                  "inlinegraphic", "former",  "lister",     "custom",      "undo",
                                  "redo",          "find",    "gotoline",   "linenumbers", "preview"};
    QCOMPARE(names, expected);
}

void ToolbarTest::groupLabelsSitAtTheirPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("firstButton");
    QTest::addColumn<QString>("lastButton");
    QTest::newRow("document structure") << "Label1" << 720 << 0 << 1575 << "Document Structure"
                                        << "Image6"
                                        << "center";
    QTest::newRow("font sizes") << "Label2" << 3840 << 0 << 855 << "Font Sizes"
                                << "header1"
                                << "header5";
    QTest::newRow("font styles") << "Label3" << 6000 << 0 << 855 << "Font Styles"
                                 << "bold"
                                 << "underline";
    QTest::newRow("html functions") << "Label4" << 7695 << 30 << 1455 << "HTML Functions"
                                    << "internetfnc"
                                    << "custom";
    QTest::newRow("editing") << "Label5" << 10020 << 30 << 2880 << "Editing"
                             << "undo"
                             << "preview";
}

void ToolbarTest::groupLabelsSitAtTheirPlaces()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QString, firstButton);
    QFETCH(QString, lastButton);

    auto *label = box_->findChild<QLabel *>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    const QRect given = twipsRect(left, top, width, 255);
    // The label keeps its place and height; a font wider than planned widens it about its centre.
    QCOMPARE(label->y(), given.y());
    QCOMPARE(label->height(), given.height());
    QVERIFY(label->width() >= given.width());
    QVERIFY(qAbs(label->geometry().center().x() - given.center().x()) <= 1);
    QVERIFY(label->fontMetrics().horizontalAdvance(text) <= label->contentsRect().width());
    // Centred over its group, within a button's width.
    const int groupCentre =
        (box_->button(firstButton)->x() + box_->button(lastButton)->geometry().right()) / 2;
    QVERIFY(qAbs(label->geometry().center().x() - groupCentre) < twips(480));
}

void ToolbarTest::separatorLinesRunDownTheBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("x");
    QTest::newRow("after document structure") << "Line1" << 3015;
    QTest::newRow("after font sizes") << "Line2" << 5640;
    QTest::newRow("after font styles") << "Line3" << 7320;
    QTest::newRow("after html functions") << "Line4" << 9900;
}

void ToolbarTest::separatorLinesRunDownTheBox()
{
    QFETCH(QString, name);
    QFETCH(int, x);
    auto *line = box_->findChild<QWidget *>(name);
    QVERIFY(line);
    QVERIFY(line->isVisible());
    QCOMPARE(line->x(), twips(x));
    QCOMPARE(line->y(), 0);
    QCOMPARE(line->geometry().bottom(), twips(960));
    QCOMPARE(box_->height(), twips(975));
}

void ToolbarTest::hiddenImageControlsLieBelowTheVisibleBox_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<Face>("face");
    QTest::newRow("italic pressed") << "italicd" << 3360 << 1440 << Glyph::SlantedT << Face::Pressed;
    QTest::newRow("italic raised") << "italicu" << 2040 << 1440 << Glyph::SlantedT << Face::Raised;
    QTest::newRow("link pressed") << "internetfncd" << 4320 << 1320 << Glyph::UpRightArrow << Face::Pressed;
    QTest::newRow("link raised") << "internetfncu" << 2760 << 1440 << Glyph::UpRightArrow << Face::Raised;
}

void ToolbarTest::hiddenImageControlsLieBelowTheVisibleBox()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(Glyph, glyph);
    QFETCH(Face, face);
    auto *image = box_->findChild<ImageControl *>(name);
    QVERIFY(image);
    QVERIFY(!qobject_cast<PictureButton *>(image));
    QCOMPARE(image->geometry(), twipsRect(left, top, 480, 480));
    QVERIFY(image->y() >= box_->height());
    QVERIFY(!image->isVisible());
    QCOMPARE(image->Picture().glyph(), glyph);
    QCOMPARE(image->Picture().face(), face);
}

void ToolbarTest::imageListNumbersFortyTwoPicturesFromOne()
{
    const ImageList &list = box_->imageList();
    QCOMPARE(list.Count(), 42);
    QVERIFY(list.ListImages(0).isNull());
    QVERIFY(list.ListImages(43).isNull());
    QVERIFY(list.ListImages(-1).isNull());
    for (int i = 1; i <= 42; ++i) {
        QVERIFY(!list.ListImages(i).isNull());
        QCOMPARE(list.ListImages(i).image(1.0).size(), QSize(32, 32));
        for (int j = 1; j < i; ++j)
            QVERIFY(list.ListImages(i) != list.ListImages(j));
    }
    QVERIFY(list.ListImages(38) == list.ListImages(38));
}

void ToolbarTest::picturesHaveSharpEdgesAtEachPixelRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

void ToolbarTest::picturesHaveSharpEdgesAtEachPixelRatio()
{
    QFETCH(qreal, ratio);
    const int r = int(ratio);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128),
               silver = qRgb(192, 192, 192);
    for (Face face : {Face::Raised, Face::Pressed}) {
        const QImage image = drawButtonPicture(Glyph::Bold, face, ratio);
        QCOMPARE(image.size(), QSize(32 * r, 32 * r));
        QCOMPARE(image.devicePixelRatio(), ratio);
        const int mid = 16 * r;
        const int last = 32 * r - 1;
        const QRgb topLeft = face == Face::Raised ? white : black;
        const QRgb bottomRight = face == Face::Raised ? black : white;
        // Every device pixel of a one-pixel edge carries the edge's own colour: no smoothing.
        for (int d = 0; d < r; ++d) {
            QCOMPARE(image.pixel(mid, d), topLeft);
            QCOMPARE(image.pixel(d, mid), topLeft);
            QCOMPARE(image.pixel(mid, last - d), bottomRight);
            QCOMPARE(image.pixel(last - d, mid), bottomRight);
            QCOMPARE(image.pixel(mid, r + d), face == Face::Raised ? silver : grey);
            QCOMPARE(image.pixel(mid, last - r - d), face == Face::Raised ? grey : silver);
        }
    }
}

void ToolbarTest::everyButtonHasItsOwnGlyph()
{
    QList<QImage> raised;
    for (PictureButton *button : box_->buttons()) {
        const QImage up = button->raisedPicture().image(1.0);
        const QImage down = button->pressedPicture().image(1.0);
        QVERIFY2(up != down, qPrintable(button->objectName()));
        QVERIFY2(up != drawButtonPicture(Glyph::Blank, Face::Raised, 1.0), qPrintable(button->objectName()));
        QVERIFY2(!raised.contains(up), qPrintable(button->objectName()));
        raised << up;
    }
    QCOMPARE(raised.size(), 25);
}

void ToolbarTest::editingGroupButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("left");
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<Command>("command");
    QTest::newRow("undo") << "undo" << 10020 << Glyph::UndoArrow
                          << "Undo - Takes back the last change  (Alt+Backspace)" << Command::Undo;
    QTest::newRow("redo") << "redo" << 10500 << Glyph::RedoArrow
                          << "Redo - Puts back the change last taken back  (Ctrl+Shift+Z)" << Command::Redo;
    QTest::newRow("find") << "find" << 10980 << Glyph::Magnifier
                          << "Find - Finds text in the document  (Ctrl+Shift+F)" << Command::Find;
    QTest::newRow("go to line") << "gotoline" << 11460 << Glyph::LineArrow
                                << "Go to Line - Moves the cursor to a line of the file  (Ctrl+J)"
                                << Command::GoToLine;
    QTest::newRow("line numbers") << "linenumbers" << 11940 << Glyph::NumberedLines
                                  << "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)"
                                  << Command::LineNumbers;
    QTest::newRow("preview") << "preview" << 12420 << Glyph::BrowserPage
                             << "Preview in Browser - Shows the document in the web browser  (F12)"
                             << Command::PreviewInBrowser;
}

void ToolbarTest::editingGroupButtons()
{
    QFETCH(QString, name);
    QFETCH(int, left);
    QFETCH(Glyph, glyph);
    QFETCH(QString, hint);
    QFETCH(Command, command);
    box_->resize(1200, box_->height());
    PictureButton *button = box_->button(name);
    QVERIFY(button);
    QCOMPARE(button->geometry(), twipsRect(left, 345, 480, 480));
    QCOMPARE(button->raisedPicture().glyph(), glyph);
    QCOMPARE(button->raisedPicture().face(), Face::Raised);
    QCOMPARE(button->pressedPicture().glyph(), glyph);
    QCOMPARE(button->pressedPicture().face(), Face::Pressed);
    QCOMPARE(button->raisedPicture().image(1.0).size(), QSize(32, 32));
    QCOMPARE(button->hint(), hint);
    QCOMPARE(button->toolTip(), hint);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Description), hint);

    QWidget *w = box_.get();
    moveTo(w, centreIn(button));
    QCOMPARE(statuses_.value(statuses_.size() - 1), hint);
    pressAt(w, centreIn(button));
    QVERIFY(button->Picture() == button->pressedPicture());
    QVERIFY(runs_.isEmpty());
    releaseAt(w, centreIn(button));
    QVERIFY(button->Picture() == button->raisedPicture());
    QCOMPARE(runs_, QList<Command>{command});
}

void ToolbarTest::everyButtonHasATooltipWithItsHintAndKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("document setup") << "Image6"
                                    << "Sets up the document with colors and backgrounds  (Ctrl+F2)";
    QTest::newRow("title, hint as it is") << "title"
                                          << "Title- Makes the selected text a title  (Ctrl+T)";
    QTest::newRow("header 3") << "header3"
                              << "Header 3 - Makes the selected text a Header 3 size  (F7)";
    QTest::newRow("bold") << "bold"
                          << "Bold - Makes the selected text bold  (Ctrl+B)";
    QTest::newRow("link hint names its key already")
        << "internetfnc"
        << "Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)";
    QTest::newRow("custom tags") << "custom"
                                 << "Custom Tags - Make and use your own tags  (Ctrl+Z)";
}

void ToolbarTest::everyButtonHasATooltipWithItsHintAndKey()
{
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    QCOMPARE(box_->button(name)->toolTip(), toolTip);
    // Every button: its hint, then its key in parentheses.
    static const QRegularExpression key(QStringLiteral("\\((Ctrl|Alt|F[0-9])[^)]*\\)$"));
    for (PictureButton *button : box_->buttons()) {
        QVERIFY2(button->toolTip().startsWith(button->hint()), qPrintable(button->objectName()));
        QVERIFY2(key.match(button->toolTip()).hasMatch(), qPrintable(button->toolTip()));
    }
}

void ToolbarTest::tooltipsNameTheKeysOfTheMenuBarInUse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("documentBar");
    QTest::addColumn<QString>("mainBar");
    // The main window's Ctrl+N is New File; it has none for Center.
    QTest::newRow("center") << "center"
                            << "Center - Centers the selected text  (Ctrl+N)"
                            << "Center - Centers the selected text";
    QTest::newRow("line break: the main window's Ctrl+L loads a file")
        << "linebreak"
        << "Line Break - Inserts a line break in the page  (Ctrl+L)"
        << "Line Break - Inserts a line break in the page";
    QTest::newRow("a hint naming a key of the document windows")
        << "internetfnc"
        << "Internet Function - Makes the selected text a link to another HTML Page (Ctrl + F)"
        << "Internet Function - Makes the selected text a link to another HTML Page";
    QTest::newRow("a key of the document windows' own") << "undo"
                                                        << "Undo - Takes back the last change  (Alt+Backspace)"
                                                        << "Undo - Takes back the last change";
    QTest::newRow("a key the main window holds too")
        << "linenumbers"
        << "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)"
        << "Line Numbers - Shows or hides the numbers of the lines  (Ctrl+Shift+L)";
}

void ToolbarTest::tooltipsNameTheKeysOfTheMenuBarInUse()
{
    QFETCH(QString, name);
    QFETCH(QString, documentBar);
    QFETCH(QString, mainBar);
    PictureButton *button = box_->button(name);
    QVERIFY(button);
    box_->useMenuBar(false);
    QCOMPARE(button->toolTip(), mainBar);
    box_->useMenuBar(true);
    QCOMPARE(button->toolTip(), documentBar);
    // The status hint stays as it is.
    QVERIFY(documentBar.startsWith(button->hint()));
}

void ToolbarTest::readoutStandsAtTheRightEnd()
{
    box_->resize(1400, box_->height());
    auto *readout = box_->findChild<QLabel *>(QStringLiteral("Readout"));
    QVERIFY(readout);
    QCOMPARE(box_->readout(), QString());
    box_->setReadout(QStringLiteral("Ln 12, Col 5    UTF-8    CR LF"));
    QCOMPARE(readout->text(), QStringLiteral("Ln 12, Col 5    UTF-8    CR LF"));
    QVERIFY(readout->isVisible());
    QVERIFY(readout->x() > box_->button(QStringLiteral("preview"))->geometry().right());
    QVERIFY(readout->geometry().right() < box_->width());
    QVERIFY(readout->geometry().right() > box_->width() - twips(240));
    QVERIFY(readout->fontMetrics().horizontalAdvance(readout->text()) <= readout->width());
    // Moving over it is moving over the box.
    moveTo(box_.get(), centreIn(box_->button(QStringLiteral("bold"))));
    moveTo(box_.get(), centreIn(readout));
    QCOMPARE(statuses_.value(statuses_.size() - 1), Default);
    // A narrow box keeps the readout right of the buttons.
    box_->resize(700, box_->height());
    QVERIFY(readout->x() > box_->button(QStringLiteral("preview"))->geometry().right());
}

void ToolbarTest::editingButtonsWithoutDocumentDoNothing()
{
    auto window = openMainWindow();
    QVERIFY(window);
    window->resize(1300, 500);
    for (const char *name : {"undo", "redo", "find", "gotoline", "linenumbers", "preview"}) {
        PictureButton *button = window->toolbar()->button(QString::fromLatin1(name));
        pressAt(window.get(), centreIn(button));
        releaseAt(window.get(), centreIn(button));
    }
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
    QVERIFY(window->preview().temporaryFiles().isEmpty());
    QVERIFY(!window->lineNumbersShown());
    QCOMPARE(window->toolbar()->readout(), QString());
}

void ToolbarTest::releaseAfterDragOffRunsCommandAndRestoresRaised()
{
    PictureButton *bold = box_->button(QStringLiteral("bold"));
    QWidget *w = box_.get();
    pressAt(w, centreIn(bold));
    QVERIFY(bold->Picture() == box_->imageList().ListImages(37));
    const QPoint away = inWindow(box_.get(), QPoint(4, box_->height() - 3));
    QTest::mouseMove(w->windowHandle(), away);
    QVERIFY(bold->Picture() == box_->imageList().ListImages(37));
    QVERIFY(runs_.isEmpty());
    releaseAt(w, away);
    QVERIFY(bold->Picture() == box_->imageList().ListImages(38));
    QCOMPARE(runs_, QList<Command>{Command::Bold});
}

void ToolbarTest::everyMouseButtonPressesAndReleases_data()
{
    QTest::addColumn<Qt::MouseButton>("mouseButton");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void ToolbarTest::everyMouseButtonPressesAndReleases()
{
    QFETCH(Qt::MouseButton, mouseButton);
    PictureButton *underline = box_->button(QStringLiteral("underline"));
    QWidget *w = box_.get();
    pressAt(w, centreIn(underline), mouseButton);
    QVERIFY(underline->Picture() == box_->imageList().ListImages(3));
    QVERIFY(runs_.isEmpty());
    releaseAt(w, centreIn(underline), mouseButton);
    QVERIFY(underline->Picture() == box_->imageList().ListImages(4));
    QCOMPARE(runs_, QList<Command>{Command::Underline});
}

void ToolbarTest::raisedPictureIsBackBeforeCommandRuns()
{
    PictureButton *italic = box_->button(QStringLiteral("italic"));
    const ButtonPicture raised = box_->findChild<ImageControl *>(QStringLiteral("italicu"))->Picture();
    bool raisedWhenRun = false;
    onRun_ = [&](Command) { raisedWhenRun = italic->Picture() == raised; };
    pressAt(box_.get(), centreIn(italic));
    releaseAt(box_.get(), centreIn(italic));
    QCOMPARE(runs_, QList<Command>{Command::Italic});
    QVERIFY(raisedWhenRun);
}

void ToolbarTest::releaseWithoutPressRunsNothing()
{
    // A press on the background grabs the mouse for the box; releasing over a button is no click.
    PictureButton *bold = box_->button(QStringLiteral("bold"));
    const QPoint background = inWindow(box_.get(), QPoint(4, box_->height() - 3));
    pressAt(box_.get(), background);
    QTest::mouseMove(box_->windowHandle(), centreIn(bold));
    releaseAt(box_.get(), centreIn(bold));
    QVERIFY(runs_.isEmpty());
    QVERIFY(bold->Picture() == bold->raisedPicture());
}

void ToolbarTest::customButtonShowsFortyTwoPressedAndFortyOneRaised()
{
    PictureButton *custom = box_->button(QStringLiteral("custom"));
    QVERIFY(custom->Picture() == box_->imageList().ListImages(41));
    pressAt(box_.get(), centreIn(custom));
    QVERIFY(custom->Picture() == box_->imageList().ListImages(42));
    releaseAt(box_.get(), centreIn(custom));
    QVERIFY(custom->Picture() == box_->imageList().ListImages(41));
    QCOMPARE(runs_, QList<Command>{Command::CustomTags});
}

void ToolbarTest::dragOverAnotherButtonKeepsThePressedOne()
{
    PictureButton *bold = box_->button(QStringLiteral("bold"));
    PictureButton *underline = box_->button(QStringLiteral("underline"));
    pressAt(box_.get(), centreIn(bold));
    QTest::mouseMove(box_->windowHandle(), centreIn(underline));
    // The grabbing button gets the moves, so its own hint stays up.
    QCOMPARE(statuses_.value(statuses_.size() - 1), QStringLiteral("Bold - Makes the selected text bold"));
    QVERIFY(underline->Picture() == underline->raisedPicture());
    releaseAt(box_.get(), centreIn(underline));
    QCOMPARE(runs_, QList<Command>{Command::Bold});
    QVERIFY(bold->Picture() == bold->raisedPicture());
}

void ToolbarTest::hintStaysWhenMovingFromButtonIntoDocument()
{
    auto window = openMainWindow();
    QVERIFY(window);
    window->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window);
    QVERIFY(doc);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QString hint = QStringLiteral("Header 3 - Makes the selected text a Header 3 size");
    PictureButton *header3 = window->toolbar()->button(QStringLiteral("header3"));
    moveTo(window.get(), centreIn(header3));
    QCOMPARE(window->statusText(), hint);
    moveTo(window.get(), centreIn(doc->txtEdit->viewport()));
    QVERIFY(doc->txtEdit->viewport()->underMouse());
    QCOMPARE(window->statusText(), hint);
    moveTo(window.get(), centreIn(doc->txtEdit->viewport()) + QPoint(3, 2));
    QCOMPARE(window->statusText(), hint);
    moveTo(window.get(), inWindow(window->toolbar(), QPoint(3, window->toolbar()->height() - 3)));
    QCOMPARE(window->statusText(), Default);
}

void ToolbarTest::movingOffAButtonSetsStatus_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("restoresDefault");
    QTest::newRow("toolbar background below the buttons") << "below" << true;
    QTest::newRow("toolbar background left of the first button") << "left" << true;
    QTest::newRow("separator line") << "Line2" << true;
    QTest::newRow("empty area behind the documents") << "mdi" << true;
    QTest::newRow("group label") << "Label3" << false;
    QTest::newRow("status bar") << "status" << false;
}

void ToolbarTest::movingOffAButtonSetsStatus()
{
    QFETCH(QString, where);
    QFETCH(bool, restoresDefault);
    auto window = openMainWindow();
    QVERIFY(window);
    ToolbarBox *box = window->toolbar();
    QPoint target;
    if (where == QLatin1String("below"))
        target = inWindow(box, QPoint(box->width() / 2, box->height() - 2));
    else if (where == QLatin1String("left"))
        target = inWindow(box, QPoint(1, twips(345 + 240)));
    else if (where == QLatin1String("mdi"))
        target = centreIn(window->mdiArea()->viewport());
    else if (where == QLatin1String("status"))
        target = centreIn(window->StatBar());
    else
        target = centreIn(box->findChild<QWidget *>(where));
    QVERIFY(window->childAt(target) != box->button(QStringLiteral("bold")));

    const QString hint = QStringLiteral("Bold - Makes the selected text bold");
    moveTo(window.get(), centreIn(box->button(QStringLiteral("bold"))));
    QCOMPARE(window->statusText(), hint);
    moveTo(window.get(), target);
    QCOMPARE(window->statusText(), restoresDefault ? Default : hint);
}

void ToolbarTest::boldButtonWrapsSelectionOfActiveDocument()
{
    auto window = openMainWindow();
    QVERIFY(window);
    window->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window);
    QVERIFY(doc);
    doc->setText(QStringLiteral("say Hello"));
    QTextCursor cursor = doc->txtEdit->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    doc->txtEdit->setTextCursor(cursor);
    PictureButton *bold = window->toolbar()->button(QStringLiteral("bold"));
    pressAt(window.get(), centreIn(bold));
    releaseAt(window.get(), centreIn(bold));
    QCOMPARE(doc->text(), QStringLiteral("say <b>Hello</b>"));
    QVERIFY(bold->Picture() == window->toolbar()->imageList().ListImages(38));
}

void ToolbarTest::tagButtonWithoutDocumentOnlyChangesPicture()
{
    auto window = openMainWindow();
    QVERIFY(window);
    PictureButton *header1 = window->toolbar()->button(QStringLiteral("header1"));
    pressAt(window.get(), centreIn(header1));
    QVERIFY(header1->Picture() == window->toolbar()->imageList().ListImages(27));
    releaseAt(window.get(), centreIn(header1));
    QVERIFY(header1->Picture() == window->toolbar()->imageList().ListImages(28));
    QVERIFY(window->mdiArea()->subWindowList().isEmpty());
}

void ToolbarTest::hiddenToolbarCannotBeUsed()
{
    auto window = openMainWindow();
    QVERIFY(window);
    state_->display.ToolbarSetting = QStringLiteral("0");
    window->ApplyBarSettings();
    ToolbarBox *box = window->toolbar();
    QVERIFY(!box->isVisible());
    for (PictureButton *button : box->buttons())
        QVERIFY(!button->isVisible());
    window->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window);
    QVERIFY(doc);
    doc->setText(QStringLiteral("Hello"));
    doc->txtEdit->selectAll();
    // Where the bold button would stand.
    const QPoint where = inWindow(box->parentWidget(), twipsPoint(5760 + 240, 345 + 240));
    QVERIFY(window->childAt(where) != box->button(QStringLiteral("bold")));
    moveTo(window.get(), where);
    pressAt(window.get(), where);
    releaseAt(window.get(), where);
    QCOMPARE(doc->text(), QStringLiteral("Hello"));
    QVERIFY(window->statusText() != QStringLiteral("Bold - Makes the selected text bold"));
}

QTEST_MAIN(ToolbarTest)
#include "test_toolbar.moc"
