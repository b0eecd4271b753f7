#include "formats/neicons.h"

#include <algorithm>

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

// Lengths count whole alignment units, so the last resource may claim a few
// bytes past the end of a file that was not padded.
std::optional<FileRange> resourceRange(ByteSource &source, const NeResource &resource)
{
    if (resource.offset >= source.size())
        return std::nullopt;
    return FileRange{resource.offset, std::min(resource.length, source.size() - resource.offset)};
}

std::optional<QByteArray> readResource(ByteSource &source, const NeResource &resource)
{
    const std::optional<FileRange> range = resourceRange(source, resource);
    if (!range)
        return std::nullopt;
    return source.read(range->offset, range->size);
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

// The icon groups of an NE file, listed from its resource table once.
class NeIconList : public ProgramIconList {
public:
    explicit NeIconList(ByteSource &source) : ProgramIconList(source)
    {
        std::optional<NeResources> resources = neResources(source);
        if (!resources)
            return;
        groups_ = std::move(resources->groups);
        images_ = std::move(resources->images);
        // Of several images with one id the first in the table is used.
        std::stable_sort(images_.begin(), images_.end(),
                         [](const NeResource &a, const NeResource &b) { return a.id < b.id; });
    }

    int count() const override { return static_cast<int>(groups_.size()); }

private:
    std::optional<QByteArray> groupBytes(int index) override
    {
        return readResource(source_, groups_[static_cast<std::size_t>(index)]);
    }

    std::optional<FileRange> imageRange(const IconEntry &entry) override
    {
        const NeResource *image =
            imageWithId(static_cast<std::uint16_t>(IntegerIdBit | entry.resourceId));
        if (!image)
            return std::nullopt;
        return resourceRange(source_, *image);
    }

    const NeResource *imageWithId(std::uint16_t id) const
    {
        const auto found = std::lower_bound(
            images_.begin(), images_.end(), id,
            [](const NeResource &image, std::uint16_t wanted) { return image.id < wanted; });
        return found == images_.end() || found->id != id ? nullptr : &*found;
    }

    std::vector<NeResource> groups_;
    std::vector<NeResource> images_; // sorted by id
};

} // namespace

std::unique_ptr<IconList> neIconList(ByteSource &source)
{
    return std::make_unique<NeIconList>(source);
}

ImageResult neIconImage(ByteSource &source, int index)
{
    return NeIconList(source).icon(index);
}

std::vector<ImageResult> neIconImages(ByteSource &source)
{
    NeIconList list(source);
    std::vector<ImageResult> icons;
    icons.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        icons.push_back(list.icon(i));
    return icons;
}

} // namespace formats
