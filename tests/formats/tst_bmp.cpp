/*
 * Checks the BMP reader and writer against bytes worked out by hand, so that the two cannot agree
 * merely by sharing a mistake. A test row starts as a BmpFile from indexed, rle or direct, may be
 * altered through changed, and is laid out by build into the bytes that readBmp gets. Decoded
 * images are flattened by pixelsOf and compared with the expected colours, while refused files are
 * matched by a part of the error text. The writer is tested the other way: its output is compared
 * at fixed offsets, then read back, in memory and through a file on disk.
 */
#include "formats/bmp.h"

#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A BMP file put together field by field, so that tests can also write lies.
struct BmpFile {
    quint32 headerSize = 40;
    qint32 width = 1;
    // Negative means the rows are stored top first; a positive height stores the bottom row first.
    qint32 height = 1;
    quint16 bits = 24;
    quint32 compression = 0;
    // Zero stands for the full table of the bit depth, so a shorter palette must give its length
    // here.
    quint32 colorsUsed = 0;
    QList<quint32> masks; // after a 40-byte header, inside a larger one
    QList<QRgb> palette;
    QByteArray pixels;
    // When empty, build writes the true offset. A value here only replaces the number in the file
    // header; the pixels stay where they are.
    std::optional<quint32> pixelOffset;
};

void le16(QByteArray &out, quint32 v)
{
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

// Low half first, so the bytes come out little-endian. A negative size cast to quint32 keeps its
// two's complement form: -2 becomes FE FF FF FF.
void le32(QByteArray &out, quint32 v)
{
    le16(out, v & 0xFFFF);
    le16(out, v >> 16);
}

// Lays out the header by its declared size, which is written as given even when it is not a real
// one, so a test can claim 20 and still have 40 bytes follow.
QByteArray infoHeader(const BmpFile &f)
{
    QByteArray h;
    le32(h, f.headerSize);
    // The 12-byte core header has 16-bit sizes and no fields for compression or the number of
    // colours, so those members of f are left out.
    if (f.headerSize == 12) {
        le16(h, static_cast<quint32>(f.width));
        le16(h, static_cast<quint32>(f.height));
        le16(h, 1);
        le16(h, f.bits);
        return h;
    }
    le32(h, static_cast<quint32>(f.width));
    le32(h, static_cast<quint32>(f.height));
    le16(h, 1);
    le16(h, f.bits);
    le32(h, f.compression);
    le32(h, 0); // image size
    le32(h, 2835);
    le32(h, 2835);
    le32(h, f.colorsUsed);
    le32(h, 0);
    for (const quint32 mask : f.masks)
        le32(h, mask);
    // Fills a larger header up to its declared size: at 108 bytes with three masks, 40 + 12 are
    // written and 56 zeros follow. Where the count is zero or negative, nothing is added.
    h.append(static_cast<qsizetype>(f.headerSize) - h.size(), '\0');
    return h;
}

// Joins file header, info header, masks, colour table and pixels in that order. The file header is
// made last because its size and offset fields depend on the length of what follows it.
QByteArray build(const BmpFile &f)
{
    QByteArray afterFileHeader = infoHeader(f);
    // With a 40-byte header the masks lie behind the header, not in it, so the header is cut back
    // to its own 40 bytes and the masks are appended after it. In a larger header they already lie
    // inside and must not be written twice.
    afterFileHeader.truncate(f.headerSize == 40 ? 40 : afterFileHeader.size());
    if (f.headerSize == 40)
        for (const quint32 mask : f.masks)
            le32(afterFileHeader, mask);
    for (const QRgb c : f.palette) {
        afterFileHeader.append(static_cast<char>(qBlue(c)));
        afterFileHeader.append(static_cast<char>(qGreen(c)));
        afterFileHeader.append(static_cast<char>(qRed(c)));
        // Colour table entries take four bytes, the last unused, except after a core header, where
        // they take three.
        if (f.headerSize != 12)
            afterFileHeader.append('\0');
    }
    // Counts the 14 bytes of the file header: a plain 24-bit file gets 14 + 40 = 54, and one with
    // four colours 14 + 40 + 16 = 70.
    const auto offset = static_cast<quint32>(14 + afterFileHeader.size());
    QByteArray file("BM");
    le32(file, static_cast<quint32>(offset + f.pixels.size()));
    le32(file, 0);
    le32(file, f.pixelOffset.value_or(offset));
    return file + afterFileHeader + f.pixels;
}

// Flattens the image top row first, whatever the row order in the file was; the expected lists are
// written in the same order.
QList<QRgb> pixelsOf(const QImage &image)
{
    QList<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.append(image.pixel(x, y));
    return out;
}

const QRgb c0 = qRgb(10, 20, 30);
const QRgb c1 = qRgb(200, 100, 50);
const QRgb c2 = qRgb(0, 128, 255);
const QRgb c3 = qRgb(255, 255, 0);
const QRgb black = qRgb(0, 0, 0);
const QRgb white = qRgb(255, 255, 255);
// Colour n sits at index n, so the digits in the pixel strings can be read directly as c0 to c3.
const QList<QRgb> fourColours{c0, c1, c2, c3};

// Builds a file with a colour table. The blanks in hexPixels only group the digits, since fromHex
// skips them; row padding must be spelled out in the string.
BmpFile indexed(qint32 width, qint32 height, quint16 bits, const char *hexPixels)
{
    BmpFile f;
    f.width = width;
    f.height = height;
    f.bits = bits;
    // Even at 4 and 8 bits the table has just four colours, which lets a test use an index beyond
    // its end.
    f.palette = bits == 1 ? QList<QRgb>{c0, c1} : fourColours;
    f.colorsUsed = static_cast<quint32>(f.palette.size());
    f.pixels = QByteArray::fromHex(hexPixels);
    return f;
}

// Compression 1 is RLE8 and gets 8 bits per pixel; the other value used here, 2, is RLE4 and gets
// 4.
BmpFile rle(qint32 width, qint32 height, quint32 compression, const char *hexStream)
{
    BmpFile f = indexed(width, height, compression == 1 ? 8 : 4, hexStream);
    f.compression = compression;
    return f;
}

BmpFile direct(qint32 width, qint32 height, quint16 bits, const char *hexPixels)
{
    BmpFile f;
    f.width = width;
    f.height = height;
    f.bits = bits;
    f.pixels = QByteArray::fromHex(hexPixels);
    return f;
}

// Takes the file by value, so one good file can serve as the base of many broken ones without a
// change in one row reaching the next.
template <typename Change>
QByteArray changed(BmpFile f, Change change)
{
    change(f);
    return build(f);
}

} // namespace

