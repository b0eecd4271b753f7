/*
 * Checks the banner backgrounds built from lists of hex colours: spectrum, blended bands,
 * concentric rings and a single colour. The fills that blend take a StopListStore, and the ring
 * tests read the stops back from it after the call to rebuild the same picture by other means.
 * Results are compared as six-digit hex text at chosen pixels, or as whole images against one
 * painted by platform::Canvas. Further tests cover how a typed list is tidied, which message a bad
 * list gives, and how a fill replaces a list already in the store.
 */
#include "banner/fills.h"
#include "platform/canvas.h"
#include "shell/colourtext.h"

#include <QTest>

using namespace banner;

namespace {

// Each channel is padded to two digits and the text is put in upper case, the form in which the
// expected colours are written.
QString hexAt(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return QStringLiteral("%1%2%3")
        .arg(qRed(p), 2, 16, QLatin1Char('0'))
        .arg(qGreen(p), 2, 16, QLatin1Char('0'))
        .arg(qBlue(p), 2, 16, QLatin1Char('0'))
        .toUpper();
}

bool rowIsOneColour(const QImage &image, int y)
{
    for (int x = 1; x < image.width(); ++x) {
        if (image.pixel(x, y) != image.pixel(0, y))
            return false;
    }
    return true;
}

// Each number is written three times as two decimal digits, so 7 gives "070707". The colours are
// distinct greys, and counts up to 100 keep them at six digits.
QString listOf(int count)
{
    QStringList colours;
    for (int k = 0; k < count; ++k)
        colours << QStringLiteral("%1%1%1").arg(k, 2, 10, QLatin1Char('0'));
    return colours.join(u' ');
}

// The rings as the canvas paints them, one filled ellipse over the other.
QImage canvasRings(int width, int height, const htmltext::ColourStopList &stops)
{
    // The longer side sets the size of the rings. The square is a little larger, and the strip
    // beyond side keeps the white it is filled with here.
    const int side = std::max(width, height);
    const int square = CircleSquareSide(width, height);
    QImage scratch(square, square, QImage::Format_RGB32);
    scratch.fill(Qt::white);
    platform::Canvas canvas(scratch);
    htmltext::ColourStopWalk walk(stops);
    // The first colour is read with Current before the walk starts, as it paints the ground under
    // the rings; next then supplies one colour for each ring.
    const shell::Rgb first = walk.Current();
    canvas.brush = {platform::rgbValue(first.red, first.green, first.blue),
                    platform::BrushStyle::Solid};
    canvas.FillRect(0, 0, side, side);
    // With no pen an ellipse is its fill alone, so no outline covers part of the ring outside it.
    canvas.pen.style = platform::PenStyle::Clear;
    // Each ellipse is one pixel smaller on every side than the one before and covers its middle,
    // so only a thin rim of the earlier one stays visible. A side of 468 gives 234 ellipses, and
    // an odd side of 31 gives 15.
    for (int k = 0; k < side / 2; ++k) {
        const shell::Rgb c = walk.next();
        canvas.brush.colour = platform::rgbValue(c.red, c.green, c.blue);
        canvas.Ellipse(1 + k, 1 + k, side - 2 - k, side - 2 - k);
    }
    return scratch;
}

} // namespace

class TestFills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void horizontalSpectrum();
    void verticalMultiblend();
    void bandsOfRows_data();
    void bandsOfRows();
    void rings();
    void ringsAsTheCanvasPaintsThem_data();
    void ringsAsTheCanvasPaintsThem();
    void solidColour();
    void editColours_data();
    void editColours();
    void listErrors_data();
    void listErrors();
    void replacesTheProgramStopList();
};

void TestFills::horizontalSpectrum()
{
    htmltext::StopListStore store;
    const FillResult fill = MakeSpectrum(468, 60, true, store);
    QVERIFY(fill);
    QCOMPARE(fill.image.size(), QSize(468, 60));
    // The type number tells the fills apart: 0 and 1 for the spectrum in rows and in columns, 2
    // and 3 for the colour list in rows and in columns, 4 for rings.
    QCOMPARE(fill.colourType, 0);
    // Six blends between seven colours share 60 rows, so a pure colour stands on each tenth row.
    // The closing red is on row 59, the last one.
    const QList<int> rows{0, 10, 20, 30, 40, 50, 59};
    const QStringList colours{"FF0000", "FFFF00", "00FF00", "00FFFF", "0000FF", "FF00FF", "FF0000"};
    for (qsizetype i = 0; i < rows.size(); ++i)
        QCOMPARE(hexAt(fill.image, 0, rows[i]), colours[i]);
    for (int y = 0; y < 60; ++y)
        QVERIFY(rowIsOneColour(fill.image, y));
    QCOMPARE(MakeSpectrum(468, 60, false, store).colourType, 1);
}

