// The shape attributes dialog: the size entries tied for the square types,
// their limits on leaving and at OK, the pen width, the two colour entries,
// the sample over the work picture, and what a new or changed shape takes.
#include "platform/entryfield.h"
#include "shell/colourtext.h"
#include "support/bannerdialogs.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace banner;
using platform::mrOK;
using testing::BannerDialogs;
using testing::control;

namespace {

// std::get throws std::bad_variant_access when the sample holds another kind of item, so each test
// that reads through here also proves that the sample draws a shape.
const TDrawShape &sampleShape(const TfoQShape &dialog)
{
    return std::get<TDrawShape>(control<ItemSample>(dialog, "shQSample")->item());
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows of a test from the slot of the same
// name ending in _data. Each test builds its own ScriptedPlatform and BannerDialogs, so messages,
// beeps and shared colours do not carry over. The platform is declared before the dialogs and
// therefore outlives them.
class TestBannerShape : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typeTextsAndTies_data();
    void typeTextsAndTies();
    void tiedSizeFollowsTyping_data();
    void tiedSizeFollowsTyping();
    void sizeEntriesOnLeaving_data();
    void sizeEntriesOnLeaving();
    void penWidth_data();
    void penWidth();
    void penWidthTypedAndLeft();
    void colourEntries_data();
    void colourEntries();
    void transparentShowsTheBackground();
    void okRule();
    void newAndChangedShape();
};

// The numbers 0 to 5 are cast to ShapeType, so the rows depend on the order of that enumeration;
// the odd ones are the tied types. The new and the changed text differ only for the rounded types,
// in the case of the second word: "Rounded Rectangle" against "Rounded rectangle".
void TestBannerShape::typeTextsAndTies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QString>("changeText");
    QTest::addColumn<bool>("tied");
    QTest::newRow("rectangle") << 0 << "Rectangle"
                               << "Rectangle" << false;
    QTest::newRow("square") << 1 << "Square"
                            << "Square" << true;
    QTest::newRow("rounded rectangle") << 2 << "Rounded Rectangle"
                                       << "Rounded rectangle" << false;
    QTest::newRow("rounded square") << 3 << "Rounded Square"
                                    << "Rounded square" << true;
    QTest::newRow("ellipse") << 4 << "Ellipse"
                             << "Ellipse" << false;
    QTest::newRow("circle") << 5 << "Circle"
                            << "Circle" << true;
}

// Takes one dialog through both ways in, first ChooseShapeTool and then PrepareChangeShape. Each
// must set the type text and the tie.
void TestBannerShape::typeTextsAndTies()
{
    QFETCH(int, type);
    QFETCH(QString, newText);
    QFETCH(QString, changeText);
    QFETCH(bool, tied);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQType = control<QLineEdit>(f.shape, "edQType");
    f.shape.ChooseShapeTool(ShapeType(type));
    QCOMPARE(edQType->text(), newText);
    QCOMPARE(f.shape.sizeTied(), tied);
    TDrawShape item;
    item.shapeType = ShapeType(type);
    // Equal sides suit the tied types as well as the free ones, so one item serves every row.
    item.width = item.height = 30;
    f.shape.PrepareChangeShape(item);
    QCOMPARE(edQType->text(), changeText);
    QCOMPARE(f.shape.sizeTied(), tied);
}

// The column "other" is what the opposite entry must hold after the last key, and "message" is
// what the panel must show then. An empty message also means that no beep is expected.
void TestBannerShape::tiedSizeFollowsTyping_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("widthEntry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("message");
    QTest::newRow("circle copies 45") << 5 << true << "45"
                                      << "45"
                                      << "";
    QTest::newRow("ellipse leaves the height") << 4 << true << "45"
                                               << "20"
                                               << "";
    QTest::newRow("square, from the height") << 1 << false << "33"
                                             << "33"
                                             << "";
    // The keys give 1, 10 and 100, and each is copied. A width of 100 is allowed, but the copied
    // height passes the limit of 60, so the message is about the height although the width was
    // typed.
    QTest::newRow("square: the copy is too high")
        << 1 << true << "100"
        << "100" << QString::fromLatin1(ShapeHigherMessage);
    // The keys give 5, 50 and 500. The first two are copied; 500 is over the width limit of 468
    // and is not, so the height stays at 50.
    QTest::newRow("wider than the banner: the copy stops")
        << 5 << true << "500"
        << "50" << QString::fromLatin1(ShapeWiderMessage);
    // A rectangle is not tied, so the width keeps its 30, but 61 typed as the height is still
    // reported while typing.
    QTest::newRow("higher than the banner") << 0 << false << "61"
                                            << "30" << QString::fromLatin1(ShapeHigherMessage);
}

