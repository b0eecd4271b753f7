/*
 * Turns a picture into the bytes of a 32 x 32 icon in sixteen colours and saves them. encodeIco16
 * brings the picture to one format and size, has writeHeaders append the headers and palette, then
 * appends the colour rows and the mask rows. The writer can only append, so the order of the calls
 * is the layout of the file. isTransparent decides for both planes, which keeps them in agreement.
 */
#include "formats/icowriter.h"

#include "formats/iconread.h"

namespace formats {

namespace {

constexpr int Side = 32;
constexpr int ColourRowBytes = Side / 2;
constexpr int MaskRowBytes = Side / 8;
constexpr int ImageOffset = 6 + 16;
// 40 header + 64 palette + 512 colour + 128 mask bytes = 744, and 766 with the 22 bytes in front.
// Rows of 16 and 4 bytes are multiples of four already, so neither plane needs padding.
constexpr int ImageSize = 40 + 16 * 4 + Side * ColourRowBytes + Side * MaskRowBytes;
static_assert(ImageOffset + ImageSize == Ico16FileSize);

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(QByteArray &bytes) : bytes_(bytes) {}
    void u8(int value) { bytes_.append(static_cast<char>(value & 0xFF)); }
    void u16(int value)
    {
        u8(value);
        u8(value >> 8);
    }
    // Low half first: 0x12345678 goes out as 78 56 34 12.
    void u32(std::uint32_t value)
    {
        u16(static_cast<int>(value & 0xFFFF));
        u16(static_cast<int>(value >> 16));
    }

private:
    QByteArray &bytes_;
};

void writeHeaders(LittleEndianWriter &out)
{
    out.u16(0); // reserved
    out.u16(1); // an icon, not a cursor
    out.u16(1); // one image
    out.u8(Side);
    out.u8(Side);
    out.u16(1 * 4); // planes x bits per pixel
    out.u16(0);
    out.u16(0);
    out.u32(ImageSize);
    out.u32(ImageOffset);

    out.u32(40);
    out.u32(Side);
    out.u32(Side * 2); // the colour rows and the mask rows
    out.u16(1);
    out.u16(4);
    out.u32(0); // uncompressed
    out.u32(Side * ColourRowBytes + Side * MaskRowBytes);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    out.u32(0);
    for (const QRgb colour : StandardColours) {
        out.u8(qBlue(colour));
        out.u8(qGreen(colour));
        out.u8(qRed(colour));
        out.u8(0);
    }
}

bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) < 128;
}

} // namespace

int nearestStandardColour(QRgb colour)
{
    int best = 0;
    int bestDistance = 0;
    for (int i = 0; i < static_cast<int>(StandardColours.size()); ++i) {
        const QRgb entry = StandardColours[static_cast<std::size_t>(i)];
        const int red = qRed(colour) - qRed(entry);
        const int green = qGreen(colour) - qGreen(entry);
        const int blue = qBlue(colour) - qBlue(entry);
        const int distance = red * red + green * green + blue * blue;
        // The strict comparison keeps the lower index on a tie: 0x404040 is 3 * 64 * 64 = 12288
        // from black and from 0x808080, and black, index 0, stays.
        if (i == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QByteArray encodeIco16(const QImage &icon)
{
    const QImage image = scaledToIconSide(icon.convertToFormat(QImage::Format_ARGB32));
    QByteArray bytes;
    bytes.reserve(Ico16FileSize);
    LittleEndianWriter out(bytes);
    writeHeaders(out);
    // Rows run bottom-up. A transparent pixel is black in the colour plane so
    // that the screen shows through the mask unchanged.
    for (int y = Side - 1; y >= 0; --y) {
        for (int x = 0; x < Side; x += 2) {
            const QRgb left = image.pixel(x, y);
            const QRgb right = image.pixel(x + 1, y);
            const int high = isTransparent(left) ? 0 : nearestStandardColour(left);
            const int low = isTransparent(right) ? 0 : nearestStandardColour(right);
            // The left pixel takes the high four bits: red (9) beside white (15) gives 0x9F.
            out.u8(high << 4 | low);
        }
    }
    for (int y = Side - 1; y >= 0; --y) {
        for (int byte = 0; byte < MaskRowBytes; ++byte) {
            // The leftmost pixel is the top bit: x = 10 is bit 2 of byte 1, so 0x20.
            int bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (isTransparent(image.pixel(byte * 8 + bit, y)))
                    bits |= 0x80 >> bit;
            out.u8(bits);
        }
    }
    return bytes;
}

WriteResult writeIco16File(const QImage &icon, const QString &path)
{
    const QByteArray bytes = encodeIco16(icon);
    return writeWholeFile(path, bytes);
}

} // namespace formats
