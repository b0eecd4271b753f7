#include "platform/canvas.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace platform {

Canvas::Canvas(QImage &image) : image_(image)
{
    Q_ASSERT(image_.format() == QImage::Format_RGB32 || image_.isNull());
}

ColourValue Canvas::Pixel(int x, int y) const
{
    x += origin_.x();
    y += origin_.y();
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return 0;
    return fromQRgb(reinterpret_cast<const QRgb *>(image_.constScanLine(y))[x]);
}

void Canvas::SetPixel(int x, int y, ColourValue colour)
{
    plot(x + origin_.x(), y + origin_.y(), colour, PenMode::Copy);
}

// Device coordinates from here on: the origin is already added.
void Canvas::plot(int x, int y, ColourValue colour, PenMode mode)
{
    if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
        return;
    QRgb &p = reinterpret_cast<QRgb *>(image_.scanLine(y))[x];
    switch (mode) {
    case PenMode::Copy:
        p = toQRgb(colour);
        break;
    case PenMode::Not:
        p = 0xFF000000u | (~p & 0x00FFFFFFu);
        break;
    case PenMode::Xor:
        p = 0xFF000000u | ((p ^ toQRgb(colour)) & 0x00FFFFFFu);
        break;
    }
}

void Canvas::fillBoxRaw(Box box, ColourValue colour, PenMode mode)
{
    box.x1 = std::max(box.x1, 0);
    box.y1 = std::max(box.y1, 0);
    box.x2 = std::min(box.x2, image_.width());
    box.y2 = std::min(box.y2, image_.height());
    if (box.isEmpty())
        return;
    const QRgb value = toQRgb(colour);
    for (int y = box.y1; y < box.y2; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image_.scanLine(y));
        for (int x = box.x1; x < box.x2; ++x) {
            switch (mode) {
            case PenMode::Copy:
                row[x] = value;
                break;
            case PenMode::Not:
                row[x] = 0xFF000000u | (~row[x] & 0x00FFFFFFu);
                break;
            case PenMode::Xor:
                row[x] = 0xFF000000u | ((row[x] ^ value) & 0x00FFFFFFu);
                break;
            }
        }
    }
}

void Canvas::FillRect(const Box &box)
{
    if (brush.style == BrushStyle::Clear)
        return;
    fillBoxRaw(
        {box.x1 + origin_.x(), box.y1 + origin_.y(), box.x2 + origin_.x(), box.y2 + origin_.y()},
        brush.colour, PenMode::Copy);
}

void Canvas::FrameRect(const Box &box, ColourValue colour)
{
    const Pen saved = pen;
    pen = Pen{colour, 1, PenStyle::Solid, PenMode::Copy};
    frameBands(
        {box.x1 + origin_.x(), box.y1 + origin_.y(), box.x2 + origin_.x(), box.y2 + origin_.y()},
        1);
    pen = saved;
}

void Canvas::penBand(Box box)
{
    fillBoxRaw(box, pen.colour, pen.mode);
}

// A frame of the given thickness just inside `outer`, as at most four
// non-overlapping bands, so that an inverting pen touches each pixel once.
void Canvas::frameBands(const Box &outer, int thickness)
{
    if (outer.isEmpty())
        return;
    const int t = std::max(1, thickness);
    if (2 * t >= outer.height() || 2 * t >= outer.width()) {
        penBand(outer); // the bands meet: the frame is solid
        return;
    }
    penBand({outer.x1, outer.y1, outer.x2, outer.y1 + t});
    penBand({outer.x1, outer.y2 - t, outer.x2, outer.y2});
    penBand({outer.x1, outer.y1 + t, outer.x1 + t, outer.y2 - t});
    penBand({outer.x2 - t, outer.y1 + t, outer.x2, outer.y2 - t});
}

// One-pixel dotted frame: the border pixels walked clockwise from the top
// left, every other one drawn.
void Canvas::dottedFrame(const Box &box)
{
    if (box.isEmpty())
        return;
    int phase = 0;
    const int right = box.x2 - 1;
    const int bottom = box.y2 - 1;
    if (box.width() == 1 || box.height() == 1) {
        for (int y = box.y1; y <= bottom; ++y)
            for (int x = box.x1; x <= right; ++x)
                penLinePixel(x, y, phase);
        return;
    }
    for (int x = box.x1; x < right; ++x)
        penLinePixel(x, box.y1, phase);
    for (int y = box.y1; y < bottom; ++y)
        penLinePixel(right, y, phase);
    for (int x = right; x > box.x1; --x)
        penLinePixel(x, bottom, phase);
    for (int y = bottom; y > box.y1; --y)
        penLinePixel(box.x1, y, phase);
}

