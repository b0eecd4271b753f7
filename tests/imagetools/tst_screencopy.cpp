// Screen copy against a screen of known pixels: the start from the main
// window, the menu that opens whenever the floating window paints, the
// dragged selection and its dotted outline, and Save, Copy and Exit.
#include "formats/bmp.h"
#include "imagetools/ClearForm.h"
#include "imagetools/ClearPopup.h"
#include "imagetools/screencopy.h"
#include "platform/services.h"
#include "support/controls.h"
#include "support/screentesting.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using imagetools::TfoGClear;
using imagetools::TfoHMenu;
using testing::control;

namespace {

using testing::screenPatternAt;
using testing::screenPatternOf;

// A screen as large as the one the windows are placed on, every pixel known.
class PatternScreen final : public platform::Screen {
public:
    // Counts how often pixels were read, so tests can tell a new capture from a reused one.
    int grabs = 0;
    QString failure; // when set, the screen cannot be read
    platform::ScreenCapture capture() const override
    {
        // Returns the reason without an image and without counting a grab.
        if (!failure.isEmpty())
            return {{}, {}, failure};
        // The base class does the capture through the overrides below, so its normal path is
        // tested with known pixels.
        return Screen::capture();
    }
    QRect deviceGeometry() const override
    {
        // The same rectangle the windows are laid out on, so a position on the full-screen window
        // can be looked up directly in the pattern.
        return QGuiApplication::primaryScreen()->virtualGeometry();
    }
    QImage grabDevicePixels(const QRect &rect) const override
    {
        // The overridden method is const, so the counter is changed through a cast. This is valid
        // because the object itself is created non-const.
        ++const_cast<PatternScreen *>(this)->grabs;
        return screenPatternOf(rect);
    }
    QPoint cursorDevicePosition() const override { return {}; }
};

// Sets up one complete scene for a test. The order of the members matters: the scripted platform
// and the pattern screen are installed before the windows are built, and destruction runs the
// other way round.
struct Fixture {
    testing::ScriptedPlatform platform;
    // A plain pointer for setting the failure and reading the count; ownership passes to
    // installScreen() on the next line. It must not be used once the earlier screen is back.
    PatternScreen *screen = new PatternScreen;
    // Keeps the screen that was installed before, to be restored in the destructor.
    std::unique_ptr<platform::Screen> realScreen{
        platform::installScreen(std::unique_ptr<platform::Screen>(screen))};
    QTemporaryDir folder;
    shell::AppContext context;
    platform::ToolWindow main{platform::WindowLayout{.caption = QStringLiteral("main")}};
    TfoGClear clear;
    // Built from the context and the full-screen window, so it has to be declared after both.
    TfoHMenu menu{context, clear};

    // Names the window that a start hides and that Exit shows again.
    Fixture() { context.services.setMainWindow(&main); }
    // Closes an open pop-up while its window still exists, then puts the earlier screen back, so
    // the next test starts from a known state.
    ~Fixture()
    {
        control<QMenu>(menu, "pmHOptions")->hide();
        platform::installScreen(std::move(realScreen));
    }

    // Shows the main window, starts the screen copy and waits for the menu. Gives false if the
    // menu does not open before the timeout.
    bool start()
    {
        main.show();
        imagetools::bu1CopyScreenClick(context, clear, menu);
        // The menu is opened by a paint of the floating window, which needs the event loop to run;
        // hence a wait and not a direct check.
        return QTest::qWaitFor([this] { return control<QMenu>(menu, "pmHOptions")->isVisible(); });
    }
    // What the user does by choosing the item: the menu closes first.
    void choose(QAction *item)
    {
        control<QMenu>(menu, "pmHOptions")->hide();
        item->trigger();
    }
    // Waits for the menu to be open. It succeeds at once when the menu was never closed, so tests
    // close it first, by choose() or by hide().
    bool menuBack()
    {
        return QTest::qWaitFor([this] { return control<QMenu>(menu, "pmHOptions")->isVisible(); });
    }
    // Presses, moves halfway, moves to the end and releases. Points are relative to the window's
    // client area. The stop halfway makes the window handle more than one move in a drag.
    void drag(Qt::MouseButton button, QPoint from, QPoint to)
    {
        QWidget *surface = clear.client();
        QTest::mousePress(surface, button, {}, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, button, {}, to);
    }
    QString path(const QString &name) const { return folder.filePath(name); }
};

} // namespace

