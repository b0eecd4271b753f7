#include "platform/canvas_raster.h"

#include <cmath>

namespace platform::raster {

namespace {

constexpr QRgb OpaqueAlpha = 0xFF000000u;
constexpr QRgb ColourBits = 0x00FFFFFFu;

QRgb combine(QRgb destination, QRgb colour, Rop rop)
{
    switch (rop) {
    case Rop::Not:
        return (destination ^ ColourBits) | OpaqueAlpha;
    case Rop::Xor:
        return (destination ^ (colour & ColourBits)) | OpaqueAlpha;
    case Rop::Copy:
        break;
    }
    return colour | OpaqueAlpha;
}

Coord ceilDiv(Int128 numerator, Int128 denominator)
{
    return -floorDiv(-numerator, denominator);
}

// The offsets from a pen point of the disc a round pen of this width leaves:
// the ellipse of width × width pixels whose box starts width / 2 up and left.
std::vector<Span> penDisc(int width)
{
    const Coord before = width / 2;
    return roundedBoxRows(-before, -before, width - before, width - before, width, width, -before,
                          width - before);
}

void addDisc(Coverage &coverage, const std::vector<Span> &disc, DevicePoint centre)
{
    for (const Span &row : disc)
        coverage.addSpan(centre.y + row.y, centre.x + row.x0, centre.x + row.x1);
}

// Half a pen's width across a slanted segment, rounded half away from zero.
Coord roundedHalf(double value)
{
    return static_cast<Coord>(value > 0 ? value + 0.5 : value - 0.5);
}

// The quadrilateral a wide pen sweeps along a slanted segment. The pen's
// width, measured across the segment, is split into a narrower and a wider
// half on either side; the direction decides which side gets which, so that a
// segment and its reverse cover the same pixels.
std::vector<DevicePoint> slantedBand(DevicePoint from, DevicePoint to, int width)
{
    const Coord dx = to.x - from.x;
    const Coord dy = to.y - from.y;
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    const double acrossX = width * static_cast<double>(absolute(dy)) / length;
    const double acrossY = width * static_cast<double>(absolute(dx)) / length;
    DevicePoint narrow{roundedHalf(acrossX / 2), roundedHalf(acrossY / 2)};
    DevicePoint wide{roundedHalf((acrossX + 1) / 2), roundedHalf((acrossY + 1) / 2)};
    if (dx < 0) {
        wide.y = -wide.y;
        narrow.y = -narrow.y;
    }
    if (dy < 0) {
        std::swap(narrow, wide);
        wide.x = -wide.x;
        narrow.x = -narrow.x;
    }
    return {{from.x - narrow.x, from.y + narrow.y},
            {from.x + wide.x, from.y - wide.y},
            {to.x + wide.x, to.y - wide.y},
            {to.x - narrow.x, to.y + narrow.y}};
}

void addWideSegment(Coverage &coverage, DevicePoint from, DevicePoint to, int width)
{
    const Coord before = width / 2;
    if (from.y == to.y) {
        coverage.addBox(std::min(from.x, to.x), from.y - before, std::max(from.x, to.x),
                        from.y - before + width);
    } else if (from.x == to.x) {
        coverage.addBox(from.x - before, std::min(from.y, to.y), from.x - before + width,
                        std::max(from.y, to.y));
    } else {
        coverage.addPolygon(slantedBand(from, to, width));
    }
}

// Zingl's ellipse walk round the ellipse inscribed in a width × height box,
// from the right end of its middle row round to its top row, as
// ellipseQuarter gives it: each step moves one column in, on to the next
// row, or both. Ellipses, rounded corners and arcs all take their pixels
// from this one walk.
class EllipseWalk {
public:
    EllipseWalk(Coord width, Coord height)
        : a_(width - 1), b_(height - 1), asq_(8 * a_ * a_), bsq_(8 * b_ * b_),
          dx_(4 * b_ * b_ * (1 - a_)), dy_(4 * a_ * a_ * (1 + b_ % 2)),
          err_(dx_ + dy_ + a_ * a_ * (b_ % 2)), row_(height / 2)
    {
    }

    // Columns moved in from the right end of the middle row.
    Coord inward() const { return inward_; }
    // The row the walk is on, from height / 2 on.
    Coord row() const { return row_; }