void TestBannerShape::tiedSizeFollowsTyping()
{
    QFETCH(int, type);
    QFETCH(bool, widthEntry);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QString, message);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQShapeWidth = control<platform::EntryField>(f.shape, "edQShapeWidth");
    auto *edQShapeHeight = control<platform::EntryField>(f.shape, "edQShapeHeight");
    f.shape.PrepareNewShape(ShapeType(type), 30, 20);
    QVERIFY(testing::showActivePainted(f.shape));
    platform::EntryField *entry = widthEntry ? edQShapeWidth : edQShapeHeight;
    QLineEdit *otherEntry = widthEntry ? edQShapeHeight : edQShapeWidth;
    // Gives the opposite entry a known start value whatever the type, so that the ellipse row,
    // which expects 20, shows an entry left alone.
    otherEntry->setText(widthEntry ? QStringLiteral("20") : QStringLiteral("30"));
    entry->setFocus();
    // Without this the typed digits would be added to the number that PrepareNewShape put there.
    entry->clear();
    // The keys arrive one at a time, so the dialog reacts to every shorter number on the way to
    // the full one.
    QTest::keyClicks(entry, typed);
    QCOMPARE(otherEntry->text(), other);
    QCOMPARE(f.panel(MessagePanel), message);
    // Only whether there was a beep is tested, not how many, since several keys of one number may
    // pass a limit.
    QCOMPARE(platform.dialogs.beeps > 0, !message.isEmpty());
}

// The rows stand on both sides of the limits: widths of 3 and 468 pass while 2 and 469 do not; a
// height of 60 passes while 2 and 61 do not. An empty entry is refused like a number out of range.
void TestBannerShape::sizeEntriesOnLeaving_data()
{
    QTest::addColumn<bool>("widthEntry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("width 2") << true << "2" << false;
    QTest::newRow("width 3") << true << "3" << true;
    QTest::newRow("width 468") << true << "468" << true;
    QTest::newRow("width 469") << true << "469" << false;
    QTest::newRow("width empty") << true << "" << false;
    QTest::newRow("height 2") << false << "2" << false;
    QTest::newRow("height 60") << false << "60" << true;
    QTest::newRow("height 61") << false << "61" << false;
}

void TestBannerShape::sizeEntriesOnLeaving()
{
    QFETCH(bool, widthEntry);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQShapeWidth = control<platform::EntryField>(f.shape, "edQShapeWidth");
    auto *edQShapeHeight = control<platform::EntryField>(f.shape, "edQShapeHeight");
    f.shape.PrepareNewShape(ShapeType::Rectangle, 30, 20);
    // The old message makes the accepted rows mean something: the check has to clear the panel.
    // With a panel empty from the start they would pass even if it did nothing.
    f.bar->setPanelText(MessagePanel, QStringLiteral("old"));
    platform::EntryField *entry = widthEntry ? edQShapeWidth : edQShapeHeight;
    entry->setText(typed);
    // runExitCheck is called directly and its result says whether the entry may be left, so this
    // test needs neither a shown window nor a change of focus.
    QCOMPARE(entry->runExitCheck(), accepted);
    QCOMPARE(f.panel(MessagePanel),
             accepted ? QString()
                      : QString::fromLatin1(widthEntry ? InvalidShapeWidth : InvalidShapeHeight));
}

// The allowed widths are 1 to 6, with 0 and 7 as the nearest refused digits.
void TestBannerShape::penWidth_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("0") << "0" << false;
    QTest::newRow("7") << "7" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("1") << "1" << true;
    QTest::newRow("6") << "6" << true;
}

