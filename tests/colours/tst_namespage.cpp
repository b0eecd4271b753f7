/*
 * Drives a window for choosing a foreground and a background among 140 HTML colour names, by patch
 * or by list, and reads the results from its controls, its painted pixels and the shared colours
 * in the context. A choice updates the name and hex fields, the list row, the marker round the
 * patch and the shared colour at once, but is saved only when the window is left by OK or its
 * close box. Painted pixels can be read only after the window has been shown and painted, so those
 * tests begin with showActivePainted. The scripted platform records messages and clipboard copies
 * in place of the real ones.
 */
#include "colours/Namespage.h"
#include "colours/htmlnames.h"
#include "colours/patchgrid.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

using colours::Tfo3Names;
using testing::control;

namespace {

const QString WindowColour = QStringLiteral("A8CCF0");

// A pixel on the left side of the choice marker round a grid position.
QString markerAt(Tfo3Names &window, int position)
{
    // The marker is drawn outside the patch, so three pixels left of the corner hits its outer
    // line. For position 1, with its corner at (315, 15), this reads (312, 25). Without a marker
    // the same pixel has the window's colour.
    const QPoint corner = colours::patchCorner(position);
    return testing::pixelHex(window, corner.x() - 3, corner.y() + 10);
}

// A point inside the patch of a grid position.
QPoint inPatch(int position)
{
    // Five pixels in from the corner clears the one-pixel black border. Position 10, with its
    // corner at (585, 15), gives (590, 20).
    return colours::patchCorner(position) + QPoint(5, 5);
}

} // namespace

class TestNamesPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowAndControls();
    void currentCaptionsOnOneLine();
    void freshStart();
    void paintedPixels_data();
    void paintedPixels();
    void patchClicks_data();
    void patchClicks();
    void listChoices_data();
    void listChoices();
    void sameNameForBothSides_data();
    void sameNameForBothSides();
    void locks_data();
    void locks();
    void sample();
    void activationClearsSampleAndCancel();
    void leaving_data();
    void leaving();
    void copyButtons_data();
    void copyButtons();

private:
    // Made afresh before each data row and dropped after it, so the message list and the copy
    // count start empty. The windows are locals of the test functions and are gone before cleanup
    // resets it.
    std::unique_ptr<testing::ScriptedPlatform> platform_;
};

void TestNamesPage::init()
{
    platform_ = std::make_unique<testing::ScriptedPlatform>();
}

void TestNamesPage::cleanup()
{
    platform_.reset();
}

// The captions of the "Current" panel each stand on one line above their
// colour, in the window's font.
void TestNamesPage::currentCaptionsOnOneLine()
{
    shell::AppContext context;
    Tfo3Names window(context);
    QStringList captions;
    // Measures with each label's own font, so the check holds whatever font the platform supplies.
    // findChildren also searches nested children, and the final comparison fixes both the number
    // of captions and their order.
    for (const QLabel *label : control<QFrame>(window, "pa3Current")->findChildren<QLabel *>()) {
        captions << label->text();
        const QFontMetrics metrics(label->font(), label);
        QVERIFY2(!label->wordWrap(), qPrintable(label->text()));
        QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->contentsRect().width(),
                 qPrintable(label->text()));
        QVERIFY(metrics.height() <= label->height());
    }
    QCOMPARE(captions, (QStringList{"Current foreground", "Current background"}));
}

