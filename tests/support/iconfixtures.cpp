/*
 * Builds icon test data byte by byte: single images as DIB or PNG, icon files, and Windows
 * programs and libraries in PE and NE form that carry icon groups as resources. A picture is
 * drawn, encoded, and then either listed in an icon directory by file offset or stored as a
 * resource that its group names by id. Values known in time are appended in order; those that
 * depend on later sizes are patched into bytes already there. The filler bytes come from a seed,
 * so they are the same on each run.
 */
#include "support/iconfixtures.h"

#include <QBuffer>

#include <algorithm>
#include <array>

namespace testing {

// Writes the low 16 bits with the low byte first, as the Windows formats store numbers; higher
// bits are dropped.
void append16(QByteArray &bytes, std::uint32_t value)
{
    bytes.append(static_cast<char>(value & 0xFF));
    bytes.append(static_cast<char>((value >> 8) & 0xFF));
}

// The low half goes first, so 0x12345678 becomes 78 56 34 12.
void append32(QByteArray &bytes, std::uint32_t value)
{
    append16(bytes, value & 0xFFFF);
    append16(bytes, value >> 16);
}

namespace {

constexpr std::uint32_t RtIcon = 3;
constexpr std::uint32_t RtGroupIcon = 14;

// Rounds up to a multiple of alignment: 0x201 with 0x200 gives 0x400, while 0x200 and 0 stay as
// they are.
qsizetype alignUp(qsizetype value, qsizetype alignment)
{
    return (value + alignment - 1) / alignment * alignment;
}

// The position of a colour is its index in the 4 and 8 bit palettes. Black has to stay first,
// because dibBytes gives index 0 to transparent pixels.
const std::array<QRgb, 16> standardColours = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF};

// Compares squared distances in red, green and blue and ignores alpha. On a tie the lower index
// wins, since only a smaller distance replaces the best.
int nearestIndex(const QList<QRgb> &palette, QRgb colour)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int i = 0; i < palette.size(); ++i) {
        const int r = qRed(colour) - qRed(palette[i]);
        const int g = qGreen(colour) - qGreen(palette[i]);
        const int b = qBlue(colour) - qBlue(palette[i]);
        if (r * r + g * g + b * b < bestDistance) {
            best = i;
            bestDistance = r * r + g * g + b * b;
        }
    }
    return best;
}

// The icon directory of a group: 6 bytes and one entry per image, of 16
// bytes with the image's file offset (an icon file) or of 14 with its id.
QByteArray iconDirectory(const IconGroup &group, const QList<QByteArray> &images, bool withOffsets,
                         std::uint32_t firstId)
{
    QByteArray bytes;
    append16(bytes, 0);
    append16(bytes, 1);
    append16(bytes, static_cast<std::uint32_t>(group.size()));
    // The images follow the directory without gaps, in the order of the group. Two images of 1000
    // and 500 bytes lie at 6 + 32 = 38 and at 1038.
    qsizetype offset = 6 + 16 * group.size();
    for (int i = 0; i < group.size(); ++i) {
        const FixtureImage &image = group[i];
        // Width and height have one byte each, so 256 does not fit and is stored as 0.
        bytes.append(static_cast<char>(image.side >= 256 ? 0 : image.side));
        bytes.append(static_cast<char>(image.side >= 256 ? 0 : image.side));
        // The colour count is 2 for 1 bit and 16 for 4 bits; deeper images store 0.
        bytes.append(static_cast<char>(image.bits <= 4 ? (1 << image.bits) : 0));
        bytes.append('\0');
        append16(bytes, 1);
        append16(bytes, static_cast<std::uint32_t>(image.png ? 32 : image.bits));
        append32(bytes, static_cast<std::uint32_t>(images[i].size()));
        if (withOffsets) {
            append32(bytes, static_cast<std::uint32_t>(offset));
            offset += images[i].size();
        } else {
            // Ids are handed out in the order of the group, which iconResources repeats when it
            // numbers the images.
            append16(bytes, firstId + static_cast<std::uint32_t>(i));
        }
    }
    return bytes;
}

