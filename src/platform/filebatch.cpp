#include "platform/filebatch.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A symbolic link is saved through, as QSaveFile does: the file it names is
// replaced and the link stays.
QString followLinks(const QString &path)
{
    QString at = path;
    for (int hops = 0; hops < 40 && QFileInfo(at).isSymLink(); ++hops)
        at = QFileInfo(at).symLinkTarget();
    return at;
}

// A name beside the target that no file holds yet: the target's own name and
// six random letters, as QSaveFile makes them.
int createTemporary(const QByteArray &final_, QByteArray &temporary)
{
    static constexpr char Letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = final_ + '.';
        for (int i = 0; i < 6; ++i)
            temporary += Letters[QRandomGenerator::global()->bounded(int{sizeof Letters} - 1)];
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t done = ::write(fd, at, static_cast<std::size_t>(left));
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            if (done == 0)
                errno = EIO;
            return false;
        }
        at += done;
        left -= done;
    }
    return true;
}

int syncThreads(int count)
{
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(cores, 16), 1, std::max(count, 1));
}

} // namespace

FileBatch::FileBatch(int count) : entries_(static_cast<std::size_t>(std::max(count, 0)))
{
}

FileBatch::~FileBatch()
{
    discard();
}

formats::WriteResult FileBatch::failure(const char *what, const Entry &entry, int error) const
{
    const QString cause = qt_error_string(error);
    return {QStringLiteral("%1 %2: %3").arg(QLatin1String(what), entry.target, cause), cause};
}

void FileBatch::drop(Entry &entry)
{
    if (entry.fd >= 0)
        ::close(entry.fd);
    entry.fd = -1;
    if (!entry.temporary.isEmpty())
        ::unlink(entry.temporary.constData());
    entry.temporary.clear();
    entry.written = false;
    entry.placed = Placed::No;
}

formats::WriteResult FileBatch::create(int index, const QString &path)
{
    Entry &entry = entries_.at(static_cast<std::size_t>(index));
    drop(entry);
    entry.target = path;
    entry.final_ = QFile::encodeName(followLinks(path));
    struct stat existing {};
    const bool exists = ::stat(entry.final_.constData(), &existing) == 0;
    // The refusals of QSaveFile, in its words.
    if (exists && S_ISDIR(existing.st_mode)) {
        const QString cause = QStringLiteral("Filename refers to a directory");
        return {QStringLiteral("Cannot create %1: %2").arg(path, cause), cause};
    }
    if (exists && ::access(entry.final_.constData(), W_OK) != 0) {
        const QString cause = QStringLiteral("Existing file %1 is not writable").arg(path);
        return {QStringLiteral("Cannot create %1: %2").arg(path, cause), cause};
    }
    entry.fd = createTemporary(entry.final_, entry.temporary);
    if (entry.fd < 0) {
        const int error = errno;
        entry.temporary.clear();
        return failure("Cannot create", entry, error);
    }
    struct stat made {};
    if (::fstat(entry.fd, &made) != 0) {
        const int error = errno;
        drop(entry);
        return failure("Cannot create", entry, error);
    }
    entry.device = made.st_dev;
    // An old file's permissions go to the new one; a new file takes the umask's.
    if (exists && ::fchmod(entry.fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        drop(entry);
        return failure("Cannot create", entry, error);
    }
    return {};
}

formats::WriteResult FileBatch::write(int index, const QByteArray &bytes)
{
    Entry &entry = entries_.at(static_cast<std::size_t>(index));
    if (entry.fd < 0)
        return failure("Cannot write", entry, EBADF);
    // The data start on their way to the disk now, while the next files are
    // written; the commit then waits for what is left.
    if (!writeAll(entry.fd, bytes) ||
        (!bytes.isEmpty() && ::sync_file_range(entry.fd, 0, 0, SYNC_FILE_RANGE_WRITE) != 0 &&
         errno != ESPIPE && errno != EINVAL)) {
        const int error = errno;
        drop(entry);
        return failure("Cannot write", entry, error);
    }
    // Closed until the commit: a batch of many files holds no descriptors.
    if (::close(entry.fd) != 0) {
        const int error = errno;
        entry.fd = -1;
        drop(entry);
        return failure("Cannot write", entry, error);
    }
    entry.fd = -1;
    entry.written = true;
    return {};
}

formats::WriteResult FileBatch::stage(int index, const QString &path, const QByteArray &bytes)
{
    if (formats::WriteResult created = create(index, path); !created)
        return created;
    return write(index, bytes);
}

// Every file of 0 ... count - 1 on disk: one sync of each file system they
// are on, which writes what waits of them all and flushes the disk's cache
// once, where a sync of each file would flush it once a file.
FileBatch::Committed FileBatch::syncFileSystems(int count)
{
    Committed committed;
    std::vector<unsigned long> synced;
    for (int i = 0; i < count; ++i) {
        const Entry &entry = entries_[static_cast<std::size_t>(i)];
        if (std::find(synced.begin(), synced.end(), entry.device) != synced.end())
            continue;
        const int fd = ::open(entry.temporary.constData(), O_RDONLY | O_CLOEXEC);
        const bool done = fd >= 0 && ::syncfs(fd) == 0;
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        if (!done) {
            committed.failedIndex = i;
            committed.result = failure("Cannot write", entry, error);
            return committed;
        }
        synced.push_back(entry.device);
    }
    return committed;
}

// Runs step(first) ... step(last - 1) on a few threads; after a step fails no
// step is begun. The lowest failed step, its errno kept in error, or last.
int FileBatch::onThreads(int first, int last, const std::function<bool(Entry &)> &step, int &error)
{
    std::atomic<int> next{first};
    std::atomic<int> firstFailure{last};
    std::vector<int> errors(static_cast<std::size_t>(std::max(last, 0)), 0);
    const auto work = [&] {
        for (int i = next.fetch_add(1); i < last && firstFailure.load() == last;
             i = next.fetch_add(1)) {
            if (step(entries_[static_cast<std::size_t>(i)]))
                continue;
            errors[static_cast<std::size_t>(i)] = errno;
            int seen = firstFailure.load();
            while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
            }
        }
    };
    const int extra = syncThreads(last - first) - 1;
    std::vector<std::thread> threads;
    threads.reserve(static_cast<std::size_t>(extra));
    for (int t = 0; t < extra; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &thread : threads)
        thread.join();
    const int failed = firstFailure.load();
    if (failed < last)
        error = errors[static_cast<std::size_t>(failed)];
    return failed;
}

