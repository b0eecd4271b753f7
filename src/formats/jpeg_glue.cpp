// C-style code only: plain structs, malloc and free, no destructors, so that a
// longjmp out of libjpeg skips nothing that needs cleaning up.
#include "formats/jpeg_glue.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first
#include <cstdlib>
#include <cstring>
#include <utility>

#include <jpeglib.h>
// The message codes, for telling a data fault from a harmless warning.
#include <jerror.h>

namespace formats::jpegglue {
namespace {

static_assert(MessageSize == JMSG_LENGTH_MAX);

// The image's 32-bit words (0xFFRRGGBB) as libjpeg-turbo names their bytes in
// memory, so that rows go to and from the library without a copy; JCS_UNKNOWN
// where the library has no such colour space.
#if defined(JCS_ALPHA_EXTENSIONS) && defined(__BYTE_ORDER__) &&                                    \
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr J_COLOR_SPACE JpegRgb32Space = JCS_EXT_BGRA;
constexpr J_COLOR_SPACE JpegRgb32InSpace = JCS_EXT_BGRX;
#elif defined(JCS_ALPHA_EXTENSIONS) && defined(__BYTE_ORDER__) &&                                  \
    __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
constexpr J_COLOR_SPACE JpegRgb32Space = JCS_EXT_ARGB;
constexpr J_COLOR_SPACE JpegRgb32InSpace = JCS_EXT_XRGB;
#else
constexpr J_COLOR_SPACE JpegRgb32Space = JCS_UNKNOWN;
constexpr J_COLOR_SPACE JpegRgb32InSpace = JCS_UNKNOWN;
#endif
constexpr bool DirectRgb32 = JpegRgb32Space != JCS_UNKNOWN;

struct ErrorManager {
    jpeg_error_mgr pub; // first, so that cinfo->err points at the whole struct
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    char warning[JMSG_LENGTH_MAX];
    bool refuseDataFaults; // a damaged or cut short file is an error, not a warning
};

ErrorManager *errorManagerOf(j_common_ptr cinfo)
{
    return reinterpret_cast<ErrorManager *>(cinfo->err);
}

void exitWithError(j_common_ptr cinfo)
{
    ErrorManager *err = errorManagerOf(cinfo);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// The warnings after which rows are missing or wrong: the data end early, or
// the entropy-coded data cannot be read. Others (extra bytes before a marker,
// a bad ICC or Adobe marker, an unknown JFIF revision) leave the pixels whole.
bool isDataFault(int code)
{
    switch (code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
    case JWRN_MUST_RESYNC:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_BOGUS_PROGRESSION:
        return true;
    default:
        return false;
    }
}

// Keeps the first warning (traces, level 0 and up, are never asked for), or
// ends the decoding as an error exit does when the warning is a data fault
// the caller refuses.
void emitMessage(j_common_ptr cinfo, int level)
{
    if (level >= 0)
        return;
    ErrorManager *err = errorManagerOf(cinfo);
    ++cinfo->err->num_warnings;
    if (err->refuseDataFaults && isDataFault(cinfo->err->msg_code))
        exitWithError(cinfo);
    if (err->warning[0] == '\0')
        (*cinfo->err->format_message)(cinfo, err->warning);
}

void installErrorManager(ErrorManager *err)
{
    jpeg_std_error(&err->pub);
    err->pub.error_exit = exitWithError;
    err->pub.emit_message = emitMessage;
}

unsigned char scaled(unsigned a, unsigned b)
{
    return static_cast<unsigned char>((a * b + 127) / 255);
}

std::uint32_t rgb32(unsigned r, unsigned g, unsigned b)
{
    return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// CMYK from Adobe applications is stored inverted: 255 means no ink.
std::uint32_t fromCmyk(const JSAMPLE *p, bool inverted)
{
    unsigned c = p[0], m = p[1], y = p[2], k = p[3];
    if (!inverted) {
        c = 255 - c;
        m = 255 - m;
        y = 255 - y;
        k = 255 - k;
    }
    return rgb32(scaled(c, k), scaled(m, k), scaled(y, k));
}

void convertRow(const JSAMPLE *src, J_COLOR_SPACE space, bool inverted, std::uint32_t *dst,
                JDIMENSION width)
{
    for (std::size_t x = 0; x < width; ++x) {
        if (space == JCS_GRAYSCALE)
            dst[x] = rgb32(src[x], src[x], src[x]);
        else if (space == JCS_CMYK)
            dst[x] = fromCmyk(src + 4 * x, inverted);
        else
            dst[x] = rgb32(src[3 * x], src[3 * x + 1], src[3 * x + 2]);
    }
}

} // namespace

struct Decoder {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
};

Decoder *createDecoder()
{
    // volatile: read again after a longjmp back to the setjmp below.
    Decoder *volatile d = static_cast<Decoder *>(std::calloc(1, sizeof(Decoder)));
    if (d == nullptr)
        return nullptr;
    installErrorManager(&d->err);
    d->cinfo.err = &d->err.pub;
    if (setjmp(d->err.jump)) {
        destroyDecoder(d);
        return nullptr;
    }
    jpeg_create_decompress(&d->cinfo);
    return d;
}

void destroyDecoder(Decoder *decoder)
{
    if (decoder == nullptr)
        return;
    jpeg_destroy_decompress(&decoder->cinfo); // a no-op on the zeroed struct of a failed create
    std::free(decoder);
}

const char *errorText(const Decoder *decoder)
{
    return decoder->err.message;
}

const char *warningText(const Decoder *decoder)
{
    return decoder->err.warning;
}

void refuseDataFaults(Decoder *decoder, bool refuse)
{
    decoder->err.refuseDataFaults = refuse;
}

namespace {

void takeHeader(const Decoder *decoder, HeaderInfo *info)
{
    info->width = decoder->cinfo.image_width;
    info->height = decoder->cinfo.image_height;
    info->components = decoder->cinfo.num_components;
}

} // namespace

bool readHeader(Decoder *decoder, const unsigned char *data, std::size_t size, HeaderInfo *info)
{
    if (setjmp(decoder->err.jump))
        return false;
    jpeg_mem_src(&decoder->cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&decoder->cinfo, TRUE);
    takeHeader(decoder, info);
    return true;
}

namespace {

// A file read as it is decoded, in large pieces: the library's own file
// source takes 4 KiB at a time, and the Huffman decoder falls back to its slow
// path for the last 512 bytes of every piece. As the memory source does, it
// refuses a file with no bytes and ends one cut short with a warning and an
// end marker of its own, so that the two decode alike.
constexpr std::size_t FilePieceSize = std::size_t{64} << 10;

struct FileSource {
    jpeg_source_mgr pub; // first, so that cinfo->src points at the whole struct
    std::FILE *file;
    JOCTET *piece;
    bool atStart;
};

FileSource *fileSourceOf(j_decompress_ptr cinfo)
{
    return reinterpret_cast<FileSource *>(cinfo->src);
}

void startFileSource(j_decompress_ptr cinfo)
{
    fileSourceOf(cinfo)->atStart = true;
}

boolean fillFromFile(j_decompress_ptr cinfo)
{
    FileSource *source = fileSourceOf(cinfo);
    std::size_t got = std::fread(source->piece, 1, FilePieceSize, source->file);
    if (got == 0) {
        if (source->atStart)
            ERREXIT(cinfo, JERR_INPUT_EMPTY);
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->piece[0] = 0xFF;
        source->piece[1] = JPEG_EOI;
        got = 2;
    }
    source->pub.next_input_byte = source->piece;
    source->pub.bytes_in_buffer = got;
    source->atStart = false;
    return TRUE;
}

// A marker's length is at most 65535, so skipping past the end of the file
// refills with the 2-byte end marker a bounded number of times.
void skipInFile(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    FileSource *source = fileSourceOf(cinfo);
    while (static_cast<std::size_t>(count) > source->pub.bytes_in_buffer) {
        count -= static_cast<long>(source->pub.bytes_in_buffer);
        fillFromFile(cinfo);
    }
    source->pub.next_input_byte += count;
    source->pub.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void endFileSource(j_decompress_ptr)
{
}

void useFileSource(j_decompress_ptr cinfo, std::FILE *file)
{
    const auto common = reinterpret_cast<j_common_ptr>(cinfo);
    auto *source = static_cast<FileSource *>(
        (*cinfo->mem->alloc_small)(common, JPOOL_PERMANENT, sizeof(FileSource)));
    source->piece =
        static_cast<JOCTET *>((*cinfo->mem->alloc_large)(common, JPOOL_PERMANENT, FilePieceSize));
    source->file = file;
    source->atStart = true;
    source->pub.init_source = startFileSource;
    source->pub.fill_input_buffer = fillFromFile;
    source->pub.skip_input_data = skipInFile;
    source->pub.resync_to_restart = jpeg_resync_to_restart;
    source->pub.term_source = endFileSource;
    source->pub.bytes_in_buffer = 0;
    source->pub.next_input_byte = nullptr;
    cinfo->src = &source->pub;
}

} // namespace

bool readHeaderFromFile(Decoder *decoder, std::FILE *file, HeaderInfo *info)
{
    if (setjmp(decoder->err.jump))
        return false;
    useFileSource(&decoder->cinfo, file);
    jpeg_read_header(&decoder->cinfo, TRUE);
    takeHeader(decoder, info);
    return true;
}

namespace {

// The colour space libjpeg-turbo writes blue, green, red bytes in; JCS_RGB,
// swapped in place, where the library has none.
#ifdef JCS_EXTENSIONS
constexpr J_COLOR_SPACE JpegBgr24Space = JCS_EXT_BGR;
#else
constexpr J_COLOR_SPACE JpegBgr24Space = JCS_RGB;
#endif

// Grey and CMYK come out as the file stores them and are turned into colour
// here; every other colour space in the layout the caller's rows want.
void chooseOutput(j_decompress_ptr cinfo, unsigned scaleDenom, J_COLOR_SPACE colourSpace)
{
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
        cinfo->out_color_space = JCS_GRAYSCALE;
        break;
    case JCS_CMYK:
    case JCS_YCCK:
        cinfo->out_color_space = JCS_CMYK;
        break;
    default:
        cinfo->out_color_space = colourSpace;
        break;
    }
    cinfo->scale_num = 1;
    cinfo->scale_denom = scaleDenom;
}

void decodeRowsInPlace(j_decompress_ptr cinfo, unsigned char *pixels, std::size_t stride)
{
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = pixels + cinfo->output_scanline * stride;
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return; // cannot happen with a memory source, which never suspends
    }
    jpeg_finish_decompress(cinfo);
}

void decodeRows(j_decompress_ptr cinfo, unsigned char *pixels, std::size_t stride)
{
    if (cinfo->out_color_space == JpegRgb32Space) {
        decodeRowsInPlace(cinfo, pixels, stride);
        return;
    }
    const JDIMENSION rowBytes =
        cinfo->output_width * static_cast<JDIMENSION>(cinfo->output_components);
    JSAMPARRAY row = (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo), JPOOL_IMAGE,
                                                 rowBytes, 1);
    const bool inverted = cinfo->saw_Adobe_marker != 0;
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION y = cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, row, 1) != 1)
            return; // cannot happen with a memory source, which never suspends
        auto *dst = reinterpret_cast<std::uint32_t *>(pixels + y * stride);
        convertRow(row[0], cinfo->out_color_space, inverted, dst, cinfo->output_width);
    }
    jpeg_finish_decompress(cinfo);
}

