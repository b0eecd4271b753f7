#pragma once
// The button maker's state without its window: the box dragged out on the
// surface, the shape, the bevel and the toggles, and the rules by which the
// mouse, the size buttons, the bevel arrows and the shape menu change them.
// The window gathers the events, calls these and repaints.

#include <QString>

namespace icons {

enum class ButtonShape { Ellipse = 0, Circle = 1, Rectangle = 2, Square = 3, RoundedRectangle = 4 };

// "Ellipse", "Circle", "Rectangle", "Square", "Rounded rectangle".
QString shapeName(ButtonShape shape);

// The circle and the square take their height from the horizontal distance.
constexpr bool heightFollowsWidth(ButtonShape shape)
{
    return shape == ButtonShape::Circle || shape == ButtonShape::Square;
}

// X1, Y1 the press point and X2, Y2 the pointer while dragging; in order
// (X1 <= X2, Y1 <= Y2) once a drag is over and whenever it is painted.
struct ButtonBox {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;

    constexpr int width() const { return X2 - X1; }
    constexpr int height() const { return Y2 - Y1; }
    ButtonBox ordered() const;
    friend bool operator==(const ButtonBox &, const ButtonBox &) = default;
};

// The corner ellipse of the rounded rectangle, min(w div 2, h div 2). A box
// still in drag order counts by its magnitudes, so that the outline drawn
// during the drag is the one the painting removes.
int cornerSize(const ButtonBox &box);

// The size buttons shrink a side down to this and no further.
inline constexpr int SmallestButtonSide = 12;
inline constexpr int LargestBevel = 5;
inline constexpr int StartBevel = 2;

enum class UpDownArrow { Up, Down };

// The bevel up-down runs 0..5 with a step of -1 (its up arrow lowers the
// value) and wraps round at both ends.
int bevelAfterArrow(int bevel, UpDownArrow arrow);

class ButtonMaker {
public:
    ButtonBox box;
    ButtonShape shape = ButtonShape::Ellipse;
    int bevel = StartBevel;
    bool raised = true;
    bool lightShade = true;
    bool drawMode = false;
    bool dragging = false;
    bool buttonDrawn = false;

    // The draw toggle pressed down: the next drag draws a button; the one
    // drawn before goes at the repaint that follows. Releasing the toggle
    // changes nothing, so there is no disarm.
    void ArmDrawing();

    // A press on the surface; starts a drag only in draw mode.
    bool BeginDrag(int x, int y);
    // The pointer moved while dragging; false when nothing changes (no drag,
    // or the pointer is where it was), so no outline needs drawing.
    bool DragTo(int x, int y);
    // The release: the drag and draw mode end and the box is put in order.
    // The caller paints the button and then marks it drawn.
    bool EndDrag();

    // A shape from the menu: the drawn button goes until a new one is dragged.
    void ChooseShape(ButtonShape chosen);

    // The four size buttons; the reducing ones refuse a step (returning
    // false) once the side is SmallestButtonSide or less.
    bool ReduceWidth();
    void IncreaseWidth();
    bool ReduceHeight();
    void IncreaseHeight();

    void StepBevel(UpDownArrow arrow) { bevel = bevelAfterArrow(bevel, arrow); }
};

} // namespace icons
