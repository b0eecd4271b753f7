// The PNG images of icons: every chunk is held to the bytes present and the
// image data to the image's rows before the decoder sees them. The PNGs here
// are written chunk by chunk, so each fault is exactly the one named.
#include "formats/iconpng.h"
#include "formats/iconread.h"
#include "support/iconfixtures.h"

#include <QTest>

#include <zlib.h>

#include <cstdint>
#include <functional>

namespace {

// PNG stores its integers with the high byte first, so 0x74000000 goes out as 74 00 00 00. The
// fields of the icon file around the PNG are written through testing::append32 instead.
void append32be(QByteArray &bytes, std::uint32_t value)
{
    // The shift has to be signed: the loop ends when it reaches -8, and an unsigned one would wrap
    // and go on.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

// A chunk with its CRC; claimed, when given, replaces the length field.
QByteArray chunk(const char *type, const QByteArray &data, std::int64_t claimed = -1)
{
    QByteArray out;
    // Any claim from 0 up counts as given, and -1 means none. The parameter has 64 bits so that a
    // claim of 0x80000000 stays positive and is not taken for "none".
    append32be(out, static_cast<std::uint32_t>(claimed >= 0 ? claimed : data.size()));
    // The CRC covers the type and the data but not the length, so a chunk with a false length
    // still has the right CRC for the bytes that follow it.
    const QByteArray typed = QByteArray(type, 4) + data;
    out.append(typed);
    append32be(
        out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()),
                                              static_cast<uInt>(typed.size()))));
    return out;
}

// Chunks start at offset 8, right after these bytes. An IHDR chunk takes 4 + 4 + 13 + 4 = 25
// bytes, so the second chunk starts at 33. The tests that patch bytes in place rely on both
// numbers.
const QByteArray Signature("\x89PNG\r\n\x1a\n", 8);

// Builds the 13 data bytes of IHDR: two sizes of 4 bytes and five single bytes. The defaults
// describe 8-bit RGBA (colour type 6) without interlacing, the layout rgbaRows writes, so a test
// passes just the value it wants to be different.
QByteArray header(std::uint32_t width, std::uint32_t height, int depth = 8, int colourType = 6,
                  int interlace = 0)
{
    QByteArray data;
    append32be(data, width);
    append32be(data, height);
    data.append(static_cast<char>(depth));
    data.append(static_cast<char>(colourType));
    data.append('\0'); // compression
    data.append('\0'); // filter
    data.append(static_cast<char>(interlace));
    return chunk("IHDR", data);
}

QByteArray deflated(const QByteArray &raw)
{
    // On entry size is the room in out, for which compressBound gives the worst case; compress2
    // then sets it to the bytes written, and the truncate below drops the rest. Without that, zero
    // bytes would trail the stream inside the chunk.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size,
              reinterpret_cast<const Bytef *>(raw.constData()), static_cast<uLong>(raw.size()), 9);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

// The colour of the test pictures at (x, y), as the rows below store it.
QRgb shade(int x, int y)
{
    // Within 8 x 8 no two pixels share a colour, as x sets red and y sets green, so a swapped or
    // shifted row shows up. Alpha runs from 255 down to 255 - 7 * 8 = 199, so no pixel is fully
    // transparent and loses its colour.
    return qRgba(x * 16, y * 16, 200, 255 - x * 8);
}

// Filter byte 0 and red, green, blue, alpha per pixel.
QByteArray rgbaRows(int width, int height)
{
    QByteArray rows;
    for (int y = 0; y < height; ++y) {
        // Filter 0 means the row's bytes are stored as they are, with no difference to the row
        // above or the pixel before. A row is thus 1 + 4 * width bytes, and the 8 x 8 picture is 8
        // * 33 = 264 bytes.
        rows.append('\0');
        for (int x = 0; x < width; ++x) {
            const QRgb c = shade(x, y);
            for (const int channel : {qRed(c), qGreen(c), qBlue(c), qAlpha(c)})
                rows.append(static_cast<char>(channel));
        }
    }
    return rows;
}

