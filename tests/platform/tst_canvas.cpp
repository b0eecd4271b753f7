#include "platform/canvas.h"

#include <QTest>

using platform::Box;
using platform::Canvas;
using platform::PenMode;
using platform::PenStyle;

namespace {

constexpr QRgb White = 0xFFFFFFFF;

QImage blank(int w = 16, int h = 16)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

// The pixels that are no longer white, as "x,y" in row order.
QStringList inked(const QImage &image)
{
    QStringList points;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                points << QStringLiteral("%1,%2").arg(x).arg(y);
    return points;
}

QStringList boxPixels(int x1, int y1, int x2, int y2)
{
    QStringList points;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            points << QStringLiteral("%1,%2").arg(x).arg(y);
    return points;
}

QStringList framePixels(int x1, int y1, int x2, int y2)
{
    QStringList points;
    for (int y = y1; y < y2; ++y)
        for (int x = x1; x < x2; ++x)
            if (x == x1 || y == y1 || x == x2 - 1 || y == y2 - 1)
                points << QStringLiteral("%1,%2").arg(x).arg(y);
    return points;
}

} // namespace

class TestCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillRectIsExclusive_data();
    void fillRectIsExclusive();
    void rectangleOutlineAndFill();
    void clearPenFillsOnePixelShort();
    void widePens_data();
    void widePens();
    void lineEndPointExcluded_data();
    void lineEndPointExcluded();
    void invertingTwiceRestores_data();
    void invertingTwiceRestores();
    void dottedPen();
    void clippingNeverCrashes();
    void textBackground();
    void copyAndStretch();
    void viewportOrigin();
    void patBlt();
};

void TestCanvas::fillRectIsExclusive_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QStringList>("pixels");
    QTest::newRow("2x3") << Box{2, 3, 4, 6} << boxPixels(2, 3, 4, 6);
    QTest::newRow("one pixel") << Box{5, 5, 6, 6} << QStringList{"5,5"};
    QTest::newRow("empty width") << Box{5, 5, 5, 9} << QStringList{};
    QTest::newRow("inverted") << Box{8, 8, 4, 4} << QStringList{};
    QTest::newRow("past the edges") << Box{-3, 14, 2, 40} << boxPixels(0, 14, 2, 16);
}

void TestCanvas::fillRectIsExclusive()
{
    QFETCH(Box, box);
    QFETCH(QStringList, pixels);
    QImage image = blank();
    Canvas canvas(image);
    canvas.brush.colour = 0x0000FF;
    canvas.FillRect(box);
    QCOMPARE(inked(image), pixels);
    if (!pixels.isEmpty())
        QCOMPARE(image.pixel(box.x1 < 0 ? 0 : box.x1, box.y1), qRgb(255, 0, 0));
}

void TestCanvas::rectangleOutlineAndFill()
{
    QImage image = blank();
    Canvas canvas(image);
    canvas.pen.colour = 0x000000;
    canvas.brush.colour = 0x00FF00;
    canvas.Rectangle(2, 2, 7, 6);
    QCOMPARE(inked(image), boxPixels(2, 2, 7, 6));
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(6, 5), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(3, 3), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(5, 4), qRgb(0, 255, 0));

    QImage hollow = blank();
    Canvas clear(hollow);
    clear.brush.style = platform::BrushStyle::Clear;
    clear.Rectangle(2, 2, 7, 6);
    QCOMPARE(inked(hollow), framePixels(2, 2, 7, 6));
}

void TestCanvas::clearPenFillsOnePixelShort()
{
    QImage image = blank();
    Canvas canvas(image);
    canvas.pen.style = PenStyle::Clear;
    canvas.brush.colour = 0x000000;
    canvas.Rectangle(2, 2, 6, 5);
    QCOMPARE(inked(image), boxPixels(2, 2, 5, 4));
}

void TestCanvas::widePens_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("insideFrame");
    QTest::addColumn<QStringList>("pixels");
    // Box (4, 4, 10, 10): a centred 2-wide pen reaches one pixel outside.
    QStringList centred2;
    for (const QString &p : framePixels(3, 3, 11, 11))
        centred2 << p;
    for (const QString &p : framePixels(4, 4, 10, 10))
        centred2 << p;
    centred2.sort();
    QStringList inside2 = framePixels(4, 4, 10, 10) + framePixels(5, 5, 9, 9);
    inside2.sort();
    QTest::newRow("2 centred") << 2 << false << centred2;
    QTest::newRow("2 inside frame") << 2 << true << inside2;
    QTest::newRow("3 inside frame meets") << 3 << true << boxPixels(4, 4, 10, 10);
}

