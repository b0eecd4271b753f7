/*
 * Renders icon buttons with icons::MakeBitmapImage and compares the result with expected pixels,
 * then checks the list choices, colour and save settings that go with such a button. A drawing
 * test fills an IconButtonSettings, draws over the same face colour and looks at the frame rings
 * and the icon's square. The icon is 32 pixels wide and is surrounded by an outer bevel, a border
 * and an inner bevel, so a side measures 32 + 2 * (2 * bevel + border). The expected coordinates
 * below follow from that sum and have to change with it.
 */
#include "icons/buttonfile.h"
#include "icons/iconbutton.h"
#include "shell/colourstate.h"

#include "support/pixeltables.h"

#include <QTest>

using icons::BevelStyle;
using icons::IconButtonSettings;
using platform::ColourValue;
using testing::checkPixels;
using testing::colourAt;
using testing::columnRun;
using testing::rowRun;
using Expected = testing::ExpectedPixel;

// Test tables keep their cells by meta type, so the enum must be declared before it can be a
// column type and be read back by QFETCH.
Q_DECLARE_METATYPE(icons::BevelStyle)

namespace {

// The edge colours expected when MakeBitmapImage is given no EdgeColours.
constexpr ColourValue Highlight = 0xFFFFFF;
constexpr ColourValue Shadow = 0x808080;
// ColourValue keeps red in its lowest byte, so this is red CC, green 66, blue 33. Three different
// bytes make swapped channels show.
constexpr ColourValue Face = 0x3366CC;

// An opaque icon whose pixels all differ from the frames and from each
// other along each edge, so a misplaced square shows.
QImage patternedIcon()
{
    QImage icon(icons::IconSide, icons::IconSide, QImage::Format_ARGB32);
    // At a side of 32 the largest red is 7 * 31 + 3 = 220 and the largest green 5 * 31 + 11 = 166.
    // No channel wraps, so no two pixels are alike.
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixel(x, y, qRgba(7 * x + 3, 5 * y + 11, 200, 255));
    }
    return icon;
}

// The icon's square, corner to corner, at the given place.
void checkIconAt(const QImage &button, QPoint origin)
{
    const QImage icon = patternedIcon();
    // QImage's comparison also compares the formats, so the ARGB icon is first converted to the
    // format of the button.
    QCOMPARE(button.copy(origin.x(), origin.y(), icons::IconSide, icons::IconSide),
             icon.convertToFormat(QImage::Format_RGB32));
}

} // namespace

// QTest runs the private slots as tests and calls a slot named like a test plus _data first, to
// fill its rows. Renaming one of the pair without the other cuts the link.
class TestIconButton : public QObject {
    Q_OBJECT

private slots:
    void framesAtLoadSettings();
    void wideBevelsAndBorder();
    void outerNoneInnerLowered();
    void sideAndIconPlace_data();
    void sideAndIconPlace();
    void transparentIconShowsTheButtonColour();
    void edgesTakeTheSystemColours();
    void listChoices_data();
    void listChoices();
    void colourAndSaveSettings();
};

void TestIconButton::framesAtLoadSettings()
{
    const QImage button = icons::MakeBitmapImage({}, Face, patternedIcon());
    // One ring of outer bevel and one of inner bevel on each side: 32 + 2 * 2 = 36.
    QCOMPARE(button.size(), QSize(36, 36));
    QList<Expected> table;
    // The highlight stops one pixel short of the far end, at 34, and the shadow runs the full 0 to
    // 35. The corners (35, 0) and (0, 35) therefore belong to the shadow, and the second ring
    // repeats this one pixel further in.
    table << rowRun(0, 0, 34, Highlight) << columnRun(0, 0, 34, Highlight);
    table << columnRun(35, 0, 35, Shadow) << rowRun(35, 0, 35, Shadow);
    table << rowRun(1, 1, 33, Highlight) << columnRun(1, 1, 33, Highlight);
    table << columnRun(34, 1, 34, Shadow) << rowRun(34, 1, 34, Shadow);
    checkPixels(button, table);
    checkIconAt(button, {2, 2});
}

