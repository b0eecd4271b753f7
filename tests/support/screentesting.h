#pragma once
// What the screen tests share: a pattern that gives every pixel of the screen
// a colour of its own, the screen's device pixel ratio, and the second run of
// a test program on a screen scaled by two.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QStringList>

namespace testing {

// Red and green are the low bytes of x and y, blue their next bits: every
// pixel of a screen up to 2048 x 4096 has a colour of its own. Blue stays
// below 0x80, so a window painted magenta is none of them.
QRgb screenPatternAt(int x, int y);
// The pattern's pixels of the rectangle, its top-left corner at (0, 0).
QImage screenPatternOf(const QRect &rect);

// Device pixels to a logical pixel of the primary screen.
qreal screenRatio();
// Where a logical position on the primary screen, which lies at the origin,
// falls in device pixels.
QPoint deviceOf(QPoint logical);

// This process is the scaled run (QT_SCALE_FACTOR is set).
bool isScaledRun();

// How the scaled run of this test program went: whether it ended within the
// wait, whether it exited normally with status 0, and what it printed.
struct ScaledRun {
    bool finished = false;
    bool passed = false;
    QByteArray output;
};

// Runs the named test functions of this program again in a process of its
// own with QT_SCALE_FACTOR=2, where every logical pixel is 2 x 2 device pixels.
ScaledRun runScaled(const QStringList &testFunctions);

} // namespace testing
