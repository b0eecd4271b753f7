/*
 * Checks the geometry and the live picture behind drawing and dragging on a banner: where a rubber
 * band may end, how an outline is drawn and erased, where a dragged item may go, which item lies
 * under a point, and how a picture is encoded for a file. Qt Test runs a _data slot before its
 * partner slot, then calls the partner once per row, where QFETCH picks the row's values by column
 * name. The view tests compare the view's image with one built apart from it by ComposeBanner or
 * DrawRubberBand.
 */
#include "banner/bannerview.h"
#include "banner/drawitem.h"
#include "banner/fills.h"
#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <QTest>

using banner::BannerDocument;
using banner::ShapeType;

// Table columns travel through Qt's meta-type system, so the enums are declared to it here,
// outside any namespace and before the first addColumn that names them.
Q_DECLARE_METATYPE(banner::ShapeType)
Q_DECLARE_METATYPE(banner::PictureFileKind)

namespace {

// A background where every pixel differs from its neighbours, so that any
// pixel left changed shows.
QImage patterned(int width, int height)
{
    // One step right changes red by 7 and one step down changes green by 13, both modulo 256, so
    // two neighbours cannot match. RGB32 keeps alpha out of the image comparisons.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF));
    return image;
}

banner::TDrawShape shapeAt(const QString &name, QRect box)
{
    banner::TDrawShape shape;
    shape.name = name;
    shape.left = box.left();
    shape.top = box.top();
    shape.width = box.width();
    shape.height = box.height();
    shape.brushColour = 0x00FF00;
    return shape;
}

// RECT1 and RECT2 overlap in columns 30 to 44 and rows 10 to 34, while RECT3 stands apart. Index 0
// is the bottom item. The hit tests and the drag test rely on these exact places.
BannerDocument threeShapes()
{
    BannerDocument doc;
    doc.width = 120;
    doc.height = 50;
    doc.background = patterned(120, 50);
    doc.addOnTop(shapeAt(QStringLiteral("RECT1_40x30"), QRect(5, 5, 40, 30)));
    doc.addOnTop(shapeAt(QStringLiteral("RECT2_40x30"), QRect(30, 10, 40, 30)));
    doc.addOnTop(shapeAt(QStringLiteral("RECT3_10x10"), QRect(100, 35, 10, 10)));
    return doc;
}

} // namespace

class TestBannerView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rubberBandEnd_data();
    void rubberBandEnd();
    void rubberBandCurrent_data();
    void rubberBandCurrent();
    void outlineInvertsAndErases_data();
    void outlineInvertsAndErases();
    void clampItemPosition_data();
    void clampItemPosition();
    void itemAtFindsTheTopMost_data();
    void itemAtFindsTheTopMost();
    void viewEqualsCompositionWhileDragging();
    void viewOutlineComesAndGoes();
    void pictureKind_data();
    void pictureKind();
    void encodedPictures();
};

void TestBannerView::rubberBandEnd_data()
{
    QTest::addColumn<ShapeType>("type");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("end");
    const QPoint farCorner(90, 40); // 80 right and 30 down of (10, 10)
    QTest::newRow("rectangle") << ShapeType::Rectangle << farCorner << farCorner;
    QTest::newRow("rounded rectangle") << ShapeType::RoundRect << farCorner << farCorner;
    QTest::newRow("ellipse") << ShapeType::Ellipse << farCorner << farCorner;
    // The equal-sided types take the shorter of the two distances from the start: 80 right and 30
    // down gives 30 both ways, so (40, 40). The circle row has the shorter side across, 10 against
    // 80, giving (20, 20).
    QTest::newRow("square 80 by 30") << ShapeType::Square << farCorner << QPoint(40, 40);
    QTest::newRow("rounded square") << ShapeType::RoundSquare << farCorner << QPoint(40, 40);
    QTest::newRow("circle, taller") << ShapeType::Circle << QPoint(20, 90) << QPoint(20, 20);
}

void TestBannerView::rubberBandEnd()
{
    QFETCH(ShapeType, type);
    QFETCH(QPoint, current);
    QFETCH(QPoint, end);
    QCOMPARE(banner::RubberBandEnd(type, QPoint(10, 10), current), end);
}

void TestBannerView::rubberBandCurrent_data()
{
    QTest::addColumn<QPoint>("mouse");
    QTest::addColumn<QPoint>("current");
    // Start (100, 20) on a 468 x 60 banner.
    QTest::newRow("inside") << QPoint(150, 40) << QPoint(150, 40);
    // Each axis is held on its own between one past the start and the banner's size. Here x 40 is
    // raised to 101 while y 40 stays, so a band is at least one pixel wide and high.
    QTest::newRow("left of the start") << QPoint(40, 40) << QPoint(101, 40);
    QTest::newRow("above the start") << QPoint(150, 3) << QPoint(150, 21);
    QTest::newRow("on the start") << QPoint(100, 20) << QPoint(101, 21);
    // The upper limit is the width 468 itself, not the last column 467.
    QTest::newRow("past the right edge") << QPoint(700, 40) << QPoint(468, 40);
    QTest::newRow("past the bottom") << QPoint(150, 99) << QPoint(150, 60);
    QTest::newRow("up and left, off the banner") << QPoint(-20, -5) << QPoint(101, 21);
}

