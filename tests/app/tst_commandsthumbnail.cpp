// The thumbnail command through the real program, started with no display:
// the PNG it writes holds the first icon's largest image as Qt reads the
// stored PNG itself, as icotool extracts a bitmap, or as the picture the
// fixture drew, scaled down only when larger than the size asked for; every
// failure has its status, a message naming its cause and no file written.
#include "support/commandrun.h"
#include "support/iconfixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <unistd.h>

namespace {

using Run = testing::CommandRun;
using testing::fileBytes;
using testing::runTolvaro;
using testing::writeFile;

using testing::FixtureImage;
using testing::IconGroup;

// Where two pictures differ, or empty; fully transparent pixels match
// whatever colour they carry.
QString pixelDifference(const QImage &got, const QImage &wanted)
{
    // The size is settled first because the loop takes its bounds from one picture and reads the
    // same positions in the other. A null image counts as 0 x 0, so a picture that could not be
    // loaded is reported here as a difference and does not pass as equal.
    if (got.size() != wanted.size())
        return QStringLiteral("%1 x %2, not %3 x %4")
            .arg(got.width())
            .arg(got.height())
            .arg(wanted.width())
            .arg(wanted.height());
    // Both sides go to one unpremultiplied 32-bit format, so a palette or grey image and a
    // full-colour one compare by the colours they show and not by how they are stored.
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = wanted.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // Two unequal values are forgiven when both have alpha 0: 00FF0000 matches 00000000,
            // while FF000000 against 00000000 is a difference.
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0))
                return QStringLiteral("pixel %1, %2 is %3, not %4")
                    .arg(x)
                    .arg(y)
                    .arg(p, 8, 16, QLatin1Char('0'))
                    .arg(q, 8, 16, QLatin1Char('0'));
        }
    return {};
}

// A fixture picture (transparent left quarter, colour elsewhere) scaled to
// side: the columns clear of the edge between the two are exact.
QString scaledFixtureDifference(const QImage &got, int side, QRgb colour)
{
    if (got.size() != QSize(side, side))
        return QStringLiteral("%1 x %2, not %3 x %3").arg(got.width()).arg(got.height()).arg(side);
    // For side 128 the edge is 32: columns 0 to 30 must be fully transparent and 33 to 127 exactly
    // the colour, while 31 and 32 may hold any blend. For side 24 the edge is 6 and the free
    // columns are 5 and 6.
    const int edge = side / 4;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The values are compared with an unpremultiplied colour, so the caller converts the
            // picture to ARGB32 before handing it over.
            const QRgb p = got.pixel(x, y);
            if ((x < edge - 1 && qAlpha(p) != 0) || (x > edge && p != colour))
                return QStringLiteral("pixel %1, %2 is %3")
                    .arg(x)
                    .arg(y)
                    .arg(p, 8, 16, QLatin1Char('0'));
        }
    return {};
}

// The PNG bytes an icon stores for image, read by Qt itself.
QImage storedPng(const FixtureImage &image)
{
    QImage decoded;
    // Naming the format keeps Qt from trying its other readers. If the bytes are no PNG, the image
    // stays null and the later size comparison fails.
    decoded.loadFromData(testing::fixtureImageBytes(image), "PNG");
    return decoded;
}

// icotool's extraction of the image of width and depth from an icon file.
QImage icotoolImage(const QString &folder, const QString &ico, int width, int bits)
{
    QProcess process;
    // The output name, and the input name the test passes, are relative and resolve against this
    // folder.
    process.setWorkingDirectory(folder);
    const QString out = QStringLiteral("icotool.png");
    process.start(QStringLiteral("icotool"),
                  {"-x", "--width=" + QString::number(width),
                   "--bit-depth=" + QString::number(bits), "-o", out, ico});
    // A tool that did not start, ran past two minutes, crashed or returned an error gives a null
    // image, which the caller must test before comparing. The exit code means something only after
    // a normal exit, hence the order of the checks.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    QImage image(QDir(folder).filePath(out));
    // The constructor above has already read the picture into memory, so the file can go and leave
    // nothing behind for a later extraction to mistake for its own.
    QFile::remove(QDir(folder).filePath(out));
    return image;
}

