/*
 * Carries a tool's wish for a colour to a picker and the outcome back to whoever listens. wantSide
 * sets the locks, showPicker opens the window, and handBack calls the listeners once it has
 * closed. A screen pick also hides the caller's windows first, and returnFromScreenPicker shows
 * them again from the caller that was noted then. quickColour stays outside this path and returns
 * its answer directly.
 */
#include "shell/colourrequest.h"

#include "platform/toolwindow.h"
#include "shell/colourtext.h"

#include <QWidget>

namespace shell {

void ColourRequests::setCallerWindows(Caller caller, const QList<QWidget *> &windows)
{
    QList<QPointer<QWidget>> kept;
    for (QWidget *window : windows)
        kept << QPointer<QWidget>(window);
    callerWindows_[caller] = kept;
}

QList<QWidget *> ColourRequests::windowsShownAgain(Caller caller) const
{
    QList<QWidget *> shown{services_.mainWindow()};
    if (auto found = callerWindows_.find(caller); found != callerWindows_.end()) {
        for (const QPointer<QWidget> &window : found->second)
            shown << window.data();
    }
    // A window destroyed since setCallerWindows reads as null through its QPointer, as does a main
    // window that is not set; dropping both here lets the loops over this list use each entry
    // unchecked.
    shown.removeAll(nullptr);
    return shown;
}

void ColourRequests::wantSide(ColourSide side, bool freeWantedSide)
{
    bool &otherLock = side == ColourSide::Fore ? colours_.BackLocked : colours_.ForeLocked;
    bool &wantedLock = side == ColourSide::Fore ? colours_.ForeLocked : colours_.BackLocked;
    otherLock = true;
    if (freeWantedSide)
        wantedLock = false;
}

bool ColourRequests::showPicker(ColourSource source, Caller caller)
{
    platform::ToolWindow *picker = services_.picker(source);
    // Tested before anything hides: with no picker to open, nothing would bring the windows back.
    if (!picker)
        return false;
    if (source == ColourSource::Screen) {
        screenPickCaller_ = caller;
        // The screen must be free to pick from.
        for (QWidget *window : windowsShownAgain(caller))
            window->hide();
    }
    picker->showTool();
    return true;
}

platform::ColourChoice ColourRequests::quickColour(const QString &initialHex, QWidget *parent) const
{
    return platform::dialogs().chooseColour(hexToColourValue(initialHex), true, parent);
}

void ColourRequests::returnFromScreenPicker() const
{
    const QList<QWidget *> windows = windowsShownAgain(screenPickCaller_);
    for (QWidget *window : windows) {
        window->show();
        window->raise();
    }
    // The caller's last window (a dialog in front of its tool) takes the
    // input again, as it had it before the pick.
    if (!windows.isEmpty())
        windows.last()->activateWindow();
}

void ColourRequests::onHandBack(QObject *listener, std::function<void()> take)
{
    listeners_.push_back({listener, std::move(take)});
}

void ColourRequests::handBack()
{
    std::erase_if(listeners_, [](const Listener &l) { return l.listener.isNull(); });
    // A listener may start another one listening: call the ones there now.
    const std::vector<Listener> now = listeners_;
    for (const Listener &l : now) {
        // An earlier take in this loop may have destroyed this listener after the sweep above, so
        // it is tested again.
        if (!l.listener.isNull())
            l.take();
    }
}

} // namespace shell
