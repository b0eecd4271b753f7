// What the four banner dialogs show alike: their captions, a fixed dialog
// border without title-bar buttons, Escape as Cancel, and the
// group frames drawn on the surface (grey
// top and left edges with a gap for the caption label, white right and
// bottom edges), each where its dialog places it.
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include "platform/entryfield.h"
#include "shell/colourtext.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace banner;
using platform::mrCancel;
using platform::mrOK;
using testing::BannerDialogs;
using testing::control;
using testing::Dialog;
using testing::dialogOf;
namespace {

// Holds the expected place of one group frame, in the dialog's own pixel coordinates. There is no
// top because groupFrames derives it, and the gap in the top edge, from the caption label.
struct Frame {
    const QLabel *caption;
    int left, right, bottom;
};

// Gives the first row below the widget, not its last row: y 10 and height 20 give 30, while the
// widget's last row is 29. Differences between this and another y are therefore counts of free
// rows.
int bottomOf(const QWidget *w)
{
    return w->y() + w->height();
}

// Works out the edges from the controls as the dialog has placed them, so the expected frames move
// with the layout, while the margins around those controls are fixed here. The control names must
// match the object names in the dialogs.
QList<Frame> framesOf(BannerDialogs &f, Dialog which)
{
    switch (which) {
    case Dialog::Details: {
        // Right edges are measured back from the outer width. With 400, the outer frames end at
        // 385 and the inner selection frame at 375, which matches its left edge at 20 instead of
        // 10: inset by 10 on both sides.
        const int outer = f.details.outerWidth();
        return {{control<QLabel>(f.details, "laMDimensions"), 10, outer - 15,
                 bottomOf(control<platform::EntryField>(f.details, "edMBannerHeight")) + 5},
                {control<QLabel>(f.details, "laMSelection"), 20, outer - 25,
                 bottomOf(control<QToolButton>(f.details, "buMHTML")) + 5},
                {control<QLabel>(f.details, "laMBannerColour"), 10, outer - 15,
                 control<QPushButton>(f.details, "buMOK")->y() - 5}};
    }
    case Dialog::Text: {
        const auto *lbNFontName = control<QListWidget>(f.text, "lbNFontName");
        const auto *edNFontSize = control<QLineEdit>(f.text, "edNFontSize");
        // Both frames of the text dialog end on the row set by the font list, so they close level
        // whatever the colour controls beside the list take up.
        const int bottom = bottomOf(lbNFontName) + 5;
        return {{control<QLabel>(f.text, "laNFontFrame"), lbNFontName->x() - 5,
                 edNFontSize->x() + edNFontSize->width() + 5, bottom},
                {control<QLabel>(f.text, "laNColourFrame"),
                 control<QToolButton>(f.text, "buNQuick")->x() - 5, f.text.outerWidth() - 15,
                 bottom}};
    }
    case Dialog::Image: {
        const int outer = f.image.outerWidth();
        // The source frame closes 5 below the bottom of its width field, but the banner frame is
        // measured from the top of buPReScale, so the height of that button has no part in it.
        return {{control<QLabel>(f.image, "laPSource"), 10, outer - 15,
                 bottomOf(control<QLineEdit>(f.image, "edPSourceWidth")) + 5},
                {control<QLabel>(f.image, "laPBanner"), 10, outer - 15,
                 control<QPushButton>(f.image, "buPReScale")->y() + 20}};
    }
    // The shape dialog leaves the switch here and is handled below it, which also gives the
    // function a return on the path after the switch.
    case Dialog::Shape:
        break;
    }
    const int outer = f.shape.outerWidth();
    const QFrame *penSwatch = control<QFrame>(f.shape, "paQPenColour");
    // Two pairs of frames share an edge: both border frames end at penRight and both fill frames
    // start at fillLeft. The side margin is 7 here, not the 5 used below the controls: a swatch at
    // x 30, 40 wide, gives a right edge of 77.
    const int penRight = penSwatch->x() + penSwatch->width() + 7;
    const int fillLeft = control<platform::EntryField>(f.shape, "edQBrushColour")->x() - 7;
    return {{control<QLabel>(f.shape, "laQDetails"), 10, outer - 15,
             bottomOf(control<QLineEdit>(f.shape, "edQType")) + 5},
            {control<QLabel>(f.shape, "laQBorder"), 10, penRight, bottomOf(penSwatch) + 5},
            {control<QLabel>(f.shape, "laQFill"), fillLeft, outer - 15,
             bottomOf(control<QFrame>(f.shape, "paQBrushColour")) + 5},
            {control<QLabel>(f.shape, "laQBorderColour"), 10, penRight,
             bottomOf(control<QLabel>(f.shape, "laQPenScreen")) + 5},
            {control<QLabel>(f.shape, "laQFillColour"), fillLeft, outer - 15,
             bottomOf(control<QLabel>(f.shape, "laQBrushScreen")) + 5}};
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name with _data first to
// fill its rows. Tests that cover all four dialogs take their rows from dialogs().
class TestBannerLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void captionsAndBorders_data() { dialogs(); }
    void captionsAndBorders();
    void groupFrames_data() { dialogs(); }
    void groupFrames();
    void detailsColourButtonsCloseUp();
    void answerStandsInForThePerson_data() { dialogs(); }
    void escapeInAFieldCancels_data() { dialogs(); }
    void escapeInAFieldCancels();
    void enterOnTheMouseOnlyOkLeavesItOpen_data();
    void enterOnTheMouseOnlyOkLeavesItOpen();
    void enterPressesTheImageDialogsOk();
    void answerStandsInForThePerson();
    void oneWindowsAnswerBeforeItsClass();

private:
    // Kept out of the slots section, since Qt Test would otherwise run it as a test of its own.
    void dialogs();
};

// Fills one row for each dialog. Tests fetch columns by name, so those that need just the dialog
// can ignore the caption column. A new dialog needs a row here and its own frames in framesOf.
void TestBannerLayout::dialogs()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::newRow("details") << Dialog::Details << "Banner details";
    QTest::newRow("text") << Dialog::Text << "Text properties";
    QTest::newRow("image") << Dialog::Image << "Image details";
    QTest::newRow("shape") << Dialog::Shape << "Shapes attributes";
}

