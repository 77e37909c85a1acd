// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The custom tags window and the add-tag dialog inside a real main window: what the lists
// show, where "Use Tag" puts a tag, what "New Tag" writes into the settings file.
#include "customtags/addtagdialog.h"
#include "customtags/customtags.h"
#include "customtags/customtagswindow.h"
#include "documents/window/documentwindow.h"
#include "documents/window/htmledit.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "../support/filebytes.h"
#include "../support/modalanswer.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include "platform/privateprofile.h"

#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <memory>

using namespace quillet;

class TestCustomTags : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptySettingsShowFifteenBlankRowsInEachList();
    void windowIsFixedToolChildWithCaptionAndLabelledLists();
    void listsShowStoredTagsBySlot();
    void useTagInsertsIntoActiveDocument_data();
    void useTagInsertsIntoActiveDocument();
    void useTagBeforeAnyClickUsesNormalList_data();
    void useTagBeforeAnyClickUsesNormalList();
    void listClickedLastDecidesTheKind();
    void doubleClickInsertsAtOnce_data();
    void doubleClickInsertsAtOnce();
    void useTagGoesToFrontmostDocument();
    void useTagWithNoDocumentOpenChangesNothing();
    void showingOpenWindowBringsItToFrontUnchanged();
    void closeRemovesWindowAndKeepsTexts();
    void newTagWritesChosenKindIntoClickedSlot_data();
    void newTagWritesChosenKindIntoClickedSlot();
    void newTagShowsInUpperListAfterReopening();
    void addTagWithEmptyTextEmptiesSlot();
    void addTagReplacesOnlyItsOwnKey();
    void pastedLineBreaksKeepFileIntact();
    void longTagIsStoredWhole();
    void cancelWritesNothing_data();
    void cancelWritesNothing();
    void newTagWithoutSlotAsksForRowAndOpensNoDialog_data();
    void newTagWithoutSlotAsksForRowAndOpensNoDialog();
    void newTagKeepsSlotOfEarlierUse();
    void addTagDialogLayout();
    void addTagDialogIsCentredOnScreen();

private:
    void writeIni(const QByteArray &text);
    QByteArray iniBytes() const;
    // The value of key in section, read from the file's own lines; nullopt when absent.
    std::optional<QString> iniValue(const QString &section, const QString &key) const;
    DocumentWindow *openDocument(const QString &text, int start, int end);
    CustomTagsWindow *openTags();
    // Runs action on the add-tag dialog as soon as it is shown; false when none opened.
    bool newTagWithDialog(CustomTagsWindow *tags, const std::function<void(AddTagDialog *)> &action);

    QTemporaryDir *dir_ = nullptr;
    AppState *state_ = nullptr;
    MainWindow *window_ = nullptr;
    QStringList notices_; // the texts of the message boxes shown
    std::unique_ptr<testing::ModalAnswer<QMessageBox>> boxes_;
};

namespace {

QPoint rowCentre(QListWidget *list, int row)
{
    return list->visualItemRect(list->item(row)).center();
}

void clickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, row));
}

QStringList rows(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Clicks an option button on its round indicator, where a click always lands.
void clickOption(QRadioButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    const QRect indicator = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
    QTest::mouseClick(button, Qt::LeftButton, {}, indicator.center());
}

int selectedRow(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

QStringList blankRows()
{
    return QStringList(15, QString());
}

} // namespace

void TestCustomTags::init()
{
    dir_ = new QTemporaryDir;
    QVERIFY(dir_->isValid());
    state_ = new AppState;
    state_->settings.SettingsPath = dir_->filePath("quillet.ini");
    window_ = new MainWindow(*state_);
    boxes_ = std::make_unique<testing::ModalAnswer<QMessageBox>>(
        [this](QMessageBox &box) {
            notices_ << box.text();
            box.accept();
        },
        testing::Answer::Every);
    window_->resize(1000, 800);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
    notices_.clear();
}

void TestCustomTags::cleanup()
{
    boxes_.reset();
    delete window_;
    delete state_;
    delete dir_;
}

void TestCustomTags::writeIni(const QByteArray &text)
{
    QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, text));
}

