/*
 * Finds the icons in a PE, NE or .ico file and turns a chosen image of an icon into a QImage.
 * Bytes come through a ByteSource; detectIconFile looks at the first of them, and its answer sends
 * the request to the reader for that kind of file. A directory becomes a list of IconEntry, one
 * entry is picked by size and depth, its range is located, and only then are its pixels read and
 * decoded. An IconList carries its state from one icon to the next, whereas iconCount and
 * iconImage detect the file afresh at each call.
 */
#include "formats/iconread.h"

#include "formats/icofile.h"
#include "formats/iconpng.h"
#include "formats/neicons.h"
#include "formats/peicons.h"

#include <cstdlib>

namespace formats {

std::optional<QByteArray> MemorySource::read(std::int64_t offset, std::int64_t count)
{
    // Only the cap is tested here; whether the range lies within the array is left to the
    // ByteReader.
    if (count > MaxIconReadBytes)
        return std::nullopt;
    return reader_.bytes(offset, count);
}

FileSource::FileSource(const QString &path) : file_(path)
{
    // The size is taken once, at opening, and stays 0 when that fails. Later reads are checked
    // against this figure, not against the file's current length.
    if (file_.open(QIODevice::ReadOnly))
        size_ = file_.size();
}

std::optional<QByteArray> FileSource::read(std::int64_t offset, std::int64_t count)
{
    // The order matters: once offset is known to be within 0 .. size_, size_ - offset cannot be
    // negative or overflow, as offset + count could. With a size of 100, offset 90 and count 20
    // are refused because 20 > 10.
    if (!file_.isOpen() || offset < 0 || count < 0 || count > MaxIconReadBytes || offset > size_ ||
        count > size_ - offset || !file_.seek(offset))
        return std::nullopt;
    QByteArray bytes = file_.read(count);
    // A file cut short since it was opened, or a read error, can still give fewer bytes; a partial
    // range is never handed on.
    if (bytes.size() != count)
        return std::nullopt;
    return bytes;
}

namespace {

constexpr int IconHeaderSize = 6;

// Directories leave the depth 0 in old files and give only the colour count.
int depthFromColours(int colours)
{
    // A byte cannot hold 256, so a count of 0 means 256 colours or more; it is ranked as 8 bits.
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
    // The distance adds the differences of both sides. 24 x 24 scores 16 and beats 48 x 48 at 32;
    // 16 x 16 also scores 32, and that tie goes to 48 x 48 by area.
    const int distanceA = std::abs(a.width - IconSide) + std::abs(a.height - IconSide);
    const int distanceB = std::abs(b.width - IconSide) + std::abs(b.height - IconSide);
    if (distanceA != distanceB)
        return distanceA < distanceB;
    if (a.width * a.height != b.width * b.height)
        return a.width * a.height > b.width * b.height;
    return a.bitCount > b.bitCount;
}

// True when a has more pixels than b, or as many at a higher depth.
bool largerThan(const IconEntry &a, const IconEntry &b)
{
    const std::int64_t pixelsA = std::int64_t{a.width} * a.height;
    const std::int64_t pixelsB = std::int64_t{b.width} * b.height;
    if (pixelsA != pixelsB)
        return pixelsA > pixelsB;
    return a.bitCount > b.bitCount;
}

} // namespace

std::optional<std::vector<IconEntry>> readIconDirectory(const ByteReader &bytes, int entrySize)
{
    ByteCursor header(bytes);
    const std::uint16_t reserved = header.u16le();
    const std::uint16_t type = header.u16le();
    const std::uint16_t count = header.u16le();
    // The whole table must fit before anything is reserved or read. Three group entries of 14
    // bytes need 42 bytes after the header, 48 in all.
    if (!header.ok() || reserved != 0 || type != 1 || count == 0 ||
        !bytes.contains(IconHeaderSize, std::int64_t{count} * entrySize))
        return std::nullopt;

    std::vector<IconEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        // Each entry gets its own cursor at a computed start, so the fields read from one cannot
        // shift the next: entry 2 of a group starts at 6 + 2 * 14 = 34.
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
        // Both layouts agree for the first 12 bytes. An .ico entry ends with a 4-byte file offset,
        // a group entry with a 2-byte resource id; the field that does not apply stays 0.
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
    // The comparison is strict, so the first of equal entries stays. best < 0 has to be tested
    // first, or entries would be indexed with -1.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (best < 0 || fitsBetter(entries[i], entries[static_cast<std::size_t>(best)]))
            best = static_cast<int>(i);
    return best;
}

int largestIconEntry(const std::vector<IconEntry> &entries)
{
    int largest = -1;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (largest < 0 || largerThan(entries[i], entries[static_cast<std::size_t>(largest)]))
            largest = static_cast<int>(i);
    return largest;
}

namespace {

// A bitmap's sides from its header; a PNG's are checked with its chunks.
bool bitmapWithinIconSides(const ByteReader &image)
{
    constexpr std::uint32_t PngStart = 0x89504E47; // "\x89PNG"
    if (image.u32be(0) == PngStart)
        return true;
    // The header's height covers the colour rows and the mask rows together, hence the halving:
    // 512 means 256. It may be negative for rows stored top down, and widening before abs keeps
    // the lowest 32-bit value representable. A field that cannot be read counts as 0 and passes,
    // leaving the verdict to decodeIconImage.
    const std::int64_t width = image.i32le(4).value_or(0);
    const std::int64_t height = std::abs(std::int64_t{image.i32le(8).value_or(0)}) / 2;
    return width <= MaxIconPngSide && height <= MaxIconPngSide;
}

} // namespace

std::optional<QByteArray> readStoredImage(ByteSource &source, const FileRange &range)
{
    // The source itself would allow 16 MiB; stored images are held to the same 1 MiB as in
    // decodeLargestImage.
    if (range.size > MaxLargestImageBytes)
        return std::nullopt;
    return source.read(range.offset, range.size);
}

ImageResult decodeLargestImage(ByteSource &source, const std::optional<FileRange> &range)
{
    if (!range)
        return {{}, QStringLiteral("Icon image lies outside the file"), {}};
    if (range->size > MaxLargestImageBytes)
        return {{}, QStringLiteral("Icon image too large: %1 bytes").arg(range->size), {}};
    const std::optional<QByteArray> bytes = source.read(range->offset, range->size);
    if (!bytes)
        return {{}, QStringLiteral("Icon image lies outside the file"), {}};
    const ByteReader image(*bytes);
    if (!bitmapWithinIconSides(image))
        return {{}, QStringLiteral("Icon image larger than 256 x 256"), {}};
    return decodeIconImage(image);
}

QImage scaledToIconSide(const QImage &image)
{
    // Any other shape is forced to a square, so a 48 x 32 image is squeezed, unlike in
    // scaledToFit, which keeps the proportion.
    if (image.width() == IconSide && image.height() == IconSide)
        return image;
    // Scaling premultiplied keeps transparent pixels' colours out of the edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(IconSide, IconSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

std::size_t IconImageDecoder::RangeHash::operator()(const FileRange &range) const noexcept
{
    // Multiplying one half keeps offset and size from cancelling: without it, a range whose offset
    // equals its size would hash to 0.
    const std::hash<std::int64_t> hash;
    return hash(range.offset) ^ (hash(range.size) * 0x9E3779B97F4A7C15u);
}

ImageResult IconImageDecoder::decode(ByteSource &source, const FileRange &range)
{
    // An empty lastRange_ equals no range, so the first call falls through. Ranges are the only
    // key here and in failures_, so one decoder must serve one source only.
    if (range == lastRange_)
        return last_;
    if (const auto failed = failures_.find(range); failed != failures_.end())
        return {{}, failed->second, {}};
    const std::optional<QByteArray> bytes = source.read(range.offset, range.size);
    ImageResult decoded;
    if (!bytes) {
        decoded.error = QStringLiteral("Icon image lies outside the file");
    } else {
        // Counted before the outcome is known: an image that fails to decode counts, one that
        // cannot be read does not.
        ++decoded_;
        decoded = decodeIconImage(ByteReader(*bytes));
    }
    // Failures of reading and of decoding are both kept for the decoder's lifetime, so neither is
    // tried again.
    if (!decoded) {
        failures_.emplace(range, decoded.error);
        return decoded;
    }
    // Scaled before it is stored, so a repeat needs no further work. Only one picture is kept:
    // ranges A, B, A decode three times.
    decoded.image = scaledToIconSide(decoded.image);
    lastRange_ = range;
    last_ = decoded;
    return decoded;
}

IconFileKind detectIconFile(ByteSource &source)
{
    // 64 bytes reach just past the 4-byte field at 0x3C. A shorter file is read whole, since
    // asking for more than it holds would fail.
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
        // A header offset beyond the file leaves signature empty, which equals neither mark and so
        // ends as None.
        if (signature == QByteArray("PE", 2))
            return IconFileKind::Pe;
        if (signature == QByteArray("NE", 2))
            return IconFileKind::Ne;
        return IconFileKind::None;
    }
    // These are the header tests of readIconDirectory without the check that the table fits, so a
    // file taken for Ico may still have an unreadable directory.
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

namespace {

// An icon file, or a file without icons.
class FixedIconList : public IconList {
public:
    FixedIconList(ByteSource &source, int count) : source_(source), count_(count) {}
    int count() const override { return count_; }
    int imagesDecoded() const override { return decoded_; }

private:
    ImageResult decodeIcon(int index) override
    {
        if (count_ == 0)
            return {{}, QStringLiteral("Not a file with icons"), {}};
        // Nothing is cached here: asking twice for one icon decodes and counts it twice.
        ++decoded_;
        return icoIconImage(source_, index);
    }
    ImageResult decodeLargest(int index) override
    {
        if (count_ == 0)
            return {{}, QStringLiteral("Not a file with icons"), {}};
        // Largest images count here, whereas ProgramIconList::decodeLargest bypasses its decoder
        // and leaves the count alone.
        ++decoded_;
        return icoLargestImage(source_, index);
    }
    StoredIconImages locateImages(int index) override
    {
        if (count_ == 0)
            return {{}, QStringLiteral("Not a file with icons")};
        return icoStoredImages(source_, index);
    }

    ByteSource &source_;
    int count_ = 0;
    int decoded_ = 0;
};

// A list that holds the file it reads.
class FileIconList : public IconList {
public:
    explicit FileIconList(const QString &path) : source_(path)
    {
        if (source_.isOpen())
            list_ = openIconList(source_);
    }
    int count() const override { return list_ ? list_->count() : 0; }
    int imagesDecoded() const override { return list_ ? list_->imagesDecoded() : 0; }

private:
    ImageResult decodeIcon(int index) override
    {
        if (!list_)
            return {{}, QStringLiteral("Cannot open the file"), {}};
        // Going through the inner list's public method raises its iconsDecoded as well as this
        // list's own.
        return list_->icon(index);
    }
    ImageResult decodeLargest(int index) override
    {
        if (!list_)
            return {{}, QStringLiteral("Cannot open the file"), {}};
        return list_->largestImage(index);
    }
    StoredIconImages locateImages(int index) override
    {
        if (!list_)
            return {{}, QStringLiteral("Cannot open the file")};
        return list_->storedImages(index);
    }

    // Must stay declared before list_, which refers to it: members are destroyed in reverse order,
    // so the list goes first.
    FileSource source_;
    std::unique_ptr<IconList> list_;
};

} // namespace

std::unique_ptr<IconList> openIconList(ByteSource &source)
{
    switch (detectIconFile(source)) {
    case IconFileKind::Pe:
        return peIconList(source);
    case IconFileKind::Ne:
        return neIconList(source);
    case IconFileKind::Ico:
        return std::make_unique<FixedIconList>(source, icoIconCount(source));
    case IconFileKind::None:
        break;
    }
    // A list of no icons rather than null, as iconImages and FileIconList use the result without
    // testing it.
    return std::make_unique<FixedIconList>(source, 0);
}

std::vector<ImageResult> iconImages(ByteSource &source)
{
    const std::unique_ptr<IconList> list = openIconList(source);
    std::vector<ImageResult> icons;
    icons.reserve(static_cast<std::size_t>(list->count()));
    // A failed icon keeps its place with its error, so position i always belongs to icon i.
    for (int i = 0; i < list->count(); ++i)
        icons.push_back(list->icon(i));
    return icons;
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

std::unique_ptr<IconList> openIconFile(const QString &path)
{
    // The list is made even when the file cannot be opened; it then has count 0 and answers
    // requests with an error.
    return std::make_unique<FileIconList>(path);
}

ProgramIconList::GroupEntries ProgramIconList::entriesOf(int index)
{
    // Checked first because groupBytes expects an index within 0 .. count - 1.
    if (index < 0 || index >= count())
        return {{}, QStringLiteral("No such icon in the program file")};
    const std::optional<QByteArray> group = groupBytes(index);
    if (!group)
        return {{}, QStringLiteral("The icon group lies outside the file")};
    std::optional<std::vector<IconEntry>> entries = readIconDirectory(ByteReader(*group), 14);
    if (!entries)
        return {{}, QStringLiteral("The icon group is damaged")};
    // Asked last, so a damaged group reports its own error before the lack of images in the whole
    // program.
    if (QString missing = imagesMissing(); !missing.isEmpty())
        return {{}, std::move(missing)};
    return {std::move(*entries), {}};
}

ImageResult ProgramIconList::decodeIcon(int index)
{
    const GroupEntries group = entriesOf(index);
    if (!group)
        return {{}, group.error, {}};
    // decoder_ is shared by the groups of this list, which lets neighbouring groups naming one
    // image reuse it. Only the chosen entry is located.
    return iconFromLocatedEntries(group.entries, source_, decoder_,
                                  [this](const IconEntry &entry) { return imageRange(entry); });
}

ImageResult ProgramIconList::decodeLargest(int index)
{
    const GroupEntries group = entriesOf(index);
    if (!group)
        return {{}, group.error, {}};
    return largestFromLocatedEntries(group.entries, source_,
                                     [this](const IconEntry &entry) { return imageRange(entry); });
}

// Every image of group index with where it lies, from the same directory
// the icons are decoded from.
StoredIconImages ProgramIconList::locateImages(int index)
{
    const GroupEntries group = entriesOf(index);
    if (!group)
        return {{}, group.error};
    StoredIconImages stored;
    // An entry whose image cannot be located is still listed, with an empty range, so positions
    // match the directory.
    for (const IconEntry &entry : group.entries)
        stored.images.push_back({entry, imageRange(entry)});
    return stored;
}

} // namespace formats