// The same picture in Adam7's seven passes: each pass a grid of the pixels
// from (startX, startY) in steps, as rows of their own.
QByteArray interlacedRgbaRows(int width, int height)
{
    // The four tables are read together, one column per pass. Index 3, for example, takes x = 2, 6
    // and y = 0, 4 of an 8 x 8 picture: two rows of two pixels.
    const int startX[] = {0, 4, 0, 2, 0, 1, 0};
    const int stepX[] = {8, 8, 4, 4, 2, 2, 1};
    const int startY[] = {0, 0, 4, 0, 2, 0, 1};
    const int stepY[] = {8, 8, 8, 4, 4, 2, 2};
    QByteArray rows;
    for (int pass = 0; pass < 7; ++pass) {
        // Missing columns need a check of their own, because the loop below would still write a
        // filter byte per row. Missing rows need none: the y loop then does not run.
        if (startX[pass] >= width)
            continue; // a pass without pixels has no rows
        for (int y = startY[pass]; y < height; y += stepY[pass]) {
            rows.append('\0');
            for (int x = startX[pass]; x < width; x += stepX[pass]) {
                const QRgb c = shade(x, y);
                for (const int channel : {qRed(c), qGreen(c), qBlue(c), qAlpha(c)})
                    rows.append(static_cast<char>(channel));
            }
        }
    }
    return rows;
}

// Kept below 16 so that shade stays unique: at x = 16 the red value 16 * 16 = 256 no longer fits a
// byte. The expected messages spell out "8 x 8", so they change along with this value.
constexpr int Side = 8;

// An 8 x 8 RGBA picture whose image data is the given chunks' stream.
QByteArray pngWith(const QByteArray &beforeImage, const QByteArray &imageData,
                   const QByteArray &afterImage = {})
{
    // With beforeImage empty the IDAT chunk starts at offset 33. What is passed as afterImage
    // lands between IDAT and IEND, so it may also carry a second IDAT.
    return Signature + header(Side, Side) + beforeImage + chunk("IDAT", imageData) + afterImage +
           chunk("IEND", {});
}

// Signature, GoodData and GoodPng are built at start-up in the order they are defined here. Moving
// one above another that it uses would make it read an object not yet constructed.
const QByteArray GoodData = deflated(rgbaRows(Side, Side));
const QByteArray GoodPng = pngWith({}, GoodData);

// Wraps a PNG as the single image of an icon file: 6 bytes of directory header, one entry of 16
// bytes, then the PNG. The side goes into the entry alone and need not agree with the size in the
// PNG's own header.
QByteArray icoWith(const QByteArray &png, int side = Side)
{
    QByteArray out;
    testing::append16(out, 0);
    testing::append16(out, 1);
    testing::append16(out, 1);
    out.append(static_cast<char>(side));
    out.append(static_cast<char>(side));
    out.append('\0');
    out.append('\0');
    testing::append16(out, 1);
    testing::append16(out, 32);
    testing::append32(out, static_cast<std::uint32_t>(png.size()));
    // The image's offset in the file: 6 + 16 = 22, directly after the one entry.
    testing::append32(out, 22);
    return out + png;
}

// Goes the way of a whole file, through the icon directory to the image, while decoded below hands
// the bare PNG to the decoder. Tests use both to see that the two routes agree.
formats::ImageResult iconOf(const QByteArray &file)
{
    formats::MemorySource source(file);
    return formats::iconImage(source, 0);
}

formats::ImageResult decoded(const QByteArray &png)
{
    return formats::decodeIconImage(formats::ByteReader(png));
}

bool showsShade(const QImage &image)
{
    // The size comes first, since QImage::pixel must not be asked for a position outside the
    // image.
    if (image.size() != QSize(Side, Side))
        return false;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (image.pixel(x, y) != shade(x, y))
                return false;
    return true;
}