QByteArray TestCustomTags::iniBytes() const
{
    return testing::fileBytes(state_->settings.SettingsPath);
}

std::optional<QString> TestCustomTags::iniValue(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (QString line : QString::fromUtf8(iniBytes()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.trimmed().compare(QLatin1Char('[') + section + QLatin1Char(']'),
                                               Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The line shows the key is there; the settings layer says what value it holds
        // (values with outer blanks or quotes are stored inside quotes).
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return ReadProfileString(section, key, state_->settings.SettingsPath);
    }
    return std::nullopt;
}

DocumentWindow *TestCustomTags::openDocument(const QString &text, int start, int end)
{
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    if (!doc)
        return nullptr;
    doc->setText(text);
    QTextCursor c = doc->txtEdit->textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    doc->txtEdit->setTextCursor(c);
    return doc;
}

CustomTagsWindow *TestCustomTags::openTags()
{
    window_->run(Command::CustomTags);
    return window_->customTags().window();
}

bool TestCustomTags::newTagWithDialog(CustomTagsWindow *tags,
                                      const std::function<void(AddTagDialog *)> &action)
{
    bool opened = false;
    const testing::ModalAnswer<AddTagDialog> answer([&](AddTagDialog &dialog) {
        opened = true;
        action(&dialog);
        // Whatever the action did, the dialog must not stay open and block the test.
        if (dialog.isVisible())
            dialog.reject();
    });
    QTest::mouseClick(tags->NewTag, Qt::LeftButton);
    return opened;
}

void TestCustomTags::emptySettingsShowFifteenBlankRowsInEachList()
{
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QCOMPARE(rows(tags->AbNormTag), blankRows());
    QCOMPARE(rows(tags->NormTag), blankRows());
    QCOMPARE(selectedRow(tags->AbNormTag), -1);
    QCOMPARE(selectedRow(tags->NormTag), -1);
    QVERIFY(!tags->TagKind);
    // All fifteen rows are in view at once, each as tall as a row with text.
    for (QListWidget *list : {tags->AbNormTag, tags->NormTag}) {
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(list->item(14))));
        QVERIFY(list->visualItemRect(list->item(0)).height() >= list->fontMetrics().height());
        QCOMPARE(list->visualItemRect(list->item(0)).width(), list->viewport()->width());
    }
    // Reading creates no file and writes no default.
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
}

