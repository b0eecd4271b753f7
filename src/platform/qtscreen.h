#pragma once
// The real screen seam on Qt's screens. Device pixels are the window
// system's own: Qt keeps each screen's top-left corner where the system puts
// it and divides only the rest by the screen's device pixel ratio.
//
// Qt hands out the pointer in whole logical pixels, so on a screen scaled by
// two every other device pixel could never be pointed at. On X11 the pointer
// is therefore asked of the X server itself.
//
// Under Wayland other programs' windows read back black, also through
// XWayland: there the screen is not live, and each capture is one picture
// taken through the desktop portal.

#include "platform/services.h"

namespace platform {

class QtScreen final : public Screen {
public:
    QRect deviceGeometry() const override;
    QImage grabDevicePixels(const QRect &deviceRect) const override;
    bool live() const override;
    ScreenCapture capture() const override;
    QPoint cursorDevicePosition() const override;
    QList<QRect> deviceScreens() const override;
};

} // namespace platform
