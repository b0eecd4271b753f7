/*
 * Steps a bounded number with two stacked arrow buttons. A click on either arrow goes through
 * press, which asks positionAfter for the target, stores it and only then emits clicked, so a slot
 * that reads position() sees the new value. setPosition moves without emitting.
 */
#include "platform/updown.h"

#include <QToolButton>

#include <algorithm>

namespace platform {

UpDown::UpDown(QWidget *parent, const QRect &place, Range range, int position)
    : QWidget(parent), range_(range), position_(std::clamp(position, range.minimum, range.maximum)),
      up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton *arrow : {up_, down_}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    up_->setAccessibleName(QStringLiteral("Up"));
    down_->setAccessibleName(QStringLiteral("Down"));
    connect(up_, &QToolButton::clicked, this, [this] { press(UpDownButton::Up); });
    connect(down_, &QToolButton::clicked, this, [this] { press(UpDownButton::Down); });
    setGeometry(place);
    placeArrows();
}

void UpDown::setPosition(int position)
{
    position_ = std::clamp(position, range_.minimum, range_.maximum);
}

int UpDown::positionAfter(UpDownButton button) const
{
    // Worked in long long so that a step near the int limits cannot overflow before the range
    // checks.
    const long long step = button == UpDownButton::Up ? range_.increment : -range_.increment;
    const long long next = position_ + step;
    // A step past an end lands on an end, with no remainder carried over: in 0..100 with increment
    // 5, up from 98 gives 0 when wrapping, else 100.
    if (next < range_.minimum)
        return range_.wrap ? range_.maximum : range_.minimum;
    if (next > range_.maximum)
        return range_.wrap ? range_.minimum : range_.maximum;
    return static_cast<int>(next);
}

void UpDown::press(UpDownButton button)
{
    const int next = positionAfter(button);
    if (next == position_ && !range_.wrap)
        return; // at the end of a range that does not wrap
    position_ = next;
    Q_EMIT clicked(button);
}

void UpDown::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placeArrows();
}

void UpDown::placeArrows()
{
    // An odd height gives the spare pixel to the lower arrow: 25 splits into 12 and 13.
    const int upper = height() / 2;
    up_->setGeometry(0, 0, width(), upper);
    down_->setGeometry(0, upper, width(), height() - upper);
}

} // namespace platform
