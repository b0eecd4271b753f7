// The thumbnail's image: which entry is the largest (a hand-made table), the
// sizes an image is brought to, the bitmaps and entries refused before they
// are allocated, and how little of a program file is read.
#include "formats/iconthumbnail.h"
#include "support/iconfixtures.h"

#include <QTest>

using namespace testing;

namespace {

using Entry = std::tuple<int, int, int>; // width, height, bits

std::vector<formats::IconEntry> entriesOf(const QList<Entry> &list)
{
    std::vector<formats::IconEntry> entries;
    for (const auto &[width, height, bits] : list) {
        formats::IconEntry entry;
        entry.width = width;
        entry.height = height;
        entry.bitCount = bits;
        entries.push_back(entry);
    }
    return entries;
}

// An icon file of one image whose directory gives the sides and the size.
QByteArray icoOfOne(int width, int height, const QByteArray &image, qsizetype claimed = -1)
{
    QByteArray ico;
    for (const int field : {0, 1, 1})
        append16(ico, static_cast<std::uint32_t>(field));
    ico.append(static_cast<char>(width & 0xFF)).append(static_cast<char>(height & 0xFF));
    ico.append(2, '\0');
    append16(ico, 1);
    append16(ico, 32);
    append32(ico, static_cast<std::uint32_t>(claimed < 0 ? image.size() : claimed));
    append32(ico, 22);
    return ico + image;
}

QImage filled(int width, int height)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(0xFF2040C0);
    return picture;
}

struct CountingSource : formats::ByteSource {
    explicit CountingSource(const QByteArray &bytes) : inner(bytes) {}
    std::int64_t size() const override { return inner.size(); }
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) override
    {
        std::optional<QByteArray> bytes = inner.read(offset, count);
        if (bytes)
            bytesRead += bytes->size();
        return bytes;
    }
    formats::MemorySource inner;
    std::int64_t bytesRead = 0;
};

} // namespace

class TestIconThumbnail : public QObject {
    Q_OBJECT

private slots:
    void largestEntry_data();
    void largestEntry();
    void fitted_data();
    void fitted();
    void refused_data();
    void refused();
    void encoded_data();
    void encoded();
    void readsTheHeadersAndOneImage();
};

void TestIconThumbnail::largestEntry_data()
{
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<int>("largest");

    QTest::newRow("none") << QList<Entry>{} << -1;
    QTest::newRow("one") << QList<Entry>{{16, 16, 4}} << 0;
    QTest::newRow("most pixels, wherever it lies")
        << QList<Entry>{{32, 32, 32}, {256, 256, 32}, {48, 48, 32}} << 1;
    QTest::newRow("pixels before depth")
        << QList<Entry>{{48, 48, 32}, {64, 64, 4}, {32, 32, 32}} << 1;
    QTest::newRow("the deepest of one size")
        << QList<Entry>{{48, 48, 8}, {48, 48, 32}, {48, 48, 24}} << 1;
    QTest::newRow("the first of equals") << QList<Entry>{{32, 32, 8}, {32, 32, 8}} << 0;
    QTest::newRow("area, not the longer side") << QList<Entry>{{256, 16, 32}, {128, 128, 8}} << 1;
    QTest::newRow("equal areas, the deeper") << QList<Entry>{{64, 256, 8}, {128, 128, 24}} << 1;
}

void TestIconThumbnail::largestEntry()
{
    QFETCH(QList<Entry>, entries);
    QFETCH(int, largest);
    QCOMPARE(formats::largestIconEntry(entriesOf(entries)), largest);
}

void TestIconThumbnail::fitted_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<int>("side");
    QTest::addColumn<QSize>("fitted");

    QTest::newRow("square halved") << QSize(256, 256) << 128 << QSize(128, 128);
    QTest::newRow("smaller, kept") << QSize(48, 48) << 128 << QSize(48, 48);
    QTest::newRow("exactly the size") << QSize(64, 64) << 64 << QSize(64, 64);
    QTest::newRow("wide") << QSize(256, 64) << 128 << QSize(128, 32);
    QTest::newRow("tall, rounded") << QSize(30, 256) << 100 << QSize(12, 100);
    QTest::newRow("a line stays a pixel high") << QSize(256, 1) << 16 << QSize(16, 1);
    QTest::newRow("one pixel") << QSize(200, 3) << 1 << QSize(1, 1);
}

void TestIconThumbnail::fitted()
{
    QFETCH(QSize, image);
    QFETCH(int, side);
    QFETCH(QSize, fitted);
    const QImage result = formats::scaledToFit(filled(image.width(), image.height()), side);
    QCOMPARE(result.size(), fitted);
    // A solid picture stays solid through the smooth scaling.
    QCOMPARE(result.pixel(result.width() / 2, result.height() / 2), 0xFF2040C0u);
}

