/*
 * Checks how ToolWindow sizes its client area, paints, passes on input and hints, and runs modal
 * sessions. A typical test builds a window from layout(), shows it, waits until it is exposed or
 * active, then acts on it and reads its state; ProbeWindow is used where a test must see that a
 * form hook ran. Modal tests set a timer first, because ShowModal does not return until the
 * session ends, so the timer's code has to run inside its event loop. Paints and activation also
 * arrive through the event loop, which is why they are polled.
 */
#include "platform/hints.h"
#include "platform/services.h"
#include "platform/toolwindow.h"
#include "support/windowtesting.h"

#include "platform/contrast.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using platform::mrCancel;
using platform::ToolWindow;
using platform::WindowLayout;

namespace {

// Counts or records calls of the protected form hooks, so a test can tell that the window ran them
// and how often.
class ProbeWindow : public ToolWindow {
public:
    using ToolWindow::ToolWindow;
    int activations = 0;
    int closes = 0;
    QList<QPoint> presses;

protected:
    void FormActivate() override { ++activations; }
    void FormClose() override { ++closes; }
    void FormPaint() override { surfaceImage().setPixel(0, 0, qRgb(1, 2, 3)); }
    void FormMouseDown(QMouseEvent *e) override { presses << e->position().toPoint(); }
};

// Width and height are the outer size, so the client comes out smaller: 400 by 300 with a menu bar
// leaves 392 by 254. The place (40, 30) is what clientArea expects from pos().
WindowLayout layout(int w, int h, bool menu = false)
{
    WindowLayout l;
    l.caption = QStringLiteral("Probe");
    l.left = 40;
    l.top = 30;
    l.width = w;
    l.height = h;
    l.menuBar = menu;
    return l;
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data fills the
// table for the test of the same name, which then runs once for each row.
class TestToolWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clientArea_data();
    void clientArea();
    void menuBarSitsAboveTheClient();
    void layoutGivesTheFont();
    void resizableClientFollowsTheWindow();
    void closeBoxRunsHandlerAndHides();
    void activationHook();
    void hidingAWindowRepaintsTheOthers();
    void paintStartsFromWindowColour();
    void mouseInClientCoordinates();
    void hintsGoToThePanelOfTheActiveWindow();
    void showModalReturnsResult();
    void modalSessionOutlivesHiding();
    void closeBoxEndsModalSessionAsCancel();
    void windowShownOverModalOneTakesTheInput();
    void disabledTextStaysReadable_data();
    void dialogKeysPressOnlyUsableButtons_data();
    void dialogKeysPressOnlyUsableButtons();
    void disabledTextStaysReadable();
};

void TestToolWindow::clientArea_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<QSize>("client");
    // The 24-bit editor's chart ends at y = 425 inside a 452-high window,
    // the picker's 210-pixel hue strip fills a 218-wide one.
    QTest::newRow("24-bit editor") << 624 << 452 << false << QSize(616, 425);
    // The outer size loses 8 in width and 27 in height: 218 - 8 = 210 and 300 - 27 = 273.
    QTest::newRow("picker") << 218 << 300 << false << QSize(210, 273);
    // A menu bar takes 19 more from the height: 300 - 27 - 19 = 254.
    QTest::newRow("with menu bar") << 400 << 300 << true << QSize(392, 254);
    // 4 - 8 and 10 - 27 - 19 are below zero; the size stops at 0 instead of going negative.
    QTest::newRow("degenerate") << 4 << 10 << true << QSize(0, 0);
}

void TestToolWindow::clientArea()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, menu);
    QFETCH(QSize, client);
    QCOMPARE(platform::clientSizeForOuter(width, height, menu), client);
    if (client.isEmpty())
        return;
    ToolWindow window(layout(width, height, menu));
    QCOMPARE(window.client()->size(), client);
    QCOMPARE(window.pos(), QPoint(40, 30));
}

