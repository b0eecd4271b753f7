#include "colours/Picker.h"
#include "platform/frozenscreen.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The screen picker where the screen cannot be read live (a Wayland
// desktop): a press on the picker takes one capture, shows it over the
// desktop and picks from it; with no capture to be had the person reads why,
// and nothing black is picked.
using colours::Tfo6Picker;
using testing::control;

namespace {

// 400 x 300 device pixels from (-100, -50), every pixel its own colour.
const QRect Desktop(-100, -50, 400, 300);

// The column can reach 399, which needs nine bits: red takes the low eight and the lowest bit of
// blue the ninth. Device point (250, 200) is image point (350, 250), which gives red 94, green 250
// and blue 0x81, so hexAt returns 5EFA81.
QRgb colourAt(QPoint device)
{
    const QPoint p = device - Desktop.topLeft();
    return qRgb(p.x() & 0xFF, p.y() & 0xFF, 0x80 | (p.x() >> 8));
}

QString hexAt(QPoint device)
{
    const QRgb c = colourAt(device);
    return shell::RGBToHex({qRed(c), qGreen(c), qBlue(c)});
}

// The counters are mutable because the overridden methods are const. They let a test tell a single
// capture from live grabs, which return a null image here.
class FrozenOnlyScreen final : public platform::Screen {
public:
    bool refuses = false;
    mutable int captures = 0;
    mutable int grabs = 0;

    QRect deviceGeometry() const override { return Desktop; }
    QImage grabDevicePixels(const QRect &) const override
    {
        ++grabs;
        return {};
    }
    QPoint cursorDevicePosition() const override { return {}; }
    bool live() const override { return false; }
    platform::ScreenCapture capture() const override
    {
        ++captures;
        // A refusal has no image but carries the text that noCaptureGivesAMessage expects to find
        // in the dialog, word for word.
        if (refuses)
            return {{}, Desktop.topLeft(), QStringLiteral("The screen cannot be read: refused.")};
        QImage image(Desktop.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, colourAt(Desktop.topLeft() + QPoint(x, y)));
        return {image, Desktop.topLeft(), {}};
    }
};

// The view's point that shows a device pixel.
QPoint viewPointOf(const platform::FrozenScreenView &view, QPoint device)
{
    // Doubling keeps the half-pixel offset in integer arithmetic. In a view 800 wide, image column
    // 3 gives (2 * 3 + 1) * 800 / 800 = 7, inside the columns 6 and 7 that show it.
    const QPoint inImage = device - Desktop.topLeft();
    // The middle of the view pixels that show it.
    return {(2 * inImage.x() + 1) * view.width() / (2 * Desktop.width()),
            (2 * inImage.y() + 1) * view.height() / (2 * Desktop.height())};
}

} // namespace

class TestFrozenPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void picksFromTheFrozenCapture_data();
    void picksFromTheFrozenCapture();
    void noCaptureGivesAMessage();
    void cancelClosesTheFrozenPicture();

private:
    FrozenOnlyScreen *screen_ = nullptr;
    std::unique_ptr<platform::Screen> real_;
};

void TestFrozenPick::init()
{
    auto screen = std::make_unique<FrozenOnlyScreen>();
    // The raw pointer has to be taken before the move empties the unique_ptr. It gives the tests
    // access to refuses and the counters, and must not be used once cleanup has swapped the screen
    // out.
    screen_ = screen.get();
    real_ = platform::installScreen(std::move(screen));
}

void TestFrozenPick::cleanup()
{
    platform::installScreen(std::move(real_));
}

void TestFrozenPick::picksFromTheFrozenCapture_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::newRow("foreground") << int(Qt::LeftButton) << QPoint(10, 20) << QPoint(123, 77);
    QTest::newRow("background") << int(Qt::RightButton) << QPoint(-90, -40) << QPoint(250, 200);
    QTest::newRow("desktop corner") << int(Qt::LeftButton) << QPoint(0, 0) << QPoint(-100, -50);
}

