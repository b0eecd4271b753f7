/*
 * Drives the 24 bit colour editor through its real controls and checks that its fields, scroll
 * bars, chart and painted sample agree with the shared colours behind them. Most tests build a
 * fresh window, show it, act on it with mouse or keys, then compare the colours with what the
 * controls hold or the surface shows. A colour or lock changed directly in the shared state
 * reaches the controls at the next paint, so such tests repaint before they look. Message boxes,
 * beeps, the clipboard and the colour dialog are scripted, and what they recorded is checked too.
 */
#include "colours/All.h"
#include "colours/chart24.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using colours::Tfo2all;
using platform::EntryField;
using testing::control;

namespace {

// One editor with its own colours and scripted platform, built anew for each test row so that no
// colour, lock or recorded beep carries over. The order of the members matters: the window is
// given the context, so the context has to be constructed before it and destroyed after it.
struct Editor {
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo2all window{context};

    // Shown and painted once, so the fields hold the shared colours.
    bool show() { return testing::showPainted(window); }
    // Keyboard tests need the active window: focus, and with it the check made on leaving a field,
    // only works there. Mouse and paint tests get by with show().
    bool showActive() { return show() && testing::showActive(window); }
    bool repaint() { return testing::repaint(window); }
    // Gives null when no child has both this name and this type. freshStart() relies on that to
    // tell a scroll bar from an entry field by its name alone.
    template <typename T>
    T *child(const QString &name)
    {
        return window.findChild<T *>(name);
    }
    // Reads the surface image in the window's own coordinates. Many tests use the same two points:
    // (100, 300) lies in the sample's foreground box and (35, 300) in the background beside it.
    QRgb pixel(int x, int y) { return window.surfaceImage().pixel(x, y); }
};

// Turns RRGGBB text into a pixel by way of a colour value, which holds red in its lowest byte:
// "FFEBD7" is the value 0xD7EBFF. Going through it keeps the expected pixels in the same byte
// order as the window's colours.
QRgb rgbOfHex(const QString &hex)
{
    return platform::toQRgb(shell::hexToColourValue(hex));
}

// A pixel of text: at least two thirds of the way from the colour below to the
// text's colour, as the core of an antialiased glyph is; its faint edges are
// not counted.
bool isInk(QRgb pixel, QRgb ink, QRgb paper)
{
    // Sum of the differences of the three channels, from 0 for equal colours to 765 between black
    // and white. Alpha is left out.
    auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b));
    };
    // For black ink on white paper a grey of 80 is 240 from the ink and 525 from the paper; 480 <
    // 525, so it counts. A grey of 90 gives 540 against 495 and does not.
    return 2 * distance(pixel, ink) < distance(pixel, paper);
}

// The runs of columns that hold ink in the area: one a glyph, when the
// glyphs stand apart.
QList<std::pair<int, int>> inkColumns(const QImage &surface, const QRect &area, QRgb ink,
                                      QRgb paper)
{
    // Both ends of a run are inclusive: ink in columns 3, 4 and 7 gives {3, 4} and {7, 7}. An area
    // without ink gives an empty list, so callers check the size before they take the first or
    // last run.
    QList<std::pair<int, int>> runs;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        // One ink pixel is enough for a column to count, so the search down the column stops at
        // the first. Two glyphs merge into one run as soon as no column between them is free of
        // ink.
        bool found = false;
        for (int y = area.top(); y <= area.bottom() && !found; ++y)
            found = isInk(surface.pixel(x, y), ink, paper);
        if (found && !inRun)
            runs.append({x, x});
        // Runs after the append above, so a run exists here: either the one just opened at x or
        // the one still open from the column before.
        if (found)
            runs.last().second = x;
        inRun = found;
    }
    return runs;
}

} // namespace

// Qt Test calls each private slot as a test of its own and runs it once per row of the slot with
// the same name and _data at its end. The column names there must match the QFETCH names here, in
// type as well.
class TestAll : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowLayout();
    void freshStart_data();
    void freshStart();
    void leavingAField_data();
    void leavingAField();
    void scrollBars_data();
    void scrollBars();
    void browser_data();
    void browser();
    void chartClicks_data();
    void chartClicks();
    void locks_data();
    void locks();
    void enterChain_data();
    void enterChain();
    void paintedPixels_data();
    void paintedPixels();
    void textIsDrawn_data();
    void textIsDrawn();
    void textIsAntialiased_data();
    void textIsAntialiased();
    void chartLabelDigitsStandApart();
    void sampleCaptionsClearTheFrame_data();
    void sampleCaptionsClearTheFrame();
    void leavingTheWindow_data();
    void leavingTheWindow();
    void activationClearsCancelled();
    void hsl_data();
    void hsl();
    void copyButtons_data();
    void copyButtons();
    void copyAfterTyping_data();
    void copyAfterTyping();
    void pressOnALabelIsNotTheChart();
};

