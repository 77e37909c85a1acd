// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program's view extras in the main window: line numbers of the file's lines in the gutter,
// the readout of the caret's place and the file's kind, zoom, preview in the browser and its
// copies, the [View] setting, and the colours on a dark theme.
#include "documents/window/documentwindow.h"
#include "documents/window/findbar.h"
#include "documents/window/htmledit.h"
#include "documents/window/htmlhighlighter.h"
#include "documents/text/lineindex.h"
#include "documents/text/textbuffer.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/preview.h"
#include "shell/toolbar.h"
#include "../support/filebytes.h"
#include "../support/modalanswer.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>
#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace quillet;

Q_DECLARE_METATYPE(quillet::Command)

namespace {

// The readout without the count of HTML problems at its end (tst_htmlproblems tests that).
QString withoutProblemCount(const QString &readout)
{
    static const QRegularExpression count(QStringLiteral("    \\d+ problems?$"));
    return QString(readout).remove(count);
}

} // namespace

class TestViewExtras : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gutterNumbersFileLinesNotRows();
    void gutterGivesLongLinePiecesNoNumber();
    void gutterMirrorsRightToLeft();
    void fileLinesFollowEdits();
    void gutterShownBeforeLoadingNumbersLongLines();
    void editingCommandsActOnTheActiveDocument();
    void findAndGoToLineCallTheWindowsSlotsWhenItHasThem();
    void readoutShowsPlaceEncodingAndLineEnd_data();
    void readoutShowsPlaceEncodingAndLineEnd();
    void readoutFollowsTheCaretAndIsEmptyWithoutDocument();
    void zoomStaysWithinBoundsRelativeToTheFontSize();
    void zoomKeysAndWheelZoomOnlyTheActiveDocument();
    void extraKeysReachTheirCommandsFromTheText_data();
    void extraKeysReachTheirCommandsFromTheText();
    void lineNumbersSettingWrittenOnlyOnSwitch();
    void lineNumbersSwitchReportsAFailedWrite();
    void lineNumbersSettingReadAtStart_data();
    void lineNumbersSettingReadAtStart();
    void previewOfSavedDocumentIsItsFile();
    void previewCopyHoldsTheTextInItsEncoding_data();
    void previewCopyHoldsTheTextInItsEncoding();
    void previewCopyOfAnyDocumentGoesToTheProgramsFolder();
    void previewCopyPointsAtTheDocumentsFolder_data();
    void previewCopyPointsAtTheDocumentsFolder();
    void previewCopiesNoRunningProgramHoldsGoAtStart();
    void previewCopiesGoToAPrivateTemporaryFolderWithoutRuntimeFolder();
    void previewCopiesRemovedWhenTheProgramEnds();
    void previewStartsTheBrowserOnTheFile();
    void darkPaletteGivesReadableColours_data();
    void darkPaletteGivesReadableColours();
    void documentColoursFollowAPaletteChange();

private:
    DocumentWindow *load(const QByteArray &bytes, const QString &name = QStringLiteral("page.html"));
    void openWindow();
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<AppState> state_;
    std::unique_ptr<MainWindow> window_;
};

namespace {

// A document window that notes the calls of its find bar's slots.
class FindingWindow : public DocumentWindow {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    void openFindBar() override { calls << QStringLiteral("openFindBar"); }
    void goToLine() override { calls << QStringLiteral("goToLine"); }
};

void setCaret(DocumentWindow *doc, int block, int inBlock)
{
    QTextCursor c(doc->txtEdit->document()->findBlockByNumber(block));
    c.movePosition(QTextCursor::NextCharacter, QTextCursor::MoveAnchor, inBlock);
    doc->txtEdit->setTextCursor(c);
}

QString longLine(int length)
{
    QString s;
    while (s.size() < length)
        s += QStringLiteral("<b>word</b> ");
    return s.left(length);
}

double contrast(const QColor &a, const QColor &b)
{
    const auto lum = [](const QColor &c) {
        const auto ch = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The tag a preview copy of a document in folder begins with (folder holds no character that
// needs encoding).
QByteArray baseTag(const QString &folder)
{
    return "<base href=\"file://" + QFile::encodeName(folder) + "/\">";
}

// The private folder that holds the preview copies in runtime, and its mode.
QString previewFolder(const QString &runtime)
{
    return runtime + QLatin1Char('/') + QLatin1String(PreviewFolderName);
}

QPalette paletteWithBase(const QColor &base, const QColor &text)
{
    QPalette p;
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, text);
    return p;
}

} // namespace

void TestViewExtras::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestViewExtras::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("runtime"))));
    QFile::setPermissions(dir_->filePath(QStringLiteral("runtime")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir_->filePath(QStringLiteral("runtime")).toLocal8Bit());
    qputenv("HOME", dir_->path().toLocal8Bit());
    qunsetenv(BrowserVariable);
    state_ = std::make_unique<AppState>();
    state_->settings.SettingsPath = dir_->filePath(QStringLiteral("quillet.ini"));
}

