#include "platform/busywork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <exception>
#include <semaphore>
#include <thread>
#include <utility>

namespace platform {

namespace {

// How often a changing status is shown afresh.
constexpr int StatusInterval = 100; // milliseconds

BusyWatcher &watcherSlot()
{
    static BusyWatcher watcher;
    return watcher;
}

// What a person does to a window with the mouse and the keyboard; paints,
// timers and the close box still come through.
bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    // A menu or control under the pointer would write its hint over the status.
    case QEvent::StatusTip:
        return true;
    default:
        return false;
    }
}

// While it lives, the input to one window and its controls goes nowhere, and
// the window's closing is noted.
class WindowInputBlock final : public QObject {
public:
    explicit WindowInputBlock(QWidget *window) : window_(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool closed() const { return closed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (watched == window_ && e->type() == QEvent::Close)
            closed_ = true;
        if (!isInput(e->type()))
            return false;
        const auto *widget = qobject_cast<const QWidget *>(watched);
        return widget && widget->window() == window_;
    }

private:
    QWidget *window_;
    bool closed_ = false;
};

// Runs job on a thread of its own while this one goes on with its events,
// refreshing the status now and then; returns once the job has ended, with
// what it threw.
std::exception_ptr runOnWorker(const std::function<void()> &job,
                               const std::function<void()> &refreshStatus)
{
    const BusyWatcher watcher = watcherSlot();
    bool held = static_cast<bool>(watcher);
    std::binary_semaphore start(held ? 0 : 1);
    std::exception_ptr failure;
    QEventLoop loop;
    std::thread worker([&] {
        start.acquire();
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted to the loop: it ends once it runs, however soon the job
        // ended. By name rather than with a functor, so that the event
        // carries nothing made on this thread for the painting one to free.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    if (held)
        QTimer::singleShot(0, &loop, [&] {
            watcher();
            held = false;
            start.release();
        });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, &loop, refreshStatus);
    refresh.start(StatusInterval);
    loop.exec();
    refresh.stop();
    // The loop ends early only when the program quits; the job still runs
    // to its end, so that what it writes is whole.
    if (held)
        start.release();
    worker.join();
    return failure;
}

} // namespace

BusyCursor::BusyCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

BusyWork::BusyWork(QWidget *window, StatusWriter status)
    : window_(window), status_(std::move(status))
{
}

bool BusyWork::run(const QString &status, const std::function<void()> &job)
{
    return run(StatusText([status] { return status; }), job);
}

bool BusyWork::run(const StatusText &status, const std::function<void()> &job)
{
    if (running_)
        return false;
    running_ = true;
    const auto finished = qScopeGuard([this] { running_ = false; });
    closedDuringJob_ = false;
    std::exception_ptr failure;
    {
        const BusyCursor hourglass;
        WindowInputBlock block(window_);
        status_(status());
        failure = runOnWorker(job, [&] { status_(status()); });
        closedDuringJob_ = block.closed();
        status_(QString());
    }
    if (failure)
        std::rethrow_exception(failure);
    return true;
}

BusyWatcher installBusyWatcher(BusyWatcher watcher)
{
    return std::exchange(watcherSlot(), std::move(watcher));
}

} // namespace platform
