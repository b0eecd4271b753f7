// Decoding of one icon image: a device-independent bitmap whose height counts
// the colour rows and the AND mask rows together (bottom-up, or top-down when
// the height is negative), or, in newer files, a whole PNG file.
#include "formats/iconread.h"

#include "formats/iconpng.h"

#include <array>
#include <cstdlib>

namespace formats {

namespace {

constexpr int InfoHeaderSize = 40;
constexpr std::array<unsigned char, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

ImageResult failure(const QString &message)
{
    return {{}, message, {}};
}

bool isPng(const ByteReader &image)
{
    const std::optional<const unsigned char *> head = image.span(0, PngSignature.size());
    return head && std::equal(PngSignature.begin(), PngSignature.end(), *head);
}

// The PNG is checked first; the decoder gets only the chunks it needs, each
// within the bytes present, and image data that inflates to about its rows.
ImageResult decodePng(const ByteReader &image)
{
    const IconPng png = checkIconPng(image);
    if (!png)
        return failure(png.error);
    QImage decoded;
    if (!decoded.loadFromData(png.decodable, "PNG") || decoded.width() != png.width ||
        decoded.height() != png.height)
        return failure(QStringLiteral("Icon PNG cannot be decoded"));
    return {decoded.convertToFormat(QImage::Format_ARGB32), {}, {}};
}

struct DibLayout {
    std::int64_t width = 0;
    std::int64_t height = 0; // of the picture, half the header's
    bool topDown = false;    // a negative height: the first row is the top
    int bits = 0;
    int greenBits = 5; // of a 16-bit pixel: 5-5-5, or 5-6-5 by its bit fields
    std::int64_t paletteOffset = 0;
    std::int64_t paletteCount = 0;
    std::int64_t colourOffset = 0;
    std::int64_t colourStride = 0;
    std::int64_t maskOffset = 0;
    std::int64_t maskStride = 0;

