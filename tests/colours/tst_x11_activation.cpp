// A picker shown by a tool must be the active window before the user's first
// click in it. On a desktop that does not activate new windows (no window
// manager, or focus-stealing prevention) the activation would otherwise come
// with that click, and the picker's activation handler would undo what the
// click chose. The click here is a real one, through the X server.
#include "colours/Namespage.h"
#include "shell/appcontext.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

using colours::Tfo3Names;

class TestActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstClickInAShownPickerTakesEffect();
    void mainWindowComesBackActive();
};

void TestActivation::firstClickInAShownPickerTakesEffect()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is not installed (scripts/setup.sh installs it)");
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    Tfo3Names names(context);
    names.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&names, testing::XServerWaitMs));

    // The first patch is black; a left click there shows its sample.
    const QPoint at = names.client()->mapToGlobal(QPoint(320, 20));
    const qreal ratio = names.devicePixelRatioF();
    QCOMPARE(
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(qRound(at.x() * ratio)),
                           QString::number(qRound(at.y() * ratio)), QStringLiteral("click"),
                           QStringLiteral("1")}),
        0);
    QVERIFY(QTest::qWaitFor([&] { return names.ForeSampleShown; }));
    QTest::qWait(100); // an activation that came late would erase it now
    QVERIFY(names.ForeSampleShown);
    QCOMPARE(context.colours.ForeColourHex(), QStringLiteral("000000"));
}

// A tool that closes brings the main window back in front and active, as a
// form shown on the old desktop was.
void TestActivation::mainWindowComesBackActive()
{
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    const platform::WindowLayout layout{
        .caption = QStringLiteral("Tool"), .left = 10, .top = 10, .width = 200, .height = 100};
    platform::ToolWindow main{layout};
    platform::ToolWindow tool{layout};
    context.services.setMainWindow(&main);
    tool.showTool();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &tool, testing::XServerWaitMs);
    context.services.showMainWindow();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), &main, testing::XServerWaitMs);
}

QTEST_MAIN(TestActivation)
#include "tst_x11_activation.moc"
