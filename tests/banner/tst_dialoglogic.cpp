// The window-free parts of the banner dialogs: the status services' key
// filter and messages, where a picked colour goes in the colour list, the
// image dialog's single-precision sizes, the sample label's place and the
// text styles.
#include "banner/BannerDetails.h"
#include "banner/BannerText.h"
#include "banner/bannerstatus.h"
#include "banner/imagesizing.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "support/scripted.h"

#include <QTest>

using namespace banner;

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name plus
// "_data". The test body then runs once for each row, fetching the columns by the names given in
// the data slot, so a renamed column has to change in both places.
class TestDialogLogic : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void checkKeyPress_data();
    void checkKeyPress();
    void entryErrorBeepsIntoPanelTwo();
    void sizeGoesToPanelZero();
    void insertPickedColour_data();
    void insertPickedColour();
    void autoSize_data();
    void autoSize();
    void thumbnailSize_data();
    void thumbnailSize();
    void roundsTiesToEven_data();
    void roundsTiesToEven();
    void ratioText_data();
    void ratioText();
    void keptProportion();
    void centredOffset_data();
    void centredOffset();
    void styles_data();
    void styles();
};

namespace {

platform::WindowLayout barWindow()
{
    platform::WindowLayout layout;
    layout.width = 400;
    layout.height = 200;
    return layout;
}

// The order of the members matters: the bar is built on the window's client area and the status
// services get the bar's address. Members are built from top to bottom and destroyed in reverse,
// so each one outlives what leans on it. The three widths make panels 0, 1 and 2.
struct Bar {
    platform::ToolWindow window{barWindow()};
    platform::StatusBar bar{window.client(), {60, 60, 50}, true};
    BannerStatus status{&bar};
};

} // namespace

// With hex off only digits pass, with hex on also the letters of a hex number, and extra lets one
// more character through. A null QChar stands for no extra character.
void TestDialogLogic::checkKeyPress_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QChar>("extra");
    QTest::addColumn<bool>("hex");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<QString>("panel"); // panel 2 afterwards, which held "old"
    QTest::addColumn<int>("beeps");
    QTest::newRow("digit in a number")
        << QChar(u'7') << QChar() << false << true << false << "" << 0;
    QTest::newRow("letter in a number")
        << QChar(u'g') << QChar() << false << false << false << "Invalid character \" g \"" << 1;
    QTest::newRow("hex digit in a colour")
        << QChar(u'c') << QChar() << true << true << false << "" << 0;
    QTest::newRow("g in a colour")
        << QChar(u'g') << QChar() << true << false << false << "Invalid character \" g \"" << 1;
    QTest::newRow("blank in the colour list")
        << QChar(u' ') << QChar(u' ') << true << true << false << "" << 0;
    // The message puts a blank on each side of the key, so a refused blank shows as three blanks
    // between the quotes.
    QTest::newRow("blank in a size")
        << QChar(u' ') << QChar() << false << false << false << "Invalid character \"   \"" << 1;
    // Code 2 has no visible form, so the message names the key. It is refused even with hex on, as
    // the code 2 is not the digit "2".
    QTest::newRow("Ctrl+B named") << QChar(2) << QChar() << true << false << false
                                  << "Invalid character \" Ctrl+B \"" << 1;
    QTest::newRow("Esc named") << QChar(27) << QChar() << false << false << false
                               << "Invalid character \" Esc \"" << 1;
    QTest::newRow("Enter") << QChar(13) << QChar() << false << true << true << "" << 0;
    // Unlike Enter and the accepted characters, which empty the panel, Backspace leaves the old
    // message standing.
    QTest::newRow("Backspace passes untouched")
        << QChar(8) << QChar() << false << true << false << "old" << 0;
}

void TestDialogLogic::checkKeyPress()
{
    QFETCH(QChar, key);
    QFETCH(QChar, extra);
    QFETCH(bool, hex);
    QFETCH(bool, accepted);
    QFETCH(bool, enter);
    QFETCH(QString, panel);
    QFETCH(int, beeps);
    testing::ScriptedPlatform platform;
    Bar b;
    // The panel starts with a text so that a cleared panel and an untouched one can be told apart.
    b.bar.setPanelText(MessagePanel, QStringLiteral("old"));
    const platform::EntryKeyVerdict verdict = b.status.CheckKeyPress(key, extra, hex);
    QCOMPARE(verdict.accept, accepted);
    QCOMPARE(verdict.enterPressed, enter);
    // The service beeps and tells; the field must not do it again.
    QVERIFY(verdict.message.isEmpty());
    // Of the keys in the table only Backspace, code 8, leaves the caller's Enter flag alone. A
    // refused key still updates it.
    QCOMPARE(verdict.updatesEnterFlag, key.unicode() != 8);
    QCOMPARE(b.bar.panelText(MessagePanel), panel);
    QCOMPARE(platform.dialogs.beeps, beeps);
}

