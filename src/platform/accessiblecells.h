#pragma once
// Owner-drawn parts told to assistive technology. A window that paints a
// grid of cells on its surface (colour patches, palette cells, a chart, a
// character map) describes the grid once: how many cells, where each lies on
// the surface and the text of what it shows ("dodgerblue 1E90FF"). A screen
// reader then finds each cell as a child of the surface, with its place and
// its text, beside the surface's ordinary controls.

#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace platform {

struct AccessibleCells {
    std::function<int()> count;
    // Cell index 0 .. count() - 1: its place in the surface's coordinates
    // and what it shows.
    std::function<QRect(int)> place;
    std::function<QString(int)> text;
};

// Adds a group of cells to the surface; groups follow one another in the
// order given. Call it while the window is being built, before anything has
// asked for the surface's accessible object.
void describeCells(QWidget *surface, AccessibleCells cells);

} // namespace platform
