#include "platform/canvas.h"

#include "platform/canvas_raster.h"

#include <QPainter>

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace platform {

using raster::Coord;
using raster::DeviceBox;
using raster::DevicePoint;
using raster::Rop;
using raster::Span;
using raster::Surface;

namespace {

// Wider pens would only cost memory: a disc this wide covers any image.
constexpr int WidestPen = 65536;
// The dotted pen: DotOn pixels drawn, then DotOff skipped, over and over.
constexpr Coord DotOn = 3;
constexpr Coord DotPeriod = 6;

Rop ropOf(PenMode mode)
{
    switch (mode) {
    case PenMode::Not:
        return Rop::Not;
    case PenMode::Xor:
        return Rop::Xor;
    case PenMode::Copy:
        break;
    }
    return Rop::Copy;
}

int saturatedInt(Coord value)
{
    return static_cast<int>(
        std::clamp<Coord>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Index into a source run of `source` pixels for destination pixel j of a run
// of `destination` pixels, as a colour-on-colour stretch picks it: growing, the
// source pixel under the destination pixel's centre; shrinking, the last
// source pixel that falls on the destination pixel.
Coord stretchSource(Coord j, Coord source, Coord destination)
{
    using raster::Int128;
    if (destination >= source)
        return raster::floorDiv((Int128(2) * j + 1) * source - 1, Int128(2) * destination);
    const Coord last =
        raster::floorDiv(Int128(2) * source * (j + 1) - destination, Int128(2) * destination);
    return std::min(last, source - 1);
}

// A picture pixel over what is there: transparent pixels leave it, opaque
// ones replace it, the ones between mix in proportion.
QRgb over(QRgb below, QRgb pixel)
{
    const int alpha = qAlpha(pixel);
    if (alpha == 255)
        return pixel;
    auto mix = [alpha](int top, int bottom) {
        return (top * alpha + bottom * (255 - alpha) + 127) / 255;
    };
    return qRgb(mix(qRed(pixel), qRed(below)), mix(qGreen(pixel), qGreen(below)),
                mix(qBlue(pixel), qBlue(below)));
}

} // namespace

Canvas::Canvas(QImage &image) : image_(&image)
{
    if (!image.isNull() && image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
}

DevicePoint Canvas::toDevice(Coord x, Coord y) const
{
    return {x + originX_, y + originY_};
}

int Canvas::penWidth() const
{
    return std::clamp(pen.width, 1, WidestPen);
}

bool Canvas::penIsWide() const
{
    return pen.style != PenStyle::Clear && penWidth() > 1;
}

void Canvas::OffsetViewportOrg(int dx, int dy)
{
    originX_ = saturatedInt(originX_ + dx);
    originY_ = saturatedInt(originY_ + dy);
}

void Canvas::SetViewportOrg(QPoint origin)
{
    originX_ = origin.x();
    originY_ = origin.y();
}

QPoint Canvas::viewportOrg() const
{
    return QPoint(static_cast<int>(originX_), static_cast<int>(originY_));
}

ColourValue Canvas::Pixel(int x, int y) const
{
    const DevicePoint at = toDevice(x, y);
    if (at.x < 0 || at.y < 0 || at.x >= width() || at.y >= height())
        return 0;
    return fromQRgb(image_->pixel(static_cast<int>(at.x), static_cast<int>(at.y)));
}

void Canvas::SetPixel(int x, int y, ColourValue colour)
{
    if (image_->isNull())
        return;
    const DevicePoint at = toDevice(x, y);
    Surface(*image_).plot(at.x, at.y, toQRgb(colour), Rop::Copy);
}

void Canvas::LineTo(int x, int y)
{
    if (!image_->isNull())
        strokePath({toDevice(current_.x(), current_.y()), toDevice(x, y)}, false);
    current_ = QPoint(x, y);
}

void Canvas::Polyline(std::span<const QPoint> points)
{
    if (points.size() < 2 || image_->isNull())
        return;
    std::vector<DevicePoint> path;
    path.reserve(points.size());
    for (const QPoint &point : points)
        path.push_back(toDevice(point.x(), point.y()));
    strokePath(path, false);
}

void Canvas::strokePath(const std::vector<DevicePoint> &points, bool closed)
{
    if (pen.style == PenStyle::Clear)
        return;
    if (!penIsWide()) {
        strokeThin(points, closed, false, false);
        return;
    }
    const raster::Coverage stroke =
        raster::widePathCoverage(points, closed, penWidth(), width(), height());
    Surface surface(*image_);
    stroke.paint(surface, toQRgb(pen.colour), ropOf(pen.mode));
}

// One-pixel lines joined end to start: each joint pixel is drawn once, by the
// segment it starts, and the end of an open path only with lastPoint (an arc
// keeps its last pixel, a line does not). The dot pattern restarts with every
// call. A figure's outline may pass a pixel twice where it is only a pixel or
// two thin (the middle row of a flat ellipse, a box one pixel wide); with
// eachPixelOnce the pixel is drawn the first time only, so that a mixing pen
// mode shows it.
void Canvas::strokeThin(const std::vector<DevicePoint> &points, bool closed, bool eachPixelOnce,
                        bool lastPoint)
{
    Surface surface(*image_);
    const Rop rop = ropOf(pen.mode);
    const QRgb penColour = toQRgb(pen.colour);
    const QRgb gapColour = toQRgb(backgroundColour);
    const bool dotted = pen.style == PenStyle::Dot;
    const bool opaqueGaps = dotted && backgroundMode == BackgroundMode::Opaque;
    Coord position = 0;
    std::unordered_set<Coord> drawn;
    auto pixel = [&](Coord k, Coord x, Coord y) {
        if (eachPixelOnce && !drawn.insert(y * width() + x).second)
            return;
        if (!dotted || (position + k) % DotPeriod < DotOn)
            surface.plot(x, y, penColour, rop);
        else if (opaqueGaps)
            surface.plot(x, y, gapColour, rop);
    };
    auto segment = [&](DevicePoint from, DevicePoint to) {
        const Coord length = raster::walkLine(from, to, width(), height(), pixel);
        position = (position + length) % DotPeriod;
    };
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        segment(points[i], points[i + 1]);
    if (closed && points.size() > 1)
        segment(points.back(), points.front());
    else if (lastPoint && !points.empty() && surface.contains(points.back().x, points.back().y))
        pixel(0, points.back().x, points.back().y);
}

// A closed figure or an arc: the brush inside first, then the pen. A wide pen's
// pixels are gathered first and the brush keeps off them, so that a mixing
// pen mode touches every pixel once.
void Canvas::drawFigure(const std::vector<DevicePoint> &outline, bool closed,
                        const std::vector<Span> &interior)
{
    Surface surface(*image_);
    const Rop rop = ropOf(pen.mode);
    const QRgb brushColour = toQRgb(brush.colour);
    if (!penIsWide()) {
        for (const Span &row : interior)
            surface.span(row.y, row.x0, row.x1, brushColour, rop);
        if (pen.style != PenStyle::Clear && !outline.empty())
            strokeThin(outline, closed, true, !closed);
        return;
    }
    const raster::Coverage stroke =
        raster::widePathCoverage(outline, closed, penWidth(), width(), height());
    for (const Span &row : interior) {
        const Coord x0 = std::max<Coord>(row.x0, 0);
        const Coord x1 = std::min<Coord>(row.x1, width());
        for (Coord x = x0; x < x1; ++x) {
            if (!stroke.contains(x, row.y))
                surface.plot(x, row.y, brushColour, rop);
        }
    }
    stroke.paint(surface, toQRgb(pen.colour), rop);
}

void Canvas::FillRect(const Box &box)
{
    if (image_->isNull() || brush.style == BrushStyle::Clear || box.isEmpty())
        return;
    const DevicePoint a = toDevice(box.x1, box.y1);
    const DevicePoint b = toDevice(box.x2, box.y2);
    Surface(*image_).box(a.x, a.y, b.x, b.y, toQRgb(brush.colour), Rop::Copy);
}

void Canvas::FrameRect(const Box &box, ColourValue colour)
{
    if (image_->isNull() || box.isEmpty())
        return;
    const DevicePoint a = toDevice(box.x1, box.y1);
    const DevicePoint b = toDevice(box.x2, box.y2);
    Surface surface(*image_);
    const QRgb value = toQRgb(colour);
    surface.box(a.x, a.y, b.x, a.y + 1, value, Rop::Copy);
    surface.box(a.x, b.y - 1, b.x, b.y, value, Rop::Copy);
    surface.box(a.x, a.y, a.x + 1, b.y, value, Rop::Copy);
    surface.box(b.x - 1, a.y, b.x, b.y, value, Rop::Copy);
}

void Canvas::PatBlt(int x, int y, int w, int h, PatternOp op)
{
    if (image_->isNull())
        return;
    const DevicePoint corner = toDevice(x, y);
    const Coord otherX = corner.x + w;
    const Coord otherY = corner.y + h;
    const Coord left = std::min(corner.x, otherX), right = std::max(corner.x, otherX);
    const Coord top = std::min(corner.y, otherY), bottom = std::max(corner.y, otherY);
    Surface surface(*image_);
    switch (op) {
    case PatternOp::PatCopy:
        if (brush.style == BrushStyle::Solid)
            surface.box(left, top, right, bottom, toQRgb(brush.colour), Rop::Copy);
        break;
    case PatternOp::DstInvert:
        surface.box(left, top, right, bottom, 0, Rop::Not);
        break;
    case PatternOp::Blackness:
        surface.box(left, top, right, bottom, toQRgb(0x000000), Rop::Copy);
        break;
    case PatternOp::Whiteness:
        surface.box(left, top, right, bottom, toQRgb(0xFFFFFF), Rop::Copy);
        break;
    }
}

// Without antialiasing every pixel is either glyph or untouched, as with the
// bitmap fonts of the desktop these pictures were made for, and transparent
// text never blends into what lies below it.
QFont Canvas::drawingFont() const
{
    if (antialiasedText) {
        QFont smooth = font;
        smooth.setHintingPreference(QFont::PreferFullHinting);
        return smooth;
    }
    QFont crisp = font;
    crisp.setStyleStrategy(
        static_cast<QFont::StyleStrategy>(crisp.styleStrategy() | QFont::NoAntialias));
    return crisp;
}

QFontMetrics Canvas::fontMetrics() const
{
    // Measured on the image itself, whose resolution the painter uses too.
    if (image_->isNull())
        return QFontMetrics(drawingFont());
    return QFontMetrics(drawingFont(), image_);
}

int Canvas::TextWidth(const QString &text) const
{
    return TextExtent(text).width();
}

int Canvas::TextHeight(const QString &text) const
{
    return TextExtent(text).height();
}

QSize Canvas::TextExtent(const QString &text) const
{
    const QFontMetrics metrics = fontMetrics();
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    const QSize extent = TextExtent(text);
    current_ = QPoint(saturatedInt(Coord(x) + extent.width()), y);
    if (image_->isNull())
        return;
    const DevicePoint at = toDevice(x, y);
    const Coord right = at.x + extent.width();
    const Coord bottom = at.y + extent.height();
    if (right <= 0 || bottom <= 0 || at.x >= width() || at.y >= height())
        return;
    if (backgroundMode == BackgroundMode::Opaque)
        Surface(*image_).box(at.x, at.y, right, bottom, toQRgb(backgroundColour), Rop::Copy);
    const int ascent = fontMetrics().ascent();
    QPainter painter(image_);
    painter.setRenderHint(QPainter::TextAntialiasing, antialiasedText);
    painter.setFont(drawingFont());
    painter.setPen(toQColor(fontColour));
    painter.drawText(QPoint(static_cast<int>(at.x), static_cast<int>(at.y) + ascent), text);
}

void Canvas::Draw(int x, int y, const QImage &picture)
{
    const DevicePoint at = toDevice(x, y);
    copyPixels(DeviceBox{at.x, at.y, at.x + picture.width(), at.y + picture.height()}, picture,
               Box{0, 0, picture.width(), picture.height()}, true);
}

void Canvas::StretchDraw(const Box &dest, const QImage &picture)
{
    const DevicePoint a = toDevice(dest.x1, dest.y1);
    const DevicePoint b = toDevice(dest.x2, dest.y2);
    copyPixels(DeviceBox{a.x, a.y, b.x, b.y}, picture, Box{0, 0, picture.width(), picture.height()},
               true);
}

void Canvas::CopyRect(const Box &dest, const QImage &source, const Box &sourceBox)
{
    const DevicePoint a = toDevice(dest.x1, dest.y1);
    const DevicePoint b = toDevice(dest.x2, dest.y2);
    copyPixels(DeviceBox{a.x, a.y, b.x, b.y}, source, sourceBox, false);
}

void Canvas::copyPixels(const DeviceBox &dest, const QImage &source, const Box &sourceBox,
                        bool blendAlpha)
{
    if (image_->isNull() || source.isNull())
        return;
    const bool blend = blendAlpha && source.hasAlphaChannel();
    const QImage::Format format = blend ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // A shared copy: should the source be this very image, writing detaches
    // the canvas's image and the copy keeps the pixels as they were.
    const QImage pixels = source.format() == format ? source : source.convertToFormat(format);
    const Coord destWidth = dest.right - dest.left;
    const Coord destHeight = dest.bottom - dest.top;
    const Coord sourceWidth = Coord(sourceBox.x2) - sourceBox.x1;
    const Coord sourceHeight = Coord(sourceBox.y2) - sourceBox.y1;
    if (destWidth <= 0 || destHeight <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return;
    const Coord firstRow = std::max<Coord>(dest.top, 0);
    const Coord lastRow = std::min<Coord>(dest.bottom, height());
    const Coord firstColumn = std::max<Coord>(dest.left, 0);
    const Coord lastColumn = std::min<Coord>(dest.right, width());
    for (Coord y = firstRow; y < lastRow; ++y) {
        const Coord sy = sourceBox.y1 + stretchSource(y - dest.top, sourceHeight, destHeight);
        if (sy < 0 || sy >= pixels.height())
            continue;
        const QRgb *from =
            reinterpret_cast<const QRgb *>(pixels.constScanLine(static_cast<int>(sy)));
        QRgb *to = reinterpret_cast<QRgb *>(image_->scanLine(static_cast<int>(y)));
        for (Coord x = firstColumn; x < lastColumn; ++x) {
            const Coord sx = sourceBox.x1 + stretchSource(x - dest.left, sourceWidth, destWidth);
            if (sx < 0 || sx >= pixels.width())
                continue;
            to[x] = blend ? over(to[x], from[sx]) : from[sx] | 0xFF000000u;
        }
    }
}

} // namespace platform