QByteArray zeros(qsizetype count)
{
    return QByteArray(count, '\0');
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test: it fills the table of rows for the slot it is named after, which then runs once
// per row.
class TestIconPng : public QObject {
    Q_OBJECT

private slots:
    void hugeChunkClaim();
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void decoderSeesOnlyWhatItNeeds();
    void imageDataSize_data();
    void imageDataSize();
    void libraryOfHostileIcons();
};

// The 86-byte icon file whose PNG holds a text chunk claiming 0x74000000
// bytes: refused from the bytes that are there, nothing allocated for it.
void TestIconPng::hugeChunkClaim()
{
    // The text chunk is 8 + 19 + 4 = 31 bytes, which makes the PNG 8 + 25 + 31 = 64 and the icon
    // file 22 + 64 = 86 bytes. Behind the chunk's header 23 bytes remain, but 4 of them are the
    // CRC, so the message below speaks of 19.
    const QByteArray png = Signature + header(32, 32) + chunk("tEXt", zeros(19), 0x74000000);
    const QByteArray file = icoWith(png, 32);
    QCOMPARE(file.size(), 86);
    const formats::ImageResult icon = iconOf(file);
    QVERIFY(!icon);
    QVERIFY(icon.image.isNull());
    QCOMPARE(icon.error,
             QStringLiteral("Icon PNG chunk tEXt claims 1946157056 bytes, 19 are left"));
}

void TestIconPng::refused_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QString>("message");

    const QByteArray rows = rgbaRows(Side, Side);
    // Offset 33 is the length field of the IDAT chunk. 0x1000 is 4096, far more than the packed
    // 264 bytes of rows can take. The expected text stops before the number of bytes left, which
    // depends on how well zlib packs them.
    QTest::newRow("chunk length past the end")
        << pngWith({}, GoodData).replace(33, 4, QByteArray::fromHex("00001000"))
        << QStringLiteral("Icon PNG chunk IDAT claims 4096 bytes");
    // 2^31 is the first length that turns negative in a signed 32-bit integer, where a plain
    // "larger than what is left" comparison would let it through.
    QTest::newRow("chunk length of 2^31")
        << Signature + header(Side, Side) + chunk("IDAT", GoodData, 0x80000000u)
        << QStringLiteral("Icon PNG chunk IDAT claims 2147483648 bytes");
    // A chunk header is 8 bytes, length and type, so 3 bytes after a complete IDAT cannot hold
    // one.
    QTest::newRow("cut inside a chunk header")
        << Signature + header(Side, Side) + chunk("IDAT", GoodData) + QByteArray(3, '\0')
        << QStringLiteral("Icon PNG ends inside a chunk header");
    // The text chunk is sound in itself, so its place before IHDR is the sole fault.
    // QByteArrayLiteral keeps the zero byte between keyword and text, at which a plain C string
    // would end.
    QTest::newRow("IHDR not first")
        << Signature + chunk("tEXt", QByteArrayLiteral("a\0b")) + header(Side, Side) +
               chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has no header");
    // mid(8, 12) skips the chunk's length and type and takes 12 of the 13 data bytes, leaving out
    // the interlace method. The CRC is computed afresh for the shorter chunk.
    QTest::newRow("IHDR of 12 bytes") << Signature + chunk("IHDR", header(Side, Side).mid(8, 12)) +
                                             chunk("IDAT", GoodData) + chunk("IEND", {})
                                      << QStringLiteral("Icon PNG header is 12 bytes long");
    QTest::newRow("two IHDR") << pngWith(header(Side, Side), GoodData)
                              << QStringLiteral("Icon PNG has two headers");
    QTest::newRow("no IEND") << Signature + header(Side, Side) + chunk("IDAT", GoodData)
                             << QStringLiteral("Icon PNG has no end chunk");
    QTest::newRow("no IDAT") << Signature + header(Side, Side) + chunk("IEND", {})
                             << QStringLiteral("Icon PNG has no image data");
    // Joined up, the two parts are the complete stream, so the text chunk between them is what
    // gets the file refused. Adjacent IDAT chunks are accepted, as accepted_data shows.
    QTest::newRow("IDAT split by another chunk")
        << pngWith({}, GoodData.left(20),
                   chunk("tEXt", QByteArrayLiteral("a\0b")) + chunk("IDAT", GoodData.mid(20)))
        << QStringLiteral("Icon PNG image data is split by other chunks");
    QTest::newRow("0 x 0") << Signature + header(0, 0) + chunk("IDAT", GoodData) + chunk("IEND", {})
                           << QStringLiteral("Image has no pixels: 0 x 0");
    // The rows really are 257 pixels wide, so nothing but the size is wrong. An icon directory
    // stores a side in one byte, with 0 standing for 256, so 256 is the largest it can name.
    QTest::newRow("257 x 1, larger than any icon")
        << Signature + header(257, 1) + chunk("IDAT", deflated(rgbaRows(257, 1))) +
               chunk("IEND", {})
        << QStringLiteral("Icon PNG too large: 257 x 1");
    // The pixel count, about 2^62, still fits a signed 64-bit integer, but four bytes for each
    // pixel no longer do. The size must be refused before such a product is formed.
    QTest::newRow("2^31 - 1 x 2^31 - 1")
        << Signature + header(0x7FFFFFFF, 0x7FFFFFFF) + chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Image too large: 2147483647 x 2147483647");
    // 4 bits are valid for grey and palette images, and 16 bits, used in the next row, for grey
    // and RGB. Type and depth therefore have to be checked as a pair.
    QTest::newRow("RGB at 4 bits")
        << Signature + header(Side, Side, 4, 2) + chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has colour type 2 at 4 bits");
    QTest::newRow("palette at 16 bits")
        << Signature + header(Side, Side, 16, 3) + chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has colour type 3 at 16 bits");
    QTest::newRow("colour type 7")
        << Signature + header(Side, Side, 8, 7) + chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has colour type 7 at 8 bits");
    QTest::newRow("interlace method 2")
        << Signature + header(Side, Side, 8, 6, 2) + chunk("IDAT", GoodData) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has an unknown compression, filter or interlace method");
    // Each row is a filter byte and 8 one-byte indices, 9 bytes in all, so the image data has the
    // right size and just the palette is absent.
    QTest::newRow("palette image without PLTE")
        << Signature + header(Side, Side, 8, 3) +
               chunk("IDAT", deflated(zeros(qsizetype{Side} * 9))) + chunk("IEND", {})
        << QStringLiteral("Icon PNG has no palette");
    // A palette entry is 3 bytes, so a length of 4 leaves a broken second entry.
    QTest::newRow("PLTE of 4 bytes")
        << Signature + header(Side, Side, 8, 3) + chunk("PLTE", zeros(4)) +
               chunk("IDAT", deflated(zeros(qsizetype{Side} * 9))) + chunk("IEND", {})
        << QStringLiteral("Icon PNG palette is 4 bytes long");
    // A capital first letter marks a chunk as critical: a reader that does not know it may not
    // skip it, as it may with one that starts in lower case.
    QTest::newRow("unknown critical chunk")
        << pngWith(chunk("ABCD", "x"), GoodData)
        << QStringLiteral("Icon PNG has an unknown critical chunk ABCD");
    // In PNG bit 5 of the first type byte separates ancillary from critical chunks, and it is set
    // in '1' (0x31). By that bit alone this chunk would pass as one to skip, so the type must be
    // checked for letters first.
    QTest::newRow("chunk type of digits") << pngWith(chunk("1234", "x"), GoodData)
                                          << QStringLiteral("Icon PNG has a damaged chunk type");
    // 16 MiB of zeros after the rows: some 16 KiB of compressed data.
    QTest::newRow("image data inflating to 16 MiB")
        << pngWith({}, deflated(rows + zeros(qsizetype{16} << 20)))
        << QStringLiteral("Icon PNG image data inflates to more than its 8 x 8 pixels");
    // The limit is twice the rows: 2 * 264 = 528 bytes pass, as a row of accepted_data shows, and
    // the 529 here do not.
    QTest::newRow("image data one byte over twice the rows")
        << pngWith({}, deflated(rows + rows + zeros(1)))
        << QStringLiteral("Icon PNG image data inflates to more than its 8 x 8 pixels");
    QTest::newRow("image data not a zlib stream")
        << pngWith({}, QByteArray("not compressed at all"))
        << QStringLiteral("Icon PNG image data is damaged");
    // The stream is complete and ends properly but yields 263 bytes where 264 are needed. In the
    // next row the stream itself breaks off. Both give the same message.
    QTest::newRow("image data short of the rows")
        << pngWith({}, deflated(rows.left(rows.size() - 1)))
        << QStringLiteral("Icon PNG image data is cut short");
    QTest::newRow("image data stream cut") << pngWith({}, GoodData.left(GoodData.size() / 2))
                                           << QStringLiteral("Icon PNG image data is cut short");
}

