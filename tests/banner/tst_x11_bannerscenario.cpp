// The banner editor end to end, as start-up makes it, on a real X server:
// "Make banner" on the main window, a new banner with a horizontal spectrum,
// a text, a picture and a shape placed with the mouse through their real
// modal dialogs, the shape dragged against the right edge, Bring to front,
// the components saved, the banner closed and opened again, and the picture
// saved as BMP. Only the system file dialogs are scripted.
#include "app/Startform.h"
#include "app/startup.h"
#include "banner/BannerDetails.h"
#include "banner/BannerImage.h"
#include "banner/BannerText.h"
#include "banner/Banners.h"
#include "banner/Shapes.h"
#include "banner/bannersurface.h"
#include "banner/components.h"
#include "banner/drawitem.h"
#include "colours/Picker.h"
#include "formats/bmp.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using platform::mrCancel;
using testing::control;

namespace {

// Runs the steps once the dialog shows, as a person would after the window
// came up: a timer looks for it without holding up what opens it. A dialog
// the steps leave open is cancelled after a while, so that a failing step
// ends the test instead of hanging it.
void whenShown(platform::ToolWindow *dialog, const std::function<void()> &steps, bool *ran)
{
    auto *timer = new QTimer(dialog);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, steps, ran] {
        if (!dialog->isVisible() || !dialog->isActiveWindow())
            return;
        timer->stop();
        timer->deleteLater();
        QTest::qWait(50);
        steps();
        *ran = true;
        if (!QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, testing::XServerWaitMs))
            dialog->setModalResult(mrCancel);
    });
    timer->start();
}

void clickAt(QWidget *widget, QPoint at)
{
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

// A 40 x 30 picture with a plain border, its own colours.
QImage logo()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(20, 40, 200));
    for (int y = 5; y < 25; ++y)
        for (int x = 5; x < 35; ++x)
            picture.setPixel(x, y, qRgb(250, (x * 8) & 0xFF, (y * 9) & 0xFF));
    return picture;
}

struct ItemPlace {
    QString name;
    QRect box;
    friend bool operator==(const ItemPlace &, const ItemPlace &) = default;
};

QList<ItemPlace> places(const banner::BannerDocument &doc)
{
    QList<ItemPlace> list;
    for (const banner::BannerItem &item : doc.items()) {
        const banner::ItemCommon &c = banner::common(item);
        list << ItemPlace{c.name, QRect(c.left, c.top, c.width, c.height)};
    }
    return list;
}

} // namespace

class TestBannerScenario : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makeSaveAndReopenABanner();
};