// Checks what the constructor alone sets up. The window is not shown here, so a property that is
// only set on showing or painting would fail this test.
void TestAll::windowLayout()
{
    Editor e;
    Tfo2all &w = e.window;
    auto *pa2fore = control<QFrame>(w, "pa2fore");
    auto *pa2back = control<QFrame>(w, "pa2back");
    auto *sc2BackGreen = control<QScrollBar>(w, "sc2BackGreen");
    auto *bb2BackHexCopy = control<QToolButton>(w, "bb2BackHexCopy");
    QCOMPARE(w.windowTitle(), QStringLiteral("24 bit Colours - 16,777,216 colours"));
    QCOMPARE(w.size(), QSize(616, 425));
    QCOMPARE(w.pos(), QPoint(5, 0));
    QVERIFY(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!w.isVisible());
    QCOMPARE(pa2fore->geometry(), QRect(16, 12, 300, 112));
    QCOMPARE(pa2back->geometry(), QRect(16, 132, 300, 112));
    // The length limits keep out only overlong text. Three digits still let 256 to 999 through, so
    // the range has to be checked when the field is left, as leavingAField() tests.
    QCOMPARE(control<EntryField>(w, "ed2ForeRedDecimal")->maxLength(), 3);
    QCOMPARE(control<EntryField>(w, "ed2BackBlueHex")->maxLength(), 2);
    QCOMPARE(control<EntryField>(w, "ed2BackHexValue")->maxLength(), 6);
    QCOMPARE(sc2BackGreen->maximum(), 255);
    QCOMPARE(sc2BackGreen->orientation(), Qt::Horizontal);
    // Tests the Tab bit alone: the button may still take focus from a click, but the Tab key has
    // to pass it by.
    QVERIFY(!(control<QPushButton>(w, "bu2ForeNavigator")->focusPolicy() & Qt::TabFocus));
    QVERIFY(!(control<QPushButton>(w, "bu2BackHue")->focusPolicy() & Qt::TabFocus));
    QCOMPARE(control<QPushButton>(w, "bu2BackNavgator")->toolTip(),
             QStringLiteral("Convert to nearest undithered  Netscape Navigator colour"));
    QCOMPARE(bb2BackHexCopy->toolTip(), QStringLiteral("Copy background value to clipboard"));
    QCOMPARE(control<QPushButton>(w, "bu2Cancel")->toolTip(), QStringLiteral("Ignore selections"));
    QVERIFY(control<EntryField>(w, "ed2ForeHexValue")->parentWidget() == pa2fore);
    QVERIFY(bb2BackHexCopy->parentWidget() == pa2back);
}

// The same two colours seen through each kind of control: EE88EE in front, which is 238, 136, 238,
// and FFEBD7 behind, which is 255, 235, 215. Other tests use these start values as their
// "unchanged" result.
void TestAll::freshStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    const char *rows[][2] = {
        {"ed2ForeRedDecimal", "238"},   {"ed2ForeGreenDecimal", "136"},
        {"ed2ForeBlueDecimal", "238"},  {"ed2ForeRedHex", "EE"},
        {"ed2ForeGreenHex", "88"},      {"ed2ForeBlueHex", "EE"},
        {"ed2ForeHexValue", "EE88EE"},  {"ed2BackRedDecimal", "255"},
        {"ed2BackGreenDecimal", "235"}, {"ed2BackBlueDecimal", "215"},
        {"ed2BackRedHex", "FF"},        {"ed2BackGreenHex", "EB"},
        {"ed2BackBlueHex", "D7"},       {"ed2BackHexValue", "FFEBD7"},
        {"sc2ForeGreen", "136"},        {"sc2BackBlue", "215"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[0] << row[1];
}

void TestAll::freshStart()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    Editor e;
    QVERIFY(e.show());
    // The table mixes two kinds of control. The lookup as a scroll bar fails for an entry field,
    // and the name is then looked up again as one.
    if (auto *bar = e.child<QScrollBar>(name))
        QCOMPARE(QString::number(bar->value()), text);
    else
        QCOMPARE(e.child<EntryField>(name)->text(), text);
}

// What happens to typed text when the field loses focus. Accepted text is tidied and changes one
// colour: "007" becomes "7" and makes red 07, an emptied hex field becomes "00", five hex digits
// get a leading zero. Refused text stays as typed and leaves both colours alone. Note that the
// full value takes five digits but refuses four.
void TestAll::leavingAField_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    QTest::newRow("red decimal 256") << "ed2ForeRedDecimal"
                                     << "256" << false << "256"
                                     << "EE88EE"
                                     << "FFEBD7";
    QTest::newRow("red decimal abc") << "ed2ForeRedDecimal"
                                     << "abc" << false << "abc"
                                     << "EE88EE"
                                     << "FFEBD7";
    QTest::newRow("red decimal 007") << "ed2ForeRedDecimal"
                                     << "007" << true << "7"
                                     << "0788EE"
                                     << "FFEBD7";
    QTest::newRow("red hex emptied") << "ed2ForeRedHex"
                                     << "" << true << "00"
                                     << "0088EE"
                                     << "FFEBD7";
    QTest::newRow("red hex A") << "ed2ForeRedHex"
                               << "A" << true << "0A"
                               << "0A88EE"
                               << "FFEBD7";
    QTest::newRow("blue hex G") << "ed2ForeBlueHex"
                                << "G" << false << "G"
                                << "EE88EE"
                                << "FFEBD7";
    QTest::newRow("hex value 12345") << "ed2ForeHexValue"
                                     << "12345" << true << "012345"
                                     << "012345"
                                     << "FFEBD7";
    QTest::newRow("hex value 1234") << "ed2ForeHexValue"
                                    << "1234" << false << "1234"
                                    << "EE88EE"
                                    << "FFEBD7";
    // Only the middle pair changes, FFEBD7 to FF00D7, and the foreground stays: a field of one
    // side must not touch the other side's colour.
    QTest::newRow("back green decimal 0") << "ed2BackGreenDecimal"
                                          << "0" << true << "0"
                                          << "EE88EE"
                                          << "FF00D7";
    QTest::newRow("back value typed lower case") << "ed2BackHexValue"
                                                 << "abcdef" << true << "ABCDEF"
                                                 << "EE88EE"
                                                 << "ABCDEF";
}

