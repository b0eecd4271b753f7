#pragma once
// The icon window's logic without its window: the dialogs' settings, the
// well-known files, the grid's shape for a number of icons, the save-path
// check and the search of one folder for files that hold icons.

#include "platform/services.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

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

// The save path check, the same as the button's: the first "." of the file's
// name no further than four characters from its end.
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

// A file's icon count; called on the search's own thread.
using IconCounter = std::function<int(const QString &path)>;

// The ordinary files of one folder (not its subfolders, hidden files or
// anything but regular files), in the order the file system lists them, that
// may hold icons and hold at least one. count gives a file's icon count.
QList<FoundFile> findIconFiles(const QString &folder, const IconCounter &count);

// The same search, each file handed to found as soon as it is counted;
// stopped, asked before each file, ends it early.
void searchIconFiles(const QString &folder, const IconCounter &count,
                     const std::function<void(const FoundFile &file)> &found,
                     const std::function<bool()> &stopped);

// findIconFiles on a thread of its own. The files found are handed over on
// the thread that made the search, in the order found, each soon after it is
// counted; the search then says it has finished. Cancelling stops the hand
// over at once and the worker after the file it is counting, without
// waiting for it; destroying the search cancels it and waits for that file.
class IconFileSearch : public QObject {
    Q_OBJECT
public:
    IconFileSearch(QString folder, IconCounter count, QObject *parent = nullptr);
    ~IconFileSearch() override;

    void start();
    void cancel();
    bool isCancelled() const { return cancelled_; }
    // Until the worker has ended and been joined.
    bool isRunning() const { return running_; }

    // The workers of every search that have not yet ended.
    static int workersAlive();

Q_SIGNALS:
    void found(const icons::FoundFile &file);
    // After the last file found, unless cancelled.
    void finished();
    // The worker has ended, after a finish or a cancel.
    void stopped();

private:
    void handOver();

    struct Shared;
    std::shared_ptr<Shared> shared_;
    bool running_ = false;
    bool cancelled_ = false;
    bool handingOver_ = false;
};

} // namespace icons
