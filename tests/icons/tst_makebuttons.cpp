/*
 * Works the button maker window as a user would, with mouse drags on its surface, clicks on its
 * controls and menu choices, and reads the outcome from the pixels of its surface image and from
 * its maker state. Tests make a ScriptedPlatform, which answers dialogs and holds the clipboard,
 * and then a Tool, which joins the window to shared colours and test pickers. A picker changes the
 * shared colours, and the window takes them over when they are handed back. Many tests end by
 * comparing the surface with a fresh painting of the same state, so anything left over from a drag
 * shows.
 */
#include "formats/bmp.h"
#include "icons/MakeButtons.h"
#include "platform/fonts.h"
#include "platform/updown.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/pixeltables.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using icons::ButtonBox;
using icons::ButtonShape;
using icons::TfoEButtons;
using platform::ColourValue;
using testing::control;
using testing::ScriptedPlatform;

// Both types are used as columns in the data tables below, which store their cells by meta type.
Q_DECLARE_METATYPE(icons::ButtonShape)
Q_DECLARE_METATYPE(icons::ButtonBox)

namespace {

// White and grey are the two sides of a light bevel. Black is the colour of the caption and also
// appears with the dark shade.
constexpr ColourValue White = 0xFFFFFF;
constexpr ColourValue Grey = 0x808080;
constexpr ColourValue Black = 0x000000;
// The shared foreground "CC6633" is the button colour, the background
// "22AA55" the window colour.
constexpr ColourValue Face = 0x3366CC;
constexpr ColourValue Window = 0x55AA22;

// The tool with stand-ins for the main window and the four pickers.
struct Tool {
    // The context stands first because the pickers and the window are built from it. Members are
    // destroyed in reverse order, so it also outlives them.
    shell::AppContext context;
    testing::StandInPickers pickers{context};
    // These are names for parts of the pickers object and must be declared after it.
    platform::ToolWindow &main = pickers.main;
    testing::StandInPicker &all = pickers.all, &names = pickers.names, &browser = pickers.browser,
                           &picker = pickers.screen;
    TfoEButtons window{context};

    Tool()
    {
        // The window member is already built when this body runs, so the tests count on it taking
        // up the colours after its construction.
        context.colours.SetFore(QStringLiteral("CC6633"));
        context.colours.SetBack(QStringLiteral("22AA55"));
    }

    bool show() { return testing::showPainted(window); }

    // The picker shown beside the tool (the last one shown of the three), or null.
    testing::StandInPicker *pickerBeside()
    {
        testing::StandInPicker *shown = nullptr;
        for (testing::StandInPicker *p : {&all, &names, &browser}) {
            if (p->isVisible())
                shown = p;
        }
        return shown;
    }
    // Forces a paint by itself, whereas settle() waits for one that the window has asked for.
    bool repainted() { return testing::repaint(window); }

    // Waits for the repaint that a handler asked for.
    bool settle()
    {
        // The count is read on entry, so call this straight after the action. A paint that has
        // already run is not seen, and the wait would then end in false at its time limit.
        const int before = window.formPaintCount();
        return QTest::qWaitFor([&] { return window.formPaintCount() > before; });
    }

    // The draw toggle, then a drag with the mouse along the points; the
    // surface is left as the drag left it, without a repaint.
    bool drag(QPoint from, const QList<QPoint> &path)
    {
        // The click presses the toggle down, so it must be up when a drag begins, as it is after a
        // finished one. Arming wipes the earlier button and asks for a paint, which has to be over
        // before the mouse goes down.
        control<QToolButton>(window, "sbEDraw")->click();
        if (!settle())
            return false;
        QTest::mousePress(window.client(), Qt::LeftButton, {}, from);
        for (const QPoint &at : path)
            QTest::mouseMove(window.client(), at);
        // With an empty path the button is released where it was pressed.
        QTest::mouseRelease(window.client(), Qt::LeftButton, {},
                            path.isEmpty() ? from : path.last());
        return true;
    }

    void chooseShape(ButtonShape shape)
    {
        // The shape's number picks the menu item, so the names must stay in the order of the
        // ButtonShape values.
        const char *items[] = {"mmEEllipse", "mmECircle", "mmERectangle", "mmESquare",
                               "mmERounded"};
        control<QAction>(window, items[static_cast<int>(shape)])->trigger();
    }

    ColourValue at(int x, int y) { return platform::fromQRgb(window.surfaceImage().pixel(x, y)); }

    // What a repaint draws, made apart from the window's surface.
    QImage expectedSurface()
    {
        QImage expected(window.surfaceImage().size(), QImage::Format_RGB32);
        platform::Canvas canvas(expected);
        // The maker state and the caption come from the window, but the colours come from the
        // shared context. The result can match the surface only when the window has already taken
        // over the shared colours.
        icons::PaintSurface(canvas, window.maker(), window.caption(),
                            icons::buttonColoursOf(context.colours));
        return expected;
    }

    // The area of the drawing surface that Save and Copy take.
    QImage surfaceArea()
    {
        const ButtonBox r = window.maker().box.ordered();
        // X2 and Y2 lie one past the last pixel of the button, so the box (20, 50, 60, 70) is 40 x
        // 20. With one pixel of backdrop all round this copies 42 x 22 from (19, 49).
        return window.surfaceImage().copy(r.X1 - 1, r.Y1 - 1, r.width() + 2, r.height() + 2);
    }
};

using Expected = testing::ExpectedPixel;
using Runs = QList<Expected>;
constexpr auto &column = testing::columnRun;
// A row takes its y before the x range and a column its x before the y range. Both ends of the
// range are included.
constexpr auto &row = testing::rowRun;

Runs face(int x1, int y1, int x2, int y2)
{
    // Covers the whole area from corner to corner, with both corners included.
    Runs runs;
    for (int y = y1; y <= y2; ++y)
        runs << row(y, x1, x2, Face);
    return runs;
}

QString describe(const Expected &e, ColourValue found)
{
    // Colours are printed as ColourValue numbers, blue first, so the face reads 3366cc and not
    // CC6633.
    return QStringLiteral("(%1, %2) is %3, expected %4")
        .arg(e.x)
        .arg(e.y)
        .arg(found, 6, 16, QLatin1Char('0'))
        .arg(e.colour, 6, 16, QLatin1Char('0'));
}

QSet<ColourValue> coloursIn(const QImage &image)
{
    // Comparing this set for equality also rules out colours nobody expected, such as the blends
    // of a smoothed edge.
    QSet<ColourValue> found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            found.insert(platform::fromQRgb(image.pixel(x, y)));
    }
    return found;
}

} // namespace

// The macro specialises a Qt template and so must stand outside the unnamed namespace, although
// Runs is defined inside it.
Q_DECLARE_METATYPE(Runs)

class TestMakeButtons : public QObject {
    Q_OBJECT

private slots:
    void windowAsLaidOut();
    void controlsCarryTheirHints_data();
    void controlsCarryTheirHints();
    void hintsReachTheSecondPanel();
    void pictureButtonsTakeTheFocus_data();
    void pictureButtonsTakeTheFocus();

