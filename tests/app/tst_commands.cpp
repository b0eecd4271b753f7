// The commands through the real program, started with no display and no
// platform named: convert writes what the converter window writes (and what
// cjpeg and djpeg make of the same pixels), size and icons list what a
// hand-made table and wrestool expect, and every failure has its status, a
// message naming its file and no file written.
#include "imagetools/convertfiles.h"
#include "support/commandrun.h"
#include "support/iconfixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <unistd.h>

namespace {

using Run = testing::CommandRun;
using testing::fileBytes;
using testing::installed;
using testing::runPeer;
using testing::runTolvaro;
using testing::writeFile;

// The BMP and GIF builders write their fields through this and put32, since both formats store the
// low byte first; PNG fields go through putBig32.
void put16(QByteArray &bytes, quint32 value)
{
    testing::append16(bytes, value);
}

void put32(QByteArray &bytes, quint32 value)
{
    testing::append32(bytes, value);
}

// The colour of pixel x, y (from the top) of the test pictures: a smooth
// pattern with edges, so that a JPEG has real work to do.
QRgb patternAt(int x, int y)
{
    // The masks wrap each channel and so make the edges: along the top row red climbs to 222 at x
    // = 6, then 259 wraps to 3 at x = 7.
    return qRgb((x * 37 + y * 5) & 0xFF, (y * 29) & 0xFF, ((x ^ y) * 11) & 0xFF);
}

// A bottom-up 24-bit BMP built byte by byte, rows padded to four bytes.
QByteArray bmp24(int width, int height)
{
    // Rounds a row up to a multiple of four: 37 pixels take 111 bytes, and (111 + 3) & ~3 gives
    // 112, one byte of padding.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray bytes("BM");
    // The pixels start after a 14-byte file header and a 40-byte info header, hence 54; a 37 by 21
    // picture makes 54 + 112 * 21 = 2406 bytes.
    put32(bytes, static_cast<quint32>(54 + stride * height));
    put32(bytes, 0);
    put32(bytes, 54);
    put32(bytes, 40);
    put32(bytes, static_cast<quint32>(width));
    put32(bytes, static_cast<quint32>(height));
    put16(bytes, 1);
    put16(bytes, 24);
    // The rest of the info header may be zero: no compression, and for uncompressed pixels the
    // image's byte count may be left out.
    for (int i = 0; i < 6; ++i)
        put32(bytes, 0);
    // A positive height in the header means that the bottom row is stored first, so y runs
    // downwards while patternAt counts from the top.
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = patternAt(x, y);
            // A BMP pixel is stored blue, green, red; another order would swap the channels in
            // every comparison.
            row += static_cast<char>(qBlue(c));
            row += static_cast<char>(qGreen(c));
            row += static_cast<char>(qRed(c));
        }
        // Fills the row up to the stride with zeros, so the padding has a fixed value.
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

// A bottom-up 8-bit BMP of a 256-colour palette, one index a pixel.
QByteArray bmp8(int width, int height)
{
    const int stride = (width + 3) & ~3;
    // The palette of 256 four-byte entries lies between the headers and the pixels, which
    // therefore begin at 1078.
    const int offset = 54 + 256 * 4;
    QByteArray bytes("BM");
    put32(bytes, static_cast<quint32>(offset + stride * height));
    put32(bytes, 0);
    put32(bytes, static_cast<quint32>(offset));
    put32(bytes, 40);
    put32(bytes, static_cast<quint32>(width));
    put32(bytes, static_cast<quint32>(height));
    put16(bytes, 1);
    put16(bytes, 8);
    put32(bytes, 0);
    // Unlike bmp24, this header states the image's byte count, so the tests read both forms.
    put32(bytes, static_cast<quint32>(stride * height));
    put32(bytes, 0);
    put32(bytes, 0);
    // The number of palette entries has to agree with the loop below and with the offset above.
    put32(bytes, 256);
    put32(bytes, 0);
    // Each entry is blue, green, red and a zero byte: entry 10 is 10, 245, 70, 0. Unequal channels
    // show up a reader that swaps them or takes the picture as grey.
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
        bytes += static_cast<char>(255 - i);
        bytes += static_cast<char>((i * 7) & 0xFF);
        bytes += '\0';
    }
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        // The index wraps within the palette: at y = 0, x = 20 gives 260, stored as 4.
        for (int x = 0; x < width; ++x)
            row += static_cast<char>((x * 13 + y * 3) & 0xFF);
        row.resize(stride, '\0');
        bytes += row;
    }
    return bytes;
}