QList<QByteArray> imagesOf(const IconGroup &group)
{
    QList<QByteArray> images;
    for (const FixtureImage &image : group)
        images.append(fixtureImageBytes(image));
    return images;
}

// One resource of the tree built below.
struct Resource {
    QString name; // empty: identified by id
    std::uint32_t id = 0;
    QByteArray data;
};

struct ResourceType {
    std::uint32_t id = 0;
    QList<Resource> resources;
};

// The icon images (type 3, ids from 1) and the groups naming them (type 14).
QList<ResourceType> iconResources(const QList<IconGroup> &groups, int namedGroups)
{
    ResourceType images{RtIcon, {}};
    ResourceType directories{RtGroupIcon, {}};
    // The image ids run on across the groups, so no two images share one: if the first group has
    // two images, the second group starts at 3.
    std::uint32_t nextId = 1;
    for (int g = 0; g < groups.size(); ++g) {
        const QList<QByteArray> bytes = imagesOf(groups[g]);
        // The directory takes nextId as its first id, so it must be built before the loop below
        // moves nextId on.
        const QByteArray directory = iconDirectory(groups[g], bytes, false, nextId);
        for (const QByteArray &image : bytes)
            images.resources.append(Resource{{}, nextId++, image});
        Resource group{{}, static_cast<std::uint32_t>(g + 1), directory};
        if (g < namedGroups)
            group.name = QStringLiteral("ICON%1").arg(g + 1);
        directories.resources.append(group);
    }
    // Names sort before ids in a directory.
    std::stable_sort(
        directories.resources.begin(), directories.resources.end(),
        [](const Resource &a, const Resource &b) { return !a.name.isEmpty() && b.name.isEmpty(); });
    return {images, directories};
}

struct ResourceSection {
    QByteArray bytes;
    PeLayout layout; // offsets within the section
};

