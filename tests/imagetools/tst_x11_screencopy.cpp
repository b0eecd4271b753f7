// Screen copy on a real X server: a window of known pixels covers the
// screen, a stand-in main window lies over it, and the copy must hold the
// known pixels, without the main window, which hides before the capture.
// The whole screen and dragged rectangles are saved as BMP files and read
// back. The same runs again in a process of its own with QT_SCALE_FACTOR=2,
// where the capture must still hold every device pixel.
#include "formats/bmp.h"
#include "imagetools/ClearForm.h"
#include "imagetools/ClearPopup.h"
#include "platform/services.h"
#include "support/controls.h"
#include "support/screentesting.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using imagetools::TfoGClear;
using imagetools::TfoHMenu;
using testing::control;

namespace {

using testing::deviceOf;
using testing::screenPatternAt;
using testing::screenPatternOf;
using testing::screenRatio;

// Its device pixels are the pattern's: it covers the screen from the corner.
class PatternWindow : public QWidget {
public:
    PatternWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        // The geometry is in Qt's logical units, but the pattern is made in device pixels. The
        // ratio set on the image makes drawImage() put one image pixel on one device pixel;
        // without it, at a scale factor of 2 each pattern pixel would be drawn as a block of 2 x
        // 2.
        setGeometry(QGuiApplication::primaryScreen()->geometry());
        pixels_ = screenPatternOf(platform::screen().deviceGeometry());
        pixels_.setDevicePixelRatio(screenRatio());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, pixels_); }

private:
    QImage pixels_;
};

// Grabs one pixel at a place given in device pixels. The alpha byte is forced to opaque so that a
// comparison depends on colour alone; expected values must have it set as well.
QRgb screenPixel(QPoint at)
{
    return platform::screen().grabDevicePixels(QRect(at, QSize(1, 1))).pixel(0, 0) | 0xFF000000u;
}

// The stand-in main window's colour, which is none of the pattern's.
constexpr QRgb Magenta = 0xFFFF00FF;

// QImage's == finds images of different formats unequal, so grabbed images go through this before
// they are compared with the pattern.
QImage opaque(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The tests share the windows built in initTestCase(). Each capture test begins with start(),
// which leaves the options menu open, and ends by choosing pmHMainMenu, so that the next one can
// begin again from the main window.
class TestX11ScreenCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void captureWithoutMainWindow();
    void savedParts_data();
    void savedParts();
    void clickWithoutMove();
    void scaledScreen();

private:
    bool start();
    void choose(QAction *item);
    bool menuBack();
    QString saveSelection(const QString &name);

    // Null until initTestCase() gets that far. Qt Test runs cleanupTestCase() after a skip or a
    // failure too, where deleting null does nothing.
    testing::ScriptedPlatform *platform_ = nullptr;
    PatternWindow *pattern_ = nullptr;
    platform::ToolWindow *main_ = nullptr;
    shell::AppContext *context_ = nullptr;
    TfoGClear *clear_ = nullptr;
    TfoHMenu *menu_ = nullptr;
    QTemporaryDir *folder_ = nullptr;
};

void TestX11ScreenCopy::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/e2e/with-xvfb.sh)");
    platform_ = new testing::ScriptedPlatform;
    folder_ = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/screencopyXXXXXX"));
    QVERIFY(folder_->isValid());
    pattern_ = new PatternWindow;
    pattern_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pattern_, testing::XServerWaitMs));
    // An exposed window may not have its pixels on the server yet, so two points far apart are
    // polled until both show the pattern.
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel({301, 207}), screenPatternAt(301, 207) | 0xFF000000u,
                              testing::XServerWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(screenPixel({1001, 1007}), screenPatternAt(1001, 1007) | 0xFF000000u,
                              testing::XServerWaitMs);

    main_ = new platform::ToolWindow(
        {.caption = QStringLiteral("main"), .left = 200, .top = 150, .width = 300, .height = 200});
    main_->setWindowColour(0xFF00FF);
    context_ = new shell::AppContext;
    context_->services.setMainWindow(main_);
    clear_ = new TfoGClear;
    menu_ = new TfoHMenu(*context_, *clear_);
}

void TestX11ScreenCopy::cleanupTestCase()
{
    // The menu exists only if the setup ran through, and control() needs a real one. It is deleted
    // before the surface and the context, since it was built from both.
    if (menu_)
        control<QMenu>(*menu_, "pmHOptions")->hide();
    delete menu_;
    delete clear_;
    delete context_;
    delete main_;
    delete pattern_;
    delete folder_;
    delete platform_;
}

// Brings up the main window, starts the copy and waits until the options menu shows, which is
// taken as the sign that the capture is done. False means that a wait ran out.
bool TestX11ScreenCopy::start()
{
    if (!testing::showPainted(*main_))
        return false;
    // The main window is on the screen, over the pattern.
    const QPoint inside = deviceOf(main_->client()->mapToGlobal(QPoint(50, 50)));
    // A capture without the main window proves something only if that window really covered the
    // pattern just before.
    if (!QTest::qWaitFor([&] { return screenPixel(inside) == Magenta; }))
        return false;
    imagetools::bu1CopyScreenClick(*context_, *clear_, *menu_);
    return menuBack();
}

void TestX11ScreenCopy::choose(QAction *item)
{
    // Picking an item by hand would close the menu; trigger() does not. Were it left open, the
    // next menuBack() would see the old menu and return at once.
    control<QMenu>(*menu_, "pmHOptions")->hide();
    item->trigger();
}

