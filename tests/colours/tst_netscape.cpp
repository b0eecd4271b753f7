/*
 * Drives the browser palette window with mouse clicks and reads back its pixels, its fields and
 * the colours held in the shell context. Test functions build their own context and window, so no
 * choice carries over, while init and cleanup put a scripted platform in place that records
 * messages and clipboard copies. A click on a palette cell has to arrive in three places that the
 * tests compare: the window's own hex strings and fields, the context's current colours, and the
 * painted sample. The context's saved colours are expected to follow only when the window is left
 * by OK or its close box.
 */
#include "colours/Netscape.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using colours::Tfo5Netscape;
using testing::control;

namespace {

// The window's own background, which the tests take as the sign that a sample part or a strip has
// not been painted.
const QString WindowColour = QStringLiteral("A8CCF0");

// Inside the outer part of the sample, and inside its inner part.
constexpr QPoint OuterSample(60, 130);
// The outer part runs from x = 49 to 229; the inner part has its left border at x = 80 and ends
// above y = 211. A point moved across those edges would read the other part's colour.
constexpr QPoint InnerSample(140, 180);

} // namespace

// A slot ending in _data fills a table, and Qt Test then runs the slot of the same name without
// that ending once per row. The column names given there must match the QFETCH variables.
class TestNetscape : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowAndControls();
    void freshWindow();
    void paintedPixels_data();
    void paintedPixels();
    void clicks_data();
    void clicks();
    void sample();
    void locks_data();
    void locks();
    void activationClearsSampleAndCancel();
    void leaving_data();
    void leaving();
    void copyButtons_data();
    void copyButtons();

private:
    // Lives for one test function or data row, so the message list and copy count begin empty and
    // the absolute counts in locks and copyButtons hold.
    std::unique_ptr<testing::ScriptedPlatform> platform_;
};

// Qt Test calls this before each test function and each data row, so the scripted platform is in
// place before a window is built.
void TestNetscape::init()
{
    platform_ = std::make_unique<testing::ScriptedPlatform>();
}

// Runs even when a failed QCOMPARE has returned early from the test. By then the test's window and
// context, being locals, are already gone.
void TestNetscape::cleanup()
{
    platform_.reset();
}

// Looks at the window as built: construction alone must set the title, geometry, hints and
// read-only fields, and must leave the window hidden.
void TestNetscape::windowAndControls()
{
    shell::AppContext context;
    Tfo5Netscape window(context);
    QCOMPARE(window.windowTitle(), QStringLiteral("Browsers colour palettes"));
    QCOMPARE(window.size(), QSize(616, 425));
    QCOMPARE(window.pos(), QPoint(5, 0));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!window.isVisible());
    QCOMPARE(control<QLabel>(window, "la5PCandMac")->text(), QStringLiteral("PC and Macintosh"));
    QCOMPARE(control<QLabel>(window, "la5Mac")->text(), QStringLiteral("Macintosh"));
    QVERIFY(control<QLineEdit>(window, "ed5Fore")->isReadOnly() &&
            control<QLineEdit>(window, "ed5Back")->isReadOnly());
    QCOMPARE(control<QToolButton>(window, "bb5ForeCopy")->toolTip(),
             QStringLiteral("Copy foreground value to clipboard"));
    QCOMPARE(control<QPushButton>(window, "bu5OK")->toolTip(), QStringLiteral("Accept colours"));
    QCOMPARE(window.findChild<QFrame *>(QStringLiteral("pa5Back")),
             control<QFrame>(window, "pa5Back"));
}

