/*
 * Tests the functions behind a colour chart and its entry fields: a cell's colour, the cell under
 * a point, the parsing of typed components, rounding to web levels and the next field in the Enter
 * chain. A _data method fills a table of named rows, and QTest runs the method of the same name
 * without the suffix once per row, fetching the columns by name. Rows share no state, so their
 * order does not matter. The parser tests fold a refusal into a sentinel, so one comparison covers
 * accepted and refused text.
 */
#include "colours/chart24.h"

#include <QTest>

using colours::ChartCell;
using colours::FieldId;
using colours::FieldKind;
using colours::Side;

// Lets QTest carry FieldId through Qt's meta-type system, from addColumn<FieldId>() to QFETCH. The
// macro specialises a Qt template, so it stands at global scope, outside namespace colours.
Q_DECLARE_METATYPE(colours::FieldId)

class TestChart24 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest pairs a test with its data by name alone, so both names of a pair must change
    // together.
    void cellColours_data();
    void cellColours();
    void hitTest_data();
    void hitTest();
    void decimalComponent_data();
    void decimalComponent();
    void hexComponent_data();
    void hexComponent();
    void hexValue_data();
    void hexValue();
    void browserSafe_data();
    void browserSafe();
    void enterChain_data();
    void enterChain();
};

void TestChart24::cellColours_data()
{
    // Columns must exist before the first row, and << fills them left to right with matching
    // types. String literals suit a QString column because QTestData converts them.
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("hex");
    QTest::newRow("top left is black") << 0 << 0 << "000000";
    QTest::newRow("upper half ends at white magenta") << 2 << 15 << "FF66FF";
    QTest::newRow("lower half starts at full blue") << 5 << 16 << "00FFFF";
    // Red gains hex 11 per row from row 16, so row 17 has 11 while blue has dropped one step from
    // FF to EE. Column 3 gives green 3 x 33 = 99 in hex.
    QTest::newRow("blue falls as red rises") << 3 << 17 << "1199EE";
    QTest::newRow("bottom right is yellow") << 5 << 31 << "FFFF00";
    QTest::newRow("bottom of second column") << 1 << 31 << "FF3300";
}

void TestChart24::cellColours()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QString, hex);
    QCOMPARE(colours::chartCellHex({column, row}), hex);
}

void TestChart24::hitTest_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<bool>("hit");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    // The rows fit cells that start at x = 360 + 40 * column and y = 12 + 13 * row, with both edge
    // lines counted: 360 to 380 and 12 to 22 for the first. For a miss, column and row are fillers
    // that hitTest() does not compare.
    QTest::newRow("inside first cell") << 365 << 17 << true << 0 << 0;
    QTest::newRow("top left corner") << 360 << 12 << true << 0 << 0;
    QTest::newRow("right edge line") << 380 << 17 << true << 0 << 0;
    QTest::newRow("bottom edge line") << 365 << 22 << true << 0 << 0;
    QTest::newRow("column gap") << 381 << 17 << false << 0 << 0;
    QTest::newRow("wide column gap") << 385 << 17 << false << 0 << 0;
    QTest::newRow("row gap") << 365 << 23 << false << 0 << 0;
    QTest::newRow("left of chart") << 359 << 17 << false << 0 << 0;
    // Integer division truncates towards zero: (330 - 360) / 40 is 0, not -1, so without a
    // separate check for negative offsets this point would land in column 0. The same holds for (0
    // - 12) / 13 two rows down.
    QTest::newRow("far left would divide to 0") << 330 << 17 << false << 0 << 0;
    QTest::newRow("above chart") << 365 << 11 << false << 0 << 0;
    QTest::newRow("just above would divide to 0") << 365 << 0 << false << 0 << 0;
    QTest::newRow("second row top") << 365 << 25 << true << 0 << 1;
    QTest::newRow("last column row 16") << 560 << 220 << true << 5 << 16;
    QTest::newRow("last cell") << 570 << 418 << true << 5 << 31;
    QTest::newRow("last cell corner edges") << 580 << 415 << true << 5 << 31;
    QTest::newRow("right of last column") << 605 << 17 << false << 0 << 0;
    // 600 = 360 + 6 * 40 would start column 6, but columns end at 5. Likewise 428 = 12 + 32 * 13
    // would start row 32, one past the last.
    QTest::newRow("seventh column start") << 600 << 17 << false << 0 << 0;
    QTest::newRow("below last row") << 365 << 428 << false << 0 << 0;
}

