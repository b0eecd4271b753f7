// The component stream below the banner's items: the code page of its texts,
// the bytes the writer gives each kind of value, and records read from bytes
// spelled out by hand, with the fault and the property it lies in.
#include "formats/codepage.h"
#include "formats/componentstream.h"

#include <QTest>

using formats::ComponentValue;
using Kind = formats::ComponentValue::Kind;

namespace {

// A record's start: the signature, the class name and the record's name.
QByteArray recordStart(const QByteArray &className, const QByteArray &name)
{
    // Each name follows a single byte holding its length, so a name here can have at most 255
    // bytes. "TItem" and "n" give TPF0, 05, TItem, 01, n.
    return QByteArray("TPF0") + char(className.size()) + className + char(name.size()) + name;
}

// Two zero bytes end the properties and the (empty) list of children.
const QByteArray RecordEnd("\x00\x00", 2);

// Reads one record from the first byte on. Faults come back in the result, so the tests for good
// and for broken records both use this.
formats::RecordRead read(const QByteArray &bytes)
{
    const formats::ByteReader reader(bytes);
    formats::ByteCursor cursor(reader);
    return formats::readRecord(cursor);
}

} // namespace

class TestComponentStream : public QObject {
    Q_OBJECT
private slots:
    void codePage_data();
    void codePage();
    void everyByteReadsBack();
    void outsideTheCodePage();
    void writtenValues_data();
    void writtenValues();
    void readValues_data();
    void readValues();
    void faults_data();
    void faults();
};

// Each row is checked in both directions, so the bytes must be the exact encoding of the text as
// well as decode to it.
void TestComponentStream::codePage_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << QByteArray("Sale 5") << QStringLiteral("Sale 5");
    QTest::newRow("euro sign 0x80") << QByteArray("\x80") << QString(QChar(0x20AC));
    QTest::newRow("unassigned 0x81 is its C1 control")
        << QByteArray("\x81") << QString(QChar(0x81));
    QTest::newRow("unassigned 0x9D") << QByteArray("\x9D") << QString(QChar(0x9D));
    QTest::newRow("Y diaeresis 0x9F") << QByteArray("\x9F") << QString(QChar(0x178));
    QTest::newRow("Latin-1 e acute 0xE9") << QByteArray("caf\xE9") << QStringLiteral("caf\u00E9");
    QTest::newRow("no-break space 0xA0") << QByteArray("\xA0") << QString(QChar(0xA0));
}

void TestComponentStream::codePage()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(formats::decodeWindows1252(bytes), text);
    const std::optional<QByteArray> encoded = formats::encodeWindows1252(text);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);
}

// Covers the byte values the rows above leave out. Decoding has to give one character per byte,
// and no two bytes may share a character, or encoding could not restore them all.
void TestComponentStream::everyByteReadsBack()
{
    QByteArray all;
    // The counter is an int because an 8-bit one could never reach 256 and end the loop. Byte 0 is
    // included, so decoding must not take it for the end of the text.
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = formats::decodeWindows1252(all);
    QCOMPARE(text.size(), 256);
    const std::optional<QByteArray> encoded = formats::encodeWindows1252(text);
    QVERIFY(encoded);
    QCOMPARE(*encoded, all);
}

void TestComponentStream::outsideTheCodePage()
{
    QVERIFY(!formats::encodeWindows1252(QStringLiteral("\u039A")));
    // One character without a code fails the whole text, even after an "a" that has one; no
    // partial result comes back.
    QVERIFY(!formats::encodeWindows1252(QStringLiteral("a\u2603")));
}

