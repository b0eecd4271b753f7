/*
 * Paints buttons on small off-screen images and reads the pixels back, then checks the rules for
 * dragging, sizing and bevels and the saving of the picture. A ButtonMaker carries the state, and
 * the painting, dragging and picture functions work on the one they are given, so the tests share
 * none. A drag needs ArmDrawing first, then a start, moves and a finish. Expected pixels come from
 * tables worked out by hand or from a second way of drawing the same button, such as a repaint or
 * a piece cut from the surface.
 */
#include "formats/bmp.h"
#include "icons/buttonfile.h"
#include "icons/buttonmaker.h"
#include "icons/buttonpaint.h"
#include "platform/fonts.h"
#include "support/pixeltables.h"
#include "support/scripted.h"

#include <QFile>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using icons::ButtonBox;
using icons::ButtonCaption;
using icons::ButtonColours;
using icons::ButtonMaker;
using icons::ButtonShape;
using icons::UpDownArrow;
using platform::Canvas;
using platform::ColourValue;
using testing::checkPixels;
using testing::colourAt;
using testing::columnRun;
using testing::rowRun;
using Expected = testing::ExpectedPixel;

// QtTest keeps table cells as meta types, so these are declared at global scope, ahead of the
// columns and fetches that use them.
Q_DECLARE_METATYPE(icons::ButtonShape)
Q_DECLARE_METATYPE(icons::UpDownArrow)
Q_DECLARE_METATYPE(icons::ButtonBox)

namespace {

// Grey is the dark side and White the light side of the light scheme; in the dark scheme Black and
// Silver take these places.
constexpr ColourValue White = 0xFFFFFF;
constexpr ColourValue Grey = 0x808080;
constexpr ColourValue Silver = 0xC0C0C0;
constexpr ColourValue Black = 0x000000;
// Face and Window differ from the shade colours and from each other, so a pixel tells which layer
// was painted last on it.
constexpr ColourValue Face = 0x3366CC;   // the button colour
constexpr ColourValue Window = 0x55AA22; // the backdrop
constexpr ButtonColours Colours{Face, Window};

constexpr int SurfaceWidth = 120;
constexpr int SurfaceHeight = 100;

// The format matters: comparing two QImages also compares their formats, and GetTheImage is
// expected to return this one.
QImage blankSurface()
{
    QImage surface(SurfaceWidth, SurfaceHeight, QImage::Format_RGB32);
    surface.fill(platform::toQRgb(Window));
    return surface;
}

// Sets buttonDrawn by hand in place of a drag. While it is false, PaintSurface leaves the bare
// backdrop.
ButtonMaker drawnButton(ButtonShape shape, ButtonBox box, int bevel, bool raised = true,
                        bool lightShade = true)
{
    ButtonMaker maker;
    maker.shape = shape;
    maker.box = box;
    maker.bevel = bevel;
    maker.raised = raised;
    maker.lightShade = lightShade;
    maker.buttonDrawn = true;
    return maker;
}

QImage paintedSurface(const ButtonMaker &maker, const ButtonCaption &caption = {})
{
    QImage surface = blankSurface();
    Canvas canvas(surface);
    icons::PaintSurface(canvas, maker, caption, Colours);
    return surface;
}

// Looks at the whole image, so comparing the result with an exact set also shows that there are no
// blended edge colours, which smoothed outlines would bring.
QSet<ColourValue> coloursIn(const QImage &image)
{
    QSet<ColourValue> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(colourAt(image, x, y));
    }
    return found;
}

// Black is not among the shades of the light scheme, so glyphs can be told from the bevel.
ButtonCaption captionOf(const QString &text)
{
    return {text, platform::pointFont(QStringLiteral("MS Sans Serif"), 8), Black};
}

} // namespace

class TestButtonPaint : public QObject {
    Q_OBJECT

private slots:
    void raisedRectangleOfBevelTwo();
    void pressedRectangleOfBevelTwo();
    void roundShapesShadeTheirHalves_data();
    void roundShapesShadeTheirHalves();
    void narrowBevelsDrawOnlyFaceAndRim_data();
    void narrowBevelsDrawOnlyFaceAndRim();
    void darkShadeUsesSilverAndBlack();

