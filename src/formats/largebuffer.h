#pragma once
// A buffer for a whole photograph-sized file. Where the system allows, its
// memory comes in huge pages (2 MiB on x86-64), so that filling 36 MB costs a
// few dozen page faults instead of some nine thousand, which otherwise take
// as long as reading the file.

#include <QByteArray>
#include <QString>

namespace formats {

class LargeBuffer {
public:
    LargeBuffer() = default;
    // Null when the memory cannot be had.
    explicit LargeBuffer(qsizetype size);
    ~LargeBuffer();
    LargeBuffer(LargeBuffer &&other) noexcept;
    LargeBuffer &operator=(LargeBuffer &&other) noexcept;
    LargeBuffer(const LargeBuffer &) = delete;
    LargeBuffer &operator=(const LargeBuffer &) = delete;

    bool isNull() const { return data_ == nullptr; }
    uchar *data() { return data_; }
    const uchar *data() const { return data_; }
    qsizetype size() const { return size_; }
    // Gives up the end: the buffer holds only the first `size` bytes.
    void truncate(qsizetype size);
    // The bytes without a copy; valid while this buffer lives unchanged.
    QByteArray bytes() const;

private:
    uchar *data_ = nullptr;
    qsizetype size_ = 0;
};

struct LargeFile {
    LargeBuffer buffer;
    QString error;
    explicit operator bool() const { return error.isEmpty(); }
};

// As readWholeFile, into a large buffer.
LargeFile readLargeFile(const QString &path);

} // namespace formats