void TestCustomTags::windowIsFixedToolChildWithCaptionAndLabelledLists()
{
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QMdiSubWindow *sub = window_->customTags().subWindow();
    QVERIFY(sub);
    QCOMPARE(window_->childWindows(), QList<QMdiSubWindow *>{sub});
    QCOMPARE(window_->activeChild(), sub);
    QCOMPARE(sub->windowTitle(), QStringLiteral("Custom Tags"));
    QCOMPARE(tags->objectName(), QStringLiteral("custags"));
    QVERIFY(sub->windowFlags() & Qt::Tool);
    QVERIFY(!(sub->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(sub->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(sub->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(sub->minimumSize(), sub->maximumSize());
    // Nothing of the window is cut off by its frame.
    const QRect buttons = QRect(tags->CloseWin->mapTo(sub, QPoint(0, 0)), tags->CloseWin->size());
    QVERIFY(sub->contentsRect().contains(buttons));
    QVERIFY(sub->contentsRect().contains(QRect(tags->mapTo(sub, QPoint(0, 0)), tags->size())));
    QVERIFY(!sub->isModal());

    QCOMPARE(tags->selectedTextLabel->text(), QStringLiteral("SelectedText Tags:"));
    QCOMPARE(tags->selectedTextLabel->buddy(), tags->AbNormTag);
    QCOMPARE(tags->normalLabel->text(), QStringLiteral("Normal Tags:"));
    QCOMPARE(tags->normalLabel->buddy(), tags->NormTag);
    QCOMPARE(tags->UseTag->text(), QStringLiteral("Use Tag"));
    QCOMPARE(tags->NewTag->text(), QStringLiteral("New Tag"));
    QCOMPARE(tags->CloseWin->text(), QStringLiteral("Close"));
    // Top to bottom, the buttons in one row from left to right.
    QVERIFY(tags->selectedTextLabel->y() < tags->AbNormTag->y());
    QVERIFY(tags->AbNormTag->geometry().bottom() < tags->normalLabel->y());
    QVERIFY(tags->normalLabel->y() < tags->NormTag->y());
    QVERIFY(tags->NormTag->geometry().bottom() < tags->UseTag->y());
    QCOMPARE(tags->NewTag->y(), tags->UseTag->y());
    QCOMPARE(tags->CloseWin->y(), tags->UseTag->y());
    QVERIFY(tags->UseTag->x() < tags->NewTag->x() && tags->NewTag->x() < tags->CloseWin->x());
}

void TestCustomTags::listsShowStoredTagsBySlot()
{
    writeIni("[AbnormTags]\nTag1=<center></center>\nTag15=<b></b>\n"
             "[normtags]\ntag3=<hr>\nTag0=never shown\nTag16=never shown\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QStringList upper = blankRows();
    upper[0] = "<center></center>";
    upper[14] = "<b></b>";
    QStringList lower = blankRows();
    lower[2] = "<hr>";
    QCOMPARE(rows(tags->AbNormTag), upper);
    QCOMPARE(rows(tags->NormTag), lower);
    // Blank rows are as tall as rows with a tag.
    QCOMPARE(tags->AbNormTag->visualItemRect(tags->AbNormTag->item(1)).height(),
             tags->AbNormTag->visualItemRect(tags->AbNormTag->item(0)).height());
    QCOMPARE(state_->customTags.AbnormTagTexts[1], QStringLiteral("<center></center>"));
    QCOMPARE(state_->customTags.NormTagTexts[3], QStringLiteral("<hr>"));
    QVERIFY(state_->customTags.NormTagTexts[0].isEmpty());
    QVERIFY(state_->customTags.AbnormTagTexts[0].isEmpty());
}

void TestCustomTags::useTagInsertsIntoActiveDocument_data()
{
    QTest::addColumn<QString>("upperTag");
    QTest::addColumn<QString>("lowerTag");
    QTest::addColumn<bool>("clickUpper");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("expected");

    QTest::newRow("selected-text tag encloses the selection")
        << "<center></center>"
        << "<hr>" << true << "say Hello now" << 4 << 9 << "say <center>Hello</center> now";
    QTest::newRow("normal tag goes in front of the selection")
        << "<center></center>"
        << "<hr>" << false << "say Hello now" << 4 << 9 << "say <hr>Hello now";
    QTest::newRow("normal tag without selection goes in at the caret")
        << ""
        << "<hr>" << false << "Hello" << 2 << 2 << "He<hr>llo";
    QTest::newRow("selected-text tag ending in its only > goes in front")
        << "<hr>"
        << "" << true << "Hello" << 0 << 5 << "<hr>Hello";
    QTest::newRow("selected-text tag without > goes behind")
        << "<!-- end"
        << "" << true << "Hello" << 0 << 5 << "Hello<!-- end";
    QTest::newRow("selected-text tag cut at its first >")
        << "<a href=\"x.html\"><b></b></a>"
        << "" << true << "Hello" << 0 << 5 << "<a href=\"x.html\">Hello<b></b></a>";
    QTest::newRow("blank upper row inserts nothing") << ""
                                                     << "<hr>" << true << "Hello" << 0 << 5 << "Hello";
    QTest::newRow("blank lower row inserts nothing") << "<b></b>"
                                                     << "" << false << "Hello" << 0 << 5 << "Hello";
}

void TestCustomTags::useTagInsertsIntoActiveDocument()
{
    QFETCH(QString, upperTag);
    QFETCH(QString, lowerTag);
    QFETCH(bool, clickUpper);
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, expected);

    writeIni("[AbnormTags]\nTag2=" + upperTag.toUtf8() + "\n[NormTags]\nTag2=" + lowerTag.toUtf8() + "\n");
    DocumentWindow *doc = openDocument(text, start, end);
    QVERIFY(doc);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QMdiSubWindow *sub = window_->customTags().subWindow();
    QCOMPARE(window_->activeChild(), sub);

    clickRow(clickUpper ? tags->AbNormTag : tags->NormTag, 1);
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);

    QCOMPARE(doc->text(), expected);
    QVERIFY(!doc->txtEdit->textCursor().hasSelection());
    // The custom tags window went behind the document, which is active again; it stays open.
    QCOMPARE(window_->activeChild(), doc->subWindow());
    QCOMPARE(window_->childWindows().first(), sub);
    QCOMPARE(window_->customTags().window(), tags);
    QVERIFY(notices_.isEmpty());
}

void TestCustomTags::useTagBeforeAnyClickUsesNormalList_data()
{
    QTest::addColumn<bool>("rowsSelected");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a row selected in both lists: the normal one") << true << "<hr>Hello";
    QTest::newRow("no row selected: nothing") << false << "Hello";
}

void TestCustomTags::useTagBeforeAnyClickUsesNormalList()
{
    QFETCH(bool, rowsSelected);
    QFETCH(QString, expected);

    writeIni("[AbnormTags]\nTag1=<b></b>\n[NormTags]\nTag1=<hr>\n");
    DocumentWindow *doc = openDocument("Hello", 0, 5);
    QVERIFY(doc);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    if (rowsSelected) {
        // Selections that no click made.
        const QSignalBlocker upper(tags->AbNormTag);
        const QSignalBlocker lower(tags->NormTag);
        tags->AbNormTag->item(0)->setSelected(true);
        tags->NormTag->item(0)->setSelected(true);
    }
    QVERIFY(!tags->TagKind);
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);
    QCOMPARE(doc->text(), expected);
}

void TestCustomTags::listClickedLastDecidesTheKind()
{
    writeIni("[AbnormTags]\nTag1=<i></i>\n[NormTags]\nTag1=<hr>\n");
    DocumentWindow *doc = openDocument("", 0, 0);
    QVERIFY(doc);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);

    clickRow(tags->AbNormTag, 0);
    QCOMPARE(tags->TagKind, std::optional<int>(CustomTagsWindow::SelectedTextKind));
    clickRow(tags->NormTag, 0);
    QCOMPARE(tags->TagKind, std::optional<int>(CustomTagsWindow::NormalKind));
    // The upper list keeps its selection when the lower one is clicked.
    QCOMPARE(selectedRow(tags->AbNormTag), 0);
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);
    QCOMPARE(doc->text(), QStringLiteral("<hr>"));

    // A click on the row that is already selected switches the kind back.
    window_->run(Command::CustomTags);
    clickRow(tags->AbNormTag, 0);
    QCOMPARE(tags->TagKind, std::optional<int>(CustomTagsWindow::SelectedTextKind));
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);
    QCOMPARE(doc->text(), QStringLiteral("<hr><i></i>"));
    QCOMPARE(state_->customTags.TagOpen, QStringLiteral("<i>"));
    QCOMPARE(state_->customTags.TagClose, QStringLiteral("</i>"));
}

