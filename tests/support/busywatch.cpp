/*
 * Hooks into the start of long jobs and notes whether each one shows the wait cursor.
 */
#include "support/busywatch.h"

#include "platform/busywork.h"

#include <QCursor>
#include <QGuiApplication>

#include <utility>

namespace testing {

bool waitCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

BusyWatch::BusyWatch(std::function<void()> look)
{
    previous_ = platform::installBusyWatcher([this, look = std::move(look)] {
        waiting << waitCursorShown();
        if (look)
            look();
    });
}

BusyWatch::~BusyWatch()
{
    // Puts back the watcher found at construction, so nested watches must end in reverse order.
    platform::installBusyWatcher(std::move(previous_));
}

} // namespace testing
