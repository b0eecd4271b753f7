// The icon readers: which image of a group is shown, how many icons each kind
// of file holds, transparency from the mask or alpha, PNG entries, and files
// that are damaged or lie about their sizes.
#include "formats/iconread.h"
#include "formats/neicons.h"
#include "formats/peicons.h"
#include "support/iconfixtures.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace testing;

namespace {

// The five colours are opaque and differ from one another, so a single pixel is enough to tell
// which image of a group was shown.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Maroon = 0xFF800000;
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Teal = 0xFF008080;

// A group whose images each have a colour of their own, so the icon shown
// tells which image was chosen.
const IconGroup Mixed = {{16, 8, Navy}, {32, 4, Maroon}, {32, 8, Red}, {48, 32, Lime}};

// Opens a new source on each call, so nothing kept from an earlier icon can influence the answer.
// The tests of icon lists use it as their reference for that reason.
formats::ImageResult iconOf(const QByteArray &bytes, int index = 0)
{
    formats::MemorySource source(bytes);
    return formats::iconImage(source, index);
}

int countOf(const QByteArray &bytes)
{
    formats::MemorySource source(bytes);
    return formats::iconCount(source);
}

// Every icon at once gives what each index gives alone, failures included.
bool allAsOneByOne(const QByteArray &bytes)
{
    formats::MemorySource source(bytes);
    const std::vector<formats::ImageResult> all = formats::iconImages(source);
    // The number of results is compared before the loop, since a list that is too short would
    // otherwise agree with every index it does have.
    if (static_cast<int>(all.size()) != countOf(bytes))
        return false;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const formats::ImageResult one = iconOf(bytes, static_cast<int>(i));
        // Two refused icons match when their messages are the same and both images are null, so a
        // failure has to be the same failure on both ways.
        if (one.error != all[i].error || one.image != all[i].image)
            return false;
    }
    return true;
}

// The fixture pictures' left quarter is transparent, the rest their colour.
QRgb opaquePixel(const QImage &icon)
{
    // The transparent quarter of a 32-pixel icon ends at x = 8, so x = 24 is well inside the
    // coloured part, even where scaling has blurred the edge.
    return icon.pixel(24, 16);
}

} // namespace

// Qt Test calls each private slot as a test, except those ending in _data, which supply the rows
// for the test of that name. Most tests build their files in memory with the fixtures; those for
// the file-based functions and wrestool write them to a temporary folder.
class TestIconRead : public QObject {
    Q_OBJECT

private slots:
    void chosenImage_data();
    void chosenImage();
    void counts_data();
    void counts();
    void everyIconOfAProgram_data();
    void everyIconOfAProgram();
    void maskTransparency_data();
    void maskTransparency();
    void alphaChannel();
    void pngEntry();
    void platformServiceChoosesByContent();
    void badFiles_data();
    void badFiles();
    void truncatedAndFlipped_data();
    void truncatedAndFlipped();
    void readsOnlyTheNeededRanges();
    void agreesWithWrestool();
    void listReadsOnlyTheDirectories();
    void listInAnyOrder_data();
    void listInAnyOrder();
    void sharedImageDecodedOnce_data();
    void sharedImageDecodedOnce();
    void manyGroupsAgreeWithWrestool();
};

void TestIconRead::chosenImage_data()
{
    QTest::addColumn<IconGroup>("group");
    QTest::addColumn<QRgb>("shown");
    // Mixed has two images of 32 x 32, and the one with 8 bits beats the one with 4. The 48 x 48
    // image has more colours still but loses, because size is compared before depth.
    QTest::newRow("32 x 32 at the highest depth") << Mixed << Red;
    QTest::newRow("order does not matter")
        << IconGroup{{32, 8, Red}, {48, 32, Lime}, {32, 4, Maroon}, {16, 8, Navy}} << Red;
    QTest::newRow("32-bit exact beats 8-bit exact")
        << IconGroup{{32, 8, Red}, {32, 32, Teal}, {16, 32, Lime}} << Teal;
    // The distances from 32 are 16, 8 and 224, so the 24 x 24 image wins although it has the
    // fewest colours.
    QTest::newRow("no 32: nearest size")
        << IconGroup{{16, 32, Navy}, {24, 4, Maroon}, {256, 32, Lime}} << Maroon;
    // 24 and 40 are both 8 away from 32. The larger one wins even with 4 bits against 32, so depth
    // does not break a tie between sizes.
    QTest::newRow("equally near: the larger")
        << IconGroup{{24, 32, Navy}, {40, 4, Maroon}} << Maroon;
    QTest::newRow("one image only") << IconGroup{{48, 1, 0xFFFFFFFF}} << QRgb(0xFFFFFFFF);
}

