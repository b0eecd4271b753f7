/*
 * Turns bounds-checked offsets into numbers, byte copies and narrower views, with a running cursor
 * built on top. Each ByteReader read passes through contains() before it touches the data, and
 * numbers are assembled byte by byte, so neither the host's byte order nor the field's alignment
 * matters. The cursor hands its position to those same reads and moves on only after a success.
 * Its first failure clears ok_, which nothing here sets again, so one check of ok() covers a whole
 * run of reads.
 */
#include "formats/bytereader.h"

namespace formats {

namespace {

// Starts from the last byte, the highest one: 34 12 gives 0x12, then 0x1234. The index is signed
// so that the loop can end below 0.
template <typename T>
T littleEndian(const unsigned char *p, int width)
{
    T value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = static_cast<T>((value << 8) | p[i]);
    return value;
}

template <typename T>
T bigEndian(const unsigned char *p, int width)
{
    T value = 0;
    for (int i = 0; i < width; ++i)
        value = static_cast<T>((value << 8) | p[i]);
    return value;
}

} // namespace

std::optional<std::uint8_t> ByteReader::u8(std::int64_t offset) const
{
    if (!contains(offset, 1))
        return std::nullopt;
    return data_[offset];
}

std::optional<std::uint16_t> ByteReader::u16le(std::int64_t offset) const
{
    if (!contains(offset, 2))
        return std::nullopt;
    return littleEndian<std::uint16_t>(data_ + offset, 2);
}

std::optional<std::uint32_t> ByteReader::u32le(std::int64_t offset) const
{
    if (!contains(offset, 4))
        return std::nullopt;
    return littleEndian<std::uint32_t>(data_ + offset, 4);
}

std::optional<std::uint64_t> ByteReader::u64le(std::int64_t offset) const
{
    if (!contains(offset, 8))
        return std::nullopt;
    return littleEndian<std::uint64_t>(data_ + offset, 8);
}

std::optional<std::uint16_t> ByteReader::u16be(std::int64_t offset) const
{
    if (!contains(offset, 2))
        return std::nullopt;
    return bigEndian<std::uint16_t>(data_ + offset, 2);
}

std::optional<std::uint32_t> ByteReader::u32be(std::int64_t offset) const
{
    if (!contains(offset, 4))
        return std::nullopt;
    return bigEndian<std::uint32_t>(data_ + offset, 4);
}

std::optional<std::int16_t> ByteReader::i16le(std::int64_t offset) const
{
    auto value = u16le(offset);
    if (!value)
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

// The cast keeps the bits and reads them as two's complement: 0xFFFFFFFE becomes -2.
std::optional<std::int32_t> ByteReader::i32le(std::int64_t offset) const
{
    auto value = u32le(offset);
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

// A count of 0 at the very end fits; the pointer is then one past the data and must not be read.
std::optional<const unsigned char *> ByteReader::span(std::int64_t offset, std::int64_t count) const
{
    if (!contains(offset, count))
        return std::nullopt;
    return data_ + offset;
}

std::optional<QByteArray> ByteReader::bytes(std::int64_t offset, std::int64_t count) const
{
    if (!contains(offset, count))
        return std::nullopt;
    return QByteArray(reinterpret_cast<const char *>(data_ + offset),
                      static_cast<qsizetype>(count));
}

// Nothing is copied: the result points into the same buffer, which must outlive it, and its
// offsets start from 0 again.
std::optional<ByteReader> ByteReader::sub(std::int64_t offset, std::int64_t count) const
{
    if (!contains(offset, count))
        return std::nullopt;
    return ByteReader(data_ + offset, count);
}

std::int64_t ByteCursor::remaining() const
{
    // The constructor takes its position unchecked, so one past the end has to give 0 here and not
    // a negative count.
    return position_ >= reader_.size() ? 0 : reader_.size() - position_;
}

bool ByteCursor::seek(std::int64_t offset)
{
    // A failed cursor is not revived by seeking back.
    if (!ok_ || !reader_.contains(offset, 0))
        return ok_ = false;
    position_ = offset;
    return true;
}

bool ByteCursor::skip(std::int64_t count)
{
    if (!ok_ || count < 0 || !reader_.contains(position_, count))
        return ok_ = false;
    position_ += count;
    return true;
}

// width must equal the bytes that read consumes, since it alone moves the position. With 3 bytes
// left, u32le() gives 0 and leaves the position; a u8() after it gives 0 too, although a byte is
// there.
template <typename T>
T ByteCursor::take(std::optional<T> (ByteReader::*read)(std::int64_t) const, int width)
{
    if (!ok_)
        return 0;
    std::optional<T> value = (reader_.*read)(position_);
    if (!value) {
        ok_ = false;
        return 0;
    }
    position_ += width;
    return *value;
}

std::uint8_t ByteCursor::u8()
{
    return take(&ByteReader::u8, 1);
}
std::uint16_t ByteCursor::u16le()
{
    return take(&ByteReader::u16le, 2);
}
std::uint32_t ByteCursor::u32le()
{
    return take(&ByteReader::u32le, 4);
}
std::uint64_t ByteCursor::u64le()
{
    return take(&ByteReader::u64le, 8);
}
std::uint16_t ByteCursor::u16be()
{
    return take(&ByteReader::u16be, 2);
}
std::uint32_t ByteCursor::u32be()
{
    return take(&ByteReader::u32be, 4);
}
std::int16_t ByteCursor::i16le()
{
    return take(&ByteReader::i16le, 2);
}
std::int32_t ByteCursor::i32le()
{
    return take(&ByteReader::i32le, 4);
}

// A count of 0 also gives an empty array, so only ok() tells a failure apart.
QByteArray ByteCursor::bytes(std::int64_t count)
{
    if (!ok_)
        return {};
    std::optional<QByteArray> value = reader_.bytes(position_, count);
    if (!value) {
        ok_ = false;
        return {};
    }
    position_ += count;
    return *value;
}

} // namespace formats