// The window is built but not shown here, so this pins down what the constructor alone sets up,
// including that it leaves the window hidden.
void TestNamesPage::windowAndControls()
{
    shell::AppContext context;
    Tfo3Names window(context);
    auto *li3names = control<QListWidget>(window, "li3names");
    auto *li3Back = control<QListWidget>(window, "li3Back");
    auto *ed3ForeHex = control<QLineEdit>(window, "ed3ForeHex");
    auto *ed3BackName = control<QLineEdit>(window, "ed3BackName");
    QCOMPARE(window.windowTitle(), QStringLiteral("HTML colour names"));
    QCOMPARE(window.size(), QSize(616, 425));
    QCOMPARE(window.pos(), QPoint(5, 0));
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!window.isVisible());
    for (QListWidget *list : {li3names, li3Back}) {
        QCOMPARE(list->count(), 140);
        // List rows count from 0 and follow the names, whereas patch positions count from 1 in an
        // order of their own: black is row 7 but position 1, white is row 136 but position 128.
        QCOMPARE(list->item(7)->text(), QStringLiteral("black"));
        QCOMPARE(list->item(136)->text(), QStringLiteral("white"));
        QCOMPARE(list->visualItemRect(list->item(0)).height(), 13);
    }
    QCOMPARE(li3names->geometry(), QRect(20, 7, 121, 70));
    QCOMPARE(li3Back->geometry(), QRect(20, 102, 121, 70));
    QVERIFY(ed3ForeHex->isReadOnly() && control<QLineEdit>(window, "ed3ForeName")->isReadOnly());
    QVERIFY(control<QLineEdit>(window, "ed3BackHex")->isReadOnly() && !ed3BackName->isReadOnly());
    // The background name can be edited, unlike the other three fields, but takes focus only by a
    // click, so tabbing through the window passes it by.
    QCOMPARE(ed3BackName->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(control<QToolButton>(window, "bb3BackHexCopy")->toolTip(),
             QStringLiteral("Copy background hex. value to clipboard"));
    QCOMPARE(control<QPushButton>(window, "bu3Cancel")->toolTip(),
             QStringLiteral("Ignore selections"));
    QCOMPARE(window.findChild<QLineEdit *>(QStringLiteral("ed3ForeHex")), ed3ForeHex);
    QVERIFY(control<QLabel>(window, "la3information")
                ->text()
                .contains(QStringLiteral("Navigator and  MS Internet Explorer")));
}

void TestNamesPage::freshStart()
{
    shell::AppContext context;
    Tfo3Names window(context);
    auto *li3names = control<QListWidget>(window, "li3names");
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(control<QLineEdit>(window, "ed3ForeName")->text(), QStringLiteral("black"));
    QCOMPARE(control<QLineEdit>(window, "ed3ForeHex")->text(), QStringLiteral("000000"));
    QCOMPARE(control<QLineEdit>(window, "ed3BackName")->text(), QStringLiteral("white"));
    QCOMPARE(control<QLineEdit>(window, "ed3BackHex")->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(li3names->currentRow(), 7);
    QCOMPARE(control<QListWidget>(window, "li3Back")->currentRow(), 136);
    // Keyboard focus starts in the foreground list, so arrow keys work on it straight away.
    QCOMPARE(window.focusWidget(), li3names);
    QCOMPARE(markerAt(window, 1), QStringLiteral("FFFFFF"));
    QCOMPARE(markerAt(window, 128), QStringLiteral("000000"));
    // The "Current" fields show the shared colours, not the window's own choice. That is why they
    // differ from black and white until something is chosen.
    QCOMPARE(control<QLineEdit>(window, "ed3ForeColour")->text(), QStringLiteral("EE88EE"));
    QCOMPARE(control<QLineEdit>(window, "ed3BackColour")->text(), QStringLiteral("FFEBD7"));
    QCOMPARE(control<QFrame>(window, "pa3ForeColour")->palette().color(QPalette::Window),
             QColor(0xEE, 0x88, 0xEE));
    QCOMPARE(control<QFrame>(window, "pa3BackColour")->palette().color(QPalette::Window),
             QColor(0xFF, 0xEB, 0xD7));
    // No sample yet: neither part is drawn.
    QCOMPARE(testing::pixelHex(window, 60, 207), WindowColour);
    QCOMPARE(testing::pixelHex(window, 130, 247), WindowColour);
}

void TestNamesPage::paintedPixels_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<QString>("hex");
    // Position 10 (dodgerblue) has its corner at (585, 15); position 1
    // (black) at (315, 15), position 128 (white) at (525, 363).
    QTest::newRow("patch fill") << 595 << 25 << "1E90FF";
    // A patch is 20 pixels wide with its border: 585 to 604 for position 10. Both ends must be
    // black, and 605 is already window background.
    QTest::newRow("patch border, left") << 585 << 25 << "000000";
    QTest::newRow("patch border, right") << 604 << 25 << "000000";
    QTest::newRow("patch border, bottom") << 595 << 34 << "000000";
    QTest::newRow("past the right border") << 605 << 25 << WindowColour;
    // The frame runs four pixels outside the patch: 315 - 4 = 311 on the left and 334 + 4 = 338 on
    // the right.
    QTest::newRow("red frame, left of black") << 311 << 25 << "FF0000";
    QTest::newRow("red frame, right of black") << 338 << 25 << "FF0000";
    QTest::newRow("red frame, above white") << 530 << 359 << "FF0000";
    QTest::newRow("red frame, below white") << 530 << 386 << "FF0000";
    // Position 2 has its corner at 345, so 341 is where a frame round it would have its left line.
    QTest::newRow("no frame round midnightblue") << 341 << 25 << WindowColour;
    QTest::newRow("white marker, outer line") << 312 << 25 << "FFFFFF";
    QTest::newRow("white marker, inner line") << 313 << 25 << "FFFFFF";
    QTest::newRow("between marker and patch") << 314 << 25 << WindowColour;
    // White's patch spans 525 to 544 across, so the marker's right outer line is at 544 + 3 = 547.
    // Its top line is at 363 - 3 = 360, one pixel inside the red frame at 359.
    QTest::newRow("black marker, right side") << 547 << 370 << "000000";
    QTest::newRow("black marker, top") << 530 << 360 << "000000";
}

