#pragma once
// The colours every tool shares: a foreground and a background, the copies
// that Cancel returns to, and the locks by which a tool asks for one side
// only. Each colour is held once, as its red, green and blue; its hex text is
// made from them (upper case, as the program writes colour text).

#include "platform/colourvalue.h"
#include "shell/colourtext.h"

#include <QString>

namespace shell {

inline constexpr char DefaultForeHex[] = "EE88EE";
inline constexpr char DefaultBackHex[] = "FFEBD7";

enum class MouseSide { Left, Right };

class SharedColours {
public:
    // The main window's start values: defaults, committed, unlocked.
    void SetDefaults();

    Rgb Fore() const { return fore_; }
    Rgb Back() const { return back_; }
    QString ForeColourHex() const { return RGBToHex(fore_); }
    QString BackColourHex() const { return RGBToHex(back_); }
    // As the drawing layer takes a colour.
    platform::ColourValue foreValue() const;
    platform::ColourValue backValue() const;
    // Colour text as a field holds it: each pair read as HexToRGB reads it.
    void SetFore(const QString &hex);
    void SetBack(const QString &hex);

    // What Cancel returns to.
    QString SavedForeHex() const { return RGBToHex(savedFore_); }
    QString SavedBackHex() const { return RGBToHex(savedBack_); }
    // OK: the colours as they stand become what Cancel returns to, both
    // sides unlocked.
    void CommitColours();
    // Cancel returns to the colours as they stand now; the locks stay.
    void KeepForCancel();
    void RestoreSavedColours();

    // The refusal for a click with this button, or empty when the click may
    // choose: the left button chooses the foreground, the right the background.
    QString LockRefusal(MouseSide button) const;

    // The exchange with the pickers, which tools and pickers set in turn:
    // the side a tool does not want is locked, and a pick ended by Cancel is
    // marked until a picker is next activated.
    bool ForeLocked = false;
    bool BackLocked = false;
    bool PickCancelled = false;

private:
    Rgb fore_ = HexToRGB(QString::fromLatin1(DefaultForeHex));
    Rgb back_ = HexToRGB(QString::fromLatin1(DefaultBackHex));
    Rgb savedFore_ = fore_;
    Rgb savedBack_ = back_;
};

inline constexpr char RefuseLeftWhileForeLocked[] = "Selecting background - use right button";
inline constexpr char RefuseRightWhileBackLocked[] = "Selecting foreground - use left button";

} // namespace shell
