// The chop and thumbnails commands through the real program, started with no
// display: chop's segment files hold the rectangles of the picture's pixels
// (and what cjpeg makes of them), its table file what a hand-written table
// holds, both byte for byte what the window's save writes; thumbnails have
// the sizes of a hand-made table and the bytes of the window's thumbnail
// encoded at 70. Every refusal has its status, a message and no file written.
#include "formats/jpeg.h"
#include "imagetools/chopcomposite.h"
#include "imagetools/chopsegments.h"
#include "imagetools/thumbnailer.h"
#include "support/commandrun.h"
#include "support/iconfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

using Run = testing::CommandRun;
using testing::entriesOf;
using testing::fileBytes;
using testing::installed;
using testing::runPeer;
using testing::runTolvaro;
using testing::writeFile;

// A pattern with edges in both directions, so that a segment taken from the
// wrong place or a JPEG of the wrong pixels shows.
QRgb patternAt(int x, int y)
{
    // Each channel wraps at 256. At (10, 7) red is 370 + 35 = 405, kept as 149, green is 203 and
    // blue is 13 * 11 = 143. Input files and expected segments both come from here, so the formula
    // can change without touching the tests.
    return qRgb((x * 37 + y * 5) & 0xFF, (y * 29) & 0xFF, ((x ^ y) * 11) & 0xFF);
}

// The rectangle of the pattern from left, top as a bottom-up 24-bit BMP,
// built byte by byte, rows padded to four bytes, its image byte count given.
QByteArray bmp24Of(int left, int top, int width, int height)
{
    // Rounds the row up to a multiple of four: 5 pixels are 15 bytes and take 16, 4 pixels are 12
    // and stay 12.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray bytes("BM");
    // The pixels start after a 14-byte file header and a 40-byte info header, 54 in all. A 12 x 8
    // picture has rows of 36 bytes, so its file is 54 + 288 = 342 bytes.
    testing::append32(bytes, static_cast<quint32>(54 + stride * height));
    testing::append32(bytes, 0);
    testing::append32(bytes, 54);
    testing::append32(bytes, 40);
    testing::append32(bytes, static_cast<quint32>(width));
    // A positive height tells readers that the rows are stored bottom-up, which the loop below
    // must match.
    testing::append32(bytes, static_cast<quint32>(height));
    testing::append16(bytes, 1);
    testing::append16(bytes, 24);
    testing::append32(bytes, 0);
    testing::append32(bytes, static_cast<quint32>(stride * height));
    // Both resolutions and both colour counts are left at zero.
    for (int i = 0; i < 4; ++i)
        testing::append32(bytes, 0);
    // x and y stay coordinates of the whole pattern, so the file for a rectangle at (5, 0) holds
    // exactly the pixels that a cut at column 5 should give.
    for (int y = top + height - 1; y >= top; --y) {
        QByteArray row;
        for (int x = left; x < left + width; ++x) {
            const QRgb c = patternAt(x, y);
            // BMP stores a pixel as blue, green, red.
            row += static_cast<char>(qBlue(c));
            row += static_cast<char>(qGreen(c));
            row += static_cast<char>(qRed(c));
        }
        // The fill character matters: a plain resize would leave the padding bytes undefined, and
        // the files are compared byte for byte.
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

QByteArray bmp24(int width, int height)
{
    return bmp24Of(0, 0, width, height);
}

// A JPEG of the pattern made by cjpeg, or nothing without it.
std::optional<QByteArray> jpegOf(const QString &folder, int width, int height)
{
    // Nothing comes back either when the picture cannot be written or when cjpeg itself fails, so
    // a caller that has to tell these apart checks for cjpeg first.
    if (!installed("cjpeg") ||
        !writeFile(QDir(folder).filePath("pattern.bmp"), bmp24(width, height)))
        return std::nullopt;
    std::optional<QByteArray> jpeg = runPeer(folder, "cjpeg", {"-quality", "85", "pattern.bmp"});
    // The folder is the one the test runs in, so the helper's own file is cleared away again.
    QFile::remove(QDir(folder).filePath("pattern.bmp"));
    return jpeg;
}

// Both ends are included: numbers(1, 24) has 24 entries. A from above to gives an empty list.
QList<int> numbers(int from, int to)
{
    QList<int> list;
    for (int n = from; n <= to; ++n)
        list.append(n);
    return list;
}

// The form that --columns and --rows take: 1, 2, 3 becomes "1,2,3".
QString joined(const QList<int> &list)
{
    QStringList parts;
    for (const int n : list)
        parts.append(QString::number(n));
    return parts.join(u',');
}

// The segments' edges as the cuts give them: 0, the cuts, the extent.
QList<int> edgesOf(const QList<int> &cuts, int extent)
{
    // Cuts 5 and 12 of a width of 20 give 0, 5, 12, 20, and neighbours bound one segment each,
    // here 5, 7 and 8 pixels wide. The cuts must already be in ascending order. With no cuts there
    // is one segment of the whole extent.
    return QList<int>{0} + cuts + QList<int>{extent};
}

} // namespace

// Each slot builds its pictures in a temporary folder, runs the program there and then looks at
// the exit status, the messages and the files left behind. Expected results come from three sides:
// bytes built by the helpers above, the cjpeg and djpeg tools, and the window's own functions
// called in this process. Rows that need a tool are skipped where it is not installed.
class TestCommandsChop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void chopsIntoSegments_data();
    void chopsIntoSegments();
    void tableOfTwoRowsAndThreeColumns();
    void chopsAJpeg();
    void chopRefusals_data();
    void chopRefusals();
    void failedSegmentDropsTheTable();
    void thumbnailSizes_data();
    void thumbnailSizes();
    void badThumbnailAmongGoodOnes();
    void thumbnailRefusals_data();
    void thumbnailRefusals();
};