// An icon file of one PNG image of a solid colour, wider than high.
QByteArray wideIcon(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    QByteArray png;
    // The buffer writes straight into png, whose final size is needed for the directory entry
    // below.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QByteArray ico;
    // The icon file's header is three 16-bit fields: reserved 0, type 1 for icons, and a count of
    // one image.
    for (const int field : {0, 1, 1})
        testing::append16(ico, static_cast<std::uint32_t>(field));
    // Each dimension has a single byte. A width of 256 becomes 0, which the format reads as 256; a
    // height of 64 is stored as it is.
    ico.append(static_cast<char>(width & 0xFF)).append(static_cast<char>(height & 0xFF));
    ico.append(2, '\0');        // colours, reserved
    testing::append16(ico, 1);  // planes
    testing::append16(ico, 32); // bits
    testing::append32(ico, static_cast<std::uint32_t>(png.size()));
    // The image data starts after 6 bytes of header and 16 of entry (1 + 1 + 2 + 2 + 2 + 4 + 4).
    // Any field added above would move the PNG and make this offset wrong.
    testing::append32(ico, 22); // after the header and the one entry
    return ico + png;
}

constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Green = 0xFF00C000;
constexpr QRgb Red = 0xFFE00000;
constexpr QRgb Teal = 0xFF008080; // one of the sixteen standard colours

// How the expected picture is had.
enum class Expect { StoredPng, Icotool, Fixture, ScaledFixture, Solid };

} // namespace

// Qt Test keeps table cells as QVariant, so a type of our own needs this declaration before it can
// be a column or be fetched.
Q_DECLARE_METATYPE(FixtureImage)
Q_DECLARE_METATYPE(Expect)

class TestCommandsThumbnail : public QObject {
    Q_OBJECT

private slots:
    void thumbnails_data();
    void thumbnails();
    void failures_data();
    void failures();
    void help();
};

