/*
 * Decodes BMP data into RGB32 images and writes 24-bit BMP files. Reading has two stages:
 * parseLayout checks headers, masks, colour table and pixel range and gathers them in a Layout,
 * then decodeRle or decodeUncompressed paints from it. readBmpInfo stops after the first stage and
 * reports where the rows lie. The writers share one stride, one size check and one header builder,
 * and the size check has to come first because the headers store sizes in 32 bits. newBmp24 leaves
 * the pixel bytes for its caller to fill.
 */
#include "formats/bmp.h"

#include "formats/bytereader.h"

#include <QList>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace formats {
namespace {

constexpr std::int64_t FileHeaderSize = 14;

// The fixed underlying type lets the raw header field be stored and compared as it is, including
// values not listed here.
enum Compression : quint32 {
    BiRgb = 0,
    BiRle8 = 1,
    BiRle4 = 2,
    BiBitfields = 3,
    BiAlphaBitfields = 6,
};

// One colour channel of a 16- or 32-bit pixel, scaled from its own range to 0..255.
struct Channel {
    quint32 mask = 0;
    int shift = 0;
    // The largest value the shifted channel can hold; 0 marks a channel without a mask, which
    // reads as 0. It is 64 bits wide so that x * 255 cannot overflow even for a mask of all 32
    // bits.
    quint64 max = 0;

    static Channel fromMask(quint32 m)
    {
        // A zero mask has 32 trailing zeros, and shifting a 32-bit value by 32 is undefined.
        if (m == 0)
            return {};
        const int s = std::countr_zero(m);
        return {m, s, m >> s};
    }
    // The shifted mask has its lowest bit set, so max is odd and x * 255 / max never ties.
    int value(quint32 pixel) const
    {
        if (max == 0)
            return 0;
        const quint64 x = (pixel & mask) >> shift;
        // Adding half of max rounds to the nearest value. For mask 0x7C00 the shift is 10 and max
        // is 31, so x = 16 gives (4080 + 15) / 31 = 132.
        return static_cast<int>((x * 255 + max / 2) / max);
    }
};

// What parseLayout learned about a file. When error is not empty the other fields carry no
// meaning, so callers test it first. Sizes and offsets are 64 bits wide to keep their products
// from overflowing an int.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = BiRgb;
    std::array<Channel, 3> channels; // red, green, blue
    QList<QRgb> palette;             // 2^bits entries for indexed files, black past the table
    std::int64_t pixelOffset = 0;
    // Bytes from one stored row to the next, padding included.
    std::int64_t stride = 0;
    QString error;
};

Layout refused(const QString &message)
{
    Layout layout;
    layout.error = message;
    return layout;
}

bool isBitfields(quint32 compression)
{
    return compression == BiBitfields || compression == BiAlphaBitfields;
}

QString compressionError(const Layout &l, std::int64_t headerSize)
{
    const bool os2Extended = headerSize == 64; // 3 and 4 mean Huffman and RLE24 there
    switch (l.compression) {
    case BiRgb:
        return {};
    case BiRle8:
        return l.bits == 8 ? QString() : QStringLiteral("BMP: RLE8 needs 8 bits per pixel");
    case BiRle4:
        return l.bits == 4 ? QString() : QStringLiteral("BMP: RLE4 needs 4 bits per pixel");
    case BiBitfields:
    case BiAlphaBitfields:
        if (!os2Extended && (l.bits == 16 || l.bits == 32))
            return {};
        break;
    default:
        break;
    }
    return QStringLiteral("Unsupported BMP compression %1 at %2 bits per pixel")
        .arg(l.compression)
        .arg(l.bits);
}

// The masks were checked to lie inside the file.
void setChannels(Layout &l, const ByteReader &r, std::int64_t maskPos)
{
    quint32 red = 0x7C00, green = 0x03E0, blue = 0x001F; // 16-bit default: 5-5-5
    if (isBitfields(l.compression)) {
        // The masks sit at the same position whether they follow a 40-byte header or belong to a
        // larger one. A fourth mask, for alpha, is not read.
        ByteCursor masks(r, maskPos);
        red = masks.u32le();
        green = masks.u32le();
        blue = masks.u32le();
    } else if (l.bits == 32) {
        red = 0xFF0000;
        green = 0xFF00;
        blue = 0xFF;
    }
    l.channels = {Channel::fromMask(red), Channel::fromMask(green), Channel::fromMask(blue)};
}

