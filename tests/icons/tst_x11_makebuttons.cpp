// The button maker with the real pointer of an X server: xdotool presses,
// drags and releases, as a hand on the mouse would, and the window must draw
// the button the drag outlined, also when the pointer leaves the window.
#include "icons/MakeButtons.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QCursor>
#include <QProcess>
#include <QTest>
#include <QToolButton>

using icons::ButtonBox;
using icons::ButtonShape;
using testing::control;

namespace {

bool xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

bool movePointer(QPoint global)
{
    return xdotool(
        {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())});
}

} // namespace

class TestX11MakeButtons : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dragWithTheRealPointer_data();
    void dragWithTheRealPointer();
};

void TestX11MakeButtons::dragWithTheRealPointer_data()
{
    QTest::addColumn<QPoint>("to"); // client coordinates; the client is 360 wide
    QTest::addColumn<bool>("rightOfWindow");
    QTest::newRow("inside the window") << QPoint(140, 120) << false;
    QTest::newRow("out beyond its right edge") << QPoint(400, 120) << true;
}

void TestX11MakeButtons::dragWithTheRealPointer()
{
    QFETCH(QPoint, to);
    QFETCH(bool, rightOfWindow);
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    icons::TfoEButtons window(context);
    auto *sbEDraw = control<QToolButton>(window, "sbEDraw");
    QVERIFY(testing::showActivePainted(window));
    QCOMPARE(to.x() > window.client()->width(), rightOfWindow);
    control<QAction>(window, "mmERectangle")->trigger();
    sbEDraw->click();
    QVERIFY(testing::repaint(window));

    QWidget *surface = window.client();
    const QPoint from(40, 60);
    QVERIFY(movePointer(surface->mapToGlobal(from)));
    QTRY_COMPARE_WITH_TIMEOUT(surface->mapFromGlobal(QCursor::pos()), from, testing::XServerWaitMs);
    QVERIFY(xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(window.maker().dragging, testing::XServerWaitMs);
    // In steps, as a hand moves; the last one may leave the window.
    for (const QPoint &step : {QPoint(80, 90), QPoint(120, 110), to})
        QVERIFY(movePointer(surface->mapToGlobal(step)));
    QTRY_COMPARE_WITH_TIMEOUT(window.maker().box.X2, to.x(), testing::XServerWaitMs);
    QVERIFY(xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    QTRY_VERIFY_WITH_TIMEOUT(window.maker().buttonDrawn, testing::XServerWaitMs);

    QCOMPARE(window.maker().box, (ButtonBox{from.x(), from.y(), to.x(), to.y()}));
    QVERIFY(!sbEDraw->isChecked());
    QVERIFY(QWidget::mouseGrabber() == nullptr);
    // The drag's outlines are gone: what is left is what a repaint draws.
    QImage expected(window.surfaceImage().size(), QImage::Format_RGB32);
    platform::Canvas canvas(expected);
    icons::PaintSurface(canvas, window.maker(), window.caption(),
                        icons::buttonColoursOf(context.colours));
    QCOMPARE(window.surfaceImage(), expected);
    QCOMPARE(window.GetTheImage().size(), QSize(to.x() - from.x() + 2, to.y() - from.y() + 2));
}

QTEST_MAIN(TestX11MakeButtons)
#include "tst_x11_makebuttons.moc"