// Each fault is refused with its own message, as a PNG alone and as the image
// of an icon file, which then shows as unreadable.
void TestIconPng::refused()
{
    QFETCH(QByteArray, png);
    QFETCH(QString, message);
    const formats::IconPng checked = formats::checkIconPng(formats::ByteReader(png));
    QVERIFY(!checked);
    QVERIFY2(checked.error.startsWith(message), qPrintable(checked.error));
    // A refused PNG must leave nothing behind that a caller could still pass to the decoder.
    QVERIFY(checked.decodable.isEmpty());
    const formats::ImageResult icon = iconOf(icoWith(png));
    QVERIFY(!icon);
    // The icon reader has to hand on the checker's message unchanged, not replace it with one of
    // its own.
    QCOMPARE(icon.error, checked.error);
    QVERIFY(icon.image.isNull());
}

void TestIconPng::accepted_data()
{
    QTest::addColumn<QByteArray>("png");
    const QByteArray rows = rgbaRows(Side, Side);
    QTest::newRow("plain") << GoodPng;
    QTest::newRow("interlaced") << Signature + header(Side, Side, 8, 6, 1) +
                                       chunk("IDAT", deflated(interlacedRgbaRows(Side, Side))) +
                                       chunk("IEND", {});
    QTest::newRow("bytes after IEND") << GoodPng + QByteArray("trailing bytes, ignored");
    // The cuts at 5 and 35 fall inside the zlib stream with no regard to rows, so the parts mean
    // something only when joined in order.
    QTest::newRow("image data in three chunks")
        << Signature + header(Side, Side) + chunk("IDAT", GoodData.left(5)) +
               chunk("IDAT", GoodData.mid(5, 30)) + chunk("IDAT", GoodData.mid(35)) +
               chunk("IEND", {});
    QTest::newRow("empty IDAT chunks around the data")
        << Signature + header(Side, Side) + chunk("IDAT", {}) + chunk("IDAT", GoodData) +
               chunk("IDAT", {}) + chunk("IEND", {});
    QTest::newRow("stream running on for as much again as the rows")
        << pngWith({}, deflated(rows + zeros(rows.size())));
    // The profile is a name, its closing zero, the compression method 0 and then bytes that are no
    // zlib stream. A decoder that tried to inflate it would meet an error, yet the picture does
    // not depend on it.
    QTest::newRow("text, gamma and a damaged colour profile")
        << pngWith(chunk("tEXt", QByteArrayLiteral("Title\0icon")) +
                       chunk("gAMA", QByteArray::fromHex("0000b18f")) +
                       chunk("iCCP", QByteArray("name\0\0", 6) + "not a zlib stream"),
                   GoodData, chunk("tEXt", QByteArrayLiteral("after\0the image")));
    QTest::newRow("text that inflates to 16 MiB") << pngWith(
        chunk("zTXt", QByteArray("Comment\0\0", 9) + deflated(zeros(qsizetype{16} << 20))),
        GoodData);
    // The chunk has 3 data bytes, so its CRC sits at 4 + 4 + 3 = 11.
    QTest::newRow("ancillary chunk with a wrong CRC") << pngWith(
        chunk("tEXt", QByteArrayLiteral("a\0b")).replace(11, 4, "\xDE\xAD\xBE\xEF"), GoodData);
}

