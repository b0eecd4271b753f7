/*
 * Checks the calculations behind a screen magnifier as plain functions, with no window: where the
 * captured square lies, which screen a point belongs to, the hex text of the centre pixel, the
 * enlarged picture and the colours of a hue strip. Each test is a table of inputs and expected
 * results, read row by row by the function of the same name. The picture tests share one synthetic
 * 11 x 11 block whose pixels can be told apart.
 */
#include "colours/magnifier.h"

#include <QTest>

using platform::ColourValue;
using platform::rgbValue;

namespace {

// Every pixel of the block a different colour, so a pixel out of place shows.
QImage numberedBlock()
{
    // Red runs from 10 to 20 and green from 100 to 110, so pixel (3, 7) is (13, 107, 200). No
    // pixel is black, which keeps the cross drawn by magnify distinguishable from the block.
    QImage block(colours::CaptureSize, colours::CaptureSize, QImage::Format_RGB32);
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x)
            block.setPixel(x, y, qRgb(10 + x, 100 + y, 200));
    return block;
}

} // namespace

class TestMagnifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captureSquare_data();
    void captureSquare();
    void screenHolding_data();
    void screenHolding();
    void pickedHex_data();
    void pickedHex();
    void magnify_data();
    void magnify();
    void hueStrip_data();
    void hueStrip();
    void hueStripLength_data();
    void hueStripLength();
};

void TestMagnifier::captureSquare_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("topLeft");
    // QRect's right and bottom are inclusive, here 1279 and 1023. The square starts 5 pixels
    // before the pointer, and its last allowed start is 1279 - 10 = 1269 across and 1023 - 10 =
    // 1013 down.
    const QRect s(0, 0, 1280, 1024);
    QTest::newRow("inside") << s << QPoint(640, 500) << QPoint(635, 495);
    QTest::newRow("top left corner") << s << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("near top left") << s << QPoint(4, 3) << QPoint(0, 0);
    // 5 - 5 = 0, so the square touches the corner without being moved. One pixel nearer the edge,
    // clamping begins.
    QTest::newRow("first unpushed") << s << QPoint(5, 5) << QPoint(0, 0);
    QTest::newRow("top right corner") << s << QPoint(1279, 0) << QPoint(1269, 0);
    QTest::newRow("bottom left corner") << s << QPoint(0, 1023) << QPoint(0, 1013);
    QTest::newRow("bottom right corner") << s << QPoint(1279, 1023) << QPoint(1269, 1013);
    // 1274 - 5 = 1269 and 1018 - 5 = 1013 are just the last allowed starts, so the pointer is
    // still at the centre.
    QTest::newRow("last unpushed") << s << QPoint(1274, 1018) << QPoint(1269, 1013);
    QTest::newRow("top edge") << s << QPoint(300, 2) << QPoint(295, 0);
    QTest::newRow("left edge") << s << QPoint(1, 400) << QPoint(0, 395);
    QTest::newRow("right edge") << s << QPoint(1277, 400) << QPoint(1269, 395);
    QTest::newRow("bottom edge") << s << QPoint(300, 1021) << QPoint(295, 1013);
    // The start would be (-45, 1995). Each axis is clamped separately, which gives (0, 1013).
    QTest::newRow("pointer beyond the screen") << s << QPoint(-40, 2000) << QPoint(0, 1013);
    // A screen left of and above the main one.
    const QRect n(-1920, -200, 1920, 1080);
    QTest::newRow("negative: top left") << n << QPoint(-1920, -200) << QPoint(-1920, -200);
    // The inclusive right edge is -1 and the bottom is -200 + 1080 - 1 = 879, so the last start is
    // (-11, 869). Clamping to 0 in place of the screen's own left and top would fail these rows.
    QTest::newRow("negative: bottom right") << n << QPoint(-1, 879) << QPoint(-11, 869);
    QTest::newRow("negative: inside") << n << QPoint(-1000, -3) << QPoint(-1005, -8);
    QTest::newRow("negative: left edge") << n << QPoint(-1917, 0) << QPoint(-1920, -5);
}

void TestMagnifier::captureSquare()
{
    QFETCH(QRect, screen);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, topLeft);
    QCOMPARE(colours::captureSquare(pointer, screen), QRect(topLeft, QSize(11, 11)));
}

