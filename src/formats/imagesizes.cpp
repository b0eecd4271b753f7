#include "formats/imagesizes.h"

#include "formats/bmp.h"
#include "formats/bytereader.h"
#include "formats/jpeg.h"
#include "formats/wholefile.h"

#include <cstdint>
#include <optional>

namespace formats {
namespace {

constexpr int GifHeaderSize = 13; // signature, version, logical screen descriptor
constexpr uchar GifExtension = 0x21;
constexpr uchar GifImageSeparator = 0x2C;

// From the first sub-block length of an extension to the byte after its
// terminator; nothing when the blocks run past the end.
std::optional<std::int64_t> skipSubBlocks(const ByteReader &r, std::int64_t pos)
{
    while (const std::optional<std::uint8_t> length = r.u8(pos)) {
        ++pos;
        if (*length == 0)
            return pos;
        pos += *length;
    }
    return std::nullopt;
}

SizeResult fromBytesOfFile(const QString &fileName, SizeResult (*reader)(const QByteArray &))
{
    const BytesResult file = readWholeFile(fileName);
    if (!file)
        return {{}, file.error};
    return reader(file.bytes);
}

} // namespace

SizeResult GetBMPSize(const QByteArray &bytes)
{
    const BmpInfo info = readBmpInfo(bytes);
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
    const JpegInfo info = readJpegInfo(bytes);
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
    const ByteReader r(bytes);
    const std::optional<std::uint8_t> packed = r.u8(10);
    if (!r.contains(0, GifHeaderSize + 1) || !bytes.startsWith("GIF") || !packed)
        return {};
    std::int64_t pos = GifHeaderSize;
    if (*packed & 0x80)
        pos += 3 * (std::int64_t{1} << ((*packed & 7) + 1)); // the global colour table
    while (const std::optional<std::uint8_t> block = r.u8(pos)) {
        if (*block == GifImageSeparator) {
            // left, top, width, height, packed field, then at least one byte more
            ByteCursor descriptor(r, pos + 5);
            const quint32 width = descriptor.u16le();
            const quint32 height = descriptor.u16le();
            if (!r.contains(pos + 1, 10) || !descriptor.ok())
                return {};
            return {width, height};
        }
        if (*block != GifExtension)
            return {}; // the trailer, or not a block at all
        const std::optional<std::int64_t> next = skipSubBlocks(r, pos + 2);
        if (!next)
            return {};
        pos = *next;
    }
    return {};
}

ImageSize GetGIFSize(const QString &fileName)
{
    if (fileName.isEmpty())
        return {};
    const BytesResult file = readWholeFile(fileName);
    return file ? GetGIFSize(file.bytes) : ImageSize{};
}

ImageSize GetPNGSize(const QByteArray &bytes)
{
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    // The IHDR chunk comes first: length, type, then width and height.
    ByteCursor header(ByteReader(bytes), 16);
    const quint32 width = header.u32be();
    const quint32 height = header.u32be();
    if (!bytes.startsWith(signature) || !header.ok())
        return {};
    return {width, height};
}

SizeResult GetPNGSize(const QString &fileName)
{
    const BytesResult file = readWholeFile(fileName);
    if (!file)
        return {{}, file.error};
    return {GetPNGSize(file.bytes), {}};
}

} // namespace formats
