#pragma once
// The arithmetic of the chop tool's view: which part of the picture (with the
// one spare column and row right of and below it) the window shows, the
// scroll bars that move it, and where a pointer position falls on it.

#include "imagetools/choplist.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <optional>

namespace imagetools {

// The view's top-left corner on the window's client area.
inline constexpr QPoint ChopViewOrigin{30, 25};
// The most composite pixels a side of the view takes in: 499 x 299 picture
// pixels and the spare column and row.
inline constexpr int ChopViewMaxWidth = 500;
inline constexpr int ChopViewMaxHeight = 300;
// The scroll bars' fixed places: the horizontal bar's top, the vertical bar's left.
inline constexpr int ChopHorizontalBarTop = 335;
inline constexpr int ChopVerticalBarLeft = 540;

// A scroll bar of the view; hidden when the picture fits.
struct ChopScrollBar {
    bool shown = false;
    int maximum = 0; // the range is 0 ... maximum
    int length = 0;  // the bar's width (or height) on the window
    int largeStep = 1;
};

class ChopView {
public:
    ChopView() = default;
    // A picture of width x height pixels, both offsets 0.
    ChopView(int width, int height);

    int pictureWidth() const { return width_; }
    int pictureHeight() const { return height_; }
    // VW and VH: composite pixels the view takes in, the spare ones included.
    int viewWidth() const { return viewWidth_; }
    int viewHeight() const { return viewHeight_; }

    const ChopScrollBar &horizontalBar() const { return horizontal_; }
    const ChopScrollBar &verticalBar() const { return vertical_; }

    int horizontalOffset() const { return hs_; }
    int verticalOffset() const { return vs_; }
    // Takes a scroll bar's position, kept inside its range.
    void setHorizontalOffset(int offset);
    void setVerticalOffset(int offset);

    // The composite pixels shown, (VW - 1) x (VH - 1) from (HS, VS) ...
    QRect sourceRect() const;
    // ... and where they go on the window.
    QRect targetRect() const;
    // The pixels that take presses: the shown ones and the spare column and
    // row beside them.
    QRect hitArea() const;
    bool inHitArea(QPoint point) const { return hitArea().contains(point); }

    // The picture position under a window point.
    QPoint pictureAt(QPoint point) const;
    // The list position a release at point cuts: its picture column for a
    // vertical cut, its row for a horizontal one.
    int cutPosition(CutAxis axis, QPoint point) const;
    // The guide line of a drag at point, across exactly the shown pixels.
    QLine guideLine(CutAxis axis, QPoint point) const;

    // The sunken frame one pixel outside the view: grey left and top, white
    // right and bottom, each drawn from its first point to its second.
    QLine frameLeft() const;
    QLine frameTop() const;
    QLine frameRight() const;
    QLine frameBottom() const;

    // Status panel 1: "Image size W x H".
    QString sizeText() const;
    // Status panel 2 for a pointer at point: " Current location X : Y" inside
    // the hit area, empty outside it.
    QString locationText(QPoint point) const;

private:
    int width_ = 0;
    int height_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    ChopScrollBar horizontal_;
    ChopScrollBar vertical_;
    int hs_ = 0;
    int vs_ = 0;
};

// The left button cuts vertically (a column edge), every other horizontally.
CutAxis cutAxisOf(Qt::MouseButton button);

// The guide lines of a drag, drawn and erased in XOR straight on the window:
// a step inverts the line to erase (if any), then the line to draw (if any).
struct GuideStep {
    std::optional<QLine> erase;
    std::optional<QLine> draw;
};

// A press inside the view starts a drag whose guide line follows the
// pointer; leaving the hit area ends it without a trace; a release inside
// it gives the position to cut at. The last guide line stays on the window
// as the cut's mark.
class CutDrag {
public:
    bool active() const { return active_; }
    CutAxis axis() const { return axis_; }

    GuideStep press(const ChopView &view, CutAxis axis, QPoint point);
    GuideStep move(const ChopView &view, QPoint point);
    // The list position to toggle, or none when the release cuts nothing.
    std::optional<int> release(const ChopView &view, QPoint point);
    // Ends any drag (a new picture, the window closing), leaving lines as they are.
    void cancel() { active_ = false; }

private:
    bool active_ = false;
    CutAxis axis_ = CutAxis::Columns;
    QPoint guide_; // where the guide line was last drawn
};

// The bar of one side: shown when the composite side (picture + 1) is longer
// than what the view takes in.
ChopScrollBar chopScrollBar(int pictureSide, int viewSide);

} // namespace imagetools
