#pragma once
// The component stream in which banner components are stored: records of a
// "TPF0" signature, a class name, a record name, named values and an empty
// list of children. Strings are single bytes in code page 1252; a text that
// code page cannot hold is stored as UTF-8 rather than mangled.

#include "formats/bytereader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace formats {

enum class ValueTag : std::uint8_t {
    Null = 0,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    String = 6,
    Ident = 7,
    False = 8,
    True = 9,
    Binary = 10,
    Set = 11,
    LString = 12,
    WString = 18,
    Utf8String = 20,
};

inline constexpr char RecordSignature[] = "TPF0";

// A record of a components file has a few dozen properties at most and its
// one set four members; a reader holds a record whole before it looks at its
// properties, so these bound what it holds for a record of tiny values.
inline constexpr int MaxRecordProperties = 256;
inline constexpr int MaxSetMembers = 256;

class ComponentWriter {
public:
    void beginRecord(const QString &className, const QString &name);
    void endRecord();

    // With the smallest of the 8, 16 and 32-bit tags that holds the value.
    void integer(const char *property, std::int32_t value);
    // A short string up to 255 bytes, a long string beyond, UTF-8 when the
    // code page cannot hold the text.
    void string(const char *property, const QString &text);
    void identifier(const char *property, const QString &name);
    void boolean(const char *property, bool value);
    void data(const char *property, const QByteArray &bytes);
    void set(const char *property, const QStringList &members);

    const QByteArray &bytes() const { return bytes_; }

private:
    void shortString(const QString &text);
    void tag(ValueTag t) { bytes_.append(char(t)); }
    void u32(std::uint32_t value);

    QByteArray bytes_;
};

// A value as read, before the property it belongs to says what it must be.
struct ComponentValue {
    enum class Kind { Integer, String, Identifier, Boolean, Data, Set };
    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    bool flag = false;
    QString text;        // strings and identifiers
    QStringList members; // sets
    ByteReader data;     // a view of the file's bytes
};

struct ComponentProperty {
    QString name;
    ComponentValue value;
};

struct ComponentRecord {
    QString className;
    QString name;
    QList<ComponentProperty> properties;
};

// Reads one record at the cursor. On failure gives the reason (without the
// record's number, which the caller adds) and leaves the cursor failed or
// where the fault lies.
struct RecordRead {
    ComponentRecord record;
    QString error;
    QString property; // the property the fault lies in, when there is one
    explicit operator bool() const { return error.isEmpty(); }
};
RecordRead readRecord(ByteCursor &cursor);

} // namespace formats
