#include "platform/iconextract.h"

#include "formats/iconread.h"

namespace platform {

int iconCount(const QString &path)
{
    formats::FileSource source(path);
    return source.isOpen() ? formats::iconCount(source) : 0;
}

ImageResult iconOfFile(const QString &path, int index)
{
    formats::FileSource source(path);
    if (!source.isOpen())
        return {{}, QStringLiteral("Cannot open %1").arg(path), {}};
    return formats::iconImage(source, index);
}

} // namespace platform
