/*
 * Tests the screen colour picker against a made-up desktop, so that a picked colour can be worked
 * out from its position alone. init installs a ScriptedScreen and cleanup puts the former screen
 * back; tests that need messages or the clipboard also create a ScriptedPlatform. A pick is a
 * press on the picker's surface, a move that sets the scripted pointer, and a release, after which
 * the picker shows the colour but keeps it to itself. OK or the close box hands it to the shell
 * context and brings back the caller's windows, while Cancel drops it.
 */
#include "colours/Picker.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using colours::Tfo6Picker;
using testing::control;
using testing::ScriptedPlatform;

namespace {

// A desktop of 300 x 200 device pixels whose top-left corner is at
// (-150, -60), every pixel a different colour.
const QRect DesktopPlace(-150, -60, 300, 200);

// The desktop is 300 wide, more than a byte can count, so the low eight bits of x go to red and
// the ninth to the lowest bit of blue; y stays below 200 and fits green. Device point (149, 139)
// is image point (299, 199) and gives red 299 - 256 = 43, green 199 and blue 0x41, so 2BC741.
QRgb desktopColour(QPoint device)
{
    const QPoint p = device - DesktopPlace.topLeft();
    return qRgb(p.x() & 0xFF, p.y(), 0x40 | (p.x() >> 8));
}

// Uses the shell's own conversion, so expected values have the same text form as the fields and
// the context.
QString desktopHex(QPoint device)
{
    const QRgb c = desktopColour(device);
    return shell::RGBToHex({qRed(c), qGreen(c), qBlue(c)});
}

// Serves pixels from a prepared image and the pointer position from a plain variable, and notes
// which rectangles were asked for.
class ScriptedScreen final : public platform::Screen {
public:
    ScriptedScreen() : desktop_(DesktopPlace.size(), QImage::Format_RGB32)
    {
        // The image counts from (0, 0) while desktopColour takes device positions, hence the added
        // corner.
        for (int y = 0; y < desktop_.height(); ++y)
            for (int x = 0; x < desktop_.width(); ++x)
                desktop_.setPixel(x, y, desktopColour(DesktopPlace.topLeft() + QPoint(x, y)));
    }

    // Mutable because grabDevicePixels is const; the tests read it to see where and how often the
    // picker looked at the screen.
    mutable QList<QRect> grabs;

    QRect deviceGeometry() const override { return DesktopPlace; }
    QImage grabDevicePixels(const QRect &deviceRect) const override
    {
        grabs << deviceRect;
        // Turns device coordinates back into image coordinates: a corner at (-5, -5) becomes (145,
        // 55).
        return desktop_.copy(deviceRect.translated(-DesktopPlace.topLeft()));
    }
    QPoint pointer;
    QPoint cursorDevicePosition() const override { return pointer; }

private:
    QImage desktop_;
};

// The pointer moves to a device position while the button is held.
void moveTo(Tfo6Picker &picker, ScriptedScreen &screen, QPoint device)
{
    // Must come before the event, because sendEvent delivers the move before it returns and the
    // picker asks for the pointer while handling it.
    screen.pointer = device;
    // The positions in the event do not match the scripted pointer, so a picker that used them
    // would fail the colour checks. The left button is reported as held even during a right-button
    // drag.
    QMouseEvent e(QEvent::MouseMove, QPointF(300, 300), QPointF(900, 900), Qt::NoButton,
                  Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.client(), &e);
}

// (30, 30) lies inside the magnifier, the top left square that the picker's instructions speak of.
void press(Tfo6Picker &picker, Qt::MouseButton button)
{
    QTest::mousePress(picker.client(), button, {}, QPoint(30, 30));
}

void release(Tfo6Picker &picker, Qt::MouseButton button)
{
    QTest::mouseRelease(picker.client(), button, {}, QPoint(30, 30));
}

// Makes exactly one move, which is why dragPicks can expect exactly one grab.
void drag(Tfo6Picker &picker, ScriptedScreen &screen, Qt::MouseButton button, QPoint to)
{
    press(picker, button);
    moveTo(picker, screen, to);
    release(picker, button);
}

// Records the order in which windows are shown.
class ShowRecorder : public QObject {
public:
    QStringList shown;
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        // Windows are told apart by object name, so a watched window needs one to be recognised in
        // the list.
        if (e->type() == QEvent::Show)
            shown << watched->objectName();
        // False lets the event go on to the window, so recording does not change what is shown.
        return false;
    }
};

} // namespace

class TestPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowLayout();
    void controls_data();
    void controls();
    void painting_data();
    void painting();
    void dragPicks_data();
    void dragPicks();
    void pressWithoutMove_data();
    void pressWithoutMove();
    void handsBackOnlyPickedSides_data();
    void handsBackOnlyPickedSides();
    void returnsToCaller_data();
    void returnsToCaller();
    void locks_data();
    void locks();
    void copyButtons_data();
    void copyButtons();
    void pressOnALabelStartsNoPick_data();
    void pressOnALabelStartsNoPick();

private:
    // Borrowed: ownership passes to the platform when init installs the screen.
    ScriptedScreen *screen_ = nullptr;
    // The screen that was in place before init, kept so that cleanup can give it back.
    std::unique_ptr<platform::Screen> realScreen_;
};

void TestPicker::init()
{
    auto scripted = std::make_unique<ScriptedScreen>();
    // Taken before the move, because the unique_ptr is empty afterwards.
    screen_ = scripted.get();
    realScreen_ = platform::installScreen(std::move(scripted));
}

void TestPicker::cleanup()
{
    // The scripted screen comes back as the return value and is destroyed with it, so screen_
    // would dangle if it were not cleared next.
    platform::installScreen(std::move(realScreen_));
    screen_ = nullptr;
}

// Reads the layout from the window as built; the last check makes sure that building it does not
// show it.
void TestPicker::windowLayout()
{
    shell::AppContext context;
    Tfo6Picker picker(context);
    auto *ed6Hexval = control<QLineEdit>(picker, "ed6Hexval");
    auto *ed6back = control<QLineEdit>(picker, "ed6back");
    auto *bb6ForeCopy = control<QToolButton>(picker, "bb6ForeCopy");
    QCOMPARE(picker.windowTitle(), QStringLiteral("Screen colour picker"));
    QCOMPARE(picker.pos(), QPoint(200, 108));
    QCOMPARE(picker.client()->size(), QSize(210, 146)); // 218 x 173 outside
    QVERIFY(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(picker.windowColour(), platform::FormColour);
    QCOMPARE(ed6Hexval->pos(), QPoint(75, 14));
    QCOMPARE(ed6back->pos(), QPoint(144, 14));
    QVERIFY(ed6Hexval->isReadOnly());
    QVERIFY(ed6back->isReadOnly());
    QCOMPARE(control<QPushButton>(picker, "bu6OK")->size(), QSize(33, 23));
    // The copy buttons sit right of the swatches, which end at x = 103 and 172.
    QVERIFY(bb6ForeCopy->x() > 103 && bb6ForeCopy->x() < 144);
    QVERIFY(control<QToolButton>(picker, "bb6BackCopy")->x() > 172);
    QVERIFY(!picker.isVisible());
}

void TestPicker::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::newRow("la6Fore") << "la6Fore"
                             << "Foreground"
                             << "";
    QTest::newRow("la6Back") << "la6Back"
                             << "Background"
                             << "";
    QTest::newRow("la6Info") << "la6Info"
                             << "Left click in top left square for foreground, right click "
                                "background - move cursor to wanted pixel and release"
                             << "";
    QTest::newRow("bu6OK") << "bu6OK"
                           << "OK"
                           << "Accept colours";
    QTest::newRow("bu6Cancel") << "bu6Cancel"
                               << "Cancel"
                               << "Ignore selections";
    QTest::newRow("bb6ForeCopy") << "bb6ForeCopy"
                                 << ""
                                 << "Copy foreground value to clipboard";
    QTest::newRow("bb6BackCopy") << "bb6BackCopy"
                                 << ""
                                 << "Copy background value to clipboard";
}

void TestPicker::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    shell::AppContext context;
    Tfo6Picker picker(context);
    // This local pointer hides testing::control inside the function. Finding the widget as a plain
    // QWidget and reading its text as a property lets one body serve labels, push buttons and tool
    // buttons.
    const QWidget *control = picker.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(control->toolTip(), hint);
}

