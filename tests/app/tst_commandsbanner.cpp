// The banner command through the real program, with no display: the picture
// file against the composed banner encoded by the window's own writer.
#include "banner/bannerview.h"
#include "banner/components.h"
#include "banner/drawitem.h"
#include "support/commandrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace banner;

namespace {

using Run = testing::CommandRun;
using testing::entriesOf;
using testing::fileBytes;
using testing::runTolvaro;
using testing::writeFile;

// A small banner of a coloured background, a caption and a shape over it,
// so that a missing item, the wrong font or a wrong order shows.
BannerDocument smallBanner()
{
    // The background picture, the size the test compares later and the document all say 60 x 24;
    // change them together. ColourList holds the same colour as the fill, FF FF C0 being 255, 255,
    // 192.
    BannerDocument document;
    document.width = 60;
    document.height = 24;
    document.ColourType = 5;
    document.ColourList = QStringLiteral("FFFFC0");
    QImage background(60, 24, QImage::Format_RGB32);
    background.fill(qRgb(255, 255, 192));
    document.background = background;
    TDrawLabel label;
    label.name = QStringLiteral("TEXT1_Hi");
    label.caption = QStringLiteral("Hi");
    // The label covers columns 2 to 31 and rows 2 to 19, the shape below columns 34 to 53 and rows
    // 8 to 17, so both lie wholly inside the picture.
    label.left = 2;
    label.top = 2;
    label.width = 30;
    label.height = 18;
    label.fontColour = 0x0000C0;
    document.addOnTop(label);
    TDrawShape shape;
    shape.name = QStringLiteral("RECT2_20x10");
    shape.left = 34;
    shape.top = 8;
    shape.width = 20;
    shape.height = 10;
    shape.brushColour = 0x00C000;
    document.addOnTop(shape);
    // Two items were added, and their names carry the numbers 1 and 2.
    document.ItemCounter = 2;
    return document;
}

} // namespace

// Qt Test runs each slot once for every row of the function with its name and _data. Each run has
// its own temporary folder with b.obd in it, and the three slots divide by exit status: 0 for a
// picture written, 1 for a file that cannot be read, 2 for arguments refused.
class TestCommandsBanner : public QObject {
    Q_OBJECT

private slots:
    void writesThePicture_data();
    void writesThePicture();
    void damagedComponents_data();
    void damagedComponents();
    void bannerRefusals_data();
    void bannerRefusals();
};

// Only output and options reach the program. The kind and quality columns say what it should have
// made of them, and go to the encoder in the test's own process.
void TestCommandsBanner::writesThePicture_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("quality");
    // Run without XDG_RUNTIME_DIR, as root over ssh or in CI: then nothing
    // at all may reach stderr.
    QTest::addColumn<bool>("noRuntimeFolder");

    QTest::newRow("bmp") << "out.bmp" << QStringList() << int(PictureFileKind::Bmp) << 0 << false;
    // No option is given here, so 70 is the program's default quality.
    QTest::newRow("jpeg at 70") << "out.jpg" << QStringList() << int(PictureFileKind::Jpeg) << 70
                                << false;
    // The extension is also known by its longer form and in upper case.
    QTest::newRow("jpeg at 95") << "out.JPEG"
                                << QStringList{QStringLiteral("--quality"), QStringLiteral("95")}
                                << int(PictureFileKind::Jpeg) << 95 << false;
    QTest::newRow("bmp, XDG_RUNTIME_DIR unset")
        << "out.bmp" << QStringList() << int(PictureFileKind::Bmp) << 0 << true;
}

void TestCommandsBanner::writesThePicture()
{
    QFETCH(QString, output);
    QFETCH(QStringList, options);
    QFETCH(int, kind);
    QFETCH(int, quality);
    QFETCH(bool, noRuntimeFolder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // One document serves both sides: written out for the program, and composed here for the
    // expected bytes.
    const BannerDocument document = smallBanner();
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.obd")), WriteComponents(document)));

    QProcessEnvironment environment = testing::withoutDisplay();
    if (noRuntimeFolder)
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    // The names are relative, so the program has to run with the temporary folder as its current
    // one.
    const Run run = testing::runTolvaroIn(
        environment, dir.path(),
        QStringList{QStringLiteral("banner"), QStringLiteral("b.obd"), output} + options);
    QCOMPARE(run.status, 0);
    // Where a runtime folder is set, its state is the machine's: only no
    // message of ours is asked for.
    if (noRuntimeFolder)
        QCOMPARE(run.err, QByteArray());
    else
        QVERIFY2(!run.err.contains("tolvaro"), run.err);
    QCOMPARE(run.out, QByteArray());

    const QImage picture = ComposeBanner(document);
    // Checked before encoding, so that a composition that failed does not become the expected
    // picture.
    QCOMPARE(picture.size(), QSize(60, 24));
    const PictureBytes expected =
        EncodeBannerPicture(picture, static_cast<PictureFileKind>(kind), quality);
    QVERIFY(bool(expected));
    QCOMPARE(fileBytes(dir.filePath(output)), expected.bytes);
}

void TestCommandsBanner::damagedComponents_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Dropping just the last byte leaves everything before it valid, so the reader must notice the
    // missing end.
    const QByteArray good = WriteComponents(smallBanner());
    QTest::newRow("text file") << QByteArray("hello world");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("cut short") << good.left(good.size() - 1);
}

void TestCommandsBanner::damagedComponents()
{
    QFETCH(QByteArray, bytes);
    // The reader is asked first in this process. Its error text is then looked for in the
    // program's message, so rewording the error needs no change here.
    const OpenResult expected = ReadComponents(bytes);
    QVERIFY(!expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.obd")), bytes));

    const Run run = runTolvaro(
        dir.path(), {QStringLiteral("banner"), QStringLiteral("b.obd"), QStringLiteral("out.bmp")});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(expected.error.toUtf8()), run.err);
    // The input is alone in the folder, so not even an empty out.bmp was left.
    QCOMPARE(entriesOf(QDir(dir.path())), QStringList{QStringLiteral("b.obd")});
}

void TestCommandsBanner::bannerRefusals_data()
{
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("png output") << QStringList{QStringLiteral("b.obd"), QStringLiteral("out.png")};
    QTest::newRow("no extension") << QStringList{QStringLiteral("b.obd"), QStringLiteral("out")};
    QTest::newRow("quality for bmp")
        << QStringList{QStringLiteral("b.obd"), QStringLiteral("out.bmp"),
                       QStringLiteral("--quality"), QStringLiteral("80")};
    // A .jpg output, so that the range alone is the reason, unlike the row before.
    QTest::newRow("quality out of range")
        << QStringList{QStringLiteral("b.obd"), QStringLiteral("out.jpg"),
                       QStringLiteral("--quality"), QStringLiteral("101")};
    QTest::newRow("one file") << QStringList{QStringLiteral("b.obd")};
}

void TestCommandsBanner::bannerRefusals()
{
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The banner itself is good, so a refusal can come only from the arguments.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("b.obd")), WriteComponents(smallBanner())));
    const Run run = runTolvaro(dir.path(), QStringList{QStringLiteral("banner")} + arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("--help"), run.err);
    QCOMPARE(entriesOf(QDir(dir.path())), QStringList{QStringLiteral("b.obd")});
}

// Composing the caption in this process uses fonts, which in Qt need a GUI application object; a
// guiless main would not make one.
QTEST_MAIN(TestCommandsBanner)
#include "tst_commandsbanner.moc"
