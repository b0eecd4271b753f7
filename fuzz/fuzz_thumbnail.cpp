// The thumbnail of a program, library or icon file: the first icon's largest
// image, PNG or DIB, scaled to fit a size taken from the first byte (1 to
// 256) and encoded as PNG. Whatever the bytes, the image is at most 256 x 256,
// the thumbnail fits its size with the image's proportions, the PNG reads
// back as the thumbnail, and the reads stay a small multiple of the file.
// Run with -dict=fuzz/png.dict so that the mutations speak PNG.
#include "formats/iconpng.h"
#include "formats/iconthumbnail.h"
#include "iconchecks.h"

#include <cstdlib>

namespace {

[[maybe_unused]] const bool quiet = [] {
    fuzzchecks::quietQt();
    return true;
}();

// Counts what the readers ask of the file.
class CountingSource : public formats::ByteSource {
public:
    explicit CountingSource(formats::ByteSource &inner) : inner_(inner) {}
    std::int64_t size() const override { return inner_.size(); }
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) override
    {
        std::optional<QByteArray> bytes = inner_.read(offset, count);
        if (bytes)
            read_ += bytes->size();
        return bytes;
    }
    std::int64_t bytesRead() const { return read_; }

private:
    formats::ByteSource &inner_;
    std::int64_t read_ = 0;
};

void checkFits(const QImage &image, const QImage &thumbnail, int side)
{
    if (thumbnail.isNull() || thumbnail.width() > side || thumbnail.height() > side)
        std::abort();
    if (image.width() <= side && image.height() <= side) {
        if (thumbnail.size() != image.size())
            std::abort();
        return;
    }
    // The longer side fills the size; the other keeps the proportion to a pixel.
    if (std::max(thumbnail.width(), thumbnail.height()) != side)
        std::abort();
    const std::int64_t across = std::int64_t{thumbnail.width()} * image.height();
    const std::int64_t down = std::int64_t{thumbnail.height()} * image.width();
    if (std::abs(across - down) > std::max(image.width(), image.height()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int side = data[0] + 1;
    formats::MemorySource file(data + 1, static_cast<std::int64_t>(size - 1));
    CountingSource source(file);
    const formats::ImageResult icon = formats::largestIconOfFirstGroup(source);
    // Headers read a few times over and one image: never what a field claims.
    if (source.bytesRead() > 16 * source.size() + 4096)
        std::abort();
    if (!icon)
        return 0;
    if (icon.image.isNull() || icon.image.width() > formats::MaxIconPngSide ||
        icon.image.height() > formats::MaxIconPngSide)
        std::abort();
    const QImage thumbnail = formats::scaledToFit(icon.image, side);
    checkFits(icon.image, thumbnail, side);
    const formats::BytesResult png = formats::encodePng(thumbnail);
    if (!png)
        std::abort();
    QImage back;
    if (!back.loadFromData(png.bytes, "PNG") || back.size() != thumbnail.size())
        std::abort();
    // The PNG holds every pixel as it was, its opacity included.
    if (back.convertToFormat(QImage::Format_ARGB32) !=
        thumbnail.convertToFormat(QImage::Format_ARGB32))
        std::abort();
    return 0;
}
