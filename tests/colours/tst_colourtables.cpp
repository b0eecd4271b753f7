/*
 * Checks the colour and character tables, and the functions that index them, against Qt's own
 * knowledge and against fixed samples. Colour names go through QColor and entity names through
 * QTextDocument, so those tables need no second copy here. Palettes, rounding and special cells
 * use _data methods whose rows QTest runs one at a time. The grid tests follow two steps of
 * 1-based numbering: a patch position gives an entry number, and the entry gives a name.
 */
#include "colours/htmlnames.h"
#include "colours/palettes.h"
#include "colours/specialchars.h"
#include "shell/colourtext.h"

#include <QColor>
#include <QSet>
#include <QTest>
#include <QTextDocument>

class TestColourTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void namesAgreeWithQt();
    void gridShowsEveryNameOnce();
    void standardNamesAreFramed();
    void webPalette_data();
    void webPalette();
    void macPalette_data();
    void macPalette();
    void nearestWebLevel_data();
    void nearestWebLevel();
    void specialCells_data();
    void specialCells();
    void entityNamesAgreeWithQt();
};

void TestColourTables::namesAgreeWithQt()
{
    // Qt knows the same keywords from the SVG and CSS colour lists.
    QString previous;
    for (const colours::NamedColour &c : colours::HtmlColourNames) {
        const QString name = QString::fromLatin1(c.name.data(), qsizetype(c.name.size()));
        const QString hex = QString::fromLatin1(c.hex.data(), qsizetype(c.hex.size()));
        // Requires strictly ascending names, which also rules out duplicates. The first name is
        // compared with a null string, so it must not be empty.
        QVERIFY2(previous < name, qPrintable(name));
        previous = name;
        const QColor qt = QColor::fromString(name);
        QVERIFY2(qt.isValid(), qPrintable(name));
        // The comparison is case-sensitive, so the table's hex digits must use the same letter
        // case as RGBToHex().
        QCOMPARE(shell::RGBToHex({qt.red(), qt.green(), qt.blue()}), hex);
    }
}

void TestColourTables::gridShowsEveryNameOnce()
{
    QSet<int> seen;
    for (int entry : colours::PatchEntries) {
        QVERIFY(entry >= 1 && entry <= 140);
        seen.insert(entry);
    }
    // With the range check above, 140 distinct values mean that no entry from 1 to 140 is absent
    // from the grid.
    QCOMPARE(seen.size(), 140);
    auto nameAt = [](int position) {
        // Both numbers are 1-based, hence two subtractions: position 1 reads PatchEntries[0],
        // which holds 8, and HtmlColourNames[7] is black. patchOfEntry() goes the other way, from
        // 8 to 1.
        return colours::HtmlColourNames[colours::PatchEntries[position - 1] - 1].name;
    };
    QCOMPARE(nameAt(1), "black");
    QCOMPARE(nameAt(10), "dodgerblue");
    QCOMPARE(nameAt(128), "white");
    QCOMPARE(nameAt(140), "darkslategray");
    QCOMPARE(colours::patchOfEntry(8), 1);     // black
    QCOMPARE(colours::patchOfEntry(137), 128); // white, list row 136
}

void TestColourTables::standardNamesAreFramed()
{
    QStringList framed;
    for (int p : colours::StandardNamePositions)
        framed << QString::fromLatin1(
            colours::HtmlColourNames[colours::PatchEntries[p - 1] - 1].name.data());
    // Positions follow the grid, not the alphabet, so sorting makes the comparison independent of
    // their order.
    framed.sort();
    QCOMPARE(framed,
             (QStringList{"aqua", "black", "blue", "fuchsia", "gray", "green", "lime", "maroon",
                          "navy", "olive", "purple", "red", "silver", "teal", "white", "yellow"}));
}

void TestColourTables::webPalette_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("hex");
    // The entry number acts as three base-6 digits, red * 36 + green * 6 + blue, each digit worth
    // hex 33. So 6 is one green step, and 215 = 5 * 36 + 5 * 6 + 5 is white.
    QTest::newRow("0") << 0 << "000000";
    QTest::newRow("1") << 1 << "000033";
    QTest::newRow("6") << 6 << "003300";
    QTest::newRow("36") << 36 << "330000";
    QTest::newRow("215") << 215 << "FFFFFF";
}

void TestColourTables::webPalette()
{
    QFETCH(int, entry);
    QFETCH(QString, hex);
    QCOMPARE(colours::webPaletteHex(entry), hex);
}

