/*
 * Turns pointer, size and bevel input into changes of one box, one shape and a few flags, and
 * paints nothing. A drag runs through ArmDrawing, BeginDrag, DragTo and EndDrag in that order,
 * with drawMode and dragging as the gates between the steps. EndDrag puts the corners in order,
 * and the size steps count on that, since they subtract the corners as they stand.
 */
#include "icons/buttonmaker.h"

#include <algorithm>
#include <cstdlib>

namespace icons {

QString shapeName(ButtonShape shape)
{
    switch (shape) {
    case ButtonShape::Ellipse:
        return QStringLiteral("Ellipse");
    case ButtonShape::Circle:
        return QStringLiteral("Circle");
    case ButtonShape::Rectangle:
        return QStringLiteral("Rectangle");
    case ButtonShape::Square:
        return QStringLiteral("Square");
    case ButtonShape::RoundedRectangle:
        return QStringLiteral("Rounded rectangle");
    }
    return {};
}

ButtonBox ButtonBox::ordered() const
{
    return {std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2)};
}

int cornerSize(const ButtonBox &box)
{
    // A box dragged from (50, 40) to (10, 10) is 40 by 30 once in order, so the result is min(20,
    // 15) = 15; out of order, its negative sides would give -20.
    const ButtonBox inOrder = box.ordered();
    return std::min(inOrder.width() / 2, inOrder.height() / 2);
}

int bevelAfterArrow(int bevel, UpDownArrow arrow)
{
    // Up from 0 gives -1 and wraps to 5; Down from 5 gives 6 and wraps to 0.
    const int next = arrow == UpDownArrow::Up ? bevel - 1 : bevel + 1;
    if (next < 0)
        return LargestBevel;
    if (next > LargestBevel)
        return 0;
    return next;
}

void ButtonMaker::ArmDrawing()
{
    drawMode = true;
    buttonDrawn = false;
}

bool ButtonMaker::BeginDrag(int x, int y)
{
    if (!drawMode || dragging)
        return false;
    box = {x, y, x, y};
    dragging = true;
    return true;
}

bool ButtonMaker::DragTo(int x, int y)
{
    if (!dragging || (x == box.X2 && y == box.Y2))
        return false;
    box.X2 = x;
    // The height follows the horizontal distance and always grows downward,
    // whichever side of the press point the pointer is.
    box.Y2 = heightFollowsWidth(shape) ? box.Y1 + std::abs(x - box.X1) : y;
    return true;
}

bool ButtonMaker::EndDrag()
{
    if (!dragging)
        return false;
    dragging = false;
    drawMode = false;
    box = box.ordered();
    return true;
}

void ButtonMaker::ChooseShape(ButtonShape chosen)
{
    shape = chosen;
    buttonDrawn = false;
}

bool ButtonMaker::ReduceWidth()
{
    if (box.X2 - box.X1 <= SmallestButtonSide)
        return false;
    --box.X2;
    if (heightFollowsWidth(shape))
        --box.Y2;
    return true;
}

void ButtonMaker::IncreaseWidth()
{
    ++box.X2;
    if (heightFollowsWidth(shape))
        ++box.Y2;
}

bool ButtonMaker::ReduceHeight()
{
    if (box.Y2 - box.Y1 <= SmallestButtonSide)
        return false;
    --box.Y2;
    if (heightFollowsWidth(shape))
        --box.X2;
    return true;
}

void ButtonMaker::IncreaseHeight()
{
    ++box.Y2;
    if (heightFollowsWidth(shape))
        ++box.X2;
}

} // namespace icons
