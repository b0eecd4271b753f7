#include "formats/iconextract.h"

#include <QFileInfo>

namespace formats {

namespace {

// Only regular files are opened: opening a pipe waits for a writer.
bool isRegularFile(const QString &path)
{
    return QFileInfo(path).isFile();
}

} // namespace

int iconCountOfRegularFile(const QString &path)
{
    return isRegularFile(path) ? iconCountOfFile(path) : 0;
}

ImageResult iconOfRegularFile(const QString &path, int index)
{
    if (!isRegularFile(path))
        return {{}, QStringLiteral("Not an ordinary file"), {}};
    return iconOfFile(path, index);
}

std::unique_ptr<IconList> openRegularIconFile(const QString &path)
{
    // A path that is no regular file is not opened at all, and lists nothing.
    return openIconFile(isRegularFile(path) ? path : QString());
}

} // namespace formats
