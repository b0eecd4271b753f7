/*
 * Checks the colours and HTML that ColourTextGenerator produces for its gradient, random, spectrum
 * and multi-colour blends, along with its error messages and its reuse of random colours. Most
 * tests run a generator and then reduce its HTML to a string of colours, which is compared with a
 * hand-computed sequence. The random source is shared by the whole program and the stop list by
 * all tests of the class, so both are reset before each row; without that, the fixed random
 * colours would depend on which tests ran earlier.
 */
#include "htmltext/colourseq.h"
#include "platform/randomsource.h"

#include <QRegularExpression>
#include <QTest>

namespace platform {
// Rewinds the program-wide random source to state zero, from which the same draws follow again.
// The random tests rely on this for their literal colours.
struct RandomSourceTestAccess {
    static void Restart() { programRandom().state_ = 0; }
};
} // namespace platform

using htmltext::ColourTextGenerator;

namespace {

// The colour of every FONT element of a fragment, in order.
QString coloursOf(const QString &html)
{
    // Only six upper-case digits match, so a lower-case or malformed colour drops out and makes
    // the comparison fail. The FONT SIZE element has no COLOR and is passed over.
    static const QRegularExpression element(QStringLiteral("<FONT COLOR=#([0-9A-F]{6})>"));
    QStringList colours;
    for (const QRegularExpressionMatch &match : element.globalMatch(html))
        colours << match.captured(1);
    return colours.join(u' ');
}

// Rows store these values as int, a type that QTest columns take without registering the enum as a
// metatype.
enum Generator { Gradient, Randomize, Spectrum, MultiBlend };

htmltext::GenerationResult generate(ColourTextGenerator &generator, int kind, const QString &text,
                                    const QString &list = QString())
{
    switch (kind) {
    case Gradient:
        return generator.Gradient(text);
    case Randomize:
        return generator.Randomize(text);
    case Spectrum:
        return generator.CreateSpectrum(text);
    // MultiBlend arrives here, the one kind that uses the list. Keeping it as the default gives
    // every path a return value.
    default:
        return generator.MultiBlend(text, list);
    }
}

} // namespace

class TestColourSeq : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void countLetters_data();
    void countLetters();
    void gradient_data();
    void gradient();
    void spectrum_data();
    void spectrum();
    void multiBlend_data();
    void multiBlend();
    void html_data();
    void html();
    void failure_data();
    void failure();
    void firstRandomLetters_data();
    void firstRandomLetters();
    void randomKeptReused();
    void randomContinuesAfterTextChange();
    void otherUserOfListEndsKeptColours();

private:
    // Generators are built on this store and see changes made to it from outside, so it must
    // outlive them. It also carries kept random colours from one generator to the next unless it
    // is discarded.
    htmltext::StopListStore stopList;
};

// QTest calls this before every data row, not just once per test function.
void TestColourSeq::init()
{
    platform::RandomSourceTestAccess::Restart();
    stopList.Discard();
}

// A letter is whatever takes a step in a blend: everything except the blank, including tabs, CR
// and LF. The blend tests below derive their step counts from this.
void TestColourSeq::countLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("letters");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("blanks only") << "   " << 0;
    QTest::newRow("blank between letters") << "a b" << 2;
    QTest::newRow("line break is two letters") << "AB\r\nCD" << 6;
    QTest::newRow("tab and punctuation") << "\t.,;" << 4;
    // The string has four UTF-16 units, but the pair counts once, giving three letters.
    QTest::newRow("surrogate pair is one letter") << QString::fromUtf8("a\U0001F600b") << 3;
}

void TestColourSeq::countLetters()
{
    QFETCH(QString, text);
    QFETCH(int, letters);
    QCOMPARE(htmltext::CountLetters(text), letters);
}

