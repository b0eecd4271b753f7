/*
 * Builds the whole program inside the test process, presses its buttons and menu items by object
 * name and checks which windows appear, in what order and with which shared state. A test reaches
 * the windows through program.windows() and the colours, pick requests and temporary page through
 * program.context(), which the tools share. Where a test uses a ScriptedPlatform, it is made
 * before the program and so outlives it. Most tests follow one path: open a tool from the main
 * window, start a pick or a capture, end it, and see that the right windows return.
 */
#include "app/Startform.h"
#include "app/startup.h"
#include "banner/BannerDetails.h"
#include "banner/Banners.h"
#include "colours/Picker.h"
#include "formats/bmp.h"
#include "htmltext/ColouredFont.h"
#include "icons/ShowIcon.h"
#include "imagetools/ClearForm.h"
#include "imagetools/ClearPopup.h"
#include "platform/services.h"
#include "platform/toolwindow.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using testing::control;

namespace {

// Notes the order in which windows are shown.
class ShowRecorder : public QObject {
public:
    // Keeps a reference to the caller's list, so the list must be declared before the recorder and
    // outlive it.
    explicit ShowRecorder(QList<QObject *> &shown) : shown_(shown) {}
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            shown_ << watched;
        // Returning false passes the event on, so watching a window does not change how it is
        // shown.
        return false;
    }

private:
    QList<QObject *> &shown_;
};

} // namespace

// The whole program as start-up makes it: every window built so far exists,
// hidden, and the main window's buttons open them.
class TestProgram : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowsStartHidden();
    void buttonsOpenTheirWindows_data();
    void buttonsOpenTheirWindows();
    void screenPickerReturnsToTheMainWindow_data();
    void screenPickerReturnsToTheMainWindow();
    void screenPickerReturnsToTheButtonMaker();
    void screenPickerReturnsToTheIconWindow();
    void viewImagesPageIsDeletedAtTheEnd();
    void bannerExitShowsTheMainWindow();
    void screenPickerReturnsToTheBannerDialogs_data();
    void screenPickerReturnsToTheBannerDialogs();
    void bannerDialogsBelongToTheBannerWindow_data();
    void bannerDialogsBelongToTheBannerWindow();
    void mainWindowFirstThenTheRest();
    void screenCopyReturnsToTheMainWindow();
    void colouredTextAndBannerShareOneStopList();
    void pickedColourArrivesAsThePickerCloses_data();
    void pickedColourArrivesAsThePickerCloses();
};

void TestProgram::windowsStartHidden()
{
    app::Program program;
    int windows = 0;
    // The list of top-level widgets can also hold menus and other helpers, so the cast picks out
    // the tool windows.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<platform::ToolWindow *>(w)) {
            ++windows;
            QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
        }
    // Without a minimum the loop would also pass if no window had been made at all.
    QVERIFY(windows >= 2);
    QCOMPARE(program.context().colours.ForeColourHex(), QStringLiteral("EE88EE"));
    // Every launcher button of the tools built so far can be pressed.
    const app::Tfo1Start &main = program.mainWindow();
    for (const char *name : {"bu1QuickPick", "bu1AllColours", "bu1HTMLColours", "bu1Browsers",
                             "bu1Picker", "bu1ImageSize", "bu1Convert", "bu1DisplayJPEG",
                             "bu1Thumbnails", "bu1QuickFont", "bu1SpecialChars", "bu1ColourFont",
                             "bu1Buttons", "bu1Icons", "bu1CopyScreen", "bu1Chop", "bu1Banner"}) {
        const QPushButton *b = control<QPushButton>(main, name);
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    }
}

using WindowOf = platform::ToolWindow *app::AppWindows::*;
// A pointer to member lets a row name a window before any program exists; the test applies it to
// its own program's table. The declaration is what lets such a pointer be a column.
Q_DECLARE_METATYPE(WindowOf)

