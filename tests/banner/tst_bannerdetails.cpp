// The banner details dialog: its size entries and their messages, the
// colour list's checks and their message boxes, the colour types, the OK
// rule (entering OK checks, the click after closes only when the check
// passed), and what the banner takes on OK.
#include "platform/entryfield.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/pixeltables.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace banner;
using platform::mrCancel;
using platform::mrOK;
using testing::BannerDialogs;
using testing::control;

namespace {

// The mask drops the alpha byte, so a result can be compared directly with an RRGGBB literal;
// QImage::pixel on an RGB32 picture returns 0xFF in that byte, and without the mask 0xFFFFFFFF
// would not equal 0xFFFFFF.
QRgb pixel(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// A picture of one colour, RRGGBB, as a banner's background is held.
QImage filled(int width, int height, QRgb colour)
{
    // Format_RGB32 expects 0xFF in the unused top byte of a pixel, and fill writes the value as
    // given, so the byte is added to the RRGGBB colour here.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour | 0xFF000000u);
    return image;
}

// RRGGBB as the colour value the pixel tables take.
platform::ColourValue bgr(QRgb colour)
{
    return platform::fromQRgb(colour);
}

// The colour type button of that index: rbMDisplay0 to rbMDisplay5.
QRadioButton *colourTypeButton(const TfoMBannerDetails &details, int index)
{
    // The joined name lives in a local because constData points into it; the characters have to
    // stay valid until the lookup has returned.
    const QByteArray name = "rbMDisplay" + QByteArray::number(index);
    return control<QRadioButton>(details, name.constData());
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies rows to the slot of
// the same name, which then runs once per row. Every test builds its own ScriptedPlatform and
// BannerDialogs, so typed text, counted beeps and recorded messages do not carry over from one
// test or row to the next.
class TestBannerDetails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newBanner();
    void sizeEntries_data();
    void sizeEntries();
    void sizeKeysAndEnterChain();
    void editingShortcutsInTheFields();
    void solidTypedFThenOK();
    void refusedColourLists_data();
    void refusedColourLists();
    void okByKeyboardChecksToo();
    void refusedSizeNeverReachesTheBanner();
    void colourTypes_data();
    void colourTypes();
    void openedBannerRedrawsOnActivation();
    void cancelKeepsTheBanner();
    void pickedColourInsertion_data();
    void pickedColourInsertion();
};

void TestBannerDetails::newBanner()
{
    // Declared before the dialogs and therefore destroyed after them, so the scripted platform is
    // there for as long as the dialogs live. The other tests keep the same order.
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *edMBannerHeight = control<platform::EntryField>(f.details, "edMBannerHeight");
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    // The dialog is never shown in this test: the defaults, the white work picture and the size
    // panel must all be ready when this call returns.
    f.details.PrepareNewBanner();
    QCOMPARE(edMBannerWidth->text(), QStringLiteral("468"));
    QCOMPARE(edMBannerHeight->text(), QStringLiteral("60"));
    QCOMPARE(edMColours->text(), QStringLiteral("FFFFFF"));
    // The caret stands behind the six digits, so further typing would extend the list and not
    // split the first colour.
    QCOMPARE(edMColours->cursorPosition(), 6);
    QVERIFY(colourTypeButton(f.details, 5)->isChecked());
    QCOMPARE(f.session.WorkBitmap.size(), QSize(468, 60));
    QCOMPARE(pixel(f.session.WorkBitmap, 0, 0), 0xFFFFFFu);
    QCOMPARE(f.panel(SizePanel), QStringLiteral("468 x 60"));
    QCOMPARE(f.context.colours.ForeColourHex(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.details.windowTitle(), QStringLiteral("Banner details"));
}

// The rows sit on both sides of the limits: widths 9 and 629 are refused while 10 and 628 pass,
// and heights 9 and 341 are refused while 340 passes. An empty message column doubles as the mark
// for an accepted value.
void TestBannerDetails::sizeEntries_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString badWidth = QString::fromLatin1(InvalidWidthMessage);
    const QString badHeight = QString::fromLatin1(InvalidHeightMessage);
    QTest::newRow("width 629") << true << "629" << badWidth;
    QTest::newRow("width 9") << true << "9" << badWidth;
    QTest::newRow("width empty") << true << "" << badWidth;
    QTest::newRow("width 10") << true << "10"
                              << "";
    QTest::newRow("width 628") << true << "628"
                               << "";
    QTest::newRow("height 341") << false << "341" << badHeight;
    QTest::newRow("height 9") << false << "9" << badHeight;
    QTest::newRow("height 340") << false << "340"
                                << "";
}

void TestBannerDetails::sizeEntries()
{
    QFETCH(bool, width);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *edMBannerHeight = control<platform::EntryField>(f.details, "edMBannerHeight");
    f.details.PrepareNewBanner();
    QVERIFY(testing::showActivePainted(f.details));
    // Only the chosen entry is changed. The other keeps its default, 468 or 60, which the expected
    // size further down relies on.
    platform::EntryField *entry = width ? edMBannerWidth : edMBannerHeight;
    entry->setText(typed);
    // Runs the check made on leaving the entry without moving the focus, so the verdict comes back
    // as a return value and does not depend on focus events.
    const bool accepted = entry->runExitCheck();
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(f.panel(MessagePanel), message);
    // A refusal beeps exactly once and an accepted value is silent.
    QCOMPARE(platform.dialogs.beeps, accepted ? 0 : 1);
    // An empty entry is refused like any bad width, but the field is left showing 0 and not blank.
    if (typed.isEmpty())
        QCOMPARE(entry->text(), QStringLiteral("0"));
    // For the row "width 10" the picture must become 10 x 60, and for "height 340" it must become
    // 468 x 340. After a refusal the picture's size is not looked at.
    if (accepted) {
        // The work picture follows at once, and the size shows in panel 0.
        const QSize expected(width ? typed.toInt() : 468, width ? 60 : typed.toInt());
        QCOMPARE(f.session.WorkBitmap.size(), expected);
        QCOMPARE(f.panel(SizePanel),
                 QStringLiteral("%1 x %2").arg(expected.width()).arg(expected.height()));
    }
}

void TestBannerDetails::sizeKeysAndEnterChain()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *edMBannerHeight = control<platform::EntryField>(f.details, "edMBannerHeight");
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    f.details.PrepareNewBanner();
    QVERIFY(testing::showActivePainted(f.details));
    edMBannerWidth->setFocus();
    edMBannerWidth->clear();
    // Stale text is put in the panel first, so the check below also shows that the refused key's
    // message replaces what stood there.
    f.bar->setPanelText(MessagePanel, QStringLiteral("old"));
    // The keys are judged one at a time: 3 and 0 go in, x is dropped with one beep, and the field
    // ends as 30.
    QTest::keyClicks(edMBannerWidth, QStringLiteral("30x"));
    QCOMPARE(edMBannerWidth->text(), QStringLiteral("30"));
    QCOMPARE(f.panel(MessagePanel), QStringLiteral("Invalid character \" x \""));
    QCOMPARE(platform.dialogs.beeps, 1);
    // Return moves the focus from width to height, then to the colour list, and from there back to
    // the width. The value 30 lies within the limits, so leaving the width is not refused. The
    // focus is waited for because it may move only after further events have been handled.
    QTest::keyClick(edMBannerWidth, Qt::Key_Return);
    QTRY_VERIFY(edMBannerHeight->hasFocus());
    QTest::keyClick(edMBannerHeight, Qt::Key_Return);
    QTRY_VERIFY(edMColours->hasFocus());
    // The colour list takes hex digits and blanks, in capitals.
    edMColours->end(false);
    // The caret was moved to the end without selecting, so the keys are appended to FFFFFF. The
    // blank and 0 are taken, a becomes A, and g is refused, which leaves FFFFFF A0.
    QTest::keyClicks(edMColours, QStringLiteral(" a0g"));
    QCOMPARE(edMColours->text(), QStringLiteral("FFFFFF A0"));
    QCOMPARE(f.panel(MessagePanel), QStringLiteral("Invalid character \" g \""));
    QTest::keyClick(edMColours, Qt::Key_Return);
    QTRY_VERIFY(edMBannerWidth->hasFocus());
}

// Select all and paste in the size and colour fields: the pasted text is
// checked as typed text is; a refused paste leaves the field and names the key.
void TestBannerDetails::editingShortcutsInTheFields()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    f.details.PrepareNewBanner();
    QVERIFY(testing::showActivePainted(f.details));
    edMBannerWidth->setFocus();
    // The scripted clipboard supplies the text for the paste, so the test neither needs nor
    // changes the clipboard of the desktop it runs on.
    platform.clipboard.copiedText = QStringLiteral("120");
    // Selecting everything first makes the paste replace 468; without it 120 would be inserted
    // beside the old digits.
    QTest::keyClick(edMBannerWidth, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edMBannerWidth, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edMBannerWidth->text(), QStringLiteral("120"));
    QCOMPARE(f.panel(MessagePanel), QString());
    QCOMPARE(platform.dialogs.beeps, 0);
    QTest::keyClick(edMBannerWidth, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edMBannerWidth, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(platform.clipboard.copiedText, QStringLiteral("120"));

    edMColours->setFocus();
    const QString colours = edMColours->text();
    // One bad character refuses the whole paste: the FF before the tab is not inserted either. As
    // a tab has no visible form, the message spells out its name.
    platform.clipboard.copiedText = QStringLiteral("FF\t00");
    QTest::keyClick(edMColours, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edMColours->text(), colours);
    QCOMPARE(f.panel(MessagePanel), QStringLiteral("Invalid character \" Tab \""));
    QCOMPARE(platform.dialogs.beeps, 1);
}

void TestBannerDetails::solidTypedFThenOK()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    f.details.PrepareNewBanner();
    // The lambda is the user's part and runs while the dialog is open; runModal returns the
    // dialog's result once it has closed. A script must therefore end with something that closes
    // the dialog.
    const int result = testing::runModal(f.details, [&] {
        edMColours->setText(QStringLiteral("F"));
        testing::clickControl(buMOK);
    });
    QCOMPARE(result, mrOK);
    // A colour of fewer than six digits is filled with zeros on the left, so F becomes 00000F, a
    // very dark blue, and no message is raised for it.
    QCOMPARE(edMColours->text(), QStringLiteral("00000F"));
    // Column 467 and row 59 are the last of a 468 x 60 picture, so this shows that the fill
    // reaches the far corner.
    QCOMPARE(pixel(f.session.WorkBitmap, 467, 59), 0x00000Fu);
    // A fresh document is used, so the list and the background found in it after ApplyTo can only
    // have come from the dialog.
    BannerDocument document;
    f.details.ApplyTo(document);
    QCOMPARE(document.width, 468);
    QCOMPARE(document.height, 60);
    QCOMPARE(document.ColourList, QStringLiteral("00000F"));
    QCOMPARE(document.ColourType, int(ColourType::Solid));
    QCOMPARE(document.background, f.session.WorkBitmap);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

// Seven digits are too many for a colour and cannot be repaired by padding. The message depends on
// the type: the blend and ring rows expect the one for several colours, the solid row the one for
// a single colour. Blanks alone and an empty list have different messages, and the blanks are
// cleared from the field.
void TestBannerDetails::refusedColourLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown"); // the list afterwards
    QTest::newRow("seven digits, blend")
        << 2 << "FF0000 1234567" << ErrorInEnteredColours << "FF0000 1234567";
    QTest::newRow("seven digits, rings") << 4 << "1234567" << ErrorInEnteredColours << "1234567";
    QTest::newRow("seven digits, solid") << 5 << "1234567" << ErrorInSingleColour << "1234567";
    QTest::newRow("blanks only, blend") << 3 << "   " << EnterColoursToBlend << "";
    QTest::newRow("empty") << 2 << "" << NoColourSelected << "";
}