void TestDialogLogic::entryErrorBeepsIntoPanelTwo()
{
    testing::ScriptedPlatform platform;
    Bar b;
    b.status.EntryError(QStringLiteral("No text entered"));
    QCOMPARE(b.bar.panelText(MessagePanel), QStringLiteral("No text entered"));
    QCOMPARE(platform.dialogs.beeps, 1);
    // Without a bar the services still beep and nothing breaks.
    BannerStatus loose;
    // The count goes on from the one beep above: one more from each of these two calls makes 3.
    loose.EntryError(QStringLiteral("x"));
    loose.ShowHexError(u'q');
    QCOMPARE(platform.dialogs.beeps, 3);
}

void TestDialogLogic::sizeGoesToPanelZero()
{
    Bar b;
    b.status.DisplaySize(468, 60);
    QCOMPARE(b.bar.panelText(SizePanel), QStringLiteral("468 x 60"));
}

// Positions count characters: in the 13 characters of the two-colour list the first colour takes 0
// to 5, the blank 6 and the second colour 7 to 12. The colour inserted is 123456 in every row.
void TestDialogLogic::insertPickedColour_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("solid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("newCaret");
    const QString two = QStringLiteral("FF0000 00FF00");
    // The colour goes in at 7 with a blank after it, so the caret ends at 7 + 6 + 1 = 14.
    QTest::newRow("selection replaced, blank after")
        << two << 13 << 7 << 6 << false << "FF0000 123456 " << 14;
    // The selection is replaced by the colour and its own blank. The blank that already stood at 6
    // stays too, hence two blanks, and the caret lands at 0 + 7.
    QTest::newRow("selection wins over solid")
        << two << 13 << 0 << 6 << true << "123456  00FF00" << 7;
    QTest::newRow("empty list") << "" << 0 << 0 << 0 << false << "123456" << 6;
    QTest::newRow("empty list, solid") << "" << 0 << 0 << 0 << true << "123456" << 6;
    // Without a selection a solid fill swaps the first six characters, wherever the caret is. The
    // remaining 7 characters stay, and the caret goes to the end: 6 + 7 = 13.
    QTest::newRow("solid replaces the first colour, keeps the rest")
        << two << 3 << 0 << 0 << true << "123456 00FF00" << 13;
    QTest::newRow("solid, one colour") << "FF0000" << 6 << 0 << 0 << true << "123456" << 6;
    // A text shorter than six characters is replaced whole.
    QTest::newRow("solid, short text") << "F" << 1 << 0 << 0 << true << "123456" << 6;
    // The colour goes in with a blank on both sides, next to the blank already there: 6 + 8 + 7 =
    // 21 characters. The caret goes to the end of the text, not to the end of the inserted colour.
    QTest::newRow("blend: inserted at the caret")
        << two << 6 << 0 << 0 << false << "FF0000 123456  00FF00" << 21;
    QTest::newRow("blend: at the end")
        << two << 13 << 0 << 0 << false << "FF0000 00FF00 123456 " << 21;
}

void TestDialogLogic::insertPickedColour()
{
    QFETCH(QString, list);
    QFETCH(int, caret);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, solid);
    QFETCH(QString, text);
    QFETCH(int, newCaret);
    const ColourListInsertion inserted =
        InsertPickedColour(list, caret, selStart, selLength, solid, QStringLiteral("123456"));
    QCOMPARE(inserted.text, text);
    QCOMPARE(inserted.caret, newCaret);
}

void TestDialogLogic::autoSize_data()
{
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("banner");
    QTest::addColumn<QSize>("fitted");
    // 468 wide gives 468 x round(117); then 60 high gives round(240) x 60.
    QTest::newRow("800 x 200 on 468 x 60") << QSize(800, 200) << QSize(468, 60) << QSize(240, 60);
    // An image that fits is never enlarged.
    QTest::newRow("50 x 40 fits") << QSize(50, 40) << QSize(468, 60) << QSize(50, 40);
    // The ratio is 100, so 468 wide gives 4.68, rounded to 5. That is below 60, and the height
    // needs no second step.
    QTest::newRow("wide only") << QSize(1000, 10) << QSize(468, 60) << QSize(468, 5);
    // Only the height is too large: 60 × (300 / 71) = 253.52 gives 254.
    QTest::newRow("both sides, rounding") << QSize(300, 71) << QSize(468, 60) << QSize(254, 60);
    // 100 / 8 = 12.5 exactly: the tie goes to 12.
    QTest::newRow("tie to even") << QSize(200, 25) << QSize(100, 60) << QSize(100, 12);
}

void TestDialogLogic::autoSize()
{
    QFETCH(QSize, source);
    QFETCH(QSize, banner);
    QFETCH(QSize, fitted);
    // Both sides are converted before dividing; whole-number division would turn 300 / 71 into 4
    // and spoil the rounding rows.
    const float ratio = float(source.width()) / float(source.height());
    QCOMPARE(AutoSizeFor(source.width(), source.height(), ratio, banner.width(), banner.height()),
             fitted);
}