void TestCanvas::widePens()
{
    QFETCH(int, width);
    QFETCH(bool, insideFrame);
    QFETCH(QStringList, pixels);
    QImage image = blank();
    Canvas canvas(image);
    canvas.pen.width = width;
    canvas.pen.style = insideFrame ? PenStyle::InsideFrame : PenStyle::Solid;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(4, 4, 10, 10);
    QStringList got = inked(image);
    got.sort();
    pixels.sort();
    QCOMPARE(got, pixels);
}

void TestCanvas::lineEndPointExcluded_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QStringList>("pixels");
    QTest::newRow("right") << QPoint(2, 3) << QPoint(6, 3)
                           << QStringList{"2,3", "3,3", "4,3", "5,3"};
    QTest::newRow("left") << QPoint(6, 3) << QPoint(2, 3)
                          << QStringList{"3,3", "4,3", "5,3", "6,3"};
    QTest::newRow("down") << QPoint(1, 1) << QPoint(1, 4) << QStringList{"1,1", "1,2", "1,3"};
    QTest::newRow("up") << QPoint(1, 4) << QPoint(1, 1) << QStringList{"1,2", "1,3", "1,4"};
    QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << QStringList{"0,0", "1,1", "2,2"};
    QTest::newRow("anti-diagonal")
        << QPoint(3, 0) << QPoint(0, 3) << QStringList{"1,2", "2,1", "3,0"};
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(4, 2)
                             << QStringList{"0,0", "1,0", "2,1", "3,1"};
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(2, 4)
                           << QStringList{"0,0", "0,1", "1,2", "1,3"};
    QTest::newRow("zero length") << QPoint(5, 5) << QPoint(5, 5) << QStringList{};
}

void TestCanvas::lineEndPointExcluded()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QStringList, pixels);
    QImage image = blank();
    Canvas canvas(image);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    QStringList got = inked(image);
    got.sort();
    pixels.sort();
    QCOMPARE(got, pixels);
    QCOMPARE(canvas.PenPos(), to);
}

void TestCanvas::invertingTwiceRestores_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::newRow("not solid") << int(PenMode::Not) << int(PenStyle::Solid) << 1;
    QTest::newRow("xor solid") << int(PenMode::Xor) << int(PenStyle::Solid) << 1;
    QTest::newRow("not dotted") << int(PenMode::Not) << int(PenStyle::Dot) << 1;
    QTest::newRow("not wide") << int(PenMode::Not) << int(PenStyle::Solid) << 3;
    QTest::newRow("not inside frame") << int(PenMode::Not) << int(PenStyle::InsideFrame) << 2;
}

void TestCanvas::invertingTwiceRestores()
{
    QFETCH(int, mode);
    QFETCH(int, style);
    QFETCH(int, width);
    QImage image(24, 24, QImage::Format_RGB32);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixel(x, y, qRgb(x * 10, y * 10, (x * y) % 256));
    const QImage before = image.copy();
    Canvas canvas(image);
    canvas.pen = {0x3366CC, width, PenStyle(style), PenMode(mode)};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.backgroundMode = platform::BackgroundMode::Transparent;
    const QPoint band[] = {{3, 3}, {20, 3}, {20, 17}, {3, 3}};
    for (int pass = 0; pass < 2; ++pass) {
        canvas.Rectangle(2, 2, 19, 15);
        canvas.Rectangle(5, 5, 6, 30); // one column wide, past the edge
        canvas.Polyline(band);
        if (pass == 0)
            QVERIFY(image != before);
    }
    QCOMPARE(image, before);
}

void TestCanvas::dottedPen()
{
    QImage image = blank();
    Canvas canvas(image);
    canvas.pen.style = PenStyle::Dot;
    canvas.backgroundMode = platform::BackgroundMode::Transparent;
    canvas.MoveTo(0, 0);
    canvas.LineTo(7, 0);
    QCOMPARE(inked(image), (QStringList{"0,0", "2,0", "4,0", "6,0"}));

    canvas.backgroundMode = platform::BackgroundMode::Opaque;
    canvas.backgroundColour = 0x0000FF;
    canvas.MoveTo(0, 2);
    canvas.LineTo(3, 2);
    QCOMPARE(image.pixel(0, 2), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(1, 2), qRgb(255, 0, 0)); // the gap takes the background colour
    QCOMPARE(image.pixel(2, 2), qRgb(0, 0, 0));
}