void TestBannerDetails::refusedColourLists()
{
    QFETCH(int, type);
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    f.details.PrepareNewBanner();
    // A QImage copy shares its pixels only until one side is written to, so this keeps the white
    // picture of the new banner even after the work picture is redrawn.
    const QImage before = f.session.WorkBitmap;
    const int result = testing::runModal(f.details, [&] {
        // A valid list goes in before the type is clicked, so the click finds nothing to complain
        // about and the single message counted below belongs to OK.
        edMColours->setText(QStringLiteral("FF0000 0000FF"));
        colourTypeButton(f.details, type)->click();
        const QImage chosen = f.session.WorkBitmap;
        edMColours->setText(list);
        testing::clickControl(buMOK);
        // A failing check inside the lambda returns from the lambda and not from the test
        // function, so the remaining steps of the script are skipped.
        QVERIFY(f.details.isVisible());
        QCOMPARE(platform.dialogs.messages.size(), 1);
        QCOMPARE(platform.dialogs.messages[0].text, message);
        QCOMPARE(edMColours->text(), shown);
        // The focus goes back to the list. The next click therefore enters OK anew, which is what
        // makes the check run a second time.
        QVERIFY(edMColours->hasFocus());
        // A bad entry keeps the background there was.
        QCOMPARE(f.session.WorkBitmap, chosen);
        // Clicking again checks again: still refused.
        testing::clickControl(buMOK);
        QVERIFY(f.details.isVisible());
        // Put right, the next click closes.
        edMColours->setText(QStringLiteral("00FF00"));
        testing::clickControl(buMOK);
    });
    QCOMPARE(result, mrOK);
    QVERIFY(f.session.WorkBitmap != before);
    // With one colour there is nothing to blend, so the same green is expected at this point
    // whichever type the row chose.
    QCOMPARE(pixel(f.session.WorkBitmap, 5, 5), 0x00FF00u);
}

