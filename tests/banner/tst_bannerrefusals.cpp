// What the banner dialogs refuse, and where the person reads why: panel 2 of
// the banner window's status bar, as ever, and the dialog's own message line
// under its buttons, whole and uncovered while the dialog stays open (the
// dialog may stand over the status bar).
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include "platform/entryfield.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

using namespace banner;
using platform::mrCancel;
using testing::BannerDialogs;
using testing::control;
using testing::Dialog;
using testing::dialogOf;
namespace {

// How the row gives its input: typed key by key into the control, put into
// the control and the control left, or put into it and then OK (or Cancel)
// pressed with the mouse.
enum class Input { Type, Leave, Ok, Cancel };

// Gives the OK or Cancel button of one dialog by its object name. Shape leaves the switch by
// break, so that the function ends in a return on every path; a dialog added to the enum needs its
// own case, or it would get the shape dialog's buttons.
QPushButton *buttonOf(BannerDialogs &f, Dialog which, bool ok)
{
    switch (which) {
    case Dialog::Details:
        return ok ? control<QPushButton>(f.details, "buMOK")
                  : control<QPushButton>(f.details, "buMCancel");
    case Dialog::Text:
        return ok ? control<QPushButton>(f.text, "buNOK")
                  : control<QPushButton>(f.text, "buNCancel");
    case Dialog::Image:
        return ok ? control<QPushButton>(f.image, "buPOK")
                  : control<QPushButton>(f.image, "buPCancel");
    case Dialog::Shape:
        break;
    }
    return ok ? control<QPushButton>(f.shape, "buQOK") : control<QPushButton>(f.shape, "buQCancel");
}

// The entry field of the control named; a combo box's is its line.
platform::EntryField *entryNamed(BannerDialog &dialog, const QString &name)
{
    // The local name hides the control() helper template inside this function, so the template
    // cannot be called here.
    QWidget *control = dialog.findChild<QWidget *>(name);
    // For "cbQPenWidth" the name finds the combo box, but keys and the exit check belong to its
    // line edit. A combo box that is not editable has no line edit and gives null.
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return qobject_cast<platform::EntryField *>(combo->lineEdit());
    // qobject_cast passes null through, so a name that finds nothing, or a widget of another
    // class, ends as null. The caller checks for that before it opens the dialog.
    return qobject_cast<platform::EntryField *>(control);
}

// The dialog as the banner window opens it.
void prepare(BannerDialogs &f, Dialog which)
{
    // The image and shape dialogs are opened as they were constructed; nothing is done for them
    // here.
    if (which == Dialog::Details)
        f.details.PrepareNewBanner();
    else if (which == Dialog::Text)
        f.text.PrepareNewText();
}

// Carries out the row's input while the dialog is open. It looks up no widget for the entry: the
// caller passes one, or null for the rows that only press a button.
void give(BannerDialogs &f, Dialog which, platform::EntryField *entry, const QString &text,
          Input input)
{
    switch (input) {
    case Input::Type:
        // The whole text is selected so that the first key replaces what stood there. "500" then
        // arrives as 5, 50 and 500, each key going through the field's own key check; the message
        // read afterwards is the one left by the last key.
        entry->setFocus(Qt::OtherFocusReason);
        entry->selectAll();
        QTest::keyClicks(entry, text);
        return;
    case Input::Leave:
        // setText sends no key events, so a text like "GG" gets past the key check and it is the
        // exit check that has to refuse it. The check is called directly and does not depend on
        // where the focus goes.
        entry->setText(text);
        entry->runExitCheck();
        return;
    case Input::Ok:
    case Input::Cancel:
        // Null in the rows with an empty control name, such as "text: OK with no text", where the
        // button is pressed on the dialog as prepared.
        if (entry)
            entry->setText(text);
        // Cancel comes here as well: one row expects it to be refused because of the image's
        // height.
        testing::clickControl(buttonOf(f, which, input == Input::Ok));
        return;
    }
}

// Whole and uncovered: inside the client, as large as its text needs, and
// no other control lies over any part of it.
QString unreadableBecause(BannerDialog &dialog)
{
    // Returns the first reason found, or an empty string when the line can be read. It has to be
    // called while the dialog is open, since a label in a closed dialog counts as hidden.
    const QLabel *line = dialog.messageLine();
    if (!line->isVisible())
        return QStringLiteral("hidden");
    // geometry() is in the coordinates of the label's parent and client()->rect() starts at (0,
    // 0), so the two can be compared only as long as the label stands directly in the client.
    if (!dialog.client()->rect().contains(line->geometry()))
        return QStringLiteral("outside the client");
    // The size hint follows the text now set. A message longer than the line would be cut off
    // although the label itself is visible and inside the client, so this is a check of its own.
    const QSize needed = line->sizeHint();
    if (needed.width() > line->width() || needed.height() > line->height())
        return QStringLiteral("needs %1 x %2 in %3 x %4")
            .arg(needed.width())
            .arg(needed.height())
            .arg(line->width())
            .arg(line->height());
    // The visible region leaves out what siblings on top or the edges of the parents hide, so one
    // covered pixel is enough to make it differ from the full rectangle.
    if (line->visibleRegion() != QRegion(line->rect()))
        return QStringLiteral("partly covered");
    return {};
}

} // namespace