// Faults that PNG decoders pass over are passed over here too: the picture
// shows exactly the rows written.
void TestIconPng::accepted()
{
    QFETCH(QByteArray, png);
    const formats::ImageResult image = decoded(png);
    QVERIFY2(image, qPrintable(image.error));
    QVERIFY(showsShade(image.image));
    // Through the icon file just success is checked. Icons come out at 32 x 32 there, as
    // chosenImage in tst_iconread.cpp expects, so the 8 x 8 shades cannot be compared pixel by
    // pixel.
    QVERIFY(iconOf(icoWith(png)));
}

// The decoder gets the critical chunks and tRNS as stored, in their order,
// and nothing else: no text to allocate, no profile to inflate.
void TestIconPng::decoderSeesOnlyWhatItNeeds()
{
    const QByteArray ihdr = header(Side, Side, 8, 3);
    const QByteArray plte = chunk("PLTE", QByteArray::fromHex("ff000000ff000000ff"));
    // Two alpha values for three colours: red gets 0xFF, green 0x80, and blue, which has none,
    // counts as opaque. The expected colours below follow from that.
    const QByteArray trns = chunk("tRNS", QByteArray::fromHex("ff80"));
    QByteArray indices;
    for (int y = 0; y < Side; ++y)
        indices.append('\0').append(QByteArray(Side, static_cast<char>(y % 3)));
    const QByteArray idat = chunk("IDAT", deflated(indices));
    const QByteArray text = chunk("zTXt", QByteArray("Comment\0\0", 9) + deflated(zeros(4096)));
    const QByteArray png = Signature + ihdr + text + plte + chunk("pHYs", zeros(9)) + trns + idat +
                           chunk("tIME", zeros(7)) + chunk("IEND", {}) + "junk";
    const formats::IconPng checked = formats::checkIconPng(formats::ByteReader(png));
    QVERIFY2(checked, qPrintable(checked.error));
    QCOMPARE(checked.width, std::int64_t{Side});
    QCOMPARE(checked.height, std::int64_t{Side});
    // Compared byte for byte, lengths and CRCs included. The zTXt, pHYs and tIME chunks and the
    // bytes after IEND are gone, and the order of the rest is unchanged.
    QCOMPARE(checked.decodable, Signature + ihdr + plte + trns + idat + chunk("IEND", {}));

    const formats::ImageResult image = decoded(png);
    QVERIFY2(image, qPrintable(image.error));
    const QList<QRgb> expected = {0xFFFF0000, 0x8000FF00, 0xFF0000FF};
    for (int y = 0; y < Side; ++y)
        QCOMPARE(image.image.pixel(5, y), expected[y % 3]);
}