// A GIF's header, logical screen and first image descriptor, with a comment
// extension in between: the image's size is not the screen's.
QByteArray gifHeader(int width, int height)
{
    QByteArray bytes("GIF89a");
    // The screen is 500 by 400 whatever image is asked for, so a reader that stops at these two
    // fields gives a wrong answer.
    put16(bytes, 500);
    put16(bytes, 400);
    // The zero flags say that no global colour table follows, so the next block begins right after
    // these three bytes.
    bytes += QByteArray("\x00\x00\x00", 3);
    // The literal is split because a hex escape swallows every hex digit after it: "\x03abc" would
    // be a single escape. The length is given because the closing zero would otherwise be lost.
    bytes += QByteArray("\x21\xFE\x03"
                        "abc\x00",
                        7);
    // A comma opens the image descriptor; the image's left and top come before its width and
    // height.
    bytes += ',';
    put16(bytes, 0);
    put16(bytes, 0);
    put16(bytes, static_cast<quint32>(width));
    put16(bytes, static_cast<quint32>(height));
    // No local colour table, then a minimal block of image data with its terminator, and the
    // semicolon that ends a GIF.
    bytes += QByteArray("\x00\x02\x02\x44\x01\x00;", 7);
    return bytes;
}

void putBig32(QByteArray &bytes, quint32 value)
{
    // PNG stores the high byte first: 70000 is 0x00011170 and goes out as 00 01 11 70.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xFF);
}

// A PNG signature and IHDR chunk (its CRC not checked by a size reader).
QByteArray pngHeader(quint32 width, quint32 height)
{
    QByteArray bytes("\x89PNG\r\n\x1A\n", 8);
    // The length counts the chunk's data alone: two four-byte sides and the five bytes after them,
    // without the name or the CRC.
    putBig32(bytes, 13);
    bytes += "IHDR";
    putBig32(bytes, width);
    putBig32(bytes, height);
    bytes += QByteArray("\x08\x02\x00\x00\x00", 5);
    putBig32(bytes, 0);
    return bytes;
}

// The BMP's header field of the image's byte count, which djpeg leaves 0.
constexpr int BmpImageSizeField = 34;

quint32 little32(const QByteArray &bytes, int offset)
{
    // Goes from the highest byte down, shifting as it goes: 30 09 00 00 in hex becomes 0x930, or
    // 2352. The cast to quint8 matters because a signed char of 0x80 or more would spread its sign
    // over the upper bits. All four bytes must lie inside the array.
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(offset + i));
    return value;
}

} // namespace

// Drives the built program through its convert, size and icons commands, each run in a temporary
// folder of its own with file names relative to it. The tests check exit status and both output
// streams, then the files or lines produced. Conversions are also compared with the same library
// functions called in this process, and results with those of outside tools where these are
// installed. A missing tool skips the rest of a row, so the checks placed before the skip still
// count.
class TestCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bmpToJpeg_data();
    void bmpToJpeg();
    void jpegToBmp_data();
    void jpegToBmp();
    void sizes_data();
    void sizes();
    void iconCounts_data();
    void iconCounts();
    void failures_data();
    void failures();
    void sizeListsTheOthersPastAFailure();
    void listingThatCannotBeWrittenFails();
    void helpNamesEveryCommand_data();
    void helpNamesEveryCommand();
};