    void dragLeavesOnlyTheButton_data();
    void dragLeavesOnlyTheButton();
    void circleDraggedLeftGrowsDownward_data();
    void circleDraggedLeftGrowsDownward();
    void dragNeedsDrawMode();
    void newShapeWipesTheButton();
    void sizeButtonsStopAtTwelve_data();
    void sizeButtonsStopAtTwelve();
    void sizeButtonsGrowWithoutLimit();
    void bevelArrowsStepDownAndWrap_data();
    void bevelArrowsStepDownAndWrap();

    void captionOverflowsTheFace_data();
    void captionOverflowsTheFace();

    void imageIsTheButtonWithAMargin();
    void imageEqualsTheSurface_data();
    void imageEqualsTheSurface();
    void imageAtTheSurfaceEdgeHasWindowMargin();

    void fileNameCheck_data();
    void fileNameCheck();
    void refusedNameSavesNothing();
    void acceptedNameSavesTheImage();
    void failedWriteIsReported();
};

void TestButtonPaint::raisedRectangleOfBevelTwo()
{
    // X2 and Y2 lie just outside the box: {10, 40, 30, 60} covers columns 10 to 29 and rows 40 to
    // 59. The runs in the table include both of their ends.
    const QImage surface = paintedSurface(drawnButton(ButtonShape::Rectangle, {10, 40, 30, 60}, 2));
    QList<Expected> table;
    table << columnRun(10, 40, 59, Grey) << rowRun(40, 10, 29, Grey) << columnRun(29, 40, 59, Grey)
          << rowRun(59, 10, 29, Grey);
    // The light line owns the two corners where it meets the dark one: (28, 41) and (11, 58) are
    // white, so the grey runs below start at row 42 and column 12.
    table << columnRun(11, 41, 58, White) << rowRun(41, 11, 28, White);
    table << columnRun(28, 42, 58, Grey) << rowRun(58, 12, 28, Grey);
    // The face begins 2 pixels in, the width of the bevel, which puts its corners at columns 12
    // and 27 and rows 42 and 57.
    table << Expected{12, 42, Face} << Expected{27, 42, Face} << Expected{12, 57, Face}
          << Expected{27, 57, Face} << Expected{20, 50, Face};
    table << Expected{9, 50, Window} << Expected{30, 50, Window} << Expected{20, 39, Window}
          << Expected{20, 60, Window};
    checkPixels(surface, table);
}

void TestButtonPaint::pressedRectangleOfBevelTwo()
{
    const QImage surface =
        paintedSurface(drawnButton(ButtonShape::Rectangle, {10, 40, 30, 60}, 2, false));
    QList<Expected> table;
    table << columnRun(10, 40, 59, Grey) << rowRun(40, 10, 29, Grey) << columnRun(29, 40, 59, Grey)
          << rowRun(59, 10, 29, Grey);
    // Pressed is no plain swap of the two colours. The dark side also takes (12, 58), so the white
    // of the bottom row starts at column 13, one pixel later than the dark line does on the raised
    // button.
    table << rowRun(41, 10, 29, Grey) << columnRun(11, 41, 59, Grey) << Expected{12, 58, Grey};
    table << columnRun(28, 42, 58, White) << rowRun(58, 13, 28, White);
    table << Expected{12, 42, Face} << Expected{27, 42, Face} << Expected{12, 57, Face}
          << Expected{27, 57, Face};
    checkPixels(surface, table);
}

// Box (10, 10, 50, 50), bevel 3: the light half lies upper left when raised
// and lower right when pressed; the other half keeps the dark under-layer.
void TestButtonPaint::roundShapesShadeTheirHalves_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<ColourValue>("upperLeft");
    QTest::addColumn<ColourValue>("lowerRight");
    QTest::newRow("ellipse raised") << ButtonShape::Ellipse << true << White << Grey;
    QTest::newRow("ellipse pressed") << ButtonShape::Ellipse << false << Grey << White;
    QTest::newRow("rounded raised") << ButtonShape::RoundedRectangle << true << White << Grey;
    QTest::newRow("rounded pressed") << ButtonShape::RoundedRectangle << false << Grey << White;
}

