#include "formats/peicons.h"

#include <algorithm>

namespace formats {

namespace {

constexpr std::uint32_t ResourceIcon = 3;
constexpr std::uint32_t ResourceGroupIcon = 14;
constexpr std::uint32_t SubdirectoryBit = 0x80000000u;
constexpr int SectionHeaderSize = 40;
constexpr int DirectoryEntrySize = 8;

struct Section {
    std::int64_t address = 0;
    std::int64_t rawOffset = 0;
    std::int64_t rawSize = 0;
};

struct DirectoryEntry {
    bool named = false;
    std::uint32_t id = 0;
    bool subdirectory = false;
    std::uint32_t target = 0; // from the start of the resource directory
};

using Directory = std::vector<DirectoryEntry>;

ImageResult failure(const QString &message)
{
    return {{}, message, {}};
}

// The headers of a program file as far as the resources need them.
class PeFile {
public:
    explicit PeFile(ByteSource &source) : source_(source) {}

    // False when the file has no resource directory that lies in a section.
    bool open()
    {
        const std::optional<QByteArray> dosHeader = source_.read(0, 64);
        if (!dosHeader)
            return false;
        const std::int64_t peHeader = ByteReader(*dosHeader).u32le(0x3C).value_or(0);
        const std::optional<QByteArray> fileHeader = source_.read(peHeader, 24);
        if (!fileHeader || !fileHeader->startsWith(QByteArray("PE\0\0", 4)))
            return false;
        const ByteReader coff(*fileHeader);
        const int sectionCount = coff.u16le(6).value_or(0);
        const int optionalSize = coff.u16le(20).value_or(0);
        const std::int64_t optionalStart = peHeader + 24;
        return readOptionalHeader(optionalStart, optionalSize) &&
               readSections(optionalStart + optionalSize, sectionCount) && locateResources();
    }

    // The directory table at offset, its entries in file order.
    std::optional<Directory> directory(std::uint32_t offset)
    {
        const std::optional<QByteArray> header = resourceBytes(offset, 16);
        if (!header)
            return std::nullopt;
        const ByteReader table(*header);
        const std::int64_t count =
            std::int64_t{table.u16le(12).value_or(0)} + table.u16le(14).value_or(0);
        const std::optional<QByteArray> entries =
            resourceBytes(std::int64_t{offset} + 16, count * DirectoryEntrySize);
        if (!entries)
            return std::nullopt;
        Directory result;
        result.reserve(static_cast<std::size_t>(count));
        const ByteReader reader(*entries);
        for (std::int64_t i = 0; i < count; ++i) {
            const std::uint32_t name = reader.u32le(i * DirectoryEntrySize).value_or(0);
            const std::uint32_t target = reader.u32le(i * DirectoryEntrySize + 4).value_or(0);
            result.push_back({(name & SubdirectoryBit) != 0, name & ~SubdirectoryBit,
                              (target & SubdirectoryBit) != 0, target & ~SubdirectoryBit});
        }
        return result;
    }

    // Where the resource whose language directory lies at offset has its
    // bytes: its first language, which must be data and not a further
    // directory.
    std::optional<FileRange> resourceRange(std::uint32_t languagesOffset)
    {
        const std::optional<Directory> languages = directory(languagesOffset);
        if (!languages || languages->empty() || languages->front().subdirectory)
            return std::nullopt;
        const std::optional<QByteArray> dataEntry = resourceBytes(languages->front().target, 16);
        if (!dataEntry)
            return std::nullopt;
        const ByteReader entry(*dataEntry);
        const std::int64_t size = entry.u32le(4).value_or(0);
        const std::optional<std::int64_t> offset = fileOffset(entry.u32le(0).value_or(0), size);
        if (!offset)
            return std::nullopt;
        return FileRange{*offset, size};
    }

    std::optional<QByteArray> resourceData(std::uint32_t languagesOffset)
    {
        const std::optional<FileRange> range = resourceRange(languagesOffset);
        if (!range)
            return std::nullopt;
        return source_.read(range->offset, range->size);
    }

private:
    // The resource directory's address, from the optional header's table.
    bool readOptionalHeader(std::int64_t start, int size)
    {
        const std::optional<QByteArray> optional = source_.read(start, size);
        if (!optional)
            return false;
        const ByteReader header(*optional);
        const std::optional<std::uint16_t> magic = header.u16le(0);
        std::int64_t directories = 0;
        if (magic == 0x10B)
            directories = 96;
        else if (magic == 0x20B)
            directories = 112;
        else
            return false;
        // The resource directory is the third data directory.
        if (header.u32le(directories - 4).value_or(0) < 3)
            return false;
        resourceAddress_ = header.u32le(directories + 16).value_or(0);
        return resourceAddress_ != 0 && header.contains(directories + 16, 8);
    }

    bool readSections(std::int64_t start, int count)
    {
        const std::optional<QByteArray> table =
            source_.read(start, std::int64_t{count} * SectionHeaderSize);
        if (!table)
            return false;
        const ByteReader reader(*table);
        for (int i = 0; i < count; ++i) {
            const std::int64_t at = std::int64_t{i} * SectionHeaderSize;
            sections_.push_back({reader.u32le(at + 12).value_or(0),
                                 reader.u32le(at + 20).value_or(0),
                                 reader.u32le(at + 16).value_or(0)});
        }
        return true;
    }

