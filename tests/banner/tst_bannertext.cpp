// The text properties dialog: the font lists, the size and colour entries
// and their messages, the styles and their way back for a changed item, the
// sample that sizes itself to its text over the work picture, and the OK rule
// (a mouse press on OK, never the keyboard).
#include "banner/drawitem.h"
#include "platform/entryfield.h"
#include "shell/colourtext.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace banner;
using platform::mrOK;
using testing::BannerDialogs;
using testing::control;

// The tests that call neither PrepareNewText nor PrepareChangeText work on the dialog as its
// constructor leaves it; the others start from what those two set.
class TestBannerText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fontListHoldsTheInstalledFamilies();
    void createdState();
    void sizeEntry_data();
    void sizeEntry();
    void colourEntry_data();
    void colourEntry();
    void styleRoundTrip();
    void sampleSizesToItsText();
    void okRule();
    void quickColourCancelledLeavesTheColour();
    void newAndChangedText();
};

void TestBannerText::fontListHoldsTheInstalledFamilies()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    QListWidget *list = control<QListWidget>(f.text, "lbNFontName");
    // An empty list would count as sorted, so this has to be tested first.
    QVERIFY(list->count() > 0);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->item(i)->text();
    QStringList sorted = shown;
    // The order ignores case: "arial" comes before "Courier", though plain character order would
    // put all capitals first.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QCOMPARE(shown, sorted);
    // Tested in one direction only: each installed family must be listed, apart from those Qt
    // marks as private to the system. On failure the message names the missing family.
    for (const QString &family : QFontDatabase::families())
        if (!QFontDatabase::isPrivateFamily(family))
            QVERIFY2(shown.contains(family), qPrintable(family));
}

void TestBannerText::createdState()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    QCOMPARE(f.text.windowTitle(), QStringLiteral("Text properties"));
    // A dialog just created holds one blank; PrepareNewText empties the text.
    QCOMPARE(control<platform::EntryField>(f.text, "edNText")->text(), QStringLiteral(" "));
    QCOMPARE(control<QLineEdit>(f.text, "edNFontStyle")->text(), QStringLiteral("Regular"));
    QCOMPARE(control<QListWidget>(f.text, "lbNFontStyle")->currentRow(), 0);
    QCOMPARE(control<platform::EntryField>(f.text, "edNFontSize")->text(), QStringLiteral("8"));
    QCOMPARE(control<QListWidget>(f.text, "lbNSize")->currentItem()->text(), QStringLiteral("8"));
    // The first font is the one the font list itself is drawn with, so no family name is fixed
    // here and the test does not depend on the installed fonts.
    QCOMPARE(control<QLineEdit>(f.text, "edNFontName")->text(),
             control<QListWidget>(f.text, "lbNFontName")->font().family());
    QCOMPARE(f.text.sample().fontName, control<QLineEdit>(f.text, "edNFontName")->text());
    QCOMPARE(f.text.sample().fontSize, 8);
    // The two blanks before "banner" are part of the text and must match.
    QCOMPARE(control<platform::EntryField>(f.text, "edNText")->toolTip(),
             QStringLiteral("Text to appear on  banner"));
    QCOMPARE(control<QCheckBox>(f.text, "cbNUnderline")->toolTip(),
             QStringLiteral("Select to underline text"));
}

