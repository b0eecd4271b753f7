/*
 * Hands the path and index unchanged to the formats reader, adding no checks here.
 */
#include "platform/iconextract.h"

#include "formats/iconread.h"

namespace platform {

int iconCount(const QString &path)
{
    return formats::iconCountOfFile(path);
}

formats::ImageResult iconOfFile(const QString &path, int index)
{
    return formats::iconOfFile(path, index);
}

} // namespace platform
