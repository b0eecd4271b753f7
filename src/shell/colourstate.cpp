#include "shell/colourstate.h"

#include "shell/colourtext.h"

namespace shell {

void SharedColours::SetDefaults()
{
    SetFore(QString::fromLatin1(DefaultForeHex));
    SavedForeHex = ForeColourHex;
    SetBack(QString::fromLatin1(DefaultBackHex));
    SavedBackHex = BackColourHex;
    ForeLocked = false;
    BackLocked = false;
    PickCancelled = false;
}

void SharedColours::LoadForeRGB()
{
    const Rgb rgb = HexToRGB(ForeColourHex);
    ForeRed = rgb.red;
    ForeGreen = rgb.green;
    ForeBlue = rgb.blue;
}

void SharedColours::LoadBackRGB()
{
    const Rgb rgb = HexToRGB(BackColourHex);
    BackRed = rgb.red;
    BackGreen = rgb.green;
    BackBlue = rgb.blue;
}

void SharedColours::SetFore(const QString &hex)
{
    ForeColourHex = hex;
    LoadForeRGB();
}

void SharedColours::SetBack(const QString &hex)
{
    BackColourHex = hex;
    LoadBackRGB();
}

void SharedColours::CommitColours()
{
    ForeLocked = false;
    BackLocked = false;
    SavedForeHex = ForeColourHex;
    SavedBackHex = BackColourHex;
}

void SharedColours::RestoreSavedColours()
{
    SetFore(SavedForeHex);
    SetBack(SavedBackHex);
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