void TestFills::verticalMultiblend()
{
    htmltext::StopListStore store;
    const FillResult fill = MultiColour(10, 12, QStringLiteral("FF0000 0000FF"), false, store);
    QVERIFY(fill);
    QCOMPARE(fill.colourType, 3);
    // The blend has nine equal steps of 255 / 9 = 28.33, rounded to whole values. Column 1 has red
    // 226.67, which becomes 227 or E3, and blue 28.33, which becomes 28 or 1C.
    const QStringList columns{"FF0000", "E3001C", "C60039", "AA0055", "8E0071",
                              "71008E", "5500AA", "3900C6", "1C00E3", "0000FF"};
    for (int x = 0; x < 10; ++x) {
        QCOMPARE(hexAt(fill.image, x, 0), columns[x]);
        QCOMPARE(hexAt(fill.image, x, 11), columns[x]);
    }
}

void TestFills::bandsOfRows_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("rows"); // the first rows, then the last one
    QTest::newRow("one colour blends with itself")
        << "00FF00" << 20 << QStringList{"00FF00", "00FF00", "00FF00"};
    QStringList first10;
    for (int k = 0; k < 10; ++k)
        first10 << QStringLiteral("%1%1%1").arg(k, 2, 10, QLatin1Char('0'));
    // With more colours than rows each row takes one colour, and the colours after the tenth are
    // not drawn. The tenth is appended once more as the entry for the last row.
    QTest::newRow("20 colours on 10 rows") << listOf(20) << 10 << (first10 << first10.last());
    // Ten rows over six colours give the first four colours two rows each and the last two one row
    // each. A second row is halfway to the next colour: 127.5 rounds to 128, so FF0000 is followed
    // by FF8000.
    QTest::newRow("6 colours on 10 rows")
        << "FF0000 FFFF00 00FF00 00FFFF 0000FF FF00FF" << 10
        << QStringList{"FF0000", "FF8000", "FFFF00", "80FF00", "00FF00", "00FF80",
                       "00FFFF", "0080FF", "0000FF", "FF00FF", "FF00FF"};
}

void TestFills::bandsOfRows()
{
    QFETCH(QString, list);
    QFETCH(int, height);
    QFETCH(QStringList, rows);
    htmltext::StopListStore store;
    const FillResult fill = MultiColour(30, height, list, true, store);
    QVERIFY2(fill, qPrintable(fill.error));
    QCOMPARE(fill.colourType, 2);
    // The loop leaves out the final entry, which belongs to the bottom row whatever the height.
    // For the single colour this checks rows 0, 1 and 19.
    for (qsizetype y = 0; y + 1 < rows.size(); ++y)
        QCOMPARE(hexAt(fill.image, 5, int(y)), rows[y]);
    QCOMPARE(hexAt(fill.image, 5, height - 1), rows.last());

    // A spectrum on 12 rows: every stop has 0 or 1 steps and it still ends red.
    const FillResult spectrum = MakeSpectrum(30, 12, true, store);
    QCOMPARE(hexAt(spectrum.image, 0, 11), QStringLiteral("FF0000"));
}

void TestFills::rings()
{
    // The longer side counts: an even 468 grows by 3 and an odd 467 by 2, so the side of the
    // square is odd both times.
    QCOMPARE(CircleSquareSide(468, 60), 471);
    QCOMPARE(CircleSquareSide(467, 60), 469);
    htmltext::StopListStore store;
    const FillResult fill = Circular(468, 60, QStringLiteral("FF0000 0000FF"), store);
    QVERIFY(fill);
    QCOMPARE(fill.colourType, 4);
    QCOMPARE(fill.image.size(), QSize(468, 60));
    QCOMPARE(store.stops().first().steps, 232); // 234 lines over two colours

    // The stops come from the Circular call above, so the square is built with the same colours
    // and steps as the banner.
    const QImage square = CircleSquare(468, 60, store.stops());
    QCOMPARE(square.size(), QSize(471, 471));
    QCOMPARE(hexAt(square, 0, 0), QStringLiteral("FF0000"));   // the first colour under all
    QCOMPARE(hexAt(square, 468, 0), QStringLiteral("FFFFFF")); // beyond D the square is white
    // The later colours lie towards the middle.
    QVERIFY(qBlue(square.pixel(233, 233)) > 0xF0 && qRed(square.pixel(233, 233)) < 0x10);
    QCOMPARE(hexAt(square, 1, 233), QStringLiteral("FF0000")); // the first ring outermost
    // The banner is columns 1..467 and rows 205..263 of the square, stretched.
    QCOMPARE(fill.image.pixel(0, 0), square.pixel(1, 205));
    QCOMPARE(fill.image.pixel(467, 59), square.pixel(467, 263));
    // The source is one column and one row smaller than the banner, so positions scale by 467/468
    // and 59/60. Column 234 maps to 233.5 and row 30 to 29.5, and the pixel comes from offsets 233
    // and 29.
    QCOMPARE(fill.image.pixel(234, 30), square.pixel(1 + 233, 205 + 29));
}