void TestCommandsThumbnail::thumbnails_data()
{
    // The cells of a row are streamed in the order of these columns and fetched by name and type
    // in thumbnails(), so a new column needs a value at the same place in every row.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("asUri");
    QTest::addColumn<int>("size");
    QTest::addColumn<FixtureImage>("largest"); // the image the thumbnail shows
    QTest::addColumn<Expect>("expect");
    // In the rows for wide images this is the height, with the width in the next column; in the
    // square rows the two are equal.
    QTest::addColumn<int>("side");   // of the thumbnail
    QTest::addColumn<int>("across"); // the thumbnail's width, where not side

    const FixtureImage png256{256, 32, Green, true};
    // The largest image stands third of four, so a program that simply took the first or last
    // entry would show another picture.
    const IconGroup withPng{{16, 8}, {48, 32, Red}, png256, {32, 4}};
    const QByteArray ico = testing::icoFile(withPng);
    QTest::newRow("icon file at its own size")
        << "a.ico" << ico << false << 256 << png256 << Expect::StoredPng << 256 << 256;
    // Asking for 1000 still expects 256 x 256, since an image is not enlarged to reach the size.
    QTest::newRow("icon file, larger size asked")
        << "a.ico" << ico << false << 1000 << png256 << Expect::StoredPng << 256 << 256;
    QTest::newRow("icon file scaled to 128")
        << "a.ico" << ico << false << 128 << png256 << Expect::ScaledFixture << 128 << 128;
    // The space in the file name makes the URI carry %20, so the row also covers decoding.
    QTest::newRow("icon file scaled to 64, named by URI")
        << "My Icons.ico" << ico << true << 64 << png256 << Expect::ScaledFixture << 64 << 64;

    // Two images of 48: the deeper one is the larger.
    const FixtureImage deep{48, 32, Green};
    // The 24-bit image of the same side is red and comes before the green 32-bit one, so a choice
    // by side alone shows up as a wrong colour.
    const IconGroup bitmaps{{16, 8}, {48, 24, Red}, deep, {32, 4}};
    QTest::newRow("bitmaps, the deepest of the largest")
        << "b.ico" << testing::icoFile(bitmaps) << false << 256 << deep << Expect::Icotool << 48
        << 48;
    QTest::newRow("bitmaps scaled to 24") << "b.ico" << testing::icoFile(bitmaps) << false << 24
                                          << deep << Expect::ScaledFixture << 24 << 24;

    // The first group counts, however large the images of the others.
    const FixtureImage programPng{64, 32, Navy, true};
    // The largest image here is the navy one of 64. The later group holds a red one of 256, so a
    // search over the whole file would give both another size and another colour.
    const IconGroup first{{32, 24, Red}, programPng, {16, 4}};
    const IconGroup later{{256, 32, Red, true}};
    QTest::newRow("program") << "app.exe" << testing::peFile({first, later}) << false << 256
                             << programPng << Expect::StoredPng << 64 << 64;
    QTest::newRow("64-bit library, named groups")
        << "lib.dll" << testing::peFile({first, later}, {true, 0x200, 1, 3}) << false << 48
        << programPng << Expect::ScaledFixture << 48 << 48;

    const FixtureImage oldLargest{48, 4, Teal};
    const IconGroup oldGroup{{32, 4}, oldLargest, {16, 1}};
    QTest::newRow("16-bit library") << "old.dll" << testing::neFile({oldGroup, later}) << false
                                    << 256 << oldLargest << Expect::Fixture << 48 << 48;

    // The longer side fits the size; the other keeps the proportion.
    const FixtureImage wide{256, 32, Red, true};
    // 256 x 64 is halved to 128 x 32.
    QTest::newRow("wide image scaled to 128") << "wide.ico" << wideIcon(256, 64, Red) << false
                                              << 128 << wide << Expect::Solid << 32 << 128;
    // The factor is 10 / 256, so the height comes to 64 * 10 / 256 = 2.5 and is expected to round
    // up to 3.
    QTest::newRow("wide image scaled to 10")
        << "wide.ico" << wideIcon(256, 64, Red) << false << 10 << wide << Expect::Solid << 3 << 10;
    QTest::newRow("wide image unscaled") << "wide.ico" << wideIcon(256, 64, Red) << false << 256
                                         << wide << Expect::Solid << 64 << 256;
}