void TestButtonPaint::roundShapesShadeTheirHalves()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, raised);
    QFETCH(ColourValue, upperLeft);
    QFETCH(ColourValue, lowerRight);
    const QImage surface = paintedSurface(drawnButton(shape, {10, 10, 50, 50}, 3, raised));
    // With a bevel of 3 the face runs from 10 + 3 = 13 to 49 - 3 = 46, so 12 and 47 are the bevel
    // pixels next to it. The samples lie on or near the middle row and column, where both shapes
    // reach the sides of their box.
    checkPixels(surface, {
                             {10, 30, Grey}, // the dark outline on all four sides
                             {49, 30, Grey},
                             {30, 10, Grey},
                             {30, 49, Grey},
                             {12, 30, upperLeft}, // inside the outline, before the face
                             {30, 12, upperLeft},
                             {47, 30, lowerRight},
                             {30, 47, lowerRight},
                             {30, 30, Face},
                             {13, 30, Face}, // the face starts b pixels in
                             {46, 30, Face},
                         });
    // An ellipse leaves the corners of its box bare. The corners of the rounded shape are not
    // sampled.
    if (shape == ButtonShape::Ellipse)
        checkPixels(surface, {{10, 10, Window}, {49, 49, Window}});
}

// b = 0 draws the face alone, b = 1 only adds the dark rim.
void TestButtonPaint::narrowBevelsDrawOnlyFaceAndRim_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<int>("bevel");
    const std::pair<const char *, ButtonShape> shapes[] = {
        {"ellipse", ButtonShape::Ellipse},
        {"rectangle", ButtonShape::Rectangle},
        {"rounded", ButtonShape::RoundedRectangle}};
    for (const auto &[name, shape] : shapes) {
        for (int bevel : {0, 1})
            QTest::addRow("%s b=%d", name, bevel) << shape << bevel;
    }
}

void TestButtonPaint::narrowBevelsDrawOnlyFaceAndRim()
{
    QFETCH(ButtonShape, shape);
    QFETCH(int, bevel);
    // Raised or pressed must make no difference at these widths: a light half would add White to
    // the set.
    for (bool raised : {true, false}) {
        const QImage surface = paintedSurface(drawnButton(shape, {20, 20, 80, 60}, bevel, raised));
        QSet<ColourValue> expected{Window, Face};
        if (bevel == 1)
            expected.insert(Grey);
        QCOMPARE(coloursIn(surface), expected);
        // The edge of the box on the middle row: face or rim.
        QCOMPARE(colourAt(surface, 20, 40), bevel == 0 ? Face : Grey);
        // Row 40 is in the middle of the box, where even the ellipse reaches columns 20 and 79,
        // the first and last ones inside.
        QCOMPARE(colourAt(surface, 21, 40), Face);
        QCOMPARE(colourAt(surface, 79, 40), bevel == 0 ? Face : Grey);
    }
}

void TestButtonPaint::darkShadeUsesSilverAndBlack()
{
    const QImage surface =
        paintedSurface(drawnButton(ButtonShape::Rectangle, {10, 40, 30, 60}, 2, true, false));
    // One sample each of the rim, the light line, the dark line and the face, at places the raised
    // button of the light scheme has too.
    checkPixels(surface, {{10, 40, Black}, {11, 45, Silver}, {28, 45, Black}, {20, 50, Face}});
}

// However the pointer wanders, the outlines of the drag leave no trace: the
// surface after the release is what a repaint draws.
void TestButtonPaint::dragLeavesOnlyTheButton_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::newRow("ellipse") << ButtonShape::Ellipse;
    QTest::newRow("circle") << ButtonShape::Circle;
    QTest::newRow("rectangle") << ButtonShape::Rectangle;
    QTest::newRow("square") << ButtonShape::Square;
    QTest::newRow("rounded") << ButtonShape::RoundedRectangle;
}

