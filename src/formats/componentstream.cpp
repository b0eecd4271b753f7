/*
 * Writes and reads one component record: a signature, a class name, an instance name, then
 * properties as name, type tag and payload, closed by an empty name and a child count of 0. The
 * writer only appends to bytes_, so its calls must come in file order: beginRecord(), the
 * properties, endRecord(). The parser walks the same layout over the caller's cursor and also
 * accepts a tag the writer does not produce, WString. It keeps its first error, which makes later
 * reads give zeros or empty values until read() turns it into a failed result.
 */
#include "formats/componentstream.h"

#include "formats/codepage.h"

#include <limits>
#include <optional>

namespace formats {

namespace {

// The length of a short string is stored in a single byte.
constexpr qsizetype LongestShortString = 255;

QByteArray singleBytes(const QString &text)
{
    // Names and identifiers are the program's own ASCII words; anything else
    // in them is replaced rather than written as bytes of another meaning.
    std::optional<QByteArray> bytes = encodeWindows1252(text);
    // The Latin-1 fallback converts the whole text, so one character outside the code page also
    // costs those that only the code page has, such as U+20AC.
    QByteArray result = bytes ? *bytes : text.toLatin1();
    return result.left(LongestShortString);
}

} // namespace

// Lowest byte first, as ByteCursor::u32le() reads it: 0x0102 is written as 02 01 00 00.
void ComponentWriter::u32(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes_.append(char((value >> (8 * i)) & 0xFF));
}

// An empty text becomes a lone 0 byte, which the parser takes for the end of the properties or of
// a set, so property names and set members must not be empty.
void ComponentWriter::shortString(const QString &text)
{
    const QByteArray bytes = singleBytes(text);
    bytes_.append(char(bytes.size()));
    bytes_.append(bytes);
}

void ComponentWriter::beginRecord(const QString &className, const QString &name)
{
    bytes_.append(RecordSignature, 4);
    shortString(className);
    shortString(name);
}

void ComponentWriter::endRecord()
{
    bytes_.append('\0'); // end of the properties
    bytes_.append('\0'); // no children
}

// Picks the narrowest signed form that holds the value: 127 takes Int8, 128 takes Int16 as 80 00,
// -129 takes Int16 as 7F FF, and 40000 needs Int32. The parser extends the sign, so the limits
// must stay the signed ones.
void ComponentWriter::integer(const char *property, std::int32_t value)
{
    shortString(QLatin1String(property));
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        tag(ValueTag::Int8);
        bytes_.append(char(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        tag(ValueTag::Int16);
        bytes_.append(char(value & 0xFF));
        bytes_.append(char((value >> 8) & 0xFF));
    } else {
        tag(ValueTag::Int32);
        u32(static_cast<std::uint32_t>(value));
    }
}

// One character outside the code page sends the whole text out as UTF-8. Otherwise 255 bytes still
// fit the one-byte length and 256 need the four-byte one. Lengths count bytes, not characters.
void ComponentWriter::string(const char *property, const QString &text)
{
    shortString(QLatin1String(property));
    const std::optional<QByteArray> bytes = encodeWindows1252(text);
    if (!bytes) {
        const QByteArray utf8 = text.toUtf8();
        tag(ValueTag::Utf8String);
        u32(static_cast<std::uint32_t>(utf8.size()));
        bytes_.append(utf8);
    } else if (bytes->size() <= LongestShortString) {
        tag(ValueTag::String);
        bytes_.append(char(bytes->size()));
        bytes_.append(*bytes);
    } else {
        tag(ValueTag::LString);
        u32(static_cast<std::uint32_t>(bytes->size()));
        bytes_.append(*bytes);
    }
}

void ComponentWriter::identifier(const char *property, const QString &name)
{
    shortString(QLatin1String(property));
    tag(ValueTag::Ident);
    shortString(name);
}

// The tag itself carries the value; no payload follows.
void ComponentWriter::boolean(const char *property, bool value)
{
    shortString(QLatin1String(property));
    tag(value ? ValueTag::True : ValueTag::False);
}

void ComponentWriter::data(const char *property, const QByteArray &bytes)
{
    shortString(QLatin1String(property));
    tag(ValueTag::Binary);
    u32(static_cast<std::uint32_t>(bytes.size()));
    bytes_.append(bytes);
}

// Members follow each other without a count, and the closing 0 byte is their only end mark; an
// empty set is that byte alone.
void ComponentWriter::set(const char *property, const QStringList &members)
{
    shortString(QLatin1String(property));
    tag(ValueTag::Set);
    for (const QString &member : members)
        shortString(member);
    bytes_.append('\0');
}

namespace {

constexpr char CutShort[] = "the record is cut short";

// Reads field after field; the first fault is kept and every later read is
// refused, so a record is read straight through and checked at the end.
class RecordParser {
public:
    // Held by reference, so the caller's cursor moves along with the parse.
    explicit RecordParser(ByteCursor &cursor) : cursor_(cursor) {}

    RecordRead read()
    {
        RecordRead result;
        const QByteArray signature = cursor_.bytes(4);
        if (!cursor_.ok())
            return fail(CutShort);
        if (signature != QByteArray(RecordSignature, 4))
            return fail("the record does not start with TPF0");
        result.record.className = shortString();
        result.record.name = shortString();
        while (error_.isEmpty()) {
            const QString name = shortString();
            // An empty name is either the end mark or a failed read; the test of error_ after the
            // loop tells them apart.
            if (!error_.isEmpty() || name.isEmpty())
                break;
            // Tested before the value is read, so exactly MaxRecordProperties are accepted and the
            // next name is refused.
            if (result.record.properties.size() == MaxRecordProperties) {
                property_.clear(); // the fault is the record's, not a property's
                setError(QStringLiteral("the record holds more than %1 properties")
                             .arg(MaxRecordProperties));
                break;
            }
            // Set before the value is read, so that a fault inside the value is reported with this
            // name.
            property_ = name;
            ComponentValue value = this->value();
            if (error_.isEmpty())
                result.record.properties.append({name, std::move(value)});
        }
        if (!error_.isEmpty())
            return fail(error_);
        // A fault in the child count belongs to the record, not to the last property.
        property_.clear();
        const std::uint8_t children = cursor_.u8();
        if (!cursor_.ok())
            return fail(CutShort);
        if (children != 0)
            return fail("the record holds child components");
        return result;
    }

private:
    // Starts from a fresh result, so the properties read before the fault are dropped.
    RecordRead fail(const QString &message)
    {
        RecordRead result;
        result.error = message;
        result.property = property_;
        return result;
    }
    RecordRead fail(const char *message) { return fail(QString::fromLatin1(message)); }

    void setError(const QString &message)
    {
        // Later errors are mostly consequences of the first, so they must not replace it.
        if (error_.isEmpty())
            error_ = message;
    }
    void setError(const char *message) { setError(QString::fromLatin1(message)); }

    // count bytes, refused when the file ends first.
    QByteArray take(std::int64_t count)
    {
        if (!error_.isEmpty())
            return {};
        // Checked ahead of the cursor to give an overlong length its own message. This refusal
        // does not mark the cursor failed, so error_ has to be consulted, not just cursor_.ok().
        if (count > cursor_.remaining()) {
            setError("a length runs past the end of the file");
            return {};
        }
        return cursor_.bytes(count);
    }

    std::uint8_t u8()
    {
        const std::uint8_t value = cursor_.u8();
        if (!cursor_.ok())
            setError(CutShort);
        return error_.isEmpty() ? value : 0;
    }

    std::uint32_t u32()
    {
        const std::uint32_t value = cursor_.u32le();
        if (!cursor_.ok())
            setError(CutShort);
        return error_.isEmpty() ? value : 0;
    }

    QString shortString()
    {
        const std::uint8_t length = u8();
        return decodeWindows1252(take(length));
    }

    ComponentValue value()
    {
        ComponentValue v;
        const std::uint8_t t = u8();
        if (!error_.isEmpty())
            return v;
        switch (static_cast<ValueTag>(t)) {
        case ValueTag::Int8:
            v.integer = static_cast<std::int8_t>(u8());
            break;
        case ValueTag::Int16: {
            const QByteArray b = take(2);
            // After a refused read the array is empty and must not be indexed. 7F FF joins to
            // 0xFF7F, which the cast turns into -129.
            if (b.size() == 2)
                v.integer =
                    static_cast<std::int16_t>(std::uint8_t(b[0]) | (std::uint8_t(b[1]) << 8));
            break;
        }
        case ValueTag::Int32:
            v.integer = static_cast<std::int32_t>(u32());
            break;
        case ValueTag::String:
            v.kind = ComponentValue::Kind::String;
            v.text = shortString();
            break;
        case ValueTag::LString:
            v.kind = ComponentValue::Kind::String;
            v.text = decodeWindows1252(take(u32()));
            break;
        case ValueTag::WString: {
            v.kind = ComponentValue::Kind::String;
            // Widened to 64 bits before doubling: 0x80000000 units make 4294967296 bytes, which
            // would wrap to 0 in 32 bits and pass the length check.
            const std::int64_t units = u32();
            const QByteArray b = take(2 * units);
            v.text = QString(qsizetype(b.size() / 2), Qt::Uninitialized);
            for (qsizetype i = 0; i + 1 < b.size(); i += 2)
                v.text[i / 2] = QChar(char16_t(std::uint8_t(b[i]) | (std::uint8_t(b[i + 1]) << 8)));
            break;
        }
        case ValueTag::Utf8String:
            v.kind = ComponentValue::Kind::String;
            v.text = QString::fromUtf8(take(u32()));
            break;
        case ValueTag::Ident:
            v.kind = ComponentValue::Kind::Identifier;
            v.text = shortString();
            break;
        case ValueTag::False:
        case ValueTag::True:
            v.kind = ComponentValue::Kind::Boolean;
            v.flag = static_cast<ValueTag>(t) == ValueTag::True;
            break;
        case ValueTag::Binary: {
            v.kind = ComponentValue::Kind::Data;
            const std::int64_t length = u32();
            if (error_.isEmpty() && length > cursor_.remaining()) {
                setError("a length runs past the end of the file");
            } else if (error_.isEmpty()) {
                // Unlike take(), sub() gives a view and no copy, so the file's bytes must outlive
                // any use of it. The cursor does not move with it and is skipped past the payload
                // separately.
                v.data = *cursor_.reader().sub(cursor_.position(), length);
                cursor_.skip(length);
            }
            break;
        }
        case ValueTag::Set:
            v.kind = ComponentValue::Kind::Set;
            // Each member takes at least its length byte, so the file's end stops this.
            while (error_.isEmpty()) {
                const QString member = shortString();
                if (member.isEmpty())
                    break;
                // The member after the last permitted one sets the error, and the loop condition
                // then stops the reading.
                if (v.members.size() == MaxSetMembers)
                    setError(QStringLiteral("a set of more than %1 members").arg(MaxSetMembers));
                else
                    v.members << member;
            }
            break;
        default:
            // Without knowing the kind, the payload's length is unknown too, so the next property
            // cannot be found and the record fails.
            setError("a value of an unknown kind");
            break;
        }
        return v;
    }

    ByteCursor &cursor_;
    QString error_;
    QString property_;
};

} // namespace

// On success the cursor stands just after the child count, so reading can go on from there.
RecordRead readRecord(ByteCursor &cursor)
{
    return RecordParser(cursor).read();
}

} // namespace formats
