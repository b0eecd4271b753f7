#pragma once
// What the icon readers share: the ranges of a file they read, the image
// directory of one icon (an .ico header or a program file's icon group), the
// rule that picks the image shown at 32 x 32, and the decoding of that image
// (a device-independent bitmap with its AND mask, or a PNG).

#include "formats/bytereader.h"
#include "formats/imagelimits.h"

#include <QByteArray>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace formats {

// The side of the icons the tool shows.
inline constexpr int IconSide = 32;
// No icon image or directory table of a real file comes near this; a larger
// claim is refused rather than read.
inline constexpr std::int64_t MaxIconReadBytes = std::int64_t{16} << 20;

// Ranges of a file, read only when asked for, so that a reader touches the
// headers and the resources and nothing else of a large program file.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::int64_t size() const = 0;
    // The count bytes from offset; nothing when they do not all lie in the
    // file, when count exceeds MaxIconReadBytes or when reading fails.
    virtual std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) = 0;
};

// Bytes already in memory (tests, fuzzing). The array must outlive the source.
class MemorySource : public ByteSource {
public:
    explicit MemorySource(const QByteArray &bytes) : reader_(bytes) {}
    MemorySource(const unsigned char *data, std::int64_t size) : reader_(data, size) {}
    std::int64_t size() const override { return reader_.size(); }
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) override;

private:
    ByteReader reader_;
};

// An open file, read by seeking to each range.
class FileSource : public ByteSource {
public:
    explicit FileSource(const QString &path);
    bool isOpen() const { return file_.isOpen(); }
    std::int64_t size() const override { return size_; }
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) override;

private:
    QFile file_;
    std::int64_t size_ = 0;
};

// One image of an icon as its directory describes it. Where the image lies is
// the reader's business: a file offset for .ico, a resource id otherwise.
struct IconEntry {
    int width = 0;  // 256 where the directory's byte is 0
    int height = 0; // likewise
    int bitCount = 0;
    std::int64_t offset = 0;
    std::int64_t size = 0;
    std::uint16_t resourceId = 0;
};

// Reads the entries of an icon directory (.ico, entrySize 16) or an icon
// group resource (entrySize 14) from its 6-byte header on. Nothing when the
// header is not an icon header, there are no entries, or they do not fit.
std::optional<std::vector<IconEntry>> readIconDirectory(const ByteReader &bytes, int entrySize);

// The entry shown at 32 x 32: an exact 32 x 32 at the highest colour depth,
// else the size nearest to 32 (the larger of two equally near), at its
// highest depth. -1 for an empty list.
int bestIconEntry(const std::vector<IconEntry> &entries);

// The entry of the most pixels (width x height), then of the highest colour
// depth; the first of equals. -1 for an empty list.
int largestIconEntry(const std::vector<IconEntry> &entries);

// Decodes one icon image, DIB or PNG, at its own size as ARGB32; the DIB's
// AND mask or alpha channel gives the transparency.
ImageResult decodeIconImage(const ByteReader &image);

// The image at IconSide x IconSide, scaled smoothly when its size differs.
QImage scaledToIconSide(const QImage &image);

// The icon shown for a list of entries: the best entry, read by fetch
// (which returns its bytes), decoded and brought to 32 x 32.
template <typename Fetch>
ImageResult iconFromEntries(const std::vector<IconEntry> &entries, Fetch fetch)
{
    const int best = bestIconEntry(entries);
    if (best < 0)
        return {{}, QStringLiteral("Icon has no images"), {}};
    const std::optional<QByteArray> bytes = fetch(entries[static_cast<std::size_t>(best)]);
    if (!bytes)
        return {{}, QStringLiteral("Icon image lies outside the file"), {}};
    ImageResult decoded = decodeIconImage(ByteReader(*bytes));
    if (decoded)
        decoded.image = scaledToIconSide(decoded.image);
    return decoded;
}

// Where an image lies in its file.
struct FileRange {
    std::int64_t offset = 0;
    std::int64_t size = 0;
    bool operator==(const FileRange &) const = default;
};

// One image of an icon as its directory lists it, and where its bytes lie:
// no range when the file does not hold the image the directory names.
struct StoredIconImage {
    IconEntry entry;
    std::optional<FileRange> range;
};