// The points sit on the drawn edges and just inside or outside them. The magnifier's interior runs
// from 9 to 63 across, 55 pixels for 11 screen pixels at five times their size, and the
// actual-size interior from 9 to 19, one pixel for each.
void TestPicker::painting_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QRgb>("colour");
    const QRgb black = qRgb(0, 0, 0);
    const QRgb window = platform::toQRgb(platform::FormColour);
    QTest::newRow("magnifier frame, top left") << QPoint(8, 10) << black;
    QTest::newRow("magnifier frame, bottom right") << QPoint(64, 66) << black;
    QTest::newRow("magnifier, first pixel") << QPoint(9, 11) << window;
    QTest::newRow("magnifier, last pixel") << QPoint(63, 65) << window;
    QTest::newRow("actual-size frame, top left") << QPoint(8, 75) << black;
    QTest::newRow("actual-size frame, bottom right") << QPoint(20, 87) << black;
    QTest::newRow("actual-size view") << QPoint(9, 76) << window;
    QTest::newRow("fore swatch outline") << QPoint(75, 39) << black;
    // Before a pick the swatches already show the context's current colours, while both views are
    // still empty.
    QTest::newRow("fore swatch inside") << QPoint(76, 40) << qRgb(0xEE, 0x88, 0xEE);
    QTest::newRow("fore swatch last inside") << QPoint(101, 62) << qRgb(0xEE, 0x88, 0xEE);
    QTest::newRow("fore swatch bottom right") << QPoint(102, 63) << black;
    QTest::newRow("past the fore swatch") << QPoint(103, 64) << window;
    QTest::newRow("back swatch inside") << QPoint(145, 40) << qRgb(0xFF, 0xEB, 0xD7);
    QTest::newRow("back swatch bottom right") << QPoint(171, 63) << black;
    // The strip covers the full width of 210 and the 20 rows from 125 to 144, with red at both
    // ends.
    QTest::newRow("hue strip, first bar") << QPoint(0, 125) << qRgb(255, 0, 0);
    QTest::newRow("hue strip, green bar") << QPoint(69, 144) << qRgb(0, 255, 0);
    QTest::newRow("hue strip, last bar") << QPoint(209, 125) << qRgb(255, 0, 0);
    QTest::newRow("above the strip") << QPoint(0, 124) << window;
    QTest::newRow("below the strip") << QPoint(0, 145) << window;
}

void TestPicker::painting()
{
    QFETCH(QPoint, at);
    QFETCH(QRgb, colour);
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActivePainted(picker));
    QCOMPARE(testing::surfacePixel(picker, at), colour);
    QCOMPARE(control<QLineEdit>(picker, "ed6Hexval")->text(), QStringLiteral("EE88EE"));
    QCOMPARE(control<QLineEdit>(picker, "ed6back")->text(), QStringLiteral("FFEBD7"));
}

// The block is 11 by 11 around the pointer, so its corner is the pointer less 5 each way, then
// held on the desktop. The corner can go from -150 to 149 - 10 = 139 across and from -60 to 139 -
// 10 = 129 down. Pointer (147, 0) would start at 142 and is held at 139, while its y is simply -5.
void TestPicker::dragPicks_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("square"); // top-left corner of the block read
    QTest::newRow("foreground") << int(Qt::LeftButton) << QPoint(0, 0) << QPoint(-5, -5);
    QTest::newRow("background") << int(Qt::RightButton) << QPoint(10, 20) << QPoint(5, 15);
    QTest::newRow("middle button picks background")
        << int(Qt::MiddleButton) << QPoint(-100, 7) << QPoint(-105, 2);
    // Near an edge the picked pixel is the centre of the shifted block and not the one under the
    // pointer: pointer (-150, -60) picks (-145, -55), which is 050540.
    QTest::newRow("top left corner of the desktop")
        << int(Qt::LeftButton) << QPoint(-150, -60) << QPoint(-150, -60);
    QTest::newRow("bottom right corner of the desktop")
        << int(Qt::LeftButton) << QPoint(149, 139) << QPoint(139, 129);
    QTest::newRow("right edge") << int(Qt::RightButton) << QPoint(147, 0) << QPoint(139, -5);
    QTest::newRow("pointer off the desktop")
        << int(Qt::LeftButton) << QPoint(500, -300) << QPoint(139, -60);
}

