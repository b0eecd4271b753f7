#pragma once
// The pictures of the banner window's eight tool buttons, drawn here.

#include <QIcon>

namespace banner {

enum class ToolPicture {
    Text,
    Picture,
    Square,
    Rectangle,
    RoundSquare,
    RoundRect,
    Circle,
    Ellipse
};

QIcon toolPicture(ToolPicture picture);

} // namespace banner
