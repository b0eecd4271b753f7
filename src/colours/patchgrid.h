#pragma once
// Where the names window draws its 140 colour patches and which patch a
// click answers to. Each patch answers on its 20 x 20 area and on the column
// and row just past its right and bottom edges; the rest of the gaps between
// patches answer to nothing.

#include "platform/canvas.h"

#include <QPoint>

#include <array>

namespace colours {

inline constexpr int PatchSize = 20;
inline constexpr int PatchGridLeft = 315;
inline constexpr int PatchGridTop = 15;
inline constexpr int PatchPitchX = 30;
inline constexpr int PatchPitchY = 29;

// Top left corner of grid position 1..140.
QPoint patchCorner(int position);
platform::Box patchBox(int position);

// The grid position under (x, y), or 0 when there is none.
int patchAt(int x, int y);

// Closed outlines through the given corners (first point repeated last), for
// a polyline: the red frame of a standard name, and the choice marker.
std::array<QPoint, 5> standardFrame(int position);
std::array<QPoint, 5> choiceMarker(int position);

} // namespace colours
