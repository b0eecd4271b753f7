/*
 * Checks where a mouse press ends up in a tool window. A press on a picture button must first take
 * the focus from the entry field, so that the field's leave check runs before the click, and a
 * press on a label, a panel or the status bar must not reach the window's own press handler. Each
 * test builds its window after a ScriptedPlatform, waits until the window is active or exposed,
 * and sends the press and the release itself. What happened is then read from a log shared by
 * field and button, from the beep count, or from press counters.
 */
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "support/scripted.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

namespace {

platform::WindowLayout formLayout()
{
    platform::WindowLayout l;
    l.width = 320;
    l.height = 240;
    return l;
}

// A window that counts the presses its own surface is handed.
class PressCountingWindow : public platform::ToolWindow {
public:
    PressCountingWindow() : ToolWindow(formLayout()) {}
    int presses = 0;

protected:
    // The base handler is not called, so counting is all that a press on the surface does here.
    void FormMouseDown(QMouseEvent *) override { ++presses; }
};

// Records every press a control is handed, before the control sees it.
class PressRecorder : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress)
            ++presses;
        // False lets the event go on to the watched control, so recording a press does not change
        // where it ends up.
        return false;
    }
};

// A field whose leave check pads the text to six digits, and a picture
// button; both write what they do into one log, in order.
struct FieldAndButton {
    // Has to stay ahead of field and button: members are initialised in the order they are
    // declared, and both of those call window.client().
    platform::ToolWindow window{formLayout()};
    bool enterPressed = false;
    platform::EntryField *field =
        platform::addEntryField(enterPressed, window.client(), {10, 10, 80, 20});
    QToolButton *button =
        platform::addPictureButton(window.client(), platform::CopyPicture, QStringLiteral("Copy"));
    QStringList log;
    bool refuse = false;

    FieldAndButton()
    {
        button->setGeometry(100, 10, 22, 22);
        // The text is logged before it is padded, so "12345" is logged as it was typed and only
        // then becomes "012345". A refusal returns before setText and leaves the text alone.
        field->setExitCheck([this] {
            log << QStringLiteral("leave %1").arg(field->text());
            if (refuse)
                return false;
            field->setText(field->text().rightJustified(6, QLatin1Char('0')));
            return true;
        });
        // Reads the text at the moment of the click, so a padded value in the log proves that the
        // leave check had already run.
        QObject::connect(button, &QToolButton::clicked, button,
                         [this] { log << QStringLiteral("click %1").arg(field->text()); });
        window.show();
        window.activateWindow();
    }
};

} // namespace

class TestControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureButtonPressLeavesTheFieldBeforeTheClick();
    void pictureButtonRefusedLeaveReturnsTheFocus();
    // QTest pairs this slot with the test of the same name and runs that test once for each row.
    void pressesStayWithLabelsAndPanels_data();
    void pressesStayWithLabelsAndPanels();
    void labelsOwnHandlerStillSeesThePress();
};

void TestControls::pictureButtonPressLeavesTheFieldBeforeTheClick()
{
    testing::ScriptedPlatform platform;
    FieldAndButton form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setFocus();
    QTest::keyClicks(form.field, QStringLiteral("12345"));

    // The press takes the focus and so leaves the field; the click waits for
    // the release.
    QTest::mousePress(form.button, Qt::LeftButton, {}, QPoint(11, 11));
    // Read between press and release: the leave is logged and the click is not yet.
    QCOMPARE(form.log, QStringList{QStringLiteral("leave 12345")});
    QVERIFY(form.button->hasFocus());
    QTest::mouseRelease(form.button, Qt::LeftButton, {}, QPoint(11, 11));
    QCOMPARE(form.log,
             (QStringList{QStringLiteral("leave 12345"), QStringLiteral("click 012345")}));
    QCOMPARE(platform.dialogs.beeps, 0);
}

