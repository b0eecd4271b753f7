/*
 * Wraps the C-style calls of jpegglue in Qt types and owning pointers, for decoding and encoding
 * JPEG data. Each decode makes its own decoder and keeps to one order: read the header, check the
 * size, start decoding, allocate for the size the library reports, read the rows. A failed glue
 * call returns false and leaves its text in the decoder or the encoding result, from where it is
 * copied into the error returned. The public overloads mostly choose a source and a scale and pass
 * them on to infoOf or decodeAtScale.
 */
#include "formats/jpeg.h"

#include "formats/bmp.h"
#include "formats/jpeg_glue.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include <unistd.h>

namespace formats {
namespace {

namespace glue = jpegglue;

// Lets every early return below release the decoder together with libjpeg's own memory.
struct DecoderDeleter {
    void operator()(glue::Decoder *d) const { glue::destroyDecoder(d); }
};
using DecoderPtr = std::unique_ptr<glue::Decoder, DecoderDeleter>;

QString outOfMemory()
{
    return QStringLiteral("Not enough memory to read the JPEG file");
}

// Takes over a successful encoding. The bytes come from malloc, so they are copied into the array
// first and then freed through the glue; the caller's struct is left empty.
BytesResult takeEncoded(glue::EncodedJpeg &encoded)
{
    QByteArray bytes(reinterpret_cast<const char *>(encoded.bytes),
                     static_cast<qsizetype>(encoded.size));
    glue::freeEncoded(&encoded);
    return {bytes, {}};
}

// The text lives inside the decoder, so it is converted to a string of its own before the decoder
// goes.
QString errorOf(const glue::Decoder *d)
{
    return QString::fromLocal8Bit(glue::errorText(d));
}

// A side of 1001 at 1/8 gives (1001 + 7) / 8 = 126, where plain division would give 125.
int reducedSize(int size, int denominator)
{
    return (size + denominator - 1) / denominator; // libjpeg rounds scaled sizes up
}

// Where a decoder reads its header from: bytes in memory, or an open file.
struct JpegSource {
    const uchar *data = nullptr;
    qsizetype size = 0;
    std::FILE *file = nullptr;