void TestBannerView::rubberBandCurrent()
{
    QFETCH(QPoint, mouse);
    QFETCH(QPoint, current);
    QCOMPARE(banner::RubberBandCurrent(QPoint(100, 20), mouse, QSize(468, 60)), current);
}

void TestBannerView::outlineInvertsAndErases_data()
{
    QTest::addColumn<ShapeType>("type");
    QTest::addColumn<QPoint>("end");
    for (int t = 0; t < banner::ShapeTypeCount; ++t) {
        const auto type = static_cast<ShapeType>(t);
        QTest::addRow("%s", banner::shapeTypeInfo(type).identifier) << type << QPoint(90, 45);
        // Ends on the image's width and height, the furthest corner RubberBandCurrent can return,
        // so the outline must stay inside the last row and column.
        QTest::addRow("%s to the edge", banner::shapeTypeInfo(type).identifier)
            << type << QPoint(120, 50);
    }
}

void TestBannerView::outlineInvertsAndErases()
{
    QFETCH(ShapeType, type);
    QFETCH(QPoint, end);
    const QImage before = patterned(120, 50);
    QImage image = before;
    const QPoint start(10, 8);
    banner::DrawRubberBand(image, type, start, end);
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb now = image.pixel(x, y);
            const QRgb was = before.pixel(x, y);
            // Inverting flips every colour bit, so an inverted pixel cannot equal its old value
            // and none is missed by this skip.
            if (now == was)
                continue;
            ++changed;
            // Inverted, never painted over.
            QCOMPARE(now & 0xFFFFFFu, ~was & 0xFFFFFFu);
        }
    // Without this an outline that draws nothing would pass, since the loop would find no wrong
    // pixel and the second drawing would leave the image equal to the first.
    QVERIFY(changed > 20);
    // Drawing the same outline again inverts the same pixels back. This only works with the same
    // type, start and end.
    banner::DrawRubberBand(image, type, start, end);
    QCOMPARE(image, before);
}

void TestBannerView::clampItemPosition_data()
{
    QTest::addColumn<QPoint>("wanted");
    QTest::addColumn<QSize>("item");
    QTest::addColumn<QPoint>("place");
    const QSize item(50, 20);
    QTest::newRow("inside") << QPoint(30, 10) << item << QPoint(30, 10);
    QTest::newRow("against the left") << QPoint(-7, 10) << item << QPoint(0, 10);
    QTest::newRow("against the top") << QPoint(30, -1) << item << QPoint(30, 0);
    // The furthest place is the banner's size less the item's: 468 - 50 = 418 across and 60 - 20 =
    // 40 down.
    QTest::newRow("against the right") << QPoint(430, 10) << item << QPoint(418, 10);
    QTest::newRow("against the bottom") << QPoint(30, 55) << item << QPoint(30, 40);
    QTest::newRow("flush with the corner") << QPoint(418, 40) << item << QPoint(418, 40);
    // An item wider than the banner ends flush with its right edge.
    QTest::newRow("wider than the banner") << QPoint(5, 0) << QSize(500, 20) << QPoint(-32, 0);
}

void TestBannerView::clampItemPosition()
{
    QFETCH(QPoint, wanted);
    QFETCH(QSize, item);
    QFETCH(QPoint, place);
    QCOMPARE(banner::ClampItemPosition(wanted, item, QSize(468, 60)), place);
}

void TestBannerView::itemAtFindsTheTopMost_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");
    QTest::newRow("bottom item alone") << QPoint(6, 6) << 0;
    QTest::newRow("overlap goes to the top one") << QPoint(35, 20) << 1;
    // RECT2 starts at 30 and is 40 wide, so its columns are 30 to 69 and 70 is already outside.
    QTest::newRow("right edge is outside") << QPoint(70, 20) << -1;
    QTest::newRow("last column inside") << QPoint(69, 20) << 1;
    QTest::newRow("background") << QPoint(90, 5) << -1;
    QTest::newRow("off the banner") << QPoint(120, 40) << -1;
    QTest::newRow("left of the banner") << QPoint(-1, 6) << -1;
}

void TestBannerView::itemAtFindsTheTopMost()
{
    QFETCH(QPoint, point);
    QFETCH(int, index);
    QCOMPARE(int(banner::ItemAt(threeShapes(), point)), index);
}