bool TestX11ScreenCopy::menuBack()
{
    return QTest::qWaitFor([this] { return control<QMenu>(*menu_, "pmHOptions")->isVisible(); });
}

QString TestX11ScreenCopy::saveSelection(const QString &name)
{
    const QString path = folder_->filePath(name);
    // The answer must be queued before the item is triggered. The path is returned whether or not
    // a file was written.
    platform_->dialogs.saveAnswers.push_back(path);
    choose(control<QAction>(*menu_, "pmHSave"));
    return path;
}

void TestX11ScreenCopy::captureWithoutMainWindow()
{
    QVERIFY(start());
    QVERIFY(!main_->isVisible());
    const QRect screen = platform::screen().deviceGeometry();
    QCOMPARE(clear_->CaptureImage.size(), screen.size());
    QCOMPARE(opaque(clear_->CaptureImage), screenPatternOf(screen));

    // The whole screen, saved.
    choose(control<QAction>(*menu_, "pmHWhole"));
    QVERIFY(menuBack());
    const QString path = saveSelection(QStringLiteral("whole.bmp"));
    QVERIFY(platform_->dialogs.messages.isEmpty());
    QCOMPARE(formats::readBmpFile(path).image, screenPatternOf(screen));

    // The surface shows the frozen capture over the whole screen, pixel for
    // pixel, with nothing of its own below it.
    QTRY_COMPARE_WITH_TIMEOUT(clear_->geometry().topLeft(), QPoint(0, 0), testing::XServerWaitMs);
    // The pattern window shows the same pixels as the capture, so only with it hidden does the
    // grab prove that they come from the surface.
    pattern_->hide();
    const QRect block(700, 600, 300, 200);
    QTRY_COMPARE_WITH_TIMEOUT(opaque(platform::screen().grabDevicePixels(block)),
                              screenPatternOf(block), testing::XServerWaitMs);
    pattern_->show();
    QVERIFY(QTest::qWaitForWindowExposed(pattern_, testing::XServerWaitMs));

    choose(control<QAction>(*menu_, "pmHMainMenu"));
    QVERIFY(main_->isVisible());
    QVERIFY(!clear_->isVisible());
}

void TestX11ScreenCopy::savedParts_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QRect>("part"); // in the surface's pixels
    // The release point is left out: 420 - 180 = 240 columns and 330 - 140 = 190 rows, the same
    // part whichever way the drag goes.
    QTest::newRow("over the main window, down and right")
        << QPoint(180, 140) << QPoint(420, 330) << QRect(180, 140, 240, 190);
    QTest::newRow("up and left") << QPoint(420, 330) << QPoint(180, 140)
                                 << QRect(180, 140, 240, 190);
    QTest::newRow("far corner") << QPoint(639, 511) << QPoint(500, 400)
                                << QRect(500, 400, 139, 111);
}

void TestX11ScreenCopy::savedParts()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QRect, part);
    QVERIFY(start());
    choose(control<QAction>(*menu_, "pmHSelect"));
    QTRY_VERIFY_WITH_TIMEOUT(clear_->isActiveWindow() || clear_->isVisible(),
                             testing::XServerWaitMs);
    QWidget *surface = clear_->client();
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, (from + to) / 2);
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    QVERIFY(menuBack());
    const QString path = saveSelection(QStringLiteral("part.bmp"));
    QVERIFY(platform_->dialogs.messages.isEmpty());
    const qreal ratio = screenRatio();
    // The file holds device pixels: at a ratio of 2, a part of 240 x 190 must be saved as 480 x
    // 380.
    const QRect device(deviceOf(part.topLeft()), (QSizeF(part.size()) * ratio).toSize());
    QCOMPARE(formats::readBmpFile(path).image, screenPatternOf(device));
    choose(control<QAction>(*menu_, "pmHMainMenu"));
}

void TestX11ScreenCopy::clickWithoutMove()
{
    QVERIFY(start());
    choose(control<QAction>(*menu_, "pmHSelect"));
    QTest::mouseClick(clear_->client(), Qt::LeftButton, {}, QPoint(250, 250));
    QVERIFY(menuBack());
    // A click counts as a selection of no area: the optional is set, but its image is null. Saving
    // it must give the message and no file.
    QVERIFY(clear_->SelectionImage.has_value());
    QVERIFY(clear_->SelectionImage->isNull());
    const QString path = saveSelection(QStringLiteral("click.bmp"));
    QCOMPARE(platform_->dialogs.messages.size(), 1);
    QCOMPARE(platform_->dialogs.messages[0].text, QStringLiteral("The selected area is empty"));
    QVERIFY(!QFile::exists(path));
    platform_->dialogs.messages.clear();
    choose(control<QAction>(*menu_, "pmHMainMenu"));
}

void TestX11ScreenCopy::scaledScreen()
{
    if (testing::isScaledRun())
        QSKIP("this process is the scaled one");
    const testing::ScaledRun scaled =
        testing::runScaled({QStringLiteral("captureWithoutMainWindow"),
                            QStringLiteral("savedParts"), QStringLiteral("clickWithoutMove")});
    QVERIFY(scaled.finished);
    QVERIFY2(scaled.passed, scaled.output.constData());
    // The seven are initTestCase, captureWithoutMainWindow, the three rows of savedParts,
    // clickWithoutMove and cleanupTestCase. A skipped setup cannot reach this total, so a scaled
    // run that tested nothing fails here; another row in savedParts_data() raises it.
    QVERIFY2(scaled.output.contains("Totals: 7 passed"), scaled.output.constData());
}

QTEST_MAIN(TestX11ScreenCopy)
#include "tst_x11_screencopy.moc"