void TestControls::pictureButtonRefusedLeaveReturnsTheFocus()
{
    testing::ScriptedPlatform platform;
    FieldAndButton form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.refuse = true;
    form.field->setFocus();
    QTest::keyClicks(form.field, QStringLiteral("12"));
    QTest::mousePress(form.button, Qt::LeftButton, {}, QPoint(11, 11));
    QCOMPARE(form.log, QStringList{QStringLiteral("leave 12")});
    QCOMPARE(platform.dialogs.beeps, 1);
    // Polled, so that a focus handed back later by the event loop is accepted too.
    QTRY_VERIFY(form.field->hasFocus());
    QTest::mouseRelease(form.button, Qt::LeftButton, {}, QPoint(11, 11));
    // Not "000012", since the refused check never reached its padding.
    QCOMPARE(form.field->text(), QStringLiteral("12"));
}

void TestControls::pressesStayWithLabelsAndPanels_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("formPresses");
    QTest::newRow("bare surface") << "surface" << 1;
    QTest::newRow("label in a box") << "boxed label" << 0;
    QTest::newRow("label at a point") << "label" << 0;
    QTest::newRow("panel") << "panel" << 0;
    QTest::newRow("label on a panel") << "panel label" << 0;
    QTest::newRow("status bar") << "status bar" << 0;
}

void TestControls::pressesStayWithLabelsAndPanels()
{
    QFETCH(QString, target);
    QFETCH(int, formPresses);
    testing::ScriptedPlatform platform;
    PressCountingWindow window;
    QWidget *c = window.client();
    QWidget *boxed = platform::addLabel(c, QStringLiteral("Hex. value"), QRect(10, 10, 80, 16));
    QWidget *label = platform::addLabel(c, QStringLiteral("Note"), QPoint(10, 40));
    QFrame *panel = platform::addPanel(c, {120, 10, 150, 100}, QFrame::Raised);
    QWidget *panelLabel = platform::addLabel(panel, QStringLiteral("Decimal"), QRect(5, 5, 60, 16));
    auto *bar = new platform::StatusBar(c, {100, 100});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The keys must match the target column word for word; an unknown one gives a null widget,
    // which the check below the table stops.
    const QHash<QString, QWidget *> targets{{QStringLiteral("surface"), c},
                                            {QStringLiteral("boxed label"), boxed},
                                            {QStringLiteral("label"), label},
                                            {QStringLiteral("panel"), panel},
                                            {QStringLiteral("panel label"), panelLabel},
                                            {QStringLiteral("status bar"), bar}};
    QWidget *pressed = targets.value(target);
    QVERIFY(pressed);
    // A point of the surface that no control covers, for the bare surface.
    const QPoint at = pressed == c ? QPoint(60, 150) : QPoint(3, 3);
    // Guards the set-up: childAt finds nothing only at the bare surface's point, so a control
    // moved over (60, 150) fails here and not as a puzzling press count.
    QCOMPARE(c->childAt(pressed->mapTo(c, at)) == nullptr, pressed == c);
    // Goes straight to the chosen widget. Qt offers a mouse press that a widget ignores to its
    // parent, which is the way a label's press could come to the surface.
    QTest::mousePress(pressed, Qt::LeftButton, {}, at);
    QTest::mouseRelease(pressed, Qt::LeftButton, {}, at);
    QCOMPARE(window.presses, formPresses);
}

void TestControls::labelsOwnHandlerStillSeesThePress()
{
    testing::ScriptedPlatform platform;
    PressCountingWindow window;
    QLabel *label = platform::addLabel(window.client(), QStringLiteral("Click for menu"),
                                       QRect(10, 10, 100, 16));
    PressRecorder recorder;
    // An event filter runs before the label's own handling, so it counts the press whether or not
    // the label then keeps it.
    label->installEventFilter(&recorder);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(recorder.presses, 1);
    QCOMPARE(window.presses, 0);
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