void TestCustomTags::doubleClickInsertsAtOnce_data()
{
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper row wraps the selection") << true << "a <center>b</center> c";
    QTest::newRow("lower row goes in front of it") << false << "a <br>b c";
}

void TestCustomTags::doubleClickInsertsAtOnce()
{
    QFETCH(bool, upper);
    QFETCH(QString, expected);

    writeIni("[AbnormTags]\nTag7=<center></center>\n[NormTags]\nTag7=<br>\n");
    DocumentWindow *doc = openDocument("a b c", 2, 3);
    QVERIFY(doc);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QListWidget *list = upper ? tags->AbNormTag : tags->NormTag;
    // As the window system sends it: a click, then the second press as a double click.
    clickRow(list, 6);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 6));
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, 6));
    QCOMPARE(doc->text(), expected);
    QCOMPARE(selectedRow(list), 6);
    QCOMPARE(window_->activeChild(), doc->subWindow());
}

void TestCustomTags::useTagGoesToFrontmostDocument()
{
    writeIni("[NormTags]\nTag1=<hr>\n");
    DocumentWindow *first = openDocument("first", 5, 5);
    DocumentWindow *second = openDocument("second", 6, 6);
    QVERIFY(first && second);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 0);
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);
    QCOMPARE(second->text(), QStringLiteral("second<hr>"));
    QCOMPARE(first->text(), QStringLiteral("first"));
    QCOMPARE(window_->activeChild(), second->subWindow());

    // The user works in the other document, then comes back to the open window.
    window_->mdiArea()->setActiveSubWindow(first->subWindow());
    window_->run(Command::CustomTags);
    QCOMPARE(window_->activeChild(), window_->customTags().subWindow());
    QTest::mouseClick(tags->UseTag, Qt::LeftButton);
    QCOMPARE(first->text(), QStringLiteral("first<hr>"));
    QCOMPARE(second->text(), QStringLiteral("second<hr>"));
    QCOMPARE(window_->activeChild(), first->subWindow());
    QCOMPARE(window_->childWindows().last(), first->subWindow());
}

