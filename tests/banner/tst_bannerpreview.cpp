// New picture asks for its file with an open dialog that previews the
// highlighted picture: the platform's seam is asked for the preview, and
// the toolkit's dialog built from that request shows the picture's pixels.
#include "banner/bannereditor.h"
#include "banner/bannersurface.h"
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using platform::mrCancel;
using platform::mrOK;
using testing::control;

namespace {

// Red grows to the right and green downwards: every pixel differs from its
// neighbours, and a scaled copy keeps the colours of its corners.
QImage pattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / (width - 1), y * 255 / (height - 1), 0x60));
    return image;
}

// The banner window with a new banner on it and the picture tool down.
struct Editor {
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    platform::ToolWindow main{platform::WindowLayout{}};
    htmltext::StopListStore stopList;
    banner::BannerEditor editor{context, stopList};
    banner::TfoLBanner &window = editor.window;
    banner::TfoMBannerDetails &details = editor.details;
    banner::TfoPBannerImage &image = editor.image;
    banner::BannerSession &session = editor.session;
    int imagesAsked = 0;

    Editor()
    {
        context.services.setMainWindow(&main);
        platform.modals.answer(details, [](banner::BannerDialog &) { return mrOK; });
        platform.modals.answer(image, [this](banner::BannerDialog &) {
            ++imagesAsked;
            return mrCancel;
        });
        window.show();
        window.mmLNewClick();
        control<QToolButton>(window, "sbLPicture")->click();
    }

    // A click on the banner, where the picture would go.
    void clickBanner()
    {
        const QPoint at(100, 30);
        window.bannerMouseDown(Qt::LeftButton, at,
                               control<banner::BannerSurface>(window, "imLBase")->mapToGlobal(at));
        window.bannerMouseUp(Qt::LeftButton, at);
    }
};

// The real dialogs for one test, the scripted ones back afterwards.
struct RealDialogs {
    std::unique_ptr<platform::Dialogs> scripted = platform::installDialogs(nullptr);
    ~RealDialogs() { platform::installDialogs(std::move(scripted)); }
};

} // namespace

class TestBannerPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPictureAsksForAPreview();
    void previewShowsTheHighlightedPicture_data();
    void previewShowsTheHighlightedPicture();
};

void TestBannerPreview::newPictureAsksForAPreview()
{
    Editor e;
    e.clickBanner();
    QCOMPARE(e.platform.dialogs.opens.size(), 1);
    const platform::OpenOptions &asked = e.platform.dialogs.opens.first();
    QVERIFY(asked.picturePreview);
    QCOMPARE(asked.filter,
             QStringLiteral("All (*.bmp;*.jpeg;*.jpg)|*.bmp;*.jpeg;*.jpg|"
                            "Bitmaps (*.bmp)|*.bmp|JPEGs (*.jpeg;*.jpg)|*.jpeg;*.jpg"));
    QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
    // Cancelled: no image dialog, no item.
    QCOMPARE(e.imagesAsked, 0);
    QCOMPARE(e.session.document.count(), 0);
}

void TestBannerPreview::previewShowsTheHighlightedPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");  // of the picture written
    QTest::addColumn<QSize>("shown"); // fitted into the 160-pixel preview
    QTest::newRow("small BMP, pixel for pixel") << "a.bmp" << QSize(20, 10) << QSize(20, 10);
    QTest::newRow("wide BMP, fitted") << "b.bmp" << QSize(480, 120) << QSize(160, 40);
    QTest::newRow("JPEG") << "c.jpg" << QSize(64, 48) << QSize(64, 48);
}

// The dialog the seam builds carries the preview beside its list, and
// highlighting a picture in the list shows it there.
void TestBannerPreview::previewShowsTheHighlightedPicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QSize, shown);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    const QImage written = pattern(size.width(), size.height());
    if (name.endsWith(QLatin1String(".bmp")))
        QVERIFY(formats::writeBmp24File(written, path));
    else
        QVERIFY(formats::encodeJpegFile(written, 95, path));

    Editor e;
    RealDialogs real;
    bool previewVisible = false;
    QImage previewed;
    // Runs inside the open dialog's own event loop once it is up.
    std::function<void()> probe = [&] {
        auto *open = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!open) {
            QTimer::singleShot(0, &e.window, probe);
            return;
        }
        open->setDirectory(folder.path());
        auto *preview = open->findChild<QLabel *>(QStringLiteral("picturePreview"));
        auto *list = open->findChild<QListView *>(QStringLiteral("listView"));
        auto *model = list ? qobject_cast<QFileSystemModel *>(list->model()) : nullptr;
        if (preview && model) {
            previewVisible = preview->isVisible();
            list->setCurrentIndex(model->index(path));
            previewed = preview->pixmap().toImage();
        }
        open->reject();
    };
    QTimer::singleShot(0, &e.window, probe);
    e.clickBanner();

    QVERIFY(previewVisible);
    QCOMPARE(previewed.size(), shown);
    if (name == QLatin1String("a.bmp")) {
        QCOMPARE(previewed.convertToFormat(QImage::Format_RGB32), written);
    } else {
        // Scaled or decoded with loss: each corner within a few levels of the file's.
        const QPoint corners[] = {{0, 0}, {shown.width() - 1, shown.height() - 1}};
        for (QPoint at : corners) {
            const QPoint from(at.x() * size.width() / shown.width(),
                              at.y() * size.height() / shown.height());
            const QRgb got = previewed.pixel(at);
            const QRgb want = written.pixel(from);
            QVERIFY2(qAbs(qRed(got) - qRed(want)) <= 24 && qAbs(qGreen(got) - qGreen(want)) <= 24 &&
                         qAbs(qBlue(got) - qBlue(want)) <= 24,
                     qPrintable(QStringLiteral("at %1,%2").arg(at.x()).arg(at.y())));
        }
    }
    // Cancelled in the dialog: nothing placed.
    QCOMPARE(e.imagesAsked, 0);
    QCOMPARE(e.session.document.count(), 0);
}

QTEST_MAIN(TestBannerPreview)
#include "tst_bannerpreview.moc"