QString readPalette(Layout &l, const ByteReader &r, std::int64_t tablePos, int entrySize,
                    quint32 colorsUsed)
{
    const std::int64_t capacity = std::int64_t{1} << l.bits;
    // Zero in the header means a full table, 16 entries at 4 bits. A count above the capacity is
    // cut down to it.
    const std::int64_t count =
        colorsUsed == 0 ? capacity : std::min<std::int64_t>(colorsUsed, capacity);
    // Filling all entries first makes every index that fits in the pixel's bits valid, so the
    // decoders index the palette without a bounds check.
    l.palette.fill(qRgb(0, 0, 0), capacity);
    ByteCursor table(r, tablePos);
    for (std::int64_t i = 0; i < count; ++i) {
        const int blue = table.u8();
        const int green = table.u8();
        const int red = table.u8();
        table.skip(entrySize - 3); // the reserved byte of a 4-byte entry
        l.palette[i] = qRgb(red, green, blue);
    }
    // One test after the loop stands for all the reads, relying on the cursor to remember a
    // failure.
    if (!table.ok())
        return QStringLiteral("BMP colour table is cut short");
    return {};
}

// The bytes of a row without its padding.
std::int64_t rowBytes(const Layout &l)
{
    // Rounds up to whole bytes: 3 pixels at 4 bits are 12 bits, so 2 bytes.
    return (l.width * l.bits + 7) / 8;
}

// Uncompressed rows must all be there; only the last row's padding may be missing.
QString checkPixelData(const Layout &l, const ByteReader &r)
{
    // Compressed data have no size known beforehand; decodeRle copes with a short stream itself.
    if (l.compression == BiRle8 || l.compression == BiRle4)
        return {};
    // A 3 x 2 image at 24 bits has a stride of 12 and 9 bytes per row, so it needs 12 + 9 = 21
    // bytes.
    if (!r.contains(l.pixelOffset, l.stride * (l.height - 1) + rowBytes(l)))
        return QStringLiteral("BMP pixel data are cut short");
    return {};
}

bool supportedDepth(int bits)
{
    switch (bits) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
    case 64:
        return true;
    default:
        return false;
    }
}

// The fields of the info header that the decoder uses; the header was
// checked to lie inside the file.
void readInfoHeader(Layout &l, const ByteReader &r, bool core, quint32 &colorsUsed)
{
    // Starts past the header size field, which parseLayout has already read.
    ByteCursor h(r, FileHeaderSize + 4);
    // The 12-byte header has unsigned 16-bit sizes and no compression or colour count. Those keep
    // the caller's defaults: uncompressed, with a full table.
    if (core) {
        l.width = h.u16le();
        l.height = h.u16le();
        h.skip(2); // planes
        l.bits = h.u16le();
        return;
    }
    l.width = h.i32le();
    l.height = h.i32le();
    h.skip(2); // planes
    l.bits = h.u16le();
    l.compression = h.u32le();
    h.skip(12); // image size, pixels per metre across and down
    colorsUsed = h.u32le();
}

