// The banner components reader. A file that reads must write back into one
// that reads to the same bytes again, and its banner must compose; a file
// that does not read must say why.
#include "banner/components.h"
#include "banner/drawitem.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

namespace {

// Drawing needs the font database, which needs an application.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_components";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const banner::OpenResult read = banner::ReadComponents(bytes);
    if (!read) {
        if (read.error.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray written = banner::WriteComponents(*read.banner);
    const banner::OpenResult again = banner::ReadComponents(written);
    if (!again || banner::WriteComponents(*again.banner) != written)
        std::abort();
    ensureApplication();
    const QImage picture = banner::ComposeBanner(*read.banner);
    if (picture.width() != read.banner->width || picture.height() != read.banner->height)
        std::abort();
    return 0;
}