// Each test builds its own Fixture, so no selection, window or screen carries over from one test
// to the next.
class TestScreenCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdHidden();
    void startHidesMainAndCaptures();
    void menuOpensOncePerPaint();
    void selection_data();
    void selection();
    void outlineInvertsAndGoes();
    void buttonsOutsideSelecting();
    void wholeScreen();
    void savePathTest_data();
    void savePathTest();
    void saveWritesBmp();
    void saveAndCopyOfEmptySelection();
    void copyTwice();
    void exitBringsMainBack();
    void unreadableScreen();
    void closingFloatingWindow();
    void menuIsFoundWithTheWindow_data();
    void menuIsFoundWithTheWindow();
};

// Looks at the windows before any start: hidden, frameless, on top, with Save and Copy disabled
// because nothing is selected.
void TestScreenCopy::createdHidden()
{
    Fixture f;
    QVERIFY(!f.clear.isVisible());
    QVERIFY(!f.menu.isVisible());
    QVERIFY(f.clear.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(f.clear.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(f.menu.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(f.menu.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(f.menu.client()->size(), QSize(111, 118));
    QCOMPARE(f.menu.pos(), QPoint(172, 97));
    QCOMPARE(control<QLabel>(f.menu, "laHClick")->text(), QStringLiteral("Click for menu"));
    QCOMPARE(control<QLabel>(f.menu, "laHClick")->pos(), QPoint(19, 53));
    QVERIFY(!control<QAction>(f.menu, "pmHSave")->isEnabled());
    QVERIFY(!control<QAction>(f.menu, "pmHCopy")->isEnabled());
    QStringList captions;
    for (const QAction *item : control<QMenu>(f.menu, "pmHOptions")->actions())
        captions << item->text();
    // Separator lines are actions with an empty text, so they appear here as empty strings and
    // count towards the eight entries.
    QCOMPARE(captions, (QStringList{"&Save to file", "", "&Copy to clipboard", "",
                                    "Select &Area ( left click + drag )", "Select &whole screen",
                                    "", "E&xit this function"}));
    QCOMPARE(control<QAction>(f.menu, "pmHSave")->statusTip(),
             QStringLiteral("Save selected image to file"));
    QCOMPARE(TfoHMenu::sdHFile().filter, QStringLiteral("Bitmap file(*.bmp)|*.bmp"));
    QCOMPARE(TfoHMenu::sdHFile().defaultExtension, QStringLiteral("bmp"));
}

void TestScreenCopy::startHidesMainAndCaptures()
{
    Fixture f;
    // Covers the whole start including the wait for the menu, so only a lower bound can be
    // checked.
    QElapsedTimer waited;
    waited.start();
    QVERIFY(f.start());
    // The start has to take its pause of at least 400 ms; a capture without any pause would
    // normally finish sooner.
    QVERIFY(waited.elapsed() >= 400);
    QVERIFY(!f.main.isVisible());
    // One start reads the screen once, however often the windows are painted afterwards.
    QCOMPARE(f.screen->grabs, 1);
    const QRect screen = QGuiApplication::primaryScreen()->virtualGeometry();
    QCOMPARE(f.clear.CaptureImage, screenPatternOf(screen));
    QVERIFY(f.clear.isVisible());
    QCOMPARE(f.clear.geometry(), screen);
    QVERIFY(f.menu.isVisible());
    // The surface shows the frozen capture.
    const QImage shown = f.clear.client()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // grab() works in device pixels, so these sizes agree only at a pixel ratio of 1.
    QCOMPARE(shown.size(), screen.size());
    QCOMPARE(shown.pixel(123, 45), screenPatternAt(123, 45));
    // The bottom right pixel would give away a surface that is one row or column short.
    QCOMPARE(shown.pixel(screen.width() - 1, screen.height() - 1),
             screenPatternAt(screen.width() - 1, screen.height() - 1));
    // The pop-up opens at the floating window's own position, the one checked in createdHidden().
    QCOMPARE(control<QMenu>(f.menu, "pmHOptions")->pos(), QPoint(172, 97));
}

void TestScreenCopy::menuOpensOncePerPaint()
{
    Fixture f;
    int opened = 0;
    // Connected before the start, so that the first opening is counted too.
    connect(control<QMenu>(f.menu, "pmHOptions"), &QMenu::aboutToShow, [&opened] { ++opened; });
    QVERIFY(f.start());
    QCOMPARE(opened, 1);
    // Paints while it is open open no second one.
    QVERIFY(testing::repaint(f.menu));
    // A second repaint, in case only the first one after the opening were ignored.
    QVERIFY(testing::repaint(f.menu));
    // Gives an opening that was merely queued by those paints time to happen before the count is
    // checked.
    QTest::qWait(20);
    QCOMPARE(opened, 1);
    // Once closed, a click on the window or its label brings it back.
    control<QMenu>(f.menu, "pmHOptions")->hide();
    QTest::mouseClick(f.menu.client(), Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(f.menuBack());
    QCOMPARE(opened, 2);
    control<QMenu>(f.menu, "pmHOptions")->hide();
    // Read after the menu was hidden and before the click, so the difference below belongs to the
    // click.
    const int paints = f.menu.formPaintCount();
    QTest::mouseClick(control<QLabel>(f.menu, "laHClick"), Qt::LeftButton);
    QVERIFY(f.menuBack());
    QCOMPARE(opened, 3);
    // Exactly one more paint shows that the click reopens the menu through a paint, and that
    // closing the menu did not cause one as well.
    QCOMPARE(f.menu.formPaintCount(), paints + 1); // the label's click alone
    // Each action ends by painting the window: the menu comes back.
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    QVERIFY(f.menuBack());
    QCOMPARE(opened, 4);
}

void TestScreenCopy::selection_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("selected");
    // The rectangle runs from the smaller to the larger coordinate and leaves out the far edge:
    // 140 - 40 = 100 wide, 80 - 30 = 50 high.
    QTest::newRow("down and right")
        << Qt::LeftButton << QPoint(40, 30) << QPoint(140, 80) << QRect(40, 30, 100, 50);
    // The same corners in the opposite order must give the same rectangle.
    QTest::newRow("up and left") << Qt::LeftButton << QPoint(140, 80) << QPoint(40, 30)
                                 << QRect(40, 30, 100, 50);
    // Only the vertical direction is reversed: left stays 10, top becomes 88, and the size is 3 x
    // 2.
    QTest::newRow("up and right") << Qt::LeftButton << QPoint(10, 90) << QPoint(13, 88)
                                  << QRect(10, 88, 3, 2);
    // The middle button selects as well. One step each way is the smallest selection that holds a
    // pixel.
    QTest::newRow("middle button")
        << Qt::MiddleButton << QPoint(300, 200) << QPoint(301, 201) << QRect(300, 200, 1, 1);
    // A click makes a selection that exists but has no pixels; saveAndCopyOfEmptySelection() shows
    // what follows from it.
    QTest::newRow("click without a move")
        << Qt::LeftButton << QPoint(50, 50) << QPoint(50, 50) << QRect(50, 50, 0, 0);
}

void TestScreenCopy::selection()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, selected);
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    QVERIFY(!f.menu.isVisible());
    QVERIFY(f.clear.selecting);
    // Save is enabled on entering selecting mode, before anything has been dragged.
    QVERIFY(control<QAction>(f.menu, "pmHSave")->isEnabled());
    QCOMPARE(f.clear.client()->cursor().shape(), Qt::CrossCursor);
    f.drag(button, from, to);
    // Holds for the plain click too: the image is present, with a size of 0 x 0.
    QVERIFY(f.clear.SelectionImage.has_value());
    QCOMPARE(f.clear.SelectionImage->size(), selected.size());
    // An empty image has no pixels to compare, so its size is all that is checked.
    if (!selected.isEmpty())
        QCOMPARE(*f.clear.SelectionImage, screenPatternOf(selected));
    // The floating window and its menu come back; selecting ends.
    QVERIFY(f.menuBack());
    QVERIFY(f.menu.isVisible());
    QVERIFY(!f.clear.selecting);
}

// Follows one drag in the shown image: the outline appears, moves along with the mouse and leaves
// no trace after the release.
void TestScreenCopy::outlineInvertsAndGoes()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    // Copied, so that it keeps the state before the drag for the comparison at the end.
    const QImage before = f.clear.shownImage().copy();
    QWidget *surface = f.clear.client();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseMove(surface, QPoint(60, 40));
    // Dotted: about half the pixels of each edge are inverted, the rest untouched.
    const QImage &now = f.clear.shownImage();
    // Walks along an edge and counts the inverted pixels. Returns -1 at the first pixel that is
    // neither untouched nor inverted, which fails the lower bound below.
    const auto invertedAlong = [&now](QPoint from, QPoint step, int count) {
        int inverted = 0;
        for (int i = 0; i < count; ++i) {
            const QPoint at = from + step * i;
            const QRgb was = screenPatternAt(at.x(), at.y());
            // The alpha byte is set to opaque, so that only the colour decides.
            const QRgb is = now.pixel(at) | 0xFF000000u;
            // Flipping all 24 colour bits inverts a pixel: 102030 becomes EFDFCF.
            if (is == ((was ^ 0xFFFFFF) | 0xFF000000u))
                ++inverted;
            else if (is != was)
                return -1;
        }
        return inverted;
    };
    // The drag from (20, 20) to (60, 40) covers columns 20 to 59 and rows 20 to 39. These are its
    // top, bottom, left and right edges, each begun one pixel past the corner, where two edges
    // meet.
    for (const auto &[from, step] :
         {std::pair{QPoint(21, 20), QPoint(1, 0)}, std::pair{QPoint(21, 39), QPoint(1, 0)},
          std::pair{QPoint(20, 21), QPoint(0, 1)}, std::pair{QPoint(59, 21), QPoint(0, 1)}}) {
        // Both corners are left out: 40 - 2 = 38 pixels across and 20 - 2 = 18 down.
        const int count = step.x() ? 38 : 18;
        const int inverted = invertedAlong(from, step, count);
        // Allows for any even dotting, whatever its phase: 12 to 26 of 38 pixels, or 6 to 13 of
        // 18.
        QVERIFY2(inverted >= count / 3 && inverted <= count * 2 / 3 + 1,
                 qPrintable(QString::number(inverted)));
    }
    QCOMPARE(now.pixel(40, 30) | 0xFF000000u, screenPatternAt(40, 30)); // no fill
    // The new rectangle covers columns 20 to 29 and rows 20 to 69, so the old right edge at column
    // 59 lies outside it.
    QTest::mouseMove(surface, QPoint(30, 70));
    // Reads the image again after a further move, which relies on shownImage() handing out the
    // live image and not a copy.
    QCOMPARE(now.pixel(59, 30) | 0xFF000000u, screenPatternAt(59, 30)); // the old outline is gone
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(30, 70));
    // Compares the whole image, so a single leftover dot anywhere would fail.
    QCOMPARE(f.clear.shownImage(), before);
}

