/*
 * Builds the visible piece of a picture with the cut lines drawn in by inverting pixels, and reads
 * the picture files this is done to. The cut positions are in whole-picture coordinates, so
 * chopComposite shifts them by the corner of the shown rectangle.
 */
#include "imagetools/chopcomposite.h"

#include "formats/bmp.h"
#include "formats/jpeg.h"

#include <QFileInfo>

namespace imagetools {

namespace {

void invertColumn(QImage &part, int x, int top, int bottom)
{
    for (int y = top; y < bottom; ++y) {
        auto *row = reinterpret_cast<QRgb *>(part.scanLine(y));
        // Flips red, green and blue and leaves the top byte: 0xFF102030 becomes 0xFFEFDFCF, and a
        // second pass restores it.
        row[x] ^= 0x00FFFFFF;
    }
}

void invertRow(QImage &part, int y, int left, int right)
{
    auto *row = reinterpret_cast<QRgb *>(part.scanLine(y));
    for (int x = left; x < right; ++x)
        row[x] ^= 0x00FFFFFF;
}

} // namespace

QImage chopComposite(const QImage &picture, const ChopCuts &cuts, const QRect &source)
{
    const QRect shown = source.intersected(picture.rect());
    if (shown.isEmpty())
        return {};
    // The helpers write whole QRgb values, so the piece must have 32 bits per pixel. It is a copy;
    // picture itself stays unchanged.
    QImage part = picture.copy(shown).convertToFormat(QImage::Format_RGB32);
    const QList<int> &columns = cuts.columns.edges();
    // Stops before the last edge; an empty list gives no pass. With shown starting at 200, an edge
    // at 250 inverts column 50 of the piece.
    for (qsizetype i = 0; i + 1 < columns.size(); ++i)
        if (columns[i] >= shown.left() && columns[i] <= shown.right())
            invertColumn(part, columns[i] - shown.left(), 0, part.height());
    const QList<int> &rows = cuts.rows.edges();
    for (qsizetype i = 0; i + 1 < rows.size(); ++i)
        if (rows[i] >= shown.top() && rows[i] <= shown.bottom())
            invertRow(part, rows[i] - shown.top(), 0, part.width());
    return part;
}

ChopPicture readChopPicture(const QString &path)
{
    ChopPicture result;
    const QString suffix = QFileInfo(path).suffix().toLower();
    formats::ImageResult read;
    if (suffix == QLatin1String("bmp")) {
        read = formats::readBmpFile(path);
    } else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) {
        read = formats::decodeJpegFile(path);
    } else {
        result.unsupportedKind = true;
        return result;
    }
    if (!read) {
        result.error = read.error;
        return result;
    }
    result.image = read.image.convertToFormat(QImage::Format_RGB32);
    return result;
}

} // namespace imagetools