Layout parseLayout(const ByteReader &r)
{
    ByteCursor file(r);
    // If the first byte is wrong the second is not read and the cursor lags by one. That does no
    // harm, since the false signature refuses the file whatever the later fields held.
    const bool signature = file.u8() == 'B' && file.u8() == 'M';
    file.skip(8); // file size, two reserved fields
    const std::int64_t pixelOffset = file.u32le();
    const std::int64_t headerSize = file.u32le();
    if (!file.ok() || !signature)
        return refused(QStringLiteral("Not a BMP file"));
    const bool core = headerSize == 12;
    if (!core && headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 &&
        headerSize != 108 && headerSize != 124)
        return refused(QStringLiteral("Unsupported BMP header size %1").arg(headerSize));
    if (!r.contains(FileHeaderSize, headerSize))
        return refused(QStringLiteral("BMP header is cut short"));

    Layout l;
    quint32 colorsUsed = 0;
    readInfoHeader(l, r, core, colorsUsed);
    if (l.height < 0) {
        l.topDown = true;
        // Negating in 64 bits is defined even for the lowest 32-bit height.
        l.height = -l.height;
    }
    if (const QString e = imageSizeError(l.width, l.height); !e.isEmpty())
        return refused(e);
    // From here on bits is one of the listed depths. The shift in readPalette and the default case
    // of decodeRow, which takes anything left over as 64 bits, both depend on that.
    if (!supportedDepth(l.bits))
        return refused(QStringLiteral("Unsupported BMP bit depth %1").arg(l.bits));
    if (const QString e = compressionError(l, headerSize); !e.isEmpty())
        return refused(e);
    // RleCanvas places rows from the bottom up and has no top-down form.
    if (l.topDown && l.compression != BiRgb && !isBitfields(l.compression))
        return refused(QStringLiteral("BMP: a top-down image cannot be RLE compressed"));

    // A 40-byte header keeps its masks after it; the larger ones hold them inside.
    std::int64_t headersEnd = FileHeaderSize + headerSize;
    const std::int64_t maskPos = FileHeaderSize + 40;
    if (isBitfields(l.compression) && headerSize == 40) {
        // Three masks take 12 bytes and four take 16, so the headers then end at 66 or 70 instead
        // of 54.
        headersEnd += l.compression == BiAlphaBitfields ? 16 : 12;
        if (!r.contains(maskPos, headersEnd - maskPos))
            return refused(QStringLiteral("BMP colour masks are cut short"));
    }
    if (l.bits <= 8) {
        // The colour table follows the headers directly, with 3-byte entries after the 12-byte
        // header and 4-byte entries after the others.
        if (const QString e = readPalette(l, r, headersEnd, core ? 3 : 4, colorsUsed); !e.isEmpty())
            return refused(e);
    } else {
        setChannels(l, r, maskPos);
    }

    l.pixelOffset = pixelOffset;
    // The lower bound covers headers and masks but not the colour table. An offset equal to the
    // file size passes here, and checkPixelData then refuses it for uncompressed data.
    if (l.pixelOffset < headersEnd || l.pixelOffset > r.size())
        return refused(
            QStringLiteral("BMP pixel data offset %1 is out of place").arg(l.pixelOffset));
    // Rows are padded to a multiple of 4 bytes: 5 pixels at 24 bits are 120 bits, giving 151 / 32
    // = 4 words, or 16 bytes.
    l.stride = (l.width * l.bits + 31) / 32 * 4;
    if (const QString e = checkPixelData(l, r); !e.isEmpty())
        return refused(e);
    return l;
}

QRgb maskedPixel(const Layout &l, quint32 value)
{
    return qRgb(l.channels[0].value(value), l.channels[1].value(value), l.channels[2].value(value));
}

// A 16-bit little-endian channel scaled to 0..255, rounded.
int channel16(const uchar *p)
{
    const quint32 value = p[0] | (quint32{p[1]} << 8);
    // Adding 32767 rounds to nearest, so 32768 becomes 128. The largest product still fits in 32
    // bits.
    return static_cast<int>((value * 255 + 32767) / 65535);
}

