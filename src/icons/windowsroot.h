#pragma once
// Where the tool's Windows-style paths ("Windows\System\Shell32.dll") are
// looked for: the drive_c folder of the user's Wine prefix when there is one,
// else the root of the file system.

#include <QString>

namespace icons {

// The folder standing for drive C: winePrefix/drive_c (winePrefix empty
// meaning home/.wine) when that folder exists, else "/".
QString windowsRootFor(const QString &winePrefix, const QString &home);

// windowsRootFor with WINEPREFIX and the home folder of this process.
QString WindowsRoot();

struct ResolvedPath {
    QString path;        // the file found, or root and the path as given
    bool exists = false; // false: the caller reports "No icons in file"
};

// Resolves a Windows-style path below root: backslashes separate components,
// a leading drive ("C:") and empty components are ignored, and each component
// matches a name of its folder without regard to case (the exact spelling
// first where a folder holds several).
ResolvedPath resolveWindowsPath(const QString &root, const QString &windowsPath);

} // namespace icons
