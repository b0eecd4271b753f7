/*
 * Checks, pixel by pixel, a Canvas that draws on a QImage by the rules of GDI. A test draws on a
 * small image and compares the result with rows of letters from art() or with pixel lists from
 * changedPixels(), or it makes two drawings that must agree, such as a line and its reverse. The
 * _data functions supply the rows that the test of the same name fetches. Each test builds its own
 * images and canvases, so nothing passes from one test to another, but within a test the pen, the
 * brush, the current point and the origin carry over from call to call.
 */
#include "platform/canvas.h"
#include "platform/fonts.h"

#include <QTest>

#include <algorithm>
#include <climits>

using platform::BackgroundMode;
using platform::Box;
using platform::BrushStyle;
using platform::Canvas;
using platform::ColourValue;
using platform::PatternOp;
using platform::PenMode;
using platform::PenStyle;

// Makes these types usable as columns of test data, in addColumn() and QFETCH.
Q_DECLARE_METATYPE(platform::Box)
Q_DECLARE_METATYPE(platform::PenStyle)
Q_DECLARE_METATYPE(platform::PenMode)
Q_DECLARE_METATYPE(platform::BrushStyle)
Q_DECLARE_METATYPE(platform::BackgroundMode)

namespace {

// A ColourValue holds red in its low byte and blue in its high one, the reverse of a QRgb. Colours
// must go through toQRgb() or fromQRgb() when they pass between a canvas and an image, or red and
// blue change places.
constexpr ColourValue White = 0xFFFFFF;
constexpr ColourValue Black = 0x000000;
constexpr ColourValue Red = 0x0000FF;
constexpr ColourValue Blue = 0xFF0000;
constexpr ColourValue Grey = 0x808080;

// The format has no alpha, so what is compared later is colour alone.
QImage blankImage(int width, int height, ColourValue colour = White)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(platform::toQRgb(colour));
    return image;
}

// Neighbouring pixels all differ, so a picture cannot come back by accident.
QImage patternedImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // qRgb() keeps the low eight bits of each part, so larger values wrap: in row 9 green is 29 *
    // 9 + 3 = 264, stored as 8. A step to the right still changes red by 17 and a step down
    // changes green by 29, modulo 256.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(17 * x + 5, 29 * y + 3, 7 * (x + y) + 1));
    }
    return image;
}

ColourValue colourAt(const QImage &image, int x, int y)
{
    return platform::fromQRgb(image.pixel(x, y));
}

// One character a pixel: '.' white, '#' black, 'r' red, 'b' blue, 'g' grey.
QStringList art(const QImage &image)
{
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x) {
            switch (colourAt(image, x, y)) {
            case White:
                row += '.';
                break;
            case Black:
                row += '#';
                break;
            case Red:
                row += 'r';
                break;
            case Blue:
                row += 'b';
                break;
            case Grey:
                row += 'g';
                break;
            // Shades and wrong colours show as '?', which no expected picture here holds.
            default:
                row += '?';
                break;
            }
        }
        rows << row;
    }
    return rows;
}

// Pixels that differ between two pictures, row by row.
QList<QPoint> changedPixels(const QImage &before, const QImage &after)
{
    // The result comes out in the order that rowOrder() gives, so the two can be compared
    // directly. Both pictures must have the same size, since the loops take their bounds from the
    // first.
    QList<QPoint> changed;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixel(x, y) != after.pixel(x, y))
                changed << QPoint(x, y);
        }
    }
    return changed;
}

// Sorts by row, then by column. Expected pixels can thus be listed in the order of drawing and
// still be compared with a list from changedPixels().
QList<QPoint> rowOrder(QList<QPoint> points)
{
    std::sort(points.begin(), points.end(),
              [](QPoint a, QPoint b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    return points;
}

// The pixels that one LineTo() paints with the canvas's default pen, in row order. Both ends must
// lie well inside the square, or clipping would shorten the list.
QList<QPoint> linePixels(QPoint from, QPoint to, int size = 12)
{
    QImage image = blankImage(size, size);
    const QImage before = image;
    Canvas canvas(image);
    canvas.MoveTo(from.x(), from.y());
    canvas.LineTo(to.x(), to.y());
    return changedPixels(before, image);
}

enum class Figure { Rectangle, Line, Polyline, Ellipse, RoundRect, Arc, Chord, Pie };

// Draws with whatever pen and brush the canvas has. The coordinates suit the 14 x 10 picture of
// drawnTwiceRestores().
void drawFigure(Canvas &canvas, Figure figure)
{
    switch (figure) {
    case Figure::Rectangle: // corners as a drag up and to the left gives them
        canvas.Rectangle(11, 8, 2, 1);
        break;
    case Figure::Line:
        canvas.MoveTo(1, 8);
        canvas.LineTo(12, 2);
        break;
    case Figure::Polyline:
        canvas.Polyline({{1, 1}, {12, 1}, {12, 9}, {3, 6}, {1, 1}});
        break;
    case Figure::Ellipse:
        canvas.Ellipse(1, 1, 12, 9);
        break;
    case Figure::RoundRect:
        canvas.RoundRect(1, 1, 13, 9, 6, 4);
        break;
    case Figure::Arc:
        canvas.Arc(1, 1, 13, 9, 12, 1, 1, 9);
        break;
    case Figure::Chord:
        canvas.Chord(1, 1, 13, 9, 13, 5, 1, 2);
        break;
    case Figure::Pie:
        canvas.Pie(1, 1, 13, 9, 1, 1, 13, 4);
        break;
    }
}

} // namespace

// The macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Figure)

class TestCanvas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fillRect_data();
    void fillRect();
    void frameRect();
    void rectangle_data();
    void rectangle();
    void widePenRectangleFitsItsBox_data();
    void widePenRectangleFitsItsBox();
    void lineTo_data();
    void lineTo();
    void lineReversible_data();
    void lineReversible();
    void lineClipping_data();
    void lineClipping();
    void drawnTwiceRestores_data();
    void drawnTwiceRestores();
    void eachOutlinePixelInvertedOnce_data();
    void eachOutlinePixelInvertedOnce();
    void penModes();
    void penModeMixesFigureInteriors();
    void dottedPattern();
    void dottedGaps_data();
    void dottedGaps();
    void ellipseShape_data();
    void ellipseShape();
    void ellipseWithoutPenFillsOutlineToo();
    void narrowEllipseIsRectangle();
    void arcsBetweenTwoRaysMakeTheEllipse_data();
    void arcsBetweenTwoRaysMakeTheEllipse();
    void pieAndChordCloseTheirArc_data();
    void pieAndChordCloseTheirArc();
    void hugeFigures_data();
    void hugeFigures();
    void bevelledButton_data();
    void bevelledButton();
    void textBackground();
    void antialiasedText_data();
    void antialiasedText();
    void copyRect_data();
    void copyRect();
    void copyWithinOneImage();
    void drawAndStretchDraw();
    void pictureAlpha();
    void viewportOffset();
    void pixelsOutside_data();
    void pixelsOutside();
    void patBlt();
};

void TestCanvas::fillRect_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QStringList>("expected");
    // x2 and y2 are the first column and row outside: from 1 to 4 and from 1 to 3 gives columns 1
    // to 3 and rows 1 and 2, six pixels.
    QTest::newRow("right and bottom excluded")
        << Box{1, 1, 4, 3} << QStringList{"......", ".rrr..", ".rrr..", "......", "......"};
    QTest::newRow("one pixel") << Box{2, 3, 3, 4}
                               << QStringList{"......", "......", "......", "..r...", "......"};
    QTest::newRow("empty width") << Box{2, 1, 2, 4}
                                 << QStringList{"......", "......", "......", "......", "......"};
    QTest::newRow("empty height") << Box{1, 2, 5, 2}
                                  << QStringList{"......", "......", "......", "......", "......"};
    // FillRect() does not swap corners that are the wrong way round, as Rectangle() does; such a
    // box counts as empty.
    QTest::newRow("inverted") << Box{4, 4, 1, 1}
                              << QStringList{"......", "......", "......", "......", "......"};
    QTest::newRow("clipped top left")
        << Box{-5, -7, 2, 2} << QStringList{"rr....", "rr....", "......", "......", "......"};
    QTest::newRow("clipped bottom right")
        << Box{4, 3, 60, 70} << QStringList{"......", "......", "......", "....rr", "....rr"};
    // The width of this box does not fit an int, so x2 - x1 worked out in int would overflow.
    QTest::newRow("whole range of int")
        << Box{INT_MIN, INT_MIN, INT_MAX, INT_MAX}
        << QStringList{"rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr", "rrrrrr"};
}

