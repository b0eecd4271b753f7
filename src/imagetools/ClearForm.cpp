/*
 * Freezes the screen into an image, shows that image on a borderless window and turns a mouse drag
 * over it into the selected part. TakeCapture fills CaptureImage and a second copy, shown_, which
 * the child view paints; the drag outline is drawn only into shown_, so a selection is cut from
 * pixels without an outline. A press, its moves and the release are tied together by dragging_,
 * and the release cuts the selection before it calls showMenuWindow.
 */
#include "imagetools/ClearForm.h"

#include "imagetools/screencopy.h"
#include "platform/services.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace imagetools {

namespace {

QRect screenArea()
{
    // The virtual geometry spans all monitors of the desktop, so left and top can be negative; 640
    // by 480 stands in when there is no primary screen.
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

// Paints the frozen screen over the whole surface, each capture pixel on the
// device pixel it came from, also on a scaled screen; the surface below it
// takes the mouse.
class CaptureView final : public QWidget {
public:
    CaptureView(const QImage &shown, QWidget *parent) : QWidget(parent), shown_(shown)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        if (shown_.isNull() || width() <= 0) {
            painter.fillRect(rect(), Qt::black);
            return;
        }
        QImage image = shown_;
        // With a capture 1920 pixels wide on a view 1280 wide the ratio is 1.5, so the image
        // covers exactly the 1280 units. It is set on a local image, leaving shown_ in plain
        // pixels for invertOutline.
        image.setDevicePixelRatio(static_cast<qreal>(shown_.width()) / width());
        painter.drawImage(0, 0, image);
    }

private:
    // Refers to the surface's own image, so a new capture or a moved outline needs only update()
    // to appear.
    const QImage &shown_;
};

} // namespace

TfoGClear::TfoGClear() : ToolWindow(clearLayout())
{
    setObjectName(QStringLiteral("TfoGClear"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    view_ = new CaptureView(shown_, client());
    view_->setGeometry(client()->rect());
}

void TfoGClear::resizeEvent(QResizeEvent *e)
{
    ToolWindow::resizeEvent(e);
    view_->setGeometry(client()->rect());
}

QString TfoGClear::TakeCapture()
{
    platform::ScreenCapture capture = platform::screen().capture();
    if (capture.image.isNull())
        return capture.failure.isEmpty() ? QStringLiteral("The screen cannot be read")
                                         : capture.failure;
    CaptureImage = std::move(capture.image);
    shown_ = CaptureImage.copy();
    SelectionImage.reset();
    dragging_ = false;
    const QRect area = screenArea();
    setFixedSize(area.size());
    move(area.topLeft());
    view_->update();
    return {};
}

QPoint TfoGClear::capturePoint(QPoint surface) const
{
    const QWidget *area = client();
    if (area->width() <= 0 || area->height() <= 0 || CaptureImage.size() == area->size())
        return surface;
    // Surface x 640 on a width of 1280 with a 1920 pixel capture gives 640 * 1920 / 1280 = 960.
    // The product is taken in 64 bits and the division drops any fraction.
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
    shown_ = QImage();
    dragging_ = false;
    selecting = false;
}

void TfoGClear::invertOutline()
{
    // A black dotted pen that inverts: drawing the outline again restores it.
    if (shown_.isNull())
        return;
    platform::Canvas c(shown_);
    c.pen = {0x000000, 1, platform::PenStyle::Dot, platform::PenMode::Not};
    c.brush.style = platform::BrushStyle::Clear;
    c.backgroundMode = platform::BackgroundMode::Transparent;
    const QPoint from = capturePoint(anchor_);
    const QPoint to = capturePoint(moving_);
    c.Rectangle(from.x(), from.y(), to.x(), to.y());
    view_->update();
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
    // Both corners start at the press, so the first outline has no extent.
    anchor_ = moving_ = e->position().toPoint();
    dragging_ = true;
    invertOutline();
}

void TfoGClear::FormMouseMove(QMouseEvent *e)
{
    if (!dragging_)
        return;
    // The old outline must be inverted away while moving_ still holds the corner it was drawn
    // with; changing moving_ first would leave its dots in shown_.
    invertOutline();
    moving_ = e->position().toPoint();
    invertOutline();
}

void TfoGClear::FormMouseUp(QMouseEvent *e)
{
    if (!dragging_)
        return;
    invertOutline();
    moving_ = e->position().toPoint();
    GetImage();
    dragging_ = false;
    if (showMenuWindow)
        showMenuWindow();
}

} // namespace imagetools