// Rows of blue, green, red bytes straight from the library where it can give
// them; grey is spread over the three bytes in place (from the right, so no
// sample is overwritten before it is read) and CMYK goes through one row.
void decodeRowsBgr24(j_decompress_ptr cinfo, unsigned char *topRow, std::ptrdiff_t rowStep)
{
    const J_COLOR_SPACE space = cinfo->out_color_space;
    const JDIMENSION width = cinfo->output_width;
    JSAMPROW cmyk = space != JCS_CMYK
                        ? nullptr
                        : (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                      JPOOL_IMAGE, width * 4, 1)[0];
    const bool inverted = cinfo->saw_Adobe_marker != 0;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = topRow + static_cast<std::ptrdiff_t>(cinfo->output_scanline) * rowStep;
        JSAMPROW target = space == JCS_CMYK ? cmyk : row;
        if (jpeg_read_scanlines(cinfo, &target, 1) != 1)
            return; // cannot happen with a memory source, which never suspends
        if (space == JCS_GRAYSCALE) {
            for (std::size_t x = width; x-- > 0;)
                row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = row[x];
        } else if (space == JCS_CMYK) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint32_t word = fromCmyk(cmyk + 4 * x, inverted);
                row[3 * x] = static_cast<JSAMPLE>(word & 0xFF);
                row[3 * x + 1] = static_cast<JSAMPLE>((word >> 8) & 0xFF);
                row[3 * x + 2] = static_cast<JSAMPLE>((word >> 16) & 0xFF);
            }
        } else if (space == JCS_RGB) {
            for (std::size_t x = 0; x < width; ++x)
                std::swap(row[3 * x], row[3 * x + 2]);
        }
    }
    jpeg_finish_decompress(cinfo);
}

} // namespace

