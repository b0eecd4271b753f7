#include "app/Startform.h"
#include "app/startup.h"
#include "colours/Picker.h"
#include "formats/bmp.h"
#include "platform/services.h"
#include "platform/toolwindow.h"
#include "support/scripted.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTest>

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
    void viewImagesPageIsDeletedAtTheEnd();
    void mainWindowFirstThenTheRest();
};

void TestProgram::windowsStartHidden()
{
    app::Program program;
    int windows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<platform::ToolWindow *>(w)) {
            ++windows;
            QVERIFY2(!w->isVisible(), qPrintable(w->windowTitle()));
        }
    QVERIFY(windows >= 2);
    QCOMPARE(program.context().colours.ForeColourHex, QStringLiteral("EE88EE"));
    // Every launcher button of the tools built so far can be pressed.
    const app::Tfo1Start &main = program.mainWindow();
    for (QPushButton *b :
         {main.bu1QuickPick, main.bu1AllColours, main.bu1HTMLColours, main.bu1Browsers,
          main.bu1Picker, main.bu1ImageSize, main.bu1Convert, main.bu1DisplayJPEG,
          main.bu1Thumbnails, main.bu1QuickFont, main.bu1SpecialChars, main.bu1ColourFont})
        QVERIFY2(b->isEnabled(), qPrintable(b->text()));
    for (QPushButton *b :
         {main.bu1Icons, main.bu1CopyScreen, main.bu1Buttons, main.bu1Chop, main.bu1Banner})
        QVERIFY2(!b->isEnabled(), qPrintable(b->text()));
}

using WindowOf = platform::ToolWindow *app::AppWindows::*;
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
    QTest::newRow("special characters")
        << "bu1SpecialChars" << &app::AppWindows::fo7Special << "Special characters map";
}

void TestProgram::buttonsOpenTheirWindows()
{
    QFETCH(QString, button);
    QFETCH(WindowOf, window);
    QFETCH(QString, caption);
    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    auto *pushButton = main.findChild<QPushButton *>(button);
    QVERIFY(pushButton);
    QVERIFY(pushButton->isEnabled());
    pushButton->click();
    platform::ToolWindow *tool = program.windows().*window;
    QVERIFY(tool);
    QVERIFY(tool->isVisible());
    QCOMPARE(tool->windowTitle(), caption);
    QVERIFY(main.isVisible());
}

void TestProgram::screenPickerReturnsToTheMainWindow_data()
{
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
    main.bu1Picker->click();
    auto *picker = qobject_cast<colours::Tfo6Picker *>(program.windows().fo6Picker);
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QVERIFY(!main.isVisible());
    QCOMPARE(program.context().colours.PickerCaller, 1);
    if (ending == 0)
        picker->bu6OK->click();
    else if (ending == 1)
        picker->bu6Cancel->click();
    else
        picker->close();
    QVERIFY(main.isVisible());
    QVERIFY(!picker->isVisible());
    QCOMPARE(program.context().colours.PickCancelled, ending == 1);
}

void TestProgram::viewImagesPageIsDeletedAtTheEnd()
{
    // Pages go where a browser can read them: not under /tmp.
    const QString folder = QDir::home().filePath(
        QStringLiteral("tolvaro-test-program-%1").arg(QCoreApplication::applicationPid()));
    QVERIFY(QDir().mkpath(folder));
    platform::setProgramFolder(folder);
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString bmp = QDir(folder).filePath(QStringLiteral("red.bmp"));
    QVERIFY(formats::writeBmp24File(picture, bmp).error.isEmpty());

    testing::ScriptedPlatform platform;
    platform.dialogs.openManyAnswers.push_back({bmp});
    {
        app::Program program;
        program.mainWindow().bu1DisplayJPEG->click();
        const shell::TempPage &page = program.context().tempPage;
        QVERIFY(page.TempPageCreated);
        QCOMPARE(platform.desktop.opened, QStringList{page.TempPagePath});
        QVERIFY(QFile::exists(page.TempPagePath));
        const QString written = page.TempPagePath;
        program.mainWindow().Finish();
        QVERIFY(!QFile::exists(written));
    }
    platform::setProgramFolder(QString());
    QDir(folder).removeRecursively();
}

// Start-up shows the main window before it makes the others: until then only
// the main window exists, with the shared colours set; afterwards the
// program is as one made all at once, and a second call makes nothing more.
void TestProgram::mainWindowFirstThenTheRest()
{
    testing::ScriptedPlatform platform;
    app::Program program(app::Program::Creation::MainWindowFirst);
    const app::AppWindows &w = program.windows();
    QVERIFY(w.fo1Start);
    for (const platform::ToolWindow *tool :
         {w.fo2all, w.fo3Names, w.fo5Netscape, w.fo6Picker, w.fo7Special, w.foBConvertImage,
          w.foJThumbnails, w.foKColourFont, w.foRJPEG})
        QVERIFY(!tool);
    QCOMPARE(program.context().colours.ForeColourHex, QStringLiteral("EE88EE"));
    program.mainWindow().show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.mainWindow()));

    program.makeToolWindows();
    const app::AppWindows made = w;
    const QList<QWidget *> before = QApplication::topLevelWidgets();
    program.makeToolWindows();
    QCOMPARE(QApplication::topLevelWidgets().size(), before.size());
    QCOMPARE(w.fo2all, made.fo2all);
    app::Program whole;
    const app::AppWindows &all = whole.windows();
    using Slot = platform::ToolWindow *app::AppWindows::*;
    for (const Slot slot :
         {&app::AppWindows::fo2all, &app::AppWindows::fo3Names, &app::AppWindows::fo5Netscape,
          &app::AppWindows::fo6Picker, &app::AppWindows::fo7Special, &app::AppWindows::fo8Icons,
          &app::AppWindows::foBConvertImage, &app::AppWindows::foEButtons,
          &app::AppWindows::foFChop, &app::AppWindows::foJThumbnails,
          &app::AppWindows::foKColourFont, &app::AppWindows::foLBanner,
          &app::AppWindows::foRJPEG}) {
        QCOMPARE(w.*slot != nullptr, all.*slot != nullptr);
        if (w.*slot) {
            QVERIFY(!(w.*slot)->isVisible());
            QCOMPARE((w.*slot)->windowTitle(), (all.*slot)->windowTitle());
        }
    }
    QCOMPARE(w.foDMessage != nullptr, all.foDMessage != nullptr);
    const app::Tfo1Start &main = program.mainWindow();
    for (QPushButton *b : main.findChildren<QPushButton *>())
        QCOMPARE(b->isEnabled(),
                 whole.mainWindow().findChild<QPushButton *>(b->objectName())->isEnabled());
    main.bu1Thumbnails->click();
    QVERIFY(w.foJThumbnails->isVisible());
}

QTEST_MAIN(TestProgram)
#include "tst_program.moc"