void TestAll::leavingAField()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(QString, shown);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    Editor e;
    auto *bu2OK = control<QPushButton>(e.window, "bu2OK");
    QVERIFY(e.showActive());
    EntryField *field = e.child<EntryField>(name);
    QVERIFY(field);
    field->setFocus();
    field->selectAll();
    // Clears the field by a key of its own, because the row with empty text types nothing
    // afterwards and would otherwise leave the old value in place.
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    // Moving the focus to OK without pressing it makes the field lose focus, which is what starts
    // the check. Nothing is committed by the button itself.
    bu2OK->setFocus(Qt::TabFocusReason);
    if (accepted) {
        QVERIFY(bu2OK->hasFocus());
        QCOMPARE(e.platform.dialogs.beeps, 0);
    } else {
        // The beep has to have sounded by the time setFocus() returns, while the focus may come
        // back to the refused field only once events have run, hence the waiting check.
        QCOMPARE(e.platform.dialogs.beeps, 1);
        QTRY_VERIFY(field->hasFocus());
    }
    QCOMPARE(field->text(), shown);
    QCOMPARE(e.context.colours.ForeColourHex(), fore);
    QCOMPARE(e.context.colours.BackColourHex(), back);
    // The shared colours give the foreground both as hex text and as components; this catches a
    // change that updates one and forgets the other.
    QCOMPARE(e.context.colours.Fore().red, shell::HexToRGB(fore).red);
}

// Each row moves one bar, so one pair of digits changes: red at 10 turns EE88EE into 0A88EE. The
// rows at 0 and 255 cover the two ends of the range.
void TestAll::scrollBars_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    QTest::newRow("fore green to 0") << "sc2ForeGreen" << 0 << "EE00EE"
                                     << "FFEBD7";
    QTest::newRow("fore red to 10") << "sc2ForeRed" << 10 << "0A88EE"
                                    << "FFEBD7";
    QTest::newRow("back blue to 255") << "sc2BackBlue" << 255 << "EE88EE"
                                      << "FFEBFF";
}

void TestAll::scrollBars()
{
    QFETCH(QString, name);
    QFETCH(int, position);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    Editor e;
    QVERIFY(e.show());
    // Set from code rather than by mouse, so the editor has to react to the change of value
    // itself. The checks below follow without a repaint in between.
    e.child<QScrollBar>(name)->setValue(position);
    QCOMPARE(e.context.colours.ForeColourHex(), fore);
    QCOMPARE(e.context.colours.BackColourHex(), back);
    QCOMPARE(control<EntryField>(e.window, "ed2ForeHexValue")->text(), fore);
    QCOMPARE(control<EntryField>(e.window, "ed2BackHexValue")->text(), back);
    QCOMPARE(control<EntryField>(e.window, "ed2ForeRedDecimal")->text(),
             QString::number(shell::HexToRGB(fore).red));
    // Characters 4 and 5 of RRGGBB are the blue pair, so "FFEBFF" must show "FF" in the blue hex
    // field.
    QCOMPARE(control<EntryField>(e.window, "ed2BackBlueHex")->text(), back.mid(4, 2));
    QCOMPARE(e.pixel(100, 300), rgbOfHex(fore)); // the sample follows at once
    QCOMPARE(e.pixel(35, 300), rgbOfHex(back));
}

// Each component goes to the nearest multiple of 51. In EE88EE, 238 / 51 is 4.67 and gives 255,
// 136 / 51 is 2.67 and gives 153, hence FF99FF. 26 and 25 lie on either side of the middle of the
// first step, 25.5, so one goes up to 51 and the other down to 0.
void TestAll::browser_data()
{
    QTest::addColumn<bool>("foreSide");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("rounded");
    QTest::newRow("fore EE88EE") << true << "EE88EE"
                                 << "FF99FF";
    QTest::newRow("fore 26 rounds up") << true << "1A1A1A"
                                       << "333333";
    QTest::newRow("fore 25 rounds down") << true << "191919"
                                         << "000000";
    QTest::newRow("back FFEBD7") << false << "FFEBD7"
                                 << "FFFFCC";
}

