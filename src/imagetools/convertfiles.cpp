#include "imagetools/convertfiles.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "formats/largebuffer.h"
#include "platform/filefilter.h"

#include <QDir>

namespace imagetools {

namespace {

// The decoders' texts do not name the file; the message should.
QString naming(const QString &input, const QString &error)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(input), error);
}

} // namespace

bool outputNameAccepted(const QString &path)
{
    return platform::fileNameOf(path).count(u'.') <= 1;
}

formats::WriteResult bmpToJpeg(const QString &input, const QString &output,
                               const std::function<int()> &askQuality)
{
    const BmpForJpeg bmp = readBmpForJpeg(input);
    if (!bmp)
        return {bmp.error};
    return writeBmpAsJpeg(bmp, output, askQuality());
}

// A plain 24-bit file goes to the encoder row by row as it stands, without
// an image of it first: for a photograph-sized file that halves the memory
// touched, and the time.
BmpForJpeg readBmpForJpeg(const QString &input)
{
    BmpForJpeg bmp;
    bmp.file = formats::readLargeFile(input);
    if (!bmp.file) {
        bmp.error = bmp.file.error;
        return bmp;
    }
    const QByteArray bytes = bmp.file.buffer.bytes();
    bmp.info = formats::readBmpInfo(bytes);
    if (!bmp.info) {
        bmp.error = naming(input, bmp.info.error);
        return bmp;
    }
    if (bmp.info.plainBgr24)
        return bmp;
    formats::ImageResult picture = formats::readBmp(bytes);
    bmp.file = {};
    if (!picture)
        bmp.error = naming(input, picture.error);
    else
        bmp.picture = std::move(picture.image);
    return bmp;
}

formats::WriteResult writeBmpAsJpeg(const BmpForJpeg &bmp, const QString &output, int quality)
{
    formats::BytesResult jpeg;
    if (bmp.info.plainBgr24) {
        const uchar *top = bmp.file.buffer.data() + bmp.info.topRowOffset;
        jpeg = formats::encodeJpegBgr24(top, static_cast<qsizetype>(bmp.info.rowStep),
                                        static_cast<int>(bmp.info.width),
                                        static_cast<int>(bmp.info.height), quality);
    } else {
        jpeg = formats::encodeJpeg(bmp.picture, quality);
    }
    if (!jpeg)
        return {jpeg.error};
    return formats::writeWholeFile(output, jpeg.bytes);
}

formats::WriteResult jpegToBmp(const QString &input, const QString &output)
{
    const formats::BytesResult file = formats::readWholeFile(input);
    if (!file)
        return {file.error};
    // Decoded straight into the rows of the BMP file, bottom-up as it keeps
    // them: no picture in between, and one buffer of the file's size.
    const formats::Bmp24File bmp = formats::decodeJpegToBmp24(file.bytes);
    if (!bmp)
        return {naming(input, bmp.error)};
    return formats::writeWholeFile(output, bmp.bytes());
}

} // namespace imagetools