// Each expected value starts with 01 and P, the property name with its length, then a tag byte for
// the kind, then the content. Literals holding a zero byte are given their length, since
// QByteArray would otherwise stop at the zero.
void TestComponentStream::writtenValues_data()
{
    QTest::addColumn<int>("kind"); // 0 integer, 1 string, 2 identifier, 3 boolean, 4 set, 5 data
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // the property as the file spells it
    QTest::newRow("127: 8 bits") << 0 << qint64(127) << QString() << QByteArray("\x01P\x02\x7F");
    QTest::newRow("-128: 8 bits") << 0 << qint64(-128) << QString() << QByteArray("\x01P\x02\x80");
    // 127 is the largest signed 8-bit value, so 128 moves to tag 03 and two bytes, low byte first:
    // 80 00.
    QTest::newRow("128: 16 bits") << 0 << qint64(128) << QString()
                                  << QByteArray("\x01P\x03\x80\x00", 5);
    QTest::newRow("-129: 16 bits")
        << 0 << qint64(-129) << QString() << QByteArray("\x01P\x03\x7F\xFF");
    // 40000 is 0x9C40, which would fit 16 unsigned bits but is above the signed limit of 32767. It
    // therefore takes tag 04 and four bytes.
    QTest::newRow("40000: 32 bits")
        << 0 << qint64(40000) << QString() << QByteArray("\x01P\x04\x40\x9C\x00\x00", 7);
    // The euro sign is the single byte 80, so the length is 2. The literal is split before the 5
    // because a hex escape would take that digit in as well.
    QTest::newRow("short string in the code page") << 1 << qint64(0) << QStringLiteral("\u20AC5")
                                                   << QByteArray("\x01P\x06\x02\x80"
                                                                 "5");
    // Tag 14 has a four-byte length that counts encoded bytes, not characters: the one letter
    // U+039A is CE 9A, length 2.
    QTest::newRow("text outside the code page: UTF-8")
        << 1 << qint64(0) << QStringLiteral("\u039A")
        << QByteArray("\x01P\x14\x02\x00\x00\x00\xCE\x9A", 9);
    QTest::newRow("identifier") << 2 << qint64(0) << QStringLiteral("clRed")
                                << QByteArray("\x01P\x07\x05"
                                              "clRed");
    // A boolean has no content after its tag; the tag itself is the value, 09 for true and 08 for
    // false.
    QTest::newRow("true") << 3 << qint64(1) << QString() << QByteArray("\x01P\x09");
    QTest::newRow("false") << 3 << qint64(0) << QString() << QByteArray("\x01P\x08");
    // A set has no count. Its elements are names with a length byte, and a zero length ends the
    // list.
    QTest::newRow("set of one") << 4 << qint64(0) << QStringLiteral("fsBold")
                                << QByteArray("\x01P\x0B\x06"
                                              "fsBold\x00",
                                              11);
    QTest::newRow("data") << 5 << qint64(0) << QStringLiteral("ab")
                          << QByteArray("\x01P\x0A\x02\x00\x00\x00"
                                        "ab",
                                        9);
}

// Writes one property into a record of its own and compares the whole output, so the bytes around
// the property are checked along with it.
void TestComponentStream::writtenValues()
{
    QFETCH(int, kind);
    QFETCH(qint64, integer);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    formats::ComponentWriter out;
    out.beginRecord(QStringLiteral("TItem"), QStringLiteral("n"));
    switch (kind) {
    case 0:
        out.integer("P", static_cast<std::int32_t>(integer));
        break;
    case 1:
        out.string("P", text);
        break;
    case 2:
        out.identifier("P", text);
        break;
    case 3:
        out.boolean("P", integer != 0);
        break;
    case 4:
        out.set("P", {text});
        break;
    default:
        out.data("P", text.toLatin1());
        break;
    }
    out.endRecord();
    QCOMPARE(out.bytes(), recordStart("TItem", "n") + bytes + RecordEnd);
}

