#pragma once
// What the window tests do again and again: show a window and wait until it
// has painted or become active, read its surface, and deliver an activation
// that the offscreen platform would not send again.

#include "platform/toolwindow.h"

#include <QRgb>
#include <QString>

namespace testing {

// Shown, exposed and painted at least once more.
[[nodiscard]] bool showPainted(platform::ToolWindow &window);
// Shown and the active window.
[[nodiscard]] bool showActive(QWidget &window);
// Shown, active, exposed and painted at least once more.
[[nodiscard]] bool showActivePainted(platform::ToolWindow &window);
// Invalidated and painted again.
[[nodiscard]] bool repaint(platform::ToolWindow &window);

// A pixel of the window's surface, opaque.
QRgb surfacePixel(platform::ToolWindow &window, QPoint at);
// The same pixel as six hex digits, RRGGBB.
QString pixelHex(platform::ToolWindow &window, int x, int y);

// The window hears that it became active, as on a return to it.
void sendActivation(QWidget &window);

} // namespace testing