void TestBannerLayout::captionsAndBorders()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, caption);
    // Declared before the dialogs and so destroyed after them: the scripted platform is in place
    // for their whole life. The other tests keep the same order.
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    BannerDialog &shown = dialogOf(f, dialog);
    QCOMPARE(shown.windowTitle(), caption);
    QCOMPARE(shown.windowType(), Qt::Dialog);
    // This hint combines the minimize and maximize bits, so the check fails if either one is set.
    QVERIFY(!(shown.windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(!(shown.windowFlags() & Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes are what keep the border fixed: the user has no size to drag
    // to.
    QCOMPARE(shown.minimumSize(), shown.maximumSize());
    if (dialog == Dialog::Image)
        QCOMPARE(shown.windowColour(), platform::ColourValue(0xC0C0C0));
}

// The colour-source buttons of the details dialog fill their columns from
// the top row down, and the frames around them close just below them.
void TestBannerLayout::detailsColourButtonsCloseUp()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    const TfoMBannerDetails &d = f.details;
    auto *buMQuick = control<QToolButton>(d, "buMQuick");
    auto *buM24bit = control<QToolButton>(d, "buM24bit");
    auto *buMHTML = control<QToolButton>(d, "buMHTML");
    auto *buMBrowser = control<QToolButton>(d, "buMBrowser");
    auto *buMScreen = control<QToolButton>(d, "buMScreen");
    auto *buMOK = control<QPushButton>(d, "buMOK");
    const int top = buMQuick->y();
    // The row distance is measured from the first two buttons and then applied to the others. With
    // tops at 20 and 45 the pitch is 25, so buMHTML must be at 70 and buMScreen, second in its
    // column, at 45.
    const int pitch = buM24bit->y() - top;
    QCOMPARE(buMHTML->y(), top + 2 * pitch);
    QCOMPARE(buMBrowser->y(), top);
    QCOMPARE(buMScreen->y(), top + pitch);
    QCOMPARE(buMBrowser->x(), buMScreen->x());
    // The inner frame ends 5 pixels below its lowest button, the outer one
    // 10 below that, and OK and Cancel follow 5 pixels further down, 7 above
    // the dialog's message line.
    const int innerBottom = bottomOf(buMHTML) + 5;
    // If buMHTML ends at 100, the inner frame closes at 105, the outer one at 115, and OK starts
    // at 120. framesOf relies on the same 5 pixels when it takes the outer bottom from OK.
    QCOMPARE(buMOK->y() - 5, innerBottom + 10);
    QCOMPARE(d.messageLine()->y() - bottomOf(buMOK), 7);
}

// Samples nine pixels for each frame instead of comparing a whole picture: points on the four
// edges, both sides of each end of the caption gap, and one just below the frame.
void TestBannerLayout::groupFrames()
{
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    BannerDialog &shown = dialogOf(f, dialog);
    // Pixels mean nothing until the dialog has painted, so the test ends here if that fails.
    QVERIFY(testing::showPainted(shown));
    const QString grey = QStringLiteral("808080");
    const QString white = QStringLiteral("FFFFFF");
    // Taken from the dialog itself because the background is not assumed to be the same in all
    // four.
    const QString face = shell::colourValueToHex(shown.windowColour());
    for (const Frame &frame : framesOf(f, dialog)) {
        const QString name = frame.caption->text();
        const int top = frame.caption->y() + 7;
        const int middle = (top + frame.bottom) / 2;
        // The gap reaches 3 pixels past the label on both sides. A caption at x 20, 60 wide, gives
        // 17 and 83: columns 16 and 84 must be grey, 18 and 82 the background. The two boundary
        // columns are not sampled.
        const int gapLeft = frame.caption->x() - 3;
        const int gapRight = frame.caption->x() + frame.caption->width() + 3;
        QVERIFY2(testing::pixelHex(shown, frame.left, middle) == grey, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, frame.left + 1, top) == grey, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, gapLeft - 1, top) == grey, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, gapLeft + 1, top) == face, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, gapRight - 1, top) == face, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, gapRight + 1, top) == grey, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, frame.right, middle) == white, qPrintable(name));
        QVERIFY2(testing::pixelHex(shown, frame.left + 5, frame.bottom) == white, qPrintable(name));
        // The row below must already be background, which pins the white edge to exactly this
        // bottom row.
        QVERIFY2(testing::pixelHex(shown, frame.left + 5, frame.bottom + 1) == face,
                 qPrintable(name));
    }
}

