// The component stream: records are read one after another until the file
// ends or one is refused. A refusal says why; a record that reads keeps to
// its bounds, and its values written again read back as the same values.
// Every byte of the file read as code page text writes back as that byte.
#include "formats/codepage.h"
#include "formats/componentstream.h"

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray bytesOf(const formats::ByteReader &view)
{
    return view.bytes(0, view.size()).value_or(QByteArray());
}

// A text that holds an unpaired surrogate has no UTF-8 form to write.
bool writable(const formats::ComponentValue &value)
{
    return value.kind != formats::ComponentValue::Kind::String || value.text.isValidUtf16();
}

void write(formats::ComponentWriter &out, const formats::ComponentValue &value)
{
    using Kind = formats::ComponentValue::Kind;
    switch (value.kind) {
    case Kind::Integer:
        out.integer("P", static_cast<std::int32_t>(value.integer));
        break;
    case Kind::String:
        out.string("P", value.text);
        break;
    case Kind::Identifier:
        out.identifier("P", value.text);
        break;
    case Kind::Boolean:
        out.boolean("P", value.flag);
        break;
    case Kind::Data:
        out.data("P", bytesOf(value.data));
        break;
    case Kind::Set:
        out.set("P", value.members);
        break;
    }
}

bool sameValue(const formats::ComponentValue &a, const formats::ComponentValue &b)
{
    return a.kind == b.kind && a.integer == b.integer && a.flag == b.flag && a.text == b.text &&
           a.members == b.members && bytesOf(a.data) == bytesOf(b.data);
}

// The record's writable values in a record of their own, read back.
void checkRoundTrip(const formats::ComponentRecord &record)
{
    formats::ComponentWriter out;
    out.beginRecord(QStringLiteral("TRecord"), QStringLiteral("r"));
    QList<const formats::ComponentValue *> written;
    for (const formats::ComponentProperty &property : record.properties) {
        if (!writable(property.value))
            continue;
        write(out, property.value);
        written.append(&property.value);
    }
    out.endRecord();
    const formats::ByteReader reader(out.bytes());
    formats::ByteCursor cursor(reader);
    const formats::RecordRead again = formats::readRecord(cursor);
    if (!again || !cursor.atEnd() || again.record.properties.size() != written.size())
        std::abort();
    for (qsizetype i = 0; i < written.size(); ++i) {
        if (!sameValue(*written[i], again.record.properties[i].value))
            std::abort();
    }
}

void checkRecord(const formats::ComponentRecord &record)
{
    if (record.properties.size() > formats::MaxRecordProperties)
        std::abort();
    for (const formats::ComponentProperty &property : record.properties) {
        if (property.name.isEmpty() || property.value.members.size() > formats::MaxSetMembers)
            std::abort();
    }
    checkRoundTrip(record);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (formats::encodeWindows1252(formats::decodeWindows1252(bytes)) != bytes)
        std::abort();
    const formats::ByteReader reader(bytes);
    formats::ByteCursor cursor(reader);
    while (!cursor.atEnd()) {
        const std::int64_t start = cursor.position();
        const formats::RecordRead read = formats::readRecord(cursor);
        if (!read) {
            if (read.error.isEmpty())
                std::abort();
            return 0;
        }
        if (cursor.position() <= start)
            std::abort();
        checkRecord(read.record);
    }
    return 0;
}
