// The thumbnail command over Wine's own program files and libraries, through
// the real program started with no display. What each thumbnail must hold
// comes from icoutils alone: wrestool takes the file's first icon group out
// as an icon file, icotool lists its images and extracts the largest (the
// most pixels, then the most bits), and ImageMagick brings it down where the
// size asked for is smaller. Files without icons fail and write nothing.
#include "support/commandrun.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using testing::CommandRun;
using testing::runTolvaro;

// Where Debian's libwine puts the 64-bit programs and libraries.
const QString WineFolder = QStringLiteral("/usr/lib/x86_64-linux-gnu/wine/x86_64-windows");

// A tool's run in folder: its standard output when it ends with status 0.
std::optional<QByteArray> toolOutput(const QString &folder, const QString &tool,
                                     const QStringList &arguments)
{
    return testing::runPeer(folder, tool, arguments);
}

// The image a peer tool wrote, as ARGB32.
QImage peerImage(const QString &path)
{
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

// The options icotool -l gives one image ("--icon --index=3 --width=48
// --height=48 --bit-depth=32 --palette-size=0"), by name.
int listedValue(const QString &line, const QString &name)
{
    const QRegularExpression field("--" + name + "=(\\d+)");
    return field.match(line).captured(1).toInt();
}

struct Extracted {
    QImage image;
    QString problem;
};

// The largest image of an icon file as icotool extracts it.
Extracted largestImageOf(const QString &folder, const QString &ico)
{
    const std::optional<QByteArray> listing = toolOutput(folder, "icotool", {"-l", ico});
    if (!listing)
        return {{}, "icotool -l failed on " + ico};
    QString best;
    qint64 bestPixels = -1;
    int bestBits = -1;
    for (const QString &line : QString::fromUtf8(*listing).split(u'\n', Qt::SkipEmptyParts)) {
        const qint64 pixels = qint64(listedValue(line, "width")) * listedValue(line, "height");
        const int bits = listedValue(line, "bit-depth");
        if (pixels > bestPixels || (pixels == bestPixels && bits > bestBits)) {
            best = line;
            bestPixels = pixels;
            bestBits = bits;
        }
    }
    if (best.isEmpty())
        return {{}, "icotool lists no image in " + ico};
    const QString index = "--index=" + QString::number(listedValue(best, "index"));
    if (!toolOutput(folder, "icotool", {"-x", index, "-o", "largest.png", ico}))
        return {{}, "icotool -x " + index + " failed on " + ico};
    return {peerImage(QDir(folder).filePath("largest.png")), {}};
}

// The first icon group of a program or library as an icon file, by wrestool:
// its listing's first line starts with the options that name the group.
QString firstGroupProblem(const QString &folder, const QString &program, const QString &ico)
{
    const std::optional<QByteArray> listing =
        toolOutput(folder, "wrestool", {"-l", "--type=14", program});
    if (!listing)
        return "wrestool -l failed on " + program;
    const QString first = QString::fromUtf8(*listing).section(u'\n', 0, 0);
    const QRegularExpression group("^--type=14 --name=(\\S+) --language=(\\d+)");
    const QRegularExpressionMatch match = group.match(first);
    if (!match.hasMatch())
        return "wrestool lists no icon group in " + program + ": " + first;
    QString name = match.captured(1);
    if (name.size() > 1 && name.startsWith(u'\'') && name.endsWith(u'\''))
        name = name.mid(1, name.size() - 2);
    if (!toolOutput(folder, "wrestool",
                    {"-x", "--type=14", "--name=" + name, "--language=" + match.captured(2), "-o",
                     ico, program}))
        return "wrestool -x failed on " + program;
    return {};
}

// image brought within side x side by ImageMagick's box filter: each pixel
// the average of those it covers, weighted by their opacity.
QImage boxScaled(const QString &folder, const QImage &image, int side)
{
    const QString from = QDir(folder).filePath("unscaled.png");
    const QString to = QDir(folder).filePath("scaled.png");
    if (!image.save(from, "PNG"))
        return {};
    const QString box = QString::number(side) + "x" + QString::number(side);
    if (!toolOutput(folder, "convert", {from, "-filter", "Box", "-resize", box, to}))
        return {};
    return peerImage(to);
}

// A channel with its pixel's opacity applied, as both scalers average it.
double premultiplied(QRgb pixel, int channel)
{
    const int values[] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    return channel == 3 ? qAlpha(pixel) : values[channel] * qAlpha(pixel) / 255.0;
}

// Where got and wanted differ by more than tolerance in any channel, the
// colours taken with their opacity (a fully transparent pixel's colour shows
// nothing), or empty.
QString difference(const QImage &got, const QImage &wanted, double tolerance)
{
    if (got.size() != wanted.size())
        return QStringLiteral("%1 x %2, not %3 x %4")
            .arg(got.width())
            .arg(got.height())
            .arg(wanted.width())
            .arg(wanted.height());
    for (int y = 0; y < got.height(); ++y)
        for (int x = 0; x < got.width(); ++x)
            for (int channel = 0; channel < 4; ++channel) {
                const QRgb p = got.pixel(x, y);
                const QRgb q = wanted.pixel(x, y);
                if (std::abs(premultiplied(p, channel) - premultiplied(q, channel)) > tolerance)
                    return QStringLiteral("pixel %1, %2 is %3, not %4")
                        .arg(x)
                        .arg(y)
                        .arg(p, 8, 16, QLatin1Char('0'))
                        .arg(q, 8, 16, QLatin1Char('0'));
            }
    return {};
}

// What the table asks the input to be.
enum class Input { Program, ProgramUri, GroupAsIco };

} // namespace