void TestBannerShape::penWidth()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *cbQPenWidth = control<QComboBox>(f.shape, "cbQPenWidth");
    QCOMPARE(cbQPenWidth->count(), 6);
    QCOMPARE(cbQPenWidth->currentText(), QStringLiteral("1"));
    // The cast is not checked at run time. It holds only as long as the box has a
    // platform::EntryField as its line edit.
    auto *entry = static_cast<platform::EntryField *>(cbQPenWidth->lineEdit());
    // One character is enough for 1 to 6, and QLineEdit cuts longer text given to setText down to
    // this length.
    QCOMPARE(entry->maxLength(), 1);
    entry->setText(typed);
    QCOMPARE(entry->runExitCheck(), accepted);
    if (accepted) {
        QCOMPARE(sampleShape(f.shape).penWidth, typed.toInt());
    } else {
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(InvalidPenWidth));
        // A refused value must not reach the sample, which keeps the width of 1 it started with.
        QCOMPARE(sampleShape(f.shape).penWidth, 1);
    }
}

// Goes through real keys and focus changes where penWidth calls the exit check by hand. The window
// must be shown and active, because otherwise no widget in it gets the keyboard focus.
void TestBannerShape::penWidthTypedAndLeft()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *cbQPenWidth = control<QComboBox>(f.shape, "cbQPenWidth");
    auto *edQPenColour = control<platform::EntryField>(f.shape, "edQPenColour");
    f.shape.PrepareNewShape(ShapeType::Rectangle, 30, 20);
    QVERIFY(testing::showActivePainted(f.shape));
    cbQPenWidth->setFocus();
    QTRY_VERIFY(cbQPenWidth->hasFocus());
    // The entry holds one character at most, so a new digit gets in only by replacing the selected
    // old one.
    cbQPenWidth->lineEdit()->selectAll();
    // Keys go through the banner's filter: a letter is refused and told.
    QTest::keyClicks(cbQPenWidth, QStringLiteral("x"));
    QCOMPARE(f.panel(MessagePanel), QStringLiteral("Invalid character \" x \""));
    // The refused letter has left the selection in place, so 7 replaces the old digit. The filter
    // passes it, as the range is tested only on leaving.
    QTest::keyClicks(cbQPenWidth, QStringLiteral("7"));
    QCOMPARE(cbQPenWidth->currentText(), QStringLiteral("7"));
    // Leaving refuses 7 and takes the focus back.
    edQPenColour->setFocus(Qt::TabFocusReason);
    QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(InvalidPenWidth));
    // The message is there as soon as the focus moves, but the return of the focus may need the
    // event loop, so it is waited for.
    QTRY_VERIFY(cbQPenWidth->hasFocus());
    // The refused 7 is still in the entry and has to be selected again before 4 can take its
    // place.
    cbQPenWidth->lineEdit()->selectAll();
    QTest::keyClicks(cbQPenWidth, QStringLiteral("4"));
    QCOMPARE(sampleShape(f.shape).penWidth, 1); // redrawn only on leaving
    // Enter moves on to the pen colour, leaving the box.
    QTest::keyClick(cbQPenWidth, Qt::Key_Return);
    QTRY_VERIFY(edQPenColour->hasFocus());
    QCOMPARE(sampleShape(f.shape).penWidth, 4);
}

// Short entries are filled with zeros on the left to six digits, so "FF" becomes "0000FF", which
// is blue, and an empty entry becomes black. A refused text stays in the entry as typed.
void TestBannerShape::colourEntries_data()
{
    QTest::addColumn<bool>("pen");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("fill FF") << false << "FF"
                             << "0000FF" << true;
    QTest::newRow("pen ABC") << true << "ABC"
                             << "000ABC" << true;
    QTest::newRow("pen empty") << true << ""
                               << "000000" << true;
    QTest::newRow("fill not hex") << false << "00000Q"
                                  << "00000Q" << false;
}

