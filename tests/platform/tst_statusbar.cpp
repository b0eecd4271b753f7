/*
 * Checks where a status bar places itself and its panels in a tool window's client area, how it
 * follows a resize, and which texts and hints its panels show. The panels are read as the bar's
 * direct QLabel children, so the expected places follow their order among the children. Except in
 * the hint test, the bar is a local declared after its window, so it is destroyed before the
 * parent that would otherwise delete it.
 */
#include "platform/hints.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "support/windowtesting.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::StatusBar;
using platform::StatusBarHeight;
using platform::ToolWindow;

namespace {

// The size given is that of the client area, so the places expected below do not depend on the
// window's frame. The caller owns the window.
ToolWindow *makeWindow(int clientWidth, int clientHeight, bool resizable = false)
{
    return new ToolWindow({.caption = QStringLiteral("Bar"),
                           .left = 40,
                           .top = 30,
                           .width = clientWidth,
                           .height = clientHeight,
                           .clientSizeGiven = true,
                           .resizable = resizable});
}

// The panels' places in the bar, left to right.
QList<QRect> panelPlaces(const StatusBar &bar)
{
    QList<QRect> places;
    for (const QLabel *panel : bar.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        places << panel->geometry();
    return places;
}

} // namespace

class TestStatusBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void panelsSitSideBySide_data();
    void panelsSitSideBySide();
    void followsTheClientWidth();
    void panelTexts();
    void hintsGoToTheHintPanel();
};

void TestStatusBar::panelsSitSideBySide_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("stretches");
    QTest::addColumn<QList<QRect>>("places");
    // Each panel is two pixels short of the next one and of the bar's top.
    QTest::newRow("fixed widths, cut off by the bar")
        << QList<int>{70, 150, 250} << false
        << QList<QRect>{{0, 2, 68, 17}, {70, 2, 148, 17}, {220, 2, 248, 17}};
    // The last panel starts at 60 + 60 = 120 and runs to two pixels short of the 300-pixel bar, so
    // it is 178 wide where its own width would give 48.
    QTest::newRow("last one stretches to the edge")
        << QList<int>{60, 60, 50} << true
        << QList<QRect>{{0, 2, 58, 17}, {60, 2, 58, 17}, {120, 2, 178, 17}};
    // With stretching, a width of 0 is enough: the panel takes 300 - 2 = 298.
    QTest::newRow("one panel over the whole bar")
        << QList<int>{0} << true << QList<QRect>{{0, 2, 298, 17}};
    // Only 200 pixels are left after the first panel, but stretching never makes one narrower, so
    // it keeps 400 - 2 = 398 and runs past the edge.
    QTest::newRow("stretching keeps a wider last panel")
        << QList<int>{100, 400} << true << QList<QRect>{{0, 2, 98, 17}, {100, 2, 398, 17}};
}

void TestStatusBar::panelsSitSideBySide()
{
    QFETCH(QList<int>, widths);
    QFETCH(bool, stretches);
    QFETCH(QList<QRect>, places);
    std::unique_ptr<ToolWindow> window(makeWindow(300, 120));
    StatusBar bar(window->client(), widths, stretches);
    QCOMPARE(bar.geometry(), QRect(0, 120 - StatusBarHeight, 300, StatusBarHeight));
    QCOMPARE(bar.panelCount(), widths.size());
    QCOMPARE(panelPlaces(bar), places);
}

void TestStatusBar::followsTheClientWidth()
{
    std::unique_ptr<ToolWindow> window(makeWindow(300, 120, true));
    StatusBar bar(window->client(), {95, 50}, true);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->resize(400, 200);
    QTRY_COMPARE(window->client()->size(), QSize(400, 200));
    QCOMPARE(bar.geometry(), QRect(0, 200 - StatusBarHeight, 400, StatusBarHeight));
    // The last panel takes up the new width, 400 - 95 - 2 = 303, and still starts where the first
    // one's 95 pixels end.
    QCOMPARE(panelPlaces(bar).last(), QRect(95, 2, 303, 17));
}

void TestStatusBar::panelTexts()
{
    std::unique_ptr<ToolWindow> window(makeWindow(300, 120));
    StatusBar bar(window->client(), {95, 50}, true);
    bar.setPanelText(0, QStringLiteral("<b>Random</b>"));
    // The writer is a function tied to one panel, so code that reports a text needs neither the
    // bar nor the panel's number.
    bar.panelWriter(1)(QStringLiteral("Invalid hex value entered"));
    // With two panels, 2 and -1 name none: such writes are dropped, and reading panel 2 gives an
    // empty text.
    bar.setPanelText(2, QStringLiteral("nowhere"));
    bar.setPanelText(-1, QStringLiteral("nowhere"));
    QCOMPARE(bar.panelText(0), QStringLiteral("<b>Random</b>"));
    QCOMPARE(bar.panelText(1), QStringLiteral("Invalid hex value entered"));
    QCOMPARE(bar.panelText(2), QString());
    // Texts are shown as written: a hint with angle brackets is no markup.
    QCOMPARE(bar.findChildren<QLabel *>().first()->textFormat(), Qt::PlainText);
}

void TestStatusBar::hintsGoToTheHintPanel()
{
    std::unique_ptr<ToolWindow> window(makeWindow(300, 120));
    auto *button = new QPushButton(QStringLiteral("Go"), window->client());
    button->setGeometry(10, 10, 60, 25);
    platform::setHint(button, QStringLiteral("Start it"));
    // Made with new because the test deletes it while its window lives on; deleting it also takes
    // it off the window's list of children.
    auto *bar = new StatusBar(window->client(), {100, 160, 50});
    bar->setHintPanel(1);
    QVERIFY(testing::showActive(*window));
    QTest::mouseMove(button);
    // The hint arrives through events that follow the mouse move, so it is waited for. The panels
    // not chosen for hints stay empty.
    QTRY_COMPARE(bar->panelText(1), QStringLiteral("Start it"));
    QCOMPARE(bar->panelText(0), QString());

    // A window whose bar is gone keeps showing tooltips without it.
    delete bar;
    // The mouse leaves the button, which ends at 70, 35, so that the next move enters it anew and
    // brings up the hint with no bar to take it. Running through without a crash is the check.
    QTest::mouseMove(window->client(), QPoint(200, 60));
    QTest::mouseMove(button);
}

QTEST_MAIN(TestStatusBar)
#include "tst_statusbar.moc"
