/*
 * Drives the special-characters window through simulated mouse clicks and checks three views of
 * one selection: the cell number, the two text fields and the red mark in the drawn surface. Each
 * test builds its own window, so no selection carries over from one to the next. Tests wait for
 * the window to be painted before they click, because a form paint puts the selection back on cell
 * 1 and a late one would undo the click. Copies are read back from a scripted clipboard.
 */
#include "colours/Special.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using colours::Tfo7Special;
using testing::control;

namespace {

// The top byte is the alpha: QImage::pixel returns FF there for an opaque pixel, so 0x00FF0000
// would never match.
constexpr QRgb Red = 0xFFFF0000;

// Whether the one-pixel mark round a cell is drawn in red.
bool marked(const QImage &surface, int cell)
{
    const QPoint at = Tfo7Special::cellOrigin(cell);
    // Samples the left, right and bottom edges. The side samples are 19 pixels apart, as fits a
    // cell 20 pixels wide, and all three must be red.
    return surface.pixel(at.x() - 5, at.y() + 10) == Red &&
           surface.pixel(at.x() + 14, at.y() + 10) == Red &&
           surface.pixel(at.x() + 4, at.y() + 20) == Red;
}

} // namespace

class TestSpecial : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void freshWindow();
    void clicks_data();
    void clicks();
    void mapIsDrawn();
    void copyButtons();
    void repaintGoesBackToTheFirstCell();
};

void TestSpecial::freshWindow()
{
    Tfo7Special window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Special characters map"));
    QCOMPARE(window.size(), QSize(292, 343));
    QCOMPARE(window.pos(), QPoint(193, 75));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(testing::showPainted(window));
    QCOMPARE(control<QLineEdit>(window, "ed7Decimal")->text(), QStringLiteral("&#32;"));
    QCOMPARE(control<QLineEdit>(window, "ed7Name")->text(), QString());
    QVERIFY(marked(window.surfaceImage(), 1));
}

void TestSpecial::clicks_data()
{
    // The points fit 8 columns and 16 rows of 20-pixel cells starting at (116, 10), numbered from
    // 1 along each row. Cell 0 stands for a click that misses the map.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::newRow("exclamation") << QPoint(150, 15) << 2 << "&#33;"
                                 << "";
    QTest::newRow("quote") << QPoint(170, 15) << 3 << "&#34;"
                           << "&quot;";
    QTest::newRow("y umlaut") << QPoint(260, 325) << 128 << "&#255;"
                              << "&yuml;";
    // Column (260 - 116) / 20 = 7 and row (75 - 10) / 20 = 3 give cell 3 * 8 + 7 + 1 = 32. Its
    // code is 125, not 32 + 31 = 63, so codes do not simply follow the cell number.
    QTest::newRow("right brace") << QPoint(260, 75) << 32 << "&#125;"
                                 << "";
    // The corner rows hit the outermost pixels that still select; x = 115, in the last row, is one
    // pixel too far left.
    QTest::newRow("top-left corner") << QPoint(116, 10) << 1 << "&#32;"
                                     << "";
    QTest::newRow("bottom-right corner") << QPoint(275, 329) << 128 << "&#255;"
                                         << "&yuml;";
    QTest::newRow("right of the map") << QPoint(280, 15) << 0 << ""
                                      << "";
    QTest::newRow("below the map") << QPoint(150, 332) << 0 << ""
                                   << "";
    QTest::newRow("left of the map") << QPoint(115, 15) << 0 << ""
                                     << "";
}