void TestViewExtras::openWindow()
{
    window_ = std::make_unique<MainWindow>(*state_);
    window_->resize(1200, 700);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void TestViewExtras::cleanup()
{
    window_.reset();
    state_.reset();
    dir_.reset();
    qunsetenv(BrowserVariable);
}

DocumentWindow *TestViewExtras::load(const QByteArray &bytes, const QString &name)
{
    const QString path = dir_->filePath(name);
    if (!testing::writeFileBytes(path, bytes))
        return nullptr;
    if (!window_)
        openWindow();
    DocumentWindow *doc = window_->fileCommands().LoadDocument(path);
    if (doc)
        doc->subWindow()->resize(600, 400);
    QCoreApplication::processEvents();
    return doc;
}

void TestViewExtras::gutterNumbersFileLinesNotRows()
{
    // The second line wraps into many rows, which get no numbers of their own.
    QString words;
    for (int i = 0; i < 120; ++i)
        words += QStringLiteral("word ");
    DocumentWindow *doc = load(("one\n" + words + "\nthree\nfour").toUtf8());
    QVERIFY(doc);
    QVERIFY(!doc->txtEdit->lineNumbersShown());
    QVERIFY(doc->txtEdit->shownLineNumbers().size() == 4); // computed, though not shown
    window_->run(Command::LineNumbers);
    QVERIFY(doc->txtEdit->lineNumbersShown());
    QVERIFY(doc->txtEdit->lineNumberGutter()->isVisible());
    // The text starts right of the gutter.
    QVERIFY(doc->txtEdit->lineNumberGutter()->width() > 0);
    QCOMPARE(doc->txtEdit->viewport()->x(), doc->txtEdit->lineNumberGutter()->geometry().right() + 1);
    const auto numbers = doc->txtEdit->shownLineNumbers();
    QCOMPARE(numbers.size(), 4);
    const int row = doc->txtEdit->fontMetrics().height();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(numbers.at(i).first, i + 1);
    QVERIFY(numbers.at(2).second - numbers.at(1).second > 3 * row);
    QVERIFY(numbers.at(3).second - numbers.at(2).second < 2 * row);
    // The gutter paints.
    const QImage shot = doc->txtEdit->lineNumberGutter()->grab().toImage();
    QVERIFY(!shot.isNull());
}

void TestViewExtras::gutterMirrorsRightToLeft()
{
    DocumentWindow *doc = load("one\ntwo\nthree\n");
    QVERIFY(doc);
    window_->run(Command::LineNumbers);
    HtmlEdit *edit = doc->txtEdit;
    QWidget *gutter = edit->lineNumberGutter();
    const QRect ltr = gutter->geometry();
    // As with -reverse, or an Arabic or Hebrew locale: the gutter stands right of the text,
    // beside the viewport and not under it, and it still shows its numbers.
    edit->setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    QVERIFY(gutter->isVisible());
    QCOMPARE(gutter->width(), ltr.width());
    QCOMPARE(gutter->geometry().left(), edit->viewport()->geometry().right() + 1);
    QVERIFY(!gutter->geometry().intersects(edit->viewport()->geometry()));
    QVERIFY(!gutter->geometry().intersects(edit->verticalScrollBar()->parentWidget()->geometry()));
    QVERIFY2(edit->contentsRect().contains(gutter->geometry()), "the gutter is not cut off");
    // Numbers are painted: the gutter's picture holds the numbers' colour.
    const QImage shot = gutter->grab().toImage();
    const QColor ink = edit->palette().color(QPalette::PlaceholderText);
    const QColor paper = edit->palette().color(QPalette::Window);
    int inked = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 1; x < shot.width() - 1; ++x)
            if (shot.pixelColor(x, y) != paper)
                ++inked;
    QVERIFY2(inked > 10, qPrintable(QStringLiteral("%1 painted pixels, ink %2").arg(inked).arg(ink.name())));
    // Back to left to right: back on the left.
    edit->setLayoutDirection(Qt::LeftToRight);
    QCoreApplication::processEvents();
    QCOMPARE(gutter->geometry(), ltr);
}

void TestViewExtras::gutterGivesLongLinePiecesNoNumber()
{
    // One line of 40000 characters is shown as several blocks; each is part of line 2.
    const QString text = QStringLiteral("first\n") + longLine(40000) + QStringLiteral("\nthird\r\nfourth");
    DocumentWindow *doc = load(text.toUtf8());
    QVERIFY(doc);
    QTextDocument *document = doc->txtEdit->document();
    QVERIFY(document->blockCount() >= 7);
    LineIndex &index = LineIndex::of(document);
    QCOMPARE(index.lineCount(), 4);
    QList<int> lines;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        lines << index.fileLine(b);
    const int pieces = document->blockCount() - 3;
    QList<int> expected{1};
    for (int i = 0; i < pieces; ++i)
        expected << 2;
    expected << 3 << 4;
    QCOMPARE(lines, expected);

    window_->run(Command::LineNumbers);
    auto numbers = doc->txtEdit->shownLineNumbers();
    QVERIFY(numbers.size() >= 2);
    QCOMPARE(numbers.at(0).first, 1);
    QCOMPARE(numbers.at(1).first, 2);
    // Scrolled so that a later piece is at the top: it shows no number, the next line shows 3.
    QScrollBar *bar = doc->txtEdit->verticalScrollBar();
    int value = 0;
    while (value <= bar->maximum() && doc->txtEdit->shownBlocks().first.blockNumber() < 2)
        bar->setValue(++value);
    QVERIFY(doc->txtEdit->shownBlocks().first.blockNumber() >= 2);
    numbers = doc->txtEdit->shownLineNumbers();
    for (const auto &[line, top] : numbers)
        QVERIFY2(line >= 3, qPrintable(QString::number(line)));
    // The readout counts the columns of the whole line: the caret in the third piece.
    setCaret(doc, 3, 5);
    const int before =
        document->findBlockByNumber(1).length() - 1 + document->findBlockByNumber(2).length() - 1;
    QTRY_COMPARE(withoutProblemCount(window_->toolbar()->readout()),
                 QStringLiteral("Ln 2, Col %1    UTF-8    mixed").arg(before + 6));
}