void TestCommands::bmpToJpeg_data()
{
    QTest::addColumn<QByteArray>("bmp");
    QTest::addColumn<QStringList>("options");
    // The options are what the program is told and the quality is what its result is compared at,
    // so the two must agree in each row; with no options the program has to use 70 by itself.
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("output");

    const QByteArray plain = bmp24(37, 21);
    QTest::newRow("24-bit at the default") << plain << QStringList{} << 70 << "out.jpg";
    QTest::newRow("24-bit at 1") << plain << QStringList{"--quality", "1"} << 1 << "out.jpg";
    QTest::newRow("24-bit at 5") << plain << QStringList{"--quality", "5"} << 5 << "out.jpg";
    QTest::newRow("24-bit at 100, option first")
        << plain << QStringList{"--quality=100"} << 100 << "out.jpeg";
    // Rows of 64 pixels fill 192 bytes and need no padding, unlike the 37-pixel rows above.
    QTest::newRow("24-bit, upper-case extension")
        << bmp24(64, 48) << QStringList{"--quality", "90"} << 90 << "OUT.JPG";
    // The palette has to be resolved to colours first, and 45 one-byte pixels are padded to 48.
    QTest::newRow("8-bit palette")
        << bmp8(45, 17) << QStringList{"--quality", "75"} << 75 << "out.jpg";
}

void TestCommands::bmpToJpeg()
{
    QFETCH(QByteArray, bmp);
    QFETCH(QStringList, options);
    QFETCH(int, quality);
    QFETCH(QString, output);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("in.bmp"), bmp));

    // Options may come before the files or after them.
    const QStringList arguments =
        output == QLatin1String("out.jpeg")
            ? QStringList{"convert"} + options + QStringList{"in.bmp", output}
            : QStringList{"convert", "in.bmp", output} + options;
    // The out.jpeg row is the one that puts its option ahead of the files.
    const Run run = runTolvaro(folder.path(), arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    const QByteArray written = fileBytes(folder.filePath(output));
    // The JPEG start marker; it also keeps two empty results from passing as equal below.
    QVERIFY(written.startsWith("\xFF\xD8"));

    // What the converter window writes at the quality its dialog gives.
    const imagetools::BmpForJpeg read = imagetools::readBmpForJpeg(folder.filePath("in.bmp"));
    QVERIFY(read);
    // Goes to a second name, so the file the program wrote stays as it was for the comparison.
    QVERIFY(imagetools::writeBmpAsJpeg(read, folder.filePath("window.jpg"), quality));
    QCOMPARE(written, fileBytes(folder.filePath("window.jpg")));

    // libjpeg's own encoder, baseline tables, from the same file.
    if (!installed("cjpeg"))
        QSKIP("cjpeg is not installed (libjpeg-turbo-progs)");
    // At low quality the quantiser steps outgrow a byte: at 1 the tables are scaled by 5000
    // percent, and an entry of 16 becomes 800. With -baseline cjpeg caps them at 255; without it
    // the low-quality rows could not match baseline output.
    const std::optional<QByteArray> cjpeg = runPeer(
        folder.path(), "cjpeg", {"-quality", QString::number(quality), "-baseline", "in.bmp"});
    QVERIFY(cjpeg);
    QCOMPARE(written, *cjpeg);
}

void TestCommands::jpegToBmp_data()
{
    QTest::addColumn<QByteArray>("bmp");
    QTest::addColumn<QStringList>("cjpegOptions");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("colour") << bmp24(37, 21) << QStringList{"-quality", "80"} << 37 << 21;
    // A grey JPEG has one channel, yet the test expects three bytes a pixel from it as from the
    // others.
    QTest::newRow("grey") << bmp24(20, 9) << QStringList{"-grayscale"} << 20 << 9;
    QTest::newRow("progressive") << bmp24(33, 40) << QStringList{"-progressive"} << 33 << 40;
    // Colour is kept at full resolution here, and three rows are fewer than the eight of a JPEG
    // block.
    QTest::newRow("4:4:4") << bmp24(16, 3) << QStringList{"-sample", "1x1"} << 16 << 3;
}