    void rectangleOfBevelTwo_data();
    void rectangleOfBevelTwo();
    void narrowBevels_data();
    void narrowBevels();
    void bevelArrowsStepDownAndWrap_data();
    void bevelArrowsStepDownAndWrap();
    void circleDraggedLeftGrowsDownward();
    void drawToggleArmsOneDrag();
    void repaintDuringADragKeepsItsOutline();
    void sizeButtonsStopAtTwelve_data();
    void sizeButtonsStopAtTwelve();
    void newShapeWipesTheButton();
    void captionWiderThanTheFace_data();
    void captionWiderThanTheFace();
    void fontDialogSetsTheCaptionFont();

    void handedBackColoursAreTaken();
    void quickColourForEachSide_data();
    void quickColourForEachSide();
    void pickersStayBeside_data();
    void pickersStayBeside();
    void pickedColourArrivesWhenThePickerCloses_data();
    void pickedColourArrivesWhenThePickerCloses();
    void screenPickerReturnsToTheTool();

    void saveChecksTheName_data();
    void saveChecksTheName();
    void copyTakesTheButtonWithItsMargin();
    void imageEqualsTheSurface_data();
    void imageEqualsTheSurface();
};

void TestMakeButtons::windowAsLaidOut()
{
    ScriptedPlatform platform;
    Tool tool;
    TfoEButtons &w = tool.window;
    auto *edEBevel = control<QLineEdit>(w, "edEBevel");
    QCOMPARE(w.windowTitle(), QStringLiteral("Create buttons"));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The given 368 x 334 is the outer size, so the client area is worked out from it and not
    // written down here.
    QCOMPARE(w.client()->size(), platform::clientSizeForOuter(368, 334, true));
    // The tool bar takes the top 27 rows of the client area. A press meant for the drawing surface
    // must therefore lie at y 27 or lower down.
    QCOMPARE(control<QFrame>(w, "paESelections")->geometry(), QRect(0, 0, w.client()->width(), 27));
    QCOMPARE(control<QLabel>(w, "Convert")->text(),
             QStringLiteral("For a transparent background, use a conversion program to change "
                            "this image to a .png or .gif format. Alternatively, make this "
                            "background match your HTML background."));

    // File and "&Button Shape", and no Exit: the close box hides the window.
    QStringList titles;
    for (QAction *menu : w.menuBar()->actions())
        titles << menu->text();
    QCOMPARE(titles, (QStringList{"File", "&Button Shape"}));
    // The actions themselves are compared, which fixes their order as well as their number.
    QCOMPARE(control<QMenu>(w, "mmEFile")->actions(),
             (QList<QAction *>{control<QAction>(w, "mmESave"), control<QAction>(w, "mmECopy")}));
    QStringList shapes;
    for (QAction *item : control<QMenu>(w, "mmEShape")->actions())
        shapes << item->text();
    QCOMPARE(shapes,
             (QStringList{"&Ellipse", "&Circle", "&Rectangle", "S&quare", "R&ounded rectangle"}));
    QStringList sources;
    for (QAction *item : control<QMenu>(w, "pmEButton")->actions())
        sources << item->text();
    QCOMPARE(sources, (QStringList{"&Quick colour", "&24 bit colours", "&HTML colours",
                                   "&Browser colours", "&Pick from screen"}));

    // The status bar: shape name, hints, and a third panel left empty.
    const QList<QLabel *> panels =
        control<platform::StatusBar>(w, "sbEStatus")->findChildren<QLabel *>();
    QCOMPARE(panels.size(), 3);
    QCOMPARE(panels[1]->x() - panels[0]->x(), 100);
    QCOMPARE(panels[2]->x() - panels[1]->x(), 160);
    QCOMPARE(w.statusPanel(0), QStringLiteral("Ellipse"));
    QCOMPARE(w.statusPanel(2), QString());

    // At start: bevel 2, raised, light, no button, the window's font.
    QCOMPARE(edEBevel->text(), QStringLiteral("2"));
    // The field shows the bevel but cannot be typed into, so the arrows are the way to change it.
    QVERIFY(edEBevel->isReadOnly());
    QCOMPARE(control<platform::UpDown>(w, "udEBevel")->position(), 2);
    QCOMPARE(w.maker().bevel, 2);
    QVERIFY(w.maker().raised);
    QVERIFY(w.maker().lightShade);
    QVERIFY(!w.maker().buttonDrawn);
    QCOMPARE(w.caption().font, w.font());

    QVERIFY(tool.show());
    // close() returns false because the window refuses the close event, yet it must be gone from
    // the screen. Showing it again proves that it is still usable.
    QVERIFY(!w.close()); // the close box only hides it
    QVERIFY(!w.isVisible());
    QVERIFY(tool.show());
}

void TestMakeButtons::controlsCarryTheirHints_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("sbEDraw") << "sbEDraw"
                             << "Click to draw a button - move cursor to drawing surface below, "
                                "click and drag mouse to form shape";
    QTest::newRow("bbEPaintForm") << "bbEPaintForm"
                                  << "Paint background form";
    QTest::newRow("paEColour") << "paEColour"
                               << "Current button colour";
    QTest::newRow("bbEColour") << "bbEColour"
                               << "Select button colour";
    QTest::newRow("bbEIn") << "bbEIn"
                           << "Reduce button image width";
    QTest::newRow("bbEOut") << "bbEOut"
                            << "Increase button image width";
    QTest::newRow("bbEDown") << "bbEDown"
                             << "Decrease button image height";
    QTest::newRow("bbEUp") << "bbEUp"
                           << "Increase button image height";
    QTest::newRow("edEBevel") << "edEBevel"
                              << "Bevel width";
    QTest::newRow("udEBevel") << "udEBevel"
                              << "Select bevel width";
    QTest::newRow("edEText") << "edEText"
                             << "Text to display on button";
    QTest::newRow("bbEFont") << "bbEFont"
                             << "Select font";
    QTest::newRow("sbEUpDown") << "sbEUpDown"
                               << "Show button as raised/pressed";
    QTest::newRow("sbEShade") << "sbEShade"
                              << "Select light/dark bevel";
    QTest::newRow("mmESave") << "mmESave"
                             << "Save button image to file";
    QTest::newRow("mmECopy") << "mmECopy"
                             << "Copy button image to clipboard";
    QTest::newRow("pmEButtonQuick") << "pmEButtonQuick"
                                    << "Select colour from modal chart";
    QTest::newRow("pmE24bit") << "pmE24bit"
                              << "Select colours from 24 bit colour option";
    QTest::newRow("pmEHTML") << "pmEHTML"
                             << "Select from named HTML colours";
    QTest::newRow("pmEBrowser") << "pmEBrowser"
                                << "Select from non-dithered browser colours";
    QTest::newRow("pmEScreen") << "pmEScreen"
                               << "Select colour from screen pixel";
}