void TestCanvas::fillRect()
{
    QFETCH(Box, box);
    QFETCH(QStringList, expected);
    QImage image = blankImage(6, 5);
    Canvas canvas(image);
    canvas.brush.colour = Red;
    canvas.pen.mode = PenMode::Not; // fills copy whatever the pen mode
    canvas.FillRect(box);
    QCOMPARE(art(image), expected);

    // A clear brush fills nothing: the blue box covers the whole image, yet the picture must stay
    // as it was.
    canvas.brush.style = BrushStyle::Clear;
    canvas.brush.colour = Blue;
    canvas.FillRect(Box{0, 0, 6, 5});
    QCOMPARE(art(image), expected);
}

void TestCanvas::frameRect()
{
    QImage image = blankImage(6, 5);
    Canvas canvas(image);
    // The frame is one pixel wide, lies inside the box and leaves the interior alone: columns 1 to
    // 4 and rows 1 to 3 for this box. The second box has no width, so no red may appear.
    canvas.FrameRect(Box{1, 1, 5, 4}, Blue);
    canvas.FrameRect(Box{3, 3, 3, 5}, Red);
    QCOMPARE(art(image), (QStringList{"......", ".bbbb.", ".b..b.", ".bbbb.", "......"}));
}

void TestCanvas::rectangle_data()
{
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<PenStyle>("penStyle");
    QTest::addColumn<bool>("clearBrush");
    QTest::addColumn<Box>("corners");
    QTest::addColumn<QStringList>("expected");
    // Five columns and four rows, 1 to 5 and 1 to 4; the outline takes the outermost of them and
    // leaves 3 x 2 pixels to the brush.
    const Box box{1, 1, 6, 5};
    QTest::newRow("outline on the border pixels")
        << 1 << PenStyle::Solid << false << box
        << QStringList{"........", ".#####..", ".#rrr#..", ".#rrr#..",
                       ".#####..", "........", "........"};
    QTest::newRow("corners either way round")
        << 1 << PenStyle::Solid << false << Box{6, 5, 1, 1}
        << QStringList{"........", ".#####..", ".#rrr#..", ".#rrr#..",
                       ".#####..", "........", "........"};
    QTest::newRow("clear brush leaves the inside")
        << 1 << PenStyle::Solid << true << box
        << QStringList{"........", ".#####..", ".#...#..", ".#...#..",
                       ".#####..", "........", "........"};
    // Without a pen the figure is one column and one row smaller, as in GDI: columns 1 to 4 and
    // rows 1 to 3 are filled, where the outline would have reached 5 and 4.
    QTest::newRow("clear pen leaves right column and bottom row")
        << 1 << PenStyle::Clear << false << box
        << QStringList{"........", ".rrrr...", ".rrrr...", ".rrrr...",
                       "........", "........", "........"};
    QTest::newRow("one column wide") << 1 << PenStyle::Solid << false << Box{3, 1, 4, 5}
                                     << QStringList{"........", "...#....", "...#....", "...#....",
                                                    "...#....", "........", "........"};
    QTest::newRow("empty draws nothing")
        << 1 << PenStyle::Solid << false << Box{2, 1, 2, 5}
        << QStringList{"........", "........", "........", "........",
                       "........", "........", "........"};
    // The outline's path runs along columns 2 and 6 and rows 2 and 5. A pen of width 2 adds the
    // pixel before each, so the left side covers columns 1 and 2 and the right side 5 and 6: the
    // figure reaches beyond its box at the top and the left.
    QTest::newRow("two pixel pen centred, extra pixel outside")
        << 2 << PenStyle::Solid << false << Box{2, 2, 7, 6}
        << QStringList{"........", ".######.", ".######.", ".##rr##.",
                       ".######.", ".######.", "........"};
    // An inside frame keeps the whole pen width within the box, here columns 1 to 6 and rows 1 to
    // 5, which gives the same picture as the centred pen on a smaller box.
    QTest::newRow("two pixel inside frame")
        << 2 << PenStyle::InsideFrame << false << Box{1, 1, 7, 6}
        << QStringList{"........", ".######.", ".######.", ".##rr##.",
                       ".######.", ".######.", "........"};
    // Two sides of 3 pixels use up the box's 6 columns, so no brush is seen. The round pen leaves
    // the four corner pixels bare.
    QTest::newRow("three pixel inside frame, round corners")
        << 3 << PenStyle::InsideFrame << false << Box{1, 1, 7, 6}
        << QStringList{"........", "..####..", ".######.", ".######.",
                       ".######.", "..####..", "........"};
    // The dot style holds only for a pen one pixel wide; at width 2 the picture is that of the
    // solid pen.
    QTest::newRow("wide dotted pen draws solid")
        << 2 << PenStyle::Dot << false << Box{2, 2, 7, 6}
        << QStringList{"........", ".######.", ".######.", ".##rr##.",
                       ".######.", ".######.", "........"};
    // Only the right side, column 3, and the bottom, row 2, fall on the image. Clipping must not
    // draw a new outline along the image's edge.
    QTest::newRow("clipped off the top left")
        << 1 << PenStyle::Solid << false << Box{-2, -2, 4, 3}
        << QStringList{"rrr#....", "rrr#....", "####....", "........",
                       "........", "........", "........"};
}

void TestCanvas::rectangle()
{
    QFETCH(int, penWidth);
    QFETCH(PenStyle, penStyle);
    QFETCH(bool, clearBrush);
    QFETCH(Box, corners);
    QFETCH(QStringList, expected);
    QImage image = blankImage(8, 7);
    Canvas canvas(image);
    canvas.pen.width = penWidth;
    canvas.pen.style = penStyle;
    canvas.brush.colour = Red;
    canvas.brush.style = clearBrush ? BrushStyle::Clear : BrushStyle::Solid;
    canvas.Rectangle(corners);
    QCOMPARE(art(image), expected);
}

void TestCanvas::widePenRectangleFitsItsBox_data()
{
    QTest::addColumn<int>("penWidth");
    for (int width = 1; width <= 6; ++width)
        QTest::addRow("pen %d", width) << width;
}

// A banner shape of 20 x 16 with pen p is the rectangle from (p div 2,
// p div 2), 21 - p wide and 17 - p high: a centred pen then fills the item's
// box exactly, no pixel outside it.
void TestCanvas::widePenRectangleFitsItsBox()
{
    QFETCH(int, penWidth);
    QImage image = blankImage(26, 22);
    Canvas canvas(image);
    // Leaves a margin of 3 pixels on each side of the 20 x 16 item, since 3 + 20 + 3 = 26 and 3 +
    // 16 + 3 = 22, where a stray pixel would be found.
    canvas.OffsetViewportOrg(3, 3);
    canvas.pen.width = penWidth;
    canvas.brush.colour = Red;
    // With a pen of 3 the offset is 1 and the rectangle goes from 1 to 19 across, so its path runs
    // from column 1 to 18. The pen adds one pixel on either side, columns 0 to 19, which makes 20.
    const int offset = penWidth / 2;
    canvas.Rectangle(offset, offset, offset + 21 - penWidth, offset + 17 - penWidth);
    // Grows into the bounding box of all that was painted. It tells nothing about gaps inside; the
    // check of the centre pixel below shows that the brush is still visible at the widest pen.
    QRect painted;
    for (const QPoint p : changedPixels(blankImage(26, 22), image))
        painted |= QRect(p, QSize(1, 1));
    QCOMPARE(painted, QRect(3, 3, 20, 16));
    QCOMPARE(colourAt(image, 3 + 10, 3 + 8), Red);
}