// A PE resource section at virtual address base: the root directory, one
// name directory per type, one language directory per resource, the data
// entries, the names and then the data.
ResourceSection resourceSection(const QList<ResourceType> &types, std::uint32_t base)
{
    // First pass: only offsets are worked out, since a directory holds the offsets of parts that
    // come after it. A directory takes 16 bytes and 8 per entry. With one unnamed group of one
    // image, the root takes 32 bytes, the name directories lie at 32 and 56, the language
    // directories at 80 and 104, the data entries at 128 and 144, and the data starts at 160.
    qsizetype size = 16 + 8 * types.size();
    QList<qsizetype> nameDirectories;
    for (const ResourceType &type : types) {
        nameDirectories.append(size);
        size += 16 + 8 * type.resources.size();
    }
    QList<QList<qsizetype>> languageDirectories;
    for (const ResourceType &type : types) {
        languageDirectories.append(QList<qsizetype>{});
        for (qsizetype i = 0; i < type.resources.size(); ++i) {
            languageDirectories.back().append(size);
            size += 16 + 8;
        }
    }
    QList<QList<qsizetype>> dataEntries;
    for (const ResourceType &type : types) {
        dataEntries.append(QList<qsizetype>{});
        for (qsizetype i = 0; i < type.resources.size(); ++i) {
            dataEntries.back().append(size);
            size += 16;
        }
    }
    QList<QList<qsizetype>> names;
    for (const ResourceType &type : types) {
        names.append(QList<qsizetype>{});
        for (const Resource &resource : type.resources) {
            // A resource without a name gets an offset too, which goes unused but keeps this list
            // in step with the resources.
            names.back().append(size);
            // A name is stored as a 16-bit length and its UTF-16 units, with no end mark.
            if (!resource.name.isEmpty())
                size += 2 + 2 * resource.name.size();
        }
    }
    QList<QList<qsizetype>> data;
    for (const ResourceType &type : types) {
        data.append(QList<qsizetype>{});
        for (const Resource &resource : type.resources) {
            // Each resource's data starts at a multiple of 8; the gap before it stays zero.
            size = alignUp(size, 8);
            data.back().append(size);
            size += resource.data.size();
        }
    }

    ResourceSection section;
    QByteArray &out = section.bytes;
    // Second pass: the buffer gets its full length here, because put16 and put32 write only over
    // existing bytes. Fields not set below stay zero.
    out.fill('\0', size);
    auto directoryHeader = [&out](qsizetype at, int named, int ids) {
        put16(out, at + 12, static_cast<std::uint32_t>(named));
        put16(out, at + 14, static_cast<std::uint32_t>(ids));
    };
    directoryHeader(0, 0, static_cast<int>(types.size()));
    for (qsizetype t = 0; t < types.size(); ++t) {
        const ResourceType &type = types[t];
        put32(out, 16 + 8 * t, type.id);
        // The high bit says that the offset leads to another directory and not to a data entry.
        put32(out, 16 + 8 * t + 4, 0x80000000u | static_cast<std::uint32_t>(nameDirectories[t]));
        if (type.id == RtGroupIcon) {
            section.layout.groupTypeEntry = 16 + 8 * t;
            section.layout.groupNames = nameDirectories[t];
        }
        // A directory counts its named and numbered entries apart, and the named ones have to come
        // first, as iconResources orders them.
        const auto named = std::count_if(type.resources.begin(), type.resources.end(),
                                         [](const Resource &r) { return !r.name.isEmpty(); });
        directoryHeader(nameDirectories[t], static_cast<int>(named),
                        static_cast<int>(type.resources.size() - named));
        for (qsizetype r = 0; r < type.resources.size(); ++r) {
            const Resource &resource = type.resources[r];
            const qsizetype entry = nameDirectories[t] + 16 + 8 * r;
            if (resource.name.isEmpty()) {
                put32(out, entry, resource.id);
            } else {
                // In the first half of an entry the high bit marks the offset of a name; without
                // it the value is an id.
                put32(out, entry, 0x80000000u | static_cast<std::uint32_t>(names[t][r]));
                put16(out, names[t][r], static_cast<std::uint32_t>(resource.name.size()));
                for (qsizetype c = 0; c < resource.name.size(); ++c)
                    put16(out, names[t][r] + 2 + 2 * c, resource.name.at(c).unicode());
            }
            put32(out, entry + 4,
                  0x80000000u | static_cast<std::uint32_t>(languageDirectories[t][r]));
            const qsizetype language = languageDirectories[t][r];
            directoryHeader(language, 0, 1);
            put32(out, language + 16, 0x0409);
            // The high bit is left clear because the language entry leads to a data entry, the end
            // of the tree.
            put32(out, language + 20, static_cast<std::uint32_t>(dataEntries[t][r]));
            // Unlike the offsets in the tree, which count from the start of the section, a data
            // entry holds the address in the loaded image, so base is added.
            put32(out, dataEntries[t][r], base + static_cast<std::uint32_t>(data[t][r]));
            put32(out, dataEntries[t][r] + 4, static_cast<std::uint32_t>(resource.data.size()));
            out.replace(data[t][r], resource.data.size(), resource.data);
            // First means first in the sorted directory, where named groups stand before numbered
            // ones.
            if (type.id == RtGroupIcon && r == 0) {
                section.layout.firstGroupLanguage = language + 16;
                section.layout.firstGroupDataEntry = dataEntries[t][r];
            }
        }
    }
    return section;
}

// A linear congruential generator in wrapping 32-bit arithmetic: the same size and seed give the
// same bytes. The top byte is taken because the low bits of such a generator repeat after few
// steps.
QByteArray noise(qsizetype size, std::uint32_t seed)
{
    QByteArray bytes(size, '\0');
    std::uint32_t state = seed * 2654435761u + 1;
    for (qsizetype i = 0; i < size; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes[i] = static_cast<char>(state >> 24);
    }
    return bytes;
}