void TestViewExtras::fileLinesFollowEdits()
{
    const QString text = QStringLiteral("a\n") + longLine(20000) + QStringLiteral("\nb");
    DocumentWindow *doc = load(text.toUtf8());
    QVERIFY(doc);
    QTextDocument *document = doc->txtEdit->document();
    LineIndex &index = LineIndex::of(document);
    QCOMPARE(index.lineCount(), 3);
    QCOMPARE(index.fileLine(document->lastBlock()), 3);
    // Typing inside a line keeps the count; a new line in a piece adds one.
    setCaret(doc, 2, 10);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("xyz"));
    QCOMPARE(index.fileLine(document->lastBlock()), 3);
    QTest::keyClick(doc->txtEdit, Qt::Key_Return);
    QCOMPARE(index.lineCount(), 4);
    QCOMPARE(index.fileLine(document->lastBlock()), 4);
    QCOMPARE(index.fileLine(doc->txtEdit->textCursor().block()), 3);
    doc->txtEdit->undo();
    QCOMPARE(index.lineCount(), 3);
    // A new line at the top moves every number down.
    setCaret(doc, 0, 0);
    QTest::keyClick(doc->txtEdit, Qt::Key_Return);
    QCOMPARE(index.fileLine(document->lastBlock()), 4);
    QCOMPARE(index.lineEndName(), QStringLiteral("LF"));
}

void TestViewExtras::gutterShownBeforeLoadingNumbersLongLines()
{
    QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, "[View]\nLine Numbers=1\n"));
    DocumentWindow *doc =
        load((QStringLiteral("one\r\n") + longLine(20000) + QStringLiteral("\r\nthree")).toUtf8());
    QVERIFY(doc);
    QVERIFY(doc->txtEdit->lineNumbersShown());
    QTextDocument *document = doc->txtEdit->document();
    QCOMPARE(document->blockCount(), 5);
    LineIndex &index = LineIndex::of(document);
    QCOMPARE(index.lineCount(), 3);
    QCOMPARE(index.fileLine(document->lastBlock()), 3);
    QCOMPARE(doc->txtEdit->shownLineNumbers().first().first, 1);
    QCOMPARE(doc->txtEdit->shownLineNumbers().at(1).first, 2);
}

void TestViewExtras::editingCommandsActOnTheActiveDocument()
{
    openWindow();
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("abc"));
    QCOMPARE(doc->text(), QStringLiteral("abc"));
    window_->run(Command::Undo);
    QCOMPARE(doc->text(), QString());
    window_->run(Command::Redo);
    QCOMPARE(doc->text(), QStringLiteral("abc"));
}

void TestViewExtras::findAndGoToLineCallTheWindowsSlotsWhenItHasThem()
{
    openWindow();
    auto *finding = new FindingWindow;
    window_->addChildWindow(finding);
    QCOMPARE(activeDocument(*window_), finding);
    window_->run(Command::Find);
    window_->run(Command::GoToLine);
    QCOMPARE(finding->calls, (QStringList{QStringLiteral("openFindBar"), QStringLiteral("goToLine")}));
    // A document window of the program: Find opens its find bar, Go to Line asks for the line.
    window_->run(Command::NewFile);
    auto *doc = activeDocument(*window_);
    QVERIFY(doc && doc != finding);
    window_->run(Command::Find);
    QVERIFY(doc->findBar() && doc->findBar()->isVisible());
    QString asked;
    const testing::ModalAnswer<> answer([&asked](QWidget &modal) {
        asked = modal.windowTitle();
        modal.close();
    });
    window_->run(Command::GoToLine);
    QCOMPARE(asked, QStringLiteral("Go to Line"));
    QCOMPARE(finding->calls.size(), 2);
}

void TestViewExtras::readoutShowsPlaceEncodingAndLineEnd_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("inBlock");
    QTest::addColumn<QString>("readout");
    QTest::newRow("UTF-8, CR LF") << QByteArray("<p>\r\nab\xc3\xa9x\r\n") << 1 << 3
                                  << "Ln 2, Col 4    UTF-8    CR LF";
    QTest::newRow("byte-order mark, LF")
        << QByteArray("\xef\xbb\xbfone\ntwo") << 0 << 0 << "Ln 1, Col 1    UTF-8 BOM    LF";
    QTest::newRow("Windows-1252, CR")
        << QByteArray("caf\xe9\rb\r") << 0 << 4 << "Ln 1, Col 5    Windows-1252    CR";
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc") << 2 << 1 << "Ln 3, Col 2    UTF-8    mixed";
    QTest::newRow("UTF-16LE, CR LF") << QByteArray("\xff\xfe<\0p\0>\0\r\0\n\0\xe9\0", 14) << 1 << 1
                                     << "Ln 2, Col 2    UTF-16LE    CR LF";
    QTest::newRow("UTF-16BE, LF") << QByteArray("\xfe\xff\0a\0\n\0b", 8) << 0 << 0 << "Ln 1, Col 1    UTF-16BE    LF";
    QTest::newRow("broken UTF-16 is Windows-1252")
        << QByteArray("\xff\xfe\0\xdc\r\0\n\0", 8) << 0 << 0 << "Ln 1, Col 1    Windows-1252    mixed";
    QTest::newRow("no line end: the one new lines get")
        << QByteArray("solo") << 0 << 4 << "Ln 1, Col 5    UTF-8    LF";
    QTest::newRow("a character beyond the Basic Multilingual Plane is one column")
        << QByteArray("\xf0\x9f\x98\x80\xf0\x9f\x98\x80" "ab\n") << 0 << 3 << "Ln 1, Col 4    UTF-8    LF";
    QTest::newRow("the last line's missing end does not count")
        << QByteArray("a\r\nb\r\nlast") << 2 << 0 << "Ln 3, Col 1    UTF-8    CR LF";
}