void TestNamesPage::paintedPixels()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(QString, hex);
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(testing::pixelHex(window, x, y), hex);
}

void TestNamesPage::patchClicks_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("foreName");
    QTest::addColumn<QString>("backName");
    QTest::addColumn<int>("foreRow");
    QTest::addColumn<int>("backRow");
    QTest::addColumn<QString>("sharedFore");
    QTest::addColumn<QString>("sharedBack");
    // Black is already the window's choice, yet the click still counts: the shared foreground
    // changes from EE88EE to 000000.
    QTest::newRow("black, first patch") << QPoint(320, 20) << Qt::LeftButton << "black"
                                        << "white" << 7 << 136 << "000000"
                                        << "FFEBD7";
    QTest::newRow("dodgerblue, end of the first row")
        << QPoint(600, 20) << Qt::LeftButton << "dodgerblue"
        << "white" << 41 << 136 << "1E90FF"
        << "FFEBD7";
    // The first patch ends at 334 and the second begins at 345, so 340 hits neither. A miss
    // changes neither the choices nor the shared colours.
    QTest::newRow("gap after the first patch") << QPoint(340, 20) << Qt::LeftButton << "black"
                                               << "white" << 7 << 136 << "EE88EE"
                                               << "FFEBD7";
    // Fourteen rows of ten patches, 29 pixels apart from y = 15, put the last row at 392 to 411. A
    // click at 422 must not be taken for a fifteenth row.
    QTest::newRow("below the last row") << QPoint(316, 422) << Qt::LeftButton << "black"
                                        << "white" << 7 << 136 << "EE88EE"
                                        << "FFEBD7";
    QTest::newRow("cyan, background") << inPatch(21) << Qt::RightButton << "black"
                                      << "cyan" << 7 << 20 << "EE88EE"
                                      << "00FFFF";
    // Aqua and cyan are both 00FFFF but have their own patches and list rows, 2 and 20. The name
    // must therefore come from the patch clicked; a search by hex value could not tell the two
    // rows apart.
    QTest::newRow("aqua, background") << inPatch(20) << Qt::RightButton << "black"
                                      << "aqua" << 7 << 2 << "EE88EE"
                                      << "00FFFF";
    // Only the left button means foreground here; the middle one behaves like the right one.
    QTest::newRow("middle button chooses the background")
        << inPatch(3) << Qt::MiddleButton << "black"
        << "navy" << 7 << 95 << "EE88EE"
        << "000080";
}