void TestMakeButtons::controlsCarryTheirHints()
{
    QFETCH(QString, name);
    QFETCH(QString, hint);
    ScriptedPlatform platform;
    Tool tool;
    // Widgets must carry the hint twice, as status tip and as tool tip. A name that belongs to no
    // widget is looked up among the actions, where the status tip is what counts.
    if (auto *control = tool.window.findChild<QWidget *>(name)) {
        QCOMPARE(control->statusTip(), hint);
        QCOMPARE(control->toolTip(), hint);
    } else {
        auto *item = tool.window.findChild<QAction *>(name);
        QVERIFY2(item, qPrintable(name));
        QCOMPARE(item->statusTip(), hint);
    }
    // A menu is a widget too, but the hint shown for its title is taken from its menu action, so
    // it is checked apart from the table.
    QCOMPARE(control<QMenu>(tool.window, "mmEShape")->menuAction()->statusTip(),
             QStringLiteral("Select shape of button to draw"));
}

void TestMakeButtons::hintsReachTheSecondPanel()
{
    ScriptedPlatform platform;
    Tool tool;
    auto *mmEShape = control<QMenu>(tool.window, "mmEShape");
    auto *pmEButton = control<QMenu>(tool.window, "pmEButton");
    // The window has to be active here, since the hints depend on the mouse entering its controls.
    QVERIFY(testing::showActivePainted(tool.window));
    QTest::mouseMove(control<QToolButton>(tool.window, "bbEOut"));
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Increase button image width"));
    QTest::mouseMove(control<QLineEdit>(tool.window, "edEText"));
    QTRY_COMPARE(tool.window.statusPanel(1), QStringLiteral("Text to display on button"));
    // Hints go to the second panel and must leave the shape name in the first one alone.
    QCOMPARE(tool.window.statusPanel(0), QStringLiteral("Ellipse"));

    QMenuBar *bar = tool.window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(mmEShape->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(mmEShape));
    QTest::mouseMove(
        mmEShape, mmEShape->actionGeometry(control<QAction>(tool.window, "mmERounded")).center());
    // An open popup takes the mouse input, so it is closed before the next menu is opened.
    mmEShape->hide();

    // The click comes back with the menu still open, which lets the following lines point at one
    // of its items.
    control<QToolButton>(tool.window, "bbEColour")->click();
    QVERIFY(QTest::qWaitForWindowExposed(pmEButton));
    QTest::mouseMove(
        pmEButton, pmEButton->actionGeometry(control<QAction>(tool.window, "pmEBrowser")).center());
    QTRY_COMPARE(tool.window.statusPanel(1),
                 QStringLiteral("Select from non-dithered browser colours"));
    pmEButton->hide();
}

// Box (10, 40, 30, 60), bevel 2, light shade, dragged out with the mouse.
void TestMakeButtons::rectangleOfBevelTwo_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<Runs>("expected");
    Runs frame;
    // The box ends before 30 and 60, so the outer ring lies on columns 10 and 29 and rows 40 and
    // 59. It is grey in both states. The second ring differs between them, and the face fills 12
    // to 27 by 42 to 57.
    frame << column(10, 40, 59, Grey) << row(40, 10, 29, Grey) << column(29, 40, 59, Grey)
          << row(59, 10, 29, Grey) << face(12, 42, 27, 57);
    Runs raised = frame;
    // White runs the full length of the second ring's top and left, so the corners (28, 41) and
    // (11, 58) are white. The grey of the right and bottom begins one pixel after them.
    raised << column(11, 41, 58, White) << row(41, 11, 28, White) << column(28, 42, 58, Grey)
           << row(58, 12, 28, Grey);
    Runs pressed = frame;
    // Pressed, the grey lies at the top and left and the white at the bottom and right. The left
    // side is thicker by one pixel at the bottom, at (12, 58), so the white row starts at 13 and
    // not at 12.
    pressed << row(41, 10, 29, Grey) << column(11, 41, 59, Grey) << Expected{12, 58, Grey}
            << column(28, 42, 58, White) << row(58, 13, 28, White);
    QTest::newRow("raised") << false << raised;
    QTest::newRow("pressed") << true << pressed;
}

void TestMakeButtons::rectangleOfBevelTwo()
{
    QFETCH(bool, pressed);
    QFETCH(Runs, expected);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(ButtonShape::Rectangle);
    if (pressed)
        control<QToolButton>(tool.window, "sbEUpDown")->click();
    // The path goes out to (35, 66) and comes back. A leftover of the larger outline would cross
    // column 30 or row 60, which the check around the box looks at.
    QVERIFY(tool.drag({10, 40}, {{18, 45}, {35, 66}, {30, 60}}));
    QCOMPARE(tool.window.maker().box, (ButtonBox{10, 40, 30, 60}));
    // Right after the release, and again after a repaint.
    for (int paint = 0; paint < 2; ++paint) {
        // The first pass reads what the release painted directly, the second what a full paint
        // makes of the same state. The pixels must be the same.
        for (const Expected &e : expected) {
            const ColourValue found = tool.at(e.x, e.y);
            QVERIFY2(found == e.colour, qPrintable(describe(e, found)));
        }
        // Outside the box only the window colour.
        for (const Expected &e : column(9, 39, 60, Window) + column(30, 39, 60, Window) +
                                     row(39, 9, 30, Window) + row(60, 9, 30, Window))
            QVERIFY2(tool.at(e.x, e.y) == Window, qPrintable(describe(e, tool.at(e.x, e.y))));
        QVERIFY(tool.repainted());
    }
}

// Two presses on the up arrow: b = 1 gives a one-pixel dark rim, b = 0 the
// face alone.
void TestMakeButtons::narrowBevels_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<int>("upPresses");
    const std::pair<const char *, ButtonShape> shapes[] = {
        {"ellipse", ButtonShape::Ellipse},
        {"square", ButtonShape::Square},
        {"rounded", ButtonShape::RoundedRectangle}};
    for (const auto &[name, shape] : shapes) {
        // The shape's name is formatted into the row name so that rows of one bevel can be told
        // apart in the output.
        QTest::addRow("%s b=1", name) << shape << 1;
        QTest::addRow("%s b=0", name) << shape << 2;
    }
}