// The images of one icon in directory order, or why its directory cannot be
// had.
struct StoredIconImages {
    std::vector<StoredIconImage> images;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// The bytes of an image as the file stores them: nothing when the range does
// not lie in the file or is larger than MaxLargestImageBytes.
std::optional<QByteArray> readStoredImage(ByteSource &source, const FileRange &range);

// Decodes the images that icons choose and brings them to 32 x 32. A file's
// icon groups may all name one image: one that failed is not decoded again,
// and the last one decoded is kept for the next group that names it, so
// going through many groups costs what their distinct images cost.
class IconImageDecoder {
public:
    ImageResult decode(ByteSource &source, const FileRange &range);
    // The images decoded so far, not counting those answered from memory.
    int imagesDecoded() const { return decoded_; }

private:
    struct RangeHash {
        std::size_t operator()(const FileRange &range) const noexcept;
    };
    int decoded_ = 0;
    std::unordered_map<FileRange, QString, RangeHash> failures_;
    std::optional<FileRange> lastRange_;
    ImageResult last_;
};

// No icon image of a real file is larger than a 256 x 256 image of 32 bits
// with its mask (some 270 KiB) or a PNG of that size; a larger one is refused
// before it is read.
inline constexpr std::int64_t MaxLargestImageBytes = std::int64_t{1} << 20;

// The image at range decoded at its own size, not scaled: nothing larger than
// MaxLargestImageBytes is read, and a bitmap claiming more than 256 pixels on
// a side is refused before its pixels are allocated.
ImageResult decodeLargestImage(ByteSource &source, const std::optional<FileRange> &range);

// The largest image of a list of entries, found in the file by locate and
// decoded at its own size.
template <typename Locate>
ImageResult largestFromLocatedEntries(const std::vector<IconEntry> &entries, ByteSource &source,
                                      Locate locate)
{
    const int largest = largestIconEntry(entries);
    if (largest < 0)
        return {{}, QStringLiteral("Icon has no images"), {}};
    return decodeLargestImage(source, locate(entries[static_cast<std::size_t>(largest)]));
}

// The icon shown for a list of entries: the best entry, found in the file by
// locate (which returns where its image lies), decoded and brought to 32 x 32.
template <typename Locate>
ImageResult iconFromLocatedEntries(const std::vector<IconEntry> &entries, ByteSource &source,
                                   IconImageDecoder &decoder, Locate locate)
{
    const int best = bestIconEntry(entries);
    if (best < 0)
        return {{}, QStringLiteral("Icon has no images"), {}};
    const std::optional<FileRange> range = locate(entries[static_cast<std::size_t>(best)]);
    if (!range)
        return {{}, QStringLiteral("Icon image lies outside the file"), {}};
    return decoder.decode(source, *range);
}

// The icons of one file, listed from its directories once, without their
// pixels: the count is had at once, and each icon is decoded only when asked
// for. What the list keeps follows the directories, not the pictures.
class IconList {
public:
    virtual ~IconList() = default;
    virtual int count() const = 0;
    // Icon index (0 .. count - 1) at 32 x 32 ARGB32, or why it cannot be had.
    ImageResult icon(int index)
    {
        ++iconsDecoded_;
        return decodeIcon(index);
    }
    // Icon index at the size of its largest image (see largestIconEntry),
    // ARGB32 and not scaled; only that image is read.
    ImageResult largestImage(int index) { return decodeLargest(index); }
    // Every image of icon index and where it lies; nothing is decoded.
    StoredIconImages storedImages(int index) { return locateImages(index); }
    // The icons asked for so far, each counted though its image was one
    // decoded before for another icon.
    int iconsDecoded() const { return iconsDecoded_; }
    // The images really decoded for them.
    virtual int imagesDecoded() const = 0;

protected:
    virtual ImageResult decodeIcon(int index) = 0;
    virtual ImageResult decodeLargest(int index) = 0;
    virtual StoredIconImages locateImages(int index) = 0;

private:
    int iconsDecoded_ = 0;
};

// The icon groups of a program file, PE or NE: each group is a resource of
// 14-byte entries that name their images by resource id. A reader of one
// kind says how many groups there are, reads a group's bytes and finds an
// image by its id; decoding, choosing and listing are the same for both.
class ProgramIconList : public IconList {
public:
    int imagesDecoded() const override { return decoder_.imagesDecoded(); }

protected:
    explicit ProgramIconList(ByteSource &source) : source_(source) {}
    // The bytes of group index (0 .. count - 1); nothing when they do not
    // lie in the file.
    virtual std::optional<QByteArray> groupBytes(int index) = 0;
    // Why no image can be had at all (a program without icon images);
    // empty when images can be looked for.
    virtual QString imagesMissing() const { return {}; }
    // Where the image an entry names lies, or nothing.
    virtual std::optional<FileRange> imageRange(const IconEntry &entry) = 0;

    ImageResult decodeIcon(int index) override;
    ImageResult decodeLargest(int index) override;
    StoredIconImages locateImages(int index) override;

    ByteSource &source_;

private:
    // The entries of a group, or why they cannot be had.
    struct GroupEntries {
        std::vector<IconEntry> entries;
        QString error;
        explicit operator bool() const { return error.isEmpty(); }
    };
    GroupEntries entriesOf(int index);

    IconImageDecoder decoder_;
};

// The kinds of file that hold icons, told by their first bytes.
enum class IconFileKind { None, Pe, Ne, Ico };
IconFileKind detectIconFile(ByteSource &source);

// The number of icons of a file of any kind above; 0 when it has none or is
// not such a file.
int iconCount(ByteSource &source);
// Icon index (0 .. count - 1) of such a file, 32 x 32 ARGB32.
ImageResult iconImage(ByteSource &source, int index);

// Every icon of such a file, as iconImage of 0 .. iconCount - 1 but with the
// file's directories read once.
std::vector<ImageResult> iconImages(ByteSource &source);

// The icon list of such a file, which reads the source as long as it lives;
// a list of no icons when the file has none or is not such a file.
std::unique_ptr<IconList> openIconList(ByteSource &source);

// The same for a file on disk: 0 icons, or a failed icon, when it cannot be
// opened. The list keeps the file open.
int iconCountOfFile(const QString &path);
ImageResult iconOfFile(const QString &path, int index);
std::unique_ptr<IconList> openIconFile(const QString &path);

} // namespace formats