// With n letters a blend takes n-1 steps, adds a fractional increment per colour component and
// rounds halves to the even neighbour. The rounding and the single-precision sums are both pinned
// here: in the thirteen-letter row the seventh colour is 03, where an exact 3.5 would round to 04.
void TestColourSeq::gradient_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("colours");
    // Four steps of 255/4 = 63.75 give 63.75, 127.5 and 191.25, which round to 64, 128 and 191, or
    // 40, 80 and BF in hex.
    QTest::newRow("quarters") << "ABCDE"
                              << "000000"
                              << "FFFFFF"
                              << "000000 404040 808080 BFBFBF FFFFFF";
    QTest::newRow("2.5 rounds down to even") << "ABC"
                                             << "000000"
                                             << "050505"
                                             << "000000 020202 050505";
    QTest::newRow("1.5 rounds up to even") << "ABC"
                                           << "000000"
                                           << "030303"
                                           << "000000 020202 030303";
    // Six single-precision steps of 7/12 sum to 3.4999998, not 3.5.
    QTest::newRow("single precision sum") << "ABCDEFGHIJKLM"
                                          << "000000"
                                          << "070707"
                                          << "000000 010101 010101 020202 020202 030303 030303 "
                                             "040404 050505 050505 060606 060606 070707";
    // A blank still gets a colour of its own in the output, namely that of the letter before it.
    // Two letters leave one step, so B is already at the end colour.
    QTest::newRow("blank takes no step") << "A B"
                                         << "000000"
                                         << "FFFFFF"
                                         << "000000 000000 FFFFFF";
    // CR and LF count as letters, so there are six letters and five steps of 51, which is hex 33.
    QTest::newRow("two lines") << "AB\r\nCD"
                               << "000000"
                               << "FFFFFF"
                               << "000000 333333 666666 999999 CCCCCC FFFFFF";
    // With one letter there are no steps, so the n-1 divisor would be zero; the start colour has
    // to come out regardless.
    QTest::newRow("one letter has the start colour") << "A"
                                                     << "FF0000"
                                                     << "0000FF"
                                                     << "FF0000";
    QTest::newRow("trailing blanks keep the last colour") << "AB  "
                                                          << "000000"
                                                          << "FFFFFF"
                                                          << "000000 FFFFFF FFFFFF FFFFFF";
    // No letter precedes these blanks, so they take the start colour, and A still begins the blend
    // rather than continuing it.
    QTest::newRow("leading blanks take the first colour") << "  AB"
                                                          << "FF0000"
                                                          << "0000FF"
                                                          << "FF0000 FF0000 FF0000 0000FF";
    // Red rises from 10 to 30 while green falls and blue rises, so a swapped component or a lost
    // sign shows up in the middle colour.
    QTest::newRow("separate components") << "ABC"
                                         << "10FF00"
                                         << "3000FF"
                                         << "10FF00 208080 3000FF";
}

void TestColourSeq::gradient()
{
    QFETCH(QString, text);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, colours);
    ColourTextGenerator generator(stopList);
    generator.BlendStartHex = start;
    generator.BlendEndHex = end;
    QVERIFY(generator.Gradient(text));
    QCOMPARE(coloursOf(generator.GeneratedHtml()), colours);
}

// The spectrum runs through red, yellow, green, cyan, blue and magenta, which makes five gaps.
// Steps that do not divide evenly go to the earliest gaps.
void TestColourSeq::spectrum_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    // Thirteen steps over five gaps are shared as 3, 3, 3, 2, 2. A gap of three moves a component
    // by 85 (hex 55) per letter; a gap of two passes through 127.5, rounded to 80.
    QTest::newRow("fourteen letters") << "ABCDEFGHIJKLMN"
                                      << "FF0000 FF5500 FFAA00 FFFF00 AAFF00 55FF00 00FF00 "
                                         "00FF55 00FFAA 00FFFF 0080FF 0000FF 8000FF FF00FF";
    QTest::newRow("blank in fourteen letters")
        << "ABCDEFG HIJKLMN"
        << "FF0000 FF5500 FFAA00 FFFF00 AAFF00 55FF00 00FF00 00FF00 "
           "00FF55 00FFAA 00FFFF 0080FF 0000FF 8000FF FF00FF";
    // The fourteenth step goes to the cyan-to-blue gap, which now has three steps and shows 00AAFF
    // and 0055FF in place of 0080FF.
    QTest::newRow("fifteen letters") << "ABCDEFGHIJKLMNO"
                                     << "FF0000 FF5500 FFAA00 FFFF00 AAFF00 55FF00 00FF00 00FF55 "
                                        "00FFAA 00FFFF 00AAFF 0055FF 0000FF 8000FF FF00FF";
}

void TestColourSeq::spectrum()
{
    QFETCH(QString, text);
    QFETCH(QString, colours);
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.CreateSpectrum(text));
    QCOMPARE(coloursOf(generator.GeneratedHtml()), colours);
}

