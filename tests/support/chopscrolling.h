#pragma once
// The chop window's scroll bars for pictures of several sizes, worked out by
// hand: the view shows 499 x 299 picture pixels of a 500 x 300 place, a bar
// shows once the picture reaches the place's width or height, its maximum is
// the picture's size less 499 (or 299), and its large step a tenth of that.

namespace testing {

// Adds the columns width, height, horizontalShown, horizontalMax,
// horizontalStep, verticalShown, verticalMax and verticalStep, and a row a
// picture size. A bar that is not shown has the maximum 0 and the step 1.
void addChopScrollBarRows();

} // namespace testing