void TestBannerDetails::okByKeyboardChecksToo()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    f.details.PrepareNewBanner();
    const int result = testing::runModal(f.details, [&] {
        edMColours->setText(QStringLiteral("1234567"));
        // Giving OK the focus, as the Tab key would, is enough to run the check; the message is
        // already there before any key or click reaches the button.
        buMOK->setFocus(Qt::TabFocusReason);
        QCOMPARE(platform.dialogs.messages.size(), 1);
        // After a refusal, a Space sent to the button must not close the dialog. Only after the
        // list has been corrected and OK entered again does the same key close it.
        QTest::keyClick(buMOK, Qt::Key_Space);
        QVERIFY(f.details.isVisible());
        edMColours->setText(QStringLiteral("ABCDEF"));
        buMOK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buMOK, Qt::Key_Space);
    });
    QCOMPARE(result, mrOK);
    QCOMPARE(pixel(f.session.WorkBitmap, 0, 0), 0xABCDEFu);
}

void TestBannerDetails::refusedSizeNeverReachesTheBanner()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    f.details.PrepareNewBanner();
    const int result = testing::runModal(f.details, [&] {
        // Typed but refused when its entry was left: OK refuses it too.
        edMBannerWidth->setText(QStringLiteral("9999"));
        testing::clickControl(buMOK);
        QVERIFY(f.details.isVisible());
        // The refusal of a width is read from the message panel, while the colour list's refusals
        // are read from the recorded message boxes.
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(InvalidWidthMessage));
        edMBannerWidth->setText(QStringLiteral("200"));
        testing::clickControl(buMOK);
    });
    QCOMPARE(result, mrOK);
    // The height is still the default 60, and the refused 9999 has left no trace in the work
    // picture.
    QCOMPARE(f.session.WorkBitmap.size(), QSize(200, 60));
}

