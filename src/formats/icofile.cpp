/*
 * Treats an icon file as a single icon whose directory lists its images. The count, image and
 * listing functions all read that directory afresh through icoDirectory and keep nothing between
 * calls. An entry's offset and size serve directly as a range of the source, so image bytes are
 * read only by the functions that decode.
 */
#include "formats/icofile.h"

namespace formats {

namespace {

std::optional<std::vector<IconEntry>> icoDirectory(ByteSource &source)
{
    const std::optional<QByteArray> header = source.read(0, 6);
    if (!header)
        return std::nullopt;
    const std::int64_t count = ByteReader(*header).u16le(4).value_or(0);
    // The image count sits at byte 4 of the 6-byte header, and the second read starts again at 0
    // so that header and entries lie in one buffer: 3 images take 6 + 3 * 16 = 54 bytes.
    const std::optional<QByteArray> directory = source.read(0, 6 + count * IcoDirectoryEntrySize);
    if (!directory)
        return std::nullopt;
    return readIconDirectory(ByteReader(*directory), IcoDirectoryEntrySize);
}

} // namespace

int icoIconCount(ByteSource &source)
{
    return icoDirectory(source) ? 1 : 0;
}

ImageResult icoIconImage(ByteSource &source, int index)
{
    const std::optional<std::vector<IconEntry>> entries = icoDirectory(source);
    if (!entries || index != 0)
        return {{}, QStringLiteral("No such icon in the icon file"), {}};
    return iconFromEntries(*entries, [&source](const IconEntry &entry) {
        return source.read(entry.offset, entry.size);
    });
}

ImageResult icoLargestImage(ByteSource &source, int index)
{
    const std::optional<std::vector<IconEntry>> entries = icoDirectory(source);
    if (!entries || index != 0)
        return {{}, QStringLiteral("No such icon in the icon file"), {}};
    return largestFromLocatedEntries(*entries, source, [](const IconEntry &entry) {
        return std::optional<FileRange>(FileRange{entry.offset, entry.size});
    });
}

StoredIconImages icoStoredImages(ByteSource &source, int index)
{
    const std::optional<std::vector<IconEntry>> entries = icoDirectory(source);
    if (!entries || index != 0)
        return {{}, QStringLiteral("No such icon in the icon file")};
    StoredIconImages stored;
    for (const IconEntry &entry : *entries)
        stored.images.push_back({entry, FileRange{entry.offset, entry.size}});
    return stored;
}

} // namespace formats
