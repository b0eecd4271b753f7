#include "formats/imagesizes.h"

#include "formats/bmp.h"
#include "formats/imagelimits.h"
#include "formats/jpeg.h"

#include <QFile>

#include <cstdint>

namespace formats {
namespace {

constexpr int GifHeaderSize = 13; // signature, version, logical screen descriptor
constexpr uchar GifExtension = 0x21;
constexpr uchar GifImageSeparator = 0x2C;

struct Bytes {
    const QByteArray &bytes;

    bool has(std::int64_t pos, std::int64_t count) const
    {
        return pos >= 0 && count >= 0 && pos <= bytes.size() && count <= bytes.size() - pos;
    }
    quint32 u8(std::int64_t pos) const { return static_cast<uchar>(bytes.constData()[pos]); }
    quint32 u16le(std::int64_t pos) const { return u8(pos) | (u8(pos + 1) << 8); }
    quint32 u32be(std::int64_t pos) const
    {
        return (u8(pos) << 24) | (u8(pos + 1) << 16) | (u8(pos + 2) << 8) | u8(pos + 3);
    }
};

// From the first sub-block length of an extension to the byte after its terminator; -1 if cut.
std::int64_t skipSubBlocks(const Bytes &b, std::int64_t pos)
{
    while (b.has(pos, 1)) {
        const quint32 length = b.u8(pos);
        ++pos;
        if (length == 0)
            return pos;
        pos += length;
    }
    return -1;
}

SizeResult fromBytesOfFile(const QString &fileName, SizeResult (*reader)(const QByteArray &))
{
    const formats::BytesResult file = formats::readWholeFile(fileName);
    if (!file)
        return {{}, file.error};
    return reader(file.bytes);
}

} // namespace

SizeResult GetBMPSize(const QByteArray &bytes)
{
    const formats::BmpInfo info = formats::readBmpInfo(bytes);
    if (!info)
        return {{}, info.error};
    return {{static_cast<quint32>(info.width), static_cast<quint32>(info.height)}, {}};
}

SizeResult GetBMPSize(const QString &fileName)
{
    return fromBytesOfFile(fileName, GetBMPSize);
}

SizeResult GetJPEGSize(const QByteArray &bytes)
{
    const formats::JpegInfo info = formats::readJpegInfo(bytes);
    if (!info)
        return {{}, info.error};
    return {{static_cast<quint32>(info.width), static_cast<quint32>(info.height)}, {}};
}

SizeResult GetJPEGSize(const QString &fileName)
{
    return fromBytesOfFile(fileName, GetJPEGSize);
}

ImageSize GetGIFSize(const QByteArray &bytes)
{
    const Bytes b{bytes};
    if (!b.has(0, GifHeaderSize + 1) || !bytes.startsWith("GIF"))
        return {};
    const quint32 packed = b.u8(10);
    std::int64_t pos = GifHeaderSize;
    if (packed & 0x80)
        pos += 3 * (std::int64_t{1} << ((packed & 7) + 1)); // the global colour table
    while (pos >= 0 && b.has(pos, 1)) {
        const quint32 block = b.u8(pos);
        if (block == GifImageSeparator) {
            // left, top, width, height, packed field, then at least one byte more
            if (!b.has(pos + 1, 10))
                return {};
            return {b.u16le(pos + 5), b.u16le(pos + 7)};
        }
        if (block != GifExtension)
            return {}; // the trailer, or not a block at all
        pos = skipSubBlocks(b, pos + 2);
    }
    return {};
}

ImageSize GetGIFSize(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return GetGIFSize(file.readAll());
}

ImageSize GetPNGSize(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    const Bytes b{bytes};
    // The IHDR chunk comes first: length, type, then width and height.
    if (!bytes.startsWith(signature) || !b.has(16, 8))
        return {};
    return {b.u32be(16), b.u32be(20)};
}

SizeResult GetPNGSize(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, QStringLiteral("Cannot open %1: %2").arg(fileName, file.errorString())};
    return {GetPNGSize(file.readAll()), {}};
}

} // namespace formats
