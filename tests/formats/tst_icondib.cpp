// The bitmap (DIB) images of icons beside the readers people compare with:
// icoutils' icotool for every depth, bottom-up and top-down, and Pillow for
// the 16-bit kinds, which icotool refuses. Each fixture is written here field
// by field, each peer decodes it from a file, and every pixel must agree.
#include "formats/iconread.h"
#include "support/iconfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <functional>
#include <utility>

namespace {

// A width that pads the colour rows of most depths and the mask rows.
constexpr int Width = 21;
constexpr int Height = 13;

using testing::append16;
using testing::append32;

// A bitmap of width x Height as an icon stores it. value gives the stored
// pixel at picture position (x, y): a palette index, a 16-bit word, 0xRRGGBB
// or 0xAARRGGBB; masked whether its mask bit is set.
struct RawDib {
    int width = Width;
    int bits = 8;
    bool topDown = false;
    std::uint32_t compression = 0;
    QList<std::uint32_t> bitFields; // written after the 40-byte header
    QList<QRgb> palette;
    std::function<std::uint32_t(int, int)> value;
    std::function<bool(int, int)> masked;
};

QByteArray packedRow(const RawDib &dib, int y)
{
    QByteArray row((qsizetype(dib.width) * dib.bits + 31) / 32 * 4, '\0');
    for (int x = 0; x < dib.width; ++x) {
        const std::uint32_t v = dib.value(x, y);
        if (dib.bits < 8) {
            const int perByte = 8 / dib.bits;
            const int shift = (perByte - 1 - x % perByte) * dib.bits;
            row[x / perByte] = static_cast<char>(row[x / perByte] | (v << shift));
            continue;
        }
        for (int i = 0; i < dib.bits / 8; ++i)
            row[x * dib.bits / 8 + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    return row;
}

QByteArray maskRow(const RawDib &dib, int y)
{
    QByteArray row((qsizetype(dib.width) + 31) / 32 * 4, '\0');
    for (int x = 0; x < dib.width; ++x)
        if (dib.masked(x, y))
            row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
    return row;
}

QByteArray dibBytes(const RawDib &dib)
{
    QByteArray out;
    append32(out, 40);
    append32(out, static_cast<std::uint32_t>(dib.width));
    append32(out, static_cast<std::uint32_t>(dib.topDown ? -2 * Height : 2 * Height));
    append16(out, 1);
    append16(out, static_cast<std::uint32_t>(dib.bits));
    append32(out, dib.compression);
    for (int i = 0; i < 5; ++i)
        append32(out, 0); // image size, resolution, colours used and important
    for (const std::uint32_t field : dib.bitFields)
        append32(out, field);
    for (const QRgb colour : dib.palette)
        append32(out, colour & 0xFFFFFF); // blue, green, red, 0
    // The file's first row is the picture's bottom one unless it is top-down.
    const auto pictureRow = [&dib](int fileRow) {
        return dib.topDown ? fileRow : Height - 1 - fileRow;
    };
    for (int r = 0; r < Height; ++r)
        out.append(packedRow(dib, pictureRow(r)));
    for (int r = 0; r < Height; ++r)
        out.append(maskRow(dib, pictureRow(r)));
    return out;
}

QByteArray icoOf(const QByteArray &dib, const RawDib &layout)
{
    QByteArray out;
    append16(out, 0);
    append16(out, 1);
    append16(out, 1);
    out.append(static_cast<char>(layout.width));
    out.append(static_cast<char>(Height));
    out.append('\0'); // colour count
    out.append('\0');
    append16(out, 1);
    append16(out, static_cast<std::uint32_t>(layout.bits));
    append32(out, static_cast<std::uint32_t>(dib.size()));
    append32(out, 22);
    return out + dib;
}

QList<QRgb> paletteOf(int bits)
{
    QList<QRgb> palette;
    for (int i = 0; i < (1 << bits); ++i)
        palette.append(qRgb((i * 37) & 0xFF, 255 - i, (i * 101 + 17) & 0xFF));
    return palette;
}

// Whatever the depth, the stored values vary along both axes.
std::uint32_t scatter(int x, int y)
{
    return static_cast<std::uint32_t>((x * 7 + y * 13 + 1) * 2654435761u) >> 8;
}

// Differs between the top and the bottom, so that reading the mask rows in the
// wrong order shows.
bool uneven(int x, int y)
{
    return (y < 3 && x < 6) || (x + 2 * y) % 7 == 0;
}

// The same from the top as from the bottom: for a peer that reads the mask of
// a top-down bitmap bottom-up.
bool even(int x, int y)
{
    return (x + std::min(y, Height - 1 - y)) % 5 == 0;
}

RawDib depthFixture(int bits, bool topDown)
{
    RawDib dib;
    dib.bits = bits;
    dib.topDown = topDown;
    dib.masked = uneven;
    if (bits <= 8) {
        dib.palette = paletteOf(bits);
        dib.value = [bits](int x, int y) { return scatter(x, y) % (1u << bits); };
    } else if (bits == 24) {
        // icotool finds the start of a 24-bit row by whole pixels, which
        // misses it when the row is padded: these rows are not.
        dib.width = 20;
        dib.value = [](int x, int y) { return scatter(x, y) & 0xFFFFFF; };
    } else {
        // Alpha in every pixel, some of it 0: the channel gives the transparency.
        dib.value = [](int x, int y) {
            return scatter(x, y) | static_cast<std::uint32_t>((x * 40 + y * 9) % 256) << 24;
        };
    }
    return dib;
}

RawDib sixteenBitFixture(std::uint32_t compression, QList<std::uint32_t> fields, bool topDown)
{
    RawDib dib;
    dib.bits = 16;
    dib.topDown = topDown;
    dib.compression = compression;
    dib.bitFields = std::move(fields);
    dib.value = [](int x, int y) { return scatter(x, y) & 0xFFFF; };
    dib.masked = topDown ? even : uneven;
    return dib;
}

// "" when both pictures show the same: the same alpha everywhere and, where a
// pixel shows, the same colour (a transparent pixel has none).
QString firstDifference(const QImage &ours, const QImage &peer)
{
    if (ours.size() != peer.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < ours.height(); ++y)
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = peer.pixel(x, y);
            if (qAlpha(a) != qAlpha(b) || (qAlpha(a) != 0 && a != b))
                return QStringLiteral("(%1, %2): ours %3, peer's %4")
                    .arg(x)
                    .arg(y)
                    .arg(a, 8, 16, QLatin1Char('0'))
                    .arg(b, 8, 16, QLatin1Char('0'));
        }
    return {};
}

QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

QImage loadedPng(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The Debian interpreter, which python3-pil serves, before any other.
QString python()
{
    const QString system =
        QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return system.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : system;
}

bool hasPillow(const QString &interpreter)
{
    if (interpreter.isEmpty())
        return false;
    QProcess probe;
    probe.start(interpreter, {QStringLiteral("-c"), QStringLiteral("import PIL.IcoImagePlugin")});
    return probe.waitForFinished() && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

} // namespace

Q_DECLARE_METATYPE(RawDib)

class TestIconDib : public QObject {
    Q_OBJECT

private slots:
    void agreesWithIcotool_data();
    void agreesWithIcotool();
    void sixteenBitsAgreeWithPillow_data();
    void sixteenBitsAgreeWithPillow();
};

void TestIconDib::agreesWithIcotool_data()
{
    QTest::addColumn<RawDib>("dib");
    for (const int bits : {1, 4, 8, 24, 32})
        for (const bool topDown : {false, true})
            QTest::addRow("%d-bit, %s", bits, topDown ? "top-down" : "bottom-up")
                << depthFixture(bits, topDown);
}

// icotool reads the mask rows of a top-down bitmap top-down too, and takes a
// 32-bit image's transparency from its alpha.
void TestIconDib::agreesWithIcotool()
{
    QFETCH(RawDib, dib);
    const QString icotool = QStandardPaths::findExecutable(QStringLiteral("icotool"));
    if (icotool.isEmpty())
        QSKIP("icotool is not installed (icoutils; scripts/setup.sh installs it)");
    QTemporaryDir folder;
    const QByteArray bitmap = dibBytes(dib);
    const QString file = writeFile(folder, QStringLiteral("fixture.ico"), icoOf(bitmap, dib));
    QVERIFY(!file.isEmpty());
    QProcess run;
    run.start(icotool, {QStringLiteral("-x"), QStringLiteral("-o"), folder.path(), file});
    QVERIFY(run.waitForFinished());
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.png")});
    QCOMPARE(written.size(), 1);
    const QImage peer = loadedPng(folder.filePath(written.first()));

    const formats::ImageResult ours = formats::decodeIconImage(formats::ByteReader(bitmap));
    QVERIFY2(ours, qPrintable(ours.error));
    const QString difference = firstDifference(ours.image, peer);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestIconDib::sixteenBitsAgreeWithPillow_data()
{
    QTest::addColumn<RawDib>("dib");
    const QList<std::uint32_t> rgb565 = {0xF800, 0x07E0, 0x001F};
    const QList<std::uint32_t> rgb555 = {0x7C00, 0x03E0, 0x001F};
    QTest::newRow("5-5-5") << sixteenBitFixture(0, {}, false);
    QTest::newRow("5-6-5 bit fields") << sixteenBitFixture(3, rgb565, false);
    QTest::newRow("5-5-5 bit fields") << sixteenBitFixture(3, rgb555, false);
    QTest::newRow("5-5-5, top-down") << sixteenBitFixture(0, {}, true);
    QTest::newRow("5-6-5 bit fields, top-down") << sixteenBitFixture(3, rgb565, true);
}

// Pillow spreads 5 and 6 bits over 0 to 255 as v * 255 / 31 (or 63), and reads
// the mask rows bottom-up whatever the colour rows do; the top-down fixtures
// have a mask that reads the same both ways (the mask's order is icotool's,
// checked above).
void TestIconDib::sixteenBitsAgreeWithPillow()
{
    QFETCH(RawDib, dib);
    const QString interpreter = python();
    if (!hasPillow(interpreter))
        QSKIP("Pillow is not installed (python3-pil; scripts/setup.sh installs it)");
    QTemporaryDir folder;
    const QByteArray bitmap = dibBytes(dib);
    const QString file = writeFile(folder, QStringLiteral("fixture.ico"), icoOf(bitmap, dib));
    const QString out = folder.filePath(QStringLiteral("pillow.png"));
    QProcess run;
    run.start(interpreter,
              {QStringLiteral("-c"),
               QStringLiteral("import sys\nfrom PIL import Image\n"
                              "Image.open(sys.argv[1]).convert('RGBA').save(sys.argv[2])"),
               file, out});
    QVERIFY(run.waitForFinished());
    QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
    const QImage peer = loadedPng(out);

    const formats::ImageResult ours = formats::decodeIconImage(formats::ByteReader(bitmap));
    QVERIFY2(ours, qPrintable(ours.error));
    const QString difference = firstDifference(ours.image, peer);
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    // The whole icon file reads as one icon, brought to 32 x 32.
    const QByteArray icon = icoOf(bitmap, dib);
    formats::MemorySource source(icon);
    QVERIFY(formats::iconImage(source, 0));
}

QTEST_GUILESS_MAIN(TestIconDib)
#include "tst_icondib.moc"
