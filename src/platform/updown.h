#pragma once
// An up-down control: two small arrows, one above the other, that step a
// position within a range. The step may be negative, so that the up arrow
// lowers the value, and the position may wrap round at both ends.

#include <QWidget>

class QToolButton;

namespace platform {

enum class UpDownButton { Up, Down };

class UpDown final : public QWidget {
    Q_OBJECT
public:
    struct Range {
        int minimum = 0;
        int maximum = 100;
        int increment = 1; // what the up arrow adds; the down arrow takes it away
        bool wrap = false;
    };

    UpDown(QWidget *parent, const QRect &place, Range range, int position);

    int position() const { return position_; }
    void setPosition(int position);

    // The position after a press of that arrow, without moving there.
    int positionAfter(UpDownButton button) const;

    QToolButton *upArrow() const { return up_; }
    QToolButton *downArrow() const { return down_; }

    // As a press of the arrow: moves the position, then reports it.
    void press(UpDownButton button);

Q_SIGNALS:
    // After every press that the range allows, with the arrow pressed.
    void clicked(platform::UpDownButton button);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void placeArrows();

    Range range_;
    int position_;
    QToolButton *up_;
    QToolButton *down_;
};

} // namespace platform