// Qt Test pairs a slot with the slot of the same name plus _data and runs it once per row, so the
// two must be renamed together.
class TestBmp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_data();
    void decode();
    void refuse_data();
    void refuse();
    void writerHeader_data();
    void writerHeader();
    void writerRowPadding_data();
    void writerRowPadding();
    void writerRowsRunBottomUp();
    void writeThenRead_data();
    void writeThenRead();
    void files_data();
    void files();
};

void TestBmp::decode_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<QRgb>>("pixels"); // top row first

    // The first stored row is the bottom one: a0 is 101 in its top three bits, giving c1 c0 c1,
    // which ends the expected list. The other three bytes of the row are padding to a multiple of
    // four.
    QTest::newRow("1-bit bottom-up")
        << build(indexed(3, 2, 1, "a0000000 60000000")) << QList<QRgb>{c0, c1, c1, c1, c0, c1};
    QTest::newRow("1-bit wider than a byte") << build(indexed(10, 1, 1, "80400000"))
                                             << QList<QRgb>{c1, c0, c0, c0, c0, c0, c0, c0, c0, c1};
    // Pixels are taken from the high bits down: 1b is 00 01 10 11, so c0 c1 c2 c3, and the fifth
    // pixel comes from the top two bits of 40.
    QTest::newRow("2-bit, wider than a byte")
        << build(indexed(5, 2, 2, "1b400000 e4800000"))
        << QList<QRgb>{c3, c2, c1, c0, c2, c0, c1, c2, c3, c1};
    QTest::newRow("4-bit") << build(indexed(3, 2, 4, "32100000 01200000"))
                           << QList<QRgb>{c0, c1, c2, c3, c2, c1};
    QTest::newRow("8-bit, index past short table is black")
        << build(indexed(4, 1, 8, "02000105")) << QList<QRgb>{c2, c0, c1, black};
    // The bytes 00 02 are the value 0x0200, whose green field is 16 of 31. Scaled, 16 * 255 / 31 =
    // 131.6 rounds to 132, where a plain shift by three would give 128.
    QTest::newRow("16-bit default 5-5-5 scaled")
        << build(direct(3, 1, 16, "ff7f 007c 0002 0000"))
        << QList<QRgb>{white, qRgb(255, 0, 0), qRgb(0, 132, 0)};
    // Green has six bits here: 0x0400 holds 32 of 63, which scales to 129.5 and rounds to 130.
    // Blue 1 of 31 becomes 8.
    QTest::newRow("16-bit 5-6-5 bit fields scaled")
        << changed(direct(3, 1, 16, "ffff 0004 0100 0000"),
                   [](BmpFile &f) {
                       f.compression = 3;
                       f.masks = {0xF800, 0x07E0, 0x001F};
                   })
        << QList<QRgb>{white, qRgb(0, 130, 0), qRgb(0, 0, 8)};
    QTest::newRow("24-bit bottom-up")
        << build(direct(2, 2, 24, "0000ff 00ff00 0000 ff0000 102030 0000"))
        << QList<QRgb>{qRgb(0, 0, 255), qRgb(48, 32, 16), qRgb(255, 0, 0), qRgb(0, 255, 0)};
    // The same bytes as in the row before, but the negative height makes the first stored row the
    // top one, so the two halves of the expected list change places.
    QTest::newRow("24-bit top-down")
        << changed(direct(2, 2, 24, "0000ff 00ff00 0000 ff0000 102030 0000"),
                   [](BmpFile &f) { f.height = -2; })
        << QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(48, 32, 16)};
    // Two rows of one pixel need 4 + 4 bytes, but the file ends after 7. The reader must accept
    // this, as no pixel is missing.
    QTest::newRow("24-bit last row without its padding")
        << build(direct(1, 2, 24, "0000ff 00 00ff00"))
        << QList<QRgb>{qRgb(0, 255, 0), qRgb(255, 0, 0)};
    // The fourth byte is 00 in one pixel and ff in the other, yet both must come out opaque.
    QTest::newRow("32-bit") << build(direct(2, 1, 32, "11223300 aabbccff"))
                            << QList<QRgb>{qRgb(0x33, 0x22, 0x11), qRgb(0xcc, 0xbb, 0xaa)};
    // The masks put red in the lowest byte, the reverse of the usual order, so a reader that
    // ignored them would swap red and blue.
    QTest::newRow("32-bit bit fields in a V4 header")
        << changed(direct(1, 1, 32, "11223300"),
                   [](BmpFile &f) {
                       f.headerSize = 108;
                       f.compression = 3;
                       f.masks = {0x0000FF, 0x00FF00, 0xFF0000};
                   })
        << QList<QRgb>{qRgb(0x11, 0x22, 0x33)};
    // Blue, green, red, alpha at 16 bits each, scaled to 8 with rounding.
    QTest::newRow("64-bit bottom-up, alpha ignored")
        << build(direct(2, 2, 64,
                        "ffff 0080 0000 3412 0101 ff7f ffff 0000"
                        "0000 0000 ffff ffff 0000 0000 0000 0000"))
        << QList<QRgb>{qRgb(255, 0, 0), black, qRgb(0, 128, 255), qRgb(255, 127, 1)};
    // The table takes 2 * 3 bytes here; read as four-byte entries, the second colour would be
    // wrong.
    QTest::newRow("OS/2 core header, 3-byte colour table")
        << changed(indexed(2, 1, 1, "40000000"), [](BmpFile &f) { f.headerSize = 12; })
        << QList<QRgb>{c0, c1};
    QTest::newRow("OS/2 core header, 24-bit")
        << changed(direct(1, 1, 24, "302010 00"), [](BmpFile &f) { f.headerSize = 12; })
        << QList<QRgb>{qRgb(16, 32, 48)};

    // In pairs, 02 01 is a run of two c1, 00 00 ends the row, and 00 03 announces three literal
    // indexes, followed by a 00 that pads them to an even length. 00 01 ends the picture.
    QTest::newRow("RLE8 runs and literals")
        << build(rle(4, 3, 1, "0201 0102 0103 0000 0403 0000 0003 010201 00 0103 0001"))
        << QList<QRgb>{c1, c2, c1, c3, c3, c3, c3, c3, c1, c1, c2, c3};
    QTest::newRow("RLE8 early end leaves colour 0")
        << build(rle(3, 2, 1, "0201 0001")) << QList<QRgb>{c0, c0, c0, c1, c1, c0};
    // The last run has a count but no index. What was decoded up to there is kept and the cut is
    // not an error.
    QTest::newRow("RLE8 stream cut inside a command")
        << build(rle(3, 2, 1, "0201 02")) << QList<QRgb>{c0, c0, c0, c1, c1, c0};
    // After one pixel the position is column 1 of the bottom row; 00 02 02 01 moves it two right
    // and one up, so c2 lands in column 3 of the middle row. Skipped pixels keep colour 0.
    QTest::newRow("RLE8 delta jump") << build(rle(4, 3, 1, "0101 0002 0201 0102 0001"))
                                     << QList<QRgb>{c0, c0, c0, c0, c0, c0, c0, c2, c1, c0, c0, c0};
    // The run of six is cut at the four columns of the row; the two left over must not appear in
    // the row above.
    QTest::newRow("RLE8 run past the row end does not wrap")
        << build(rle(4, 2, 1, "0601 0001")) << QList<QRgb>{c0, c0, c0, c0, c1, c1, c1, c1};
    // Five literal nibbles fill three bytes, 30 21 30, with the last nibble unused, and a fourth
    // byte pads them to an even length. The run 05 12 then alternates its two nibbles: c1 c2 c1 c2
    // c1.
    QTest::newRow("RLE4 padded odd literal, then a run")
        << build(rle(5, 2, 2, "0005 30213000 0000 0512 0001"))
        << QList<QRgb>{c1, c2, c1, c2, c1, c3, c0, c2, c1, c3};
    QTest::newRow("RLE4 delta then early end")
        << build(rle(5, 2, 2, "0231 0002 0201 0122 0001"))
        << QList<QRgb>{c0, c0, c0, c0, c2, c3, c1, c0, c0, c0};
}