// The longer side is brought down to 60 and the other follows from the ratio: 60 / 4 = 15 for the
// wide image, 60 × 0.25 = 15 for the tall one. Images within 60 x 60 keep their size.
void TestDialogLogic::thumbnailSize_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("240 x 60, ratio 4") << QSize(240, 60) << 4.0f << QSize(60, 15);
    QTest::newRow("50 x 40 unchanged") << QSize(50, 40) << 1.25f << QSize(50, 40);
    QTest::newRow("tall") << QSize(30, 120) << 0.25f << QSize(15, 60);
    QTest::newRow("square at the limit") << QSize(60, 60) << 1.0f << QSize(60, 60);
    // 0.375 × 60 = 22.5 exactly: the tie goes to 22.
    QTest::newRow("tie to even") << QSize(45, 120) << 0.375f << QSize(22, 60);
    // A ratio of 0 gives height 0, so it must not be used as a divisor.
    QTest::newRow("no proportion") << QSize(100, 0) << 0.0f << QSize(60, 0);
}

void TestDialogLogic::thumbnailSize()
{
    QFETCH(QSize, image);
    QFETCH(float, ratio);
    QFETCH(QSize, thumbnail);
    QCOMPARE(ThumbnailSize(float(image.width()), float(image.height()), ratio), thumbnail);
}

void TestDialogLogic::roundsTiesToEven_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("rounded");
    QTest::newRow("2.5") << 2.5f << 2;
    QTest::newRow("3.5") << 3.5f << 4;
    QTest::newRow("-2.5") << -2.5f << -2;
    QTest::newRow("116.99") << 116.99f << 117;
    // Converting infinity or NaN straight to int is undefined in C++, so these two rows pin down a
    // fixed result for each.
    QTest::newRow("infinity saturates") << std::numeric_limits<float>::infinity() << INT_MAX;
    QTest::newRow("nan is 0") << std::numeric_limits<float>::quiet_NaN() << 0;
}

void TestDialogLogic::roundsTiesToEven()
{
    QFETCH(float, value);
    QFETCH(int, rounded);
    QCOMPARE(roundEven(value), rounded);
}

// The text has two decimals and is filled with blanks on the left to 7 characters; 1234.57 fills
// them exactly. An infinite ratio is shown as zero.
void TestDialogLogic::ratioText_data()
{
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.5") << 1.5f << "   1.50";
    QTest::newRow("4") << 4.0f << "   4.00";
    QTest::newRow("0") << 0.0f << "   0.00";
    QTest::newRow("long") << 1234.567f << "1234.57";
    QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << "   0.00";
}

void TestDialogLogic::ratioText()
{
    QFETCH(float, ratio);
    QFETCH(QString, text);
    // The namespace must be written out: inside this class the plain name finds the test slot,
    // which hides the function under test.
    QCOMPARE(banner::ratioText(ratio), text);
}

// The height is the width divided by the ratio, 100 / 4 = 25, and the width is the height times
// the ratio. A ratio of 0 gives a height of 0 instead of a division by zero.
void TestDialogLogic::keptProportion()
{
    QCOMPARE(heightForWidth(100, 4.0f), 25);
    QCOMPARE(widthForHeight(25, 4.0f), 100);
    QCOMPARE(heightForWidth(100, 0.0f), 0);
}

// The offset is half the difference, cut towards zero, less 1: (60 - 20) / 2 - 1 = 19, and 131 / 2
// = 65 gives 64. For the larger label -21 / 2 = -10 gives -11. A difference of exactly 2 would
// come to 0 by this sum but is expected at 2.
void TestDialogLogic::centredOffset_data()
{
    QTest::addColumn<int>("panel");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("offset");
    QTest::newRow("exactly 2 shorter stands at 2") << 60 << 58 << 2;
    QTest::newRow("centred") << 60 << 20 << 19;
    QTest::newRow("odd difference") << 188 << 57 << 64;
    QTest::newRow("larger than the panel") << 60 << 81 << -11;
}

void TestDialogLogic::centredOffset()
{
    QFETCH(int, panel);
    QFETCH(int, label);
    QFETCH(int, offset);
    QCOMPARE(banner::centredOffset(panel, label), offset);
}

// The index carries only bold and italic: 1 is italic, 2 is bold and 3 is both. Underline and
// strike-out come from their own flags.
void TestDialogLogic::styles_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<bool>("strikeOut");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("Regular") << 0 << false << false << false << false;
    QTest::newRow("Italic, struck out") << 1 << false << true << false << true;
    QTest::newRow("Bold") << 2 << false << false << true << false;
    QTest::newRow("Bold Italic, underlined") << 3 << true << false << true << true;
}

void TestDialogLogic::styles()
{
    QFETCH(int, index);
    QFETCH(bool, underline);
    QFETCH(bool, strikeOut);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const FontStyles style = styleFromChoice(index, underline, strikeOut);
    // The braces fill bold, italic, underline and strikeOut in that order. The outer parentheses
    // keep the macro from splitting the value at its commas.
    QCOMPARE(style, (FontStyles{bold, italic, underline, strikeOut}));
    // Going back to the index must ignore underline and strike-out, which rows 1 and 3 set.
    QCOMPARE(styleIndex(style), index);
}

// This main creates the Qt application object before the tests run. The moc include below it is
// needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDialogLogic)
#include "tst_dialoglogic.moc"