// Sizes of 6 to 80 are accepted, whether or not the list has them. A size missing from the list
// clears its selection (-1), while 12 selects row 3. A refused size leaves the list on row 0, the
// 8 it started with.
void TestBannerText::sizeEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("listRow"); // -1: no entry selected
    QTest::newRow("36, not in the list") << "36" << true << -1;
    QTest::newRow("12, in the list") << "12" << true << 3;
    QTest::newRow("6") << "6" << true << -1;
    QTest::newRow("80") << "80" << true << -1;
    QTest::newRow("5") << "5" << false << 0;
    QTest::newRow("81") << "81" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestBannerText::sizeEntry()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(int, listRow);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    // An accepted size sends the focus to the text entry, which can be seen only in an active
    // window.
    QVERIFY(testing::showActivePainted(f.text));
    auto *edNFontSize = control<platform::EntryField>(f.text, "edNFontSize");
    edNFontSize->setText(typed);
    QCOMPARE(edNFontSize->runExitCheck(), accepted);
    QCOMPARE(control<QListWidget>(f.text, "lbNSize")->currentRow(), listRow);
    if (accepted) {
        QCOMPARE(f.text.sample().fontSize, typed.toInt());
        QCOMPARE(f.panel(MessagePanel), QString());
        // The move of the focus may need the event loop, so it is waited for.
        QTRY_VERIFY(control<platform::EntryField>(f.text, "edNText")->hasFocus());
    } else {
        QCOMPARE(f.text.sample().fontSize, 8);
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(InvalidFontSizeMessage));
        QCOMPARE(platform.dialogs.beeps, 1);
        // An empty entry is refused and then shows "0", which is itself below the lowest size of
        // 6.
        if (typed.isEmpty())
            QCOMPARE(edNFontSize->text(), QStringLiteral("0"));
    }
}

// The last row has five good digits and one bad letter: a single wrong character refuses the whole
// text, which is neither filled up nor changed.
void TestBannerText::colourEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("ABC padded") << "ABC"
                                << "000ABC" << true;
    QTest::newRow("empty is black") << ""
                                    << "000000" << true;
    QTest::newRow("six digits") << "12AB34"
                                << "12AB34" << true;
    QTest::newRow("not hex") << "12345Z"
                             << "12345Z" << false;
}

void TestBannerText::colourEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    QVERIFY(testing::showActivePainted(f.text));
    // No colour is set by this test, so the one found at the start is kept to show that a refused
    // text leaves it alone.
    const QString before = f.context.colours.ForeColourHex();
    auto *edNTextColour = control<platform::EntryField>(f.text, "edNTextColour");
    const auto *paNTextColour = control<QFrame>(f.text, "paNTextColour");
    edNTextColour->setText(typed);
    QCOMPARE(edNTextColour->runExitCheck(), accepted);
    QCOMPARE(edNTextColour->text(), shown);
    if (accepted) {
        QCOMPARE(f.context.colours.ForeColourHex(), shown);
        QCOMPARE(f.text.sample().fontColour, shell::hexToColourValue(shown));
        // QColor::name gives "#000abc", so the sign is cut off and the letters are raised before
        // the comparison with "000ABC".
        QCOMPARE(paNTextColour->palette().color(QPalette::Window).name().mid(1).toUpper(), shown);
        QCOMPARE(paNTextColour->accessibleName(), QStringLiteral("Text colour ") + shown);
    } else {
        QCOMPARE(f.context.colours.ForeColourHex(), before);
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(InvalidHexMessage));
        QCOMPARE(platform.dialogs.beeps, 1);
    }
}

// Styles chosen in one dialog are carried by an item into a second one, which must show the same
// list row, check boxes and sample.
void TestBannerText::styleRoundTrip()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    control<QListWidget>(f.text, "lbNFontStyle")->setCurrentRow(3);
    QCOMPARE(control<QLineEdit>(f.text, "edNFontStyle")->text(), QStringLiteral("Bold Italic"));
    control<QCheckBox>(f.text, "cbNUnderline")->click();
    const FontStyles chosen = f.text.sample().fontStyle;
    // Row 3 gives bold and italic and the click adds underline; the last flag is strikeout, which
    // stays off. The extra brackets are needed because the macro would otherwise split its
    // arguments at the commas inside the braces.
    QCOMPARE(chosen, (FontStyles{true, true, true, false}));

    TDrawLabel item = f.text.sample();
    item.name = QStringLiteral("TEXT1_sale");
    item.caption = QStringLiteral("Sale");
    // A second set of dialogs starts at Regular, as the next check confirms, so its styles can
    // come only from the item.
    BannerDialogs other;
    QCOMPARE(control<QListWidget>(other.text, "lbNFontStyle")->currentRow(), 0);
    other.text.PrepareChangeText(item);
    QCOMPARE(control<QListWidget>(other.text, "lbNFontStyle")->currentRow(), 3);
    QCOMPARE(control<QLineEdit>(other.text, "edNFontStyle")->text(), QStringLiteral("Bold Italic"));
    QVERIFY(control<QCheckBox>(other.text, "cbNUnderline")->isChecked());
    QVERIFY(!control<QCheckBox>(other.text, "cbNStrikeout")->isChecked());
    QCOMPARE(other.text.sample().fontStyle, chosen);
}

