// JPEG header info, the JPEG size reader, decoding at full and reduced scale,
// and decoding straight into a BMP file, which must give the bytes of the
// full-size picture written as a BMP.
#include "formats/bmp.h"
#include "formats/imagesizes.h"
#include "formats/jpeg.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Larger claims are checked as far as the header and not decoded, to keep runs fast.
constexpr std::int64_t PixelBudget = std::int64_t{1} << 22;

int reduced(int side, int denominator)
{
    return (side + denominator - 1) / denominator;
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
    return 0;
}