void TestCommands::jpegToBmp()
{
    QFETCH(QByteArray, bmp);
    QFETCH(QStringList, cjpegOptions);
    QFETCH(int, width);
    QFETCH(int, height);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("source.bmp"), bmp));
    if (!installed("cjpeg") || !installed("djpeg"))
        QSKIP("cjpeg and djpeg are not installed (libjpeg-turbo-progs)");
    // The input itself comes from cjpeg, so without the tools this test has nothing to convert and
    // skips before its first run of the program.
    const std::optional<QByteArray> jpeg =
        runPeer(folder.path(), "cjpeg", cjpegOptions + QStringList{"source.bmp"});
    QVERIFY(jpeg);
    QVERIFY(writeFile(folder.filePath("in.jpg"), *jpeg));

    const Run run = runTolvaro(folder.path(), {"convert", "in.jpg", "out.bmp"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());
    const QByteArray written = fileBytes(folder.filePath("out.bmp"));

    QVERIFY(imagetools::jpegToBmp(folder.filePath("in.jpg"), folder.filePath("window.bmp")));
    QCOMPARE(written, fileBytes(folder.filePath("window.bmp")));

    // djpeg decodes to the same header and pixels; it leaves the image's
    // byte count 0, where a 24-bit file's rows hold width * 3 rounded up.
    const int stride = (width * 3 + 3) & ~3;
    // For the 37 by 21 row this is 54 + 112 * 21 = 2406; the grey row, 20 wide, has a stride of 60
    // and makes 594.
    QCOMPARE(written.size(), 54 + stride * height);
    QCOMPARE(little32(written, BmpImageSizeField), static_cast<quint32>(stride * height));
    // The -rgb option makes djpeg write 24-bit pixels for the grey picture too, where it would
    // otherwise choose a palette.
    const std::optional<QByteArray> djpeg =
        runPeer(folder.path(), "djpeg", {"-rgb", "-bmp", "in.jpg"});
    QVERIFY(djpeg);
    QByteArray expected = *djpeg;
    QCOMPARE(expected.size(), written.size());
    QCOMPARE(little32(expected, BmpImageSizeField), 0u);
    // Takes over the one field known to differ, four bytes for four so that nothing shifts, and
    // every other byte can then be compared. The field's own value was checked above, so copying
    // it hides no error.
    expected.replace(BmpImageSizeField, 4, written.mid(BmpImageSizeField, 4));
    QCOMPARE(written, expected);
}

void TestCommands::sizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The expected output without its closing newline: the name as given, the width and the
    // height, with tabs between.
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("identifyReads"); // a whole image, not a header alone

    QTest::newRow("BMP") << "a.bmp" << bmp24(37, 21) << "a.bmp\t37\t21" << true;
    QTest::newRow("8-bit BMP, upper case") << "B.BMP" << bmp8(5, 300) << "B.BMP\t5\t300" << true;
    QTest::newRow("GIF image, not its screen")
        << "c.gif" << gifHeader(12, 7) << "c.gif\t12\t7" << false;
    // Content that does not match the extension is no failure: the size is 0 by 0 and the status
    // stays 0. A file that is missing does fail, as the failures table shows.
    QTest::newRow("not a GIF") << "d.gif" << QByteArray("GIF87") << "d.gif\t0\t0" << false;
    // Both sides pass 16 bits, and the height passes the signed 32-bit limit too: printed as
    // signed it would be -1294967296.
    QTest::newRow("PNG of 32-bit sides")
        << "e.png" << pngHeader(70000, 3000000000u) << "e.png\t70000\t3000000000" << false;
    QTest::newRow("not a PNG") << "f.png" << QByteArray("plain text") << "f.png\t0\t0" << false;
    // Were the name put into a pattern before the numbers, QString::arg would take its %1 for a
    // place to fill.
    QTest::newRow("a name with a percent")
        << "100%1 w.bmp" << bmp24(3, 2) << "100%1 w.bmp\t3\t2" << false;
}

