// The image details dialog: a picture fitted into the banner in single
// precision, its proportion and thumbnail, the size entries kept in
// proportion or not, the closing rule of OK and Cancel alike, a picture that
// cannot be read, and the item made from the dialog.
#include "formats/jpeg.h"
#include "platform/entryfield.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace banner;
using platform::mrCancel;
using platform::mrOK;
using testing::BannerDialogs;
using testing::control;

namespace {

// A picture whose left half is red and right half blue.
QImage halves(int width, int height)
{
    // A new QImage has undefined pixels, so the loops write every one. The division is
    // whole-numbered: at width 800 columns 0 to 399 are red, and at an odd width the middle column
    // would be blue.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    return image;
}

// The extension decides the format without regard to case, so TALL.BMP is written as a BMP and
// names with another ending as JPEG. JPEG is lossy, so the tests that compare pixel colours do not
// use it. The returned path is good only while the temporary directory object lives, as that
// deletes its files when destroyed.
QString writePicture(const QTemporaryDir &dir, const QString &name, const QImage &image)
{
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive))
        image.save(path, "BMP");
    else
        formats::encodeJpegFile(image, 90, path);
    return path;
}

// Opens the dialog for a new picture as the banner window does.
bool openNew(BannerDialogs &f, const QString &path)
{
    // The path is handed over before the window is shown, so the dialog already has its picture to
    // work with at its first activation.
    f.image.PrepareNewImage(path);
    return testing::showActivePainted(f.image);
}

} // namespace

// Each test starts with fresh dialogs, whose banner is 468 x 60 unless the test sets another size.
// Those two numbers are the limits behind most of the expected values here.
class TestBannerImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPictureIsFitted_data();
    void newPictureIsFitted();
    void sizeLabelsNameTheBanner();
    void keptProportionFollowsTyping();
    void freeProportionShowsTheRatio();
    void widthAndHeightExit_data();
    void widthAndHeightExit();
    void retainingAgainRefits();
    void closingRuleForOkAndCancel();
    void unreadablePictureRefusesOk();
    void itemFromTheDialog();
    void changeImageOfAMissingFile();
};

// The smaller of the two scales wins: 800 x 200 would need 468/800 = 0.585 or 60/200 = 0.3, and
// 0.3 gives 240 x 60. A picture that already fits, such as 50 x 40, is not enlarged. The ratio is
// width over height with two decimals, padded to seven characters. The thumbnail shrinks the
// fitted size until its longer side is at most 60, so 240 x 60 becomes 60 x 15.
void TestBannerImage::newPictureIsFitted_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("source");
    QTest::addColumn<QSize>("fitted");
    QTest::addColumn<QString>("ratio");
    QTest::addColumn<QSize>("thumbnail");
    QTest::newRow("800 x 200 BMP")
        << "wide.bmp" << QSize(800, 200) << QSize(240, 60) << "   4.00" << QSize(60, 15);
    QTest::newRow("50 x 40 JPEG") << "small.jpg" << QSize(50, 40) << QSize(50, 40) << "   1.25"
                                  << QSize(50, 40);
    QTest::newRow("upper-case extension")
        << "TALL.BMP" << QSize(30, 90) << QSize(20, 60) << "   0.33" << QSize(20, 60);
}

