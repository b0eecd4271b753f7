/*
 * Checks the code that turns pictures into small previews and lays them out in a grid: the grid's
 * shape, the scaled size, the caption, the name order and the decoding of a picture file. Most
 * tests are table driven, a _data slot filling rows that Qt Test feeds one by one to the slot of
 * the same name. The picture tests build their input with the program's own BMP and JPEG writers,
 * so no sample files are needed.
 */
#include "imagetools/thumbnailer.h"
#include "imagetools/thumbnailgrid.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using imagetools::GridShape;

// Lets GridShape travel through addColumn and QFETCH, which store values as meta types. The macro
// specialises a Qt template, so it has to stand outside the namespaces.
Q_DECLARE_METATYPE(imagetools::GridShape)

namespace imagetools {
// QCOMPARE finds this overload by argument-dependent lookup, hence its place in the namespace of
// GridShape. Qt Test frees the returned heap string, so a literal must not be returned.
char *toString(const GridShape &shape)
{
    return QTest::toString(QStringLiteral("%1 columns, %2 rows, %3 x %4")
                               .arg(shape.columns)
                               .arg(shape.rows)
                               .arg(shape.width)
                               .arg(shape.height));
}
} // namespace imagetools

namespace {

QImage solid(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray bmpOf(int width, int height, QRgb colour)
{
    return formats::writeBmp24(solid(width, height, colour)).bytes;
}

QByteArray jpegOf(int width, int height, QRgb colour)
{
    return formats::encodeJpeg(solid(width, height, colour), 90).bytes;
}

// Compares the channels one by one and ignores alpha. The tolerance is needed because JPEG does
// not give back exactly the colour that was stored.
bool near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

constexpr QRgb Plum = 0xFFC8285A;

} // namespace

class TestThumbnailGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gridShape_data();
    void gridShape();
    void thumbnailSize_data();
    void thumbnailSize();
    void cellCaption_data();
    void cellCaption();
    void nameOrder_data();
    void nameOrder();
    void thumbnailOfFile_data();
    void thumbnailOfFile();
    void smallPictureKeepsItsPixels();
};

// The expected sizes follow width = 101 * columns + 4 and height = 100 * rows + 6, with at most 3
// columns and 2 rows: three files give 303 + 4 = 307. From seven files on, 16 more pixels of width
// make room for scrolling, giving 323.
void TestThumbnailGrid::gridShape_data()
{
    QTest::addColumn<int>("picked");
    QTest::addColumn<GridShape>("shape");
    QTest::newRow("one file") << 1 << GridShape{1, 1, 105, 106};
    QTest::newRow("two files") << 2 << GridShape{2, 1, 206, 106};
    QTest::newRow("three files") << 3 << GridShape{3, 1, 307, 106};
    QTest::newRow("four files") << 4 << GridShape{3, 2, 307, 206};
    QTest::newRow("six files") << 6 << GridShape{3, 2, 307, 206};
    QTest::newRow("seven files scroll") << 7 << GridShape{3, 2, 323, 206};
    QTest::newRow("forty files") << 40 << GridShape{3, 2, 323, 206};
}

void TestThumbnailGrid::gridShape()
{
    QFETCH(int, picked);
    QFETCH(GridShape, shape);
    QCOMPARE(imagetools::gridShapeFor(picked), shape);
}

