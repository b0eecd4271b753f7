/*
 * Checks the geometry of the picture chopper's view as plain numbers, without a window or an event
 * loop. A test builds a ChopView from a picture size, may scroll it, and compares the rectangles,
 * lines, texts and cut positions it gives in window coordinates. The drag tests feed press, move
 * and release to a CutDrag, which takes the view at each call and answers with the guide line to
 * erase and the one to draw, or at release with the cut.
 */
#include "imagetools/chopview.h"
#include "support/chopscrolling.h"

#include <QTest>

using imagetools::ChopView;
using imagetools::CutAxis;

class TestChopView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scrollBars_data();
    void scrollBars();
    void shownPixels_data();
    void shownPixels();
    void hitArea();
    void cutPositionFollowsScrolling();
    void offsetsStayInRange();
    void linesAndTexts();
    void buttons();
    void dragInsideCuts();
    void dragOutLeavesNoTrace();
    void pressOutsideStartsNothing();
};

void TestChopView::scrollBars_data()
{
    // The helper must add columns with the names and types fetched in scrollBars(), since QFETCH
    // aborts on a name or type that doesn't match.
    testing::addChopScrollBarRows();
}

void TestChopView::scrollBars()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, horizontalShown);
    QFETCH(int, horizontalMax);
    QFETCH(int, horizontalStep);
    QFETCH(bool, verticalShown);
    QFETCH(int, verticalMax);
    QFETCH(int, verticalStep);

    const ChopView view(width, height);
    QCOMPARE(view.horizontalBar().shown, horizontalShown);
    QCOMPARE(view.horizontalBar().maximum, horizontalMax);
    QCOMPARE(view.horizontalBar().largeStep, horizontalStep);
    QCOMPARE(view.verticalBar().shown, verticalShown);
    QCOMPARE(view.verticalBar().maximum, verticalMax);
    QCOMPARE(view.verticalBar().largeStep, verticalStep);
    if (horizontalShown)
        QCOMPARE(view.horizontalBar().length, 500);
    if (verticalShown)
        QCOMPARE(view.verticalBar().length, 300);
}

void TestChopView::shownPixels_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("view");  // VW x VH
    QTest::addColumn<QSize>("shown"); // picture pixels on the window

    // The view is one pixel wider and higher than the picture, held at 500 x 300, and its last
    // column and row show no picture: 200 gives 201, while 500 stays 500 with 499 shown.
    QTest::newRow("small") << 200 << 100 << QSize(201, 101) << QSize(200, 100);
    QTest::newRow("499 x 299") << 499 << 299 << QSize(500, 300) << QSize(499, 299);
    QTest::newRow("500 x 300") << 500 << 300 << QSize(500, 300) << QSize(499, 299);
    QTest::newRow("1000 x 1000") << 1000 << 1000 << QSize(500, 300) << QSize(499, 299);
}

void TestChopView::shownPixels()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, view);
    QFETCH(QSize, shown);

    ChopView v(width, height);
    QCOMPARE(QSize(v.viewWidth(), v.viewHeight()), view);
    QCOMPARE(v.sourceRect(), QRect(QPoint(0, 0), shown));
    QCOMPARE(v.targetRect(), QRect(QPoint(30, 25), shown));

    // Scrolled to the end, the last shown column and row are the picture's last.
    v.setHorizontalOffset(v.horizontalBar().maximum);
    v.setVerticalOffset(v.verticalBar().maximum);
    // For 1000 x 1000 the offsets are now 501 and 701; 499 columns and 299 rows from there both
    // end at 999.
    QCOMPARE(v.sourceRect().right(), width - 1);
    QCOMPARE(v.sourceRect().bottom(), height - 1);
}

void TestChopView::hitArea()
{
    const ChopView small(200, 100);
    // A QRect made from two corners includes both, so 30 to 230 is 201 columns: the picture's 200
    // and the spare one.
    QCOMPARE(small.hitArea(), QRect(QPoint(30, 25), QPoint(230, 125)));
    QVERIFY(small.inHitArea({30, 25}));
    QVERIFY(small.inHitArea({230, 125})); // the spare column and row
    QVERIFY(!small.inHitArea({29, 60}));
    QVERIFY(!small.inHitArea({231, 60}));
    QVERIFY(!small.inHitArea({100, 24}));
    QVERIFY(!small.inHitArea({100, 126}));

    const ChopView large(1000, 1000);
    QCOMPARE(large.hitArea(), QRect(QPoint(30, 25), QPoint(529, 324)));
}

void TestChopView::cutPositionFollowsScrolling()
{
    ChopView view(1000, 1000);
    QCOMPARE(view.cutPosition(CutAxis::Columns, {30, 100}), 0);
    // The picture's corner is taken off and the offset added: 150 - 30 + 0 = 120 here, 150 - 30 +
    // 40 = 160 once scrolled.
    QCOMPARE(view.cutPosition(CutAxis::Columns, {150, 100}), 120);
    QCOMPARE(view.cutPosition(CutAxis::Rows, {150, 100}), 75);

    view.setHorizontalOffset(40);
    view.setVerticalOffset(7);
    QCOMPARE(view.cutPosition(CutAxis::Columns, {150, 100}), 160);
    QCOMPARE(view.cutPosition(CutAxis::Rows, {150, 100}), 82);

    // Fully scrolled, the spare column gives the picture's width: no cut.
    view.setHorizontalOffset(501);
    QCOMPARE(view.cutPosition(CutAxis::Columns, {529, 100}), 1000);
}

