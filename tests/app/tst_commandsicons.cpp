// icons --extract through the real program, with no display: the icon files
// it writes against the icon writer's bytes for the icons the reader gives.
#include "formats/iconread.h"
#include "formats/icowriter.h"
#include "support/commandrun.h"
#include "support/iconfixtures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Run = testing::CommandRun;
using testing::entriesOf;
using testing::fileBytes;
using testing::runPeer;
using testing::runTolvaro;
using testing::writeFile;

using testing::FixtureImage;
using testing::IconGroup;

// Groups whose shown icons differ: a colour each, some at other sizes and
// depths than 32 x 32, so that a group written for another shows.
QList<IconGroup> threeGroups()
{
    // Order matters: the group at index 0 becomes icon 1, and the tests pick groups by index. The
    // middle group stands alone for the icon file, and the first two are used for the NE library.
    return {
        {FixtureImage{32, 4, 0xFF800000}},
        {FixtureImage{16, 8, 0xFF008000}, FixtureImage{48, 24, 0xFF00FF00}},
        {FixtureImage{32, 32, 0xFF0000FF, true}, FixtureImage{32, 1, 0xFFFFFFFF}},
    };
}

// Groups of bitmaps and PNG images, each of its own size or depth.
QList<IconGroup> mixedGroups()
{
    // No two images in one group share both size and depth, so no file name needs a number added.
    // The names in extractsEveryImage_data are written out from these values, so a change here
    // must be made there too.
    return {
        {FixtureImage{16, 4, 0xFF800000}, FixtureImage{32, 32, 0xFF0000FF, true}},
        {FixtureImage{48, 8, 0xFF008000}, FixtureImage{32, 24, 0xFF00FF00},
         FixtureImage{24, 1, 0xFFFFFFFF}, FixtureImage{20, 32, 0xFF808000}},
    };
}

// The pixels as ARGB32, every fully transparent one alike whatever its
// colour: a transparent pixel's colour shows nowhere.
QImage visiblePixels(const QImage &image)
{
    // One common format lets images of different depths be compared, and it makes setPixel below
    // take a colour rather than a palette index.
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    // Only an alpha of exactly 0 is flattened; a partly transparent pixel keeps its colour and
    // must still match.
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) == 0)
                pixels.setPixel(x, y, 0);
    return pixels;
}

} // namespace

// Qt Test runs the private slots as tests and feeds each one the rows of the slot with the same
// name plus _data. The class has no fields, and each test makes its own temporary folder, so none
// depends on another having run.
class TestCommandsIcons : public QObject {
    Q_OBJECT

private slots:
    void extractsEachIcon_data();
    void extractsEachIcon();
    void unreadableIconAmongGoodOnes();
    void extractsEveryImage_data();
    void extractsEveryImage();
    void unreadableGroupAmongImages();
    void twinImagesKeepBothFiles();
    void extractRefusals_data();
    void extractRefusals();
};

void TestCommandsIcons::extractsEachIcon_data()
{
    // QFETCH looks columns up by these names and needs the same types, so a rename here must be
    // repeated in the test.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("icons");

    const QList<IconGroup> groups = threeGroups();
    // This group has two images but the expected count is 1: an icon file counts as one icon,
    // however many images it holds.
    QTest::newRow("icon file") << "one.ico" << testing::icoFile(groups.at(1)) << 1;
    QTest::newRow("32-bit program") << "prog.exe" << testing::peFile(groups) << 3;
    testing::PeOptions pe64;
    pe64.pe64 = true;
    QTest::newRow("64-bit library") << "lib.dll" << testing::peFile(groups, pe64) << 3;
    QTest::newRow("NE library") << "old.dll" << testing::neFile(groups.mid(0, 2)) << 2;
    // A file without icons is a success, not an error: the count line starts with 0, the
    // extraction exits with 0 and the folder stays empty.
    QTest::newRow("no icons") << "plain.txt" << QByteArray("no icons here") << 0;
}

