#pragma once
// The thumbnail tool's arithmetic: the grid's shape for the number of picked
// files, each thumbnail's size, the cell captions and the order of the files.

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

namespace imagetools {

inline constexpr int ThumbnailCellSize = 100;

struct GridShape {
    int columns = 0;
    int rows = 0;  // rows at the start; more are added as thumbnails need them
    int width = 0; // outer size of the grid, frame and scroll bar included
    int height = 0;
    friend bool operator==(const GridShape &, const GridShape &) = default;
};

// For pickedCount >= 1 files; up to six fit without scrolling.
GridShape gridShapeFor(int pickedCount);

// TW x TH for a picture of width x height (both at least 1), in single
// precision with ties rounded to even. The thumbnail never outgrows the
// picture: one that would is the picture's own size.
QSize thumbnailSize(int width, int height);

// Where a TW x TH thumbnail sits inside its cell.
QPoint thumbnailOffsetInCell(QSize thumbnail);

// A name past 13 characters is cut to 12 and "..", then centred in 20 by
// leading blanks.
QString cellCaption(const QString &fileName);

// The paths ordered by their file names, letter case ignored; names that
// differ only in case keep the order they came in.
QStringList inFileNameOrder(QStringList paths);

} // namespace imagetools