void TestButtonPaint::dragLeavesOnlyTheButton()
{
    QFETCH(ButtonShape, shape);
    const ButtonCaption caption = captionOf(QStringLiteral("Go"));
    ButtonMaker maker;
    maker.shape = shape;
    maker.ArmDrawing();
    QImage surface = blankSurface();
    Canvas canvas(surface);
    QVERIFY(icons::StartButtonDrag(canvas, maker, 60, 20));
    // Right, then left of and above the press point, then back to the right.
    // The last outline lies left of and below the press point, out of order.
    const QPoint path[] = {{70, 30}, {90, 55}, {30, 70}, {20, 5}, {85, 70}, {10, 35}};
    for (const QPoint &at : path)
        QVERIFY(icons::MoveButtonDrag(canvas, maker, at.x(), at.y()));
    // No move from (X2, Y2), no drawing.
    QVERIFY(!icons::MoveButtonDrag(canvas, maker, maker.box.X2, maker.box.Y2));
    // The release is given the face colour only; the backdrop is already on the surface.
    QVERIFY(icons::FinishButtonDrag(canvas, maker, caption, Face));
    QVERIFY(maker.buttonDrawn);
    QVERIFY(!maker.drawMode);
    // The pen must be back in Copy mode, or later painting on this canvas would mix with the
    // pixels instead of replacing them.
    QCOMPARE(canvas.pen.mode, platform::PenMode::Copy);

    QImage repainted = blankSurface();
    Canvas fresh(repainted);
    icons::PaintSurface(fresh, maker, caption, Colours);
    QCOMPARE(surface, repainted);
    // Two blank surfaces would compare equal as well, so the face has to be found too.
    QVERIFY(coloursIn(surface).contains(Face));
}

void TestButtonPaint::circleDraggedLeftGrowsDownward_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<ButtonBox>("box");
    // The press is at (50, 40). The side is the horizontal distance, 50 - 30 = 20, and the
    // vertical move is ignored: the rows run from 40 to 60 although the pointer went up to 10.
    QTest::newRow("circle to the left and up")
        << ButtonShape::Circle << QPoint(30, 10) << ButtonBox{30, 40, 50, 60};
    QTest::newRow("circle to the right and up")
        << ButtonShape::Circle << QPoint(65, 10) << ButtonBox{50, 40, 65, 55};
    // The side is 50 - 44 = 6, although the pointer went 50 rows down.
    QTest::newRow("square to the left and down")
        << ButtonShape::Square << QPoint(44, 90) << ButtonBox{44, 40, 50, 46};
    // Here both coordinates count, and the finished box has its corners sorted: 30 before 50 and
    // 10 before 40.
    QTest::newRow("ellipse follows the pointer")
        << ButtonShape::Ellipse << QPoint(30, 10) << ButtonBox{30, 10, 50, 40};
}

void TestButtonPaint::circleDraggedLeftGrowsDownward()
{
    QFETCH(ButtonShape, shape);
    QFETCH(QPoint, pointer);
    QFETCH(ButtonBox, box);
    ButtonMaker maker;
    maker.shape = shape;
    maker.ArmDrawing();
    QVERIFY(maker.BeginDrag(50, 40));
    QVERIFY(maker.DragTo(pointer.x(), pointer.y()));
    // The box is compared only after the drag has ended, since its corners can be out of order
    // until then.
    QVERIFY(maker.EndDrag());
    QCOMPARE(maker.box, box);
}

void TestButtonPaint::dragNeedsDrawMode()
{
    ButtonMaker maker;
    QImage surface = blankSurface();
    Canvas canvas(surface);
    // A maker that was not armed refuses the start, the move and the finish, and neither the
    // surface nor the pen mode changes.
    QVERIFY(!icons::StartButtonDrag(canvas, maker, 10, 10));
    QVERIFY(!icons::MoveButtonDrag(canvas, maker, 40, 40));
    QVERIFY(!icons::FinishButtonDrag(canvas, maker, {}, Face));
    QCOMPARE(surface, blankSurface());
    QCOMPARE(canvas.pen.mode, platform::PenMode::Copy);

    // A click without a move is a box of nothing. The outer layers draw
    // nothing on it, but the face's box, b pixels in from each side, comes
    // out turned round: a small face about the point, as on the old desktop.
    maker.ArmDrawing();
    QVERIFY(icons::StartButtonDrag(canvas, maker, 30, 30));
    QVERIFY(icons::FinishButtonDrag(canvas, maker, {}, Face));
    // The extra parentheses keep the macro from splitting the braces at their commas.
    QCOMPARE(maker.box, (ButtonBox{30, 30, 30, 30}));
    // The expected image is bare backdrop with a 4 by 4 patch taken over from the surface, so a
    // change anywhere outside the patch fails. A bevel of 2 gives this patch: the turned box runs
    // from 30 - 2 = 28 up to, but not including, 30 + 2 = 32.
    QImage outside = surface;
    outside.fill(platform::toQRgb(Window));
    // The unnamed painter ends with this statement, so it no longer holds the image when the
    // comparison reads it.
    QPainter(&outside).drawImage(QPoint(28, 28), surface.copy(28, 28, 4, 4));
    QCOMPARE(surface, outside);
    QCOMPARE(colourAt(surface, 28, 29), Face);
}

