// Icons of 16-bit NE files (icon libraries, old programs): the resource table,
// the icon groups and their images.
#include "formats/neicons.h"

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
    const int count = formats::neIconCount(source);
    // Each group takes a 12-byte entry of the resource table.
    if (count < 0 || static_cast<std::size_t>(count) * 12 > size)
        std::abort();
    // Every icon at once is each icon alone, in order.
    const std::vector<formats::ImageResult> all = formats::neIconImages(source);
    if (static_cast<int>(all.size()) != count)
        std::abort();
    for (int i = 0; i < std::min(count, 4); ++i) {
        const formats::ImageResult icon = formats::neIconImage(source, i);
        if (icon &&
            (icon.image.size() != QSize(32, 32) || icon.image.format() != QImage::Format_ARGB32))
            std::abort();
        const formats::ImageResult &same = all[static_cast<std::size_t>(i)];
        if (same.error != icon.error || same.image != icon.image)
            std::abort();
    }
    return 0;
}