void TestScreenCopy::buttonsOutsideSelecting()
{
    Fixture f;
    QVERIFY(f.start());
    // The right button starts nothing in selecting mode.
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    f.drag(Qt::RightButton, QPoint(10, 10), QPoint(90, 90));
    // No selection at all, as opposed to the empty one that a left click leaves.
    QVERIFY(!f.clear.SelectionImage.has_value());
    QVERIFY(!f.menu.isVisible());
    // Outside selecting mode any button brings the menu back.
    f.drag(Qt::LeftButton, QPoint(10, 10), QPoint(20, 20));
    QVERIFY(f.menuBack());
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    QVERIFY(f.menuBack());
    control<QMenu>(f.menu, "pmHOptions")->hide();
    // Both the pop-up and its window are hidden, so the click on the full-screen window has to
    // bring back the two of them.
    f.menu.hide();
    QTest::mouseClick(f.clear.client(), Qt::RightButton, {}, QPoint(30, 30));
    QVERIFY(f.menuBack());
    // The click outside selecting mode must not leave a drag under way, or later moves would draw
    // an outline.
    QVERIFY(!f.clear.dragging());
}

void TestScreenCopy::wholeScreen()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    QVERIFY(f.clear.SelectionImage.has_value());
    // The whole screen is taken from the frozen capture, so what is on the screen by now plays no
    // part.
    QCOMPARE(*f.clear.SelectionImage, f.clear.CaptureImage);
    QVERIFY(control<QAction>(f.menu, "pmHSave")->isEnabled());
    QVERIFY(control<QAction>(f.menu, "pmHCopy")->isEnabled());
    // A new Select Area drops it.
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    // Empty from the moment selecting starts, not only after the next drag.
    QVERIFY(!f.clear.SelectionImage.has_value());
}

