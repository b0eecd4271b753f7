// Icons of 16-bit NE files (icon libraries, old programs): the resource table,
// the icon groups and their images.
#include "formats/neicons.h"
#include "iconchecks.h"

namespace {

[[maybe_unused]] const bool quiet = [] {
    fuzzchecks::quietQt();
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Each group takes a 12-byte entry of the resource table.
    fuzzchecks::checkIconReader(
        data, size, 12, [](formats::ByteSource &s) { return formats::neIconCount(s); },
        [](formats::ByteSource &s) { return formats::neIconImages(s); },
        [](formats::ByteSource &s, int i) { return formats::neIconImage(s, i); },
        [](formats::ByteSource &s) { return formats::neIconList(s); });
    return 0;
}
