/*
 * Drives the start window through its named child controls and checks both what it shows and what
 * it leaves in the shared context. Apart from the message window test, which takes its window from
 * a complete Program, the tests make a fresh context and an AppWindows and hand both to the
 * window, so no state passes from one test to the next. Tests that click a dialog button first set
 * up a ScriptedPlatform, queue its answers, click, then read back the recorded dialog calls and
 * clipboard text. The page tests use real files in a temporary folder.
 */
#include "app/Startform.h"
#include "app/startup.h"
#include "shell/Message.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using testing::control;
using testing::ScriptedPlatform;

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// test of the same name. The pair must keep matching names, or the QFETCH calls find no columns.
class TestStartform : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowLayout();
    void tabsAndButtons_data();
    void tabsAndButtons();
    void toolsNotBuiltAreDisabled();
    void quickColour_data();
    void quickColour();
    void quickFont();
    void finishDeletesOnlyAWrittenPage();
    void closeBoxFinishes();
    void messageWindow();
};

void TestStartform::windowLayout()
{
    // The context is declared before the window and so is destroyed after it. Later tests change
    // the context once the window exists and expect the window to act on the change, so it has to
    // outlive the window.
    shell::AppContext context;
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    QCOMPARE(window.windowTitle(), QStringLiteral("Tolvaro"));
    QCOMPARE(window.size(), QSize(514, 398));
    QCOMPARE(window.pos(), QPoint(75, 25));
    QCOMPARE(control<QLabel>(window, "la1Title")->text(), QStringLiteral("Tolvaro"));
    QCOMPARE(control<QLabel>(window, "la1Title")->font().pixelSize(), 48);
    QCOMPARE(control<QLabel>(window, "la1Version")->text(), QStringLiteral("Version 2.02"));
    QCOMPARE(control<QLabel>(window, "la1Comments")->text(),
             QStringLiteral("Constructive comments welcome"));
    QCOMPARE(control<QLabel>(window, "la1Title")->palette().color(QPalette::WindowText),
             QColor(0, 0, 128));
    QCOMPARE(control<QLabel>(window, "la1Version")->palette().color(QPalette::WindowText),
             QColor(0, 0, 128));
    QCOMPARE(control<QLabel>(window, "la1Comments")->palette().color(QPalette::WindowText),
             QColor(255, 0, 0));
    QCOMPARE(window.windowColour(), platform::FormColour);
    QCOMPARE(control<QTabWidget>(window, "pa1Introduction")->currentIndex(), 0);
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("EE88EE"));
    QCOMPARE(context.colours.BackColourHex(), QStringLiteral("FFEBD7"));
    // This flag decides whether Finish deletes the file at TempPagePath, so it must start out
    // false.
    QVERIFY(!context.tempPage.TempPageCreated);
}

// Buttons are listed from top to bottom, as the test sorts them. Captions and descriptions are
// compared to the letter, so the leading, double and trailing spaces in them count.
void TestStartform::tabsAndButtons_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("tabCaption");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QStringList>("descriptions");
    // With no descriptions listed, the label check has nothing to look for on this tab.
    QTest::newRow("about") << 0 << " About Tolvaro" << QStringList{"Quit"} << QStringList{};
    QTest::newRow("colours")
        << 1 << "Colours" << QStringList{"Quick Colour", "24 Bit Colours", "HTML Colours",
                                         "Browsers",     "Screen picker",  "Quit"}
        << QStringList{"Select colour from dialog box and copy to clipboard",
                       "Display and select colours from the 24 bit colour palette",
                       "Display and select colours from the HTML named colours",
                       "Display and select colours from the browser non-dithered colours",
                       "Select colour of a pixel on the screen"};
    QTest::newRow("images") << 2 << "Images"
                            << QStringList{"Icons",       "Image size", "File convert",
                                           "View Images", "Thumbnails", "Quit"}
                            << QStringList{
                                   "Extract icons from files. Create buttons using extracted icons",
                                   "Find image width and height for image files",
                                   "Convert bitmap BMP files to JPEG , and JPEG files to BMP",
                                   "View selected BMP, GIF,  JPEG and PNG files ",
                                   "Display thumbnails of BMP and JPEG image files"};
    QTest::newRow("assorted")
        << 3 << "Assorted" << QStringList{"Quick font",     "Special chars.", "Screen copy",
                                          "Create buttons", "Coloured font",  "Quit"}
        << QStringList{"Select font name from dialog box and copy to clipboard",
                       "Display and select HTML special characters",
                       "Copy user selected portions of screen to clipboard or bitmap file",
                       "Create SIMPLE button images ", "Colour HTML font"};
    QTest::newRow("more assorted")
        << 4 << "More assorted" << QStringList{"Chop image", "Make banner", "Quit"}
        << QStringList{"Cut image to create  smaller image segment files", "Create simple banners"};
}

