#pragma once
// What the banner area shows and how the mouse edits it, without a window:
// the composed picture with the outline of a shape being dragged out, the
// item under a point, where a dragged item may go, and the kind of picture
// file a save name asks for.

#include "banner/document.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace banner {

// The outline of a shape being dragged out: the end point the outline goes
// to from the start point S, for the current point C. The square types take
// the smaller of the two distances for both.
QPoint RubberBandEnd(ShapeType type, QPoint start, QPoint current);
// Where the current point goes for the mouse at this banner point: never at
// or left of (above) the start, never past the banner's right (bottom) edge.
QPoint RubberBandCurrent(QPoint start, QPoint mouse, QSize banner);
// Draws the outline from start to end, dotted and inverting: drawing it
// again with the same points leaves every pixel as it was.
void DrawRubberBand(QImage &image, ShapeType type, QPoint start, QPoint end);

// A dragged item's new top-left corner: left first kept off the left edge,
// then flush with the right edge when it would pass it; the same for top.
QPoint ClampItemPosition(QPoint wanted, QSize item, QSize banner);

// The top-most item whose box holds the banner point, or -1. The banner
// clips its items, so a point outside it hits none.
qsizetype ItemAt(const BannerDocument &banner, QPoint point);

// The picture of the banner area: the banner composed by its own drawing,
// with the rubber-band outline inverted over it while one is shown. While an
// item is dragged it is the top-most one, so the picture of everything
// below it is kept and only the dragged item is drawn again at each move.
class BannerView {
public:
    const QImage &image() const { return shown_; }

    // Everything composed afresh (the outline, when shown, inverted again).
    void Recompose(const BannerDocument &banner);
    // The top-most item is about to move: keep the picture without it.
    void BeginTopItemMove(const BannerDocument &banner);
    // The top-most item moved: the kept picture with it drawn at its place.
    void TopItemMoved(const BannerDocument &banner);
    void EndTopItemMove() { below_ = QImage(); }

    // The outline inverted over the shown picture, in place of any earlier
    // one (which is inverted back first); hiding it inverts it back.
    void ShowOutline(ShapeType type, QPoint start, QPoint end);
    void HideOutline();
    bool outlineShown() const { return outlineShown_; }

private:
    QImage shown_;
    QImage below_;
    bool outlineShown_ = false;
    ShapeType outlineType_ = ShapeType::Rectangle;
    QPoint outlineStart_;
    QPoint outlineEnd_;
};

// The kind of picture a save name asks for, by its extension in any case.
enum class PictureFileKind { Bmp, Jpeg, Unprocessable };
PictureFileKind PictureKindOf(const QString &path);

inline constexpr char UnprocessableCaption[] = "Unprocessable file";
inline constexpr char UnprocessableText[] = "Cannot process this image type";
inline constexpr int DefaultBannerJpegQuality = 70;

// The bytes of the picture file: a 24-bit BMP, or a JPEG at the quality.
// Empty with the reason when the picture cannot be encoded.
struct PictureBytes {
    QByteArray bytes;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};
PictureBytes EncodeBannerPicture(const QImage &picture, PictureFileKind kind, int quality);

} // namespace banner
