#pragma once
// The raster building blocks beneath the canvas: clipped pixel writes with a
// raster operation, the GDI line walk, pixel sets of wide strokes, and the
// ellipse walk shared by ellipses, rounded corners, arcs and round pen ends.
// Coordinates are device pixels in 64 bits, so that any int coordinate plus
// any viewport origin stays exact; only pixels inside the image are touched.

#include <QImage>
#include <QRgb>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::raster {

using Coord = std::int64_t;
__extension__ typedef __int128 Int128;

struct DevicePoint {
    Coord x = 0;
    Coord y = 0;
    friend bool operator==(const DevicePoint &, const DevicePoint &) = default;
};

// Columns left .. right - 1, rows top .. bottom - 1.
struct DeviceBox {
    Coord left = 0;
    Coord top = 0;
    Coord right = 0;
    Coord bottom = 0;
};

// The columns x0 .. x1 - 1 of row y.
struct Span {
    Coord y = 0;
    Coord x0 = 0;
    Coord x1 = 0;
};

enum class Rop { Copy, Not, Xor };

inline Coord absolute(Coord value)
{
    return value < 0 ? -value : value;
}

inline Coord floorDiv(Int128 numerator, Int128 denominator)
{
    Int128 quotient = numerator / denominator;
    if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0))
        --quotient;
    return static_cast<Coord>(quotient);
}

// Writes into one RGB32 image; every write outside it is dropped.
class Surface {
public:
    explicit Surface(QImage &image) : image_(&image) {}

    Coord width() const { return image_->width(); }
    Coord height() const { return image_->height(); }
    bool contains(Coord x, Coord y) const
    {
        return x >= 0 && y >= 0 && x < width() && y < height();
    }

    void plot(Coord x, Coord y, QRgb colour, Rop rop);
    void span(Coord y, Coord x0, Coord x1, QRgb colour, Rop rop);
    void box(Coord left, Coord top, Coord right, Coord bottom, QRgb colour, Rop rop);

private:
    QRgb *row(Coord y) { return reinterpret_cast<QRgb *>(image_->scanLine(static_cast<int>(y))); }
    QImage *image_;
};

// How a one-pixel line steps: along its major axis one pixel at a time, along
// the minor axis when the error term says so.
struct LineSteps {
    bool xMajor = true;
    Coord majorStart = 0;
    Coord minorStart = 0;
    int majorStep = 1;
    int minorStep = 1;
    Coord majorLength = 0; // pixels of the line, the end point excluded
    Coord minorLength = 0;
    int bias = 0;

    // Minor-axis distance of pixel k from the start: the error-term walk in
    // closed form, so that a clipped line keeps its unclipped pixels.
    Coord minorOffset(Coord k) const
    {
        return floorDiv(Int128(2) * k * minorLength + majorLength + bias - 1,
                        Int128(2) * majorLength);
    }
};

LineSteps lineSteps(DevicePoint from, DevicePoint to);

// Calls visit(k, x, y) for the pixels of the line from `from` towards `to`
// that fall inside width × height, in order; k counts pixels from the start.
// The start pixel belongs to the line, the end pixel does not. Returns the
// number of pixels of the whole line.
template <typename Visit>
Coord walkLine(DevicePoint from, DevicePoint to, Coord width, Coord height, Visit &&visit)
{
    const LineSteps steps = lineSteps(from, to);
    const Coord length = steps.majorLength;
    if (length == 0)
        return 0;
    const Coord majorSize = steps.xMajor ? width : height;
    const Coord minorSize = steps.xMajor ? height : width;
    Coord first = 0;
    Coord last = length; // exclusive
    if (steps.majorStep > 0) {
        first = std::max<Coord>(first, -steps.majorStart);
        last = std::min<Coord>(last, majorSize - steps.majorStart);
    } else {
        first = std::max<Coord>(first, steps.majorStart - majorSize + 1);
        last = std::min<Coord>(last, steps.majorStart + 1);
    }
    for (Coord k = first; k < last; ++k) {
        const Coord major = steps.majorStart + steps.majorStep * k;
        const Coord minor = steps.minorStart + steps.minorStep * steps.minorOffset(k);
        if (minor < 0 || minor >= minorSize)
            continue;
        if (steps.xMajor)
            visit(k, major, minor);
        else
            visit(k, minor, major);
    }
    return length;
}

// A set of pixels gathered before painting, limited to a window (already
// inside the image), so that each pixel of a figure is painted exactly once.
class Coverage {
public:
    Coverage(Coord left, Coord top, Coord right, Coord bottom);

    bool contains(Coord x, Coord y) const;
    void add(Coord x, Coord y);
    void addSpan(Coord y, Coord x0, Coord x1);
    void addBox(Coord left, Coord top, Coord right, Coord bottom);
    // Even-odd interior of a polygon: row y holds the pixels x with
    // left edge <= x < right edge, rows from the top vertex up to, not
    // including, the bottom one.
    void addPolygon(const std::vector<DevicePoint> &corners);
    void paint(Surface &surface, QRgb colour, Rop rop) const;

    Coord top() const { return top_; }
    Coord bottom() const { return bottom_; }
    Coord left() const { return left_; }
    Coord right() const { return right_; }

private:
    Coord left_, top_, right_, bottom_;
    std::vector<unsigned char> bits_;
};

// Pixels of a polygon's interior (even-odd), rows clipped to [clipTop, clipBottom).
std::vector<Span> polygonRows(const std::vector<DevicePoint> &corners, Coord clipTop,
                              Coord clipBottom);

// The quarter of the ellipse inscribed in a width × height box, from the right
// end of its middle row round to its top row, as offsets (x, y) from the
// box's top-left with y counted upwards from the bottom row. This is Zingl's
// ellipse walk, which places the pixels of GDI's ellipses.
std::vector<DevicePoint> ellipseQuarter(Coord width, Coord height);

// Rows of the box left..right-1 × top..bottom-1 with its corners rounded by
// an ellipse of cornerWidth × cornerHeight (the whole box for an ellipse),
// limited to the rows clipTop .. clipBottom - 1.
std::vector<Span> roundedBoxRows(Coord left, Coord top, Coord right, Coord bottom,
                                 Coord cornerWidth, Coord cornerHeight, Coord clipTop,
                                 Coord clipBottom);

// The pixels, inside an image of imageWidth × imageHeight, that a round pen
// `width` pixels wide (width > 1) covers along the path: a band or slanted
// quadrilateral for each segment, and a disc at every point, which gives the
// round joins and the round ends.
Coverage widePathCoverage(const std::vector<DevicePoint> &points, bool closed, int width,
                          Coord imageWidth, Coord imageHeight);

} // namespace platform::raster