void TestButtonPaint::newShapeWipesTheButton()
{
    ButtonMaker maker = drawnButton(ButtonShape::Ellipse, {10, 10, 50, 50}, 2);
    QVERIFY(coloursIn(paintedSurface(maker)).contains(Face));
    // Choosing a shape clears buttonDrawn, so repaints show the backdrop until a new drag is
    // finished.
    maker.ChooseShape(ButtonShape::Square);
    QVERIFY(!maker.buttonDrawn);
    QCOMPARE(paintedSurface(maker), blankSurface());
    QCOMPARE(icons::shapeName(maker.shape), QStringLiteral("Square"));

    // The next drag draws the new shape: a square's corners are its rim.
    QImage surface = blankSurface();
    Canvas canvas(surface);
    maker.ArmDrawing();
    QVERIFY(icons::StartButtonDrag(canvas, maker, 10, 10));
    // A move of 30 columns and 2 rows makes a square of 30, box {10, 10, 40, 40}. Pixel 39 is its
    // last one and row 40 is backdrop again.
    QVERIFY(icons::MoveButtonDrag(canvas, maker, 40, 12));
    QVERIFY(icons::FinishButtonDrag(canvas, maker, {}, Face));
    checkPixels(surface, {{10, 10, Grey}, {39, 39, Grey}, {25, 25, Face}, {25, 40, Window}});
}

void TestButtonPaint::sizeButtonsStopAtTwelve_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("width");
    QTest::addColumn<ButtonBox>("after");
    QTest::newRow("ellipse width") << ButtonShape::Ellipse << true << ButtonBox{0, 0, 12, 20};
    QTest::newRow("ellipse height") << ButtonShape::Ellipse << false << ButtonBox{0, 0, 13, 19};
    // A circle's sides change together: the width button takes one off the height as well, even
    // when the two differ, so 13 by 20 becomes 12 by 19.
    QTest::newRow("circle width") << ButtonShape::Circle << true << ButtonBox{0, 0, 12, 19};
}

void TestButtonPaint::sizeButtonsStopAtTwelve()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, width);
    QFETCH(ButtonBox, after);
    ButtonMaker maker;
    maker.shape = shape;
    maker.box = {0, 0, 13, 20};
    QVERIFY(width ? maker.ReduceWidth() : maker.ReduceHeight());
    QCOMPARE(maker.box, after);
    if (width) {
        // At a width of 12 the call returns false and changes nothing. For the circle this holds
        // for the height too, which stays at 19.
        QVERIFY(!maker.ReduceWidth());
        QCOMPARE(maker.box, after);
    }
    // The height stops at 12 too, whatever the width.
    maker.box = {5, 5, 40, 17};
    // The limit is on the difference of the coordinates, here 17 - 5 = 12, and not on Y2 itself.
    QVERIFY(!maker.ReduceHeight());
    QCOMPARE(maker.box, (ButtonBox{5, 5, 40, 17}));
}

void TestButtonPaint::sizeButtonsGrowWithoutLimit()
{
    ButtonMaker maker;
    maker.box = {0, 0, 12, 12};
    // With the default shape one call adds a column and the other a row, which gives 13 by 13. For
    // the square below, each of the two calls adds to both sides, which gives 15 by 15.
    maker.IncreaseWidth();
    maker.IncreaseHeight();
    QCOMPARE(maker.box, (ButtonBox{0, 0, 13, 13}));
    maker.shape = ButtonShape::Square;
    maker.IncreaseWidth();
    maker.IncreaseHeight();
    QCOMPARE(maker.box, (ButtonBox{0, 0, 15, 15}));
}

