/*
 * Works out rubber-band and item geometry, composes the banner picture and encodes it for a file.
 * BannerView keeps shown_, the composed picture with any outline already drawn into it, and
 * below_, the picture without the top item during a drag. The outline exists only as inverted
 * pixels of shown_, so a method that rebuilds shown_ draws it again, and HideOutline removes it by
 * repeating the same stroke. A drag runs BeginTopItemMove, then TopItemMoved at each move, then
 * EndTopItemMove.
 */
#include "banner/bannerview.h"

#include "banner/drawitem.h"
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "platform/canvas.h"

#include <QFileInfo>
#include <QList>

#include <algorithm>

namespace banner {

// For a square type dragged from (10, 10) to (50, 30) the distances are 40 and 20, so the end is
// (30, 30).
QPoint RubberBandEnd(ShapeType type, QPoint start, QPoint current)
{
    if (!isSquareType(type))
        return current;
    const int a = std::min(current.x() - start.x(), current.y() - start.y());
    return {start.x() + a, start.y() + a};
}

QPoint RubberBandCurrent(QPoint start, QPoint mouse, QSize banner)
{
    int x = mouse.x();
    int y = mouse.y();
    // A mouse at or before the start is first moved one pixel past it; the banner limit is applied
    // last and so wins.
    if (x <= start.x())
        x = start.x() + 1;
    if (y <= start.y())
        y = start.y() + 1;
    return {std::min(x, banner.width()), std::min(y, banner.height())};
}

void DrawRubberBand(QImage &image, ShapeType type, QPoint start, QPoint end)
{
    platform::Canvas canvas(image);
    // White exclusive-or inverts; the gaps of the dots are left alone.
    canvas.pen = {0xFFFFFF, 1, platform::PenStyle::Dot, platform::PenMode::Xor};
    canvas.brush = {0xFFFFFF, platform::BrushStyle::Clear};
    canvas.backgroundMode = platform::BackgroundMode::Transparent;
    if (type == ShapeType::Ellipse || type == ShapeType::Circle) {
        canvas.Ellipse(start.x(), start.y(), end.x(), end.y());
        return;
    }
    canvas.Polyline(QList<QPoint>{start, QPoint(end.x(), start.y()), end});
    canvas.Polyline(QList<QPoint>{start, QPoint(start.x(), end.y()), end});
}

QPoint ClampItemPosition(QPoint wanted, QSize item, QSize banner)
{
    int left = wanted.x();
    int top = wanted.y();
    if (left < 0)
        left = 0;
    // The right edge is tested after the left, so an item wider than the banner gets a negative
    // left: 500 on a 468 banner gives -32.
    if (left + item.width() > banner.width())
        left = banner.width() - item.width();
    if (top < 0)
        top = 0;
    if (top + item.height() > banner.height())
        top = banner.height() - item.height();
    return {left, top};
}

qsizetype ItemAt(const BannerDocument &banner, QPoint point)
{
    if (point.x() < 0 || point.y() < 0 || point.x() >= banner.width || point.y() >= banner.height)
        return -1;
    // Items are stored bottom-most first, so searching from the end meets the top one first.
    for (qsizetype i = banner.count() - 1; i >= 0; --i) {
        const ItemCommon &it = common(banner.item(i));
        // Widened: a box from a file may stand anywhere.
        const qint64 dx = qint64{point.x()} - it.left;
        const qint64 dy = qint64{point.y()} - it.top;
        if (dx >= 0 && dy >= 0 && dx < it.width && dy < it.height)
            return i;
    }
    return -1;
}

void BannerView::Recompose(const BannerDocument &banner)
{
    shown_ = ComposeBanner(banner);
    // A recompose during a drag drops the kept picture, so later moves compose in full until
    // BeginTopItemMove runs again.
    below_ = QImage();
    if (outlineShown_)
        DrawRubberBand(shown_, outlineType_, outlineStart_, outlineEnd_);
}

void BannerView::BeginTopItemMove(const BannerDocument &banner)
{
    if (banner.count() == 0) {
        below_ = QImage();
        return;
    }
    BannerDocument under;
    under.width = banner.width;
    under.height = banner.height;
    under.background = banner.background;
    for (qsizetype i = 0; i + 1 < banner.count(); ++i)
        under.addOnTop(banner.item(i));
    below_ = ComposeBanner(under);
}

void BannerView::TopItemMoved(const BannerDocument &banner)
{
    if (below_.isNull() || banner.count() == 0) {
        Recompose(banner);
        return;
    }
    // QImage shares its pixels until one copy is written to, so drawing into shown_ leaves below_
    // without the item.
    shown_ = below_;
    DrawItem(banner.item(banner.count() - 1), shown_);
    if (outlineShown_)
        DrawRubberBand(shown_, outlineType_, outlineStart_, outlineEnd_);
}

void BannerView::ShowOutline(ShapeType type, QPoint start, QPoint end)
{
    // The old outline must go before its points are overwritten, as inverting it back needs the
    // same points.
    HideOutline();
    if (shown_.isNull())
        return;
    outlineType_ = type;
    outlineStart_ = start;
    outlineEnd_ = end;
    DrawRubberBand(shown_, type, start, end);
    outlineShown_ = true;
}

void BannerView::HideOutline()
{
    if (!outlineShown_)
        return;
    DrawRubberBand(shown_, outlineType_, outlineStart_, outlineEnd_);
    outlineShown_ = false;
}

PictureFileKind PictureKindOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp"))
        return PictureFileKind::Bmp;
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return PictureFileKind::Jpeg;
    return PictureFileKind::Unprocessable;
}

PictureBytes EncodeBannerPicture(const QImage &picture, PictureFileKind kind, int quality)
{
    formats::BytesResult encoded;
    switch (kind) {
    case PictureFileKind::Bmp:
        encoded = formats::writeBmp24(picture);
        break;
    case PictureFileKind::Jpeg:
        encoded = formats::encodeJpeg(picture, quality);
        break;
    case PictureFileKind::Unprocessable:
        return {{}, QString::fromLatin1(UnprocessableText)};
    }
    if (!encoded)
        return {{}, encoded.error};
    return {encoded.bytes, {}};
}

} // namespace banner