void TestCommandsThumbnail::thumbnails()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, asUri);
    QFETCH(int, size);
    QFETCH(FixtureImage, largest);
    QFETCH(Expect, expect);
    QFETCH(int, side);
    QFETCH(int, across);
    // Inside a data-driven test this skips the current row alone; the rows that need no outside
    // tool still run.
    if (expect == Expect::Icotool && QStandardPaths::findExecutable("icotool").isEmpty())
        QSKIP("icotool is not installed (icoutils)");
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath(name), bytes));
    // The plain name is relative and is found because the program runs in the folder; the URI
    // holds the absolute path.
    const QString input =
        asUri ? QUrl::fromLocalFile(dir.filePath(name)).toString(QUrl::FullyEncoded) : name;
    // Checks the row itself: without the encoded space it would pass without testing any decoding.
    if (asUri)
        QVERIFY2(input.startsWith(QLatin1String("file:///")) && input.contains("%20"),
                 qPrintable(input));

    const Run run =
        runTolvaro(folder.path(), {"thumbnail", "-s", QString::number(size), input, "thumb.png"});
    // The error output is compared before the status, so a failed run reports its own message and
    // not just a number.
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 0);
    const QByteArray png = fileBytes(dir.filePath("thumb.png"));
    QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));
    QImage thumbnail;
    QVERIFY(thumbnail.loadFromData(png, "PNG"));
    // This has to be asked before the conversion below, which gives the picture an alpha channel
    // whether or not the file had one.
    QVERIFY(thumbnail.hasAlphaChannel());
    thumbnail = thumbnail.convertToFormat(QImage::Format_ARGB32);

    QString difference;
    // Each case leaves difference empty on a match and otherwise fills it with the text shown by
    // the check after the switch.
    switch (expect) {
    case Expect::StoredPng:
        difference = pixelDifference(thumbnail, storedPng(largest));
        break;
    case Expect::Icotool: {
        // icotool picks by width and depth alone, so the fixture must not hold two images that
        // agree in both.
        const QImage extracted = icotoolImage(folder.path(), name, largest.side, largest.bits);
        QVERIFY(!extracted.isNull());
        difference = pixelDifference(thumbnail, extracted);
        break;
    }
    case Expect::Fixture:
        difference = pixelDifference(thumbnail, testing::fixturePicture(largest));
        break;
    case Expect::ScaledFixture:
        difference = scaledFixtureDifference(thumbnail, side, largest.colour);
        break;
    case Expect::Solid: {
        // Of the fixture only the colour counts here. The size comes from the row, width first,
        // because the picture is not square.
        QImage solid(across, side, QImage::Format_ARGB32);
        solid.fill(largest.colour);
        difference = pixelDifference(thumbnail, solid);
        break;
    }
    }
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void TestCommandsThumbnail::failures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // For a bad file this is text from the message; for a bad command line it may be the rejected
    // value or a pointer to the help.
    QTest::addColumn<QString>("named"); // in the message
    QTest::addColumn<QString>("output");

    const QString usage = "--help";
    QTest::newRow("program without icons")
        << QStringList{"-s", "128", "none.exe", "out.png"} << 1 << "none.exe: No icons in file"
        << "out.png";
    QTest::newRow("text file") << QStringList{"-s", "128", "notes.txt", "old.png"} << 1
                               << "notes.txt: No icons in file"
                               << "old.png";
    QTest::newRow("missing file") << QStringList{"-s", "128", "gone.ico", "out.png"} << 1
                                  << "gone.ico"
                                  << "out.png";
    // The message is expected to give the decoded path, with a space where the argument has %20.
    QTest::newRow("missing file by URI")
        << QStringList{"-s", "128", "file:///nowhere/gone%20too.ico", "out.png"} << 1
        << "/nowhere/gone too.ico"
        << "out.png";
    QTest::newRow("URI of another machine")
        << QStringList{"-s", "128", "smb://server/share/a.ico", "out.png"} << 1
        << "not a local file"
        << "out.png";
    QTest::newRow("input a folder") << QStringList{"-s", "128", "sub", "out.png"} << 1 << "sub"
                                    << "out.png";
    QTest::newRow("no such output folder")
        << QStringList{"-s", "128", "a.ico", "none/out.png"} << 1 << "none/out.png"
        << "none/out.png";
    // Refused even to root: a folder in the output's place, a file in its folder's.
    QTest::newRow("output a folder") << QStringList{"-s", "128", "a.ico", "sub"} << 1 << "sub"
                                     << "sub";
    QTest::newRow("output folder a file")
        << QStringList{"-s", "128", "a.ico", "old.png/out.png"} << 1 << "old.png/out.png"
        << "old.png";
    // Root is not held back by a folder's permissions, so under root the write would succeed and
    // the row is left out.
    if (::geteuid() != 0)
        QTest::newRow("read-only output folder")
            << QStringList{"-s", "128", "a.ico", "locked/out.png"} << 1 << "locked/out.png"
            << "locked/out.png";
    // From here on the command line itself is at fault and the status is 2, where the rows above
    // expect 1. Most of these rows name an existing output, to show that it is left as it was.
    QTest::newRow("size 0") << QStringList{"-s", "0", "a.ico", "old.png"} << 2 << "'0'"
                            << "old.png";
    QTest::newRow("size in words") << QStringList{"-s", "large", "a.ico", "old.png"} << 2 << "large"
                                   << "old.png";
    QTest::newRow("size with a unit")
        << QStringList{"-s", "128px", "a.ico", "old.png"} << 2 << "128px"
        << "old.png";
    QTest::newRow("size signed") << QStringList{"-s", "-5", "a.ico", "old.png"} << 2 << usage
                                 << "old.png";
    // The value is a well-formed number but does not fit in 32 bits, so it must be refused and not
    // wrapped to some smaller size.
    QTest::newRow("size too large")
        << QStringList{"-s", "99999999999", "a.ico", "old.png"} << 2 << "99999999999"
        << "old.png";
    QTest::newRow("no size") << QStringList{"a.ico", "old.png"} << 2 << "-s SIZE"
                             << "old.png";
    QTest::newRow("no output") << QStringList{"-s", "128", "a.ico"} << 2 << usage << "";
}

