// Icons of PE32 and PE32+ program files: the headers, the resource directory,
// the icon groups and their images. Whatever the bytes, a count is bounded by
// what the file holds and every icon is 32 x 32 or a failure.
#include "formats/peicons.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The PNG decoder reports every damaged chunk; the reports only slow the runs.
[[maybe_unused]] const bool quiet = [] {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    formats::MemorySource source(data, static_cast<std::int64_t>(size));
    const int count = formats::peIconCount(source);
    // Each group takes at least one 8-byte directory entry.
    if (count < 0 || static_cast<std::size_t>(count) * 8 > size)
        std::abort();
    // Every icon at once is each icon alone, in order.
    const std::vector<formats::ImageResult> all = formats::peIconImages(source);
    if (static_cast<int>(all.size()) != count)
        std::abort();
    for (int i = 0; i < std::min(count, 4); ++i) {
        const formats::ImageResult icon = formats::peIconImage(source, i);
        if (icon &&
            (icon.image.size() != QSize(32, 32) || icon.image.format() != QImage::Format_ARGB32))
            std::abort();
        const formats::ImageResult &same = all[static_cast<std::size_t>(i)];
        if (same.error != icon.error || same.image != icon.image)
            std::abort();
    }
    return 0;
}