void TestCustomTags::useTagWithNoDocumentOpenChangesNothing()
{
    writeIni("[AbnormTags]\nTag1=<b></b>\n[NormTags]\nTag1=<hr>\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    const QByteArray before = iniBytes();
    for (QListWidget *list : {tags->NormTag, tags->AbNormTag}) {
        clickRow(list, 0);
        QTest::mouseClick(tags->UseTag, Qt::LeftButton);
        QCOMPARE(window_->childWindows(), QList<QMdiSubWindow *>{window_->customTags().subWindow()});
        QCOMPARE(window_->customTags().window(), tags);
        QVERIFY(tags->isVisible());
    }
    QVERIFY(!activeDocument(*window_));
    QVERIFY(notices_.isEmpty());
    QCOMPARE(iniBytes(), before);
}

void TestCustomTags::showingOpenWindowBringsItToFrontUnchanged()
{
    writeIni("[NormTags]\nTag3=<hr>\n");
    DocumentWindow *doc = openDocument("x", 0, 0);
    QVERIFY(doc);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QMdiSubWindow *sub = window_->customTags().subWindow();
    clickRow(tags->NormTag, 2);
    window_->mdiArea()->setActiveSubWindow(doc->subWindow());
    QCOMPARE(window_->childWindows().last(), doc->subWindow());
    // A write made while the window is open does not reach it.
    writeIni("[NormTags]\nTag3=<p>\n");

    window_->run(Command::CustomTags);
    QCOMPARE(window_->customTags().window(), tags);
    QCOMPARE(window_->customTags().subWindow(), sub);
    QCOMPARE(window_->childWindows().size(), 2);
    QCOMPARE(window_->activeChild(), sub);
    QCOMPARE(window_->childWindows().last(), sub);
    QCOMPARE(tags->NormTag->item(2)->text(), QStringLiteral("<hr>"));
    QCOMPARE(selectedRow(tags->NormTag), 2);
    QCOMPARE(tags->TagKind, std::optional<int>(CustomTagsWindow::NormalKind));
}

void TestCustomTags::closeRemovesWindowAndKeepsTexts()
{
    writeIni("[NormTags]\nTag3=<hr>\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    QPointer<QMdiSubWindow> sub = window_->customTags().subWindow();
    QTest::mouseClick(tags->CloseWin, Qt::LeftButton);
    QTRY_VERIFY(!sub);
    QVERIFY(!window_->customTags().window());
    QVERIFY(window_->childWindows().isEmpty());
    QCOMPARE(state_->customTags.NormTagTexts[3], QStringLiteral("<hr>"));

    // Opening again loads afresh, with no kind chosen.
    writeIni("[NormTags]\nTag3=<p>\n");
    tags = openTags();
    QVERIFY(tags);
    QCOMPARE(tags->NormTag->item(2)->text(), QStringLiteral("<p>"));
    QVERIFY(!tags->TagKind);
    QCOMPARE(selectedRow(tags->NormTag), -1);
}

void TestCustomTags::newTagWritesChosenKindIntoClickedSlot_data()
{
    QTest::addColumn<bool>("clickUpper");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("otherSection");
    QTest::addColumn<QString>("key");

    QTest::newRow("fourth normal row, selected-text option") << false << 3 << "SelTag"
                                                             << "<center></center>"
                                                             << "AbnormTags"
                                                             << "NormTags"
                                                             << "Tag4";
    QTest::newRow("no option chosen stores a normal tag") << true << 0 << ""
                                                          << "<hr>"
                                                          << "NormTags"
                                                          << "AbnormTags"
                                                          << "Tag1";
    QTest::newRow("normal option, last slot") << true << 14 << "NormTag"
                                              << "<br>"
                                              << "NormTags"
                                              << "AbnormTags"
                                              << "Tag15";
    QTest::newRow("selected-text option, upper row") << true << 9 << "SelTag"
                                                     << "<b></b>"
                                                     << "AbnormTags"
                                                     << "NormTags"
                                                     << "Tag10";
    QTest::newRow("text kept exactly as typed") << false << 1 << "NormTag"
                                                << "  <font color=\"red\"> & x; "
                                                << "NormTags"
                                                << "AbnormTags"
                                                << "Tag2";
}

void TestCustomTags::newTagWritesChosenKindIntoClickedSlot()
{
    QFETCH(bool, clickUpper);
    QFETCH(int, row);
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QString, section);
    QFETCH(QString, otherSection);
    QFETCH(QString, key);

    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(clickUpper ? tags->AbNormTag : tags->NormTag, row);
    const bool opened = newTagWithDialog(tags, [&](AddTagDialog *dialog) {
        if (!option.isEmpty())
            clickOption(dialog->findChild<QRadioButton *>(option));
        QTest::keyClicks(dialog->TagText, typed);
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    });
    QVERIFY(opened);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(state_->customTags.NewTagSlot, std::optional<int>(row + 1));
    QCOMPARE(iniValue(section, key), std::optional<QString>(typed));
    QCOMPARE(iniValue(otherSection, key), std::nullopt);
    QCOMPARE(SettingsStore{state_->settings.SettingsPath}.ReadSetting(
                 section == NormTagKeys.sectionText() ? NormTagKeys : AbnormTagKeys, row + 1), typed);
    QVERIFY(notices_.isEmpty());
    // The open window keeps its lists until it is opened again.
    QCOMPARE(rows(tags->AbNormTag), blankRows());
    QCOMPARE(rows(tags->NormTag), blankRows());
}

void TestCustomTags::newTagShowsInUpperListAfterReopening()
{
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 3);
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) {
        clickOption(dialog->SelTag);
        QTest::keyClicks(dialog->TagText, "<center></center>");
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("AbnormTags", "Tag4"), std::optional<QString>("<center></center>"));

    QPointer<QMdiSubWindow> sub = window_->customTags().subWindow();
    QTest::mouseClick(tags->CloseWin, Qt::LeftButton);
    QTRY_VERIFY(!sub);
    tags = openTags();
    QVERIFY(tags);
    QStringList upper = blankRows();
    upper[3] = "<center></center>";
    QCOMPARE(rows(tags->AbNormTag), upper);
    QCOMPARE(rows(tags->NormTag), blankRows());
}

