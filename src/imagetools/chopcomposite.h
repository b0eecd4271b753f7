#pragma once
// The part of the chop tool's composite that the view shows: the picture's
// pixels with every cut line inverted over them. Only the shown rectangle is
// built, so a scroll step on a large picture costs what the view holds.

#include "imagetools/choplist.h"

#include <QImage>
#include <QRect>

namespace imagetools {

// The pixels of source (which must lie inside picture) as the composite holds
// them: each column edge but the last inverts its column from row 0 to the
// picture's last row, each row edge but the last its row, so where two lines
// cross the pixel is inverted twice and shows the picture again.
QImage chopComposite(const QImage &picture, const ChopCuts &cuts, const QRect &source);

// The picture of an opened file, or the reason there is none; the kind is
// told by the extension in lower case (".bmp", ".jpg", ".jpeg").
struct ChopPicture {
    QImage image;
    QString error;
    bool unsupportedKind = false;
    explicit operator bool() const { return error.isEmpty() && !unsupportedKind; }
};
ChopPicture readChopPicture(const QString &path);

} // namespace imagetools
