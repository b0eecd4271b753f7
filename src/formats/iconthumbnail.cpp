#include "formats/iconthumbnail.h"

#include "formats/imagelimits.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace formats {

namespace {

void appendBigEndian32(QByteArray &out, std::uint32_t value)
{
    for (const int shift : {24, 16, 8, 0})
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

// One chunk: its length, type, data and the CRC of the type and data.
void appendChunk(QByteArray &out, const char (&type)[5], const QByteArray &data)
{
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const qsizetype start = out.size();
    out.append(type, 4).append(data);
    const auto *typed = reinterpret_cast<const Bytef *>(out.constData() + start);
    appendBigEndian32(
        out, static_cast<std::uint32_t>(crc32(0, typed, static_cast<uInt>(out.size() - start))));
}

// The rows as PNG stores them, RGBA, each after its filter byte. The Sub
// filter (each byte less the one a pixel to its left) turns an icon's flat
// areas into runs of zeros, which run-length deflating packs nearly as well
// as full matching at a fraction of its cost.
QByteArray filteredRows(const QImage &image)
{
    const qsizetype rowBytes = 1 + 4 * qsizetype(image.width());
    QByteArray rows(rowBytes * image.height(), Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(rows.data());
    for (int y = 0; y < image.height(); ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        unsigned char *row = out + y * rowBytes;
        row[0] = 1; // Sub
        unsigned char left[4] = {0, 0, 0, 0};
        for (int x = 0; x < image.width(); ++x) {
            const unsigned char rgba[4] = {static_cast<unsigned char>(qRed(pixels[x])),
                                           static_cast<unsigned char>(qGreen(pixels[x])),
                                           static_cast<unsigned char>(qBlue(pixels[x])),
                                           static_cast<unsigned char>(qAlpha(pixels[x]))};
            for (int c = 0; c < 4; ++c) {
                row[1 + 4 * x + c] = static_cast<unsigned char>(rgba[c] - left[c]);
                left[c] = rgba[c];
            }
        }
    }
    return rows;
}

std::optional<QByteArray> deflated(const QByteArray &raw)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, MAX_WBITS, 8, Z_RLE) != Z_OK)
        return std::nullopt;
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(raw.size()))),
                   Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    const auto written = static_cast<qsizetype>(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    out.truncate(written);
    return out;
}

} // namespace

ImageResult largestIconOfFirstGroup(ByteSource &source)
{
    const std::unique_ptr<IconList> icons = openIconList(source);
    if (icons->count() < 1)
        return {{}, QStringLiteral("No icons in file"), {}};
    return icons->largestImage(0);
}

QImage scaledToFit(const QImage &image, int side)
{
    if (image.width() <= side && image.height() <= side)
        return image;
    // The longer side becomes side; the other keeps the proportion, rounded,
    // and at least one pixel however thin the image.
    const std::int64_t longer = std::max(image.width(), image.height());
    const auto fitted = [&](std::int64_t length) {
        return static_cast<int>(std::max<std::int64_t>(1, (length * side + longer / 2) / longer));
    };
    // Scaling premultiplied keeps transparent pixels' colours out of the edges.
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .scaled(fitted(image.width()), fitted(image.height()), Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

BytesResult encodePng(const QImage &image)
{
    const QString cannot = QStringLiteral("Cannot encode the image as PNG");
    if (image.isNull() || !imageSizeError(image.width(), image.height()).isEmpty())
        return {{}, cannot};
    const QImage rgba = image.convertToFormat(QImage::Format_ARGB32);
    const std::optional<QByteArray> data = deflated(filteredRows(rgba));
    if (!data)
        return {{}, cannot};
    QByteArray header;
    appendBigEndian32(header, static_cast<std::uint32_t>(rgba.width()));
    appendBigEndian32(header, static_cast<std::uint32_t>(rgba.height()));
    // 8 bits a channel, RGBA, deflate, adaptive filtering, not interlaced.
    header.append("\x08\x06\x00\x00\x00", 5);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(8 + 25 + 12 + data->size() + 12);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", *data);
    appendChunk(png, "IEND", {});
    return {png, {}};
}

BytesResult iconThumbnailPng(ByteSource &source, int side)
{
    const ImageResult icon = largestIconOfFirstGroup(source);
    if (!icon)
        return {{}, icon.error};
    return encodePng(scaledToFit(icon.image, side));
}

} // namespace formats