void TestCustomTags::addTagWithEmptyTextEmptiesSlot()
{
    writeIni("[NormTags]\nTag2=<hr>\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 1);
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) {
        clickOption(dialog->NormTag);
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("NormTags", "Tag2"), std::optional<QString>(QString()));
    QPointer<QMdiSubWindow> sub = window_->customTags().subWindow();
    QTest::mouseClick(tags->CloseWin, Qt::LeftButton);
    QTRY_VERIFY(!sub);
    tags = openTags();
    QVERIFY(tags);
    QCOMPARE(rows(tags->NormTag), blankRows());
}

void TestCustomTags::addTagReplacesOnlyItsOwnKey()
{
    writeIni("[Main]\nText Bold=1\n[NormTags]\nTag1=<p>\nTag2=<hr>\nTag3=<br>\n[AbnormTags]\nTag2=<b></b>\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 1);
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) {
        QTest::keyClicks(dialog->TagText, "<tt>");
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("NormTags", "Tag2"), std::optional<QString>("<tt>"));
    QCOMPARE(iniValue("NormTags", "Tag1"), std::optional<QString>("<p>"));
    QCOMPARE(iniValue("NormTags", "Tag3"), std::optional<QString>("<br>"));
    QCOMPARE(iniValue("AbnormTags", "Tag2"), std::optional<QString>("<b></b>"));
    QCOMPARE(iniValue("Main", "Text Bold"), std::optional<QString>("1"));
}

