/*
 * Draws shapes, labels and pictures on a plain grey image and compares single pixels, bounding
 * boxes or whole images with what is expected. Most tests build an item with a helper, pass it
 * through drawn(), which calls DrawItem on a fresh image, and reduce the result to a rectangle
 * with extentOf or changedArea. Caption tests use a second image, painted directly by
 * platform::Canvas, as their reference. The last test stacks several shapes in a BannerDocument
 * and checks ComposeBanner's order and clipping.
 */
#include "banner/drawitem.h"

#include "platform/canvas.h"

#include <QFontMetrics>
#include <QTest>

using namespace banner;

namespace {

// The alpha byte is FF because QImage::pixel reports RGB32 pixels as opaque, and the comparisons
// take in all 32 bits.
constexpr QRgb Grey = 0xFF808080;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

// Grey is neither the pen nor the fill colour the shape tests look for, so a pixel that is still
// grey was left alone by the drawing.
QImage greyBanner(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Grey);
    return image;
}

// Pen and brush colours stay at the defaults of TDrawShape, which the tests expect to come out as
// Black and White. A test that needs another fill sets brushColour afterwards.
TDrawShape shapeIn(const QRect &box, ShapeType type, int penWidth, bool filled = true)
{
    TDrawShape shape;
    shape.left = box.left();
    shape.top = box.top();
    shape.width = box.width();
    shape.height = box.height();
    shape.shapeType = type;
    shape.penWidth = penWidth;
    shape.filled = filled;
    return shape;
}

// The box around every pixel of the colour, or an empty one.
QRect extentOf(const QImage &image, QRgb colour)
{
    // Uniting a null rectangle with a pixel gives just that pixel, so the box grows from the first
    // match and stays empty when there is none.
    QRect extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                extent |= QRect(x, y, 1, 1);
    return extent;
}

// The box around every pixel that differs between the two.
QRect changedArea(const QImage &a, const QImage &b)
{
    // The loops run over the size of a, so b must be at least as large.
    QRect area;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

TDrawLabel labelAt(int left, int top, const QString &caption)
{
    TDrawLabel label;
    label.caption = caption;
    label.fontName = QStringLiteral("Arial");
    label.fontSize = 14;
    label.left = left;
    label.top = top;
    // The size depends on the caption and font set above, so it is measured last. A caller that
    // changes the font afterwards has to measure again, as longCaptionShowsWhatFits does for
    // italic.
    const QSize size = MeasureCaption(label);
    label.width = size.width();
    label.height = size.height();
    return label;
}

QImage drawn(const BannerItem &item, int w = 80, int h = 40)
{
    QImage image = greyBanner(w, h);
    DrawItem(item, image);
    return image;
}

} // namespace

class TestDrawItem : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shapes_data();
    void shapes();
    void squareTypesInAWideBox_data();
    void squareTypesInAWideBox();
    void clearBrushFillsNothing();
    void captionMarks();
    void captionSize();
    void longCaptionShowsWhatFits_data();
    void longCaptionShowsWhatFits();
    void textBackground();
    void imageTransparentKey();
    void composeStacksAndClips();
};

void TestDrawItem::shapes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("penWidth");
    for (int type = 0; type < ShapeTypeCount; ++type)
        for (int pen : {1, 2, 6})
            QTest::addRow("%s pen %d", shapeTypeInfo(ShapeType(type)).identifier, pen)
                << type << pen;
}

