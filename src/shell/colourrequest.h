#pragma once
// How a tool asks for a colour. It says which side it wants (the other side
// of every picker is locked), offers the five sources, and collects the
// shared colour when its own window next paints. For a pick from the screen
// its windows and the main window step aside, and the screen picker shows
// them again, main window first, when it closes.

#include "platform/services.h"
#include "shell/appservices.h"
#include "shell/colourstate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <map>

class QWidget;

namespace shell {

enum class ColourSide { Fore, Back };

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
    // only the one lock and clears both when it collects).
    void wantSide(ColourSide side, bool freeWantedSide = true);

    // One of the four picker windows: 24 bit, HTML or browser colours stay
    // beside the tool; the screen picker first sets PickerCaller and hides
    // the caller's windows and the main window. False when that picker is not
    // there.
    bool showPicker(ColourSource source, Caller caller);

    // Quick colour: the system colour dialog, opened fully with the colour of
    // this hex. What the tool does with the answer is its own.
    platform::ColourChoice quickColour(const QString &initialHex, QWidget *parent) const;

    // The screen picker's return: shows and raises the windows for
    // PickerCaller, in their order, and activates the last of them.
    void returnFromScreenPicker() const;

private:
    SharedColours &colours_;
    AppServices &services_;
    std::map<Caller, QList<QPointer<QWidget>>> callerWindows_;
};

} // namespace shell