void TestBannerImage::newPictureIsFitted()
{
    QFETCH(QString, file);
    QFETCH(QSize, source);
    QFETCH(QSize, fitted);
    QFETCH(QString, ratio);
    QFETCH(QSize, thumbnail);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    QVERIFY(openNew(f, writePicture(dir, file, halves(source.width(), source.height()))));
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    auto *edPActualHeight = control<platform::EntryField>(f.image, "edPActualHeight");
    auto *paPThumbnail = control<QFrame>(f.image, "paPThumbnail");
    QCOMPARE(f.image.windowTitle(), QStringLiteral("New Image"));
    QCOMPARE(control<QLineEdit>(f.image, "edPSourceWidth")->text(),
             QString::number(source.width()));
    // The control is looked up by this exact spelling, capital E included, so it can only be
    // changed together with the dialog's object name.
    QCOMPARE(control<QLineEdit>(f.image, "edPSourceHEight")->text(),
             QString::number(source.height()));
    QCOMPARE(control<QLineEdit>(f.image, "edPSourceRatio")->text(), ratio);
    QCOMPARE(edPActualWidth->text(), QString::number(fitted.width()));
    QCOMPARE(edPActualHeight->text(), QString::number(fitted.height()));
    QCOMPARE(control<QLineEdit>(f.image, "edPActualRatio")->text(), ratio);
    QCOMPARE(paPThumbnail->size(), thumbnail);
    // The thumbnail is centred across the dialog; the whole-number division drops a half pixel
    // when the space left over is odd.
    QCOMPARE(paPThumbnail->x(), (f.image.outerWidth() - thumbnail.width()) / 2);
    QVERIFY(control<QCheckBox>(f.image, "cbPKeepRatio")->isChecked());
    QVERIFY(!control<QCheckBox>(f.image, "cbPTransparent")->isChecked());
    // The session keeps the picture at its full size; only the entries hold the fitted one.
    QCOMPARE(f.session.SourceBitmap.size(), source);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestBannerImage::sizeLabelsNameTheBanner()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    // The banner's size is set before the dialog opens because the labels take their maxima from
    // the session's document.
    f.session.document.width = 300;
    f.session.document.height = 45;
    QVERIFY(openNew(f, writePicture(dir, QStringLiteral("a.bmp"), halves(20, 20))));
    auto *laPActualWidth = control<QLabel>(f.image, "laPActualWidth");
    auto *laPActualHeight = control<QLabel>(f.image, "laPActualHeight");
    QCOMPARE(laPActualWidth->text(), QStringLiteral("  Width\n(max. 300 )"));
    QCOMPARE(laPActualHeight->text(), QStringLiteral("  Height\n(max. 45 )"));
}

void TestBannerImage::keptProportionFollowsTyping()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    QVERIFY(openNew(f, writePicture(dir, QStringLiteral("wide.bmp"), halves(800, 200))));
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    auto *edPActualHeight = control<platform::EntryField>(f.image, "edPActualHeight");
    edPActualWidth->setFocus();
    edPActualWidth->clear();
    // The height follows the width by the picture's proportion of 4, so 100 gives 25.
    QTest::keyClicks(edPActualWidth, QStringLiteral("100"));
    QCOMPARE(edPActualHeight->text(), QStringLiteral("25"));
    QCOMPARE(f.panel(MessagePanel), QString());
    // Wider than the banner: told at once, the height left alone.
    QTest::keyClicks(edPActualWidth, QStringLiteral("0"));
    // The extra 0 makes the width 1000, beyond the banner's 468. The height is not recomputed to
    // 250 but stays at the last value that fitted.
    QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ImageWiderMessage));
    QCOMPARE(edPActualHeight->text(), QStringLiteral("25"));
    // A height that makes the width too wide.
    edPActualWidth->setText(QStringLiteral("200"));
    edPActualHeight->setFocus();
    edPActualHeight->clear();
    QTest::keyClicks(edPActualHeight, QStringLiteral("59"));
    // The width now follows the height: 59 x 4 = 236, which is within 468, so the earlier message
    // is gone from the panel. One more 0 makes the height 590, far above 60.
    QCOMPARE(edPActualWidth->text(), QStringLiteral("236"));
    QCOMPARE(f.panel(MessagePanel), QString());
    QTest::keyClicks(edPActualHeight, QStringLiteral("0"));
    QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ImageHigherMessage));
}

void TestBannerImage::freeProportionShowsTheRatio()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    QVERIFY(openNew(f, writePicture(dir, QStringLiteral("wide.bmp"), halves(800, 200))));
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    auto *edPActualHeight = control<platform::EntryField>(f.image, "edPActualHeight");
    // With the box unticked, the two entries no longer drive each other, so the height keeps its
    // 60 while the width is typed.
    control<QCheckBox>(f.image, "cbPKeepRatio")->setChecked(false);
    edPActualWidth->setFocus();
    edPActualWidth->clear();
    QTest::keyClicks(edPActualWidth, QStringLiteral("90"));
    // 90 / 60 shown; the proportion itself changes only on leaving.
    QCOMPARE(control<QLineEdit>(f.image, "edPActualRatio")->text(), QStringLiteral("   1.50"));
    QCOMPARE(edPActualHeight->text(), QStringLiteral("60"));
    // QCOMPARE takes both sides as the same type, hence the float literals, and compares floats
    // with a small tolerance.
    QCOMPARE(f.image.imageRatio(), 4.0f);
    QVERIFY(edPActualWidth->runExitCheck());
    QCOMPARE(f.image.imageRatio(), 1.5f);
    // The thumbnail follows the new size on leaving the entry: 90 x 60 scaled until the longer
    // side is 60 gives 60 x 40.
    QCOMPARE(control<QFrame>(f.image, "paPThumbnail")->size(), QSize(60, 40));
}

