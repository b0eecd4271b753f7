#pragma once
// Pixel tests as tables: the colour expected at each of a list of points,
// with runs along a row or a column, checked against an image.

#include "platform/colourvalue.h"

#include <QImage>
#include <QList>

namespace testing {

struct ExpectedPixel {
    int x, y;
    platform::ColourValue colour;
};

platform::ColourValue colourAt(const QImage &image, int x, int y);

// Fails the test at the first pixel that differs, naming it.
void checkPixels(const QImage &image, const QList<ExpectedPixel> &table);

// Every pixel of a column or row run, both ends included.
QList<ExpectedPixel> columnRun(int x, int y1, int y2, platform::ColourValue colour);
QList<ExpectedPixel> rowRun(int y, int x1, int x2, platform::ColourValue colour);

} // namespace testing
