// Icon files and the icon image decoder (DIB with its mask, or PNG). The
// bytes are tried both as a whole icon file and as one image; an icon read
// must survive the 16-colour writer and read back as one icon.
#include "formats/icofile.h"
#include "formats/icowriter.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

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
    const int count = formats::icoIconCount(source);
    if (count != 0 && count != 1)
        std::abort();
    const formats::ImageResult icon = formats::icoIconImage(source, 0);
    if (icon && count != 1)
        std::abort();
    if (icon) {
        if (icon.image.size() != QSize(32, 32))
            std::abort();
        const QByteArray saved = formats::encodeIco16(icon.image);
        formats::MemorySource again(saved);
        if (saved.size() != formats::Ico16FileSize || formats::icoIconCount(again) != 1 ||
            !formats::icoIconImage(again, 0))
            std::abort();
    }
    const formats::ImageResult image =
        formats::decodeIconImage(formats::ByteReader(data, static_cast<std::int64_t>(size)));
    if (image && image.image.isNull())
        std::abort();
    return 0;
}