void TestFrozenPick::picksFromTheFrozenCapture()
{
    QFETCH(int, button);
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    const auto mouseButton = static_cast<Qt::MouseButton>(button);
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    QTest::mousePress(picker.client(), mouseButton, {}, QPoint(30, 30));
    QTest::mouseRelease(picker.client(), mouseButton, {}, QPoint(30, 30));
    QCOMPARE(screen_->captures, 1);
    platform::FrozenScreenView *view = picker.frozenScreen();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    // The release on the picker leaves the frozen picture up.
    QCOMPARE(view->devicePositionAt(viewPointOf(*view, releaseAt)), releaseAt);

    QTest::mousePress(view, mouseButton, {}, viewPointOf(*view, pressAt));
    QLineEdit *field =
        control<QLineEdit>(picker, mouseButton == Qt::LeftButton ? "ed6Hexval" : "ed6back");
    // Checked only where the 11 x 11 block fits round the pressed point without being pushed,
    // since only then is its centre the pressed pixel itself.
    if (pressAt != Desktop.topLeft() && Desktop.adjusted(5, 5, -5, -5).contains(pressAt))
        QCOMPARE(field->text(), hexAt(pressAt));
    QTest::mouseRelease(view, mouseButton, {}, viewPointOf(*view, releaseAt));
    // The block is pushed inside the desktop at its corner.
    const QPoint centre(std::clamp(releaseAt.x(), Desktop.left() + 5, Desktop.right() - 5),
                        std::clamp(releaseAt.y(), Desktop.top() + 5, Desktop.bottom() - 5));
    // For the corner row the release at (-100, -50) is clamped to (-95, -45), image point (5, 5),
    // so the field must read 050580.
    QCOMPARE(field->text(), hexAt(centre));
    // The view may go away only after control returns to the event loop, so the test polls for it.
    QVERIFY(QTest::qWaitFor([&] { return picker.frozenScreen() == nullptr; }));
    QCOMPARE(screen_->grabs, 0);
    // Where the frozen picture took the activation, the picker gets it back
    // without starting afresh.
    QVERIFY(testing::showActive(picker));

    control<QPushButton>(picker, "bu6OK")->click();
    const QString taken = mouseButton == Qt::LeftButton ? context.colours.ForeColourHex()
                                                        : context.colours.BackColourHex();
    QCOMPARE(taken, hexAt(centre));
}

void TestFrozenPick::noCaptureGivesAMessage()
{
    screen_->refuses = true;
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    auto *ed6Hexval = control<QLineEdit>(picker, "ed6Hexval");
    QVERIFY(testing::showActive(picker));
    // The text and, further down, the shared colour are noted beforehand, so the test depends on
    // no particular starting colour.
    const QString before = ed6Hexval->text();
    QTest::mousePress(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].text,
             QStringLiteral("The screen cannot be read: refused."));
    QVERIFY(!picker.frozenScreen());
    QCOMPARE(ed6Hexval->text(), before);
    const QString committed = context.colours.ForeColourHex();
    control<QPushButton>(picker, "bu6OK")->click();
    // Nothing was picked, so nothing is handed back.
    QCOMPARE(context.colours.ForeColourHex(), committed);
}

void TestFrozenPick::cancelClosesTheFrozenPicture()
{
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    QVERIFY(testing::showActive(picker));
    QTest::mousePress(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    // A QPointer becomes null when its object is destroyed, so the wait below proves that the view
    // was deleted and not merely hidden. A plain pointer would dangle.
    QPointer<platform::FrozenScreenView> view = picker.frozenScreen();
    QVERIFY(view);
    control<QPushButton>(picker, "bu6Cancel")->click();
    QVERIFY(QTest::qWaitFor([&] { return view.isNull(); }));
}

QTEST_MAIN(TestFrozenPick)
#include "tst_frozenpick.moc"