void TestViewExtras::readoutShowsPlaceEncodingAndLineEnd()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, block);
    QFETCH(int, inBlock);
    QFETCH(QString, readout);
    DocumentWindow *doc = load(bytes);
    QVERIFY(doc);
    setCaret(doc, block, inBlock);
    QTRY_COMPARE(withoutProblemCount(window_->toolbar()->readout()), readout);
    QCOMPARE(withoutProblemCount(window_->readoutText()), readout);
}

void TestViewExtras::readoutFollowsTheCaretAndIsEmptyWithoutDocument()
{
    openWindow();
    QCoreApplication::processEvents();
    QCOMPARE(window_->toolbar()->readout(), QString());
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    QTRY_COMPARE(window_->toolbar()->readout(), QStringLiteral("Ln 1, Col 1    UTF-8    LF"));
    QTest::keyClicks(doc->txtEdit, QStringLiteral("abc"));
    QTest::keyClick(doc->txtEdit, Qt::Key_Return);
    QTest::keyClicks(doc->txtEdit, QStringLiteral("de"));
    // Not per key: after the events.
    QTRY_COMPARE(window_->toolbar()->readout(), QStringLiteral("Ln 2, Col 3    UTF-8    LF"));
    DocumentWindow *second = load(QByteArray("x\r\ny"));
    QVERIFY(second);
    QTRY_COMPARE(window_->toolbar()->readout(), QStringLiteral("Ln 1, Col 1    UTF-8    CR LF"));
    window_->mdiArea()->setActiveSubWindow(doc->subWindow());
    QTRY_COMPARE(window_->toolbar()->readout(), QStringLiteral("Ln 2, Col 3    UTF-8    LF"));
    for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
        sub->close();
    QTRY_COMPARE(window_->toolbar()->readout(), QString());
}

void TestViewExtras::zoomStaysWithinBoundsRelativeToTheFontSize()
{
    openWindow();
    state_->display.SizeSetting = QStringLiteral("10");
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    HtmlEdit *edit = doc->txtEdit;
    QCOMPARE(edit->font().pointSizeF(), 10.0);
    QCOMPARE(edit->zoomPercent(), 100);
    edit->zoomBy(1);
    QVERIFY(edit->font().pointSizeF() > 10.0);
    edit->zoomBy(100);
    QCOMPARE(edit->zoomPercent(), HtmlEdit::maxZoomPercent);
    QCOMPARE(edit->font().pointSizeF(), 40.0);
    edit->zoomBy(1);
    QCOMPARE(edit->font().pointSizeF(), 40.0);
    edit->zoomBy(-100);
    QCOMPARE(edit->zoomPercent(), HtmlEdit::minZoomPercent);
    QCOMPARE(edit->font().pointSizeF(), 5.0);
    // The font size setting stays the user's: a new size is zoomed as much.
    state_->display.SizeSetting = QStringLiteral("16");
    ApplyFontSettings(*doc, state_->display);
    QCOMPARE(edit->font().pointSizeF(), 8.0);
    QCOMPARE(edit->baseFont().pointSizeF(), 16.0);
    edit->resetZoom();
    QCOMPARE(edit->font().pointSizeF(), 16.0);
    // Even the smallest size the settings allow stays above nothing.
    state_->display.SizeSetting = QStringLiteral("1");
    ApplyFontSettings(*doc, state_->display);
    edit->zoomBy(-100);
    QVERIFY(edit->font().pointSizeF() >= 1.0);
}

