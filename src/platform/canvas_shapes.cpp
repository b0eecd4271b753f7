// The figures of the canvas: rectangles, ellipses, rounded rectangles, arcs,
// pies and chords, each an outline path for the pen and rows for the brush.

#include "platform/canvas.h"

#include "platform/canvas_raster.h"

#include <algorithm>

namespace platform {

using raster::Coord;
using raster::DeviceBox;
using raster::DevicePoint;
using raster::Span;

namespace {

// Curves are drawn when their ellipse is at most this many pixels each way,
// the whole range of 16-bit GDI coordinates; larger ones draw nothing.
constexpr Coord LargestCurve = 65536;

std::vector<Span> boxRows(const DeviceBox &box, Coord imageWidth, Coord imageHeight)
{
    std::vector<Span> rows;
    const Coord x0 = std::max<Coord>(box.left, 0);
    const Coord x1 = std::min<Coord>(box.right, imageWidth);
    if (x0 >= x1)
        return rows;
    for (Coord y = std::max<Coord>(box.top, 0); y < std::min<Coord>(box.bottom, imageHeight); ++y)
        rows.push_back({y, x0, x1});
    return rows;
}

// The closed outline of a box with corners rounded by an ew × eh ellipse (an
// ellipse when they fill the box), counterclockwise from the right end of the
// upper middle row. Mirrored points that would land on the pixel they mirror,
// on an odd middle column or row, are left out so no pixel is drawn twice.
std::vector<DevicePoint> roundedOutline(const DeviceBox &box, Coord ew, Coord eh)
{
    std::vector<DevicePoint> points;
    for (const DevicePoint &offset : raster::ellipseQuarter(ew, eh))
        points.push_back({box.right - ew + offset.x, box.top + eh - 1 - offset.y});
    if (points.empty())
        return points;
    const bool sharedColumn = ew % 2 == 1 && ew == box.right - box.left;
    for (std::size_t i = sharedColumn ? points.size() - 1 : points.size(); i-- > 0;)
        points.push_back({box.left + box.right - 1 - points[i].x, points[i].y});
    const bool sharedRow = eh % 2 == 1 && eh == box.bottom - box.top;
    for (std::size_t i = sharedRow ? points.size() - 1 : points.size(); i-- > 0;)
        points.push_back({points[i].x, box.top + box.bottom - 1 - points[i].y});
    return points;
}

// Directions from the centre of a box, in half pixels with y upwards. The
// centre of an even-sized box lies between two pixels, so pixels are taken
// at their centres and the points that aim the rays as they are.
DevicePoint pixelDirection(const DeviceBox &box, DevicePoint pixel)
{
    return {2 * pixel.x + 1 - (box.left + box.right), (box.top + box.bottom) - 2 * pixel.y - 1};
}

DevicePoint rayDirection(const DeviceBox &box, DevicePoint through)
{
    const DevicePoint d{2 * through.x - (box.left + box.right),
                        (box.top + box.bottom) - 2 * through.y};
    return d == DevicePoint{} ? DevicePoint{1, 0} : d; // a ray from the centre itself points right
}

raster::Int128 cross(DevicePoint a, DevicePoint b)
{
    return raster::Int128(a.x) * b.y - raster::Int128(a.y) * b.x;
}

// Whether direction a comes before direction b, turning counterclockwise
// from the ray r: first the half turn up to r's opposite, then the rest.
bool turnsEarlier(DevicePoint r, DevicePoint a, DevicePoint b)
{
    auto secondHalf = [r](DevicePoint d) {
        const raster::Int128 side = cross(r, d);
        const raster::Int128 along = raster::Int128(r.x) * d.x + raster::Int128(r.y) * d.y;
        return side < 0 || (side == 0 && along < 0);
    };
    const bool aLate = secondHalf(a);
    const bool bLate = secondHalf(b);
    if (aLate != bLate)
        return bLate;
    return cross(a, b) > 0;
}

// The pixels of the ellipse filling `box` whose centres lie counterclockwise
// from the ray through `start` up to, not including, the ray through `end`,
// in drawing order; `whole` when the rays coincide and the arc is the whole
// ellipse. An arc and the arc back between the same rays share no pixel and
// together make the ellipse.
std::vector<DevicePoint> arcPoints(const DeviceBox &box, DevicePoint start, DevicePoint end,
                                   bool &whole)
{
    const std::vector<DevicePoint> outline =
        roundedOutline(box, box.right - box.left, box.bottom - box.top);
    const DevicePoint from = rayDirection(box, start);
    const DevicePoint to = rayDirection(box, end);
    whole = !turnsEarlier(from, from, to);
    std::vector<bool> onArc(outline.size(), true);
    std::size_t first = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const DevicePoint d = pixelDirection(box, outline[i]);
        if (!whole)
            onArc[i] = turnsEarlier(from, d, to);
        if (turnsEarlier(from, d, pixelDirection(box, outline[first])))
            first = i;
    }
    std::vector<DevicePoint> points;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const std::size_t i = (first + k) % outline.size();
        if (onArc[i])
            points.push_back(outline[i]);
    }
    return points;
}

} // namespace