void TestAll::browser()
{
    QFETCH(bool, foreSide);
    QFETCH(QString, start);
    QFETCH(QString, rounded);
    Editor e;
    shell::SharedColours &c = e.context.colours;
    if (foreSide)
        c.SetFore(start);
    else
        c.SetBack(start);
    // The start colour was set before the window first shows, so the first paint brings it into
    // the fields and bars. Set afterwards, it would need a repaint.
    QVERIFY(e.show());
    Tfo2all &w = e.window;
    // Controls are found by object name, so the background button has to be spelled
    // bu2BackNavgator, just as the window names it.
    QTest::mouseClick(control<QPushButton>(w, foreSide ? "bu2ForeNavigator" : "bu2BackNavgator"),
                      Qt::LeftButton);
    QCOMPARE(foreSide ? c.ForeColourHex() : c.BackColourHex(), rounded);
    QCOMPARE(control<EntryField>(w, foreSide ? "ed2ForeHexValue" : "ed2BackHexValue")->text(),
             rounded);
    QCOMPARE(control<QScrollBar>(w, foreSide ? "sc2ForeGreen" : "sc2BackGreen")->value(),
             shell::HexToRGB(rounded).green);
}

// Left picks the foreground and right the background, from the cell under the pointer. The last
// two rows click beside the cells, between two columns and to the right of the last one, and must
// change nothing.
void TestAll::chartClicks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<QString>("back");
    QTest::newRow("cell 0,0") << QPoint(365, 17) << true << "000000"
                              << "FFEBD7";
    QTest::newRow("cell 5,16") << QPoint(560, 220) << true << "00FFFF"
                               << "FFEBD7";
    QTest::newRow("cell 5,31") << QPoint(570, 418) << true << "FFFF00"
                               << "FFEBD7";
    QTest::newRow("right button") << QPoint(565, 225) << false << "EE88EE"
                                  << "00FFFF";
    QTest::newRow("gap") << QPoint(385, 17) << true << "EE88EE"
                         << "FFEBD7";
    QTest::newRow("beyond last column") << QPoint(605, 17) << true << "EE88EE"
                                        << "FFEBD7";
}

void TestAll::chartClicks()
{
    QFETCH(QPoint, at);
    QFETCH(bool, left);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    Editor e;
    QVERIFY(e.show());
    // The click goes to the client widget, whose coordinates match those of the surface image: the
    // points here and the ones in paintedPixels_data() can be compared directly.
    QTest::mouseClick(e.window.client(), left ? Qt::LeftButton : Qt::RightButton, {}, at);
    QCOMPARE(e.context.colours.ForeColourHex(), fore);
    QCOMPARE(e.context.colours.BackColourHex(), back);
    QCOMPARE(e.context.colours.Back().blue, shell::HexToRGB(back).blue);
    QCOMPARE(control<EntryField>(e.window, "ed2ForeHexValue")->text(), fore);
    QCOMPARE(control<EntryField>(e.window, "ed2BackRedDecimal")->text(),
             QString::number(shell::HexToRGB(back).red));
    QCOMPARE(e.pixel(100, 300), rgbOfHex(fore));
    QCOMPARE(e.pixel(35, 300), rgbOfHex(back));
    // Holds for the misses too: a click beside a cell is ignored silently, unlike one with the
    // button of a locked side.
    QVERIFY(e.platform.dialogs.messages.isEmpty());
}

// The message names the side that is still open and its button: with the foreground locked, it is
// the background that is being selected, with the right button.
void TestAll::locks_data()
{
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<QString>("message");
    QTest::newRow("background locked") << false << "Selecting foreground - use left button";
    QTest::newRow("foreground locked") << true << "Selecting background - use right button";
}

void TestAll::locks()
{
    QFETCH(bool, foreLocked);
    QFETCH(QString, message);
    Editor e;
    shell::SharedColours &c = e.context.colours;
    QVERIFY(e.show());
    // A tool asks for one side while the editor is open.
    (foreLocked ? c.ForeLocked : c.BackLocked) = true;
    // The panels take their enabled state from the locks when the window paints, so without this
    // repaint they would still be as the first paint left them.
    QVERIFY(e.repaint());
    Tfo2all &w = e.window;
    auto *pa2fore = control<QFrame>(w, "pa2fore");
    auto *pa2back = control<QFrame>(w, "pa2back");
    QFrame *lockedPanel = foreLocked ? pa2fore : pa2back;
    QFrame *openPanel = foreLocked ? pa2back : pa2fore;
    QVERIFY(!lockedPanel->isEnabled());
    QVERIFY(openPanel->isEnabled());
    for (QWidget *control : lockedPanel->findChildren<QWidget *>())
        QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    QVERIFY(openPanel->findChild<QScrollBar *>()->isEnabled());

    // Both values joined into one text, so a single comparison shows that neither colour moved.
    const QString before = c.ForeColourHex() + c.BackColourHex();
    QTest::mouseClick(w.client(), foreLocked ? Qt::LeftButton : Qt::RightButton, {},
                      QPoint(365, 17));
    // The button of the locked side on a real cell: exactly one message, and no colour picked. The
    // cell at (365, 17) is black, so a pick let through would show as 000000.
    QCOMPARE(e.platform.dialogs.messages.size(), 1);
    QCOMPARE(e.platform.dialogs.messages.first().text, message);
    QCOMPARE(c.ForeColourHex() + c.BackColourHex(), before);

    // A locked side's scroll bars stay put while its fields follow the colour.
    if (foreLocked)
        c.SetFore(QStringLiteral("000000"));
    else
        c.SetBack(QStringLiteral("000000"));
    QVERIFY(e.repaint());
    QScrollBar *lockedRed = control<QScrollBar>(w, foreLocked ? "sc2ForeRed" : "sc2BackRed");
    EntryField *lockedRedDecimal =
        control<EntryField>(w, foreLocked ? "ed2ForeRedDecimal" : "ed2BackRedDecimal");
    // The bar still stands at the red of the start colour, EE = 238 or FF = 255, although the
    // field beside it already shows the new 0.
    QCOMPARE(lockedRed->value(), foreLocked ? 238 : 255);
    QCOMPARE(lockedRedDecimal->text(), QStringLiteral("0"));

    // Unlocked again, the next paint enables the side.
    c.CommitColours();
    // Committing clears the lock in the shared colours, but the controls hear of it only here. The
    // same paint lets the bar catch up, from 238 or 255 down to 0.
    QVERIFY(e.repaint());
    QVERIFY(lockedPanel->isEnabled());
    QVERIFY(lockedPanel->findChild<QScrollBar *>()->isEnabled());
    QCOMPARE(lockedRed->value(), 0);
}

