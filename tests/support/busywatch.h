#pragma once
// Looks at the windows' long jobs while they run: each job's work waits
// until the look is over, so a test sees the cursor and the status of a job
// that is surely still running, and may try a second request or close the
// window meanwhile.

#include <QList>

#include <functional>

namespace testing {

// Whether the hourglass is the cursor over the program now.
bool waitCursorShown();

class BusyWatch {
public:
    // look runs once per job on the painting thread, after the cursor is
    // noted; none just notes the cursors.
    explicit BusyWatch(std::function<void()> look = {});
    ~BusyWatch();
    BusyWatch(const BusyWatch &) = delete;
    BusyWatch &operator=(const BusyWatch &) = delete;

    // One entry per job seen: whether the hourglass showed.
    QList<bool> waiting;

private:
    std::function<void()> previous_;
};

} // namespace testing
