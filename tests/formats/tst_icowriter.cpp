// The 16-colour icon file: its byte layout, the nearest standard colour of
// every pixel, the mask, and the file replaced only by a complete write.
#include "formats/iconread.h"
#include "formats/icowriter.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Reads through the project's own ByteReader, so the expected offsets below are plain byte
// positions in the encoded file.
std::uint32_t le32(const QByteArray &bytes, qsizetype at)
{
    return formats::ByteReader(bytes).u32le(at).value();
}

std::uint16_t le16(const QByteArray &bytes, qsizetype at)
{
    return formats::ByteReader(bytes).u16le(at).value();
}

// Offsets into the 766-byte file: 22 bytes of directory and entry, a 40-byte bitmap header, 16
// palette entries of 4 bytes, then 32 colour rows of 16 bytes and 32 mask rows of 4. That puts the
// palette at 62, the colours at 126 and the mask at 638.
constexpr qsizetype Palette = 22 + 40;
constexpr qsizetype ColourPlane = Palette + 64;
constexpr qsizetype MaskPlane = ColourPlane + 512;

// The 4-bit index of pixel (x, y) in the written file; rows run bottom-up.
int storedIndex(const QByteArray &file, int x, int y)
{
    // Two pixels share a byte, the left one in the high half. Pixel (30, 31) lies in the first
    // stored row, in the high half of byte 126 + 0 + 15 = 141.
    const auto byte =
        static_cast<unsigned char>(file.at(ColourPlane + qsizetype(31 - y) * 16 + x / 2));
    return x % 2 == 0 ? byte >> 4 : byte & 0x0F;
}

bool storedMask(const QByteArray &file, int x, int y)
{
    const auto byte =
        static_cast<unsigned char>(file.at(MaskPlane + qsizetype(31 - y) * 4 + x / 8));
    // Eight pixels share a byte, the leftmost in the top bit, so pixel (31, 31) is bit 0 of byte
    // 638 + 3 = 641. A set bit means transparent.
    return (byte >> (7 - x % 8)) & 1;
}

} // namespace

class TestIcoWriter : public QObject {
    Q_OBJECT

private slots:
    void headersAndPalette();
    void nearestColour_data();
    void nearestColour();
    void planes();
    void readsBackAsDrawn();
    void otherSizesAreScaled();
    void saveReplacesOnlyWhenComplete();
};

void TestIcoWriter::headersAndPalette()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(0xFF808080);
    const QByteArray file = formats::encodeIco16(icon);
    QCOMPARE(file.size(), 766);
    // Icon directory: reserved, type 1, one image.
    QCOMPARE(le16(file, 0), 0);
    QCOMPARE(le16(file, 2), 1);
    QCOMPARE(le16(file, 4), 1);
    // Its entry: 32 x 32, planes x bits = 4, two zero fields, size and offset.
    QCOMPARE(int(file.at(6)), 32);
    QCOMPARE(int(file.at(7)), 32);
    QCOMPARE(le16(file, 8), 4);
    QCOMPARE(le16(file, 10), 0);
    QCOMPARE(le16(file, 12), 0);
    // The entry's size leaves out the 22 bytes before the image: 766 - 22 = 744.
    QCOMPARE(le32(file, 14), 744u);
    QCOMPARE(le32(file, 18), 22u);
    // Bitmap header: doubled height, one plane, 4 bits, uncompressed.
    QCOMPARE(le32(file, 22), 40u);
    QCOMPARE(le32(file, 26), 32u);
    QCOMPARE(le32(file, 30), 64u);
    QCOMPARE(le16(file, 34), 1);
    QCOMPARE(le16(file, 36), 4);
    QCOMPARE(le32(file, 38), 0u);
    // The palette, blue green red and a zero byte each.
    for (int i = 0; i < 16; ++i) {
        const QRgb colour = formats::StandardColours[static_cast<std::size_t>(i)];
        // QRgb is 0xAARRGGBB, so its low three bytes, written little-endian, lie in the file as
        // blue, green, red. The alpha is dropped because the fourth byte must be zero.
        QCOMPARE(le32(file, Palette + 4 * qsizetype(i)), colour & 0x00FFFFFFu);
    }
    // The loop above only shows that file and table agree. These two lines pin the order itself:
    // silver comes before grey.
    QCOMPARE(formats::StandardColours[7], QRgb(0xFFC0C0C0));
    QCOMPARE(formats::StandardColours[8], QRgb(0xFF808080));
    // Grey is index 8, so both halves of every colour byte hold 8.
    QCOMPARE(file.mid(ColourPlane, 512), QByteArray(512, char(0x88)));
    QCOMPARE(file.mid(MaskPlane, 128), QByteArray(128, '\0'));
}