void TestBannerView::viewEqualsCompositionWhileDragging()
{
    BannerDocument doc = threeShapes();
    banner::BannerView view;
    view.Recompose(doc);
    QCOMPARE(view.image(), banner::ComposeBanner(doc));
    // The first item pressed goes on top and moves.
    doc.bringToFront(0);
    // bringToFront(0) made RECT1 the last item, index 2, which is the one the view is about to
    // follow. The move begins after the restacking, and each later TopItemMoved comes after the
    // document holds the new place.
    view.BeginTopItemMove(doc);
    // The last stop puts the 40 x 30 item flush with the right and bottom edges (80 + 40 = 120, 20
    // + 30 = 50) and wholly over RECT3. The earlier stops overlap RECT2, so what lay beneath must
    // come back as the item leaves.
    for (const QPoint to : {QPoint(20, 10), QPoint(60, 15), QPoint(80, 20)}) {
        banner::BannerItem moved = doc.item(2);
        banner::common(moved).left = to.x();
        banner::common(moved).top = to.y();
        doc.replace(2, moved);
        view.TopItemMoved(doc);
        QCOMPARE(view.image(), banner::ComposeBanner(doc));
    }
    view.EndTopItemMove();
}

void TestBannerView::viewOutlineComesAndGoes()
{
    const BannerDocument doc = threeShapes();
    banner::BannerView view;
    view.Recompose(doc);
    // QImage shares its pixels until one copy is written to, so this copy keeps the plain
    // composition while the view draws outlines.
    const QImage composed = view.image();
    view.ShowOutline(ShapeType::Rectangle, QPoint(2, 2), QPoint(60, 30));
    QVERIFY(view.outlineShown());
    QVERIFY(view.image() != composed);
    // A new outline replaces the old one wholly.
    view.ShowOutline(ShapeType::Rectangle, QPoint(2, 2), QPoint(80, 40));
    QImage alone = composed;
    banner::DrawRubberBand(alone, ShapeType::Rectangle, QPoint(2, 2), QPoint(80, 40));
    QCOMPARE(view.image(), alone);
    view.HideOutline();
    QVERIFY(!view.outlineShown());
    QCOMPARE(view.image(), composed);
}

void TestBannerView::pictureKind_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<banner::PictureFileKind>("kind");
    using K = banner::PictureFileKind;
    QTest::newRow("bmp") << "/tmp/a.bmp" << K::Bmp;
    QTest::newRow("BMP") << "/tmp/A.BMP" << K::Bmp;
    QTest::newRow("jpg") << "/tmp/a.jpg" << K::Jpeg;
    QTest::newRow("JPEG") << "/tmp/a.JPEG" << K::Jpeg;
    QTest::newRow("Jpeg") << "/tmp/a.Jpeg" << K::Jpeg;
    QTest::newRow("gif") << "/tmp/a.gif" << K::Unprocessable;
    // Only the ending of the file name counts, in either case: a folder's ending or an earlier one
    // in the name does not.
    QTest::newRow("bmp in the folder only") << "/tmp/x.bmp/a" << K::Unprocessable;
    QTest::newRow("bmp then more") << "/tmp/a.bmp.txt" << K::Unprocessable;
}

void TestBannerView::pictureKind()
{
    QFETCH(QString, path);
    QFETCH(banner::PictureFileKind, kind);
    QCOMPARE(banner::PictureKindOf(path), kind);
}

void TestBannerView::encodedPictures()
{
    // 47 pixels of 3 bytes make 141 bytes, which a BMP pads to 144, so a mistake in the row
    // padding would shift the pattern and show.
    const QImage picture = patterned(47, 13);
    const banner::PictureBytes bmp =
        banner::EncodeBannerPicture(picture, banner::PictureFileKind::Bmp, 70);
    QVERIFY(bool(bmp));
    const formats::ImageResult read = formats::readBmp(bmp.bytes);
    QVERIFY(bool(read));
    // QImage's comparison also looks at the format, so the picture read is brought to that of the
    // source first.
    QCOMPARE(read.image.convertToFormat(QImage::Format_RGB32), picture);
    QCOMPARE(formats::readBmpInfo(bmp.bytes).bitCount, 24);

    const banner::PictureBytes jpeg =
        banner::EncodeBannerPicture(picture, banner::PictureFileKind::Jpeg, 70);
    QVERIFY(bool(jpeg));
    // JPEG loses detail, so the pixels cannot be compared with the source. The bytes are compared
    // with a direct encoding at the same 70 instead.
    QCOMPARE(jpeg.bytes, formats::encodeJpeg(picture, 70).bytes);
    QVERIFY(!banner::EncodeBannerPicture(picture, banner::PictureFileKind::Unprocessable, 70));
}

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below it.
QTEST_MAIN(TestBannerView)
#include "tst_bannerview.moc"