// There is one row for each type from 0 to 5. The horizontal types change colour from the top row
// down and the vertical ones from the left column to the right, which decides where a sample has
// to be taken.
void TestBannerDetails::colourTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("listAfter");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<uint>("colour");
    const QString spectrum = QString::fromLatin1(SpectrumList);
    // Both spectrum types ignore the typed 123456 and put their own list in the field. Row 10 of
    // 60 is a sixth of the way down and already yellow, whereas the vertical spectrum is still red
    // at column 0 although row 30 is half way down.
    QTest::newRow("horizontal spectrum") << 0 << "123456" << spectrum << QPoint(5, 10) << 0xFFFF00u;
    QTest::newRow("vertical spectrum") << 1 << "123456" << spectrum << QPoint(0, 30) << 0xFF0000u;
    // Each colour in the list is padded on its own: F becomes 00000F and 0A0B becomes 000A0B. The
    // sample lies in the top row, where the first colour stands.
    QTest::newRow("multiblend horizontal, normalised")
        << 2 << "F 0A0B"
        << "00000F 000A0B" << QPoint(3, 0) << 0x00000Fu;
    QTest::newRow("multiblend vertical") << 3 << "FF0000 0000FF"
                                         << "FF0000 0000FF" << QPoint(467, 3) << 0x0000FFu;
    // The point (234, 30) is the middle of 468 x 60.
    QTest::newRow("rings, one colour") << 4 << "00FF00"
                                       << "00FF00" << QPoint(234, 30) << 0x00FF00u;
    // A solid background uses only the first colour, but the others stay in the list.
    QTest::newRow("solid, first colour") << 5 << "0000FF FF0000"
                                         << "0000FF FF0000" << QPoint(100, 30) << 0x0000FFu;
}