// Quality 0 marks a row with BMP output; any other value is the JPEG quality expected of the run,
// whether an option gave it or not. The two cut lists are worked out by hand and must be
// ascending, as they become edges directly.
void TestCommandsChop::chopsIntoSegments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QList<int>>("columnCuts"); // as the options should give them
    QTest::addColumn<QList<int>>("rowCuts");

    QTest::newRow("columns") << 20 << 9 << QStringList{"--columns", "5,12"} << "out.bmp" << 0
                             << QList<int>{5, 12} << QList<int>{};
    // The program has to sort the cuts itself, or the segments would be numbered in the order
    // typed.
    QTest::newRow("rows, out of order") << 11 << 30 << QStringList{"--rows=20,1,7"} << "out.bmp"
                                        << 0 << QList<int>{} << QList<int>{1, 7, 20};
    // The outermost cuts allowed: 1 and 12 of a width of 13 leave a column of one pixel at each
    // side, and row cut 9 of 10 a last row of one pixel. The extension in upper case must still
    // give segments ending in .bmp.
    QTest::newRow("columns and rows, at the edges")
        << 13 << 10 << QStringList{"--columns", "1,12", "--rows", "9"} << "pic.BMP" << 0
        << QList<int>{1, 12} << QList<int>{9};
    // floor(k * 7 / 2) and floor(k * 10 / 3).
    QTest::newRow("grid 2x3") << 10 << 7 << QStringList{"--grid", "2x3"} << "out.bmp" << 0
                              << QList<int>{3, 6} << QList<int>{3};
    // No cut comes out of this grid, yet there is still a segment, R1C1, and a table for it.
    QTest::newRow("grid 1x1: the whole picture")
        << 6 << 5 << QStringList{"--grid=1x1"} << "out.bmp" << 0 << QList<int>{} << QList<int>{};
    // Rows come first in a grid: five rows of one pixel, and column cuts at floor(k * 5 / 4),
    // which are 1, 2 and 3, so that the last column is two pixels wide. The capital X is accepted
    // as well.
    QTest::newRow("grid 5x4 of a 5 x 5 picture")
        << 5 << 5 << QStringList{"--grid", "5X4"} << "out.bmp" << 0 << QList<int>{1, 2, 3}
        << QList<int>{1, 2, 3, 4};
    // 24 cuts make 25 columns of one pixel each.
    QTest::newRow("24 column cuts: the most")
        << 25 << 3 << QStringList{"--columns", joined(numbers(1, 24))} << "out.bmp" << 0
        << numbers(1, 24) << QList<int>{};
    QTest::newRow("grid 25x1 of a 50-pixel column")
        << 2 << 50 << QStringList{"--grid", "25x1"} << "out.bmp" << 0 << QList<int>{}
        << QList<int>{2,  4,  6,  8,  10, 12, 14, 16, 18, 20, 22, 24,
                      26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 48};
    // Without --quality the segments must match cjpeg at 70.
    QTest::newRow("JPEG at the default")
        << 21 << 17 << QStringList{"--columns", "8", "--rows", "5,11"} << "out.jpg" << 70
        << QList<int>{8} << QList<int>{5, 11};
    QTest::newRow("JPEG at 95, upper-case")
        << 16 << 16 << QStringList{"--grid", "2x2", "--quality", "95"} << "OUT.JPG" << 95
        << QList<int>{8} << QList<int>{8};
    // The lowest quality accepted; 0 is among the refusals.
    QTest::newRow("JPEG at 1") << 9 << 9 << QStringList{"--rows", "4", "--quality=1"} << "out.jpg"
                               << 1 << QList<int>{} << QList<int>{4};
}