void TestMakeButtons::narrowBevels()
{
    QFETCH(ButtonShape, shape);
    QFETCH(int, upPresses);
    ScriptedPlatform platform;
    Tool tool;
    auto *sbEUpDown = control<QToolButton>(tool.window, "sbEUpDown");
    QVERIFY(tool.show());
    tool.chooseShape(shape);
    for (int i = 0; i < upPresses; ++i)
        control<platform::UpDown>(tool.window, "udEBevel")->upArrow()->click();
    // The maker starts at bevel 2 and each press on the up arrow takes one away.
    const int bevel = 2 - upPresses;
    QCOMPARE(control<QLineEdit>(tool.window, "edEBevel")->text(), QString::number(bevel));
    for (bool pressed : {false, true}) {
        if (sbEUpDown->isChecked() != pressed)
            sbEUpDown->click();
        // Each state is drawn with a drag of its own. Arming for the second one wipes the first
        // button.
        QVERIFY(tool.drag({40, 50}, {{100, 130}}));
        QVERIFY(tool.repainted());
        // White is missing on purpose: below bevel 2 there is no second ring, so raised and
        // pressed must look the same. The backdrop is in the set because the area has a margin of
        // one pixel.
        QSet<ColourValue> expected{Window, Face};
        if (bevel == 1)
            expected.insert(Grey);
        QCOMPARE(coloursIn(tool.surfaceArea()), expected);
        // The middle row: rim or face at the edge, face next to it.
        const ButtonBox r = tool.window.maker().box;
        // The square takes its height from its width of 60, so its box ends at y 110 and its
        // middle is 80. The ellipse and the rounded rectangle end at 130 with the middle at 90. At
        // that height all three shapes reach the left side of the box at x 40.
        const int middle = (r.Y1 + r.Y2) / 2;
        QCOMPARE(tool.at(40, middle), bevel == 0 ? Face : Grey);
        QCOMPARE(tool.at(41, middle), Face);
    }
}

void TestMakeButtons::bevelArrowsStepDownAndWrap_data()
{
    QTest::addColumn<QString>("presses"); // u the up arrow, d the down arrow
    QTest::addColumn<QStringList>("shown");
    // The arrows work against the usual sense: up lowers and down raises. From 2, four presses up
    // give 1, 0, then 5 by wrapping, then 4.
    QTest::newRow("up lowers to 0 and wraps to 5") << "uuuu" << QStringList{"1", "0", "5", "4"};
    QTest::newRow("down raises to 5 and wraps to 0")
        << "ddddd" << QStringList{"3", "4", "5", "0", "1"};
    QTest::newRow("there and back") << "udd" << QStringList{"1", "2", "3"};
}

void TestMakeButtons::bevelArrowsStepDownAndWrap()
{
    QFETCH(QString, presses);
    QFETCH(QStringList, shown);
    ScriptedPlatform platform;
    Tool tool;
    auto *udEBevel = control<platform::UpDown>(tool.window, "udEBevel");
    auto *edEBevel = control<QLineEdit>(tool.window, "edEBevel");
    QVERIFY(tool.show());
    QStringList seen;
    for (QChar press : presses) {
        QToolButton *arrow = press == u'u' ? udEBevel->upArrow() : udEBevel->downArrow();
        arrow->click();
        seen << edEBevel->text();
        // The text field, the up-down control and the maker each hold the bevel, and they must
        // agree after every press, including the one that wraps.
        QCOMPARE(tool.window.maker().bevel, edEBevel->text().toInt());
        QCOMPARE(udEBevel->position(), tool.window.maker().bevel);
    }
    QCOMPARE(seen, shown);
}

// The height follows the horizontal distance and grows downward, whichever
// side of the press point the pointer goes.
void TestMakeButtons::circleDraggedLeftGrowsDownward()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(ButtonShape::Circle);
    // The drag ends 40 to the left of the press and 30 above it. The 40 alone counts: the box runs
    // from x 60 to 100 and, downward from the press, from y 60 to 100.
    QVERIFY(tool.drag({100, 60}, {{90, 50}, {70, 35}, {60, 30}}));
    QCOMPARE(tool.window.maker().box, (ButtonBox{60, 60, 100, 100}));
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
    // The rim at the top and bottom of the middle column, the backdrop above.
    QCOMPARE(tool.at(80, 60), Grey);
    // Y2 is 100 and lies outside the button, so the lowest rim pixel is at 99.
    QCOMPARE(tool.at(80, 99), Grey);
    QCOMPARE(tool.at(80, 59), Window);
    QCOMPARE(tool.at(80, 100), Window);
    QCOMPARE(tool.at(80, 80), Face);
}

void TestMakeButtons::drawToggleArmsOneDrag()
{
    ScriptedPlatform platform;
    Tool tool;
    auto *sbEDraw = control<QToolButton>(tool.window, "sbEDraw");
    QVERIFY(tool.show());
    QWidget *surface = tool.window.client();
    // Not armed: a drag draws nothing.
    QTest::mousePress(surface, Qt::LeftButton, {}, {30, 40});
    QTest::mouseMove(surface, {80, 90});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {80, 90});
    QVERIFY(!tool.window.maker().buttonDrawn);
    // The copied part starts at y 30, below the tool bar, whose own pixels would otherwise add
    // colours.
    QCOMPARE(coloursIn(tool.window.surfaceImage().copy(0, 30, 200, 150)),
             QSet<ColourValue>{Window});

    // Armed, then released by a second click: still armed.
    sbEDraw->click();
    QCOMPARE(surface->cursor().shape(), Qt::CrossCursor);
    // The toggle's look and the armed state are separate things: this click lifts the toggle,
    // while drawMode in the maker stays set until a drag is done.
    sbEDraw->click();
    QVERIFY(!sbEDraw->isChecked());
    QVERIFY(tool.window.maker().drawMode);
    QTest::mousePress(surface, Qt::LeftButton, {}, {30, 40});
    QTest::mouseMove(surface, {80, 90});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {80, 90});
    // A finished drag has to clear everything that arming set up: the draw mode, the toggle and
    // the cross cursor.
    QVERIFY(tool.window.maker().buttonDrawn);
    QVERIFY(!tool.window.maker().drawMode);
    QVERIFY(!sbEDraw->isChecked());
    QCOMPARE(surface->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(tool.repainted());
    // The middle of the box from (30, 40) to (80, 90).
    QCOMPARE(tool.at(55, 65), Face);

    // Arming again wipes the button out.
    sbEDraw->click();
    QVERIFY(tool.settle());
    QVERIFY(!tool.window.maker().buttonDrawn);
    QCOMPARE(tool.at(55, 65), Window);

    // A press on the tool bar starts nothing.
    QTest::mousePress(surface, Qt::LeftButton, {}, {5, 10});
    QVERIFY(!tool.window.maker().dragging);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {5, 10});
}

// The window painted afresh while the mouse is still down (uncovered, or a
// colour changed): the outline is drawn again, so the next move removes it.
void TestMakeButtons::repaintDuringADragKeepsItsOutline()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(ButtonShape::RoundedRectangle);
    control<QToolButton>(tool.window, "sbEDraw")->click();
    QVERIFY(tool.settle());
    QWidget *surface = tool.window.client();
    QTest::mousePress(surface, Qt::LeftButton, {}, {30, 40});
    QTest::mouseMove(surface, {90, 100});
    // The outline is drawn by inverting pixels, and inverting them again takes it away. If the
    // paint left it out, the next move would invert a clean surface and so leave an outline behind
    // where it meant to remove one.
    QVERIFY(tool.repainted());
    // The mask drops the top byte that ~ sets: 55AA22 inverted is AA55DD. (30, 70) lies on the
    // left side of the outline, which spans y 40 to 100.
    QCOMPARE(tool.at(30, 70), platform::ColourValue(~Window & 0xFFFFFF)); // the inverted outline
    // The outline grows and then shrinks, so each one has to be removed in full for the comparison
    // below to hold.
    QTest::mouseMove(surface, {120, 130});
    QTest::mouseMove(surface, {70, 80});
    QTest::mouseRelease(surface, Qt::LeftButton, {}, {70, 80});
    QCOMPARE(tool.window.maker().box, (ButtonBox{30, 40, 70, 80}));
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
}

