#include "platform/filebatch.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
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

// Files first ... last - 1, each on disk, renamed over their targets on a few
// threads: replacing a file frees the old one's blocks, and those waits for
// the disk overlap. After a failure no rename is begun; the lowest failure
// is kept.
FileBatch::Committed FileBatch::renameAll(int first, int last)
{
    std::atomic<int> next{first};
    std::atomic<int> renamed{0};
    std::atomic<int> firstFailure{last};
    std::vector<int> errors(static_cast<std::size_t>(last), 0);
    const auto work = [&] {
        for (int i = next.fetch_add(1); i < last && firstFailure.load() == last;
             i = next.fetch_add(1)) {
            Entry &entry = entries_[static_cast<std::size_t>(i)];
            if (placeFile(entry)) {
                renamed.fetch_add(1);
                continue;
            }
            errors[static_cast<std::size_t>(i)] = errno;
            int seen = firstFailure.load();
            while (i < seen && !firstFailure.compare_exchange_weak(seen, i)) {
            }
        }
    };
    std::vector<std::thread> threads;
    const int extra = syncThreads(last - first) - 1;
    for (int t = 0; t < extra; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &thread : threads)
        thread.join();
    Committed committed;
    committed.renamed = renamed.load();
    if (const int failed = firstFailure.load(); failed < last) {
        committed.failedIndex = failed;
        committed.result = failure("Cannot write", entries_[static_cast<std::size_t>(failed)],
                                   errors[static_cast<std::size_t>(failed)]);
    }
    return committed;
}

bool FileBatch::placeFile(Entry &entry)
{
    if (::rename(entry.temporary.constData(), entry.final_.constData()) != 0)
        return false;
    entry.temporary.clear();
    entry.written = false;
    return true;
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
    // The last file goes in place only after every other one.
    if (committed && count > 1)
        committed = renameAll(0, count - 1);
    if (committed && count > 0) {
        const Committed last = renameAll(count - 1, count);
        committed.renamed += last.renamed;
        committed.failedIndex = last.failedIndex;
        committed.result = last.result;
    }
    discard();
    return committed;
}

void FileBatch::discard()
{
    for (Entry &entry : entries_)
        drop(entry);
}

} // namespace platform
