/*
 * Holds the current foreground and background as Rgb values beside a saved pair that Cancel can
 * bring back. Colour text passes through HexToRGB on its way in, and platform::rgbValue makes the
 * drawing layer's value on the way out. LockRefusal turns the lock flags into a message.
 */
#include "shell/colourstate.h"

namespace shell {

namespace {

platform::ColourValue valueOf(const Rgb &rgb)
{
    return platform::rgbValue(rgb.red, rgb.green, rgb.blue);
}

} // namespace

void SharedColours::SetDefaults()
{
    SetFore(QString::fromLatin1(DefaultForeHex));
    SetBack(QString::fromLatin1(DefaultBackHex));
    // Must follow both setters, since it copies the current pair: run earlier, it would save the
    // colours from before the reset.
    KeepForCancel();
    ForeLocked = false;
    BackLocked = false;
    PickCancelled = false;
}

platform::ColourValue SharedColours::foreValue() const
{
    return valueOf(fore_);
}

platform::ColourValue SharedColours::backValue() const
{
    return valueOf(back_);
}

void SharedColours::SetFore(const QString &hex)
{
    fore_ = HexToRGB(hex);
}

void SharedColours::SetBack(const QString &hex)
{
    back_ = HexToRGB(hex);
}

void SharedColours::CommitColours()
{
    ForeLocked = false;
    BackLocked = false;
    KeepForCancel();
}

void SharedColours::KeepForCancel()
{
    savedFore_ = fore_;
    savedBack_ = back_;
}

void SharedColours::RestoreSavedColours()
{
    fore_ = savedFore_;
    back_ = savedBack_;
}

QString SharedColours::LockRefusal(MouseSide button) const
{
    if (button == MouseSide::Left && ForeLocked)
        return QString::fromLatin1(RefuseLeftWhileForeLocked);
    if (button == MouseSide::Right && BackLocked)
        return QString::fromLatin1(RefuseRightWhileBackLocked);
    return {};
}

} // namespace shell
