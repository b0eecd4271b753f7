/*
 * Checks the banner document without any window: how items get their names, how they are stacked,
 * and when an edit counts as a change since the last save. Item names are built from a kind word,
 * a running number and a cleaned-up suffix, and the same names then serve to find items in the
 * stack. Edits address items by index, report a bad index by returning false, and set the changed
 * mark only when they took effect. Saving clears that mark. The shape table and the copying of a
 * text style from one label to another are checked on their own.
 */
#include "banner/document.h"

#include <QTest>

using namespace banner;

namespace {

// Only the name is set, as the tests follow items through the stack by name.
TDrawShape shapeNamed(const QString &name)
{
    TDrawShape shape;
    shape.name = name;
    return shape;
}

} // namespace

class TestDocument : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void itemNames_data();
    void itemNames();
    void itemNamePrefix_data();
    void itemNamePrefix();
    void counterNumbersNewItems();
    void stacking();
    void shapeTable();
    void editsMarkTheBanner_data();
    void editsMarkTheBanner();
    void textStyleCopiedAlone();
};

// The expected label starts as a copy of the target, so comparing whole labels also proves that
// name, place, size and hint were left alone. The source differs in each of those, so a wrongly
// copied one would show.
void TestDocument::textStyleCopiedAlone()
{
    TDrawLabel from;
    from.caption = QStringLiteral("Sale");
    from.fontName = QStringLiteral("Courier");
    from.fontSize = 20;
    from.fontStyle.bold = true;
    from.fontStyle.strikeOut = true;
    from.fontColour = 0x112233;
    from.backgroundColour = 0x445566;
    from.transparent = false;
    // The cast limits the assignment to the shared base part. Assigning to the whole label would
    // overwrite the text fields set above.
    static_cast<ItemCommon &>(from) = {
        .name = "textsale", .left = 1, .top = 2, .width = 3, .height = 4, .hint = "from"};

    TDrawLabel to;
    static_cast<ItemCommon &>(to) = {
        .name = "texthello", .left = 10, .top = 20, .width = 30, .height = 40, .hint = "to"};

    TDrawLabel expected = to;
    expected.caption = QStringLiteral("Sale");
    expected.fontName = QStringLiteral("Courier");
    expected.fontSize = 20;
    expected.fontStyle = {true, false, false, true};
    expected.fontColour = 0x112233;
    expected.backgroundColour = 0x445566;
    expected.transparent = false;

    copyTextStyle(from, to);
    QCOMPARE(to, expected);
}

// The names are already built here, while the rows are added; the test body only compares them.
// The suffix is put in lower case and keeps only plain letters and digits.
void TestDocument::itemNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("third item, a text")
        << newTextName(3, QStringLiteral("Hello World!")) << "TEXT3_helloworld";
    // 11 letters, 2 digits, the bar and 6 characters of size make exactly 20, the longest name
    // allowed.
    QTest::newRow("twelfth item, a rounded square")
        << newShapeName(ShapeType::RoundSquare, 12, 120, 40) << "ROUNDSQUARE12_120x40";
    // The folders are dropped and so is the dot, but the letters of the extension stay.
    QTest::newRow("image: file name with its extension")
        << newImageName(1, QStringLiteral("/home/me/Pictures/Logo.BMP")) << "IMAGE1_logobmp";
    // The prefix TEXT7_ takes 6 of the 20 characters, which leaves 14 for the caption.
    QTest::newRow("long text cut to 20")
        << newTextName(7, QStringLiteral("A rather long caption")) << "TEXT7_aratherlongcap";
    // The accented letter is left out, not turned into a plain "e".
    QTest::newRow("accents and punctuation dropped")
        << MakeItemName(QStringLiteral("TEXT1_"), QStringLiteral("Café-au-lait 42 €"))
        << "TEXT1_cafaulait42";
    QTest::newRow("empty caption") << newTextName(2, QString()) << "TEXT2_";
    // The prefix comes from the old name, so the item keeps its number 3 and draws no new one.
    QTest::newRow("changed text keeps its prefix")
        << changedTextName(QStringLiteral("TEXT3_helloworld"), QStringLiteral("Bye"))
        << "TEXT3_bye";
    QTest::newRow("changed shape keeps its prefix")
        << changedShapeName(QStringLiteral("CIRCLE4_30x30"), 50, 50) << "CIRCLE4_50x50";
    QTest::newRow("square name word")
        << newShapeName(ShapeType::Rectangle, 1, 120, 40) << "RECT1_120x40";
}

void TestDocument::itemNames()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(name, expected);
    QVERIFY(name.size() <= 20);
}

void TestDocument::itemNamePrefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("up to the first bar") << "TEXT3_hello"
                                         << "TEXT3_";
    QTest::newRow("only the first bar counts") << "A_b_c"
                                               << "A_";
    // Without a bar there is nothing to cut at, so callers get back the full name, not an empty
    // one.
    QTest::newRow("no bar: the whole name") << "odd"
                                            << "odd";
}

void TestDocument::itemNamePrefix()
{
    QFETCH(QString, name);
    QFETCH(QString, prefix);
    QCOMPARE(ItemNamePrefix(name), prefix);
}