// The figure's box in device pixels, corners in order; false when it is
// empty. An inside-frame pen pulls the box in so that its width stays inside.
bool Canvas::penBox(int x1, int y1, int x2, int y2, DeviceBox &box) const
{
    const DevicePoint a = toDevice(x1, y1);
    const DevicePoint b = toDevice(x2, y2);
    box = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    if (box.left == box.right || box.top == box.bottom)
        return false;
    if (pen.style == PenStyle::InsideFrame) {
        const Coord widthOfPen = penWidth();
        box.left += widthOfPen / 2;
        box.top += widthOfPen / 2;
        box.right -= (widthOfPen - 1) / 2;
        box.bottom -= (widthOfPen - 1) / 2;
    }
    return true;
}

void Canvas::Rectangle(const Box &box)
{
    Rectangle(box.x1, box.y1, box.x2, box.y2);
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2)
{
    DeviceBox box;
    if (image_->isNull() || !penBox(x1, y1, x2, y2, box))
        return;
    const Coord lastColumn = box.right - 1;
    const Coord lastRow = box.bottom - 1;
    const std::vector<DevicePoint> outline{
        {lastColumn, box.top}, {box.left, box.top}, {box.left, lastRow}, {lastColumn, lastRow}};
    DeviceBox inside{box.left, box.top, lastColumn, lastRow};
    if (!penIsWide()) {
        // Inside a one-pixel outline; with no pen the brush takes the outline's
        // place on the left and top only.
        const Coord outlineWidth = pen.style == PenStyle::Clear ? 0 : 1;
        inside.left += (outlineWidth + 1) / 2;
        inside.top += (outlineWidth + 1) / 2;
        inside.right -= outlineWidth / 2;
        inside.bottom -= outlineWidth / 2;
    }
    std::vector<Span> interior;
    if (brush.style == BrushStyle::Solid)
        interior = boxRows(inside, width(), height());
    drawFigure(outline, true, interior);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2)
{
    roundedFigure(x1, y1, x2, y2, Coord(x2) - x1, Coord(y2) - y1);
}

void Canvas::RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight)
{
    roundedFigure(x1, y1, x2, y2, cornerWidth, cornerHeight);
}

void Canvas::roundedFigure(int x1, int y1, int x2, int y2, Coord cornerWidth, Coord cornerHeight)
{
    DeviceBox box;
    if (image_->isNull() || !penBox(x1, y1, x2, y2, box))
        return;
    const Coord ew = std::min(box.right - box.left, raster::absolute(cornerWidth));
    const Coord eh = std::min(box.bottom - box.top, raster::absolute(cornerHeight));
    if (ew <= 2 || eh <= 2) {
        Rectangle(x1, y1, x2, y2);
        return;
    }
    if (ew > LargestCurve || eh > LargestCurve)
        return;
    std::vector<Span> interior;
    if (brush.style == BrushStyle::Solid)
        interior =
            raster::roundedBoxRows(box.left, box.top, box.right, box.bottom, ew, eh, 0, height());
    drawFigure(roundedOutline(box, ew, eh), true, interior);
}

void Canvas::Arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY)
{
    arcFigure(Box{x1, y1, x2, y2}, QPoint(startX, startY), QPoint(endX, endY), ArcKind::Arc);
}

void Canvas::Pie(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY)
{
    arcFigure(Box{x1, y1, x2, y2}, QPoint(startX, startY), QPoint(endX, endY), ArcKind::Pie);
}

void Canvas::Chord(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY)
{
    arcFigure(Box{x1, y1, x2, y2}, QPoint(startX, startY), QPoint(endX, endY), ArcKind::Chord);
}

void Canvas::arcFigure(const Box &corners, QPoint start, QPoint end, ArcKind kind)
{
    DeviceBox box;
    if (image_->isNull() || !penBox(corners.x1, corners.y1, corners.x2, corners.y2, box))
        return;
    const Coord w = box.right - box.left;
    const Coord h = box.bottom - box.top;
    if (w < 1 || h < 1 || w > LargestCurve || h > LargestCurve)
        return;
    bool whole = false;
    std::vector<DevicePoint> points =
        arcPoints(box, toDevice(start.x(), start.y()), toDevice(end.x(), end.y()), whole);
    if (kind == ArcKind::Pie)
        points.push_back({box.left + w / 2, box.top + h / 2});
    if (points.empty())
        return;
    const bool closed = (kind != ArcKind::Arc || whole) && points.size() > 1;
    std::vector<Span> interior;
    if (closed && brush.style == BrushStyle::Solid)
        interior = raster::polygonRows(points, 0, height());
    drawFigure(points, closed, interior);
}

} // namespace platform