// Enter moves along a row of like fields: red to green, then from blue to the other side's red,
// decimal to decimal and hex to hex. When the other side is locked the step turns back to the own
// side, so blue hex goes to its own red hex. A row whose "from" and "to" are equal stands for
// refused text.
void TestAll::enterChain_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<bool>("backLocked");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("to");
    QTest::newRow("fore red decimal") << "ed2ForeRedDecimal" << false << false << ""
                                      << "ed2ForeGreenDecimal";
    QTest::newRow("fore blue decimal") << "ed2ForeBlueDecimal" << false << false << ""
                                       << "ed2BackRedDecimal";
    QTest::newRow("fore blue hex") << "ed2ForeBlueHex" << false << false << ""
                                   << "ed2BackRedHex";
    QTest::newRow("fore blue hex, back locked") << "ed2ForeBlueHex" << false << true << ""
                                                << "ed2ForeRedHex";
    QTest::newRow("fore value, back locked") << "ed2ForeHexValue" << false << true << ""
                                             << "ed2ForeRedDecimal";
    QTest::newRow("back value") << "ed2BackHexValue" << false << false << ""
                                << "ed2ForeHexValue";
    QTest::newRow("back blue decimal, fore locked") << "ed2BackBlueDecimal" << true << false << ""
                                                    << "ed2BackRedDecimal";
    QTest::newRow("accepted value moves on") << "ed2ForeRedDecimal" << false << false << "9"
                                             << "ed2ForeGreenDecimal";
    QTest::newRow("refused value keeps focus") << "ed2ForeRedDecimal" << false << false << "256"
                                               << "ed2ForeRedDecimal";
}

void TestAll::enterChain()
{
    QFETCH(QString, from);
    QFETCH(bool, foreLocked);
    QFETCH(bool, backLocked);
    QFETCH(QString, typed);
    QFETCH(QString, to);
    Editor e;
    // Locked before the window first shows, so the first paint already disables that side and no
    // extra repaint is needed.
    e.context.colours.ForeLocked = foreLocked;
    e.context.colours.BackLocked = backLocked;
    QVERIFY(e.showActive());
    EntryField *field = e.child<EntryField>(from);
    QVERIFY(field);
    field->setFocus();
    if (!typed.isEmpty()) {
        // The first key replaces the selection, so no Backspace is needed here; rows with empty
        // text are skipped and press Enter on the value as it stands.
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    const QString before = field->text();
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), to);
    // The shared flag must be down again once Enter has been dealt with, whether the text was
    // accepted or refused.
    QVERIFY(!e.context.EnterPressed);
    const bool refused = from == to;
    // One beep, not two, for a refused value: Enter and the focus change it tries must not both
    // report the same text.
    QCOMPARE(e.platform.dialogs.beeps, refused ? 1 : 0);
    if (refused)
        QCOMPARE(field->text(), before); // Enter itself never reaches the text
}

// Pins the drawing to exact pixels, mostly at edges. The cell in column 4 spans x 520 to 539 with
// its border, so 540 is already the window's colour; its bottom border is at y 229, so 230 is the
// gap. The foreground box likewise ends at x 209, and 210 shows the sample's background again.
void TestAll::paintedPixels_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("hex");
    const QString border = QStringLiteral("000000");
    const QString window = shell::colourValueToHex(platform::FormColour);
    QTest::newRow("cell 5,0 inside") << QPoint(565, 14) << "00FF00";
    QTest::newRow("cell 2,15 inside") << QPoint(445, 212) << "FF66FF";
    QTest::newRow("cell 5,16 inside") << QPoint(565, 225) << "00FFFF";
    QTest::newRow("cell 5,31 inside") << QPoint(570, 418) << "FFFF00";
    QTest::newRow("cell 5,0 top border under its label") << QPoint(565, 12) << border;
    QTest::newRow("cell 4,16 left border") << QPoint(520, 225) << border;
    QTest::newRow("cell 4,16 right border") << QPoint(539, 225) << border;
    QTest::newRow("cell 4,16 bottom border") << QPoint(530, 229) << border;
    QTest::newRow("gap right of cell") << QPoint(540, 225) << window;
    QTest::newRow("gap below cell") << QPoint(530, 230) << window;
    QTest::newRow("sample left border") << QPoint(30, 300) << "FFFFFF";
    QTest::newRow("sample right border") << QPoint(239, 300) << "FFFFFF";
    QTest::newRow("sample top border") << QPoint(100, 254) << "FFFFFF";
    QTest::newRow("sample background") << QPoint(35, 300) << "FFEBD7";
    QTest::newRow("sample foreground") << QPoint(100, 300) << "EE88EE";
    QTest::newRow("foreground box last pixel") << QPoint(209, 361) << "EE88EE";
    QTest::newRow("foreground box end") << QPoint(210, 361) << "FFEBD7";
}