void writeSectionHeader(QByteArray &out, qsizetype at, const char *name, qsizetype address,
                        qsizetype virtualSize, qsizetype rawOffset, qsizetype rawSize,
                        std::uint32_t characteristics)
{
    // As many bytes are replaced as the name is long, so the buffer keeps its size. The field
    // holds 8 bytes, so a name may not be longer, and the rest of it keeps the buffer's zeros.
    out.replace(at, static_cast<qsizetype>(qstrlen(name)), name);
    put32(out, at + 8, static_cast<std::uint32_t>(virtualSize));
    put32(out, at + 12, static_cast<std::uint32_t>(address));
    put32(out, at + 16, static_cast<std::uint32_t>(rawSize));
    put32(out, at + 20, static_cast<std::uint32_t>(rawOffset));
    put32(out, at + 36, characteristics);
}

} // namespace

// Overwrites two bytes in place, low byte first; both must already lie inside the array.
void put16(QByteArray &bytes, qsizetype offset, std::uint32_t value)
{
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(QByteArray &bytes, qsizetype offset, std::uint32_t value)
{
    put16(bytes, offset, value & 0xFFFF);
    put16(bytes, offset + 2, value >> 16);
}

// The left quarter is fully transparent and the rest has the one colour. At side 32 the columns 0
// to 7 are clear, which gives the mask something to show.
QImage fixturePicture(const FixtureImage &image)
{
    QImage picture(image.side, image.side, QImage::Format_ARGB32);
    picture.fill(image.colour);
    for (int y = 0; y < image.side; ++y)
        for (int x = 0; x < image.side / 4; ++x)
            picture.setPixel(x, y, 0);
    return picture;
}

QList<QRgb> fixturePalette(int bits)
{
    if (bits == 1)
        return {0xFF000000, 0xFFFFFFFF};
    QList<QRgb> palette(standardColours.begin(), standardColours.end());
    if (bits == 4)
        return palette;
    // The 8 bit palette is the 16 standard colours, a cube of 6 * 6 * 6 = 216 colours in steps of
    // 51, and greys for the 24 places left, from 5 to 235.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.append(qRgb(r * 51, g * 51, b * 51));
    for (int grey = 0; palette.size() < 256; ++grey)
        palette.append(qRgb(grey * 10 + 5, grey * 10 + 5, grey * 10 + 5));
    return palette;
}

// Writes the image as an icon holds it: a 40-byte header, the palette, the colour rows and a 1 bit
// mask, with no bitmap file header in front. Up to 8 bits, the depth has to divide 8 so that whole
// pixels fill a byte.
QByteArray dibBytes(const QImage &source, int bits)
{
    const QImage picture = source.convertToFormat(QImage::Format_ARGB32);
    const int width = picture.width();
    const int height = picture.height();
    const QList<QRgb> palette = bits <= 8 ? fixturePalette(bits) : QList<QRgb>{};
    QByteArray out;
    append32(out, 40);
    append32(out, static_cast<std::uint32_t>(width));
    // The height counts the colour rows and the mask rows together, so it is twice that of the
    // picture.
    append32(out, static_cast<std::uint32_t>(height * 2));
    append16(out, 1);
    append16(out, static_cast<std::uint32_t>(bits));
    // Six zero fields complete the 40 bytes. They include the number of colours used, where 0
    // means the full palette of the depth.
    for (int i = 0; i < 6; ++i)
        append32(out, 0);
    for (const QRgb colour : palette) {
        out.append(static_cast<char>(qBlue(colour)));
        out.append(static_cast<char>(qGreen(colour)));
        out.append(static_cast<char>(qRed(colour)));
        out.append('\0');
    }
    // Rows are padded to whole groups of 4 bytes. At width 10 and 4 bits a row is 40 bits, and (40
    // + 31) / 32 * 4 gives 8 bytes.
    const int colourStride = (width * bits + 31) / 32 * 4;
    const int maskStride = (width + 31) / 32 * 4;
    // Rows are stored from the bottom up, in the colour part and in the mask alike.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            const bool clear = qAlpha(pixel) < 128;
            switch (bits) {
            case 24:
            case 32: {
                const int at = x * bits / 8;
                // A clear pixel is written black at 24 bits, as only the mask can hide it there.
                // At 32 bits it keeps its colour, and its alpha is stored as well.
                row[at] = static_cast<char>(clear && bits == 24 ? 0 : qBlue(pixel));
                row[at + 1] = static_cast<char>(clear && bits == 24 ? 0 : qGreen(pixel));
                row[at + 2] = static_cast<char>(clear && bits == 24 ? 0 : qRed(pixel));
                if (bits == 32)
                    row[at + 3] = static_cast<char>(qAlpha(pixel));
                break;
            }
            default: {
                const int index = clear ? 0 : nearestIndex(palette, pixel);
                const int perByte = 8 / bits;
                // The leftmost pixel takes the highest bits of its byte. At 1 bit, x = 10 falls in
                // byte 1 with a shift of 7 - 2 = 5; at 4 bits, even x goes into the upper half.
                const int shift = (perByte - 1 - x % perByte) * bits;
                row[x / perByte] = static_cast<char>(row[x / perByte] | (index << shift));
            }
            }
        }
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(picture.pixel(x, y)) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray fixtureImageBytes(const FixtureImage &image)
{
    const QImage picture = fixturePicture(image);
    if (!image.png)
        return dibBytes(picture, image.bits);
    // A PNG image goes in as a complete PNG file, with no DIB header or mask.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QByteArray icoFile(const IconGroup &group)
{
    const QList<QByteArray> images = imagesOf(group);
    QByteArray bytes = iconDirectory(group, images, true, 0);
    // The order and the lack of padding must match the offsets that iconDirectory worked out.
    for (const QByteArray &image : images)
        bytes.append(image);
    return bytes;
}

// Lays out the headers, a .text section of noise and a .rsrc section with the icons. With a small
// text the headers take 0x200 bytes, .text lies at 0x200 in the file, and .rsrc at 0x400 in the
// file but at address 0x2000 once loaded.
QByteArray peFile(const QList<IconGroup> &groups, const PeOptions &options, PeLayout *layout)
{
    constexpr qsizetype FileAlignment = 0x200;
    constexpr qsizetype SectionAlignment = 0x1000;
    constexpr qsizetype PeHeader = 0x80;
    const qsizetype optionalSize = options.pe64 ? 240 : 224;
    // The 24 bytes are the 4-byte signature and the 20-byte COFF header; the section table follows
    // the optional header directly.
    const qsizetype sectionTable = PeHeader + 24 + optionalSize;
    const qsizetype headersSize = alignUp(sectionTable + qsizetype{2} * 40, FileAlignment);

    // At least one block of text is written, even for a textSize of 0.
    const qsizetype textRaw = alignUp(std::max<qsizetype>(options.textSize, 1), FileAlignment);
    const qsizetype textAddress = SectionAlignment;
    const qsizetype resourceAddress = textAddress + alignUp(textRaw, SectionAlignment);
    // The data entries hold loaded addresses, so the section can be built only once its own
    // address is known. That address depends on the text size alone.
    const ResourceSection resources = resourceSection(iconResources(groups, options.namedGroups),
                                                      static_cast<std::uint32_t>(resourceAddress));
    const qsizetype resourceRaw = alignUp(resources.bytes.size(), FileAlignment);
    const qsizetype resourceOffset = headersSize + textRaw;
    const qsizetype imageSize = resourceAddress + alignUp(resourceRaw, SectionAlignment);

    QByteArray out(resourceOffset + resourceRaw, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    put16(out, 2, 0x90);
    put16(out, 4, 3);
    put16(out, 8, 4);
    put16(out, 0x18, 0x40);
    put32(out, 0x3C, PeHeader);
    // The length is given because the signature contains zero bytes, at which a plain C string
    // would end.
    out.replace(PeHeader, 4, QByteArray("PE\0\0", 4));
    const qsizetype coff = PeHeader + 4;
    put16(out, coff, options.pe64 ? 0x8664 : 0x14C);
    put16(out, coff + 2, 2);
    put32(out, coff + 4, 0x5E0F1A2B);
    put16(out, coff + 16, static_cast<std::uint32_t>(optionalSize));
    put16(out, coff + 18, options.pe64 ? 0x0022 : 0x0102);

    const qsizetype opt = coff + 20;
    // This number tells a reader which of the two header layouts follows; the offsets chosen by
    // pe64 below have to agree with it.
    put16(out, opt, options.pe64 ? 0x20B : 0x10B);
    out[opt + 2] = 2;
    put32(out, opt + 4, static_cast<std::uint32_t>(textRaw));
    put32(out, opt + 8, static_cast<std::uint32_t>(resourceRaw));
    put32(out, opt + 16, static_cast<std::uint32_t>(textAddress));
    put32(out, opt + 20, static_cast<std::uint32_t>(textAddress));
    if (options.pe64) {
        // The 64-bit header has no base of data and an 8-byte image base instead, written as two
        // halves: 1 and 0x40000000 make 0x140000000.
        put32(out, opt + 24, 0x40000000);
        put32(out, opt + 28, 1);
    } else {
        put32(out, opt + 24, static_cast<std::uint32_t>(resourceAddress));
        put32(out, opt + 28, 0x400000);
    }
    put32(out, opt + 32, SectionAlignment);
    put32(out, opt + 36, FileAlignment);
    put16(out, opt + 40, 4);
    put16(out, opt + 48, 4);
    put32(out, opt + 56, static_cast<std::uint32_t>(imageSize));
    put32(out, opt + 60, static_cast<std::uint32_t>(headersSize));
    put16(out, opt + 68, 2); // a windowed program
    const qsizetype sizes = opt + 72;
    // The four stack and heap sizes are 8 bytes wide in the 64-bit header. Writing the low half is
    // enough, as the rest is already zero.
    const qsizetype step = options.pe64 ? 8 : 4;
    put32(out, sizes, 0x100000);
    put32(out, sizes + step, 0x1000);
    put32(out, sizes + 2 * step, 0x100000);
    put32(out, sizes + 3 * step, 0x1000);
    const qsizetype directories = options.pe64 ? opt + 112 : opt + 96;
    put32(out, directories - 4, 16);
    // The resource directory is number 2 in a table of 8-byte entries, so it starts 16 bytes in,
    // with its address first and its size after it.
    put32(out, directories + 16, static_cast<std::uint32_t>(resourceAddress));
    put32(out, directories + 20, static_cast<std::uint32_t>(resources.bytes.size()));

    writeSectionHeader(out, sectionTable, ".text", textAddress, textRaw, headersSize, textRaw,
                       0x60000020);
    writeSectionHeader(out, sectionTable + 40, ".rsrc", resourceAddress, resources.bytes.size(),
                       resourceOffset, resourceRaw, 0x40000040);
    out.replace(headersSize, textRaw, noise(textRaw, options.seed));
    out.replace(resourceOffset, resources.bytes.size(), resources.bytes);

    if (layout) {
        *layout = resources.layout;
        // resourceSection counts its positions from the start of the section; from here on they
        // count from the start of the file.
        layout->resourceStart = resourceOffset;
        layout->groupNames += resourceOffset;
        layout->groupTypeEntry += resourceOffset;
        layout->firstGroupLanguage += resourceOffset;
        layout->firstGroupDataEntry += resourceOffset;
    }
    return out;
}

// Makes a file whose group directory has many entries that all lead to one and the same group. It
// takes a normal file from peFile, appends a new directory to the resource section and points the
// root at it, so the file grows by 8 bytes per name and not by whole icons.
QByteArray peFileRepeatingOneGroup(const IconGroup &group, int names, const PeOptions &options)
{
    constexpr int MostOfAKind = 0xFFFF;
    PeLayout layout;
    QByteArray out = peFile({group}, options, &layout);
    // Reads a little-endian number, starting from its highest byte. The lambda refers to out
    // itself, so it also reads correctly after the file has grown.
    const auto at32 = [&out](qsizetype offset) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value << 8 | static_cast<unsigned char>(out[offset + i]);
        return value;
    };
    // The second half of the first entry in the old directory. Its high bit is already set, so it
    // can be copied into the new entries as it is.
    const std::uint32_t language = at32(layout.groupNames + 16 + 4);
    // The count fields have 16 bits, so at most 65535 entries can be numbered and the rest share
    // one name. With 65537 names, 2 are named and 65535 numbered; up to 131070 fit in this way.
    const int named = std::max(names - MostOfAKind, 0);
    const int numbered = names - named;

    // The new directory of names goes after the section's data, the one name
    // string after it.
    const qsizetype directory = out.size() - layout.resourceStart;
    const qsizetype name = directory + 16 + 8 * qsizetype{names};
    // The last 10 bytes hold the name: a 2-byte length and four 2-byte letters.
    QByteArray tail(16 + 8 * qsizetype{names} + 10, '\0');
    put16(tail, 12, static_cast<std::uint32_t>(named));
    put16(tail, 14, static_cast<std::uint32_t>(numbered));
    for (int i = 0; i < names; ++i) {
        const qsizetype entry = 16 + 8 * qsizetype{i};
        // The named entries come first, and the ids of the others start again at 1.
        put32(tail, entry,
              i < named ? 0x80000000u | static_cast<std::uint32_t>(name)
                        : static_cast<std::uint32_t>(i - named + 1));
        put32(tail, entry + 4, language);
    }
    const QString text = QStringLiteral("ICON");
    put16(tail, name - directory, static_cast<std::uint32_t>(text.size()));
    for (qsizetype c = 0; c < text.size(); ++c)
        put16(tail, name - directory + 2 + 2 * c, text.at(c).unicode());
    out.append(tail);
    out.append(QByteArray(alignUp(out.size(), 0x200) - out.size(), '\0'));
    // The root entry of the groups now leads to the new directory; the old one stays in the file
    // but is no longer reached.
    put32(out, layout.groupTypeEntry + 4, 0x80000000u | static_cast<std::uint32_t>(directory));

    // The resource section, the last of the file, now runs to its end.
    const qsizetype optional = 0x80 + 24;
    const qsizetype resourceHeader = optional + (options.pe64 ? 240 : 224) + 40;
    const std::uint32_t rawSize = static_cast<std::uint32_t>(out.size() - layout.resourceStart);
    put32(out, resourceHeader + 8, rawSize);
    put32(out, resourceHeader + 16, rawSize);
    const qsizetype directories = optional + (options.pe64 ? 112 : 96);
    put32(out, directories + 20, rawSize);
    const std::uint32_t address = at32(resourceHeader + 12);
    // The image must reach to the end of the longer section, rounded up to the section alignment.
    put32(out, optional + 56, static_cast<std::uint32_t>(alignUp(address + rawSize, 0x1000)));
    return out;
}

// Builds a 16-bit library: a 64-byte DOS header, a 64-byte NE header, the tables and then the icon
// data. Groups are identified by number here, as iconResources is asked for no names.
QByteArray neFile(const QList<IconGroup> &groups, NeLayout *layout)
{
    constexpr qsizetype NeHeader = 0x40;
    // Resource offsets and lengths are stored in units of 1 << 4 = 16 bytes. The fields have 16
    // bits, so the data must start below 1 MiB.
    constexpr int Shift = 4;
    const QList<ResourceType> types = iconResources(groups, 0);

    // The tables that follow the 64-byte header, offsets from the header.
    QByteArray tables;
    const qsizetype resourceTable = 0x40;
    append16(tables, Shift);
    qsizetype dataOffset = 0; // filled in once the tables' length is known
    QList<qsizetype> nameInfos;
    for (const ResourceType &type : types) {
        // The high bit marks a type or resource given by number and not by the offset of a name.
        append16(tables, 0x8000 | type.id);
        append16(tables, static_cast<std::uint32_t>(type.resources.size()));
        append32(tables, 0);
        for (const Resource &resource : type.resources) {
            // Remembers where this record lies in tables, so that its offset and length can be
            // filled in later.
            nameInfos.append(tables.size());
            append32(tables, 0);      // offset and length, below
            append16(tables, 0x1C30); // movable, pure, discardable
            append16(tables, 0x8000 | resource.id);
            append32(tables, 0);
        }
    }
    // A type of 0 ends the list of types.
    append16(tables, 0);
    tables.append('\0'); // no resource names
    const qsizetype residentNames = resourceTable + tables.size();
    const QByteArray module("ICONS");
    tables.append(static_cast<char>(module.size()));
    tables.append(module);
    append16(tables, 0);
    tables.append('\0');
    const qsizetype moduleReferences = resourceTable + tables.size();
    // No modules are referenced, so that table is empty and the imported names start at the same
    // offset.
    const qsizetype importedNames = moduleReferences;
    tables.append('\0');
    const qsizetype entryTable = resourceTable + tables.size();
    tables.append('\0');
    tables.append('\0');
    // This offset counts from the start of the file, unlike the other table offsets, which count
    // from the NE header.
    const qsizetype nonResident = NeHeader + resourceTable + tables.size();
    const QByteArray description("Icon library");
    tables.append(static_cast<char>(description.size()));
    tables.append(description);
    append16(tables, 0);
    tables.append('\0');

    QByteArray out(NeHeader + resourceTable, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    put16(out, 0x18, 0x40);
    put32(out, 0x3C, NeHeader);
    out[NeHeader] = 'N';
    out[NeHeader + 1] = 'E';
    out[NeHeader + 2] = 5;
    put16(out, NeHeader + 0x04, static_cast<std::uint32_t>(entryTable));
    put16(out, NeHeader + 0x06, 2);
    put16(out, NeHeader + 0x0C, 0x8000); // a library
    // Besides the text, the table has a length byte, a 2-byte ordinal and an end byte, so it takes
    // 12 + 4 = 16 bytes.
    put16(out, NeHeader + 0x20, static_cast<std::uint32_t>(description.size() + 4));
    put16(out, NeHeader + 0x22, resourceTable); // no segments
    put16(out, NeHeader + 0x24, resourceTable);
    put16(out, NeHeader + 0x26, static_cast<std::uint32_t>(residentNames));
    put16(out, NeHeader + 0x28, static_cast<std::uint32_t>(moduleReferences));
    put16(out, NeHeader + 0x2A, static_cast<std::uint32_t>(importedNames));
    put32(out, NeHeader + 0x2C, static_cast<std::uint32_t>(nonResident));
    put16(out, NeHeader + 0x32, Shift);
    out[NeHeader + 0x36] = 2; // Windows
    put16(out, NeHeader + 0x3E, 0x030A);

    dataOffset = alignUp(out.size() + tables.size(), 1 << Shift);
    QByteArray data;
    int info = 0;
    for (const ResourceType &type : types) {
        for (const Resource &resource : type.resources) {
            const qsizetype at = dataOffset + data.size();
            // Padding to whole units keeps the next start a multiple of 16, so the shifts below
            // lose nothing: 20 bytes take up 32 and are stored as length 2.
            const qsizetype length = alignUp(resource.data.size(), 1 << Shift);
            put16(tables, nameInfos[info], static_cast<std::uint32_t>(at >> Shift));
            put16(tables, nameInfos[info] + 2, static_cast<std::uint32_t>(length >> Shift));
            // The records are filled in by the same nested loops that listed them, so info stays
            // in step with nameInfos.
            ++info;
            data.append(resource.data);
            data.append(QByteArray(length - resource.data.size(), '\0'));
        }
    }
    // The tables are copied here, so their offsets and lengths must be filled in before this
    // point.
    out.append(tables);
    // Pads up to dataOffset, from which the stored offsets were worked out.
    out.append(QByteArray(dataOffset - out.size(), '\0'));
    out.append(data);
    if (layout) {
        layout->header = NeHeader;
        layout->resourceTable = NeHeader + resourceTable;
    }
    return out;
}

} // namespace testing
