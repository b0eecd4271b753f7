#pragma once
// Screen copy without its windows: the rectangle a drag selects, the part of
// the capture it holds, the test of a save name and the writing of the file.

#include "formats/wholefile.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

namespace imagetools {

// The rectangle between two corners of a drag, dragged either way: from the
// smaller x and y up to, but not including, the larger ones. A click without
// a move gives an empty rectangle at the point.
QRect selectionRect(QPoint anchor, QPoint moving);

// The capture's pixels inside rect, as a picture of its own; the part of
// rect off the capture is left out. An empty rect gives an empty picture.
QImage selectionOf(const QImage &capture, const QRect &rect);

// A save path passes when the first "." of its file name (counted from 1,
// or 0 without one) comes no earlier than four characters before the name's
// end: "shot.bmp" passes, also in a folder named "my.shots"; "my.shot.bmp"
// does not.
bool screenCopyPathAccepted(const QString &path);

// The selection as a 24-bit BMP file, replacing an old one only when complete.
formats::WriteResult writeSelection(const QImage &selection, const QString &path);

} // namespace imagetools