void TestBannerShape::colourEntries()
{
    QFETCH(bool, pen);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, accepted);
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQPenColour = control<platform::EntryField>(f.shape, "edQPenColour");
    auto *edQBrushColour = control<platform::EntryField>(f.shape, "edQBrushColour");
    auto *paQPenColour = control<QFrame>(f.shape, "paQPenColour");
    auto *paQBrushColour = control<QFrame>(f.shape, "paQBrushColour");
    // Two different colours let a refused row show that its own shared colour was left alone. They
    // are set before PrepareNewShape, which fills the entries from them.
    f.context.colours.SetFore(QStringLiteral("111111"));
    f.context.colours.SetBack(QStringLiteral("222222"));
    f.shape.PrepareNewShape(ShapeType::Ellipse, 30, 20);
    platform::EntryField *entry = pen ? edQPenColour : edQBrushColour;
    entry->setText(typed);
    QCOMPARE(entry->runExitCheck(), accepted);
    QCOMPARE(entry->text(), shown);
    // The pen entry goes with the shared foreground colour and the fill entry with the shared
    // background. This is read after the exit check, so it is what the check left behind.
    const QString &shared =
        pen ? f.context.colours.ForeColourHex() : f.context.colours.BackColourHex();
    if (accepted) {
        QCOMPARE(shared, shown);
        const TDrawShape &sample = sampleShape(f.shape);
        // The sample holds numbers with red in the lowest byte, while the text has red first, so
        // the text is converted before the two are compared.
        QCOMPARE(pen ? sample.penColour : sample.brushColour, shell::hexToColourValue(shown));
        const QWidget *swatch = pen ? paQPenColour : paQBrushColour;
        QCOMPARE(swatch->accessibleName(),
                 (pen ? QStringLiteral("Border colour ") : QStringLiteral("Fill colour ")) + shown);
    } else {
        QCOMPARE(shared, pen ? QStringLiteral("111111") : QStringLiteral("222222"));
        QCOMPARE(f.panel(MessagePanel), QStringLiteral("Invalid hex value entered"));
    }
}

void TestBannerShape::transparentShowsTheBackground()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *shQSample = control<ItemSample>(f.shape, "shQSample");
    auto *cbQShapeTransparent = control<QCheckBox>(f.shape, "cbQShapeTransparent");
    // Green work picture, red fill and black outline: every pixel read below tells which layer it
    // comes from.
    f.session.WorkBitmap.fill(qRgb(0, 255, 0));
    f.context.colours.SetFore(QStringLiteral("000000"));
    f.context.colours.SetBack(QStringLiteral("FF0000"));
    f.shape.PrepareNewShape(ShapeType::Rectangle, 30, 20);
    QVERIFY(testing::showActivePainted(f.shape));
    const QPoint middle(ShapeSampleWidth / 2, ShapeSampleHeight / 2);
    // The mask drops the alpha byte. Pixels are QRgb values with red in the highest colour byte,
    // so 0xFF0000 is red here, unlike in the colour fields of a shape.
    QCOMPARE(shQSample->shown().pixel(middle) & 0xFFFFFF, 0xFF0000u);
    testing::clickControl(cbQShapeTransparent);
    QVERIFY(!sampleShape(f.shape).filled);
    // Without the fill the green work picture shows through the middle.
    QCOMPARE(shQSample->shown().pixel(middle) & 0xFFFFFF, 0x00FF00u);
    // The outline stays.
    QCOMPARE(shQSample->shown().pixel(0, middle.y()) & 0xFFFFFF, 0x000000u);
}

void TestBannerShape::okRule()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQShapeWidth = control<platform::EntryField>(f.shape, "edQShapeWidth");
    auto *edQShapeHeight = control<platform::EntryField>(f.shape, "edQShapeHeight");
    auto *buQOK = control<QPushButton>(f.shape, "buQOK");
    f.shape.PrepareNewShape(ShapeType::Rectangle, 30, 20);
    // The lambda works on the dialog while it is open, and runModal gives back the modal result. A
    // failed check in the lambda returns from the lambda only, not from the test.
    const int result = testing::runModal(f.shape, [&] {
        QCOMPARE(f.shape.windowTitle(), QStringLiteral("New shape"));
        edQShapeWidth->setText(QStringLiteral("469"));
        testing::clickControl(buQOK);
        QVERIFY(f.shape.isVisible());
        // OK reports with ShapeWidthTooLarge and not with the InvalidShapeWidth of the exit check,
        // so the message shows that OK made its own test.
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ShapeWidthTooLarge));
        QVERIFY(edQShapeWidth->hasFocus());
        // The width has to be valid again, so that the next click gets as far as the height.
        edQShapeWidth->setText(QStringLiteral("30"));
        edQShapeHeight->setText(QStringLiteral("61"));
        testing::clickControl(buQOK);
        QVERIFY(f.shape.isVisible());
        QCOMPARE(f.panel(MessagePanel), QString::fromLatin1(ShapeHeightTooLarge));
        // OK tests only the upper limits, and only by the mouse.
        edQShapeHeight->setText(QStringLiteral("2"));
        buQOK->setFocus(Qt::TabFocusReason);
        QTest::keyClick(buQOK, Qt::Key_Space);
        QVERIFY(f.shape.isVisible());
        // The press alone is enough, without a release, and the middle button counts too. The
        // height of 2, which the exit check refuses, does not keep the dialog open.
        QTest::mousePress(buQOK, Qt::MiddleButton, {}, buQOK->rect().center());
    });
    QCOMPARE(result, mrOK);
}

