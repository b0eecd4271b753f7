/*
 * Holds a file's bytes in one malloc-family block with a single owner, and fills such a block from
 * a path. A buffer is null after a failed allocation and also for a size of zero or less, so the
 * reader tests it before copying into it. Reading takes one of two ways: straight into a block
 * sized from the reported length, or through a QByteArray when that length is no guide or proves
 * too small.
 */
#include "formats/largebuffer.h"

#include <QFile>

#include <algorithm>
#include <cstdlib>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace formats {
namespace {

constexpr qsizetype HugePage = qsizetype{2} << 20;

} // namespace

LargeBuffer::LargeBuffer(qsizetype size)
{
    if (size <= 0)
        return;
    // Whole huge pages, aligned to them; small buffers need none of it.
    const bool huge = size >= 2 * HugePage;
    // aligned_alloc wants a multiple of the alignment, so the size is rounded up: 5 MiB becomes 3
    // pages, 6 MiB. size_ still keeps the 5 MiB asked for.
    const qsizetype allocated = huge ? (size + HugePage - 1) / HugePage * HugePage : size;
    void *memory = huge ? std::aligned_alloc(HugePage, static_cast<std::size_t>(allocated))
                        : std::malloc(static_cast<std::size_t>(allocated));
    if (memory == nullptr)
        return;
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    if (huge)
        madvise(memory, static_cast<std::size_t>(allocated), MADV_HUGEPAGE); // only advice
#endif
    data_ = static_cast<uchar *>(memory);
    size_ = size;
}

LargeBuffer::~LargeBuffer()
{
    std::free(data_);
}

LargeBuffer::LargeBuffer(LargeBuffer &&other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0))
{
}

LargeBuffer &LargeBuffer::operator=(LargeBuffer &&other) noexcept
{
    // Without this test a self-move would free the block and then keep the dangling pointer.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

// Only the recorded size shrinks; the block stays as allocated, and a negative or larger size
// changes nothing.
void LargeBuffer::truncate(qsizetype size)
{
    if (size >= 0 && size < size_)
        size_ = size;
}

QByteArray LargeBuffer::bytes() const
{
    if (data_ == nullptr)
        return {};
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data_), size_);
}

LargeFile readLargeFile(const QString &path)
{
    LargeFile result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("Cannot open %1: %2").arg(path, file.errorString());
        return result;
    }
    // A file that is not a plain one, or one that grows while it is read,
    // is read as it comes.
    const qint64 expected = file.size();
    if (file.isSequential() || expected <= 0) {
        const QByteArray all = file.readAll();
        result.buffer = LargeBuffer(all.size());
        if (!all.isEmpty() && !result.buffer.isNull())
            std::copy(all.cbegin(), all.cend(), reinterpret_cast<char *>(result.buffer.data()));
        return result;
    }
    // The spare byte tells an unchanged file from a grown one: 1000 bytes leave 1 of 1001 free and
    // the next read returns 0, while a full buffer means there was more.
    result.buffer = LargeBuffer(static_cast<qsizetype>(expected) + 1);
    if (result.buffer.isNull()) {
        result.error = QStringLiteral("Not enough memory to read %1").arg(path);
        return result;
    }
    qsizetype done = 0;
    for (;;) {
        // A read may return less than asked; the room left is never 0 here, as a full buffer
        // returns below.
        const qint64 got = file.read(reinterpret_cast<char *>(result.buffer.data()) + done,
                                     result.buffer.size() - done);
        if (got < 0) {
            result.error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
            return result;
        }
        if (got == 0)
            break;
        done += static_cast<qsizetype>(got);
        if (done == result.buffer.size()) {
            // Longer than it said: take the rest as it comes.
            const QByteArray rest = file.readAll();
            LargeBuffer longer(done + rest.size());
            if (longer.isNull()) {
                result.error = QStringLiteral("Not enough memory to read %1").arg(path);
                return result;
            }
            std::copy(result.buffer.data(), result.buffer.data() + done, longer.data());
            std::copy(rest.cbegin(), rest.cend(), reinterpret_cast<char *>(longer.data()) + done);
            result.buffer = std::move(longer);
            return result;
        }
    }
    // Drops the spare byte, and more if the file ended early.
    result.buffer.truncate(done);
    return result;
}

} // namespace formats