void TestIconRead::chosenImage()
{
    QFETCH(IconGroup, group);
    QFETCH(QRgb, shown);
    // The same group goes through the icon file, PE and NE readers, which must agree on the image
    // chosen.
    for (const QByteArray &file : {icoFile(group), peFile({group}), neFile({group})}) {
        const formats::ImageResult icon = iconOf(file);
        QVERIFY2(icon, qPrintable(icon.error));
        // Holds also for the groups without a 32 x 32 image, so the chosen one is scaled.
        QCOMPARE(icon.image.size(), QSize(32, 32));
        QCOMPARE(icon.image.format(), QImage::Format_ARGB32);
        QCOMPARE(opaquePixel(icon.image), shown);
    }
}

void TestIconRead::counts_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");
    const IconGroup one = {{32, 4, Navy}};
    QTest::newRow("PE32, three groups") << peFile({Mixed, one, one}) << 3;
    QTest::newRow("PE32+, two groups") << peFile({Mixed, one}, {true}) << 2;
    // The braces choose PE32 or PE32+, the size of the code section and how many groups have a
    // name. Named ones form a separate run in front of the numbered ones in a resource directory,
    // and both runs must be counted.
    QTest::newRow("PE32, named groups before numbered")
        << peFile({one, one, Mixed, one}, {false, 0x200, 2}) << 4;
    QTest::newRow("PE32 without icons") << peFile({}) << 0;
    QTest::newRow("NE, five groups") << neFile({one, Mixed, one, one, one}) << 5;
    QTest::newRow("NE without icons") << neFile({}) << 0;
    // The images of an icon file are versions of one icon, so the count is 1 however many there
    // are.
    QTest::newRow("icon file with four images") << icoFile(Mixed) << 1;
    // Content that is no known format, or no content, counts as 0 icons and is not reported as an
    // error.
    QTest::newRow("text") << QByteArray("just some text, not a program") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestIconRead::counts()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QCOMPARE(countOf(file), count);
}

void TestIconRead::everyIconOfAProgram_data()
{
    QTest::addColumn<QByteArray>("file");
    const QList<IconGroup> groups = {{{32, 4, Navy}}, {{16, 24, Teal}}, Mixed};
    QTest::newRow("PE32") << peFile(groups, {false, 0x200, 1});
    QTest::newRow("PE32+") << peFile(groups, {true});
    QTest::newRow("NE") << neFile(groups);
}

void TestIconRead::everyIconOfAProgram()
{
    QFETCH(QByteArray, file);
    // In the order of the groups above. Mixed stands for Red here, the colour of the image chosen
    // from it.
    const QList<QRgb> colours = {Navy, Teal, Red};
    for (int i = 0; i < colours.size(); ++i) {
        const formats::ImageResult icon = iconOf(file, i);
        QVERIFY2(icon, qPrintable(icon.error));
        QCOMPARE(opaquePixel(icon.image), colours[i]);
    }
    // 3 is the first index past the end. Neither it nor -1 may wrap round or fall back to another
    // icon.
    QVERIFY(!iconOf(file, 3));
    QVERIFY(!iconOf(file, -1));
    QVERIFY(allAsOneByOne(file));
}

void TestIconRead::maskTransparency_data()
{
    // Each depth keeps its colours differently, in a palette or in the pixel itself, but the mask
    // after the colour rows has one bit per pixel in every case.
    QTest::addColumn<int>("bits");
    QTest::addColumn<QRgb>("colour");
    QTest::newRow("1-bit") << 1 << QRgb(0xFFFFFFFF);
    QTest::newRow("4-bit") << 4 << Teal;
    QTest::newRow("8-bit") << 8 << QRgb(0xFF3366CC);
    QTest::newRow("24-bit") << 24 << QRgb(0xFF123456);
    QTest::newRow("32-bit without alpha") << 32 << QRgb(0xFF654321);
}

void TestIconRead::maskTransparency()
{
    QFETCH(int, bits);
    QFETCH(QRgb, colour);
    QByteArray file = icoFile({{32, bits, colour}});
    if (bits == 32) {
        // Clear every alpha byte: the mask alone must then give transparency.
        const qsizetype pixels = 6 + 16 + 40;
        // The pixels start at 6 + 16 + 40 = 62, after the directory, its entry and the bitmap
        // header. Each is stored as blue, green, red, alpha, so alpha is byte 3, and 32-bit rows
        // need no padding between them.
        for (qsizetype i = 0; i < qsizetype{32} * 32; ++i)
            file[pixels + i * 4 + 3] = 0;
    }
    const formats::ImageResult icon = iconOf(file);
    QVERIFY2(icon, qPrintable(icon.error));
    // Samples the rows 0, 5, 10 and so on up to 30, enough to notice a mask whose rows are shifted
    // or padded wrongly.
    for (int y = 0; y < 32; y += 5) {
        // Columns 7 and 8 lie on either side of the edge of the transparent quarter, so a mask
        // read one bit off fails here.
        QCOMPARE(qAlpha(icon.image.pixel(7, y)), 0);
        // The expected colour has alpha 0xFF. In the 32-bit row the stored alpha is 0, so the
        // reader must make the pixel opaque itself.
        QCOMPARE(icon.image.pixel(8, y), colour);
        QCOMPARE(icon.image.pixel(31, y), colour);
    }
}

