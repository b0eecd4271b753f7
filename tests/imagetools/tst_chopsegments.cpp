/*
 * Checks how a chopped picture is saved: one .bmp or .jpg file per cell of the grid, plus an HTML
 * table that puts the cells together again. The early tests cover names, messages and table text
 * without saving a picture; the later ones save into a temporary folder, new for each test row,
 * and read the results back. Expected bytes come from the formats encoders run on a copy of the
 * cell. The failure tests block a path with a folder, a plain file, missing permission or a file
 * size limit, then check what was reported and what is left on disk.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/chopsegments.h"
#include "support/filetesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/resource.h>

using imagetools::ChopCuts;
using imagetools::ChopSaveName;
using imagetools::ChopSaveOptions;
using imagetools::saveChopImages;
using imagetools::splitSaveName;
using testing::entriesIn;
using testing::readFile;
using testing::writeFile;

namespace {

// Every pixel different from its neighbours, so a segment taken from the
// wrong place shows.
QImage picture(int width, int height)
{
    // Red steps by 7 per column and green by 11 per row, both modulo 256. As 7 and 11 are odd, no
    // two pixels share a colour up to 256 x 256, which covers the sizes used here. Pixel (1, 0) is
    // (7, 0, 3) and pixel (0, 1) is (0, 11, 0).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x * y + 3 * x) % 256));
    return image;
}

// Takes only the cuts, without the closing edge: width 300 with columns {100, 200} gives three
// columns. Each position is toggled, so one listed twice would cancel itself.
ChopCuts cutsOf(int width, int height, const QList<int> &columns, const QList<int> &rows)
{
    ChopCuts cuts(width, height);
    for (int c : columns)
        cuts.columns.toggle(c);
    for (int r : rows)
        cuts.rows.toggle(r);
    return cuts;
}

// What a segment's JPEG was: the 24-bit BMP written, read back and encoded.
QByteArray jpegThroughBmp(const QImage &segment, int quality)
{
    // A 24-bit BMP is lossless for these pixels, so the quality affects only the final JPEG step.
    const formats::BytesResult bmp = formats::writeBmp24(segment);
    const formats::ImageResult back = formats::readBmp(bmp.bytes);
    return formats::encodeJpeg(back.image, quality).bytes;
}

} // namespace

class TestChopSegments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row. Replacing the
    // pointer destroys the previous QTemporaryDir, which deletes its folder, so no row sees files
    // of an earlier one.
    void init()
    {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }
    void saveName_data();
    void saveName();
    void messages();
    void namesTaken_data();
    void namesTaken();
    void tableOfTheExample();
    void twoRowsOfThree_data();
    void twoRowsOfThree();
    void jpegEqualsBmpRoundTrip_data();
    void jpegEqualsBmpRoundTrip();
    void userFilesBesideAreLeftAlone();
    void largestGridInOrder();
    void failingSegment_data();
    void failingSegment();
    void tableFileCannotBeCreated_data();
    void tableFileCannotBeCreated();
    void filesCutShort_data();
    void filesCutShort();
    void refusals();
    void progressOnTheCallingThread();

private:
    // Valid only after init() has made the folder; the full path also ends up in the table's SRC
    // attributes and in the messages.
    QString path(const QString &name) const { return folder_->filePath(name); }
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestChopSegments::saveName_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("firstSegment");

    QTest::newRow("jpg") << "/d/pic.jpg"
                         << "/d/pic"
                         << ".jpg" << true << "/d/picR1C1.jpg";
    QTest::newRow("bmp") << "/d/pic.bmp"
                         << "/d/pic"
                         << ".bmp" << true << "/d/picR1C1.bmp";
    // The extension is lowered but the base keeps its case, so the files written for PIC.JPG end
    // in .jpg.
    QTest::newRow("upper case") << "/d/PIC.JPG"
                                << "/d/PIC"
                                << ".jpg" << true << "/d/PICR1C1.jpg";
    // A refused name is still split; acceptance is a separate question, asked of the split name.
    QTest::newRow("jpeg refused") << "/d/pic.jpeg"
                                  << "/d/pic"
                                  << ".jpeg" << false << "";
    QTest::newRow("png refused") << "/d/pic.png"
                                 << "/d/pic"
                                 << ".png" << false << "";
    QTest::newRow("no extension") << "/d/pic"
                                  << "/d/pic"
                                  << "" << false << "";
    // The dot must be looked for after the last slash. Otherwise this name would split into
    // "/d/my" and ".pics/pic".
    QTest::newRow("dot in the folder only") << "/d/my.pics/pic"
                                            << "/d/my.pics/pic"
                                            << "" << false << "";
    // The last dot separates the extension; earlier ones stay in the base.
    QTest::newRow("two dots") << "/d/pic.old.bmp"
                              << "/d/pic.old"
                              << ".bmp" << true << "/d/pic.oldR1C1.bmp";
}

void TestChopSegments::saveName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    QFETCH(bool, accepted);
    QFETCH(QString, firstSegment);

    const ChopSaveName name = splitSaveName(chosen);
    QCOMPARE(name.base, base);
    QCOMPARE(name.extension, extension);
    QCOMPARE(imagetools::saveExtensionAccepted(name), accepted);
    // The table's path depends on the base alone, so this holds for the refused names too.
    QCOMPARE(name.htmlPath(), base + ".htm");
    if (accepted)
        QCOMPARE(name.segmentPath(1, 1), firstSegment);
}

void TestChopSegments::messages()
{
    const auto refused = imagetools::unacceptableExtensionMessage();
    QCOMPARE(refused.text, QStringLiteral("Can only produce .bmp or .jpg files"));
    QCOMPARE(refused.caption, QStringLiteral("Unacceptable file extension"));
    QCOMPARE(refused.buttons, platform::MessageButtons::Ok);

    const auto warning = imagetools::namesTakenWarning();
    QCOMPARE(warning.text, QStringLiteral("Warning - some files to be created already exist.\n"
                                          "Press OK to continue, else CANCEL to exit save"));
    QCOMPARE(warning.caption, QStringLiteral("File name warning"));
    QCOMPARE(warning.buttons, platform::MessageButtons::OkCancel);

    // Cuts at 100 and 200 make three columns, the one at 50 makes two rows: 3 x 2 = 6 files. The
    // two names shown are the first and last cell, with the row number before the column number.
    const auto advice =
        imagetools::outputAdvice(splitSaveName("/d/pic.jpg"), cutsOf(300, 200, {100, 200}, {50}));
    QCOMPARE(advice.text, QStringLiteral("6 image files will now be created named\n"
                                         "/d/picR1C1.jpg\n"
                                         " ( R indicates Row, C indicates Column ) to \n"
                                         "/d/picR2C3.jpg\n"
                                         " plus HTML file /d/pic.htm"));
    QCOMPARE(advice.caption, QStringLiteral("Output file advice"));
    QCOMPARE(advice.buttons, platform::MessageButtons::OkCancel);
}

void TestChopSegments::namesTaken_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<bool>("taken");

    // The check is a pattern, not a list of the names to be written: base, capital R, anything or
    // nothing, then the extension. picRed.jpg therefore counts as taken although no cell has that
    // name.
    QTest::newRow("picRed.jpg") << "picRed.jpg" << true;
    QTest::newRow("a segment") << "picR2C3.jpg" << true;
    QTest::newRow("nothing between") << "picR.jpg" << true;
    QTest::newRow("a folder") << "picRolls.jpg/" << true;
    // The chosen name is only a template; no picture is written under it, so an existing file
    // there is no conflict.
    QTest::newRow("the chosen name itself") << "pic.jpg" << false;
    // An existing table alone does not count as a taken name, although saving replaces it.
    QTest::newRow("the table file") << "pic.htm" << false;
    QTest::newRow("other extension") << "picR1C1.bmp" << false;
    QTest::newRow("lower-case r") << "picr1c1.jpg" << false;
    QTest::newRow("other base") << "myPicR1C1.jpg" << false;
    QTest::newRow("extension in the middle") << "picR.jpg.bak" << false;
}

void TestChopSegments::namesTaken()
{
    QFETCH(QString, existing);
    QFETCH(bool, taken);

    // A trailing slash in the data asks for a folder instead of a file; a folder also counts as
    // taken.
    if (existing.endsWith(u'/'))
        QVERIFY(QDir(folder_->path()).mkpath(existing));
    else
        QVERIFY(writeFile(QDir::cleanPath(path(existing)), "x"));
    QCOMPARE(imagetools::segmentNamesTaken(splitSaveName(path("pic.jpg"))), taken);
    // The same folder looked at with another base must report nothing, whatever the row has put
    // there.
    QVERIFY(!imagetools::segmentNamesTaken(splitSaveName(path("other.jpg"))));
}

void TestChopSegments::tableOfTheExample()
{
    // Nothing is written to disk here. The one cut at 120 splits 200 into widths of 120 and 80;
    // with no row cut, both cells keep the full height of 100. Lines end in CR LF, and SRC holds
    // the path as chosen, folder included.
    const ChopSaveName name = splitSaveName("/d/pic.jpg");
    QCOMPARE(imagetools::chopTable(name, cutsOf(200, 100, {120}, {})),
             QByteArray("<TABLE CELLSPACING = 0 CELLPADDING = 0 BORDER = 0>\r\n"
                        "<TR>\r\n"
                        "<TD><IMG SRC = \"/d/picR1C1.jpg\" WIDTH=120 HEIGHT=100 ></TD>\r\n"
                        "<TD><IMG SRC = \"/d/picR1C2.jpg\" WIDTH=80 HEIGHT=100 ></TD>\r\n"
                        "</TR>\r\n"
                        "</TABLE>\r\n"));
}

void TestChopSegments::twoRowsOfThree_data()
{
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::newRow("pic.jpg") << "pic.jpg"
                             << "pic"
                             << ".jpg";
    QTest::newRow("pic.bmp") << "pic.bmp"
                             << "pic"
                             << ".bmp";
    // The chosen extension is in capitals, but the files expected on disk end in .jpg.
    QTest::newRow("PIC.JPG") << "PIC.JPG"
                             << "PIC"
                             << ".jpg";
}

void TestChopSegments::twoRowsOfThree()
{
    QFETCH(QString, saveAs);
    QFETCH(QString, base);
    QFETCH(QString, extension);

    // The sizes are uneven on purpose of the check: columns are 20, 21 and 20 wide, rows 16 and 21
    // high, so swapped cells or swapped sides show. In a 24-bit BMP a row of 20 pixels fills 60
    // bytes exactly, while 21 pixels take 63 and need one byte of padding.
    const QImage image = picture(61, 37);
    const ChopCuts cuts = cutsOf(61, 37, {20, 41}, {16});
    const ChopSaveName name = splitSaveName(path(saveAs));
    const auto result = saveChopImages(image, cuts, name, {55, 0, {}});
    QVERIFY2(result, qPrintable(result.message ? result.message->text : QString()));
    QCOMPARE(result.written, 6);
    QCOMPARE(result.total, 6);
    QVERIFY(result.htmlWritten);

    // The folder must hold exactly the table and six cells. This also rules out leftover temporary
    // files and a picture under the chosen name itself.
    QStringList expected{base + ".htm"};
    for (const char *cell : {"R1C1", "R1C2", "R1C3", "R2C1", "R2C2", "R2C3"})
        expected << base + QLatin1String(cell) + extension;
    expected.sort();
    QCOMPARE(entriesIn(folder_->path()), expected);

    const QList<QRect> rects{{0, 0, 20, 16},  {20, 0, 21, 16},  {41, 0, 20, 16},
                             {0, 16, 20, 21}, {20, 16, 21, 21}, {41, 16, 20, 21}};
    QString table = "<TABLE CELLSPACING = 0 CELLPADDING = 0 BORDER = 0>\r\n";
    // Cells are numbered row by row, in the order of rects: i = 4 gives row 4 / 3 + 1 = 2 and
    // column 4 % 3 + 1 = 2, the rectangle at (20, 16).
    for (int i = 0; i < 6; ++i) {
        const int row = i / 3 + 1;
        const int column = i % 3 + 1;
        const QString file =
            path(QStringLiteral("%1R%2C%3%4").arg(base).arg(row).arg(column).arg(extension));
        const QRect rect = rects[i];
        if (column == 1)
            table += "<TR>\r\n";
        // The expected table is put together here rather than taken from chopTable(), so an error
        // there cannot hide in both sides of the comparison.
        table += QStringLiteral("<TD><IMG SRC = \"%1\" WIDTH=%2 HEIGHT=%3 ></TD>\r\n")
                     .arg(file)
                     .arg(rect.width())
                     .arg(rect.height());
        if (column == 3)
            table += "</TR>\r\n";

        const QImage segment = image.copy(rect);
        const QByteArray bytes = readFile(file);
        // Either way the file must equal an encoding of the cell as a picture of its own. The 55
        // repeats the quality given to saveChopImages() and shows that it reaches the encoder.
        if (extension == ".bmp")
            QCOMPARE(bytes, formats::writeBmp24(segment).bytes);
        else
            QCOMPARE(bytes, formats::encodeJpeg(segment, 55).bytes);
    }
    table += "</TABLE>\r\n";
    QCOMPARE(QString::fromUtf8(readFile(path(base + ".htm"))), table);
}

void TestChopSegments::jpegEqualsBmpRoundTrip_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("quality");
    QTest::newRow("corner, 70") << QRect(0, 0, 33, 17) << 70;
    QTest::newRow("middle, odd sizes, 70") << QRect(33, 17, 45, 29) << 70;
    // The rectangle ends exactly at the picture's corner: 78 + 22 = 100 and 46 + 14 = 60.
    QTest::newRow("last column and row, 100") << QRect(78, 46, 22, 14) << 100;
    // The smallest possible cell at the lowest quality in this table; a JPEG works in blocks, so
    // nearly the whole block is filler that must not come from neighbouring pixels.
    QTest::newRow("one pixel, 1") << QRect(50, 30, 1, 1) << 1;
    QTest::newRow("one column, 35") << QRect(99, 0, 1, 60) << 35;
}

void TestChopSegments::jpegEqualsBmpRoundTrip()
{
    QFETCH(QRect, rect);
    QFETCH(int, quality);

    const QImage image = picture(100, 60);
    const ChopSaveName name = splitSaveName(path("pic.jpg"));
    // The cell is encoded straight from the large picture; the bytes must still match those of a
    // separate copy sent through a BMP, which knows nothing of the surrounding pixels.
    const formats::BytesResult direct = imagetools::encodeSegment(image, rect, name, quality);
    QVERIFY(direct);
    QCOMPARE(direct.bytes, jpegThroughBmp(image.copy(rect), quality));
    // A picture of another pixel format gives the same bytes.
    const QImage rgb888 = image.convertToFormat(QImage::Format_RGB888);
    // RGB888 keeps the same 8 bits per channel, so the conversion loses nothing and any difference
    // would come from how the rows are read.
    QCOMPARE(imagetools::encodeSegment(rgb888, rect, name, quality).bytes, direct.bytes);
}

void TestChopSegments::userFilesBesideAreLeftAlone()
{
    // Three files are there beforehand: one under an unrelated name that must survive, and two
    // whose names the save needs and replaces.
    QVERIFY(writeFile(path("ZTemp.bmp"), "the user's own file"));
    QVERIFY(writeFile(path("pic.htm"), "an old table"));
    QVERIFY(writeFile(path("picR1C2.jpg"), "an old segment"));

    const QImage image = picture(40, 30);
    const ChopCuts cuts = cutsOf(40, 30, {25}, {});
    // The save itself does not ask about existing files; a caller that wants the warning has to
    // check segmentNamesTaken() first. No options are given, so the expected JPEG below uses the
    // default quality.
    QVERIFY(saveChopImages(image, cuts, splitSaveName(path("pic.jpg"))));

    QCOMPARE(readFile(path("ZTemp.bmp")), QByteArray("the user's own file"));
    QCOMPARE(entriesIn(folder_->path()),
             (QStringList{"ZTemp.bmp", "pic.htm", "picR1C1.jpg", "picR1C2.jpg"}));
    // The cut at 25 leaves 40 - 25 = 15 columns for the second cell.
    QCOMPARE(readFile(path("picR1C2.jpg")),
             jpegThroughBmp(image.copy(25, 0, 15, 30), imagetools::ChopSaveOptions{}.jpegQuality));
    QVERIFY(readFile(path("pic.htm")).startsWith("<TABLE"));
}

// 24 cuts each way, written by several threads: every cell in its place.
void TestChopSegments::largestGridInOrder()
{
    // Edges run from 7 to 168, which is 24 cuts. The last column is 180 - 168 = 12 wide and the
    // last row 190 - 168 = 22 high, so the closing cells differ from the 7 x 7 ones.
    QList<int> edges;
    for (int p = 7; p <= 7 * 24; p += 7)
        edges << p;
    const QImage image = picture(180, 190);
    const ChopCuts cuts = cutsOf(180, 190, edges, edges);
    QCOMPARE(cuts.imageCount(), 625);

    const ChopSaveName name = splitSaveName(path("grid.bmp"));
    // With four threads the cells may finish in any order; the table must list them by row and
    // column all the same.
    const auto result = saveChopImages(image, cuts, name, {70, 4, {}});
    QVERIFY(result);
    QCOMPARE(result.written, 625);

    const QList<QByteArray> lines = readFile(name.htmlPath()).split('\n');
    // One opening line, 25 rows of 27 lines (TR, 25 cells, closing TR), the closing line and the
    // empty rest: 678 in all.
    QCOMPARE(lines.size(), 1 + 25 * 27 + 1 + 1); // the last line break leaves an empty rest
    int line = 1;
    for (int r = 1; r <= 25; ++r) {
        QCOMPARE(lines[line++], QByteArray("<TR>\r"));
        for (int c = 1; c <= 25; ++c) {
            // File names count rows and columns from 1, the cut lists count segments from 0.
            const QRect rect(cuts.columns.segmentStart(c - 1), cuts.rows.segmentStart(r - 1),
                             cuts.columns.segmentLength(c - 1), cuts.rows.segmentLength(r - 1));
            QVERIFY(lines[line++].contains(QStringLiteral("\"%1\" WIDTH=%2 HEIGHT=%3 ")
                                               .arg(name.segmentPath(r, c))
                                               .arg(rect.width())
                                               .arg(rect.height())
                                               .toUtf8()));
            // BMP is lossless, so the pixels can be compared directly; a cell saved under another
            // cell's name would differ.
            const formats::ImageResult back = formats::readBmpFile(name.segmentPath(r, c));
            QVERIFY(back);
            QCOMPARE(back.image, image.copy(rect));
        }
        QCOMPARE(lines[line++], QByteArray("</TR>\r"));
    }
    QCOMPARE(lines[line], QByteArray("</TABLE>\r"));
}

void TestChopSegments::failingSegment_data()
{
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("four threads") << 4;
}

// A folder in the way of the second segment: the caller learns which file
// failed and how many were written, and the old table stays.
void TestChopSegments::failingSegment()
{
    QFETCH(int, threads);

    // A folder cannot be replaced by a file of the same name, so writing this cell fails while its
    // neighbours can succeed.
    QVERIFY(QDir(folder_->path()).mkdir("picR1C2.bmp"));
    QVERIFY(writeFile(path("pic.htm"), "an old table"));
    // Four columns by two rows make 8 cells, and the blocked one is the second in order.
    const ChopCuts cuts = cutsOf(40, 30, {10, 20, 30}, {15});
    const auto result =
        saveChopImages(picture(40, 30), cuts, splitSaveName(path("pic.bmp")), {70, threads, {}});

    QVERIFY(!result);
    QCOMPARE(result.total, 8);
    QCOMPARE(result.failedPath, path("picR1C2.bmp"));
    QVERIFY(!result.htmlWritten);
    // The old table survives a failed save, so the new one may take its place only after the cells
    // have been written.
    QCOMPARE(readFile(path("pic.htm")), QByteArray("an old table"));

    // The pattern drops pic.htm but still matches the blocking folder, which is taken out by name.
    // What remains are the cells really written.
    QStringList segments = entriesIn(folder_->path()).filter(QRegularExpression("R\\dC\\d.bmp$"));
    segments.removeOne("picR1C2.bmp");
    // With four threads other cells may already be under way when the second fails, so the count
    // is compared with the folder instead of a fixed number.
    QCOMPARE(result.written, segments.size());
    QVERIFY(segments.contains("picR1C1.bmp"));
    if (threads == 1)
        QCOMPARE(segments, QStringList{"picR1C1.bmp"}); // nothing begun after the failure
    for (const QString &file : segments) // no half-written file under a segment's name
        QVERIFY(formats::readBmpFile(path(file)));

    QVERIFY(result.message);
    QCOMPARE(result.message->caption, QStringLiteral("Images not correctly created"));
    QVERIFY(result.message->text.contains(path("picR1C2.bmp")));
    // The message ends with the same count: with one thread, "1 of 8 image files were written."
    QVERIFY(result.message->text.endsWith(
        QStringLiteral("\n%1 of 8 image files were written.").arg(result.written)));
}

// The message names the table's file, and the system's cause below it.
void TestChopSegments::tableFileCannotBeCreated_data()
{
    QTest::addColumn<QString>("folder"); // where the pictures go
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder in the table's place") << ""
                                                   << "Filename refers to a directory";
    // The folder part names a plain file, so nothing can be created below it.
    QTest::newRow("a file in the folder's place") << "plain/"
                                                  << "Not a directory";
    QTest::newRow("a read-only folder") << "locked/"
                                        << "Permission denied";
}

void TestChopSegments::tableFileCannotBeCreated()
{
    QFETCH(QString, folder);
    QFETCH(QString, cause);
    // The three obstacles are set up for every row; the folder part of the row decides which one
    // is met. This one blocks only the row with an empty folder part.
    QVERIFY(QDir(folder_->path()).mkdir("pic.htm"));
    QVERIFY(writeFile(path("plain"), "a file"));
    QVERIFY(QDir(folder_->path()).mkdir("locked"));
    // Read and execute without write: the folder can still be listed, as the check at the end
    // does, but no file can be created in it.
    QVERIFY(QFile::setPermissions(path("locked"), QFile::ReadOwner | QFile::ExeOwner));
    // Root is not bound by the permission bits, so the expected failure would not occur.
    if (folder == QLatin1String("locked/") && QFileInfo(path("locked")).isWritable())
        QSKIP("this user may write in a read-only folder, as root does");

    const QString table = path(folder + "pic.htm");
    const auto result = saveChopImages(picture(20, 20), cutsOf(20, 20, {10}, {}),
                                       splitSaveName(path(folder + "pic.jpg")));
    QVERIFY(!result);
    // In the first row the cells could have been written, yet none is: the table's file is tried
    // before any cell, so a save that cannot finish leaves no pictures behind.
    QCOMPARE(result.written, 0);
    QCOMPARE(result.failedPath, table);
    // The reported path comes first and the system's cause follows on a line of its own.
    QCOMPARE(result.message->text, "Cannot create temporary file " + table + '\n' + cause);
    QCOMPARE(result.message->caption, QStringLiteral("No images selected"));
    // Nothing written anywhere.
    QCOMPARE(entriesIn(folder_->path()), (QStringList{"locked", "pic.htm", "plain"}));
    QCOMPARE(entriesIn(path("locked")), QStringList{});
    QCOMPARE(entriesIn(path("pic.htm")), QStringList{});
}

// A disk that fills up: files may grow only to the given size.
void TestChopSegments::filesCutShort_data()
{
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("failed");
    QTest::addColumn<QString>("message");

    // A 5 x 5 segment takes 134 bytes, the table of 25 more than 1000.
    QTest::newRow("the table") << 1000 << 25 << "pic.htm"
                               << "Error writing HTML file %1\nFile too large";
    // The 134 bytes are 54 of headers and 5 rows of 16, each 15 bytes of pixels and one of
    // padding. A limit of 100 stops the first cell; with 1000 all 25 fit and only the table,
    // written after them, fails.
    QTest::newRow("the first segment") << 100 << 0 << "picR1C1.bmp"
                                       << "Cannot write %1: File too large\n";
}

void TestChopSegments::filesCutShort()
{
    QFETCH(int, limit);
    QFETCH(int, written);
    QFETCH(QString, failed);
    QFETCH(QString, message);

    // Four cuts each way on 25 x 25 pixels give 25 cells of 5 x 5.
    const QList<int> edges{5, 10, 15, 20};
    const ChopCuts cuts = cutsOf(25, 25, edges, edges);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = static_cast<rlim_t>(limit);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write fails with "File too large" instead and the save can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result =
        saveChopImages(picture(25, 25), cuts, splitSaveName(path("pic.bmp")), {70, 1, {}});
    // The limit applies to the whole process, test output included. It is lifted before the checks
    // because a failing check returns from the function at once.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!result);
    QCOMPARE(result.written, written);
    QVERIFY(!result.htmlWritten);
    QCOMPARE(result.failedPath, path(failed));
    // Only the beginning is compared, since a count of the written files can follow the cause.
    QVERIFY2(result.message->text.startsWith(message.arg(path(failed))),
             qPrintable(result.message->text));
    QCOMPARE(result.message->caption, QStringLiteral("Images not correctly created"));
    // Nothing cut short under a file's own name.
    QCOMPARE(entriesIn(folder_->path()).size(), written);
}

void TestChopSegments::refusals()
{
    const QImage image = picture(20, 20);
    // The save refuses the extension itself and does not rely on the caller having asked
    // saveExtensionAccepted().
    const auto jpeg = saveChopImages(image, ChopCuts(20, 20), splitSaveName(path("pic.jpeg")));
    QVERIFY(!jpeg);
    QCOMPARE(jpeg.message->text, QStringLiteral("Can only produce .bmp or .jpg files"));

    // Cuts of another picture would read outside this one.
    const auto misfit = saveChopImages(image, ChopCuts(21, 20), splitSaveName(path("pic.bmp")));
    // The cuts claim 21 columns where the picture has 20, a misfit of a single pixel.
    QVERIFY(!misfit);
    QCOMPARE(misfit.written, 0);
    // Covers both refusals: neither leaves a file behind.
    QVERIFY(entriesIn(folder_->path()).isEmpty());
}

void TestChopSegments::progressOnTheCallingThread()
{
    // Filled by the callback without a lock, which is sound only because the calls arrive on the
    // thread that runs this test.
    QList<int> done;
    bool elsewhere = false;
    ChopSaveOptions options;
    options.threads = 3;
    // Findings are collected in a flag, because a failing QVERIFY in here would return only from
    // the lambda. thread() is the thread the test object belongs to; 12 is the grid of 4 columns
    // by 3 rows.
    options.progress = [&](int count, int total) {
        done << count;
        elsewhere = elsewhere || total != 12 || QThread::currentThread() != thread();
    };
    const auto result = saveChopImages(picture(40, 30), cutsOf(40, 30, {10, 20, 30}, {10, 20}),
                                       splitSaveName(path("pic.bmp")), options);
    QVERIFY(result);
    QVERIFY(!elsewhere);
    QVERIFY(!done.isEmpty());
    // Counts may be skipped or repeated but must not go backwards, and the last one must reach the
    // total.
    QVERIFY(std::is_sorted(done.begin(), done.end()));
    QCOMPARE(done.last(), 12);
}

// Starts a QCoreApplication without a GUI, which is enough for QImage, so no display is needed.
QTEST_GUILESS_MAIN(TestChopSegments)
#include "tst_chopsegments.moc"
