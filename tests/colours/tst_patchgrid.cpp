/*
 * Checks the two functions that turn a pixel position into a patch number or a palette colour,
 * using points on and just past the borders. Both take plain coordinates, so no window is built
 * and the runner needs no application object.
 */
#include "colours/palettegrid.h"
#include "colours/patchgrid.h"

#include <QTest>

// Which patch or palette cell a click at each pixel answers to, at the
// borders of the cells and of the grids.
class TestPatchGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void patchAt_data();
    void patchAt();
    void paletteColourAt_data();
    void paletteColourAt();
};

// Patches start at (315, 15), 30 pixels apart across and 29 down, in 10 columns and 14 rows
// numbered from 1; 0 means no patch. A patch answers over 21 pixels each way, 315 to 335 for the
// first. For (590, 400) the column is 275 / 30 = 9 and the row 385 / 29 = 13, so the number is 13
// * 10 + 9 + 1 = 140.
void TestPatchGrid::patchAt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("position");
    QTest::newRow("first patch, top left pixel") << 315 << 15 << 1;
    QTest::newRow("column just past the first patch") << 335 << 20 << 1;
    QTest::newRow("two columns past the first patch") << 336 << 20 << 0;
    QTest::newRow("row just below the first patch") << 320 << 35 << 1;
    QTest::newRow("two rows below the first patch") << 320 << 36 << 0;
    QTest::newRow("left of the grid") << 314 << 20 << 0;
    QTest::newRow("above the grid") << 320 << 14 << 0;
    QTest::newRow("second column starts after its gap") << 345 << 20 << 2;
    QTest::newRow("last pixel of the gap before the second column") << 344 << 20 << 0;
    QTest::newRow("second row") << 315 << 44 << 11;
    QTest::newRow("gap between the rows") << 320 << 43 << 0;
    QTest::newRow("last column's extra column") << 605 << 20 << 10;
    QTest::newRow("right of the last column") << 606 << 20 << 0;
    QTest::newRow("a tenth column would start here") << 615 << 20 << 0;
    QTest::newRow("last patch") << 590 << 400 << 140;
    QTest::newRow("last row's extra row") << 590 << 412 << 140;
    QTest::newRow("below the last row") << 590 << 413 << 0;
    QTest::newRow("where a fifteenth row would be") << 316 << 422 << 0;
}

void TestPatchGrid::patchAt()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, position);
    QCOMPARE(colours::patchAt(x, y), position);
}

// Palette cells touch without gaps, so 319 is still the first cell and 320 already the second.
void TestPatchGrid::paletteColourAt_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("hex"); // empty: no colour
    QTest::newRow("web, top left pixel") << 300 << 20 << "000000";
    QTest::newRow("web, last pixel of the first cell") << 319 << 39 << "000000";
    QTest::newRow("web, second cell") << 320 << 20 << "000033";
    QTest::newRow("web, seventh cell: next green level") << 420 << 20 << "003300";
    QTest::newRow("web, fourth row: next red level") << 300 << 80 << "330000";
    QTest::newRow("web, bottom right pixel") << 539 << 379 << "FFFFFF";
    QTest::newRow("web, left of it") << 299 << 20 << "";
    QTest::newRow("web, above it") << 300 << 19 << "";
    QTest::newRow("mac, top left pixel") << 560 << 20 << "000011";
    QTest::newRow("mac, below the web palette's end") << 565 << 390 << "AAAAAA";
    QTest::newRow("mac, bottom right pixel") << 599 << 419 << "EEEEEE";
    QTest::newRow("last pixel of the strip between") << 559 << 25 << "";
    QTest::newRow("mac, above it") << 565 << 19 << "";
}

void TestPatchGrid::paletteColourAt()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, hex);
    // No colour becomes an empty string here, which compares equal to the empty hex of its row.
    QCOMPARE(colours::paletteColourAt(x, y).value_or(QString()), hex);
}

QTEST_APPLESS_MAIN(TestPatchGrid)
#include "tst_patchgrid.moc"
