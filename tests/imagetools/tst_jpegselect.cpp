/*
 * Checks the modal dialog that asks for a JPEG quality, and the number AskJpegQuality() returns
 * for each way of closing it. Some tests install a ScriptedPlatform whose handler plays the user
 * and returns the modal result. The others let the dialog open for real and act from a zero-delay
 * timer, which has to be queued before the ask because that call blocks until the dialog closes.
 * In both styles the scroll bar's position counts when the result is mrOK, and every other result
 * tried here gives 70.
 */
#include "imagetools/JPEGSelect.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QAbstractSlider>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

using imagetools::AskJpegQuality;
using imagetools::TfoRJPEG;
using platform::mrCancel;
using platform::mrOK;
using testing::control;

class TestJpegSelect : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void dialogAsBuilt();
    void qualityGiven_data();
    void qualityGiven();
    void opensAt70EveryTime();
    void buttonsCloseTheModalDialog_data();
    void buttonsCloseTheModalDialog();
    void askedWithoutTheProgramsDialog();
    void keysClose_data();
    void keysClose();
};

// Looks at the dialog before any ask, so what is checked comes from construction alone.
void TestJpegSelect::dialogAsBuilt()
{
    shell::AppContext context;
    TfoRJPEG dialog(context);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("JPEG Compression"));
    QCOMPARE(dialog.client()->size(), QSize(236, 118));
    QCOMPARE(control<QScrollBar>(dialog, "sbRCompression")->minimum(), 1);
    QCOMPARE(control<QScrollBar>(dialog, "sbRCompression")->maximum(), 100);
    QCOMPARE(control<QScrollBar>(dialog, "sbRCompression")->geometry(), QRect(44, 23, 145, 16));
    QVERIFY(control<QLineEdit>(dialog, "edRPercent")->isReadOnly());
    QCOMPARE(control<QPushButton>(dialog, "buROK")->text(), QStringLiteral("OK"));
    QCOMPARE(control<QPushButton>(dialog, "buRCancel")->text(), QStringLiteral("Cancel"));
    // A dialog without title-bar buttons.
    QCOMPARE(dialog.windowType(), Qt::Dialog);
    QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
    // The Enter rows of keysClose() that put the focus on the scroll bar or the quality field
    // depend on this.
    QVERIFY(control<QPushButton>(dialog, "buROK")->isDefault());
}

// How the user moves the scroll bar, and the result the dialog closes with.
void TestJpegSelect::qualityGiven_data()
{
    // The slider action travels as an int and is cast back to its enum in qualityGiven().
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("shown");
    // The number returned by the ask; it differs from "shown" when the dialog is not accepted.
    QTest::addColumn<int>("quality");
    const int none = QAbstractSlider::SliderNoAction;
    const int toLeft = QAbstractSlider::SliderToMinimum;
    const int toRight = QAbstractSlider::SliderToMaximum;
    const int stepLeft = QAbstractSlider::SliderSingleStepSub;
    QTest::newRow("OK untouched") << none << mrOK << "70" << 70;
    QTest::newRow("OK at the left end") << toLeft << mrOK << "1" << 1;
    QTest::newRow("OK at the right end") << toRight << mrOK << "100" << 100;
    // The dialog opens at 70 and one single step is 1, hence 69.
    QTest::newRow("OK one step left") << stepLeft << mrOK << "69" << 69;
    // The field follows the bar down to 1, yet the answer is 70: a cancelled move is shown but not
    // used.
    QTest::newRow("Cancel after a move") << toLeft << mrCancel << "1" << 70;
    // A result of 0 must be treated like Cancel, although the bar stands at 100 by then.
    QTest::newRow("closed without a button") << toRight << 0 << "100" << 70;
}

// Runs once for each row. The handler moves the bar, notes the field's text and closes with the
// row's result.
void TestJpegSelect::qualityGiven()
{
    QFETCH(int, action);
    QFETCH(int, result);
    QFETCH(QString, shown);
    QFETCH(int, quality);
    shell::AppContext context;
    TfoRJPEG dialog(context);
    // Filled inside the handler, because the text has to be read while the dialog is being asked.
    QString shownWhenClosing;
    testing::ScriptedPlatform platform;
    platform.modals.answer<TfoRJPEG>([&](TfoRJPEG &d) {
        // triggerAction() takes the path of a key or arrow click, so the bar's own step and range
        // apply.
        control<QScrollBar>(d, "sbRCompression")
            ->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
        shownWhenClosing = control<QLineEdit>(d, "edRPercent")->text();
        return result;
    });
    QCOMPARE(AskJpegQuality(dialog), quality);
    QCOMPARE(shownWhenClosing, shown);
}

