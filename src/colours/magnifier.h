#pragma once
// The screen picker's pictures, free of any window: which block of screen
// pixels is read around the pointer, the picked pixel, the magnified view of
// the block and the colours of the hue strip along the picker's bottom edge.

#include "platform/colourvalue.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <vector>

namespace colours {

inline constexpr int CaptureSize = 11;  // pixels read around the pointer
inline constexpr int CaptureCentre = 5; // the pointer's pixel inside the block
inline constexpr int Zoom = 5;
inline constexpr int MagnifiedSize = CaptureSize * Zoom;

// The screen that holds the point or, for a point between screens, the
// nearest one; an empty rectangle when there are none.
QRect screenHolding(const QList<QRect> &screens, QPoint point);

// The block read around the pointer: 11 x 11 pixels centred on it, pushed
// inside the screen at its edges, so no pixel outside the screen is read.
QRect captureSquare(QPoint pointer, const QRect &screen);

// The colour hex of the block's centre pixel: the pixel under the pointer,
// unless the block was pushed inside at a screen edge.
QString pickedHex(const QImage &capture);

// The block enlarged five times (each pixel a 5 x 5 square) with a black
// cross over the centre square; pixels missing from a short block are black.
QImage magnify(const QImage &capture);

// The colours of the hue strip's one-pixel bars from x = 0, for a strip of
// the given width: six segments red - yellow - green - cyan - blue - magenta
// - red, then red for the bars left over when there are at least two of
// them. Fewer entries than the width when bars are left undrawn; none for a
// strip narrower than 12 pixels.
std::vector<platform::ColourValue> hueStripColours(int width);

} // namespace colours