// The temporary in the target's place. An old file is swapped with it, so
// that it can be put back should a later file fail; it is removed once the
// batch is in place.
bool FileBatch::placeFile(Entry &entry)
{
    const char *temporary = entry.temporary.constData();
    const char *target = entry.final_.constData();
    // A swap would take a folder that came in the way since; a rename refuses it.
    struct stat existing {};
    if (::lstat(target, &existing) == 0 && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) == 0) {
        entry.placed = Placed::Exchanged; // the temporary's name holds the old file
        return true;
    }
    if (errno != ENOENT && errno != EINVAL && errno != ENOSYS)
        return false;
    // No old file; or a file system that cannot swap, where the old one
    // cannot be put back.
    const bool replaced = errno != ENOENT;
    if (::rename(temporary, target) != 0)
        return false;
    entry.placed = replaced ? Placed::Replaced : Placed::New;
    entry.temporary.clear();
    return true;
}

// A placed file taken back out: the old file returns, or the new one goes.
void FileBatch::takeBack(Entry &entry)
{
    if (entry.placed == Placed::Exchanged)
        ::renameat2(AT_FDCWD, entry.temporary.constData(), AT_FDCWD, entry.final_.constData(),
                    RENAME_EXCHANGE);
    else if (entry.placed == Placed::New)
        ::unlink(entry.final_.constData());
    entry.placed = Placed::No;
}

FileBatch::Committed FileBatch::commit(int count)
{
    Committed committed;
    count = std::clamp(count, 0, static_cast<int>(entries_.size()));
    for (int i = 0; i < count; ++i) {
        const Entry &entry = entries_[static_cast<std::size_t>(i)];
        if (!entry.written) {
            committed.result = failure("Cannot write", entry, EBADF);
            committed.failedIndex = i;
            discard();
            return committed;
        }
    }
    committed = syncFileSystems(count);
    // The renames run on a few threads: replacing a file frees the old one's
    // blocks, and those waits for the disk overlap. The last file goes in
    // place only after every other one.
    int error = 0;
    int failed = count;
    if (committed && count > 0) {
        failed = onThreads(0, count - 1, placeFile, error);
        if (failed == count - 1 && !placeFile(entries_[static_cast<std::size_t>(failed)]))
            error = errno;
        else if (failed == count - 1)
            failed = count;
    }
    if (committed && failed < count) {
        committed.failedIndex = failed;
        committed.result =
            failure("Cannot write", entries_[static_cast<std::size_t>(failed)], error);
        for (Entry &entry : entries_)
            takeBack(entry);
    } else if (committed) {
        committed.renamed = count;
    }
    discard(); // the old files, now under the temporaries' names, go too
    return committed;
}

void FileBatch::discard()
{
    // Removing an old file frees its blocks: on a few threads, as the renames.
    int ignored = 0;
    onThreads(
        0, static_cast<int>(entries_.size()),
        [this](Entry &entry) {
            drop(entry);
            return true;
        },
        ignored);
}

} // namespace platform
