/*
 * Tests the JPEG encoder and decoder on pictures made on the spot, so no sample files are needed.
 * Sound input comes from the project's encoder or straight from libjpeg, and broken input is cut
 * or patched from sound input. The _data slots pair such bytes with the expected outcome, and the
 * slot of the same name without _data decodes them and checks size, pixels or message. Decoding
 * from memory serves as the reference against which decoding from a file and straight into a BMP
 * are held. The tests share no state, and those that write files do so in a temporary folder of
 * their own.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

// A flat JPEG written straight through libjpeg, for the colour spaces our own
// encoder never writes. `sample` holds one pixel's components as stored.
QByteArray libjpegFlat(int width, int height, J_COLOR_SPACE input, const QList<int> &sample,
                       J_COLOR_SPACE stored, bool adobeMarker)
{
    // The order of the calls matters. The error manager must be in place before
    // jpeg_create_compress, which may already report through it, and the input colour space before
    // jpeg_set_defaults, which chooses the stored one from it. The standard error manager ends the
    // process on a fatal error, so arguments libjpeg rejects stop the whole test program instead
    // of failing one row.
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    // With a null buffer and size 0, jpeg_mem_dest allocates the output itself and replaces it
    // with a larger one as it fills. The final buffer belongs to the caller and has to be released
    // with free.
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = static_cast<int>(sample.size());
    c.in_color_space = input;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, stored);
    // This has to follow jpeg_set_colorspace, which sets the marker flag by its own rule for the
    // colour space. Set earlier, the caller's choice would be lost, and the CMYK rows with and
    // without the marker would no longer differ in it.
    c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&c, 95, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x)
        for (const int v : sample)
            row.push_back(static_cast<JSAMPLE>(v));
    // The picture is flat, so one row is filled once and handed over again for each scanline.
    JSAMPROW rowPointer = row.data();
    while (c.next_scanline < c.image_height)
        jpeg_write_scanlines(&c, &rowPointer, 1);
    jpeg_finish_compress(&c);
    // The pointer and size are final only after jpeg_finish_compress has flushed the output.
    // QByteArray takes a deep copy here, so the buffer can be freed straight after.
    QByteArray bytes(reinterpret_cast<const char *>(out), static_cast<qsizetype>(size));
    std::free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

// Every sample different, written straight through libjpeg in any colour
// space it stores, optionally progressive or without chroma subsampling.
QByteArray libjpegNoise(int width, int height, J_COLOR_SPACE input, int components,
                        J_COLOR_SPACE stored, bool adobeMarker, bool progressive, bool fullChroma)
{
    // Set up in the same order as in libjpegFlat. The sampling factors and the progressive script
    // come after jpeg_set_colorspace because that call resets the component table, and the script
    // is built from the components it leaves there.
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = components;
    c.in_color_space = input;
    jpeg_set_defaults(&c);
    jpeg_set_colorspace(&c, stored);
    c.write_Adobe_marker = adobeMarker ? TRUE : FALSE;
    // For YCbCr the default is 2x2 for the first component and 1x1 for the other two, which halves
    // the chroma in both directions. Bringing the first down to 1x1 makes the three equal, which
    // is 4:4:4.
    if (fullChroma)
        c.comp_info[0].h_samp_factor = c.comp_info[0].v_samp_factor = 1;
    if (progressive)
        jpeg_simple_progression(&c);
    jpeg_set_quality(&c, 80, TRUE);
    jpeg_start_compress(&c, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width * components));
    // A fixed seed gives the same bytes on each run, so a failing row can be repeated. The state
    // runs on from one scanline to the next, so the rows differ from each other.
    quint32 state = 7;
    while (c.next_scanline < c.image_height) {
        for (JSAMPLE &sample : row) {
            state = state * 1103515245u + 12345u;
            // The top byte is used because the low bits of such a generator repeat after a short
            // cycle. From 7 the first state is 3429651764, and shifted right by 24 it gives the
            // sample 204.
            sample = static_cast<JSAMPLE>(state >> 24);
        }
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&c, &rowPointer, 1);
    }
    jpeg_finish_compress(&c);
    QByteArray bytes(reinterpret_cast<const char *>(out), static_cast<qsizetype>(size));
    std::free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

// Red rises from left to right and green from top to bottom, while blue stays at 128. Such smooth
// content survives JPEG with small errors, which is what the tests with a pixel tolerance or a
// plain valid file need. The division rounds down, so 255 is not reached: the last column of a 32
// pixel wide image has red 31 * 255 / 32 = 247.
QImage gradient(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    return image;
}

// Every pixel different: what a photograph is to the encoder.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            // The upper 24 bits of the state become red, green and blue, and alpha is forced to
            // opaque. The first state is 0x41C67EA6, so the first pixel is red 0x41, green 0xC6
            // and blue 0x7E.
            image.setPixel(x, y, 0xFF000000u | (state >> 8));
        }
    return image;
}

// Gives the largest difference found in any one of red, green and blue; alpha is left out. The
// loops run over the size of a, so b must be at least as large, and a caller that cares about the
// size has to compare it first.
int maxChannelError(const QImage &a, const QImage &b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Passes on just the bytes of the encoder's result, for tests that need some valid JPEG as input.
QByteArray encoded(const QImage &image, int quality)
{
    return formats::encodeJpeg(image, quality).bytes;
}

// The bytes up to the end of the first scan header: every marker, no entropy data.
QByteArray headerOnly(const QByteArray &jpeg)
{
    // The first FF DA pair is taken as the start-of-scan marker without walking the segments, so
    // the input must contain a scan.
    const qsizetype sos = jpeg.indexOf("\xFF\xDA");
    // The length is stored high byte first and counts its own two bytes but not the marker. A scan
    // header for three components has length 12, so it ends 14 bytes after the start of the
    // marker. The casts to uchar keep bytes above 127 from turning negative.
    const int length = (static_cast<uchar>(jpeg[sos + 2]) << 8) | static_cast<uchar>(jpeg[sos + 3]);
    return jpeg.left(sos + 2 + length);
}

// The end-of-image marker put halfway into the scan's coded data, as a
// damaged file may have a marker where coded data belong.
QByteArray withMarkerInScan(const QByteArray &jpeg)
{
    // The size of the header part is also the offset of the first coded byte. With a header of 600
    // bytes in a file of 1000 the marker would go to offset 800. Two bytes are overwritten, not
    // inserted, so the file keeps its length.
    const qsizetype scan = headerOnly(jpeg).size();
    QByteArray damaged = jpeg;
    damaged.replace(scan + (jpeg.size() - scan) / 2, 2, "\xFF\xD9");
    return damaged;
}

} // namespace

// Qt Test finds the private slots by name: one ending in _data fills a table, and the slot without
// the suffix then runs once for each row of it. Renaming one of such a pair without the other
// breaks the link between them.
class TestJpeg : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encodeThenDecode();
    void qualityChangesSize_data();
    void qualityChangesSize();
    void colourSpaces_data();
    void colourSpaces();
    void damaged_data();
    void damaged();
    void toleratedFaults_data();
    void toleratedFaults();
    void everyCutGivesImageOrMessage();
    void reducedScale_data();
    void reducedScale();
    void headerInfo_data();
    void headerInfo();
    void files();
    void readAsItDecodes_data();
    void readAsItDecodes();
    void straightToBmp_data();
    void straightToBmp();
    void straightToBmpRefusesAsDecode_data();
    void straightToBmpRefusesAsDecode();
};

// Round trip through the project's own encoder and decoder. The sizes are compared before the
// pixels because maxChannelError relies on them matching, and the tolerance of 12 leaves room for
// what quality 90 loses.
void TestJpeg::encodeThenDecode()
{
    const QImage original = gradient(32, 24);
    const QByteArray bytes = encoded(original, 90);
    QVERIFY(bytes.startsWith("\xFF\xD8"));
    const formats::ImageResult result = formats::decodeJpeg(bytes);
    QVERIFY2(result, qPrintable(result.error));
    QVERIFY(result.warning.isEmpty());
    QCOMPARE(result.image.format(), QImage::Format_RGB32);
    QCOMPARE(result.image.size(), original.size());
    QVERIFY(maxChannelError(result.image, original) <= 12);
}

// The first two rows ask for a strictly growing file. The last two pair a quality just outside the
// range 1 to 100 with the nearest limit, and equal sizes show that both ended up with the same
// setting.
void TestJpeg::qualityChangesSize_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("higher");
    QTest::addColumn<bool>("sameSize");
    QTest::newRow("10 smaller than 50") << 10 << 50 << false;
    QTest::newRow("50 smaller than 95") << 50 << 95 << false;
    QTest::newRow("0 is taken as 1") << 0 << 1 << true;
    QTest::newRow("101 is taken as 100") << 100 << 101 << true;
}

void TestJpeg::qualityChangesSize()
{
    QFETCH(int, lower);
    QFETCH(int, higher);
    QFETCH(bool, sameSize);
    // Noise leaves many coefficients for the quantiser to cut down, so a change of quality shows
    // clearly in the length. Both encodings use the same image, which leaves quality as the only
    // difference.
    const QImage image = noise(48, 48);
    const qsizetype small = encoded(image, lower).size();
    const qsizetype large = encoded(image, higher).size();
    QVERIFY(small > 0);
    if (sameSize)
        QCOMPARE(small, large);
    else
        QVERIFY2(small < large, qPrintable(QStringLiteral("%1 vs %2").arg(small).arg(large)));
}

void TestJpeg::colourSpaces_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("grey") << libjpegFlat(16, 16, JCS_GRAYSCALE, {77}, JCS_GRAYSCALE, false)
                          << qRgb(77, 77, 77);
    // Half-strength red: no cyan, full magenta and yellow, half black.
    QTest::newRow("Adobe CMYK, stored inverted")
        << libjpegFlat(16, 16, JCS_CMYK, {255, 0, 0, 128}, JCS_CMYK, true) << qRgb(128, 0, 0);
    QTest::newRow("Adobe YCCK, stored inverted")
        << libjpegFlat(16, 16, JCS_CMYK, {255, 0, 0, 128}, JCS_YCCK, true) << qRgb(128, 0, 0);
    // The same red as above in plain polarity, where 0 means no ink: red is (255 - 0) * (255 -
    // 127) / 255 = 128, while full magenta and yellow give 0 for green and blue. In the inverted
    // rows red is 255 * 128 / 255 = 128. Taking one polarity for the other would miss the expected
    // colour by far.
    QTest::newRow("CMYK without Adobe marker")
        << libjpegFlat(16, 16, JCS_CMYK, {0, 255, 255, 127}, JCS_CMYK, false) << qRgb(128, 0, 0);
    // With no transform applied to the stored samples, 10, 200 and 90 must come back as they are.
    // Treating them as YCbCr would give another colour.
    QTest::newRow("RGB stored without colour transform")
        << libjpegFlat(16, 16, JCS_RGB, {10, 200, 90}, JCS_RGB, true) << qRgb(10, 200, 90);
}

void TestJpeg::colourSpaces()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QRgb, colour);
    const formats::ImageResult result = formats::decodeJpeg(jpeg);
    QVERIFY2(result, qPrintable(result.error));
    QImage expected(16, 16, QImage::Format_RGB32);
    expected.fill(colour);
    // A flat picture has no detail to lose, so only rounding in the colour conversion and the
    // quantiser is allowed for.
    QVERIFY(maxChannelError(result.image, expected) <= 2);
    const QRgb p = result.image.pixel(5, 5);
    // The tolerance alone would accept a tinted grey such as 76, 77, 78. Where the expected colour
    // is grey, the three channels must be exactly equal.
    if (qRed(colour) == qGreen(colour) && qGreen(colour) == qBlue(colour))
        QVERIFY(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p));
}

// Every fault is refused with the library's text, data cut short or damaged
// after a good header included.
void TestJpeg::damaged_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QString>("message");

    const QByteArray good = encoded(gradient(32, 32), 80);
    const QByteArray header = headerOnly(good);
    QTest::newRow("empty") << QByteArray() << "Empty input file";
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\1\0\1\0\0\0\0;") << "Not a JPEG file";
    // These two bytes are the start-of-image marker alone, so reading ends before a frame or a
    // scan has been announced.
    QTest::newRow("only the start marker") << good.left(2) << "no image";
    QTest::newRow("cut inside the markers") << good.left(header.size() / 2) << "missing SOS marker";
    // The headers are complete and 40 coded bytes follow, so the fault appears only once the
    // picture is being decoded.
    QTest::newRow("cut inside the scan")
        << good.left(header.size() + 40) << "Premature end of JPEG file";
    QTest::newRow("marker inside the scan")
        << withMarkerInScan(good) << "Corrupt JPEG data: premature end of data segment";
    QByteArray noFrame = good;
    // A comment segment carries a length in the same place as a frame header, so the reader skips
    // it cleanly and arrives at the scan without knowing a picture size. Both markers are two
    // bytes long, so no other segment moves.
    noFrame.replace("\xFF\xC0", "\xFF\xFE"); // the frame header becomes a comment
    QTest::newRow("scan without a frame") << noFrame << "SOS before SOF";
}

// Without a second argument decodeJpeg treats data faults as errors, so even a picture decoded in
// part must be withheld: the image is null and the text goes into error.
void TestJpeg::damaged()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QString, message);
    const formats::ImageResult result = formats::decodeJpeg(jpeg);
    QVERIFY(!result);
    QVERIFY(result.image.isNull());
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
}

// A decode that tolerates data faults gives the picture as far as it goes,
// grey below, and the fault as a warning.
void TestJpeg::toleratedFaults_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QString>("warning");
    const QByteArray good = encoded(gradient(32, 32), 80);
    QTest::newRow("cut inside the scan")
        << good.left(headerOnly(good).size() + 40) << "Premature end of JPEG file";
    QTest::newRow("marker inside the scan")
        << withMarkerInScan(good) << "Corrupt JPEG data: premature end of data segment";
}

void TestJpeg::toleratedFaults()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QString, warning);
    // The full size decode has to be told to tolerate faults, while the overload with a minimum
    // size below does so without being asked. The warning is compared as a whole here, not
    // searched for a part.
    const formats::ImageResult full = formats::decodeJpeg(jpeg, formats::JpegDataFaults::Tolerate);
    QVERIFY2(full, qPrintable(full.error));
    QCOMPARE(full.image.size(), QSize(32, 32));
    QCOMPARE(full.warning, warning);
    const formats::ImageResult reduced = formats::decodeJpeg(jpeg, 16, 16);
    QVERIFY2(reduced, qPrintable(reduced.error));
    QCOMPARE(reduced.image.size(), QSize(16, 16));
    QCOMPARE(reduced.warning, warning);
}

// Tries each proper prefix of a small file, from no bytes to one byte short. Which cut gives which
// outcome is left open; what counts is that a result holds either a picture of full size or a
// message with a null image. The file is decoded once per byte of its length, so the picture is
// kept small.
void TestJpeg::everyCutGivesImageOrMessage()
{
    const QByteArray good = encoded(gradient(24, 16), 75);
    for (qsizetype length = 0; length < good.size(); ++length) {
        const formats::ImageResult result = formats::decodeJpeg(good.left(length));
        if (result) {
            QCOMPARE(result.image.size(), QSize(24, 16));
        } else {
            QVERIFY(!result.error.isEmpty());
            QVERIFY(result.image.isNull());
        }
    }
}

// The decoder picks the smallest of 1/8, 1/4, 1/2 and full size whose sides both reach the
// minimum, with fractions rounded up. For 100x60 these are 13x8, 25x15, 50x30 and 100x60. A
// minimum of 10x16 passes over 1/4 because its height of 15 is one short, and 400x400 gets full
// size because nothing is enlarged.
void TestJpeg::reducedScale_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("decoded");
    QTest::newRow("anything goes: 1/8") << QSize(100, 60) << QSize(0, 0) << QSize(13, 8);
    QTest::newRow("exactly 1/8, rounded up") << QSize(100, 60) << QSize(13, 8) << QSize(13, 8);
    QTest::newRow("just over 1/8: 1/4") << QSize(100, 60) << QSize(14, 8) << QSize(25, 15);
    QTest::newRow("height decides: 1/2") << QSize(100, 60) << QSize(10, 16) << QSize(50, 30);
    QTest::newRow("exactly half") << QSize(100, 60) << QSize(50, 30) << QSize(50, 30);
    QTest::newRow("over half: full size") << QSize(100, 60) << QSize(51, 30) << QSize(100, 60);
    QTest::newRow("larger than the image") << QSize(100, 60) << QSize(400, 400) << QSize(100, 60);
    // 101 / 4 = 25.25 and 61 / 4 = 15.25 round up to 26 and 16, which just meets the minimum.
    // Rounding down would miss it and lead to 1/2.
    QTest::newRow("odd sides") << QSize(101, 61) << QSize(26, 16) << QSize(26, 16);
}

void TestJpeg::reducedScale()
{
    QFETCH(QSize, image);
    QFETCH(QSize, minimum);
    QFETCH(QSize, decoded);
    const QByteArray bytes = encoded(gradient(image.width(), image.height()), 70);
    const formats::ImageResult result =
        formats::decodeJpeg(bytes, minimum.width(), minimum.height());
    QVERIFY2(result, qPrintable(result.error));
    QCOMPARE(result.image.size(), decoded);
}

void TestJpeg::headerInfo_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("components");

    const QByteArray colour = encoded(gradient(40, 30), 70);
    QTest::newRow("colour") << colour << 40 << 30 << 3;
    QTest::newRow("grey") << libjpegFlat(9, 7, JCS_GRAYSCALE, {1}, JCS_GRAYSCALE, false) << 9 << 7
                          << 1;
    QTest::newRow("CMYK") << libjpegFlat(5, 3, JCS_CMYK, {1, 2, 3, 4}, JCS_CMYK, true) << 5 << 3
                          << 4;
    // A file that ends right after the scan header must still give its size and component count,
    // since reading the information needs no coded data.
    QTest::newRow("markers only, no scan data") << headerOnly(colour) << 40 << 30 << 3;
}

// The component count is that of the stored data: 1 for grey and 4 for CMYK, whatever format a
// decoded image would have.
void TestJpeg::headerInfo()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, components);
    const formats::JpegInfo info = formats::readJpegInfo(jpeg);
    QVERIFY2(info, qPrintable(info.error));
    QCOMPARE(info.width, width);
    QCOMPARE(info.height, height);
    QCOMPARE(info.components, components);
}

void TestJpeg::files()
{
    QTemporaryDir folder;
    const QString path = folder.filePath("out.jpg");
    QVERIFY(formats::encodeJpegFile(gradient(40, 20), 70, path));
    const formats::ImageResult full = formats::decodeJpegFile(path);
    QVERIFY2(full, qPrintable(full.error));
    QCOMPARE(full.image.size(), QSize(40, 20));
    QCOMPARE(formats::decodeJpegFile(path, 20, 10).image.size(), QSize(20, 10));
    // Both ways of decoding a file, with and without a minimum size, must name the missing file in
    // the error.
    const formats::ImageResult missing = formats::decodeJpegFile(folder.filePath("none.jpg"));
    QVERIFY(missing.error.contains("none.jpg"));
    const formats::ImageResult missingReduced =
        formats::decodeJpegFile(folder.filePath("none.jpg"), 20, 10);
    QVERIFY(missingReduced.error.contains("none.jpg"));
    QVERIFY(missingReduced.image.isNull());
    // A folder exists but can't be read as a file, which is another way to fail than a missing
    // name. The error must still name the path.
    QVERIFY(formats::readJpegInfoFile(folder.path()).error.contains(folder.path()));
}

// A file read by the decoder as it goes gives what its bytes read whole give:
// the header, the refusal or warning the table names, and on sound data the
// picture. The large pictures span many of the reads the file is taken in.
void TestJpeg::readAsItDecodes_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("decoded");   // invalid when refused
    QTest::addColumn<QString>("message"); // the error, else the warning

    const QByteArray good = encoded(gradient(32, 32), 80);
    const QByteArray large = encoded(noise(1200, 900), 90);
    QTest::newRow("small, 1/2") << good << QSize(16, 16) << QSize(16, 16) << QString();
    QTest::newRow("small, full size") << good << QSize(32, 32) << QSize(32, 32) << QString();
    // 900 / 8 = 112.5 rounds up, hence the height of 113. The minimum of 100x75 is met by 1/8, so
    // the scaled decode is used while the input still spans many reads.
    QTest::newRow("large, 1/8") << large << QSize(100, 75) << QSize(150, 113) << QString();
    QTest::newRow("large, full size") << large << QSize(1200, 900) << QSize(1200, 900) << QString();
    QTest::newRow("large, progressive")
        << libjpegNoise(800, 600, JCS_RGB, 3, JCS_YCbCr, false, true, false) << QSize(100, 75)
        << QSize(100, 75) << QString();
    QTest::newRow("grey") << libjpegFlat(16, 16, JCS_GRAYSCALE, {77}, JCS_GRAYSCALE, false)
                          << QSize(8, 8) << QSize(8, 8) << QString();
    QTest::newRow("Adobe CMYK") << libjpegFlat(16, 16, JCS_CMYK, {255, 0, 0, 128}, JCS_CMYK, true)
                                << QSize(2, 2) << QSize(2, 2) << QString();
    QTest::newRow("large, cut inside the scan") << large.left(large.size() / 2) << QSize(100, 75)
                                                << QSize(150, 113) << "Premature end of JPEG file";
    QTest::newRow("marker inside the scan")
        << withMarkerInScan(large) << QSize(100, 75) << QSize(150, 113)
        << "Corrupt JPEG data: premature end of data segment";
    // QSize() has sides of -1 and is therefore invalid, which marks the row as a refusal. In such
    // rows the message is looked for in the error.
    QTest::newRow("empty") << QByteArray() << QSize(1, 1) << QSize() << "Empty input file";
    QTest::newRow("not a JPEG") << QByteArray("GIF89a\1\0\1\0\0\0\0;") << QSize(1, 1) << QSize()
                                << "Not a JPEG file";
    // With the headers complete the size is known, so this gives a picture with a warning although
    // no coded data follow.
    QTest::newRow("markers only") << headerOnly(large) << QSize(100, 75) << QSize(150, 113)
                                  << "Premature end of JPEG file";
    QTest::newRow("cut inside the markers")
        << good.left(headerOnly(good).size() / 2) << QSize(1, 1) << QSize() << "missing SOS marker";
}

void TestJpeg::readAsItDecodes()
{
    QFETCH(QByteArray, jpeg);
    QFETCH(QSize, minimum);
    QFETCH(QSize, decoded);
    QFETCH(QString, message);
    QTemporaryDir folder;
    const QString path = folder.filePath("picture.jpg");
    {
        // The inner block closes the file before it is read back. Otherwise bytes could still sit
        // in the write buffer and the decoder would see a shorter file.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(jpeg), jpeg.size());
    }
    // The header is compared for refused rows too: there the numbers and the error text must agree
    // between file and memory.
    const formats::JpegInfo whole = formats::readJpegInfo(jpeg);
    const formats::JpegInfo header = formats::readJpegInfoFile(path);
    QCOMPARE(header.width, whole.width);
    QCOMPARE(header.height, whole.height);
    QCOMPARE(header.components, whole.components);
    QCOMPARE(header.error, whole.error);

    const formats::ImageResult read =
        formats::decodeJpegFile(path, minimum.width(), minimum.height());
    QCOMPARE(bool(read), decoded.isValid());
    if (decoded.isValid())
        QCOMPARE(read.image.size(), decoded);
    else
        QVERIFY(read.image.isNull());
    // An empty string is contained in any text, so the search alone would accept an unexpected
    // warning on sound data. The second half demands that a message is present exactly when the
    // row names one.
    QVERIFY2((read ? read.warning : read.error).contains(message) &&
                 (read ? read.warning : read.error).isEmpty() == message.isEmpty(),
             qPrintable(read.error + read.warning));
    const formats::ImageResult inMemory =
        formats::decodeJpeg(jpeg, minimum.width(), minimum.height());
    QCOMPARE(read.error, inMemory.error);
    // Rows with a message compare size and text only; the pixels are compared where the data are
    // sound.
    if (message.isEmpty())
        QCOMPARE(read.image, inMemory.image);
}

// Decoding into the BMP's rows gives the bytes that decoding to an image and
// writing that image as a BMP give: every size (rows padded by 0 to 3 bytes,
// partial chroma blocks, single pixels) and every colour space.
void TestJpeg::straightToBmp_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    // Widths 16, 1, 2 and 3 need 0, 1, 2 and 3 padding bytes, as a BMP row is filled up to a
    // multiple of 4: 3 pixels take 9 bytes and become 12. Sides that are no multiple of 8 or 16
    // leave partly used blocks at the right and bottom edges.
    const QList<QSize> sizes{{1, 1},   {1, 9},   {9, 1},   {2, 3},    {3, 2},   {5, 4},
                             {6, 7},   {7, 6},   {13, 5},  {16, 16},  {17, 15}, {31, 33},
                             {64, 48}, {99, 17}, {401, 3}, {640, 481}};
    for (const QSize size : sizes) {
        const int w = size.width();
        const int h = size.height();
        const QByteArray name = QByteArray::number(w) + "x" + QByteArray::number(h);
        QTest::newRow(name + " ours") << encoded(noise(w, h), 70);
        QTest::newRow(name + " 4:4:4 progressive")
            << libjpegNoise(w, h, JCS_RGB, 3, JCS_YCbCr, false, true, true);
        QTest::newRow(name + " grey")
            << libjpegNoise(w, h, JCS_GRAYSCALE, 1, JCS_GRAYSCALE, false, false, false);
    }
    // The less common colour spaces run on a few sizes only: a single pixel, and two with odd
    // widths that need padding, 7 * 3 = 21 to 24 and 33 * 3 = 99 to 100.
    for (const QSize size : {QSize(1, 1), QSize(7, 5), QSize(33, 18)}) {
        const int w = size.width();
        const int h = size.height();
        const QByteArray name = QByteArray::number(w) + "x" + QByteArray::number(h);
        QTest::newRow(name + " Adobe CMYK")
            << libjpegNoise(w, h, JCS_CMYK, 4, JCS_CMYK, true, false, false);
        QTest::newRow(name + " Adobe YCCK")
            << libjpegNoise(w, h, JCS_CMYK, 4, JCS_YCCK, true, false, false);
        QTest::newRow(name + " plain CMYK")
            << libjpegNoise(w, h, JCS_CMYK, 4, JCS_CMYK, false, false, false);
        QTest::newRow(name + " RGB stored")
            << libjpegNoise(w, h, JCS_RGB, 3, JCS_RGB, true, false, false);
        QTest::newRow(name + " grey progressive")
            << libjpegNoise(w, h, JCS_GRAYSCALE, 1, JCS_GRAYSCALE, false, true, false);
    }
}

void TestJpeg::straightToBmp()
{
    QFETCH(QByteArray, jpeg);
    const formats::ImageResult image = formats::decodeJpeg(jpeg);
    QVERIFY2(image, qPrintable(image.error));
    const formats::BytesResult viaImage = formats::writeBmp24(image.image);
    QVERIFY(viaImage);
    const formats::Bmp24File straight = formats::decodeJpegToBmp24(jpeg);
    QVERIFY2(straight, qPrintable(straight.error));
    // The sizes go first because a mismatch there prints both numbers, while the check of the
    // content only says that it failed.
    QCOMPARE(straight.bytes().size(), viaImage.bytes.size());
    QVERIFY(straight.bytes() == viaImage.bytes);
}

// Faults before the scan and within it, since the direct way may already have begun filling BMP
// rows when a fault in the coded data turns up.
void TestJpeg::straightToBmpRefusesAsDecode_data()
{
    QTest::addColumn<QByteArray>("jpeg");
    const QByteArray good = encoded(noise(40, 30), 70);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a JPEG") << QByteArray("BM not a jpeg at all");
    QTest::newRow("header only") << headerOnly(good);
    QTest::newRow("cut in the scan") << good.left(good.size() * 2 / 3);
    QTest::newRow("marker in the scan") << withMarkerInScan(good);
}

void TestJpeg::straightToBmpRefusesAsDecode()
{
    QFETCH(QByteArray, jpeg);
    const formats::ImageResult image = formats::decodeJpeg(jpeg);
    // Makes sure that the row is one the plain decoder refuses; otherwise equal error texts would
    // prove nothing. The direct decode must then give the same text and hand out no half-filled
    // BMP.
    QVERIFY(!image);
    const formats::Bmp24File straight = formats::decodeJpegToBmp24(jpeg);
    QVERIFY(!straight);
    QCOMPARE(straight.error, image.error);
    QVERIFY(straight.bytes().isEmpty());
}

// Runs without a GUI application, so no display is needed. The moc output is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