void TestDrawItem::shapes()
{
    QFETCH(int, type);
    QFETCH(int, penWidth);
    const ShapeType shapeType = ShapeType(type);
    // The box covers columns 5 to 34 and rows 5 to 24 of a 40 x 30 image. The five grey pixels
    // left on each side would show a pen or fill that strays outside.
    const QRect box(5, 5, 30, 20);
    const QImage image = drawn(shapeIn(box, shapeType, penWidth), 40, 30);
    const QRect pen = extentOf(image, Black);
    QVERIFY(box.contains(pen));
    QVERIFY(box.contains(extentOf(image, White)));
    QCOMPARE(image.pixel(box.center()), White);
    // The outline, centred on the figure's edge, reaches the box's top and bottom.
    QCOMPARE(pen.top(), box.top());
    QCOMPARE(pen.bottom(), box.bottom());
    if (isSquareType(shapeType)) {
        // A square type takes the box's height as its side and is centred: 20 pixels in a width of
        // 30 leave 5 on the left and 5 on the right.
        QCOMPARE(pen.width(), box.height());
        QCOMPARE(pen.left() - box.left(), box.right() - pen.right());
    } else {
        QCOMPARE(pen.left(), box.left());
        QCOMPARE(pen.right(), box.right());
    }
    // Corners are sharp only for the rectangles with a thin pen: wide pens are round.
    const bool rounded = shapeType != ShapeType::Rectangle && shapeType != ShapeType::Square;
    // The sample is the corner of the outline's own bounding box, not of the item's box, so it
    // also works for the centred square types. With pens 1 and 2 it is black only for the two
    // sharp-cornered types; with pen 6 it is grey for every type.
    if (penWidth <= 2)
        QCOMPARE(image.pixel(pen.topLeft()) == Black, !rounded);
    else
        QCOMPARE(image.pixel(pen.topLeft()), Grey);
}

void TestDrawItem::squareTypesInAWideBox_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("square") << int(ShapeType::Square);
    QTest::newRow("rounded square") << int(ShapeType::RoundSquare);
    QTest::newRow("circle") << int(ShapeType::Circle);
}

void TestDrawItem::squareTypesInAWideBox()
{
    QFETCH(int, type);
    const QImage image = drawn(shapeIn(QRect(0, 0, 60, 20), ShapeType(type), 1), 60, 20);
    // The side is 20, the height of the box, and (60 - 20) / 2 = 20 is the left edge, so the
    // figure fills columns 20 to 39.
    QCOMPARE(extentOf(image, Black), QRect(20, 0, 20, 20));
}

void TestDrawItem::clearBrushFillsNothing()
{
    for (int type = 0; type < ShapeTypeCount; ++type) {
        const QImage image = drawn(shapeIn(QRect(2, 2, 30, 20), ShapeType(type), 2, false));
        // This point lies well inside the box, which spans columns 2 to 31 and rows 2 to 21, so
        // the ground must still show there.
        QCOMPARE(image.pixel(17, 12), Grey);
        QVERIFY(extentOf(image, White).isEmpty());
        // The outline must still be drawn, otherwise an item that paints nothing at all would pass
        // the two checks above.
        QVERIFY(!extentOf(image, Black).isEmpty());
    }
}

void TestDrawItem::captionMarks()
{
    // "&&" draws one "&": the same pixels as the plain text drawn by the canvas.
    const TDrawLabel doubled = labelAt(2, 2, QStringLiteral("A&&B"));
    QImage expected = greyBanner(80, 40);
    {
        platform::Canvas canvas(expected);
        canvas.font = labelFont(doubled);
        // Transparent mode matches a label whose transparent field is left at its default, so the
        // grey shows between the letters in both images.
        canvas.backgroundMode = platform::BackgroundMode::Transparent;
        canvas.TextOut(2, 2, QStringLiteral("A&B"));
        // The measured size counts the doubled mark as a single character, just as it is drawn.
        QCOMPARE(QSize(doubled.width, doubled.height), canvas.TextExtent(QStringLiteral("A&B")));
    }
    QCOMPARE(drawn(doubled), expected);

    // "&" underlines the next character only, below the baseline.
    const TDrawLabel marked = labelAt(2, 2, QStringLiteral("&AB"));
    const TDrawLabel plain = labelAt(2, 2, QStringLiteral("AB"));
    // The mark itself takes no room, so the letters stand at the same places in both labels and
    // the underline is the only difference left.
    QCOMPARE(marked.width, plain.width);
    const QRect changed = changedArea(drawn(marked), drawn(plain));
    QVERIFY(!changed.isEmpty());
    const QFontMetrics metrics(labelFont(plain));
    // The label's top is 2, so 2 plus the ascent is the baseline. The right-hand limit below is
    // where "A" ends, which keeps the line from running on under "B".
    QVERIFY(changed.top() >= 2 + metrics.ascent());
    QVERIFY(changed.left() >= 2);
    QVERIFY(changed.right() < 2 + metrics.horizontalAdvance(u'A'));
}

