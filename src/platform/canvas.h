#pragma once
// Drawing on an image by the raster rules of the old Windows GDI, which the
// program's pictures and hit tests are measured in, pixel for pixel:
// - a box (x1, y1, x2, y2) covers columns x1 .. x2 - 1 and rows y1 .. y2 - 1;
// - a line starts on its start pixel and stops before its end pixel; its
//   steps are GDI's, so a line and its reverse cover the same pixels, and a
//   line clipped by the image keeps the pixels it has on a larger one;
// - a dotted one-pixel pen draws 3 pixels, skips 3, and so on, restarting
//   with every call and running on round the corners of a Polyline or a
//   figure; the skipped pixels take the background colour when the
//   background is opaque. Wider dotted pens draw solid;
// - the pen mode (copy, not, xor) applies to every pixel a line or outline
//   touches, and to the brush inside Rectangle, Ellipse, RoundRect, Pie and
//   Chord, as GDI mixes the insides of filled figures too; FillRect,
//   FrameRect, PatBlt and text always copy;
// - a figure's one-pixel outline draws each of its pixels once, so drawing
//   it twice with a not or xor pen restores the picture. Wide pens are
//   round: a band along each side and a disc at each corner, centred on the
//   outline; an inside-frame pen stays inside the figure's box;
// - ellipses and rounded corners are placed by Zingl's integer ellipse walk;
//   text is drawn without antialiasing unless antialiasedText says otherwise.
// The text background is only what backgroundMode and backgroundColour say:
// unlike the VCL canvas, changing the brush does not change it, so callers
// set both themselves (a clear brush does not make text transparent).
// Colours are 0x00BBGGRR values. Everything clips to the image, and any int
// coordinates, with any viewport origin, are safe.

#include "platform/colourvalue.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

namespace raster {
struct DeviceBox;
struct DevicePoint;
struct Span;
} // namespace raster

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
    // bitmap), which must outlive the canvas; an image of another format is
    // converted to RGB32 in place first.
    explicit Canvas(QImage &image);

    Pen pen;
    Brush brush;
    QFont font;
    ColourValue fontColour = 0x000000;
    BackgroundMode backgroundMode = BackgroundMode::Opaque;
    ColourValue backgroundColour = 0xFFFFFF;
    // Off, every pixel of text is glyph or untouched, as in the pictures the
    // program saves; on, glyph edges blend into what is below them, as the
    // toolkit draws the controls' texts on screen.
    bool antialiasedText = false;

    QImage &image() { return *image_; }
    int width() const { return image_->width(); }
    int height() const { return image_->height(); }

    // Later coordinates are shifted by the viewport origin.
    void OffsetViewportOrg(int dx, int dy);
    void SetViewportOrg(QPoint origin);
    QPoint viewportOrg() const;

    // Reads outside the image give 0; writes there are dropped.
    ColourValue Pixel(int x, int y) const;
    void SetPixel(int x, int y, ColourValue colour);

    // The brush over the box; an empty or inverted box fills nothing.
    void FillRect(const Box &box);
    void FillRect(int x1, int y1, int x2, int y2) { FillRect(Box{x1, y1, x2, y2}); }
    // A one-pixel frame on the box's edge in the given colour.
    void FrameRect(const Box &box, ColourValue colour);
    // Outline with the pen on the box's border pixels, inside with the brush;
    // the corners may come in either order. A clear pen draws no outline, and
    // then the fill, as GDI's, is one pixel short at the right and bottom.
    void Rectangle(const Box &box);
    void Rectangle(int x1, int y1, int x2, int y2);
    // The ellipse inscribed in the box; corners rounded by an ellipse of
    // cornerWidth × cornerHeight.
    void Ellipse(int x1, int y1, int x2, int y2);
    void RoundRect(int x1, int y1, int x2, int y2, int cornerWidth, int cornerHeight);
    // Part of the ellipse of the box: the outline pixels whose centres lie
    // counterclockwise from the ray through (startX, startY) up to the ray
    // through (endX, endY), both rays from the box's centre; the same point
    // twice gives the whole ellipse. Pie closes it through the centre, Chord
    // straight, and both fill it.
    void Arc(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY);
    void Pie(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY);
    void Chord(int x1, int y1, int x2, int y2, int startX, int startY, int endX, int endY);

    void MoveTo(int x, int y) { current_ = QPoint(x, y); }
    QPoint PenPos() const { return current_; }
    void LineTo(int x, int y);
    // Joined lines from the first point, each joint drawn once; the dot
    // pattern runs on round the corners. As GDI's, it neither uses nor moves
    // the current point.
    void Polyline(std::span<const QPoint> points);
    void Polyline(const QList<QPoint> &points)
    {
        Polyline(
            std::span<const QPoint>(points.constData(), static_cast<std::size_t>(points.size())));
    }

    // The text's top-left corner at (x, y), in the font colour; an opaque
    // background first fills the text's extent box with the background
    // colour. The current point moves to the end of the text.
    void TextOut(int x, int y, const QString &text);
    int TextWidth(const QString &text) const;
    int TextHeight(const QString &text) const;
    QSize TextExtent(const QString &text) const;

    // The whole picture with its top-left corner at (x, y), or stretched over
    // the destination box; a picture with an alpha channel leaves what is
    // below its transparent pixels, as an icon's mask does.
    void Draw(int x, int y, const QImage &picture);
    void StretchDraw(const Box &dest, const QImage &picture);
    // The source box's pixels into the destination box, alpha ignored: an
    // exact copy when the sizes agree, else stretched by nearest pixel.
    void CopyRect(const Box &dest, const QImage &source, const Box &sourceBox);
    // A w x h area from (x, y), either way round: the brush, an inversion,
    // black or white.
    void PatBlt(int x, int y, int w, int h, PatternOp op);

private:
    enum class ArcKind { Arc, Chord, Pie };

    raster::DevicePoint toDevice(std::int64_t x, std::int64_t y) const;
    bool penIsWide() const;
    int penWidth() const;
    QFont drawingFont() const;
    QFontMetrics fontMetrics() const;

    void strokePath(const std::vector<raster::DevicePoint> &points, bool closed);
    void strokeThin(const std::vector<raster::DevicePoint> &points, bool closed, bool eachPixelOnce,
                    bool lastPoint);
    void drawFigure(const std::vector<raster::DevicePoint> &outline, bool closed,
                    const std::vector<raster::Span> &interior);
    void copyPixels(const raster::DeviceBox &dest, const QImage &source, const Box &sourceBox,
                    bool blendAlpha);
    bool penBox(int x1, int y1, int x2, int y2, raster::DeviceBox &box) const;
    void roundedFigure(int x1, int y1, int x2, int y2, std::int64_t cornerWidth,
                       std::int64_t cornerHeight);
    void arcFigure(const Box &corners, QPoint start, QPoint end, ArcKind kind);

    QImage *image_;
    QPoint current_;
    std::int64_t originX_ = 0;
    std::int64_t originY_ = 0;
};

} // namespace platform