// The rows fit one rule: in the last part of the path, at most four characters may follow the
// first dot, or make up the whole name if it has no dot. "a.bmpx" has four after the dot and
// passes, "a.bmpxy" has five and fails. "my.shot.bmp" fails because eight characters follow its
// first dot. Dots in folder names do not count.
void TestScreenCopy::savePathTest_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("shot.bmp") << "/tmp/shots/shot.bmp" << true;
    QTest::newRow("dot in a folder") << "/tmp/my.shots/shot.bmp" << true;
    QTest::newRow("hidden folder") << "/home/ann/.local/shot.bmp" << true;
    QTest::newRow("dotted folders") << "/home/jane.doe/project.v2/shot.bmp" << true;
    QTest::newRow("two dots in the name, dotted folder") << "/home/jane.doe/my.shot.bmp" << false;
    QTest::newRow("no dot, long, dotted folder") << "/home/jane.doe/screenshot" << false;
    QTest::newRow("no dot, long") << "/tmp/screenshot" << false;
    // Without a dot the whole name is measured: "shot" has four characters and passes,
    // "screenshot" has ten and does not.
    QTest::newRow("no dot, four characters in a folder") << "/tmp/shot" << true;
    QTest::newRow("no dot, four characters") << "shot" << true;
    QTest::newRow("last four characters") << "/tmp/a.bmpx" << true;
    QTest::newRow("dot too early") << "/tmp/a.bmpxy" << false;
}

