/*
 * Checks the functions that find an image's width and height in GIF, PNG, BMP and JPEG data. Small
 * builders put together headers with just enough data behind them, while the JPEGs and the 24-bit
 * BMPs come from the project's own encoders. Each test slot runs once per row of its matching
 * _data slot, and a default ImageSize in a row means that no size may be reported. The format
 * tests pass bytes in memory; the last pair writes the bytes to a temporary folder and passes a
 * path, which also covers files that do not exist.
 */
#include "formats/imagesizes.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using formats::ImageSize;

// Lets ImageSize be a column type in the data tables. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(formats::ImageSize)

namespace imagetools {
char *toString(const ImageSize &size)
{
    // QTest::toString allocates the text with new[], and whoever receives it must delete[] it.
    return QTest::toString(QStringLiteral("%1 x %2").arg(size.width).arg(size.height));
}
} // namespace imagetools

namespace {

// Keeps the low 16 bits only, low byte first. makeBmp relies on this when it writes a 32-bit
// number as two halves.
QByteArray le16(int v)
{
    QByteArray out;
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
    return out;
}

// PNG stores its numbers high byte first.
QByteArray be32(quint32 v)
{
    QByteArray out;
    for (const int shift : {24, 16, 8, 0})
        out.append(static_cast<char>((v >> shift) & 0xFF));
    return out;
}

// Header and logical screen descriptor; `packed` 0x80 | n adds a table of 2^(n+1) entries.
QByteArray gifStart(int screenWidth, int screenHeight, int packed)
{
    QByteArray gif = "GIF89a" + le16(screenWidth) + le16(screenHeight);
    gif.append(static_cast<char>(packed));
    gif.append(2, '\0'); // background colour, aspect ratio
    // The low three bits give the table's length: 0x80 makes 3 << 1 = 6 bytes, 0xF7 makes 3 << 8 =
    // 768. The filler is a comma, the byte that also starts an image descriptor, so a reader that
    // searches for one instead of skipping the table goes wrong.
    if (packed & 0x80)
        gif.append(3 << ((packed & 7) + 1), ',');
    return gif;
}

QByteArray gifImage(int width, int height)
{
    // A comma, then left, top, width and height. The data is one sub-block of two bytes, closed by
    // an empty one; 15 bytes in all.
    return "," + le16(0) + le16(0) + le16(width) + le16(height) +
           QByteArray::fromHex("00 02 02 4c01 00"); // packed, LZW size, data, end
}

const QByteArray gifTrailer(";");

QByteArray makePng(quint32 width, quint32 height)
{
    // Signature and IHDR chunk only, 33 bytes. The checksum is simply zero, so the size must be
    // found without verifying it.
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + be32(13) + "IHDR" + be32(width) + be32(height) +
           QByteArray::fromHex("0802000000") + be32(0);
}

QImage grey(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::gray);
    return image;
}

// A BMP header for width x height at `bits`, and enough zero pixels for it.
QByteArray makeBmp(quint32 headerSize, int width, int height, int bits)
{
    const int colours = bits <= 8 ? 1 << bits : 0;
    // The 12-byte OS/2 header goes with palette entries of 3 bytes, the later headers with 4. An
    // 8-bit image with a 40-byte header thus has its pixels at 14 + 40 + 1024 = 1078.
    const int tableBytes = colours * (headerSize == 12 ? 3 : 4);
    const int offset = 14 + static_cast<int>(headerSize) + tableBytes;
    // Rows are padded to whole groups of 4 bytes: 33 pixels of 1 bit need 8 bytes, 9 pixels of 24
    // bits need 28.
    const int stride = (width * bits + 31) / 32 * 4;
    QByteArray header = "BM" + le16(0) + le16(0) + le16(0) + le16(0) + le16(offset) + le16(0);
    header += le16(static_cast<int>(headerSize)) + le16(0);
    if (headerSize == 12) {
        header += le16(width) + le16(height) + le16(1) + le16(bits);
    } else {
        // Each side is split into two halves. A height of -6 becomes 0xFFFA and 0xFFFF, which
        // together are -6 in 32 bits.
        header += le16(width) + le16(width >> 16) + le16(height) + le16(height >> 16) + le16(1) +
                  le16(bits);
        // Sixteen header bytes are written by now. The zeros after them include the compression
        // field, where zero means uncompressed.
        header.append(static_cast<qsizetype>(headerSize) - 16, '\0');
    }
    // A negative height marks rows stored top-down, so the amount of pixel data comes from its
    // absolute value.
    return header + QByteArray(tableBytes + stride * std::abs(height), '\0');
}

// Baseline JPEG, then the same headers with the extra markers or frame type.
QByteArray makeJpeg(int width, int height)
{
    return formats::encodeJpeg(grey(width, height), 70).bytes;
}

