#pragma once
// The windows name fonts of another desktop. This is the one place that maps
// them to close families installed here (fonts-liberation2, fonts-dejavu).

#include <QFont>
#include <QString>

namespace platform {

// The installed family used for a named one; other names pass unchanged.
QString mapFontFamily(const QString &family);

// The pixel size at which a named family in points is drawn by its
// substitute, as the layouts assume: 8 point "MS Sans Serif" is 10 pixels.
int layoutPixelSize(const QString &family, int points);
// A window's or control's font, at that pixel size whatever the screen's
// resolution, so that its texts fit where the layouts put them.
QFont pointFont(const QString &family, int points);
// A font of exactly this pixel height, in the installed family.
QFont pixelFont(const QString &family, int pixels);

// Registers the mapping with Qt, so fonts chosen later by name map too.
void installFontSubstitutions();

// The one font of the program's texts: every window and its controls, the
// menus, tooltips, message boxes and the toolkit's dialogs. It is the font
// the windows' fixed layouts were measured for, 8 point "MS Sans Serif";
// the desktop's scaling still applies to it as to everything drawn.
QFont programFont();
// Makes programFont the application's font, so that menus and dialogs,
// which are windows of their own and do not take a window's font, read as
// the tool windows do. The desktop's font is kept for desktopTitleBarFont.
void installProgramFont();
// The desktop's font for title bars, as it was before installProgramFont:
// the window manager draws the captions in it, not in the program's font.
QFont desktopTitleBarFont();

} // namespace platform