void TestButtonPaint::bevelArrowsStepDownAndWrap_data()
{
    QTest::addColumn<int>("bevel");
    QTest::addColumn<UpDownArrow>("arrow");
    QTest::addColumn<int>("after");
    // The arrows work against their names: Up takes one off the bevel and Down adds one. The
    // values form a ring from 0 to 5, where a step past one end lands on the other.
    QTest::newRow("up lowers") << 2 << UpDownArrow::Up << 1;
    QTest::newRow("down raises") << 2 << UpDownArrow::Down << 3;
    QTest::newRow("up from 0 wraps to 5") << 0 << UpDownArrow::Up << 5;
    QTest::newRow("down from 5 wraps to 0") << 5 << UpDownArrow::Down << 0;
    // 5 is still a valid bevel; only the step beyond it goes to 0.
    QTest::newRow("down to 5") << 4 << UpDownArrow::Down << 5;
}

void TestButtonPaint::bevelArrowsStepDownAndWrap()
{
    QFETCH(int, bevel);
    QFETCH(UpDownArrow, arrow);
    QFETCH(int, after);
    ButtonMaker maker;
    maker.bevel = bevel;
    maker.StepBevel(arrow);
    QCOMPARE(maker.bevel, after);
}

// A caption wider than the face: the round shapes show the bevel and the
// backdrop through it, the rectangle and square put it on the button colour.
void TestButtonPaint::captionOverflowsTheFace_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("ellipse") << ButtonShape::Ellipse << false;
    QTest::newRow("rounded") << ButtonShape::RoundedRectangle << false;
    QTest::newRow("rectangle") << ButtonShape::Rectangle << true;
    QTest::newRow("square") << ButtonShape::Square << true;
}

void TestButtonPaint::captionOverflowsTheFace()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, opaque);
    const ButtonCaption caption = captionOf(QStringLiteral("WWWWWWW"));
    // A bevel of 5 leaves a face of 30 by 30 in this box of 40 by 40, and the text has to spill
    // over the bevel on both sides.
    const ButtonMaker maker = drawnButton(shape, {40, 30, 80, 70}, 5);
    const QImage surface = paintedSurface(maker, caption);

    // The size of the text depends on the fonts of the machine, so it is measured with the
    // caption's font on a throwaway canvas and not written as a fixed number.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas measure(scratch);
    measure.font = caption.font;
    const QSize extent = measure.TextExtent(caption.text);
    // Half of a width above 42 is at least 21, so the text starts at column 39 or further left.
    // That puts at least one column of backdrop, left of the box at 40, under the text.
    QVERIFY2(extent.width() > 42, "the caption must be wider than the box");
    // The centre of the box is (60, 50). The halves are whole-number divisions and must round as
    // the painter does, or the scanned area would be a pixel off.
    const int tx = 40 + 20 - extent.width() / 2;
    const int ty = 30 + 20 - extent.height() / 2;

    QSet<ColourValue> underText;
    for (int y = ty; y < ty + extent.height(); ++y) {
        for (int x = tx; x < tx + extent.width(); ++x)
            underText.insert(colourAt(surface, x, y));
    }
    QVERIFY(underText.contains(Black)); // the glyphs
    if (opaque) {
        // The set is exact: the text's background has covered rim, bevel and backdrop alike, and
        // the glyphs bring no blended colours.
        QCOMPARE(underText, (QSet<ColourValue>{Black, Face}));
    } else {
        // Finding the backdrop and the dark shade inside the text's box shows that only the glyphs
        // were painted there.
        QVERIFY(underText.contains(Window));
        QVERIFY(underText.contains(Grey));
    }
    // Beside the text's box nothing changes: the rim at the middle of the
    // top row, the backdrop left of the text.
    QCOMPARE(colourAt(surface, 60, 30), Grey);
    QCOMPARE(colourAt(surface, tx - 1, ty), Window);
}

void TestButtonPaint::imageIsTheButtonWithAMargin()
{
    const ButtonMaker maker = drawnButton(ButtonShape::Rectangle, {10, 40, 50, 60}, 2);
    const QImage image = icons::GetTheImage(maker, {}, Colours);
    // The box is 40 by 20, and the margin adds one pixel on each side. Picture pixel (x, y)
    // matches surface pixel (x + 9, y + 39), so (1, 1) and (40, 20) are opposite corners of the
    // rim.
    QCOMPARE(image.size(), QSize(42, 22));
    QCOMPARE(image.format(), QImage::Format_RGB32);
    checkPixels(image, {{0, 0, Window},
                        {41, 21, Window},
                        {0, 11, Window},
                        {41, 11, Window},
                        {20, 0, Window},
                        {20, 21, Window},
                        {1, 1, Grey},
                        {40, 20, Grey},
                        {2, 2, White},
                        {20, 11, Face}});

    // Before any drag the picture is the backdrop round the origin's box.
    ButtonMaker fresh;
    // The box of a new maker is 0 by 0, so only the margin is left: 2 by 2 pixels.
    const QImage blank = icons::GetTheImage(fresh, {}, Colours);
    QCOMPARE(blank.size(), QSize(2, 2));
    QCOMPARE(coloursIn(blank), QSet<ColourValue>{Window});
}