void TestProgram::buttonsOpenTheirWindows_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<QString>("caption");
    QTest::newRow("24 bit colours")
        << "bu1AllColours" << &app::AppWindows::fo2all << "24 bit Colours - 16,777,216 colours";
    QTest::newRow("HTML colours") << "bu1HTMLColours" << &app::AppWindows::fo3Names
                                  << "HTML colour names";
    QTest::newRow("browsers") << "bu1Browsers" << &app::AppWindows::fo5Netscape
                              << "Browsers colour palettes";
    QTest::newRow("thumbnails") << "bu1Thumbnails" << &app::AppWindows::foJThumbnails
                                << "Thumbnail display of image files";
    QTest::newRow("coloured font")
        << "bu1ColourFont" << &app::AppWindows::foKColourFont << "Colour font";
    QTest::newRow("file convert") << "bu1Convert" << &app::AppWindows::foBConvertImage
                                  << "Image file converter";
    QTest::newRow("make banner") << "bu1Banner" << &app::AppWindows::foLBanner << "Create banners";
    QTest::newRow("button maker") << "bu1Buttons" << &app::AppWindows::foEButtons
                                  << "Create buttons";
    QTest::newRow("icons") << "bu1Icons" << &app::AppWindows::fo8Icons
                           << "32 pixel Icon extraction";
    QTest::newRow("special characters")
        << "bu1SpecialChars" << &app::AppWindows::fo7Special << "Special characters map";
    QTest::newRow("chop image") << "bu1Chop" << &app::AppWindows::foFChop << "Chop image";
}

void TestProgram::buttonsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(WindowOf, window);
    QFETCH(QString, caption);
    // Declared before the program, so it is destroyed after it and is still there while the
    // windows close.
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    auto *pushButton = main.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    // click() does nothing on a disabled button, so this tells a disabled button apart from one
    // that opens the wrong window.
    QVERIFY(pushButton->isEnabled());
    pushButton->click();
    platform::ToolWindow *tool = program.windows().*window;
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->windowTitle(), caption);
    // These tools open beside the main window, unlike the screen picker and the screen copy, which
    // hide it.
    QVERIFY(main.isVisible());
}

void TestProgram::screenPickerReturnsToTheMainWindow_data()
{
    // 0 and 1 press the picker's buttons and 2 closes the window as its frame would; the test
    // branches on these numbers.
    QTest::addColumn<int>("ending");
    QTest::newRow("OK") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("close box") << 2;
}

void TestProgram::screenPickerReturnsToTheMainWindow()
{
    QFETCH(int, ending);
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, "bu1Picker")->click();
    auto *picker = qobject_cast<colours::Tfo6Picker *>(program.windows().fo6Picker);
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QVERIFY(!main.isVisible());
    // The request records who asked, and that decides which windows come back: 1 is the main
    // window, 2 the icon window, 3 the button maker, and 5 to 7 are banner dialogs.
    QCOMPARE(int(program.context().requests.screenPickCaller()), 1);
    if (ending == 0)
        control<QPushButton>(*picker, "bu6OK")->click();
    else if (ending == 1)
        control<QPushButton>(*picker, "bu6Cancel")->click();
    else
        picker->close();
    QVERIFY(main.isVisible());
    QVERIFY(!picker->isVisible());
    // Only the Cancel button marks the pick as cancelled. The close box brings the main window
    // back too but leaves the flag false, as OK does.
    QCOMPARE(program.context().colours.PickCancelled, ending == 1);
}

// The button maker asks for its window colour from the screen: the picker
// shows the main window and the button maker again, in that order.
void TestProgram::screenPickerReturnsToTheButtonMaker()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, "bu1Buttons")->click();
    platform::ToolWindow *buttons = program.windows().foEButtons;
    QVERIFY(buttons && buttons->isVisible());
    auto *paintForm = buttons->findChild<QToolButton *>(QStringLiteral("bbEPaintForm"));
    QVERIFY(paintForm);
    paintForm->click();
    auto *sources = buttons->findChild<QMenu *>(QStringLiteral("pmEButton"));
    QVERIFY(sources);
    // Triggering an action from code does not close a menu that is open, so the popup is put away
    // by hand first.
    sources->hide();
    buttons->findChild<QAction *>(QStringLiteral("pmEScreen"))->trigger();
    QCOMPARE(int(program.context().requests.screenPickCaller()), 3);
    // The button maker's pick locks the foreground colour; the icon window's pick locks the
    // background one instead.
    QVERIFY(program.context().colours.ForeLocked);
    QVERIFY(!buttons->isVisible());
    QVERIFY(!main.isVisible());
    auto *picker = qobject_cast<colours::Tfo6Picker *>(program.windows().fo6Picker);
    QVERIFY(picker && picker->isVisible());

    // The filters go on just before OK, so the list holds the shows that OK causes and not the
    // earlier ones that opened the windows.
    QList<QObject *> shown;
    ShowRecorder recorder(shown);
    main.installEventFilter(&recorder);
    buttons->installEventFilter(&recorder);
    control<QPushButton>(*picker, "bu6OK")->click();
    // Comparing the whole list checks the order and also that neither window is shown twice.
    QCOMPARE(shown, (QList<QObject *>{&main, buttons}));
    QVERIFY(main.isVisible());
    QVERIFY(buttons->isVisible());
    QVERIFY(!picker->isVisible());
}