void TestStartform::tabsAndButtons()
{
    QFETCH(int, tab);
    QFETCH(QString, tabCaption);
    QFETCH(QStringList, buttons);
    QFETCH(QStringList, descriptions);
    shell::AppContext context;
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    QCOMPARE(control<QTabWidget>(window, "pa1Introduction")->count(), 5);
    QCOMPARE(control<QTabWidget>(window, "pa1Introduction")->tabText(tab), tabCaption);
    QWidget *page = control<QTabWidget>(window, "pa1Introduction")->widget(tab);
    // Buttons top to bottom; the Quit button sits lowest, at the right.
    QList<QPushButton *> found = page->findChildren<QPushButton *>();
    // findChildren gives no order by position, so the buttons are sorted by their top edge. Each
    // needs a top of its own, because std::sort leaves the order of equal ones open.
    std::sort(found.begin(), found.end(),
              [](auto *a, auto *b) { return a->geometry().top() < b->geometry().top(); });
    QStringList captions;
    for (QPushButton *b : found) {
        captions << b->text();
        QCOMPARE(b->size(), QSize(75, 25));
    }
    QCOMPARE(captions, buttons);
    // The caption comparison above has already ended the test if the list were empty, so last()
    // has an element here.
    QVERIFY(found.last()->x() > 300);
    QStringList labels;
    for (QLabel *l : page->findChildren<QLabel *>())
        labels << l->text();
    // Each description must match the whole text of some label; further labels on the page are
    // allowed.
    for (const QString &d : descriptions)
        QVERIFY2(labels.contains(d), qPrintable(d));
}

void TestStartform::toolsNotBuiltAreDisabled()
{
    shell::AppContext context;
    // Nothing is put into this AppWindows, so buttons that open a tool window have none to open,
    // while the quick dialogs and Quit do without one.
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    QVERIFY(control<QPushButton>(window, "bu1QuickPick")->isEnabled());
    QVERIFY(control<QPushButton>(window, "bu1QuickFont")->isEnabled());
    QVERIFY(control<QPushButton>(window, "bu1Quit")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "bu1AllColours")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "bu1Banner")->isEnabled());
    QVERIFY(!control<QPushButton>(window, "bu1ImageSize")->isEnabled());
    QCOMPARE(control<QPushButton>(window, "bu1DisplayJPEG")->toolTip(),
             QStringLiteral("Display JPEG and GIF files in HTML format"));
    QCOMPARE(control<QPushButton>(window, "bu1Thumbnails")->toolTip(),
             QStringLiteral("Display thumbnail images of BMP & JPEG files"));
}

// The chosen value holds blue in its high byte and red in its low byte, the reverse of the hex
// text: 0x0000FF is copied as $FF0000 and gives red 255, blue 0. In the cancelled row the chosen
// value goes unused, and the current colour is still copied.
void TestStartform::quickColour_data()
{
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<uint>("chosen");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("fore");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("blue");
    QTest::newRow("cancel at fresh start") << false << 0u << "$EE88EE"
                                           << "EE88EE" << 238 << 238;
    QTest::newRow("pure red") << true << 0x0000FFu << "$FF0000"
                              << "FF0000" << 255 << 0;
    QTest::newRow("pure blue") << true << 0xFF0000u << "$0000FF"
                               << "0000FF" << 0 << 255;
}

void TestStartform::quickColour()
{
    QFETCH(bool, accepted);
    QFETCH(uint, chosen);
    QFETCH(QString, clipboard);
    QFETCH(QString, fore);
    QFETCH(int, red);
    QFETCH(int, blue);
    ScriptedPlatform platform;
    // Without a queued answer the scripted dialog counts as cancelled.
    if (accepted)
        platform.dialogs.colourAnswers.push_back({chosen, true});
    shell::AppContext context;
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    // Set before the click, so that a handler which cleared the lock would be caught by the last
    // check.
    context.colours.BackLocked = true;
    QTest::mouseClick(control<QPushButton>(window, "bu1QuickPick"), Qt::LeftButton);
    // The list has one entry, so the dialog opened once, starting from the current fore colour.
    // EE88EE reads the same in either byte order, as red and blue are equal.
    QCOMPARE(platform.dialogs.colourInitials, QList<platform::ColourValue>{0xEE88EEu});
    QCOMPARE(platform.clipboard.copiedText, clipboard);
    QCOMPARE(context.colours.ForeColourHex(), fore);
    QCOMPARE(context.colours.Fore().red, red);
    QCOMPARE(context.colours.Fore().blue, blue);
    QCOMPARE(context.colours.SavedForeHex(), QStringLiteral("EE88EE")); // nothing committed
    QVERIFY(context.colours.BackLocked);                                // locks untouched
}