void TestCommands::sizes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    QFETCH(bool, identifyReads);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(name), bytes));
    const Run run = runTolvaro(folder.path(), {"size", name});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(QString::fromUtf8(run.out), line + u'\n');

    // ImageMagick reads the same size from a file it decodes.
    if (!identifyReads)
        return;
    if (!installed("identify"))
        QSKIP("identify is not installed (imagemagick)");
    // The format leaves out the name, so the program's line has to lose its own before the two are
    // compared.
    const std::optional<QByteArray> identify =
        runPeer(folder.path(), "identify", {"-format", "%w\t%h\n", name});
    QVERIFY(identify);
    // Skips the name and its tab: "a.bmp\t37\t21" from index 6 on is "37\t21".
    QCOMPARE(QString::fromUtf8(*identify), line.mid(name.size() + 1) + u'\n');
}

// A JPEG's size, beside files of the other kinds in one call, in order.
void TestCommands::sizeListsTheOthersPastAFailure()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("source.bmp"), bmp24(41, 13)));
    // The quality is handed over as a function to call, here one that answers 70.
    QVERIFY(imagetools::bmpToJpeg(folder.filePath("source.bmp"), folder.filePath("j.jpeg"),
                                  [] { return 70; }));
    QVERIFY(writeFile(folder.filePath("g.gif"), gifHeader(1, 2)));
    // Twenty bytes end before the frame header, where a JPEG keeps its size, so the file opens but
    // cannot be measured.
    QVERIFY(writeFile(folder.filePath("cut.jpg"), fileBytes(folder.filePath("j.jpeg")).left(20)));
    QVERIFY(writeFile(folder.filePath("t.txt"), "text"));
    // Good and bad files alternate, so giving up at the first failure would lose g.gif and
    // source.bmp.
    const Run run = runTolvaro(folder.path(), {"size", "j.jpeg", "missing.png", "g.gif", "cut.jpg",
                                               "t.txt", "source.bmp"});
    // One failure is enough for status 1, though three files were listed.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray("j.jpeg\t41\t13\ng.gif\t1\t2\nsource.bmp\t41\t13\n"));
    const QList<QByteArray> messages = run.err.trimmed().split('\n');
    // One line for each failed file, in the order given; the count also guards the indexing below.
    QCOMPARE(messages.size(), 3);
    QVERIFY2(messages[0].startsWith("tolvaro: ") && messages[0].contains("missing.png"), run.err);
    QVERIFY2(messages[1].contains("cut.jpg"), run.err);
    QVERIFY2(messages[2].contains("t.txt"), run.err);
}

