/*
 * Checks the picture-opening dialog: the size label and preview for good and bad files, the
 * rectangle a picture is scaled into, the painting of the preview box, and the action that makes
 * the dialog and discards it. Small helpers build the picture bytes in memory, and write() puts
 * them into one temporary folder that all the tests share. From there DoSelectionChange() takes a
 * path and updates the label and the preview, which PaintBoxPaint() then draws. The tests call
 * these methods directly, except the last, which goes through the dialog's own file list.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/ImageFiles.h"
#include "imagetools/PictureFiles.h"
#include "imagetools/imagepreview.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using imagetools::TOpenImages;
using testing::control;

namespace {

// Gives the low byte first, as GIF stores its numbers: 200 becomes C8 00. Meant for 0 to 65535;
// higher bits are lost.
QByteArray le16(int v)
{
    return QByteArray(1, static_cast<char>(v & 0xFF)) + QByteArray(1, static_cast<char>(v >> 8));
}

// Logical screen 200 x 100, first image 100 x 50.
QByteArray gif()
{
    // The zero bytes are made by count, since a plain string literal would end at its first null.
    return "GIF89a" + le16(200) + le16(100) + QByteArray(3, '\0') + "," + le16(0) + le16(0) +
           le16(100) + le16(50) + QByteArray::fromHex("00 02 02 4c01 00") + ";";
}

// Builds only the start of a PNG, signature and header fields without pixel data: enough to
// measure, not enough to decode.
QByteArray png(quint32 width, quint32 height)
{
    // The length is given because the literal holds null bytes; without it the array would stop
    // after the 8 signature bytes.
    QByteArray bytes("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // PNG numbers are stored high byte first: 300 is written as 00 00 01 2C.
    for (const quint32 v : {width, height})
        for (const int shift : {24, 16, 8, 0})
            bytes.append(static_cast<char>((v >> shift) & 0xFF));
    return bytes + QByteArray::fromHex("080200000000000000");
}

QImage filled(int width, int height, QRgb colour)
{
    // A new QImage has undefined pixels until it is filled.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Relies on Qt's ICO image plugin being able to write. If it cannot, the bytes come back empty and
// the "icon" row fails.
QByteArray icon(int side)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(side, side, qRgb(0, 0, 255)).save(&buffer, "ICO");
    return bytes;
}

// The label when no size is known; rows that expect a size append it in brackets.
const QString Bare = QStringLiteral("    Image size :");

} // namespace

class TestPictureFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewOfEachKind_data();
    void previewOfEachKind();
    void pictureRect_data();
    void pictureRect();
    void paintBoxDrawsWhatWasMeasured();
    void sizeActionMakesAndDiscardsItsDialog();

private:
    // Creates or overwrites a file in the test folder. The path is returned even if the file could
    // not be opened, so such a failure shows up later as a missing file. The data is on disk on
    // return, because QFile closes when it goes out of scope.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }
    // Lives as long as the test object, so files of earlier rows are still there; the rows
    // therefore use different names.
    QTemporaryDir folder_;
};

void TestPictureFiles::previewOfEachKind_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes"); // written unless the row names no file
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("picture"); // empty: no picture loaded
    const QByteArray bmp = formats::writeBmp24(filled(100, 40, qRgb(255, 0, 0))).bytes;
    const QByteArray jpeg = formats::encodeJpeg(filled(640, 480, qRgb(0, 128, 0)), 70).bytes;
    QTest::newRow("bmp") << "a.bmp" << bmp << Bare + " (100x40)"
                         << "" << QSize(100, 40);
    QTest::newRow("jpeg, upper case") << "B.JPG" << jpeg << Bare + " (640x480)"
                                      << "" << QSize(640, 480);
    QTest::newRow("icon") << "c.ico" << icon(32) << Bare + " (32x32)"
                          << "" << QSize(32, 32);
    // The sizes differ on purpose: the screen is 200 x 100, the image 100 x 50, and the label must
    // show the latter.
    QTest::newRow("gif: first image, not the screen") << "d.gif" << gif() << Bare + " (100x50)"
                                                      << "GIF Image" << QSize();
    QTest::newRow("png") << "e.png" << png(300, 200) << Bare + " (300x200)"
                         << "PNG Image" << QSize();
    // The extension picks the kind: valid BMP bytes named .gif still count as a GIF, with the size
    // 0x0.
    QTest::newRow("not a gif") << "f.gif" << bmp << Bare + " (0x0)"
                               << "GIF Image" << QSize();
    QTest::newRow("not a png") << "g.png" << gif() << Bare + " (0x0)"
                               << "PNG Image" << QSize();
    // Unlike an unreadable GIF or PNG, a BMP that cannot be decoded shows no size at all.
    QTest::newRow("not a bmp") << "h.bmp" << jpeg << Bare << "" << QSize();
    QTest::newRow("jpeg cut in its header") << "i.jpeg" << jpeg.left(30) << Bare << "" << QSize();
    QTest::newRow("metafile") << "j.wmf" << QByteArray("\xD7\xCD\xC6\x9A", 4) << Bare << ""
                              << QSize();
    // The bytes are a valid BMP, so only the extension keeps the picture from being shown.
    QTest::newRow("other kind") << "k.txt" << bmp << Bare << "" << QSize();
    QTest::newRow("missing file") << "missing.bmp" << QByteArray() << Bare << "" << QSize();
    // No kind text here, in contrast to the "not a gif" row: a folder is not treated as a picture,
    // whatever its name ends in.
    QTest::newRow("folder named like a picture")
        << "folder.gif" << QByteArray() << Bare << "" << QSize();
}

void TestPictureFiles::previewOfEachKind()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QSize, picture);
    QString path = folder_.filePath(name);
    // The name's beginning decides: a "folder" row creates a directory, a "missing" row creates
    // nothing, the rest write their bytes.
    if (name.startsWith(QLatin1String("folder")))
        QVERIFY(QDir().mkpath(path));
    else if (!name.startsWith(QLatin1String("missing")))
        path = write(name, bytes);

    TOpenImages dialog(nullptr);
    // Loads a 9 x 9 picture first, so that rows expecting nothing prove that the old preview was
    // cleared rather than never set.
    dialog.DoSelectionChange(write(QStringLiteral("before.bmp"),
                                   formats::writeBmp24(filled(9, 9, qRgb(1, 2, 3))).bytes));
    dialog.DoSelectionChange(path); // replaces whatever was shown before
    QCOMPARE(control<QLabel>(dialog, "PictureLabel")->text(), label);
    QCOMPARE(imagetools::previewText(dialog.preview()), text);
    // The rows use QSize(), which is -1 x -1, while the size of a null picture is 0 x 0; hence the
    // conversion.
    QCOMPARE(dialog.preview().picture.size(), picture.isEmpty() ? QSize(0, 0) : picture);
    // The hourglass of the decoding is gone, whatever the file was.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestPictureFiles::pictureRect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QRect>("drawn");
    const QRect box(0, 0, 141, 153);
    // 480 * 141 / 640 = 105.75, so the height becomes 106. A scaled picture starts at the box's
    // top left corner and is not centred.
    QTest::newRow("wide, scaled to the width") << QSize(640, 480) << box << QRect(0, 0, 141, 106);
    // Smaller pictures keep their size. The margins are (141 - 100) / 2 = 20.5 and (153 - 40) / 2
    // = 56.5, which become 20 and 56.
    QTest::newRow("fits, centred") << QSize(100, 40) << box << QRect(20, 56, 100, 40);
    QTest::newRow("exactly the box") << QSize(141, 153) << box << box;
    // 10 * 141 / 142 is about 9.93, which rounds back to 10.
    QTest::newRow("one pixel too wide") << QSize(142, 10) << box << QRect(0, 0, 141, 10);
    // 100 * 153 / 400 = 38.25, so the width becomes 38.
    QTest::newRow("tall, scaled to the height") << QSize(100, 400) << box << QRect(0, 0, 38, 153);
    // Taking the full height would make it 153 wide, past the box.
    QTest::newRow("square, scaled to the width") << QSize(300, 300) << box << QRect(0, 0, 141, 141);
    // 5 * 141 / 282 is exactly 2.5 and gives 2; the next row has 3.5, which gives 4. Rounding
    // every half up would yield 3 here.
    QTest::newRow("half rounds down to even") << QSize(282, 5) << box << QRect(0, 0, 141, 2);
    QTest::newRow("half rounds up to even") << QSize(282, 7) << box << QRect(0, 0, 141, 4);
    // The box's origin is added to the margins: 5 + (20 - 10) / 2 = 10 and 7 + (30 - 10) / 2 = 17.
    QTest::newRow("box off the origin")
        << QSize(10, 10) << QRect(5, 7, 20, 30) << QRect(10, 17, 10, 10);
}

void TestPictureFiles::pictureRect()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, box);
    QFETCH(QRect, drawn);
    QCOMPARE(imagetools::pictureRect(picture, box), drawn);
}

void TestPictureFiles::paintBoxDrawsWhatWasMeasured()
{
    TOpenImages dialog(nullptr);
    const QRect box(0, 0, 141, 153);
    QImage surface(box.size(), QImage::Format_RGB32);
    // Taken from the widget's palette, since the colour depends on the style and theme in use.
    const QRgb background = control<imagetools::TPreviewBox>(dialog, "PaintBox")
                                ->palette()
                                .color(QPalette::Window)
                                .rgb();
    // Starts from black, so that places the dialog leaves unpainted do not pass for background.
    // The painter ends with the lambda, before the pixels are read.
    auto paint = [&] {
        surface.fill(Qt::black);
        QPainter painter(&surface);
        dialog.PaintBoxPaint(painter, box);
    };

    dialog.DoSelectionChange(write(QStringLiteral("wide.bmp"),
                                   formats::writeBmp24(filled(640, 480, qRgb(255, 0, 0))).bytes));
    paint();
    // 640 x 480 is drawn as 141 x 106 from the top, so row 50 lies inside the picture and row 130
    // below it.
    QCOMPARE(surface.pixel(70, 50), qRgb(255, 0, 0));
    QCOMPARE(surface.pixel(70, 130), background);

    dialog.DoSelectionChange(write(QStringLiteral("d.gif"), gif()));
    paint();
    int inked = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            inked += surface.pixel(x, y) != background;
    QVERIFY(inked > 0); // the text "GIF Image"
    // The red picture covered this corner before; background here means that it was cleared and
    // not drawn over.
    QCOMPARE(surface.pixel(2, 2), background);
}

void TestPictureFiles::sizeActionMakesAndDiscardsItsDialog()
{
    QWidget owner;
    const QString bmp = write(QStringLiteral("shown.bmp"),
                              formats::writeBmp24(filled(12, 34, qRgb(9, 9, 9))).bytes);
    // Becomes null by itself when the dialog is deleted, which the last check relies on.
    QPointer<TOpenImages> made;
    // What is to be checked is copied out in the handler, as the dialog no longer exists when the
    // action returns.
    QString title;
    QStringList filters;
    QString labelShown;
    bool inLayout = false;
    testing::ScriptedPlatform platform;
    platform.modals.answer<TOpenImages>([&](TOpenImages &dialog) {
        made = &dialog;
        title = dialog.windowTitle();
        filters = dialog.nameFilters();
        // Highlight the file in the dialog's list, as a click does.
        dialog.setDirectory(folder_.path());
        // Found by the object name inside Qt's own file dialog. If the list or its model is not
        // there, nothing is highlighted and the label check below fails.
        auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
        auto *model = list ? qobject_cast<QFileSystemModel *>(list->model()) : nullptr;
        if (model)
            list->setCurrentIndex(model->index(bmp));
        // Read straight after the highlight with no events run in between, so the preview has to
        // be updated within the selection change.
        labelShown = control<QLabel>(dialog, "PictureLabel")->text();
        // indexOf() gives -1 for a widget that is not in the layout.
        inLayout = dialog.layout() &&
                   dialog.layout()->indexOf(control<QFrame>(dialog, "PicturePanel")) >= 0;
        return int(QDialog::Accepted);
    });
    shell::AppContext context;
    imagetools::bu1ImageSizeClick(context, &owner);

    QCOMPARE(title, QStringLiteral("Display image sizes"));
    QCOMPARE(filters.size(), 7);
    QCOMPARE(filters.first(), QStringLiteral("All (*.bmp;*.gif;*.ico;*.jpg;*.jpeg;*.png;*.wmf) "
                                             "(*.BMP *.GIF *.ICO *.JPG *.JPEG *.PNG *.WMF)"));
    QCOMPARE(labelShown, Bare + " (12x34)");
    QVERIFY(inLayout);
    QVERIFY(made.isNull()); // discarded when it closed
}

// Supplies main() with a QApplication, which the widgets above need before they can be built.
QTEST_MAIN(TestPictureFiles)
#include "tst_picturefiles.moc"