void TestColourTables::macPalette_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("hex");
    // The samples fit four runs of ten: blue from 0, green from 10, red from 20 and grey from 30.
    // Entry 29 therefore closes the red run with EE.
    QTest::newRow("first blue") << 0 << "000011";
    QTest::newRow("second blue") << 1 << "000022";
    QTest::newRow("first green") << 10 << "001100";
    QTest::newRow("last red") << 29 << "EE0000";
    QTest::newRow("grey DD") << 38 << "DDDDDD";
    QTest::newRow("grey EE") << 39 << "EEEEEE";
}

void TestColourTables::macPalette()
{
    QFETCH(int, entry);
    QFETCH(QString, hex);
    QCOMPARE(colours::macPaletteHex(entry), hex);
}

void TestColourTables::nearestWebLevel_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("level");
    // Levels are 51 apart, an odd distance, so no whole number lies halfway and ties cannot occur.
    // 76 is 25 from 51 and 26 from 102; for 77 it is the reverse.
    QTest::newRow("25 down") << 25 << 0;
    QTest::newRow("26 up") << 26 << 51;
    QTest::newRow("76") << 76 << 51;
    QTest::newRow("77") << 77 << 102;
    QTest::newRow("229") << 229 << 204;
    QTest::newRow("230") << 230 << 255;
    QTest::newRow("255") << 255 << 255;
}

void TestColourTables::nearestWebLevel()
{
    QFETCH(int, value);
    QFETCH(int, level);
    QCOMPARE(colours::nearestWebLevel(value), level);
}

void TestColourTables::specialCells_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    // Cells are numbered from 1 and jump over digits and letters: cells 1 to 16 cover codes 32 to
    // 47, and cell 17 resumes at 58. From cell 34 on, these rows have code = cell + 127, so cell
    // 128 is 255.
    QTest::newRow("space") << 1 << "&#32;"
                           << "";
    QTest::newRow("exclamation") << 2 << "&#33;"
                                 << "";
    QTest::newRow("quote") << 3 << "&#34;"
                           << "&quot;";
    QTest::newRow("colon") << 17 << "&#58;"
                           << "";
    QTest::newRow("at sign") << 23 << "&#64;"
                             << "";
    QTest::newRow("left bracket") << 24 << "&#91;"
                                  << "";
    QTest::newRow("right brace") << 32 << "&#125;"
                                 << "";
    QTest::newRow("tilde") << 33 << "&#126;"
                           << "";
    QTest::newRow("inverted exclamation") << 34 << "&#161;"
                                          << "";
    QTest::newRow("E acute") << 74 << "&#201;"
                             << "&Eacute;";
    QTest::newRow("I umlaut") << 80 << "&#207;"
                              << "&Iuml;";
    QTest::newRow("times") << 88 << "&#215;"
                           << "";
    QTest::newRow("a umlaut") << 101 << "&#228;"
                              << "&auml;";
    QTest::newRow("y umlaut") << 128 << "&#255;"
                              << "&yuml;";
}

void TestColourTables::specialCells()
{
    QFETCH(int, cell);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QCOMPARE(colours::specialCharValue(cell), value);
    QCOMPARE(colours::specialCharName(cell), name);
}

void TestColourTables::entityNamesAgreeWithQt()
{
    // Qt's HTML reader knows the standard entities: each name must read back
    // as its own character, and the cells skip digits and letters.
    int named = 0;
    for (int cell = 1; cell <= colours::SpecialCellCount; ++cell) {
        const int code = colours::specialCharCode(cell);
        QVERIFY(!QChar(code).isLetterOrNumber() || code > 160);
        // Keeps out codes 127 to 160: delete, the C1 controls and the non-breaking space, which
        // toPlainText() would return as an ordinary space.
        QVERIFY(code < 127 || code > 160);
        const QString name = colours::specialCharName(cell);
        if (name.isEmpty())
            continue;
        ++named;
        QTextDocument document;
        document.setHtml(name);
        QCOMPARE(document.toPlainText(), QString(QChar(code)));
    }
    // Cells without a name are skipped above, so a name lost from the table would go unnoticed
    // without this count.
    QCOMPARE(named, 68);
}

// Creates an application object first, which QTextDocument needs for its fonts and layout.
QTEST_MAIN(TestColourTables)
#include "tst_colourtables.moc"
