// The picker against the real screen of an X server: a window of known
// pixels is shown, the real pointer is moved over it (by xdotool, or by Qt)
// while the picker holds the mouse, and the picker must read exactly those
// pixels. The same runs a
// second time in a process of its own with QT_SCALE_FACTOR=2, where every
// logical pixel is 2 x 2 device pixels and the picker must still read single
// device pixels.
#include "colours/Picker.h"
#include "platform/services.h"
#include "shell/colourtext.h"
#include "support/controls.h"
#include "support/screentesting.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QCursor>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <functional>

using colours::Tfo6Picker;

namespace {

// Every device pixel of the window a different colour.
QRgb patternColour(QPoint device)
{
    return qRgb(device.x() & 0xFF, device.y() & 0xFF, 0x5A);
}

QString hexOf(QRgb c)
{
    return shell::RGBToHex({qRed(c), qGreen(c), qBlue(c)});
}

class PatternWindow : public QWidget {
public:
    PatternWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setGeometry(0, 0, 120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal ratio = devicePixelRatioF();
        QImage pixels(qRound(width() * ratio), qRound(height() * ratio), QImage::Format_RGB32);
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                pixels.setPixel(x, y, patternColour(QPoint(x, y)));
        pixels.setDevicePixelRatio(ratio);
        QPainter(this).drawImage(0, 0, pixels);
    }
};

using testing::control;
using testing::deviceOf;
using testing::screenRatio;

// The pattern window sits at the screen's corner, so its device pixels are
// the screen's.
bool patternOnScreen()
{
    const QPoint probe(37, 23);
    const QImage grabbed = platform::screen().grabDevicePixels(QRect(probe, QSize(1, 1)));
    return (grabbed.pixel(0, 0) & 0xFFFFFF) == (patternColour(probe) & 0xFFFFFF);
}

} // namespace

class TestX11Picker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void scaleInForce();
    void readsScreenPixels_data();
    void readsScreenPixels();
    void picksOwnHueStrip_data();
    void picksOwnHueStrip();
    void scaledScreen();

private:
    void pickWithRealPointer(Tfo6Picker &picker, const std::function<void()> &movePointer,
                             const QString &expected);
};

void TestX11Picker::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/e2e/with-xvfb.sh)");
}

void TestX11Picker::scaleInForce()
{
    const double wanted = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                              ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                              : 1.0;
    QCOMPARE(screenRatio(), wanted);
}

void TestX11Picker::pickWithRealPointer(Tfo6Picker &picker,
                                        const std::function<void()> &movePointer,
                                        const QString &expected)
{
    QTest::mousePress(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(QWidget::mouseGrabber(), picker.client());
    movePointer();
    QTRY_COMPARE_WITH_TIMEOUT(control<QLineEdit>(picker, "ed6Hexval")->text(), expected,
                              testing::XServerWaitMs);
    QTest::mouseRelease(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
}

void TestX11Picker::readsScreenPixels_data()
{
    // Device pixels, which on a scaled screen include the odd ones that no
    // logical position names.
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<QPoint>("square"); // corner of the block read
    QTest::newRow("inside the window") << QPoint(40, 30) << QPoint(35, 25);
    QTest::newRow("odd device pixel") << QPoint(77, 61) << QPoint(72, 56);
    QTest::newRow("top left corner of the screen") << QPoint(0, 0) << QPoint(0, 0);
    QTest::newRow("near the top edge") << QPoint(51, 2) << QPoint(46, 0);
}

void TestX11Picker::readsScreenPixels()
{
    QFETCH(QPoint, pointer);
    QFETCH(QPoint, square);
    testing::ScriptedPlatform platform;
    PatternWindow pattern;
    pattern.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pattern, testing::XServerWaitMs));
    QTRY_VERIFY_WITH_TIMEOUT(patternOnScreen(), testing::XServerWaitMs);
    shell::AppContext context;
    Tfo6Picker picker(context);
    // Active and painted since: a window manager's activation that comes
    // late would clear a pick made before it.
    QVERIFY(testing::showActivePainted(picker));
    QVERIFY(testing::repaint(picker));

    // xdotool moves the pointer in the X server's own (device) pixels.
    const auto movePointer = [&] {
        QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                                   {QStringLiteral("mousemove"), QString::number(pointer.x()),
                                    QString::number(pointer.y())}),
                 0);
    };
    pickWithRealPointer(picker, movePointer, hexOf(patternColour(square + QPoint(5, 5))));
    // The magnified block follows the last pointer move; on a loaded machine
    // a motion event from the way there can still be on its way.
    const auto magnifiedBlockIsPattern = [&] {
        const QImage surface = picker.surfaceImage();
        for (int i = 0; i < 11; ++i)
            for (int j = 0; j < 11; ++j)
                if ((surface.pixel(9 + j, 76 + i) & 0xFFFFFF) !=
                    (patternColour(square + QPoint(j, i)) & 0xFFFFFF))
                    return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(magnifiedBlockIsPattern(), testing::XServerWaitMs);
}

void TestX11Picker::picksOwnHueStrip_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("hex");
    QTest::newRow("first bar") << 0 << "FF0000";
    QTest::newRow("bar 69") << 69 << "00FF00";
}

void TestX11Picker::picksOwnHueStrip()
{
    QFETCH(int, bar);
    QFETCH(QString, hex);
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo6Picker picker(context);
    // Active and painted since: a window manager's activation that comes
    // late would clear a pick made before it.
    QVERIFY(testing::showActivePainted(picker));
    QVERIFY(testing::repaint(picker));
    const QPoint onBar = picker.client()->mapToGlobal(QPoint(bar, 135));
    QTRY_COMPARE_WITH_TIMEOUT(
        hexOf(platform::screen().grabDevicePixels(QRect(deviceOf(onBar), QSize(1, 1))).pixel(0, 0)),
        hex, testing::XServerWaitMs);
    pickWithRealPointer(
        picker, [&] { QCursor::setPos(onBar); }, hex);
}

void TestX11Picker::scaledScreen()
{
    if (testing::isScaledRun())
        QSKIP("this process is the scaled one");
    const testing::ScaledRun scaled =
        testing::runScaled({QStringLiteral("scaleInForce"), QStringLiteral("readsScreenPixels"),
                            QStringLiteral("picksOwnHueStrip")});
    QVERIFY(scaled.finished);
    QVERIFY2(scaled.passed, scaled.output.constData());
}

QTEST_MAIN(TestX11Picker)
#include "tst_x11_picker.moc"