void TestDrawItem::captionSize()
{
    // An empty caption is measured as one blank, so its box never shrinks to nothing.
    const TDrawLabel empty = labelAt(0, 0, QString());
    const TDrawLabel blank = labelAt(0, 0, QStringLiteral(" "));
    QVERIFY(empty.width > 0);
    QCOMPARE(QSize(empty.width, empty.height), QSize(blank.width, blank.height));

    const TDrawLabel tabbed = labelAt(0, 0, QStringLiteral("A\tB"));
    const TDrawLabel b = labelAt(0, 0, QStringLiteral("B"));
    QFont font = labelFont(tabbed);
    font.setStyleStrategy(QFont::NoAntialias);
    QImage measure(1, 1, QImage::Format_RGB32);
    // Tab stops lie eight average character widths apart. "A" is narrower than that, so "B" starts
    // exactly at the first stop. The metrics are taken for an image, as the resolution of a screen
    // could give other widths.
    const int tabStop = 8 * QFontMetrics(font, &measure).averageCharWidth();
    QCOMPARE(tabbed.width, tabStop + b.width);
    QCOMPARE(tabbed.height, b.height); // one line
}

// A caption far longer than the banner is wide draws the same pixels as the
// canvas drawing the whole text, wherever it stands.
void TestDrawItem::longCaptionShowsWhatFits_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("italic");
    const QString latin = QStringLiteral("The quick brown fox jumps over the lazy dog. ");
    const QString hebrew = QStringLiteral("שלום עולם ");
    QTest::newRow("from the left edge") << latin << 0 << false;
    // With a negative left the start of the caption lies outside the banner, so the visible part
    // comes from somewhere inside the text.
    QTest::newRow("from far left of the banner") << latin << -3001 << false;
    QTest::newRow("from its middle") << latin << 300 << false;
    QTest::newRow("italic") << latin << -1000 << true;
    QTest::newRow("right to left") << hebrew << 0 << false;
    QTest::newRow("right to left from far left") << hebrew << -2000 << false;
    // Three Latin sentences before each Hebrew run give a caption that changes direction again and
    // again.
    QTest::newRow("left to right, then right to left")
        << latin + latin + latin + hebrew << -50 << false;
}

void TestDrawItem::longCaptionShowsWhatFits()
{
    QFETCH(QString, words);
    QFETCH(int, left);
    QFETCH(bool, italic);
    QString caption;
    // Whole copies are added until 2000 characters are reached: the 45-character Latin sentence
    // goes in 45 times and gives 2025.
    while (caption.size() < 2000)
        caption += words;
    TDrawLabel label = labelAt(left, 4, caption);
    label.fontStyle.italic = italic;
    // labelAt measured the upright font, so the size is taken again now that italic may be set.
    const QSize size = MeasureCaption(label);
    label.width = size.width();
    label.height = size.height();
    // At over 5000 pixels the caption runs past the right edge of the 628-pixel banner from each
    // start used: from -3001 it still reaches beyond 1999.
    QVERIFY(label.width > 5000);

    QImage expected = greyBanner(628, 30);
    {
        platform::Canvas canvas(expected);
        canvas.font = labelFont(label);
        canvas.backgroundMode = platform::BackgroundMode::Transparent;
        canvas.TextOut(left, 4, caption);
    }
    // The reference must contain some text, or two blank images would count as a match.
    QVERIFY(expected != greyBanner(628, 30));
    QCOMPARE(drawn(label, 628, 30), expected);
}

void TestDrawItem::textBackground()
{
    // The underscore's ink lies low in its box, so the top right corner shows only what is behind
    // the text.
    TDrawLabel label = labelAt(3, 3, QStringLiteral("_"));
    // Item colours keep red in the lowest byte, the reverse of QRgb. The setting has no effect on
    // the drawing until transparent is turned off below.
    label.backgroundColour = 0x0000FF; // red
    const QPoint corner(label.left + label.width - 1, label.top);
    QCOMPARE(drawn(label).pixel(corner), Grey);
    label.transparent = false;
    const QImage opaque = drawn(label);
    QCOMPARE(opaque.pixel(corner), qRgb(255, 0, 0));
    // Background and ink together fill exactly the label's box, so the background neither stops
    // short nor spills over.
    QCOMPARE(extentOf(opaque, qRgb(255, 0, 0)) | extentOf(opaque, Black),
             QRect(label.left, label.top, label.width, label.height));

    // A box narrower than its text cuts the text off at the box.
    TDrawLabel cut = labelAt(0, 0, QStringLiteral("WWWWW"));
    cut.width = 10;
    const QImage image = drawn(cut);
    QVERIFY(extentOf(image, Black).right() < 10);
}

