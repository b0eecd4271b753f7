#pragma once
// The button maker's drawing: the drag outline, the bevelled button in its
// layers, the surface as the window shows it, and the saved or copied
// picture. Coordinates are the window's client coordinates; a surface image
// that starts elsewhere gets the canvas's viewport origin set to match.
//
// The window keeps one canvas on its surface image for the whole run, since
// the button's first layer is drawn in whatever pen mode the drag left: the
// inverting pen right after a drag (removing the last outline), copy on
// every repaint.

#include "icons/buttonmaker.h"
#include "platform/canvas.h"

#include <QFont>
#include <QImage>
#include <QString>

namespace shell {
class SharedColours;
}

namespace icons {

// The bevel's two shades, 0x00BBGGRR.
struct ShadeColours {
    platform::ColourValue light;
    platform::ColourValue dark;
};
// White and grey for the light shade, silver and black for the dark.
ShadeColours shadeColours(bool lightShade);

// The button colour is the shared foreground, the window (backdrop) colour
// the shared background, each from its three components.
struct ButtonColours {
    platform::ColourValue button = 0;
    platform::ColourValue window = 0;
};
ButtonColours buttonColoursOf(const shell::SharedColours &colours);

struct ButtonCaption {
    QString text;
    QFont font;
    platform::ColourValue colour = 0x000000; // the font's colour
};

// The shape's own primitive on the box with the canvas's pen and brush as
// they are: Ellipse, Rectangle, or RoundRect with the box's corner size.
void DrawShapeOutline(platform::Canvas &canvas, ButtonShape shape, const ButtonBox &box);

// The mouse during a drag. The press starts it and arms the inverting pen,
// each move removes the last outline and draws the new one, and the release
// paints the button over the last outline and marks it drawn. Each returns
// whether it did anything.
bool StartButtonDrag(platform::Canvas &canvas, ButtonMaker &maker, int x, int y);
bool MoveButtonDrag(platform::Canvas &canvas, ButtonMaker &maker, int x, int y);
bool FinishButtonDrag(platform::Canvas &canvas, ButtonMaker &maker, const ButtonCaption &caption,
                      platform::ColourValue buttonColour);

// The button on its box (put in order first): the first layer in the pen
// mode the canvas has, then copy mode for the shape's layers, then the
// caption centred on the box, on a clear background for the round shapes and
// on the button colour for the rectangle and square.
void PaintButton(platform::Canvas &canvas, const ButtonMaker &maker, const ButtonCaption &caption,
                 platform::ColourValue buttonColour);

// What a repaint shows: the whole canvas in the window colour and, once a
// button has been drawn, the button on it.
void PaintSurface(platform::Canvas &canvas, const ButtonMaker &maker, const ButtonCaption &caption,
                  const ButtonColours &colours);

// The saved and copied picture, (w + 2) x (h + 2): the surface from
// (X1 - 1, Y1 - 1), one margin pixel of window colour all round. It is
// PaintSurface on a fresh image whose viewport puts (X1 - 1, Y1 - 1) at its
// corner, so it equals the surface pixel for pixel, with window colour where
// the area leaves the surface. Null when the area is too large to allocate.
QImage GetTheImage(const ButtonMaker &maker, const ButtonCaption &caption,
                   const ButtonColours &colours);

} // namespace icons