void TestBannerShape::newAndChangedShape()
{
    testing::ScriptedPlatform platform;
    BannerDialogs f;
    auto *edQPenColour = control<platform::EntryField>(f.shape, "edQPenColour");
    auto *edQBrushColour = control<platform::EntryField>(f.shape, "edQBrushColour");
    auto *cbQShapeTransparent = control<QCheckBox>(f.shape, "cbQShapeTransparent");
    auto *cbQPenWidth = control<QComboBox>(f.shape, "cbQPenWidth");
    f.context.colours.SetFore(QStringLiteral("102030"));
    f.context.colours.SetBack(QStringLiteral("405060"));
    f.shape.PrepareNewShape(ShapeType::RoundSquare, 40, 40);
    QCOMPARE(edQPenColour->text(), QStringLiteral("102030"));
    QCOMPARE(edQBrushColour->text(), QStringLiteral("405060"));
    QVERIFY(!cbQShapeTransparent->isChecked());
    // The list starts at 1, so index 3 is a pen width of 4.
    cbQPenWidth->setCurrentIndex(3);
    // A pen width is taken over when the box is left, so the exit check is run by hand in place of
    // a focus change.
    QVERIFY(static_cast<platform::EntryField *>(cbQPenWidth->lineEdit())->runExitCheck());
    TDrawShape made;
    // The flag is false for a new shape and true for a changed one. The new shape starts from its
    // defaults and takes size, pen, colours and fill from the dialog.
    f.shape.ApplyTo(made, false);
    QCOMPARE(made.width, 40);
    QCOMPARE(made.penWidth, 4);
    QCOMPARE(made.penColour, shell::hexToColourValue(QStringLiteral("102030")));
    QCOMPARE(made.brushColour, shell::hexToColourValue(QStringLiteral("405060")));
    QVERIFY(made.filled);

    TDrawShape item;
    item.name = QStringLiteral("ELLIPSE4_50x20");
    item.shapeType = ShapeType::Ellipse;
    item.width = 50;
    item.height = 20;
    item.penWidth = 6;
    // Red is in the lowest byte of these values, so 0x0000FF is shown as "FF0000" and 0x00FFFF,
    // red and green, as "FFFF00".
    item.penColour = 0x0000FF;
    item.brushColour = 0x00FFFF;
    item.filled = false;
    f.shape.PrepareChangeShape(item);
    QCOMPARE(f.shape.windowTitle(), QStringLiteral("Edit ELLIPSE4_50x20"));
    QCOMPARE(cbQPenWidth->currentText(), QStringLiteral("6"));
    QCOMPARE(f.context.colours.ForeColourHex(), QStringLiteral("FF0000"));
    QCOMPARE(f.context.colours.BackColourHex(), QStringLiteral("FFFF00"));
    // The check box is the reverse of the field: filled is false, so Transparent is checked.
    QVERIFY(cbQShapeTransparent->isChecked());
    QCOMPARE(sampleShape(f.shape).shapeType, ShapeType::Ellipse);
    // The sample has the type of the item but its own fixed size, not the 50 by 20 of the item.
    QCOMPARE(QSize(sampleShape(f.shape).width, sampleShape(f.shape).height),
             QSize(ShapeSampleWidth, ShapeSampleHeight));
    // A changed shape takes its colours from the entries, into the shared state.
    edQBrushColour->setText(QStringLiteral("00FF00"));
    TDrawShape changed = item;
    // No exit check has run for the new fill text, so ApplyTo itself has to read the entry and
    // pass the colour on to the shared state.
    f.shape.ApplyTo(changed, true);
    QCOMPARE(changed.brushColour, 0x00FF00u);
    QCOMPARE(f.context.colours.BackColourHex(), QStringLiteral("00FF00"));
    QVERIFY(!changed.filled);
    QCOMPARE(changed.penWidth, 6);
}

// QTEST_MAIN supplies main with the application object that widgets need. The moc file is included
// below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestBannerShape)
#include "tst_bannershape.moc"
