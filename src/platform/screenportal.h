#pragma once
// One picture of the whole screen through the desktop portal
// (org.freedesktop.portal.Screenshot on the session bus), for desktops where
// a program cannot read the screen itself: under Wayland the windows of
// other programs read back black.
//
// The portal answers a Screenshot call with the path of a request object;
// the result comes later as that object's Response signal: 0 and the URI of
// a picture file, 1 when the person refused, 2 when it failed.

#include <QDBusConnection>
#include <QImage>
#include <QString>

#include <chrono>

namespace platform {

struct PortalCapture {
    QImage image; // RGB32; null when there is none
    QString failure;
};

// Asks the portal on `bus` and waits, the event loop running, until it
// answers or the time is up; the person may first have to allow it.
PortalCapture captureThroughPortal(QDBusConnection bus, std::chrono::milliseconds timeout);

// The messages the screen readers give.
QString noScreenAccessMessage();

} // namespace platform