    bool readHeader(glue::Decoder *decoder, glue::HeaderInfo *header) const
    {
        return file != nullptr
                   ? glue::readHeaderFromFile(decoder, file, header)
                   : glue::readHeader(decoder, data, static_cast<std::size_t>(size), header);
    }
};

JpegInfo infoOf(const JpegSource &source)
{
    DecoderPtr decoder(glue::createDecoder());
    if (!decoder)
        return {0, 0, 0, outOfMemory()};
    glue::HeaderInfo header{};
    if (!source.readHeader(decoder.get(), &header))
        return {0, 0, 0, errorOf(decoder.get())};
    // libjpeg refuses sides above 65500 itself, so these fit an int.
    return {static_cast<int>(header.width), static_cast<int>(header.height), header.components, {}};
}

// Serves all the decodes to an image. With fullSize set the minimums are ignored; the flag is
// needed because minimums of 0 x 0 would be met by the first reduction tried, 1/8.
ImageResult decodeAtScale(const JpegSource &source, int minWidth, int minHeight, bool fullSize,
                          JpegDataFaults faults)
{
    DecoderPtr decoder(glue::createDecoder());
    if (!decoder)
        return {{}, outOfMemory(), {}};
    glue::HeaderInfo header{};
    if (!source.readHeader(decoder.get(), &header))
        return {{}, errorOf(decoder.get()), {}};
    // Only the pixels: a header cut short fails as readJpegInfo says.
    glue::refuseDataFaults(decoder.get(), faults == JpegDataFaults::Refuse);
    // Tested on the full size, even for a reduced decode, and before any pixel memory is
    // allocated.
    if (const QString e = imageSizeError(header.width, header.height); !e.isEmpty())
        return {{}, e, {}};
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    const int denominator = fullSize ? 1 : jpegScaleDenominator(width, height, minWidth, minHeight);

    unsigned outWidth = 0;
    unsigned outHeight = 0;
    if (!glue::startDecoding(decoder.get(), static_cast<unsigned>(denominator), &outWidth,
                             &outHeight))
        return {{}, errorOf(decoder.get()), {}};
    // Sized from what startDecoding reports, not from the header: a reduced decode yields fewer,
    // rounded-up rows and columns, and readRows fills exactly that many.
    QImage image(static_cast<int>(outWidth), static_cast<int>(outHeight), QImage::Format_RGB32);
    if (image.isNull())
        return {{}, outOfMemory(), {}};
    if (!glue::readRows(decoder.get(), image.bits(),
                        static_cast<std::size_t>(image.bytesPerLine())))
        return {{}, errorOf(decoder.get()), {}};
    // The warning text is empty when the library had nothing to say. Under Refuse a harmless
    // warning can still arrive here, since only data faults end the decode.
    return {image, {}, QString::fromLocal8Bit(glue::warningText(decoder.get()))};
}

} // namespace

JpegInfo readJpegInfo(const uchar *data, qsizetype size)
{
    return infoOf({data, size, nullptr});
}

JpegInfo readJpegInfo(std::FILE *file)
{
    return infoOf({nullptr, 0, file});
}

ImageResult decodeJpeg(const uchar *data, qsizetype size, JpegDataFaults faults)
{
    return decodeAtScale({data, size, nullptr}, 0, 0, true, faults);
}

ImageResult decodeJpeg(const uchar *data, qsizetype size, int minWidth, int minHeight)
{
    return decodeAtScale({data, size, nullptr}, minWidth, minHeight, false,
                         JpegDataFaults::Tolerate);
}

ImageResult decodeJpeg(std::FILE *file, int minWidth, int minHeight)
{
    return decodeAtScale({nullptr, 0, file}, minWidth, minHeight, false, JpegDataFaults::Tolerate);
}

ImageResult decodeJpegFile(const QString &path, JpegDataFaults faults)
{
    const BytesResult file = readWholeFile(path);
    if (!file)
        return {{}, file.error, {}};
    return decodeJpeg(file.bytes, faults);
}

namespace {

// unique_ptr does not call its deleter for a null pointer, so fclose is never given one.
struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Open for reading, or the message readWholeFile gives.
FilePtr openForDecoding(const QString &path, QString *error)
{
    QFile named(path);
    if (!named.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("Cannot open %1: %2").arg(path, named.errorString());
        return nullptr;
    }
    // QFile closes its own descriptor when this function returns, so the stream gets a duplicate
    // that stays open until FilePtr closes it.
    const int own = ::dup(named.handle());
    std::FILE *file = own < 0 ? nullptr : ::fdopen(own, "rb");
    if (file == nullptr) {
        if (own >= 0)
            ::close(own);
        *error = QStringLiteral("Cannot open %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return nullptr;
    }
    return FilePtr(file);
}

} // namespace

JpegInfo readJpegInfoFile(const QString &path)
{
    JpegInfo refused;
    const FilePtr file = openForDecoding(path, &refused.error);
    return file ? readJpegInfo(file.get()) : refused;
}

ImageResult decodeJpegFile(const QString &path, int minWidth, int minHeight)
{
    QString error;
    const FilePtr file = openForDecoding(path, &error);
    if (!file)
        return {{}, error, {}};
    return decodeJpeg(file.get(), minWidth, minHeight);
}

// Follows the steps of decodeAtScale at full scale, but has the rows written into the file buffer.
// A failure part way returns refused, so a half-filled buffer is never handed out.
Bmp24File decodeJpegToBmp24(const uchar *data, qsizetype size)
{
    Bmp24File refused;
    DecoderPtr decoder(glue::createDecoder());
    if (!decoder) {
        refused.error = outOfMemory();
        return refused;
    }
    glue::HeaderInfo header{};
    if (!glue::readHeader(decoder.get(), data, static_cast<std::size_t>(size), &header)) {
        refused.error = errorOf(decoder.get());
        return refused;
    }
    glue::refuseDataFaults(decoder.get(), true);
    if (const QString e = imageSizeError(header.width, header.height); !e.isEmpty()) {
        refused.error = e;
        return refused;
    }
    unsigned width = 0;
    unsigned height = 0;
    if (!glue::startDecodingBgr24(decoder.get(), &width, &height)) {
        refused.error = errorOf(decoder.get());
        return refused;
    }
    // The buffer can be refused as well; its result then already carries the error and is returned
    // as it is.
    Bmp24File file = newBmp24(static_cast<int>(width), static_cast<int>(height));
    if (!file)
        return file;
    // The library delivers the top row first, so writing starts at topRowOffset and moves by
    // rowStep for each row below it.
    if (!glue::readRowsBgr24(decoder.get(), file.buffer.data() + file.topRowOffset, file.rowStep)) {
        refused.error = errorOf(decoder.get());
        return refused;
    }
    return file;
}

// Tries the strongest reduction first, and both sides must pass. For 1000 x 600 with a minimum of
// 200 x 150, 1/8 gives a width of 125, too small; 1/4 gives 250 x 150, so the result is 4.
int jpegScaleDenominator(int width, int height, int minWidth, int minHeight)
{
    for (const int denominator : {8, 4, 2}) {
        if (reducedSize(width, denominator) >= minWidth &&
            reducedSize(height, denominator) >= minHeight)
            return denominator;
    }
    return 1;
}

BytesResult encodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        return {{}, QStringLiteral("No image to write")};
    // The glue reads each pixel as a 32-bit word, so other formats are converted first. The local
    // image keeps those rows alive during the call.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    glue::EncodedJpeg encoded{};
    // On failure the glue has already freed its output and left only a message, so there is
    // nothing to release here.
    if (!glue::encodeRgb32(rgb.constBits(), static_cast<std::size_t>(rgb.bytesPerLine()),
                           static_cast<unsigned>(rgb.width()), static_cast<unsigned>(rgb.height()),
                           std::clamp(quality, 1, 100), &encoded))
        return {{}, QString::fromLocal8Bit(encoded.message)};
    return takeEncoded(encoded);
}

BytesResult encodeJpegBgr24(const uchar *topRow, qsizetype rowStep, int width, int height,
                            int quality)
{
    // Comes before the casts to unsigned below, where a negative side would turn into a huge one.
    if (const QString e = imageSizeError(width, height); !e.isEmpty())
        return {{}, e};
    glue::EncodedJpeg encoded{};
    if (!glue::encodeBgr24(topRow, static_cast<std::ptrdiff_t>(rowStep),
                           static_cast<unsigned>(width), static_cast<unsigned>(height),
                           std::clamp(quality, 1, 100), &encoded))
        return {{}, QString::fromLocal8Bit(encoded.message)};
    return takeEncoded(encoded);
}

WriteResult encodeJpegFile(const QImage &image, int quality, const QString &path)
{
    const BytesResult bytes = encodeJpeg(image, quality);
    // A failed encoding returns before the path is touched, so a file already there keeps its
    // content.
    if (!bytes)
        return {bytes.error};
    return writeWholeFile(path, bytes.bytes);
}

} // namespace formats