void TestIconRead::alphaChannel()
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    // The two changed pixels are off the diagonal and off the middle. Bitmap rows are stored from
    // the bottom up, so an image left upside down would show this one at (3, 27).
    picture.setPixel(3, 4, qRgba(10, 200, 30, 100)); // half transparent
    picture.setPixel(5, 6, qRgba(0, 0, 0, 0));
    QByteArray dib = dibBytes(picture, 32);
    // The mask marks nothing: a 32-bit image with alpha is not masked.
    const qsizetype mask = 40 + 32 * 32 * 4;
    // The mask follows the 40-byte header and 4096 bytes of pixels. It has 32 rows of 32 bits, 128
    // bytes in all. With it cleared, transparency can come from the alpha values alone.
    dib.replace(mask, 128, QByteArray(128, '\0'));
    const formats::ImageResult icon = formats::decodeIconImage(formats::ByteReader(dib));
    QVERIFY2(icon, qPrintable(icon.error));
    // The alpha of 100 must arrive unchanged: neither rounded to opaque or transparent, nor
    // altered by scaling, since the image already is 32 x 32.
    QCOMPARE(icon.image.pixel(3, 4), qRgba(10, 200, 30, 100));
    QCOMPARE(qAlpha(icon.image.pixel(5, 6)), 0);
    QCOMPARE(icon.image.pixel(20, 20), qRgba(10, 200, 30, 255));
}

void TestIconRead::pngEntry()
{
    const QRgb colour = 0xFF2040C0;
    // The 256 x 256 PNG of a newer file, alone: decoded and scaled down.
    const formats::ImageResult alone = iconOf(icoFile({{256, 32, colour, true}}));
    QVERIFY2(alone, qPrintable(alone.error));
    QCOMPARE(alone.image.size(), QSize(32, 32));
    QCOMPARE(opaquePixel(alone.image), colour);
    // Column 2 of the small icon stems from columns 16 to 23 of the 256-pixel picture, well within
    // its transparent first 64.
    QCOMPARE(qAlpha(alone.image.pixel(2, 10)), 0);

    // A PNG entry competes by size and depth like a bitmap: at 32 x 32 both, its 32 bits beat the
    // 8 of the red one. It needs no scaling, so column 7 can be checked right at the edge.
    const formats::ImageResult exact = iconOf(peFile({{{32, 32, colour, true}, {32, 8, Red}}}));
    QVERIFY2(exact, qPrintable(exact.error));
    QCOMPARE(opaquePixel(exact.image), colour);
    QCOMPARE(qAlpha(exact.image.pixel(7, 10)), 0);
}

