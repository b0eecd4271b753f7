#pragma once
// Work that takes longer than a glance (decoding a large picture, encoding
// one, reading a large file) runs on a worker thread while its window keeps
// painting: the hourglass shows over the program and a status panel says
// what is going on. The window ignores its own clicks and keys meanwhile,
// so nothing in it starts a second job; closing it does not stop the work,
// which runs to its end, so a file being written is written whole.

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The hourglass from construction to destruction, whichever way the scope
// is left.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

class BusyWork {
public:
    // Writes the status text; an empty text clears it.
    using StatusWriter = std::function<void(const QString &)>;
    // The text to show now, asked on the painting thread while a job runs.
    using StatusText = std::function<QString()>;

    // Jobs of this window; their status goes through status.
    BusyWork(QWidget *window, StatusWriter status);

    // Runs job on a worker thread and returns once it has ended, with the
    // hourglass, the status text and the window's input ignored meanwhile;
    // the status is cleared and the cursor restored before it returns (an
    // exception the job throws comes out here, after both). False, and the
    // job not run, while another job of this window runs.
    bool run(const QString &status, const std::function<void()> &job);
    // The same with a status that changes as the job goes on: it is shown
    // at once and again every tenth of a second.
    bool run(const StatusText &status, const std::function<void()> &job);

    bool running() const { return running_; }
    // Whether the window was closed while the last job ran; what the job
    // read for the window is then no longer wanted.
    bool closedDuringJob() const { return closedDuringJob_; }

private:
    QWidget *window_;
    StatusWriter status_;
    bool running_ = false;
    bool closedDuringJob_ = false;
};

// For tests: called on the painting thread while each job runs, once its
// cursor and status show and before its work begins; the work waits until
// the watcher returns. Returns the watcher it replaces; an empty one lets
// jobs start at once.
using BusyWatcher = std::function<void()>;
BusyWatcher installBusyWatcher(BusyWatcher watcher);

} // namespace platform
