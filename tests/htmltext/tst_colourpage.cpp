/*
 * Checks the helpers behind a coloured-text page: validating a typed colour list, judging single
 * keystrokes for it, accepting file names, normalising line breaks and encoding the result as
 * bytes. Except for the last test, every slot is driven by its _data partner, whose column names
 * must match the names and types that the slot fetches. The helpers are called as plain functions
 * and the class holds no state, so rows and tests can run in any order.
 */
#include "htmltext/colourpage.h"

#include <QTest>

using namespace htmltext;

class TestColourPage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colourList_data();
    void colourList();
    void listKeys_data();
    void listKeys();
    void fileNames_data();
    void fileNames();
    void lineBreaks_data();
    void lineBreaks();
    void pageAndSavedBytes();
};

// Valid lists are empty or hold six-digit upper-case colours joined by single commas, so their
// lengths are 0, 6, 13, 20 and so on. The invalid rows break either that length or the character
// expected at a position.
void TestColourPage::colourList_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("one colour") << "FF0000" << true;
    QTest::newRow("three colours") << "FF0000,00FF00,0000FF" << true;
    QTest::newRow("short second colour") << "FF0000,00FF" << false;
    QTest::newRow("trailing comma") << "FF0000," << false;
    QTest::newRow("leading comma") << ",FF0000" << false;
    QTest::newRow("short colour") << "FF00" << false;
    QTest::newRow("seven digits") << "FF00000" << false;
    QTest::newRow("semicolon between") << "FF0000;00FF00" << false;
    QTest::newRow("blank between") << "FF0000 00FF00" << false;
    // Both this row and the last one have 13 characters, the length of a valid pair, so a length
    // check alone would pass them. Here index 6 is a comma as it should be, but index 7 holds a
    // second comma where a digit belongs.
    QTest::newRow("double comma, right length") << "FF0000,,0FF00" << false;
    QTest::newRow("letter past F") << "FF000G" << false;
    QTest::newRow("lower case") << "ff0000" << false;
    QTest::newRow("right length, comma inside a colour") << "FF0,00,00FF00" << false;
}

void TestColourPage::colourList()
{
    QFETCH(QString, list);
    QFETCH(bool, valid);
    QCOMPARE(isValidColourList(list), valid);
}

// The three flags are independent: a digit or comma is accepted and clears an earlier message,
// backspace is accepted but leaves the message alone, and Enter is reported without being accepted
// as text. Rejected keys carry the message instead.
void TestColourPage::listKeys_data()
{
    QTest::addColumn<QChar>("key");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("enter");
    QTest::addColumn<bool>("clears");
    QTest::addColumn<QString>("message");
    QTest::newRow("upper digit") << QChar(u'F') << true << false << true << "";
    QTest::newRow("lower digit") << QChar(u'a') << true << false << true << "";
    QTest::newRow("comma") << QChar(u',') << true << false << true << "";
    QTest::newRow("backspace") << QChar(8) << true << false << false << "";
    QTest::newRow("enter") << QChar(13) << false << true << false << "";
    // The message pads the key with a blank on both sides, so a rejected blank shows as three
    // blanks between the quotes.
    QTest::newRow("blank") << QChar(u' ') << false << false << false << "Invalid character \"   \"";
    QTest::newRow("letter past f")
        << QChar(u'g') << false << false << false << "Invalid character \" g \"";
    QTest::newRow("hash") << QChar(u'#') << false << false << false << "Invalid character \" # \"";
    // A control code is shown by its letter, since the raw character would not be visible: code 7
    // becomes G, the seventh letter.
    QTest::newRow("Ctrl+G named") << QChar(7) << false << false << false
                                  << "Invalid character \" Ctrl+G \"";
}

void TestColourPage::listKeys()
{
    QFETCH(QChar, key);
    QFETCH(bool, accept);
    QFETCH(bool, enter);
    QFETCH(bool, clears);
    QFETCH(QString, message);
    const ColourListKey verdict = classifyColourListKey(key);
    QCOMPARE(verdict.accept, accept);
    QCOMPARE(verdict.enterPressed, enter);
    QCOMPARE(verdict.clearsMessage, clears);
    QCOMPARE(verdict.message, message);
}

// The rows fit one measure: at most three characters after the first dot, or in the whole name
// when there is no dot.
void TestColourPage::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("page.htm") << "page.htm" << true;
    QTest::newRow("page.html") << "page.html" << false;
    // Counting from the last dot would accept this name; from the first dot, "page.htm" is eight
    // characters long.
    QTest::newRow("my.page.htm") << "my.page.htm" << false;
    QTest::newRow("short extension") << "page.h" << true;
    QTest::newRow("dot last") << "page." << true;
    QTest::newRow("dot alone first") << ".htm" << true;
    QTest::newRow("no dot, four letters") << "page" << false;
    QTest::newRow("no dot, three letters") << "abc" << true;
}

void TestColourPage::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(isAcceptedHtmlFileName(name), accepted);
}

// Each kind of break must come out as exactly one CR LF. An existing pair has to be taken as a
// unit, or its CR and LF would turn into two breaks.
void TestColourPage::lineBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("new line") << "AB\nCD"
                              << "AB\r\nCD";
    QTest::newRow("already CR LF") << "AB\r\nCD"
                                   << "AB\r\nCD";
    QTest::newRow("paragraph separator")
        << QStringLiteral("AB") + QChar(QChar::ParagraphSeparator) + QStringLiteral("CD")
        << "AB\r\nCD";
    QTest::newRow("line separator")
        << QStringLiteral("A") + QChar(QChar::LineSeparator) + QStringLiteral("B") << "A\r\nB";
    QTest::newRow("empty lines kept") << "\n\nA\n"
                                      << "\r\n\r\nA\r\n";
    QTest::newRow("lone CR") << "A\rB"
                             << "A\r\nB";
}

void TestColourPage::lineBreaks()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(withCrLfLineBreaks(text), expected);
}

void TestColourPage::pageAndSavedBytes()
{
    // The \xe9 is a single UTF-16 character here and must come out as the two UTF-8 bytes C3 A9.
    // The page adds the # before the colour, the BODY element and the line breaks around the
    // fragment.
    const QString fragment = QStringLiteral("<!-- c -->\r\n<FONT COLOR=#000000>\xe9</FONT>");
    QCOMPARE(colourTextPage(QStringLiteral("00FF00"), fragment),
             QByteArray("<BODY BGCOLOR=#00FF00>\r\n<!-- c -->\r\n<FONT COLOR=#000000>\xc3\xa9"
                        "</FONT>\r\n</BODY>\r\n"));
    // A saved fragment gets no BODY element, only the closing CR LF.
    QCOMPARE(savedFragment(fragment),
             QByteArray("<!-- c -->\r\n<FONT COLOR=#000000>\xc3\xa9</FONT>\r\n"));
}

// No application object is created, so the tested helpers must work without one. The .moc include
// has to follow the class because its Q_OBJECT sits in a .cpp file.
QTEST_APPLESS_MAIN(TestColourPage)
#include "tst_colourpage.moc"