void TestBannerLayout::answerStandsInForThePerson()
{
    // The banner window's tests answer its dialogs without showing them.
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    BannerDialog &asked = dialogOf(f, dialog);
    BannerDialog *seen = nullptr;
    platform.modals.answer(asked, [&](BannerDialog &d) {
        seen = &d;
        return mrCancel;
    });
    QCOMPARE(asked.Execute(), mrCancel);
    QCOMPARE(seen, &asked);
    QVERIFY(!asked.isVisible());
    // An empty reply removes the dialog's own one, so the next Execute runs a real modal session.
    platform.modals.answer(asked, {});
    // Must be queued before Execute, which does not return until there is a result. The timer
    // fires once the session's event loop runs.
    QTimer::singleShot(0, &asked, [&] { asked.setModalResult(mrOK); });
    QCOMPARE(asked.Execute(), mrOK);
}

// A reply for one dialog comes before the reply for every banner dialog;
// the others get the class's reply.
void TestBannerLayout::oneWindowsAnswerBeforeItsClass()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    QList<BannerDialog *> byClass;
    // The list records which dialogs reach the class's reply, so the absence of f.text from it
    // shows that its own reply was taken instead of this one, not as well as it.
    platform.modals.answer<BannerDialog>([&](BannerDialog &d) {
        byClass << &d;
        return mrOK;
    });
    platform.modals.answer(f.text, [](BannerDialog &) { return mrCancel; });
    QCOMPARE(f.details.Execute(), mrOK);
    QCOMPARE(f.text.Execute(), mrCancel);
    QCOMPARE(f.shape.Execute(), mrOK);
    QCOMPARE(byClass, (QList<BannerDialog *>{&f.details, &f.shape}));
    // Without its own reply the dialog takes the class's again.
    platform.modals.answer(f.text, {});
    QCOMPARE(f.text.Execute(), mrOK);
    QCOMPARE(byClass.size(), 3);
}