void TestButtonPaint::imageEqualsTheSurface_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("drawn");
    const std::pair<const char *, ButtonShape> shapes[] = {
        {"ellipse", ButtonShape::Ellipse},
        {"circle", ButtonShape::Circle},
        {"rectangle", ButtonShape::Rectangle},
        {"square", ButtonShape::Square},
        {"rounded", ButtonShape::RoundedRectangle}};
    for (const auto &[name, shape] : shapes) {
        QTest::addRow("%s raised", name) << shape << true << true;
        QTest::addRow("%s pressed", name) << shape << false << true;
    }
    QTest::newRow("no button drawn") << ButtonShape::Ellipse << true << false;
}

void TestButtonPaint::imageEqualsTheSurface()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, raised);
    QFETCH(bool, drawn);
    // The caption overflows the box, so the picture cuts it where the
    // surface copy would.
    const ButtonCaption caption = captionOf(QStringLiteral("Overflowing caption"));
    for (int bevel = 0; bevel <= icons::LargestBevel; ++bevel) {
        ButtonMaker maker = drawnButton(shape, {31, 27, 77, 61}, bevel, raised);
        // A button that is not drawn still has its box, so the picture keeps the same size.
        maker.buttonDrawn = drawn;
        const QImage surface = paintedSurface(maker, caption);
        const QImage image = icons::GetTheImage(maker, caption, Colours);
        // The box is 46 by 34. With the margin the cut starts one pixel before it, at (30, 26),
        // and measures 48 by 36.
        QCOMPARE(image, surface.copy(30, 26, 48, 36));
    }
}

void TestButtonPaint::imageAtTheSurfaceEdgeHasWindowMargin()
{
    const ButtonMaker maker = drawnButton(ButtonShape::Rectangle, {0, 0, 20, 20}, 2);
    const QImage image = icons::GetTheImage(maker, {}, Colours);
    QCOMPARE(image.size(), QSize(22, 22));
    // The left and top margins would lie at column and row -1 of the surface, where there is
    // nothing to cut out. So the comparison starts at (1, 1) of the picture and takes 20 pixels of
    // button plus 1 of margin on the right and below.
    QCOMPARE(image.copy(1, 1, 21, 21), paintedSurface(maker).copy(0, 0, 21, 21));
    checkPixels(image, {{0, 0, Window}, {0, 10, Window}, {10, 0, Window}, {1, 1, Grey}});
}

// The rows fit one rule: folders are left out, with either kind of slash, and at most four
// characters may follow the first dot of the name. If the name has no dot, the whole name is
// counted.
void TestButtonPaint::fileNameCheck_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain folder") << QStringLiteral("C:\\buttons\\button.bmp") << true;
    QTest::newRow("icon in a plain folder") << QStringLiteral("C:\\buttons\\icon.bmp") << true;
    QTest::newRow("dot in a folder") << QStringLiteral("C:\\my.folder\\button.bmp") << true;
    QTest::newRow("dot in the icon's folder") << QStringLiteral("C:\\my.buttons\\icon.bmp") << true;
    QTest::newRow("hidden folder") << QStringLiteral("/home/me/.local/b.bmp") << true;
    QTest::newRow("dotted user and project folders")
        << QStringLiteral("/home/jane.doe/project.v2/b.bmp") << true;
    // The count starts at the first dot, so "b.bmp" makes five characters, one too many.
    QTest::newRow("two dots in the name") << QStringLiteral("/home/jane.doe/my.b.bmp") << false;
    QTest::newRow("no dot under a dotted folder")
        << QStringLiteral("/home/jane.doe/button") << false;
    QTest::newRow("four letters after the dot") << QStringLiteral("/tmp/b.jpeg") << true;
    QTest::newRow("five letters after the dot") << QStringLiteral("/tmp/b.bmpxx") << false;
    QTest::newRow("two letters after the dot") << QStringLiteral("/tmp/b.bm") << true;
    QTest::newRow("no dot") << QStringLiteral("/tmp/button") << false;
    // Four characters without a dot pass, while the six of "button" above do not.
    QTest::newRow("short name without dot") << QStringLiteral("abcd") << true;
}