void TestIconButton::wideBevelsAndBorder()
{
    IconButtonSettings settings;
    settings.bevelWidth = 4;
    settings.borderWidth = 3;
    const QImage button = icons::MakeBitmapImage(settings, Face, patternedIcon());
    // Eleven rings a side, 4 + 3 + 4, make 32 + 22 = 54. Ring n ends at 53 - n: ring 3 spans 3 to
    // 50, so (3, 49) is its last highlight and (3, 50) its shadow corner, and ring 10 ends at 43.
    QCOMPARE(button.size(), QSize(54, 54));
    // Rings 0-3 the outer bevel, 4-6 the border, 7-10 the inner bevel.
    checkPixels(button, {{3, 3, Highlight},
                         {3, 49, Highlight},
                         {3, 50, Shadow},
                         {50, 3, Shadow},
                         {50, 50, Shadow},
                         {4, 4, Face},
                         {6, 30, Face},
                         {47, 30, Face},
                         {30, 6, Face},
                         {7, 7, Highlight},
                         {10, 30, Highlight},
                         {30, 10, Highlight},
                         {43, 30, Shadow},
                         {30, 43, Shadow},
                         {43, 10, Shadow}});
    checkIconAt(button, {11, 11});
}

void TestIconButton::outerNoneInnerLowered()
{
    IconButtonSettings settings;
    settings.bevelWidth = 2;
    settings.outerBevel = BevelStyle::None;
    settings.innerBevel = BevelStyle::Lowered;
    const QImage button = icons::MakeBitmapImage(settings, Face, patternedIcon());
    // An outer bevel of style None still counts in the size, 32 + 2 * (2 + 2) = 40. The inner
    // bevel moves out to the edge and the rings it leaves free show the face.
    QCOMPARE(button.size(), QSize(40, 40));
    QList<Expected> table;
    // The two outer rings are the inner bevel: shadow top and left.
    table << rowRun(0, 0, 38, Shadow) << columnRun(0, 0, 38, Shadow);
    table << columnRun(39, 0, 39, Highlight) << rowRun(39, 0, 39, Highlight);
    table << rowRun(1, 1, 37, Shadow) << columnRun(1, 1, 37, Shadow);
    table << columnRun(38, 1, 38, Highlight) << rowRun(38, 1, 38, Highlight);
    // Rings 2 and 3, which the missing outer bevel would have taken.
    table << rowRun(2, 2, 37, Face) << columnRun(2, 2, 37, Face) << rowRun(3, 3, 36, Face)
          << columnRun(36, 3, 36, Face) << columnRun(37, 2, 37, Face);
    checkPixels(button, table);
    checkIconAt(button, {4, 4});
}

void TestIconButton::sideAndIconPlace_data()
{
    QTest::addColumn<int>("bevel");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("origin");
    // Side and origin follow from the rings: 1 + 0 + 1 = 2 gives 36, 4 + 3 + 4 = 11 gives 54 and 1
    // + 3 + 1 = 5 gives 42.
    QTest::newRow("at load") << 1 << 0 << 36 << 2;
    QTest::newRow("widest") << 4 << 3 << 54 << 11;
    QTest::newRow("border only") << 1 << 3 << 42 << 5;
}

void TestIconButton::sideAndIconPlace()
{
    QFETCH(int, bevel);
    QFETCH(int, border);
    QFETCH(int, side);
    QFETCH(int, origin);
    // The outer style may change the look of the rings but not the size of the button or the place
    // of the icon.
    for (BevelStyle outer : {BevelStyle::None, BevelStyle::Raised, BevelStyle::Lowered}) {
        IconButtonSettings settings;
        settings.bevelWidth = bevel;
        settings.borderWidth = border;
        settings.outerBevel = outer;
        const QImage button = icons::MakeBitmapImage(settings, Face, patternedIcon());
        QCOMPARE(button.size(), QSize(side, side));
        checkIconAt(button, {origin, origin});
    }
}

