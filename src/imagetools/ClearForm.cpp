#include "imagetools/ClearForm.h"

#include "imagetools/screencopy.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

namespace imagetools {

namespace {

QRect screenArea()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    return primary ? primary->virtualGeometry() : QRect(0, 0, 640, 480);
}

platform::WindowLayout clearLayout()
{
    const QRect area = screenArea();
    return {.caption = QStringLiteral("Screen copy"),
            .left = area.left(),
            .top = area.top(),
            .width = area.width(),
            .height = area.height(),
            .clientSizeGiven = true,
            .stayOnTop = true};
}

} // namespace

TfoGClear::TfoGClear() : ToolWindow(clearLayout())
{
    setObjectName(QStringLiteral("TfoGClear"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
}

void TfoGClear::TakeCapture()
{
    platform::Screen &screen = platform::screen();
    CaptureImage = screen.grabDevicePixels(screen.deviceGeometry());
    SelectionImage.reset();
    dragging_ = false;
    const QRect area = screenArea();
    setFixedSize(area.size());
    move(area.topLeft());
    Invalidate();
}

QPoint TfoGClear::capturePoint(QPoint surface) const
{
    const QWidget *area = client();
    if (area->width() <= 0 || area->height() <= 0 || CaptureImage.size() == area->size())
        return surface;
    return {static_cast<int>(qint64{surface.x()} * CaptureImage.width() / area->width()),
            static_cast<int>(qint64{surface.y()} * CaptureImage.height() / area->height())};
}

void TfoGClear::GetImage()
{
    SelectionImage =
        selectionOf(CaptureImage, selectionRect(capturePoint(anchor_), capturePoint(moving_)));
}

void TfoGClear::SelectWholeScreen()
{
    SelectionImage = CaptureImage.copy();
}

void TfoGClear::Discard()
{
    SelectionImage.reset();
    CaptureImage = QImage();
    dragging_ = false;
    selecting = false;
}

void TfoGClear::FormPaint()
{
    if (CaptureImage.isNull())
        return;
    platform::Canvas c = canvas();
    if (CaptureImage.size() == client()->size())
        c.Draw(0, 0, CaptureImage);
    else
        c.StretchDraw({0, 0, client()->width(), client()->height()}, CaptureImage);
    if (dragging_)
        invertOutline();
}

void TfoGClear::invertOutline()
{
    // A black dotted pen that inverts: drawing the outline again restores it.
    platform::Canvas c = canvas();
    c.pen = {0x000000, 1, platform::PenStyle::Dot, platform::PenMode::Not};
    c.brush.style = platform::BrushStyle::Clear;
    c.backgroundMode = platform::BackgroundMode::Transparent;
    c.Rectangle(anchor_.x(), anchor_.y(), moving_.x(), moving_.y());
}

void TfoGClear::FormMouseDown(QMouseEvent *e)
{
    if (!selecting) {
        if (showMenuWindow)
            showMenuWindow();
        return;
    }
    if (e->button() == Qt::RightButton || dragging_)
        return;
    anchor_ = moving_ = e->position().toPoint();
    dragging_ = true;
    invertOutline();
    flushDrawing();
}

void TfoGClear::FormMouseMove(QMouseEvent *e)
{
    if (!dragging_)
        return;
    invertOutline();
    moving_ = e->position().toPoint();
    invertOutline();
    flushDrawing();
}

void TfoGClear::FormMouseUp(QMouseEvent *e)
{
    if (!dragging_)
        return;
    invertOutline();
    moving_ = e->position().toPoint();
    flushDrawing();
    GetImage();
    dragging_ = false;
    if (showMenuWindow)
        showMenuWindow();
}

} // namespace imagetools