void TestNamesPage::patchClicks()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, foreName);
    QFETCH(QString, backName);
    QFETCH(int, foreRow);
    QFETCH(int, backRow);
    QFETCH(QString, sharedFore);
    QFETCH(QString, sharedBack);
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), button, {}, at);
    QCOMPARE(control<QLineEdit>(window, "ed3ForeName")->text(), foreName);
    QCOMPARE(control<QLineEdit>(window, "ed3BackName")->text(), backName);
    // The table of names is indexed by the same zero-based row as the lists, so one row number
    // serves the hex field, the list and the marker.
    QCOMPARE(control<QLineEdit>(window, "ed3ForeHex")->text(),
             QString::fromLatin1(colours::HtmlColourNames[foreRow].hex));
    QCOMPARE(control<QLineEdit>(window, "ed3BackHex")->text(),
             QString::fromLatin1(colours::HtmlColourNames[backRow].hex));
    QCOMPARE(control<QListWidget>(window, "li3names")->currentRow(), foreRow);
    QCOMPARE(control<QListWidget>(window, "li3Back")->currentRow(), backRow);
    QCOMPARE(context.colours.ForeColourHex(), sharedFore);
    QCOMPARE(context.colours.BackColourHex(), sharedBack);
    // The shared colours can be read as hex text and as components. Both forms are checked,
    // because a choice that updated only one would leave readers with different colours.
    const shell::Rgb fore = shell::HexToRGB(sharedFore);
    QCOMPARE(context.colours.Fore().red, fore.red);
    QCOMPARE(context.colours.Fore().blue, fore.blue);
    QCOMPARE(context.colours.Back().green, shell::HexToRGB(sharedBack).green);
    QCOMPARE(context.colours.SavedForeHex(), QStringLiteral("EE88EE")); // nothing committed
    // The markers follow the choices.
    QCOMPARE(markerAt(window, colours::patchOfEntry(foreRow + 1)), QStringLiteral("FFFFFF"));
    // patchOfEntry counts entries from 1, hence the + 1: row 7 is entry 8 and gives position 1 for
    // black.
    QCOMPARE(markerAt(window, colours::patchOfEntry(backRow + 1)), QStringLiteral("000000"));
}

void TestNamesPage::listChoices_data()
{
    QTest::addColumn<bool>("fore");
    QTest::addColumn<int>("key"); // 0: a mouse click on the row
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<int>("position");
    QTest::newRow("darkgray, clicked in the background list")
        << false << 0 << 24 << "A9A9A9" << 135;
    // The key moves one row from the starting choice, so Down goes from black at 7 to 8, and Up in
    // the other list goes from white at 136 to 135.
    QTest::newRow("blanchedalmond, Down in the foreground list")
        << true << int(Qt::Key_Down) << 8 << "FFEBCD" << 110;
    QTest::newRow("silver, clicked in the foreground list") << true << 0 << 122 << "C0C0C0" << 134;
    QTest::newRow("wheat, Up in the background list")
        << false << int(Qt::Key_Up) << 135 << "F5DEB3" << 115;
}

void TestNamesPage::listChoices()
{
    QFETCH(bool, fore);
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(QString, hex);
    QFETCH(int, position);
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QListWidget *list = control<QListWidget>(window, fore ? "li3names" : "li3Back");
    if (key != 0) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key(key));
    } else {
        // Scrolling has to come first: visualItemRect gives viewport coordinates, and the list, 70
        // pixels high with rows of 13, shows about five rows at a time. Row 122 or 24 could
        // otherwise lie outside the area that can be clicked.
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    QCOMPARE(list->currentRow(), row);
    QCOMPARE(control<QLineEdit>(window, fore ? "ed3ForeHex" : "ed3BackHex")->text(), hex);
    QCOMPARE(control<QLineEdit>(window, fore ? "ed3ForeName" : "ed3BackName")->text(),
             list->item(row)->text());
    QCOMPARE(fore ? context.colours.ForeColourHex() : context.colours.BackColourHex(), hex);
    QCOMPARE(fore ? context.colours.Fore().green : context.colours.Back().green,
             shell::HexToRGB(hex).green);
    // A choice from a list also refreshes the "Current" panel at once, without waiting for OK.
    QCOMPARE(control<QLineEdit>(window, fore ? "ed3ForeColour" : "ed3BackColour")->text(), hex);
    // The side's marker moved; the other one stayed.
    QCOMPARE(markerAt(window, position),
             fore ? QStringLiteral("FFFFFF") : QStringLiteral("000000"));
    // The old marker must be painted over, so its place at black or white shows the window's
    // colour again.
    QCOMPARE(markerAt(window, fore ? 1 : 128), WindowColour);
    QCOMPARE(markerAt(window, fore ? 128 : 1),
             fore ? QStringLiteral("000000") : QStringLiteral("FFFFFF"));
}