void TestToolWindow::layoutGivesTheFont()
{
    // With no font in the layout the window takes the family mapped from MS Sans Serif, at 10
    // pixels.
    ToolWindow plain(layout(200, 150));
    QCOMPARE(plain.font().family(), platform::mapFontFamily(QStringLiteral("MS Sans Serif")));
    QCOMPARE(plain.font().pixelSize(), 10);

    WindowLayout large = layout(200, 150);
    large.font = platform::pixelFont(QStringLiteral("Courier New"), 16);
    ToolWindow window(large);
    // The child gets no font of its own, so its 16 pixels come from the window through Qt's font
    // inheritance.
    auto *child = new QPushButton(QStringLiteral("OK"), window.client());
    QCOMPARE(child->font().pixelSize(), 16);
    QCOMPARE(window.canvas().font.family(), QStringLiteral("Liberation Mono"));
}

void TestToolWindow::menuBarSitsAboveTheClient()
{
    ToolWindow window(layout(400, 300, true));
    QVERIFY(window.menuBar());
    QCOMPARE(window.client()->pos(), QPoint(0, platform::MenuBarHeight));
    // The window's own size takes in the menu bar but not the frame: 273 is the client's 254 plus
    // 19.
    QCOMPARE(window.size(), QSize(392, 273));
}

void TestToolWindow::resizableClientFollowsTheWindow()
{
    WindowLayout l = layout(400, 300, true);
    l.resizable = true;
    ProbeWindow window(l);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(500, 400);
    // resize() sets the size without the frame, so only the menu bar is taken off: 400 - 19 = 381.
    QTRY_COMPARE(window.client()->size(), QSize(500, 400 - platform::MenuBarHeight));
    QCOMPARE(window.menuBar()->width(), 500);
    // The surface is compared after one more paint, counted from here, since the client can have
    // its new size before the image is drawn at that size.
    const int paints = window.formPaintCount();
    QTRY_VERIFY(window.formPaintCount() > paints);
    QCOMPARE(window.surfaceImage().size(), QSize(500, 400 - platform::MenuBarHeight));
}

void TestToolWindow::closeBoxRunsHandlerAndHides()
{
    // QPointer turns null if the window is deleted, which is how the test sees that closing leaves
    // the object alive; the test has to delete it itself at the end.
    QPointer<ProbeWindow> window = new ProbeWindow(layout(200, 150));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!window->close()); // the close is refused: the window only hides
    QVERIFY(window);
    QCOMPARE(window->closes, 1);
    QVERIFY(!window->isVisible());
    window->show();
    QVERIFY(window->isVisible());
    delete window;
}

void TestToolWindow::activationHook()
{
    ProbeWindow window(layout(200, 150));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(window.activations >= 1);
}

void TestToolWindow::hidingAWindowRepaintsTheOthers()
{
    ProbeWindow under(layout(300, 200));
    ProbeWindow over(layout(200, 150));
    // Not shown at any point, so its paint count must stay put when the visible windows are
    // repainted.
    ProbeWindow hiddenOne(layout(200, 150));
    under.show();
    over.show();
    QVERIFY(QTest::qWaitForWindowExposed(&under));
    QVERIFY(QTest::qWaitForWindowExposed(&over));
    QTRY_VERIFY(under.formPaintCount() > 0);
    // Lets paints still queued from showing the windows run out, so that a rise above the count
    // taken next comes from the hide.
    QTest::qWait(50);
    const int before = under.formPaintCount();
    const int hiddenBefore = hiddenOne.formPaintCount();
    over.hide();
    QTRY_VERIFY(under.formPaintCount() > before);
    QCOMPARE(hiddenOne.formPaintCount(), hiddenBefore);
}

void TestToolWindow::paintStartsFromWindowColour()
{
    ProbeWindow window(layout(100, 80));
    window.setWindowColour(platform::rgbValue(10, 20, 30));
    QVERIFY(testing::showPainted(window));
    const QImage image = window.surfaceImage();
    // (5, 5) keeps the window colour, while (0, 0) holds the pixel set by FormPaint. A fill that
    // came after the hook would have wiped that pixel.
    QCOMPARE(image.pixel(5, 5), qRgb(10, 20, 30));
    QCOMPARE(image.pixel(0, 0), qRgb(1, 2, 3));
}

