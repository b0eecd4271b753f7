#include "platform/hints.h"

#include <QAction>
#include <QWidget>

namespace platform {

void setHint(QWidget *control, const QString &hint)
{
    control->setToolTip(hint);
    control->setStatusTip(hint); // Qt sends it up to the window on hover
}

void setHint(QAction *item, const QString &hint)
{
    item->setToolTip(hint);
    item->setStatusTip(hint);
}

} // namespace platform