void TestCanvas::lineTo_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("pixels");
    // The start is painted and the end is not: from 1 to 5 gives columns 1 to 4. The line back, in
    // the next row, gives 2 to 5.
    QTest::newRow("right") << QPoint(1, 2) << QPoint(5, 2)
                           << QList<QPoint>{{1, 2}, {2, 2}, {3, 2}, {4, 2}};
    QTest::newRow("left") << QPoint(5, 2) << QPoint(1, 2)
                          << QList<QPoint>{{2, 2}, {3, 2}, {4, 2}, {5, 2}};
    QTest::newRow("down") << QPoint(3, 1) << QPoint(3, 4) << QList<QPoint>{{3, 1}, {3, 2}, {3, 3}};
    QTest::newRow("up") << QPoint(3, 4) << QPoint(3, 1) << QList<QPoint>{{3, 2}, {3, 3}, {3, 4}};
    QTest::newRow("diagonal down right")
        << QPoint(1, 1) << QPoint(4, 4) << QList<QPoint>{{1, 1}, {2, 2}, {3, 3}};
    QTest::newRow("diagonal up left")
        << QPoint(4, 4) << QPoint(1, 1) << QList<QPoint>{{2, 2}, {3, 3}, {4, 4}};
    QTest::newRow("diagonal up right")
        << QPoint(1, 4) << QPoint(4, 1) << QList<QPoint>{{3, 2}, {2, 3}, {1, 4}};
    QTest::newRow("diagonal down left")
        << QPoint(4, 1) << QPoint(1, 4) << QList<QPoint>{{4, 1}, {3, 2}, {2, 3}};
    // The row is the nearest to the exact line: at columns 1 to 4 that is 0.4, 0.8, 1.2 and 1.6,
    // rounded to 0, 1, 1 and 2.
    QTest::newRow("shallow") << QPoint(0, 0) << QPoint(5, 2)
                             << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}};
    QTest::newRow("steep") << QPoint(0, 0) << QPoint(2, 5)
                           << QList<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}};
    // At columns 1 and 3 the exact line lies halfway, at 0.5 and 1.5. The smaller row wins, here
    // and in the line drawn backwards, so both cover the same pixels between their ends.
    QTest::newRow("tie, rising") << QPoint(0, 0) << QPoint(4, 2)
                                 << QList<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}};
    QTest::newRow("tie, falling") << QPoint(4, 2) << QPoint(0, 0)
                                  << QList<QPoint>{{1, 0}, {2, 1}, {3, 1}, {4, 2}};
    // The start is also the end, which is left out, so nothing is painted.
    QTest::newRow("no length") << QPoint(3, 3) << QPoint(3, 3) << QList<QPoint>{};
}

void TestCanvas::lineTo()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, pixels);
    QCOMPARE(linePixels(from, to), rowOrder(pixels));
}

void TestCanvas::lineReversible_data()
{
    QTest::addColumn<QPoint>("step");
    // Each step is used with four pairs of signs, so the lines run into all eight octants. The
    // list has flat and steep slopes, an exact diagonal and steps with halfway cases such as 4,2.
    const QList<QPoint> steps{{7, 3}, {3, 7}, {4, 2}, {2, 4}, {6, 1}, {1, 6}, {5, 5}, {8, 6}};
    for (const QPoint step : steps) {
        for (const QPoint sign : {QPoint(1, 1), QPoint(-1, 1), QPoint(1, -1), QPoint(-1, -1)}) {
            const QPoint d(step.x() * sign.x(), step.y() * sign.y());
            QTest::addRow("%d,%d", d.x(), d.y()) << d;
        }
    }
}

// A line and its reverse cover the same pixels, each with its own start
// pixel and without its end pixel, one pixel per step of the longer axis.
void TestCanvas::lineReversible()
{
    QFETCH(QPoint, step);
    // The longest step is 8, so from here the ends stay between 1 and 17, inside the 20 x 20
    // image.
    const QPoint a(9, 9);
    const QPoint b = a + step;
    QList<QPoint> forward = linePixels(a, b, 20);
    QList<QPoint> backward = linePixels(b, a, 20);
    QCOMPARE(forward.size(), std::max(std::abs(step.x()), std::abs(step.y())));
    QVERIFY(forward.contains(a));
    QVERIFY(!forward.contains(b));
    // Each line lacks the other's start pixel. With both ends added the two sets must be equal; a
    // step of 7,3 gives 7 pixels each way, and 8 with the end.
    forward << b;
    backward << a;
    QCOMPARE(rowOrder(forward), rowOrder(backward));
}

void TestCanvas::lineClipping_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::newRow("shallow through") << QPoint(-20, -5) << QPoint(30, 9);
    QTest::newRow("steep through") << QPoint(-3, 40) << QPoint(10, -30);
    // The line changes its row only twice in 200000 steps, so a small error in skipping the part
    // off the image could show as a shifted step.
    QTest::newRow("nearly flat, far ends") << QPoint(100000, 3) << QPoint(-100000, 5);
    QTest::newRow("end inside") << QPoint(-9, 15) << QPoint(5, 2);
    // The distance between these ends does not fit an int, nor does INT_MAX + 16, which the large
    // canvas's origin asks for.
    QTest::newRow("int extremes") << QPoint(INT_MIN, 2) << QPoint(INT_MAX, 5);
    QTest::newRow("corner to corner of int")
        << QPoint(INT_MIN, INT_MIN) << QPoint(INT_MAX, INT_MAX);
    // Crosses the large image but not the small one: at column 0 it is already beyond row 23. Both
    // cut-outs must be empty.
    QTest::newRow("passing by") << QPoint(-10, 20) << QPoint(20, 30);
}

// A line clipped by the image keeps exactly the pixels it has on a larger
// picture: clipping must not shift the steps.
void TestCanvas::lineClipping()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QImage small = blankImage(8, 8);
    QImage large = blankImage(40, 40);
    Canvas smallCanvas(small);
    Canvas largeCanvas(large);
    // The large image shows the coordinates from -16 to 23, so the part cut out at (16, 16) is the
    // 0 to 7 square that the small image shows.
    largeCanvas.OffsetViewportOrg(16, 16);
    for (Canvas *canvas : {&smallCanvas, &largeCanvas}) {
        canvas->MoveTo(from.x(), from.y());
        canvas->LineTo(to.x(), to.y());
    }
    QCOMPARE(art(small), art(large.copy(16, 16, 8, 8)));
}

