/*
 * Lays out a thumbnail grid: its shape for a number of files, each thumbnail's size and place in
 * its cell, the caption and the file order. Each function works from its arguments alone and keeps
 * no state.
 */
#include "imagetools/thumbnailgrid.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace imagetools {
namespace {

constexpr int MaxColumns = 3;
constexpr int MaxUnscrolledFiles = 6;
// Cells, each followed by a grid line, inside a 2-pixel frame; the widest
// grid adds its vertical scroll bar.
constexpr int OneColumnWidth = 105;
constexpr int TwoColumnsWidth = 206;
constexpr int ThreeColumnsWidth = 307;
constexpr int ScrollingWidth = 323;
constexpr int RowsHeightExtra = 6;

int nearest(float value)
{
    return static_cast<int>(std::nearbyint(value)); // the default rounding: ties to even
}

} // namespace

GridShape gridShapeFor(int pickedCount)
{
    // The shape for more than six files; smaller counts overwrite parts of it below.
    GridShape shape{MaxColumns, 2, ScrollingWidth, 2 * ThumbnailCellSize + RowsHeightExtra};
    if (pickedCount > MaxUnscrolledFiles)
        return shape;
    // Rounds up: 4 files give 3 / 3 + 1 = 2 rows. A count of 0 still gives one row, as -1 / 3
    // truncates to 0.
    shape.rows = (pickedCount - 1) / MaxColumns + 1;
    shape.height = shape.rows * ThumbnailCellSize + RowsHeightExtra;
    if (pickedCount > 2)
        shape.width = ThreeColumnsWidth;
    if (pickedCount == 1) {
        shape.columns = 1;
        shape.width = OneColumnWidth;
    }
    if (pickedCount == 2) {
        shape.columns = 2;
        shape.width = TwoColumnsWidth;
    }
    return shape;
}

QSize thumbnailSize(int width, int height)
{
    if (width < 1 || height < 1)
        return {0, 0};
    int tw = 50;
    int th = 50;
    if (width > height) {
        const float ratio = static_cast<float>(width) / static_cast<float>(height);
        // Up to 1.5 the short side stays 50, so 4000 x 3000 gives 67 x 50; beyond it the long side
        // stops at 75, so 1000 x 250 gives 75 x 19. From a ratio of 150 the short side rounds to
        // 0.
        if (ratio > 1.5f) {
            tw = 75;
            th = nearest(75.0f / ratio);
        } else {
            tw = nearest(50.0f * ratio);
        }
    } else if (width < height) {
        const float ratio = static_cast<float>(height) / static_cast<float>(width);
        if (ratio > 1.5f) {
            th = 75;
            tw = nearest(75.0f / ratio);
        } else {
            th = nearest(50.0f * ratio);
        }
    }
    // Never enlarges: 60 x 10 works out as 75 x 12 and so keeps its own size.
    if (tw >= width && th >= height)
        return {width, height};
    return {tw, th};
}

QPoint thumbnailOffsetInCell(QSize thumbnail)
{
    return {(ThumbnailCellSize - thumbnail.width()) / 2,
            (ThumbnailCellSize - thumbnail.height()) / 2 + 5};
}

QString cellCaption(const QString &fileName)
{
    QString caption = fileName;
    if (caption.size() > 13)
        caption = caption.left(12) + QStringLiteral("..");
    // The caption has at most 14 characters here, so the count of blanks stays positive.
    const qsizetype blanks = (20 - caption.size()) / 2;
    return QString(blanks, QLatin1Char(' ')) + caption;
}

QStringList inFileNameOrder(QStringList paths)
{
    // Stable, so equal names from different folders keep their given order.
    std::stable_sort(paths.begin(), paths.end(), [](const QString &a, const QString &b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    return paths;
}

} // namespace imagetools