// The icon window's "Pick from screen" hides it with the main window; the
// picker's OK shows both again and the button takes the colour picked.
void TestProgram::screenPickerReturnsToTheIconWindow()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, "bu1Icons")->click();
    auto *icons = qobject_cast<icons::Tfo8Icons *>(program.windows().fo8Icons);
    QVERIFY(icons);
    QVERIFY(icons->isVisible());
    // Called directly in place of a press on the window's button; it leads to the menu that is
    // hidden in the next step.
    icons->bb8GetColourClick();
    control<QMenu>(*icons, "pm8Options")->hide();
    control<QAction>(*icons, "Pickfromscreen1")->trigger();
    auto *picker = qobject_cast<colours::Tfo6Picker *>(program.windows().fo6Picker);
    QVERIFY(picker->isVisible());
    QVERIFY(!icons->isVisible());
    QVERIFY(!main.isVisible());
    // Caller 2 makes the picker bring back the icon window together with the main window.
    QCOMPARE(int(program.context().requests.screenPickCaller()), 2);
    QVERIFY(program.context().colours.BackLocked);
    control<QPushButton>(*picker, "bu6OK")->click();
    QVERIFY(main.isVisible());
    QVERIFY(icons->isVisible());
    QVERIFY(!picker->isVisible());
    // The comparison is repeated while events run, so the field may take the colour shortly after
    // the click.
    QTRY_COMPARE(control<QLineEdit>(*icons, "ed8HexColour")->text(),
                 program.context().colours.ForeColourHex());
}

void TestProgram::viewImagesPageIsDeletedAtTheEnd()
{
    // Pages go where a browser can read them: not under /tmp.
    const QString folder = QDir::home().filePath(
        QStringLiteral("tolvaro-test-program-%1").arg(QCoreApplication::applicationPid()));
    // The process id in the folder's name keeps test runs going on at the same time out of each
    // other's files.
    QVERIFY(QDir().mkpath(folder));
    // This setting belongs to the whole process and not to one program, so it is put back at the
    // end for the tests that follow.
    platform::setProgramFolder(folder);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString bmp = QDir(folder).filePath(QStringLiteral("red.bmp"));
    QVERIFY(formats::writeBmp24File(picture, bmp).error.isEmpty());

    testing::ScriptedPlatform platform;
    // One answer for the dialog that opens several files: a selection holding just this picture.
    // It must be queued before the button is pressed.
    platform.dialogs.openManyAnswers.push_back({bmp});
    {
        app::Program program;
        control<QPushButton>(program.mainWindow(), "bu1DisplayJPEG")->click();
        // A reference to the program's own record and not a copy, so it shows the state after the
        // click and is valid only inside this block.
        const shell::TempPage &page = program.context().tempPage;
        QVERIFY(page.TempPageCreated);
        QCOMPARE(platform.desktop.opened, QStringList{page.TempPagePath});
        QVERIFY(QFile::exists(page.TempPagePath));
        // The path is copied before Finish() runs, so the check after it does not depend on what
        // the record holds by then.
        const QString written = page.TempPagePath;
        program.mainWindow().Finish();
        // Checked while the program still exists, which shows that Finish() removes the page and
        // not the program's destructor.
        QVERIFY(!QFile::exists(written));
    }
    platform::setProgramFolder(QString());
    QDir(folder).removeRecursively();
}

void TestProgram::bannerExitShowsTheMainWindow()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, "bu1Banner")->click();
    auto *banner = qobject_cast<banner::TfoLBanner *>(program.windows().foLBanner);
    QVERIFY(banner && banner->isVisible());
    // Opening the banner window leaves the main window visible, so it is hidden by hand; otherwise
    // the last check would pass even if Exit showed nothing.
    main.hide();
    control<QAction>(*banner, "mmLExit")->trigger();
    QVERIFY(!banner->isVisible());
    QVERIFY(main.isVisible());
}