// A full disk under the listing: the lines are lost, and the status says so.
void TestCommands::listingThatCannotBeWrittenFails()
{
    // Every write to this device fails as on a full disk, and not every system has it.
    if (!QFileInfo::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath("a.gif"), gifHeader(3, 4)));
    // The process is set up by hand because its standard output must go to the device and not be
    // captured.
    QProcess process;
    process.setProcessEnvironment(testing::withoutDisplay());
    process.setWorkingDirectory(folder.path());
    process.setStandardOutputFile(QStringLiteral("/dev/full"));
    process.start(QStringLiteral(TOLVARO_BINARY), {"size", "a.gif"});
    QVERIFY(process.waitForFinished(120000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // A short line may wait in a buffer, so the error can surface as late as the final flush; the
    // status has to reflect it even then.
    QCOMPARE(process.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(err.startsWith(QLatin1String("tolvaro: cannot write to standard output")),
             qPrintable(err));
}

void TestCommands::iconCounts_data()
{
    using testing::IconGroup;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("wrestoolReads");

    const IconGroup one{{32, 4}};
    // Three images in one group, to tell a count of icons from a count of images.
    const IconGroup mixed{{16, 8}, {32, 24}, {48, 32, 0xFF00FF00, true}};
    // Groups are counted: the three hold 1 + 3 + 1 = 5 images, and the answer is 3.
    QTest::newRow("program of three icons")
        << "three.exe" << testing::peFile({one, mixed, one}) << 3 << true;
    QTest::newRow("64-bit program, named groups")
        << "named.dll" << testing::peFile({mixed, one}, {true, 0x200, 2, 7}) << 2 << true;
    // A program without icons is a valid answer of 0, not an error.
    QTest::newRow("program with no icons") << "none.exe" << testing::peFile({}) << 0 << true;
    QTest::newRow("16-bit library")
        << "old.dll" << testing::neFile({one, one, mixed, one}) << 4 << true;
    // An icon file is one icon, however many images it holds.
    QTest::newRow("icon file") << "a.ico" << testing::icoFile(mixed) << 1 << false;
    // The text begins with the two letters that open a Windows program, so the reader must look
    // further and then answer 0 without a message.
    QTest::newRow("not a program") << "notes.txt" << QByteArray("MZ no more") << 0 << false;
    QTest::newRow("empty file") << "empty.exe" << QByteArray() << 0 << false;
}

void TestCommands::iconCounts()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(bool, wrestoolReads);
    QTemporaryDir folder;
    QVERIFY(writeFile(folder.filePath(name), bytes));
    const Run run = runTolvaro(folder.path(), {"icons", name});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    // The count comes before the name here, the reverse of the size command's order.
    QCOMPARE(QString::fromUtf8(run.out), QString::number(count) + u'\t' + name + u'\n');

    if (!wrestoolReads)
        return;
    if (!installed("wrestool"))
        QSKIP("wrestool is not installed (icoutils)");
    // Resource type 14 is the icon group, so wrestool lists one line for each icon and none for
    // its single images.
    const std::optional<QByteArray> wrestool =
        runPeer(folder.path(), "wrestool", {"-l", "--type=14", name});
    QVERIFY(wrestool);
    const QByteArray listed = wrestool->trimmed();
    // After trimming, lines are newlines plus one: three lines hold two. An empty listing needs
    // its own case, or it would count as 1.
    QCOMPARE(listed.isEmpty() ? 0 : listed.count('\n') + 1, count);
}

void TestCommands::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    // Status 1 stands for a file that could not be read or written, 2 for a call that was wrong in
    // itself.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("named");  // in the message
    QTest::addColumn<QString>("output"); // a file left as it was, or never made

    // Expected where the message has no argument to name and must at least point to the help.
    const QString usage = "--help";
    QTest::newRow("missing input")
        << QStringList{"convert", "missing.bmp", "out.jpg"} << 1 << "missing.bmp"
        << "out.jpg";
    QTest::newRow("missing JPEG") << QStringList{"convert", "missing.jpg", "old.bmp"} << 1
                                  << "missing.jpg"
                                  << "old.bmp";
    // Half a JPEG still has a good beginning, so the failure may come after decoding has started;
    // the old output must survive even then.
    QTest::newRow("cut-short JPEG")
        << QStringList{"convert", "cut.jpg", "old.bmp"} << 1 << "cut.jpg"
        << "old.bmp";
    // The output's extension picks the direction: a .bmp target means that the input is read as a
    // JPEG, whatever its name.
    QTest::newRow("JPEG that is a BMP")
        << QStringList{"convert", "in.bmp", "old.bmp"} << 1 << "in.bmp"
        << "old.bmp";
    QTest::newRow("BMP that is text")
        << QStringList{"convert", "text.bmp", "old.jpg"} << 1 << "text.bmp"
        << "old.jpg";
    QTest::newRow("input a folder") << QStringList{"convert", "sub", "old.jpg"} << 1 << "sub"
                                    << "old.jpg";
    QTest::newRow("no such folder")
        << QStringList{"convert", "in.bmp", "none/out.jpg"} << 1 << "none/out.jpg"
        << "none/out.jpg";
    // The parent of the output is itself a file, so that file is the one named as having to stay
    // unchanged.
    QTest::newRow("folder that is a file")
        << QStringList{"convert", "in.bmp", "in.bmp/out.jpg"} << 1 << "in.bmp/out.jpg"
        << "in.bmp";
    // Permissions do not hold root back, who could write into the locked folder, so the row is
    // left out for root.
    if (::geteuid() != 0)
        QTest::newRow("read-only folder")
            << QStringList{"convert", "in.bmp", "locked/out.jpg"} << 1 << "locked/out.jpg"
            << "locked/out.jpg";
    QTest::newRow("refused extension")
        << QStringList{"convert", "in.bmp", "out.png"} << 2 << "out.png"
        << "out.png";
    QTest::newRow("no extension") << QStringList{"convert", "in.bmp", "old"} << 2 << "old"
                                  << "old";
    // With the row for 101 this marks the range from outside; bmpToJpeg covers 1 and 100, the ends
    // that are accepted.
    QTest::newRow("quality 0") << QStringList{"convert", "in.bmp", "old.jpg", "--quality", "0"} << 2
                               << usage << "old.jpg";
    QTest::newRow("quality 101") << QStringList{"convert", "in.bmp", "old.jpg", "--quality=101"}
                                 << 2 << "101"
                                 << "old.jpg";
    QTest::newRow("quality in words")
        << QStringList{"convert", "in.bmp", "old.jpg", "--quality", "high"} << 2 << "high"
        << "old.jpg";
    QTest::newRow("quality with a point")
        << QStringList{"convert", "in.bmp", "old.jpg", "--quality", "7.5"} << 2 << "7.5"
        << "old.jpg";
    // Qt's own number parsing accepts a leading plus sign, so a plain conversion to int would let
    // this through as 9.
    QTest::newRow("quality signed")
        << QStringList{"convert", "in.bmp", "old.jpg", "--quality=+9"} << 2 << "+9"
        << "old.jpg";
    QTest::newRow("quality without a value")
        << QStringList{"convert", "in.bmp", "old.jpg", "--quality"} << 2 << "quality"
        << "old.jpg";
    // The input is the cut-short JPEG, which alone gives status 1; a 2 shows that the options are
    // judged before the file is.
    QTest::newRow("quality for a BMP")
        << QStringList{"convert", "cut.jpg", "old.bmp", "--quality", "50"} << 2 << "quality"
        << "old.bmp";
    QTest::newRow("one file") << QStringList{"convert", "in.bmp"} << 2 << usage << "";
    QTest::newRow("three files") << QStringList{"convert", "in.bmp", "old.jpg", "more.jpg"} << 2
                                 << "more.jpg"
                                 << "old.jpg";
    QTest::newRow("unknown option of convert")
        << QStringList{"convert", "--fast", "in.bmp", "old.jpg"} << 2 << "fast"
        << "old.jpg";
    QTest::newRow("unknown command") << QStringList{"shrink", "in.bmp"} << 2 << "shrink"
                                     << "";
    // The version must not be printed as if the rest were absent: the whole call is refused.
    QTest::newRow("command after an option")
        << QStringList{"--version", "size", "in.bmp"} << 2 << usage << "";
    QTest::newRow("unknown option of size") << QStringList{"size", "-x", "in.bmp"} << 2 << "x"
                                            << "";
    QTest::newRow("size of nothing") << QStringList{"size"} << 2 << usage << "";
    QTest::newRow("missing size") << QStringList{"size", "gone.gif"} << 1 << "gone.gif"
                                  << "";
    QTest::newRow("folder size") << QStringList{"size", "sub"} << 1 << "sub"
                                 << "";
    QTest::newRow("unknown option of icons")
        << QStringList{"icons", "--explode", "in.bmp"} << 2 << "explode"
        << "";
    QTest::newRow("icons of nothing") << QStringList{"icons"} << 2 << usage << "";
    QTest::newRow("missing program") << QStringList{"icons", "gone.exe"} << 1 << "gone.exe"
                                     << "";
    QTest::newRow("icons of a folder") << QStringList{"icons", "sub"} << 1 << "sub"
                                       << "";
}