void TestChopView::offsetsStayInRange()
{
    ChopView view(1000, 200);
    // The largest offset is 1000 - 499 = 501; a value past either end is clamped to it.
    view.setHorizontalOffset(900);
    QCOMPARE(view.horizontalOffset(), 501);
    view.setHorizontalOffset(-3);
    QCOMPARE(view.horizontalOffset(), 0);
    view.setVerticalOffset(5); // no vertical bar
    QCOMPARE(view.verticalOffset(), 0);
}

void TestChopView::linesAndTexts()
{
    ChopView view(1000, 200);
    // VW = 500, VH = 201: guides cross exactly the 499 x 200 shown pixels.
    QCOMPARE(view.guideLine(CutAxis::Columns, {100, 60}), QLine(100, 25, 100, 224));
    QCOMPARE(view.guideLine(CutAxis::Rows, {100, 60}), QLine(30, 60, 528, 60));

    // The frame lies one pixel outside the hit area, which spans 30 to 529 and 25 to 225, so a
    // guide line never touches it.
    QCOMPARE(view.frameLeft(), QLine(29, 226, 29, 24));
    QCOMPARE(view.frameTop(), QLine(29, 24, 529, 24));
    QCOMPARE(view.frameRight(), QLine(530, 24, 530, 225));
    QCOMPARE(view.frameBottom(), QLine(530, 226, 30, 226));

    QCOMPARE(view.sizeText(), QStringLiteral("Image size 1000 x 200"));
    view.setHorizontalOffset(12);
    // 40 - 30 + 12 = 22 across and 30 - 25 = 5 down; x = 530 is one past the hit area and gives no
    // text.
    QCOMPARE(view.locationText({40, 30}), QStringLiteral(" Current location 22 : 5"));
    QCOMPARE(view.locationText({530, 30}), QString());
}

void TestChopView::buttons()
{
    QCOMPARE(imagetools::cutAxisOf(Qt::LeftButton), CutAxis::Columns);
    QCOMPARE(imagetools::cutAxisOf(Qt::RightButton), CutAxis::Rows);
    QCOMPARE(imagetools::cutAxisOf(Qt::MiddleButton), CutAxis::Rows);
}

void TestChopView::dragInsideCuts()
{
    ChopView view(1000, 200);
    view.setHorizontalOffset(50);
    imagetools::CutDrag drag;
    const auto pressed = drag.press(view, CutAxis::Columns, {100, 60});
    QVERIFY(drag.active());
    QVERIFY(!pressed.erase);
    QCOMPARE(pressed.draw, QLine(100, 25, 100, 224));

    // A move hands back the line drawn last, so that the caller can erase it and keep a single
    // guide on the window.
    const auto moved = drag.move(view, {105, 70});
    QCOMPARE(moved.erase, QLine(100, 25, 100, 224));
    QCOMPARE(moved.draw, QLine(105, 25, 105, 224));

    // The release point decides the cut, not the press: 105 - 30 + 50 = 125.
    QCOMPARE(drag.release(view, {105, 70}), std::optional<int>(125));
    QVERIFY(!drag.active());
    // A release without a drag cuts nothing.
    QCOMPARE(drag.release(view, {105, 70}), std::nullopt);

    drag.press(view, CutAxis::Rows, {100, 60});
    QCOMPARE(drag.release(view, {100, 61}), std::optional<int>(36));
}

void TestChopView::dragOutLeavesNoTrace()
{
    const ChopView view(200, 100);
    imagetools::CutDrag drag;
    drag.press(view, CutAxis::Rows, {100, 60});
    // The hit area ends at y = 125, so 126 is one row out. That ends the drag, and moving back in
    // doesn't revive it.
    const auto out = drag.move(view, {100, 126});
    QCOMPARE(out.erase, QLine(30, 60, 229, 60));
    QVERIFY(!out.draw);
    QVERIFY(!drag.active());
    QCOMPARE(drag.move(view, {100, 80}).erase, std::nullopt); // nothing more to erase
    QCOMPARE(drag.release(view, {100, 80}), std::nullopt);
}

void TestChopView::pressOutsideStartsNothing()
{
    const ChopView view(200, 100);
    imagetools::CutDrag drag;
    drag.press(view, CutAxis::Columns, {100, 60});
    // x = 231 is one past the hit area. Such a press also ends the drag begun before it, so the
    // release inside cuts nothing.
    const auto outside = drag.press(view, CutAxis::Columns, {231, 60});
    QVERIFY(!outside.erase && !outside.draw);
    QVERIFY(!drag.active());
    QCOMPARE(drag.release(view, {100, 60}), std::nullopt);
}

QTEST_APPLESS_MAIN(TestChopView)
#include "tst_chopview.moc"