// Two pairs of fields differ here. ed5Fore and ed5Back hold what was chosen in this window and
// begin empty, while ed5ForeColour and ed5BackColour show the context's current colours, which
// start at EE88EE and FFEBD7.
void TestNetscape::freshWindow()
{
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QVERIFY(control<QLineEdit>(window, "ed5Fore")->text().isEmpty());
    QVERIFY(control<QLineEdit>(window, "ed5Back")->text().isEmpty());
    QCOMPARE(testing::pixelHex(window, OuterSample.x(), OuterSample.y()), WindowColour);
    QCOMPARE(testing::pixelHex(window, InnerSample.x(), InnerSample.y()), WindowColour);
    QCOMPARE(control<QLineEdit>(window, "ed5ForeColour")->text(), QStringLiteral("EE88EE"));
    QCOMPARE(control<QLineEdit>(window, "ed5BackColour")->text(), QStringLiteral("FFEBD7"));
    // The panels must carry the same two colours as the fields; checking only the text would miss
    // a panel left behind.
    QCOMPARE(control<QFrame>(window, "pa5ForeColour")->palette().color(QPalette::Window),
             QColor(0xEE, 0x88, 0xEE));
    QCOMPARE(control<QFrame>(window, "pa5BackColour")->palette().color(QPalette::Window),
             QColor(0xFF, 0xEB, 0xD7));
}

// Cells are 20 pixels square: the web palette has 12 columns from (300, 20), the mac palette 2
// columns from (560, 20). Cell numbers in the row names count from 0, left to right and then down.
// For (330, 50) both column and row are 30 / 20 = 1, so the cell is 12 + 1 = 13.
void TestNetscape::paintedPixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("hex");
    QTest::newRow("web cell 1") << 330 << 30 << "000033";
    QTest::newRow("web cell 2") << 350 << 30 << "000066";
    // Web colours step by hex 33, with blue changing fastest, then green, then red. Cell 13 is 2 *
    // 6 + 1, so green is at step 2 and blue at step 1, which gives 006633.
    QTest::newRow("web cell 13, second row") << 330 << 50 << "006633";
    QTest::newRow("border of the first cell, top left") << 300 << 20 << "000000";
    // The borders belong to the cells, so neighbours meet in a black line two pixels wide: 339 is
    // the last column of cell 1 and 340 the first of cell 2.
    QTest::newRow("right border of cell 1") << 339 << 30 << "000000";
    QTest::newRow("left border of cell 2") << 340 << 30 << "000000";
    QTest::newRow("bottom border of cell 1") << 330 << 39 << "000000";
    QTest::newRow("top border of cell 13") << 330 << 40 << "000000";
    // The last cell is white inside, so black at y = 379 can only be its border. The palette has
    // 18 rows, and 20 + 18 * 20 = 380 is the first pixel row below it.
    QTest::newRow("bottom border of the last row") << 530 << 379 << "000000";
    QTest::newRow("below the web palette") << 530 << 380 << WindowColour;
    QTest::newRow("strip between the palettes") << 545 << 30 << WindowColour;
    QTest::newRow("first mac cell") << 570 << 30 << "000011";
    QTest::newRow("second mac cell") << 590 << 30 << "000022";
    // Row (410 - 20) / 20 = 19 is the last of 20, so the mac palette reaches 40 pixels further
    // down than the web palette.
    QTest::newRow("mac greys at the bottom") << 570 << 410 << "DDDDDD";
    QTest::newRow("right border of the mac palette") << 599 << 410 << "000000";
}

void TestNetscape::paintedPixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, hex);
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(testing::pixelHex(window, x, y), hex);
}