void TestMagnifier::screenHolding_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("screen"); // index into the layout below, -1 for none
    // Left screen above the main one's top, main screen at 0, 0, a smaller
    // one at the right aligned with the main one's top: a gap below it.
    QTest::newRow("main") << QPoint(100, 100) << 1;
    QTest::newRow("left, negative") << QPoint(-5, -150) << 0;
    QTest::newRow("first pixel of the right one") << QPoint(1280, 0) << 2;
    QTest::newRow("last pixel of the main one") << QPoint(1279, 1023) << 1;
    // No screen contains this point. It lies 301 pixels below the right screen's last row, 599,
    // and 421 pixels right of the main screen's last column, 1279, so the nearer right screen is
    // expected.
    QTest::newRow("gap below the right one") << QPoint(1700, 900) << 2;
}

void TestMagnifier::screenHolding()
{
    QFETCH(QPoint, point);
    QFETCH(int, screen);
    const QList<QRect> screens{QRect(-1920, -200, 1920, 1080), QRect(0, 0, 1280, 1024),
                               QRect(1280, 0, 800, 600)};
    // The index passed to at() must lie in the list, 0 to 2, as it does in each row of the table.
    QCOMPARE(colours::screenHolding(screens, point), screens.at(screen));
    // With no screens at all the result is an empty rectangle, which a caller can test for.
    QVERIFY(colours::screenHolding({}, point).isEmpty());
}

void TestMagnifier::pickedHex_data()
{
    QTest::addColumn<QRgb>("centre");
    QTest::addColumn<QString>("hex");
    // The digits 0A and 0F would lose their leading zero without padding, and the text would no
    // longer be six characters long.
    QTest::newRow("upper case, two digits each") << qRgb(0x0A, 0xBC, 0x0F) << "0ABC0F";
    QTest::newRow("black") << qRgb(0, 0, 0) << "000000";
    QTest::newRow("red first") << qRgb(255, 0, 1) << "FF0001";
}

void TestMagnifier::pickedHex()
{
    QFETCH(QRgb, centre);
    QFETCH(QString, hex);
    QImage block = numberedBlock();
    // (5, 5) is the centre of the 11 x 11 block. The neighbours keep their numbered colours, so
    // reading (4, 5) by mistake would give 0E69C8.
    block.setPixel(5, 5, centre);
    QCOMPARE(colours::pickedHex(block), hex);
}

void TestMagnifier::magnify_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("source"); // block pixel shown there; (-1, -1) for the black cross
    // Each block pixel becomes a 5 x 5 square, so away from the cross the source is the position
    // divided by 5, rounded down: (3, 51) shows (0, 10).
    QTest::newRow("first pixel") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("end of first square") << QPoint(4, 4) << QPoint(0, 0);
    QTest::newRow("start of second square") << QPoint(5, 0) << QPoint(1, 0);
    QTest::newRow("last pixel") << QPoint(54, 54) << QPoint(10, 10);
    QTest::newRow("row order") << QPoint(3, 51) << QPoint(0, 10);
    // The arms run from 23 to 31 through 27, the middle of the 55 pixels. The rows at 22 and 32
    // lie one pixel past the ends and must show the block again.
    QTest::newRow("cross centre") << QPoint(27, 27) << QPoint(-1, -1);
    QTest::newRow("cross top") << QPoint(27, 23) << QPoint(-1, -1);
    QTest::newRow("cross bottom") << QPoint(27, 31) << QPoint(-1, -1);
    QTest::newRow("cross left") << QPoint(23, 27) << QPoint(-1, -1);
    QTest::newRow("cross right") << QPoint(31, 27) << QPoint(-1, -1);
    QTest::newRow("above the cross") << QPoint(27, 22) << QPoint(5, 4);
    QTest::newRow("below the cross") << QPoint(27, 32) << QPoint(5, 6);
    QTest::newRow("left of the cross") << QPoint(22, 27) << QPoint(4, 5);
    QTest::newRow("right of the cross") << QPoint(32, 27) << QPoint(6, 5);
    // This point lies in the centre square, 25 to 29, yet beside both arms, so the picked colour
    // stays visible round the cross.
    QTest::newRow("centre square off the cross") << QPoint(26, 26) << QPoint(5, 5);
}

void TestMagnifier::magnify()
{
    QFETCH(QPoint, at);
    QFETCH(QPoint, source);
    const QImage block = numberedBlock();
    const QImage magnified = colours::magnify(block);
    QCOMPARE(magnified.size(), QSize(55, 55));
    // A negative source marks a point on the cross, and block.pixel must not be called with it.
    const QRgb expected = source.x() < 0 ? qRgb(0, 0, 0) : block.pixel(source);
    QCOMPARE(magnified.pixel(at), expected);
}