void TestProgram::screenPickerReturnsToTheBannerDialogs_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<WindowOf>("dialog");
    // The numbers become shell::Caller values in the test, so they must stay in step with that
    // enumeration.
    QTest::newRow("details") << 5 << &app::AppWindows::foMBannerDetails;
    QTest::newRow("text") << 6 << &app::AppWindows::foNBannerText;
    QTest::newRow("shape") << 7 << &app::AppWindows::foQShape;
}

// The main window, the banner window, then the dialog that asked.
void TestProgram::screenPickerReturnsToTheBannerDialogs()
{
    QFETCH(int, caller);
    QFETCH(WindowOf, dialog);
    app::Program program;
    const app::AppWindows &w = program.windows();
    const QList<QWidget *> expected{w.fo1Start, w.foLBanner, w.*dialog};
    // Asks for the list of windows directly, without running a pick. The order matters as well as
    // the content, since the windows are shown again in turn.
    QCOMPARE(program.context().requests.windowsShownAgain(shell::Caller(caller)), expected);
}

void TestProgram::bannerDialogsBelongToTheBannerWindow_data()
{
    QTest::addColumn<WindowOf>("dialog");
    QTest::newRow("details") << &app::AppWindows::foMBannerDetails;
    QTest::newRow("text") << &app::AppWindows::foNBannerText;
    QTest::newRow("image") << &app::AppWindows::foPBannerImage;
    QTest::newRow("shape") << &app::AppWindows::foQShape;
}

// Each banner dialog is a window of its own, owned by the banner window.
void TestProgram::bannerDialogsBelongToTheBannerWindow()
{
    QFETCH(WindowOf, dialog);
    app::Program program;
    const app::AppWindows &w = program.windows();
    // Without this a missing banner window would compare equal to a dialog with no parent, null
    // against null.
    QVERIFY(w.foLBanner);
    // QCOMPARE wants both sides of one type, and parentWidget() gives a plain QWidget pointer.
    QCOMPARE((w.*dialog)->parentWidget(), static_cast<QWidget *>(w.foLBanner));
    // A child widget is by default drawn inside its parent, so having the right owner does not yet
    // prove that the dialog is a separate window.
    QVERIFY((w.*dialog)->isWindow());
}

// Start-up shows the main window before it makes the others: until then only
// the main window exists, with the shared colours set; afterwards the
// program is as one made all at once, and a second call makes nothing more.
void TestProgram::mainWindowFirstThenTheRest()
{
    testing::ScriptedPlatform platform;
    app::Program program(app::Program::Creation::MainWindowFirst);
    // A reference to the program's live table: the pointers that are null now are seen filled in
    // after makeToolWindows(), without asking again.
    const app::AppWindows &w = program.windows();
    QVERIFY(w.fo1Start);
    for (const platform::ToolWindow *tool :
         {w.fo2all, w.fo3Names, w.fo5Netscape, w.fo6Picker, w.fo7Special, w.fo8Icons,
          w.foBConvertImage, w.foEButtons, w.foFChop, w.foGClear, w.foHMenu, w.foJThumbnails,
          w.foKColourFont, w.foLBanner, w.foMBannerDetails, w.foNBannerText, w.foPBannerImage,
          w.foQShape, w.foRJPEG})
        QVERIFY(!tool);
    QVERIFY(!w.foDMessage);
    QCOMPARE(program.context().colours.ForeColourHex(), QStringLiteral("EE88EE"));
    program.mainWindow().show();
    // Waits until the main window is really on the screen, so the tool windows are made in the
    // order that start-up uses.
    QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));

    program.makeToolWindows();
    // A copy this time, so the pointers from the first call can be compared with the table after
    // the second.
    const app::AppWindows made = w;
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    program.makeToolWindows();
    // An unchanged count shows that no further top-level window was made, and the pointer below
    // that an existing one was not replaced.
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
    QCOMPARE(w.fo2all, made.fo2all);
    // A second program, made in one go, serves as the pattern. Both exist side by side during the
    // comparison.
    app::Program whole;
    const app::AppWindows &all = whole.windows();
    using Slot = platform::ToolWindow *app::AppWindows::*;
    for (const Slot slot :
         {&app::AppWindows::fo2all, &app::AppWindows::fo3Names, &app::AppWindows::fo5Netscape,
          &app::AppWindows::fo6Picker, &app::AppWindows::fo7Special, &app::AppWindows::fo8Icons,
          &app::AppWindows::foBConvertImage, &app::AppWindows::foEButtons,
          &app::AppWindows::foFChop, &app::AppWindows::foGClear, &app::AppWindows::foHMenu,
          &app::AppWindows::foJThumbnails, &app::AppWindows::foKColourFont,
          &app::AppWindows::foLBanner, &app::AppWindows::foMBannerDetails,
          &app::AppWindows::foNBannerText, &app::AppWindows::foPBannerImage,
          &app::AppWindows::foQShape, &app::AppWindows::foRJPEG}) {
        // The two programs must agree on whether a slot is filled. A window absent from both is
        // accepted, and its title and visibility are then not looked at.
        QCOMPARE(w.*slot != nullptr, all.*slot != nullptr);
        if (w.*slot) {
            QVERIFY(!(w.*slot)->isVisible());
            QCOMPARE((w.*slot)->windowTitle(), (all.*slot)->windowTitle());
        }
    }
    QCOMPARE(w.foDMessage != nullptr, all.foDMessage != nullptr);
    const app::Tfo1Start &main = program.mainWindow();
    // Buttons are matched by object name, so a button whose state depends on its tool must end up
    // enabled or disabled as in the program made at once.
    for (QPushButton *b : main.findChildren<QPushButton *>())
        QCOMPARE(b->isEnabled(),
                 whole.mainWindow().findChild<QPushButton *>(b->objectName())->isEnabled());
    // Shows that a button of the main window, made before its tool existed, reaches the window
    // created later.
    control<QPushButton>(main, "bu1Thumbnails")->click();
    QVERIFY(w.foJThumbnails->isVisible());
}

