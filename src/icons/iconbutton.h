#pragma once
// The icon button without its window: an icon in the middle of a square
// face in the button colour, inside an outer bevel, a border and an inner
// bevel. The window shows the picture MakeBitmapImage composes, and saves
// and copies the same picture.

#include "platform/canvas.h"

#include <QImage>
#include <QPoint>

namespace shell {
class SharedColours;
}

namespace icons {

enum class BevelStyle { None = 0, Raised = 1, Lowered = 2 };

inline constexpr int IconSide = 32;

// The settings at load: bevel width 1, no border, both bevels raised.
struct IconButtonSettings {
    int bevelWidth = 1;  // b, 1 .. 4
    int borderWidth = 0; // B, 0 .. 3
    BevelStyle outerBevel = BevelStyle::Raised;
    BevelStyle innerBevel = BevelStyle::Raised;

    // S = 32 + 2B + 4b, whatever the bevel styles.
    int side() const { return IconSide + 2 * borderWidth + 4 * bevelWidth; }
    // The icon's top-left corner, (2b + B, 2b + B).
    QPoint iconOrigin() const
    {
        const int inset = 2 * bevelWidth + borderWidth;
        return {inset, inset};
    }
};

// The items of the three small lists, by index; an index off the list
// changes nothing and gives false.
bool ChooseBorder(IconButtonSettings &settings, int index);     // "0" .. "3"
bool ChooseBevelWidth(IconButtonSettings &settings, int index); // "1" .. "4"
bool ChooseBevelStyle(BevelStyle &style, int index);            // "None", "Raised", "Lowered"

// The system's light and dark edge of a raised face.
struct EdgeColours {
    platform::ColourValue highlight = 0xFFFFFF;
    platform::ColourValue shadow = 0x808080;
};

// The button colour: the shared foreground's three components.
platform::ColourValue iconButtonColourOf(const shell::SharedColours &colours);

// The S x S button with its top-left corner at the canvas's origin: frames
// ring by ring from the outside in, the rest in the button colour, and the
// icon's square on top, its transparent parts showing the button colour.
// The icon is drawn as it comes, from the square's corner, clipped to it.
void PaintIconButton(platform::Canvas &canvas, const IconButtonSettings &settings,
                     platform::ColourValue buttonColour, const QImage &icon,
                     const EdgeColours &edges = {});

// The button alone, S x S, for the window, Save Button and Copy Button.
QImage MakeBitmapImage(const IconButtonSettings &settings, platform::ColourValue buttonColour,
                       const QImage &icon, const EdgeColours &edges = {});

} // namespace icons
