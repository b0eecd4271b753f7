#include "platform/frozenscreen.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <utility>

namespace platform {

FrozenScreenView::FrozenScreenView(ScreenCapture capture, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      capture_(std::move(capture))
{
    // The picker stays the active window: were it activated again once this
    // goes, it would start afresh and forget the pick.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
    setMouseTracking(false);
    setAccessibleName(QStringLiteral("Frozen picture of the screen"));
}

QPoint FrozenScreenView::devicePositionAt(QPoint local) const
{
    const QSize image = capture_.image.size();
    if (image.isEmpty() || width() <= 0 || height() <= 0)
        return capture_.origin;
    // The picture is stretched over the view; each view pixel shows the
    // capture pixel it falls in.
    const int x = std::clamp(static_cast<int>(qint64(local.x()) * image.width() / width()), 0,
                             image.width() - 1);
    const int y = std::clamp(static_cast<int>(qint64(local.y()) * image.height() / height()), 0,
                             image.height() - 1);
    return capture_.origin + QPoint(x, y);
}

void FrozenScreenView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), capture_.image);
}

void FrozenScreenView::mousePressEvent(QMouseEvent *e)
{
    pressed_ = true;
    if (onPick)
        onPick(devicePositionAt(e->position().toPoint()));
}

void FrozenScreenView::mouseMoveEvent(QMouseEvent *e)
{
    if (pressed_ && onPick)
        onPick(devicePositionAt(e->position().toPoint()));
}

void FrozenScreenView::mouseReleaseEvent(QMouseEvent *e)
{
    if (!pressed_)
        return;
    if (onPick)
        onPick(devicePositionAt(e->position().toPoint()));
    finish();
}

void FrozenScreenView::finish()
{
    if (done_)
        return;
    done_ = true;
    hide();
    if (onDone)
        onDone();
    deleteLater();
}

FrozenScreenView *showFrozenScreen(ScreenCapture capture, std::function<void(QPoint)> onPick,
                                   std::function<void()> onDone)
{
    auto *view = new FrozenScreenView(std::move(capture));
    view->onPick = std::move(onPick);
    view->onDone = std::move(onDone);
    // Over every screen: the capture is the whole desktop.
    QRect all;
    for (const QScreen *s : QGuiApplication::screens())
        all = all.united(s->geometry());
    if (all.isEmpty())
        all = QRect(QPoint(0, 0), view->capture().image.size());
    view->setGeometry(all);
    // A native Wayland window is not placed by its program; full screen it
    // covers the screen all the same.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        view->showFullScreen();
    else
        view->show();
    view->raise();
    return view;
}

} // namespace platform