// Points are either well inside a cell or on the first pixel past a palette. (535, 375) is column
// 11, row 17, so cell 17 * 12 + 11 = 215, the last of 216 and therefore FFFFFF.
void TestNetscape::clicks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("fore"); // the field, empty when nothing was chosen
    QTest::addColumn<QString>("back");
    QTest::newRow("left, first web cell") << QPoint(305, 25) << Qt::LeftButton << "000000"
                                          << "";
    QTest::newRow("left, last web cell") << QPoint(535, 375) << Qt::LeftButton << "FFFFFF"
                                         << "";
    QTest::newRow("left, second row") << QPoint(305, 45) << Qt::LeftButton << "006600"
                                      << "";
    QTest::newRow("left, column 6") << QPoint(425, 25) << Qt::LeftButton << "003300"
                                    << "";
    QTest::newRow("right, first mac cell") << QPoint(565, 25) << Qt::RightButton << ""
                                           << "000011";
    QTest::newRow("right, second mac cell") << QPoint(585, 25) << Qt::RightButton << ""
                                            << "000022";
    QTest::newRow("right, mac bottom left") << QPoint(565, 415) << Qt::RightButton << ""
                                            << "DDDDDD";
    QTest::newRow("right, mac bottom right") << QPoint(595, 415) << Qt::RightButton << ""
                                             << "EEEEEE";
    // Two cells make a row, so row 5 begins with cell 10, where the green shades start.
    QTest::newRow("right, mac row 5") << QPoint(565, 125) << Qt::RightButton << ""
                                      << "001100";
    // The middle button is expected to act like the right one, not like the left.
    QTest::newRow("middle button chooses the background")
        << QPoint(305, 25) << Qt::MiddleButton << ""
        << "000000";
    QTest::newRow("strip between the palettes") << QPoint(545, 100) << Qt::LeftButton << ""
                                                << "";
    // Right and bottom edges are exclusive: 300 + 12 * 20 = 540 is already outside, as are 600,
    // 380 and 420 in the rows below.
    QTest::newRow("just right of the web palette") << QPoint(540, 25) << Qt::LeftButton << ""
                                                   << "";
    QTest::newRow("just right of the mac palette") << QPoint(600, 25) << Qt::RightButton << ""
                                                   << "";
    QTest::newRow("just below the web palette") << QPoint(305, 380) << Qt::LeftButton << ""
                                                << "";
    QTest::newRow("just below the mac palette") << QPoint(565, 420) << Qt::RightButton << ""
                                                << "";
}

// An empty expectation means that the side was not chosen: the window's string and field stay
// empty while the context keeps its starting colour.
void TestNetscape::clicks()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, fore);
    QFETCH(QString, back);
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), button, {}, at);
    QCOMPARE(control<QLineEdit>(window, "ed5Fore")->text(), fore);
    QCOMPARE(control<QLineEdit>(window, "ed5Back")->text(), back);
    QCOMPARE(window.PaletteForeHex, fore);
    QCOMPARE(window.PaletteBackHex, back);
    // For the left click at (305, 45), sharedFore is the chosen 006600, while back is empty and
    // sharedBack falls back to FFEBD7.
    const QString sharedFore = fore.isEmpty() ? QStringLiteral("EE88EE") : fore;
    const QString sharedBack = back.isEmpty() ? QStringLiteral("FFEBD7") : back;
    QCOMPARE(context.colours.ForeColourHex(), sharedFore);
    QCOMPARE(context.colours.BackColourHex(), sharedBack);
    // The context offers the colour as numbers beside the hex text, so one channel of each side is
    // compared to catch the two drifting apart.
    QCOMPARE(context.colours.Fore().green, shell::HexToRGB(sharedFore).green);
    QCOMPARE(context.colours.Back().blue, shell::HexToRGB(sharedBack).blue);
    QCOMPARE(control<QLineEdit>(window, "ed5ForeColour")->text(), sharedFore);
    QCOMPARE(control<QLineEdit>(window, "ed5BackColour")->text(), sharedBack);
    QCOMPARE(context.colours.SavedForeHex(), QStringLiteral("EE88EE")); // nothing committed
}