// QFETCH and addColumn carry the values in a QVariant, which needs the types declared here, at
// global scope and ahead of their first use in the test functions.
Q_DECLARE_METATYPE(Dialog)
Q_DECLARE_METATYPE(Input)

class TestBannerRefusals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the _data slot first and then runs the slot of the same name once for each
    // row.
    void refusalIsReadableInTheOpenDialog_data();
    void refusalIsReadableInTheOpenDialog();
    void anAcceptedKeyClearsTheLine();
    void aHintLeavesTheRefusalOnTheLine();
    void aNewOpeningStartsWithAnEmptyLine();
};

void TestBannerRefusals::refusalIsReadableInTheOpenDialog_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::addColumn<QString>("control"); // empty: none is filled
    QTest::addColumn<QString>("text");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("expected");
    // The numbers stand just outside a limit where the message states one: 629 against 628, 341
    // against 340, 5 and 81 against 6 to 80. A width of 9 is too small, yet it expects the same
    // "max 628" text, for the one message serves both ends.
    const struct {
        const char *name;
        Dialog dialog;
        const char *control;
        const char *text;
        Input input;
        const char *expected;
    } rows[] = {
        {"details: width 9 left", Dialog::Details, "edMBannerWidth", "9", Input::Leave,
         "Invalid Width entered - max 628"},
        {"details: height 341 left", Dialog::Details, "edMBannerHeight", "341", Input::Leave,
         "Invalid Height entered - max 340"},
        {"details: letter in the width", Dialog::Details, "edMBannerWidth", "x", Input::Type,
         "Invalid character \" x \""},
        {"details: letter in the colours", Dialog::Details, "edMColours", "g", Input::Type,
         "Invalid character \" g \""},
        {"details: OK with width 629", Dialog::Details, "edMBannerWidth", "629", Input::Ok,
         "Invalid Width entered - max 628"},
        {"details: OK with height 9", Dialog::Details, "edMBannerHeight", "9", Input::Ok,
         "Invalid Height entered - max 340"},

        {"text: OK with no text", Dialog::Text, "", "", Input::Ok, "No text entered"},
        {"text: size 81 left", Dialog::Text, "edNFontSize", "81", Input::Leave,
         "Invalid font size entered ( 6 - 80 pixels )"},
        {"text: size 5 left", Dialog::Text, "edNFontSize", "5", Input::Leave,
         "Invalid font size entered ( 6 - 80 pixels )"},
        {"text: letter in the size", Dialog::Text, "edNFontSize", "a", Input::Type,
         "Invalid character \" a \""},
        {"text: letter in the colour", Dialog::Text, "edNTextColour", "z", Input::Type,
         "Invalid character \" z \""},
        {"text: colour of no hex digits left", Dialog::Text, "edNTextColour", "GG", Input::Leave,
         "Invalid hex value entered"},

        {"image: width above the banner typed", Dialog::Image, "edPActualWidth", "500", Input::Type,
         "Image wider than banner"},
        {"image: height above the banner typed", Dialog::Image, "edPActualHeight", "61",
         Input::Type, "Image higher than banner"},
        {"image: width 4 left", Dialog::Image, "edPActualWidth", "4", Input::Leave,
         "Invalid Width entered"},
        {"image: height 61 left", Dialog::Image, "edPActualHeight", "61", Input::Leave,
         "Invalid Height entered"},
        {"image: letter in the width", Dialog::Image, "edPActualWidth", "w", Input::Type,
         "Invalid character \" w \""},
        {"image: OK with width above the banner", Dialog::Image, "edPActualWidth", "469", Input::Ok,
         "Image width > banner width"},
        {"image: Cancel with height above the banner", Dialog::Image, "edPActualHeight", "61",
         Input::Cancel, "Image height > banner height"},
        {"image: OK without a picture", Dialog::Image, "", "", Input::Ok,
         "No picture to place - the file cannot be read"},

        {"shape: width above the banner typed", Dialog::Shape, "edQShapeWidth", "500", Input::Type,
         "Shape wider than banner"},
        {"shape: height above the banner typed", Dialog::Shape, "edQShapeHeight", "61", Input::Type,
         "Shape higher than banner"},
        {"shape: width 2 left", Dialog::Shape, "edQShapeWidth", "2", Input::Leave,
         "Invalid Width entered"},
        {"shape: height 2 left", Dialog::Shape, "edQShapeHeight", "2", Input::Leave,
         "Invalid Height entered"},
        {"shape: pen width 7 left", Dialog::Shape, "cbQPenWidth", "7", Input::Leave,
         "Invalid pen width entered"},
        {"shape: pen width 0 left", Dialog::Shape, "cbQPenWidth", "0", Input::Leave,
         "Invalid pen width entered"},
        {"shape: letter in the fill colour", Dialog::Shape, "edQBrushColour", "q", Input::Type,
         "Invalid character \" q \""},
        {"shape: pen colour of no hex digits left", Dialog::Shape, "edQPenColour", "GG",
         Input::Leave, "Invalid hex value entered"},
        {"shape: OK with width above the banner", Dialog::Shape, "edQShapeWidth", "469", Input::Ok,
         "Shape width > banner width"},
        {"shape: OK with height above the banner", Dialog::Shape, "edQShapeHeight", "61", Input::Ok,
         "Shape height > banner height"},
    };
    // The table holds plain C strings; they become QString here because the columns were declared
    // so, and QFETCH insists on the exact type.
    for (const auto &row : rows)
        QTest::newRow(row.name) << row.dialog << QString::fromLatin1(row.control)
                                << QString::fromLatin1(row.text) << row.input
                                << QString::fromLatin1(row.expected);
}

