// Icon files and the icon image decoder (DIB with its mask, or PNG). The
// bytes are tried both as a whole icon file and as one image; an icon read
// must survive the 16-colour writer and read back as one icon. A PNG that
// passes the chunk check must be of an icon's size, and what the decoder is
// given must pass the check again unchanged. Run with -dict=fuzz/png.dict so
// that the mutations speak PNG and the bitmap headers.
#include "formats/icofile.h"
#include "formats/iconpng.h"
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

void checkPng(const formats::ByteReader &bytes)
{
    const formats::IconPng png = formats::checkIconPng(bytes);
    if (!png) {
        if (!png.decodable.isEmpty())
            std::abort();
        return;
    }
    if (png.width < 1 || png.height < 1 || png.width > formats::MaxIconPngSide ||
        png.height > formats::MaxIconPngSide || png.decodable.size() > bytes.size())
        std::abort();
    const formats::IconPng again = formats::checkIconPng(formats::ByteReader(png.decodable));
    if (!again || again.decodable != png.decodable || again.width != png.width ||
        again.height != png.height)
        std::abort();
    const formats::ImageResult image = formats::decodeIconImage(bytes);
    if (image && (image.image.width() != png.width || image.image.height() != png.height))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    formats::MemorySource source(data, static_cast<std::int64_t>(size));
    const int count = formats::icoIconCount(source);
    if (count != 0 && count != 1)
        std::abort();
    // The images listed are the directory's: sixteen bytes each.
    const formats::StoredIconImages stored = formats::icoStoredImages(source, 0);
    if (stored && (count != 1 || stored.images.size() * formats::IcoDirectoryEntrySize > size))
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
    const formats::ByteReader bytes(data, static_cast<std::int64_t>(size));
    const formats::ImageResult image = formats::decodeIconImage(bytes);
    if (image && image.image.isNull())
        std::abort();
    checkPng(bytes);
    // The image of an icon file with one entry, as the icon readers hand it on.
    if (const std::optional<formats::ByteReader> entry = bytes.sub(22, bytes.size() - 22))
        checkPng(*entry);
    return 0;
}
