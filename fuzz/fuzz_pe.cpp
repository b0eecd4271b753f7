// Icons of PE32 and PE32+ program files: the headers, the resource directory,
// the icon groups and their images. Whatever the bytes, a count is bounded by
// what the file holds and every icon is 32 x 32 or a failure.
#include "formats/peicons.h"
#include "iconchecks.h"

namespace {

[[maybe_unused]] const bool quiet = [] {
    fuzzchecks::quietQt();
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Each group takes at least one 8-byte directory entry.
    fuzzchecks::checkIconReader(
        data, size, 8, [](formats::ByteSource &s) { return formats::peIconCount(s); },
        [](formats::ByteSource &s) { return formats::peIconImages(s); },
        [](formats::ByteSource &s, int i) { return formats::peIconImage(s, i); },
        [](formats::ByteSource &s) { return formats::peIconList(s); });
    return 0;
}
