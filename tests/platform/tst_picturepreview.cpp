// The picture preview of the open dialogs that choose a BMP or JPEG file.
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "platform/filedialog.h"
#include "platform/picturepreview.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Red holds the column and green the row, both modulo 256, so neighbouring pixels differ and a
// shifted or flipped copy compares unequal.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, 0x40));
    return image;
}

} // namespace

class TestPicturePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previews_data();
    void previews();
    void followsTheHighlightedFile();
};

void TestPicturePreview::previews_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size"); // of the picture written
    QTest::addColumn<QSize>("shown");
    QTest::newRow("small bmp, as it is") << "a.bmp" << QSize(40, 30) << QSize(40, 30);
    // The longer side comes down to 160 and the shape is kept: 640 by 320 is divided by 4, and 300
    // by 1200 in the next row by 7.5, giving 40 by 160. Pictures already within that size are not
    // enlarged. The capitals show that the extension counts in any case.
    QTest::newRow("wide bmp, fitted") << "b.BMP" << QSize(640, 320) << QSize(160, 80);
    QTest::newRow("tall jpeg, fitted") << "c.jpg" << QSize(300, 1200) << QSize(40, 160);
    QTest::newRow("jpeg extension") << "d.jpeg" << QSize(50, 60) << QSize(50, 60);
    QTest::newRow("other kind") << "e.png" << QSize(20, 20) << QSize(0, 0);
    // The default size is invalid and so counts as empty, which makes previews() write bytes that
    // begin like a JPEG but hold no picture.
    QTest::newRow("damaged") << "f.jpg" << QSize() << QSize(0, 0);
}

void TestPicturePreview::previews()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QString suffix = name.section(u'.', -1).toLower();
    if (size.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8 not a picture");
    } else if (suffix == QLatin1String("bmp") || suffix == QLatin1String("png")) {
        // The .png name gets BMP bytes as well: the file holds a whole picture, and its extension
        // is what keeps it from being shown.
        QVERIFY(formats::writeBmp24File(picture(size.width(), size.height()), path));
    } else {
        QVERIFY(formats::encodeJpegFile(picture(size.width(), size.height()), 90, path));
    }
    const QImage preview = platform::picturePreviewOf(path);
    // A null image has the size 0 by 0, which is how the rows without a preview are told.
    QCOMPARE(preview.size(), shown);
    // The one row whose pixels are compared: it is neither scaled nor put through JPEG, which
    // changes colours.
    if (name == QLatin1String("a.bmp"))
        QCOMPARE(preview, picture(40, 30));
}

void TestPicturePreview::followsTheHighlightedFile()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("pic.bmp"));
    QVERIFY(formats::writeBmp24File(picture(20, 10), path));
    auto dialog = platform::makeFileDialog(nullptr, QStringLiteral("Open"), folder.path(),
                                           QStringLiteral("Bitmaps (*.bmp)|*.bmp"), 1, {});
    QLabel *preview = platform::addPicturePreview(*dialog);
    QVERIFY(preview);
    // The system's own dialogs give no place for an added widget, so the preview needs Qt's
    // dialog.
    QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
    // Emitted by hand in place of highlighting the file with the mouse. Moving on to a folder must
    // then clear the label, not leave the last picture in it.
    emit dialog->currentChanged(path);
    QCOMPARE(preview->pixmap().size(), QSize(20, 10));
    emit dialog->currentChanged(folder.path());
    QVERIFY(preview->pixmap().isNull());
}

QTEST_MAIN(TestPicturePreview)
#include "tst_picturepreview.moc"