void TestIconRead::platformServiceChoosesByContent()
{
    QTemporaryDir folder;
    // QVERIFY returns from the lambda, not from the test. A file that could not be written is then
    // reported again by the counts below.
    const auto write = [&folder](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    // The extensions contradict the contents on purpose: a program is called .ico and an icon file
    // .exe. Choosing the reader by name would get both wrong.
    write(QStringLiteral("program.ico"), peFile({Mixed, Mixed}, {true}));
    write(QStringLiteral("icons.exe"), icoFile(Mixed));
    write(QStringLiteral("LIBRARY.DLL"), neFile({Mixed, Mixed, Mixed}));
    // Starts like a program but has 19 bytes, too few to reach the offset of the newer header at
    // 0x3C.
    write(QStringLiteral("notes.exe"), QByteArray("MZ but nothing more"));
    QCOMPARE(formats::iconCountOfFile(folder.filePath(QStringLiteral("program.ico"))), 2);
    QCOMPARE(formats::iconCountOfFile(folder.filePath(QStringLiteral("icons.exe"))), 1);
    QCOMPARE(formats::iconCountOfFile(folder.filePath(QStringLiteral("LIBRARY.DLL"))), 3);
    QCOMPARE(formats::iconCountOfFile(folder.filePath(QStringLiteral("notes.exe"))), 0);
    QCOMPARE(formats::iconCountOfFile(folder.filePath(QStringLiteral("missing.exe"))), 0);
    const formats::ImageResult icon =
        formats::iconOfFile(folder.filePath(QStringLiteral("LIBRARY.DLL")), 2);
    QVERIFY2(icon, qPrintable(icon.error));
    QCOMPARE(opaquePixel(icon.image), Red);
    QVERIFY(!formats::iconOfFile(folder.filePath(QStringLiteral("missing.exe")), 0));
}

void TestIconRead::badFiles_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("count");

    const IconGroup one = {{32, 4, Navy}};
    PeLayout pe;
    const QByteArray program = peFile({one, one}, {}, &pe);
    // Each row damages a fresh copy, so no change carries over into the next row. The PeLayout
    // filled in by peFile says where the fields to patch are.
    const auto damaged = [&program](auto change) {
        QByteArray bytes = program;
        change(bytes);
        return bytes;
    };
    // The high bit of the offset marks a subdirectory and the rest is its place from the start of
    // the resources. Place 0 is the root, so following the entry leads back to where the reader
    // began.
    QTest::newRow("PE: group names point back at the root")
        << damaged([&](QByteArray &b) { put32(b, pe.groupTypeEntry + 4, 0x80000000u); }) << 0;
    QTest::newRow("PE: group names point at themselves") << damaged([&](QByteArray &b) {
        // Offsets count from the start of the resources, not of the file. The directory has a
        // 16-byte header and entries of 8 bytes, so the two entries' offset fields are at 16 + 4
        // and 24 + 4. Both now lead to the directory they are in.
        const std::uint32_t self = static_cast<std::uint32_t>(pe.groupNames - pe.resourceStart);
        put32(b, pe.groupNames + 16 + 4, 0x80000000u | self);
        put32(b, pe.groupNames + 24 + 4, 0x80000000u | self);
    }) << 0;
    // Where the data should be described there is another directory. The count stays 2, as it
    // comes from the group names; just the first icon is unreadable.
    QTest::newRow("PE: language level nests one deeper")
        << damaged([&](QByteArray &b) { put32(b, pe.firstGroupLanguage + 4, 0x80000000u); }) << 2;
    // A data entry begins with the address, followed at + 4 by the size, which the next row
    // damages. Either way the group is still counted, since its name is intact.
    QTest::newRow("PE: group data outside the file")
        << damaged([&](QByteArray &b) { put32(b, pe.firstGroupDataEntry, 0x7FFFFF00u); }) << 2;
    QTest::newRow("PE: group data larger than the file")
        << damaged([&](QByteArray &b) { put32(b, pe.firstGroupDataEntry + 4, 0xFFFFFFF0u); }) << 2;
    // The number of entries with an ID is at + 14 in a directory header. 65535 entries of 8 bytes
    // would need more than the file has, so the directory is refused as a whole and no part of it
    // is counted.
    QTest::newRow("PE: 65535 group names claimed")
        << damaged([&](QByteArray &b) { put16(b, pe.groupNames + 14, 0xFFFF); }) << 0;
    QTest::newRow("PE: root directory claims 65535 types")
        << damaged([&](QByteArray &b) { put16(b, pe.resourceStart + 14, 0xFFFF); }) << 0;
    // The signature is at 0x80 and takes 4 bytes. The number of sections is at + 6, the size of
    // the optional header at + 20, and that header's first field at + 24, as the next rows use
    // them.
    QTest::newRow("PE: 65535 sections claimed")
        << damaged([&](QByteArray &b) { put16(b, 0x80 + 6, 0xFFFF); }) << 0;
    QTest::newRow("PE: optional header size beyond the file")
        << damaged([&](QByteArray &b) { put16(b, 0x80 + 20, 0xFFFF); }) << 0;
    // The field tells PE32 (0x10B) from PE32+ (0x20B), on which the positions of later fields
    // depend. With another value they cannot be located.
    QTest::newRow("PE: unknown optional header")
        << damaged([&](QByteArray &b) { put16(b, 0x80 + 24, 0x107); }) << 0;
    QTest::newRow("PE: header offset past the end")
        << damaged([&](QByteArray &b) { put32(b, 0x3C, 0xFFFFFFF0u); }) << 0;
    QTest::newRow("PE: cut after the headers") << program.left(0x200) << 0;
    QTest::newRow("PE: cut inside the resources") << program.left(pe.resourceStart + 40) << 0;

    NeLayout ne;
    const QByteArray library = neFile({one, one}, &ne);
    const auto damagedNe = [&library](auto change) {
        QByteArray bytes = library;
        change(bytes);
        return bytes;
    };
    // Header field 0x26 points to the table of resident names, which follows the resources and so
    // limits them. The sum runs from 0x42 over the 2-byte alignment shift, a type of 8 bytes and
    // an entry of 12, and stops one byte short.
    QTest::newRow("NE: resource table without its end")
        << damagedNe([&](QByteArray &b) { put16(b, ne.header + 0x26, 0x42 + 2 + 8 + 12 - 1); })
        << 0;
    // The table starts with the 2-byte shift and the 2-byte type, so the number of resources of
    // the first type is at + 4.
    QTest::newRow("NE: 65535 resources of a type claimed")
        << damagedNe([&](QByteArray &b) { put16(b, ne.resourceTable + 4, 0xFFFF); }) << 0;
    // Offsets in the table are 16-bit numbers to be shifted left by this amount. By 40 they would
    // leave any 32-bit integer, and shifting that by its width or more is undefined in C++.
    QTest::newRow("NE: alignment shift 40")
        << damagedNe([&](QByteArray &b) { put16(b, ne.resourceTable, 40); }) << 0;
    QTest::newRow("NE: resource table after its end")
        << damagedNe([&](QByteArray &b) { put16(b, ne.header + 0x26, 0x10); }) << 0;
    // The directory lies in the first half and still counts 2 icons, while the image of the first
    // is no longer complete.
    QTest::newRow("NE: cut inside the resources") << library.left(library.size() / 2) << 2;

    const QByteArray ico = icoFile({{32, 8, Red}});
    const auto damagedIco = [&ico](auto change) {
        QByteArray bytes = ico;
        change(bytes);
        return bytes;
    };
    // The first entry starts at 6, with the size of its image at + 8 and the offset at + 12. A bad
    // image does not change the count: the directory is whole, so the file still has its one icon.
    QTest::newRow("ICO: image offset past the end")
        << damagedIco([](QByteArray &b) { put32(b, 6 + 12, 0x7FFFFFFFu); }) << 1;
    QTest::newRow("ICO: image size past the end")
        << damagedIco([](QByteArray &b) { put32(b, 6 + 8, 0x00FFFFFFu); }) << 1;
    // Here the directory itself is at fault: 65535 entries of 16 bytes do not fit into the file,
    // so the count drops to 0.
    QTest::newRow("ICO: 65535 images claimed")
        << damagedIco([](QByteArray &b) { put16(b, 4, 0xFFFF); }) << 0;
    QTest::newRow("ICO: cursor, not icon")
        << damagedIco([](QByteArray &b) { put16(b, 2, 2); }) << 0;
    QTest::newRow("ICO: no images") << damagedIco([](QByteArray &b) { put16(b, 4, 0); }) << 0;
    // The bitmap header follows the 6-byte directory header and the one entry of 16 bytes. In it
    // the width is at 4, the height at 8, the bits per pixel at 14, the compression at 16 and the
    // number of colours at 32.
    const qsizetype dib = 22;
    QTest::newRow("DIB: 2 bits per pixel")
        << damagedIco([&](QByteArray &b) { put16(b, dib + 14, 2); }) << 1;
    QTest::newRow("DIB: compressed")
        << damagedIco([&](QByteArray &b) { put32(b, dib + 16, 1); }) << 1;
    // Compression 3 announces colour masks after the header, which the format allows for 16 and 32
    // bits per pixel alone.
    QTest::newRow("DIB: bit fields on 8 bits")
        << damagedIco([&](QByteArray &b) { put32(b, dib + 16, 3); }) << 1;
    // The three masks follow the 40-byte header at 40, 44 and 48. Four bits per colour is neither
    // of the usual 16-bit layouts, 5-5-5 and 5-6-5.
    QTest::newRow("DIB: 16 bits with 4-4-4-4 bit fields") << damagedIco([&](QByteArray &b) {
        put16(b, dib + 14, 16);
        put32(b, dib + 16, 3);
        put32(b, dib + 40, 0x0F00);
        put32(b, dib + 44, 0x00F0);
        put32(b, dib + 48, 0x000F);
    }) << 1;
    QTest::newRow("DIB: width beyond the image limits")
        << damagedIco([&](QByteArray &b) { put32(b, dib + 4, 70000); }) << 1;
    // The height in an icon counts the colour rows and the mask rows together, so 131070 stands
    // for 65535. Both sides fit 16 bits, but the pixels they call for are far more than the file
    // holds.
    QTest::newRow("DIB: 65535 x 65535 claimed") << damagedIco([&](QByteArray &b) {
        put32(b, dib + 4, 65535);
        put32(b, dib + 8, 131070);
    }) << 1;
    // A negative height means rows from the top down. This value has no positive counterpart in 32
    // bits, so negating it as an int would overflow.
    QTest::newRow("DIB: top-down height of -2^31")
        << damagedIco([&](QByteArray &b) { put32(b, dib + 8, 0x80000000u); }) << 1;
    QTest::newRow("DIB: top-down colour rows cut short") << damagedIco([&](QByteArray &b) {
        // 0xFFFFFFC0 is -64: 32 rows of colour and 32 of mask, from the top down. Dropping the 128
        // bytes of mask and 100 more leaves the colour rows incomplete.
        put32(b, dib + 8, 0xFFFFFFC0u);
        b.chop(128 + 100);
    }) << 1;
    // At 4 bytes a colour the palette's size overflows 32 bits: the product would wrap to a small
    // number and seem to fit.
    QTest::newRow("DIB: palette of 2^32 - 1 colours")
        << damagedIco([&](QByteArray &b) { put32(b, dib + 32, 0xFFFFFFFFu); }) << 1;
    QTest::newRow("DIB: header size 2^32 - 1")
        << damagedIco([&](QByteArray &b) { put32(b, dib, 0xFFFFFFFFu); }) << 1;
    QTest::newRow("DIB: colour rows cut short") << ico.left(ico.size() - 128 - 100) << 1;

    QByteArray png = icoFile({{256, 32, Red, true}});
    // The width is 16 bytes into the PNG, after the signature, the length and the type. PNG reads
    // it high byte first, so 100000 written low byte first (A0 86 01 00) would mean 2693136640; in
    // both orders it is far too wide.
    put32(png, 22 + 16, 100000);
    QTest::newRow("PNG: width beyond the image limits") << png << 1;
    QByteArray cutPng = icoFile({{48, 32, Red, true}});
    // IEND takes the last 12 bytes, so 18 bytes of what precedes it go too. The size in the
    // directory now runs past the end of the file.
    cutPng.chop(30);
    QTest::newRow("PNG: cut short") << cutPng << 1;
}

