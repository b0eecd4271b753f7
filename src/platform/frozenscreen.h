#pragma once
// Picking from a frozen capture of the screen, for desktops where the screen
// cannot be read live: the capture fills the screen in a window of its own,
// and the pointer is read over it. A press and drag there reports each
// capture pixel the pointer passes; the release ends it and the window goes.
// It never takes the focus, so the window that asked stays active.

#include "platform/services.h"

#include <QWidget>

#include <functional>

namespace platform {

class FrozenScreenView final : public QWidget {
    Q_OBJECT
public:
    explicit FrozenScreenView(ScreenCapture capture, QWidget *parent = nullptr);

    // The device position (as the capture's pixels count) under a point of the view.
    QPoint devicePositionAt(QPoint local) const;
    const ScreenCapture &capture() const { return capture_; }

    // While a button is held: the device position under the pointer.
    std::function<void(QPoint devicePosition)> onPick;
    // Once, when the release ends the picking.
    std::function<void()> onDone;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    void finish();

    ScreenCapture capture_;
    bool pressed_ = false;
    bool done_ = false;
};

// Shows the view over the whole desktop and returns it; it deletes itself
// once done.
FrozenScreenView *showFrozenScreen(ScreenCapture capture, std::function<void(QPoint)> onPick,
                                   std::function<void()> onDone);

} // namespace platform