void TestBannerDetails::colourTypes()
{
    QFETCH(int, type);
    QFETCH(QString, list);
    QFETCH(QString, listAfter);
    QFETCH(QPoint, at);
    QFETCH(uint, colour);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    auto *imMDisplay = control<StretchedPicture>(f.details, "imMDisplay");
    f.details.PrepareNewBanner();
    const int result = testing::runModal(f.details, [&] {
        // The list is set before the type is clicked because the click draws from whatever the
        // field holds at that moment.
        edMColours->setText(list);
        colourTypeButton(f.details, type)->click();
        QCOMPARE(f.details.colourType(), type);
        testing::clickControl(buMOK);
    });
    QCOMPARE(result, mrOK);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(edMColours->text(), listAfter);
    QCOMPARE(pixel(f.session.WorkBitmap, at.x(), at.y()), colour);
    // The swatch shows the work picture.
    QCOMPARE(imMDisplay->picture(), f.session.WorkBitmap);
}

void TestBannerDetails::openedBannerRedrawsOnActivation()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMBannerWidth = control<platform::EntryField>(f.details, "edMBannerWidth");
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    BannerDocument opened;
    opened.width = 200;
    opened.height = 40;
    opened.ColourType = int(ColourType::HorizontalSpectrum);
    opened.ColourList = QString::fromLatin1(SpectrumList);
    opened.background = QImage(10, 10, QImage::Format_RGB32); // not what the values make
    // A black 10 x 10 background would fail both the size check and the red pixel check below if
    // it were taken over in place of a redraw.
    opened.background.fill(Qt::black);
    f.details.ShowOpenedBanner(opened);
    // ShowOpenedBanner fills the entries and sets this mark; the first activation redraws the work
    // picture from those entries and clears it.
    QVERIFY(f.session.OpenedMark);
    QCOMPARE(edMBannerWidth->text(), QStringLiteral("200"));
    QVERIFY(colourTypeButton(f.details, 0)->isChecked());
    QVERIFY(testing::showActivePainted(f.details));
    QVERIFY(!f.session.OpenedMark);
    QCOMPARE(f.session.WorkBitmap.size(), QSize(200, 40));
    // The horizontal spectrum starts with red in its top row.
    QCOMPARE(pixel(f.session.WorkBitmap, 0, 0), 0xFF0000u);
    // The cast is needed because QCOMPARE wants both sides of one type, and the size of a QString
    // is not an int in every Qt version.
    QCOMPARE(edMColours->cursorPosition(), int(edMColours->text().size()));
}