// Expands one stored row. The source must hold rowBytes bytes and the destination width pixels;
// neither is checked here.
void decodeRow(const Layout &l, const uchar *src, QRgb *dst)
{
    const int width = static_cast<int>(l.width);
    switch (l.bits) {
    case 1:
        // The leftmost pixel is in the highest bit: x = 10 reads byte 1 shifted right by 5.
        for (int x = 0; x < width; ++x)
            dst[x] = l.palette[(src[x / 8] >> (7 - x % 8)) & 1];
        break;
    case 2:
        // Four pixels share a byte, again from the high end: x = 5 reads byte 1 shifted right by
        // 4.
        for (int x = 0; x < width; ++x)
            dst[x] = l.palette[(src[x / 4] >> (6 - 2 * (x % 4))) & 3];
        break;
    case 4:
        for (int x = 0; x < width; ++x)
            dst[x] = l.palette[(src[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 15];
        break;
    case 8:
        for (int x = 0; x < width; ++x)
            dst[x] = l.palette[src[x]];
        break;
    case 16:
        // The wider index type keeps 2 * x from overflowing on very wide rows; the cases below do
        // the same.
        for (qsizetype x = 0; x < width; ++x)
            dst[x] = maskedPixel(l, src[2 * x] | (quint32{src[2 * x + 1]} << 8));
        break;
    case 24:
        for (qsizetype x = 0; x < width; ++x)
            dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
        break;
    case 32:
        for (qsizetype x = 0; x < width; ++x) {
            const uchar *p = src + 4 * x;
            dst[x] = maskedPixel(l, p[0] | (quint32{p[1]} << 8) | (quint32{p[2]} << 16) |
                                        (quint32{p[3]} << 24));
        }
        break;
    default: // 64: blue, green, red, alpha, 16 bits each; alpha ignored as at 32 bits
        for (qsizetype x = 0; x < width; ++x) {
            const uchar *p = src + 8 * x;
            dst[x] = qRgb(channel16(p + 4), channel16(p + 2), channel16(p));
        }
        break;
    }
}

void decodeUncompressed(const Layout &l, const ByteReader &r, QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        // In a bottom-up file of 10 rows, picture row 0 is stored row 9.
        const std::int64_t fileRow = l.topDown ? y : l.height - 1 - y;
        const auto src = r.span(l.pixelOffset + fileRow * l.stride, rowBytes(l));
        if (!src)
            return; // checkPixelData vouched for every row
        decodeRow(l, *src, reinterpret_cast<QRgb *>(image.scanLine(y)));
    }
}

// RLE coordinates count rows from the bottom; writes outside the image are dropped.
class RleCanvas {
public:
    // Both arguments are kept by reference and must outlive the canvas.
    RleCanvas(const Layout &l, QImage &image) : layout_(l), image_(image) {}

    void put(std::int64_t index)
    {
        if (x_ < layout_.width && y_ < layout_.height) {
            auto *row = reinterpret_cast<QRgb *>(
                image_.scanLine(static_cast<int>(layout_.height - 1 - y_)));
            row[x_] = layout_.palette[index];
        }
        // The column moves on even when the pixel was dropped, so an overlong run does not spill
        // into the next row; newLine is what brings it back to 0.
        ++x_;
    }
    void newLine()
    {
        x_ = 0;
        ++y_;
    }
    void move(std::int64_t dx, std::int64_t dy)
    {
        x_ += dx;
        y_ += dy;
    }
    // True once the top row has been left, which ends decoding even without an end marker.
    bool done() const { return y_ >= layout_.height; }

private:
    const Layout &layout_;
    QImage &image_;
    std::int64_t x_ = 0;
    std::int64_t y_ = 0;
};

// Index of pixel i of a run or literal: RLE4 packs two pixels a byte, high nibble first.
std::int64_t rleIndex(quint32 byte, std::int64_t i, bool nibbles)
{
    if (!nibbles)
        return byte;
    // Byte 0x3A yields 3, 10, 3, 10 and so on for successive pixels.
    return i % 2 == 0 ? byte >> 4 : byte & 15;
}

// A stream that ends early, or cut inside a run, leaves the rest unreached.
void decodeRle(const Layout &l, const ByteReader &r, QImage &image)
{
    const bool nibbles = l.compression == BiRle4;
    // Pixels that the stream jumps over or does not reach keep palette entry 0.
    image.fill(l.palette[0]);
    RleCanvas canvas(l, image);
    ByteCursor stream(r, l.pixelOffset);
    while (!canvas.done()) {
        const quint32 count = stream.u8();
        const quint32 code = stream.u8();
        if (!stream.ok())
            return;
        // A non-zero count is a run: count 5 with code 0x3A in RLE4 draws 3, 10, 3, 10, 3. A zero
        // count makes the code an escape: 0 ends the row, 1 ends the picture, 2 moves, and
        // anything higher announces that many literal pixels.
        if (count > 0) {
            for (std::int64_t i = 0; i < count; ++i)
                canvas.put(rleIndex(code, i, nibbles));
        } else if (code == 0) {
            canvas.newLine();
        } else if (code == 1) {
            return;
        } else if (code == 2) {
            // The offsets are unsigned bytes, so a move goes right and up but not back.
            const quint32 dx = stream.u8();
            const quint32 dy = stream.u8();
            if (!stream.ok())
                return;
            canvas.move(dx, dy);
        } else {
            // Five literal pixels in RLE4 take 3 bytes, so one filler byte is skipped afterwards;
            // four in RLE8 take 4 bytes and need none.
            const std::int64_t dataBytes = nibbles ? (code + 1) / 2 : code;
            quint32 byte = 0;
            for (std::int64_t i = 0; i < code; ++i) {
                // In RLE4 a byte is fetched at even pixels and its low half serves the odd pixel
                // that follows.
                if (!nibbles || i % 2 == 0)
                    byte = stream.u8();
                if (!stream.ok())
                    return;
                canvas.put(rleIndex(byte, i, nibbles));
            }
            stream.skip(dataBytes % 2); // literals end on a 16-bit boundary
        }
    }
}

void putU16(QByteArray &out, quint32 v)
{
    // Writing byte by byte gives little-endian output whatever the host's byte order.
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}

void putU32(QByteArray &out, quint32 v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

} // namespace

BmpInfo readBmpInfo(const uchar *data, qsizetype size)
{
    // This runs the same checks as readBmp, so cut-short uncompressed pixels are reported here as
    // well.
    const Layout l = parseLayout(ByteReader(data, size));
    BmpInfo info;
    if (!l.error.isEmpty()) {
        info.error = l.error;
        return info;
    }
    info.width = l.width;
    info.height = l.height;
    info.bitCount = l.bits;
    info.plainBgr24 = l.bits == 24 && l.compression == BiRgb;
    // Picture row y starts at topRowOffset + y * rowStep. For a bottom-up file with 2 rows, stride
    // 12 and pixels at 54, the top row is at 66 and the step is -12.
    info.topRowOffset = l.topDown ? l.pixelOffset : l.pixelOffset + (l.height - 1) * l.stride;
    info.rowStep = l.topDown ? l.stride : -l.stride;
    return info;
}

ImageResult readBmp(const uchar *data, qsizetype size)
{
    const ByteReader r(data, size);
    const Layout l = parseLayout(r);
    if (!l.error.isEmpty())
        return {{}, l.error, {}};
    QImage image(static_cast<int>(l.width), static_cast<int>(l.height), QImage::Format_RGB32);
    // QImage reports a failed allocation by being null, and writing to its rows would then be
    // invalid.
    if (image.isNull())
        return {{},
                QStringLiteral("Not enough memory for a %1 x %2 image").arg(l.width).arg(l.height),
                {}};
    if (l.compression == BiRle8 || l.compression == BiRle4)
        decodeRle(l, r, image);
    else
        decodeUncompressed(l, r, image);
    return {image, {}, {}};
}

ImageResult readBmpFile(const QString &path)
{
    const BytesResult file = readWholeFile(path);
    if (!file)
        return {{}, file.error, {}};
    return readBmp(file.bytes);
}

namespace {

constexpr quint32 Bmp24HeadersSize = FileHeaderSize + 40;

std::int64_t bmp24Stride(std::int64_t width)
{
    // Same padding rule as in parseLayout: a width of 5 gives 15 bytes, padded to 16.
    return (width * 3 + 3) / 4 * 4;
}

QString bmp24SizeError(std::int64_t width, std::int64_t height)
{
    // The file size field has 32 bits, so headers and pixels together must fit in it.
    if (Bmp24HeadersSize + bmp24Stride(width) * height > 0xFFFFFFFF)
        return QStringLiteral("Image too large for a BMP file: %1 x %2").arg(width).arg(height);
    return {};
}

QByteArray bmp24Headers(std::int64_t width, std::int64_t height)
{
    // The casts below keep the full value because callers have already passed bmp24SizeError.
    const std::int64_t pixelBytes = bmp24Stride(width) * height;
    QByteArray out;
    out.append("BM", 2);
    putU32(out, static_cast<quint32>(Bmp24HeadersSize + pixelBytes));
    putU32(out, 0); // reserved
    putU32(out, Bmp24HeadersSize);
    putU32(out, 40);
    putU32(out, static_cast<quint32>(width));
    putU32(out, static_cast<quint32>(height)); // positive: rows run bottom-up
    putU16(out, 1);                            // planes
    putU16(out, 24);
    putU32(out, BiRgb);
    putU32(out, static_cast<quint32>(pixelBytes));
    putU32(out, 0); // pixels per metre, x and y: not given
    putU32(out, 0);
    putU32(out, 0); // colours used
    putU32(out, 0); // colours important
    return out;
}

} // namespace

Bmp24File newBmp24(int width, int height)
{
    Bmp24File file;
    if (width < 1 || height < 1) {
        file.error = QStringLiteral("No image to write");
        return file;
    }
    if (const QString e = bmp24SizeError(width, height); !e.isEmpty()) {
        file.error = e;
        return file;
    }
    const std::int64_t rowBytes = std::int64_t{width} * 3;
    const std::int64_t stride = bmp24Stride(width);
    const QByteArray headers = bmp24Headers(width, height);
    file.buffer = LargeBuffer(static_cast<qsizetype>(Bmp24HeadersSize + stride * height));
    if (file.buffer.isNull()) {
        file.error = QStringLiteral("Not enough memory for a %1 x %2 image").arg(width).arg(height);
        return file;
    }
    uchar *out = file.buffer.data();
    std::memcpy(out, headers.constData(), Bmp24HeadersSize);
    // The pixels are the caller's to write: only the padding is cleared, so
    // that a photograph-sized buffer is not written twice.
    if (stride > rowBytes) {
        // The pointer steps from row to row and clears the 1 to 3 bytes after the pixels. Widths
        // divisible by 4 have no padding and skip this loop.
        uchar *row = out + Bmp24HeadersSize;
        for (int y = 0; y < height; ++y, row += stride)
            std::memset(row + rowBytes, 0, static_cast<std::size_t>(stride - rowBytes));
    }
    file.rowStep = -static_cast<qsizetype>(stride);
    // The top row is stored last and the step is negative. At 5 x 3 the stride is 16, so the top
    // row starts at 54 + 32 = 86 and the bottom row at 54.
    file.topRowOffset = Bmp24HeadersSize + stride * (height - 1);
    return file;
}

BytesResult writeBmp24(const QImage &image)
{
    if (image.isNull())
        return {{}, QStringLiteral("No image to write")};
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    if (const QString e = bmp24SizeError(width, height); !e.isEmpty())
        return {{}, e};
    const std::int64_t stride = bmp24Stride(width);
    // Converting first lets every source format be read below as QRgb values.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);

    QByteArray out = bmp24Headers(width, height);
    out.resize(Bmp24HeadersSize + stride * height, '\0'); // padding 0
    uchar *dst = reinterpret_cast<uchar *>(out.data()) + Bmp24HeadersSize;
    // The destination runs forward while the picture is read from its bottom row, which comes
    // first in the file.
    for (int y = rgb.height() - 1; y >= 0; --y, dst += stride) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (std::int64_t x = 0; x < width; ++x) {
            dst[3 * x] = static_cast<uchar>(qBlue(row[x]));
            dst[3 * x + 1] = static_cast<uchar>(qGreen(row[x]));
            dst[3 * x + 2] = static_cast<uchar>(qRed(row[x]));
        }
    }
    return {out, {}};
}

