#pragma once
// Many files saved as one: each is written to a temporary file beside its
// target; the commit then syncs the file system they are on once, which puts
// them all on disk with one flush of the disk's cache, and renames each over
// its target. A file replaces its old one only once it is complete and on
// disk, as a single save does, but a thousand files cost one wait for the
// disk instead of a thousand. Temporaries not committed are removed.

#include "formats/wholefile.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace platform {

class FileBatch {
public:
    // Room for count files, numbered from 0; the number orders the renames.
    explicit FileBatch(int count);
    ~FileBatch(); // removes every temporary file not committed
    FileBatch(const FileBatch &) = delete;
    FileBatch &operator=(const FileBatch &) = delete;

    // Makes file index's temporary beside path, or tells why it cannot be
    // made ("Cannot create PATH: CAUSE"). Calls for different indexes may run
    // on several threads at once.
    formats::WriteResult create(int index, const QString &path);
    // Writes the whole contents of a created file ("Cannot write PATH:
    // CAUSE"); a file that fails is dropped.
    formats::WriteResult write(int index, const QByteArray &bytes);
    // Both in one.
    formats::WriteResult stage(int index, const QString &path, const QByteArray &bytes);

    struct Committed {
        int renamed = 0;      // files that replaced their targets
        int failedIndex = -1; // the file that failed, the lowest numbered
        formats::WriteResult result;
        explicit operator bool() const { return bool(result); }
    };
    // Makes files 0 ... count - 1 (each written) durable and renames each over
    // its target, many at once; the last of them goes in place only after
    // every other one. When one fails, every target is put back as it was
    // (where the file system can swap two files: Linux's ext4, btrfs, xfs,
    // tmpfs). Every other temporary is removed.
    Committed commit(int count);
    // Removes every temporary not committed.
    void discard();

private:
    enum class Placed {
        No,
        New,       // no file was there
        Exchanged, // the old file is under the temporary's name
        Replaced,  // the old file is gone (a file system that cannot swap)
    };
    struct Entry {
        QString target;    // the path as given, for messages
        QByteArray final_; // where the rename goes: symbolic links followed
        QByteArray temporary;
        int fd = -1;
        bool written = false;
        unsigned long device = 0; // the file system the temporary is on
        Placed placed = Placed::No;
    };
    formats::WriteResult failure(const char *what, const Entry &entry, int error) const;
    void drop(Entry &entry);
    Committed syncFileSystems(int count);
    int onThreads(int first, int last, const std::function<bool(Entry &)> &step, int &error);
    static bool placeFile(Entry &entry);
    static void takeBack(Entry &entry);

    std::vector<Entry> entries_;
};

} // namespace platform
