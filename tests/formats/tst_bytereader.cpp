/*
 * Checks reads at given offsets, which give an empty optional when they don't fit, and a cursor
 * that reads in sequence and remembers failure. The tests share one eight-byte buffer. The bounds
 * test puts each offset and count through the range check and the calls that return data, so they
 * must agree.
 */
#include "formats/bytereader.h"

#include <QtTest>

#include <limits>

using formats::ByteCursor;
using formats::ByteReader;

class TestByteReader : public QObject {
    Q_OBJECT
private slots:
    void readsBothByteOrders();
    void refusesReadsPastTheEnd_data();
    void refusesReadsPastTheEnd();
    void cursorFailsOnceAndStaysFailed();
    void subReaderHasItsOwnOffsets();
};

// Each byte is its offset plus one, so an expected value shows which offsets were read and in what
// order: u32le(1) takes 02 03 04 05 and gives 0x05040302.
static const QByteArray sample = QByteArray::fromHex("0102030405060708");

void TestByteReader::readsBothByteOrders()
{
    ByteReader r(sample);
    QCOMPARE(*r.u16le(0), std::uint16_t{0x0201});
    QCOMPARE(*r.u16be(0), std::uint16_t{0x0102});
    QCOMPARE(*r.u32le(1), std::uint32_t{0x05040302});
    QCOMPARE(*r.u32be(4), std::uint32_t{0x05060708});
    QCOMPARE(*r.u64le(0), std::uint64_t{0x0807060504030201});
    QCOMPARE(*ByteReader(QByteArray::fromHex("feff")).i16le(0), std::int16_t{-2});
}

void TestByteReader::refusesReadsPastTheEnd_data()
{
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("fits");
    QTest::newRow("whole buffer") << qint64{0} << qint64{8} << true;
    QTest::newRow("empty at end") << qint64{8} << qint64{0} << true;
    QTest::newRow("one past end") << qint64{7} << qint64{2} << false;
    QTest::newRow("negative offset") << qint64{-1} << qint64{1} << false;
    QTest::newRow("negative count") << qint64{0} << qint64{-1} << false;
    QTest::newRow("offset beyond") << qint64{9} << qint64{0} << false;
    // Adding 4 to the largest qint64 overflows, so a plain test of offset + count against the size
    // could not refuse this row.
    QTest::newRow("count that overflows")
        << qint64{4} << std::numeric_limits<qint64>::max() << false;
    QTest::newRow("offset that overflows")
        << std::numeric_limits<qint64>::max() << qint64{4} << false;
}

void TestByteReader::refusesReadsPastTheEnd()
{
    QFETCH(qint64, offset);
    QFETCH(qint64, count);
    QFETCH(bool, fits);
    ByteReader r(sample);
    QCOMPARE(r.contains(offset, count), fits);
    QCOMPARE(r.span(offset, count).has_value(), fits);
    QCOMPARE(r.bytes(offset, count).has_value(), fits);
    QCOMPARE(r.sub(offset, count).has_value(), fits);
    // Only the last row has a count of 4, so this tries a fixed-width read at the largest offset.
    if (count == 4)
        QCOMPARE(r.u32le(offset).has_value(), fits);
}

void TestByteReader::cursorFailsOnceAndStaysFailed()
{
    ByteCursor c{ByteReader(sample), 4};
    QCOMPARE(c.u16le(), std::uint16_t{0x0605});
    QVERIFY(c.ok());
    QCOMPARE(c.u32le(), std::uint32_t{0}); // only two bytes left
    QVERIFY(!c.ok());
    // The failed read leaves the position at 6, where the successful one ended.
    QCOMPARE(c.position(), qint64{6});
    QCOMPARE(c.u8(), std::uint8_t{0}); // a byte is there, but the record already failed
    QVERIFY(!c.seek(0));

    ByteCursor s{ByteReader(sample)};
    QVERIFY(s.seek(8));
    QVERIFY(s.atEnd());
    QVERIFY(!s.skip(1));
}

void TestByteReader::subReaderHasItsOwnOffsets()
{
    ByteReader part = *ByteReader(sample).sub(2, 3);
    QCOMPARE(part.size(), qint64{3});
    QCOMPARE(*part.u8(0), std::uint8_t{3});
    // Offset 2 is the part's last byte. The sample goes on with 06, but a part must not read
    // beyond its own three bytes.
    QVERIFY(!part.u16le(2));
    QVERIFY(!ByteReader(nullptr, 5).u8(0)); // no data, no bytes
}

QTEST_APPLESS_MAIN(TestByteReader)
#include "tst_bytereader.moc"
