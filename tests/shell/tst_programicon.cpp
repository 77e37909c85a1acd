// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The HTML Quillet developers
// The program icon: the word TEXT cell for cell at 32 pixels with white around it, the small
// design without the word, whole-pixel edges at every size, the SVG the same picture, and the
// pictures of the About box and the window icon drawn for the screen's pixel ratio. Run once
// at scale 1 and once with QT_SCALE_FACTOR=2.
#include "shell/aboutbox.h"
#include "shell/appstate.h"
#include "shell/mainwindow.h"
#include "shell/programicon.h"
#include "../support/filebytes.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace quillet;

namespace {

// TEXT as the 32 x 32 icon draws it, from cell (5, 9): '#' black, '.' white.
const char *const Word[] = {
    "#####.####.#...#.#####", "..#...#....#...#...#..", "..#...#.....#.#....#..", "..#...###....#.....#..",
    "..#...#.....#.#....#..", "..#...#....#...#...#..", "..#...####.#...#...#..",
};

QImage pixels(const QPixmap &pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    image.setDevicePixelRatio(1);
    return image;
}

QImage drawn(int size)
{
    return pixels(programIconPixmap(size));
}

bool inPalette(QRgb c)
{
    static const QList<QRgb> palette = {
        0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
        0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};
    return qAlpha(c) == 0 || palette.contains(c);
}

} // namespace

class TestProgramIcon : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void wordIsDrawnCellForCellAt32();
    void wordHasWhiteAroundIt();
    void smallDesignDropsTheWord();
    void everySizeHasWholePixelsInSixteenColours_data();
    void everySizeHasWholePixelsInSixteenColours();
    void ratioDrawsMorePixels();
    void iconDrawsEveryAskedSize();
    void svgIsTheSamePicture_data();
    void svgIsTheSamePicture();
    void aboutBoxAndWindowIconFollowThePixelRatio();
};

void TestProgramIcon::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestProgramIcon::wordIsDrawnCellForCellAt32()
{
    const QImage icon = drawn(32);
    for (int row = 0; row < 7; ++row)
        for (int col = 0; Word[row][col]; ++col) {
            const QRgb want = Word[row][col] == '#' ? 0xFF000000 : 0xFFFFFFFF;
            QVERIFY2(icon.pixel(5 + col, 9 + row) == want,
                     qPrintable(QStringLiteral("cell %1,%2").arg(5 + col).arg(9 + row)));
        }
}

void TestProgramIcon::wordHasWhiteAroundIt()
{
    // One white cell at least between the word and the page's edge, its fold and the lines.
    const QImage icon = drawn(32);
    for (int y = 8; y <= 16; ++y)
        for (int x : {3, 4, 27, 28})
            QCOMPARE(icon.pixel(x, y), QRgb(0xFFFFFFFF));
    for (int x = 3; x <= 28; ++x) {
        QCOMPARE(icon.pixel(x, 8), QRgb(0xFFFFFFFF));
        QCOMPARE(icon.pixel(x, 16), QRgb(0xFFFFFFFF));
    }
    // The page's edge and the fold are black where they pass the word.
    QCOMPARE(icon.pixel(2, 12), QRgb(0xFF000000));
    QCOMPARE(icon.pixel(29, 12), QRgb(0xFF000000));
    QCOMPARE(icon.pixel(25, 7), QRgb(0xFF000000));
}

void TestProgramIcon::smallDesignDropsTheWord()
{
    const QImage icon = drawn(16);
    // A black heading bar of whole cells, then coloured lines, on white.
    for (int y = 3; y <= 4; ++y)
        for (int x = 3; x <= 8; ++x)
            QCOMPARE(icon.pixel(x, y), QRgb(0xFF000000));
    QCOMPARE(icon.pixel(3, 7), QRgb(0xFFFF0000));
    QCOMPARE(icon.pixel(3, 9), QRgb(0xFF0000FF));
    QCOMPARE(icon.pixel(3, 11), QRgb(0xFF008000));
    QCOMPARE(icon.pixel(3, 13), QRgb(0xFFFF00FF));
    // No other black inside the page.
    int black = 0;
    for (int y = 1; y <= 14; ++y)
        for (int x = 2; x <= 9; ++x)
            black += icon.pixel(x, y) == 0xFF000000;
    QCOMPARE(black, 12);
    QVERIFY(drawn(16) != drawn(32).scaled(16, 16));
}

void TestProgramIcon::everySizeHasWholePixelsInSixteenColours_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d", size) << size;
}

