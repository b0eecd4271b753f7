#include "platform/qtscreen.h"

#include "platform/screenportal.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
#include <dlfcn.h>
#include <xcb/xcb.h>
#endif

namespace platform {

namespace {

int roundToInt(qreal v)
{
    return static_cast<int>(std::lround(v));
}

QRect deviceRectOf(const QScreen *s)
{
    const QRect logical = s->geometry();
    const qreal ratio = s->devicePixelRatio();
    return {logical.topLeft(),
            QSize(roundToInt(logical.width() * ratio), roundToInt(logical.height() * ratio))};
}

// The logical rectangle of a screen, relative to its own corner, that covers
// the device rectangle `part` (also relative to the corner) with a pixel to
// spare on each side: Qt rounds logical positions to device ones, and that
// must not cut off an edge pixel.
QRect logicalCover(const QRect &part, qreal ratio, const QSize &logicalSize)
{
    const int left = static_cast<int>(std::floor(part.left() / ratio)) - 1;
    const int top = static_cast<int>(std::floor(part.top() / ratio)) - 1;
    const int right = static_cast<int>(std::ceil((part.right() + 1) / ratio)) + 1;
    const int bottom = static_cast<int>(std::ceil((part.bottom() + 1) / ratio)) + 1;
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))
        .intersected(QRect(QPoint(0, 0), logicalSize));
}

// Copies the pixels of one screen that fall inside `wanted` into `result`,
// whose first pixel is the device position wanted.topLeft(); false when the
// screen gave no pixels.
bool copyScreenPart(QScreen *s, const QRect &wanted, QImage &result)
{
    const QRect device = deviceRectOf(s);
    const QRect part = device.intersected(wanted);
    if (part.isEmpty())
        return true;
    const qreal ratio = s->devicePixelRatio();
    const QRect cover =
        logicalCover(part.translated(-device.topLeft()), ratio, s->geometry().size());
    if (cover.isEmpty())
        return true;
    // grabWindow(0, ...) takes logical coordinates relative to the screen and
    // returns device pixels, its first one at the cover's corner times the ratio.
    const QImage grabbed = s->grabWindow(0, cover.x(), cover.y(), cover.width(), cover.height())
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
    if (grabbed.isNull())
        return false;
    const QPoint grabOrigin =
        device.topLeft() + QPoint(roundToInt(cover.x() * ratio), roundToInt(cover.y() * ratio));
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const int gy = y - grabOrigin.y();
        if (gy < 0 || gy >= grabbed.height())
            continue;
        const auto *in = reinterpret_cast<const QRgb *>(grabbed.constScanLine(gy));
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y - wanted.top()));
        for (int x = part.left(); x <= part.right(); ++x) {
            const int gx = x - grabOrigin.x();
            if (gx >= 0 && gx < grabbed.width())
                out[x - wanted.left()] = in[gx];
        }
    }
    return true;
}

// Under Wayland a program reads back only its own windows, black for the
// rest, also through XWayland.
bool waylandDesktop()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A person may have to allow the screenshot first.
constexpr std::chrono::minutes PortalPatience{2};

QImage liveGrab(const QRect &deviceRect)
{
    QImage result(deviceRect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    for (QScreen *s : QGuiApplication::screens())
        if (!copyScreenPart(s, deviceRect, result))
            return {};
    return result;
}

// The screen of a global logical position; the primary one for a position
// between screens.
QScreen *screenOfPosition(QPoint position)
{
    if (QScreen *s = QGuiApplication::screenAt(position))
        return s;
    return QGuiApplication::primaryScreen();
}

QPoint logicalToDevice(QPoint position)
{
    const QScreen *s = screenOfPosition(position);
    if (!s)
        return position;
    const qreal ratio = s->devicePixelRatio();
    const QPoint origin = s->geometry().topLeft();
    const QPoint inside = position - origin;
    return origin + QPoint(roundToInt(inside.x() * ratio), roundToInt(inside.y() * ratio));
}

#if QT_CONFIG(xcb) && __has_include(<xcb/xcb.h>)
// libxcb is loaded with Qt's X11 support; its functions are looked up at run
// time so that the program links without it and runs on other platforms.
struct XcbPointerQuery {
    decltype(&xcb_get_setup) getSetup = nullptr;
    decltype(&xcb_setup_roots_iterator) roots = nullptr;
    decltype(&xcb_query_pointer) query = nullptr;
    decltype(&xcb_query_pointer_reply) reply = nullptr;

    XcbPointerQuery()
    {
        getSetup = reinterpret_cast<decltype(getSetup)>(dlsym(RTLD_DEFAULT, "xcb_get_setup"));
        roots = reinterpret_cast<decltype(roots)>(dlsym(RTLD_DEFAULT, "xcb_setup_roots_iterator"));
        query = reinterpret_cast<decltype(query)>(dlsym(RTLD_DEFAULT, "xcb_query_pointer"));
        reply = reinterpret_cast<decltype(reply)>(dlsym(RTLD_DEFAULT, "xcb_query_pointer_reply"));
    }
    bool usable() const { return getSetup && roots && query && reply; }
};

// Where the X server has the pointer, in its own (device) pixels.
std::optional<QPoint> x11PointerPosition()
{
    const auto *x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::nullopt;
    static const XcbPointerQuery xcb;
    if (!xcb.usable())
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const xcb_screen_iterator_t screens = xcb.roots(xcb.getSetup(connection));
    if (!screens.data)
        return std::nullopt;
    xcb_query_pointer_reply_t *reply =
        xcb.reply(connection, xcb.query(connection, screens.data->root), nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint position(reply->root_x, reply->root_y);
    std::free(reply);
    return position;
}
#else
std::optional<QPoint> x11PointerPosition()
{
    return std::nullopt;
}
#endif

} // namespace

QRect QtScreen::deviceGeometry() const
{
    QRect all;
    for (const QScreen *s : QGuiApplication::screens())
        all = all.united(deviceRectOf(s));
    return all;
}

QList<QRect> QtScreen::deviceScreens() const
{
    QList<QRect> places;
    for (const QScreen *s : QGuiApplication::screens())
        places << deviceRectOf(s);
    return places;
}

bool QtScreen::live() const
{
    return !waylandDesktop();
}

ScreenCapture QtScreen::capture() const
{
    const QRect all = deviceGeometry();
    if (live()) {
        const QImage image = liveGrab(all);
        if (image.isNull())
            return {{}, all.topLeft(), noScreenAccessMessage()};
        return {image, all.topLeft(), {}};
    }
    PortalCapture shot = captureThroughPortal(QDBusConnection::sessionBus(), PortalPatience);
    if (shot.image.isNull())
        return {{}, all.topLeft(), shot.failure};
    // A desktop scaled for its screens hands over more pixels than the
    // program's desktop has; the nearest ones are the screen's own.
    if (!all.isEmpty() && shot.image.size() != all.size())
        shot.image = shot.image.scaled(all.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(QImage::Format_RGB32);
    return {shot.image, all.topLeft(), {}};
}

QImage QtScreen::grabDevicePixels(const QRect &deviceRect) const
{
    if (live())
        return liveGrab(deviceRect);
    const ScreenCapture whole = capture();
    if (whole.image.isNull())
        return {};
    QImage result(deviceRect.size(), QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter painter(&result);
    painter.drawImage(whole.origin - deviceRect.topLeft(), whole.image);
    painter.end();
    return result;
}

QPoint QtScreen::cursorDevicePosition() const
{
    if (const std::optional<QPoint> native = x11PointerPosition())
        return *native;
    return logicalToDevice(QCursor::pos());
}

} // namespace platform