    // Takes one step; true when it moved on to the next row.
    bool step()
    {
        const Coord e2 = 2 * err_;
        if (e2 >= dx_) {
            ++inward_;
            dx_ += bsq_;
            err_ += dx_;
        }
        if (e2 > dy_)
            return false;
        ++row_;
        dy_ += asq_;
        err_ += dy_;
        return true;
    }

private:
    Coord a_, b_, asq_, bsq_, dx_, dy_, err_;
    Coord inward_ = 0;
    Coord row_;
};

// The most steps a walk can take: it ends long before.
Coord ellipseStepLimit(Coord width, Coord height)
{
    return width + height + 4;
}

// Insets from both sides, per row, of the ellipse filling a width × height box.
std::vector<Coord> ellipseRowInsets(Coord width, Coord height)
{
    std::vector<Coord> inset(static_cast<std::size_t>(height), width / 2);
    const Coord b = height - 1;
    EllipseWalk walk(width, height);
    inset[static_cast<std::size_t>(walk.row())] = 0;
    for (Coord guard = ellipseStepLimit(width, height); walk.inward() <= width / 2 && guard > 0;
         --guard) {
        if (walk.step() && walk.row() < height)
            inset[static_cast<std::size_t>(walk.row())] = walk.inward();
    }
    for (Coord i = 0; i < height / 2; ++i)
        inset[static_cast<std::size_t>(i)] = inset[static_cast<std::size_t>(b - i)];
    return inset;
}

} // namespace

void Surface::plot(Coord x, Coord y, QRgb colour, Rop rop)
{
    if (!contains(x, y))
        return;
    QRgb &pixel = row(y)[x];
    pixel = combine(pixel, colour, rop);
}

void Surface::span(Coord y, Coord x0, Coord x1, QRgb colour, Rop rop)
{
    if (y < 0 || y >= height())
        return;
    x0 = std::max<Coord>(x0, 0);
    x1 = std::min<Coord>(x1, width());
    if (x0 >= x1)
        return;
    QRgb *pixels = row(y);
    for (Coord x = x0; x < x1; ++x)
        pixels[x] = combine(pixels[x], colour, rop);
}

void Surface::box(Coord left, Coord top, Coord right, Coord bottom, QRgb colour, Rop rop)
{
    top = std::max<Coord>(top, 0);
    bottom = std::min<Coord>(bottom, height());
    for (Coord y = top; y < bottom; ++y)
        span(y, left, right, colour, rop);
}

LineSteps lineSteps(DevicePoint from, DevicePoint to)
{
    const Coord dx = to.x - from.x;
    const Coord dy = to.y - from.y;
    LineSteps steps;
    steps.xMajor = absolute(dx) > absolute(dy);
    if (steps.xMajor) {
        steps.majorStart = from.x;
        steps.minorStart = from.y;
        steps.majorStep = dx < 0 ? -1 : 1;
        steps.minorStep = dy < 0 ? -1 : 1;
        steps.majorLength = absolute(dx);
        steps.minorLength = absolute(dy);
    } else {
        steps.majorStart = from.y;
        steps.minorStart = from.x;
        steps.majorStep = dy < 0 ? -1 : 1;
        steps.minorStep = dx < 0 ? -1 : 1;
        steps.majorLength = absolute(dy);
        steps.minorLength = absolute(dx);
    }
    // A tie between two pixels steps the minor axis early when the minor
    // coordinate falls and late when it rises, so that a line drawn the
    // other way round covers the same pixels.
    steps.bias = steps.minorStep < 0 ? 1 : 0;
    return steps;
}

Coverage::Coverage(Coord left, Coord top, Coord right, Coord bottom)
    : left_(left), top_(top), right_(std::max(left, right)), bottom_(std::max(top, bottom))
{
    bits_.assign(static_cast<std::size_t>((right_ - left_) * (bottom_ - top_)), 0);
}

bool Coverage::contains(Coord x, Coord y) const
{
    if (x < left_ || x >= right_ || y < top_ || y >= bottom_)
        return false;
    return bits_[static_cast<std::size_t>((y - top_) * (right_ - left_) + (x - left_))] != 0;
}

void Coverage::add(Coord x, Coord y)
{
    addSpan(y, x, x + 1);
}

void Coverage::addSpan(Coord y, Coord x0, Coord x1)
{
    if (y < top_ || y >= bottom_)
        return;
    x0 = std::max(x0, left_);
    x1 = std::min(x1, right_);
    if (x0 >= x1)
        return;
    const Coord rowStart = (y - top_) * (right_ - left_) - left_;
    std::fill(bits_.begin() + rowStart + x0, bits_.begin() + rowStart + x1, 1);
}

void Coverage::addBox(Coord left, Coord top, Coord right, Coord bottom)
{
    top = std::max(top, top_);
    bottom = std::min(bottom, bottom_);
    for (Coord y = top; y < bottom; ++y)
        addSpan(y, left, right);
}

void Coverage::addPolygon(const std::vector<DevicePoint> &corners)
{
    for (const Span &row : polygonRows(corners, top_, bottom_))
        addSpan(row.y, row.x0, row.x1);
}

void Coverage::paint(Surface &surface, QRgb colour, Rop rop) const
{
    const Coord width = right_ - left_;
    for (Coord y = top_; y < bottom_; ++y) {
        const unsigned char *bits = bits_.data() + (y - top_) * width;
        for (Coord i = 0; i < width; ++i) {
            if (bits[i])
                surface.plot(left_ + i, y, colour, rop);
        }
    }
}

std::vector<Span> polygonRows(const std::vector<DevicePoint> &corners, Coord clipTop,
                              Coord clipBottom)
{
    std::vector<Span> rows;
    if (corners.size() < 3)
        return rows;
    Coord top = corners.front().y;
    Coord bottom = top;
    for (const DevicePoint &corner : corners) {
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    top = std::max(top, clipTop);
    bottom = std::min(bottom, clipBottom);
    std::vector<Coord> crossings;
    for (Coord y = top; y < bottom; ++y) {
        crossings.clear();
        for (std::size_t i = 0; i < corners.size(); ++i) {
            DevicePoint a = corners[i];
            DevicePoint b = corners[(i + 1) % corners.size()];
            if (a.y == b.y)
                continue;
            if (a.y > b.y)
                std::swap(a, b);
            if (y < a.y || y >= b.y)
                continue;
            crossings.push_back(a.x + ceilDiv(Int128(y - a.y) * (b.x - a.x), b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            if (crossings[i] < crossings[i + 1])
                rows.push_back({y, crossings[i], crossings[i + 1]});
        }
    }
    return rows;
}

std::vector<DevicePoint> ellipseQuarter(Coord width, Coord height)
{
    std::vector<DevicePoint> points;
    const Coord a = width - 1;
    EllipseWalk walk(width, height);
    for (Coord guard = ellipseStepLimit(width, height); a - walk.inward() >= width / 2 && guard > 0;
         --guard) {
        points.push_back({a - walk.inward(), walk.row()});
        walk.step();
    }
    return points;
}

std::vector<Span> roundedBoxRows(Coord left, Coord top, Coord right, Coord bottom,
                                 Coord cornerWidth, Coord cornerHeight, Coord clipTop,
                                 Coord clipBottom)
{
    std::vector<Span> rows;
    if (right <= left || bottom <= top)
        return rows;
    const Coord ew = std::min(right - left, absolute(cornerWidth));
    const Coord eh = std::min(bottom - top, absolute(cornerHeight));
    auto addRow = [&](Coord y, Coord inset) {
        if (y >= clipTop && y < clipBottom && left + inset < right - inset)
            rows.push_back({y, left + inset, right - inset});
    };
    if (ew < 2 || eh < 2) {
        for (Coord y = std::max(top, clipTop); y < std::min(bottom, clipBottom); ++y)
            addRow(y, 0);
        return rows;
    }
    const std::vector<Coord> inset = ellipseRowInsets(ew, eh);
    for (Coord i = 0; i < eh / 2; ++i)
        addRow(top + i, inset[static_cast<std::size_t>(i)]);
    // The middle row of the corner ellipse stretches over the straight sides.
    const Coord straightEnd = std::min(bottom - eh + eh / 2 + 1, clipBottom);
    for (Coord y = std::max(top + eh / 2, clipTop); y < straightEnd; ++y)
        addRow(y, 0);
    for (Coord i = eh / 2 + 1; i < eh; ++i)
        addRow(bottom - eh + i, inset[static_cast<std::size_t>(i)]);
    return rows;
}

Coverage widePathCoverage(const std::vector<DevicePoint> &points, bool closed, int width,
                          Coord imageWidth, Coord imageHeight)
{
    if (points.empty())
        return Coverage(0, 0, 0, 0);
    DeviceBox bounds{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const DevicePoint &point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.right = std::max(bounds.right, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    Coverage coverage(std::max<Coord>(bounds.left - width, 0),
                      std::max<Coord>(bounds.top - width, 0),
                      std::min<Coord>(bounds.right + width + 1, imageWidth),
                      std::min<Coord>(bounds.bottom + width + 1, imageHeight));
    auto outside = [&](Coord left, Coord top, Coord right, Coord bottom) {
        return right + width < coverage.left() || left - width >= coverage.right() ||
               bottom + width < coverage.top() || top - width >= coverage.bottom();
    };
    const std::vector<Span> disc = penDisc(width);
    for (const DevicePoint &point : points) {
        if (!outside(point.x, point.y, point.x, point.y))
            addDisc(coverage, disc, point);
    }
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const DevicePoint from = points[i];
        const DevicePoint to = points[(i + 1) % points.size()];
        if (from == to || outside(std::min(from.x, to.x), std::min(from.y, to.y),
                                  std::max(from.x, to.x), std::max(from.y, to.y)))
            continue;
        addWideSegment(coverage, from, to, width);
    }
    return coverage;
}

} // namespace platform::raster
