// The pictures of the five colour sources wherever a tool offers them: the
// small buttons of the three banner dialogs and the colour-source menus of the
// icon window, the button maker and the coloured-font tool. Each picture
// shows something, the five of a tool differ, and one source looks the same
// in every tool; the buttons' captions stay what they were.
#include "app/startup.h"
#include "platform/toolwindow.h"
#include "support/scripted.h"

#include <QAction>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <array>

using Names = std::array<const char *, 5>;
using WindowOf = platform::ToolWindow *app::AppWindows::*;
Q_DECLARE_METATYPE(WindowOf)
Q_DECLARE_METATYPE(Names)

namespace {

// The size every tool's pictures are compared at.
constexpr int CompareSide = 16;

QImage opaqueFormat(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage pictureOf(const QIcon &icon, int side)
{
    return opaqueFormat(icon.pixmap(QSize(side, side)).toImage());
}

// Pixels a picture covers, and how many colours it shows.
int coveredPixels(const QImage &image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 128 ? 1 : 0;
    return covered;
}

int colourCount(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                colours.insert(image.pixel(x, y) | 0xFF000000u);
    return int(colours.size());
}

// Pixels in which two pictures of one size differ.
int differingPixels(const QImage &a, const QImage &b)
{
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return differ;
}

} // namespace

class TestSourcePictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void buttonsShowTheirSource_data();
    void buttonsShowTheirSource();
    void menusShowTheSamePictures_data();
    void menusShowTheSamePictures();

private:
    std::array<QImage, 5> reference(); // the pen buttons of the shape dialog
    std::unique_ptr<testing::ScriptedPlatform> platform_;
    std::unique_ptr<app::Program> program_;
};

void TestSourcePictures::initTestCase()
{
    platform_ = std::make_unique<testing::ScriptedPlatform>();
    program_ = std::make_unique<app::Program>();
}

void TestSourcePictures::cleanupTestCase()
{
    program_.reset();
    platform_.reset();
}

std::array<QImage, 5> TestSourcePictures::reference()
{
    const Names names = {"buQPenQuick", "buQ24bit", "buQHTML", "buQPenBrowser", "buQPenScreen"};
    std::array<QImage, 5> pictures;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto *button = program_->windows().foQShape->findChild<QToolButton *>(names[i]);
        if (button)
            pictures[i] = pictureOf(button->icon(), CompareSide);
    }
    return pictures;
}

void TestSourcePictures::buttonsShowTheirSource_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<Names>("buttons");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("banner details")
        << &app::AppWindows::foMBannerDetails
        << Names{"buMQuick", "buM24bit", "buMHTML", "buMBrowser", "buMScreen"}
        << QStringList{"Quick colour", "24 bit colour", "HTML colour", "Browser safe colour",
                       "Screen colour"};
    QTest::newRow("text") << &app::AppWindows::foNBannerText
                          << Names{"buNQuick", "buN24bit", "buNHTML", "buNBrowser", "buNScreen"}
                          << QStringList{"Quick colour", "24 bit colour", "HTML named colour",
                                         "Browser safe colour", "Screen colour"};
    QTest::newRow("shape border") << &app::AppWindows::foQShape
                                  << Names{"buQPenQuick", "buQ24bit", "buQHTML", "buQPenBrowser",
                                           "buQPenScreen"}
                                  << QStringList{"Quick colour", "24 bit colour",
                                                 "HTML named colour", "Browser safe colour",
                                                 "Screen colour"};
    QTest::newRow("shape fill") << &app::AppWindows::foQShape
                                << Names{"buQBrushQuick", "buQBrush24", "buQBrushHTML",
                                         "buQBrushBrowser", "buQBrushScreen"}
                                << QStringList{"Quickcolour", "24 bit colour", "HTML named colour",
                                               "Browser safe colour", "Screen colour"};
}