void TestMakeButtons::sizeButtonsStopAtTwelve_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<ButtonBox>("after");
    // Each drag makes the side under test 13 pixels long, for example from x 20 to 33, so one
    // reduction is allowed and the next is not.
    QTest::newRow("rectangle width")
        << ButtonShape::Rectangle << "bbEIn" << QPoint(33, 80) << ButtonBox{20, 40, 32, 80};
    QTest::newRow("rectangle height")
        << ButtonShape::Rectangle << "bbEDown" << QPoint(60, 53) << ButtonBox{20, 40, 60, 52};
    QTest::newRow("ellipse width")
        << ButtonShape::Ellipse << "bbEIn" << QPoint(33, 80) << ButtonBox{20, 40, 32, 80};
    // The pointer ends above the press point, but a circle grows downward by its width of 13, from
    // y 40 to 53. One step takes both sides to 12.
    QTest::newRow("circle width, the height with it")
        << ButtonShape::Circle << "bbEIn" << QPoint(33, 10) << ButtonBox{20, 40, 32, 52};
}

void TestMakeButtons::sizeButtonsStopAtTwelve()
{
    QFETCH(ButtonShape, shape);
    QFETCH(QString, button);
    QFETCH(QPoint, dragTo);
    QFETCH(ButtonBox, after);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(shape);
    QVERIFY(tool.drag({20, 40}, {dragTo})); // a side of 13
    auto *reduce = tool.window.findChild<QToolButton *>(button);
    QVERIFY(reduce);
    reduce->click();
    QCOMPARE(tool.window.maker().box, after);
    reduce->click(); // refused: the side is 12 already
    QCOMPARE(tool.window.maker().box, after);
    QVERIFY(tool.repainted());
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
    // With X2 at 32 the rim is on column 31, and column 32, which the button covered before it was
    // reduced, must show the backdrop again.
    QCOMPARE(tool.at(after.X2 - 1, (after.Y1 + after.Y2) / 2), Grey);
    QCOMPARE(tool.at(after.X2, (after.Y1 + after.Y2) / 2), Window);
    // Growing has no such limit.
    control<QToolButton>(tool.window, "bbEOut")->click();
    control<QToolButton>(tool.window, "bbEUp")->click();
    // Where the height follows the width, wider and taller each enlarge both sides, so two clicks
    // add 2: the circle goes from (32, 52) to (34, 54). Otherwise each click adds 1 to its own
    // side, and the rectangle goes from (32, 80) to (33, 81).
    const int grown = icons::heightFollowsWidth(shape) ? 2 : 1;
    QCOMPARE(tool.window.maker().box,
             (ButtonBox{after.X1, after.Y1, after.X2 + grown, after.Y2 + grown}));
}

void TestMakeButtons::newShapeWipesTheButton()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(tool.drag({20, 40}, {{70, 90}}));
    QVERIFY(tool.repainted());
    QCOMPARE(tool.at(45, 65), Face);
    control<QAction>(tool.window, "mmESquare")->trigger();
    QCOMPARE(tool.window.statusPanel(0), QStringLiteral("Square"));
    // The shape handler asks for the paint that removes the old button, so the surface is looked
    // at after that paint.
    QVERIFY(tool.settle());
    QVERIFY(!tool.window.maker().buttonDrawn);
    QCOMPARE(coloursIn(tool.window.surfaceImage().copy(0, 30, 200, 150)),
             QSet<ColourValue>{Window});
    // The next drag draws a square: its corners are the rim.
    QVERIFY(tool.drag({20, 40}, {{60, 45}}));
    QCOMPARE(tool.window.maker().box, (ButtonBox{20, 40, 60, 80}));
    QCOMPARE(tool.at(20, 40), Grey);
    QCOMPARE(tool.at(59, 79), Grey);
    QCOMPARE(tool.at(40, 60), Face);
}

// A caption wider than the face lies on the bevel and the backdrop: on what
// is there for the round shapes, on the button colour for the rectangle.
void TestMakeButtons::captionWiderThanTheFace_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("opaque");
    QTest::newRow("ellipse") << ButtonShape::Ellipse << false;
    QTest::newRow("circle") << ButtonShape::Circle << false;
    QTest::newRow("rectangle") << ButtonShape::Rectangle << true;
}

void TestMakeButtons::captionWiderThanTheFace()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, opaque);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(shape);
    // Bevel 5: three presses of the down arrow from 2.
    for (int i = 0; i < 3; ++i)
        control<platform::UpDown>(tool.window, "udEBevel")->downArrow()->click();
    QVERIFY(tool.drag({60, 50}, {{100, 90}}));
    QTest::keyClicks(control<QLineEdit>(tool.window, "edEText"), QStringLiteral("WWWWWWWW"));
    QCOMPARE(tool.window.caption().text, QStringLiteral("WWWWWWWW"));
    // Typing changes the caption at once, but the surface shows it after the next paint.
    QVERIFY(tool.settle());

    // A canvas needs an image to work on, but measuring text draws nothing, so one pixel is
    // enough.
    QImage scratch(1, 1, QImage::Format_RGB32);
    platform::Canvas measure(scratch);
    measure.font = tool.window.caption().font;
    const QSize extent = measure.TextExtent(tool.window.caption().text);
    // The box is 40 wide and has a margin of one pixel on each side. Only a text wider than 42 is
    // sure to reach the backdrop, which the checks below rely on.
    QVERIFY2(extent.width() > 42, "the caption must be wider than the box");
    const ButtonBox r = tool.window.maker().box;
    // The caption is centred on the box by halving both widths separately in whole numbers. A text
    // 95 wide would start at 60 + 20 - 47 = 33.
    const int tx = r.X1 + r.width() / 2 - extent.width() / 2;
    const int ty = r.Y1 + r.height() / 2 - extent.height() / 2;
    QSet<ColourValue> underText;
    for (int y = ty; y < ty + extent.height(); ++y) {
        for (int x = tx; x < tx + extent.width(); ++x)
            underText.insert(tool.at(x, y));
    }
    QVERIFY(underText.contains(Black)); // the glyphs
    if (opaque) {
        // The rectangle's text is drawn on a filled area of the button colour, which hides bevel
        // and backdrop beneath it. Exactly two colours may remain, so glyphs with smoothed edges
        // would fail too.
        QCOMPARE(underText, (QSet<ColourValue>{Black, Face}));
    } else {
        // Round shapes get the glyphs alone, so both the backdrop and the grey of the bevel must
        // still be seen between the letters.
        QVERIFY(underText.contains(Window));
        QVERIFY(underText.contains(Grey));
    }
    // Just left of the text's area nothing may be filled.
    QCOMPARE(tool.at(tx - 1, ty), Window);
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
}