void TestBannerScenario::makeSaveAndReopenABanner()
{
    QTemporaryDir folder;
    const QString logoPath = folder.filePath(QStringLiteral("logo.bmp"));
    QVERIFY(bool(formats::writeBmp24File(logo(), logoPath)));
    const QString componentsPath = folder.filePath(QStringLiteral("banner.obd"));
    const QString picturePath = folder.filePath(QStringLiteral("banner.bmp"));

    testing::ScriptedPlatform platform;
    app::Program program;
    app::Tfo1Start &main = program.mainWindow();
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main, testing::XServerWaitMs));
    const app::AppWindows &windows = program.windows();
    auto *w = qobject_cast<banner::TfoLBanner *>(windows.foLBanner);
    auto *details = qobject_cast<banner::TfoMBannerDetails *>(windows.foMBannerDetails);
    auto *text = qobject_cast<banner::TfoNBannerText *>(windows.foNBannerText);
    auto *image = qobject_cast<banner::TfoPBannerImage *>(windows.foPBannerImage);
    auto *shape = qobject_cast<banner::TfoQShape *>(windows.foQShape);
    QVERIFY(w && details && text && image && shape);
    auto *imLBase = control<banner::BannerSurface>(*w, "imLBase");
    auto *lbLObjects = control<QListWidget>(*w, "lbLObjects");

    QVERIFY(control<QPushButton>(main, "bu1Banner")->isEnabled());
    control<QPushButton>(main, "bu1Banner")->click();
    QVERIFY(QTest::qWaitForWindowExposed(w, testing::XServerWaitMs));
    const banner::BannerDocument &doc = w->document();

    // New banner, horizontal spectrum. On the way the screen picker is
    // opened from the dialog: everything steps aside, and its OK brings back
    // the main window, the banner window and the dialog, still modal.
    auto *picker = qobject_cast<colours::Tfo6Picker *>(windows.fo6Picker);
    QVERIFY(picker);
    bool ran = false;
    bool pickerRoundTrip = false;
    whenShown(
        details,
        [&] {
            QTest::mouseClick(control<QToolButton>(*details, "buMScreen"), Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return picker->isVisible(); }, testing::XServerWaitMs))
                return;
            const bool aside = !details->isVisible() && !w->isVisible() && !main.isVisible();
            QCOMPARE(int(program.context().requests.screenPickCaller()), 5);
            // The user finds the picker in front and presses its OK.
            if (!QTest::qWaitFor([&] { return picker->isActiveWindow(); }, testing::XServerWaitMs))
                return;
            QTest::mouseClick(control<QPushButton>(*picker, "bu6OK"), Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return details->isVisible(); }, testing::XServerWaitMs))
                return;
            pickerRoundTrip =
                aside && main.isVisible() && w->isVisible() && details->inModalSession() &&
                !picker->isVisible() &&
                QTest::qWaitForWindowExposed(details, testing::XServerWaitMs) &&
                QTest::qWaitFor([&] { return details->isActiveWindow(); }, testing::XServerWaitMs);
            control<QRadioButton>(*details, "rbMDisplay0")->click();
            QTest::mouseClick(control<QPushButton>(*details, "buMOK"), Qt::LeftButton);
        },
        &ran);
    control<QAction>(*w, "mmLNew")->trigger();
    QVERIFY(ran);
    QVERIFY(pickerRoundTrip);
    QVERIFY(w->bannerShown());
    QVERIFY(QTest::qWaitForWindowExposed(w, testing::XServerWaitMs));
    QCOMPARE(doc.width, 468);
    QCOMPARE(doc.height, 60);
    QCOMPARE(doc.ColourType, 0);
    QCOMPARE(doc.background.pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
    QCOMPARE(doc.background.pixel(0, 59) & 0xFFFFFFu, 0xFF0000u);
    QCOMPARE(doc.background.pixel(0, 20) & 0xFFFFFFu, 0x00FF00u);

    // A text.
    control<QToolButton>(*w, "sbLText")->click();
    ran = false;
    whenShown(
        text,
        [text] {
            auto *edNText = control<QLineEdit>(*text, "edNText");
            auto *buNOK = control<QPushButton>(*text, "buNOK");
            edNText->setFocus();
            edNText->selectAll();
            QTest::keyClicks(edNText, QStringLiteral("Tolvaro banners"));
            QTest::mousePress(buNOK, Qt::LeftButton);
            QTest::mouseRelease(buNOK, Qt::LeftButton);
        },
        &ran);
    clickAt(imLBase, {20, 10});
    QVERIFY(ran);
    QCOMPARE(doc.count(), 1);
    QCOMPARE(banner::common(doc.item(0)).name, QStringLiteral("TEXT1_tolvarobanners"));

    // A picture.
    control<QToolButton>(*w, "sbLPicture")->click();
    platform.dialogs.openAnswers.push_back(logoPath);
    ran = false;
    whenShown(
        image,
        [image] {
            QTest::mousePress(control<QPushButton>(*image, "buPOK"), Qt::LeftButton);
            QTest::mouseRelease(control<QPushButton>(*image, "buPOK"), Qt::LeftButton);
        },
        &ran);
    clickAt(imLBase, {200, 5});
    QVERIFY(ran);
    QCOMPARE(doc.count(), 2);
    const auto &picture = std::get<banner::TDrawImage>(doc.item(1));
    QCOMPARE(picture.name, QStringLiteral("IMAGE2_logobmp"));
    QCOMPARE(picture.picture.convertToFormat(QImage::Format_RGB32), logo());

    // A rectangle dragged out with the rubber band.
    control<QToolButton>(*w, "sbLRectangle")->click();
    ran = false;
    whenShown(
        shape,
        [shape] {
            QTest::mousePress(control<QPushButton>(*shape, "buQOK"), Qt::LeftButton);
            QTest::mouseRelease(control<QPushButton>(*shape, "buQOK"), Qt::LeftButton);
        },
        &ran);
    QTest::mouseMove(imLBase, {300, 10});
    QTest::mousePress(imLBase, Qt::LeftButton, {}, {300, 10});
    QTest::mouseMove(imLBase, {340, 30});
    QTest::mouseMove(imLBase, {380, 50});
    QTest::mouseRelease(imLBase, Qt::LeftButton, {}, {380, 50});
    QVERIFY(ran);
    QCOMPARE(doc.count(), 3);
    QCOMPARE(banner::common(doc.item(2)).name, QStringLiteral("RECT3_80x40"));
    control<QToolButton>(*w, "sbLRectangle")->click();
    QCOMPARE(w->activeTool(), banner::BannerTool::None);

    // The shape dragged against the right edge stops flush with it.
    QTest::mouseMove(imLBase, {310, 20});
    QTest::mousePress(imLBase, Qt::LeftButton, {}, {310, 20});
    QTest::mouseMove(imLBase, {400, 22});
    QTest::mouseMove(imLBase, {467, 25});
    QTest::mouseRelease(imLBase, Qt::LeftButton, {}, {467, 25});
    const banner::ItemCommon &moved = banner::common(doc.item(2));
    QCOMPARE(QPoint(moved.left, moved.top), QPoint(388, 15));

    // Bring the text to the front.
    control<QAction>(*w, "mmLFront")->trigger();
    QVERIFY(lbLObjects->isVisible());
    QCOMPARE(lbLObjects->item(0)->text(), QStringLiteral("TEXT1_tolvarobanners"));
    QTest::mouseClick(lbLObjects->viewport(), Qt::LeftButton, {},
                      lbLObjects->visualItemRect(lbLObjects->item(0)).center());
    QVERIFY(!lbLObjects->isVisible());
    QCOMPARE(doc.names(), (QStringList{"IMAGE2_logobmp", "RECT3_80x40", "TEXT1_tolvarobanners"}));

    const QImage made = w->CaptureBanner();
    QCOMPARE(made, banner::ComposeBanner(doc));
    const QList<ItemPlace> madePlaces = places(doc);

    // Save the components, close, open them again.
    platform.dialogs.saveAnswers.push_back(componentsPath);
    control<QAction>(*w, "mmLSaveObjects")->trigger();
    QVERIFY(QFile::exists(componentsPath));
    control<QAction>(*w, "mmLClose")->trigger();
    QVERIFY(!w->bannerShown());
    QCOMPARE(doc.count(), 0);
    platform.dialogs.openAnswers.push_back(componentsPath);
    control<QAction>(*w, "mmLOpenObjects")->trigger();
    QVERIFY(w->bannerShown());
    QCOMPARE(places(doc), madePlaces);
    QCOMPARE(doc.ItemCounter, 3);
    QCOMPARE(w->CaptureBanner(), made);

    // The picture as BMP: the document's own composition.
    platform.dialogs.saveAnswers.push_back(picturePath);
    control<QAction>(*w, "mmLSave")->trigger();
    QVERIFY(platform.dialogs.messages.isEmpty());
    const formats::ImageResult saved = formats::readBmpFile(picturePath);
    QVERIFY2(bool(saved), qPrintable(saved.error));
    QCOMPARE(saved.image.convertToFormat(QImage::Format_RGB32), banner::ComposeBanner(doc));
    QCOMPARE(saved.image.convertToFormat(QImage::Format_RGB32), made);
    // What the screen shows of the area is that picture too.
    QCOMPARE(imLBase->grab().toImage().convertToFormat(QImage::Format_RGB32), made);

    // Exit shows the main window again.
    control<QAction>(*w, "mmLExit")->trigger();
    QVERIFY(!w->isVisible());
    QVERIFY(main.isVisible());
}

QTEST_MAIN(TestBannerScenario)
#include "tst_x11_bannerscenario.moc"