void TestToolWindow::mouseInClientCoordinates()
{
    ProbeWindow window(layout(300, 200, true));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The client starts 19 pixels below the window's top; the hook must get (10, 12) unchanged,
    // with no menu bar height added.
    QTest::mousePress(window.client(), Qt::LeftButton, {}, QPoint(10, 12));
    QCOMPARE(window.presses, QList<QPoint>{QPoint(10, 12)});

    // A second press soon after a click comes as a double click: it is a
    // press all the same (a quick click, then press and drag).
    QTest::mouseRelease(window.client(), Qt::LeftButton, {}, QPoint(10, 12));
    // Built by hand and sent straight to the client, so the test does not depend on the system's
    // double click interval.
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(20, 22),
                      window.client()->mapToGlobal(QPointF(20, 22)), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(window.client(), &again);
    QCOMPARE(window.presses, (QList<QPoint>{QPoint(10, 12), QPoint(20, 22)}));
}

void TestToolWindow::hintsGoToThePanelOfTheActiveWindow()
{
    ToolWindow window(layout(300, 200, true));
    QStringList shown;
    window.setHintSink([&](const QString &hint) { shown << hint; });
    auto *button = new QPushButton(window.client());
    button->setGeometry(10, 10, 75, 25);
    platform::setHint(button, QStringLiteral("Save button image to file"));
    QCOMPARE(button->toolTip(), QStringLiteral("Save button image to file"));

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(button, &enter); // not active yet: nothing shown
    QVERIFY(shown.isEmpty());

    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // With the window active the same event now reaches the sink; leaving the button sends an
    // empty text after it.
    QCoreApplication::sendEvent(button, &enter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(button, &leave);
    QCOMPARE(shown, (QStringList{QStringLiteral("Save button image to file"), QString()}));

    QMenu *menu = window.menuBar()->addMenu(QStringLiteral("File"));
    QAction *copy = menu->addAction(QStringLiteral("&Copy"));
    platform::setHint(copy, QStringLiteral("Copy button image to clipboard"));
    // Qt sends the menu bar a status tip event here, so a menu entry's hint reaches the sink by
    // another way than a button's Enter event.
    copy->showStatusText(window.menuBar());
    QCOMPARE(shown.last(), QStringLiteral("Copy button image to clipboard"));
}

void TestToolWindow::showModalReturnsResult()
{
    ToolWindow dialog(layout(200, 150));
    // Both timers are set before ShowModal blocks and fire in its event loop, the 0 first and the
    // 2 about 20 ms later.
    QTimer::singleShot(0, &dialog, [&] { dialog.setModalResult(0); });
    QTimer::singleShot(20, &dialog, [&] {
        QVERIFY(dialog.isVisible()); // a result of 0 keeps it open
        dialog.setModalResult(2);
    });
    QCOMPARE(dialog.ShowModal(), 2);
    QVERIFY(!dialog.isVisible());
}

void TestToolWindow::modalSessionOutlivesHiding()
{
    // A dialog that steps aside (for the screen picker) and is shown again
    // goes on; only a result ends it.
    ToolWindow dialog(layout(200, 150));
    bool wentOn = false;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.hide();
        // Events are handled while the dialog is hidden, so a session that ended on hiding would
        // have time to do so before the check.
        QTest::qWait(20);
        QVERIFY(dialog.inModalSession());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // Reached only when the checks above have passed, since a failing check returns from the
        // lambda.
        wentOn = true;
        dialog.setModalResult(1);
    });
    QCOMPARE(dialog.ShowModal(), 1);
    QVERIFY(wentOn);
    QVERIFY(!dialog.inModalSession());
    QCOMPARE(dialog.windowModality(), Qt::NonModal);
}

void TestToolWindow::closeBoxEndsModalSessionAsCancel()
{
    ProbeWindow dialog(layout(200, 150));
    // The handler runs once, as for a window that is not modal, and ShowModal returns mrCancel
    // although no button set a result.
    QTimer::singleShot(0, &dialog, [&] { dialog.close(); });
    QCOMPARE(dialog.ShowModal(), mrCancel);
    QCOMPARE(dialog.closes, 1);
    QVERIFY(!dialog.isVisible());
}