QByteArray withApp1AfterApp0(QByteArray jpegBytes)
{
    // The payload holds FF C0 and the start of a frame header. A reader that searches for those
    // bytes, rather than stepping from segment to segment, would take a false size from it. The
    // length 0x000E is the 12 payload bytes plus its own two.
    const QByteArray app1 =
        QByteArray::fromHex("ffe1 000e") + QByteArray("Exif\0\0\xFF\xC0\0\x11\x08\0", 12);
    // Expects APP0 directly after the two-byte start marker, which puts its length at bytes 4 and
    // 5. The length counts itself, so the next marker is at 4 + length.
    const int app0Length =
        (static_cast<uchar>(jpegBytes[4]) << 8) | static_cast<uchar>(jpegBytes[5]);
    return jpegBytes.insert(4 + app0Length, app1);
}

QByteArray asProgressiveFrame(QByteArray jpegBytes)
{
    // Only the frame marker is meant to change; the scan data stays baseline. That is enough for
    // reading a size, not for decoding the picture.
    return jpegBytes.replace("\xFF\xC0", "\xFF\xC2");
}

} // namespace

class TestImageSizes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void gif_data();
    void gif();
    void png_data();
    void png();
    void bmp_data();
    void bmp();
    void jpeg_data();
    void jpeg();
    void files_data();
    void files();
};

void TestImageSizes::gif_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ImageSize>("size");

    QTest::newRow("no global colour table")
        << gifStart(30, 20, 0x00) + gifImage(30, 20) + gifTrailer << ImageSize{30, 20};
    QTest::newRow("256-entry global table full of commas")
        << gifStart(30, 20, 0xF7) + gifImage(30, 20) + gifTrailer << ImageSize{30, 20};
    // The size wanted is that of the first image, not of the logical screen or of a later image.
    QTest::newRow("first image smaller than the screen")
        << gifStart(200, 100, 0x80) + gifImage(100, 50) + gifImage(200, 100) + gifTrailer
        << ImageSize{100, 50};
    // The first sub-block holds a comma and zero bytes, so neither a search for a comma nor
    // stopping at the first zero works. Only stepping by the lengths 5 and 3 reaches the closing
    // zero and the real 7 x 9 image.
    QTest::newRow("comma inside a comment")
        << gifStart(30, 20, 0x80) + QByteArray::fromHex("21fe 05 2c10001000 03 2c2c2c 00") +
               gifImage(7, 9) + gifTrailer
        << ImageSize{7, 9};
    QTest::newRow("graphic control before the image")
        << gifStart(30, 20, 0x00) + QByteArray::fromHex("21f9 04 01000000 00") + gifImage(12, 6) +
               gifTrailer
        << ImageSize{12, 6};
    // The trailer ends the file, so the image behind it does not count.
    QTest::newRow("trailer before any image")
        << gifStart(30, 20, 0x00) + gifTrailer + gifImage(5, 5) << ImageSize{};
    // The sub-block claims 9 bytes and only 4 follow, all of them commas that must not pass for an
    // image.
    QTest::newRow("extension cut short")
        << gifStart(30, 20, 0x00) + QByteArray::fromHex("21fe 09") + ",,,," << ImageSize{};
    // Chopping 6 bytes leaves width and height in place but removes the descriptor's last byte. An
    // incomplete descriptor gives no size.
    QTest::newRow("image descriptor cut short")
        << (gifStart(30, 20, 0x00) + gifImage(5, 5)).chopped(6) << ImageSize{};
    // The whole would be 13 + 768 = 781 bytes, so the cut falls inside the table.
    QTest::newRow("global table cut short") << gifStart(30, 20, 0xF7).left(500) << ImageSize{};
    QTest::newRow("not a GIF") << "PNG" + gifStart(30, 20, 0).mid(3) + gifImage(5, 5)
                               << ImageSize{};
    // Without a table gifStart makes exactly 13 bytes, so this is a complete header with nothing
    // after it.
    QTest::newRow("header shorter than 14 bytes") << gifStart(30, 20, 0).left(13) << ImageSize{};
}

void TestImageSizes::gif()
{
    QFETCH(QByteArray, file);
    QFETCH(ImageSize, size);
    QCOMPARE(formats::GetGIFSize(file), size);
}

void TestImageSizes::png_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ImageSize>("size");
    QTest::newRow("300 x 200") << makePng(300, 200) << ImageSize{300, 200};
    QTest::newRow("width above 65535") << makePng(70000, 3) << ImageSize{70000, 3};
    // Four different bytes, so a wrong byte order or a dropped half changes the result.
    QTest::newRow("height above 65535") << makePng(4, 0x12345678) << ImageSize{4, 0x12345678};
    QTest::newRow("not a PNG") << "GIF89a" + makePng(300, 200).mid(6) << ImageSize{};
    // The height occupies bytes 20 to 23, so the cut leaves only half of it.
    QTest::newRow("cut inside IHDR") << makePng(300, 200).left(22) << ImageSize{};
}

void TestImageSizes::png()
{
    QFETCH(QByteArray, file);
    QFETCH(ImageSize, size);
    QCOMPARE(formats::GetPNGSize(file), size);
}