void TestSourcePictures::buttonsShowTheirSource()
{
    QFETCH(WindowOf, window);
    QFETCH(Names, buttons);
    QFETCH(QStringList, captions);
    platform::ToolWindow *dialog = program_->windows().*window;
    QVERIFY(dialog);
    const std::array<QImage, 5> expected = reference();

    // A button without a picture, as the sources' buttons were drawn before.
    QToolButton blank(dialog->client());
    std::array<QImage, 5> drawn;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto *button = dialog->findChild<QToolButton *>(buttons[i]);
        QVERIFY2(button, buttons[i]);
        const QString &caption = captions.at(int(i));
        // The caption beside the button and its spoken name are as before.
        auto *label = qobject_cast<QLabel *>(
            dialog->client()->childAt(button->geometry().right() + 10, button->y() + 6));
        QVERIFY2(label, buttons[i]);
        QCOMPARE(label->text(), caption);
        QCOMPARE(button->accessibleName(), caption);
        QCOMPARE(button->toolTip(), QString());

        blank.setGeometry(button->geometry());
        drawn[i] = opaqueFormat(button->grab().toImage());
        const QImage plain = opaqueFormat(blank.grab().toImage());
        QCOMPARE(drawn[i].size(), plain.size());
        // A picture covers a good part of the face inside the bevel.
        QVERIFY2(differingPixels(drawn[i], plain) >= 25, buttons[i]);
        // It fits inside the bevel: the outermost ring of pixels is the
        // button's own.
        for (int x = 0; x < plain.width(); ++x) {
            QCOMPARE(drawn[i].pixel(x, 0), plain.pixel(x, 0));
            QCOMPARE(drawn[i].pixel(x, plain.height() - 1), plain.pixel(x, plain.height() - 1));
        }

        const QImage picture = pictureOf(button->icon(), CompareSide);
        QVERIFY2(coveredPixels(picture) >= CompareSide * CompareSide / 5, buttons[i]);
        QVERIFY2(colourCount(picture) >= 2, buttons[i]);
        // The same source looks the same in every dialog.
        QVERIFY2(picture == expected[i], buttons[i]);
    }
    // The five differ from one another, as drawn on the buttons.
    for (std::size_t i = 0; i < drawn.size(); ++i)
        for (std::size_t j = i + 1; j < drawn.size(); ++j)
            QVERIFY2(differingPixels(drawn[i], drawn[j]) >= 20,
                     qPrintable(QStringLiteral("%1 and %2").arg(buttons[i], buttons[j])));
}

void TestSourcePictures::menusShowTheSamePictures_data()
{
    QTest::addColumn<WindowOf>("window");
    QTest::addColumn<Names>("items");
    QTest::newRow("icon window") << &app::AppWindows::fo8Icons
                                 << Names{"pm8Quick", "pm824bit", "pm8HTML", "Browsercolours1",
                                          "Pickfromscreen1"};
    QTest::newRow("button maker") << &app::AppWindows::foEButtons
                                  << Names{"pmEButtonQuick", "pmE24bit", "pmEHTML", "pmEBrowser",
                                           "pmEScreen"};
    QTest::newRow("coloured font")
        << &app::AppWindows::foKColourFont
        << Names{"pmKQuick", "pmK24bit", "pmKHTML", "pmKBrowser", "pmKScreen"};
}

void TestSourcePictures::menusShowTheSamePictures()
{
    QFETCH(WindowOf, window);
    QFETCH(Names, items);
    platform::ToolWindow *tool = program_->windows().*window;
    QVERIFY(tool);
    const std::array<QImage, 5> expected = reference();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto *item = tool->findChild<QAction *>(items[i]);
        QVERIFY2(item, items[i]);
        QVERIFY2(!item->icon().isNull(), items[i]);
        QVERIFY2(pictureOf(item->icon(), CompareSide) == expected[i], items[i]);
    }
}

QTEST_MAIN(TestSourcePictures)
#include "tst_sourcepictures.moc"