// A picture that fits keeps its size. Otherwise the aspect ratio is kept: from a ratio of 1.5 the
// long side becomes 75, below that the short side becomes 50. 640 x 480 has ratio 1.33, so 50 *
// 1.33 = 66.7 gives 67; 800 x 300 gives 75 * 300 / 800 = 28.1, so 28.
void TestThumbnailGrid::thumbnailSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("640 x 480") << QSize(640, 480) << QSize(67, 50);
    QTest::newRow("800 x 300") << QSize(800, 300) << QSize(75, 28);
    QTest::newRow("300 x 800") << QSize(300, 800) << QSize(28, 75);
    QTest::newRow("60 x 40 own size") << QSize(60, 40) << QSize(60, 40);
    QTest::newRow("square") << QSize(1000, 1000) << QSize(50, 50);
    QTest::newRow("small square own size") << QSize(20, 20) << QSize(20, 20);
    QTest::newRow("1000 x 600 ratio 1.67") << QSize(1000, 600) << QSize(75, 45);
    QTest::newRow("30 x 20 own size") << QSize(30, 20) << QSize(30, 20);
    QTest::newRow("ratio exactly 1.5") << QSize(900, 600) << QSize(75, 50);
    // Ties go to the even neighbour: 50 * 500 / 400 = 62.5 becomes 62, where rounding half up
    // would give 63.
    QTest::newRow("62.5 ties to 62") << QSize(500, 400) << QSize(62, 50);
    QTest::newRow("62.5 ties to 62 portrait") << QSize(400, 500) << QSize(50, 62);
    QTest::newRow("12.5 ties to 12") << QSize(600, 100) << QSize(75, 12);
    QTest::newRow("12.5 ties to 12 portrait") << QSize(100, 600) << QSize(12, 75);
    // Single precision makes these ties (or not) where double precision would not.
    QTest::newRow("float 54.5 ties to 54") << QSize(109, 100) << QSize(54, 50);
    QTest::newRow("float 57.5 ties to 58") << QSize(115, 100) << QSize(58, 50);
    QTest::newRow("float 25.5 ties to 26") << QSize(300, 102) << QSize(75, 26);
    QTest::newRow("float 15.499999 to 15") << QSize(450, 93) << QSize(75, 15);
    QTest::newRow("wider only: own size") << QSize(70, 20) << QSize(70, 20);
    QTest::newRow("wider than 75: reduced") << QSize(80, 10) << QSize(75, 9);
    // 75 * 10 / 2000 = 0.375 rounds to 0, and the height is not raised to 1.
    QTest::newRow("very wide: no height") << QSize(2000, 10) << QSize(75, 0);
    QTest::newRow("one pixel") << QSize(1, 1) << QSize(1, 1);
    QTest::newRow("largest side") << QSize(65535, 65535) << QSize(50, 50);
}

void TestThumbnailGrid::thumbnailSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    QCOMPARE(imagetools::thumbnailSize(picture.width(), picture.height()), thumbnail);
}

// Names of up to 13 characters are kept; longer ones become their first 12 characters and two dots
// behind 3 spaces. The spaces centre the text: the rows for kept names agree with (20 - length) /
// 2 rounded down, which is 3 for 13 characters, 7 for 6 and 9 for one.
void TestThumbnailGrid::cellCaption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("20 characters cut") << "holiday_photo_01.jpg"
                                       << "   holiday_phot..";
    QTest::newRow("14 characters cut") << "abcdefghij.jpg"
                                       << "   abcdefghij.j..";
    QTest::newRow("13 characters kept") << "abcdefghi.jpg"
                                        << "   abcdefghi.jpg";
    QTest::newRow("6 characters") << "a1.bmp"
                                  << "       a1.bmp";
    QTest::newRow("one character") << "a"
                                   << "         a";
}

void TestThumbnailGrid::cellCaption()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(imagetools::cellCaption(name), caption);
}

void TestThumbnailGrid::nameOrder_data()
{
    QTest::addColumn<QStringList>("picked");
    QTest::addColumn<QStringList>("ordered");
    QTest::newRow("case ignored") << QStringList{"/p/b.jpg", "/p/A.bmp", "/p/c.jpeg"}
                                  << QStringList{"/p/A.bmp", "/p/b.jpg", "/p/c.jpeg"};
    QTest::newRow("names, not folders")
        << QStringList{"/a/z.bmp", "/b/y.bmp"} << QStringList{"/b/y.bmp", "/a/z.bmp"};
    // Names that differ in case alone count as equal, so the sort has to be stable to pass.
    QTest::newRow("case twins keep their order")
        << QStringList{"/p/pic.BMP", "/p/Pic.bmp", "/p/PIC.bmp"}
        << QStringList{"/p/pic.BMP", "/p/Pic.bmp", "/p/PIC.bmp"};
    QTest::newRow("digits compare as text")
        << QStringList{"/p/img2.jpg", "/p/img10.jpg"} << QStringList{"/p/img10.jpg", "/p/img2.jpg"};
}

void TestThumbnailGrid::nameOrder()
{
    QFETCH(QStringList, picked);
    QFETCH(QStringList, ordered);
    QCOMPARE(imagetools::inFileNameOrder(picked), ordered);
}