// The format is checked as well as the pixels, so that callers can rely on RGB32 whatever the bit
// depth of the file.
void TestBmp::decode()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<QRgb>, pixels);
    const formats::ImageResult result = formats::readBmp(file);
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(result.image.format(), QImage::Format_RGB32);
    QCOMPARE(pixelsOf(result.image), pixels);
}

// Apart from the change named in its row, a file is kept valid where possible, so the message
// shows which check refused it. The expected text may be just a part of the whole message.
void TestBmp::refuse_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");

    const BmpFile good = direct(2, 2, 24, "0000ff 00ff00 0000 ff0000 102030 0000");
    QTest::newRow("empty") << QByteArray() << "Not a BMP file";
    // The length is given because the bytes contain zeros, at which a plain string would end.
    QTest::newRow("PNG signature")
        << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) << "Not a BMP file";
    QTest::newRow("unknown header size")
        << changed(good, [](BmpFile &f) { f.headerSize = 20; }) << "Unsupported BMP header size 20";
    // Leaves the 14 bytes of the file header and 26 of the 40 that the info header claims.
    QTest::newRow("info header cut short") << build(good).left(40) << "BMP header is cut short";
    QTest::newRow("zero width") << changed(good, [](BmpFile &f) { f.width = 0; })
                                << "Image has no pixels: 0 x 2";
    QTest::newRow("negative width")
        << changed(good, [](BmpFile &f) { f.width = -3; }) << "Image has no pixels: -3 x 2";
    // Only 140000 pixels in all, so it is the limit on a side that refuses it. The file has far
    // too few pixel bytes, so the size must be checked before the data.
    QTest::newRow("width above 65535")
        << changed(good, [](BmpFile &f) { f.width = 70000; }) << "Image too large: 70000 x 2";
    // Both sides are within 65535, but 400000000 pixels exceed 2^28 = 268435456.
    QTest::newRow("more than 2^28 pixels") << changed(good, [](BmpFile &f) {
        f.width = 20000;
        f.height = 20000;
    }) << "Image too large: 20000 x 20000";
    // This height has no positive counterpart in 32 bits, so the reader must widen it before
    // changing its sign; the message shows the widened value.
    QTest::newRow("top-down height -2^31")
        << changed(good, [](BmpFile &f) { f.height = std::numeric_limits<qint32>::min(); })
        << "Image too large: 2 x 2147483648";
    QTest::newRow("bit depth 7") << changed(good, [](BmpFile &f) { f.bits = 7; })
                                 << "Unsupported BMP bit depth 7";
    QTest::newRow("bit depth 48") << changed(good, [](BmpFile &f) { f.bits = 48; })
                                  << "Unsupported BMP bit depth 48";
    QTest::newRow("RLE8 at 2 bits")
        << changed(indexed(5, 2, 2, "1b400000 e4800000"), [](BmpFile &f) { f.compression = 1; })
        << "RLE8 needs 8 bits per pixel";
    QTest::newRow("bit fields at 64 bits") << changed(direct(1, 1, 64, "0000 0000 0000 0000"),
                                                      [](BmpFile &f) {
                                                          f.compression = 3;
                                                          f.masks = {0xFF0000, 0xFF00, 0xFF};
                                                      })
                                           << "Unsupported BMP compression 3 at 64 bits per pixel";
    // Two pixels need 16 bytes and 14 are given.
    QTest::newRow("64-bit pixels cut short")
        << build(direct(2, 1, 64, "0000 0000 0000 0000 0000 0000 0000"))
        << "pixel data are cut short";
    QTest::newRow("2-bit colour table cut short")
        << build(indexed(3, 2, 2, "")).left(14 + 40 + 4 * 4 - 1) << "colour table is cut short";
    QTest::newRow("RLE8 at 24 bits")
        << changed(good, [](BmpFile &f) { f.compression = 1; }) << "RLE8 needs 8 bits per pixel";
    QTest::newRow("embedded JPEG")
        << changed(good, [](BmpFile &f) { f.compression = 4; }) << "Unsupported BMP compression 4";
    QTest::newRow("bit fields at 24 bits") << changed(good, [](BmpFile &f) {
        f.compression = 3;
        f.masks = {0xFF0000, 0xFF00, 0xFF};
    }) << "Unsupported BMP compression 3";
    QTest::newRow("top-down RLE") << changed(rle(3, 2, 1, "0201 0001"), [](BmpFile &f) {
        f.height = -2;
    }) << "top-down";
    // The header claims four colours, so 16 bytes of table are due, not 256 entries, and the cut
    // takes the last of them.
    QTest::newRow("colour table cut short")
        << build(indexed(3, 2, 8, "")).left(14 + 40 + 4 * 4 - 1) << "colour table is cut short";
    // One mask of four bytes is there where three are due.
    QTest::newRow("bit fields masks cut short") << changed(direct(1, 1, 16, ""), [](BmpFile &f) {
        f.compression = 3;
        f.masks = {0xF800};
    }) << "colour masks are cut short";
    // The last row ends in two bytes of padding, which may be missing, so three bytes must go
    // before a pixel is incomplete.
    QTest::newRow("one pixel byte missing") << build(good).chopped(3) << "pixel data are cut short";
    // The whole file is only 54 + 16 = 70 bytes long.
    QTest::newRow("pixel offset past the end")
        << changed(good, [](BmpFile &f) { f.pixelOffset = 5000; }) << "out of place";
    QTest::newRow("pixel offset inside the headers")
        << changed(good, [](BmpFile &f) { f.pixelOffset = 20; }) << "out of place";
}