bool startDecoding(Decoder *decoder, unsigned scaleDenom, unsigned *width, unsigned *height)
{
    if (setjmp(decoder->err.jump))
        return false;
    chooseOutput(&decoder->cinfo, scaleDenom, DirectRgb32 ? JpegRgb32Space : JCS_RGB);
    jpeg_start_decompress(&decoder->cinfo);
    *width = decoder->cinfo.output_width;
    *height = decoder->cinfo.output_height;
    return true;
}

bool readRows(Decoder *decoder, unsigned char *pixels, std::size_t stride)
{
    if (setjmp(decoder->err.jump))
        return false;
    decodeRows(&decoder->cinfo, pixels, stride);
    return true;
}

bool startDecodingBgr24(Decoder *decoder, unsigned *width, unsigned *height)
{
    if (setjmp(decoder->err.jump))
        return false;
    chooseOutput(&decoder->cinfo, 1, JpegBgr24Space);
    jpeg_start_decompress(&decoder->cinfo);
    *width = decoder->cinfo.output_width;
    *height = decoder->cinfo.output_height;
    return true;
}

bool readRowsBgr24(Decoder *decoder, unsigned char *topRow, std::ptrdiff_t rowStep)
{
    if (setjmp(decoder->err.jump))
        return false;
    decodeRowsBgr24(&decoder->cinfo, topRow, rowStep);
    return true;
}

