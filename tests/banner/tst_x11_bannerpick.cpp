// The screen picker's return to the banner dialogs on a real X server: the
// dialog, the banner window and the main window step aside, the real picker
// reads a window of one known colour under the real pointer, and its OK shows
// the dialog again in the same modal session, with the colour in its field;
// OK then ends the session.
#include "colours/Picker.h"
#include "platform/entryfield.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace banner;
using platform::mrOK;
using testing::control;

namespace {

const QColor Known(0x12, 0xAB, 0x34);

class SolidWindow : public QWidget {
public:
    SolidWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        setGeometry(0, 0, 120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Known); }
};

enum class Dialog { Details, Text, Shape };

} // namespace

class TestX11BannerPick : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void screenPickReturnsToDialog_data();
    void screenPickReturnsToDialog();
};

void TestX11BannerPick::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (run under tests/e2e/with-xvfb.sh)");
}

void TestX11BannerPick::screenPickReturnsToDialog_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::newRow("details") << Dialog::Details;
    QTest::newRow("text") << Dialog::Text;
    QTest::newRow("shape") << Dialog::Shape;
}

void TestX11BannerPick::screenPickReturnsToDialog()
{
    QFETCH(Dialog, dialog);
    testing::ScriptedPlatform platform; // the screen stays the real one
    SolidWindow solid;
    solid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&solid, testing::XServerWaitMs));
    testing::BannerDialogs f;
    colours::Tfo6Picker picker(f.context);
    f.context.services.setPicker(shell::ColourSource::Screen, &picker);
    f.main.move(200, 100);
    f.bannerWindow.move(260, 140);
    QVERIFY(testing::showPainted(f.main));
    QVERIFY(testing::showPainted(f.bannerWindow));

    BannerDialog *shown = nullptr;
    QToolButton *screenButton = nullptr;
    QLineEdit *field = nullptr;
    QWidget *ok = nullptr;
    switch (dialog) {
    case Dialog::Details:
        f.details.PrepareNewBanner();
        shown = &f.details;
        screenButton = control<QToolButton>(f.details, "buMScreen");
        field = control<platform::EntryField>(f.details, "edMColours");
        ok = control<QPushButton>(f.details, "buMOK");
        break;
    case Dialog::Text:
        f.text.PrepareNewText();
        control<platform::EntryField>(f.text, "edNText")->setText(QStringLiteral("Sale"));
        shown = &f.text;
        screenButton = control<QToolButton>(f.text, "buNScreen");
        field = control<platform::EntryField>(f.text, "edNTextColour");
        ok = control<QPushButton>(f.text, "buNOK");
        break;
    case Dialog::Shape:
        f.shape.PrepareNewShape(ShapeType::Circle, 40, 40);
        shown = &f.shape;
        screenButton = control<QToolButton>(f.shape, "buQPenScreen");
        field = control<platform::EntryField>(f.shape, "edQPenColour");
        ok = control<QPushButton>(f.shape, "buQOK");
        break;
    }
    shown->move(300, 160);

    const int result = testing::runModal(*shown, [&] {
        testing::clickControl(screenButton);
        QTRY_VERIFY_WITH_TIMEOUT(picker.isVisible(), testing::XServerWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(&picker, testing::XServerWaitMs));
        // Its activation starts a pick afresh: the pick comes after it.
        QVERIFY(QTest::qWaitForWindowActive(&picker, testing::XServerWaitMs));
        QTest::qWait(20);
        QVERIFY(!shown->isVisible());
        QVERIFY(!f.bannerWindow.isVisible());
        QVERIFY(!f.main.isVisible());
        QVERIFY(shown->inModalSession());

        // The real pick: the picker holds the mouse while the pointer moves
        // (from elsewhere, so that the move is seen in every row).
        QCursor::setPos(picker.mapToGlobal(QPoint(40, 40)));
        QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), picker.mapToGlobal(QPoint(40, 40)),
                                  testing::XServerWaitMs);
        QTest::mousePress(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(QWidget::mouseGrabber(), picker.client());
        QTest::qWait(50);
        QCursor::setPos(solid.mapToGlobal(QPoint(60, 45)));
        QTRY_COMPARE_WITH_TIMEOUT(testing::control<QLineEdit>(picker, "ed6Hexval")->text(),
                                  QStringLiteral("12AB34"), testing::XServerWaitMs);
        QTest::mouseRelease(picker.client(), Qt::LeftButton, {}, QPoint(30, 30));
        testing::clickControl(testing::control<QPushButton>(picker, "bu6OK"));

        QTRY_VERIFY_WITH_TIMEOUT(shown->isVisible(), testing::XServerWaitMs);
        QVERIFY(QTest::qWaitForWindowExposed(shown, testing::XServerWaitMs));
        QVERIFY(f.bannerWindow.isVisible());
        QVERIFY(f.main.isVisible());
        QVERIFY(!picker.isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("12AB34"), testing::XServerWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(shown->isActiveWindow(), testing::XServerWaitMs);
        testing::clickControl(ok);
    });
    QCOMPARE(result, mrOK);
    QVERIFY(!shown->isVisible());
    if (dialog == Dialog::Details)
        QCOMPARE(f.session.WorkBitmap.pixel(10, 10) & 0xFFFFFF, Known.rgb() & 0xFFFFFF);
}

QTEST_MAIN(TestX11BannerPick)
#include "tst_x11_bannerpick.moc"