void TestAll::paintedPixels()
{
    QFETCH(QPoint, at);
    QFETCH(QString, hex);
    Editor e;
    QVERIFY(e.show());
    QCOMPARE(shell::colourValueToHex(platform::fromQRgb(e.pixel(at.x(), at.y()))), hex);
}

// Areas are cut so that nothing else in the text's colour falls inside. The lower sample area
// begins at y 362, just below the box pixel checked at y 361, since a piece of the foreground box
// would count as ink. The colours are values with red in the low byte: 0x0000FF is red, and the
// paper 0xD7EBFF is FFEBD7.
void TestAll::textIsDrawn_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("paper");
    const uint window = platform::FormColour;
    QTest::newRow("green column labels") << QRect(360, 0, 240, 12) << 0x008000u << window;
    QTest::newRow("red row labels") << QRect(336, 10, 24, 415) << 0x0000FFu << window;
    QTest::newRow("blue row labels") << QRect(593, 10, 23, 415) << 0xFF0000u << window;
    QTest::newRow("sample upper text") << QRect(32, 256, 206, 28) << 0xEE88EEu << 0xD7EBFFu;
    QTest::newRow("sample lower text") << QRect(32, 362, 206, 28) << 0xEE88EEu << 0xD7EBFFu;
}

void TestAll::textIsDrawn()
{
    QFETCH(QRect, area);
    QFETCH(uint, colour);
    QFETCH(uint, paper);
    Editor e;
    QVERIFY(e.show());
    const QImage image = e.window.surfaceImage().copy(area);
    int found = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found += isInk(image.pixel(x, y), platform::toQRgb(colour), platform::toQRgb(paper));
    // More than 20 pixels near the text's colour show that something was written in it. The exact
    // count depends on the font, so it is only printed on failure.
    QVERIFY2(found > 20, qPrintable(QString::number(found)));
}

// One area on the plain window and one on the sample, so both kinds of ground that text is drawn
// on are covered.
void TestAll::textIsAntialiased_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<uint>("colour");
    QTest::addColumn<uint>("paper");
    QTest::newRow("red row labels") << QRect(336, 10, 24, 415) << 0x0000FFu << platform::FormColour;
    QTest::newRow("sample lower text") << QRect(32, 362, 206, 28) << 0xEE88EEu << 0xD7EBFFu;
}

// The window's own text blends its glyph edges into what is below, as the
// controls' texts do: shades between the two colours, not jagged steps.
void TestAll::textIsAntialiased()
{
    QFETCH(QRect, area);
    QFETCH(uint, colour);
    QFETCH(uint, paper);
    Editor e;
    QVERIFY(e.show());
    const QImage image = e.window.surfaceImage().copy(area);
    const QRgb ink = platform::toQRgb(colour);
    const QRgb below = platform::toQRgb(paper);
    int shades = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to full so that a pixel differs from the two opaque colours by its
            // colour alone.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            // Counts the pixels that are neither pure text nor pure ground. Text drawn without
            // smoothing would leave this at 0, as the areas hold only the caption or labels on
            // their ground.
            shades += pixel != ink && pixel != below;
        }
    QVERIFY2(shades > 50, qPrintable(QString::number(shades)));
}

// Each row label of the chart shows two digits side by side, neither running
// into the other nor into the labels above and below. ("AA" is left out: the
// feet of two capital As meet in any face.)
void TestAll::chartLabelDigitsStandApart()
{
    Editor e;
    QVERIFY(e.show());
    const QImage &surface = e.window.surfaceImage();
    const QRgb paper = platform::toQRgb(platform::FormColour);
    for (int row = 0; row < colours::ChartRows; ++row) {
        const int top = 10 + colours::ChartRowPitch * row;
        // Column 0 will do for the whole row: the labels at the two ends give the row's red and
        // blue, while green belongs to the columns and has its labels on top.
        const shell::Rgb rgb = colours::chartCellRgb({0, row});
        for (const auto &[left, colour, value] :
             {std::tuple{336, 0x0000FFu, rgb.red}, std::tuple{593, 0xFF0000u, rgb.blue}}) {
            // Skips only the side that reads AA; the label at the other end of the same row is
            // still checked.
            if (shell::componentToHex(value) == QStringLiteral("AA"))
                continue;
            // Clipped to the surface, because inkColumns() reads pixels without checking bounds
            // and the last rows lie close to the bottom edge.
            const QRect label =
                QRect(left, top, 22, colours::ChartRowPitch).intersected(surface.rect());
            const auto runs = inkColumns(surface, label, platform::toQRgb(colour), paper);
            // One run means that the digits touch, more than two that a glyph has broken apart or
            // a neighbour's ink has got in. A failure ends the test here, so runs[0] and runs[1]
            // below exist.
            QVERIFY2(
                runs.size() == 2,
                qPrintable(
                    QStringLiteral("row %1 at %2: %3 glyphs").arg(row).arg(left).arg(runs.size())));
            // Both digits are drawn at the same width.
            const int first = runs[0].second - runs[0].first;
            const int second = runs[1].second - runs[1].first;
            QVERIFY2(std::abs(first - second) <= 1, qPrintable(QString::number(row)));
        }
    }
}

