/*
 * Checks how a list of colours becomes one colour for each line: the list is unpacked into a run
 * of six-digit colours, these are spread as stops over a number of lines, and a walk then blends
 * from stop to stop. The first two steps are tested alone, the walk through the whole chain, so a
 * row failing only in the walk points at the blending. The tests share no state; a data slot fills
 * a table that the slot of the same name reads row by row.
 */
#include "htmltext/colourstops.h"

#include <QTest>

using htmltext::ColourStopList;

namespace {

// Writes the stops as pairs such as "FF0000/3 00FF00/2", so a failed comparison prints the whole
// list.
QString stopsText(const ColourStopList &stops)
{
    QStringList parts;
    for (const htmltext::ColourStop &stop : stops)
        parts << stop.colourHex + u'/' + QString::number(stop.steps);
    return parts.join(u' ');
}

} // namespace

class TestColourStops : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unpackMultiColour_data();
    void unpackMultiColour();
    void setIncrements_data();
    void setIncrements();
    void walk_data();
    void walk();
};

void TestColourStops::unpackMultiColour_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    const QString bad = QStringLiteral("Incorrect hex value entered");
    QTest::newRow("three colours") << "FF0000,00FF00,0000FF"
                                   << "FF000000FF000000FF" << 3 << "";
    QTest::newRow("blanks and commas dropped") << " FF0000 ,, 0000FF "
                                               << "FF00000000FF" << 2 << "";
    QTest::newRow("empty is black with black") << ""
                                               << "000000000000" << 2 << "";
    QTest::newRow("blanks and commas only") << " , "
                                            << "000000000000" << 2 << "";
    QTest::newRow("one colour doubled") << "FF0000"
                                        << "FF0000FF0000" << 2 << "";
    // Doubling happens once: three digits become six, which is one colour and is not doubled
    // again.
    QTest::newRow("three digits double to one colour") << "FFF"
                                                       << "FFFFFF" << 1 << "";
    QTest::newRow("other characters not examined") << "GG00-1,0000FF"
                                                   << "GG00-10000FF" << 2 << "";
    // A total that is no multiple of six is refused, with empty digits and a count of 0.
    QTest::newRow("four digits doubled to eight") << "FF00"
                                                  << "" << 0 << bad;
    QTest::newRow("seven digits not doubled") << "FF00001"
                                              << "" << 0 << bad;
    // The comma is dropped before counting, so this is 6 + 4 = 10 digits.
    QTest::newRow("colour and a half") << "FF0000,00FF"
                                       << "" << 0 << bad;
}

void TestColourStops::unpackMultiColour()
{
    QFETCH(QString, list);
    QFETCH(QString, digits);
    QFETCH(int, count);
    QFETCH(QString, message);
    const htmltext::PackedColours packed = htmltext::UnpackMultiColour(list);
    QCOMPARE(packed.error, message);
    QCOMPARE(packed.digits, digits);
    QCOMPARE(packed.Count(), count);
}

void TestColourStops::setIncrements_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("packed");
    QTest::addColumn<QString>("stops");
    // Steps are the lines between a colour and the next: (7 - 3) div 2 = 2. The last stop carries
    // the quotient too, though no gap follows it.
    QTest::newRow("even gaps") << 7 << "FF000000FF000000FF"
                               << "FF0000/2 00FF00/2 0000FF/2";
    QTest::newRow("remainder to the first gap") << 8 << "FF000000FF000000FF"
                                                << "FF0000/3 00FF00/2 0000FF/2";
    // 60 lines less 7 colours leave 53 for 6 gaps: 8 each, and the remainder of 5 lengthens the
    // first five gaps to 9.
    QTest::newRow("banner spectrum of 60 rows")
        << 60 << "FF0000FFFF0000FF0000FFFF0000FFFF00FFFF0000"
        << "FF0000/9 FFFF00/9 00FF00/9 00FFFF/9 0000FF/9 FF00FF/8 FF0000/8";
    // (10 - 20) div 19 truncates to 0, not down to -1.
    QTest::newRow("more colours than lines")
        << 10 << QString("000001").repeated(20)
        << QStringList(20, QStringLiteral("000001/0")).join(u' ');
    // (1 - 2) div 1 = -1: a negative result is kept and not raised to 0.
    QTest::newRow("one line for two colours") << 1 << "FF00000000FF"
                                              << "FF0000/-1 0000FF/-1";
    // A lone colour has no gap to divide by; it takes the other 5 - 1 = 4 lines.
    QTest::newRow("one colour covers every line") << 5 << "00FF00"
                                                  << "00FF00/4";
}

void TestColourStops::setIncrements()
{
    QFETCH(int, length);
    QFETCH(QString, packed);
    QFETCH(QString, stops);
    QCOMPARE(stopsText(htmltext::SetIncrements(length, packed)), stops);
}

void TestColourStops::walk_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<QStringList>("colours");
    QTest::newRow("banner spectrum of 60 rows")
        << "FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF FF0000" << 60
        << QList<int>{0, 5, 10, 20, 30, 40, 50, 59}
        << QStringList{"FF0000", "FF8000", "FFFF00", "00FF00",
                       "00FFFF", "0000FF", "FF00FF", "FF0000"};
    QTest::newRow("banner spectrum of 12 rows")
        << "FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF FF0000" << 12 << QList<int>{1, 10, 11}
        << QStringList{"FF8000", "FF00FF", "FF0000"};
    QTest::newRow("ten columns red to blue")
        << "FF0000 0000FF" << 10 << QList<int>{0, 1, 4, 8, 9}
        << QStringList{"FF0000", "E3001C", "8E0071", "1C00E3", "0000FF"};
    QTest::newRow("one colour blends with itself")
        << "00FF00" << 10 << QList<int>{0, 5, 9} << QStringList{"00FF00", "00FF00", "00FF00"};
    QTest::newRow("first colours when lines run out")
        << "010000 020000 030000 040000 050000 060000 070000 080000 090000 0A0000 0B0000 0C0000"
        << 10 << QList<int>{0, 9} << QStringList{"010000", "0A0000"};
    QTest::newRow("walk past the end keeps the last colour")
        << "FF0000 0000FF" << 3 << QList<int>{1, 2, 5} << QStringList{"800080", "0000FF", "0000FF"};
    // The running float sum overshoots the end colour after tens of thousands of steps.
    QTest::newRow("drift above 255 clamped")
        << "808080 FFFFFF" << 66319 << QList<int>{66317} << QStringList{"FFFFFF"};
    QTest::newRow("drift below 0 clamped")
        << "FFFFFF 000000" << 133161 << QList<int>{133159} << QStringList{"000000"};
}

void TestColourStops::walk()
{
    QFETCH(QString, list);
    QFETCH(int, length);
    QFETCH(QList<int>, lines);
    QFETCH(QStringList, colours);
    const htmltext::PackedColours packed = htmltext::UnpackMultiColour(list);
    QVERIFY(packed);
    htmltext::ColourStopWalk walk(htmltext::SetIncrements(length, packed.digits));
    QStringList seen;
    // The walk moves one line per call, so lines that are not listed must be stepped through too.
    // The listed lines must ascend and not be empty, as the last one ends the loop.
    for (int line = 0; line <= lines.last(); ++line) {
        const QString colour = shell::RGBToHex(walk.next());
        if (lines.contains(line))
            seen << colour;
    }
    QCOMPARE(seen, colours);
}

QTEST_APPLESS_MAIN(TestColourStops)
#include "tst_colourstops.moc"