// A refusal must leave no partly decoded image behind, besides giving the right message.
void TestBmp::refuse()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    const formats::ImageResult result = formats::readBmp(file);
    QVERIFY(!result);
    QVERIFY(result.image.isNull());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

void TestBmp::writerHeader_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    // A 3 x 2 image: rows of 9 bytes padded to 12.
    QTest::newRow("signature") << 0 << QByteArray("BM");
    // 0x4e is 78: 54 bytes of headers and two rows of 12.
    QTest::newRow("file size") << 2 << QByteArray::fromHex("4e000000");
    QTest::newRow("reserved") << 6 << QByteArray::fromHex("00000000");
    QTest::newRow("pixel data offset") << 10 << QByteArray::fromHex("36000000");
    QTest::newRow("info header size") << 14 << QByteArray::fromHex("28000000");
    QTest::newRow("width") << 18 << QByteArray::fromHex("03000000");
    QTest::newRow("height positive, bottom-up") << 22 << QByteArray::fromHex("02000000");
    QTest::newRow("planes") << 26 << QByteArray::fromHex("0100");
    QTest::newRow("bits per pixel") << 28 << QByteArray::fromHex("1800");
    QTest::newRow("no compression") << 30 << QByteArray::fromHex("00000000");
    // 0x18 is 24, the two rows with their padding counted.
    QTest::newRow("image size") << 34 << QByteArray::fromHex("18000000");
    QTest::newRow("resolution not given") << 38 << QByteArray::fromHex("0000000000000000");
    QTest::newRow("no colour table") << 46 << QByteArray::fromHex("0000000000000000");
}