// A damaged file gives its count (0 for a damaged directory) and no icon,
// never a crash or a hang.
void TestIconRead::badFiles()
{
    QFETCH(QByteArray, file);
    QFETCH(int, count);
    QCOMPARE(countOf(file), count);
    QVERIFY(allAsOneByOne(file));
    const formats::ImageResult icon = iconOf(file);
    // Index 0 has to fail in every row, also where the count is 1 or 2, because the damage always
    // affects the first icon. The failure must come with a message and without an image.
    QVERIFY(!icon);
    QVERIFY(!icon.error.isEmpty());
    QVERIFY(icon.image.isNull());
}

void TestIconRead::truncatedAndFlipped_data()
{
    QTest::addColumn<QByteArray>("file");
    // Three images of different kinds, a 4-bit and an 8-bit bitmap and a PNG. They are kept small
    // because the test reads the file again for each length and each byte.
    const IconGroup small = {{16, 4, Navy}, {32, 8, Red}, {24, 32, Lime, true}};
    QTest::newRow("PE32") << peFile({small, small}, {false, 0x200, 1});
    QTest::newRow("PE32+") << peFile({small}, {true});
    QTest::newRow("NE") << neFile({small, small});
    QTest::newRow("ICO") << icoFile(small);
}

// Every prefix of a good file, and the file with each byte of its headers
// and directories inverted, reads without fault (the sanitizer build checks
// the memory accesses).
void TestIconRead::truncatedAndFlipped()
{
    QFETCH(QByteArray, file);
    // Starts with the empty file and goes on in steps of 3 bytes, which keeps the number of
    // readings down.
    for (qsizetype length = 0; length < file.size(); length += 3) {
        const QByteArray cut = file.left(length);
        const int count = countOf(cut);
        // Neither program has more than two groups and an icon file counts as one, so a shortened
        // file must not appear to hold more than 2.
        QVERIFY(count >= 0 && count <= 2);
        for (int i = 0; i < count; ++i)
            iconOf(cut, i);
    }
    // A PE fixture has 'P' at 0x80, where an NE one has 'N'. Its code section covers 0x200 to
    // 0x3FF. For the other kinds 0 stands for "nothing to skip", which the condition in the loop
    // checks.
    const qsizetype text = file.startsWith("MZ") && file.at(0x80) == 'P' ? 0x200 : 0;
    for (qsizetype at = 0; at < std::min<qsizetype>(file.size(), 0x200 + 600); ++at) {
        if (at >= text && at < text + 0x200 && text != 0)
            continue; // the code section holds nothing read
        QByteArray flipped = file;
        // Inverting changes all eight bits, so small counts become large and a clear high bit,
        // such as that of a subdirectory, becomes set.
        flipped[at] = static_cast<char>(~flipped[at]);
        const int count = countOf(flipped);
        // An inverted byte may raise the count to thousands, so at most three icons are read. The
        // results are dropped: what matters is that reading them ends and stays within the file.
        for (int i = 0; i < std::min(count, 3); ++i)
            iconOf(flipped, i);
        // Reading each icon alone opens the file anew, so the full comparison is limited to small
        // counts. The message names the byte whose change made the two ways differ.
        if (count <= 3)
            QVERIFY2(allAsOneByOne(flipped), qPrintable(QStringLiteral("byte %1").arg(at)));
    }
}