// Follows the sample through three clicks. The foreground fills the inner part and the background
// the outer part around it; either can appear without the other, and both have a white border.
void TestNetscape::sample()
{
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(425, 25)); // 003300
    QCOMPARE(testing::pixelHex(window, InnerSample.x(), InnerSample.y()), QStringLiteral("003300"));
    QCOMPARE(testing::pixelHex(window, 80, 180),
             QStringLiteral("FFFFFF")); // the inner part's border
    // With only a foreground chosen, the outer part must stay unpainted, also near its left edge.
    QCOMPARE(testing::pixelHex(window, OuterSample.x(), OuterSample.y()), WindowColour);
    QCOMPARE(testing::pixelHex(window, 50, 180), WindowColour);

    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(535, 375)); // FFFFFF
    QCOMPARE(testing::pixelHex(window, InnerSample.x(), InnerSample.y()), QStringLiteral("FFFFFF"));
    QCOMPARE(testing::pixelHex(window, OuterSample.x(), OuterSample.y()), WindowColour);

    QTest::mouseClick(window.client(), Qt::RightButton, {}, QPoint(565, 25)); // 000011
    QCOMPARE(testing::pixelHex(window, OuterSample.x(), OuterSample.y()), QStringLiteral("000011"));
    QCOMPARE(testing::pixelHex(window, 49, 180),
             QStringLiteral("FFFFFF")); // the outer part's border
    // 229 is the outer part's right border and 230 the first pixel beyond it, which must still
    // show the window.
    QCOMPARE(testing::pixelHex(window, 229, 180), QStringLiteral("FFFFFF"));
    QCOMPARE(testing::pixelHex(window, 230, 180), QStringLiteral("A8CCF0"));
    // Painting the outer part must not cover the foreground chosen before it.
    QCOMPARE(testing::pixelHex(window, InnerSample.x(), InnerSample.y()), QStringLiteral("FFFFFF"));
    QCOMPARE(testing::pixelHex(window, 140, 211), QStringLiteral("000011")); // below the inner part
}

// A lock names the side that may not change, so the message names the other side and the button
// that chooses it.
void TestNetscape::locks_data()
{
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<Qt::MouseButton>("refused");
    QTest::addColumn<QString>("message");
    QTest::newRow("foreground locked")
        << true << Qt::LeftButton << "Selecting background - use right button";
    QTest::newRow("background locked")
        << false << Qt::RightButton << "Selecting foreground - use left button";
}

void TestNetscape::locks()
{
    QFETCH(bool, foreLocked);
    QFETCH(Qt::MouseButton, refused);
    QFETCH(QString, message);
    shell::AppContext context;
    (foreLocked ? context.colours.ForeLocked : context.colours.BackLocked) = true;
    // The lock is already set when the window is built and shown, and the field and copy button of
    // the locked side must come up disabled.
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(control<QLineEdit>(window, "ed5Fore")->isEnabled(), !foreLocked);
    QCOMPARE(control<QToolButton>(window, "bb5ForeCopy")->isEnabled(), !foreLocked);
    QCOMPARE(control<QLineEdit>(window, "ed5Back")->isEnabled(), foreLocked);
    QCOMPARE(control<QToolButton>(window, "bb5BackCopy")->isEnabled(), foreLocked);

    // Refused anywhere on the surface, on the palettes or not.
    QTest::mouseClick(window.client(), refused, {}, QPoint(305, 25));
    // This point is on the strip between the palettes, where a click would choose nothing, yet the
    // lock is checked first and a second message is expected.
    QTest::mouseClick(window.client(), refused, {}, QPoint(545, 100));
    QCOMPARE(platform_->dialogs.messages.size(), 2);
    QCOMPARE(platform_->dialogs.messages.first().text, message);
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("FFEBD7"));
    QVERIFY(window.PaletteForeHex.isEmpty() && window.PaletteBackHex.isEmpty());

    const Qt::MouseButton allowed = foreLocked ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseClick(window.client(), allowed, {}, QPoint(305, 45));
    QCOMPARE(foreLocked ? context.colours.BackColourHex() : context.colours.ForeColourHex(),
             QStringLiteral("006600"));
    // Still two, because the allowed click must not raise a message.
    QCOMPARE(platform_->dialogs.messages.size(), 2);
}

// Activation forgets the painted sample and the cancel flag but not the text of the choice:
// ed5Fore still reads 003300. Code that needs PickCancelled has to read it before this window is
// activated again.
void TestNetscape::activationClearsSampleAndCancel()
{
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(425, 25));
    QTest::mouseClick(window.client(), Qt::RightButton, {}, QPoint(565, 25));
    context.colours.PickCancelled = true;
    testing::sendActivation(window);
    QVERIFY(!context.colours.PickCancelled);
    QVERIFY(!window.ForeSampleShown && !window.BackSampleShown);
    QCOMPARE(testing::pixelHex(window, InnerSample.x(), InnerSample.y()), WindowColour);
    QCOMPARE(testing::pixelHex(window, OuterSample.x(), OuterSample.y()), WindowColour);
    QCOMPARE(testing::pixelHex(window, 230, 180), WindowColour);
    QCOMPARE(control<QLineEdit>(window, "ed5Fore")->text(), QStringLiteral("003300"));
}

