#include "formats/iconread.h"

#include "formats/icofile.h"
#include "formats/neicons.h"
#include "formats/peicons.h"

#include <cstdlib>

namespace formats {

std::optional<QByteArray> MemorySource::read(std::int64_t offset, std::int64_t count)
{
    if (count > MaxIconReadBytes)
        return std::nullopt;
    return reader_.bytes(offset, count);
}

FileSource::FileSource(const QString &path) : file_(path)
{
    if (file_.open(QIODevice::ReadOnly))
        size_ = file_.size();
}

std::optional<QByteArray> FileSource::read(std::int64_t offset, std::int64_t count)
{
    if (!file_.isOpen() || offset < 0 || count < 0 || count > MaxIconReadBytes || offset > size_ ||
        count > size_ - offset || !file_.seek(offset))
        return std::nullopt;
    QByteArray bytes = file_.read(count);
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

namespace {

constexpr int IconHeaderSize = 6;

// Directories leave the depth 0 in old files and give only the colour count.
int depthFromColours(int colours)
{
    if (colours == 0)
        return 8;
    if (colours <= 2)
        return 1;
    if (colours <= 16)
        return 4;
    return 8;
}

// True when a fits 32 x 32 better than b: nearer in size, then the larger of
// two equally near (scaling down loses less), then the deeper.
bool fitsBetter(const IconEntry &a, const IconEntry &b)
{
    const int distanceA = std::abs(a.width - IconSide) + std::abs(a.height - IconSide);
    const int distanceB = std::abs(b.width - IconSide) + std::abs(b.height - IconSide);
    if (distanceA != distanceB)
        return distanceA < distanceB;
    if (a.width * a.height != b.width * b.height)
        return a.width * a.height > b.width * b.height;
    return a.bitCount > b.bitCount;
}

} // namespace

std::optional<std::vector<IconEntry>> readIconDirectory(const ByteReader &bytes, int entrySize)
{
    ByteCursor header(bytes);
    const std::uint16_t reserved = header.u16le();
    const std::uint16_t type = header.u16le();
    const std::uint16_t count = header.u16le();
    if (!header.ok() || reserved != 0 || type != 1 || count == 0 ||
        !bytes.contains(IconHeaderSize, std::int64_t{count} * entrySize))
        return std::nullopt;

    std::vector<IconEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        ByteCursor field(bytes, IconHeaderSize + std::int64_t{i} * entrySize);
        IconEntry entry;
        const int width = field.u8();
        const int height = field.u8();
        const int colours = field.u8();
        field.skip(3); // reserved byte, planes
        entry.width = width == 0 ? 256 : width;
        entry.height = height == 0 ? 256 : height;
        entry.bitCount = field.u16le();
        if (entry.bitCount == 0)
            entry.bitCount = depthFromColours(colours);
        entry.size = field.u32le();
        if (entrySize == IcoDirectoryEntrySize)
            entry.offset = field.u32le();
        else
            entry.resourceId = field.u16le();
        if (!field.ok())
            return std::nullopt;
        entries.push_back(entry);
    }
    return entries;
}

int bestIconEntry(const std::vector<IconEntry> &entries)
{
    int best = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (best < 0 || fitsBetter(entries[i], entries[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    return best;
}

QImage scaledToIconSide(const QImage &image)
{
    if (image.width() == IconSide && image.height() == IconSide)
        return image;
    // Scaling premultiplied keeps transparent pixels' colours out of the edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(IconSide, IconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

IconFileKind detectIconFile(ByteSource &source)
{
    const std::optional<QByteArray> head =
        source.read(0, std::min<std::int64_t>(64, source.size()));
    if (!head)
        return IconFileKind::None;
    const ByteReader bytes(*head);
    if (bytes.u16le(0) == 0x5A4D) { // "MZ"
        const std::optional<std::uint32_t> newHeader = bytes.u32le(0x3C);
        if (!newHeader)
            return IconFileKind::None;
        const std::optional<QByteArray> signature = source.read(*newHeader, 2);
        if (signature == QByteArray("PE", 2))
            return IconFileKind::Pe;
        if (signature == QByteArray("NE", 2))
            return IconFileKind::Ne;
        return IconFileKind::None;
    }
    if (bytes.u16le(0) == 0 && bytes.u16le(2) == 1 && bytes.u16le(4).value_or(0) > 0)
        return IconFileKind::Ico;
    return IconFileKind::None;
}

int iconCount(ByteSource &source)
{
    switch (detectIconFile(source)) {
    case IconFileKind::Pe:
        return peIconCount(source);
    case IconFileKind::Ne:
        return neIconCount(source);
    case IconFileKind::Ico:
        return icoIconCount(source);
    case IconFileKind::None:
        break;
    }
    return 0;
}

ImageResult iconImage(ByteSource &source, int index)
{
    switch (detectIconFile(source)) {
    case IconFileKind::Pe:
        return peIconImage(source, index);
    case IconFileKind::Ne:
        return neIconImage(source, index);
    case IconFileKind::Ico:
        return icoIconImage(source, index);
    case IconFileKind::None:
        break;
    }
    return {{}, QStringLiteral("Not a file with icons"), {}};
}

std::vector<ImageResult> iconImages(ByteSource &source)
{
    switch (detectIconFile(source)) {
    case IconFileKind::Pe:
        return peIconImages(source);
    case IconFileKind::Ne:
        return neIconImages(source);
    case IconFileKind::Ico: {
        std::vector<ImageResult> icons;
        for (int i = 0; i < icoIconCount(source); ++i)
            icons.push_back(icoIconImage(source, i));
        return icons;
    }
    case IconFileKind::None:
        break;
    }
    return {};
}

int iconCountOfFile(const QString &path)
{
    FileSource source(path);
    return source.isOpen() ? iconCount(source) : 0;
}

ImageResult iconOfFile(const QString &path, int index)
{
    FileSource source(path);
    if (!source.isOpen())
        return {{}, QStringLiteral("Cannot open %1").arg(path), {}};
    return iconImage(source, index);
}

std::vector<ImageResult> iconsOfFile(const QString &path)
{
    FileSource source(path);
    return source.isOpen() ? iconImages(source) : std::vector<ImageResult>{};
}

} // namespace formats