void TestCommandsIcons::extractsEachIcon()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(int, icons);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(file), bytes));
    // The target folder has to exist beforehand; extractRefusals checks that a missing one is
    // refused.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));

    // Without --extract the command prints the count, a tab and the file name as it was given,
    // such as 3, tab, prog.exe.
    const Run counted = runTolvaro(dir.path(), {QStringLiteral("icons"), file});
    QCOMPARE(counted.status, 0);
    QCOMPARE(counted.out, QString::number(icons).toUtf8() + '\t' + file.toUtf8() + '\n');

    // With --extract a successful run is silent: not even the count is printed.
    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), file,
                                            QStringLiteral("--extract"), QStringLiteral("out")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, QByteArray());

    // The part before the first dot begins each output name, so prog.exe with three icons gives
    // prog-1.ico to prog-3.ico.
    const QString name = file.section(u'.', 0, 0);
    QStringList expectedNames;
    for (int i = 1; i <= icons; ++i)
        expectedNames << QStringLiteral("%1-%2.ico").arg(name).arg(i);
    expectedNames.sort();
    QCOMPARE(entriesOf(QDir(dir.filePath(QStringLiteral("out")))), expectedNames);

    // The reader counts icons from 0 and the file names count from 1, hence i for iconOfFile and i
    // + 1 in the path.
    for (int i = 0; i < icons; ++i) {
        const formats::ImageResult icon = formats::iconOfFile(dir.filePath(file), i);
        QVERIFY2(icon, qPrintable(icon.error));
        const QByteArray written =
            fileBytes(dir.filePath(QStringLiteral("out/%1-%2.ico").arg(name).arg(i + 1)));
        // The size is the same constant for each icon, even for the group that has 16 and 48 pixel
        // images. Checking it first tells a wrong length apart from wrong content.
        QCOMPARE(written.size(), formats::Ico16FileSize);
        QCOMPARE(written, formats::encodeIco16(icon.image));
    }
}

void TestCommandsIcons::unreadableIconAmongGoodOnes()
{
    // The second group holds no images.
    QList<IconGroup> groups = threeGroups();
    // The empty group stays in the list instead of being removed, so the group after it is still
    // icon 3.
    groups[1] = IconGroup{};
    const QByteArray program = testing::peFile(groups);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("prog.exe")), program));
    // Index 1 is icon 2 to the program. The reader's own error text is kept to be looked for in
    // the program's error output below.
    const formats::ImageResult second =
        formats::iconOfFile(dir.filePath(QStringLiteral("prog.exe")), 1);
    QVERIFY(!second);

    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), QStringLiteral("prog.exe"),
                                            QStringLiteral("--extract"), QStringLiteral(".")});
    // Status 1 means that some icon failed though the others were written; refused arguments give
    // 2 instead.
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("prog.exe: icon 2: " + second.error.toUtf8()), run.err);
    // The number of the failed icon is left as a gap, so prog-3.ico is not renumbered. The program
    // itself is listed because the target is its own folder.
    QCOMPARE(entriesOf(QDir(dir.path())),
             QStringList({QStringLiteral("prog-1.ico"), QStringLiteral("prog-3.ico"),
                          QStringLiteral("prog.exe")}));
}

void TestCommandsIcons::extractsEveryImage_data()
{
    // Names are listed in image order, not sorted, because the test walks them in step with the
    // images.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");

    const QList<IconGroup> groups = mixedGroups();
    // The names by hand: group, size and depth of each image in turn.
    QTest::newRow("icon file") << "one.ico" << testing::icoFile(groups.at(1))
                               << QStringList{"one-1-48x48-8.png", "one-1-32x32-24.png",
                                              "one-1-24x24-1.png", "one-1-20x20-32.png"};
    // The number after the file name is the group's place in that file: the group that gives one-1
    // in the icon file above gives prog-2 here.
    QTest::newRow("program") << "prog.exe" << testing::peFile(groups)
                             << QStringList{"prog-1-16x16-4.png", "prog-1-32x32-32.png",
                                            "prog-2-48x48-8.png", "prog-2-32x32-24.png",
                                            "prog-2-24x24-1.png", "prog-2-20x20-32.png"};
    QTest::newRow("NE library") << "old.dll" << testing::neFile(groups.mid(0, 1))
                                << QStringList{"old-1-16x16-4.png", "old-1-32x32-32.png"};
}