// OK and the close box both commit 006600 and release the lock. Cancel brings back the old
// foreground, raises PickCancelled and keeps the lock. The field follows a different split: the
// close box empties it for the next opening, while OK and Cancel leave it filled.
void TestNetscape::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("backLocked");
    QTest::addColumn<QString>("foreField"); // at the next opening
    QTest::newRow("OK") << "OK"
                        << "006600" << false << false << "006600";
    QTest::newRow("Cancel") << "Cancel"
                            << "EE88EE" << true << true << "006600";
    QTest::newRow("close box") << "close"
                               << "006600" << false << false << "";
}

void TestNetscape::leaving()
{
    QFETCH(QString, how);
    QFETCH(QString, fore);
    QFETCH(bool, cancelled);
    QFETCH(bool, backLocked);
    QFETCH(QString, foreField);
    shell::AppContext context;
    context.colours.BackLocked = true; // a tool asked for a foreground
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, QPoint(305, 45));
    if (how == QLatin1String("OK"))
        QTest::mouseClick(control<QPushButton>(window, "bu5OK"), Qt::LeftButton);
    else if (how == QLatin1String("Cancel"))
        QTest::mouseClick(control<QPushButton>(window, "bu5Cancel"), Qt::LeftButton);
    else
        window.close();
    QVERIFY(!window.isVisible());
    QCOMPARE(context.colours.ForeColourHex(), fore);
    QCOMPARE(context.colours.Fore().green, shell::HexToRGB(fore).green);
    // Current and saved foreground agree after all three ways out: a commit saves the choice, and
    // a cancel goes back to the saved colour.
    QCOMPARE(context.colours.SavedForeHex(), fore);
    QCOMPARE(context.colours.PickCancelled, cancelled);
    QCOMPARE(context.colours.BackLocked, backLocked);
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(control<QLineEdit>(window, "ed5Fore")->text(), foreField);
    // After Cancel the two fields disagree: ed5Fore still shows the dropped 006600 while this one
    // shows the context's EE88EE.
    QCOMPARE(control<QLineEdit>(window, "ed5ForeColour")->text(), fore);
    // The offscreen platform does not activate a window shown again; a desktop does.
    testing::sendActivation(window);
    QVERIFY(!context.colours.PickCancelled);
}

// The copy count is needed beside the text, since copying an empty string would leave the same
// empty text as not copying at all.
void TestNetscape::copyButtons_data()
{
    QTest::addColumn<QPoint>("click"); // a right click on a cell first, or none
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("copies");
    QTest::newRow("empty foreground") << QPoint() << "bb5ForeCopy"
                                      << "" << 0;
    QTest::newRow("empty background") << QPoint() << "bb5BackCopy"
                                      << "" << 0;
    QTest::newRow("chosen background") << QPoint(565, 125) << "bb5BackCopy"
                                       << "001100" << 1;
    QTest::newRow("foreground still empty") << QPoint(565, 125) << "bb5ForeCopy"
                                            << "" << 0;
}

void TestNetscape::copyButtons()
{
    QFETCH(QPoint, click);
    QFETCH(QString, button);
    QFETCH(QString, copied);
    QFETCH(int, copies);
    shell::AppContext context;
    Tfo5Netscape window(context);
    QVERIFY(testing::showActivePainted(window));
    // QPoint() is (0, 0) and counts as null, so a row cannot ask for a click at that very point.
    if (!click.isNull())
        QTest::mouseClick(window.client(), Qt::RightButton, {}, click);
    QTest::mouseClick(window.findChild<QToolButton *>(button), Qt::LeftButton);
    QCOMPARE(platform_->clipboard.textCopies, copies);
    QCOMPARE(platform_->clipboard.copiedText, copied);
}

// The class with Q_OBJECT is defined in a .cpp file, so the generated moc file has to be included
// after it for the slots to link.
QTEST_MAIN(TestNetscape)
#include "tst_netscape.moc"