    // The row of the file that holds picture row y, for the colours and the
    // mask alike.
    std::int64_t fileRow(std::int64_t y) const { return topDown ? y : height - 1 - y; }
};

constexpr std::uint32_t PlainRgb = 0;
constexpr std::uint32_t BitFields = 3;
// The red, green and blue masks of a header of 40 bytes follow it; larger
// headers hold them from byte 40 on.
constexpr int BitFieldsEnd = InfoHeaderSize + 12;

// Rows of the bitmap start on 4-byte boundaries.
std::int64_t rowStride(std::int64_t width, int bits)
{
    return (width * bits + 31) / 32 * 4;
}

// The green width of a 16-bit image with bit fields: 5-6-5 and 5-5-5 are the
// layouts in use; 0 for any other.
int greenBitsOf(const ByteReader &image)
{
    ByteCursor masks(image, InfoHeaderSize);
    const std::uint32_t red = masks.u32le();
    const std::uint32_t green = masks.u32le();
    const std::uint32_t blue = masks.u32le();
    if (!masks.ok() || blue != 0x001F)
        return 0;
    if (red == 0xF800 && green == 0x07E0)
        return 6;
    if (red == 0x7C00 && green == 0x03E0)
        return 5;
    return 0;
}

QString readPixelFormat(const ByteReader &image, int bits, std::uint32_t compression,
                        DibLayout &layout)
{
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return QStringLiteral("Icon image has %1 bits per pixel").arg(bits);
    if (compression == BitFields && bits == 16) {
        layout.greenBits = greenBitsOf(image);
        if (layout.greenBits == 0)
            return QStringLiteral("Icon image has unknown bit fields");
    } else if (compression != PlainRgb) {
        return QStringLiteral("Icon image is compressed");
    }
    layout.bits = bits;
    return {};
}

QString readLayout(const ByteReader &image, DibLayout &layout)
{
    ByteCursor header(image);
    const std::uint32_t headerSize = header.u32le();
    const std::int32_t width = header.i32le();
    const std::int32_t doubledHeight = header.i32le();
    header.u16le(); // planes
    const int bits = header.u16le();
    const std::uint32_t compression = header.u32le();
    header.skip(12); // image size, resolution
    const std::uint32_t coloursUsed = header.u32le();
    if (!header.ok() || headerSize < InfoHeaderSize)
        return QStringLiteral("Icon image has no bitmap header");
    const QString formatError = readPixelFormat(image, bits, compression, layout);
    if (!formatError.isEmpty())
        return formatError;
    layout.width = width;
    layout.topDown = doubledHeight < 0;
    layout.height = std::abs(std::int64_t{doubledHeight}) / 2;
    const QString sizeError = imageSizeError(layout.width, layout.height);
    if (!sizeError.isEmpty())
        return sizeError;

    layout.paletteOffset = compression == BitFields
                               ? std::max<std::int64_t>(headerSize, BitFieldsEnd)
                               : std::int64_t{headerSize};
    const std::int64_t fullPalette = bits <= 8 ? std::int64_t{1} << bits : 0;
    const std::int64_t stored = coloursUsed != 0 ? std::int64_t{coloursUsed} : fullPalette;
    layout.paletteCount = std::min(stored, fullPalette);
    layout.colourOffset = layout.paletteOffset + stored * 4;
    layout.colourStride = rowStride(layout.width, bits);
    layout.maskOffset = layout.colourOffset + layout.colourStride * layout.height;
    layout.maskStride = rowStride(layout.width, 1);
    if (!image.contains(layout.paletteOffset, stored * 4) ||
        !image.contains(layout.colourOffset, layout.colourStride * layout.height))
        return QStringLiteral("Icon image is cut short");
    return {};
}

std::array<QRgb, 256> readPalette(const ByteReader &image, const DibLayout &layout)
{
    std::array<QRgb, 256> palette{}; // indices past the stored colours are black
    for (std::int64_t i = 0; i < layout.paletteCount; ++i) {
        ByteCursor entry(image, layout.paletteOffset + i * 4);
        const int blue = entry.u8();
        const int green = entry.u8();
        const int red = entry.u8();
        palette[static_cast<std::size_t>(i)] = qRgb(red, green, blue);
    }
    return palette;
}

// A field of 5 or 6 bits spread over 0 to 255, as the common readers of
// 16-bit bitmaps do.
int widened(unsigned value, int bits)
{
    const unsigned top = (1u << bits) - 1;
    return static_cast<int>((value & top) * 255 / top);
}

QRgb pixel16(const unsigned char *row, std::int64_t x, int greenBits)
{
    const unsigned value = row[x * 2] | (unsigned{row[x * 2 + 1]} << 8);
    return qRgb(widened(value >> (5 + greenBits), 5), widened(value >> 5, greenBits),
                widened(value, 5));
}

QRgb pixelAt(const unsigned char *row, std::int64_t x, const DibLayout &layout,
             const std::array<QRgb, 256> &palette)
{
    switch (layout.bits) {
    case 1:
        return palette[(row[x / 8] >> (7 - x % 8)) & 1];
    case 4:
        return palette[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
    case 8:
        return palette[row[x]];
    case 16:
        return pixel16(row, x, layout.greenBits);
    case 24:
        return qRgb(row[x * 3 + 2], row[x * 3 + 1], row[x * 3]);
    default:
        return qRgba(row[x * 4 + 2], row[x * 4 + 1], row[x * 4], row[x * 4 + 3]);
    }
}

bool hasAlpha(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 0)
                return true;
    }
    return false;
}

// A set mask bit makes its pixel transparent. A file without the mask rows
// shows its colours opaque. The mask's rows run in the colours' order, top
// down when the colours do.
void applyMask(const ByteReader &image, const DibLayout &layout, QImage &picture)
{
    const bool maskPresent = image.contains(layout.maskOffset, layout.maskStride * layout.height);
    for (int y = 0; y < picture.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const unsigned char *mask =
            maskPresent ? image.data() + layout.maskOffset + layout.fileRow(y) * layout.maskStride
                        : nullptr;
        for (int x = 0; x < picture.width(); ++x) {
            const bool transparent = mask && ((mask[x / 8] >> (7 - x % 8)) & 1);
            row[x] = transparent ? 0 : (row[x] | 0xFF000000u);
        }
    }
}

ImageResult decodeDib(const ByteReader &image)
{
    DibLayout layout;
    const QString error = readLayout(image, layout);
    if (!error.isEmpty())
        return failure(error);
    const std::array<QRgb, 256> palette = readPalette(image, layout);
    QImage picture(static_cast<int>(layout.width), static_cast<int>(layout.height),
                   QImage::Format_ARGB32);
    if (picture.isNull())
        return failure(QStringLiteral("Not enough memory for the icon image"));
    for (int y = 0; y < picture.height(); ++y) {
        const unsigned char *source =
            image.data() + layout.colourOffset + layout.fileRow(y) * layout.colourStride;
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] = pixelAt(source, x, layout, palette);
    }
    // A 32-bit image carries its own alpha unless every alpha byte is 0.
    if (layout.bits != 32 || !hasAlpha(picture))
        applyMask(image, layout, picture);
    return {picture, {}, {}};
}

} // namespace

ImageResult decodeIconImage(const ByteReader &image)
{
    return isPng(image) ? decodePng(image) : decodeDib(image);
}

} // namespace formats