void TestCommands::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    QFETCH(QString, output);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    // The checking macros return without a value and so cannot stand in this lambda; the size test
    // after it catches a failed step.
    const QByteArray jpeg = [&] {
        writeFile(dir.filePath("source.bmp"), bmp24(16, 16));
        imagetools::bmpToJpeg(dir.filePath("source.bmp"), dir.filePath("whole.jpg"),
                              [] { return 70; });
        return fileBytes(dir.filePath("whole.jpg"));
    }();
    QVERIFY(jpeg.size() > 300);
    QVERIFY(writeFile(dir.filePath("cut.jpg"), jpeg.left(jpeg.size() / 2)));
    QVERIFY(writeFile(dir.filePath("in.bmp"), bmp24(8, 8)));
    QVERIFY(writeFile(dir.filePath("text.bmp"), "not a bitmap"));
    const QByteArray old("the old output");
    // Known contents under every output name that a row may threaten, including the one without an
    // extension.
    for (const char *name : {"old.bmp", "old.jpg", "old"})
        QVERIFY(writeFile(dir.filePath(name), old));
    QVERIFY(dir.mkdir("sub"));
    QVERIFY(testing::makeLockedFolder(dir, QStringLiteral("locked")));
    // Taken once everything is in place, so any later difference is the program's doing.
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    const QByteArray inBefore = fileBytes(dir.filePath("in.bmp"));

    const Run run = runTolvaro(folder.path(), arguments);
    // Unlocked before the first check, since a failed one returns at once and would leave a folder
    // that cannot be cleaned up; the look inside it further down needs this too.
    testing::unlockFolder(dir, QStringLiteral("locked"));
    QCOMPARE(run.out, QByteArray());
    testing::checkRefusal(run, status, named, 2);
    // A check that fails inside a helper returns from the helper alone, so the test has to ask
    // before going on.
    if (QTest::currentTestFailed())
        return;

    // Nothing was made or changed.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The listing above sees the top level only, so a file left inside either folder has to be
    // looked for separately.
    QVERIFY(QDir(dir.filePath("sub")).isEmpty());
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
    QCOMPARE(fileBytes(dir.filePath("in.bmp")), inBefore);
    // Rows with an empty output name the folder itself and rows with a new output have no file, so
    // both drop out here. The in.bmp row is left out because it holds a picture, compared just
    // above.
    if (QFileInfo(dir.filePath(output)).isFile() && output != QLatin1String("in.bmp"))
        QCOMPARE(fileBytes(dir.filePath(output)), old);
}