void TestStartform::quickFont()
{
    ScriptedPlatform platform;
    shell::AppContext context;
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    // Written straight into the field, which does not raise textCopies; the count of 0 below
    // therefore shows that cancelling copies nothing.
    platform.clipboard.copiedText = QStringLiteral("before");
    QTest::mouseClick(control<QPushButton>(window, "bu1QuickFont"), Qt::LeftButton); // cancelled
    QCOMPARE(platform.clipboard.textCopies, 0);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("before"));
    QCOMPARE(platform.dialogs.fontInitials.size(), 1);
    QCOMPARE(platform.dialogs.fontInitials.first().pointSize(), 8);

    // Queued only after the first click, which had to find no answer. The size of 12 must not
    // reach the clipboard, only the family name.
    platform.dialogs.fontAnswers.push_back(QFont(QStringLiteral("Liberation Serif"), 12));
    QTest::mouseClick(control<QPushButton>(window, "bu1QuickFont"), Qt::LeftButton);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("Liberation Serif"));
}

// The three blocks depend on their order: the first leaves the page on disk, the second deletes
// it, and the third needs it gone.
void TestStartform::finishDeletesOnlyAWrittenPage()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("TolvaroImages.htm"));
    // The file closes when the lambda returns, so it is complete on disk before Finish runs.
    auto writePage = [&] {
        QFile f(page);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<HTML></HTML>");
    };
    {
        shell::AppContext context;
        app::AppWindows windows;
        app::Tfo1Start window(context, windows);
        writePage();
        context.tempPage.TempPagePath = page; // a path, but no page written by the program
        window.Finish();
        QVERIFY(QFile::exists(page));
    }
    {
        shell::AppContext context;
        app::AppWindows windows;
        app::Tfo1Start window(context, windows);
        context.tempPage.TempPagePath = page;
        context.tempPage.TempPageCreated = true;
        window.Finish();
        QVERIFY(!QFile::exists(page));
        QVERIFY(!context.tempPage.TempPageCreated);
    }
    {
        shell::AppContext context; // already gone: ignored
        app::AppWindows windows;
        app::Tfo1Start window(context, windows);
        context.tempPage.TempPagePath = page;
        context.tempPage.TempPageCreated = true;
        window.Finish();
        // The flag is cleared whether or not there was a file to delete.
        QVERIFY(!context.tempPage.TempPageCreated);
    }
}

void TestStartform::closeBoxFinishes()
{
    QTemporaryDir folder;
    const QString page = folder.filePath(QStringLiteral("p.htm"));
    QFile f(page);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Unlike the file in writePage, this one stays in scope to the end of the test, and some
    // systems refuse to delete a file that is still open.
    f.close();
    shell::AppContext context;
    app::AppWindows windows;
    app::Tfo1Start window(context, windows);
    context.tempPage = {page, true};
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.close();
    // Checked while the window still exists, so the deletion comes from closing it and not from
    // its destructor.
    QVERIFY(!QFile::exists(page));
}

void TestStartform::messageWindow()
{
    app::Program program;
    shell::TfoDMessage *message = program.windows().foDMessage;
    QVERIFY(message);
    QVERIFY(!message->isVisible());
    QCOMPARE(message->size(), QSize(143, 58));
    QCOMPARE(message->pos(), QPoint(365, 123));
    QVERIFY(message->windowTitle().isEmpty());
    // Without this hint the title bar offers the user no close button.
    QVERIFY(!(message->windowFlags() & Qt::WindowCloseButtonHint));
    message->ShowText(QStringLiteral("Searching for files"));
    QVERIFY(message->isVisible());
    // Something dark was written near (5, 20).
    const QImage surface = message->surfaceImage();
    bool inked = false;
    // Scans x 5 to 59 and y 20 to 39 and stops at the first pixel with a grey value under 100 out
    // of 255, so a light background does not count as writing.
    for (int y = 20; y < 40 && !inked; ++y)
        for (int x = 5; x < 60 && !inked; ++x)
            inked = qGray(surface.pixel(x, y)) < 100;
    QVERIFY(inked);
    QVERIFY(!program.mainWindow().isVisible()); // the program shows it itself
}

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestStartform)
#include "tst_startform.moc"