void TestCommandsChop::chopsIntoSegments()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QStringList, options);
    QFETCH(QString, output);
    QFETCH(int, quality);
    QFETCH(QList<int>, columnCuts);
    QFETCH(QList<int>, rowCuts);
    // The quality column doubles as the flag for the kind of file.
    const bool jpeg = quality > 0;
    if (jpeg && !installed("cjpeg"))
        QSKIP("cjpeg is not installed (libjpeg-turbo-progs)");
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath("in.bmp"), bmp24(width, height)));
    // The program refuses an output folder that does not exist, so it is made beforehand. Keeping
    // the output apart from in.bmp also lets the whole listing be compared below.
    QVERIFY(dir.mkdir("made"));

    const Run run =
        runTolvaro(folder.path(), QStringList{"chop", "in.bmp", "made/" + output} + options);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());

    // The name keeps its own case up to the last dot, while the extension is always lower case:
    // OUT.JPG gives OUTR1C1.jpg and OUT.htm.
    const QString base = "made/" + output.left(output.lastIndexOf(u'.'));
    const QString extension = jpeg ? ".jpg" : ".bmp";
    const QList<int> columns = edgesOf(columnCuts, width);
    const QList<int> rows = edgesOf(rowCuts, height);
    QStringList expected{QFileInfo(base).fileName() + ".htm"};
    // Starts at 1 because segment names count from 1, and because segment r lies between edges r -
    // 1 and r.
    for (int r = 1; r < rows.size(); ++r) {
        for (int c = 1; c < columns.size(); ++c) {
            const QString segment =
                QStringLiteral("%1R%2C%3%4").arg(base).arg(r).arg(c).arg(extension);
            expected.append(QFileInfo(segment).fileName());
            const QByteArray bytes = fileBytes(dir.filePath(segment));
            // With the edges 0, 5, 12, 20 the second column starts at 5 and is 12 - 5 = 7 wide.
            const QRect rect(columns[c - 1], rows[r - 1], columns[c] - columns[c - 1],
                             rows[r] - rows[r - 1]);
            const QByteArray own = bmp24Of(rect.left(), rect.top(), rect.width(), rect.height());
            if (!jpeg) {
                // The rectangle's own bytes, as a 24-bit BMP of it holds them.
                QCOMPARE(bytes, own);
                continue;
            }
            // Written beside the made folder and not into it, so that it does not show up in the
            // listing.
            QVERIFY(writeFile(dir.filePath("rect.bmp"), own));
            // At quality 1 the quantisation steps would go beyond 255; -baseline makes cjpeg hold
            // them to what a baseline file can store.
            const std::optional<QByteArray> cjpeg =
                runPeer(folder.path(), "cjpeg",
                        {"-quality", QString::number(quality), "-baseline", "rect.bmp"});
            QVERIFY(cjpeg);
            QCOMPARE(bytes, *cjpeg);
        }
    }
    // The loop's order is not the order of names: with 25 columns R1C10 sorts before R1C2, and the
    // table was put first.
    expected.sort();
    QCOMPARE(entriesOf(QDir(dir.filePath("made"))), expected);

    // What the window's Save Images writes for the same cuts.
    const imagetools::ChopPicture picture = imagetools::readChopPicture(dir.filePath("in.bmp"));
    QVERIFY(picture);
    // The window's cut lists start empty and are filled one by one. Each cut must count as newly
    // added, or the window's save would make other segments than the ones compared.
    imagetools::ChopCuts cuts(width, height);
    for (const int x : columnCuts)
        QCOMPARE(cuts.columns.toggle(x), imagetools::CutList::Change::Added);
    for (const int y : rowCuts)
        QCOMPARE(cuts.rows.toggle(y), imagetools::CutList::Change::Added);
    QVERIFY(dir.mkdir("window"));
    // The window's save is given a relative name too, because the folder part of the name ends up
    // in the table. It must therefore run from the same place as the program did.
    QDir::setCurrent(folder.path());
    imagetools::ChopSaveOptions saveOptions;
    // The 0 of a BMP row is only a mark, so it is not passed on as a quality.
    saveOptions.jpegQuality = jpeg ? quality : 70;
    QVERIFY(imagetools::saveChopImages(picture.image, cuts,
                                       imagetools::splitSaveName("window/" + output), saveOptions));
    for (const QString &name : expected) {
        QByteArray window = fileBytes(dir.filePath("window/" + name));
        // Two files that are both empty would compare equal, so the window's copy has to hold
        // something first.
        QVERIFY(!window.isEmpty());
        // The tables differ in the folder in front of each image name, so the window's is changed
        // from window/ to made/ before comparing. The image files have to match as they are.
        if (name.endsWith(".htm"))
            QCOMPARE(fileBytes(dir.filePath("made/" + name)),
                     window.replace("\"window/", "\"made/"));
        else
            QCOMPARE(fileBytes(dir.filePath("made/" + name)), window);
    }
}