namespace {

// Records the ranges read, to show that a program's code is never read.
class CountingSource : public formats::MemorySource {
public:
    using MemorySource::MemorySource;
    std::optional<QByteArray> read(std::int64_t offset, std::int64_t count) override
    {
        // Adds the bytes asked for, not those returned, so a request reaching beyond the end
        // counts in full.
        bytesRead += count;
        return MemorySource::read(offset, count);
    }
    std::int64_t bytesRead = 0;
};

} // namespace

void TestIconRead::readsOnlyTheNeededRanges()
{
    const QByteArray program = peFile({Mixed, Mixed, Mixed}, {false, qsizetype{400} * 1024});
    CountingSource counting(program);
    QCOMPARE(formats::iconCount(counting), 3);
    // Under 1 KB with 400 KB of code in the file: counting gets by with the headers and the
    // resource directories.
    QVERIFY2(counting.bytesRead < 1024, qPrintable(QString::number(counting.bytesRead)));
    QVERIFY(formats::iconImage(counting, 1));
    // The counter is not reset, so the limit covers the count and the icon read after it.
    QVERIFY(counting.bytesRead < std::int64_t{32} * 1024);
}

// icoutils' wrestool, an independent reader, finds the same groups in a built
// program and extracts each as an icon file that shows the same icon.
void TestIconRead::agreesWithWrestool()
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrestool")).isEmpty())
        QSKIP("wrestool is not installed (icoutils)");
    QTemporaryDir folder;
    const QList<IconGroup> groups = {Mixed, {{16, 24, Teal}}, {{48, 32, Lime, true}}};
    const QString program = folder.filePath(QStringLiteral("program.exe"));
    {
        // The braces close the file before wrestool starts. Without them its last bytes could
        // still be in QFile's buffer.
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(peFile(groups, {true, 0x400, 1}));
    }
    QProcess wrestool;
    wrestool.start(QStringLiteral("wrestool"),
                   {QStringLiteral("-x"), QStringLiteral("--type=group_icon"), QStringLiteral("-o"),
                    folder.path(), program});
    QVERIFY(wrestool.waitForFinished());
    QCOMPARE(wrestool.exitCode(), 0);
    QStringList extracted = QDir(folder.path()).entryList({QStringLiteral("*.ico")}, QDir::Files);
    // One file per group, so the number extracted has to equal our own count.
    QCOMPARE(extracted.size(), formats::iconCountOfFile(program));
    // The named group comes first, as in the directory.
    std::sort(extracted.begin(), extracted.end(), [](const QString &a, const QString &b) {
        // True sorts before false here, which puts the name containing "ICON" first. Names that
        // are alike in this are ordered by text, so the comparison stays a strict ordering as
        // std::sort demands.
        return a.contains(QLatin1String("ICON")) > b.contains(QLatin1String("ICON")) ||
               (a.contains(QLatin1String("ICON")) == b.contains(QLatin1String("ICON")) && a < b);
    });
    for (int i = 0; i < extracted.size(); ++i) {
        const formats::ImageResult fromProgram = formats::iconOfFile(program, i);
        const formats::ImageResult fromIco = formats::iconOfFile(folder.filePath(extracted[i]), 0);
        QVERIFY2(fromProgram && fromIco, qPrintable(extracted[i]));
        // Both ways choose from the same images, once in the program's group and once in the
        // extracted file, so the results must agree in every pixel.
        QCOMPARE(fromIco.image, fromProgram.image);
    }
}