// Both entries accept from 5 up to the banner's own size, so 468 passes and 469 does not, and a
// height of 61 is one too many. An empty width counts as invalid too.
void TestBannerImage::widthAndHeightExit_data()
{
    QTest::addColumn<bool>("width");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("width 4") << true << "4" << false;
    QTest::newRow("width 5") << true << "5" << true;
    QTest::newRow("width 468") << true << "468" << true;
    QTest::newRow("width 469") << true << "469" << false;
    QTest::newRow("width empty") << true << "" << false;
    QTest::newRow("height 4") << false << "4" << false;
    QTest::newRow("height 5") << false << "5" << true;
    QTest::newRow("height 61") << false << "61" << false;
}

void TestBannerImage::widthAndHeightExit()
{
    QFETCH(bool, width);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    // The picture's proportion is 1.25, so a width of 468 would call for a height of about 374.
    // The row is accepted all the same: the check on leaving an entry judges that entry by its own
    // limits alone.
    QVERIFY(openNew(f, writePicture(dir, QStringLiteral("a.bmp"), halves(50, 40))));
    platform::EntryField *entry = width ? control<platform::EntryField>(f.image, "edPActualWidth")
                                        : control<platform::EntryField>(f.image, "edPActualHeight");
    entry->setText(typed);
    QCOMPARE(entry->runExitCheck(), accepted);
    const QString message =
        accepted ? QString() : QString::fromLatin1(width ? InvalidImageWidth : InvalidImageHeight);
    QCOMPARE(f.panel(MessagePanel), message);
    // An accepted number becomes the dialog's own size value, which is held as a float.
    if (accepted)
        QCOMPARE(width ? f.image.imageWidth() : f.image.imageHeight(), typed.toFloat());
}

void TestBannerImage::retainingAgainRefits()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    QVERIFY(openNew(f, writePicture(dir, QStringLiteral("wide.bmp"), halves(800, 200))));
    auto *cbPKeepRatio = control<QCheckBox>(f.image, "cbPKeepRatio");
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    cbPKeepRatio->setChecked(false);
    edPActualWidth->setText(QStringLiteral("30"));
    // Leaving the entry makes 30 / 60 = 0.5 the proportion in use, so there is something for the
    // refit to undo.
    QVERIFY(edPActualWidth->runExitCheck());
    // Clicking the unticked box first fits the picture again, then ticks it.
    testing::clickControl(cbPKeepRatio);
    QVERIFY(cbPKeepRatio->isChecked());
    // The fit starts from the 800 x 200 source again, so neither the typed 30 nor its proportion
    // survives.
    QCOMPARE(edPActualWidth->text(), QStringLiteral("240"));
    QCOMPARE(control<QLineEdit>(f.image, "edPActualRatio")->text(), QStringLiteral("   4.00"));
}

void TestBannerImage::closingRuleForOkAndCancel()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    f.image.PrepareNewImage(writePicture(dir, QStringLiteral("a.bmp"), halves(50, 40)));
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    auto *edPActualHeight = control<platform::EntryField>(f.image, "edPActualHeight");
    auto *buPOK = control<QPushButton>(f.image, "buPOK");
    auto *buPCancel = control<QPushButton>(f.image, "buPCancel");
    // Both buttons go through the same size check before the dialog may close. The script has
    // Cancel refused for a width of 500, OK refused for a height of 61, and Cancel accepted once
    // the size is 50 x 40.
    const int result = testing::runModal(f.image, [&] {
        edPActualWidth->setText(QStringLiteral("500"));
        testing::clickControl(buPCancel);
        QVERIFY(f.image.isVisible());
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ImageWidthTooLarge));
        QVERIFY(!f.session.NewImagePending);
        edPActualWidth->setText(QStringLiteral("50"));
        // The height is set after the width because the proportion is still being kept, and an
        // edit of one entry can rewrite the other.
        edPActualHeight->setText(QStringLiteral("61"));
        testing::clickControl(buPOK);
        QVERIFY(f.image.isVisible());
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ImageHeightTooLarge));
        // The focus lands in the entry that was refused, ready to be corrected.
        QVERIFY(edPActualHeight->hasFocus());
        edPActualHeight->setText(QStringLiteral("40"));
        testing::clickControl(buPCancel);
    });
    QCOMPARE(result, mrCancel);
}