void TestNamesPage::sameNameForBothSides_data()
{
    QTest::addColumn<Qt::MouseButton>("first");
    QTest::addColumn<Qt::MouseButton>("second");
    QTest::newRow("foreground first") << Qt::LeftButton << Qt::RightButton;
    QTest::newRow("background first") << Qt::RightButton << Qt::LeftButton;
}

void TestNamesPage::sameNameForBothSides()
{
    QFETCH(Qt::MouseButton, first);
    QFETCH(Qt::MouseButton, second);
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), first, {}, inPatch(3));
    QTest::mouseClick(window.client(), second, {}, inPatch(3));
    // Both markers want the same pixels, and the black background marker wins in either order of
    // clicking. The starting markers at 1 and 128 must both be gone.
    QCOMPARE(markerAt(window, 3), QStringLiteral("000000"));
    QCOMPARE(markerAt(window, 1), WindowColour);
    QCOMPARE(markerAt(window, 128), WindowColour);
    // A full repaint gives the same picture.
    const int before = window.formPaintCount();
    // Clicking may paint only parts of the window, while Invalidate asks for a new painting.
    // Waiting for the paint count to rise makes sure that the pixels read below come from it, so
    // incremental and full painting are shown to agree.
    window.Invalidate();
    QTRY_VERIFY(window.formPaintCount() > before);
    QCOMPARE(markerAt(window, 3), QStringLiteral("000000"));
    QCOMPARE(markerAt(window, 1), WindowColour);
}

void TestNamesPage::locks_data()
{
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<Qt::MouseButton>("refused");
    QTest::addColumn<QString>("message");
    // A lock closes one side, so the message tells the person which side is being chosen and which
    // button to use for it.
    QTest::newRow("foreground locked")
        << true << Qt::LeftButton << "Selecting background - use right button";
    QTest::newRow("background locked")
        << false << Qt::RightButton << "Selecting foreground - use left button";
}

void TestNamesPage::locks()
{
    QFETCH(bool, foreLocked);
    QFETCH(Qt::MouseButton, refused);
    QFETCH(QString, message);
    shell::AppContext context;
    (foreLocked ? context.colours.ForeLocked : context.colours.BackLocked) = true;
    Tfo3Names window(context);
    auto *li3names = control<QListWidget>(window, "li3names");
    auto *li3Back = control<QListWidget>(window, "li3Back");
    QVERIFY(testing::showActivePainted(window));
    // A locked side is disabled as a whole: its list, fields and copy buttons. The information
    // label follows the foreground side.
    QCOMPARE(li3names->isEnabled(), !foreLocked);
    QCOMPARE(control<QLineEdit>(window, "ed3ForeHex")->isEnabled(), !foreLocked);
    QCOMPARE(control<QToolButton>(window, "bb3ForeNameCopy")->isEnabled(), !foreLocked);
    QCOMPARE(control<QLabel>(window, "la3information")->isEnabled(), !foreLocked);
    QCOMPARE(li3Back->isEnabled(), foreLocked);
    QCOMPARE(control<QLineEdit>(window, "ed3BackName")->isEnabled(), foreLocked);
    // Focus moves to the list that can still be used; a disabled list could not take it.
    QCOMPARE(window.focusWidget(), foreLocked ? li3Back : li3names);

    QTest::mouseClick(window.client(), refused, {}, inPatch(10));
    // The refused click gives one message and changes nothing: neither shared colour moves,
    // position 10 gets no marker, and black keeps its white marker even where the foreground is
    // the locked side.
    QCOMPARE(platform_->dialogs.messages.size(), 1);
    QCOMPARE(platform_->dialogs.messages.first().text, message);
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("FFEBD7"));
    QCOMPARE(markerAt(window, 10), WindowColour);
    QCOMPARE(markerAt(window, 1), QStringLiteral("FFFFFF"));

    // The other button still chooses its side.
    const Qt::MouseButton allowed = foreLocked ? Qt::RightButton : Qt::LeftButton;
    QTest::mouseClick(window.client(), allowed, {}, inPatch(10));
    QCOMPARE(foreLocked ? context.colours.BackColourHex() : context.colours.ForeColourHex(),
             QStringLiteral("1E90FF"));
    // Still the one message from the refused click, so the permitted click added none.
    QCOMPARE(platform_->dialogs.messages.size(), 1);
}