void TestSpecial::clicks()
{
    QFETCH(QPoint, at);
    QFETCH(int, cell);
    QFETCH(QString, value);
    QFETCH(QString, name);
    Tfo7Special window;
    QVERIFY(testing::showPainted(window));
    // Cell 1 is the fresh selection, so starting on 2 tells a click that changes nothing from one
    // that resets.
    QTest::mouseClick(window.client(), Qt::RightButton, {}, QPoint(150, 15)); // start on cell 2
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, at);
    const int expected = cell == 0 ? 2 : cell;
    QCOMPARE(window.selectedCell(), expected);
    if (cell != 0) {
        QCOMPARE(control<QLineEdit>(window, "ed7Decimal")->text(), value);
        QCOMPARE(control<QLineEdit>(window, "ed7Name")->text(), name);
    }
    const QImage surface = window.surfaceImage();
    QVERIFY(marked(surface, expected));
    // Checks that the old mark is gone, on the cells the data rows use.
    for (int other : {1, 2, 3, 32, 128})
        if (other != expected)
            QVERIFY2(!marked(surface, other), qPrintable(QString::number(other)));
}

void TestSpecial::mapIsDrawn()
{
    Tfo7Special window;
    QVERIFY(testing::showPainted(window));
    const QImage surface = window.surfaceImage();
    // The black frame, two pixels wide, round the map.
    QCOMPARE(surface.pixel(200, 7), qRgb(0, 0, 0));
    QCOMPARE(surface.pixel(278, 200), qRgb(0, 0, 0));
    QCOMPARE(surface.pixel(200, 333), qRgb(0, 0, 0));
    QCOMPARE(surface.pixel(113, 200), qRgb(0, 0, 0));
    // Each character sits in a white box with black ink: look at "&" (cell 7).
    const QPoint amp = Tfo7Special::cellOrigin(7);
    // The box sampled is 9 by 13, 117 pixels. Blended greys count as neither colour, hence the low
    // thresholds.
    int white = 0, black = 0;
    for (int y = amp.y() + 1; y < amp.y() + 14; ++y)
        for (int x = amp.x(); x < amp.x() + 9; ++x) {
            const QRgb p = surface.pixel(x, y);
            white += p == qRgb(255, 255, 255);
            black += p == qRgb(0, 0, 0);
        }
    QVERIFY(white > 10);
    QVERIFY(black > 10);
    // Between the cells the window colour shows.
    QCOMPARE(surface.pixel(20, 300), platform::toQRgb(platform::FormColour));
}

void TestSpecial::copyButtons()
{
    // Declared before the window, so it is destroyed after it.
    testing::ScriptedPlatform platform;
    Tfo7Special window;
    QVERIFY(testing::showPainted(window));
    QTest::mouseClick(control<QToolButton>(window, "BitBtn2"),
                      Qt::LeftButton); // the space has no name
    // Counts copies, since an empty text alone could not show that nothing was copied.
    QCOMPARE(platform.clipboard.textCopies, 0);
    QTest::mouseClick(control<QToolButton>(window, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("&#32;"));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(170, 15));
    QTest::mouseClick(control<QToolButton>(window, "BitBtn2"), Qt::LeftButton);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("&quot;"));
    // Copying also leaves the field's text selected.
    QCOMPARE(control<QLineEdit>(window, "ed7Name")->selectedText(), QStringLiteral("&quot;"));
    QTest::mouseClick(control<QToolButton>(window, "BitBtn1"), Qt::LeftButton);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("&#34;"));
    QCOMPARE(control<QLineEdit>(window, "ed7Decimal")->selectedText(), QStringLiteral("&#34;"));
}

void TestSpecial::repaintGoesBackToTheFirstCell()
{
    Tfo7Special window;
    QVERIFY(testing::showPainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(260, 325));
    QCOMPARE(window.selectedCell(), 128);
    // Read before Invalidate, so that the wait ends only on a paint that came after it.
    const int paints = window.formPaintCount();
    window.Invalidate();
    QTRY_VERIFY(window.formPaintCount() > paints);
    QCOMPARE(window.selectedCell(), 1);
    QCOMPARE(control<QLineEdit>(window, "ed7Decimal")->text(), QStringLiteral("&#32;"));
    QVERIFY(marked(window.surfaceImage(), 1));
    QVERIFY(!marked(window.surfaceImage(), 128));
}

QTEST_MAIN(TestSpecial)
#include "tst_special.moc"