void TestDrawItem::imageTransparentKey()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    picture.setPixel(0, 2, qRgb(255, 0, 0)); // the key: bottom-left
    picture.setPixel(1, 1, qRgb(255, 0, 0));
    picture.setPixel(0, 0, qRgb(255, 0, 1)); // close to the key is not the key
    TDrawImage image;
    image.picture = picture;
    image.left = 2;
    image.top = 1;
    image.width = 6; // a box larger than the picture: copied unscaled
    image.height = 5;
    const QImage opaque = drawn(image, 10, 8);
    // The picture's corner stands at (2, 1), so its pixel (1, 1) lands on (3, 2). Without
    // transparency the key colour is copied like any other.
    QCOMPARE(opaque.pixel(3, 2), qRgb(255, 0, 0));
    // The picture covers columns 2 to 5. Column 6 belongs to the larger box but gets no pixel.
    QCOMPARE(opaque.pixel(6, 1), Grey);
    QCOMPARE(extentOf(opaque, Grey), QRect(0, 0, 10, 8));
    QCOMPARE(changedArea(opaque, greyBanner(10, 8)), QRect(2, 1, 4, 3));
    image.transparent = true;
    const QImage keyed = drawn(image, 10, 8);
    // Both pixels of the key colour now let the ground through: the one inside the picture and,
    // below, the bottom-left one that sets the key. The near match at (2, 1) is still painted.
    QCOMPARE(keyed.pixel(3, 2), Grey);
    QCOMPARE(keyed.pixel(2, 3), Grey);
    QCOMPARE(keyed.pixel(2, 1), qRgb(255, 0, 1));
    QCOMPARE(keyed.pixel(5, 3), qRgb(0, 0, 255));
}

void TestDrawItem::composeStacksAndClips()
{
    BannerDocument banner;
    banner.width = 50;
    banner.height = 20;
    banner.background = greyBanner(50, 20);
    TDrawShape red = shapeIn(QRect(0, 0, 20, 20), ShapeType::Rectangle, 1);
    red.name = QStringLiteral("red");
    red.brushColour = 0x0000FF;
    TDrawShape blue = shapeIn(QRect(10, 0, 20, 20), ShapeType::Rectangle, 1);
    blue.name = QStringLiteral("blue");
    blue.brushColour = 0xFF0000;
    // This shape reaches past the banner at the top, right and bottom: columns 40 to 69 and rows
    // -5 to 24 against a banner of 50 x 20.
    TDrawShape hanging = shapeIn(QRect(40, -5, 30, 30), ShapeType::Rectangle, 6);
    hanging.name = QStringLiteral("hanging");
    banner.addOnTop(red);
    banner.addOnTop(blue);
    banner.addOnTop(hanging);
    QImage picture = ComposeBanner(banner);
    QCOMPARE(picture.size(), QSize(50, 20));
    // Column 15 lies in both squares, red on columns 0 to 19 and blue on 10 to 29, so it shows
    // which one was drawn last.
    QCOMPARE(picture.pixel(15, 10), qRgb(0, 0, 255)); // the later item on top
    QCOMPARE(picture.pixel(35, 10), Grey);
    QCOMPARE(picture.pixel(49, 10), White); // inside the hanging square, cut by the banner
    // The item is looked up by its name, so the names must be set before this. The picture is then
    // composed again, since the earlier one keeps the old order.
    banner.bringToFront(banner.indexOf(QStringLiteral("red")));
    picture = ComposeBanner(banner);
    QCOMPARE(picture.pixel(15, 10), qRgb(255, 0, 0));
}

QTEST_MAIN(TestDrawItem)
#include "tst_drawitem.moc"