void TestCanvas::clippingNeverCrashes()
{
    QImage image = blank(8, 8);
    Canvas canvas(image);
    canvas.brush.colour = 0x000000;
    canvas.Rectangle(-1000000, -1000000, 1000000, 1000000);
    canvas.FillRect(INT32_MIN / 2, 0, INT32_MAX / 2, 3);
    canvas.MoveTo(-50, -40);
    canvas.LineTo(60, 45);
    canvas.SetPixel(-1, 3, 0);
    canvas.SetPixel(8, 8, 0);
    canvas.PatBlt(-5, -5, 100, 100, platform::PatternOp::DstInvert);
    QCOMPARE(canvas.Pixel(-1, 0), 0u);
    QCOMPARE(canvas.Pixel(100, 0), 0u);
    QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255)); // black, inverted
}

void TestCanvas::textBackground()
{
    QImage opaque = blank(80, 30);
    Canvas canvas(opaque);
    canvas.font = QFont(QStringLiteral("DejaVu Sans"));
    canvas.font.setPixelSize(12);
    canvas.backgroundColour = 0x00FF00;
    canvas.TextOut(4, 5, QStringLiteral("Ag"));
    const QSize extent = canvas.TextExtent(QStringLiteral("Ag"));
    QVERIFY(extent.width() > 0 && extent.height() >= 12);
    // The extent box is all background or ink, nothing outside it changed.
    for (const QString &p : inked(opaque)) {
        const int x = p.section(u',', 0, 0).toInt();
        const int y = p.section(u',', 1, 1).toInt();
        QVERIFY2(x >= 4 && x < 4 + extent.width() && y >= 5 && y < 5 + extent.height(),
                 qPrintable(p));
    }
    QCOMPARE(opaque.pixel(4, 5), qRgb(0, 255, 0));
    QCOMPARE(opaque.pixel(4 + extent.width() - 1, 5 + extent.height() - 1), qRgb(0, 255, 0));

    QImage transparent = blank(80, 30);
    Canvas clear(transparent);
    clear.font = canvas.font;
    clear.backgroundMode = platform::BackgroundMode::Transparent;
    clear.TextOut(4, 5, QStringLiteral("Ag"));
    QVERIFY(!inked(transparent).isEmpty());
    QCOMPARE(transparent.pixel(4, 5), White);
    for (const QString &p : inked(transparent)) // only glyph pixels, in black
        QCOMPARE(transparent.pixel(p.section(u',', 0, 0).toInt(), p.section(u',', 1, 1).toInt()),
                 qRgb(0, 0, 0));
}

void TestCanvas::copyAndStretch()
{
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(0, 0, 0));
    QImage image = blank(8, 8);
    Canvas canvas(image);
    canvas.CopyRect(Box{1, 1, 2, 2}, source, Box{1, 0, 2, 1});
    QCOMPARE(inked(image), QStringList{"1,1"});
    QCOMPARE(image.pixel(1, 1), qRgb(0, 255, 0));

    canvas.StretchDraw(Box{4, 4, 8, 8}, source);
    QCOMPARE(image.pixel(4, 4), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(5, 5), qRgb(255, 0, 0));
    QCOMPARE(image.pixel(6, 4), qRgb(0, 255, 0));
    QCOMPARE(image.pixel(4, 7), qRgb(0, 0, 255));
    QCOMPARE(image.pixel(7, 7), qRgb(0, 0, 0));

    canvas.Draw(0, 6, source);
    QCOMPARE(image.pixel(1, 7), qRgb(0, 0, 0));
}

void TestCanvas::viewportOrigin()
{
    QImage image = blank();
    Canvas canvas(image);
    canvas.OffsetViewportOrg(3, 2);
    canvas.brush.colour = 0;
    canvas.FillRect(0, 0, 1, 1);
    canvas.MoveTo(0, 2);
    canvas.LineTo(2, 2);
    QCOMPARE(inked(image), (QStringList{"3,2", "3,4", "4,4"}));
    QCOMPARE(canvas.Pixel(0, 0), 0u);
}

void TestCanvas::patBlt()
{
    QImage image = blank(6, 6);
    Canvas canvas(image);
    canvas.PatBlt(1, 1, 2, 2, platform::PatternOp::Blackness);
    canvas.PatBlt(2, 2, 2, 2, platform::PatternOp::DstInvert);
    QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(2, 2), qRgb(255, 255, 255));
    QCOMPARE(image.pixel(3, 3), qRgb(0, 0, 0));
    canvas.brush.colour = 0x112233;
    canvas.PatBlt(0, 5, 6, 1, platform::PatternOp::PatCopy);
    QCOMPARE(image.pixel(5, 5), qRgb(0x33, 0x22, 0x11));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
