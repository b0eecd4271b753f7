#pragma once
// The icon window's logic without its window: the dialogs' settings, the
// well-known files, the grid's shape for a number of icons, the save-path
// check and the search of one folder for files that hold icons.

#include "platform/services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace icons {

inline constexpr char NoIconsInFile[] = "No icons in file";
inline constexpr char NoFilesFound[] = "No files found containing icons";
inline constexpr char SearchingForFiles[] = "Searching for files";

platform::OpenOptions iconOpenOptions();
platform::SaveOptions iconSaveOptions();

// The well-known files, Windows-style paths below the Windows root.
QStringList usefulFiles();

// The one-row grid of 32 x 32 cells: up to five icons it is exactly as wide
// as its cells and a 2-pixel border; from six on it shows five and scrolls.
struct GridShape {
    int width = 0;
    int height = 0;
    bool scrollBar = false;
};
GridShape gridShapeFor(int icons);

// The save path check, the same as the button's: the first "." of the full
// path no further than four characters from its end.
bool iconFileNameAccepted(const QString &path);

// Whether a name's last three characters, in lower case, are those of a file
// that may hold icons: dll, exe, icl, ico, cpl.
bool mayHoldIcons(const QString &name);

// The found list's entry: the count right-aligned in four characters, two
// blanks, the name.
QString foundEntry(int count, const QString &name);

struct FoundFile {
    QString name; // without the folder
    int count = 0;
};

// The ordinary files of one folder (not its subfolders, hidden files or
// anything but regular files), in the order the file system lists them, that
// may hold icons and hold at least one. count gives a file's icon count.
QList<FoundFile> findIconFiles(const QString &folder,
                               const std::function<int(const QString &path)> &count);

} // namespace icons
