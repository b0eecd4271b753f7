/*
 * Checks how cuts along one side of a picture are kept, and what a window is told after each
 * attempted cut. The edges stay in ascending order and end with the picture's size, so n cuts give
 * n + 1 segments. The lists under test are built through toggle itself, then compared edge by edge
 * before and after one more call. The last test works one level up, where the segments of a column
 * list and a row list multiply into an image count.
 */
#include "imagetools/choplist.h"

#include <QTest>

using imagetools::applyCut;
using imagetools::ChopCuts;
using imagetools::CutAxis;
using imagetools::CutList;
using Change = imagetools::CutList::Change;

namespace {

// The last edge becomes the picture's size and the others are toggled in: {50, 120, 200} means
// cuts at 50 and 120 on a picture 200 wide. The list must not be empty, and a cut given twice
// would be removed again.
CutList listOf(const QList<int> &edges)
{
    CutList list(edges.last());
    for (int edge : edges.first(edges.size() - 1))
        list.toggle(edge);
    return list;
}

// 24 cuts: 10, 20, ... 240 on a picture 300 wide, 25 entries in all.
CutList fullList()
{
    CutList list(300);
    for (int p = 10; p <= 240; p += 10)
        list.toggle(p);
    return list;
}

} // namespace

class TestChopList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void toggle_data();
    void toggle();
    void segmentsOfList();
    void fullListRefusesOnlyNewCuts();
    void outcomeTellsTheWindow_data();
    void outcomeTellsTheWindow();
};

void TestChopList::toggle_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<Change>("change");

    QTest::newRow("first cut") << QList{200} << 120 << QList{120, 200} << Change::Added;
    QTest::newRow("same column removes it")
        << QList{120, 200} << 120 << QList{200} << Change::Removed;
    // Only the exact position counts as the same cut; 120 and 121 enclose a segment one pixel
    // wide.
    QTest::newRow("column beside adds a second")
        << QList{120, 200} << 121 << QList{120, 121, 200} << Change::Added;
    QTest::newRow("inserted in order")
        << QList{50, 120, 200} << 80 << QList{50, 80, 120, 200} << Change::Added;
    QTest::newRow("before the first") << QList{50, 200} << 1 << QList{1, 50, 200} << Change::Added;
    // The highest cut possible on 200 pixels: the last segment keeps just column 199. Position 1
    // in the row above is the lowest.
    QTest::newRow("last pixel column") << QList{200} << 199 << QList{199, 200} << Change::Added;
    QTest::newRow("removes a middle one")
        << QList{50, 80, 120, 200} << 80 << QList{50, 120, 200} << Change::Removed;
    // Edges that would leave a segment without pixels.
    QTest::newRow("position 0") << QList{120, 200} << 0 << QList{120, 200} << Change::Ignored;
    // 200 stands in the list as its closing edge, yet toggling it must not remove it as it would a
    // cut, or the list would lose the picture's size.
    QTest::newRow("spare column beyond the picture")
        << QList{120, 200} << 200 << QList{120, 200} << Change::Ignored;
    QTest::newRow("past the picture") << QList{200} << 201 << QList{200} << Change::Ignored;
    QTest::newRow("negative") << QList{200} << -1 << QList{200} << Change::Ignored;
}

void TestChopList::toggle()
{
    QFETCH(QList<int>, before);
    QFETCH(int, position);
    QFETCH(QList<int>, after);
    QFETCH(Change, change);

    CutList list = listOf(before);
    // Confirms the starting state first, so a wrong result further down is the fault of the one
    // toggle under test.
    QCOMPARE(list.edges(), before);
    QCOMPARE(list.toggle(position), change);
    QCOMPARE(list.edges(), after);
}