// Each row holds one property as it lies in a record: name, tag and content. The column the kind
// doesn't use is expected to stay 0 or empty.
void TestComponentStream::readValues_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<QString>("text");
    // The byte FF has to be sign-extended to give -1; read as unsigned it would be 255.
    QTest::newRow("8-bit -1") << QByteArray("\x04Left\x02\xFF") << int(Kind::Integer) << qint64(-1)
                              << QString();
    QTest::newRow("16-bit -129") << QByteArray("\x04Left\x03\x7F\xFF") << int(Kind::Integer)
                                 << qint64(-129) << QString();
    QTest::newRow("32-bit -21") << QByteArray("\x04Left\x04\xEB\xFF\xFF\xFF") << int(Kind::Integer)
                                << qint64(-21) << QString();
    QTest::newRow("short string in the code page")
        << QByteArray("\x04Hint\x06\x04\x93Hi\x94") << int(Kind::String) << qint64(0)
        << QStringLiteral("\u201CHi\u201D");
    QTest::newRow("long string") << QByteArray("\x04Hint\x0C\x03\x00\x00\x00"
                                               "abc",
                                               13)
                                 << int(Kind::String) << qint64(0) << QStringLiteral("abc");
    // The length of a wide string counts 16-bit units, not bytes: 2 stands for the four bytes 9A
    // 03 41 00, which are U+039A and A, low byte first.
    QTest::newRow("wide string") << QByteArray("\x04Hint\x12\x02\x00\x00\x00\x9A\x03\x41\x00", 14)
                                 << int(Kind::String) << qint64(0) << QStringLiteral("\u039AA");
    QTest::newRow("UTF-8 string") << QByteArray("\x04Hint\x14\x02\x00\x00\x00\xCE\x9A", 12)
                                  << int(Kind::String) << qint64(0) << QStringLiteral("\u039A");
    QTest::newRow("identifier") << QByteArray("\x05"
                                              "Color\x07\x05"
                                              "clRed")
                                << int(Kind::Identifier) << qint64(0) << QStringLiteral("clRed");
}

void TestComponentStream::readValues()
{
    QFETCH(QByteArray, property);
    QFETCH(int, kind);
    QFETCH(qint64, integer);
    QFETCH(QString, text);
    const formats::RecordRead got = read(recordStart("TDrawLabel", "TEXT1") + property + RecordEnd);
    QVERIFY2(bool(got), qPrintable(got.error));
    QCOMPARE(got.record.className, QStringLiteral("TDrawLabel"));
    QCOMPARE(got.record.name, QStringLiteral("TEXT1"));
    // Exactly one property shows that the reader used up the value's bytes and found the end
    // marker right behind them.
    QCOMPARE(got.record.properties.size(), 1);
    const ComponentValue &value = got.record.properties[0].value;
    QCOMPARE(int(value.kind), kind);
    QCOMPARE(value.integer, integer);
    QCOMPARE(value.text, text);
}

// The expected property is the one whose name was read last before the fault, or empty when the
// fault comes before any property.
void TestComponentStream::faults_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("property");
    const QByteArray start = recordStart("TDrawShape", "S");
    QTest::newRow("cut in the signature") << QByteArray("TPF") << "the record is cut short"
                                          << "";
    // Apart from the 1 in the signature this is a complete record, with class X, name Y and both
    // end bytes, so only the signature can be at fault.
    QTest::newRow("another signature")
        << QByteArray("TPF1\x01X\x01Y\x00\x00", 10) << "the record does not start with TPF0"
        << "";
    // The class name claims 9 bytes and 5 follow. A length too large for the data gets a different
    // message from data that simply stops.
    QTest::newRow("name runs past the end")
        << QByteArray("TPF0\x09TDraw") << "a length runs past the end of the file"
        << "";
    QTest::newRow("unknown tag") << start + "\x04Left\x63" + RecordEnd
                                 << "a value of an unknown kind"
                                 << "Left";
    // The length FF 00 00 00 asks for 255 bytes, while only the two end bytes remain.
    QTest::newRow("data longer than the file") << start +
                                                      QByteArray("\x04"
                                                                 "Data\x0A\xFF\x00\x00\x00",
                                                                 10) +
                                                      RecordEnd
                                               << "a length runs past the end of the file"
                                               << "Data";
    // The fault follows the last property read.
    QTest::newRow("no end of the properties") << start + "\x04Left\x02\x01"
                                              << "the record is cut short"
                                              << "Left";
    // The first zero ends the properties. The 01 stands where a second zero would close the empty
    // list of children, and the reader refuses it instead of reading a child.
    QTest::newRow("child components")
        << start + QByteArray("\x00\x01", 2) << "the record holds child components"
        << "";
}

void TestComponentStream::faults()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, property);
    const formats::RecordRead got = read(bytes);
    QVERIFY(!got);
    QCOMPARE(got.error, error);
    QCOMPARE(got.property, property);
}

// Runs the tests without creating an application object. The .moc include is needed because the
// class with Q_OBJECT is defined in this source file, not in a header.
QTEST_APPLESS_MAIN(TestComponentStream)
#include "tst_componentstream.moc"
