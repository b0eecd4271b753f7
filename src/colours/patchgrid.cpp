/*
 * Converts between grid positions, counted from 1, and surface coordinates. Boxes, frames and
 * markers all start from patchCorner, and patchAt is its inverse.
 */
#include "colours/patchgrid.h"

#include "colours/htmlnames.h"

namespace colours {

namespace {

std::array<QPoint, 5> squareThrough(QPoint corner, int before, int after)
{
    const int left = corner.x() - before;
    const int top = corner.y() - before;
    const int right = corner.x() + after;
    const int bottom = corner.y() + after;
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}};
}

} // namespace

QPoint patchCorner(int position)
{
    // Position 12 is column 1, row 1, so its corner is (345, 44).
    const int column = (position - 1) % PatchColumns;
    const int row = (position - 1) / PatchColumns;
    return {PatchGridLeft + PatchPitchX * column, PatchGridTop + PatchPitchY * row};
}

platform::Box patchBox(int position)
{
    const QPoint corner = patchCorner(position);
    return {corner.x(), corner.y(), corner.x() + PatchSize, corner.y() + PatchSize};
}

int patchAt(int x, int y)
{
    // Without this test a small negative offset would truncate to column or row 0 and count as a
    // hit.
    if (x < PatchGridLeft || y < PatchGridTop)
        return 0;
    const int dx = x - PatchGridLeft;
    const int dy = y - PatchGridTop;
    const int column = dx / PatchPitchX;
    const int row = dy / PatchPitchY;
    if (column >= PatchColumns || row >= PatchRows)
        return 0;
    // Testing with > lets offset 20, just past the patch, still answer; across, offsets 21 to 29
    // are gap.
    if (dx - PatchPitchX * column > PatchSize || dy - PatchPitchY * row > PatchSize)
        return 0;
    return PatchColumns * row + column + 1;
}

std::array<QPoint, 5> standardFrame(int position)
{
    return squareThrough(patchCorner(position), 4, 23);
}

std::array<QPoint, 5> choiceMarker(int position)
{
    return squareThrough(patchCorner(position), 2, 22);
}

} // namespace colours