namespace {

struct Encoder {
    jpeg_compress_struct cinfo;
    ErrorManager err;
    unsigned char *out;
    unsigned long outSize;
};

// Where the encoder takes its rows from: the top row and the step to the next
// row down, which is negative for rows stored bottom-up.
enum class RowKind { Rgb32, Bgr24 };
struct RowSource {
    const unsigned char *top;
    std::ptrdiff_t step;
    RowKind kind;
};

// The colour space in which libjpeg-turbo reads the rows as they stand;
// JCS_RGB, through a copy of each row, where the library has none.
J_COLOR_SPACE directSpace(RowKind kind)
{
    if (kind == RowKind::Rgb32)
        return JpegRgb32InSpace != JCS_UNKNOWN ? JpegRgb32InSpace : JCS_RGB;
#ifdef JCS_EXTENSIONS
    return JCS_EXT_BGR;
#else
    return JCS_RGB;
#endif
}

void copyAsRgb(RowKind kind, const unsigned char *src, JSAMPROW dst, JDIMENSION width)
{
    for (std::size_t x = 0; x < width; ++x) {
        if (kind == RowKind::Bgr24) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        } else {
            std::uint32_t word;
            std::memcpy(&word, src + 4 * x, sizeof word);
            dst[3 * x] = static_cast<JSAMPLE>((word >> 16) & 0xFF);
            dst[3 * x + 1] = static_cast<JSAMPLE>((word >> 8) & 0xFF);
            dst[3 * x + 2] = static_cast<JSAMPLE>(word & 0xFF);
        }
    }
}

