#include "banner/bannersurface.h"

#include "banner/bannerview.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

namespace banner {

namespace {

// The pixel under the pointer, also left of or above the area.
QPoint at(const QMouseEvent *e)
{
    return {qFloor(e->position().x()), qFloor(e->position().y())};
}

} // namespace

BannerSurface::BannerSurface(const BannerView &view, QWidget *parent) : QWidget(parent), view_(view)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

QImage BannerSurface::shownImage() const
{
    return view_.image();
}

void BannerSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, view_.image());
}

void BannerSurface::mousePressEvent(QMouseEvent *e)
{
    if (onPress)
        onPress(e->button(), at(e), e->globalPosition().toPoint());
}

// A press that closely follows a click is still a press.
void BannerSurface::mouseDoubleClickEvent(QMouseEvent *e)
{
    mousePressEvent(e);
}

void BannerSurface::mouseMoveEvent(QMouseEvent *e)
{
    if (onMove)
        onMove(at(e));
}

void BannerSurface::mouseReleaseEvent(QMouseEvent *e)
{
    if (onRelease)
        onRelease(e->button(), at(e));
}

} // namespace banner