void TestCommandsChop::tableOfTwoRowsAndThreeColumns()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(QDir(folder.path()).filePath("in.bmp"), bmp24(10, 7)));
    const Run run = runTolvaro(folder.path(), {"chop", "in.bmp", "tile.bmp", "--grid", "2x3"});
    QCOMPARE(run.status, 0);
    // Ten columns split in three have cuts at 3 and 6, so the widths are 3, 3 and 4; seven rows
    // split in two have a cut at 3, so the heights are 3 and 4. The output has no folder, so the
    // image names stand alone. Lines end in CR LF, the last one too.
    const QByteArray table = "<TABLE CELLSPACING = 0 CELLPADDING = 0 BORDER = 0>\r\n"
                             "<TR>\r\n"
                             "<TD><IMG SRC = \"tileR1C1.bmp\" WIDTH=3 HEIGHT=3 ></TD>\r\n"
                             "<TD><IMG SRC = \"tileR1C2.bmp\" WIDTH=3 HEIGHT=3 ></TD>\r\n"
                             "<TD><IMG SRC = \"tileR1C3.bmp\" WIDTH=4 HEIGHT=3 ></TD>\r\n"
                             "</TR>\r\n"
                             "<TR>\r\n"
                             "<TD><IMG SRC = \"tileR2C1.bmp\" WIDTH=3 HEIGHT=4 ></TD>\r\n"
                             "<TD><IMG SRC = \"tileR2C2.bmp\" WIDTH=3 HEIGHT=4 ></TD>\r\n"
                             "<TD><IMG SRC = \"tileR2C3.bmp\" WIDTH=4 HEIGHT=4 ></TD>\r\n"
                             "</TR>\r\n"
                             "</TABLE>\r\n";
    QCOMPARE(fileBytes(QDir(folder.path()).filePath("tile.htm")), table);
    // The last segment reads back as the picture's bottom right corner.
    const QImage whole(QDir(folder.path()).filePath("in.bmp"));
    const QImage corner(QDir(folder.path()).filePath("tileR2C3.bmp"));
    // The corner starts at the last column cut, 6, and the last row cut, 3. Both sides are brought
    // to one pixel format, since a difference in format alone would fail the comparison.
    QCOMPARE(corner.convertToFormat(QImage::Format_RGB32),
             whole.copy(6, 3, 4, 4).convertToFormat(QImage::Format_RGB32));
}

