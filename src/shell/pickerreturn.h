#pragma once
// Where the screen picker returns: the windows shown again when it closes,
// in the order they are shown, for each caller code.

#include "shell/appcontext.h"

#include <QList>

class QWidget;

namespace shell {

// The main window first, then the caller's own windows; windows not built
// are left out. An unknown code gives the main window alone.
QList<QWidget *> windowsForPickerCaller(const AppWindows &windows, int code);

} // namespace shell