void TestNamesPage::sample()
{
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, inPatch(10)); // dodgerblue
    // With only a foreground chosen, just the inner part of the sample is drawn. The outer part at
    // (60, 207) stays window-coloured until a background is chosen as well.
    QCOMPARE(testing::pixelHex(window, 130, 247), QStringLiteral("1E90FF"));
    QCOMPARE(testing::pixelHex(window, 70, 217), QStringLiteral("1E90FF"));
    QCOMPARE(testing::pixelHex(window, 60, 207), WindowColour);
    QCOMPARE(testing::pixelHex(window, 50, 250), WindowColour);

    QTest::mouseClick(window.client(), Qt::RightButton, {}, inPatch(21)); // cyan
    QCOMPARE(testing::pixelHex(window, 60, 207), QStringLiteral("00FFFF"));
    QCOMPARE(testing::pixelHex(window, 49, 250), QStringLiteral("FFFFFF"));  // its white border
    QCOMPARE(testing::pixelHex(window, 209, 250), QStringLiteral("FFFFFF")); // a 2-pixel pen's odd
    QCOMPARE(testing::pixelHex(window, 210, 250), WindowColour); // pixel goes up and left
    // The inner part keeps the foreground colour after the larger background part has appeared, so
    // it has to be painted on top, whichever was chosen last.
    QCOMPARE(testing::pixelHex(window, 130, 247), QStringLiteral("1E90FF"));
    QCOMPARE(testing::pixelHex(window, 190, 247),
             QStringLiteral("00FFFF")); // the inner part ends at 189
}

void TestNamesPage::activationClearsSampleAndCancel()
{
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, inPatch(10));
    QTest::mouseClick(window.client(), Qt::RightButton, {}, inPatch(21));
    // Set by hand to imitate an earlier cancelled pick. Activation must clear it, or the next pick
    // would still look cancelled.
    context.colours.PickCancelled = true;
    testing::sendActivation(window);
    QVERIFY(!context.colours.PickCancelled);
    // The flags and the pixels are checked separately: clearing the flags without a repaint would
    // leave the old sample on the screen. The pixel at 49 covers the white border too.
    QVERIFY(!window.ForeSampleShown && !window.BackSampleShown);
    QCOMPARE(testing::pixelHex(window, 130, 247), WindowColour);
    QCOMPARE(testing::pixelHex(window, 60, 207), WindowColour);
    QCOMPARE(testing::pixelHex(window, 49, 250), WindowColour);
    // The choices themselves stay.
    QCOMPARE(control<QLineEdit>(window, "ed3ForeName")->text(), QStringLiteral("dodgerblue"));
    QCOMPARE(markerAt(window, 10), QStringLiteral("FFFFFF"));
}