void TestCommandsThumbnail::failures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, named);
    QFETCH(QString, output);
    QTemporaryDir folder;
    const QDir dir(folder.path());
    QVERIFY(writeFile(dir.filePath("a.ico"), testing::icoFile({{32, 24}})));
    QVERIFY(writeFile(dir.filePath("none.exe"), testing::peFile({})));
    // The text begins with the two letters that open a program file, so the refusal has to come
    // from looking further than those.
    QVERIFY(writeFile(dir.filePath("notes.txt"), "MZ and no more"));
    const QByteArray old("the old output");
    QVERIFY(writeFile(dir.filePath("old.png"), old));
    QVERIFY(dir.mkdir("sub"));
    // The lock must be undone before the first check that can leave the function, or the temporary
    // folder might not be removable.
    QVERIFY(testing::makeLockedFolder(dir, QStringLiteral("locked")));
    // Taken after the last fixture is in place, so any later change in the names comes from the
    // run.
    const QStringList before = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const Run run = runTolvaro(folder.path(), QStringList{"thumbnail"} + arguments);
    testing::unlockFolder(dir, QStringLiteral("locked"));
    QCOMPARE(run.out, QByteArray());
    testing::checkRefusal(run, status, named, 2);
    // A failed check inside the helper returns from the helper alone, so without this the test
    // would go on after a refusal that was already wrong.
    if (QTest::currentTestFailed())
        return;

    // Nothing was made or changed.
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The listing above covers only the top level, so a file left inside a folder has to be looked
    // for separately.
    QVERIFY(QDir(dir.filePath("sub")).isEmpty());
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
    // Where the row's output names a file that exists, it is old.png and must keep its bytes. For
    // an output that was never there, the listing has already shown that none was made.
    if (QFileInfo(dir.filePath(output)).isFile())
        QCOMPARE(fileBytes(dir.filePath(output)), old);
}

void TestCommandsThumbnail::help()
{
    QTemporaryDir folder;
    const Run run = runTolvaro(folder.path(), {"thumbnail", "--help"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    const QString out = QString::fromUtf8(run.out);
    QVERIFY2(out.startsWith(QLatin1String("Usage: tolvaro thumbnail -s SIZE INPUT OUTPUT.png\n")),
             qPrintable(out));
    for (const char *text : {"-s SIZE", "file://", ".ico", "NE"})
        QVERIFY2(out.contains(QLatin1String(text)), text);
    // The line break and indent in the text looked for tie the match to an entry of the command
    // list, not to the word somewhere in a sentence.
    const Run listed = runTolvaro(folder.path(), {"--help"});
    QVERIFY2(listed.out.contains("\n  thumbnail "), listed.out.constData());
}

// Runs with a QCoreApplication, which needs no display; the QImage work here does not need more.
QTEST_GUILESS_MAIN(TestCommandsThumbnail)
#include "tst_commandsthumbnail.moc"