void TestViewExtras::zoomKeysAndWheelZoomOnlyTheActiveDocument()
{
    openWindow();
    state_->display.SizeSetting = QStringLiteral("10");
    window_->run(Command::NewFile);
    DocumentWindow *first = activeDocument(*window_);
    window_->run(Command::NewFile);
    DocumentWindow *second = activeDocument(*window_);
    QVERIFY(first && second && first != second);
    window_->run(Command::ZoomIn);
    window_->run(Command::ZoomIn);
    QVERIFY(second->txtEdit->zoomPercent() > 100);
    QCOMPARE(first->txtEdit->zoomPercent(), 100);
    window_->run(Command::ZoomReset);
    QCOMPARE(second->txtEdit->zoomPercent(), 100);
    window_->run(Command::ZoomOut);
    QVERIFY(second->txtEdit->zoomPercent() < 100);
    window_->run(Command::ZoomReset);
    // Ctrl and the wheel: one notch a step; half notches add up; no Ctrl scrolls.
    QWidget *viewport = second->txtEdit->viewport();
    const auto wheel = [viewport](int delta, Qt::KeyboardModifiers mods) {
        const QPointF at(10, 10);
        QWheelEvent e(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &e);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(second->txtEdit->zoomPercent(), 110);
    wheel(60, Qt::ControlModifier);
    QCOMPARE(second->txtEdit->zoomPercent(), 110);
    wheel(60, Qt::ControlModifier);
    QCOMPARE(second->txtEdit->zoomPercent(), 125);
    wheel(-240, Qt::ControlModifier);
    QCOMPARE(second->txtEdit->zoomPercent(), 100);
    wheel(-120, Qt::NoModifier);
    QCOMPARE(second->txtEdit->zoomPercent(), 100);
    // Nothing is written: zoom is for this run only.
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
}

void TestViewExtras::extraKeysReachTheirCommandsFromTheText_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("percent");
    // As on a layout with an unshifted +; the shifted one is the real-window test's.
    QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << int(Qt::ControlModifier) << 110;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << int(Qt::ControlModifier) << 110;
    QTest::newRow("Ctrl and the keypad's +")
        << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier) << 110;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << int(Qt::ControlModifier) << 90;
    QTest::newRow("Ctrl and the keypad's -")
        << int(Qt::Key_Minus) << int(Qt::ControlModifier | Qt::KeypadModifier) << 90;
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << int(Qt::ControlModifier) << 100;
}

void TestViewExtras::extraKeysReachTheirCommandsFromTheText()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, percent);
    openWindow();
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc);
    window_->activateWindow();
    doc->txtEdit->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(window_.get()));
    if (percent == 100)
        doc->txtEdit->zoomBy(3);
    QTest::keyClick(doc->txtEdit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(doc->txtEdit->zoomPercent(), percent);
    QCOMPARE(doc->text(), QString());
    // Ctrl+Shift+L switches line numbers from the text too.
    QTest::keyClick(doc->txtEdit, Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(doc->txtEdit->lineNumbersShown());
    QCOMPARE(doc->text(), QString());
}

void TestViewExtras::lineNumbersSettingWrittenOnlyOnSwitch()
{
    QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, "[Main]\r\nText Size=12\r\n"));
    openWindow();
    window_->run(Command::NewFile);
    window_->run(Command::NewFile);
    window_->run(Command::ZoomIn);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath), QByteArray("[Main]\r\nText Size=12\r\n"));
    // The button shows pressed while the numbers are on, and says so to screen readers.
    PictureButton *button = window_->toolbar()->button(QStringLiteral("linenumbers"));
    const auto pressed = [button] {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        const bool checked = accessible && accessible->state().checked;
        return button->Picture() == button->pressedPicture() && checked;
    };
    QVERIFY(!pressed());
    window_->run(Command::LineNumbers);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath),
             QByteArray("[Main]\r\nText Size=12\r\n[View]\r\nLine Numbers=1\r\n"));
    QVERIFY(window_->lineNumbersShown());
    QVERIFY(pressed());
    for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
        QVERIFY(documentOf(sub)->txtEdit->lineNumbersShown());
    // A window opened now shows them too.
    window_->run(Command::NewFile);
    QVERIFY(activeDocument(*window_)->txtEdit->lineNumbersShown());
    window_->run(Command::LineNumbers);
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath),
             QByteArray("[Main]\r\nText Size=12\r\n[View]\r\nLine Numbers=0\r\n"));
    for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
        QVERIFY(!documentOf(sub)->txtEdit->lineNumbersShown());
    QVERIFY(!pressed());
    QVERIFY(button->Picture() == button->raisedPicture());
    // Without a document the key does nothing.
    for (QMdiSubWindow *sub : window_->mdiArea()->subWindowList())
        sub->close();
    QCoreApplication::processEvents();
    window_->run(Command::LineNumbers);
    QVERIFY(!window_->lineNumbersShown());
    QCOMPARE(testing::fileBytes(state_->settings.SettingsPath),
             QByteArray("[Main]\r\nText Size=12\r\n[View]\r\nLine Numbers=0\r\n"));
}

void TestViewExtras::lineNumbersSwitchReportsAFailedWrite()
{
    // A settings file in a folder that does not exist cannot be written.
    state_->settings.SettingsPath = dir_->filePath(QStringLiteral("missing/quillet.ini"));
    openWindow();
    window_->run(Command::NewFile);
    QString reported;
    const testing::ModalAnswer<QMessageBox> answer([&reported](QMessageBox &box) {
        reported = box.windowTitle() + QLatin1Char('|') + box.text();
        box.accept();
    });
    window_->run(Command::LineNumbers);
    QCOMPARE(reported, QStringLiteral("HTML Quillet|An error occured while setting options."));
    QCOMPARE(state_->settings.LastWriteResult, 0);
    // The switch holds for this run all the same.
    QVERIFY(activeDocument(*window_)->txtEdit->lineNumbersShown());
    QVERIFY(!QFile::exists(state_->settings.SettingsPath));
}

void TestViewExtras::lineNumbersSettingReadAtStart_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("on") << QByteArray("[view]\nline numbers = 1\n") << true;
    QTest::newRow("off") << QByteArray("[View]\nLine Numbers=0\n") << false;
    QTest::newRow("anything else is off") << QByteArray("[View]\nLine Numbers=yes\n") << false;
}