void TestScreenCopy::savePathTest()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    // Tests the rule by itself; the part below then checks how Save reacts to a refusal.
    QCOMPARE(imagetools::screenCopyPathAccepted(path), accepted);
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    // Only refused paths go through Save, so this test writes no file to the fixed paths in the
    // rows.
    if (!accepted) {
        // Queues the path that the scripted save dialog will return.
        f.platform.dialogs.saveAnswers.push_back(path);
        f.choose(control<QAction>(f.menu, "pmHSave"));
        QCOMPARE(f.platform.dialogs.messages.size(), 1);
        // The message text is the path alone; the reason stands in the caption.
        QCOMPARE(f.platform.dialogs.messages[0].text, path);
        QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("Invalid file extension"));
        // A refusal ends the action like any other outcome, with the menu open again.
        QVERIFY(f.menuBack());
    }
}

void TestScreenCopy::saveWritesBmp()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    // Dragged up and left: 70 - 7 = 63 wide and 60 - 9 = 51 high, with (7, 9) as the top left
    // corner.
    f.drag(Qt::LeftButton, QPoint(70, 60), QPoint(7, 9));
    QVERIFY(f.menuBack());
    // Through a folder without dots.
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("shots")));
    const QString target = QDir(f.folder.path()).filePath(QStringLiteral("shots/shot.bmp"));
    if (!imagetools::screenCopyPathAccepted(target))
        QSKIP("the temporary folder's path holds a dot");
    f.platform.dialogs.saveAnswers.push_back(target);
    f.choose(control<QAction>(f.menu, "pmHSave"));
    QVERIFY(f.platform.dialogs.messages.isEmpty());
    // BMP keeps every pixel, so the file read back must match the pattern exactly.
    QCOMPARE(formats::readBmpFile(target).image, screenPatternOf(QRect(7, 9, 63, 51)));
    QVERIFY(f.menuBack());
    // A file that cannot be written is told; the selection stays.
    const QString folderInTheWay = QDir(f.folder.path()).filePath(QStringLiteral("shots/in.bmp"));
    // A folder that already has the file's name makes the writing fail without depending on access
    // rights.
    QVERIFY(QDir().mkdir(folderInTheWay));
    f.platform.dialogs.saveAnswers.push_back(folderInTheWay);
    f.choose(control<QAction>(f.menu, "pmHSave"));
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    // Only the beginning is compared, as the rest of the message is not fixed here.
    QVERIFY(f.platform.dialogs.messages[0].text.startsWith(
        QStringLiteral("Error writing image to file")));
    QVERIFY(f.clear.SelectionImage.has_value());
    // Cancel writes nothing and the menu comes back.
    f.choose(control<QAction>(f.menu, "pmHSave"));
    // No answer was queued this time, which the scripted dialog takes as Cancel.
    QVERIFY(f.menuBack());
    // Still the one message from the failed write: Cancel is not reported.
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
}