void TestMakeButtons::fontDialogSetsTheCaptionFont()
{
    ScriptedPlatform platform;
    Tool tool;
    auto *bbEFont = control<QToolButton>(tool.window, "bbEFont");
    QVERIFY(tool.show());
    const QFont start = tool.window.caption().font;
    const QFont chosen = platform::pointFont(QStringLiteral("Arial"), 14);
    // One answer is queued for two clicks. The second dialog finds none and counts as cancelled.
    platform.dialogs.fontAnswers.push_back(chosen);
    bbEFont->click();
    // The dialog must open with the caption's present font. The list keeps one entry for each
    // opening, so the second must hold the font chosen in the first.
    QCOMPARE(platform.dialogs.fontInitials, QList<QFont>{start});
    QCOMPARE(tool.window.caption().font, chosen);
    bbEFont->click(); // cancelled: the dialog still held the font it was given
    QCOMPARE(tool.window.caption().font, chosen);
    QCOMPARE(platform.dialogs.fontInitials.size(), 2);
    QCOMPARE(platform.dialogs.fontInitials[1], chosen);
}

void TestMakeButtons::handedBackColoursAreTaken()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(tool.drag({20, 40}, {{70, 90}}));
    QVERIFY(tool.repainted());
    QCOMPARE(tool.at(45, 65), Face);
    QCOMPARE(tool.at(5, 100), Window);
    // Any picker may change the shared colours; painting alone takes nothing,
    // the colours arrive when the picker hands them back.
    tool.context.colours.SetFore(QStringLiteral("102030"));
    tool.context.colours.SetBack(QStringLiteral("FFFF00"));
    QVERIFY(tool.repainted());
    QCOMPARE(tool.at(45, 65), Face);
    QCOMPARE(tool.at(5, 100), Window);
    // This is the moment at which the window takes over the shared colours: the same two pixels
    // had kept their old values through the paint before it.
    tool.context.requests.handBack();
    QVERIFY(tool.repainted());
    QCOMPARE(testing::pixelHex(tool.window, 45, 65), QStringLiteral("102030"));
    QCOMPARE(testing::pixelHex(tool.window, 5, 100), QStringLiteral("FFFF00"));
    // The small panel in the tool bar has to follow the button colour as well.
    QCOMPARE(control<QFrame>(tool.window, "paEColour")->palette().color(QPalette::Window),
             QColor(0x10, 0x20, 0x30));
    QCOMPARE(tool.window.windowColour(), platform::rgbValue(255, 255, 0));
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());

    // A button drawn before any repaint takes the button colour as it stands.
    control<QToolButton>(tool.window, "sbEDraw")->click();
    QVERIFY(tool.settle());
    // Set after the last paint and not handed back. The drag below must still draw with it, which
    // shows that drawing a button reads the shared colour directly.
    tool.context.colours.SetFore(QStringLiteral("0000FF"));
    QTest::mousePress(tool.window.client(), Qt::LeftButton, {}, {100, 40});
    QTest::mouseMove(tool.window.client(), {150, 90});
    QTest::mouseRelease(tool.window.client(), Qt::LeftButton, {}, {150, 90});
    QCOMPARE(testing::pixelHex(tool.window, 125, 65), QStringLiteral("0000FF"));
    QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
}

void TestMakeButtons::quickColourForEachSide_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    // The two last columns are the shared colours expected afterwards. The side that was not
    // chosen must keep its colour.
    QTest::newRow("button colour") << "bbEColour" << true << "123456"
                                   << "22AA55";
    QTest::newRow("window colour") << "bbEPaintForm" << true << "CC6633"
                                   << "123456";
    // Cancelled: the dialog's colour is still the one it was given.
    QTest::newRow("button colour cancelled") << "bbEColour" << false << "CC6633"
                                             << "22AA55";
}

void TestMakeButtons::quickColourForEachSide()
{
    QFETCH(QString, button);
    QFETCH(bool, accepted);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    ScriptedPlatform platform;
    Tool tool;
    auto *pmEButton = control<QMenu>(tool.window, "pmEButton");
    QVERIFY(tool.show());
    const bool forButton = button == "bbEColour";
    // With no answer queued the colour dialog counts as cancelled.
    if (accepted)
        platform.dialogs.colourAnswers.push_back(
            {shell::hexToColourValue(QStringLiteral("123456")), true});
    tool.window.findChild<QToolButton *>(button)->click();
    QVERIFY(pmEButton->isVisible());
    QCOMPARE(pmEButton->pos(), tool.window.frameGeometry().topLeft() + QPoint(20, 75));
    // The side that is not being chosen is locked while the menu is open, so that the colour
    // picked next can go to one side alone.
    QCOMPARE(tool.context.colours.BackLocked, forButton);
    QCOMPARE(tool.context.colours.ForeLocked, !forButton);
    // The action is triggered directly, so the menu opened by the click is put away first.
    pmEButton->hide();
    control<QAction>(tool.window, "pmEButtonQuick")->trigger();
    // The dialog starts from the present colour of the side being chosen.
    QCOMPARE(platform.dialogs.colourInitials, QList<ColourValue>{forButton ? Face : Window});
    QCOMPARE(tool.context.colours.ForeColourHex(), fore);
    QCOMPARE(tool.context.colours.BackColourHex(), back);
    // Red is the low byte of the value: 123456 is stored as 563412, whose low byte is 12.
    QCOMPARE(tool.context.colours.Fore().red, int(shell::hexToColourValue(fore) & 0xFF));
    // Both locks must be off again after a cancelled dialog too, or the next picker could not
    // change that side.
    QVERIFY(!tool.context.colours.ForeLocked);
    QVERIFY(!tool.context.colours.BackLocked);
    // The tool asks for a paint whether the dialog was accepted or cancelled.
    QVERIFY(tool.settle());
    QCOMPARE(tool.window.windowColour(), shell::hexToColourValue(back));
}

void TestMakeButtons::pickersStayBeside_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("24 bit") << "pmE24bit";
    QTest::newRow("HTML") << "pmEHTML";
    QTest::newRow("browser") << "pmEBrowser";
}

