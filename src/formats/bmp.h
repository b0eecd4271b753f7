#pragma once
// Windows and OS/2 bitmap files: a reader of every uncompressed depth
// (1, 2, 4, 8, 16, 24, 32 and 64 bits, colour tables, bit-field masks, either
// row order; 64-bit pixels come down to 8 bits a channel)
// and of RLE4/RLE8, and a writer of 24-bit files.

#include "formats/imagelimits.h"
#include "formats/largebuffer.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>

namespace formats {

struct BmpInfo {
    std::int64_t width = 0;
    std::int64_t height = 0; // positive also for top-down files
    int bitCount = 0;
    // A plain 24-bit file (no compression): each row is width blue, green,
    // red byte triples; the top row starts at topRowOffset and the next row
    // down rowStep bytes on (negative when the rows run bottom-up).
    bool plainBgr24 = false;
    std::int64_t topRowOffset = 0;
    std::int64_t rowStep = 0;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// Reads and checks the headers as the decoder does, without decoding: a file
// that passes here decodes (memory permitting).
BmpInfo readBmpInfo(const uchar *data, qsizetype size);
inline BmpInfo readBmpInfo(const QByteArray &bytes)
{
    return readBmpInfo(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

// The image in QImage::Format_RGB32. Pixels an RLE stream does not reach (it
// ends early or jumps with a delta) take colour 0 of the colour table.
ImageResult readBmp(const uchar *data, qsizetype size);
inline ImageResult readBmp(const QByteArray &bytes)
{
    return readBmp(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}
ImageResult readBmpFile(const QString &path);

// A 24-bit BMP: 14-byte file header, 40-byte info header, no colour table,
// rows bottom-up, each padded to 4 bytes, resolution fields 0 (not given).
// Alpha is dropped.
BytesResult writeBmp24(const QImage &image);
WriteResult writeBmp24File(const QImage &image, const QString &path);
// The same file straight from rows of blue, green, red bytes as a 24-bit BMP
// file holds them: the top row at topRow and rowStep bytes from each row to
// the one below it (negative for rows stored bottom-up). The caller vouches
// that every row lies in its buffer.
BytesResult writeBmp24Rows(const uchar *topRow, qsizetype rowStep, int width, int height);

// Such a file for a width x height picture with its headers written and the
// padding of every row zero, its pixels left for the caller to fill: the top
// row at topRowOffset and each row below it rowStep (negative) bytes on.
struct Bmp24File {
    LargeBuffer buffer;
    qsizetype topRowOffset = 0;
    qsizetype rowStep = 0;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
    // The file's bytes, valid while the buffer lives.
    QByteArray bytes() const { return buffer.bytes(); }
};
Bmp24File newBmp24(int width, int height);

} // namespace formats