void TestCommandsChop::chopsAJpeg()
{
    // Checked here, so that nothing from jpegOf below is a failure and not a reason to skip.
    if (!installed("cjpeg") || !installed("djpeg"))
        QSKIP("cjpeg and djpeg are not installed (libjpeg-turbo-progs)");
    QTemporaryDir folder;
    const QDir dir(folder.path());
    const std::optional<QByteArray> jpeg = jpegOf(folder.path(), 30, 20);
    QVERIFY(jpeg);
    QVERIFY(writeFile(dir.filePath("in.jpeg"), *jpeg));
    // BMP output adds no second loss, so the pixels can be compared exactly with the decoded
    // picture. The name .jpeg is good for an input, though refused for an output.
    const Run run = runTolvaro(folder.path(),
                               {"chop", "in.jpeg", "out.bmp", "--columns", "10", "--rows", "15"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // djpeg's pixels of the same file, cut where the segments lie.
    const std::optional<QByteArray> decoded = runPeer(folder.path(), "djpeg", {"-bmp", "in.jpeg"});
    QVERIFY(decoded);
    const QImage whole = QImage::fromData(*decoded).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(whole.size(), QSize(30, 20));
    // Cuts at 10 of 30 columns and 15 of 20 rows: widths 10 and 20, heights 15 and 5.
    const struct {
        const char *file;
        QRect rect;
    } segments[] = {{"outR1C1.bmp", QRect(0, 0, 10, 15)},
                    {"outR1C2.bmp", QRect(10, 0, 20, 15)},
                    {"outR2C1.bmp", QRect(0, 15, 10, 5)},
                    {"outR2C2.bmp", QRect(10, 15, 20, 5)}};
    for (const auto &segment : segments) {
        const QImage read(dir.filePath(segment.file));
        QCOMPARE(read.convertToFormat(QImage::Format_RGB32), whole.copy(segment.rect));
    }
}

// Status 2 is for arguments that cannot be met, including cuts that only the picture's size rules
// out; status 1 is for files and folders that cannot be read or written.
void TestCommandsChop::chopRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named"); // in the message

    // in.bmp is 12 x 8.
    const QString usage = "--help";
    const QString many = joined(numbers(1, 25));
    QTest::newRow("26 row cuts") << QStringList{"tall.bmp", "out.bmp", "--rows",
                                                joined(numbers(1, 26))}
                                 << 2 << "Row cuts maximum reached";
    // wide.bmp has 40 columns, so each of the 25 cuts lies inside it and only their number is
    // wrong. 24 are accepted in chopsIntoSegments.
    QTest::newRow("25 column cuts, one too many")
        << QStringList{"wide.bmp", "out.bmp", "--columns", many} << 2
        << "Column cuts maximum reached";
    // The picture's own edges, 0 and 12, are no cuts; 1 to 11 are.
    QTest::newRow("column cut at 0")
        << QStringList{"in.bmp", "out.bmp", "--columns", "0,5"} << 2 << "column cut 0";
    QTest::newRow("column cut at the width")
        << QStringList{"in.bmp", "out.bmp", "--columns", "12"} << 2 << "column cut 12";
    // The message must name the cut that is wrong and not the first of the list.
    QTest::newRow("row cut past the edge")
        << QStringList{"in.bmp", "out.jpg", "--rows", "3,90"} << 2 << "row cut 90";
    QTest::newRow("cut given twice")
        << QStringList{"in.bmp", "out.bmp", "--rows", "3,3"} << 2 << "row cut 3";
    // Nine rows do not fit into eight pixels, while two columns would.
    QTest::newRow("grid finer than the picture")
        << QStringList{"in.bmp", "out.bmp", "--grid", "9x2"} << 2 << "9 x 2";
    // tall.bmp has 40 rows, enough for 26, so the limit on the grid is what refuses it; 25x1 is
    // accepted.
    QTest::newRow("grid of 26") << QStringList{"tall.bmp", "out.bmp", "--grid", "26x1"} << 2
                                << "26x1";
    QTest::newRow("grid of 0") << QStringList{"in.bmp", "out.bmp", "--grid", "0x2"} << 2 << "0x2";
    QTest::newRow("grid of one number")
        << QStringList{"in.bmp", "out.bmp", "--grid", "3"} << 2 << "'3'";
    QTest::newRow("grid with cuts")
        << QStringList{"in.bmp", "out.bmp", "--grid", "2x2", "--rows", "3"} << 2 << "--grid";
    QTest::newRow("no cuts") << QStringList{"in.bmp", "out.bmp"} << 2 << usage;
    QTest::newRow("cuts in words")
        << QStringList{"in.bmp", "out.bmp", "--columns", "a,b"} << 2 << "a,b";
    QTest::newRow("empty cut") << QStringList{"in.bmp", "out.bmp", "--columns", "3,,5"} << 2
                               << "3,,5";
    // Joined with an equals sign, so that the value with its leading dash is not taken for an
    // option.
    QTest::newRow("negative cut") << QStringList{"in.bmp", "out.bmp", "--columns=-3"} << 2 << "-3";
    QTest::newRow(".png output") << QStringList{"in.bmp", "out.png", "--columns", "3"} << 2
                                 << "Can only produce .bmp or .jpg files";
    QTest::newRow(".jpeg output") << QStringList{"in.bmp", "out.jpeg", "--columns", "3"} << 2
                                  << "Can only produce .bmp or .jpg files";
    QTest::newRow("no extension") << QStringList{"in.bmp", "out", "--columns", "3"} << 2
                                  << "Can only produce .bmp or .jpg files";
    QTest::newRow("quality for a BMP")
        << QStringList{"in.bmp", "out.bmp", "--columns", "3", "--quality", "50"} << 2 << "quality";
    QTest::newRow("quality 0") << QStringList{"in.bmp", "out.jpg",   "--columns",
                                              "3",      "--quality", "0"}
                               << 2 << "'0'";
    QTest::newRow("quality 101") << QStringList{"in.bmp", "out.jpg", "--columns", "3",
                                                "--quality=101"}
                                 << 2 << "101";
    QTest::newRow("one file") << QStringList{"in.bmp", "--columns", "3"} << 2 << usage;
    QTest::newRow("missing input")
        << QStringList{"missing.bmp", "out.bmp", "--columns", "3"} << 1 << "missing.bmp";
    QTest::newRow("input a folder")
        << QStringList{"sub", "out.bmp", "--columns", "3"} << 1 << "sub";
    // in.png holds the bytes of a good BMP, so the name alone decides.
    QTest::newRow("input of another kind") << QStringList{"in.png", "out.bmp", "--columns", "3"}
                                           << 1 << "Cannot process this image type";
    QTest::newRow("BMP that is text")
        << QStringList{"text.bmp", "out.bmp", "--columns", "3"} << 1 << "text.bmp";
    QTest::newRow("no such folder")
        << QStringList{"in.bmp", "none/out.bmp", "--columns", "3"} << 1 << "none/out";
    QTest::newRow("folder that is a file")
        << QStringList{"in.bmp", "text.bmp/out.bmp", "--columns", "3"} << 1 << "text.bmp/out";
    // Root may write into a folder whatever its permissions are, so the run would succeed.
    if (::geteuid() != 0)
        QTest::newRow("unwritable folder")
            << QStringList{"in.bmp", "locked/out.jpg", "--rows", "3"} << 1 << "locked/out";
}

void TestCommandsChop::chopRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // Every row gets the same set of files, each there for some of the rows: 12 x 8 for cuts out
    // of range, 40 pixels in one direction for too many cuts, and text under a .bmp name.
    QVERIFY(writeFile(dir.filePath("in.bmp"), bmp24(12, 8)));
    QVERIFY(writeFile(dir.filePath("in.png"), bmp24(12, 8)));
    QVERIFY(writeFile(dir.filePath("tall.bmp"), bmp24(2, 40)));
    QVERIFY(writeFile(dir.filePath("wide.bmp"), bmp24(40, 2)));
    QVERIFY(writeFile(dir.filePath("text.bmp"), "not a bitmap"));
    QVERIFY(dir.mkdir("sub"));
    QVERIFY(testing::makeLockedFolder(dir, QStringLiteral("locked")));
    // Taken after all the set-up and before the run, so any difference later is the program's
    // doing.
    const QStringList before = entriesOf(dir);

    const Run run = runTolvaro(folder.path(), QStringList{"chop"} + arguments);
    // Comes before the first check: a failing QCOMPARE returns at once and would leave the folder
    // locked for the temporary folder's clean-up.
    testing::unlockFolder(dir, QStringLiteral("locked"));
    QCOMPARE(run.out, QByteArray());
    testing::checkRefusal(run, status, named, 3);
    // A check that fails inside the helper returns from the helper only, so the test has to stop
    // itself.
    if (QTest::currentTestFailed())
        return;

    // Nothing was made.
    QCOMPARE(entriesOf(dir), before);
    // The listing above is that of the top folder, so the two folders a run could have written
    // into are looked at on their own.
    QVERIFY(QDir(dir.filePath("sub")).isEmpty());
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
}