void TestThumbnailGrid::thumbnailOfFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("thumbnail");
    QTest::addColumn<bool>("readable");

    const QByteArray bigJpeg = jpegOf(1601, 1203, Plum);
    QTest::newRow("large jpeg, odd size")
        << "big.jpg" << bigJpeg << QSize(1601, 1203) << QSize(67, 50) << true;
    QTest::newRow("upper-case extension")
        << "BIG.JPEG" << bigJpeg << QSize(1601, 1203) << QSize(67, 50) << true;
    QTest::newRow("small jpeg own size")
        << "small.jpeg" << jpegOf(30, 20, Plum) << QSize(30, 20) << QSize(30, 20) << true;
    QTest::newRow("tall jpeg") << "tall.jpg" << jpegOf(300, 800, Plum) << QSize(300, 800)
                               << QSize(28, 75) << true;
    QTest::newRow("bmp") << "pic.bmp" << bmpOf(640, 480, Plum) << QSize(640, 480) << QSize(67, 50)
                         << true;
    // A height of 0 makes a null QImage, whose size reads 0 x 0 rather than 75 x 0. The file still
    // counts as readable and reports its picture size.
    QTest::newRow("very wide bmp: empty thumbnail")
        << "strip.bmp" << bmpOf(2000, 10, Plum) << QSize(2000, 10) << QSize(0, 0) << true;
    QTest::newRow("jpeg cut short still decodes") << "cut.jpg" << bigJpeg.left(bigJpeg.size() / 2)
                                                  << QSize(1601, 1203) << QSize(67, 50) << true;
    // The extension decides which kind is expected, so valid bytes of the other kind are refused.
    QTest::newRow("bmp named jpg")
        << "fake.jpg" << bmpOf(64, 64, Plum) << QSize() << QSize() << false;
    QTest::newRow("jpeg named bmp")
        << "fake.bmp" << jpegOf(64, 64, Plum) << QSize() << QSize() << false;
    QTest::newRow("empty file") << "empty.jpg" << QByteArray() << QSize() << QSize() << false;
    QTest::newRow("jpeg header only")
        << "head.jpg" << bigJpeg.left(20) << QSize() << QSize() << false;
    // 64 x 64 pixels at 3 bytes need 12,288 bytes. Unlike the halved JPEG above, a BMP without all
    // its pixels is an error.
    QTest::newRow("bmp cut short")
        << "cut.bmp" << bmpOf(64, 64, Plum).left(100) << QSize() << QSize() << false;
    QTest::newRow("text") << "notes.jpg" << QByteArray("not a picture") << QSize() << QSize()
                          << false;
    QTest::newRow("other extension")
        << "pic.png" << bmpOf(8, 8, Plum) << QSize() << QSize() << false;
}

void TestThumbnailGrid::thumbnailOfFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, picture);
    QFETCH(QSize, thumbnail);
    QFETCH(bool, readable);
    QTemporaryDir dir;
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const imagetools::Thumbnail result = imagetools::makeThumbnailFile(file.fileName());
    QCOMPARE(bool(result), readable);
    // A failure has to carry a message and no image; the size columns of such rows are empty and
    // are not compared.
    if (!readable) {
        QVERIFY(!result.error.isEmpty());
        QVERIFY(result.image.isNull());
        return;
    }
    QCOMPARE(result.pictureSize, picture);
    QCOMPARE(result.image.size(), thumbnail);
    if (thumbnail.isEmpty())
        return;
    QCOMPARE(result.image.format(), QImage::Format_RGB32);
    // The top-left corner lies in the decoded part even of a file cut short.
    QVERIFY2(near(result.image.pixel(0, 0), Plum, 8),
             qPrintable(QString::number(result.image.pixel(0, 0), 16)));
}

// 30 x 20 fits, so the pixels must come back untouched. Red follows x (up to 232) and green
// follows y (up to 228), so no two pixels are alike and a flip, shift or resampling shows up.
void TestThumbnailGrid::smallPictureKeepsItsPixels()
{
    QImage picture(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 12, (x + y) & 1 ? 255 : 0));
    const imagetools::Thumbnail result =
        imagetools::makeThumbnail(formats::writeBmp24(picture).bytes, imagetools::PictureKind::Bmp);
    QCOMPARE(result.image, picture);
}

// QImage needs no GUI application, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(TestThumbnailGrid)
#include "tst_thumbnailgrid.moc"
