// The frozen pick on a real X server, with and without a window manager:
// the screen stands for a Wayland one (not live, one capture), the frozen
// picture covers the screen, the real pointer presses, drags and releases on
// it, and the picker keeps the pick when it is active again.
#include "colours/Picker.h"
#include "platform/frozenscreen.h"
#include "platform/qtscreen.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using colours::Tfo6Picker;
using testing::control;

namespace {

QRgb captureColour(QPoint p)
{
    return qRgb(p.x() & 0xFF, p.y() & 0xFF, 0x30 | ((p.x() >> 8) << 2) | (p.y() >> 8));
}

QString hexOf(QRgb c)
{
    return shell::RGBToHex({qRed(c), qGreen(c), qBlue(c)});
}

// The real desktop's geometry, but a capture of known pixels and no live reading.
class FrozenScreen final : public platform::Screen {
public:
    QRect deviceGeometry() const override { return real_.deviceGeometry(); }
    QList<QRect> deviceScreens() const override { return real_.deviceScreens(); }
    QImage grabDevicePixels(const QRect &) const override { return {}; }
    QPoint cursorDevicePosition() const override { return real_.cursorDevicePosition(); }
    bool live() const override { return false; }
    platform::ScreenCapture capture() const override
    {
        const QRect all = deviceGeometry();
        QImage image(all.size(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, captureColour(all.topLeft() + QPoint(x, y)));
        return {image, all.topLeft(), {}};
    }

private:
    platform::QtScreen real_;
};

bool xdotool(const QStringList &args)
{
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

} // namespace

class TestX11FrozenPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void pickOverTheFrozenPicture();

private:
    std::unique_ptr<platform::Screen> real_;
};

void TestX11FrozenPick::init()
{
    real_ = platform::installScreen(std::make_unique<FrozenScreen>());
}

void TestX11FrozenPick::cleanup()
{
    platform::installScreen(std::move(real_));
}

void TestX11FrozenPick::pickOverTheFrozenPicture()
{
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    auto *ed6Hexval = control<QLineEdit>(picker, "ed6Hexval");
    QVERIFY(testing::showActivePainted(picker));
    QTest::mousePress(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseRelease(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QPointer<platform::FrozenScreenView> view = picker.frozenScreen();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view, testing::XServerWaitMs));
    // Over the whole screen, where the pointer's device pixel is the capture's.
    QTRY_COMPARE_WITH_TIMEOUT(view->frameGeometry(), platform::screen().deviceGeometry(),
                              testing::XServerWaitMs);

    const QPoint from(700, 500);
    const QPoint to(901, 603);
    QVERIFY(xdotool(
        {QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y())}));
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_COMPARE_WITH_TIMEOUT(ed6Hexval->text(), hexOf(captureColour(from)),
                              testing::XServerWaitMs);
    QVERIFY(
        xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())}));
    QTRY_COMPARE_WITH_TIMEOUT(ed6Hexval->text(), hexOf(captureColour(to)), testing::XServerWaitMs);
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(view.isNull(), testing::XServerWaitMs);

    // Active again, the picker still holds the pick and hands it back.
    QVERIFY(testing::showActive(picker));
    QCOMPARE(ed6Hexval->text(), hexOf(captureColour(to)));
    control<QPushButton>(picker, "bu6OK")->click();
    QCOMPARE(context.colours.ForeColourHex(), hexOf(captureColour(to)));
}

QTEST_MAIN(TestX11FrozenPick)
#include "tst_x11_frozenpick.moc"