// A segment that cannot be written (a folder holds its name) fails the save
// as the window's does: the table file, which would show a hole, is not
// written, and the message tells the segment and how many were written.
void TestCommandsChop::failedSegmentDropsTheTable()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath("in.bmp"), bmp24(12, 8)));
    // A folder cannot be replaced by a file, so this makes the middle one of three segments fail,
    // for root as well.
    QVERIFY(dir.mkdir("outR1C2.bmp"));
    QVERIFY(writeFile(dir.filePath("out.htm"), "the old table"));

    const Run run = runTolvaro(folder.path(), {"chop", "in.bmp", "out.bmp", "--columns", "4,8"});
    QCOMPARE(run.status, 1);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.startsWith(QLatin1String("tolvaro: ")), qPrintable(err));
    QVERIFY2(err.contains(QLatin1String("outR1C2.bmp")), qPrintable(err));
    // How many were written is left open, as the test does not fix how far the save gets.
    QVERIFY2(err.contains(QLatin1String(" of 3 image files were written.")), qPrintable(err));
    // A table from an earlier save stays as it was, neither replaced nor removed.
    QCOMPARE(fileBytes(dir.filePath("out.htm")), QByteArray("the old table"));
    QVERIFY(QDir(dir.filePath("outR1C2.bmp")).isEmpty());
    // A segment the save got to before it stopped is whole.
    for (const int c : {1, 3}) {
        const QString segment = dir.filePath(QStringLiteral("outR1C%1.bmp").arg(c));
        if (QFileInfo::exists(segment))
            QCOMPARE(fileBytes(segment), bmp24Of((c - 1) * 4, 0, 4, 8));
    }
}