void TestScreenCopy::saveAndCopyOfEmptySelection()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    // Pressed and released on one point, so the selection is there but holds no pixels.
    f.drag(Qt::LeftButton, QPoint(50, 50), QPoint(50, 50));
    QVERIFY(f.menuBack());
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("shots")));
    const QString target = QDir(f.folder.path()).filePath(QStringLiteral("shots/shot.bmp"));
    // A valid path is ready, so the missing file below is due to the empty selection and not to a
    // cancelled dialog.
    f.platform.dialogs.saveAnswers.push_back(target);
    f.choose(control<QAction>(f.menu, "pmHSave"));
    f.choose(control<QAction>(f.menu, "pmHCopy"));
    // One message from Save and one from Copy.
    QCOMPARE(f.platform.dialogs.messages.size(), 2);
    QCOMPARE(f.platform.dialogs.messages[0].text, QStringLiteral("The selected area is empty"));
    QVERIFY(!QFile::exists(target));
    QCOMPARE(f.platform.clipboard.imageCopies, 0);
}

void TestScreenCopy::copyTwice()
{
    Fixture f;
    QVERIFY(f.start());
    // Nothing selected: nothing copied.
    f.choose(control<QAction>(f.menu, "pmHCopy"));
    QCOMPARE(f.platform.clipboard.imageCopies, 0);
    f.choose(control<QAction>(f.menu, "pmHSelect"));
    f.drag(Qt::LeftButton, QPoint(100, 100), QPoint(130, 120));
    f.choose(control<QAction>(f.menu, "pmHCopy"));
    f.choose(control<QAction>(f.menu, "pmHCopy"));
    // The selection outlives a copy, so it can be copied again without a new drag.
    QCOMPARE(f.platform.clipboard.imageCopies, 2);
    // 130 - 100 = 30 wide and 120 - 100 = 20 high.
    QCOMPARE(f.platform.clipboard.copiedImage, screenPatternOf(QRect(100, 100, 30, 20)));
    QVERIFY(f.menuBack());
}

// Exit has to undo a start completely: windows, images and menu items return to how they were
// before it.
void TestScreenCopy::exitBringsMainBack()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    f.choose(control<QAction>(f.menu, "pmHMainMenu"));
    QVERIFY(f.main.isVisible());
    QVERIFY(!f.menu.isVisible());
    QVERIFY(!f.clear.isVisible());
    QVERIFY(!f.clear.SelectionImage.has_value());
    // The capture is released as well, not just hidden along with its window.
    QVERIFY(f.clear.CaptureImage.isNull());
    QVERIFY(!control<QAction>(f.menu, "pmHSave")->isEnabled());
    QVERIFY(!control<QAction>(f.menu, "pmHCopy")->isEnabled());
    // Lets pending events run, since a late paint of the floating window could open the menu
    // again.
    QTest::qWait(20);
    QVERIFY(!control<QMenu>(f.menu, "pmHOptions")->isVisible());
    // The next start takes a new capture.
    QVERIFY(f.start());
    // Two starts, two grabs: the second did not reuse the first picture.
    QCOMPARE(f.screen->grabs, 2);
}