void TestCustomTags::pastedLineBreaksKeepFileIntact()
{
    writeIni("[NormTags]\nTag1=<p>\nTag2=<hr>\n");
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 0);
    QGuiApplication::clipboard()->setText(QStringLiteral("<center>\r\n</center>\nTag2=broken"));
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) {
        dialog->TagText->paste();
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("NormTags", "Tag1"), std::optional<QString>("<center> </center> Tag2=broken"));
    QCOMPARE(iniValue("NormTags", "Tag2"), std::optional<QString>("<hr>"));
    QVERIFY(!iniBytes().contains("\n</center>"));
}

void TestCustomTags::longTagIsStoredWhole()
{
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 0);
    const QString typed(300, QLatin1Char('a'));
    QVERIFY(newTagWithDialog(tags, [&](AddTagDialog *dialog) {
        QTest::keyClicks(dialog->TagText, typed);
        QCOMPARE(dialog->TagText->text().size(), 300);
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("NormTags", "Tag1"), std::optional<QString>(typed));
}

void TestCustomTags::cancelWritesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "DarnIt";
    QTest::newRow("Escape key") << "Escape";
}

void TestCustomTags::cancelWritesNothing()
{
    QFETCH(QString, how);
    writeIni("[NormTags]\nTag1=<hr>\n");
    const QByteArray before = iniBytes();
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->NormTag, 0);
    bool closed = false;
    QVERIFY(newTagWithDialog(tags, [&](AddTagDialog *dialog) {
        clickOption(dialog->SelTag);
        QTest::keyClicks(dialog->TagText, "<b></b>");
        if (how == QLatin1String("Escape"))
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->DarnIt, Qt::LeftButton);
        closed = !dialog->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(iniBytes(), before);
    QVERIFY(notices_.isEmpty());
}

void TestCustomTags::newTagWithoutSlotAsksForRowAndOpensNoDialog_data()
{
    QTest::addColumn<bool>("clickFirst");
    QTest::newRow("no row clicked in this run") << false;
    QTest::newRow("list clicked, no row selected") << true;
}

void TestCustomTags::newTagWithoutSlotAsksForRowAndOpensNoDialog()
{
    QFETCH(bool, clickFirst);
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    if (clickFirst) {
        clickRow(tags->NormTag, 4);
        tags->NormTag->clearSelection();
        QCOMPARE(tags->TagKind, std::optional<int>(CustomTagsWindow::NormalKind));
    }
    QVERIFY(!newTagWithDialog(tags, [](AddTagDialog *) {}));
    QCOMPARE(notices_, QStringList{QString::fromUtf8(SelectRowFirstText)});
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
    QCOMPARE(window_->customTags().window(), tags);
}

void TestCustomTags::newTagKeepsSlotOfEarlierUse()
{
    CustomTagsWindow *tags = openTags();
    QVERIFY(tags);
    clickRow(tags->AbNormTag, 4);
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) { dialog->DarnIt->click(); }));
    QCOMPARE(state_->customTags.NewTagSlot, std::optional<int>(5));

    QPointer<QMdiSubWindow> sub = window_->customTags().subWindow();
    QTest::mouseClick(tags->CloseWin, Qt::LeftButton);
    QTRY_VERIFY(!sub);
    tags = openTags();
    QVERIFY(tags);
    QVERIFY(!tags->TagKind);
    QVERIFY(newTagWithDialog(tags, [](AddTagDialog *dialog) {
        QTest::keyClicks(dialog->TagText, "<hr>");
        QTest::mouseClick(dialog->AddIt, Qt::LeftButton);
    }));
    QCOMPARE(iniValue("NormTags", "Tag5"), std::optional<QString>("<hr>"));
    QVERIFY(notices_.isEmpty());
}