// Escape presses Cancel, whatever the field with the focus would make of the
// key as a character.
void TestBannerLayout::escapeInAFieldCancels()
{
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    if (dialog == Dialog::Text)
        f.text.PrepareNewText();
    BannerDialog &shown = dialogOf(f, dialog);
    auto *field = shown.findChild<platform::EntryField *>();
    QVERIFY(field);
    QString typed;
    const int result = testing::runModal(shown, [&] {
        field->setFocus(Qt::OtherFocusReason);
        // Read after the focus has moved, so the later comparison covers the effect of Escape
        // alone.
        typed = field->text();
        QTest::keyClick(field, Qt::Key_Escape);
    });
    QCOMPARE(result, mrCancel);
    QCOMPARE(field->text(), typed);
    // A character refused by the field would show as a message or a beep, so both are ruled out.
    QVERIFY(!f.panel(MessagePanel).contains(QStringLiteral("Invalid character")));
    QCOMPARE(platform.dialogs.beeps, 0);
}

void TestBannerLayout::enterOnTheMouseOnlyOkLeavesItOpen_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::newRow("text") << Dialog::Text;
    QTest::newRow("shape") << Dialog::Shape;
}

// The text and shape dialogs' OK answers a mouse press only: Enter on it, or
// on the dialog, closes nothing.
void TestBannerLayout::enterOnTheMouseOnlyOkLeavesItOpen()
{
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    BannerDialog &shown = dialogOf(f, dialog);
    // Any row other than Text gets the shape dialog's button, so a further dialog in the data
    // needs its own case here.
    QPushButton *ok = dialog == Dialog::Text ? control<QPushButton>(f.text, "buNOK")
                                             : control<QPushButton>(f.shape, "buQOK");
    const int result = testing::runModal(shown, [&] {
        ok->setFocus(Qt::OtherFocusReason);
        // A push button with autoDefault clicks itself on Return in Qt, so focus on OK is where a
        // key press would most easily close the dialog.
        QTest::keyClick(ok, Qt::Key_Return);
    });
    QCOMPARE(result, testing::LeftOpen);
}

// OK is the image dialog's default button: Enter on a control that leaves
// the key alone presses it, with its checks.
void TestBannerLayout::enterPressesTheImageDialogsOk()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    QVERIFY(control<QPushButton>(f.image, "buPOK")->isDefault());
    auto *check = f.image.findChild<QCheckBox *>();
    QVERIFY(check);
    const int result = testing::runModal(f.image, [&] {
        check->setFocus(Qt::OtherFocusReason);
        // A check box toggles on Space and passes Return on to its parent, which is how the key
        // reaches the default button.
        QTest::keyClick(check, Qt::Key_Return);
    });
    // No picture chosen yet: OK refuses with its message and stays open.
    QCOMPARE(result, testing::LeftOpen);
    // Staying open would also be the result if Enter did nothing. The message is the proof that OK
    // was pressed and ran its checks.
    QCOMPARE(f.panel(MessagePanel),
             QStringLiteral("No picture to place - the file cannot be read"));
}

QTEST_MAIN(TestBannerLayout)
#include "tst_bannerlayout.moc"