void TestScreenCopy::unreadableScreen()
{
    Fixture f;
    // Has to be set before the start, because the screen is read during it.
    f.screen->failure = QStringLiteral("No access to the screen");
    f.main.show();
    // Called directly, because start() would wait for a menu that does not open here.
    imagetools::bu1CopyScreenClick(f.context, f.clear, f.menu);
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].text, QStringLiteral("No access to the screen"));
    // With no capture to work on, the user must be left with the main window and not with an empty
    // screen.
    QVERIFY(f.main.isVisible());
    QVERIFY(!f.clear.isVisible());
    QVERIFY(!f.menu.isVisible());
    QVERIFY(f.clear.CaptureImage.isNull());
}

void TestScreenCopy::closingFloatingWindow()
{
    Fixture f;
    QVERIFY(f.start());
    f.choose(control<QAction>(f.menu, "pmHWhole"));
    control<QMenu>(f.menu, "pmHOptions")->hide();
    // close() sends a close event, which hide() does not, so this runs what closing the window
    // adds.
    f.menu.close();
    QVERIFY(!f.menu.isVisible());
    // Disabled although the whole screen was selected just before.
    QVERIFY(!control<QAction>(f.menu, "pmHSave")->isEnabled());
    QVERIFY(!control<QAction>(f.menu, "pmHCopy")->isEnabled());
    // The full-screen window is still there after the closing, and a click on it is the way back
    // to the menu.
    QTest::mouseClick(f.clear.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QVERIFY(f.menuBack());
}

// A screen reader browsing the floating window finds its pop-up menu among
// its parts, and each item with its name and whether it can be chosen.
void TestScreenCopy::menuIsFoundWithTheWindow_data()
{
    // Position in the menu, counting the separator lines, so it runs from 0 to 7.
    QTest::addColumn<int>("item");
    // The name as read out: the & that marks the shortcut letter in a caption is not part of it.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("choosable");
    const int item = int(QAccessible::MenuItem);
    const int line = int(QAccessible::Separator);
    // Save and Copy wait for a selection; no line can be chosen.
    QTest::newRow("save") << 0 << "Save to file" << item << false;
    QTest::newRow("first line") << 1 << "" << line << false;
    QTest::newRow("copy") << 2 << "Copy to clipboard" << item << false;
    QTest::newRow("second line") << 3 << "" << line << false;
    QTest::newRow("select area") << 4 << "Select Area ( left click + drag )" << item << true;
    QTest::newRow("whole screen") << 5 << "Select whole screen" << item << true;
    QTest::newRow("third line") << 6 << "" << line << false;
    QTest::newRow("exit") << 7 << "Exit this function" << item << true;
}

void TestScreenCopy::menuIsFoundWithTheWindow()
{
    QFETCH(int, item);
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(bool, choosable);
    Fixture f;
    // The menu has to be open here, as its state is checked for visibility below.
    QVERIFY(f.start());
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.menu);
    QVERIFY(window);
    QAccessibleInterface *menu = nullptr;
    // Searches by role and not by position, so other parts of the window may come before the menu.
    // Stops at the first match.
    for (int i = 0; i < window->childCount() && !menu; ++i)
        if (QAccessibleInterface *child = window->child(i);
            child && child->role() == QAccessible::PopupMenu)
            menu = child;
    QVERIFY2(menu, "no pop-up menu among the window's parts");
    // Makes sure that the part found is the menu itself and not another pop-up.
    QCOMPARE(menu->object(), control<QMenu>(f.menu, "pmHOptions"));
    // Index and child must agree in both directions, since a screen reader moves both ways.
    QCOMPARE(window->child(window->indexOfChild(menu)), menu);
    QVERIFY(!menu->state().invisible);
    // Four items to choose and three lines would make seven; Select Area and Select whole screen
    // are separate items, hence eight.
    QCOMPARE(menu->childCount(), 8);
    QAccessibleInterface *entry = menu->child(item);
    QVERIFY(entry);
    QCOMPARE(int(entry->role()), role);
    QCOMPARE(entry->text(QAccessible::Name), name);
    // Accessibility reports "disabled", the rows say "choosable", hence the negation.
    QCOMPARE(!entry->state().disabled, choosable);
}

// Supplies main() with a QApplication; its primary screen gives the pattern its size.
QTEST_MAIN(TestScreenCopy)
#include "tst_screencopy.moc"
