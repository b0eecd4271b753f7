// JPEG header info, the JPEG size reader and decoding at full and reduced scale.
#include "imagetools/imagesizes.h"
#include "platform/jpeg.h"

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
    const platform::JpegInfo info = platform::readJpegInfo(bytes);
    if (bool(imagetools::GetJPEGSize(bytes)) != bool(info))
        std::abort();
    if (!info || std::int64_t{info.width} * info.height > PixelBudget)
        return 0;
    const platform::ImageResult full = platform::decodeJpeg(bytes);
    if (full && full.image.size() != QSize(info.width, info.height))
        std::abort();
    const int minWidth = info.width / 3;
    const int minHeight = info.height / 3;
    const platform::ImageResult small = platform::decodeJpeg(bytes, minWidth, minHeight);
    const int d = platform::jpegScaleDenominator(info.width, info.height, minWidth, minHeight);
    if (small && small.image.size() != QSize(reduced(info.width, d), reduced(info.height, d)))
        std::abort();
    return 0;
}