void TestCustomTags::addTagDialogLayout()
{
    AddTagDialog dialog(state_->settings, 3, window_);
    QCOMPARE(dialog.objectName(), QStringLiteral("addtag"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add New Tag"));
    QVERIFY(dialog.isModal());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(dialog.kindLabel->text(), QStringLiteral("Please select type of tag:"));
    QCOMPARE(dialog.SelTag->text(), QStringLiteral("SelectedText Tag"));
    QCOMPARE(dialog.NormTag->text(), QStringLiteral("Normal Tag"));
    QCOMPARE(dialog.tagLabel->text(), QStringLiteral("Now type in the tag itself. "));
    QCOMPARE(dialog.tagLabel->buddy(), dialog.TagText);
    QCOMPARE(dialog.reminderLabel->text(),
             QStringLiteral("Remmember to reload the \"Custom Tags\" window for changes to take effect."));
    QCOMPARE(dialog.AddIt->text(), QStringLiteral("Add Tag"));
    QCOMPARE(dialog.DarnIt->text(), QStringLiteral("Cancel"));
    QVERIFY(!dialog.SelTag->isChecked());
    QVERIFY(!dialog.NormTag->isChecked());
    QVERIFY(!dialog.TagKind);
    QVERIFY(dialog.TagText->text().isEmpty());

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const int lines = dialog.reminderLabel->height() / dialog.reminderLabel->fontMetrics().lineSpacing();
    QCOMPARE(lines, 2);
    QVERIFY(dialog.kindLabel->y() < dialog.SelTag->y());
    QVERIFY(dialog.SelTag->y() < dialog.NormTag->y());
    QVERIFY(dialog.NormTag->y() < dialog.tagLabel->y());
    QVERIFY(dialog.tagLabel->y() < dialog.TagText->y());
    QVERIFY(dialog.TagText->y() < dialog.reminderLabel->y());
    QVERIFY(dialog.reminderLabel->y() < dialog.AddIt->y());
    QCOMPARE(dialog.DarnIt->y(), dialog.AddIt->y());
    QVERIFY(dialog.AddIt->x() < dialog.DarnIt->x());

    // The options set the dialog's own kind.
    clickOption(dialog.SelTag);
    QCOMPARE(dialog.TagKind, std::optional<int>(1));
    clickOption(dialog.NormTag);
    QCOMPARE(dialog.TagKind, std::optional<int>(2));
    QVERIFY(!dialog.SelTag->isChecked());
}

void TestCustomTags::addTagDialogIsCentredOnScreen()
{
    window_->move(0, 0);
    AddTagDialog dialog(state_->settings, 3, window_);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = dialog.screen()->availableGeometry().center();
    const QPoint mine = dialog.geometry().center();
    QVERIFY2((mine - centre).manhattanLength() <= 2,
             qPrintable(QStringLiteral("dialog centre %1,%2, screen centre %3,%4")
                            .arg(mine.x())
                            .arg(mine.y())
                            .arg(centre.x())
                            .arg(centre.y())));
}

QTEST_MAIN(TestCustomTags)
#include "tst_customtags.moc"