void TestViewExtras::lineNumbersSettingReadAtStart()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, shown);
    if (!ini.isEmpty())
        QVERIFY(testing::writeFileBytes(state_->settings.SettingsPath, ini));
    openWindow();
    window_->run(Command::NewFile);
    QCOMPARE(activeDocument(*window_)->txtEdit->lineNumbersShown(), shown);
    QCOMPARE(window_->lineNumbersShown(), shown);
    QCOMPARE(QFile::exists(state_->settings.SettingsPath), !ini.isEmpty());
    if (!ini.isEmpty())
        QCOMPARE(testing::fileBytes(state_->settings.SettingsPath), ini);
}

void TestViewExtras::previewOfSavedDocumentIsItsFile()
{
    DocumentWindow *doc = load(QByteArray("<p>saved</p>\r\n"));
    QVERIFY(doc);
    BrowserPreview preview(dir_->filePath(QStringLiteral("runtime")));
    QCOMPARE(preview.fileFor(*doc), std::optional<QString>(dir_->filePath(QStringLiteral("page.html"))));
    QVERIFY(preview.temporaryFiles().isEmpty());
}

void TestViewExtras::previewCopyHoldsTheTextInItsEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("UTF-8 with mixed line ends")
        << QByteArray("<p>\xc3\xa9</p>\r\n<br>\n") << "x" << QByteArray("x<p>\xc3\xa9</p>\r\n<br>\n");
    QTest::newRow("byte-order mark kept")
        << QByteArray("\xef\xbb\xbf<b>") << "y" << QByteArray("\xef\xbb\xbfy<b>");
    QTest::newRow("Windows-1252 stays one byte a character")
        << QByteArray("caf\xe9\r\n") << "\xe2\x82\xac\xe2\x86\x92" << QByteArray("\x80&#8594;caf\xe9\r\n");
    QTest::newRow("UTF-16LE with its mark")
        << QByteArray("\xff\xfe<\0b\0>\0\r\0\n\0", 12) << "z" << QByteArray("\xff\xfez\0<\0b\0>\0\r\0\n\0", 14);
    const QByteArray longOne = longLine(30000).toUtf8();
    QTest::newRow("a long line whole") << longOne + "\nend"
                                       << "z"
                                       << "z" + longOne + "\nend";
}

void TestViewExtras::previewCopyHoldsTheTextInItsEncoding()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(QByteArray, expected);
    DocumentWindow *doc = load(bytes);
    QVERIFY(doc);
    setCaret(doc, 0, 0);
    doc->txtEdit->insertPlainText(typed);
    QVERIFY(doc->txtEdit->document()->isModified());
    const QString runtime = dir_->filePath(QStringLiteral("runtime"));
    BrowserPreview preview(runtime);
    const auto path = preview.fileFor(*doc);
    QVERIFY(path);
    // In the program's own folder in the runtime folder, which only the user may enter; nothing
    // is written beside the document.
    QCOMPARE(QFileInfo(*path).absolutePath(), preview.copyFolder());
    QCOMPARE(QFileInfo(preview.copyFolder()).absolutePath(), previewFolder(runtime));
    QCOMPARE(testing::fileMode(previewFolder(runtime)), 0700);
    QCOMPARE(testing::fileMode(preview.copyFolder()), 0700);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("page.html")});
    QCOMPARE(QFileInfo(*path).fileName(), QStringLiteral("1-page.html"));
    // Its links and images are looked for in the document's folder.
    const QByteArray bom("\xef\xbb\xbf");
    const QByteArray utf16("\xff\xfe");
    const QByteArray base = baseTag(dir_->path());
    QByteArray baseUtf16;
    for (const char c : base)
        baseUtf16 += QByteArray(1, c) + '\0';
    QCOMPARE(testing::fileBytes(*path), expected.startsWith(bom)     ? bom + base + expected.mid(3)
                                        : expected.startsWith(utf16) ? utf16 + baseUtf16 + expected.mid(2)
                                                                     : base + expected);
    // The document itself is as it was: unsaved, its file untouched.
    QCOMPARE(testing::fileBytes(dir_->filePath(QStringLiteral("page.html"))), bytes);
    QVERIFY(doc->txtEdit->document()->isModified());
    // A second preview writes the same copy again.
    doc->txtEdit->insertPlainText(QStringLiteral("!"));
    QCOMPARE(preview.fileFor(*doc), path);
    QCOMPARE(preview.temporaryFiles(), QStringList{*path});
}

