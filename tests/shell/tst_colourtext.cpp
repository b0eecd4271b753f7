/*
 * Checks the conversions between colour text, red-green-blue triples and packed colour numbers,
 * and the filter that decides which typed keys an entry field takes. The tests with many cases
 * read them from the slot of the same name ending in _data, while the others state their cases
 * inline. The class has no fields, so the tests hand nothing on to each other through it.
 */
#include "shell/colourtext.h"

#include <QTest>

using shell::Rgb;

// Qt Test finds the slots by name through the meta-object, so a test and its _data partner have to
// be renamed together, or QFETCH finds no data.
class TestColourText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hexToRgb_data();
    void hexToRgb();
    void swapHexOrder_data();
    void swapHexOrder();
    void valueConversions();
    void isValidHex_data();
    void isValidHex();
    void filterEntryKey_data();
    void filterEntryKey();
    void checkEntryKeyExtra();
    void keyAfterEnterClearsFlag();
};

void TestColourText::hexToRgb_data()
{
    // QFETCH looks a column up by this name and type, so both must match the variable in the test.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::newRow("lower case") << "ee88ee" << 238 << 136 << 238;
    QTest::newRow("upper case") << "EE88EE" << 238 << 136 << 238;
    QTest::newRow("default background") << "FFEBD7" << 255 << 235 << 215;
    // The text is read in pairs, here EE and a lone 8. The lone digit counts as 8 and not as 80
    // hex, and the missing blue pair gives 0.
    QTest::newRow("short text") << "EE8" << 238 << 8 << 0;
    // A pair is read up to its first bad digit, so G0 gives 0 although a good digit follows, and
    // 1G gives 1. The later pairs are not affected.
    QTest::newRow("bad first digit") << "G0FFFF" << 0 << 255 << 255;
    QTest::newRow("digit then bad") << "1GFFFF" << 1 << 255 << 255;
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("past sixth ignored") << "0102030405" << 1 << 2 << 3;
}

void TestColourText::hexToRgb()
{
    QFETCH(QString, text);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    // The parentheses round Rgb{...} keep the preprocessor from taking its commas as separators of
    // macro arguments.
    QCOMPARE(shell::HexToRGB(text), (Rgb{red, green, blue}));
}

void TestColourText::swapHexOrder_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("swapped");
    QTest::newRow("six digits") << "FFEBD7"
                                << "D7EBFF";
    // Shorter text swaps the pairs it has: AB and CD change places, and a single pair stays where
    // it is.
    QTest::newRow("four digits") << "ABCD"
                                 << "CDAB";
    QTest::newRow("two digits") << "AB"
                                << "AB";
    QTest::newRow("past sixth dropped") << "11223344"
                                        << "332211";
    QTest::newRow("empty") << ""
                           << "";
}

void TestColourText::swapHexOrder()
{
    QFETCH(QString, text);
    QFETCH(QString, swapped);
    QString work = text;
    shell::SwapHexOrder(work);
    QCOMPARE(work, swapped);
    // A second swap gives the text back. It is tried at six digits because longer text loses its
    // tail in the first swap and could not come back.
    if (text.size() == 6) {
        shell::SwapHexOrder(work);
        QCOMPARE(work, text);
    }
}

// The number keeps red in its lowest byte, while the text has red first: A8CCF0 is 168 + 204 * 256
// + 240 * 65536 = 15781032.
void TestColourText::valueConversions()
{
    QCOMPARE(shell::hexToColourValue(QStringLiteral("A8CCF0")), platform::FormColour);
    QCOMPARE(shell::hexToColourValue(QStringLiteral("a8ccf0")), 15781032u);
    QCOMPARE(shell::colourValueToHex(15781032u), QStringLiteral("A8CCF0"));
    QCOMPARE(shell::colourValueToHex(0x0000FFu), QStringLiteral("FF0000"));
    QCOMPARE(shell::colourValueToHex(0u), QStringLiteral("000000"));
    QCOMPARE(shell::RGBToHex({10, 255, 0}), QStringLiteral("0AFF00"));
    // The samples are in upper case because the text made from a number is, so a lower case sample
    // would not compare equal after the round trip.
    for (const char *hex : {"000000", "FFFFFF", "EE88EE", "010203", "ABCDEF"}) {
        const QString text = QString::fromLatin1(hex);
        QCOMPARE(shell::colourValueToHex(shell::hexToColourValue(text)), text);
    }
}

