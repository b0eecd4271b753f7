// JPEG header info, the JPEG size reader, decoding at full and reduced scale,
// and decoding straight into a BMP file, which must give the bytes of the
// full-size picture written as a BMP.
#include "formats/bmp.h"
#include "formats/imagesizes.h"
#include "formats/jpeg.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Larger claims are checked as far as the header and not decoded, to keep runs fast.
constexpr std::int64_t PixelBudget = std::int64_t{1} << 22;

int reduced(int side, int denominator)
{
    return (side + denominator - 1) / denominator;
}

// A file read as it is decoded gives what the bytes read whole give: the
// same header and outcome, and where the data hold no fault the same picture.
// Past a fault the rows and the fault named may differ: the library meets it
// on its fast or its slow path by where the pieces of the file end.
bool sameThroughFile(const std::uint8_t *data, std::size_t size, const formats::JpegInfo &info,
                     const formats::ImageResult &small, int minWidth, int minHeight)
{
    std::FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
    if (file == nullptr)
        return true; // an empty buffer cannot be opened
    const formats::JpegInfo header = formats::readJpegInfo(file);
    bool same = header.width == info.width && header.height == info.height &&
                header.components == info.components && header.error == info.error;
    std::rewind(file);
    const formats::ImageResult read = formats::decodeJpeg(file, minWidth, minHeight);
    same = same && bool(read) == bool(small) && read.image.size() == small.image.size() &&
           read.error == small.error;
    if (read.warning.isEmpty() && small.warning.isEmpty())
        same = same && read.image == small.image;
    std::fclose(file);
    return same;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const formats::JpegInfo info = formats::readJpegInfo(bytes);
    if (bool(formats::GetJPEGSize(bytes)) != bool(info))
        std::abort();
    if (!info || std::int64_t{info.width} * info.height > PixelBudget)
        return 0;
    const formats::ImageResult full = formats::decodeJpeg(bytes);
    if (full && full.image.size() != QSize(info.width, info.height))
        std::abort();
    const formats::Bmp24File straight = formats::decodeJpegToBmp24(bytes);
    if (bool(straight) != bool(full) || (!full && straight.error != full.error))
        std::abort();
    if (full && straight.bytes() != formats::writeBmp24(full.image).bytes)
        std::abort();
    const int minWidth = info.width / 3;
    const int minHeight = info.height / 3;
    const formats::ImageResult small = formats::decodeJpeg(bytes, minWidth, minHeight);
    const int d = formats::jpegScaleDenominator(info.width, info.height, minWidth, minHeight);
    if (small && small.image.size() != QSize(reduced(info.width, d), reduced(info.height, d)))
        std::abort();
    if (!sameThroughFile(data, size, info, small, minWidth, minHeight))
        std::abort();
    return 0;
}