void TestCommandsIcons::extractsEveryImage()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    // The skip comes before the program is run, so without icotool the file names are not checked
    // here either.
    if (QStandardPaths::findExecutable(QStringLiteral("icotool")).isEmpty())
        QSKIP("icotool (icoutils) is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(file), bytes));
    const QDir folder(dir.path());
    QVERIFY(folder.mkdir(QStringLiteral("out")));
    // The peer's output goes to a folder of its own, so it can't show up in the listing of out.
    QVERIFY(folder.mkdir(QStringLiteral("peer")));

    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), file,
                                            QStringLiteral("--extract"), QStringLiteral("out"),
                                            QStringLiteral("--format"), QStringLiteral("png")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QByteArray());
    // A sorted copy serves the folder listing, while names keeps its order for the loop below.
    QStringList sorted = names;
    sorted.sort();
    QCOMPARE(entriesOf(QDir(dir.filePath(QStringLiteral("out")))), sorted);

    // Each image against its group as an icon file, taken apart by icotool.
    const QList<IconGroup> groups = mixedGroups();
    // This repeats the choice of groups made in the data rows, keyed on the file's extension: the
    // icon file has the second group, the library the first and the program both. A new or changed
    // row must be matched here.
    const QList<IconGroup> used = file.endsWith(QLatin1String(".ico"))   ? groups.mid(1)
                                  : file.endsWith(QLatin1String(".dll")) ? groups.mid(0, 1)
                                                                         : groups;
    // The counter runs on across groups and is not reset. For prog.exe the first group uses names
    // 0 and 1, so the second starts at 2, prog-2-48x48-8.png.
    int named = 0;
    for (qsizetype g = 0; g < used.size(); ++g) {
        const QString peerIco = dir.filePath(QStringLiteral("peer/g%1.ico").arg(g + 1));
        QVERIFY(writeFile(peerIco, testing::icoFile(used.at(g))));
        QVERIFY(runPeer(dir.filePath(QStringLiteral("peer")), QStringLiteral("icotool"),
                        {QStringLiteral("-x"), QStringLiteral("g%1.ico").arg(g + 1)}));
        for (qsizetype i = 0; i < used.at(g).size(); ++i) {
            const FixtureImage &image = used.at(g).at(i);
            const QString ours = dir.filePath(QStringLiteral("out/") + names.at(named++));
            // An image stored as PNG must come out byte for byte as it was stored, so it is not
            // compared with icotool's output. Its name has already been counted above, which keeps
            // the later ones in step.
            if (image.png) {
                QCOMPARE(fileBytes(ours), testing::fixtureImageBytes(image));
                continue;
            }
            // icotool names its files by image number from 1, size and depth: the first image of
            // the second group is g2_1_48x48x8.png.
            const QString theirs = dir.filePath(QStringLiteral("peer/g%1_%2_%3x%3x%4.png")
                                                    .arg(g + 1)
                                                    .arg(i + 1)
                                                    .arg(image.side)
                                                    .arg(image.bits));
            const QImage expected(theirs);
            // Two images that both failed to load would compare as equal, so each is checked for
            // null first.
            QVERIFY2(!expected.isNull(), qPrintable(theirs));
            const QImage written(ours);
            QVERIFY2(!written.isNull(), qPrintable(ours));
            // This has to be asked of the image as loaded, since visiblePixels converts to a
            // format with alpha and would hide a missing channel.
            QVERIFY(written.hasAlphaChannel());
            QCOMPARE(visiblePixels(written), visiblePixels(expected));
        }
    }
}