void TestBannerRefusals::refusalIsReadableInTheOpenDialog()
{
    QFETCH(Dialog, dialog);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(Input, input);
    QFETCH(QString, expected);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    prepare(f, dialog);
    BannerDialog &shown = dialogOf(f, dialog);
    // An empty name means that the row fills nothing. The next check stops a mistyped name from
    // passing for such a row.
    platform::EntryField *entry = control.isEmpty() ? nullptr : entryNamed(shown, control);
    QVERIFY(control.isEmpty() || entry);
    // Collected inside the callback and compared after it: a failing QCOMPARE in there would only
    // return from the lambda and leave the modal run going, and the line's visibility can be
    // judged only while the dialog is up.
    QString line, panel, unreadable;
    const int result = testing::runModal(shown, [&] {
        give(f, dialog, entry, text, input);
        line = shown.messageLine()->text();
        panel = f.panel(MessagePanel);
        unreadable = unreadableBecause(shown);
    });
    // The refused input must not have closed the dialog. For the OK and Cancel rows this is the
    // main point, since both buttons would otherwise end it.
    QCOMPARE(result, testing::LeftOpen);
    QCOMPARE(panel, expected);
    QCOMPARE(line, expected);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable));
    // More than zero, not exactly one, so the test leaves open how often a refusal beeps.
    QVERIFY(platform.dialogs.beeps > 0);
}

// Panel 2 empties after a key was accepted; the line with it.
void TestBannerRefusals::anAcceptedKeyClearsTheLine()
{
    // Declared before the dialogs and therefore destroyed after them.
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQShapeWidth = control<platform::EntryField>(f.shape, "edQShapeWidth");
    QString refused, afterDigit;
    testing::runModal(f.shape, [&] {
        // One letter to be refused, then one digit to be accepted, in the same field and the same
        // opening, so the line can only have been emptied by the digit.
        edQShapeWidth->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(edQShapeWidth, Qt::Key_X);
        refused = f.shape.messageLine()->text();
        QTest::keyClick(edQShapeWidth, Qt::Key_4);
        afterDigit = f.shape.messageLine()->text();
    });
    QCOMPARE(refused, QStringLiteral("Invalid character \" x \""));
    QCOMPARE(afterDigit, QString());
    QCOMPARE(f.panel(MessagePanel), QString());
}

// A hint passing over a control goes to panel 2 alone: the line keeps the
// refusal until the person does something about it.
void TestBannerRefusals::aHintLeavesTheRefusalOnTheLine()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    f.text.PrepareNewText();
    const QString hint = QStringLiteral("Select to underline text");
    QString panel, line;
    testing::runModal(f.text, [&] {
        testing::clickControl(control<QPushButton>(f.text, "buNOK"));
        // The event may live on the stack because sendEvent delivers it before it returns. It goes
        // to the dialog itself, after the refusal, so the panel and the line are read with the
        // hint as the latest message.
        QStatusTipEvent tip(hint);
        QCoreApplication::sendEvent(&f.text, &tip);
        panel = f.panel(MessagePanel);
        line = f.text.messageLine()->text();
    });
    QCOMPARE(panel, hint);
    QCOMPARE(line, QStringLiteral("No text entered"));
}

void TestBannerRefusals::aNewOpeningStartsWithAnEmptyLine()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    f.text.PrepareNewText();
    // The first opening only leaves a message behind; without it the check of the second opening
    // would prove nothing.
    QCOMPARE(testing::runModal(
                 f.text, [&] { testing::clickControl(control<QPushButton>(f.text, "buNOK")); }),
             testing::LeftOpen);
    QCOMPARE(f.text.messageLine()->text(), QStringLiteral("No text entered"));
    QString atOpening;
    f.text.PrepareNewText();
    // Queued before Execute() and run by the dialog's own event loop, so the line is read when the
    // dialog is already open. Setting the result is what ends Execute(); without it the test would
    // hang.
    QTimer::singleShot(0, &f.text, [&] {
        atOpening = f.text.messageLine()->text();
        f.text.setModalResult(mrCancel);
    });
    QCOMPARE(f.text.Execute(), mrCancel);
    QCOMPARE(atOpening, QString());
    // The status bar keeps what it was told, as it always did.
    QCOMPARE(f.panel(MessagePanel), QStringLiteral("No text entered"));
}

QTEST_MAIN(TestBannerRefusals)
#include "tst_bannerrefusals.moc"
