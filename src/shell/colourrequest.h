#pragma once
// How a tool asks for a colour. It says which side it wants (the other side
// of every picker is locked) and offers the five sources. A picker that
// closes (OK, Cancel or its close box) hands the shared colours back: every
// window that listens is called then, and a tool takes what it asked for.
// For a pick from the screen its windows and the main window step aside, and
// the screen picker shows them again, main window first, before it hands back.

#include "platform/services.h"
#include "shell/appservices.h"
#include "shell/colourstate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QWidget;

namespace shell {

enum class ColourSide { Fore, Back };

// A window that asks for colours: the screen picker returns to its windows.
enum class Caller : int {
    None = 0,
    MainWindow = 1,
    Icons = 2,
    Buttons = 3,
    ColourFont = 4,
    BannerDetails = 5,
    BannerText = 6,
    Shape = 7,
};

class ColourRequests {
public:
    ColourRequests(SharedColours &colours, AppServices &services)
        : colours_(colours), services_(services)
    {
    }

    // The windows of a caller, in the order they are shown again after the
    // screen picker; they hide, with the main window, while it runs.
    void setCallerWindows(Caller caller, const QList<QWidget *> &windows);
    // The main window first, then the caller's windows; windows not made are
    // left out, and a caller without windows gives the main window alone.
    QList<QWidget *> windowsShownAgain(Caller caller) const;

    // Locks the side the tool does not want, and frees the one it wants
    // unless told to leave that lock as it is (the coloured-font tool sets
    // only the one lock and clears both when it takes the colour).
    void wantSide(ColourSide side, bool freeWantedSide = true);

    // One of the four picker windows: 24 bit, HTML or browser colours stay
    // beside the tool; the screen picker first notes the caller and hides
    // the caller's windows and the main window. False when that picker is not
    // there.
    bool showPicker(ColourSource source, Caller caller);
    // The caller the screen picker returns to (None before any screen pick).
    // showPicker sets it; the setter is for a screen picker shown some other
    // way, as tests of the picker alone show theirs.
    Caller screenPickCaller() const { return screenPickCaller_; }
    void setScreenPickCaller(Caller caller) { screenPickCaller_ = caller; }

    // Calls take when a picker hands the colours back, for as long as
    // listener lives. A tool takes the colour it asked for (the pick may
    // have been cancelled: SharedColours::PickCancelled says so); a window
    // showing the shared colours shows them again.
    void onHandBack(QObject *listener, std::function<void()> take);
    // A picker has closed and the shared colours are final: calls every
    // listener, in the order they started listening.
    void handBack();

    // Quick colour: the system colour dialog, opened fully with the colour of
    // this hex. What the tool does with the answer is its own.
    platform::ColourChoice quickColour(const QString &initialHex, QWidget *parent) const;

    // The screen picker's return: shows and raises the windows of its
    // caller, in their order, and activates the last of them.
    void returnFromScreenPicker() const;

private:
    struct Listener {
        QPointer<QObject> listener;
        std::function<void()> take;
    };

    SharedColours &colours_;
    AppServices &services_;
    std::map<Caller, QList<QPointer<QWidget>>> callerWindows_;
    Caller screenPickCaller_ = Caller::None;
    std::vector<Listener> listeners_;
};

} // namespace shell