void TestChart24::hitTest()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(bool, hit);
    QFETCH(int, column);
    QFETCH(int, row);
    const std::optional<ChartCell> cell = colours::chartCellAt(x, y);
    // A mismatch ends the test here, so the dereference below is reached only with a cell present.
    // The extra parentheses there stop the preprocessor splitting the argument at the comma inside
    // the braces.
    QCOMPARE(cell.has_value(), hit);
    if (hit)
        QCOMPARE(*cell, (ChartCell{column, row}));
}

void TestChart24::decimalComponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value"); // -1: refused
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("top of range") << "255" << 255;
    QTest::newRow("zero") << "0" << 0;
    // A blank is accepted in front but refused at the end. The range applies to the resulting
    // number, not the text, so -0 passes as 0 while -1 fails.
    QTest::newRow("leading blank") << " 7" << 7;
    QTest::newRow("plus sign") << "+7" << 7;
    QTest::newRow("minus zero") << "-0" << 0;
    QTest::newRow("past range") << "256" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("letters") << "abc" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("blank only") << " " << -1;
    QTest::newRow("sign only") << "+" << -1;
    QTest::newRow("trailing blank") << "7 " << -1;
    QTest::newRow("hex prefix") << "$FF" << -1;
}

void TestChart24::decimalComponent()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // -1 lies outside 0 to 255, so it cannot be mistaken for a valid component.
    QCOMPARE(colours::decimalComponent(text).value_or(-1), value);
}

void TestChart24::hexComponent_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pair"); // empty: refused
    // Empty text counts as zero here, whereas decimalComponent() and paddedHexValue() refuse it.
    QTest::newRow("empty is 00") << ""
                                 << "00";
    QTest::newRow("one digit padded") << "A"
                                      << "0A";
    QTest::newRow("lower case") << "eb"
                                << "EB";
    QTest::newRow("two digits") << "FF"
                                << "FF";
    QTest::newRow("not a digit") << "G"
                                 << "";
    QTest::newRow("blank") << " A"
                           << "";
}

void TestChart24::hexComponent()
{
    QFETCH(QString, text);
    QFETCH(QString, pair);
    // A null QString compares equal to an empty one, so a refusal matches the rows whose pair is
    // empty.
    QCOMPARE(colours::paddedHexComponent(text).value_or(QString()), pair);
}

void TestChart24::hexValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hex"); // empty: refused
    QTest::newRow("six digits") << "EE88EE"
                                << "EE88EE";
    // Only one missing digit is filled in, at the front, which shifts the pairs: 12345 reads as
    // 01, 23, 45.
    QTest::newRow("five digits get a zero") << "12345"
                                            << "012345";
    QTest::newRow("four digits refused") << "1234"
                                         << "";
    QTest::newRow("empty refused") << ""
                                   << "";
    QTest::newRow("not a digit") << "12G456"
                                 << "";
    QTest::newRow("five with a bad digit") << "1234#"
                                           << "";
}

void TestChart24::hexValue()
{
    QFETCH(QString, text);
    QFETCH(QString, hex);
    QCOMPARE(colours::paddedHexValue(text).value_or(QString()), hex);
}

void TestChart24::browserSafe_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("rounded");
    // Components go to the nearest multiple of 51. EE is 238, 17 below 255, giving FF; 88 is 136,
    // 17 below 153 but 34 above 102, giving 99.
    QTest::newRow("default foreground") << "EE88EE"
                                        << "FF99FF";
    QTest::newRow("26 rounds up") << "1A1A1A"
                                  << "333333";
    QTest::newRow("25 rounds down") << "191919"
                                    << "000000";
    // E5 is 229, 25 above 204, so it falls to CC; E6 is 230, 25 below 255, so it rises to FF.
    // Mixing them shows that components are rounded independently.
    QTest::newRow("229 and 230 either side") << "E5E6E5"
                                             << "CCFFCC";
    QTest::newRow("white stays") << "FFFFFF"
                                 << "FFFFFF";
}

