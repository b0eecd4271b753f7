#pragma once
// The background image of the banner area (imLBase): it shows the banner
// view's picture at its own size and hands every mouse event, in banner
// pixels, to the banner window.

#include <QImage>
#include <QWidget>

#include <functional>

namespace banner {

class BannerView;

class BannerSurface final : public QWidget {
    Q_OBJECT
public:
    BannerSurface(const BannerView &view, QWidget *parent);

    std::function<void(Qt::MouseButton, QPoint, QPoint)> onPress;
    std::function<void(QPoint)> onMove;
    std::function<void(Qt::MouseButton, QPoint)> onRelease;

    // What is on the screen now, for tests.
    QImage shownImage() const;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    const BannerView &view_;
};

} // namespace banner