// A picture whose every pixel differs from its neighbours: a red ramp across,
// a green ramp down, blue from both, and an opacity that runs through every
// value, fully transparent pixels among them.
QImage ramps(int width, int height, QImage::Format format)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y,
                qRgba((x * 37) & 0xFF, (y * 59) & 0xFF, (x * y) & 0xFF, (x + y * width) & 0xFF));
    return picture.convertToFormat(format);
}

void TestIconThumbnail::encoded_data()
{
    QTest::addColumn<QImage>("image");
    QTest::newRow("one pixel") << ramps(1, 1, QImage::Format_ARGB32);
    QTest::newRow("odd width, every opacity") << ramps(37, 11, QImage::Format_ARGB32);
    QTest::newRow("icon size") << ramps(256, 256, QImage::Format_ARGB32);
    QTest::newRow("premultiplied") << ramps(48, 48, QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("opaque") << ramps(16, 40, QImage::Format_RGB32);
    QTest::newRow("a line") << ramps(300, 1, QImage::Format_ARGB32);
}

void TestIconThumbnail::encoded()
{
    QFETCH(QImage, image);
    const formats::BytesResult png = formats::encodePng(image);
    QVERIFY2(png, qPrintable(png.error));
    // The signature, then the header chunk: width, height, 8 bits, RGBA.
    QByteArray header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (const int side : {image.width(), image.height()})
        for (const int shift : {24, 16, 8, 0})
            header.append(static_cast<char>((side >> shift) & 0xFF));
    header.append("\x08\x06\0\0\0", 5);
    QCOMPARE(png.bytes.left(header.size()), header);
    QVERIFY(png.bytes.endsWith(QByteArray("\0\0\0\0IEND\xae\x42\x60\x82", 12)));

    // libpng, through Qt's reader, checks every chunk's CRC and the data's
    // checksum, and gives back each pixel as it was.
    QImage back;
    QVERIFY(back.loadFromData(png.bytes, "PNG"));
    QCOMPARE(back.size(), image.size());
    QCOMPARE(back.convertToFormat(QImage::Format_ARGB32),
             image.convertToFormat(QImage::Format_ARGB32));
}

void TestIconThumbnail::refused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error"); // empty: decoded

    QTest::newRow("bitmap of 256 x 256")
        << icoOfOne(0, 0, dibBytes(filled(256, 256), 32)) << QString();
    QTest::newRow("bitmap wider than 256")
        << icoOfOne(0, 0, dibBytes(filled(257, 16), 32)) << "larger than 256 x 256";
    QTest::newRow("bitmap higher than 256")
        << icoOfOne(16, 0, dibBytes(filled(16, 300), 1)) << "larger than 256 x 256";
    const QByteArray big = dibBytes(filled(256, 256), 32);
    QTest::newRow("image of more than a MiB")
        << icoOfOne(0, 0, big + QByteArray((1 << 20) - big.size() + 1, '\0'), (1 << 20) + 1)
        << "too large";
    QTest::newRow("image past the end")
        << icoOfOne(0, 0, big.left(100), big.size()) << "outside the file";
    QTest::newRow("not an icon file") << QByteArray("MZ") << "No icons in file";
    QTest::newRow("program without icons") << peFile({}) << "No icons in file";
}

void TestIconThumbnail::refused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    formats::MemorySource source(file);
    const formats::ImageResult icon = formats::largestIconOfFirstGroup(source);
    if (error.isEmpty()) {
        QVERIFY2(icon, qPrintable(icon.error));
        QCOMPARE(icon.image.size(), QSize(256, 256));
        return;
    }
    QVERIFY(!icon);
    QVERIFY2(icon.error.contains(error), qPrintable(icon.error));
}

// A program of a large code section and three groups: the directories and
// the one image of 48 x 48 x 32 (9 KiB and its header) are all that is read.
void TestIconThumbnail::readsTheHeadersAndOneImage()
{
    const IconGroup group{{16, 8}, {48, 32}, {32, 24}};
    const QByteArray program = peFile({group, group, group}, {false, qsizetype{400} * 1024});
    CountingSource counting(program);
    const formats::ImageResult icon = formats::largestIconOfFirstGroup(counting);
    QVERIFY2(icon, qPrintable(icon.error));
    QCOMPARE(icon.image.size(), QSize(48, 48));
    const qsizetype image = fixtureImageBytes({48, 32}).size();
    QVERIFY2(counting.bytesRead < image + 2048, qPrintable(QString::number(counting.bytesRead)));
}

QTEST_GUILESS_MAIN(TestIconThumbnail)
#include "tst_iconthumbnail.moc"