void TestImageSizes::bmp_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ImageSize>("size");
    QTest::addColumn<QString>("error");

    QTest::newRow("1-bit") << makeBmp(40, 33, 5, 1) << ImageSize{33, 5} << QString();
    QTest::newRow("2-bit") << makeBmp(40, 7, 3, 2) << ImageSize{7, 3} << QString();
    QTest::newRow("8-bit") << makeBmp(40, 3, 70, 8) << ImageSize{3, 70} << QString();
    QTest::newRow("24-bit") << formats::writeBmp24(grey(640, 3)).bytes << ImageSize{640, 3}
                            << QString();
    // The stored height is -6, and the size reported must be positive.
    QTest::newRow("32-bit top-down") << makeBmp(40, 4, -6, 32) << ImageSize{4, 6} << QString();
    QTest::newRow("OS/2 core header") << makeBmp(12, 9, 2, 24) << ImageSize{9, 2} << QString();
    QTest::newRow("64-bit") << makeBmp(40, 5, 2, 64) << ImageSize{5, 2} << QString();
    // Two rows of 40 bytes are needed; a single missing byte is enough for an error.
    QTest::newRow("64-bit pixels cut short")
        << makeBmp(40, 5, 2, 64).chopped(1) << ImageSize{} << "BMP pixel data are cut short";
    QTest::newRow("48-bit") << makeBmp(40, 5, 2, 48) << ImageSize{}
                            << "Unsupported BMP bit depth 48";
    QTest::newRow("pixels cut short")
        << makeBmp(40, 9, 2, 24).chopped(4) << ImageSize{} << "BMP pixel data are cut short";
    QTest::newRow("not a BMP") << makePng(3, 3) << ImageSize{} << "Not a BMP file";
}

void TestImageSizes::bmp()
{
    QFETCH(QByteArray, file);
    QFETCH(ImageSize, size);
    QFETCH(QString, error);
    const formats::SizeResult result = formats::GetBMPSize(file);
    // The error is compared word for word, and an empty text means success. It comes first so that
    // a failure shows the reader's message.
    QCOMPARE(result.error, error);
    QCOMPARE(result.size, size);
}

void TestImageSizes::jpeg_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ImageSize>("size");
    QTest::addColumn<bool>("ok");

    QTest::newRow("baseline SOF0") << makeJpeg(40, 30) << ImageSize{40, 30} << true;
    QTest::newRow("progressive SOF2")
        << asProgressiveFrame(makeJpeg(17, 300)) << ImageSize{17, 300} << true;
    // Gives the right size only if APP1 is skipped by its length.
    QTest::newRow("APP0 and APP1 before the frame")
        << withApp1AfterApp0(makeJpeg(21, 22)) << ImageSize{21, 22} << true;
    QTest::newRow("not a JPEG") << makePng(3, 3) << ImageSize{} << false;
}

void TestImageSizes::jpeg()
{
    QFETCH(QByteArray, file);
    QFETCH(ImageSize, size);
    QFETCH(bool, ok);
    const formats::SizeResult result = formats::GetJPEGSize(file);
    QCOMPARE(bool(result), ok);
    QCOMPARE(result.size, size);
}

void TestImageSizes::files_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("file"); // null: the file does not exist
    QTest::addColumn<ImageSize>("size");
    QTest::addColumn<bool>("error");

    QTest::newRow("BMP") << "bmp" << formats::writeBmp24(grey(5, 4)).bytes << ImageSize{5, 4}
                         << false;
    QTest::newRow("GIF") << "gif" << gifStart(8, 8, 0) + gifImage(6, 2) << ImageSize{6, 2} << false;
    QTest::newRow("JPEG") << "jpg" << makeJpeg(7, 3) << ImageSize{7, 3} << false;
    QTest::newRow("PNG") << "png" << makePng(11, 12) << ImageSize{11, 12} << false;
    QTest::newRow("missing BMP is an error") << "bmp" << QByteArray() << ImageSize{} << true;
    QTest::newRow("missing GIF is silent") << "gif" << QByteArray() << ImageSize{} << false;
    QTest::newRow("missing JPEG is an error") << "jpg" << QByteArray() << ImageSize{} << true;
    QTest::newRow("missing PNG is an error") << "png" << QByteArray() << ImageSize{} << true;
}

void TestImageSizes::files()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, file);
    QFETCH(ImageSize, size);
    QFETCH(bool, error);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath("image." + kind);
    // A null array, unlike an empty one, means that no file is written. The QFile lives only in
    // this block, so the data is flushed and closed before the path is read.
    if (!file.isNull()) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // Passing a path instead of bytes selects the overloads that open the file. The GIF one
    // returns a bare size, so it is wrapped with an empty error, and that is why its missing file
    // is silent.
    formats::SizeResult result;
    if (kind == "bmp")
        result = formats::GetBMPSize(path);
    else if (kind == "jpg")
        result = formats::GetJPEGSize(path);
    else if (kind == "png")
        result = formats::GetPNGSize(path);
    else
        result = {formats::GetGIFSize(path), {}};
    QCOMPARE(result.size, size);
    // Only the presence of an error is checked here, not its wording.
    QCOMPARE(!result.error.isEmpty(), error);
}

QTEST_GUILESS_MAIN(TestImageSizes)
#include "tst_imagesizes.moc"
