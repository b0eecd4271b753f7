#pragma once
// The colours every tool shares: a foreground and a background, the copies
// that Cancel returns to, and the locks by which a tool asks for one side
// only.

#include <QString>

namespace shell {

inline constexpr char DefaultForeHex[] = "EE88EE";
inline constexpr char DefaultBackHex[] = "FFEBD7";

enum class MouseSide { Left, Right };

struct SharedColours {
    QString ForeColourHex = QString::fromLatin1(DefaultForeHex);
    QString BackColourHex = QString::fromLatin1(DefaultBackHex);
    int ForeRed = 238, ForeGreen = 136, ForeBlue = 238;
    int BackRed = 255, BackGreen = 235, BackBlue = 215;
    QString SavedForeHex = ForeColourHex;
    QString SavedBackHex = BackColourHex;
    bool ForeLocked = false;
    bool BackLocked = false;
    bool PickCancelled = false;

    // The main window's start values: defaults, loaded and committed, unlocked.
    void SetDefaults();

    void LoadForeRGB();
    void LoadBackRGB();
    // Assign a side and load its components at once, keeping them in step.
    void SetFore(const QString &hex);
    void SetBack(const QString &hex);

    void CommitColours();
    void RestoreSavedColours();

    // The refusal for a click with this button, or empty when the click may
    // choose: the left button chooses the foreground, the right the background.
    QString LockRefusal(MouseSide button) const;
};

inline constexpr char RefuseLeftWhileForeLocked[] = "Selecting background - use right button";
inline constexpr char RefuseRightWhileBackLocked[] = "Selecting foreground - use left button";

} // namespace shell