void Canvas::Rectangle(const Box &logical)
{
    const Box box{logical.x1 + origin_.x(), logical.y1 + origin_.y(), logical.x2 + origin_.x(),
                  logical.y2 + origin_.y()};
    if (pen.style == PenStyle::Clear) {
        if (brush.style == BrushStyle::Solid)
            fillBoxRaw({box.x1, box.y1, box.x2 - 1, box.y2 - 1}, brush.colour, PenMode::Copy);
        return;
    }
    const int w = std::max(1, pen.width);
    if (brush.style == BrushStyle::Solid)
        fillBoxRaw({box.x1 + 1, box.y1 + 1, box.x2 - 1, box.y2 - 1}, brush.colour, PenMode::Copy);
    if (pen.style == PenStyle::Dot && w == 1) {
        dottedFrame(box);
        return;
    }
    if (pen.style == PenStyle::InsideFrame || w == 1) {
        frameBands(box, w);
        return;
    }
    // A wide pen is centred on the edge pixels; its odd pixel falls outside.
    const int out = w / 2;
    frameBands({box.x1 - out, box.y1 - out, box.x2 + out, box.y2 + out}, w);
}

// One pixel of a width-1 line; dotted pens draw every other pixel and, on an
// opaque background, fill the gaps with the background colour.
void Canvas::penLinePixel(int x, int y, int &dotPhase)
{
    if (pen.style != PenStyle::Dot) {
        plot(x, y, pen.colour, pen.mode);
        return;
    }
    const bool on = (dotPhase++ % 2) == 0;
    if (on)
        plot(x, y, pen.colour, pen.mode);
    else if (backgroundMode == BackgroundMode::Opaque)
        plot(x, y, backgroundColour, pen.mode);
}

void Canvas::LineTo(int x, int y)
{
    const QPoint from = current_ + origin_;
    const QPoint to = QPoint(x, y) + origin_;
    current_ = QPoint(x, y);
    if (pen.style == PenStyle::Clear)
        return;
    if (pen.width > 1 && pen.style != PenStyle::Dot) {
        thickLine(from, to);
        return;
    }
    // Bresenham along the major axis; the end point is not drawn.
    const int dx = std::abs(to.x() - from.x());
    const int dy = std::abs(to.y() - from.y());
    const int sx = to.x() > from.x() ? 1 : -1;
    const int sy = to.y() > from.y() ? 1 : -1;
    int px = from.x();
    int py = from.y();
    int phase = 0;
    if (dx >= dy) {
        int error = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            penLinePixel(px, py, phase);
            if (error > 0) {
                py += sy;
                error -= 2 * dx;
            }
            error += 2 * dy;
            px += sx;
        }
    } else {
        int error = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            penLinePixel(px, py, phase);
            if (error > 0) {
                px += sx;
                error -= 2 * dy;
            }
            error += 2 * dx;
            py += sy;
        }
    }
}

// Wide lines: Qt's aliased stroke with square caps, which covers the end
// point as a wide GDI pen does. Only the copy mode is exact for them.
void Canvas::thickLine(QPoint from, QPoint to)
{
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen qpen(toQColor(pen.colour), pen.width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(qpen);
    if (pen.mode == PenMode::Not)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    else if (pen.mode == PenMode::Xor)
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawLine(from, to);
}

void Canvas::Polyline(std::span<const QPoint> points)
{
    if (points.empty())
        return;
    MoveTo(points[0].x(), points[0].y());
    for (std::size_t i = 1; i < points.size(); ++i)
        LineTo(points[i].x(), points[i].y());
}

int Canvas::TextWidth(const QString &text) const
{
    return QFontMetrics(font).horizontalAdvance(text);
}

int Canvas::TextHeight(const QString &) const
{
    return QFontMetrics(font).height();
}

void Canvas::TextOut(int x, int y, const QString &text)
{
    const QPoint at = QPoint(x, y) + origin_;
    const QFontMetrics metrics(font);
    if (backgroundMode == BackgroundMode::Opaque)
        fillBoxRaw(
            {at.x(), at.y(), at.x() + metrics.horizontalAdvance(text), at.y() + metrics.height()},
            backgroundColour, PenMode::Copy);
    QPainter painter(&image_);
    QFont crisp = font;
    crisp.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(crisp);
    painter.setPen(toQColor(fontColour));
    painter.drawText(at.x(), at.y() + metrics.ascent(), text);
}

void Canvas::Draw(int x, int y, const QImage &source)
{
    const QPoint at = QPoint(x, y) + origin_;
    QPainter painter(&image_);
    painter.drawImage(at, source);
}

void Canvas::CopyRect(const Box &dest, const QImage &source, const Box &sourceBox)
{
    if (dest.isEmpty() || sourceBox.isEmpty())
        return;
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(dest.toQRect().translated(origin_), source, sourceBox.toQRect());
}

void Canvas::StretchDraw(const Box &dest, const QImage &source)
{
    CopyRect(dest, source, Box{0, 0, source.width(), source.height()});
}

void Canvas::PatBlt(int x, int y, int w, int h, PatternOp op)
{
    const Box box{x + origin_.x(), y + origin_.y(), x + w + origin_.x(), y + h + origin_.y()};
    switch (op) {
    case PatternOp::PatCopy:
        if (brush.style == BrushStyle::Solid)
            fillBoxRaw(box, brush.colour, PenMode::Copy);
        break;
    case PatternOp::DstInvert:
        fillBoxRaw(box, 0, PenMode::Not);
        break;
    case PatternOp::Blackness:
        fillBoxRaw(box, 0x000000, PenMode::Copy);
        break;
    case PatternOp::Whiteness:
        fillBoxRaw(box, 0xFFFFFF, PenMode::Copy);
        break;
    }
}

} // namespace platform