void TestIconPng::imageDataSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<bool>("interlaced");
    QTest::addColumn<qint64>("size");
    // Worked by hand: rows x (1 + bytes per row), pass by pass when interlaced.
    QTest::newRow("8 x 8 RGBA") << 8 << 8 << 32 << false << qint64{8} * 33;
    // 3 pixels of 1 bit round up to one byte, plus the filter byte, for each of 2 rows. In the
    // next row 9 pixels of 2 bits are 18 bits, which round up to 3 bytes.
    QTest::newRow("3 x 2 at 1 bit") << 3 << 2 << 1 << false << qint64{2} * 2;
    QTest::newRow("9 x 1 at 2 bits") << 9 << 1 << 2 << false << qint64{1 + 3};
    QTest::newRow("256 x 256 RGBA at 16 bits") << 256 << 256 << 64 << false << qint64{256} * 2049;
    // Passes 1 x 1, 1 x 1, 2 x 1, 2 x 2, 4 x 2, 4 x 4, 8 x 4 (width x rows).
    QTest::newRow("8 x 8 RGBA, interlaced")
        << 8 << 8 << 32 << true << qint64{5 + 5 + 9 + 2 * 9 + 2 * 17 + 4 * 17 + 4 * 33};
    // Only the first pass has pixels.
    QTest::newRow("1 x 1 grey, interlaced") << 1 << 1 << 8 << true << qint64{2};
    // Passes 1 x 1, 1 x 1, none, 1 x 1, 3 x 1, 2 x 2, 5 x 1: an empty pass
    // has no rows, not even their filter bytes.
    QTest::newRow("5 x 3 at 1 bit, interlaced")
        << 5 << 3 << 1 << true << qint64{2 + 2 + 0 + 2 + 2 + 2 * 2 + 2};
}

void TestIconPng::imageDataSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitsPerPixel);
    QFETCH(bool, interlaced);
    QFETCH(qint64, size);
    QCOMPARE(formats::pngImageDataSize(width, height, bitsPerPixel, interlaced), size);
}

// A small library of twenty icons, each a PNG claiming a huge chunk: every
// icon is counted and shows as unreadable, and nothing is allocated for the
// claims (the sanitizer build would report an allocation of that size).
void TestIconPng::libraryOfHostileIcons()
{
    QList<testing::IconGroup> groups;
    // The image is marked as PNG by its last field. Adding i changes the lowest bits of blue, so
    // the twenty pictures differ from one another.
    for (int i = 0; i < 20; ++i)
        groups.append({{32, 32, 0xFF2040C0u + static_cast<QRgb>(i), true}});
    QByteArray library = testing::neFile(groups);
    int hostile = 0;
    // Offset at + 8 + 25 is the chunk after IHDR, whichever it is. Its length and type are
    // overwritten in place, 8 bytes for 8, so the offsets in the library's directory still hold.
    // Searching on from at + 8 steps past the signature just found.
    for (qsizetype at = library.indexOf(Signature); at >= 0;
         at = library.indexOf(Signature, at + 8), ++hostile)
        library.replace(at + 8 + 25, 8, QByteArray::fromHex("74000000") + "tEXt");
    // Shows that the patch reached one PNG per group before the readers are judged by the result.
    QCOMPARE(hostile, 20);
    formats::MemorySource source(library);
    QCOMPARE(formats::iconCount(source), 20);
    const std::vector<formats::ImageResult> icons = formats::iconImages(source);
    QCOMPARE(icons.size(), std::size_t{20});
    for (const formats::ImageResult &icon : icons) {
        QVERIFY(!icon);
        // The message goes on with the number of bytes left, which depends on the size of the
        // fixture's PNG, so just its start is compared.
        QVERIFY2(icon.error.startsWith(QStringLiteral("Icon PNG chunk tEXt claims 1946157056")),
                 qPrintable(icon.error));
    }
}

// Runs the tests under a QCoreApplication, so no display is needed; QImage works without one. The
// moc file below has to be included because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestIconPng)
#include "tst_iconpng.moc"