// Listing 131070 groups in front of 400 KB of code reads the headers and the
// directories, eight bytes a group, and decodes nothing.
void TestIconRead::listReadsOnlyTheDirectories()
{
    PeOptions options;
    options.textSize = qsizetype{400} * 1024;
    // 131070 is 2 * 65535. A resource directory has one 16-bit count for named entries and one for
    // numbered ones, so no single directory can list more groups.
    const QByteArray program = peFileRepeatingOneGroup(Mixed, 131070, options);
    CountingSource counting(program);
    const std::unique_ptr<formats::IconList> list = formats::openIconList(counting);
    QCOMPARE(list->count(), 131070);
    QCOMPARE(list->iconsDecoded(), 0);
    QCOMPARE(list->imagesDecoded(), 0);
    // A header of 16 bytes and 8 per entry come to 1048576 bytes. The 4096 allowed on top cover
    // the program's headers and the other small directories, but would not cover the 400 KB of
    // code.
    const std::int64_t directories = 16 + 8 * std::int64_t{131070};
    QVERIFY2(counting.bytesRead < directories + 4096,
             qPrintable(QString::number(counting.bytesRead)));
    // The last index shows that a group at the far end can be found without decoding those before
    // it: the counter stands at 1 afterwards.
    const formats::ImageResult last = list->icon(131069);
    QVERIFY2(last, qPrintable(last.error));
    QCOMPARE(opaquePixel(last.image), Red);
    QCOMPARE(list->iconsDecoded(), 1);
}

void TestIconRead::listInAnyOrder_data()
{
    QTest::addColumn<QByteArray>("file");
    // Mixed occurs twice, so the list meets images it may have kept from before. The last group is
    // empty and has no image to show, which must fail the same way on both routes.
    const QList<IconGroup> groups = {{{32, 4, Navy}}, Mixed, {{16, 24, Teal}}, Mixed, {}};
    QTest::newRow("PE32") << peFile(groups, {false, 0x200, 1});
    QTest::newRow("PE32+") << peFile(groups, {true});
    QTest::newRow("NE") << neFile(groups);
    QTest::newRow("ICO") << icoFile(Mixed);
    PeLayout layout;
    QByteArray damaged = peFile(groups, {}, &layout);
    // Data entries are 16 bytes long, so + 16 is the address field of the second one. The group
    // there cannot be read while its neighbours can.
    put32(damaged, layout.firstGroupDataEntry + 16, 0x7FFFFF00u);
    QTest::newRow("PE32, second group outside the file") << damaged;
    // With a count of 0 the loop does not run, and just the two checks of invalid indexes remain.
    QTest::newRow("text") << QByteArray("no icons here");
}

