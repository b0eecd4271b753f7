#include "icons/iconbutton.h"

#include "shell/colourstate.h"

namespace icons {

using platform::Canvas;
using platform::ColourValue;

namespace {

// Inclusive corners of the ring being drawn; each frame shrinks it by one.
struct Ring {
    int left, top, right, bottom;
};

void column(Canvas &canvas, int x, int y1, int y2, ColourValue colour)
{
    canvas.brush.colour = colour;
    canvas.FillRect(x, y1, x + 1, y2 + 1);
}

void row(Canvas &canvas, int y, int x1, int x2, ColourValue colour)
{
    canvas.brush.colour = colour;
    canvas.FillRect(x1, y, x2 + 1, y + 1);
}

// The top colour on the left column and the top row, each stopping one short
// of the far corner; the bottom colour on the right column and the bottom
// row in full, so the top-right and bottom-left corners are bottom colour.
void frame(Canvas &canvas, Ring &r, ColourValue top, ColourValue bottom)
{
    column(canvas, r.left, r.top, r.bottom - 1, top);
    row(canvas, r.top, r.left, r.right - 1, top);
    column(canvas, r.right, r.top, r.bottom, bottom);
    row(canvas, r.bottom, r.left, r.right, bottom);
    r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
}

void bevel(Canvas &canvas, Ring &r, BevelStyle style, int width, const EdgeColours &edges)
{
    if (style == BevelStyle::None)
        return;
    const bool raised = style == BevelStyle::Raised;
    for (int i = 0; i < width; ++i)
        frame(canvas, r, raised ? edges.highlight : edges.shadow,
              raised ? edges.shadow : edges.highlight);
}

} // namespace

bool ChooseBorder(IconButtonSettings &settings, int index)
{
    if (index < 0 || index > 3)
        return false;
    settings.borderWidth = index;
    return true;
}

bool ChooseBevelWidth(IconButtonSettings &settings, int index)
{
    if (index < 0 || index > 3)
        return false;
    settings.bevelWidth = index + 1;
    return true;
}

bool ChooseBevelStyle(BevelStyle &style, int index)
{
    if (index < 0 || index > 2)
        return false;
    style = static_cast<BevelStyle>(index);
    return true;
}

ColourValue iconButtonColourOf(const shell::SharedColours &colours)
{
    return colours.foreValue();
}

void PaintIconButton(Canvas &canvas, const IconButtonSettings &settings, ColourValue buttonColour,
                     const QImage &icon, const EdgeColours &edges)
{
    const int s = settings.side();
    canvas.brush.style = platform::BrushStyle::Solid;
    Ring r{0, 0, s - 1, s - 1};
    bevel(canvas, r, settings.outerBevel, settings.bevelWidth, edges);
    for (int i = 0; i < settings.borderWidth; ++i)
        frame(canvas, r, buttonColour, buttonColour);
    bevel(canvas, r, settings.innerBevel, settings.bevelWidth, edges);
    canvas.brush.colour = buttonColour;
    canvas.FillRect(r.left, r.top, r.right + 1, r.bottom + 1);

    // The icon goes onto a square of the button colour first, so that its
    // transparent parts take that colour and nothing of it leaves the square.
    QImage square(IconSide, IconSide, QImage::Format_RGB32);
    square.fill(platform::toQRgb(buttonColour));
    if (!icon.isNull())
        Canvas(square).Draw(0, 0, icon);
    const QPoint at = settings.iconOrigin();
    canvas.Draw(at.x(), at.y(), square);
}

QImage MakeBitmapImage(const IconButtonSettings &settings, ColourValue buttonColour,
                       const QImage &icon, const EdgeColours &edges)
{
    QImage picture(settings.side(), settings.side(), QImage::Format_RGB32);
    picture.fill(platform::toQRgb(buttonColour));
    Canvas canvas(picture);
    PaintIconButton(canvas, settings, buttonColour, icon, edges);
    return picture;
}

} // namespace icons