void TestCommands::helpNamesEveryCommand_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("mentioned");

    // The line break and spaces around each command tie it to the start of an indented line, so
    // the word "size" within a sentence does not count.
    QTest::newRow("program") << QStringList{"--help"} << "Usage: tolvaro [options]\n"
                             << QStringList{"\n  convert ", "\n  size ", "\n  icons ",
                                            "tolvaro COMMAND --help"};
    QTest::newRow("convert") << QStringList{"convert", "--help"}
                             << "Usage: tolvaro convert INPUT OUTPUT [--quality N]\n"
                             << QStringList{"--quality N", ".jpeg", ".bmp", "70"};
    QTest::newRow("size") << QStringList{"size", "-h"} << "Usage: tolvaro size FILE...\n"
                          << QStringList{".gif", ".png", "tab"};
    // No a.exe exists in the folder: help has to win before any file is opened, or the status
    // would be 1.
    QTest::newRow("icons, help among files")
        << QStringList{"icons", "a.exe", "--help"}
        << "Usage: tolvaro icons FILE... [--extract DIR [--format ico|png]]\n"
        << QStringList{".ico", "NE", "0 icons"};
}

void TestCommands::helpNamesEveryCommand()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, start);
    QFETCH(QStringList, mentioned);
    QTemporaryDir folder;
    const Run run = runTolvaro(folder.path(), arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith(start), qPrintable(out));
    for (const QString &text : mentioned)
        QVERIFY2(out.contains(text), qPrintable(text));
}

// Pictures are built as plain bytes, so the test needs no GUI application and can itself run
// without a display.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