// A list asked for its icons last first, each twice, gives what each index
// read alone gives: what it keeps of earlier icons changes no answer.
void TestIconRead::listInAnyOrder()
{
    QFETCH(QByteArray, file);
    formats::MemorySource source(file);
    const std::unique_ptr<formats::IconList> list = formats::openIconList(source);
    QCOMPARE(list->count(), countOf(file));
    for (int i = list->count() - 1; i >= 0; --i) {
        // The second request can be answered from what the list kept of the first, and must not
        // differ from it.
        for (int again = 0; again < 2; ++again) {
            const formats::ImageResult listed = list->icon(i);
            const formats::ImageResult alone = iconOf(file, i);
            QCOMPARE(listed.error, alone.error);
            QCOMPARE(listed.image, alone.image);
        }
    }
    QVERIFY(!list->icon(list->count()));
    QVERIFY(!list->icon(-1));
}

void TestIconRead::sharedImageDecodedOnce_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::newRow("an image that decodes") << false;
    QTest::newRow("an image that cannot be decoded") << true;
}

// A thousand groups naming one image: the image is decoded once, whether it
// can be or not, and every group gives what one group alone gives.
void TestIconRead::sharedImageDecodedOnce()
{
    QFETCH(bool, damaged);
    const IconGroup group = {{32, 24, Teal}};
    QByteArray many = peFileRepeatingOneGroup(group, 1000);
    QByteArray one = peFile({group});
    if (damaged) {
        // The bitmap header of the one image: 40 bytes, 32 wide, 64 high.
        const QByteArray header("\x28\0\0\0\x20\0\0\0\x40\0\0\0", 12);
        // Both files get the same damage, so that one group alone still shows what the thousand
        // should give.
        for (QByteArray *file : {&many, &one}) {
            const qsizetype at = file->indexOf(header);
            QVERIFY(at > 0);
            // A second match would mean that the image is stored twice, or that the bytes occur by
            // chance; then patching the first would not prove anything about all groups.
            QCOMPARE(file->indexOf(header, at + 1), -1);
            // Offset 14 of the header is the number of bits per pixel, and a bitmap with 3 cannot
            // be decoded.
            put16(*file, at + 14, 3);
        }
    }
    const formats::ImageResult alone = iconOf(one);
    // Makes sure that the damage took effect, or that the good image really decodes, before the
    // thousand are compared with it.
    QCOMPARE(bool(alone), !damaged);
    formats::MemorySource source(many);
    const std::unique_ptr<formats::IconList> list = formats::openIconList(source);
    QCOMPARE(list->count(), 1000);
    for (int i = 0; i < 1000; ++i) {
        const formats::ImageResult icon = list->icon(i);
        QCOMPARE(icon.error, alone.error);
        QCOMPARE(icon.image, alone.image);
    }
    QCOMPARE(list->iconsDecoded(), 1000);
    // One image for a thousand icons, in the damaged case too: a failure is remembered like a
    // success and not tried again for each group.
    QCOMPARE(list->imagesDecoded(), 1);
}

// wrestool lists as many icon groups in the file of 131070 as the list
// counts, all naming the one group's data.
void TestIconRead::manyGroupsAgreeWithWrestool()
{
    if (QStandardPaths::findExecutable(QStringLiteral("wrestool")).isEmpty())
        QSKIP("wrestool is not installed (icoutils)");
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("many.exe"));
    {
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(peFileRepeatingOneGroup(Mixed, 131070));
    }
    QProcess wrestool;
    wrestool.start(QStringLiteral("wrestool"),
                   {QStringLiteral("-l"), QStringLiteral("--type=group_icon"), program});
    // Twice QProcess's usual wait of 30 seconds, because wrestool has 131070 groups to list.
    QVERIFY(wrestool.waitForFinished(60000));
    QCOMPARE(wrestool.exitCode(), 0);
    // The output ends in a line break, which would give an empty last element; trimming it first
    // keeps the number of lines equal to the number of groups.
    const QList<QByteArray> lines = wrestool.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 131070);
    // The part of a line from the bracket on describes where the data is and how large. If each
    // line ends as the first does, all groups name the same data.
    const QByteArray data = lines.front().mid(lines.front().indexOf('['));
    QVERIFY(std::all_of(lines.begin(), lines.end(),
                        [&data](const QByteArray &line) { return line.endsWith(data); }));
    // Counted twice, through the list and through the plain count of a file, so that the two
    // cannot drift apart for directories of this size.
    QCOMPARE(formats::openIconFile(program)->count(), static_cast<int>(lines.size()));
    QCOMPARE(formats::iconCountOfFile(program), static_cast<int>(lines.size()));
}

QTEST_GUILESS_MAIN(TestIconRead)
#include "tst_iconread.moc"