void encodeRows(j_compress_ptr cinfo, const RowSource &source)
{
    const bool direct = cinfo->in_color_space != JCS_RGB;
    const JDIMENSION width = cinfo->image_width;
    JSAMPROW copy = direct ? nullptr
                           : (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                         JPOOL_IMAGE, width * 3, 1)[0];
    while (cinfo->next_scanline < cinfo->image_height) {
        const unsigned char *line =
            source.top + static_cast<std::ptrdiff_t>(cinfo->next_scanline) * source.step;
        // The library only reads the rows it is given.
        JSAMPROW row = direct ? const_cast<JSAMPROW>(line) : copy;
        if (!direct)
            copyAsRgb(source.kind, line, copy, width);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
}

bool runEncoder(Encoder *e, const RowSource &source, unsigned width, unsigned height, int quality)
{
    if (setjmp(e->err.jump))
        return false;
    jpeg_create_compress(&e->cinfo);
    jpeg_mem_dest(&e->cinfo, &e->out, &e->outSize);
    e->cinfo.image_width = width;
    e->cinfo.image_height = height;
    e->cinfo.in_color_space = directSpace(source.kind);
    const bool words = source.kind == RowKind::Rgb32 && e->cinfo.in_color_space != JCS_RGB;
    e->cinfo.input_components = words ? 4 : 3;
    jpeg_set_defaults(&e->cinfo);
    jpeg_set_quality(&e->cinfo, quality, TRUE);
    jpeg_start_compress(&e->cinfo, TRUE);
    encodeRows(&e->cinfo, source);
    jpeg_finish_compress(&e->cinfo);
    return true;
}

bool encode(const RowSource &source, unsigned width, unsigned height, int quality,
            EncodedJpeg *result)
{
    result->bytes = nullptr;
    result->size = 0;
    result->message[0] = '\0';
    Encoder *e = static_cast<Encoder *>(std::calloc(1, sizeof(Encoder)));
    if (e == nullptr) {
        std::snprintf(result->message, MessageSize, "Out of memory");
        return false;
    }
    installErrorManager(&e->err);
    e->cinfo.err = &e->err.pub;
    const bool ok = runEncoder(e, source, width, height, quality);
    if (ok) {
        result->bytes = e->out;
        result->size = e->outSize;
    } else {
        std::memcpy(result->message, e->err.message, MessageSize);
        std::free(e->out);
    }
    jpeg_destroy_compress(&e->cinfo);
    std::free(e);
    return ok;
}

} // namespace

bool encodeRgb32(const unsigned char *pixels, std::size_t stride, unsigned width, unsigned height,
                 int quality, EncodedJpeg *result)
{
    return encode({pixels, static_cast<std::ptrdiff_t>(stride), RowKind::Rgb32}, width, height,
                  quality, result);
}

bool encodeBgr24(const unsigned char *topRow, std::ptrdiff_t rowStep, unsigned width,
                 unsigned height, int quality, EncodedJpeg *result)
{
    return encode({topRow, rowStep, RowKind::Bgr24}, width, height, quality, result);
}

void freeEncoded(EncodedJpeg *result)
{
    std::free(result->bytes);
    result->bytes = nullptr;
    result->size = 0;
}

} // namespace formats::jpegglue