void TestMakeButtons::pickersStayBeside()
{
    QFETCH(QString, source);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    QVERIFY(tool.drag({20, 40}, {{70, 90}}));
    control<QToolButton>(tool.window, "bbEColour")->click();
    control<QMenu>(tool.window, "pmEButton")->hide();
    tool.window.findChild<QAction *>(source)->trigger();
    testing::StandInPicker *shown = tool.pickerBeside();
    QVERIFY(shown);
    QVERIFY(tool.window.isVisible());
    // The caller is set for a pick from the screen. These three sources leave it at 0 and the tool
    // stays in view.
    QCOMPARE(int(tool.context.requests.screenPickCaller()), 0);
    // Read before the picker closes, because the paint may run as soon as it does.
    const int painted = tool.window.formPaintCount();
    shown->chooseAndClose(QStringLiteral("0000FF"));
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    // (45, 65) is the middle of the button drawn from (20, 40) to (70, 90), clear of the bevel.
    QCOMPARE(testing::pixelHex(tool.window, 45, 65), QStringLiteral("0000FF"));
}

void TestMakeButtons::pickedColourArrivesWhenThePickerCloses_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("buttonColour"); // else the window colour
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("window");
    QTest::newRow("button, 24 bit, OK") << "pmE24bit" << true << true << "0000FF"
                                        << "22AA55";
    QTest::newRow("button, HTML, cancel") << "pmEHTML" << true << false << "CC6633"
                                          << "22AA55";
    QTest::newRow("window, browser, OK") << "pmEBrowser" << false << true << "CC6633"
                                         << "0000FF";
    QTest::newRow("window, 24 bit, cancel") << "pmE24bit" << false << false << "CC6633"
                                            << "22AA55";
}

void TestMakeButtons::pickedColourArrivesWhenThePickerCloses()
{
    QFETCH(QString, source);
    QFETCH(bool, buttonColour);
    QFETCH(bool, ok);
    QFETCH(QString, face);
    QFETCH(QString, window);
    ScriptedPlatform platform;
    Tool tool;
    tool.context.colours.CommitColours(); // what Cancel returns to
    QVERIFY(tool.show());
    QVERIFY(tool.drag({20, 40}, {{70, 90}}));
    QCOMPARE(testing::pixelHex(tool.window, 45, 65), QStringLiteral("CC6633"));
    QCOMPARE(tool.window.windowColour(), shell::hexToColourValue(QStringLiteral("22AA55")));
    // The control clicked here decides which side the picker changes. The picker itself is told
    // nothing about it and works on the shared colours.
    control<QToolButton>(tool.window, buttonColour ? "bbEColour" : "bbEPaintForm")->click();
    control<QMenu>(tool.window, "pmEButton")->hide();
    tool.window.findChild<QAction *>(source)->trigger();
    testing::StandInPicker *shown = tool.pickerBeside();
    QVERIFY(shown);
    const int painted = tool.window.formPaintCount();
    // The picker puts in 0000FF in each row. When it is cancelled the committed colours must come
    // back, and the tool paints in that case as well.
    shown->chooseAndClose(QStringLiteral("0000FF"), ok);
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    QCOMPARE(testing::pixelHex(tool.window, 45, 65), face);
    QCOMPARE(tool.window.windowColour(), shell::hexToColourValue(window));
}

void TestMakeButtons::screenPickerReturnsToTheTool()
{
    ScriptedPlatform platform;
    Tool tool;
    // The main window is shown first so that there is something to hide and to bring back besides
    // the tool.
    tool.main.show();
    QVERIFY(tool.show());
    QVERIFY(tool.drag({20, 40}, {{70, 90}}));
    control<QToolButton>(tool.window, "bbEPaintForm")->click();
    control<QMenu>(tool.window, "pmEButton")->hide();
    control<QAction>(tool.window, "pmEScreen")->trigger();
    QCOMPARE(tool.context.requests.screenPickCaller(), shell::Caller::Buttons);
    // Picking from the screen takes both windows away, unlike the other pickers, which open beside
    // the tool.
    QVERIFY(!tool.window.isVisible());
    QVERIFY(!tool.main.isVisible());
    QVERIFY(tool.picker.isVisible());
    // The order of this list counts: the main window first, then the tool.
    QCOMPARE(tool.context.requests.windowsShownAgain(shell::Caller::Buttons),
             (QList<QWidget *>{&tool.main, &tool.window}));

    const int painted = tool.window.formPaintCount();
    tool.picker.chooseAndClose(QStringLiteral("FF00FF"));
    // Both windows must be back when the picker has closed, without waiting. The paint comes later
    // and is waited for.
    QVERIFY(tool.main.isVisible());
    QVERIFY(tool.window.isVisible());
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    // The backdrop is the picked colour, the button is still drawn.
    QCOMPARE(testing::pixelHex(tool.window, 5, 100), QStringLiteral("FF00FF"));
    QCOMPARE(tool.at(45, 65), Face);
}

void TestMakeButtons::saveChecksTheName_data()
{
    QTest::addColumn<QString>("folderPattern");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("accepted");
    // A file name may hold one dot. Dots in the folder's name must not count, so my.buttons with
    // button.bmp passes and my.button.bmp in a plain folder does not. QTemporaryDir replaces the
    // XXXXXX.
    QTest::newRow("dot in the folder's name") << "my.buttons-XXXXXX"
                                              << "button.bmp" << true;
    QTest::newRow("hidden folder") << ".buttons-XXXXXX"
                                   << "button.bmp" << true;
    QTest::newRow("plain folder") << "buttons-XXXXXX"
                                  << "button.bmp" << true;
    QTest::newRow("two dots in the name") << "buttons-XXXXXX"
                                          << "my.button.bmp" << false;
    QTest::newRow("two dots under a dotted folder") << "jane.doe-XXXXXX"
                                                    << "button.old.bmp" << false;
}

void TestMakeButtons::saveChecksTheName()
{
    QFETCH(QString, folderPattern);
    QFETCH(QString, fileName);
    QFETCH(bool, accepted);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(ButtonShape::Rectangle);
    QVERIFY(tool.drag({20, 40}, {{60, 60}}));
    QTemporaryDir folder(QDir::tempPath() + u'/' + folderPattern);
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(fileName);
    {
        // A file is put in the way beforehand. An accepted save has to replace it, and a refused
        // one has to leave its contents as they were.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older file");
    }

    // No answer is queued yet, so the dialog counts as cancelled. It is recorded all the same,
    // which lets its options be checked.
    tool.window.mmESaveClick(); // cancelled: nothing happens
    QCOMPARE(platform.dialogs.saves.size(), 1);
    QCOMPARE(platform.dialogs.saves[0].defaultExtension, QStringLiteral("bmp"));
    QCOMPARE(platform.dialogs.saves[0].filter, QStringLiteral("Bitmap image ( *.bmp)|*.bmp"));
    QVERIFY(platform.dialogs.messages.isEmpty());

    platform.dialogs.saveAnswers.push_back(path);
    control<QAction>(tool.window, "mmESave")->trigger();
    if (!accepted) {
        QCOMPARE(platform.dialogs.messages.size(), 1);
        // The refused path is the text of the message and the reason is its caption.
        QCOMPARE(platform.dialogs.messages[0].text, path);
        QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Invalid file extension"));
        QCOMPARE(platform.dialogs.messages[0].buttons, platform::MessageButtons::Ok);
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older file"));
        return;
    }
    QVERIFY(platform.dialogs.messages.isEmpty());
    const formats::ImageResult saved = formats::readBmpFile(path);
    QVERIFY2(saved, qPrintable(saved.error));
    QCOMPARE(saved.image.size(), QSize(42, 22));
    // The file may be read back in another pixel format, so it is converted before the comparison
    // with the surface.
    QCOMPARE(saved.image.convertToFormat(QImage::Format_RGB32), tool.surfaceArea());
    // Nothing else may be left in the folder, such as a temporary file from the writing.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("button.bmp")});
}

