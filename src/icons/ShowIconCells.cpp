#include "icons/ShowIcon.h"

#include "icons/icongrid.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>

#include <algorithm>

// The grid's cells: which icon each shows, settled as they come into view.

namespace icons {

namespace {

// The time the icons on screen are settled for at each turn of the event
// loop, short enough for the window to answer between turns.
constexpr int SettleSliceMs = 20;

// The hourglass while the person waits for what they asked.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

QImage Tfo8Icons::iconAt(int col)
{
    settleNow(col);
    return cells_.picture(col);
}

int Tfo8Icons::fileIndexAt(int col)
{
    settleNow(col);
    return cells_.fileIndex(col);
}

bool Tfo8Icons::settlingIcons() const
{
    return settleTimer_->isActive();
}

int Tfo8Icons::wantedCell() const
{
    if (cells_.count() == 0)
        return -1;
    return std::max(sg8Icons32->lastShownCol(), sg8Icons32->col());
}

// The icons of the cells on screen are decoded at once. Icons that cannot be
// had move the later ones up, so the cells may need more icons than they
// show: those are tried a little at each turn of the event loop, and the
// cells fill as they settle. While that goes on, a change of view is left
// to it.
void Tfo8Icons::settleShown()
{
    const int wanted = wantedCell();
    if (wanted < 0) {
        stopSettling();
        return;
    }
    sg8Icons32->update();
    if (settleTimer_->isActive())
        return;
    const int shown = wanted - sg8Icons32->leftCol() + 1;
    if (!cells_.settle(wanted, std::clamp(shown, 1, IconCells::KeptPictures))) {
        settleTimer_->start();
        updateBusyCursor();
    }
    showUnreadable();
}

void Tfo8Icons::settleSlice()
{
    QElapsedTimer clock;
    clock.start();
    const int wanted = wantedCell();
    bool settled = wanted < 0;
    while (!settled && !clock.hasExpired(SettleSliceMs))
        settled = cells_.settle(wanted, 1);
    if (settled)
        stopSettling();
    sg8Icons32->update();
    showUnreadable();
}

void Tfo8Icons::stopSettling()
{
    settleTimer_->stop();
    updateBusyCursor();
}

void Tfo8Icons::FormActivate()
{
    settleShown();
}

// A column asked for by a command is settled before the command goes on.
void Tfo8Icons::settleNow(int col)
{
    if (col < 0 || col >= cells_.count() || cells_.isSettled(col))
        return;
    const WaitCursor waiting;
    cells_.settle(col);
    settleShown();
    showUnreadable();
}

} // namespace icons
