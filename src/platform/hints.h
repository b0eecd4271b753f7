#pragma once
// A hint shows as the tooltip of its control or menu item and, in a window
// with a status bar, in that window's hint panel while the pointer is over it.

#include <QString>

class QAction;
class QWidget;

namespace platform {

void setHint(QWidget *control, const QString &hint);
void setHint(QAction *item, const QString &hint);

} // namespace platform