void TestViewExtras::previewCopyOfAnyDocumentGoesToTheProgramsFolder()
{
    const QString runtime = dir_->filePath(QStringLiteral("runtime"));
    BrowserPreview preview(runtime);
    // A new document has no folder: its copy has no base.
    openWindow();
    window_->run(Command::NewFile);
    DocumentWindow *untitled = activeDocument(*window_);
    untitled->txtEdit->insertPlainText(QStringLiteral("<h1>new</h1>"));
    auto path = preview.fileFor(*untitled);
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).absolutePath(), preview.copyFolder());
    QCOMPARE(testing::fileBytes(*path), QByteArray("<h1>new</h1>"));
    // A document whose folder has gone.
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("gone"))));
    DocumentWindow *doc = load(QByteArray("<p>"), QStringLiteral("gone/page.html"));
    QVERIFY(doc);
    QVERIFY(QDir(dir_->filePath(QStringLiteral("gone"))).removeRecursively());
    path = preview.fileFor(*doc);
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).absolutePath(), preview.copyFolder());
    QCOMPARE(testing::fileBytes(*path), baseTag(dir_->filePath(QStringLiteral("gone"))) + "<p>");
    // A folder the user may not write.
    QVERIFY(QDir().mkpath(dir_->filePath(QStringLiteral("ro"))));
    DocumentWindow *ro = load(QByteArray("<i>"), QStringLiteral("ro/page.html"));
    QVERIFY(ro);
    ro->txtEdit->insertPlainText(QStringLiteral("-"));
    QFile::setPermissions(dir_->filePath(QStringLiteral("ro")), QFile::ReadOwner | QFile::ExeOwner);
    path = preview.fileFor(*ro);
    QFile::setPermissions(dir_->filePath(QStringLiteral("ro")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(path);
    QCOMPARE(QFileInfo(*path).absolutePath(), preview.copyFolder());
    QCOMPARE(testing::fileBytes(*path), baseTag(dir_->filePath(QStringLiteral("ro"))) + "-<i>");
    QCOMPARE(QDir(dir_->filePath(QStringLiteral("ro"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("page.html")});
    // A name as long as a file system allows.
    const QString longName = QString(250, u'n') + QStringLiteral(".html");
    DocumentWindow *longOne = load(QByteArray("<b>"), longName);
    QVERIFY(longOne);
    longOne->txtEdit->insertPlainText(QStringLiteral("+"));
    path = preview.fileFor(*longOne);
    QVERIFY(path);
    QCOMPARE(testing::fileBytes(*path), baseTag(dir_->path()) + "+<b>");
}

void TestViewExtras::previewCopyPointsAtTheDocumentsFolder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");
    const QString base = QStringLiteral("<base href=\"file:///site/\">");
    QTest::newRow("right after <head>") << "<html><head><title>t</title>"
                                        << "/site"
                                        << "<html><head>" + base + "<title>t</title>";
    QTest::newRow("after a <HEAD> with attributes") << "<HTML>\r\n<HEAD profile=\"x\">\r\n"
                                                    << "/site/"
                                                    << "<HTML>\r\n<HEAD profile=\"x\">" + base + "\r\n";
    QTest::newRow("no head: at the start") << "<p>text</p>"
                                           << "/site" << base + "<p>text</p>";
    QTest::newRow("<header> is no head") << "<header>h</header>"
                                         << "/site" << base + "<header>h</header>";
    QTest::newRow("<basefont> is no base") << "<basefont size=3>"
                                           << "/site" << base + "<basefont size=3>";
    QTest::newRow("a <base> of its own is kept") << "<head><BASE href=\"http://example.org/\">"
                                                 << "/site"
                                                 << "<head><BASE href=\"http://example.org/\">";
    QTest::newRow("a <base> with only a target is its own too") << "<head><base target=_blank></head>"
                                                                << "/site"
                                                                << "<head><base target=_blank></head>";
    QTest::newRow("the folder percent-encoded")
        << "<head>" << QStringLiteral("/my site/a&b \"q\"/\u00fc#%?")
        << "<head><base href=\"file:///my%20site/a%26b%20%22q%22/%C3%BC%23%25%3F/\">";
    QTest::newRow("the root folder") << ""
                                     << "/"
                                     << "<base href=\"file:///\">";
}

void TestViewExtras::previewCopyPointsAtTheDocumentsFolder()
{
    QFETCH(QString, text);
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(withBaseFolder(text, folder), expected);
}

void TestViewExtras::previewCopiesNoRunningProgramHoldsGoAtStart()
{
    // Two programs' folders: one killed (its lock free), one running (its lock held).
    const QString runtime = dir_->filePath(QStringLiteral("runtime"));
    const QString folder = previewFolder(runtime);
    const QString killed = folder + QStringLiteral("/100-dead");
    const QString running = folder + QStringLiteral("/200-alive");
    for (const QString &run : {killed, running}) {
        QVERIFY(QDir().mkpath(run));
        QVERIFY(testing::writeFileBytes(run + QStringLiteral("/lock"), "1\n"));
        QVERIFY(testing::writeFileBytes(run + QStringLiteral("/1-page.html"), "<p>copy</p>"));
    }
    const int held =
        ::open(QFile::encodeName(running + QStringLiteral("/lock")).constData(), O_RDWR | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX | LOCK_NB), 0);
    {
        BrowserPreview preview(runtime);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(QFileInfo::exists(running + QStringLiteral("/1-page.html")));
        // This program holds a folder of its own from the start.
        QVERIFY(!preview.copyFolder().isEmpty());
        QCOMPARE(QFileInfo(preview.copyFolder()).absolutePath(), folder);
        // Another program starting meanwhile leaves it alone.
        BrowserPreview other(runtime);
        QVERIFY(QFileInfo::exists(preview.copyFolder()));
    }
    ::close(held);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("200-alive")});
}