// Follows one drag from the grab to the field, the swatch and both views, and checks that the
// other side and the context stay as they were.
void TestPicker::dragPicks()
{
    QFETCH(int, button);
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, square);
    ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    auto *ed6Hexval = control<QLineEdit>(picker, "ed6Hexval");
    auto *ed6back = control<QLineEdit>(picker, "ed6back");
    QVERIFY(testing::showActivePainted(picker));
    const bool fore = button == Qt::LeftButton;

    drag(picker, *screen_, Qt::MouseButton(button), pointer);

    // Only the block around the pointer is read, once for the one movement.
    QCOMPARE(screen_->grabs, QList<QRect>{QRect(square, QSize(11, 11))});
    const QString picked = desktopHex(square + QPoint(5, 5));
    QCOMPARE((fore ? ed6Hexval : ed6back)->text(), picked);
    QCOMPARE((fore ? ed6back : ed6Hexval)->text(),
             fore ? QStringLiteral("FFEBD7") : QStringLiteral("EE88EE"));
    QCOMPARE(testing::surfacePixel(picker, fore ? QPoint(80, 50) : QPoint(150, 50)),
             desktopColour(square + QPoint(5, 5)));
    // Kept to the picker until OK.
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("FFEBD7"));

    // i and j walk the rows and columns of the block, which the small view must repeat pixel for
    // pixel from (9, 76).
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 11; ++j) {
            const QRgb source = desktopColour(square + QPoint(j, i));
            QCOMPARE(testing::surfacePixel(picker, QPoint(9 + j, 76 + i)), source);
            // k runs over the 25 magnifier pixels that one screen pixel fills: k % 5 is the offset
            // across and k / 5 the offset down. With j = 5, i = 5 and k = 12, x and y are both 25
            // + 2 = 27, the middle of the 55 by 55 view.
            for (int k = 0; k < 25; ++k) {
                const int x = 5 * j + k % 5, y = 5 * i + k / 5;
                // The black cross has arms from 23 to 31, nine pixels centred on 27. The middle
                // screen pixel fills 25 to 29, so the arms reach two pixels into its neighbours.
                const bool cross =
                    (x == 27 && y >= 23 && y <= 31) || (y == 27 && x >= 23 && x <= 31);
                QCOMPARE(testing::surfacePixel(picker, QPoint(9 + x, 11 + y)),
                         cross ? qRgb(0, 0, 0) : source);
            }
        }
    }
    // After the release, moving picks nothing more.
    moveTo(picker, *screen_, pointer + QPoint(1, 1));
    // The event from moveTo still reports the left button as held, so the picker has to go by its
    // own record of the release.
    QCOMPARE(screen_->grabs.size(), 1);
}

void TestPicker::pressWithoutMove_data()
{
    QTest::addColumn<bool>("pressed");
    QTest::newRow("OK without any press") << false;
    QTest::newRow("left press, no move, release") << true;
}

// A press alone is no pick: without a move no pixel is read, and OK must not replace a colour that
// was chosen elsewhere.
void TestPicker::pressWithoutMove()
{
    QFETCH(bool, pressed);
    ScriptedPlatform platform;
    shell::AppContext context;
    context.colours.SetFore(QStringLiteral("123456")); // chosen elsewhere, not committed yet
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    if (pressed) {
        press(picker, Qt::LeftButton);
        release(picker, Qt::LeftButton);
    }
    control<QPushButton>(picker, "bu6OK")->click();
    QVERIFY(screen_->grabs.isEmpty());
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("123456"));
    // OK still commits when the picker has nothing to add, so the waiting 123456 becomes the saved
    // colour.
    QCOMPARE(context.colours.SavedForeHex(), QStringLiteral("123456"));
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("FFEBD7"));
    QVERIFY(!picker.isVisible());
}

void TestPicker::handsBackOnlyPickedSides_data()
{
    QTest::addColumn<bool>("activatedAgain");
    QTest::newRow("picked since activation") << false;
    QTest::newRow("activated again after the pick") << true;
}

// OK may write only a side that was picked here since the last activation, so that a background
// set meanwhile by another picker survives.
void TestPicker::handsBackOnlyPickedSides()
{
    QFETCH(bool, activatedAgain);
    ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    drag(picker, *screen_, Qt::LeftButton, QPoint(3, 4));
    // Another picker changes the background meanwhile.
    context.colours.SetBack(QStringLiteral("00FF00"));
    // Activation starts afresh: the earlier pick is forgotten, and OK then leaves the foreground
    // at EE88EE.
    if (activatedAgain)
        testing::sendActivation(picker);
    control<QPushButton>(picker, "bu6OK")->click();
    // (3, 4) is far from the desktop's edges, so the block is not shifted and the picked pixel is
    // the pointer's own, 994040.
    const QString fore = activatedAgain ? QStringLiteral("EE88EE") : desktopHex(QPoint(3, 4));
    QCOMPARE(context.colours.ForeColourHex(), fore);
    const shell::Rgb rgb = shell::HexToRGB(fore);
    QCOMPARE(context.colours.Fore().red, rgb.red);
    QCOMPARE(context.colours.Fore().blue, rgb.blue);
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("00FF00"));
    QCOMPARE(context.colours.SavedForeHex(), fore);
    QCOMPARE(context.colours.SavedBackHex(), QStringLiteral("00FF00"));
}