void TestCanvas::drawnTwiceRestores_data()
{
    // The rows use the Not and Xor modes, which undo themselves when applied a second time. Copy
    // overwrites what was there and could not pass.
    QTest::addColumn<Figure>("figure");
    QTest::addColumn<PenMode>("mode");
    QTest::addColumn<PenStyle>("style");
    QTest::addColumn<int>("penWidth");
    QTest::addColumn<bool>("filled");
    QTest::newRow("rectangle not")
        << Figure::Rectangle << PenMode::Not << PenStyle::Solid << 1 << false;
    // With a dotted pen the pattern must begin at the same pixel both times; if it ran on from the
    // first drawing, dots and gaps would change places.
    QTest::newRow("rectangle dotted not")
        << Figure::Rectangle << PenMode::Not << PenStyle::Dot << 1 << false;
    QTest::newRow("rectangle filled not")
        << Figure::Rectangle << PenMode::Not << PenStyle::Solid << 1 << true;
    QTest::newRow("rectangle wide xor")
        << Figure::Rectangle << PenMode::Xor << PenStyle::Solid << 3 << true;
    QTest::newRow("line not") << Figure::Line << PenMode::Not << PenStyle::Solid << 1 << false;
    QTest::newRow("line wide not") << Figure::Line << PenMode::Not << PenStyle::Solid << 4 << false;
    QTest::newRow("polyline wide not")
        << Figure::Polyline << PenMode::Not << PenStyle::Solid << 2 << false;
    QTest::newRow("polyline dotted xor")
        << Figure::Polyline << PenMode::Xor << PenStyle::Dot << 1 << false;
    QTest::newRow("ellipse not") << Figure::Ellipse << PenMode::Not << PenStyle::Solid << 1
                                 << false;
    QTest::newRow("ellipse dotted xor")
        << Figure::Ellipse << PenMode::Xor << PenStyle::Dot << 1 << false;
    QTest::newRow("ellipse wide filled not")
        << Figure::Ellipse << PenMode::Not << PenStyle::Solid << 3 << true;
    QTest::newRow("round rectangle not")
        << Figure::RoundRect << PenMode::Not << PenStyle::Solid << 1 << false;
    QTest::newRow("arc inside frame xor")
        << Figure::Arc << PenMode::Xor << PenStyle::InsideFrame << 2 << false;
    QTest::newRow("chord filled xor")
        << Figure::Chord << PenMode::Xor << PenStyle::Solid << 1 << true;
    QTest::newRow("pie filled not") << Figure::Pie << PenMode::Not << PenStyle::Solid << 1 << true;
    QTest::newRow("pie wide filled xor")
        << Figure::Pie << PenMode::Xor << PenStyle::Solid << 3 << true;
}

// Rubber bands and guide lines are erased by drawing them again.
void TestCanvas::drawnTwiceRestores()
{
    QFETCH(Figure, figure);
    QFETCH(PenMode, mode);
    QFETCH(PenStyle, style);
    QFETCH(int, penWidth);
    QFETCH(bool, filled);
    // A plain background could hide a fault here, since pixels put back in the wrong place would
    // look the same.
    const QImage original = patternedImage(14, 10);
    QImage image = original;
    Canvas canvas(image);
    canvas.pen = {0x3C5A96, penWidth, style, mode};
    canvas.brush = {0x123456, filled ? BrushStyle::Solid : BrushStyle::Clear};
    drawFigure(canvas, figure);
    // Without this check a figure that draws nothing would pass as restored.
    QVERIFY(image != original);
    drawFigure(canvas, figure);
    QCOMPARE(image, original);
}

void TestCanvas::eachOutlinePixelInvertedOnce_data()
{
    // 0 stands for an ellipse, 1 for a rounded rectangle and 2 for a rectangle. The boxes are so
    // flat or narrow that opposite sides of the outline meet or lie on the same pixels.
    QTest::addColumn<int>("figure");
    QTest::addColumn<Box>("box");
    QTest::newRow("flat ellipse") << 0 << Box{1, 1, 30, 4};
    QTest::newRow("flat ellipse, five high") << 0 << Box{0, 0, 40, 5};
    QTest::newRow("flat rounded rectangle") << 1 << Box{1, 1, 30, 4};
    QTest::newRow("rectangle one column wide") << 2 << Box{3, 1, 4, 6};
    QTest::newRow("rectangle one row high") << 2 << Box{2, 3, 9, 4};
}

// Where an outline passes a pixel twice, the not pen still inverts it.
void TestCanvas::eachOutlinePixelInvertedOnce()
{
    QFETCH(int, figure);
    QFETCH(Box, box);
    // Both images start white, where the not pen gives black, the colour of the copy pen. A pixel
    // inverted twice would be white again, so the pictures agree only if the not pen passes each
    // pixel once.
    QImage inverted = blankImage(40, 8);
    QImage drawn = inverted;
    Canvas notCanvas(inverted);
    Canvas copyCanvas(drawn);
    notCanvas.pen.mode = PenMode::Not;
    for (Canvas *canvas : {&notCanvas, &copyCanvas}) {
        canvas->brush.style = BrushStyle::Clear;
        if (figure == 0)
            canvas->Ellipse(box.x1, box.y1, box.x2, box.y2);
        else if (figure == 1)
            canvas->RoundRect(box.x1, box.y1, box.x2, box.y2, 12, 3);
        else
            canvas->Rectangle(box.x1, box.y1, box.x2, box.y2);
    }
    QCOMPARE(art(inverted), art(drawn));
}

void TestCanvas::penModes()
{
    // The three lines paint one pixel each, because LineTo() leaves out its end and moves the
    // current point there. On 0x00FF00, Xor with red gives 0x00FFFF, Not gives 0xFF00FF, and Copy
    // gives red itself.
    QImage image = blankImage(3, 1, 0x00FF00);
    Canvas canvas(image);
    canvas.pen.colour = Red;
    canvas.pen.mode = PenMode::Xor;
    canvas.MoveTo(0, 0);
    canvas.LineTo(1, 0);
    canvas.pen.mode = PenMode::Not;
    canvas.LineTo(2, 0);
    canvas.pen.mode = PenMode::Copy;
    canvas.LineTo(3, 0);
    QCOMPARE(colourAt(image, 0, 0), ColourValue(0x00FFFF));
    QCOMPARE(colourAt(image, 1, 0), ColourValue(0xFF00FF));
    QCOMPARE(colourAt(image, 2, 0), Red);
}

// GDI mixes the brush of a filled figure with the pen mode as well.
void TestCanvas::penModeMixesFigureInteriors()
{
    QImage image = blankImage(5, 4);
    Canvas canvas(image);
    canvas.pen.mode = PenMode::Not;
    canvas.brush.colour = Red;
    canvas.Rectangle(0, 0, 5, 4);
    QCOMPARE(art(image), QStringList(4, "#####")); // inverted from white, the inside too
    canvas.FillRect(Box{1, 1, 4, 3});
    QCOMPARE(art(image), (QStringList{"#####", "#rrr#", "#rrr#", "#####"}));
}

void TestCanvas::dottedPattern()
{
    QImage image = blankImage(14, 6);
    Canvas canvas(image);
    canvas.pen.style = PenStyle::Dot;
    canvas.MoveTo(0, 0);
    // The pattern is three pixels on and three off, so columns 0 to 12 end with the first pixel of
    // a third dash.
    canvas.LineTo(13, 0);
    // The pattern runs on round the corners of one call, which leaves the
    // current point where it was...
    canvas.Polyline({{0, 2}, {4, 2}, {4, 6}});
    // The polyline has 8 pixels, four across and four down. The dash covers the first three; the
    // gap takes (3, 2), (4, 2) and (4, 3), round the corner; the next dash starts at (4, 4).
    QCOMPARE(canvas.PenPos(), QPoint(13, 0));
    // ...and starts afresh at every LineTo.
    canvas.MoveTo(8, 2);
    // Columns 8 to 10 are on and 11 is off. The second line does not go on with that gap: its
    // first three pixels, (12, 2) to (12, 4), are on again.
    canvas.LineTo(12, 2);
    canvas.LineTo(12, 6);
    QCOMPARE(art(image), (QStringList{"###...###...#.", "..............", "###.....###.#.",
                                      "............#.", "....#.......#.", "....#........."}));
}

void TestCanvas::dottedGaps_data()
{
    QTest::addColumn<BackgroundMode>("mode");
    QTest::addColumn<BrushStyle>("brushStyle");
    QTest::addColumn<QString>("expected");
    // Columns 3 to 5 are the gap. Only the background mode decides whether it is painted, so the
    // clear brush in the next row changes nothing.
    QTest::newRow("opaque") << BackgroundMode::Opaque << BrushStyle::Solid << "###rrr##";
    QTest::newRow("opaque, clear brush")
        << BackgroundMode::Opaque << BrushStyle::Clear << "###rrr##";
    QTest::newRow("transparent, solid brush")
        << BackgroundMode::Transparent << BrushStyle::Solid << "###...##";
}

