/*
 * Tests the conversion between BMP and JPEG files, through the converter window and by calling
 * bmpToJpeg() and jpegToBmp() directly. The window tests script the answers of the file and
 * quality dialogs first, since these are asked while the menu action runs, then trigger the action
 * and look at the files written and the dialogs and messages recorded. Expected files are built
 * with the formats functions from the same input, so that results can be compared byte for byte or
 * pixel for pixel. Every case works in a new folder of its own.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/ImageConvert.h"
#include "imagetools/JPEGSelect.h"
#include "imagetools/convertfiles.h"
#include "support/busywatch.h"
#include "support/controls.h"
#include "support/filetesting.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAction>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <memory>

using imagetools::TfoBConvertImage;
using imagetools::TfoRJPEG;
using platform::mrCancel;
using platform::mrOK;
using testing::BusyWatch;
using testing::control;
using testing::readFile;
using testing::ScriptedPlatform;

namespace {

// A smooth picture with some detail, as a photograph has.
// Every pixel different, as in a photograph.
QImage noisePicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A linear congruential generator with a fixed start, so the same size gives the same picture
    // at each call. The unsigned product wraps at 32 bits by definition.
    quint32 state = 11;
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            state = state * 1664525u + 1013904223u;
            // The shift drops the low byte, whose bits repeat soonest in such a generator, and
            // leaves 24 bits for the three colours. RGB32 expects 0xFF in the top byte.
            row[x] = 0xFF000000u | (state >> 8);
        }
    }
    return image;
}

QImage picture()
{
    // At this size the channels stay within a byte: red ends at 63 * 4 = 252, green at 47 * 5 =
    // 235, and blue runs from 105 to 159. A larger picture would need other factors.
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128 + (x - y) / 2));
    return image;
}

double meanDifference(const QImage &a, const QImage &b)
{
    // Adds up the absolute differences of the three channels and divides by the number of channel
    // values, so 1.5 means that a channel is off by 1.5 steps of 255 on average. Both images must
    // have the same size, as that of the first drives the loops; the caller compares the sizes
    // beforehand.
    long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            total += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    return static_cast<double>(total) / (3.0 * a.width() * a.height());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // QVERIFY returns from this helper alone: a file that can't be opened is recorded as a
    // failure, but the calling test runs on. The file closes at the end of the scope, so the code
    // under test can read the bytes once the call returns.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the JPEG dialog: moves the scroll bar to `position`, closes with `result`.
struct JpegAnswer {
    // Counts the times the dialog was asked; tests expect 0 where a conversion ends before the
    // quality is needed or needs none.
    int asked = 0;
    testing::ScriptedModals &modals;
    JpegAnswer(testing::ScriptedModals &answering, int position, int result) : modals(answering)
    {
        // The handler keeps a pointer to this object, hence the deleted copies below. Declare the
        // object after the platform whose modals it uses, so that it is destroyed first.
        modals.answer<TfoRJPEG>([this, position, result](TfoRJPEG &dialog) {
            ++asked;
            // The bar is moved even if the dialog is then cancelled, which lets a test show that a
            // cancelled position is ignored.
            control<QScrollBar>(dialog, "sbRCompression")->setValue(position);
            return result;
        });
    }
    // An empty handler replaces the one that points here, so a later dialog can't call into a
    // destroyed object.
    ~JpegAnswer() { modals.answer<TfoRJPEG>({}); }
    JpegAnswer(const JpegAnswer &) = delete;
    JpegAnswer &operator=(const JpegAnswer &) = delete;
};

// The same picture with its rows stored top-down (a negative height).
QByteArray topDownBmp(const QImage &image)
{
    // writeBmp24() puts the bottom row first, after 54 bytes of headers. Copying the rows from
    // last to first puts the top row first, each row with its own padding.
    const QByteArray bottomUp = formats::writeBmp24(image).bytes;
    const qsizetype offset = 54;
    // Rows are padded to a multiple of four bytes: 13 pixels take 39 bytes and get a stride of 40,
    // 64 pixels take exactly 192.
    const qsizetype stride = (qsizetype(image.width()) * 3 + 3) / 4 * 4;
    QByteArray out = bottomUp.left(offset);
    for (int y = image.height() - 1; y >= 0; --y)
        out += bottomUp.mid(offset + y * stride, stride);
    // The height is a signed little-endian number at byte 22. For 48 rows the bytes become D0 FF
    // FF FF, which is -48; the other header fields stay as they are.
    const qint32 negative = -image.height();
    for (int i = 0; i < 4; ++i)
        out[22 + i] = static_cast<char>((static_cast<quint32>(negative) >> (8 * i)) & 0xFF);
    return out;
}

QByteArray paletteBmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Going down to 256 colours may change pixels, so an expected image has to come from reading
    // these bytes back, not from the picture passed in.
    image.convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
    return bytes;
}

// Table columns hold the direction as an int. QTest wants the type of a value to match its column,
// so the rows cast with int() and the tests cast back.
enum Direction { BmpToJpeg, JpegToBmp };

void convert(TfoBConvertImage &window, Direction direction)
{
    // Takes the same way as a user at the menu. The conversion is over when trigger() returns, so
    // a test can look at the files and messages right after.
    if (direction == BmpToJpeg)
        control<QAction>(window, "mbBBMPtoJPEG")->trigger();
    else
        control<QAction>(window, "mbBJPEGtoBMP")->trigger();
}

} // namespace

// The tests share nothing but folder_, which init() renews, so each can be run alone or in another
// order.
class TestImageConvert : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fresh folder for every case.
    void init()
    {
        // Qt Test calls init() before each test and before each row of a table. Assigning the new
        // folder deletes the old one with its files, so no output is left to mislead the next
        // case.
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
    }
    void windowAndMenu();
    void dialogs();
    void bmpToJpeg_data();
    void bmpToJpeg();
    void everyBmpFormEncodesAlike_data();
    void everyBmpFormEncodesAlike();
    void jpegToBmpReplacesExistingFile();
    void jpegToBmpIntoDottedFolder();
    void jpegToBmpWritesTheImageAsBmp_data();
    void jpegToBmpWritesTheImageAsBmp();
    void cancelledDialogEndsTheConversion_data();
    void cancelledDialogEndsTheConversion();
    void outputName_data();
    void outputName();
    void refusedOutputNameWritesNothing_data();
    void refusedOutputNameWritesNothing();
    void failedConversionWritesNothing_data();
    void failedConversionWritesNothing();
    void conversionShowsItIsWorking_data();
    void conversionShowsItIsWorking();
    void closingDuringConversionWritesTheFile_data();
    void closingDuringConversionWritesTheFile();

private:
    // Gives the full path of a name in the case's folder. The name may contain subfolders, but
    // nothing is created here.
    QString path(const QString &name) const { return folder_->filePath(name); }
    std::unique_ptr<QTemporaryDir> folder_;
};

void TestImageConvert::windowAndMenu()
{
    shell::AppContext context;
    TfoBConvertImage window(context);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Image file converter"));
    QCOMPARE(window.windowColour(), platform::FormColour);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(control<QMenu>(window, "mbBFile")->title(), QStringLiteral("&File"));
    QStringList items;
    // Separators are listed as a dash, so the comparison also fixes their place among the items.
    for (QAction *item : control<QMenu>(window, "mbBFile")->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(items, (QStringList{"&BMP to JPEG", "&JPEG to BMP", "-", "E&xit"}));
    QCOMPARE(control<QMenu>(window, "mbBFile")->defaultAction(),
             control<QAction>(window, "mbBExit"));

    QVERIFY(testing::showActive(window));
    // showStatusText() sends the menu bar the status tip event that pointing at the item would
    // cause, and the window must put the text in its first panel.
    control<QAction>(window, "mbBBMPtoJPEG")->showStatusText(window.menuBar());
    QCOMPARE(control<platform::StatusBar>(window, "sbBStatus")->panelText(0),
             QStringLiteral("Convert BMP file to JPEG file"));
    control<QAction>(window, "mbBJPEGtoBMP")->showStatusText(window.menuBar());
    QCOMPARE(control<platform::StatusBar>(window, "sbBStatus")->panelText(0),
             QStringLiteral("Convert JPEG file to BMP file"));
    control<QAction>(window, "mbBExit")->trigger();
    QVERIFY(!window.isVisible());
}

void TestImageConvert::dialogs()
{
    ScriptedPlatform platform;
    // One input for each conversion, used in order, so index 0 below belongs to BMP to JPEG and
    // index 1 to JPEG to BMP. The input files don't exist and no save answer is given, because
    // only the options passed to the dialogs matter here.
    platform.dialogs.openAnswers = {path("in.bmp"), path("in.jpg")};
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, BmpToJpeg);
    convert(window, JpegToBmp);
    QCOMPARE(platform.dialogs.opens.size(), 2);
    QCOMPARE(platform.dialogs.saves.size(), 2);
    const platform::OpenOptions inBmp = platform.dialogs.opens[0];
    QCOMPARE(inBmp.title, QStringLiteral("Open input bitmap BMP file"));
    QCOMPARE(inBmp.filter, QStringLiteral("Bitmap (*.bmp)|*.bmp"));
    const platform::SaveOptions outJpeg = platform.dialogs.saves[0];
    QCOMPARE(outJpeg.title, QStringLiteral("File for created JPEG image"));
    QCOMPARE(outJpeg.filter, QStringLiteral("JPG (*.jpg)|*.jpg"));
    QCOMPARE(outJpeg.defaultExtension, QStringLiteral("jpg"));
    QVERIFY(outJpeg.overwritePrompt);
    const platform::OpenOptions inJpeg = platform.dialogs.opens[1];
    QCOMPARE(inJpeg.title, QStringLiteral("Open input JPEG file"));
    QCOMPARE(inJpeg.filter, QStringLiteral("JPEG (*.jpg)|*.jpg|JPEG (*.jpeg)|*.jpeg"));
    const platform::SaveOptions outBmp = platform.dialogs.saves[1];
    QCOMPARE(outBmp.title, QStringLiteral("File for created bitmap BMP image"));
    QVERIFY(outBmp.filter.isEmpty());
    QCOMPARE(outBmp.defaultExtension, QStringLiteral("bmp"));
    QVERIFY(!outBmp.overwritePrompt); // an existing BMP is replaced without asking
}

void TestImageConvert::bmpToJpeg_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("quality");
    QTest::addColumn<double>("closeTo"); // mean difference per channel; 0: not checked
    // The bound loosens with the quality: 1.5 steps per channel at 95, 3 at 70. Quality 1 has no
    // bound and is checked by its bytes alone.
    QTest::newRow("OK at 95") << 95 << mrOK << 95 << 1.5;
    QTest::newRow("OK at 70") << 70 << mrOK << 70 << 3.0;
    QTest::newRow("OK at 1") << 1 << mrOK << 1 << 0.0;
    // Cancelling the quality dialog doesn't stop the conversion: the bar stands at 5, yet the file
    // is written with quality 70.
    QTest::newRow("Cancel writes at 70") << 5 << mrCancel << 70 << 3.0;
}

void TestImageConvert::bmpToJpeg()
{
    QFETCH(int, position);
    QFETCH(int, result);
    QFETCH(int, quality);
    QFETCH(double, closeTo);
    ScriptedPlatform platform;
    QVERIFY(formats::writeBmp24File(picture(), path("in.bmp")));
    platform.dialogs.openAnswers = {path("in.bmp")};
    platform.dialogs.saveAnswers = {path("out.jpg")};
    JpegAnswer answer(platform.modals, position, result);
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, BmpToJpeg);

    QCOMPARE(answer.asked, 1);
    QVERIFY(platform.dialogs.messages.isEmpty());
    const QByteArray written = readFile(path("out.jpg"));
    // A 24-bit BMP holds the picture without loss, so encoding the picture directly at the
    // expected quality must give the same bytes.
    QCOMPARE(written, formats::encodeJpeg(picture(), quality).bytes);
    if (closeTo > 0) {
        // The comparison of bytes would also pass if the encoder itself spoiled the picture, so
        // the file is decoded and held against the source as well.
        const QImage back = formats::decodeJpeg(written).image;
        QCOMPARE(back.size(), picture().size());
        QVERIFY2(meanDifference(back, picture()) < closeTo,
                 qPrintable(QString::number(meanDifference(back, picture()))));
    }
}

// Plain 24-bit files go to the encoder as their rows stand, others through
// the decoded image: the JPEG is the same either way.
void TestImageConvert::everyBmpFormEncodesAlike_data()
{
    QTest::addColumn<QByteArray>("bmp");
    QTest::addColumn<int>("bits");
    QTest::newRow("24 bits, bottom-up") << formats::writeBmp24(picture()).bytes << 24;
    QTest::newRow("24 bits, top-down") << topDownBmp(picture()) << 24;
    QTest::newRow("24 bits, odd width")
        << formats::writeBmp24(picture().copy(0, 0, 13, 5)).bytes << 24;
    QTest::newRow("8 bits with a palette") << paletteBmp(picture()) << 8;
    // Rows padded by 0 to 3 bytes, single pixels, and a file past the size
    // that is read into huge pages.
    const QList<QSize> sizes{{1, 1}, {1, 7},   {7, 1},   {2, 3},   {3, 2},      {5, 4},
                             {6, 7}, {17, 15}, {401, 3}, {33, 64}, {1401, 1103}};
    // The last size has rows of 4204 bytes, 4203 and one of padding, and makes a file of 54 + 4204
    // * 1103 = 4637066 bytes.
    for (const QSize size : sizes) {
        const QImage image = noisePicture(size.width(), size.height());
        const QByteArray name =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        // newRow() copies the name, so the joined string may be a temporary that ends with the
        // statement.
        QTest::newRow(name + " bottom-up") << formats::writeBmp24(image).bytes << 24;
        QTest::newRow(name + " top-down") << topDownBmp(image) << 24;
    }
}

void TestImageConvert::everyBmpFormEncodesAlike()
{
    QFETCH(QByteArray, bmp);
    QFETCH(int, bits);
    // Confirms that the input has the depth its row promises; a palette file that came out with 24
    // bits would no longer test the way through the decoded image.
    QCOMPARE(formats::readBmpInfo(bmp).bitCount, bits);
    writeFile(path("in.bmp"), bmp);
    // Runs without the window: the last argument supplies the quality that the dialog would
    // otherwise be asked for.
    const formats::WriteResult written =
        imagetools::bmpToJpeg(path("in.bmp"), path("out.jpg"), [] { return 60; });
    QVERIFY2(written, qPrintable(written.error));
    QCOMPARE(readFile(path("out.jpg")), formats::encodeJpeg(formats::readBmp(bmp).image, 60).bytes);
}

void TestImageConvert::jpegToBmpReplacesExistingFile()
{
    ScriptedPlatform platform;
    const QByteArray jpeg = formats::encodeJpeg(picture(), 80).bytes;
    writeFile(path("in.jpg"), jpeg);
    // The old file is no BMP and far longer than the new one, 100000 bytes against 54 + 192 * 48 =
    // 9270, so a picture can be read back only if it was replaced.
    writeFile(path("out.bmp"), QByteArray(100000, 'x'));
    platform.dialogs.openAnswers = {path("in.jpg")};
    platform.dialogs.saveAnswers = {path("out.bmp")};
    JpegAnswer answer(platform.modals, 50, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, JpegToBmp);

    // A BMP has no quality to choose, so the dialog that was scripted must stay unasked.
    QCOMPARE(answer.asked, 0);
    QVERIFY(platform.dialogs.messages.isEmpty());
    const QByteArray written = readFile(path("out.bmp"));
    QCOMPARE(formats::readBmpInfo(written).bitCount, 24);
    // The comparison is with the decoded JPEG, since encoding at 80 has already changed the
    // picture.
    QCOMPARE(formats::readBmp(written).image, formats::decodeJpeg(jpeg).image);
}

// Only the file's own name is checked: a folder with dots in its name takes
// the output like any other.
void TestImageConvert::jpegToBmpIntoDottedFolder()
{
    ScriptedPlatform platform;
    // The folder has to exist, or the save would fail for a reason that has nothing to do with the
    // dots.
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("jane.doe/.local")));
    const QByteArray jpeg = formats::encodeJpeg(picture(), 80).bytes;
    writeFile(path("in.jpg"), jpeg);
    platform.dialogs.openAnswers = {path("in.jpg")};
    platform.dialogs.saveAnswers = {path("jane.doe/.local/out.bmp")};
    JpegAnswer answer(platform.modals, 50, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, JpegToBmp);

    QVERIFY(platform.dialogs.messages.isEmpty());
    const QByteArray written = readFile(path("jane.doe/.local/out.bmp"));
    QCOMPARE(formats::readBmp(written).image, formats::decodeJpeg(jpeg).image);
}

// The converter decodes straight into the BMP's rows; the file holds the
// bytes that writing the decoded image gives, whatever the size.
void TestImageConvert::jpegToBmpWritesTheImageAsBmp_data()
{
    QTest::addColumn<QSize>("size");
    // The widths ask for different padding: 1 pixel takes 3 bytes and 1, 6 take 18 and 2, 3 take 9
    // and 3. Decoding into the rows in place has to leave that padding as writeBmp24() fills it.
    for (const QSize size : {QSize(1, 1), QSize(1, 9), QSize(9, 1), QSize(3, 5), QSize(6, 2),
                             QSize(17, 15), QSize(1401, 1103)})
        QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())))
            << size;
}

void TestImageConvert::jpegToBmpWritesTheImageAsBmp()
{
    QFETCH(QSize, size);
    const QByteArray jpeg =
        formats::encodeJpeg(noisePicture(size.width(), size.height()), 75).bytes;
    writeFile(path("in.jpg"), jpeg);
    const formats::WriteResult written = imagetools::jpegToBmp(path("in.jpg"), path("out.bmp"));
    QVERIFY2(written, qPrintable(written.error));
    const QByteArray expected = formats::writeBmp24(formats::decodeJpeg(jpeg).image).bytes;
    const QByteArray bytes = readFile(path("out.bmp"));
    // The sizes are compared first, so that a wrong length is reported as two numbers.
    QCOMPARE(bytes.size(), expected.size());
    QVERIFY(bytes == expected);
}

void TestImageConvert::cancelledDialogEndsTheConversion_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("input"); // empty: the open dialog is cancelled
    QTest::addColumn<int>("saveDialogs");
    // A string literal in a row is stored as a QString, so it fits the column declared above.
    QTest::newRow("BMP to JPEG, open cancelled") << int(BmpToJpeg) << "" << 0;
    QTest::newRow("BMP to JPEG, save cancelled") << int(BmpToJpeg) << "in.bmp" << 1;
    QTest::newRow("JPEG to BMP, open cancelled") << int(JpegToBmp) << "" << 0;
    QTest::newRow("JPEG to BMP, save cancelled") << int(JpegToBmp) << "in.jpg" << 1;
}

void TestImageConvert::cancelledDialogEndsTheConversion()
{
    QFETCH(int, direction);
    QFETCH(QString, input);
    QFETCH(int, saveDialogs);
    ScriptedPlatform platform;
    // Both inputs exist and are valid, which leaves the cancelled dialog as the one thing that can
    // end the conversion.
    QVERIFY(formats::writeBmp24File(picture(), path("in.bmp")));
    QVERIFY(formats::encodeJpegFile(picture(), 70, path("in.jpg")));
    // An empty name stands for a cancelled open dialog. No save answer is scripted, which cancels
    // the save dialog in the rows that reach it.
    platform.dialogs.openAnswers = {input.isEmpty() ? QString() : path(input)};
    JpegAnswer answer(platform.modals, 70, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, static_cast<Direction>(direction));
    QCOMPARE(platform.dialogs.saves.size(), saveDialogs);
    QCOMPARE(answer.asked, 0);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestImageConvert::outputName_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("accepted");
    // A name passes with at most one dot after the last slash; dots further left belong to folders
    // and don't count. A trailing dot counts like any other, so "out.bmp." has two.
    QTest::newRow("one dot") << "/home/ann/out.jpg" << true;
    QTest::newRow("no dot") << "/home/ann/out" << true;
    QTest::newRow("dotted folder") << "/home/ann/my.pictures/out.jpg" << true;
    QTest::newRow("hidden folder") << "/home/ann/.local/share/out.jpg" << true;
    QTest::newRow("dotted user folder") << "/home/jane.doe/project.v2/out.bmp" << true;
    QTest::newRow("dotted folder, two dots in the name") << "/home/jane.doe/out.old.jpg" << false;
    QTest::newRow("dotted folder, name without dot") << "/home/ann/my.pictures/out" << true;
    QTest::newRow("trailing dot") << "/home/ann/out.bmp." << false;
    QTest::newRow("two dots in the name") << "/home/ann/out.old.bmp" << false;
}

void TestImageConvert::outputName()
{
    QFETCH(QString, output);
    QFETCH(bool, accepted);
    // The check works on the text of the path: the folders in the table are not created for it.
    QCOMPARE(imagetools::outputNameAccepted(output), accepted);
}

void TestImageConvert::refusedOutputNameWritesNothing_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    // One refused name for each direction, to show that the window applies the rule of
    // outputNameAccepted() both ways.
    QTest::newRow("BMP to JPEG, two dots in a dotted folder") << int(BmpToJpeg) << "in.bmp"
                                                              << "my.pics/out.old.jpg";
    QTest::newRow("JPEG to BMP, trailing dot") << int(JpegToBmp) << "in.jpg"
                                               << "out.bmp.";
}

void TestImageConvert::refusedOutputNameWritesNothing()
{
    QFETCH(int, direction);
    QFETCH(QString, input);
    QFETCH(QString, output);
    ScriptedPlatform platform;
    // With this folder made, both outputs could be written, so the name is the only ground left
    // for refusing them.
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("my.pics")));
    QVERIFY(formats::writeBmp24File(picture(), path("in.bmp")));
    QVERIFY(formats::encodeJpegFile(picture(), 70, path("in.jpg")));
    platform.dialogs.openAnswers = {path(input)};
    platform.dialogs.saveAnswers = {path(output)};
    JpegAnswer answer(platform.modals, 70, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    convert(window, static_cast<Direction>(direction));

    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].text, path(output));
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Invalid file name"));
    QCOMPARE(platform.dialogs.messages[0].buttons, platform::MessageButtons::Ok);
    // The name is refused before the quality is asked, so the user isn't made to choose one for a
    // file that can't be written.
    QCOMPARE(answer.asked, 0);
    QVERIFY(!QFile::exists(path(output)));
}

// The message names the file at fault and the cause.
void TestImageConvert::failedConversionWritesNothing_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("named"); // the file the message names
    QTest::addColumn<QString>("cause");
    const QByteArray bmp = formats::writeBmp24(picture()).bytes;
    const QByteArray jpeg = formats::encodeJpeg(picture(), 70).bytes;
    // The length stays the same, but FF D9 is JPEG's end-of-image marker, so the coded data stop
    // 40 bytes before the end of the file.
    QByteArray corrupt = jpeg;
    corrupt.replace(corrupt.size() - 40, 2, "\xFF\xD9"); // a marker inside the coded data
    QTest::newRow("BMP to JPEG, not a BMP") << int(BmpToJpeg) << jpeg << "out.jpg"
                                            << "in"
                                            << "Not a BMP file";
    // Half of the 9270 bytes still holds the 54 bytes of headers whole, so the file passes as a
    // BMP and fails only for its missing rows.
    QTest::newRow("BMP to JPEG, pixels cut short")
        << int(BmpToJpeg) << bmp.left(bmp.size() / 2) << "out.jpg"
        << "in"
        << "BMP pixel data are cut short";
    QTest::newRow("BMP to JPEG, empty file") << int(BmpToJpeg) << QByteArray() << "out.jpg"
                                             << "in"
                                             << "Not a BMP file";
    // In this row and the next the input is good and the output is at fault, so the message has to
    // name the output path.
    QTest::newRow("BMP to JPEG, no output folder") << int(BmpToJpeg) << bmp << "missing/out.jpg"
                                                   << "missing/out.jpg"
                                                   << "No such file or directory";
    QTest::newRow("BMP to JPEG, output is a folder") << int(BmpToJpeg) << bmp << "folder"
                                                     << "folder"
                                                     << "Filename refers to a directory";
    QTest::newRow("JPEG to BMP, not a JPEG") << int(JpegToBmp) << bmp << "out.bmp"
                                             << "in"
                                             << "Not a JPEG file";
    QTest::newRow("JPEG to BMP, header only") << int(JpegToBmp) << jpeg.left(20) << "out.bmp"
                                              << "in"
                                              << "JPEG";
    // Here the end marker is cut off together with the data, while the row below keeps its length
    // and gets a marker too early; the two must give different causes.
    QTest::newRow("JPEG to BMP, cut inside the scan")
        << int(JpegToBmp) << jpeg.chopped(40) << "out.bmp"
        << "in"
        << "Premature end of JPEG file";
    QTest::newRow("JPEG to BMP, corrupt data") << int(JpegToBmp) << corrupt << "out.bmp"
                                               << "in"
                                               << "Corrupt JPEG data";
    QTest::newRow("JPEG to BMP, no output folder") << int(JpegToBmp) << jpeg << "missing/out.bmp"
                                                   << "missing/out.bmp"
                                                   << "No such file or directory";
    QTest::newRow("JPEG to BMP, output is a folder") << int(JpegToBmp) << jpeg << "folder"
                                                     << "folder"
                                                     << "Filename refers to a directory";
}

void TestImageConvert::failedConversionWritesNothing()
{
    QFETCH(int, direction);
    QFETCH(QByteArray, input);
    QFETCH(QString, output);
    QFETCH(QString, named);
    // The cause also tells the kind of row in the last check: the texts with "director" in them
    // are faults of the output, found after the picture was read, and the others are faults of the
    // input.
    QFETCH(QString, cause);
    ScriptedPlatform platform;
    // The input has no extension, so its contents alone decide whether it is taken for a BMP or a
    // JPEG.
    writeFile(path("in"), input);
    // Two rows name this folder as their output file.
    QVERIFY(QDir(folder_->path()).mkpath(QStringLiteral("folder")));
    platform.dialogs.openAnswers = {path("in")};
    platform.dialogs.saveAnswers = {path(output)};
    JpegAnswer answer(platform.modals, 70, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    // Has to exist before the conversion starts, as it notes whether the wait cursor shows while
    // the work runs.
    const BusyWatch watch;
    convert(window, static_cast<Direction>(direction));

    // The hourglass showed while the file was read, and is gone.
    QVERIFY(!watch.waiting.isEmpty());
    QVERIFY(!watch.waiting.contains(false));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    const QString text = platform.dialogs.messages[0].text;
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Image file converter"));
    QVERIFY2(text.contains(path(named)), qPrintable(text));
    QVERIFY2(text.contains(cause), qPrintable(text));
    // The rows that use a folder as output leave that folder in place, so the check is for a file
    // and not for the mere existence of the path.
    QVERIFY(!QFileInfo(path(output)).isFile());
    // Finding the input alone also rules out a partly written or temporary file left beside it.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files), QStringList{"in"});
    // The quality is asked only once the picture was read.
    QCOMPARE(answer.asked, direction == BmpToJpeg && cause.contains(QLatin1String("director")));
}

void TestImageConvert::conversionShowsItIsWorking_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("jobs"); // BMP to JPEG reads, asks the quality, then writes
    QTest::newRow("BMP to JPEG") << int(BmpToJpeg) << 2;
    // Nothing is asked between reading and writing in this direction, so both count as one job.
    QTest::newRow("JPEG to BMP") << int(JpegToBmp) << 1;
}

// The hourglass and the status while the file is read and written, not
// while the quality is asked; neither conversion starts again meanwhile.
void TestImageConvert::conversionShowsItIsWorking()
{
    QFETCH(int, direction);
    QFETCH(int, jobs);
    ScriptedPlatform platform;
    QVERIFY(formats::writeBmp24File(picture(), path("in.bmp")));
    const QByteArray jpeg = formats::encodeJpeg(picture(), 80).bytes;
    writeFile(path("in.jpg"), jpeg);
    const bool toJpeg = direction == BmpToJpeg;
    const QString output = path(toJpeg ? "out.jpg" : "out.bmp");
    platform.dialogs.openAnswers = {path(toJpeg ? "in.bmp" : "in.jpg")};
    platform.dialogs.saveAnswers = {output};
    shell::AppContext context;
    TfoBConvertImage window(context);
    QVERIFY(testing::showPainted(window));
    QStringList statusWhileWorking;
    bool alwaysBusy = true;
    // Runs once in each job. After noting the state it tries to start both conversions, with
    // inputs ready for them, so that a second start would open another dialog and show in the
    // counts below.
    const BusyWatch watch([&] {
        statusWhileWorking << control<platform::StatusBar>(window, "sbBStatus")->panelText(0);
        // A single false sticks, so the window has to report itself busy in every job.
        alwaysBusy = alwaysBusy && window.busy();
        platform.dialogs.openAnswers.push_back(path("in.bmp"));
        platform.dialogs.openAnswers.push_back(path("in.jpg"));
        convert(window, BmpToJpeg);
        convert(window, JpegToBmp);
    });
    // Starts as true so that the check below fails if the dialog is never asked.
    bool hourglassWhileAsked = true;
    platform.modals.answer<TfoRJPEG>([&](TfoRJPEG &) {
        hourglassWhileAsked = testing::waitCursorShown();
        // Cancelling gives quality 70, which the expected JPEG at the end relies on.
        return mrCancel;
    });
    convert(window, static_cast<Direction>(direction));
    // The handler refers to a local variable, so it is taken out before the test ends.
    platform.modals.answer<TfoRJPEG>({});

    // Compares number and values at once: exactly one entry for each job, each with the wait
    // cursor showing.
    QCOMPARE(watch.waiting, QList<bool>(jobs, true));
    QCOMPARE(statusWhileWorking, QStringList(jobs, QStringLiteral("Converting image")));
    QVERIFY(alwaysBusy);
    if (toJpeg)
        QVERIFY(!hourglassWhileAsked);
    // The answers pushed during the work were left unused: one open and one save dialog mean that
    // neither action started again.
    QCOMPARE(platform.dialogs.opens.size(), 1);
    QCOMPARE(platform.dialogs.saves.size(), 1);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(control<platform::StatusBar>(window, "sbBStatus")->panelText(0), QString());
    const QByteArray written = readFile(output);
    if (toJpeg)
        QCOMPARE(written, formats::encodeJpeg(picture(), 70).bytes);
    else
        QCOMPARE(formats::readBmp(written).image, formats::decodeJpeg(jpeg).image);
}

void TestImageConvert::closingDuringConversionWritesTheFile_data()
{
    QTest::addColumn<int>("direction");
    QTest::newRow("BMP to JPEG") << int(BmpToJpeg);
    QTest::newRow("JPEG to BMP") << int(JpegToBmp);
}

// The window closed while a conversion runs: the conversion goes on, and
// the output file is there whole, as it would be had the window stayed.
void TestImageConvert::closingDuringConversionWritesTheFile()
{
    QFETCH(int, direction);
    ScriptedPlatform platform;
    // Noise at this size gives more data to convert than the small gradient; the rows take 1203
    // bytes and one of padding.
    const QImage input = noisePicture(401, 301);
    QVERIFY(formats::writeBmp24File(input, path("in.bmp")));
    const QByteArray jpeg = formats::encodeJpeg(input, 80).bytes;
    writeFile(path("in.jpg"), jpeg);
    const bool toJpeg = direction == BmpToJpeg;
    const QString output = path(toJpeg ? "out.jpg" : "out.bmp");
    platform.dialogs.openAnswers = {path(toJpeg ? "in.bmp" : "in.jpg")};
    platform.dialogs.saveAnswers = {output};
    JpegAnswer answer(platform.modals, 90, mrOK);
    shell::AppContext context;
    TfoBConvertImage window(context);
    QVERIFY(testing::showPainted(window));
    // Closes the window from inside the running work. On the way to JPEG this happens while the
    // BMP is read, so the quality is asked, and 90 taken, with the window already gone.
    const BusyWatch watch([&] { window.close(); });
    convert(window, static_cast<Direction>(direction));

    // The window object lives to the end of the test, as closing only hides it; the conversion can
    // go on using it.
    QVERIFY(!window.isVisible());
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const QByteArray written = readFile(output);
    if (toJpeg)
        QCOMPARE(written, formats::encodeJpeg(input, 90).bytes);
    else
        QCOMPARE(formats::readBmp(written).image, formats::decodeJpeg(jpeg).image);
    // The two inputs and the output; a fourth file would be something the conversion left behind.
    QCOMPARE(QDir(folder_->path()).entryList(QDir::Files).size(), 3);
}

// The converter window and the quality dialog are widgets, so an application object must exist
// before they are built; this macro makes it.
QTEST_MAIN(TestImageConvert)
#include "tst_imageconvert.moc"