void TestBannerImage::unreadablePictureRefusesOk()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    const QString path = dir.filePath(QStringLiteral("broken.jpg"));
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file exists and can be opened, but what it holds cannot be decoded as a picture.
    broken.write("\xFF\xD8\xFF not a picture");
    broken.close();
    f.image.PrepareNewImage(path);
    const int result = testing::runModal(f.image, [&] {
        // The message is waited for, since reading the picture and reporting the failure may come
        // only after the dialog has been shown.
        QTRY_COMPARE(platform.dialogs.messages.size(), 1);
        QCOMPARE(platform.dialogs.messages[0].caption,
                 QString::fromLatin1(UnreadablePictureCaption));
        QVERIFY(platform.dialogs.messages[0].text.contains(path));
        QVERIFY(!f.image.havePicture());
        // Without a picture OK is refused with a line in the panel, not with a second message box.
        // Cancel still closes the dialog, as the end of the script shows.
        testing::clickControl(control<QPushButton>(f.image, "buPOK"));
        QVERIFY(f.image.isVisible());
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(NoPictureMessage));
        // Told once, not again at the next activation.
        testing::sendActivation(f.image);
        // Events are handled for a moment, so that a repeated message would have time to arrive
        // before the count is checked.
        QTest::qWait(20);
        QCOMPARE(platform.dialogs.messages.size(), 1);
        testing::clickControl(control<QPushButton>(f.image, "buPCancel"));
    });
    QCOMPARE(result, mrCancel);
}

void TestBannerImage::itemFromTheDialog()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    BannerDialogs f;
    const QString path = writePicture(dir, QStringLiteral("wide.bmp"), halves(800, 200));
    f.image.PrepareNewImage(path);
    const int result = testing::runModal(f.image, [&] {
        testing::clickControl(control<QCheckBox>(f.image, "cbPTransparent"));
        testing::clickControl(control<QPushButton>(f.image, "buPOK"));
    });
    QCOMPARE(result, mrOK);
    // The item is made after the dialog has closed, from the path, size and tick that the dialog
    // still holds.
    const TDrawImage item = f.image.MakeImageItem();
    QCOMPARE(item.sourcePath(), path);
    QCOMPARE(QSize(item.width, item.height), QSize(240, 60));
    // The item carries the picture already scaled to 240 x 60, not the 800 x 200 source.
    QCOMPARE(item.picture.size(), QSize(240, 60));
    // The colours meet near column 120 of the scaled picture. Columns 10 and 230 lie far from that
    // seam, so any mixing of red and blue there by the scaling cannot affect them.
    QCOMPARE(item.picture.pixel(10, 30) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(item.picture.pixel(230, 30) & 0xFFFFFF, 0x0000FFu);
    QVERIFY(item.transparent);
    QVERIFY(!f.session.NewImagePending);
}

void TestBannerImage::changeImageOfAMissingFile()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    TDrawImage item;
    item.name = QStringLiteral("IMAGE2_logobmp");
    // The path leads to no file, so the dialog has only the picture inside the item to fall back
    // on, and that becomes the source picture.
    item.hint = QStringLiteral("/nowhere/logo.bmp");
    item.width = 60;
    item.height = 30;
    item.picture = halves(60, 30);
    item.transparent = true;
    f.image.PrepareChangeImage(item);
    QCOMPARE(f.image.windowTitle(), QStringLiteral("Edit IMAGE2_logobmp"));
    QVERIFY(testing::showActivePainted(f.image));
    auto *edPActualWidth = control<platform::EntryField>(f.image, "edPActualWidth");
    auto *edPActualHeight = control<platform::EntryField>(f.image, "edPActualHeight");
    QCOMPARE(f.session.SourceBitmap, item.picture);
    QCOMPARE(control<QLineEdit>(f.image, "edPSourceWidth")->text(), QStringLiteral("60"));
    // The source values describe the item's own picture: 60 / 30 = 2.00.
    QCOMPARE(control<QLineEdit>(f.image, "edPSourceRatio")->text(), QStringLiteral("   2.00"));
    QCOMPARE(edPActualWidth->text(), QStringLiteral("60"));
    QCOMPARE(edPActualHeight->text(), QStringLiteral("30"));
    // An item opened for editing starts with its proportion free, unlike a new picture, and keeps
    // the transparency it already had.
    QVERIFY(!control<QCheckBox>(f.image, "cbPKeepRatio")->isChecked());
    QVERIFY(control<QCheckBox>(f.image, "cbPTransparent")->isChecked());
    QVERIFY(f.image.havePicture());
}

// This defines a main() of its own, so this test and tst_bannerdetails.cpp have to be built as
// separate programs.
QTEST_MAIN(TestBannerImage)
#include "tst_bannerimage.moc"