// The colour does not matter here, as the rows look only at the 54 header bytes.
void TestBmp::writerHeader()
{
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const formats::BytesResult file = formats::writeBmp24(image);
    QVERIFY(file);
    QCOMPARE(file.bytes.size(), 54 + 2 * 12);
    QCOMPARE(file.bytes.mid(offset, bytes.size()), bytes);
}

// The stride is three bytes per pixel rounded up to a multiple of four: 3 becomes 4 and 9 becomes
// 12, while the 12 bytes of width 4 need no padding.
void TestBmp::writerRowPadding_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("stride");
    QTest::newRow("width 1") << 1 << 4;
    QTest::newRow("width 2") << 2 << 8;
    QTest::newRow("width 3") << 3 << 12;
    QTest::newRow("width 4") << 4 << 12;
}

void TestBmp::writerRowPadding()
{
    QFETCH(int, width);
    QFETCH(int, stride);
    QImage image(width, 2, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    const QByteArray bytes = formats::writeBmp24(image).bytes;
    QCOMPARE(bytes.size(), 54 + 2 * stride);
    for (int row = 0; row < 2; ++row) {
        const QByteArray line = bytes.mid(54 + row * stride, stride);
        QCOMPARE(line.left(3), QByteArray::fromHex("030201"));
        // The padding must be zeros, not leftover memory. At width 4 both sides are empty.
        QCOMPARE(line.mid(qsizetype(width) * 3), QByteArray(stride - width * 3, '\0'));
    }
}

// Blue is the bottom pixel, so its bytes ff 00 00 and one padding byte come before those of the
// red one.
void TestBmp::writerRowsRunBottomUp()
{
    QImage image(1, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(0, 1, qRgb(0, 0, 255));
    const QByteArray bytes = formats::writeBmp24(image).bytes;
    QCOMPARE(bytes.mid(54), QByteArray::fromHex("ff000000 0000ff00"));
}

void TestBmp::writeThenRead_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QImage>("expected");

    // Seven pixels make 21 bytes, so the rows carry padding, and odd sides with differing values
    // show up flipped or shifted rows. The factors keep the channels within 0 to 255: the blue one
    // falls no lower than 255 - 6 * 4 * 7 = 87.
    QImage gradient(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < gradient.height(); ++y)
        for (int x = 0; x < gradient.width(); ++x)
            gradient.setPixel(x, y, qRgb(x * 36, y * 60, 255 - x * y * 7));
    QTest::newRow("7 x 5 gradient") << gradient << gradient;

    QImage onePixel(1, 1, QImage::Format_RGB32);
    onePixel.fill(qRgb(9, 8, 7));
    QTest::newRow("1 x 1") << onePixel << onePixel;

    // The colour must survive as it is, neither darkened by its alpha nor blended with a
    // background.
    QImage translucent(2, 2, QImage::Format_ARGB32);
    translucent.fill(qRgba(40, 80, 120, 100));
    QImage opaque(2, 2, QImage::Format_RGB32);
    opaque.fill(qRgb(40, 80, 120));
    QTest::newRow("alpha dropped") << translucent << opaque;
}

void TestBmp::writeThenRead()
{
    QFETCH(QImage, image);
    QFETCH(QImage, expected);
    const formats::ImageResult result = formats::readBmp(formats::writeBmp24(image).bytes);
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(result.image, expected);
}

void TestBmp::files_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::newRow("new file") << "out.bmp" << true;
    QTest::newRow("folder missing") << "missing/out.bmp" << false;
}

void TestBmp::files()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QFile longer(folder.filePath("out.bmp"));
    QVERIFY(longer.open(QIODevice::WriteOnly));
    longer.write(QByteArray(500, 'x')); // a longer file of that name is replaced whole
    // Closed before the writer opens the same path, so that no buffered bytes reach the file
    // afterwards.
    longer.close();
    QImage image(3, 1, QImage::Format_RGB32);
    image.fill(qRgb(5, 6, 7));

    const formats::WriteResult write = formats::writeBmp24File(image, path);
    // Writing and reading must succeed or fail together; on failure both messages have to name the
    // path.
    QCOMPARE(bool(write), written);
    const formats::ImageResult read = formats::readBmpFile(path);
    QCOMPARE(bool(read), written);
    if (written)
        QCOMPARE(read.image, image);
    else
        QVERIFY(write.error.contains(path) && read.error.contains(path));
}

// The tests use QImage without a window, so no display is needed to run them.
QTEST_GUILESS_MAIN(TestBmp)
#include "tst_bmp.moc"