// The gaps take the background colour when it is opaque; the brush, blue
// here, never changes the background.
void TestCanvas::dottedGaps()
{
    QFETCH(BackgroundMode, mode);
    QFETCH(BrushStyle, brushStyle);
    QFETCH(QString, expected);
    QImage image = blankImage(8, 1);
    Canvas canvas(image);
    canvas.pen.style = PenStyle::Dot;
    canvas.brush = {Blue, brushStyle};
    canvas.backgroundMode = mode;
    canvas.backgroundColour = Red;
    canvas.MoveTo(0, 0);
    canvas.LineTo(8, 0);
    QCOMPARE(art(image), QStringList{expected});
}

void TestCanvas::ellipseShape_data()
{
    QTest::addColumn<Box>("box");
    // Sides of 14 and 10 pixels put the centre between pixels, while the 13 x 9 box below has it
    // on one; the two are rounded differently.
    QTest::newRow("even by even") << Box{1, 1, 15, 11};
    QTest::newRow("odd by odd") << Box{1, 1, 14, 10};
    QTest::newRow("tall") << Box{2, 1, 9, 30};
    QTest::newRow("wide") << Box{0, 3, 40, 10};
    QTest::newRow("three by three") << Box{4, 4, 7, 7};
    QTest::newRow("large circle") << Box{1, 1, 41, 41};
}

// The outline touches every side of the box and no pixel outside it, is
// symmetric both ways, and closes each row round the brush.
void TestCanvas::ellipseShape()
{
    QFETCH(Box, box);
    QImage image = blankImage(42, 42);
    Canvas canvas(image);
    canvas.brush.colour = Red;
    canvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
    for (int y = 0; y < image.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x) {
            const ColourValue colour = colourAt(image, x, y);
            const bool inside = x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
            if (colour == White)
                continue;
            QVERIFY2(inside, qPrintable(QString("%1,%2 outside the box").arg(x).arg(y)));
            // The mirror image of column x is x1 + x2 - 1 - x, because x2 is excluded: in a box
            // from 1 to 15, column 1 goes with 14. Rows work in the same way.
            QCOMPARE(colour, colourAt(image, box.x1 + box.x2 - 1 - x, y));
            QCOMPARE(colour, colourAt(image, x, box.y1 + box.y2 - 1 - y));
            if (first < 0)
                first = x;
            last = x;
        }
        // Rows above and below the ellipse have no painted pixel, and so no ends to check.
        if (first < 0)
            continue;
        QCOMPARE(colourAt(image, first, y), Black);
        QCOMPARE(colourAt(image, last, y), Black);
        // No white between the ends: a gap between outline and brush would show the background.
        for (int x = first; x <= last; ++x)
            QVERIFY(colourAt(image, x, y) != White);
    }
    // True if the block holds a black pixel, both corners included. Called with one row or one
    // column at a time, it finds out whether the outline touches each side of the box.
    auto anyBlack = [&](int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (colourAt(image, x, y) == Black)
                    return true;
        return false;
    };
    QVERIFY(anyBlack(box.x1, box.y1, box.x2 - 1, box.y1));
    QVERIFY(anyBlack(box.x1, box.y2 - 1, box.x2 - 1, box.y2 - 1));
    QVERIFY(anyBlack(box.x1, box.y1, box.x1, box.y2 - 1));
    QVERIFY(anyBlack(box.x2 - 1, box.y1, box.x2 - 1, box.y2 - 1));
}

// Without a pen the brush covers the outline's pixels as well.
void TestCanvas::ellipseWithoutPenFillsOutlineToo()
{
    // The blue background makes a pixel that was left out visible. Unlike Rectangle(), which loses
    // its right column and bottom row with a clear pen, the ellipse keeps its full extent.
    QImage penless = blankImage(20, 16, Blue);
    QImage outlined = penless;
    Canvas withoutPen(penless);
    withoutPen.pen.style = PenStyle::Clear;
    withoutPen.brush.colour = Red;
    withoutPen.Ellipse(1, 2, 18, 13);
    Canvas withPen(outlined);
    withPen.pen.colour = Red;
    withPen.brush.colour = Red;
    withPen.Ellipse(1, 2, 18, 13);
    QCOMPARE(art(penless), art(outlined));
}

void TestCanvas::narrowEllipseIsRectangle()
{
    // In a box two pixels wide there is no room for a curve, so both columns are outline over
    // their full height, just as for the rectangle.
    QImage ellipse = blankImage(6, 8);
    QImage rectangle = ellipse;
    Canvas(ellipse).Ellipse(1, 1, 3, 7);
    Canvas(rectangle).Rectangle(1, 1, 3, 7);
    QCOMPARE(art(ellipse), art(rectangle));
}

void TestCanvas::arcsBetweenTwoRaysMakeTheEllipse_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    // A pixel that the arc from start to end must hold, which settles the direction. In the first
    // row the arc goes from the right to the left side, and counterclockwise that is over the top,
    // through (7, 1).
    QTest::addColumn<QPoint>("onArc");
    // The two points lie opposite each other through the box's centre.
    QTest::newRow("even box, across between the middle rows")
        << Box{1, 1, 15, 11} << QPoint(15, 6) << QPoint(1, 6) << QPoint(7, 1);
    QTest::newRow("even box, up between the middle columns")
        << Box{1, 1, 15, 11} << QPoint(8, 0) << QPoint(8, 12) << QPoint(1, 6);
    // The centre is at (7.5, 5.5), halfway between (14, 5) and (1, 6). No whole row runs through
    // it, so the rays have to slant a little.
    QTest::newRow("odd box, nearly across")
        << Box{1, 1, 14, 10} << QPoint(14, 5) << QPoint(1, 6) << QPoint(7, 1);
    QTest::newRow("button highlight, corner to corner")
        << Box{3, 3, 27, 21} << QPoint(27, 3) << QPoint(3, 21) << QPoint(14, 3);
    QTest::newRow("circle, rays through pixel centres")
        << Box{1, 1, 14, 14} << QPoint(14, 1) << QPoint(1, 14) << QPoint(1, 7);
    // A point gives only the direction of its ray from the centre, so it may lie far off the
    // ellipse. The midpoint of these two is still (7.5, 15).
    QTest::newRow("tall, rays far outside")
        << Box{4, 1, 11, 29} << QPoint(-100000, 7) << QPoint(100015, 23) << QPoint(7, 28);
}

// An arc runs counterclockwise; it and the arc back between the same two rays
// share no pixel and together make the ellipse's outline, and the same point
// twice gives all of it. With the rays opposite through the centre, the two
// halves mirror each other.
void TestCanvas::arcsBetweenTwoRaysMakeTheEllipse()
{
    QFETCH(Box, box);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    QFETCH(QPoint, onArc);
    const QImage blank = blankImage(30, 30);
    auto arc = [&](QPoint from, QPoint to) {
        QImage image = blank;
        Canvas(image).Arc(box.x1, box.y1, box.x2, box.y2, from.x(), from.y(), to.x(), to.y());
        return changedPixels(blank, image);
    };
    QImage full = blank;
    // With a clear brush only the outline changes pixels, so this list can be compared with those
    // of the arcs.
    Canvas fullCanvas(full);
    fullCanvas.brush.style = BrushStyle::Clear;
    fullCanvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
    const QList<QPoint> outline = changedPixels(blank, full);

    const QList<QPoint> there = arc(start, end);
    const QList<QPoint> back = arc(end, start);
    QVERIFY(there.contains(onArc));
    QCOMPARE(arc(start, start), outline);
    // The outline's list has each pixel once. A pixel in both arcs would come twice and a pixel in
    // neither would be absent, so the one comparison rules out both overlap and gap.
    QCOMPARE(rowOrder(there + back), outline);
    // Each pixel is turned through the box's centre: in the box {1, 1, 15, 11}, (7, 1) goes to (8,
    // 10). The turned list needs sorting again, while back is in row order already.
    QList<QPoint> mirrored;
    for (const QPoint p : there)
        mirrored << QPoint(box.x1 + box.x2 - 1 - p.x(), box.y1 + box.y2 - 1 - p.y());
    QCOMPARE(rowOrder(mirrored), back);
}