// These rows cover what the list may look like as well as how letters are shared out. Colours in
// the list are reached exactly, each at the end of its gap.
void TestColourSeq::multiBlend_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    QTest::newRow("three colours over seven") << "FF0000,00FF00,0000FF"
                                              << "ABCDEFG"
                                              << "FF0000 AA5500 55AA00 00FF00 00AA55 0055AA 0000FF";
    QTest::newRow("three colours over five") << "FF0000,00FF00,0000FF"
                                             << "ABCDE"
                                             << "FF0000 808000 00FF00 008080 0000FF";
    // Eight letters make seven steps for two gaps, split 4 and 3. The first gap therefore moves by
    // 63.75 per letter and the second by 85.
    QTest::newRow("remainder to the first gap")
        << "FF0000,00FF00,0000FF"
        << "ABCDEFGH"
        << "FF0000 BF4000 808000 40BF00 00FF00 00AA55 0055AA 0000FF";
    QTest::newRow("one colour blends with itself") << "FF0000"
                                                   << "ABCDE"
                                                   << "FF0000 FF0000 FF0000 FF0000 FF0000";
    QTest::newRow("empty list is black") << ""
                                         << "ABC"
                                         << "000000 000000 000000";
    // Blanks are dropped and digits are read in either case, so MultiBlend takes lists that
    // isValidColourList rejects.
    QTest::newRow("blanks and lower case") << " ff0000 , 0000ff"
                                           << "ABC"
                                           << "FF0000 800080 0000FF";
    // Each G counts as the digit 0, so the first colour is black and the middle blue is 127.5,
    // rounded to 80. Only the number of digits can make a list fail.
    QTest::newRow("non-hex digits read as zero") << "GG0000,0000FF"
                                                 << "ABC"
                                                 << "000000 000080 0000FF";
}

void TestColourSeq::multiBlend()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(QString, colours);
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.MultiBlend(text, list));
    QCOMPARE(coloursOf(generator.GeneratedHtml()), colours);
}

// A size above zero wraps the fragment in an outer FONT element with its own line breaks; size 0
// leaves that out. The background colour appears only in the HTML comment.
void TestColourSeq::html_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");
    QTest::newRow("font size three")
        << 3 << "FFFFFF"
        << "Hi"
        << "<FONT SIZE=3>\r\n<!-- The background colour selected is #FFFFFF -->\r\n"
           "<FONT COLOR=#000000>H</FONT><FONT COLOR=#FFFFFF>i</FONT>\r\n</FONT>";
    QTest::newRow("default size") << 0 << "A8CCF0"
                                  << "Hi"
                                  << "<!-- The background colour selected is #A8CCF0 -->\r\n"
                                     "<FONT COLOR=#000000>H</FONT><FONT COLOR=#FFFFFF>i</FONT>";
    // The text is copied as typed, and CR and LF each get an element. Four letters make three
    // steps of 85, while the blank repeats the 000000 before it.
    QTest::newRow("blank, line break and markup as they are")
        << 0 << "FFFFFF"
        << "< \r\n&"
        << "<!-- The background colour selected is #FFFFFF -->\r\n"
           "<FONT COLOR=#000000><</FONT><FONT COLOR=#000000> </FONT>"
           "<FONT COLOR=#555555>\r</FONT><FONT COLOR=#AAAAAA>\n</FONT>"
           "<FONT COLOR=#FFFFFF>&</FONT>";
    // Both halves must stay inside one element: split apart, neither is a valid character and the
    // emoji could not be encoded.
    QTest::newRow("surrogate pair in one element")
        << 7 << "FFFFFF" << QString::fromUtf8("a\U0001F600")
        << QString::fromUtf8("<FONT SIZE=7>\r\n<!-- The background colour selected is #FFFFFF "
                             "-->\r\n<FONT COLOR=#000000>a</FONT>"
                             "<FONT COLOR=#FFFFFF>\U0001F600</FONT>\r\n</FONT>");
}

void TestColourSeq::html()
{
    QFETCH(int, size);
    QFETCH(QString, back);
    QFETCH(QString, text);
    QFETCH(QString, html);
    ColourTextGenerator generator(stopList);
    // BlendStartHex is not set, so the 000000 expected for each first letter also pins the
    // starting value of a new generator.
    generator.BlendEndHex = QStringLiteral("FFFFFF");
    generator.HtmlFontSize = size;
    generator.PageBackHex = back;
    QVERIFY(generator.Gradient(text));
    QCOMPARE(generator.GeneratedHtml(), html);
}

// Besides the wording, the rows fix which check wins when several could fail.
void TestColourSeq::failure_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    const QString noText = QStringLiteral("No text to colour");
    const QString badHex = QStringLiteral("Incorrect hex value entered");
    const QString threeColours = QStringLiteral("FF0000,00FF00,0000FF");
    QTest::newRow("blend of nothing") << int(Gradient) << ""
                                      << "" << noText;
    QTest::newRow("blend of blanks") << int(Gradient) << "   "
                                     << "" << noText;
    QTest::newRow("random of blanks") << int(Randomize) << " "
                                      << "" << noText;
    QTest::newRow("spectrum of nothing") << int(Spectrum) << ""
                                         << "" << noText;
    // The text has fourteen characters but thirteen letters, one short of the smallest spectrum,
    // which shows that the blank is left out of the count.
    QTest::newRow("spectrum of thirteen letters") << int(Spectrum) << "ABCDEFG HIJKLM"
                                                  << ""
                                                  << "Text too short to colour";
    // Twenty blanks pass the test for empty text and fail on the letter count, so the message
    // differs from the one a gradient gives for blanks.
    QTest::newRow("spectrum of blanks") << int(Spectrum) << QString(20, u' ') << ""
                                        << "Text too short to colour";
    QTest::newRow("multi blend of two letters")
        << int(MultiBlend) << "A B" << threeColours << "Insufficient text";
    // Four letters leave three steps for two gaps, so one gap would get a single step. Five
    // letters, two steps per gap, are accepted in the multiBlend rows.
    QTest::newRow("three colours over four letters")
        << int(MultiBlend) << "ABCD" << threeColours << "Too many colours for text length";
    // Once separators are gone the digits must come in groups of six; four digits do not make a
    // colour.
    QTest::newRow("list packs to four digits") << int(MultiBlend) << "ABCDE"
                                               << "FF00" << badHex;
    QTest::newRow("list packs to three digits") << int(MultiBlend) << "ABCDE"
                                                << "FFF" << badHex;
    // The text is empty too, yet the hex message is expected, so the list has to be checked before
    // the text.
    QTest::newRow("list bad before text checked") << int(MultiBlend) << ""
                                                  << "FF0000,00FF" << badHex;
}