void TestNamesPage::leaving_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<bool>("backLocked");
    // OK saves the choice and releases the lock. Cancel puts back the saved EE88EE, sets
    // PickCancelled and leaves the lock on. The close box counts as OK.
    QTest::newRow("OK") << "OK"
                        << "1E90FF" << false << false;
    QTest::newRow("Cancel") << "Cancel"
                            << "EE88EE" << true << true;
    QTest::newRow("close box") << "close"
                               << "1E90FF" << false << false;
}

void TestNamesPage::leaving()
{
    QFETCH(QString, how);
    QFETCH(QString, fore);
    QFETCH(bool, cancelled);
    QFETCH(bool, backLocked);
    shell::AppContext context;
    // With the background locked, the left click below is the permitted one, and the lock's state
    // afterwards shows which way of leaving released it.
    context.colours.BackLocked = true; // a tool asked for a foreground
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    QTest::mouseClick(window.client(), Qt::LeftButton, {}, inPatch(10));
    if (how == QLatin1String("OK"))
        QTest::mouseClick(control<QPushButton>(window, "bu3OK"), Qt::LeftButton);
    else if (how == QLatin1String("Cancel"))
        QTest::mouseClick(control<QPushButton>(window, "bu3Cancel"), Qt::LeftButton);
    else
        window.close();
    QVERIFY(!window.isVisible());
    // The click had already set the shared foreground to 1E90FF, so for Cancel this proves that
    // the colour was put back. The component form and the saved colour must agree with it.
    QCOMPARE(context.colours.ForeColourHex(), fore);
    QCOMPARE(context.colours.Fore().red, shell::HexToRGB(fore).red);
    QCOMPARE(context.colours.SavedForeHex(), fore);
    QCOMPARE(context.colours.PickCancelled, cancelled);
    QCOMPARE(context.colours.BackLocked, backLocked);
    // The window reopens on its own last choice, with the shared colours in "Current".
    QVERIFY(testing::showActivePainted(window));
    // Even after Cancel the window remembers dodgerblue as its own choice, while "Current" shows
    // the restored EE88EE. The two are kept apart on purpose of the check: one reads the window,
    // the other the context.
    QCOMPARE(control<QLineEdit>(window, "ed3ForeName")->text(), QStringLiteral("dodgerblue"));
    QCOMPARE(control<QLineEdit>(window, "ed3ForeColour")->text(), fore);
    // The offscreen platform does not activate a window shown again; a desktop does.
    testing::sendActivation(window);
    QVERIFY(!context.colours.PickCancelled);
}

void TestNamesPage::copyButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("emptyBackName");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<int>("copies");
    QTest::newRow("foreground name") << "bb3ForeNameCopy" << false << "black" << 1;
    QTest::newRow("foreground hex") << "bb3ForeHexCopy" << false << "000000" << 1;
    QTest::newRow("background name") << "bb3BackNameCopy" << false << "white" << 1;
    QTest::newRow("background hex") << "bb3BackHexCopy" << false << "FFFFFF" << 1;
    // An empty field must not reach the clipboard, where it would replace what the person had
    // copied before. The count of 0 shows that no copy was made, which the empty text alone could
    // not.
    QTest::newRow("emptied background name") << "bb3BackNameCopy" << true << "" << 0;
}

void TestNamesPage::copyButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, emptyBackName);
    QFETCH(QString, copied);
    QFETCH(int, copies);
    shell::AppContext context;
    Tfo3Names window(context);
    QVERIFY(testing::showActivePainted(window));
    // clear() works regardless of focus, and this is the one field of the four that a person could
    // empty, since the others are read-only.
    if (emptyBackName)
        control<QLineEdit>(window, "ed3BackName")->clear();
    QTest::mouseClick(window.findChild<QToolButton *>(button), Qt::LeftButton);
    // Exactly one copy per click; a second one would pass the text comparison unnoticed.
    QCOMPARE(platform_->clipboard.textCopies, copies);
    QCOMPARE(platform_->clipboard.copiedText, copied);
}

// The tests open widgets, so this main creates a QApplication first. The moc include below is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestNamesPage)
#include "tst_namespage.moc"
