// BMP decoding and the BMP size reader. A decoded image must survive the
// 24-bit writer and the reader unchanged; a plain 24-bit file's rows, cut
// straight into a 24-bit file where the header says they lie, must give the
// bytes the writer makes of the decoded image.
#include "formats/bmp.h"
#include "formats/imagesizes.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Larger claims are checked as far as the header and not decoded, to keep runs fast.
constexpr std::int64_t PixelBudget = std::int64_t{1} << 22;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const formats::BmpInfo info = formats::readBmpInfo(bytes);
    if (bool(formats::GetBMPSize(bytes)) != bool(info))
        std::abort();
    if (!info || info.width * info.height > PixelBudget)
        return 0;
    const formats::ImageResult decoded = formats::readBmp(bytes);
    if (!decoded || decoded.image.width() != info.width || decoded.image.height() != info.height)
        std::abort();
    const QByteArray written = formats::writeBmp24(decoded.image).bytes;
    const formats::ImageResult again = formats::readBmp(written);
    if (!again || again.image != decoded.image)
        std::abort();
    if (info.plainBgr24 &&
        formats::writeBmp24Rows(data + info.topRowOffset, static_cast<qsizetype>(info.rowStep),
                                static_cast<int>(info.width), static_cast<int>(info.height))
                .bytes != written)
        std::abort();
    return 0;
}
