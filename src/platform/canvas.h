#pragma once
// Drawing on an image by the raster rules of the old Windows GDI, which the
// program's pictures and hit tests are measured in:
// - a box (x1, y1, x2, y2) covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1;
// - LineTo draws up to its end point, the end point itself excluded;
// - the pen draws outlines in its mode: copy, not (invert what is there) or
//   xor, each pixel exactly once, so drawing an outline twice in not or xor
//   mode restores the picture;
// - fills use the brush, always in copy mode; a clear brush fills nothing.
// Colours are 0x00BBGGRR values. Everything clips to the image.

#include "platform/colourvalue.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <span>

namespace platform {

enum class PenMode { Copy, Not, Xor };
// InsideFrame keeps a wide pen inside the box of a closed figure.
enum class PenStyle { Solid, Dot, Clear, InsideFrame };
enum class BrushStyle { Solid, Clear };
// Text and the gaps of dotted lines: on a background box, or on what is there.
enum class BackgroundMode { Opaque, Transparent };
enum class PatternOp { PatCopy, DstInvert, Blackness, Whiteness };

struct Pen {
    ColourValue colour = 0x000000;
    int width = 1;
    PenStyle style = PenStyle::Solid;
    PenMode mode = PenMode::Copy;
};

struct Brush {
    ColourValue colour = 0xFFFFFF;
    BrushStyle style = BrushStyle::Solid;
};

// A box in the exclusive-right/bottom convention.
struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    constexpr int width() const { return x2 - x1; }
    constexpr int height() const { return y2 - y1; }
    constexpr bool isEmpty() const { return x2 <= x1 || y2 <= y1; }
    QRect toQRect() const { return {x1, y1, x2 - x1, y2 - y1}; }
    friend bool operator==(const Box &, const Box &) = default;
};

class Canvas {
public:
    // Draws on an image owned elsewhere (a window's surface, an off-screen
    // bitmap); the image must be Format_RGB32.
    explicit Canvas(QImage &image);

    Pen pen;
    Brush brush;
    QFont font;
    ColourValue fontColour = 0x000000;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    ColourValue backgroundColour = 0xFFFFFF;

    QImage &image() { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

    // Later coordinates are shifted by the viewport origin.
    void OffsetViewportOrg(int dx, int dy) { origin_ += QPoint(dx, dy); }
    void SetViewportOrg(QPoint origin) { origin_ = origin; }
    QPoint viewportOrg() const { return origin_; }

    // Reads outside the image give 0; writes there are dropped.
    ColourValue Pixel(int x, int y) const;
    void SetPixel(int x, int y, ColourValue colour);

    void FillRect(const Box &box);
    void FillRect(int x1, int y1, int x2, int y2) { FillRect(Box{x1, y1, x2, y2}); }
    // A one-pixel frame on the box's edge in the given colour.
    void FrameRect(const Box &box, ColourValue colour);
    // Outline with the pen, inside with the brush. A clear pen draws no
    // outline, and then the fill, as GDI's, is one pixel short at the right
    // and bottom.
    void Rectangle(const Box &box);
    void Rectangle(int x1, int y1, int x2, int y2) { Rectangle(Box{x1, y1, x2, y2}); }

    void MoveTo(int x, int y) { current_ = QPoint(x, y); }
    QPoint PenPos() const { return current_; }
    void LineTo(int x, int y);
    // A chain of LineTo's from the first point.
    void Polyline(std::span<const QPoint> points);

    // The text's top-left corner at (x, y); an opaque background first fills
    // the text's extent box with the background colour.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    QSize TextExtent(const QString &text) const { return {TextWidth(text), TextHeight(text)}; }

    // The whole image with its top-left corner at (x, y).
    void Draw(int x, int y, const QImage &source);
    // The source box into the destination box: an exact copy when the sizes
    // agree, else stretched by nearest pixel.
    void CopyRect(const Box &dest, const QImage &source, const Box &sourceBox);
    void StretchDraw(const Box &dest, const QImage &source);
    // A w x h area from (x, y): the brush, an inversion, black or white.
    void PatBlt(int x, int y, int w, int h, PatternOp op);

private:
    void plot(int x, int y, ColourValue colour, PenMode mode);
    void fillBoxRaw(Box box, ColourValue colour, PenMode mode);
    void penBand(Box box);
    void frameBands(const Box &outer, int thickness);
    void dottedFrame(const Box &box);
    void penLinePixel(int x, int y, int &dotPhase);
    void thickLine(QPoint from, QPoint to);

    QImage &image_;
    QPoint origin_;
    QPoint current_;
};

} // namespace platform