// Two images of one size and depth in a group: both are written, the second
// under a numbered name, each with its own pixels.
void TestCommandsIcons::twinImagesKeepBothFiles()
{
    // The two differ in colour alone, so they compete for one file name and their pixels still
    // tell which file holds which.
    const FixtureImage navy{.side = 32, .bits = 4, .colour = 0xFF000080};
    const FixtureImage maroon{.side = 32, .bits = 4, .colour = 0xFF800000};
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("twin.ico")), testing::icoFile({navy, maroon})));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), QStringLiteral("twin.ico"),
                                            QStringLiteral("--extract"), QStringLiteral("out"),
                                            QStringLiteral("--format"), QStringLiteral("png")});
    QCOMPARE(run.status, 0);
    // The numbered name comes first in the sorted listing because a hyphen sorts before a dot.
    QCOMPARE(entriesOf(QDir(dir.filePath(QStringLiteral("out")))),
             (QStringList{"twin-1-32x32-4-2.png", "twin-1-32x32-4.png"}));
    // The first image keeps the plain name. The expected pixels come from the fixtures, so this
    // test runs without icotool.
    QCOMPARE(visiblePixels(QImage(dir.filePath(QStringLiteral("out/twin-1-32x32-4.png")))),
             visiblePixels(testing::fixturePicture(navy)));
    QCOMPARE(visiblePixels(QImage(dir.filePath(QStringLiteral("out/twin-1-32x32-4-2.png")))),
             visiblePixels(testing::fixturePicture(maroon)));
}

void TestCommandsIcons::unreadableGroupAmongImages()
{
    // The second of three groups holds no images; the others are written.
    QList<IconGroup> groups = mixedGroups();
    // Inserting at 1 moves the four-image group to third place, so its files are expected as
    // prog-3 and nothing as prog-2.
    groups.insert(1, IconGroup{});
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("prog.exe")), testing::peFile(groups)));

    const Run run = runTolvaro(dir.path(), {QStringLiteral("icons"), QStringLiteral("prog.exe"),
                                            QStringLiteral("--extract"), QStringLiteral("."),
                                            QStringLiteral("--format"), QStringLiteral("png")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("prog.exe: icon 2: "), run.err);
    // The list is in sorted order, not image order: 20x20 comes before 48x48 though it is the last
    // image of its group.
    QCOMPARE(
        entriesOf(QDir(dir.path())),
        QStringList({QStringLiteral("prog-1-16x16-4.png"), QStringLiteral("prog-1-32x32-32.png"),
                     QStringLiteral("prog-3-20x20-32.png"), QStringLiteral("prog-3-24x24-1.png"),
                     QStringLiteral("prog-3-32x32-24.png"), QStringLiteral("prog-3-48x48-8.png"),
                     QStringLiteral("prog.exe")}));
}

void TestCommandsIcons::extractRefusals_data()
{
    // The rows leave out the icons command itself, which the test puts in front.
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no such folder") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("missing")};
    // The path exists but is the icon file itself, so a check for existence alone would let it
    // through.
    QTest::newRow("folder is a file") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("one.ico")};
    QTest::newRow("unknown format")
        << QStringList{QStringLiteral("one.ico"), QStringLiteral("--extract"), QStringLiteral("."),
                       QStringLiteral("--format"), QStringLiteral("gif")};
    QTest::newRow("format without extract") << QStringList{
        QStringLiteral("one.ico"), QStringLiteral("--format"), QStringLiteral("ico")};
}

void TestCommandsIcons::extractRefusals()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The input is a good icon file in each row, so the refusal must come from the arguments.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("one.ico")),
                      testing::icoFile({FixtureImage{32, 4, 0xFF800000}})));
    const Run run = runTolvaro(dir.path(), QStringList{QStringLiteral("icons")} + arguments);
    // Status 2 marks a command line that was refused, and the message has to mention --help.
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("--help"), run.err);
    QCOMPARE(run.out, QByteArray());
    // A refused run leaves no output behind: the input is still the only entry.
    QCOMPARE(entriesOf(QDir(dir.path())), QStringList{QStringLiteral("one.ico")});
}

// This main creates a QCoreApplication, so no display is needed; QImage works without a GUI
// application. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestCommandsIcons)
#include "tst_commandsicons.moc"
