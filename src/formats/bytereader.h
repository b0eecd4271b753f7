#pragma once
// A bounded view over the bytes of an outside file. Every read names its
// offset and checks it against the end with 64-bit arithmetic; a read that
// does not fit returns no value instead of touching memory past the buffer.
// Readers of file formats go through this and never cast packed structs.

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace formats {

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const unsigned char *data, std::int64_t size)
        : data_(data), size_(size < 0 || !data ? 0 : size)
    {
    }
    // The array must outlive the reader.
    explicit ByteReader(const QByteArray &bytes)
        : ByteReader(reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size())
    {
    }

    std::int64_t size() const { return size_; }
    const unsigned char *data() const { return data_; }

    // True when count bytes from offset lie inside the buffer.
    bool contains(std::int64_t offset, std::int64_t count) const
    {
        return offset >= 0 && count >= 0 && offset <= size_ && count <= size_ - offset;
    }

    std::optional<std::uint8_t> u8(std::int64_t offset) const;
    std::optional<std::uint16_t> u16le(std::int64_t offset) const;
    std::optional<std::uint32_t> u32le(std::int64_t offset) const;
    std::optional<std::uint64_t> u64le(std::int64_t offset) const;
    std::optional<std::uint16_t> u16be(std::int64_t offset) const;
    std::optional<std::uint32_t> u32be(std::int64_t offset) const;
    std::optional<std::int16_t> i16le(std::int64_t offset) const;
    std::optional<std::int32_t> i32le(std::int64_t offset) const;

    // The count bytes from offset, or nothing when they do not all fit.
    std::optional<const unsigned char *> span(std::int64_t offset, std::int64_t count) const;
    // The same bytes copied; empty optional when they do not fit.
    std::optional<QByteArray> bytes(std::int64_t offset, std::int64_t count) const;
    // The reader of count bytes from offset, for a part of the file with
    // offsets of its own (a resource, an embedded picture).
    std::optional<ByteReader> sub(std::int64_t offset, std::int64_t count) const;

private:
    const unsigned char *data_ = nullptr;
    std::int64_t size_ = 0;
};

// Reads one field after another from a position. The first read that does
// not fit marks the cursor failed; that read and all later ones give 0, so a
// record can be read field by field and checked once with ok().
class ByteCursor {
public:
    explicit ByteCursor(const ByteReader &reader, std::int64_t position = 0)
        : reader_(reader), position_(position)
    {
    }

    bool ok() const { return ok_; }
    std::int64_t position() const { return position_; }
    std::int64_t remaining() const;
    bool atEnd() const { return position_ >= reader_.size(); }
    const ByteReader &reader() const { return reader_; }

    // Moves to an absolute offset (the end included); a place outside fails.
    bool seek(std::int64_t offset);
    bool skip(std::int64_t count);

    std::uint8_t u8();
    std::uint16_t u16le();
    std::uint32_t u32le();
    std::uint64_t u64le();
    std::uint16_t u16be();
    std::uint32_t u32be();
    std::int16_t i16le();
    std::int32_t i32le();
    // count bytes copied, empty on failure.
    QByteArray bytes(std::int64_t count);

private:
    template <typename T>
    T take(std::optional<T> (ByteReader::*read)(std::int64_t) const, int width);

    ByteReader reader_;
    std::int64_t position_ = 0;
    bool ok_ = true;
};

} // namespace formats
