// A picture put on the real X11 clipboard, read back by another program
// (xclip) in the forms other programs paste: PNG and BMP, pixel for pixel.
#include "formats/bmp.h"
#include "platform/services.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

// Every pixel a different opaque colour, so a flip or a shift shows.
QImage patternImage(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(7, 3, format);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(30 * x, 80 * y, 255 - 20 * x - y));
    return image;
}

} // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void offersPngAndBmp();
    void pastedPicture_data();
    void pastedPicture();

private:
    // What xclip reads from the clipboard as the given target. The event loop
    // runs meanwhile: this process owns the clipboard and must answer.
    QByteArray paste(const QString &target);
};

void TestX11Clipboard::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty(),
             "xclip is not installed (scripts/setup.sh installs it)");
}

QByteArray TestX11Clipboard::paste(const QString &target)
{
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-t"), target, QStringLiteral("-o")});
    if (!xclip.waitForStarted())
        return {};
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 20000)) {
        xclip.kill();
        xclip.waitForFinished();
        qWarning("xclip did not end");
        return {};
    }
    if (xclip.exitCode() != 0)
        qWarning("xclip: %s", xclip.readAllStandardError().constData());
    return xclip.readAllStandardOutput();
}

void TestX11Clipboard::offersPngAndBmp()
{
    platform::clipboard().setImage(patternImage());
    const QList<QByteArray> targets = paste(QStringLiteral("TARGETS")).split('\n');
    QVERIFY2(targets.contains("image/png"), targets.join(' ').constData());
    QVERIFY2(targets.contains("image/bmp"), targets.join(' ').constData());
}

void TestX11Clipboard::pastedPicture_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<QString>("target");
    QTest::newRow("png") << QImage::Format_RGB32 << QStringLiteral("image/png");
    QTest::newRow("bmp") << QImage::Format_RGB32 << QStringLiteral("image/bmp");
    // Pictures with an alpha channel (icons) still paste as a plain 24-bit BMP.
    QTest::newRow("bmp from argb") << QImage::Format_ARGB32 << QStringLiteral("image/bmp");
}

void TestX11Clipboard::pastedPicture()
{
    QFETCH(QImage::Format, format);
    QFETCH(QString, target);
    platform::clipboard().setImage(patternImage(format));
    const QByteArray bytes = paste(target);
    QVERIFY(!bytes.isEmpty());
    QImage pasted;
    if (target == QLatin1String("image/bmp")) {
        // A plain 24-bit file that any BMP reader takes.
        const formats::BmpInfo info = formats::readBmpInfo(bytes);
        QVERIFY2(info, qPrintable(info.error));
        QCOMPARE(info.bitCount, 24);
        pasted = formats::readBmp(bytes).image;
    } else {
        QVERIFY(bytes.startsWith("\x89PNG"));
        pasted = QImage::fromData(bytes, "PNG");
    }
    QCOMPARE(pasted.convertToFormat(QImage::Format_RGB32), patternImage(QImage::Format_RGB32));
}

QTEST_MAIN(TestX11Clipboard)
#include "tst_x11_clipboard.moc"
