/*
 * Draws the bevelled button as a stack of layers on a canvas whose pen and brush settings carry
 * over from one call to the next. During a drag the outline is inverted on the surface; the
 * release hands over to PaintButton, which takes that outline away before it switches to copy mode
 * and paints the shape's layers and the caption. PaintSurface clears the canvas and repeats the
 * button, and GetTheImage runs the same path on a new image with a shifted origin. Later layers
 * cover parts of earlier ones, so their order matters.
 */
#include "icons/buttonpaint.h"

#include "formats/imagelimits.h"
#include "shell/colourstate.h"

#include <cstdint>

namespace icons {

using platform::BackgroundMode;
using platform::BrushStyle;
using platform::Canvas;
using platform::ColourValue;
using platform::PenMode;
using platform::PenStyle;

namespace {

// Only colour and width change here; the pen's mode and style stay as the last user left them, so
// a caller that needs a particular one sets it itself.
void setPen(Canvas &canvas, ColourValue colour, int width)
{
    canvas.pen.colour = colour;
    canvas.pen.width = width;
}

void setSolidBrush(Canvas &canvas, ColourValue colour)
{
    canvas.brush.colour = colour;
    canvas.brush.style = BrushStyle::Solid;
}

// Four layers: a dark disc, a light arc over half of its edge, the face inset by b, and the dark
// rim once more. With b = 0 only the face is drawn, and with b = 1 there is no light arc.
void paintRound(Canvas &canvas, const ButtonBox &r, int b, bool raised, const ShadeColours &shade,
                ColourValue button)
{
    if (b > 0) {
        setPen(canvas, shade.dark, 1);
        setSolidBrush(canvas, shade.dark);
        canvas.Ellipse(r.X1, r.Y1, r.X2, r.Y2);
    }
    if (b > 1) {
        // At b = 3 the band between the arc's inset of 1 and the face's inset of 3 is 2 wide,
        // which is the pen's b - 1.
        setPen(canvas, shade.light, b - 1);
        canvas.pen.style = PenStyle::InsideFrame;
        // Counterclockwise from top right to bottom left is the upper-left
        // half, the other way round the lower-right one.
        if (raised)
            canvas.Arc(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1, r.X2 - 1, r.Y1 + 1, r.X1 + 1,
                       r.Y2 - 1);
        else
            canvas.Arc(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1, r.X1 + 1, r.Y2 - 1, r.X2 - 1,
                       r.Y1 + 1);
    }
    setPen(canvas, button, 1);
    setSolidBrush(canvas, button);
    canvas.Ellipse(r.X1 + b, r.Y1 + b, r.X2 - b, r.Y2 - b);
    // With a clear brush the closing ellipse draws its rim alone; a solid one would fill over the
    // face just painted.
    canvas.brush.style = BrushStyle::Clear;
    if (b > 0) {
        canvas.pen.colour = shade.dark;
        canvas.Ellipse(r.X1, r.Y1, r.X2, r.Y2);
    }
}

void paintBox(Canvas &canvas, const ButtonBox &r, int b, bool raised, const ShadeColours &shade,
              ColourValue button)
{
    if (b > 0) {
        setPen(canvas, shade.dark, 1);
        setSolidBrush(canvas, shade.dark);
        canvas.Rectangle(r.X1, r.Y1, r.X2, r.Y2);
    }
    if (b > 1) {
        setPen(canvas, shade.light, 1);
        setSolidBrush(canvas, shade.light);
        canvas.Rectangle(r.X1 + 1, r.Y1 + 1, r.X2 - 1, r.Y2 - 1);
        // One-pixel shadow lines, ring by ring, along the far edges of a
        // raised button and the near edges of a pressed one.
        canvas.pen.colour = shade.dark;
        // On a box from (0, 0) to (40, 30), ring 2 of a raised button runs from (38, 2) down to
        // (38, 28) and then left to x = 1; pressed, it runs from (2, 28) up to (2, 2) and then
        // right to x = 38. The last ring of a pressed button starts at X1 + b, where the face
        // starts too, so the face has to be painted after the loop.
        for (int i = 1; i <= b; ++i) {
            if (raised) {
                canvas.MoveTo(r.X2 - i, r.Y1 + i);
                canvas.LineTo(r.X2 - i, r.Y2 - i);
                canvas.LineTo(r.X1 + i - 1, r.Y2 - i);
            } else {
                canvas.MoveTo(r.X1 + i, r.Y2 - i);
                canvas.LineTo(r.X1 + i, r.Y1 + i);
                canvas.LineTo(r.X2 - i, r.Y1 + i);
            }
        }
    }
    setPen(canvas, button, 1);
    setSolidBrush(canvas, button);
    canvas.Rectangle(r.X1 + b, r.Y1 + b, r.X2 - b, r.Y2 - b);
}

void line(Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void paintRounded(Canvas &canvas, const ButtonBox &r, int b, bool raised, const ShadeColours &shade,
                  ColourValue button)
{
    const int c = cornerSize(r);
    const int c2 = c / 2;
    // A line is centred on its path, so it is moved in by half the pen's width of b + 1. At b = 4
    // the pen is 5 wide and half is 2: the left line is centred on X1 + 3 and covers X1 + 1 to X1
    // + 5. The face, starting at X1 + 4, then covers the surplus.
    const int half = (b + 1) / 2;
    if (b > 0) {
        setPen(canvas, shade.dark, 1);
        setSolidBrush(canvas, shade.dark);
        canvas.RoundRect(r.X1, r.Y1, r.X2, r.Y2, c, c);
    }
    if (b > 1) {
        // A wide light pen over one corner and the two sides next to it; the
        // brush is still dark, so the corner's disc stays dark inside.
        setPen(canvas, shade.light, b + 1);
        canvas.pen.style = PenStyle::InsideFrame;
        if (raised) {
            canvas.Ellipse(r.X1 + 1, r.Y1 + 1, r.X1 + 1 + c, r.Y1 + 1 + c);
            // The sides stop c2 short of the box's inset ends, level with the middle of the corner
            // ellipse, so that straight edge and curve join there.
            line(canvas, r.X1 + 1 + half, r.Y2 - 1 - c2, r.X1 + 1 + half, r.Y1 + 1 + c2);
            line(canvas, r.X1 + 1 + c2, r.Y1 + 1 + half, r.X2 - 1 - c2, r.Y1 + 1 + half);
        } else {
            canvas.Ellipse(r.X2 - 1 - c, r.Y2 - 1 - c, r.X2 - 1, r.Y2 - 1);
            line(canvas, r.X2 - 1 - half, r.Y1 + 1 + c2, r.X2 - 1 - half, r.Y2 - 1 - c2);
            line(canvas, r.X1 + 1 + c2, r.Y2 - 1 - half, r.X2 - 1 - c2, r.Y2 - 1 - half);
        }
    }
    setPen(canvas, button, 1);
    setSolidBrush(canvas, button);
    canvas.RoundRect(r.X1 + b, r.Y1 + b, r.X2 - b, r.Y2 - b, c, c);
    canvas.brush.style = BrushStyle::Clear;
    if (b > 0) {
        canvas.pen.colour = shade.dark;
        canvas.RoundRect(r.X1, r.Y1, r.X2, r.Y2, c, c);
    }
}

void paintCaption(Canvas &canvas, const ButtonBox &r, ButtonShape shape,
                  const ButtonCaption &caption, ColourValue button)
{
    canvas.font = caption.font;
    canvas.fontColour = caption.colour;
    // The canvas takes the text background from these alone; they follow
    // the brush the shape's layers end with.
    if (shape == ButtonShape::Rectangle || shape == ButtonShape::Square) {
        canvas.backgroundMode = BackgroundMode::Opaque;
        canvas.backgroundColour = button;
    } else {
        canvas.backgroundMode = BackgroundMode::Transparent;
    }
    const QSize extent = canvas.TextExtent(caption.text);
    // Halves are cut to whole pixels: a text 25 wide on a box 40 wide at X1 = 10 starts at 10 + 20
    // - 12 = 18. A text wider than the box sticks out on both sides, as nothing here clips or
    // shortens it.
    const int tx = r.X1 + r.width() / 2 - extent.width() / 2;
    const int ty = r.Y1 + r.height() / 2 - extent.height() / 2;
    canvas.TextOut(tx, ty, caption.text);
}

} // namespace

ShadeColours shadeColours(bool lightShade)
{
    return lightShade ? ShadeColours{0xFFFFFF, 0x808080} : ShadeColours{0xC0C0C0, 0x000000};
}

ButtonColours buttonColoursOf(const shell::SharedColours &colours)
{
    return {colours.foreValue(), colours.backValue()};
}

void DrawShapeOutline(Canvas &canvas, ButtonShape shape, const ButtonBox &box)
{
    switch (shape) {
    case ButtonShape::Ellipse:
    case ButtonShape::Circle:
        canvas.Ellipse(box.X1, box.Y1, box.X2, box.Y2);
        break;
    case ButtonShape::Rectangle:
    case ButtonShape::Square:
        canvas.Rectangle(box.X1, box.Y1, box.X2, box.Y2);
        break;
    case ButtonShape::RoundedRectangle: {
        const int c = cornerSize(box);
        canvas.RoundRect(box.X1, box.Y1, box.X2, box.Y2, c, c);
        break;
    }
    }
}

bool StartButtonDrag(Canvas &canvas, ButtonMaker &maker, int x, int y)
{
    // The maker decides first, so a refused press leaves the canvas's pen and brush untouched.
    if (!maker.BeginDrag(x, y))
        return false;
    // This mode stays on the canvas through all the moves until PaintButton sets copy mode. The
    // clear brush set with it keeps each shape to its outline, so the inside is not filled.
    canvas.pen.mode = PenMode::Not;
    canvas.pen.colour = 0x000000;
    canvas.brush.style = BrushStyle::Clear;
    return true;
}

bool MoveButtonDrag(Canvas &canvas, ButtonMaker &maker, int x, int y)
{
    // DragTo overwrites the maker's box, so the old one is copied first; without it the outline to
    // be removed would be lost.
    const ButtonBox last = maker.box;
    if (!maker.DragTo(x, y))
        return false;
    // Drawn twice with the inverting pen, an outline leaves no trace.
    DrawShapeOutline(canvas, maker.shape, last);
    DrawShapeOutline(canvas, maker.shape, maker.box);
    return true;
}

bool FinishButtonDrag(Canvas &canvas, ButtonMaker &maker, const ButtonCaption &caption,
                      ColourValue buttonColour)
{
    if (!maker.EndDrag())
        return false;
    PaintButton(canvas, maker, caption, buttonColour);
    // PaintButton does not look at this flag but PaintSurface does, so from here on repaints
    // include the button.
    maker.buttonDrawn = true;
    return true;
}

void PaintButton(Canvas &canvas, const ButtonMaker &maker, const ButtonCaption &caption,
                 ColourValue buttonColour)
{
    const ButtonBox r = maker.box.ordered();
    const ShadeColours shade = shadeColours(maker.lightShade);
    const int b = maker.bevel;
    setSolidBrush(canvas, buttonColour);
    // Right after a drag the pen still inverts, and this takes the drag's
    // last outline away; the layers below cover whatever it draws.
    DrawShapeOutline(canvas, maker.shape, r);
    // The switch has to come after the outline above and before the layers: earlier, the drag's
    // outline would not be inverted away; later, the layers' pens would still invert instead of
    // painting their colours.
    canvas.pen.mode = PenMode::Copy;
    switch (maker.shape) {
    case ButtonShape::Ellipse:
    case ButtonShape::Circle:
        paintRound(canvas, r, b, maker.raised, shade, buttonColour);
        break;
    case ButtonShape::Rectangle:
    case ButtonShape::Square:
        paintBox(canvas, r, b, maker.raised, shade, buttonColour);
        break;
    case ButtonShape::RoundedRectangle:
        paintRounded(canvas, r, b, maker.raised, shade, buttonColour);
        break;
    }
    paintCaption(canvas, r, maker.shape, caption, buttonColour);
}

void PaintSurface(Canvas &canvas, const ButtonMaker &maker, const ButtonCaption &caption,
                  const ButtonColours &colours)
{
    canvas.image().fill(platform::toQRgb(colours.window));
    if (maker.buttonDrawn)
        PaintButton(canvas, maker, caption, colours.button);
}

QImage GetTheImage(const ButtonMaker &maker, const ButtonCaption &caption,
                   const ButtonColours &colours)
{
    const ButtonBox r = maker.box.ordered();
    // The margin is added in 64 bits and the size checked before the casts to int below, so the
    // sum cannot overflow.
    const std::int64_t width = std::int64_t{r.width()} + 2;
    const std::int64_t height = std::int64_t{r.height()} + 2;
    if (!formats::imageSizeError(width, height).isEmpty())
        return {};
    QImage picture(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    Canvas canvas(picture);
    // For a box at (30, 20) the origin is (-29, -19), so the box's corner lands on pixel (1, 1)
    // and leaves the margin at row and column 0.
    canvas.SetViewportOrg(QPoint(1 - r.X1, 1 - r.Y1));
    // The buttonDrawn flag counts here too: after ArmDrawing or ChooseShape the picture is window
    // colour alone, though it keeps the box's size.
    PaintSurface(canvas, maker, caption, colours);
    return picture;
}

} // namespace icons
