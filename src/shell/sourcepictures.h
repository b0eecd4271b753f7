#pragma once
// The small picture of each colour source, drawn in code so that it is sharp
// at any size, and the same wherever a tool offers the five sources: a colour
// wheel for the system colour dialog, three component sliders for the 24-bit
// editor, a list of named colours, a grid of browser-safe colours, and an
// eyedropper for the screen picker.

#include "shell/appservices.h"

#include <QIcon>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QObject;
class QToolButton;
class QWidget;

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

// A tool's five source buttons, in the offered order, with their pictures:
// Quick colour calls quick, every other button calls pick with its source.
void offerSourceButtons(QObject *owner, const std::array<QToolButton *, 5> &buttons,
                        const std::function<void()> &quick,
                        const std::function<void(ColourSource)> &pick);

// One item of a tool's colour-source menu: its name, caption and hint.
struct SourceItem {
    const char *name;
    QString caption;
    QString hint; // none when empty
};

struct SourceMenu {
    QMenu *menu = nullptr;
    std::array<QAction *, 5> items{}; // in the offered order
};

// A tool's pop-up menu of the five sources, its items in the offered order
// with their pictures: Quick colour calls quick, every other item calls
// pick with its source.
SourceMenu buildSourceMenu(QWidget *owner, const char *menuName,
                           const std::array<SourceItem, 5> &items,
                           const std::function<void()> &quick,
                           const std::function<void(ColourSource)> &pick);

} // namespace shell