void TestDocument::counterNumbersNewItems()
{
    BannerDocument banner;
    QCOMPARE(banner.NextItemNumber(), 1);
    QCOMPARE(banner.NextItemNumber(), 2);
    banner.clearItems();
    // The counter holds the last number given out, and clearing the items does not reset it. Later
    // items therefore don't reuse the numbers of earlier ones.
    QCOMPARE(banner.ItemCounter, 2); // only grows
}

// Index 0 is the bottom of the stack and the last index is the top, so bringing an item to the
// front moves it to the end of the list.
void TestDocument::stacking()
{
    BannerDocument banner;
    for (const char *name : {"A", "B", "C", "D"})
        banner.addOnTop(shapeNamed(QLatin1String(name)));
    QCOMPARE(banner.names(), (QStringList{"A", "B", "C", "D"}));
    QVERIFY(banner.bringToFront(1));
    QCOMPARE(banner.names(), (QStringList{"A", "C", "D", "B"}));
    // The item is already on top: the order stays, but the call still succeeds.
    QVERIFY(banner.bringToFront(banner.indexOf(QStringLiteral("B"))));
    QCOMPARE(banner.names(), (QStringList{"A", "C", "D", "B"}));
    QVERIFY(banner.remove(banner.indexOf(QStringLiteral("C"))));
    TDrawShape changed = shapeNamed(QStringLiteral("A2"));
    QVERIFY(banner.replace(0, changed));
    QCOMPARE(banner.names(), (QStringList{"A2", "D", "B"}));
    QCOMPARE(banner.indexOf(QStringLiteral("C")), -1);
    // Three items are left, so 3 is the first index past the end. Since indexOf gives -1 for an
    // unknown name, its result can be passed on and is simply refused.
    QVERIFY(!banner.remove(3));
    QVERIFY(!banner.bringToFront(-1));
    QVERIFY(!banner.replace(5, changed));
    QCOMPARE(banner.count(), 3);
}

void TestDocument::shapeTable()
{
    QCOMPARE(shapeTypeFromIdentifier(QStringLiteral("stRoundRect")), ShapeType::RoundRect);
    QCOMPARE(shapeTypeFromIdentifier(QStringLiteral("stCircle")), ShapeType::Circle);
    // An unknown identifier gives an empty result, which has to be tested before use.
    QVERIFY(!shapeTypeFromIdentifier(QStringLiteral("stTriangle")));
    // The two texts differ only in the capital R, so one cannot stand in for the other.
    QCOMPARE(QLatin1String(shapeTypeInfo(ShapeType::RoundRect).newShapeText),
             QLatin1String("Rounded Rectangle"));
    QCOMPARE(QLatin1String(shapeTypeInfo(ShapeType::RoundRect).changeShapeText),
             QLatin1String("Rounded rectangle"));
}

// The edit number selects the case in the switch of the test body, so a new row needs a case there
// as well.
void TestDocument::editsMarkTheBanner_data()
{
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("marked");
    QTest::newRow("added") << 0 << true;
    QTest::newRow("removed") << 1 << true;
    // The only item is already in front, yet the call counts as a change.
    QTest::newRow("brought to front") << 2 << true;
    QTest::newRow("replaced") << 3 << true;
    QTest::newRow("all cleared") << 4 << true;
    QTest::newRow("removing none") << 5 << false;
    QTest::newRow("front of none") << 6 << false;
    QTest::newRow("replacing none") << 7 << false;
    QTest::newRow("clearing an empty list") << 8 << false;
    QTest::newRow("names read") << 9 << false;
}

// One item, just saved; the edit then marks it changed or leaves it be.
void TestDocument::editsMarkTheBanner()
{
    QFETCH(int, edit);
    QFETCH(bool, marked);
    BannerDocument banner;
    QVERIFY(!banner.changedSinceSaved());
    banner.addOnTop(shapeNamed(QStringLiteral("A")));
    // Adding the item set the mark; it has to be cleared here, or the rows that expect no change
    // would fail.
    banner.markSaved();
    QVERIFY(!banner.changedSinceSaved());
    switch (edit) {
    case 0:
        banner.addOnTop(shapeNamed(QStringLiteral("B")));
        break;
    case 1:
        banner.remove(0);
        break;
    case 2:
        banner.bringToFront(0);
        break;
    case 3:
        banner.replace(0, shapeNamed(QStringLiteral("A2")));
        break;
    case 4:
        banner.clearItems();
        break;
    case 5:
        // With a single item, index 1 is just past the end.
        banner.remove(1);
        break;
    case 6:
        banner.bringToFront(-1);
        break;
    case 7:
        banner.replace(1, shapeNamed(QStringLiteral("C")));
        break;
    case 8:
        // The first clearing removes the item and sets the mark, and saving resets it. Only the
        // second clearing, on the empty list, is what the row checks.
        banner.clearItems();
        banner.markSaved();
        banner.clearItems();
        break;
    case 9:
        QCOMPARE(banner.names(), QStringList{QStringLiteral("A")});
        break;
    }
    QCOMPARE(banner.changedSinceSaved(), marked);
    // Marking by hand works from either state, whether or not the edit had already set the mark.
    banner.markChanged();
    QVERIFY(banner.changedSinceSaved());
}

// No application object is created here, so tests added to this class must not need windows or an
// event loop.
QTEST_APPLESS_MAIN(TestDocument)
#include "tst_document.moc"