// A button of 40 x 20 gives a picture of 42 x 22: one pixel of backdrop all
// round, the surface as it shows the button.
void TestMakeButtons::copyTakesTheButtonWithItsMargin()
{
    ScriptedPlatform platform;
    Tool tool;
    auto *mmECopy = control<QAction>(tool.window, "mmECopy");
    QVERIFY(tool.show());
    tool.chooseShape(ButtonShape::Rectangle);
    QVERIFY(tool.drag({60, 70}, {{20, 50}})); // dragged up and to the left
    // The press was at the lower right corner, but the box is held with its smaller coordinates
    // first.
    QCOMPARE(tool.window.maker().box, (ButtonBox{20, 50, 60, 70}));
    mmECopy->trigger();
    QCOMPARE(platform.clipboard.imageCopies, 1);
    const QImage copied = platform.clipboard.copiedImage;
    QCOMPARE(copied.size(), QSize(42, 22));
    QCOMPARE(copied, tool.surfaceArea());
    // In the picture the margin is row and column 0 and row 21 and column 41. The rim therefore
    // runs from (1, 1) to (40, 20).
    QCOMPARE(platform::fromQRgb(copied.pixel(0, 0)), Window);
    QCOMPARE(platform::fromQRgb(copied.pixel(41, 21)), Window);
    QCOMPARE(platform::fromQRgb(copied.pixel(1, 1)), Grey);
    QCOMPARE(platform::fromQRgb(copied.pixel(40, 20)), Grey);

    // A new shape wipes the button; Copy still takes the box's area.
    control<QAction>(tool.window, "mmECircle")->trigger();
    QVERIFY(tool.settle());
    mmECopy->trigger();
    // The shape change removes the drawn button but keeps the box, so the same 42 x 22 area is
    // copied and holds nothing but backdrop.
    QCOMPARE(platform.clipboard.copiedImage.size(), QSize(42, 22));
    QCOMPARE(coloursIn(platform.clipboard.copiedImage), QSet<ColourValue>{Window});
}

// Whatever was drawn, the saved and copied picture is what the surface shows.
void TestMakeButtons::imageEqualsTheSurface_data()
{
    QTest::addColumn<ButtonShape>("shape");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("dark");
    const std::pair<const char *, ButtonShape> shapes[] = {
        {"ellipse", ButtonShape::Ellipse},
        {"circle", ButtonShape::Circle},
        {"rectangle", ButtonShape::Rectangle},
        {"square", ButtonShape::Square},
        {"rounded", ButtonShape::RoundedRectangle}};
    for (const auto &[name, shape] : shapes) {
        // Each shape gets two rows, raised with the light shade and pressed with the dark one, so
        // both settings change together.
        QTest::addRow("%s raised light", name) << shape << false << false;
        QTest::addRow("%s pressed dark", name) << shape << true << true;
    }
}

void TestMakeButtons::imageEqualsTheSurface()
{
    QFETCH(ButtonShape, shape);
    QFETCH(bool, pressed);
    QFETCH(bool, dark);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.chooseShape(shape);
    if (pressed)
        control<QToolButton>(tool.window, "sbEUpDown")->click();
    if (dark)
        control<QToolButton>(tool.window, "sbEShade")->click();
    control<platform::UpDown>(tool.window, "udEBevel")->downArrow()->click(); // bevel 3
    QTest::keyClicks(control<QLineEdit>(tool.window, "edEText"),
                     QStringLiteral("A caption too wide"));
    // The pointer crosses to the left of the press point and ends at (37, 111). Where both
    // directions count the box is 53 x 61, two odd sides, so the halving of sizes is tested too.
    QVERIFY(tool.drag({90, 50}, {{120, 80}, {40, 140}, {37, 111}}));
    // As the drag left the surface, and after a repaint.
    for (int paint = 0; paint < 2; ++paint) {
        // In the first pass the surface is as the drag painted it, with the mouse outline drawn
        // and removed. The second pass follows a full paint. The copy and GetTheImage must equal
        // the surface each time.
        QCOMPARE(tool.window.surfaceImage(), tool.expectedSurface());
        control<QAction>(tool.window, "mmECopy")->trigger();
        QCOMPARE(platform.clipboard.copiedImage, tool.surfaceArea());
        QCOMPARE(tool.window.GetTheImage(), tool.surfaceArea());
        QVERIFY(tool.repainted());
    }
    if (dark)
        QVERIFY(coloursIn(tool.surfaceArea()).contains(Black));
}

void TestMakeButtons::pictureButtonsTakeTheFocus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("takesFocus");
    QTest::newRow("paint the form") << "bbEPaintForm" << true;
    QTest::newRow("button colour") << "bbEColour" << true;
    QTest::newRow("narrower") << "bbEIn" << true;
    QTest::newRow("wider") << "bbEOut" << true;
    QTest::newRow("lower") << "bbEDown" << true;
    QTest::newRow("taller") << "bbEUp" << true;
    QTest::newRow("font") << "bbEFont" << true;
    // The three toggles leave the focus where it is, so a caption being typed can go on after one
    // of them is used.
    QTest::newRow("draw toggle") << "sbEDraw" << false;
    QTest::newRow("pressed toggle") << "sbEUpDown" << false;
    QTest::newRow("shade toggle") << "sbEShade" << false;
}

void TestMakeButtons::pictureButtonsTakeTheFocus()
{
    QFETCH(QString, name);
    QFETCH(bool, takesFocus);
    ScriptedPlatform platform;
    Tool tool;
    auto *edEText = control<QLineEdit>(tool.window, "edEText");
    // A widget has the focus only in the active window, so simply showing the tool would not be
    // enough.
    QVERIFY(testing::showActivePainted(tool.window));
    auto *button = tool.window.findChild<QToolButton *>(name);
    QVERIFY2(button, qPrintable(name));
    // The focus starts in the text field, so that either outcome can be seen: it moves to the
    // button or it stays.
    edEText->setFocus();
    // The button is pressed but not clicked. A full click would run its handler, and for the font
    // button that opens a dialog.
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(button->hasFocus(), takesFocus);
    QCOMPARE(edEText->hasFocus(), !takesFocus);
    // Released away from the button: no click.
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, 40));
}

QTEST_MAIN(TestMakeButtons)
#include "tst_makebuttons.moc"