void TestProgramIcon::everySizeHasWholePixelsInSixteenColours()
{
    // Every pixel is a colour of the palette or clear (above 64 pixels, but for the smoothed
    // diagonal of the fold): no edge falls between pixels, so nothing is blurred.
    QFETCH(int, size);
    const QImage icon = drawn(size);
    QCOMPARE(icon.size(), QSize(size, size));
    const bool small = size < ProgramIconWordSize;
    const int foldLeft = size > 64 ? size * (small ? 9 : 22) / (small ? 16 : 32) : size;
    const int foldBottom = size * (small ? 6 : 9) / (small ? 16 : 32);
    int off = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!(x >= foldLeft && y <= foldBottom) && !inPalette(icon.pixel(x, y))) {
                qWarning("off the palette at %d,%d: %08x", x, y, icon.pixel(x, y));
                ++off;
            }
    QCOMPARE(off, 0);
}

void TestProgramIcon::ratioDrawsMorePixels()
{
    const QPixmap twice = programIconPixmap(32, 2.0);
    QCOMPARE(twice.size(), QSize(64, 64));
    QCOMPARE(twice.devicePixelRatio(), 2.0);
    QCOMPARE(pixels(twice), drawn(64));
    const QPixmap half = programIconPixmap(16, 1.5);
    QCOMPARE(half.size(), QSize(24, 24));
}

void TestProgramIcon::iconDrawsEveryAskedSize()
{
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
    for (int size : {16, 20, 32, 40, 48}) {
        const QPixmap p = icon.pixmap(QSize(size, size), 1.0);
        QCOMPARE(p.size(), QSize(size, size));
        QCOMPARE(pixels(p), drawn(size));
        const QPixmap sharp = icon.pixmap(QSize(size, size), 2.0);
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        QCOMPARE(pixels(sharp), drawn(2 * size));
    }
}

void TestProgramIcon::svgIsTheSamePicture_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32") << 32;
    QTest::newRow("256") << 256;
}

void TestProgramIcon::svgIsTheSamePicture()
{
    // Drawn by the desktop's own SVG renderer, the file is the large design pixel for pixel,
    // but for the smoothing along the fold's diagonal.
    QFETCH(int, size);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString svg = dir.filePath(QStringLiteral("quillet.svg"));
    const QString png = dir.filePath(QStringLiteral("quillet.png"));
    QVERIFY(testing::writeFileBytes(svg, programIconSvg().toUtf8()));
    QProcess render;
    render.start(QStringLiteral("rsvg-convert"),
                 {QStringLiteral("-w"), QString::number(size), QStringLiteral("-h"), QString::number(size),
                  QStringLiteral("-o"), png, svg});
    QVERIFY2(render.waitForFinished(10000) && render.exitCode() == 0,
             qPrintable(QStringLiteral("rsvg-convert (librsvg2-bin): ") + render.errorString() +
                        QString::fromLocal8Bit(render.readAllStandardError())));
    const QImage fromSvg = QImage(png).convertToFormat(QImage::Format_ARGB32);
    const QImage ours = drawn(size);
    QCOMPARE(fromSvg.size(), ours.size());
    int differ = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb a = fromSvg.pixel(x, y), b = ours.pixel(x, y);
            const int d = qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b)) +
                          qAbs(qAlpha(a) - qAlpha(b));
            differ += d > 96;
        }
    // The diagonal is about 6 / 32 of the side long and a cell wide.
    QVERIFY2(differ <= size * size / 100 + 8, qPrintable(QString::number(differ)));
}

void TestProgramIcon::aboutBoxAndWindowIconFollowThePixelRatio()
{
    QTemporaryDir dir;
    AppState state;
    state.programDir = dir.path();
    state.settings.SettingsPath = dir.filePath(QStringLiteral("quillet.ini"));
    state.AboutMode = 2;
    const qreal ratio = qApp->devicePixelRatio();
    AboutBox box(state);
    for (QLabel *image : box.icons) {
        const QPixmap p = image->pixmap();
        QCOMPARE(p.devicePixelRatio(), ratio);
        QCOMPARE(p.width(), qRound(image->width() * ratio));
        QCOMPARE(pixels(p), drawn(p.width()));
    }
    MainWindow main(state);
    const QPixmap windowIcon = main.windowIcon().pixmap(QSize(32, 32), ratio);
    QCOMPARE(windowIcon.width(), qRound(32 * ratio));
    QCOMPARE(pixels(windowIcon), drawn(qRound(32 * ratio)));
}

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