// Top rows of the two 13 pixel high bands searched, one for the caption above the foreground box
// and one for the caption below it.
void TestAll::sampleCaptionsClearTheFrame_data()
{
    QTest::addColumn<int>("top");
    QTest::newRow("upper") << 260;
    QTest::newRow("lower") << 372;
}

// The captions stay inside the sample's white frame (x 30 and 239), with
// some of the sample's background between them and the frame.
void TestAll::sampleCaptionsClearTheFrame()
{
    QFETCH(int, top);
    Editor e;
    QVERIFY(e.show());
    const QImage &surface = e.window.surfaceImage();
    // Covers x 31 to 238, the full width between the frame columns at 30 and 239, so that ink
    // right beside the frame is seen.
    const QRect band(31, top, 208, 13);
    const auto runs = inkColumns(surface, band, rgbOfHex(QStringLiteral("EE88EE")),
                                 rgbOfHex(QStringLiteral("FFEBD7")));
    // Comes first because the two checks below need a run to look at. It also makes sure that a
    // whole caption was found and not a stray mark.
    QVERIFY(runs.size() > 20);
    // At least columns 31 and 32 stay free on the left, and 237 and 238 on the right.
    QVERIFY2(runs.first().first >= 33, qPrintable(QString::number(runs.first().first)));
    QVERIFY2(runs.last().second <= 236, qPrintable(QString::number(runs.last().second)));
}

// OK and the close box end alike: the new colour is kept and the lock cleared. Cancel brings back
// the start colour, reports itself through PickCancelled and leaves the lock standing.
void TestAll::leavingTheWindow_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("stillLocked");
    QTest::newRow("OK commits") << "ok"
                                << "000000" << false << false;
    QTest::newRow("close box commits") << "close"
                                       << "000000" << false << false;
    QTest::newRow("Cancel restores") << "cancel"
                                     << "EE88EE" << true << true;
}

void TestAll::leavingTheWindow()
{
    QFETCH(QString, how);
    QFETCH(QString, fore);
    QFETCH(bool, cancelled);
    QFETCH(bool, stillLocked);
    Editor e;
    shell::SharedColours &c = e.context.colours;
    // Locks the background, as when a foreground is being asked for, so that the left click below
    // is allowed and the lock's fate on leaving can be checked.
    c.BackLocked = true;
    QVERIFY(e.show());
    QTest::mouseClick(e.window.client(), Qt::LeftButton, {}, QPoint(365, 17));
    QCOMPARE(c.ForeColourHex(), QStringLiteral("000000"));
    if (how == QLatin1String("ok"))
        QTest::mouseClick(control<QPushButton>(e.window, "bu2OK"), Qt::LeftButton);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(control<QPushButton>(e.window, "bu2Cancel"), Qt::LeftButton);
    else
        e.window.close();
    QVERIFY(!e.window.isVisible());
    QCOMPARE(c.ForeColourHex(), fore);
    QCOMPARE(c.Fore().red, shell::HexToRGB(fore).red);
    // Holds for both outcomes: a commit moves the saved colour on to 000000, while Cancel takes
    // the current colour back to the saved EE88EE.
    QCOMPARE(c.SavedForeHex(), fore);
    QCOMPARE(c.PickCancelled, cancelled);
    QCOMPARE(c.BackLocked, stillLocked);
}

void TestAll::activationClearsCancelled()
{
    Editor e;
    // Stands for a Cancel from an earlier visit. Activating the window must drop it, or the next
    // pick would look cancelled as well.
    e.context.colours.PickCancelled = true;
    QVERIFY(e.showActive());
    QVERIFY(!e.context.colours.PickCancelled);
}

// "initial" is the value the colour dialog must be opened with, the side's current colour. For the
// Cancel rows "chosen" is not used and the colour has to stay as it was. Values have red in the
// low byte, so the answer 0x0000FF becomes FF0000.
void TestAll::hsl_data()
{
    QTest::addColumn<bool>("foreSide");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<uint>("chosen");
    QTest::addColumn<uint>("initial");
    QTest::addColumn<QString>("hex");
    QTest::newRow("fore OK with red") << true << true << 0x0000FFu << 0xEE88EEu << "FF0000";
    QTest::newRow("fore Cancel") << true << false << 0u << 0xEE88EEu << "EE88EE";
    QTest::newRow("back OK with green") << false << true << 0x00FF00u << 0xD7EBFFu << "00FF00";
    QTest::newRow("back Cancel") << false << false << 0u << 0xD7EBFFu << "FFEBD7";
}