// The main window is expected first and then the caller's windows in the order they were
// registered, whichever way the picker is left.
void TestPicker::returnsToCaller_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("main window, OK") << 1 << "ok" << QStringList{"main"};
    QTest::newRow("main window, cancel") << 1 << "cancel" << QStringList{"main"};
    QTest::newRow("coloured font, OK") << 4 << "ok" << QStringList{"main", "font"};
    QTest::newRow("coloured font, close box") << 4 << "close" << QStringList{"main", "font"};
    QTest::newRow("banner text, OK") << 6 << "ok" << QStringList{"main", "banner", "text"};
    QTest::newRow("banner text, cancel") << 6 << "cancel" << QStringList{"main", "banner", "text"};
    QTest::newRow("banner text, close box")
        << 6 << "close" << QStringList{"main", "banner", "text"};
}

void TestPicker::returnsToCaller()
{
    QFETCH(int, code);
    QFETCH(QString, ending);
    QFETCH(QStringList, shown);
    ScriptedPlatform platform;
    shell::AppContext context;
    // The local variable called platform does not get in the way here, because a name before :: is
    // looked up only among namespaces, types and templates.
    platform::ToolWindow main{platform::WindowLayout{}};
    main.setObjectName(QStringLiteral("main"));
    testing::StandInWindows tools;
    platform::ToolWindow *font = tools.add("font");
    platform::ToolWindow *banner = tools.add("banner");
    platform::ToolWindow *text = tools.add("text");
    platform::ToolWindow *icons = tools.add("icons");
    context.services.setMainWindow(&main);
    context.requests.setCallerWindows(shell::Caller::ColourFont, {font});
    context.requests.setCallerWindows(shell::Caller::BannerText, {banner, text});
    context.requests.setCallerWindows(shell::Caller::Icons, {icons});
    ShowRecorder recorder;
    // The icons window is watched as well, although no row uses its caller, so showing it by
    // mistake would add a name to the list.
    for (QWidget *window : QList<QWidget *>{&main, font, banner, text, icons})
        window->installEventFilter(&recorder);

    // The caller wants a foreground, has hidden its windows and opened the picker.
    context.colours.BackLocked = true;
    context.requests.setScreenPickCaller(shell::Caller(code));
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    drag(picker, *screen_, Qt::LeftButton, QPoint(-20, 30));
    const QString picked = desktopHex(QPoint(-20, 30));

    // The close box commits like OK. There the picker refuses the close event, so close() returns
    // false, and it hides itself instead, as the visibility check below confirms.
    if (ending == "ok")
        control<QPushButton>(picker, "bu6OK")->click();
    else if (ending == "cancel")
        control<QPushButton>(picker, "bu6Cancel")->click();
    else
        QVERIFY(!picker.close());

    QCOMPARE(recorder.shown, shown);
    QVERIFY(!picker.isVisible());
    const bool cancelled = ending == "cancel";
    QCOMPARE(context.colours.PickCancelled, cancelled);
    QCOMPARE(context.colours.ForeColourHex(), cancelled ? QStringLiteral("EE88EE") : picked);
    QCOMPARE(context.colours.SavedForeHex(), cancelled ? QStringLiteral("EE88EE") : picked);
    QCOMPARE(context.colours.BackLocked, cancelled); // a commit clears the locks
    // A grab left behind would keep the mouse from the windows that have just come back.
    QVERIFY(QWidget::mouseGrabber() == nullptr);
}

// An empty refusal means that the press is accepted. The middle button picks the background, so
// the back lock has to refuse it too.
void TestPicker::locks_data()
{
    QTest::addColumn<bool>("foreLocked");
    QTest::addColumn<bool>("backLocked");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("unlocked, left picks") << false << false << int(Qt::LeftButton) << "";
    QTest::newRow("fore locked, left refused")
        << true << false << int(Qt::LeftButton) << "Selecting background - use right button";
    QTest::newRow("fore locked, right picks") << true << false << int(Qt::RightButton) << "";
    QTest::newRow("back locked, right refused")
        << false << true << int(Qt::RightButton) << "Selecting foreground - use left button";
    QTest::newRow("back locked, middle refused")
        << false << true << int(Qt::MiddleButton) << "Selecting foreground - use left button";
    QTest::newRow("back locked, left picks") << false << true << int(Qt::LeftButton) << "";
}

