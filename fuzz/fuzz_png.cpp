// The PNG size reader.
#include "formats/imagesizes.h"

#include <cstdint>
#include <cstdlib>

// Aborts if input under 24 bytes, too short for the signature and the IHDR width and height, still
// yields a size.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const formats::ImageSize found = formats::GetPNGSize(bytes);
    if (size < 24 && (found.width != 0 || found.height != 0))
        std::abort();
    return 0;
}