void TestBannerText::sampleSizesToItsText()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    f.session.WorkBitmap.fill(qRgb(0, 0, 255));
    f.text.PrepareNewText();
    QVERIFY(testing::showActivePainted(f.text));
    // PrepareNewText has left the entry empty, so these keys are the whole caption. The "&" must
    // stay an ordinary character and not mark a shortcut letter, as it does in a Qt label with a
    // buddy.
    QTest::keyClicks(control<platform::EntryField>(f.text, "edNText"), QStringLiteral("Hi & bye"));
    QCOMPARE(f.text.sample().caption, QStringLiteral("Hi & bye"));
    control<QListWidget>(f.text, "lbNSize")->setCurrentRow(7); // 24
    // The expected size is measured and not written as numbers, since it depends on the font. The
    // control, the item's width and height and the centred position in the 188 by 60 panel must
    // all agree with it.
    const QSize measured = MeasureCaption(f.text.sample());
    const auto *laNSample = control<ItemSample>(f.text, "laNSample");
    QCOMPARE(laNSample->size(), measured);
    QCOMPARE(QSize(f.text.sample().width, f.text.sample().height), measured);
    QCOMPARE(laNSample->pos(),
             QPoint(centredOffset(188, measured.width()), centredOffset(60, measured.height())));
    // The sample stands over the work picture, stretched over its panel;
    // the text is transparent, so its box shows that picture between glyphs.
    const QImage shown = laNSample->shown();
    // The corner lies outside the glyphs, so it has the blue of the work picture; in a pixel value
    // the lowest byte is blue.
    QCOMPARE(shown.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(control<StretchedPicture>(f.text, "imNSample")->shown().size(), QSize(188, 60));
    // The text is black, but smoothed edges mix with the blue behind them, so the search is for
    // one pixel of pure black and stops at the first.
    bool glyph = false;
    for (int y = 0; y < shown.height() && !glyph; ++y)
        for (int x = 0; x < shown.width() && !glyph; ++x)
            glyph = (shown.pixel(x, y) & 0xFFFFFF) == 0x000000u;
    QVERIFY(glyph);
}

void TestBannerText::okRule()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    f.text.PrepareNewText();
    // The lambda runs while the dialog is open. It has to end with a press that closes the dialog,
    // whose result is tested afterwards.
    const int result = testing::runModal(f.text, [&] {
        QCOMPARE(f.text.windowTitle(), QStringLiteral("New text"));
        auto *buNOK = control<QPushButton>(f.text, "buNOK");
        auto *edNText = control<QLineEdit>(f.text, "edNText");
        // The text is still empty after PrepareNewText, so OK is refused with a message and one
        // beep, and the focus goes to the text entry.
        testing::clickControl(buNOK);
        QVERIFY(f.text.isVisible());
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(NoTextEntered));
        QCOMPARE(platform.dialogs.beeps, 1);
        QVERIFY(edNText->hasFocus());
        edNText->setText(QStringLiteral(" "));
        // The keyboard never presses OK.
        buNOK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buNOK, Qt::Key_Space);
        QTest::keyClick(buNOK, Qt::Key_Return);
        QVERIFY(f.text.isVisible());
        // Any mouse button does; one blank is a text.
        QTest::mousePress(buNOK, Qt::RightButton, {}, buNOK->rect().center());
    });
    QCOMPARE(result, mrOK);
    // The blank reaches the item as it is; it is not trimmed away.
    QCOMPARE(f.text.sample().caption, QStringLiteral(" "));
}