void TestViewExtras::previewCopiesGoToAPrivateTemporaryFolderWithoutRuntimeFolder()
{
    const QStringList runtimesBefore = QDir::temp().entryList({QStringLiteral("runtime-*")}, QDir::Dirs);
    qunsetenv("XDG_RUNTIME_DIR");
    DocumentWindow *doc = load(QByteArray("<p>"));
    QVERIFY(doc);
    doc->txtEdit->insertPlainText(QStringLiteral("a"));
    QString folder;
    // The folders made here go again, Qt's own runtime folder too when it was made for this,
    // once the main window has given up its own folder there.
    QString base;
    const auto tidy = qScopeGuard([&] {
        if (base.isEmpty())
            return;
        window_.reset();
        QDir().rmdir(base);
        const QString runtime = QFileInfo(base).absolutePath();
        if (!runtimesBefore.contains(QFileInfo(runtime).fileName()))
            QDir().rmdir(runtime);
    });
    {
        BrowserPreview preview;
        const auto path = preview.fileFor(*doc);
        QVERIFY(path);
        folder = preview.copyFolder();
        QCOMPARE(QFileInfo(*path).absolutePath(), folder);
        // Qt's own private folder in the temporary folder, the user's alone.
        base = QFileInfo(folder).absolutePath();
        QCOMPARE(QFileInfo(base).fileName(), QLatin1String(PreviewFolderName));
        QVERIFY(QFileInfo(base).absolutePath().startsWith(QDir::tempPath() + QLatin1Char('/')));
        for (const QString &dir : {QFileInfo(base).absolutePath(), base, folder})
            QCOMPARE(testing::fileMode(dir), 0700);
        QCOMPARE(testing::fileBytes(*path), baseTag(dir_->path()) + "a<p>");
    }
    QVERIFY(!QFileInfo::exists(folder));
}

void TestViewExtras::previewCopiesRemovedWhenTheProgramEnds()
{
    DocumentWindow *doc = load(QByteArray("<p>"));
    QVERIFY(doc);
    doc->txtEdit->insertPlainText(QStringLiteral("a"));
    window_->run(Command::NewFile);
    activeDocument(*window_)->txtEdit->insertPlainText(QStringLiteral("b"));
    // The stand-in browser does nothing; the copies are written all the same.
    qputenv(BrowserVariable, "true");
    window_->run(Command::PreviewInBrowser);
    window_->mdiArea()->setActiveSubWindow(doc->subWindow());
    window_->run(Command::PreviewInBrowser);
    const QStringList copies = window_->preview().temporaryFiles();
    QCOMPARE(copies.size(), 2);
    for (const QString &copy : copies)
        QVERIFY(QFile::exists(copy));
    window_.reset();
    for (const QString &copy : copies)
        QVERIFY2(!QFile::exists(copy), qPrintable(copy));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("page.html")});
    QVERIFY(QDir(previewFolder(dir_->filePath(QStringLiteral("runtime")))).isEmpty());
}

void TestViewExtras::previewStartsTheBrowserOnTheFile()
{
    // A stand-in browser that records its arguments.
    const QString record = dir_->filePath(QStringLiteral("argv"));
    const QString browser = dir_->filePath(QStringLiteral("browser.sh"));
    QVERIFY(testing::writeFileBytes(
        browser,
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part'\nmv '%1.part' '%1'\n")
            .arg(record)
            .toUtf8(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv(BrowserVariable, browser.toLocal8Bit());
    DocumentWindow *doc = load(QByteArray("<p>it's me</p>"), QStringLiteral("a page; $(x).html"));
    QVERIFY(doc);
    window_->run(Command::PreviewInBrowser);
    QTRY_VERIFY(QFile::exists(record));
    QCOMPARE(testing::fileBytes(record), dir_->filePath(QStringLiteral("a page; $(x).html")).toUtf8() + "\n");
}

void TestViewExtras::darkPaletteGivesReadableColours_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(0x23, 0x26, 0x29) << QColor(0xEF, 0xF0, 0xF1);
    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    QTest::newRow("light grey") << QColor(0xEF, 0xF0, 0xF1) << QColor(Qt::black);
}

void TestViewExtras::darkPaletteGivesReadableColours()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    const HtmlHighlighter::Colours c = HtmlHighlighter::coloursFor(paletteWithBase(base, text));
    for (const QColor &colour : {c.tag, c.attribute, c.value, c.comment, c.entity})
        QVERIFY2(
            contrast(colour, base) >= 3.0,
            qPrintable(
                QStringLiteral("%1 on %2: %3").arg(colour.name(), base.name()).arg(contrast(colour, base))));
    // The light theme keeps the colours it always had.
    if (base == QColor(Qt::white))
        QCOMPARE(c.tag, QColor(0x00, 0x00, 0xA0));
}

void TestViewExtras::documentColoursFollowAPaletteChange()
{
    openWindow();
    window_->run(Command::NewFile);
    DocumentWindow *doc = activeDocument(*window_);
    QVERIFY(doc && doc->highlighter());
    const QPalette dark = paletteWithBase(QColor(0x20, 0x20, 0x20), QColor(0xF0, 0xF0, 0xF0));
    doc->setPalette(dark);
    QCoreApplication::processEvents();
    QCOMPARE(doc->highlighter()->colours().tag, HtmlHighlighter::coloursFor(dark).tag);
    doc->setText(QStringLiteral("<b class=\"x\">&amp;</b>"));
    QCOMPARE(doc->highlighter()->colours().value, HtmlHighlighter::coloursFor(dark).value);
    // The shown line is painted in the dark set.
    doc->txtEdit->viewport()->grab();
    const QTextBlock block = doc->txtEdit->document()->begin();
    bool found = false;
    for (const QTextLayout::FormatRange &r : block.layout()->formats())
        found = found || r.format.foreground().color() == HtmlHighlighter::coloursFor(dark).tag;
    QVERIFY(found);
}

QTEST_MAIN(TestViewExtras)
#include "tst_viewextras.moc"
