#include "formats/neicons.h"

#include <unordered_map>

namespace formats {

namespace {

constexpr std::uint16_t IntegerIdBit = 0x8000;
constexpr std::uint16_t TypeIcon = IntegerIdBit | 3;
constexpr std::uint16_t TypeGroupIcon = IntegerIdBit | 14;
constexpr int TypeInfoSize = 8;
constexpr int NameInfoSize = 12;
// Resource offsets are 16-bit counts of 2^shift bytes; a shift beyond this
// would place resources past any 16-bit program's reach.
constexpr int MaxAlignmentShift = 16;

struct NeResource {
    std::int64_t offset = 0;
    std::int64_t length = 0;
    std::uint16_t id = 0;
};

struct NeResources {
    std::vector<NeResource> groups;
    std::vector<NeResource> images;
};

ImageResult failure(const QString &message)
{
    return {{}, message, {}};
}

// Lengths count whole alignment units, so the last resource may claim a few
// bytes past the end of a file that was not padded.
std::optional<QByteArray> readResource(ByteSource &source, const NeResource &resource)
{
    if (resource.offset >= source.size())
        return std::nullopt;
    return source.read(resource.offset, std::min(resource.length, source.size() - resource.offset));
}

std::optional<QByteArray> resourceTable(ByteSource &source)
{
    const std::optional<QByteArray> dosHeader = source.read(0, 64);
    if (!dosHeader)
        return std::nullopt;
    const std::int64_t neHeader = ByteReader(*dosHeader).u32le(0x3C).value_or(0);
    const std::optional<QByteArray> header = source.read(neHeader, 64);
    if (!header || !header->startsWith("NE"))
        return std::nullopt;
    // The resource table runs up to the resident name table that follows it.
    const ByteReader fields(*header);
    const std::int64_t start = fields.u16le(0x24).value_or(0);
    const std::int64_t end = fields.u16le(0x26).value_or(0);
    if (end <= start)
        return std::nullopt;
    return source.read(neHeader + start, end - start);
}

// Every step reads at least one record further into the table, so a table
// without its terminating zero ends at its last byte.
std::optional<NeResources> readResources(const ByteReader &table)
{
    const int shift = table.u16le(0).value_or(MaxAlignmentShift + 1);
    if (shift > MaxAlignmentShift)
        return std::nullopt;
    NeResources resources;
    ByteCursor cursor(table, 2);
    while (true) {
        const std::uint16_t type = cursor.u16le();
        if (!cursor.ok() || type == 0)
            break;
        const std::uint16_t count = cursor.u16le();
        cursor.skip(TypeInfoSize - 4); // reserved
        if (!cursor.ok() || !table.contains(cursor.position(), std::int64_t{count} * NameInfoSize))
            return std::nullopt;
        for (int i = 0; i < count; ++i) {
            NeResource resource;
            resource.offset = std::int64_t{cursor.u16le()} << shift;
            resource.length = std::int64_t{cursor.u16le()} << shift;
            cursor.skip(2); // flags
            resource.id = cursor.u16le();
            cursor.skip(4);
            if (type == TypeGroupIcon)
                resources.groups.push_back(resource);
            else if (type == TypeIcon)
                resources.images.push_back(resource);
        }
    }
    return resources;
}

std::optional<NeResources> neResources(ByteSource &source)
{
    const std::optional<QByteArray> table = resourceTable(source);
    if (!table)
        return std::nullopt;
    return readResources(ByteReader(*table));
}

} // namespace

int neIconCount(ByteSource &source)
{
    const std::optional<NeResources> resources = neResources(source);
    return resources ? static_cast<int>(resources->groups.size()) : 0;
}

namespace {

// The first image of each id, for the groups to find theirs.
using ImagesById = std::unordered_map<std::uint16_t, NeResource>;

ImagesById imagesById(const std::vector<NeResource> &images)
{
    ImagesById byId;
    for (const NeResource &image : images)
        byId.emplace(image.id, image);
    return byId;
}

ImageResult groupIcon(ByteSource &source, const NeResource &group, const ImagesById &images)
{
    const std::optional<QByteArray> groupBytes = readResource(source, group);
    if (!groupBytes)
        return failure(QStringLiteral("The icon group lies outside the file"));
    const std::optional<std::vector<IconEntry>> entries =
        readIconDirectory(ByteReader(*groupBytes), 14);
    if (!entries)
        return failure(QStringLiteral("The icon group is damaged"));
    return iconFromEntries(*entries, [&](const IconEntry &entry) -> std::optional<QByteArray> {
        const auto found = images.find(static_cast<std::uint16_t>(IntegerIdBit | entry.resourceId));
        if (found == images.end())
            return std::nullopt;
        return readResource(source, found->second);
    });
}

} // namespace

ImageResult neIconImage(ByteSource &source, int index)
{
    const std::optional<NeResources> resources = neResources(source);
    if (!resources || index < 0 || index >= static_cast<int>(resources->groups.size()))
        return failure(QStringLiteral("No such icon in the program file"));
    return groupIcon(source, resources->groups[static_cast<std::size_t>(index)],
                     imagesById(resources->images));
}

std::vector<ImageResult> neIconImages(ByteSource &source)
{
    const std::optional<NeResources> resources = neResources(source);
    if (!resources)
        return {};
    const ImagesById images = imagesById(resources->images);
    std::vector<ImageResult> icons;
    icons.reserve(resources->groups.size());
    for (const NeResource &group : resources->groups)
        icons.push_back(groupIcon(source, group, images));
    return icons;
}

} // namespace formats