void TestBannerText::quickColourCancelledLeavesTheColour()
{
    testing::ScriptedPlatform platform;
    // The answer has to be waiting before the click asks for it. The false means cancelled, and
    // the colour with it differs from the black of a new text, so it would be noticed if it were
    // taken.
    platform.dialogs.colourAnswers.push_back({0x34AB12, false});
    BannerDialogs f;
    f.text.PrepareNewText();
    QVERIFY(testing::showActivePainted(f.text));
    control<QToolButton>(f.text, "buNQuick")->click();
    // Shows that the colour dialog was really asked once; otherwise an unchanged colour would
    // prove nothing.
    QCOMPARE(platform.dialogs.colourInitials.size(), 1);
    QCOMPARE(control<platform::EntryField>(f.text, "edNTextColour")->text(),
             QStringLiteral("000000"));
    QCOMPARE(f.text.sample().fontColour, 0x000000u);
    QVERIFY(!f.context.colours.BackLocked);
}

void TestBannerText::newAndChangedText()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    TDrawLabel item;
    item.name = QStringLiteral("TEXT3_helloworld");
    item.caption = QStringLiteral("Hello World!");
    // Taking the first family of the list gives a font that exists on any machine, and makes row 0
    // the one expected below.
    item.fontName = control<QListWidget>(f.text, "lbNFontName")->item(0)->text();
    item.fontSize = 14;
    item.fontColour = 0x0000FF;       // red
    item.backgroundColour = 0x00FF00; // green
    item.transparent = false;
    f.text.PrepareChangeText(item);
    QCOMPARE(f.text.windowTitle(), QStringLiteral("Edit TEXT3_helloworld"));
    QCOMPARE(f.context.colours.ForeColourHex(), QStringLiteral("FF0000"));
    QCOMPARE(f.context.colours.BackColourHex(), QStringLiteral("00FF00"));
    QVERIFY(testing::showActivePainted(f.text));
    QCOMPARE(control<platform::EntryField>(f.text, "edNText")->text(), item.caption);
    QCOMPARE(control<platform::EntryField>(f.text, "edNTextColour")->text(),
             QStringLiteral("FF0000"));
    QCOMPARE(control<QListWidget>(f.text, "lbNFontName")->currentRow(), 0);
    QCOMPARE(control<QListWidget>(f.text, "lbNSize")->currentItem()->text(), QStringLiteral("14"));
    // The reference is bound after PrepareChangeText, so the checks below read what the dialog
    // took from the item.
    const TDrawLabel &sample = f.text.sample();
    QCOMPARE(sample.caption, item.caption);
    QCOMPARE(sample.fontColour, item.fontColour);
    QCOMPARE(sample.backgroundColour, item.backgroundColour);
    QVERIFY(!sample.transparent);
    // Not transparent: the box is filled with its background colour.
    QCOMPARE(control<ItemSample>(f.text, "laNSample")->shown().pixel(0, 0) & 0xFFFFFF, 0x00FF00u);

    // A new text afterwards keeps the font of the last one, transparent, empty.
    f.text.hide();
    // The same dialog is used again, so this tests what is kept and what is reset: the size of 14
    // stays, while the caption becomes empty, the text transparent and the shared colours black on
    // white.
    f.text.PrepareNewText();
    QCOMPARE(f.text.windowTitle(), QStringLiteral("New text"));
    QVERIFY(f.text.sample().transparent);
    QCOMPARE(f.text.sample().caption, QString());
    QCOMPARE(f.text.sample().fontSize, 14);
    QCOMPARE(f.context.colours.ForeColourHex(), QStringLiteral("000000"));
    QCOMPARE(f.context.colours.BackColourHex(), QStringLiteral("FFFFFF"));
}

// QTEST_MAIN defines main, so this source file is built as a test program of its own.
QTEST_MAIN(TestBannerText)
#include "tst_bannertext.moc"