void TestChart24::browserSafe()
{
    QFETCH(QString, hex);
    QFETCH(QString, rounded);
    QCOMPARE(colours::browserSafeHex(hex), rounded);
}

void TestChart24::enterChain_data()
{
    QTest::addColumn<FieldId>("from");
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<bool>("backLocked");
    QTest::addColumn<FieldId>("to");
    const auto f = [](FieldKind k) { return FieldId{Side::Fore, k}; };
    const auto b = [](FieldKind k) { return FieldId{Side::Back, k}; };
    using K = FieldKind;
    QTest::newRow("fore red dec") << f(K::RedDecimal) << false << false << f(K::GreenDecimal);
    QTest::newRow("fore green dec") << f(K::GreenDecimal) << false << false << f(K::BlueDecimal);
    // Blue ends a side's run: the chain crosses to the other side's red, or returns to its own red
    // if the other side is locked. The lock on the side being left makes no difference.
    QTest::newRow("fore blue dec") << f(K::BlueDecimal) << false << false << b(K::RedDecimal);
    QTest::newRow("fore blue dec, back locked")
        << f(K::BlueDecimal) << false << true << f(K::RedDecimal);
    QTest::newRow("fore blue dec, fore locked")
        << f(K::BlueDecimal) << true << false << b(K::RedDecimal);
    QTest::newRow("fore red hex") << f(K::RedHex) << false << true << f(K::GreenHex);
    QTest::newRow("fore green hex") << f(K::GreenHex) << false << false << f(K::BlueHex);
    QTest::newRow("fore blue hex") << f(K::BlueHex) << false << false << b(K::RedHex);
    QTest::newRow("fore blue hex, back locked") << f(K::BlueHex) << false << true << f(K::RedHex);
    QTest::newRow("fore value") << f(K::HexValue) << false << false << b(K::HexValue);
    // With the other side locked, the value field leads to its own side's RedDecimal instead of
    // back to itself.
    QTest::newRow("fore value, back locked") << f(K::HexValue) << false << true << f(K::RedDecimal);
    QTest::newRow("back red dec") << b(K::RedDecimal) << false << false << b(K::GreenDecimal);
    QTest::newRow("back green dec") << b(K::GreenDecimal) << true << false << b(K::BlueDecimal);
    QTest::newRow("back blue dec") << b(K::BlueDecimal) << false << false << f(K::RedDecimal);
    QTest::newRow("back blue dec, fore locked")
        << b(K::BlueDecimal) << true << false << b(K::RedDecimal);
    QTest::newRow("back blue dec, back locked")
        << b(K::BlueDecimal) << false << true << f(K::RedDecimal);
    QTest::newRow("back red hex") << b(K::RedHex) << false << false << b(K::GreenHex);
    QTest::newRow("back green hex") << b(K::GreenHex) << false << false << b(K::BlueHex);
    QTest::newRow("back blue hex") << b(K::BlueHex) << false << false << f(K::RedHex);
    QTest::newRow("back blue hex, fore locked") << b(K::BlueHex) << true << false << b(K::RedHex);
    QTest::newRow("back value") << b(K::HexValue) << false << false << f(K::HexValue);
    QTest::newRow("back value, fore locked") << b(K::HexValue) << true << false << b(K::RedDecimal);
}

void TestChart24::enterChain()
{
    QFETCH(FieldId, from);
    QFETCH(bool, foreLocked);
    QFETCH(bool, backLocked);
    QFETCH(FieldId, to);
    QVERIFY(colours::enterTarget(from, foreLocked, backLocked) == to);
}

// No application object is created, which is enough for tests that handle only numbers, strings
// and plain structs. The .moc include supplies the meta-object code for a Q_OBJECT class defined
// in a .cpp.
QTEST_APPLESS_MAIN(TestChart24)
#include "tst_chart24.moc"
