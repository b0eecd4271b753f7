#include "formats/iconextract.h"

#include "formats/iconread.h"

#include <QFileInfo>

namespace platform {

namespace {

// Only regular files are opened: opening a pipe waits for a writer.
bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

int iconCount(const QString &path)
{
    return isRegularFile(path) ? formats::iconCountOfFile(path) : 0;
}

formats::ImageResult iconOfFile(const QString &path, int index)
{
    if (!isRegularFile(path))
        return {{}, QStringLiteral("Not an ordinary file"), {}};
    return formats::iconOfFile(path, index);
}

std::unique_ptr<formats::IconList> openIcons(const QString &path)
{
    // A path that is no regular file is not opened at all, and lists nothing.
    return formats::openIconFile(isRegularFile(path) ? path : QString());
}

} // namespace platform
