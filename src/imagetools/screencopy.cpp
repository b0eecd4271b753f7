/*
 * Carries a screen drag through to a BMP file: two corners become a rectangle, the rectangle cuts
 * a picture from the capture, and that picture is written to a path whose name has its own test.
 */
#include "imagetools/screencopy.h"

#include "formats/bmp.h"
#include "platform/filefilter.h"

#include <algorithm>

namespace imagetools {

QRect selectionRect(QPoint anchor, QPoint moving)
{
    const int left = std::min(anchor.x(), moving.x());
    const int top = std::min(anchor.y(), moving.y());
    const int right = std::max(anchor.x(), moving.x());
    const int bottom = std::max(anchor.y(), moving.y());
    return {left, top, right - left, bottom - top};
}

QImage selectionOf(const QImage &capture, const QRect &rect)
{
    const QRect inside = rect.intersected(capture.rect());
    // QImage::copy() takes a null rectangle as the whole image, so a selection off the capture
    // must stop here.
    if (inside.isEmpty())
        return {};
    return capture.copy(inside).convertToFormat(QImage::Format_RGB32);
}

bool screenCopyPathAccepted(const QString &path)
{
    const QString name = platform::fileNameOf(path);
    const qsizetype firstDot = name.indexOf(u'.') + 1;
    return firstDot >= name.size() - 4;
}

formats::WriteResult writeSelection(const QImage &selection, const QString &path)
{
    return formats::writeBmp24File(selection, path);
}

} // namespace imagetools
