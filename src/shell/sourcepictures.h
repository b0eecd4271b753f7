#pragma once
// The small picture of each colour source, drawn in code so that it is sharp
// at any size, and the same wherever a tool offers the five sources: a colour
// wheel for the system colour dialog, three component sliders for the 24-bit
// editor, a list of named colours, a grid of browser-safe colours, and an
// eyedropper for the screen picker.

#include "shell/appservices.h"

#include <QIcon>
#include <QImage>

#include <array>

class QAction;
class QToolButton;

namespace shell {

// The picture on a transparent square of this side.
QImage colourSourcePicture(ColourSource source, int side);
// The picture at the sizes buttons and menus ask for.
QIcon colourSourceIcon(ColourSource source);

// The five buttons or menu items of a tool, in the order the sources are
// offered (Quick colour first, the screen last), get their pictures. Their
// captions and hints stay as they are.
void showSourcePictures(const std::array<QToolButton *, 5> &buttons);
void showSourcePictures(const std::array<QAction *, 5> &items);

} // namespace shell