void TestPicker::locks()
{
    QFETCH(bool, foreLocked);
    QFETCH(bool, backLocked);
    QFETCH(int, button);
    QFETCH(QString, refusal);
    ScriptedPlatform platform;
    shell::AppContext context;
    context.colours.ForeLocked = foreLocked;
    context.colours.BackLocked = backLocked;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActivePainted(picker));
    // Caption, field and copy button of a locked side are disabled together, while the other side
    // stays usable.
    for (const char *name : {"la6Fore", "ed6Hexval", "bb6ForeCopy"})
        QCOMPARE(control<QWidget>(picker, name)->isEnabled(), !foreLocked);
    for (const char *name : {"la6Back", "ed6back", "bb6BackCopy"})
        QCOMPARE(control<QWidget>(picker, name)->isEnabled(), !backLocked);

    // Press, move and release are separate here, unlike in drag, because the mouse grab has to be
    // looked at while the button is down.
    press(picker, Qt::MouseButton(button));
    const bool refused = !refusal.isEmpty();
    QCOMPARE(platform.dialogs.messages.size(), refused ? 1 : 0);
    if (refused)
        QCOMPARE(platform.dialogs.messages.first().text, refusal);
    // An accepted press grabs the mouse for the client surface, so that moves keep coming while
    // the pointer is outside the small window. A refused press must leave the mouse free.
    QCOMPARE(QWidget::mouseGrabber(), refused ? nullptr : picker.client());
    moveTo(picker, *screen_, QPoint(0, 0));
    // After a refusal the move must not read the screen, even though the event reports a held
    // button.
    QCOMPARE(screen_->grabs.size(), refused ? 0 : 1);
    release(picker, Qt::MouseButton(button));
    QVERIFY(QWidget::mouseGrabber() == nullptr);
}

void TestPicker::copyButtons_data()
{
    QTest::addColumn<bool>("fore");
    QTest::newRow("foreground") << true;
    QTest::newRow("background") << false;
}

// The button copies the picker's own pick before OK has handed it to the context. The pointer at
// (60, -40) is clear of the edges, so the text is that pixel's colour, D21440.
void TestPicker::copyButtons()
{
    QFETCH(bool, fore);
    ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    drag(picker, *screen_, fore ? Qt::LeftButton : Qt::RightButton, QPoint(60, -40));
    QTest::mouseClick(control<QToolButton>(picker, fore ? "bb6ForeCopy" : "bb6BackCopy"),
                      Qt::LeftButton);
    QCOMPARE(platform.clipboard.textCopies, 1);
    QCOMPARE(platform.clipboard.copiedText, desktopHex(QPoint(60, -40)));
}

void TestPicker::pressOnALabelStartsNoPick_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("instructions") << "la6Info";
    QTest::newRow("foreground caption") << "la6Fore";
    QTest::newRow("background caption") << "la6Back";
}

// Qt passes a press that a plain label ignores on to the parent widget, so a click on a caption
// could reach the surface where picks start. None may begin that way.
void TestPicker::pressOnALabelStartsNoPick()
{
    QFETCH(QString, label);
    ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    const QHash<QString, QLabel *> labels{
        {QStringLiteral("la6Info"), control<QLabel>(picker, "la6Info")},
        {QStringLiteral("la6Fore"), control<QLabel>(picker, "la6Fore")},
        {QStringLiteral("la6Back"), control<QLabel>(picker, "la6Back")}};
    QLabel *pressed = labels.value(label);
    // value() gives null for a name that is not in the table, so a misspelt row stops here and not
    // at the press.
    QVERIFY(pressed);
    QTest::mousePress(pressed, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!QWidget::mouseGrabber());
    // The move goes straight to the client surface with the left button reported as held, so a
    // pick begun through the label would show up as a grab.
    moveTo(picker, *screen_, QPoint(60, -40));
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(screen_->grabs.isEmpty());
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("EE88EE"));
    QVERIFY(platform.dialogs.messages.isEmpty());
}

// Creates the QApplication that the widgets need before it runs the tests.
QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