void TestMagnifier::hueStrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("x");
    QTest::addColumn<ColourValue>("colour");
    // The designed strip: n = 35, h = 0, o = 35, s = 7.
    QTest::newRow("210: red start") << 210 << 0 << rgbValue(255, 0, 0);
    // Inside a segment a rising component is o + s * position, capped at 255: 35 + 7 = 42 here, 35
    // + 7 * 31 = 252 at bar 31, and 259 cut to 255 at bar 32. The first bar is an exception and
    // stays pure red.
    QTest::newRow("210: green 42") << 210 << 1 << rgbValue(255, 42, 0);
    QTest::newRow("210: green 49") << 210 << 2 << rgbValue(255, 49, 0);
    QTest::newRow("210: green 252") << 210 << 31 << rgbValue(255, 252, 0);
    QTest::newRow("210: green capped") << 210 << 32 << rgbValue(255, 255, 0);
    QTest::newRow("210: yellow") << 210 << 35 << rgbValue(255, 255, 0);
    QTest::newRow("210: red falling") << 210 << 36 << rgbValue(248, 255, 0);
    // Bar 69 is the last of segment 2, at position 34. Counting down by 7 would leave 255 - 238 =
    // 17, so the pure green expected here shows that the segment's end is set to 0 outright.
    QTest::newRow("210: green") << 210 << 69 << rgbValue(0, 255, 0);
    QTest::newRow("210: blue starts at 35") << 210 << 70 << rgbValue(0, 255, 35);
    QTest::newRow("210: cyan") << 210 << 104 << rgbValue(0, 255, 255);
    QTest::newRow("210: green falling") << 210 << 106 << rgbValue(0, 248, 255);
    QTest::newRow("210: blue") << 210 << 139 << rgbValue(0, 0, 255);
    QTest::newRow("210: red rising") << 210 << 141 << rgbValue(42, 0, 255);
    QTest::newRow("210: magenta") << 210 << 174 << rgbValue(255, 0, 255);
    QTest::newRow("210: blue falling") << 210 << 176 << rgbValue(255, 0, 248);
    QTest::newRow("210: red end") << 210 << 209 << rgbValue(255, 0, 0);
    // n = 16, h = 4, o = 12, s = 15: h is added where a component falls.
    QTest::newRow("100: green 29") << 100 << 1 << rgbValue(255, 29, 0);
    QTest::newRow("100: red capped") << 100 << 16 << rgbValue(255, 255, 0);
    // Position 1 of the second segment: 255 - 15 + 4 = 244.
    QTest::newRow("100: red 244") << 100 << 17 << rgbValue(244, 255, 0);
    QTest::newRow("100: blue 12") << 100 << 32 << rgbValue(0, 255, 12);
    QTest::newRow("100: end of segment 6") << 100 << 95 << rgbValue(255, 0, 0);
    // Six segments of 16 fill bars 0 to 95. The remaining four bars are red, like the end of the
    // strip.
    QTest::newRow("100: left over, red") << 100 << 99 << rgbValue(255, 0, 0);
    // n = 2: the exceptions alone make segment 1.
    QTest::newRow("12: green 255 at n - 1") << 12 << 1 << rgbValue(255, 255, 0);
    // n = 2, h = 5, o = -3: a rising component would start below 0.
    QTest::newRow("17: never below 0") << 17 << 4 << rgbValue(0, 255, 0);
}

void TestMagnifier::hueStrip()
{
    QFETCH(int, width);
    QFETCH(int, x);
    QFETCH(ColourValue, colour);
    const std::vector<ColourValue> bars = colours::hueStripColours(width);
    // A failed QVERIFY returns from the function, so a strip that is too short is reported before
    // the index runs past its end.
    QVERIFY(x < static_cast<int>(bars.size()));
    QCOMPARE(bars[static_cast<std::size_t>(x)], colour);
}

void TestMagnifier::hueStripLength_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bars");
    QTest::newRow("designed") << 210 << 210;
    QTest::newRow("two left over are drawn") << 212 << 212;
    // 211 = 6 * 35 + 1. A single bar left over is dropped, while the two left over from 212 are
    // kept, so the length may differ from the width asked for.
    QTest::newRow("one left over is not") << 211 << 210;
    QTest::newRow("narrowest") << 12 << 12;
    // Below 12 the strip is empty, though 11 / 6 would still give segments one bar long.
    QTest::newRow("too narrow") << 11 << 0;
    QTest::newRow("none") << 0 << 0;
}

void TestMagnifier::hueStripLength()
{
    QFETCH(int, width);
    QFETCH(int, bars);
    QCOMPARE(static_cast<int>(colours::hueStripColours(width).size()), bars);
}

// Needs no application object, because the tests use only plain functions, value types and QImage
// pixels.
QTEST_APPLESS_MAIN(TestMagnifier)
#include "tst_magnifier.moc"