void TestFills::ringsAsTheCanvasPaintsThem_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("list");
    QTest::newRow("468 x 60") << QSize(468, 60) << "FF0000 00FF00 0000FF";
    QTest::newRow("largest") << QSize(628, 340) << "FFFFFF 000000";
    QTest::newRow("smallest") << QSize(10, 10) << "FF0000 0000FF";
    // The longer side is the height here: 31 gives a square of 33, and the banner is cut from it
    // at left 11 and top 1.
    QTest::newRow("odd, taller") << QSize(11, 31) << "123456 FEDCBA 00FF00";
    // A longer side of 100 gives 50 rings, fewer than the 60 colours in the list.
    QTest::newRow("many colours") << QSize(99, 100) << listOf(60);
}

void TestFills::ringsAsTheCanvasPaintsThem()
{
    QFETCH(QSize, size);
    QFETCH(QString, list);
    htmltext::StopListStore store;
    const FillResult fill = Circular(size.width(), size.height(), list, store);
    QVERIFY(fill);
    // The reference takes the stops that Circular stored, so it must come after that call. Both
    // pictures then share their colours, and a difference can only come from the painting.
    const QImage reference = canvasRings(size.width(), size.height(), store.stops());
    QCOMPARE(CircleSquare(size.width(), size.height(), store.stops()), reference);
    QImage banner(size, QImage::Format_RGB32);
    platform::Canvas canvas(banner);
    // The banner is cut from the middle with integer division: for 468 x 60 the square of 471
    // gives left 1 and top 205. The source box ends one short of the banner's size, so the copy
    // stretches it slightly.
    const int left = (reference.width() - size.width()) / 2;
    const int top = (reference.height() - size.height()) / 2;
    canvas.CopyRect(platform::Box{0, 0, size.width(), size.height()}, reference,
                    platform::Box{left, top, left + size.width() - 1, top + size.height() - 1});
    QCOMPARE(fill.image, banner);
}

void TestFills::solidColour()
{
    // Only the first colour of the list is used; the second must not show.
    const QImage image = FillColour(20, 10, QStringLiteral("00000F 123456"));
    QCOMPARE(image.size(), QSize(20, 10));
    QCOMPARE(hexAt(image, 19, 9), QStringLiteral("00000F"));
    QVERIFY(FillColour(20, 10, QString()).isNull());
}

void TestFills::editColours_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    QTest::newRow("padded to six") << "F 0A0B 12345"
                                   << "00000F 000A0B 012345" << false;
    // One colour that is too long leaves the whole list as typed, so "FF" is not padded either.
    QTest::newRow("seven digits refused, unchanged") << "FF 1234567"
                                                     << "FF 1234567" << true;
    QTest::newRow("runs of blanks and commas") << "  FF0000,, 00FF00  "
                                               << "FF0000 00FF00" << false;
    QTest::newRow("blanks only become empty") << "   "
                                              << "" << false;
    QTest::newRow("empty") << ""
                           << "" << false;
    // The text is still padded when this check fails, so an error does not mean that the list is
    // unchanged.
    QTest::newRow("lower case fails the check") << "ff"
                                                << "0000ff" << true;
    QTest::newRow("not hex") << "12G456"
                             << "12G456" << true;
}

void TestFills::editColours()
{
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(bool, error);
    const EditedColours edited = EditColours(list);
    QCOMPARE(edited.text, text);
    QCOMPARE(edited.colourError, error);
}

void TestFills::listErrors_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("listAfter");
    QTest::newRow("seven digits") << "1234567" << ErrorInEnteredColours << "1234567";
    // Blanks alone are tidied to an empty list and ask for colours, while a list that was empty
    // from the start gives no message.
    QTest::newRow("blanks only") << "  " << EnterColoursToBlend << "";
    QTest::newRow("empty: nothing happens") << ""
                                            << ""
                                            << "";
}

void TestFills::listErrors()
{
    QFETCH(QString, list);
    QFETCH(QString, message);
    QFETCH(QString, listAfter);
    htmltext::StopListStore store;
    // The row, column and ring fills must refuse a list in the same way: no image, the same
    // message and the same tidied list.
    for (const FillResult &fill :
         {MultiColour(20, 10, list, true, store), MultiColour(20, 10, list, false, store),
          Circular(20, 10, list, store)}) {
        QVERIFY(fill.image.isNull());
        QCOMPARE(fill.error, message);
        QCOMPARE(fill.colourList, listAfter);
    }
}

void TestFills::replacesTheProgramStopList()
{
    htmltext::StopListStore store;
    // The store starts with one stop marked as a kept random list. A successful fill must clear
    // that mark and leave its own two stops instead.
    store.keepRandom({{QStringLiteral("123456"), 0}});
    QVERIFY(MultiColour(20, 10, QStringLiteral("FF0000 00FF00"), true, store));
    QVERIFY(!store.RandomKept());
    QCOMPARE(store.stops().size(), 2);
}

// No application object is created, as these tests only work on images and draw no text.
QTEST_APPLESS_MAIN(TestFills)
#include "tst_fills.moc"