void TestCanvas::pieAndChordCloseTheirArc_data()
{
    QTest::addColumn<bool>("pie");
    QTest::addColumn<Box>("box");
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<QPoint>("end");
    // The centre is (14, 11), the start lies to its right and the end above it, so
    // counterclockwise the arc covers just the quarter between them.
    QTest::newRow("pie, upper right quarter")
        << true << Box{1, 1, 27, 21} << QPoint(27, 11) << QPoint(14, 0);
    QTest::newRow("pie, lower half")
        << true << Box{2, 2, 26, 18} << QPoint(1, 10) << QPoint(27, 10);
    QTest::newRow("chord, upper half")
        << false << Box{1, 1, 27, 21} << QPoint(27, 11) << QPoint(1, 11);
    // Counterclockwise from the upper to the lower right corner, the arc runs over the top, the
    // left and the bottom. The chord cuts off only the piece on the right.
    QTest::newRow("chord, a slanted slice")
        << false << Box{0, 0, 28, 22} << QPoint(28, 0) << QPoint(28, 22);
}

// The arc's pixels are all outline; the figure stays inside its ellipse, is
// outlined at both ends of every row and filled between; a pie's outline
// runs through the centre.
void TestCanvas::pieAndChordCloseTheirArc()
{
    QFETCH(bool, pie);
    QFETCH(Box, box);
    QFETCH(QPoint, start);
    QFETCH(QPoint, end);
    const QImage blank = blankImage(30, 24);
    // Two separate drawings serve as the measure: the arc alone gives pixels that must be black in
    // the figure, and the filled ellipse gives the area that the figure may not leave.
    QImage arc = blank;
    Canvas(arc).Arc(box.x1, box.y1, box.x2, box.y2, start.x(), start.y(), end.x(), end.y());
    QImage ellipse = blank;
    Canvas ellipseCanvas(ellipse);
    ellipseCanvas.brush.colour = Red;
    ellipseCanvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
    QImage figure = blank;
    Canvas canvas(figure);
    canvas.brush.colour = Red;
    if (pie)
        canvas.Pie(box.x1, box.y1, box.x2, box.y2, start.x(), start.y(), end.x(), end.y());
    else
        canvas.Chord(box.x1, box.y1, box.x2, box.y2, start.x(), start.y(), end.x(), end.y());

    for (const QPoint p : changedPixels(blank, arc))
        QCOMPARE(colourAt(figure, p.x(), p.y()), Black);
    int filled = 0;
    for (int y = 0; y < figure.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < figure.width(); ++x) {
            if (colourAt(figure, x, y) == White)
                continue;
            QVERIFY(colourAt(ellipse, x, y) != White);
            if (first < 0)
                first = x;
            last = x;
            // Adds 1 for a red pixel and 0 for any other. The total shows later that the figure
            // has a filled inside and is not just an outline.
            filled += colourAt(figure, x, y) == Red;
        }
        if (first < 0)
            continue;
        // A row of the figure must start and end with outline, so the straight sides have to be
        // closed against the brush too.
        QCOMPARE(colourAt(figure, first, y), Black);
        QCOMPARE(colourAt(figure, last, y), Black);
        for (int x = first; x <= last; ++x)
            QVERIFY(colourAt(figure, x, y) != White);
    }
    QVERIFY(filled > 50);
    // The two straight sides of a pie meet at the centre, for the quarter at (1 + 26 / 2, 1 + 20 /
    // 2) = (14, 11). A chord need not pass there.
    if (pie)
        QCOMPARE(colourAt(figure, box.x1 + box.width() / 2, box.y1 + box.height() / 2), Black);
}

void TestCanvas::hugeFigures_data()
{
    QTest::addColumn<int>("penWidth");
    // 0 stands for a rectangle, 1 for an ellipse and 2 for a rounded rectangle.
    QTest::addColumn<int>("figure");
    for (int width : {1, 2, 5}) {
        QTest::addRow("rectangle, pen %d", width) << width << 0;
        QTest::addRow("ellipse, pen %d", width) << width << 1;
        QTest::addRow("round rectangle, pen %d", width) << width << 2;
    }
}

// Figures far larger than the image fill it with the brush and keep their
// outline off it.
void TestCanvas::hugeFigures()
{
    QFETCH(int, penWidth);
    QFETCH(int, figure);
    QImage image = blankImage(8, 8);
    Canvas canvas(image);
    canvas.pen.width = penWidth;
    canvas.brush.colour = Red;
    // The image now shows the coordinates from -4 to 3, the very middle of the figures. The shift
    // also takes INT_MAX past the range of an int, which the rectangle must bear without wrapping
    // round.
    canvas.OffsetViewportOrg(4, 4);
    if (figure == 0)
        canvas.Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    else if (figure == 1)
        canvas.Ellipse(-30000, -30000, 30000, 30000);
    else
        canvas.RoundRect(-100000, -100000, 100000, 100000, 30000, 30000);
    QCOMPARE(art(image), QStringList(8, "rrrrrrrr"));

    // Beyond the 16-bit coordinate range curves draw nothing rather than
    // walk millions of outline pixels.
    const QImage before = image;
    canvas.Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    canvas.Arc(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 0, 0);
    // One side beyond the range is enough: the height here is only 4 pixels, but the width goes up
    // to INT_MAX.
    canvas.Pie(-1, -1, INT_MAX, 3, INT_MIN, INT_MIN, 0, 0);
    QCOMPARE(image, before);
}

void TestCanvas::bevelledButton_data()
{
    QTest::addColumn<bool>("raised");
    QTest::newRow("raised") << true;
    QTest::newRow("pressed") << false;
}

// A two-pixel bevel on the box (10, 40, 30, 60): a dark frame, a light
// rectangle, dark lines along two sides, the face on top.
void TestCanvas::bevelledButton()
{
    QFETCH(bool, raised);
    constexpr ColourValue Window = 0xD7EBFF, Face = 0xEE88EE, Light = White, Dark = Grey;
    QImage image = blankImage(40, 70, Window);
    Canvas canvas(image);
    canvas.pen = {Dark, 1, PenStyle::Solid, PenMode::Copy};
    canvas.brush = {Dark, BrushStyle::Solid};
    // The order counts, as each step paints over the one before. This leaves a dark frame one
    // pixel wide round the light rectangle, which in turn shows only where neither the dark lines
    // nor the face cover it.
    canvas.Rectangle(10, 40, 30, 60);
    canvas.pen.colour = Light;
    canvas.brush.colour = Light;
    canvas.Rectangle(11, 41, 29, 59);
    canvas.pen.colour = Dark;
    // For the raised button the first turn runs along column 29 and row 59, which the frame has
    // made dark already. The second one darkens column 28 and row 58. It ends before column 11,
    // since LineTo() leaves out its end, so the light pixel (11, 58) stays.
    for (int i = 1; i <= 2; ++i) {
        if (raised) {
            canvas.MoveTo(30 - i, 40 + i);
            canvas.LineTo(30 - i, 60 - i);
            canvas.LineTo(10 + i - 1, 60 - i);
        } else {
            // Here the first turn darkens column 11 and row 41. The second runs along column 12
            // and row 42, where the face covers it later but for its first pixel, (12, 58).
            canvas.MoveTo(10 + i, 60 - i);
            canvas.LineTo(10 + i, 40 + i);
            canvas.LineTo(30 - i, 40 + i);
        }
    }
    canvas.pen.colour = Face;
    canvas.brush.colour = Face;
    canvas.Rectangle(12, 42, 28, 58);

    // The expected picture is set pixel by pixel, without a canvas, so that an error in the
    // drawing cannot appear on both sides.
    QImage expected = blankImage(40, 70, Window);
    auto paint = [&](int x0, int y0, int x1, int y1, ColourValue colour) { // inclusive
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                expected.setPixel(x, y, platform::toQRgb(colour));
    };
    paint(10, 40, 29, 59, Dark);
    if (raised) {
        paint(11, 41, 11, 58, Light);
        paint(11, 41, 28, 41, Light);
        paint(28, 42, 28, 58, Dark);
        paint(12, 58, 28, 58, Dark);
    } else {
        // The light column starts at row 42 because the dark line took (28, 41), and the light row
        // starts at column 13 because (12, 58) is dark.
        paint(28, 42, 28, 58, Light);
        paint(13, 58, 28, 58, Light);
    }
    paint(12, 42, 27, 57, Face);
    QCOMPARE(changedPixels(expected, image), QList<QPoint>{});
}