void TestIcoWriter::nearestColour_data()
{
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("index");
    QTest::newRow("black") << QRgb(0xFF000000) << 0;
    QTest::newRow("each standard colour is itself") << QRgb(0xFF008080) << 6;
    QTest::newRow("white") << QRgb(0xFFFFFFFF) << 15;
    // In squared RGB distance, red is 31² + 64² + 16² = 5313 away, while dark red (0x800000) is
    // 96² + 64² + 16² = 13568 away.
    QTest::newRow("dark orange to red") << QRgb(0xFFE04010) << 9;
    QTest::newRow("light grey to silver") << QRgb(0xFFB0B8B0) << 7;
    QTest::newRow("mid grey to grey") << QRgb(0xFF707070) << 8;
    QTest::newRow("very dark blue to black") << QRgb(0xFF000030) << 0;
    QTest::newRow("sky blue to aqua") << QRgb(0xFF40E0F0) << 14;
    QTest::newRow("pink to fuchsia") << QRgb(0xFFF060E0) << 13;
    QTest::newRow("dark green to green") << QRgb(0xFF106010) << 2;
    QTest::newRow("alpha ignored") << QRgb(0x10FFFF00) << 11;
    // 0x40 lies exactly between 0x00 and 0x80: the lower index wins.
    QTest::newRow("tie to the lower index") << QRgb(0xFF400000) << 0;
}

void TestIcoWriter::nearestColour()
{
    QFETCH(QRgb, colour);
    QFETCH(int, index);
    QCOMPARE(formats::nearestStandardColour(colour), index);
    // Every standard colour maps to itself.
    for (int i = 0; i < 16; ++i)
        QCOMPARE(formats::nearestStandardColour(formats::StandardColours[std::size_t(i)]), i);
}

void TestIcoWriter::planes()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    // The index changes with each step across or down, so swapped nibbles or rows stored top-down
    // would show up as wrong values below.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.setPixel(x, y, formats::StandardColours[std::size_t((x + y) % 16)]);
    // A classic icon is drawn by ANDing the mask and then XORing the colours, so a white pixel
    // under a set mask bit would invert the background instead of leaving it alone.
    icon.setPixel(0, 0, qRgba(255, 255, 255, 0)); // clear: mask, black colour
    // Alpha 127 and 128 sit on either side of the threshold: the first goes to the mask, the
    // second is drawn as solid red.
    icon.setPixel(31, 31, qRgba(255, 0, 0, 127)); // less than half opaque
    icon.setPixel(30, 31, qRgba(255, 0, 0, 128)); // at least half opaque
    const QByteArray file = formats::encodeIco16(icon);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool clear = (x == 0 && y == 0) || (x == 31 && y == 31);
            QCOMPARE(storedMask(file, x, y), clear);
            // Without the special cases the pattern would give 14 at (31, 31) and 13 at (30, 31);
            // the test wants 0 for the masked pixel and 9, red, for the other.
            const int expected = clear ? 0 : (x == 30 && y == 31 ? 9 : (x + y) % 16);
            QCOMPARE(storedIndex(file, x, y), expected);
        }
}

void TestIcoWriter::readsBackAsDrawn()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(qRgb(250, 250, 10));
    for (int x = 0; x < 32; ++x)
        icon.setPixel(x, 3, 0);
    // The decoder takes an image from its bitmap header on, so the 22 bytes of directory and entry
    // are cut off first.
    const formats::ImageResult back =
        formats::decodeIconImage(formats::ByteReader(formats::encodeIco16(icon).mid(22)));
    QVERIFY2(back, qPrintable(back.error));
    // Row 3 was cleared and row 4 was not, so a flip or a shift by one row would fail here. The
    // drawn colour comes back as its nearest standard one, yellow.
    QCOMPARE(back.image.pixel(5, 3), QRgb(0));
    QCOMPARE(back.image.pixel(5, 4), QRgb(0xFFFFFF00));
}

void TestIcoWriter::otherSizesAreScaled()
{
    QImage icon(64, 48, QImage::Format_RGB32);
    icon.fill(Qt::blue);
    const QByteArray file = formats::encodeIco16(icon);
    QCOMPARE(file.size(), 766);
    // The centre is blue whether the picture is stretched or fitted with borders, so this test
    // does not fix how the aspect ratio is treated.
    QCOMPARE(storedIndex(file, 16, 16), 12);
    QVERIFY(!storedMask(file, 16, 16));
}

void TestIcoWriter::saveReplacesOnlyWhenComplete()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("star.ico"));
    {
        // The old file is longer than the 766 new bytes, so a write that did not replace it whole
        // would leave a tail of x. The inner scope closes it before the writer runs.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
    }
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    QVERIFY(formats::writeIco16File(icon, path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), formats::encodeIco16(icon));
    // No temporary file may stay beside the finished icon.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("star.ico")});

    // The folder does not exist, so the write must fail, and the error must name the file.
    const formats::WriteResult failed =
        formats::writeIco16File(icon, folder.filePath(QStringLiteral("no/such/folder/a.ico")));
    QVERIFY(!failed);
    QVERIFY(failed.error.contains(QStringLiteral("a.ico")));
}

QTEST_GUILESS_MAIN(TestIcoWriter)
#include "tst_icowriter.moc"