void TestToolWindow::windowShownOverModalOneTakesTheInput()
{
    ToolWindow dialog(layout(200, 150));
    ToolWindow picker(layout(120, 100));
    QTimer::singleShot(0, &dialog, [&] {
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // During a modal session showTool must make the picker modal too, or the dialog would
        // block its input.
        picker.showTool();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        // Above the dialog, not blocked by it.
        QCOMPARE(QApplication::activeModalWidget(), &picker);
        picker.hide();
        QCOMPARE(QApplication::activeModalWidget(), &dialog);
        // The modal role is back with the dialog at once, but activation comes from the window
        // system and has to be waited for.
        QTRY_VERIFY(dialog.isActiveWindow());
        dialog.setModalResult(2);
    });
    QCOMPARE(dialog.ShowModal(), 2);
    // Shown later with no modal window about, it is an ordinary window again.
    picker.showTool();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QCOMPARE(picker.windowModality(), Qt::NonModal);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestToolWindow::disabledTextStaysReadable_data()
{
    // Both light and dark backgrounds are needed: one fixed grey could be readable on white and
    // lost on dark blue, or the reverse.
    QTest::addColumn<QColor>("window");
    QTest::newRow("light blue") << platform::toQColor(platform::FormColour);
    QTest::newRow("white") << QColor(Qt::white);
    QTest::newRow("dark blue") << QColor(0, 0, 128);
}

void TestToolWindow::disabledTextStaysReadable()
{
    QFETCH(QColor, window);
    WindowLayout l = layout(300, 200);
    l.colour = platform::fromQColor(window);
    ToolWindow tool(l);
    auto *label = new QLabel(QStringLiteral("Start colour"), tool.client());
    label->setGeometry(10, 10, 120, 20);
    label->setEnabled(false);
    tool.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tool));

    // The strongest ink of the drawn text against the window colour.
    const QImage drawn = label->grab().toImage();
    // 1 is the ratio of a colour against itself, the lowest there is, so a label that draws no
    // visible text stays at 1 and fails.
    double best = 1;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            best = std::max(best, platform::contrastRatio(drawn.pixelColor(x, y), window));
    // Antialiased strokes never quite reach the ink colour; large text needs 3.
    QVERIFY2(best >= 3, qPrintable(QString::number(best)));
}

// A dialog with OK (default) and Cancel, each setting its own result; the
// key, which buttons can be pressed, and the result (0: still open).
namespace {
// Bit 30 is clear in the keys used below (Enter is 0x01000004), so adding the mark leaves the key
// intact and masking with ~Shifted gives it back.
constexpr int Shifted = 1 << 30; // the key row's mark for a held Shift
} // namespace

void TestToolWindow::dialogKeysPressOnlyUsableButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("okUsable");
    QTest::addColumn<bool>("cancelUsable");
    QTest::addColumn<int>("result");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true << true << 2;
    QTest::newRow("Escape, Cancel disabled") << int(Qt::Key_Escape) << true << false << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return) << true << true << 1;
    QTest::newRow("Enter, OK disabled") << int(Qt::Key_Return) << false << true << 0;
    // The dialog stays open although OK is enabled: the default button answers to the plain key
    // only.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) + Shifted << true << true << 0;
    QTest::newRow("another key") << int(Qt::Key_Space) << true << true << 0;
}

void TestToolWindow::dialogKeysPressOnlyUsableButtons()
{
    QFETCH(int, key);
    QFETCH(bool, okUsable);
    QFETCH(bool, cancelUsable);
    QFETCH(int, result);
    platform::ToolWindow dialog(
        {.caption = QStringLiteral("Dialog"), .width = 200, .height = 100, .noTitleButtons = true});
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog.client());
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), dialog.client());
    auto *other = new QLabel(QStringLiteral("Other"), dialog.client());
    // Focus goes to a label that does not use the keys itself, so they pass up to the dialog. A
    // focused button would take Space as its own press and spoil the last row.
    other->setFocusPolicy(Qt::StrongFocus);
    ok->setEnabled(okUsable);
    cancel->setEnabled(cancelUsable);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] { dialog.setModalResult(1); });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, [&] { dialog.setModalResult(2); });
    // The first button answers to Enter, the second to Escape. The dialog is not run with
    // ShowModal, so modalResult stays 0 unless a click handler sets it.
    dialog.setDialogButtons(ok, cancel);
    QVERIFY(testing::showActive(dialog));
    other->setFocus(Qt::OtherFocusReason);
    const Qt::KeyboardModifiers modifiers = (key & Shifted) ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::keyClick(other, static_cast<Qt::Key>(key & ~Shifted), modifiers);
    QCOMPARE(dialog.modalResult(), result);
}

QTEST_MAIN(TestToolWindow)
#include "tst_toolwindow.moc"
