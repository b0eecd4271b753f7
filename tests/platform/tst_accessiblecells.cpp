#include "platform/accessiblecells.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// A painted grid as a screen reader finds it: the surface's controls, then
// each cell with its text and its place on the screen, found again by
// position, and gone when the grid shrinks.
class TestAccessibleCells : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsFollowTheControls();
    void cellsAtPositions_data();
    void cellsAtPositions();
    void shrinkingGridLosesItsCells();
};

namespace {

// A surface with one button and two groups: a row of 4 cells of 10 x 10 from
// (100, 0), and 2 larger cells below.
struct Surface {
    QWidget widget;
    QPushButton *button = nullptr;
    int rowCells = 4;

    Surface()
    {
        widget.resize(200, 100);
        button = new QPushButton(QStringLiteral("Copy"), &widget);
        button->setGeometry(0, 0, 60, 20);
        platform::describeCells(&widget,
                                {.count = [this] { return rowCells; },
                                 .place = [](int i) { return QRect(100 + 10 * i, 0, 10, 10); },
                                 .text = [](int i) { return QStringLiteral("row %1").arg(i); }});
        platform::describeCells(&widget,
                                {.count = [] { return 2; },
                                 .place = [](int i) { return QRect(100 + 40 * i, 50, 40, 30); },
                                 .text =
                                     [](int i) {
                                         return i == 0 ? QStringLiteral("dodgerblue 1E90FF")
                                                       : QStringLiteral("black 000000");
                                     }});
        widget.move(30, 40);
        widget.show();
    }
};

} // namespace

void TestAccessibleCells::cellsFollowTheControls()
{
    Surface s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.widget));
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(&s.widget);
    QVERIFY(surface);
    QCOMPARE(surface->childCount(), 1 + 4 + 2);
    QCOMPARE(surface->child(0)->object(), s.button);
    QStringList texts;
    for (int i = 1; i < surface->childCount(); ++i) {
        QAccessibleInterface *cell = surface->child(i);
        QVERIFY(cell);
        QVERIFY(cell->isValid());
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->parent(), surface);
        QCOMPARE(surface->indexOfChild(cell), i);
        // The same object each time it is asked for.
        QCOMPARE(surface->child(i), cell);
        texts << cell->text(QAccessible::Name);
    }
    QCOMPARE(texts, (QStringList{"row 0", "row 1", "row 2", "row 3", "dodgerblue 1E90FF",
                                 "black 000000"}));
    const QPoint corner = s.widget.mapToGlobal(QPoint(0, 0));
    QCOMPARE(surface->child(5)->rect(), QRect(corner + QPoint(100, 50), QSize(40, 30)));
}

void TestAccessibleCells::cellsAtPositions_data()
{
    QTest::addColumn<QPoint>("at"); // in the surface
    QTest::addColumn<QString>("text");
    QTest::newRow("first row cell") << QPoint(100, 0) << "row 0";
    QTest::newRow("last row cell, far corner") << QPoint(139, 9) << "row 3";
    QTest::newRow("second group") << QPoint(150, 60) << "black 000000";
    QTest::newRow("between the groups") << QPoint(120, 30) << "";
    QTest::newRow("the button") << QPoint(10, 10) << "Copy";
}

void TestAccessibleCells::cellsAtPositions()
{
    QFETCH(QPoint, at);
    QFETCH(QString, text);
    Surface s;
    QVERIFY(QTest::qWaitForWindowExposed(&s.widget));
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(&s.widget);
    const QPoint global = s.widget.mapToGlobal(at);
    QAccessibleInterface *found = surface->childAt(global.x(), global.y());
    if (text.isEmpty()) {
        QVERIFY(!found);
        return;
    }
    QVERIFY(found);
    QCOMPARE(found->text(QAccessible::Name), text);
}

void TestAccessibleCells::shrinkingGridLosesItsCells()
{
    Surface s;
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(&s.widget);
    QAccessibleInterface *last = surface->child(6);
    QVERIFY(last && last->isValid());
    s.rowCells = 1;
    QCOMPARE(surface->childCount(), 1 + 1 + 2);
    // The cell once last is past the end now; the second group moved up.
    QVERIFY(!last->isValid());
    QCOMPARE(surface->child(2)->text(QAccessible::Name), QStringLiteral("dodgerblue 1E90FF"));
}

QTEST_MAIN(TestAccessibleCells)
#include "tst_accessiblecells.moc"