// Asks twice with one dialog object, to show that the position left by the first ask does not
// carry over to the second.
void TestJpegSelect::opensAt70EveryTime()
{
    shell::AppContext context;
    TfoRJPEG dialog(context);
    QStringList shownAtOpening;
    QList<int> positionsAtOpening;
    testing::ScriptedPlatform platform;
    platform.modals.answer<TfoRJPEG>([&](TfoRJPEG &d) {
        shownAtOpening << control<QLineEdit>(d, "edRPercent")->text();
        positionsAtOpening << control<QScrollBar>(d, "sbRCompression")->value();
        // Leaves the bar away from 70, so an opening that did not reset it would record 15 in the
        // second round.
        control<QScrollBar>(d, "sbRCompression")->setValue(15);
        return mrOK;
    });
    QCOMPARE(AskJpegQuality(dialog), 15);
    QCOMPARE(AskJpegQuality(dialog), 15);
    // Two entries also prove that the handler ran once for each ask.
    QCOMPARE(shownAtOpening, (QStringList{"70", "70"}));
    QCOMPARE(positionsAtOpening, (QList<int>{70, 70}));
}

void TestJpegSelect::buttonsCloseTheModalDialog_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("quality");
    QTest::newRow("OK") << true << 40;
    // The bar is moved to 40 in this row too, so 70 shows that the move was dropped.
    QTest::newRow("Cancel") << false << 70;
}

void TestJpegSelect::buttonsCloseTheModalDialog()
{
    QFETCH(bool, ok);
    QFETCH(int, quality);
    shell::AppContext context;
    TfoRJPEG dialog(context);
    bool wasShown = false;
    // Fires once the ask runs its event loop. Naming the dialog as context drops the call should
    // the dialog be gone first.
    QTimer::singleShot(0, &dialog, [&] {
        wasShown = dialog.isVisible();
        control<QScrollBar>(dialog, "sbRCompression")->setValue(40);
        QTest::mouseClick(ok ? control<QPushButton>(dialog, "buROK")
                             : control<QPushButton>(dialog, "buRCancel"),
                          Qt::LeftButton);
    });
    QCOMPARE(AskJpegQuality(dialog), quality);
    // Stays false if the ask came back without opening the dialog, which the Cancel row's 70 alone
    // would not reveal.
    QVERIFY(wasShown);
    QVERIFY(!dialog.isVisible());
}

void TestJpegSelect::askedWithoutTheProgramsDialog()
{
    shell::AppContext context; // no dialog made at start-up: one is made for the occasion
    testing::ScriptedPlatform platform;
    platform.modals.answer<TfoRJPEG>([](TfoRJPEG &d) {
        control<QScrollBar>(d, "sbRCompression")->setValue(33);
        return mrOK;
    });
    // This overload takes the context instead of a dialog; the handler still receives the dialog
    // that was made.
    QCOMPARE(AskJpegQuality(context), 33);
}

// Enter presses the focused button, else the default one (OK); Escape
// presses Cancel wherever the focus is.
void TestJpegSelect::keysClose_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Enter on the scroll bar") << "sbRCompression" << int(Qt::Key_Return) << mrOK;
    QTest::newRow("keypad Enter on the scroll bar")
        << "sbRCompression" << int(Qt::Key_Enter) << mrOK;
    QTest::newRow("Enter on the quality field") << "edRPercent" << int(Qt::Key_Return) << mrOK;
    QTest::newRow("Enter on OK") << "buROK" << int(Qt::Key_Return) << mrOK;
    QTest::newRow("Enter on Cancel") << "buRCancel" << int(Qt::Key_Return) << mrCancel;
    QTest::newRow("Escape on the scroll bar")
        << "sbRCompression" << int(Qt::Key_Escape) << mrCancel;
    QTest::newRow("Escape on OK") << "buROK" << int(Qt::Key_Escape) << mrCancel;
}

void TestJpegSelect::keysClose()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, result);
    shell::AppContext context;
    TfoRJPEG dialog(context);
    bool scripted = false;
    // Real key events need a real window, so no ScriptedPlatform is used here.
    QTimer::singleShot(0, &dialog, [&] {
        // Keys reach the focused widget of an active window only. On a timeout the dialog is
        // ended, as the ask would otherwise block for good.
        if (!QTest::qWaitForWindowActive(&dialog))
            return dialog.setModalResult(mrCancel);
        auto *target = dialog.findChild<QWidget *>(focus);
        if (!target)
            return dialog.setModalResult(mrCancel);
        // Moved off 70, so that accepting and cancelling give different numbers.
        control<QScrollBar>(dialog, "sbRCompression")->setValue(40);
        target->setFocus(Qt::OtherFocusReason);
        // Tells a key that was really sent from the two early exits above, which also end in
        // mrCancel.
        scripted = true;
        QTest::keyClick(target, static_cast<Qt::Key>(key));
        // A key that closed nothing leaves the dialog open: end it apart.
        if (dialog.inModalSession() && dialog.isVisible())
            dialog.setModalResult(99);
    });
    // An accepted dialog gives the 40 set above, a cancelled one 70.
    QCOMPARE(AskJpegQuality(dialog), result == mrOK ? 40 : 70);
    QCOMPARE(dialog.modalResult(), result);
    QVERIFY(scripted);
    QVERIFY(!dialog.isVisible());
}

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is declared in a .cpp file.
QTEST_MAIN(TestJpegSelect)
#include "tst_jpegselect.moc"