void TestIconButton::transparentIconShowsTheButtonColour()
{
    QImage icon(icons::IconSide, icons::IconSide, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(10, 12, qRgba(0, 0, 0, 255));
    const QImage button = icons::MakeBitmapImage({}, Face, icon);
    // The icon starts at (2, 2), so its one opaque pixel (10, 12) lands on (12, 14). The corners
    // of the icon's square, (2, 2) and (33, 33), let the face through.
    checkPixels(button, {{2, 2, Face}, {33, 33, Face}, {12, 14, 0x000000}, {0, 0, Highlight}});

    // No icon at all leaves the square in the button colour.
    const QImage empty = icons::MakeBitmapImage({}, Face, QImage());
    checkPixels(empty, {{2, 2, Face}, {20, 20, Face}, {35, 35, Shadow}});
}

// Another colour scheme's edges replace white and grey everywhere.
void TestIconButton::edgesTakeTheSystemColours()
{
    const icons::EdgeColours edges{0xE0F0F0, 0x404040};
    const QImage button = icons::MakeBitmapImage({}, Face, patternedIcon(), edges);
    // The first edge colour takes the highlight's place and the second the shadow's. (1, 33) is
    // the last highlight pixel on the left of ring 1, since (1, 34) is already a shadow corner.
    checkPixels(button, {{0, 0, 0xE0F0F0},
                         {1, 33, 0xE0F0F0},
                         {35, 0, 0x404040},
                         {34, 34, 0x404040},
                         {0, 35, 0x404040}});
}

void TestIconButton::listChoices_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("bevel");
    QTest::addColumn<BevelStyle>("style");
    // Off the list nothing changes from the load settings.
    QTest::newRow("before the lists") << -1 << 0 << 1 << BevelStyle::Raised;
    // One index is tried on all three lists. A border is as wide as its index, a bevel one more,
    // and the styles run None, Raised, Lowered.
    QTest::newRow("first items") << 0 << 0 << 1 << BevelStyle::None;
    QTest::newRow("second items") << 1 << 1 << 2 << BevelStyle::Raised;
    QTest::newRow("third items") << 2 << 2 << 3 << BevelStyle::Lowered;
    QTest::newRow("fourth items") << 3 << 3 << 4 << BevelStyle::Raised;
    QTest::newRow("past the lists") << 4 << 0 << 1 << BevelStyle::Raised;
}

void TestIconButton::listChoices()
{
    QFETCH(int, index);
    QFETCH(int, border);
    QFETCH(int, bevel);
    QFETCH(BevelStyle, style);
    IconButtonSettings settings;
    const bool onBorderList = icons::ChooseBorder(settings, index);
    const bool onSizeList = icons::ChooseBevelWidth(settings, index);
    // This call gets the style field itself and not the settings, so the outer bevel must still be
    // Raised at the end. With three styles against four widths, index 3 is off this list and
    // leaves Raised standing.
    const bool onStyleList = icons::ChooseBevelStyle(settings.innerBevel, index);
    QCOMPARE(onBorderList, index >= 0 && index <= 3);
    QCOMPARE(onSizeList, index >= 0 && index <= 3);
    QCOMPARE(onStyleList, index >= 0 && index <= 2);
    QCOMPARE(settings.borderWidth, border);
    QCOMPARE(settings.bevelWidth, bevel);
    QCOMPARE(settings.innerBevel, style);
    QCOMPARE(settings.outerBevel, BevelStyle::Raised);
}

void TestIconButton::colourAndSaveSettings()
{
    shell::SharedColours colours;
    colours.SetFore(QStringLiteral("A8CCF0"));
    // The text is written red first while the value holds blue in its high byte, so A8CCF0 becomes
    // F0CCA8.
    QCOMPARE(icons::iconButtonColourOf(colours), ColourValue{0xF0CCA8});

    const platform::SaveOptions options = icons::iconButtonSaveOptions();
    QCOMPARE(options.filter, QStringLiteral("Bitmap image (*.bmp)|*.bmp"));
    QCOMPARE(options.defaultExtension, QStringLiteral("bmp"));
    QVERIFY(options.overwritePrompt);
    // The two tools keep separate save options: this filter has a space before the star, and there
    // is no question before overwriting.
    const platform::SaveOptions maker = icons::buttonMakerSaveOptions();
    QCOMPARE(maker.filter, QStringLiteral("Bitmap image ( *.bmp)|*.bmp"));
    QVERIFY(!maker.overwritePrompt);
}

// The .moc file is included at the end because the moc output needs the full definition of the
// Q_OBJECT class in this source file.
QTEST_MAIN(TestIconButton)
#include "tst_iconbutton.moc"