void TestCanvas::antialiasedText_data()
{
    QTest::addColumn<bool>("antialiased");
    QTest::newRow("crisp, as saved pictures") << false;
    QTest::newRow("antialiased, as on screen") << true;
}

// Crisp text has only the text's colour and what was below; antialiased text
// has shades between at its edges, and its glyphs are hinted to whole pixels:
// a glyph drawn twice looks the same both times, its advance further on.
void TestCanvas::antialiasedText()
{
    QFETCH(bool, antialiased);
    QImage image = blankImage(40, 20);
    Canvas canvas(image);
    canvas.font = platform::pointFont(QStringLiteral("MS Sans Serif"), 8);
    canvas.antialiasedText = antialiased;
    canvas.fontColour = Black;
    // With an opaque background the text's box would be painted too; this way each pixel that is
    // not white comes from a glyph.
    canvas.backgroundMode = BackgroundMode::Transparent;
    const int advance = canvas.TextWidth(QStringLiteral("0"));
    canvas.TextOut(3, 2, QStringLiteral("00"));
    int shades = 0, ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const ColourValue colour = colourAt(image, x, y);
            shades += colour != Black && colour != White;
            ink += colour != White;
        }
    // Makes sure that text was drawn at all; on an empty image the crisp case would find no shades
    // and pass.
    QVERIFY(ink > 10);
    QCOMPARE(shades > 0, antialiased);
    if (!antialiased)
        return;
    // The second glyph starts exactly one advance further on, at a whole pixel, so the two
    // cut-outs below must match. Fractional advances would give the two zeros different shades.
    QCOMPARE(canvas.TextWidth(QStringLiteral("00")), 2 * advance);
    const int height = canvas.TextHeight(QStringLiteral("0"));
    QCOMPARE(image.copy(3, 2, advance, height), image.copy(3 + advance, 2, advance, height));
}

void TestCanvas::textBackground()
{
    QImage image = blankImage(60, 30);
    Canvas canvas(image);
    canvas.font = QFont(QStringLiteral("DejaVu Sans"));
    canvas.font.setPixelSize(13);
    canvas.fontColour = Black;
    const QSize extent = canvas.TextExtent(QStringLiteral("Wim"));
    QVERIFY(extent.width() > 10 && extent.height() >= 13);
    // The height belongs to the font and not to the letters: a low "x" gives the same as "Wim".
    QCOMPARE(canvas.TextHeight(QStringLiteral("x")), extent.height());

    // The background is what its own fields say, whatever the brush.
    canvas.brush.style = BrushStyle::Clear;
    canvas.backgroundColour = Blue;
    canvas.TextOut(2, 1, QStringLiteral("Wim"));
    // TextOut() moves the current point to the end of the text, at the height where it began.
    QCOMPARE(canvas.PenPos(), QPoint(2 + extent.width(), 1));
    // The solid red brush is there to be ignored: with a transparent background no red pixel may
    // appear round the text.
    canvas.brush = {Red, BrushStyle::Solid};
    canvas.backgroundMode = BackgroundMode::Transparent;
    canvas.TextOut(30, 14, QStringLiteral("Wim"));

    int blackInOpaque = 0, blackInTransparent = 0;
    const QRect opaqueBox(2, 1, extent.width(), extent.height());
    const QRect transparentBox(30, 14, extent.width(), extent.height());
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const ColourValue colour = colourAt(image, x, y);
            // Only the text's own box may take the background colour. In the other box white must
            // show between the letters, and outside both nothing may change.
            if (opaqueBox.contains(x, y)) {
                QVERIFY(colour == Blue || colour == Black);
                blackInOpaque += colour == Black;
            } else if (transparentBox.contains(x, y)) {
                QVERIFY(colour == White || colour == Black);
                blackInTransparent += colour == Black;
            } else {
                QCOMPARE(colour, White);
            }
        }
    }
    QVERIFY(blackInOpaque > 10);
    // The same word gives the same number of text pixels, whether its background is painted or
    // not.
    QCOMPARE(blackInTransparent, blackInOpaque);
}

void TestCanvas::copyRect_data()
{
    QTest::addColumn<Box>("destination");
    QTest::addColumn<Box>("sourceBox");
    QTest::addColumn<QStringList>("expected");
    // The source's letters run by rows: abcd, efgh, ijkl.
    const Box whole{0, 0, 4, 3};
    QTest::newRow("same size") << Box{1, 1, 5, 4} << whole
                               << QStringList{"........", ".abcd...", ".efgh...",
                                              ".ijkl...", "........", "........"};
    QTest::newRow("twice the size")
        << Box{0, 0, 8, 6} << whole
        << QStringList{"aabbccdd", "aabbccdd", "eeffgghh", "eeffgghh", "iijjkkll", "iijjkkll"};
    // Each target pixel stands for a block of 2 x 2 and takes its last one: "ab" over "ef" gives
    // f, and "cd" over "gh" gives h. Colours are never mixed.
    QTest::newRow("half the size, later pixels kept")
        << Box{0, 0, 2, 1} << Box{0, 0, 4, 2}
        << QStringList{"fh......", "........", "........", "........", "........", "........"};
    QTest::newRow("one pixel to many")
        << Box{2, 2, 5, 4} << Box{3, 2, 4, 3}
        << QStringList{"........", "........", "..lll...", "..lll...", "........", "........"};
    QTest::newRow("part of the source")
        << Box{4, 2, 6, 4} << Box{1, 1, 3, 3}
        << QStringList{"........", "........", "....fg..", "....jk..", "........", "........"};
    // Only columns 2 and 3 of the box exist in the picture. The part beyond is not painted, and
    // the scale stays one to one.
    QTest::newRow("source box past the picture")
        << Box{0, 0, 4, 3} << Box{2, 0, 6, 3}
        << QStringList{"cd......", "gh......", "kl......", "........", "........", "........"};
    // The target starts two columns and one row off the image, so its first visible pixel is the
    // source's (2, 1), the letter g.
    QTest::newRow("destination clipped")
        << Box{-2, -1, 2, 2} << whole
        << QStringList{"gh......", "kl......", "........", "........", "........", "........"};
    QTest::newRow("empty destination")
        << Box{3, 3, 3, 5} << whole
        << QStringList{"........", "........", "........", "........", "........", "........"};
}

