#include "imagetools/convertfiles.h"

#include "platform/bmp.h"
#include "platform/jpeg.h"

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
platform::BytesResult encodeBmp(const QString &input, const QByteArray &file,
                                const std::function<int()> &askQuality)
{
    const platform::BmpInfo info = platform::readBmpInfo(file);
    if (!info)
        return {{}, naming(input, info.error)};
    if (info.plainBgr24) {
        const auto *top = reinterpret_cast<const uchar *>(file.constData()) + info.topRowOffset;
        return platform::encodeJpegBgr24(top, static_cast<qsizetype>(info.rowStep),
                                         static_cast<int>(info.width),
                                         static_cast<int>(info.height), askQuality());
    }
    const platform::ImageResult picture = platform::readBmp(file);
    if (!picture)
        return {{}, naming(input, picture.error)};
    return platform::encodeJpeg(picture.image, askQuality());
}

} // namespace

bool outputNameAccepted(const QString &path)
{
    return path.count(u'.') <= 1;
}

platform::WriteResult bmpToJpeg(const QString &input, const QString &output,
                                const std::function<int()> &askQuality)
{
    const platform::BytesResult file = platform::readWholeFile(input);
    if (!file)
        return {file.error};
    const platform::BytesResult jpeg = encodeBmp(input, file.bytes, askQuality);
    if (!jpeg)
        return {jpeg.error};
    return platform::writeWholeFile(output, jpeg.bytes);
}

platform::WriteResult jpegToBmp(const QString &input, const QString &output)
{
    const platform::BytesResult file = platform::readWholeFile(input);
    if (!file)
        return {file.error};
    const platform::ImageResult picture = platform::decodeJpeg(file.bytes);
    if (!picture)
        return {naming(input, picture.error)};
    return platform::writeBmp24File(picture.image, output);
}

} // namespace imagetools
