#pragma once
// Screen copy's capture surface: a borderless window over the whole screen
// showing the screen as it was captured, on which the user drags the part to
// copy.

#include "platform/toolwindow.h"

#include <QImage>
#include <QPoint>

#include <functional>
#include <optional>

namespace imagetools {

class TfoGClear : public platform::ToolWindow {
    Q_OBJECT
public:
    TfoGClear();

    // The screen as it was when the capture was taken, in device pixels.
    QImage CaptureImage;
    // The part chosen: a dragged rectangle or the whole capture.
    std::optional<QImage> SelectionImage;
    // Set by Select Area, cleared whenever the floating menu window paints.
    bool selecting = false;

    // Copies the whole screen into CaptureImage and covers the screen; on a
    // desktop whose screen cannot be read, returns why and changes nothing.
    QString TakeCapture();
    // The selection from the drag's corners.
    void GetImage();
    // Select whole screen.
    void SelectWholeScreen();
    // Discards both pictures (Exit this function).
    void Discard();

    // Shows the floating menu window, and so its menu; the floating window
    // sets this.
    std::function<void()> showMenuWindow;

    bool dragging() const { return dragging_; }
    // What the surface shows, in device pixels: the capture and the outline
    // of a drag in progress.
    const QImage &shownImage() const { return shown_; }

protected:
    void FormMouseDown(QMouseEvent *e) override;
    void FormMouseMove(QMouseEvent *e) override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void invertOutline();
    void resizeEvent(QResizeEvent *e) override;
    // A surface position as a capture position: they differ on a scaled screen.
    QPoint capturePoint(QPoint surface) const;

    QImage shown_;
    QWidget *view_ = nullptr; // shows shown_ one to one on the screen's device pixels
    bool dragging_ = false;
    QPoint anchor_, moving_; // surface coordinates
};

} // namespace imagetools