// Each source row must hold 3 * width bytes in blue, green, red order, since rows are copied
// unchanged. A negative rowStep is allowed, for pixels already stored bottom-up.
BytesResult writeBmp24Rows(const uchar *topRow, qsizetype rowStep, int width, int height)
{
    if (width < 1 || height < 1)
        return {{}, QStringLiteral("No image to write")};
    if (const QString e = bmp24SizeError(width, height); !e.isEmpty())
        return {{}, e};
    const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(width);
    const qsizetype stride = static_cast<qsizetype>(bmp24Stride(width));
    const QByteArray headers = bmp24Headers(width, height);
    // The array starts uninitialised, so the header copy, the row copies and the padding fill must
    // between them cover every byte.
    QByteArray out(static_cast<qsizetype>(Bmp24HeadersSize) + stride * height, Qt::Uninitialized);
    uchar *dst = reinterpret_cast<uchar *>(out.data());
    std::memcpy(dst, headers.constData(), Bmp24HeadersSize);
    dst += Bmp24HeadersSize;
    // The file's first row is the picture's bottom one.
    const uchar *src = topRow + rowStep * (height - 1);
    for (int y = 0; y < height; ++y, dst += stride, src -= rowStep) {
        std::memcpy(dst, src, rowBytes);
        std::memset(dst + rowBytes, 0, static_cast<std::size_t>(stride) - rowBytes);
    }
    return {out, {}};
}

WriteResult writeBmp24File(const QImage &image, const QString &path)
{
    const BytesResult bytes = writeBmp24(image);
    // When encoding fails, this returns before the path is touched.
    if (!bytes)
        return {bytes.error};
    return writeWholeFile(path, bytes.bytes);
}

} // namespace formats