void TestCommandsChop::thumbnailSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("jpeg");
    QTest::addColumn<QSize>("thumbnail"); // the window's cell, worked out by hand

    // Wider than 3:2: 75 wide, 75 / ratio high, ties to even.
    QTest::newRow("2:1") << 200 << 100 << false << QSize(75, 38);
    QTest::newRow("1:2") << 100 << 200 << false << QSize(38, 75);
    QTest::newRow("16:9") << 160 << 90 << false << QSize(75, 42);
    // Up to 3:2: 50 high, 50 * ratio wide.
    QTest::newRow("6:5") << 120 << 100 << false << QSize(60, 50);
    QTest::newRow("3:2") << 300 << 200 << false << QSize(75, 50);
    QTest::newRow("square") << 90 << 90 << false << QSize(50, 50);
    // A thumbnail that would be larger than its picture is the picture.
    QTest::newRow("small") << 30 << 20 << false << QSize(30, 20);
    QTest::newRow("small and wide") << 40 << 10 << false << QSize(40, 10);
    // The cell would be 67 x 50, just above 64 x 48, so the picture keeps its size.
    QTest::newRow("small 4:3") << 64 << 48 << false << QSize(64, 48);
    // 50 * 4 / 3 is 66.67, so 67.
    QTest::newRow("large JPEG, decoded scaled") << 800 << 600 << true << QSize(67, 50);
    QTest::newRow("JPEG 1:3") << 40 << 120 << true << QSize(25, 75);
}

void TestCommandsChop::thumbnailSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, jpeg);
    QFETCH(QSize, thumbnail);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The input's extension in upper case still gives a thumbnail named picture.jpg.
    const QString input = jpeg ? "picture.JPG" : "picture.bmp";
    if (jpeg) {
        const std::optional<QByteArray> bytes = jpegOf(folder.path(), width, height);
        if (!bytes)
            QSKIP("cjpeg is not installed (libjpeg-turbo-progs)");
        QVERIFY(writeFile(dir.filePath(input), *bytes));
    } else {
        QVERIFY(writeFile(dir.filePath(input), bmp24(width, height)));
    }
    QVERIFY(dir.mkdir("thumbs"));
    // A thumbnail from an earlier run is to be replaced, and no other file may be left beside it.
    QVERIFY(writeFile(dir.filePath("thumbs/picture.jpg"), "an old thumbnail"));

    const Run run = runTolvaro(folder.path(), {"thumbnails", input, "--output", "thumbs"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(entriesOf(QDir(dir.filePath("thumbs"))), QStringList{"picture.jpg"});
    const QByteArray written = fileBytes(dir.filePath("thumbs/picture.jpg"));
    // Measured against the hand-made table first: comparing only with the window's function would
    // miss a mistake that both share.
    QCOMPARE(QImage::fromData(written).size(), thumbnail);

    // The window's thumbnail of the file, encoded at 70.
    const imagetools::Thumbnail made = imagetools::makeThumbnailFile(dir.filePath(input));
    QVERIFY(made);
    // The size reported is that of the picture and not of the thumbnail, even where a JPEG is
    // decoded at a smaller scale.
    QCOMPARE(made.pictureSize, QSize(width, height));
    const formats::BytesResult encoded = formats::encodeJpeg(made.image, 70);
    QVERIFY(encoded);
    QCOMPARE(written, encoded.bytes);
}

// Four of the six inputs cannot be used, and they stand between and after the good ones, so a run
// that stops at the first failure would not write c.jpg.
void TestCommandsChop::badThumbnailAmongGoodOnes()
{
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath("a.bmp"), bmp24(120, 100)));
    QVERIFY(writeFile(dir.filePath("bad.bmp"), "not a bitmap"));
    QVERIFY(writeFile(dir.filePath("c.bmp"), bmp24(20, 30)));
    // Its thumbnail would be 8 x 8 and also be called a.jpg, so the 60 x 50 checked at the end
    // shows that the one of a.bmp was kept.
    QVERIFY(writeFile(dir.filePath("a.gif"), bmp24(8, 8)));
    QVERIFY(dir.mkdir("sub"));
    QVERIFY(dir.mkdir("out"));
    // A failed input must leave its earlier thumbnail alone.
    QVERIFY(writeFile(dir.filePath("out/bad.jpg"), "an old thumbnail"));

    // The short form -o is used here, the long one in the other tests.
    const Run run = runTolvaro(folder.path(), {"thumbnails", "a.bmp", "bad.bmp", "missing.jpg",
                                               "sub", "c.bmp", "a.gif", "-o", "out"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    const QString err = QString::fromLocal8Bit(run.err);
    for (const char *named : {"bad.bmp", "missing.jpg", "sub", "a.gif"})
        QVERIFY2(err.contains(QLatin1String(named)), qPrintable(err));
    // One message for each input that failed, and none for the two good ones.
    QCOMPARE(err.count(QLatin1String("tolvaro: ")), 4);
    QCOMPARE(entriesOf(QDir(dir.filePath("out"))), (QStringList{"a.jpg", "bad.jpg", "c.jpg"}));
    QCOMPARE(fileBytes(dir.filePath("out/bad.jpg")), QByteArray("an old thumbnail"));
    QCOMPARE(QImage(dir.filePath("out/a.jpg")).size(), QSize(60, 50));
    // 20 x 30 is smaller than its cell of 50 x 75, so it keeps its size.
    QCOMPARE(QImage(dir.filePath("out/c.jpg")).size(), QSize(20, 30));
}

// Trouble with the arguments or the output folder as a whole gives 2; trouble with a single file
// gives 1, as the remaining files can still be done.
void TestCommandsChop::thumbnailRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");

    QTest::newRow("no output folder") << QStringList{"a.bmp"} << 2 << "--output";
    QTest::newRow("no such output folder")
        << QStringList{"a.bmp", "--output", "none"} << 2 << "none";
    QTest::newRow("output a file") << QStringList{"a.bmp", "--output", "a.bmp"} << 2 << "a.bmp";
    QTest::newRow("no files") << QStringList{"--output", "out"} << 2 << "--help";
    // Both inputs would become out/a.jpg. The second one is refused and the first still written,
    // the only row here that leaves a new file.
    QTest::newRow("the same name twice")
        << QStringList{"a.bmp", "sub/a.bmp", "--output", "out"} << 1 << "sub/a.bmp";
    // Written into the current folder, the thumbnail of x.jpg would replace the picture itself.
    QTest::newRow("thumbnail onto its picture")
        << QStringList{"x.jpg", "--output", "."} << 1 << "x.jpg";
    // The thumbnail of the first input would overwrite the second before it is read, so the
    // program has to look at all its inputs before it writes.
    QTest::newRow("thumbnail onto a later picture")
        << QStringList{"sub/x.bmp", "x.jpg", "--output", "."} << 1 << "sub/x.bmp";
    QTest::newRow("output name taken by a folder")
        << QStringList{"a.bmp", "--output", "taken"} << 1 << "taken/a.jpg";
    // Left out for root, whom the permissions do not stop.
    if (::geteuid() != 0)
        QTest::newRow("unwritable folder")
            << QStringList{"a.bmp", "--output", "locked"} << 1 << "locked/a.jpg";
}

