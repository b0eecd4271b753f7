// The GIF size reader's walk over the block structure.
#include "formats/imagesizes.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const formats::ImageSize found = formats::GetGIFSize(bytes);
    // Sizes are 16-bit fields; anything that is not a GIF gives 0 x 0.
    if (found.width > 0xFFFF || found.height > 0xFFFF || (!bytes.startsWith("GIF") && found.width))
        std::abort();
    return 0;
}
