/*
 * Supplies the expected scroll bar states for the chop window as test data rows.
 */
#include "support/chopscrolling.h"

#include <QTest>

namespace testing {

void addChopScrollBarRows()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("horizontalShown");
    QTest::addColumn<int>("horizontalMax");
    QTest::addColumn<int>("horizontalStep");
    QTest::addColumn<bool>("verticalShown");
    QTest::addColumn<int>("verticalMax");
    QTest::addColumn<int>("verticalStep");

    QTest::newRow("499 x 299 fits") << 499 << 299 << false << 0 << 1 << false << 0 << 1;
    QTest::newRow("500 x 300 scrolls by one") << 500 << 300 << true << 1 << 1 << true << 1 << 1;
    // Across, 1000 - 499 = 501 with a step of 501 / 10 = 50; down, 700 - 299 = 401 with a step of
    // 40. The step is rounded down but is at least 1, as the row above shows.
    QTest::newRow("1000 x 700") << 1000 << 700 << true << 501 << 50 << true << 401 << 40;
    QTest::newRow("1000 x 1000") << 1000 << 1000 << true << 501 << 50 << true << 701 << 70;
    QTest::newRow("wide and low") << 12000 << 200 << true << 11501 << 1150 << false << 0 << 1;
    QTest::newRow("one pixel") << 1 << 1 << false << 0 << 1 << false << 0 << 1;
}

} // namespace testing
