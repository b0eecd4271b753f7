/*
 * Checks UpDown by clicking its arrow buttons and reading the position after each click. The
 * table-driven test covers the size and sign of the step, wrapping and the number of clicked
 * signals; the other covers out-of-range positions and the placing of the arrows.
 */
#include "platform/updown.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using platform::UpDown;
using platform::UpDownButton;

// Lets the type be held in a QVariant, the form in which QSignalSpy keeps signal arguments.
Q_DECLARE_METATYPE(platform::UpDownButton)

// The arrows step the position by the increment, the up arrow adding it and
// the down arrow taking it away; at an end the position wraps round or stays.
class TestUpDown : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrowsStep_data();
    void arrowsStep();
    void positionIsKeptInRange();
};

void TestUpDown::arrowsStep_data()
{
    QTest::addColumn<int>("increment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("presses"); // u up, d down
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("reports");
    // Up adds -1: 1 becomes 0, the next press would give -1 and wraps to 5, then comes 4.
    QTest::newRow("step -1: up lowers, wraps at 0")
        << -1 << true << 1 << "uuu" << QList<int>{0, 5, 4} << 3;
    QTest::newRow("step -1: down raises, wraps at 5")
        << -1 << true << 4 << "ddd" << QList<int>{5, 0, 1} << 3;
    // Eight presses but six reports: the second up at 5 and the last down at 0 change nothing and
    // send no signal.
    QTest::newRow("step 1 without wrap stops at the ends")
        << 1 << false << 4 << "uudddddd" << QList<int>{5, 5, 4, 3, 2, 1, 0, 0} << 6;
    // 4 + 2 passes 5 and lands on 0; 0 - 2 lands on 5, not 4, so the surplus is not carried over.
    QTest::newRow("step 2 wraps to the far end") << 2 << true << 4 << "ud" << QList<int>{0, 5} << 2;
}

void TestUpDown::arrowsStep()
{
    QFETCH(int, increment);
    QFETCH(bool, wrap);
    QFETCH(int, start);
    QFETCH(QString, presses);
    QFETCH(QList<int>, positions);
    QFETCH(int, reports);
    UpDown upDown(nullptr, {0, 0, 13, 21},
                  {.minimum = 0, .maximum = 5, .increment = increment, .wrap = wrap}, start);
    QSignalSpy clicked(&upDown, &UpDown::clicked);
    QList<int> seen;
    for (QChar press : presses) {
        (press == u'u' ? upDown.upArrow() : upDown.downArrow())->click();
        seen << upDown.position();
    }
    QCOMPARE(seen, positions);
    QCOMPARE(clicked.size(), reports);
}

void TestUpDown::positionIsKeptInRange()
{
    UpDown upDown(nullptr, {0, 0, 13, 21}, {.minimum = 0, .maximum = 5}, 9);
    QCOMPARE(upDown.position(), 5);
    upDown.setPosition(-3);
    QCOMPARE(upDown.position(), 0);
    // Without wrap asked for, Down at the minimum stays there.
    QCOMPARE(upDown.positionAfter(UpDownButton::Down), 0);
    QCOMPARE(upDown.upArrow()->arrowType(), Qt::UpArrow);
    QVERIFY(upDown.upArrow()->geometry().bottom() < upDown.downArrow()->geometry().top());
}

QTEST_MAIN(TestUpDown)
#include "tst_updown.moc"
