/*
 * Checks a PNG held in memory and builds from it a smaller PNG for the decoder. checkIconPng reads
 * the header chunk, then walks the file with readChunk and takeChunk, which sort chunks into a
 * Walk; imageDataError inflates the collected image data as a trial, and joined copies the kept
 * chunks out. A Chunk holds offsets rather than bytes, so the reader's bytes must stay in place
 * until joined has run. The steps between them report through a QString, where empty means
 * success, and the first error ends the check.
 */
#include "formats/iconpng.h"

#include "formats/imagelimits.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <vector>

namespace formats {

namespace {

constexpr std::array<unsigned char, 8> Signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::int64_t SignatureSize = 8;
// Length, type and CRC around a chunk's data.
constexpr std::int64_t ChunkOverhead = 12;
constexpr std::int64_t HeaderLength = 13;
constexpr std::uint32_t MaxChunkLength = 0x7FFFFFFF;
constexpr int IndexedColour = 3;

// A chunk type's four letters as one big-endian number.
constexpr std::uint32_t typeCode(const char (&name)[5])
{
    // The first letter lands in the top byte, matching what u32be reads from the file, so types
    // compare as plain numbers: "IHDR" becomes 0x49484452.
    return std::uint32_t{static_cast<unsigned char>(name[0])} << 24 |
           std::uint32_t{static_cast<unsigned char>(name[1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(name[2])} << 8 |
           std::uint32_t{static_cast<unsigned char>(name[3])};
}

constexpr std::uint32_t Ihdr = typeCode("IHDR");
constexpr std::uint32_t Plte = typeCode("PLTE");
constexpr std::uint32_t Trns = typeCode("tRNS");
constexpr std::uint32_t Idat = typeCode("IDAT");
constexpr std::uint32_t Iend = typeCode("IEND");

struct Chunk {
    std::int64_t offset = 0; // of its length field
    std::uint32_t length = 0;
    std::uint32_t type = 0;
    // The sum is made in 64 bits, so a length near 2^31 cannot wrap it. An IHDR at offset 8 with
    // 13 bytes of data ends at 8 + 12 + 13 = 33, where the next chunk starts.
    std::int64_t end() const { return offset + ChunkOverhead + length; }
};

struct Header {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    int bitsPerPixel = 0;
    bool interlaced = false;
};

IconPng failure(const QString &message)
{
    IconPng png;
    png.error = message;
    return png;
}

bool isLetter(unsigned c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isTypeCode(std::uint32_t type)
{
    return isLetter(type >> 24) && isLetter((type >> 16) & 0xFF) && isLetter((type >> 8) & 0xFF) &&
           isLetter(type & 0xFF);
}

QString typeName(std::uint32_t type)
{
    const char name[] = {static_cast<char>(type >> 24), static_cast<char>((type >> 16) & 0xFF),
                         static_cast<char>((type >> 8) & 0xFF), static_cast<char>(type & 0xFF)};
    // The array has no terminating zero, so the length must be passed.
    return QString::fromLatin1(name, 4);
}

// An upper-case first letter marks a chunk the image cannot be read without.
bool isCritical(std::uint32_t type)
{
    return (type >> 24) >= 'A' && (type >> 24) <= 'Z';
}

// The chunk at offset, or the reason it cannot be read.
QString readChunk(const ByteReader &bytes, std::int64_t offset, Chunk &chunk)
{
    const std::optional<std::uint32_t> length = bytes.u32be(offset);
    const std::optional<std::uint32_t> type = bytes.u32be(offset + 4);
    if (!length || !type)
        return QStringLiteral("Icon PNG ends inside a chunk header");
    // Tested before the type is turned into text, so the messages below quote nothing but letters.
    if (!isTypeCode(*type))
        return QStringLiteral("Icon PNG has a damaged chunk type");
    const QString name = typeName(*type);
    if (*length > MaxChunkLength)
        return QStringLiteral("Icon PNG chunk %1 claims %2 bytes").arg(name).arg(*length);
    // The test covers the data and the 12 bytes around it, which lets later code use the chunk's
    // data without checking again. With 100 bytes in the file and a chunk at 33, 100 - 33 - 12 =
    // 55 data bytes are left and a claim of 56 fails. The count in the message stops at 0 when not
    // even the 12 bytes fit.
    if (!bytes.contains(offset, ChunkOverhead + *length))
        return QStringLiteral("Icon PNG chunk %1 claims %2 bytes, %3 are left")
            .arg(name)
            .arg(*length)
            .arg(std::max<std::int64_t>(0, bytes.size() - offset - ChunkOverhead));
    // Assigned only on success; after an error the caller's chunk still describes the previous
    // one.
    chunk = {offset, *length, *type};
    return {};
}

// Channels of each colour type times the bit depths it allows; 0 for a pair
// the format does not have.
int bitsPerPixel(int colourType, int bitDepth)
{
    const auto depthIn = [bitDepth](std::initializer_list<int> depths) {
        return std::find(depths.begin(), depths.end(), bitDepth) != depths.end();
    };
    switch (colourType) {
    case 0: // grey
        return depthIn({1, 2, 4, 8, 16}) ? bitDepth : 0;
    case 2: // red, green, blue
        return depthIn({8, 16}) ? 3 * bitDepth : 0;
    case IndexedColour:
        return depthIn({1, 2, 4, 8}) ? bitDepth : 0;
    case 4: // grey and alpha
        return depthIn({8, 16}) ? 2 * bitDepth : 0;
    case 6: // red, green, blue and alpha
        return depthIn({8, 16}) ? 4 * bitDepth : 0;
    default:
        return 0;
    }
}

QString readHeader(const ByteReader &bytes, const Chunk &chunk, Header &header)
{
    if (chunk.type != Ihdr)
        return QStringLiteral("Icon PNG has no header");
    if (chunk.length != HeaderLength)
        return QStringLiteral("Icon PNG header is %1 bytes long").arg(chunk.length);
    // The data starts 8 bytes in, after the length and type. readChunk has found the whole chunk
    // present and its length is 13 by now, so these reads stay inside it.
    ByteCursor field(bytes, chunk.offset + 8);
    header.width = field.u32be();
    header.height = field.u32be();
    header.bitDepth = field.u8();
    header.colourType = field.u8();
    const int compression = field.u8();
    const int filter = field.u8();
    const int interlace = field.u8();
    const QString sizeError = imageSizeError(header.width, header.height);
    if (!sizeError.isEmpty())
        return sizeError;
    // This also keeps the size arithmetic that follows small: 256 x 256 at 64 bits without
    // interlacing comes to 256 * (1 + 2048) = 524544 bytes.
    if (header.width > MaxIconPngSide || header.height > MaxIconPngSide)
        return QStringLiteral("Icon PNG too large: %1 x %2").arg(header.width).arg(header.height);
    header.bitsPerPixel = bitsPerPixel(header.colourType, header.bitDepth);
    if (header.bitsPerPixel == 0)
        return QStringLiteral("Icon PNG has colour type %1 at %2 bits")
            .arg(header.colourType)
            .arg(header.bitDepth);
    if (compression != 0 || filter != 0 || interlace > 1)
        return QStringLiteral("Icon PNG has an unknown compression, filter or interlace method");
    header.interlaced = interlace == 1;
    return {};
}

// Inflates the IDAT chunks' stream into a small scratch buffer, counting what
// comes out and stopping as soon as it passes the limit: the decoder then
// never works on more than the rows and as much again. A decoder shows an
// image whose stream runs on past its rows, so some excess is allowed.
QString imageDataError(const ByteReader &bytes, const std::vector<Chunk> &idat,
                       const Header &header)
{
    const std::int64_t expected =
        pngImageDataSize(header.width, header.height, header.bitsPerPixel, header.interlaced);
    // Zeroed fields tell zlib to use its own allocator and that there is no input yet. Once
    // inflateInit succeeds, every path must reach inflateEnd, so the loops below leave by break
    // and not by return.
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return QStringLiteral("Not enough memory to check the icon PNG");
    std::array<unsigned char, 16384> scratch;
    // A 32 x 32 image at 32 bits expects 32 * (1 + 128) = 4128 bytes and may give up to 8256. The
    // count is tested between calls, so it can pass the limit by at most one scratch buffer.
    const std::int64_t limit = 2 * expected;
    std::int64_t produced = 0;
    int status = Z_OK;
    bool outputFull = false; // zlib may hold more output without more input
    for (const Chunk &chunk : idat) {
        // The IDAT chunks are pieces of one zlib stream, so the same z_stream carries on from
        // chunk to chunk and only its input changes. The cast is there because next_in is not
        // const by default; inflate does not write to its input.
        stream.next_in = const_cast<Bytef *>(bytes.data() + chunk.offset + 8);
        stream.avail_in = chunk.length;
        while (status == Z_OK && produced <= limit && (stream.avail_in > 0 || outputFull)) {
            stream.next_out = scratch.data();
            stream.avail_out = scratch.size();
            status = inflate(&stream, Z_NO_FLUSH);
            produced += static_cast<std::int64_t>(scratch.size() - stream.avail_out);
            outputFull = stream.avail_out == 0;
            // Z_BUF_ERROR means no progress was possible, not that the data is bad. It comes up
            // when the previous call used the last input and filled the buffer exactly: the extra
            // call then finds nothing left to give. Without the reset to Z_OK, the test after the
            // loop would stop before the next chunk.
            if (status == Z_BUF_ERROR) { // nothing more without input: the next chunk's
                status = Z_OK;
                break;
            }
        }
        // The end of the stream stops the loop too, so IDAT chunks after it are not inflated.
        if (status != Z_OK || produced > limit)
            break;
    }
    inflateEnd(&stream);
    if (produced > limit)
        return QStringLiteral("Icon PNG image data inflates to more than its %1 x %2 pixels")
            .arg(header.width)
            .arg(header.height);
    // Z_OK here means the input ran out before the stream's end. That is not an error by itself;
    // the next test decides whether enough came out.
    if (status != Z_OK && status != Z_STREAM_END)
        return QStringLiteral("Icon PNG image data is damaged");
    if (produced < expected)
        return QStringLiteral("Icon PNG image data is cut short");
    return {};
}

// Where the chunks after IHDR stand: the palette and transparency must come
// before the image data, the image data in one run, IEND last.
struct Walk {
    // In file order, starting with IHDR; the IDAT chunks are in this list and in idat as well.
    std::vector<Chunk> kept;
    std::vector<Chunk> idat;
    bool palette = false;
    bool transparency = false;
    bool idatEnded = false;
    bool ended = false;
};

// Sorts one chunk after IHDR into the walk or gives the reason to refuse the file. A chunk that
// passes through without being added to kept is dropped from the decoder's copy without an error.
QString takeChunk(const Chunk &chunk, Walk &walk)
{
    const bool inIdatRun = !walk.idat.empty() && !walk.idatEnded;
    if (chunk.type == Idat) {
        if (walk.idatEnded)
            return QStringLiteral("Icon PNG image data is split by other chunks");
        walk.idat.push_back(chunk);
        walk.kept.push_back(chunk);
        return {};
    }
    // Any other chunk closes the run, even one that is dropped, so an IDAT found later is refused
    // as split.
    if (inIdatRun)
        walk.idatEnded = true;
    if (chunk.type == Iend) {
        walk.kept.push_back(chunk);
        walk.ended = true;
    } else if (chunk.type == Ihdr) {
        // checkIconPng takes the first IHDR itself, so one that arrives here is always a second.
        return QStringLiteral("Icon PNG has two headers");
    } else if (chunk.type == Plte && walk.idat.empty()) {
        if (walk.palette)
            return QStringLiteral("Icon PNG has two palettes");
        // A palette is 1 to 256 entries of 3 bytes: 768 bytes pass, while 0, 10 and 771 fail.
        if (chunk.length == 0 || chunk.length > 3 * 256 || chunk.length % 3 != 0)
            return QStringLiteral("Icon PNG palette is %1 bytes long").arg(chunk.length);
        walk.palette = true;
        walk.kept.push_back(chunk);
    } else if (chunk.type == Trns && walk.idat.empty() && !walk.transparency) {
        walk.transparency = true;
        // PLTE is exempt because one that follows the image data also gets this far, and it is
        // dropped instead of being reported as unknown.
        walk.kept.push_back(chunk);
    } else if (isCritical(chunk.type) && chunk.type != Plte) {
        return QStringLiteral("Icon PNG has an unknown critical chunk %1")
            .arg(typeName(chunk.type));
    }
    return {};
}

QByteArray joined(const ByteReader &bytes, const std::vector<Chunk> &chunks)
{
    // Adding up the sizes first lets the output be reserved once. Each chunk is copied whole, with
    // its length, type and stored CRC, so nothing has to be computed anew.
    std::int64_t size = SignatureSize;
    for (const Chunk &chunk : chunks)
        size += chunk.end() - chunk.offset;
    QByteArray out;
    out.reserve(size);
    out.append(reinterpret_cast<const char *>(Signature.data()), SignatureSize);
    for (const Chunk &chunk : chunks)
        out.append(reinterpret_cast<const char *>(bytes.data() + chunk.offset),
                   chunk.end() - chunk.offset);
    return out;
}

} // namespace

std::int64_t pngImageDataSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                              bool interlaced)
{
    // Pixels are packed and each row is rounded up to whole bytes: 10 columns at 1 bit take 1 + 17
    // / 8 = 3 bytes. An empty pass has no rows and so no filter bytes, hence the separate case for
    // 0.
    const auto rows = [bitsPerPixel](std::int64_t columns, std::int64_t count) {
        return columns == 0 || count == 0 ? 0 : count * (1 + (columns * bitsPerPixel + 7) / 8);
    };
    if (!interlaced)
        return rows(width, height);
    // The seven passes of Adam7: where each starts and how far it steps.
    constexpr std::array<int, 7> startX = {0, 4, 0, 2, 0, 1, 0};
    constexpr std::array<int, 7> stepX = {8, 8, 4, 4, 2, 2, 1};
    constexpr std::array<int, 7> startY = {0, 0, 4, 0, 2, 0, 1};
    constexpr std::array<int, 7> stepY = {8, 8, 8, 4, 4, 2, 2};
    std::int64_t total = 0;
    for (std::size_t pass = 0; pass < 7; ++pass) {
        // Rounding up counts a last, partial step, and a pass that starts beyond the edge has no
        // columns: in the second pass a width of 5 gives (5 - 4 + 7) / 8 = 1 and a width of 4
        // gives 0. An 8 x 8 image at 8 bits totals 79 bytes over its 15 pass rows, against 72 when
        // not interlaced.
        const std::int64_t columns =
            width > startX[pass] ? (width - startX[pass] + stepX[pass] - 1) / stepX[pass] : 0;
        const std::int64_t count =
            height > startY[pass] ? (height - startY[pass] + stepY[pass] - 1) / stepY[pass] : 0;
        total += rows(columns, count);
    }
    return total;
}

IconPng checkIconPng(const ByteReader &bytes)
{
    const std::optional<const unsigned char *> head = bytes.span(0, SignatureSize);
    if (!head || !std::equal(Signature.begin(), Signature.end(), *head))
        return failure(QStringLiteral("Icon PNG has no signature"));
    Chunk chunk;
    QString error = readChunk(bytes, SignatureSize, chunk);
    if (!error.isEmpty())
        return failure(error);
    Header header;
    error = readHeader(bytes, chunk, header);
    if (!error.isEmpty())
        return failure(error);

    Walk walk;
    // IHDR goes in before the walk so that it comes first in the joined copy.
    walk.kept.push_back(chunk);
    while (!walk.ended) {
        // Taken before readChunk overwrites chunk. Each step moves on by at least 12 bytes, so the
        // walk ends at IEND, at an error or at the end of the bytes.
        const std::int64_t next = chunk.end();
        if (next >= bytes.size())
            return failure(QStringLiteral("Icon PNG has no end chunk"));
        error = readChunk(bytes, next, chunk);
        if (error.isEmpty())
            error = takeChunk(chunk, walk);
        if (!error.isEmpty())
            return failure(error);
    }
    if (walk.idat.empty())
        return failure(QStringLiteral("Icon PNG has no image data"));
    // Can only be decided after the walk. It also refuses an indexed image whose palette came
    // after the image data, since takeChunk does not record that one.
    if (header.colourType == IndexedColour && !walk.palette)
        return failure(QStringLiteral("Icon PNG has no palette"));
    // The trial inflation is the costliest check and runs last, on a file whose chunks and header
    // have already passed.
    error = imageDataError(bytes, walk.idat, header);
    if (!error.isEmpty())
        return failure(error);

    IconPng png;
    // decodePng compares these sides with those of the decoded image and refuses a mismatch.
    png.width = header.width;
    png.height = header.height;
    png.decodable = joined(bytes, walk.kept);
    return png;
}

} // namespace formats