void TestCommandsChop::thumbnailRefusals()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath("a.bmp"), bmp24(10, 10)));
    QVERIFY(dir.mkdir("sub"));
    // 12 x 10 against the 10 x 10 of a.bmp, so that the size of out/a.jpg tells which of the two
    // it was made from.
    QVERIFY(writeFile(dir.filePath("sub/a.bmp"), bmp24(12, 10)));
    QVERIFY(writeFile(dir.filePath("sub/x.bmp"), bmp24(12, 10)));
    QVERIFY(dir.mkdir("out"));
    // Makes a folder called a.jpg inside taken, just where the thumbnail should go.
    QVERIFY(dir.mkpath("taken/a.jpg"));
    QVERIFY(writeFile(dir.filePath("x.jpg"), "a picture"));
    QVERIFY(testing::makeLockedFolder(dir, QStringLiteral("locked")));
    const QStringList before = entriesOf(dir);

    const Run run = runTolvaro(folder.path(), QStringList{"thumbnails"} + arguments);
    // Unlocked before any check can leave the function.
    testing::unlockFolder(dir, QStringLiteral("locked"));
    QCOMPARE(run.status, status);
    const QString err = QString::fromLocal8Bit(run.err);
    QVERIFY2(err.startsWith(QLatin1String("tolvaro")), qPrintable(err));
    QVERIFY2(err.contains(named), qPrintable(err));
    QCOMPARE(entriesOf(dir), before);
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
    QCOMPARE(entriesOf(QDir(dir.filePath("taken"))), QStringList{"a.jpg"});
    // The name would be in the listing even if a thumbnail had replaced the picture, so the
    // content is compared.
    QCOMPARE(fileBytes(dir.filePath("x.jpg")), QByteArray("a picture"));
    QVERIFY(QDir(dir.filePath("taken/a.jpg")).isEmpty());
    // Of two files of one name, the first is written.
    QCOMPARE(entriesOf(QDir(dir.filePath("out"))),
             named == QLatin1String("sub/a.bmp") ? QStringList{"a.jpg"} : QStringList{});
    // The message's text picks out the row with two files of one name. Both pictures are smaller
    // than their cells and keep their size, so 10 x 10 means the first.
    if (named == QLatin1String("sub/a.bmp"))
        QCOMPARE(QImage(dir.filePath("out/a.jpg")).size(), QSize(10, 10));
}

// Only images are handled in this process, without fonts or windows, so a core application is
// enough and the test needs no display itself.
QTEST_GUILESS_MAIN(TestCommandsChop)
#include "tst_commandschop.moc"