// Valid means at most six characters, all of them hex digits, so empty and short text pass. #ABCDE
// is six characters long, which shows that the hash refuses it and not the length.
void TestColourText::isValidHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("lower six") << "abcdef" << true;
    QTest::newRow("three digits") << "ABC" << true;
    QTest::newRow("seven digits") << "ABCDEF0" << false;
    QTest::newRow("space inside") << "AB CD" << false;
    QTest::newRow("hash prefix") << "#ABCDE" << false;
    QTest::newRow("letter g") << "00g000" << false;
}

void TestColourText::isValidHex()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(shell::IsValidHex(text), valid);
}

// Key 8 is backspace and 13 is Enter. QChar() in the passed column means the key is swallowed: a
// refused key with a message, Enter with no message but with its flag set.
void TestColourText::filterEntryKey_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("hexMode");
    QTest::addColumn<QChar>("passed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("enterPressed");
    QTest::newRow("hex f") << QChar(u'f') << true << QChar(u'f') << "" << false;
    QTest::newRow("hex F") << QChar(u'F') << true << QChar(u'F') << "" << false;
    QTest::newRow("hex g refused") << QChar(u'g') << true << QChar() << "Invalid letter g" << false;
    QTest::newRow("hex backspace") << QChar(8) << true << QChar(8) << "" << false;
    QTest::newRow("hex enter") << QChar(13) << true << QChar() << "" << true;
    QTest::newRow("number 7") << QChar(u'7') << false << QChar(u'7') << "" << false;
    QTest::newRow("number A refused")
        << QChar(u'A') << false << QChar() << "Invalid letter A" << false;
    QTest::newRow("number enter") << QChar(13) << false << QChar() << "" << true;
    // Keys that print nothing are named as the keyboard shows them.
    QTest::newRow("tab refused") << QChar(9) << false << QChar() << "Invalid letter Tab" << false;
    // A control code is named by the letter 64 places above it: 1 gives A (65) and 22 gives V
    // (86). Tab and Esc go by their own names instead.
    QTest::newRow("ctrl-a refused")
        << QChar(1) << true << QChar() << "Invalid letter Ctrl+A" << false;
    QTest::newRow("ctrl-v refused")
        << QChar(22) << true << QChar() << "Invalid letter Ctrl+V" << false;
    QTest::newRow("escape refused")
        << QChar(27) << true << QChar() << "Invalid letter Esc" << false;
    QTest::newRow("no-break space refused")
        << QChar(0xA0) << true << QChar() << QStringLiteral("Invalid letter \u00a0") << false;
    QTest::newRow("zero-width space refused")
        << QChar(0x200B) << true << QChar() << "Invalid letter U+200B" << false;
}

void TestColourText::filterEntryKey()
{
    QFETCH(QChar, key);
    QFETCH(bool, hexMode);
    QFETCH(QChar, passed);
    QFETCH(QString, message);
    QFETCH(bool, enterPressed);
    const shell::KeyFilter result = shell::FilterEntryKey(key, hexMode);
    QCOMPARE(result.key, passed);
    QCOMPARE(result.message, message);
    QCOMPARE(result.enterPressed, enterPressed);
    // Backspace is let through without being examined; Enter and refused keys do count as
    // examined.
    QCOMPARE(result.examined, key.unicode() != 8);
}

// The second argument is one more key to accept besides the digits of the mode; QChar() adds none.
void TestColourText::checkEntryKeyExtra()
{
    QVERIFY(shell::CheckEntryKey(QChar(u','), QChar(u','), true).valid);
    QVERIFY(!shell::CheckEntryKey(QChar(u','), QChar(), true).valid);
    QVERIFY(shell::CheckEntryKey(QChar(u'-'), QChar(u'-'), false).valid);
    // Backspace is not valid here, yet its key comes back unchanged.
    const shell::KeyCheck backspace = shell::CheckEntryKey(QChar(8), QChar(), false);
    QVERIFY(!backspace.valid);
    QCOMPARE(backspace.key, QChar(8));
}

// The Enter flag belongs to a single call: a letter checked right after Enter must not report
// Enter again.
void TestColourText::keyAfterEnterClearsFlag()
{
    QVERIFY(shell::CheckEntryKey(QChar(13), QChar(), true).enterPressed);
    const shell::KeyCheck next = shell::CheckEntryKey(QChar(u'A'), QChar(), true);
    QVERIFY(next.valid);
    QVERIFY(!next.enterPressed);
}

QTEST_APPLESS_MAIN(TestColourText)
#include "tst_colourtext.moc"
