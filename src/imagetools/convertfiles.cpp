#include "imagetools/convertfiles.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "formats/largebuffer.h"

#include <QDir>

namespace imagetools {

namespace {

// The decoders' texts do not name the file; the message should.
QString naming(const QString &input, const QString &error)
{
    return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(input), error);
}

// A plain 24-bit file goes to the encoder row by row as it stands, without
// an image of it first: for a photograph-sized file that halves the memory
// touched, and the time.
formats::BytesResult encodeBmp(const QString &input, const QByteArray &file,
                               const std::function<int()> &askQuality)
{
    const formats::BmpInfo info = formats::readBmpInfo(file);
    if (!info)
        return {{}, naming(input, info.error)};
    if (info.plainBgr24) {
        const auto *top = reinterpret_cast<const uchar *>(file.constData()) + info.topRowOffset;
        return formats::encodeJpegBgr24(top, static_cast<qsizetype>(info.rowStep),
                                        static_cast<int>(info.width), static_cast<int>(info.height),
                                        askQuality());
    }
    const formats::ImageResult picture = formats::readBmp(file);
    if (!picture)
        return {{}, naming(input, picture.error)};
    return formats::encodeJpeg(picture.image, askQuality());
}

} // namespace

bool outputNameAccepted(const QString &path)
{
    return path.count(u'.') <= 1;
}

formats::WriteResult bmpToJpeg(const QString &input, const QString &output,
                               const std::function<int()> &askQuality)
{
    const formats::LargeFile file = formats::readLargeFile(input);
    if (!file)
        return {file.error};
    const formats::BytesResult jpeg = encodeBmp(input, file.buffer.bytes(), askQuality);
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