void TestButtonPaint::fileNameCheck()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    QCOMPARE(icons::buttonFileNameAccepted(path), accepted);
}

void TestButtonPaint::refusedNameSavesNothing()
{
    // Message boxes are recorded in platform.dialogs.messages, so the test can run without anyone
    // to click them. The object has to exist before the save is called.
    testing::ScriptedPlatform platform;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/my.buttons-XXXXXX"));
    QVERIFY(folder.isValid());
    // "button.bmp" follows the first dot of the name, ten characters. The dot in the folder's name
    // plays no part in the refusal.
    const QString path = folder.filePath(QStringLiteral("my.button.bmp"));
    const QImage image =
        icons::GetTheImage(drawnButton(ButtonShape::Rectangle, {10, 10, 50, 30}, 2), {}, Colours);
    QVERIFY(!icons::SaveButtonPicture(image, path, QStringLiteral("Create buttons"), nullptr));
    QCOMPARE(platform.dialogs.messages.size(), 1);
    // The text is the bare path and the title gives the reason; the title passed by the caller is
    // not used for a refused name.
    QCOMPARE(platform.dialogs.messages[0].text, path);
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Invalid file extension"));
    QCOMPARE(platform.dialogs.messages[0].buttons, platform::MessageButtons::Ok);
    QVERIFY(!QFile::exists(path));
}

void TestButtonPaint::acceptedNameSavesTheImage()
{
    if (QDir::tempPath().contains(u'.'))
        QSKIP("the temporary folder's own name holds a dot");
    testing::ScriptedPlatform platform;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/buttons-XXXXXX"));
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("button.bmp"));
    {
        // The block closes the old file before the save, so its text is on disk and no open handle
        // is in the way of replacing it.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file, replaced");
    }
    const QImage image =
        icons::GetTheImage(drawnButton(ButtonShape::Ellipse, {10, 10, 50, 30}, 3), {}, Colours);
    QVERIFY(icons::SaveButtonPicture(image, path, QStringLiteral("Create buttons"), nullptr));
    QVERIFY(platform.dialogs.messages.isEmpty());
    const formats::ImageResult saved = formats::readBmpFile(path);
    QVERIFY2(saved, qPrintable(saved.error));
    QCOMPARE(saved.image.size(), QSize(42, 22));
    // The picture read back must match in size, format and pixels; remains of the old text would
    // not get past the reader or this comparison.
    QCOMPARE(saved.image, image);
    // A helper file left beside the picture by the save would show up in this list.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("button.bmp")});
}

void TestButtonPaint::failedWriteIsReported()
{
    if (QDir::tempPath().contains(u'.'))
        QSKIP("the temporary folder's own name holds a dot");
    testing::ScriptedPlatform platform;
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/buttons-XXXXXX"));
    QVERIFY(folder.isValid());
    // The folder "missing" is not created, so the name passes the check and it is the writing that
    // fails.
    const QString path = folder.filePath(QStringLiteral("missing/button.bmp"));
    const QImage image =
        icons::GetTheImage(drawnButton(ButtonShape::Square, {10, 10, 30, 30}, 2), {}, Colours);
    QVERIFY(!icons::SaveButtonPicture(image, path, QStringLiteral("Create buttons"), nullptr));
    QCOMPARE(platform.dialogs.messages.size(), 1);
    // Unlike a refused name, a failed write is shown under the caller's title, with the path
    // inside a longer text or alone.
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Create buttons"));
    QVERIFY(platform.dialogs.messages[0].text.contains(path));
    QVERIFY(!QFile::exists(path));
}

// Drawing text needs the fonts of a GUI application object, which this main creates before the
// tests run.
QTEST_MAIN(TestButtonPaint)
#include "tst_buttonpaint.moc"