Q_DECLARE_METATYPE(Input)

class TestCommandsThumbnailWine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void thumbnails_data();
    void thumbnails();
    void withoutIcons_data();
    void withoutIcons();
};

void TestCommandsThumbnailWine::initTestCase()
{
    if (!QFile::exists(WineFolder + "/notepad.exe"))
        QSKIP("Wine's program files are not installed (Debian package libwine)");
    for (const char *tool : {"wrestool", "icotool", "convert"})
        QVERIFY2(testing::installed(tool), tool);
}

void TestCommandsThumbnailWine::thumbnails_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<Input>("input");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("side"); // of the thumbnail, from the largest image's 256

    // Every icon these files hold has a PNG image of 256 x 256 as its largest.
    QTest::newRow("program") << "notepad.exe" << Input::Program << 256 << 256;
    QTest::newRow("console program") << "cmd.exe" << Input::Program << 256 << 256;
    QTest::newRow("library, grey PNG") << "comdlg32.dll" << Input::Program << 256 << 256;
    QTest::newRow("library, 8-bit PNG") << "user32.dll" << Input::Program << 256 << 256;
    QTest::newRow("large library, larger size asked")
        << "shell32.dll" << Input::Program << 1000 << 256;
    QTest::newRow("program by URI") << "wordpad.exe" << Input::ProgramUri << 256 << 256;
    QTest::newRow("group as icon file") << "regedit.exe" << Input::GroupAsIco << 256 << 256;
    QTest::newRow("grey group as icon file") << "comdlg32.dll" << Input::GroupAsIco << 256 << 256;
    // Scaled by a whole factor, each pixel averages a square of the image.
    QTest::newRow("program to 128") << "taskmgr.exe" << Input::Program << 128 << 128;
    QTest::newRow("program to 64 by URI") << "winemine.exe" << Input::ProgramUri << 64 << 64;
    QTest::newRow("library to 32") << "comctl32.dll" << Input::Program << 32 << 32;
    QTest::newRow("icon file to 64") << "winecfg.exe" << Input::GroupAsIco << 64 << 64;
}

void TestCommandsThumbnailWine::thumbnails()
{
    QFETCH(QString, file);
    QFETCH(Input, input);
    QFETCH(int, size);
    QFETCH(int, side);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir dir(folder.path());
    const QString program = QDir(WineFolder).filePath(file);
    QVERIFY2(QFile::exists(program), qPrintable(program));

    const QString group = dir.filePath("first.ico");
    const QString problem = firstGroupProblem(folder.path(), program, group);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const Extracted largest = largestImageOf(folder.path(), group);
    QVERIFY2(largest.problem.isEmpty(), qPrintable(largest.problem));
    QCOMPARE(largest.image.size(), QSize(256, 256));

    QString argument = program;
    if (input == Input::ProgramUri)
        argument = QUrl::fromLocalFile(program).toString(QUrl::FullyEncoded);
    else if (input == Input::GroupAsIco)
        argument = group;
    const CommandRun run =
        runTolvaro(folder.path(), {"thumbnail", "-s", QString::number(size), argument, "t.png"});
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.status, 0);
    QImage thumbnail;
    QVERIFY(thumbnail.load(dir.filePath("t.png"), "PNG"));
    QVERIFY(thumbnail.hasAlphaChannel());
    thumbnail = thumbnail.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(thumbnail.size(), QSize(side, side));

    if (side == largest.image.width()) {
        const QString differs = difference(thumbnail, largest.image, 0);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
        return;
    }
    // Both scalers average the same squares of opacity-weighted pixels but
    // round differently: Qt weights and sums in 8-bit steps, ImageMagick in
    // 16-bit ones, and each PNG stores the colour without its opacity, which
    // rounds it once more. Over these icons the two stay within 1.5 levels;
    // a pixel picked instead of averaged is tens of levels out at the edges.
    const QImage scaled = boxScaled(folder.path(), largest.image, side);
    QVERIFY(!scaled.isNull());
    const QString differs = difference(thumbnail, scaled, 2);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

void TestCommandsThumbnailWine::withoutIcons_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("program with resources but no icon") << "attrib.exe";
    QTest::newRow("library with a version only") << "kernel32.dll";
    QTest::newRow("library with one resource") << "ntdll.dll";
}

void TestCommandsThumbnailWine::withoutIcons()
{
    QFETCH(QString, file);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = QDir(WineFolder).filePath(file);
    QVERIFY2(QFile::exists(program), qPrintable(program));
    // wrestool agrees that the file holds no icon group.
    const std::optional<QByteArray> groups =
        toolOutput(folder.path(), "wrestool", {"-l", "--type=14", program});
    QVERIFY(groups);
    QCOMPARE(groups->trimmed(), QByteArray());

    const CommandRun run = runTolvaro(folder.path(), {"thumbnail", "-s", "256", program, "t.png"});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, "tolvaro: " + program.toUtf8() + ": No icons in file\n");
    QCOMPARE(testing::entriesOf(QDir(folder.path())), QStringList());
}

QTEST_GUILESS_MAIN(TestCommandsThumbnailWine)
#include "tst_commandsthumbnailwine.moc"