void TestAll::hsl()
{
    QFETCH(bool, foreSide);
    QFETCH(bool, answered);
    QFETCH(uint, chosen);
    QFETCH(uint, initial);
    QFETCH(QString, hex);
    Editor e;
    // An answer is queued only for the OK rows; with none waiting, the scripted dialog counts as
    // cancelled.
    if (answered)
        e.platform.dialogs.colourAnswers.push_back({chosen, true});
    QVERIFY(e.show());
    Tfo2all &w = e.window;
    QTest::mouseClick(control<QPushButton>(w, foreSide ? "bu2ForeHue" : "bu2BackHue"),
                      Qt::LeftButton);
    // Compares the whole list, so it also shows that the dialog opened exactly once.
    QCOMPARE(e.platform.dialogs.colourInitials, QList<platform::ColourValue>{initial});
    const shell::SharedColours &c = e.context.colours;
    QCOMPARE(foreSide ? c.ForeColourHex() : c.BackColourHex(), hex);
    QCOMPARE(control<EntryField>(w, foreSide ? "ed2ForeHexValue" : "ed2BackHexValue")->text(), hex);
    QCOMPARE(e.pixel(foreSide ? 100 : 35, 300), rgbOfHex(hex));
}

void TestAll::copyButtons_data()
{
    QTest::addColumn<bool>("foreSide");
    QTest::addColumn<QString>("copied");
    QTest::newRow("foreground") << true << "EE88EE";
    QTest::newRow("background") << false << "FFEBD7";
}

void TestAll::copyButtons()
{
    QFETCH(bool, foreSide);
    QFETCH(QString, copied);
    Editor e;
    QVERIFY(e.show());
    QTest::mouseClick(
        control<QToolButton>(e.window, foreSide ? "bb2ForeHexCopy" : "bb2BackHexCopy"),
        Qt::LeftButton);
    QCOMPARE(e.platform.clipboard.copiedText, copied);
    // The count catches a second copy of the same text, which the text alone would not show.
    QCOMPARE(e.platform.clipboard.textCopies, 1);
}

// Text that is valid but not yet in its final form: the copy must hold the tidied value, 012345
// and not 12345, ABCDEF and not abcdef.
void TestAll::copyAfterTyping_data()
{
    QTest::addColumn<bool>("foreSide");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("copied");
    QTest::newRow("foreground five digits") << true << "12345"
                                            << "012345";
    QTest::newRow("background lower case") << false << "abcdef"
                                           << "ABCDEF";
}

void TestAll::copyAfterTyping()
{
    QFETCH(bool, foreSide);
    QFETCH(QString, typed);
    QFETCH(QString, copied);
    Editor e;
    QVERIFY(e.showActive());
    Tfo2all &w = e.window;
    EntryField *field = control<EntryField>(w, foreSide ? "ed2ForeHexValue" : "ed2BackHexValue");
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    // The copy button is pressed straight from the field, with no step in between to leave it.
    // What was typed has to be taken over before the text is copied, or the old colour would land
    // on the clipboard.
    QTest::mouseClick(control<QToolButton>(w, foreSide ? "bb2ForeHexCopy" : "bb2BackHexCopy"),
                      Qt::LeftButton);
    QCOMPARE(e.platform.clipboard.copiedText, copied);
    QCOMPARE(e.platform.clipboard.textCopies, 1);
    QCOMPARE(e.platform.dialogs.beeps, 0);
    // The field itself shows the tidied text too, so the field, the clipboard and the shared
    // colour all end up the same.
    QCOMPARE(field->text(), copied);
    const shell::SharedColours &c = e.context.colours;
    QCOMPARE(foreSide ? c.ForeColourHex() : c.BackColourHex(), copied);
    QVERIFY(e.repaint());
    QCOMPARE(e.pixel(foreSide ? 100 : 35, 300), rgbOfHex(copied));
}

// A label does not handle a mouse press, and Qt passes such a press on to the parent widgets. The
// window could therefore take a click on a label for a click of its own.
void TestAll::pressOnALabelIsNotTheChart()
{
    Editor e;
    shell::SharedColours &c = e.context.colours;
    QVERIFY(e.show());
    // With a side locked, a press the window took for its own would be refused.
    c.ForeLocked = true;
    QVERIFY(e.repaint());
    const QString before = c.ForeColourHex() + c.BackColourHex();
    // Labels of the panel that stays enabled, joined by one note label outside the search of that
    // panel. The size check makes sure the panel gave at least one, so the loop does not pass on
    // the note alone.
    QList<QLabel *> labels = control<QFrame>(e.window, "pa2back")->findChildren<QLabel *>();
    labels << control<QLabel>(e.window, "la2Note");
    QVERIFY(labels.size() > 1);
    for (QLabel *label : labels)
        QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(2, 2));
    // The left button belongs to the locked foreground, so a press taken for the window's own
    // would have left a message here even where no cell lies under it or no colour changed.
    QVERIFY(e.platform.dialogs.messages.isEmpty());
    QCOMPARE(c.ForeColourHex() + c.BackColourHex(), before);
}

QTEST_MAIN(TestAll)
#include "tst_all.moc"