void TestCanvas::copyRect()
{
    QFETCH(Box, destination);
    QFETCH(Box, sourceBox);
    QFETCH(QStringList, expected);
    QImage source(4, 3, QImage::Format_ARGB32);
    // Turns colours back into letters. Each source pixel has a colour of its own, and pixel (1, 1)
    // gets 'a' + 4 + 1 = 'f'.
    QMap<QRgb, QChar> letters;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            source.setPixel(x, y, qRgb(60 * x, 90 * y, 200));
            letters[qRgb(60 * x, 90 * y, 200)] = QChar('a' + 4 * y + x);
        }
    }
    letters[platform::toQRgb(White)] = '.';
    QImage image = blankImage(8, 6);
    Canvas(image).CopyRect(destination, source, sourceBox);
    QStringList rows;
    for (int y = 0; y < image.height(); ++y) {
        QString row;
        for (int x = 0; x < image.width(); ++x)
            row += letters.value(image.pixel(x, y), '?');
        rows << row;
    }
    QCOMPARE(rows, expected);
}

void TestCanvas::copyWithinOneImage()
{
    QImage image = blankImage(6, 1);
    Canvas canvas(image);
    canvas.SetPixel(0, 0, Red);
    canvas.SetPixel(1, 0, Blue);
    canvas.SetPixel(2, 0, Black);
    // Source and target overlap, shifted by one pixel. A plain copy from left to right would read
    // pixels it had just written and spread the red over the whole target.
    canvas.CopyRect(Box{1, 0, 5, 1}, image, Box{0, 0, 4, 1});
    QCOMPARE(art(image), QStringList{"rrb#.."});
}

void TestCanvas::drawAndStretchDraw()
{
    QImage picture = blankImage(2, 1, Red);
    picture.setPixel(1, 0, platform::toQRgb(Blue));
    QImage image = blankImage(7, 2);
    Canvas canvas(image);
    // The picture's first column falls off the image, so only its blue pixel is seen. The
    // stretched copy below turns each pixel into a block of 2 x 2.
    canvas.Draw(-1, 0, picture);
    canvas.StretchDraw(Box{3, 0, 7, 2}, picture);
    QCOMPARE(art(image), (QStringList{"b..rrbb", "...rrbb"}));
}

// An icon's transparent pixels leave the picture below when drawn; a block
// copy takes its pixels as they are.
void TestCanvas::pictureAlpha()
{
    QImage icon(3, 1, QImage::Format_ARGB32);
    icon.setPixel(0, 0, qRgba(0, 0, 0, 255));
    // This pixel and the next are both transparent but differ in colour. Drawing must show
    // neither, while the block copy brings out black for the one and blue for the other.
    icon.setPixel(1, 0, qRgba(0, 0, 0, 0));
    icon.setPixel(2, 0, qRgba(0, 0, 255, 0));
    QImage image = blankImage(9, 2, Red);
    Canvas canvas(image);
    canvas.Draw(0, 0, icon);
    canvas.StretchDraw(Box{3, 0, 9, 1}, icon);
    canvas.CopyRect(Box{0, 1, 3, 2}, icon, Box{0, 0, 3, 1});
    QCOMPARE(art(image), (QStringList{"#rr##rrrr", "##brrrrrr"}));

    QImage half(1, 1, QImage::Format_ARGB32);
    // Black at 128 of 255 over red leaves 255 - 128 = 127, which is 0x7F in the red byte.
    half.setPixel(0, 0, qRgba(0, 0, 0, 128));
    canvas.Draw(8, 1, half);
    QCOMPARE(colourAt(image, 8, 1), ColourValue(0x00007F));
}

void TestCanvas::viewportOffset()
{
    QImage image = blankImage(8, 6);
    Canvas canvas(image);
    canvas.OffsetViewportOrg(2, 1);
    canvas.brush.colour = Red;
    // With the origin at (2, 1) this paints columns 2 and 3 of rows 1 and 2. Coordinates may be
    // negative: (-2, -1) is the image's first pixel.
    canvas.FillRect(Box{0, 0, 2, 2});
    canvas.SetPixel(-2, -1, Blue);
    canvas.MoveTo(0, 3);
    canvas.LineTo(3, 3);
    QCOMPARE(canvas.Pixel(0, 0), Red);
    QCOMPARE(canvas.Pixel(-2, -1), Blue);
    // An offset adds to the origin, (2, 1) + (1, 1) = (3, 2), while SetViewportOrg() below
    // replaces it.
    canvas.OffsetViewportOrg(1, 1);
    QCOMPARE(canvas.viewportOrg(), QPoint(3, 2));
    canvas.SetPixel(0, 0, Black);
    canvas.SetViewportOrg(QPoint(7, 5));
    canvas.SetPixel(0, 0, Blue);
    QCOMPARE(art(image),
             (QStringList{"b.......", "..rr....", "..r#....", "........", "..###...", ".......b"}));

    // The origin saturates rather than wrapping round.
    canvas.OffsetViewportOrg(INT_MAX, INT_MAX);
    canvas.OffsetViewportOrg(INT_MAX, 0);
    QCOMPARE(canvas.viewportOrg(), QPoint(INT_MAX, INT_MAX));
}

void TestCanvas::pixelsOutside_data()
{
    // The image is 4 x 3, so column 4 and row 3 are the first ones outside it.
    QTest::addColumn<QPoint>("at");
    QTest::newRow("left") << QPoint(-1, 0);
    QTest::newRow("above") << QPoint(0, -1);
    QTest::newRow("right") << QPoint(4, 0);
    QTest::newRow("below") << QPoint(0, 3);
    QTest::newRow("int minimum") << QPoint(INT_MIN, INT_MIN);
    QTest::newRow("int maximum") << QPoint(INT_MAX, INT_MAX);
}

void TestCanvas::pixelsOutside()
{
    QFETCH(QPoint, at);
    QImage image = blankImage(4, 3);
    const QImage before = image;
    Canvas canvas(image);
    // Reading outside gives 0, the same value as black, so a caller cannot tell the two apart by
    // the result.
    QCOMPARE(canvas.Pixel(at.x(), at.y()), ColourValue(0));
    canvas.SetPixel(at.x(), at.y(), Red);
    QCOMPARE(image, before);
}

void TestCanvas::patBlt()
{
    const QImage original = patternedImage(6, 4);
    QImage image = original;
    Canvas canvas(image);
    // Position and size, not two corners: columns 1 to 3 and rows 1 and 2, six pixels.
    canvas.PatBlt(1, 1, 3, 2, PatternOp::DstInvert);
    QCOMPARE(changedPixels(original, image).size(), 6);
    QCOMPARE(colourAt(image, 1, 1), colourAt(original, 1, 1) ^ 0xFFFFFF);
    // A negative size extends to the left and up from the given point, which is itself left out: 4
    // - 3 = 1, so this is the same block, and inverting it again restores it.
    canvas.PatBlt(4, 3, -3, -2, PatternOp::DstInvert);
    QCOMPARE(image, original);
    canvas.brush.colour = Red;
    canvas.PatBlt(5, 0, -2, 1, PatternOp::PatCopy);
    QCOMPARE(changedPixels(original, image), (QList<QPoint>{{3, 0}, {4, 0}}));
    QCOMPARE(colourAt(image, 3, 0), Red);
    canvas.brush.style = BrushStyle::Clear;
    // PatCopy paints with the brush, so a clear one changes nothing. Blackness and Whiteness below
    // need no brush and work although it is still clear.
    canvas.PatBlt(0, 0, 6, 4, PatternOp::PatCopy);
    QCOMPARE(colourAt(image, 0, 0), colourAt(original, 0, 0));

    canvas.PatBlt(0, 0, 2, 4, PatternOp::Blackness);
    canvas.PatBlt(2, 0, 4, 4, PatternOp::Whiteness);
    QCOMPARE(art(image), QStringList(4, "##...."));
    // INT_MAX + INT_MIN = -1, so the block covers the whole image. Its size cannot be made
    // positive in an int, since -INT_MIN does not fit.
    canvas.PatBlt(INT_MAX, INT_MAX, INT_MIN, INT_MIN, PatternOp::DstInvert); // from -1 up
    QCOMPARE(art(image), QStringList(4, "..####"));
}

QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