// A failed run must report its error and raise the flag but leave the previous HTML in place.
void TestColourSeq::failure()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(QString, message);
    ColourTextGenerator generator(stopList);
    // This success supplies HTML to preserve; without it, an unchanged empty result would prove
    // little.
    QVERIFY(generator.Gradient(QStringLiteral("Hi")));
    const QString before = generator.GeneratedHtml();

    QCOMPARE(generate(generator, kind, text, list).error, message);
    QVERIFY(generator.GenerationFailed());
    QCOMPARE(generator.GeneratedHtml(), before);

    // The flag describes the latest run only, so a success on the same generator has to lower it
    // again.
    QVERIFY(generator.Gradient(QStringLiteral("Hello")));
    QVERIFY(!generator.GenerationFailed());
}

// These literals hold only for a source starting at state zero and for the present order of draws
// per letter. A change to either one changes them.
void TestColourSeq::firstRandomLetters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colours");
    QTest::newRow("three letters") << "ABC"
                                   << "0008DC 3345AB 51295F";
    // The second letter receives the same colour as B in the row above, so the blank has consumed
    // nothing from the source.
    QTest::newRow("blank takes no draw") << "A B"
                                         << "0008DC 0008DC 3345AB";
}

void TestColourSeq::firstRandomLetters()
{
    QFETCH(QString, text);
    QFETCH(QString, colours);
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.Randomize(text));
    QCOMPARE(coloursOf(generator.GeneratedHtml()), colours);
}

// The source is not rewound between the two runs, so equal HTML can only come from the stored
// colours being used again.
void TestColourSeq::randomKeptReused()
{
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.Randomize(QStringLiteral("ABC")));
    const QString first = generator.GeneratedHtml();
    QVERIFY(generator.RandomKept());
    QVERIFY(generator.Randomize(QStringLiteral("ABC")));
    QCOMPARE(generator.GeneratedHtml(), first);
}

// Dropping the kept colours must not rewind the source: the next text takes draws four to six of
// the same sequence.
void TestColourSeq::randomContinuesAfterTextChange()
{
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.Randomize(QStringLiteral("ABCDEF")));
    const QStringList sixFromStart = coloursOf(generator.GeneratedHtml()).split(u' ');

    // Both resets are needed to return to the starting point: one rewinds the draws, the other
    // drops the six stored colours so that ABC draws its own.
    platform::RandomSourceTestAccess::Restart();
    stopList.Discard();
    QVERIFY(generator.Randomize(QStringLiteral("ABC")));
    generator.clearRandomKept();
    QVERIFY(generator.Randomize(QStringLiteral("XYZ")));
    // ABC used the first three colours, so XYZ must match the remaining three of the six-letter
    // run.
    QCOMPARE(coloursOf(generator.GeneratedHtml()), sixFromStart.mid(3).join(u' '));
}

void TestColourSeq::otherUserOfListEndsKeptColours()
{
    ColourTextGenerator generator(stopList);
    QVERIFY(generator.Randomize(QStringLiteral("ABC")));
    const QString first = generator.GeneratedHtml();

    // A banner background builds its blend in the same list.
    stopList.replace(htmltext::SetIncrements(10, QStringLiteral("FF00000000FF")));
    // Replacing the store's contents is enough to end the reuse; the generator itself has not been
    // told anything.
    QVERIFY(!generator.RandomKept());
    QVERIFY(generator.Randomize(QStringLiteral("ABC")));
    // The source has moved on since the first run, so fresh draws give other colours. Equal HTML
    // would mean the old ones had survived.
    QVERIFY(generator.GeneratedHtml() != first);
}

QTEST_APPLESS_MAIN(TestColourSeq)
#include "tst_colourseq.moc"