void TestChopList::segmentsOfList()
{
    // A segment runs from the previous edge, or 0, up to its own edge: the middle one starts at
    // 120 and is 150 - 120 = 30 long.
    const CutList list = listOf({120, 150, 200});
    QCOMPARE(list.segmentCount(), 3);
    QCOMPARE(list.segmentStart(0), 0);
    QCOMPARE(list.segmentLength(0), 120);
    QCOMPARE(list.segmentStart(1), 120);
    QCOMPARE(list.segmentLength(1), 30);
    QCOMPARE(list.segmentStart(2), 150);
    QCOMPARE(list.segmentEnd(2), 200);

    CutList reset = list;
    reset.reset(640);
    QCOMPARE(reset.edges(), QList<int>{640});
}

void TestChopList::fullListRefusesOnlyNewCuts()
{
    CutList list = fullList();
    // The limit counts entries, not cuts: the closing edge at 300 takes one of the 25 places.
    QCOMPARE(list.segmentCount(), imagetools::MaxCutEntries);
    QCOMPARE(list.edges().last(), 300);

    const QList<int> full = list.edges();
    // 255 is inside the picture and not yet a cut, so only the lack of room can refuse it.
    QCOMPARE(list.toggle(255), Change::Full);
    QCOMPARE(list.edges(), full);

    // Removing from a full list removes exactly that cut, and makes room.
    QCOMPARE(list.toggle(130), Change::Removed);
    QList<int> less = full;
    less.removeOne(130);
    QCOMPARE(list.edges(), less);
    QCOMPARE(list.toggle(255), Change::Added);
    QCOMPARE(list.segmentCount(), 25);
    // The new cut goes in before the closing edge, which keeps the last index.
    QCOMPARE(list.edges()[24], 300);
    QCOMPARE(list.edges()[23], 255);
}

void TestChopList::outcomeTellsTheWindow_data()
{
    QTest::addColumn<CutAxis>("axis");
    QTest::addColumn<QString>("fullText");
    QTest::newRow("columns") << CutAxis::Columns << QStringLiteral("Column cuts maximum reached");
    QTest::newRow("rows") << CutAxis::Rows << QStringLiteral("Row cuts maximum reached");
}

void TestChopList::outcomeTellsTheWindow()
{
    QFETCH(CutAxis, axis);
    QFETCH(QString, fullText);

    // Both sides are 300 long, so the same full list and the same positions suit either axis.
    ChopCuts cuts(300, 300);
    const CutAxis other = axis == CutAxis::Columns ? CutAxis::Rows : CutAxis::Columns;
    // One cut on the other axis doubles each count below: 2 x 1 here, 2 x 2 after the next cut.
    QCOMPARE(applyCut(cuts, other, 100).imageCountText, QStringLiteral("Image Count 2"));

    auto added = applyCut(cuts, axis, 50);
    QCOMPARE(added.change, Change::Added);
    QCOMPARE(added.imageCountText, QStringLiteral("Image Count 4"));
    QVERIFY(!added.message);

    // Replaces the cut at 50 as well; 25 segments on this axis times 2 on the other make 50.
    cuts.list(axis) = fullList();
    QCOMPARE(cuts.imageCount(), 50);
    const auto refused = applyCut(cuts, axis, 255);
    QCOMPARE(refused.change, Change::Full);
    QVERIFY(refused.imageCountText.isEmpty()); // the count shown stays
    QVERIFY(refused.message);
    QCOMPARE(refused.message->text, fullText);
    QCOMPARE(refused.message->caption, QStringLiteral("Cut ignored"));
    QCOMPARE(refused.message->buttons, platform::MessageButtons::Ok);
    QCOMPARE(cuts.imageCount(), 50);

    // A full list still allows removal: 24 x 2 = 48.
    const auto removed = applyCut(cuts, axis, 10);
    QCOMPARE(removed.change, Change::Removed);
    QCOMPARE(removed.imageCountText, QStringLiteral("Image Count 48"));

    const auto ignored = applyCut(cuts, axis, 300);
    QCOMPARE(ignored.change, Change::Ignored);
    QVERIFY(ignored.imageCountText.isEmpty());
    QVERIFY(!ignored.message);
    QCOMPARE(cuts.imageCount(), 48);
}

QTEST_APPLESS_MAIN(TestChopList)
#include "tst_choplist.moc"