// Cancel gives the banner nothing: its size, colour list, colour type and
// background stay as they were. The work picture keeps what the last redraw
// painted, and a list typed but never drawn is not checked, so no message.
void TestBannerDetails::cancelKeepsTheBanner()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMCancel = control<QPushButton>(f.details, "buMCancel");
    // This is a reference to the session's own document, not a copy, so a change made to that
    // document while the dialog is open would show up in the checks below.
    BannerDocument &banner = f.session.document;
    banner.width = 200;
    banner.height = 40;
    banner.ColourType = int(ColourType::Solid);
    banner.ColourList = QStringLiteral("FF0000");
    banner.background = filled(200, 40, 0xFF0000);
    f.details.ShowOpenedBanner(banner);
    const int result = testing::runModal(f.details, [&] {
        edMColours->setText(QStringLiteral("00FF00 0000FF"));
        // This click draws the two-colour list. The list set after it is never drawn, so the work
        // picture must still show the green to blue blend at the end.
        colourTypeButton(f.details, int(ColourType::MultiblendVertical))->click();
        edMColours->setText(QStringLiteral("1234567"));
        testing::clickControl(buMCancel);
    });
    QCOMPARE(result, mrCancel);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(banner.width, 200);
    QCOMPARE(banner.height, 40);
    QCOMPARE(banner.ColourList, QStringLiteral("FF0000"));
    QCOMPARE(banner.ColourType, int(ColourType::Solid));
    QCOMPARE(banner.background, filled(200, 40, 0xFF0000));
    // The vertical blend from the first column to the last, as drawn.
    QCOMPARE(f.session.WorkBitmap.size(), QSize(200, 40));
    // Columns 0 and 199 are the outermost of the 200, and rows 0 to 39 cover the full height of
    // 40. Both ends of the blend have to be the exact listed colours.
    QList<testing::ExpectedPixel> blend = testing::columnRun(0, 0, 39, bgr(0x00FF00));
    blend << testing::columnRun(199, 0, 39, bgr(0x0000FF));
    testing::checkPixels(f.session.WorkBitmap, blend);
    // The dialog keeps what was typed for its next showing.
    QCOMPARE(edMColours->text(), QStringLiteral("1234567"));
}

// A solid background takes a picked colour as its first one wherever the caret is, while the blend
// and ring rows insert it at the caret or over the selection. A caret of 13 is the end of "FF0000
// 00FF00", 6 is just behind its first colour, and a selection of 0 and 6 covers that colour. The
// corner pixel shows the first colour of the resulting list in these rows.
void TestBannerDetails::pickedColourInsertion_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<shell::ColourSource>("source");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selStart"); // -1: nothing selected
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::addColumn<uint>("topLeft"); // the background drawn from it
    const auto screen = shell::ColourSource::Screen;
    const auto names = shell::ColourSource::HtmlColours;
    QTest::newRow("solid, screen: the first colour replaced, the rest kept")
        << 5 << screen << "FF0000 00FF00" << 13 << -1 << 0 << "12AB34 00FF00" << 0x12AB34u;
    QTest::newRow("blend: at the caret, normalised when drawn")
        << 2 << names << "FF0000 00FF00" << 6 << -1 << 0 << "FF0000 12AB34 00FF00" << 0xFF0000u;
    QTest::newRow("blend: the selection replaced")
        << 2 << screen << "FF0000 00FF00" << 0 << 0 << 6 << "12AB34 00FF00" << 0x12AB34u;
    QTest::newRow("rings: at the end")
        << 4 << names << "FF0000" << 6 << -1 << 0 << "FF0000 12AB34" << 0xFF0000u;
}

void TestBannerDetails::pickedColourInsertion()
{
    QFETCH(int, type);
    QFETCH(shell::ColourSource, source);
    QFETCH(QString, list);
    QFETCH(int, caret);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);
    QFETCH(uint, topLeft);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edMColours = control<platform::EntryField>(f.details, "edMColours");
    auto *buMScreen = control<QToolButton>(f.details, "buMScreen");
    auto *buMHTML = control<QToolButton>(f.details, "buMHTML");
    auto *buMOK = control<QPushButton>(f.details, "buMOK");
    QVERIFY(testing::showPainted(f.bannerWindow));
    f.details.PrepareNewBanner();
    const int result = testing::runModal(f.details, [&] {
        edMColours->setText(list);
        colourTypeButton(f.details, type)->click();
        // The caret column is used only when nothing is to be selected, so the 0 given for the
        // selection row has no effect.
        if (selStart >= 0)
            edMColours->setSelection(selStart, selLength);
        else
            edMColours->setCursorPosition(caret);
        QToolButton *button = source == shell::ColourSource::Screen ? buMScreen : buMHTML;
        testing::clickControl(button);
        f.standIn(source).chooseAndClose(QStringLiteral("12AB34"), true);
        QTRY_COMPARE(edMColours->text(), after);
        QTRY_VERIFY(f.details.isActiveWindow());
        testing::clickControl(buMOK);
    });
    QCOMPARE(result, mrOK);
    QCOMPARE(edMColours->text(), after);
    QCOMPARE(pixel(f.session.WorkBitmap, 0, 0), topLeft);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

// Supplies main() with a QApplication, which these widget tests need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestBannerDetails)
#include "tst_bannerdetails.moc"