void TestProgram::screenCopyReturnsToTheMainWindow()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, "bu1CopyScreen")->click();
    QVERIFY(!main.isVisible());
    auto *clear = qobject_cast<imagetools::TfoGClear *>(program.windows().foGClear);
    auto *menu = qobject_cast<imagetools::TfoHMenu *>(program.windows().foHMenu);
    QVERIFY(clear && menu);
    QVERIFY(clear->isVisible());
    QVERIFY(menu->isVisible());
    // The picture of the screen must already be held when the window is shown, not fetched later.
    QVERIFY(!clear->CaptureImage.isNull());
    // The options menu is given time to open while events run, since it need not be there when the
    // click returns.
    QTRY_VERIFY(control<QMenu>(*menu, "pmHOptions")->isVisible());
    control<QMenu>(*menu, "pmHOptions")->hide();
    // The menu's way back must hide both capture windows as well as show the main one.
    control<QAction>(*menu, "pmHMainMenu")->trigger();
    QVERIFY(main.isVisible());
    QVERIFY(!clear->isVisible());
    QVERIFY(!menu->isVisible());
}

// Random colours kept for the coloured text last only while the list still
// holds them: a banner background built into the same list drops them.
void TestProgram::colouredTextAndBannerShareOneStopList()
{
    testing::ScriptedPlatform platform;
    app::Program program;
    auto *font = qobject_cast<htmltext::TfoKColourFont *>(program.windows().foKColourFont);
    auto *details = qobject_cast<banner::TfoMBannerDetails *>(program.windows().foMBannerDetails);
    QVERIFY(font && details);
    // Random mode is switched on before the text is set and copied, because copying is the step
    // expected to produce the colours that are then kept.
    control<QAction>(*font, "mbKRandom")->trigger();
    control<QPlainTextEdit>(*font, "meKText")->setPlainText(QStringLiteral("abc"));
    control<QAction>(*font, "mbKCopy")->trigger();
    QVERIFY(font->generator().RandomKept());
    // Three letters give three stops, one random colour for each.
    QCOMPARE(font->generator().stops().size(), 3);

    // Prepares the banner's values first; the spectrum is spread over the rows they set.
    details->PrepareNewBanner();
    details->MakeSpectrum(true);
    QVERIFY(!font->generator().RandomKept());
    // The seven colours of the spectrum over the banner's 60 rows: 53 blended
    // rows, 8 to each of the six gaps and one more to each of the first five.
    const htmltext::ColourStopList spectrum{
        {QStringLiteral("FF0000"), 9}, {QStringLiteral("FFFF00"), 9}, {QStringLiteral("00FF00"), 9},
        {QStringLiteral("00FFFF"), 9}, {QStringLiteral("0000FF"), 9}, {QStringLiteral("FF00FF"), 8},
        {QStringLiteral("FF0000"), 8}};
    // The list is read through the coloured text's generator although the banner dialog built it,
    // which is what proves that they share it. The first six counts add up to 5 * 9 + 8 = 53
    // blended rows, and the seven pure colours make it 60; the 8 on the last colour has no gap
    // after it to fill.
    QCOMPARE(font->generator().stops(), spectrum);
}

