/*
 * Maps between window points, the scrolled part of the picture and cut positions, and tracks a cut
 * being dragged with the mouse. The view adds one pixel to each side of the picture before
 * limiting it, and the rectangles, scroll range and guide lines take that pixel into account. A
 * drag goes through press, move and release; CutDrag hands back lines and a position and draws
 * nothing itself.
 */
#include "imagetools/chopview.h"

#include <algorithm>

namespace imagetools {

ChopScrollBar chopScrollBar(int pictureSide, int viewSide)
{
    ChopScrollBar bar;
    const int composite = pictureSide + 1;
    if (composite <= viewSide)
        return bar;
    bar.shown = true;
    // With a side of 300 and a view of 200 the maximum is 101; sourceRect then spans 199 pixels,
    // 101 to 299, so the last one can be reached.
    bar.maximum = composite - viewSide;
    bar.length = viewSide;
    // A tenth of the range; a page of nothing would leave the trough dead, as
    // for a 500-pixel picture.
    bar.largeStep = std::max(1, bar.maximum / 10);
    return bar;
}

ChopView::ChopView(int width, int height)
    : width_(width), height_(height), viewWidth_(std::min(width + 1, ChopViewMaxWidth)),
      viewHeight_(std::min(height + 1, ChopViewMaxHeight)),
      horizontal_(chopScrollBar(width, ChopViewMaxWidth)),
      vertical_(chopScrollBar(height, ChopViewMaxHeight))
{
}

void ChopView::setHorizontalOffset(int offset)
{
    hs_ = std::clamp(offset, 0, horizontal_.maximum);
}

void ChopView::setVerticalOffset(int offset)
{
    vs_ = std::clamp(offset, 0, vertical_.maximum);
}

QRect ChopView::sourceRect() const
{
    return {hs_, vs_, viewWidth_ - 1, viewHeight_ - 1};
}

QRect ChopView::targetRect() const
{
    return {ChopViewOrigin, QSize(viewWidth_ - 1, viewHeight_ - 1)};
}

// One pixel wider and higher than targetRect. On a picture 100 wide that fits the view, the extra
// column maps to 100, the extent, which CutList::toggle ignores.
QRect ChopView::hitArea() const
{
    return {ChopViewOrigin, QSize(viewWidth_, viewHeight_)};
}

QPoint ChopView::pictureAt(QPoint point) const
{
    return point - ChopViewOrigin + QPoint(hs_, vs_);
}

int ChopView::cutPosition(CutAxis axis, QPoint point) const
{
    const QPoint at = pictureAt(point);
    return axis == CutAxis::Columns ? at.x() : at.y();
}

QLine ChopView::guideLine(CutAxis axis, QPoint point) const
{
    // Both ends belong to a line, hence the 2 taken off below: a view 101 high gives a line of 100
    // pixels, as high as targetRect.
    const int left = ChopViewOrigin.x();
    const int top = ChopViewOrigin.y();
    if (axis == CutAxis::Columns)
        return {point.x(), top, point.x(), top + viewHeight_ - 2};
    return {left, point.y(), left + viewWidth_ - 2, point.y()};
}

QLine ChopView::frameLeft() const
{
    return {29, 25 + viewHeight_, 29, 24};
}

QLine ChopView::frameTop() const
{
    return {29, 24, 29 + viewWidth_, 24};
}

QLine ChopView::frameRight() const
{
    return {30 + viewWidth_, 24, 30 + viewWidth_, 24 + viewHeight_};
}

QLine ChopView::frameBottom() const
{
    return {30 + viewWidth_, 25 + viewHeight_, 30, 25 + viewHeight_};
}

QString ChopView::sizeText() const
{
    return QStringLiteral("Image size %1 x %2").arg(width_).arg(height_);
}

QString ChopView::locationText(QPoint point) const
{
    if (!inHitArea(point))
        return {};
    const QPoint at = pictureAt(point);
    return QStringLiteral(" Current location %1 : %2").arg(at.x()).arg(at.y());
}

CutAxis cutAxisOf(Qt::MouseButton button)
{
    return button == Qt::LeftButton ? CutAxis::Columns : CutAxis::Rows;
}

GuideStep CutDrag::press(const ChopView &view, CutAxis axis, QPoint point)
{
    active_ = view.inHitArea(point);
    if (!active_)
        return {};
    axis_ = axis;
    guide_ = point;
    return {std::nullopt, view.guideLine(axis_, point)};
}

GuideStep CutDrag::move(const ChopView &view, QPoint point)
{
    if (!active_)
        return {};
    GuideStep step{view.guideLine(axis_, guide_), std::nullopt};
    if (view.inHitArea(point)) {
        guide_ = point;
        step.draw = view.guideLine(axis_, point);
    } else {
        // Leaving the area ends the drag: the step holds the old line but no new one, and coming
        // back does not resume it without another press.
        active_ = false;
    }
    return step;
}

std::optional<int> CutDrag::release(const ChopView &view, QPoint point)
{
    const bool cuts = active_ && view.inHitArea(point);
    // Cleared whether or not a cut results, so one press yields at most one cut.
    active_ = false;
    if (!cuts)
        return std::nullopt;
    return view.cutPosition(axis_, point);
}

} // namespace imagetools