    // The directory's offsets are bounded by the raw data of its section.
    bool locateResources()
    {
        for (const Section &section : sections_) {
            if (resourceAddress_ >= section.address &&
                resourceAddress_ - section.address < section.rawSize) {
                resourceStart_ = section.rawOffset + (resourceAddress_ - section.address);
                resourceLimit_ = std::min(section.rawOffset + section.rawSize, source_.size());
                return resourceStart_ < resourceLimit_;
            }
        }
        return false;
    }

    std::optional<QByteArray> resourceBytes(std::int64_t offset, std::int64_t count)
    {
        if (count < 0 || offset > resourceLimit_ - resourceStart_ ||
            count > resourceLimit_ - resourceStart_ - offset)
            return std::nullopt;
        return source_.read(resourceStart_ + offset, count);
    }

    // Where the size bytes at a relative virtual address lie in the file.
    std::optional<std::int64_t> fileOffset(std::int64_t address, std::int64_t size) const
    {
        for (const Section &section : sections_) {
            const std::int64_t into = address - section.address;
            if (into >= 0 && into <= section.rawSize && size <= section.rawSize - into)
                return section.rawOffset + into;
        }
        return std::nullopt;
    }

    ByteSource &source_;
    std::vector<Section> sections_;
    std::int64_t resourceAddress_ = 0;
    std::int64_t resourceStart_ = 0;
    std::int64_t resourceLimit_ = 0;
};

// The names below one resource type, those that lead to a language directory.
// A name pointing back at the root or its own type directory is a loop and
// left out; there is no deeper walk, so no other loop can form.
std::optional<Directory> namesOfType(PeFile &file, std::uint32_t type)
{
    const std::optional<Directory> root = file.directory(0);
    if (!root)
        return std::nullopt;
    for (const DirectoryEntry &entry : *root) {
        if (entry.named || entry.id != type)
            continue;
        if (!entry.subdirectory || entry.target == 0)
            return std::nullopt;
        std::optional<Directory> names = file.directory(entry.target);
        if (!names)
            return std::nullopt;
        Directory usable;
        for (const DirectoryEntry &name : *names)
            if (name.subdirectory && name.target != 0 && name.target != entry.target)
                usable.push_back(name);
        return usable;
    }
    return Directory{};
}

} // namespace

int peIconCount(ByteSource &source)
{
    PeFile file(source);
    if (!file.open())
        return 0;
    const std::optional<Directory> groups = namesOfType(file, ResourceGroupIcon);
    return groups ? static_cast<int>(groups->size()) : 0;
}

namespace {

// The language directory of the first image of an id, found by its id.
struct ImageName {
    std::uint32_t id = 0;
    std::uint32_t languages = 0;
};

// The icon groups of a program, listed from the resource directory once: for
// each group only where its language directory lies, and the images' ids.
class PeIconList : public ProgramIconList {
public:
    explicit PeIconList(ByteSource &source) : ProgramIconList(source), file_(source)
    {
        if (!file_.open())
            return;
        const std::optional<Directory> groups = namesOfType(file_, ResourceGroupIcon);
        if (!groups)
            return;
        groups_.reserve(groups->size());
        for (const DirectoryEntry &group : *groups)
            groups_.push_back(group.target);
        if (const std::optional<Directory> images = namesOfType(file_, ResourceIcon))
            images_ = imagesById(*images);
    }

    int count() const override { return static_cast<int>(groups_.size()); }

private:
    std::optional<QByteArray> groupBytes(int index) override
    {
        return file_.resourceData(groups_[static_cast<std::size_t>(index)]);
    }

    QString imagesMissing() const override
    {
        return images_ ? QString() : QStringLiteral("The program file has no icon images");
    }

    std::optional<FileRange> imageRange(const IconEntry &entry) override
    {
        const std::optional<std::uint32_t> languages = imageLanguages(entry.resourceId);
        if (!languages)
            return std::nullopt;
        return file_.resourceRange(*languages);
    }

    // Sorted by id; of several images with one id the first in the file
    // comes first.
    static std::vector<ImageName> imagesById(const Directory &images)
    {
        std::vector<ImageName> byId;
        for (const DirectoryEntry &image : images)
            if (!image.named)
                byId.push_back({image.id, image.target});
        std::stable_sort(byId.begin(), byId.end(),
                         [](const ImageName &a, const ImageName &b) { return a.id < b.id; });
        return byId;
    }

    std::optional<std::uint32_t> imageLanguages(std::uint32_t id) const
    {
        const auto found = std::lower_bound(
            images_->begin(), images_->end(), id,
            [](const ImageName &image, std::uint32_t wanted) { return image.id < wanted; });
        if (found == images_->end() || found->id != id)
            return std::nullopt;
        return found->languages;
    }

    PeFile file_;
    std::vector<std::uint32_t> groups_; // each group's language directory
    std::optional<std::vector<ImageName>> images_;
};

} // namespace

std::unique_ptr<IconList> peIconList(ByteSource &source)
{
    return std::make_unique<PeIconList>(source);
}

ImageResult peIconImage(ByteSource &source, int index)
{
    if (!PeFile(source).open())
        return failure(QStringLiteral("The program file has no resources"));
    return PeIconList(source).icon(index);
}

std::vector<ImageResult> peIconImages(ByteSource &source)
{
    PeIconList list(source);
    std::vector<ImageResult> icons;
    icons.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i)
        icons.push_back(list.icon(i));
    return icons;
}

} // namespace formats