void TestProgram::pickedColourArrivesAsThePickerCloses_data()
{
    QTest::addColumn<QString>("button"); // the main window's button for the tool
    QTest::addColumn<WindowOf>("tool");
    QTest::addColumn<QString>("source"); // the item of the tool's source menu
    QTest::addColumn<WindowOf>("picker");
    QTest::addColumn<QString>("closeWith"); // the picker's button
    QTest::addColumn<QString>("field");     // where the tool shows the colour
    QTest::addColumn<QString>("expected");
    // OK keeps the value that the test sets as the person's choice, so the tool must show 123456.
    QTest::newRow("coloured text, 24 bit, OK") << "bu1ColourFont" << &app::AppWindows::foKColourFont
                                               << "pmK24bit" << &app::AppWindows::fo2all << "bu2OK"
                                               << "edKStart"
                                               << "123456";
    // Cancel returns to the committed colour, which the tool takes.
    QTest::newRow("coloured text, HTML, cancel")
        << "bu1ColourFont" << &app::AppWindows::foKColourFont << "pmKHTML"
        << &app::AppWindows::fo3Names << "bu3Cancel"
        << "edKStart"
        << "EE88EE";
    QTest::newRow("icon window, browser, OK")
        << "bu1Icons" << &app::AppWindows::fo8Icons << "Browsercolours1"
        << &app::AppWindows::fo5Netscape << "bu5OK"
        << "ed8HexColour"
        << "123456";
}

// The tool holds the picked colour as soon as the picker's button has done
// its work: no paint and no event in between.
void TestProgram::pickedColourArrivesAsThePickerCloses()
{
    QFETCH(QString, button);
    QFETCH(WindowOf, tool);
    QFETCH(QString, source);
    QFETCH(WindowOf, picker);
    QFETCH(QString, closeWith);
    QFETCH(QString, field);
    QFETCH(QString, expected);
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    control<QPushButton>(main, button.toLatin1().constData())->click();
    platform::ToolWindow *window = program.windows().*tool;
    QVERIFY(window->isVisible());
    // The two kinds of tool reach their source menu differently: the icon window by one call, the
    // coloured text by choosing graded colours and then the start colour. A row for another tool
    // would need its own branch here.
    if (auto *icons = qobject_cast<icons::Tfo8Icons *>(window)) {
        icons->bb8GetColourClick();
    } else {
        control<QAction>(*window, "mbKGraded")->trigger();
        control<QAction>(*window, "mbKStart")->trigger();
    }
    // Opening the source menu leaves popups on the screen, and an open popup would keep the input
    // that the later steps rely on.
    for (QMenu *menu : window->findChildren<QMenu *>())
        menu->hide();
    auto *shown = control<QLineEdit>(*window, field.toLatin1().constData());
    // Kept to show that neither the pick in progress nor a repaint changes the field before the
    // picker closes.
    const QString before = shown->text();
    control<QAction>(*window, source.toLatin1().constData())->trigger();
    platform::ToolWindow *pickerWindow = program.windows().*picker;
    QVERIFY(pickerWindow->isVisible());
    // The person's choice, as the picker's controls write it; painting the
    // tool takes nothing.
    program.context().colours.SetFore(QStringLiteral("123456"));
    // Forces a paint while the shared colour has already changed, which would expose a tool that
    // takes the colour when it draws itself.
    QVERIFY(testing::repaint(*window));
    QCOMPARE(shown->text(), before);
    control<QPushButton>(*pickerWindow, closeWith.toLatin1().constData())->click();
    QVERIFY(!pickerWindow->isVisible());
    // A plain comparison and not a repeated one: running events here would let a late delivery
    // pass, while the colour must be there when click() returns.
    QCOMPARE(shown->text(), expected);
}

// Runs with the full application object, since the tests make and show real widgets.
QTEST_MAIN(TestProgram)
#include "tst_program.moc"
