/*
 * Runs the banner window from end to end with its four dialogs answered by the test. An Editor
 * owns the window, the shared session and the scripted platform; a test queues the answers, drives
 * the window through its mouse handlers and menu slots, and then compares the document, the
 * picture shown and the messages that were asked. Answers have to be queued before the command
 * that needs them, because the dialogs reply at once. The usual measure for the picture is
 * ComposeBanner() of the document, while a few tests work out pixels themselves so that drawing is
 * not checked only against itself. Opening and saving of files run in temporary folders.
 */
#include "banner/bannereditor.h"
#include "banner/bannersurface.h"
#include "banner/components.h"
#include "banner/drawitem.h"
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/JPEGSelect.h"
#include "support/busywatch.h"
#include "support/controls.h"
#include "support/scripted.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using banner::BannerDialog;
using banner::BannerTool;
using banner::ShapeType;
using banner::TfoLBanner;
using platform::mrCancel;
using platform::mrOK;
using testing::control;

namespace {

// A background where every pixel differs from its neighbours.
QImage patterned(int width, int height)
{
    // The colour parts wrap at 256: pixel (30, 25) is 210, 325 - 256 = 69 and 750 - 512 = 238. A
    // picture shifted by a pixel or painted over therefore shows up in a comparison. patternAt()
    // repeats the formula, and the two have to be changed together.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF));
    return image;
}

// The banner window with its four dialogs, each answered by the test.
struct Editor {
    // The order of the members matters. The platform comes first, so it is there before any window
    // is made and goes last; the context and the stop list must exist before the editor that is
    // given them.
    testing::ScriptedPlatform platform;
    shell::AppContext context;
    platform::ToolWindow main{platform::WindowLayout{}};
    htmltext::StopListStore stopList;
    banner::BannerEditor editor{context, stopList};
    // Short names for parts of the editor. They are references, bound while the struct is
    // constructed, and so have to stand below it.
    banner::BannerSession &session = editor.session;
    TfoLBanner &window = editor.window;
    banner::TfoMBannerDetails &details = editor.details;
    banner::TfoNBannerText &text = editor.text;
    banner::TfoPBannerImage &image = editor.image;
    banner::TfoQShape &shape = editor.shape;
    // How often each dialog has been opened since the Editor was made. newBanner() already counts
    // as one opening of the details dialog, so tests that provoke another expect 2.
    int detailsShown = 0;
    int shapesShown = 0;
    int textsShown = 0;
    // What the next dialogs answer.
    int detailsResult = mrOK;
    // Setting this or detailsResult to mrCancel makes the dialog answer as if cancelled, until the
    // test sets it back.
    int shapeResult = mrOK;
    QString nextText = QStringLiteral("Hello");
    // While null, the details dialog leaves the work picture as it finds it.
    QImage nextBackground;
    // The width and height that the shape dialog held when it opened, before the answer, which is
    // the size the drag worked out.
    QSize shapeSizeAsked;

    // The answers hold a pointer to this Editor, so it must stay where it was made and not be
    // copied or moved.
    Editor()
    {
        context.services.setMainWindow(&main);
        platform.modals.answer(details, [this](BannerDialog &) {
            ++detailsShown;
            // Stands in for a person who makes a background in the dialog: the session's work
            // picture is where the window takes it from. It is put there before the result, so
            // even a cancelled dialog may have replaced it.
            if (!nextBackground.isNull())
                session.WorkBitmap = nextBackground;
            return detailsResult;
        });
        platform.modals.answer(shape, [this](BannerDialog &) {
            ++shapesShown;
            // Read through the entry fields rather than from the document, because the item does
            // not exist until the dialog has been accepted.
            shapeSizeAsked =
                QSize(control<platform::EntryField>(shape, "edQShapeWidth")->text().toInt(),
                      control<platform::EntryField>(shape, "edQShapeHeight")->text().toInt());
            return shapeResult;
        });
        // This one accepts every time; a test chooses only the text, through nextText.
        platform.modals.answer(text, [this](BannerDialog &) {
            ++textsShown;
            control<platform::EntryField>(text, "edNText")->setText(nextText);
            return mrOK;
        });
        window.show();
    }

    // A new 468 x 60 banner on a patterned background.
    void newBanner()
    {
        // The background is set for this one opening and cleared again, so that a later opening of
        // the details dialog, as after a right press on the background, does not get it a second
        // time.
        nextBackground = patterned(468, 60);
        window.mmLNewClick();
        nextBackground = QImage();
    }

    // Calls the window's handler directly and sends no mouse event. That lets a test use points
    // outside the banner, such as (600, 90), which a real event on the surface would not start
    // from.
    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        window.bannerMouseDown(button, at,
                               control<banner::BannerSurface>(window, "imLBase")->mapToGlobal(at));
    }
    void move(QPoint at) { window.bannerMouseMove(at); }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        window.bannerMouseUp(button, at);
    }

    // A shape dragged out with the tool of that name from one point to another.
    void dragShape(const char *toolName, QPoint from, QPoint to)
    {
        // A click on a tool that is already down would release it, so the button is clicked only
        // when it is up. The tool is still down afterwards; tests that go on to press on items
        // call PopTools() first.
        QToolButton *tool = control<QToolButton>(window, toolName);
        if (!tool->isChecked())
            tool->click();
        press(from);
        // Two moves, halfway and to the end, so that an outline has been drawn once and has to be
        // taken away again. From (10, 10) to (60, 40) the first one is at (35, 25).
        move((from + to) / 2);
        move(to);
        release(to);
    }

    // The live document, not a copy: what is read through it changes with the next command.
    const banner::BannerDocument &doc() const { return session.document; }
    // The picture as the area has it at this moment, including a rubber band if one is on.
    QImage shown() const { return control<banner::BannerSurface>(window, "imLBase")->shownImage(); }
};

// Object names in menu order, with separators left out. mmLFront sits in the menu bar and not in
// the File menu, so it is looked at separately and comes last when enabled.
QStringList enabledFileEntries(const TfoLBanner &w)
{
    QStringList enabled;
    for (QAction *item : control<QMenu>(w, "mmLFile")->actions())
        if (!item->isSeparator() && item->isEnabled())
            enabled << item->objectName();
    if (control<QAction>(w, "mmLFront")->isEnabled())
        enabled << control<QAction>(w, "mmLFront")->objectName();
    return enabled;
}

// False as soon as one button is disabled. The opposite answer does not mean that all are
// disabled, so the tests that expect this go through the buttons themselves.
bool toolsEnabled(const TfoLBanner &w)
{
    for (QToolButton *b : w.toolButtons())
        if (!b->isEnabled())
            return false;
    return true;
}

} // namespace

// Each test builds its own Editor, so nothing passes from one to the next.
class TestBanners : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAsLaidOut();
    void fileMenu();
    void popupMenus();
    void toolButtons_data();
    void toolButtons();
    void toolsToggle();
    void noBannerState();
    void newBannerOpensTheBanner();
    void newBannerCancelledKeepsTheBanner();
    void newBannerCancelledWithNoBannerShowsNone();
    void changedBannerIsAskedAbout_data();
    void changedBannerIsAskedAbout();
    void editsAreAskedAbout_data();
    void editsAreAskedAbout();
    void unchangedBannerIsNotAskedAbout_data();
    void unchangedBannerIsNotAskedAbout();
    void closeReturnsToNoBanner();
    void closingEmptiesTheSizePanel_data();
    void closingEmptiesTheSizePanel();
    void exitShowsTheMainWindow();
    void bringToFrontMenuFollowsItems();
    void rubberBandLeavesTheBackgroundExact_data();
    void rubberBandLeavesTheBackgroundExact();
    void shapeSizes_data();
    void shapeSizes();
    void itemDragIsClamped_data();
    void itemDragIsClamped();
    void pressWithoutMovingBringsToTop();
    void rightOrMiddlePressOpensTheItemMenu_data();
    void rightOrMiddlePressOpensTheItemMenu();
    void rightPressOnTheBackgroundChangesTheBanner();
    void textToolPlacesTexts();
    void deleteAndBringToFrontList();
    void changeTextKeepsItsPlace();
    void changeShapeKeepsItsPlace();
    void changedImageGoesOnTop();
    void statusPanels();
    void captureEqualsTheArea();
    void copyPutsThePictureOnTheClipboard();
    void savePictureNames_data();
    void savePictureNames();
    void jpegQuality_data();
    void jpegQuality();
    void saveFailureIsReported();
    void componentsRoundTrip();
    void badComponentsFileLeavesTheBannerClosed();
    void openShowsItIsReading_data();
    void openShowsItIsReading();
    void closingWhileReadingLeavesTheBannerClosed();
};

void TestBanners::windowAsLaidOut()
{
    Editor e;
    TfoLBanner &w = e.window;
    auto *sbLStatus = control<platform::StatusBar>(w, "sbLStatus");
    auto *imLBase = control<banner::BannerSurface>(w, "imLBase");
    auto *lbLObjects = control<QListWidget>(w, "lbLObjects");
    QCOMPARE(w.windowTitle(), QStringLiteral("Create banners"));
    QCOMPARE(w.windowColour(), platform::FormColour);
    QCOMPARE(sbLStatus->panelCount(), 3);
    e.newBanner();
    QCOMPARE(control<QWidget>(w, "paLBanner")->geometry(), QRect(0, 32, 468, 60));
    QCOMPARE(imLBase->geometry(), QRect(0, 0, 468, 60));
    QCOMPARE(imLBase->statusTip(), QString::fromLatin1(banner::BackgroundHint));
    // The status panels: 60, 60, then the rest of the width.
    const auto panels = sbLStatus->findChildren<QWidget *>();
    // findChildren also goes into the children's children, so the count of 3 holds only as long as
    // a panel has no widget of its own. They come in the order in which they were added.
    QCOMPARE(panels.size(), 3);
    QCOMPARE(panels[0]->x(), 0);
    QCOMPARE(panels[1]->x(), 60);
    QCOMPARE(panels[2]->x(), 120);
    // right() is the last column inside the rectangle, x + width - 1. The 1 brings it to the edge
    // and the 2 is the gap that is left: in a client 500 wide the last panel ends in column 497.
    QCOMPARE(panels[2]->geometry().right() + 2 + 1, w.client()->width());
    // bottom() is the last row inside the bar, so it has to equal the client's last row, height -
    // 1.
    QVERIFY(sbLStatus->geometry().bottom() == w.client()->height() - 1);
    // The list for Bring to front stands under the banner, hidden.
    QVERIFY(!lbLObjects->isVisible());
    // The banner's panel starts at row 32 and is 60 high, which makes 92 the first row under it.
    QVERIFY(lbLObjects->y() >= 32 + 60);
}

void TestBanners::fileMenu()
{
    Editor e;
    const TfoLBanner &w = e.window;
    auto *mmLFile = control<QMenu>(w, "mmLFile");
    auto *mmLFront = control<QAction>(w, "mmLFront");
    QCOMPARE(mmLFile->title(), QStringLiteral("&File"));
    // Each entry becomes "text|hint" and each separator "-", so one comparison covers the order,
    // the wording and the hints. An entry that ends in "|" has no hint.
    QStringList entries;
    for (QAction *item : mmLFile->actions())
        entries << (item->isSeparator() ? QStringLiteral("-")
                                        : item->text() + u'|' + item->statusTip());
    const QStringList expected{
        "&New banner|Create new banner",
        "&Open existing banner|Open components of an existing banner",
        "C&lose banner|",
        "-",
        "&Save banner image|Save banner image to file",
        "&Copy to clipboard|Copy banner image to clipboard",
        "-",
        "Sa&ve banner components|Saves components of the banner",
        "-",
        "E&xit|",
    };
    QCOMPARE(entries, expected);
    QCOMPARE(mmLFile->defaultAction(), control<QAction>(w, "mmLExit"));
    // It is an action of the menu bar itself, with no menu under it, so a click on it acts at
    // once.
    QVERIFY(w.menuBar()->actions().contains(mmLFront));
    QCOMPARE(mmLFront->text(), QStringLiteral("&Bring to front"));
    QCOMPARE(mmLFront->statusTip(), QStringLiteral("Select component to bring to front"));
}

void TestBanners::popupMenus()
{
    Editor e;
    const TfoLBanner &w = e.window;
    // The same "text|hint" form as in fileMenu(), so that the three menus can each be compared
    // with one list.
    const auto entries = [](const QMenu *menu) {
        QStringList list;
        for (QAction *item : menu->actions())
            list << (item->isSeparator() ? QStringLiteral("-")
                                         : item->text() + u'|' + item->statusTip());
        return list;
    };
    QCOMPARE(entries(control<QMenu>(w, "pmLText")),
             (QStringList{"&Change text|Alter selected text", "-",
                          "&Delete text|Remove text from banner"}));
    QCOMPARE(entries(control<QMenu>(w, "pmLImage")),
             (QStringList{"&Change image|Alter image details", "-",
                          "&Delete Image|Remove image from banner"}));
    QCOMPARE(entries(control<QMenu>(w, "pmLShape")),
             (QStringList{"&Change shape|Alter details of shape", "-",
                          "&Delete shape|Remove shape from banner"}));
}

// The tags pair the shapes: 0 and 1 rectangle and square, 2 and 3 the rounded ones, 4 and 5
// ellipse and circle, the odd one having equal sides. Text and picture carry 0 like the rectangle,
// so the tag alone does not tell which tool a button is.
void TestBanners::toolButtons_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("hint");
    QTest::newRow("text") << "sbLText" << 0
                          << "Click to add text - then move cursor to banner location and click - "
                             "right click on text to edit or delete";
    QTest::newRow("picture") << "sbLPicture" << 0
                             << "Click to add image - then move cursor to banner location and "
                                "click - right click on image to edit or delete";
    QTest::newRow("square") << "sbLSquare" << 1
                            << "Draw square - left click on banner and drag to size - right click "
                               "on square to edit or delete";
    QTest::newRow("rectangle") << "sbLRectangle" << 0
                               << "Draw rectangle - left click on banner and drag to size - right "
                                  "click on rectangle to edit or delete";
    QTest::newRow("rounded square") << "sbLRoundSquare" << 3
                                    << "Draw rounded square - left click on banner and drag to "
                                       "size - right click on shape to edit or delete";
    QTest::newRow("rounded rectangle") << "sbLRoundRect" << 2
                                       << "Draw rounded rectanglr - left click on banner and drag "
                                          "to size - right click on shape to edit or delete";
    QTest::newRow("circle") << "sbLCircle" << 5
                            << "Draw circle - left click on banner and drag to size - right click "
                               "on circle to edit or delete";
    QTest::newRow("ellipse") << "sbLEllipse" << 4
                             << "Draw ellipse - left click on banner and drag to size - right "
                                "click on ellipse to edit or delete";
}

void TestBanners::toolButtons()
{
    QFETCH(QString, name);
    QFETCH(int, tag);
    QFETCH(QString, hint);
    Editor e;
    // Looked up by hand rather than with control(), because the name comes from the row; a wrong
    // name then fails this row at the next line.
    auto *button = e.window.findChild<QToolButton *>(name);
    QVERIFY(button);
    QCOMPARE(button->property("Tag").toInt(), tag);
    QCOMPARE(button->statusTip(), hint);
    QVERIFY(button->isCheckable());
    QVERIFY(!button->icon().isNull());
}

void TestBanners::toolsToggle()
{
    Editor e;
    TfoLBanner &w = e.window;
    auto *sbLText = control<QToolButton>(w, "sbLText");
    auto *sbLPicture = control<QToolButton>(w, "sbLPicture");
    auto *sbLRoundRect = control<QToolButton>(w, "sbLRoundRect");
    auto *sbLCircle = control<QToolButton>(w, "sbLCircle");
    e.newBanner();
    // Pressing the button already sets up the shape dialog: its type field and the tie between
    // width and height are right before anything has been drawn or the dialog opened.
    sbLCircle->click();
    QCOMPARE(w.activeTool(), BannerTool::Shape);
    QCOMPARE(w.activeShapeType(), ShapeType::Circle);
    QVERIFY(e.shape.sizeTied());
    QCOMPARE(control<QLineEdit>(e.shape, "edQType")->text(), QStringLiteral("Circle"));
    // Another shape button switches at once; only one is down.
    sbLRoundRect->click();
    QCOMPARE(w.activeShapeType(), ShapeType::RoundRect);
    QVERIFY(!e.shape.sizeTied());
    QCOMPARE(control<QLineEdit>(e.shape, "edQType")->text(), QStringLiteral("Rounded Rectangle"));
    QVERIFY(!sbLCircle->isChecked());
    // A second press releases it: no tool.
    sbLRoundRect->click();
    QVERIFY(!sbLRoundRect->isChecked());
    QCOMPARE(w.activeTool(), BannerTool::None);
    sbLText->click();
    QCOMPARE(w.activeTool(), BannerTool::Text);
    sbLPicture->click();
    QCOMPARE(w.activeTool(), BannerTool::Picture);
    QVERIFY(!sbLText->isChecked());
    // Counted over all the buttons, because the checks above look only at the pair that was just
    // switched.
    int down = 0;
    for (QToolButton *b : w.toolButtons())
        down += b->isChecked() ? 1 : 0;
    QCOMPARE(down, 1);
    // Releases the tool from code, which has to clear both the active tool and the button that
    // shows it.
    w.PopTools();
    QCOMPARE(w.activeTool(), BannerTool::None);
    QVERIFY(!sbLPicture->isChecked());
}

void TestBanners::noBannerState()
{
    Editor e;
    const TfoLBanner &w = e.window;
    QCOMPARE(enabledFileEntries(w), (QStringList{"mmLNew", "mmLOpenObjects", "mmLExit"}));
    for (QToolButton *b : w.toolButtons())
        QVERIFY(!b->isEnabled());
    QVERIFY(!w.bannerShown());
    // The first work picture is the foreground colour.
    QCOMPARE(e.session.WorkBitmap.size(), QSize(468, 60));
    // The work picture is there and filled before any banner has been made, so the details dialog
    // has something to show at its first opening.
    QCOMPARE(e.session.WorkBitmap.pixel(0, 0), qRgb(238, 136, 238));
}

void TestBanners::newBannerOpensTheBanner()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    QCOMPARE(e.detailsShown, 1);
    QVERIFY(w.bannerShown());
    QVERIFY(toolsEnabled(w));
    // Open existing banner is off while a banner is shown, and Bring to front is missing because
    // there is no item yet.
    QCOMPARE(enabledFileEntries(w), (QStringList{"mmLNew", "mmLClose", "mmLSave", "mmLCopy",
                                                 "mmLSaveObjects", "mmLExit"}));
    QCOMPARE(e.doc().width, 468);
    QCOMPARE(e.doc().height, 60);
    // Compared with a freshly made pattern and not with the session's work picture, so it shows
    // that the picture set in the dialog arrived unchanged.
    QCOMPARE(e.doc().background, patterned(468, 60));
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
    QCOMPARE(w.statusPanel(0), QStringLiteral("468 x 60"));
    QCOMPARE(e.context.colours.ForeColourHex(), QStringLiteral("FFFFFF"));
}

namespace {

// A rectangle from (10, 10) to (60, 40), filled in blue.
void drawRectangle(Editor &e)
{
    // A new shape is filled in the shared back colour.
    e.context.colours.SetBack(QStringLiteral("0000FF"));
    // A drag of 50 by 30 covers columns 10 to 59 and rows 10 to 39; the end point itself lies
    // outside. The tool is released afterwards so that the next press meets the item and not the
    // tool.
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    e.window.PopTools();
}

// A point inside the rectangle, and its colour there.
constexpr QPoint InsideRectangle{30, 25};
// Opaque blue as a QRgb, alpha first. It has to match the "0000FF" that drawRectangle() sets as
// back colour.
constexpr QRgb RectangleFill = 0xFF0000FF;

// The patterned background's pixel, worked out afresh.
QRgb patternAt(int x, int y)
{
    return qRgb((x * 7) & 0xFF, (y * 13) & 0xFF, (x * y) & 0xFF);
}

} // namespace

void TestBanners::newBannerCancelledKeepsTheBanner()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    drawRectangle(e);
    const QImage before = e.shown();
    // The rectangle hides a pixel of the background of another colour.
    QVERIFY(patternAt(InsideRectangle.x(), InsideRectangle.y()) != RectangleFill);
    // At (30, 25) the pattern is 210, 69, 238, so finding blue here means that the rectangle was
    // really drawn over it.
    QCOMPARE(before.pixel(InsideRectangle), RectangleFill);
    const QStringList menusBefore = enabledFileEntries(w);
    // The rectangle has not been saved, so New banner asks first. Discard lets the command go on
    // to the details dialog, and it is the cancelling there that must bring everything back.
    e.platform.dialogs.messageAnswers.push_back(platform::MessageResult::Discard);
    e.detailsResult = mrCancel;
    w.mmLNewClick();
    // One opening from newBanner() and one from the command just given.
    QCOMPARE(e.detailsShown, 2);
    // Everything as it was: the item, its outline on the background, the
    // menus, tools and size.
    QCOMPARE(e.doc().count(), 1);
    // The counter gives new items their number. Had it been reset, the next item would start again
    // at 1 beside the one that is kept.
    QCOMPARE(e.doc().ItemCounter, 1);
    QVERIFY(w.bannerShown());
    // Single pixels first and the whole picture after them: if the comparison fails, these tell
    // whether the item or the background was lost.
    QCOMPARE(e.shown().pixel(InsideRectangle), RectangleFill);
    QCOMPARE(e.shown().pixel(200, 50), patternAt(200, 50));
    QCOMPARE(w.CaptureBanner().pixel(InsideRectangle), RectangleFill);
    QCOMPARE(w.CaptureBanner().pixel(300, 5), patternAt(300, 5));
    QCOMPARE(e.shown(), before);
    QCOMPARE(enabledFileEntries(w), menusBefore);
    // Already covered by the list above, but named here because it is the entry that would come
    // back if the window took itself to be without a banner.
    QVERIFY(!control<QAction>(w, "mmLOpenObjects")->isEnabled());
    QVERIFY(toolsEnabled(w));
    QCOMPARE(w.statusPanel(0), QStringLiteral("468 x 60"));
    // The background dialog shows this banner's background again.
    QCOMPARE(e.session.WorkBitmap.pixel(200, 50), patternAt(200, 50));
    // Copy takes the banner shown.
    w.mmLCopyClick();
    // The clipboard picture is made apart from the area shown, so it is checked on its own for the
    // item.
    QCOMPARE(e.platform.clipboard.copiedImage.pixel(InsideRectangle), RectangleFill);
    // Still changed: closing asks.
    e.platform.dialogs.messageAnswers.push_back(platform::MessageResult::Cancel);
    w.mmLCloseClick();
    // The first question was answered with Discard, but as the new banner was then cancelled
    // nothing was discarded, and the banner still counts as changed.
    QCOMPARE(e.platform.dialogs.messages.size(), 2);
    QVERIFY(w.bannerShown());
}

void TestBanners::newBannerCancelledWithNoBannerShowsNone()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.detailsResult = mrCancel;
    w.mmLNewClick();
    QCOMPARE(e.detailsShown, 1);
    QVERIFY(!w.bannerShown());
    QCOMPARE(enabledFileEntries(w), (QStringList{"mmLNew", "mmLOpenObjects", "mmLExit"}));
    QCOMPARE(w.statusPanel(0), QString());
    for (QToolButton *b : w.toolButtons())
        QVERIFY(!b->isEnabled());
    // With no banner there is nothing to save, so the command goes straight to the details dialog.
    QVERIFY(e.platform.dialogs.messages.isEmpty());
}

namespace {

// Declared here because tests above the definitions use them. Both are defined further down in
// this same file, in another part of the unnamed namespace, which is one namespace throughout the
// file.
QByteArray bannerWithTwoItems(QImage *picture);
void writeFile(const QString &path, const QByteArray &bytes);

// The five ways to leave a banner; each of them has to ask before changes are lost.
enum class Leave { Close, New, Open, Exit, CloseBox };

// Gives the command only. The answers to the question and to the save dialog must have been queued
// before.
void leaveBanner(Editor &e, Leave way)
{
    TfoLBanner &w = e.window;
    switch (way) {
    case Leave::Close:
        w.mmLCloseClick();
        break;
    case Leave::New:
        w.mmLNewClick();
        break;
    case Leave::Open:
        w.mmLOpenObjectsClick();
        break;
    case Leave::Exit:
        w.mmLExitClick();
        break;
    case Leave::CloseBox:
        w.close();
        break;
    }
}

// Whether the command went on past the question.
bool wentOn(const Editor &e, Leave way)
{
    const TfoLBanner &w = e.window;
    switch (way) {
    case Leave::Close:
        return !w.bannerShown();
    case Leave::New:
        // Only when the banner is new and empty has the command gone through. The 2 counts the
        // opening by newBanner() at the start of the test, so this fits only tests that made
        // exactly one banner before.
        return e.detailsShown == 2 && w.bannerShown() && e.doc().count() == 0;
    case Leave::Open:
        // It is enough that the file dialog was asked for. The test queues no file for it, so no
        // other banner is opened.
        return e.platform.dialogs.opens.size() == 1;
    case Leave::Exit:
    case Leave::CloseBox:
        // The test hides the main window beforehand, so seeing it again is the work of Exit or the
        // close box.
        return !w.isVisible() && e.main.isVisible();
    }
    return false;
}

} // namespace

void TestBanners::changedBannerIsAskedAbout_data()
{
    QTest::addColumn<Leave>("way");
    QTest::addColumn<platform::MessageResult>("answer");
    QTest::addColumn<bool>("saveNamed"); // the save dialog answers with a file
    const struct {
        const char *name;
        Leave way;
    } ways[] = {{"Close banner", Leave::Close},
                {"New banner", Leave::New},
                {"Open existing banner", Leave::Open},
                {"Exit", Leave::Exit},
                {"close box", Leave::CloseBox}};
    // Four rows for each way, 20 in all. Save comes twice, once with a file named and once with
    // the save dialog left without one, for a cancelled save must not lose the banner.
    for (const auto &way : ways) {
        // A QByteArray, because two plain C strings cannot be joined with +.
        const QByteArray name(way.name);
        QTest::newRow(name + ", Save") << way.way << platform::MessageResult::Save << true;
        QTest::newRow(name + ", Save cancelled")
            << way.way << platform::MessageResult::Save << false;
        QTest::newRow(name + ", Discard") << way.way << platform::MessageResult::Discard << false;
        QTest::newRow(name + ", Cancel") << way.way << platform::MessageResult::Cancel << false;
    }
}

void TestBanners::changedBannerIsAskedAbout()
{
    QFETCH(Leave, way);
    QFETCH(platform::MessageResult, answer);
    QFETCH(bool, saveNamed);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("kept.obd"));
    Editor e;
    TfoLBanner &w = e.window;
    // Hidden so that wentOn() can tell whether leaving brought it back.
    e.main.hide();
    e.newBanner();
    drawRectangle(e);
    // Taken now, since the item may be gone from the document once the command has run.
    const QString itemName = banner::common(e.doc().item(0)).name;
    e.platform.dialogs.messageAnswers.push_back(answer);
    // With nothing queued the save dialog returns no file, which is the row "Save cancelled".
    if (saveNamed)
        e.platform.dialogs.saveAnswers.push_back(path);
    leaveBanner(e, way);

    QCOMPARE(e.platform.dialogs.messages.size(), 1);
    const testing::MessageShown &asked = e.platform.dialogs.messages.first();
    QCOMPARE(asked.text, QStringLiteral("Save changes to the banner?"));
    QCOMPARE(asked.caption, QStringLiteral("Create banners"));
    QCOMPARE(asked.buttons, platform::MessageButtons::SaveDiscardCancel);
    // The save dialog opens for the answer Save, whether or not a file is named in it; Discard and
    // Cancel must not open it.
    QCOMPARE(e.platform.dialogs.saves.size(), answer == platform::MessageResult::Save ? 1 : 0);
    QCOMPARE(QFile::exists(path), saveNamed);
    if (saveNamed) {
        // Read back through the real reader, so the file is shown to be whole and to hold the
        // changed banner, not merely to exist.
        const banner::OpenResult reopened = banner::OpenComponents(path);
        QVERIFY(bool(reopened));
        QCOMPARE(reopened.banner->count(), 1);
        QCOMPARE(banner::common(reopened.banner->item(0)).name, itemName);
        QCOMPARE(banner::ComposeBanner(*reopened.banner).pixel(InsideRectangle), RectangleFill);
    }
    // Two ways lead on: the changes were given up, or they were really saved. A cancelled save
    // counts like Cancel.
    const bool goesOn = answer == platform::MessageResult::Discard || saveNamed;
    QCOMPARE(wentOn(e, way), goesOn);
    if (!goesOn) {
        // Nothing was discarded.
        QVERIFY(w.isVisible());
        QVERIFY(w.bannerShown());
        QCOMPARE(e.doc().count(), 1);
        QCOMPARE(e.shown().pixel(InsideRectangle), RectangleFill);
        // Still the one opening by newBanner(): the new banner's dialog must not have come up.
        QCOMPARE(e.detailsShown, 1);
        QVERIFY(e.platform.dialogs.opens.isEmpty());
    }
}

void TestBanners::editsAreAskedAbout_data()
{
    // The number is the case in editsAreAskedAbout(). From 3 upwards the edit is made on a banner
    // that has just been saved.
    QTest::addColumn<int>("edit");
    QTest::newRow("shape drawn") << 0;
    QTest::newRow("text placed") << 1;
    QTest::newRow("background changed") << 2;
    QTest::newRow("brought to front after saving") << 3;
    QTest::newRow("deleted after saving") << 4;
}

void TestBanners::editsAreAskedAbout()
{
    QFETCH(int, edit);
    QTemporaryDir folder;
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    // Saving makes the banner unchanged again. Without it the rectangle alone would bring up the
    // question, and the edit under test would prove nothing.
    if (edit >= 3) {
        drawRectangle(e);
        e.platform.dialogs.saveAnswers.push_back(folder.filePath(QStringLiteral("b.obd")));
        w.mmLSaveObjectsClick();
    }
    switch (edit) {
    case 0:
        drawRectangle(e);
        break;
    case 1:
        control<QToolButton>(w, "sbLText")->click();
        // The text is placed on release, and only if that is on the banner, so both calls are
        // needed.
        e.press({100, 20});
        e.release({100, 20});
        break;
    case 2:
        // No item lies here, so the right press opens the banner's own details. The dialog answers
        // OK without a new picture, and that alone has to count as a change.
        e.press({200, 30}, Qt::RightButton);
        QCOMPARE(e.detailsShown, 2);
        break;
    case 3:
        w.mmLFrontClick();
        // The only item is already on top, so the order stays the same; choosing it counts as a
        // change nevertheless.
        w.lbLObjectsClick(control<QListWidget>(w, "lbLObjects")->item(0));
        break;
    case 4:
        e.press(InsideRectangle, Qt::RightButton);
        // The press has opened the menu and made the rectangle the current item. The menu is put
        // away by hand because the test calls the slot and does not click the entry.
        control<QMenu>(w, "pmLShape")->hide();
        w.pmLDeleteShapeClick();
        QCOMPARE(e.doc().count(), 0);
        break;
    }
    // None of the edits, nor the save, may have asked already; otherwise the single question
    // counted below could be an old one.
    QVERIFY(e.platform.dialogs.messages.isEmpty());
    e.platform.dialogs.messageAnswers.push_back(platform::MessageResult::Cancel);
    w.mmLCloseClick();
    QCOMPARE(e.platform.dialogs.messages.size(), 1);
    QVERIFY(w.bannerShown());
}

void TestBanners::unchangedBannerIsNotAskedAbout_data()
{
    QTest::addColumn<int>("start");
    QTest::newRow("new, nothing on it") << 0;
    QTest::newRow("saved since its last change") << 1;
    QTest::newRow("opened, not changed") << 2;
}

void TestBanners::unchangedBannerIsNotAskedAbout()
{
    QFETCH(int, start);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("b.obd"));
    Editor e;
    TfoLBanner &w = e.window;
    // The file is made from a banner with a rectangle and a text on it, which is why 2 items are
    // expected after opening.
    if (start == 2) {
        QImage picture;
        writeFile(path, bannerWithTwoItems(&picture));
        e.platform.dialogs.openAnswers.push_back(path);
        w.mmLOpenObjectsClick();
        QCOMPARE(e.doc().count(), 2);
    } else {
        e.newBanner();
    }
    if (start == 1) {
        drawRectangle(e);
        e.platform.dialogs.saveAnswers.push_back(path);
        w.mmLSaveObjectsClick();
        QVERIFY(QFile::exists(path));
    }
    QVERIFY(w.bannerShown());
    // No answer is queued, because none should be needed.
    w.mmLCloseClick();
    QVERIFY(e.platform.dialogs.messages.isEmpty());
    QVERIFY(!w.bannerShown());
}

void TestBanners::closeReturnsToNoBanner()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLSquare", {10, 10}, {60, 40});
    w.mmLCloseClick();
    QCOMPARE(enabledFileEntries(w), (QStringList{"mmLNew", "mmLOpenObjects", "mmLExit"}));
    QCOMPARE(e.doc().count(), 0);
    QVERIFY(!w.bannerShown());
    // The work picture goes as well, so the next banner does not start from the background of the
    // one that was closed.
    QVERIFY(!e.session.hasWorkBitmap());
    for (QToolButton *b : w.toolButtons()) {
        // Closing has to do both: a button that is disabled but still down would come back pressed
        // with the next banner.
        QVERIFY(!b->isEnabled());
        QVERIFY(!b->isChecked());
    }
}

void TestBanners::closingEmptiesTheSizePanel_data()
{
    QTest::addColumn<int>("way");
    QTest::newRow("Close banner") << 0;
    QTest::newRow("Exit") << 1;
    QTest::newRow("close box") << 2;
}

// No banner, no size: panel 0 shows nothing until the next banner.
void TestBanners::closingEmptiesTheSizePanel()
{
    QFETCH(int, way);
    Editor e;
    TfoLBanner &w = e.window;
    w.show();
    e.newBanner();
    QCOMPARE(w.statusPanel(0), QStringLiteral("468 x 60"));
    if (way == 0)
        w.mmLCloseClick();
    else if (way == 1)
        w.mmLExitClick();
    else
        w.close();
    QVERIFY(!w.bannerShown());
    QCOMPARE(w.statusPanel(0), QString());
    // After Exit and the close box the window is hidden, and the panel has to be filled all the
    // same.
    e.newBanner();
    QCOMPARE(w.statusPanel(0), QStringLiteral("468 x 60"));
}

void TestBanners::exitShowsTheMainWindow()
{
    Editor e;
    e.main.hide();
    e.newBanner();
    e.window.mmLExitClick();
    QVERIFY(!e.window.isVisible());
    QVERIFY(e.main.isVisible());
    QVERIFY(!e.window.bannerShown());
    // The close box does the same.
    e.main.hide();
    // Exit has hidden the window, so it is shown again before the second way is tried.
    e.window.show();
    e.newBanner();
    e.window.close();
    QVERIFY(!e.window.isVisible());
    QVERIFY(e.main.isVisible());
    QCOMPARE(e.doc().count(), 0);
}

void TestBanners::bringToFrontMenuFollowsItems()
{
    Editor e;
    TfoLBanner &w = e.window;
    auto *mmLFront = control<QAction>(w, "mmLFront");
    e.newBanner();
    QVERIFY(!mmLFront->isEnabled());
    // A cancelled dialog adds no item, so the entry has to stay off. The same drag with OK then
    // shows that it is the item that switches it on.
    e.shapeResult = mrCancel;
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    QVERIFY(!mmLFront->isEnabled());
    e.shapeResult = mrOK;
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    QVERIFY(mmLFront->isEnabled());
    // Deleting the item leaves it enabled; a new banner disables it.
    e.press({20, 20}, Qt::RightButton);
    // Deletes the item the right press has just made current, so the press has to come first.
    w.pmLDeleteShapeClick();
    QCOMPARE(e.doc().count(), 0);
    QVERIFY(mmLFront->isEnabled());
    e.newBanner();
    QVERIFY(!mmLFront->isEnabled());
}

void TestBanners::rubberBandLeavesTheBackgroundExact_data()
{
    QTest::addColumn<QString>("tool");
    for (const char *tool :
         {"sbLSquare", "sbLRectangle", "sbLRoundSquare", "sbLRoundRect", "sbLCircle", "sbLEllipse"})
        QTest::newRow(tool) << tool;
}

void TestBanners::rubberBandLeavesTheBackgroundExact()
{
    QFETCH(QString, tool);
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    // An item for the outline to cross, at columns 200 to 259 and rows 5 to 49. Inverting has to
    // be undone over it as well as over the plain background.
    e.dragShape("sbLEllipse", {200, 5}, {260, 50});
    w.PopTools();
    const QImage before = e.shown();
    QCOMPARE(before, banner::ComposeBanner(e.doc()));
    auto *button = w.findChild<QToolButton *>(tool);
    button->click();
    // Cancelled, so that nothing is added on release and the picture can be compared with the one
    // taken before.
    e.shapeResult = mrCancel;
    e.press({30, 10});
    QVERIFY(w.rubberBandOn());
    // The outline crosses the item and runs out of the banner and back.
    for (const QPoint at :
         {QPoint(80, 30), QPoint(230, 55), QPoint(600, 90), QPoint(5, 2), QPoint(150, 40)}) {
        e.move(at);
        // Only inverted pixels, never painted ones.
        const QImage now = e.shown();
        // The alpha byte is masked off, since inverting would change it too. A pixel D245EE may
        // become 2DBA11 and nothing else. As every step is compared with the same first picture,
        // an outline left over from the step before is found only by the final comparison.
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != before.pixel(x, y))
                    QCOMPARE(now.pixel(x, y) & 0xFFFFFFu, ~before.pixel(x, y) & 0xFFFFFFu);
    }
    // The outline is still on after the last move, so the loop above has not passed merely because
    // nothing was ever drawn.
    QVERIFY(e.shown() != before);
    e.release({150, 40});
    QVERIFY(!w.rubberBandOn());
    // One opening for the ellipse and one for the cancelled shape: the dialog comes up on release,
    // after the outline has been taken away.
    QCOMPARE(e.shapesShown, 2);
    QCOMPARE(e.shown(), before);
    QCOMPARE(e.doc().count(), 1);
}

void TestBanners::shapeSizes_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QSize>("size");
    // From (100, 10) on the 468 x 60 banner.
    QTest::newRow("rectangle") << "sbLRectangle" << QPoint(180, 40) << QSize(80, 30);
    // Square and circle take the shorter of the two sides, here 30 out of 80 and 30.
    QTest::newRow("square 80 right, 30 down") << "sbLSquare" << QPoint(180, 40) << QSize(30, 30);
    QTest::newRow("circle 80 right, 30 down") << "sbLCircle" << QPoint(180, 40) << QSize(30, 30);
    // Going left or up gives a negative side, which is held at 1; the corner does not move to the
    // other side of the press.
    QTest::newRow("dragged up and left") << "sbLRectangle" << QPoint(40, 2) << QSize(1, 1);
    // Each side is held by itself: the width stops at 1 while the height is 30 - 10 = 20.
    QTest::newRow("dragged left") << "sbLEllipse" << QPoint(40, 30) << QSize(1, 20);
    // The shape ends at the banner's edge: 468 - 100 = 368 wide and 60 - 10 = 50 high.
    QTest::newRow("past the right and bottom")
        << "sbLRectangle" << QPoint(900, 200) << QSize(368, 50);
    QTest::newRow("let go where pressed") << "sbLRectangle" << QPoint(100, 10) << QSize(1, 1);
}

void TestBanners::shapeSizes()
{
    QFETCH(QString, tool);
    QFETCH(QPoint, to);
    QFETCH(QSize, size);
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    auto *button = w.findChild<QToolButton *>(tool);
    button->click();
    e.press({100, 10});
    // In the row "let go where pressed" there is no move at all, so the release has to find a size
    // of at least 1 x 1 without one.
    if (to != QPoint(100, 10))
        e.move(to);
    e.release(to);
    QCOMPARE(e.shapeSizeAsked, size);
    QCOMPARE(e.doc().count(), 1);
    // std::get throws if the item is of another kind, so this also checks that a shape was made.
    const auto &made = std::get<banner::TDrawShape>(e.doc().item(0));
    // The corner is the point pressed in every row, also when the drag went up and to the left.
    QCOMPARE(made.left, 100);
    QCOMPARE(made.top, 10);
    QCOMPARE(made.shapeType, w.activeShapeType());
    // The name is built from the item's own type and size and the number 1, for it is the first
    // item of this banner.
    QCOMPARE(made.name, banner::newShapeName(made.shapeType, 1, made.width, made.height));
    QCOMPARE(made.hint, QString::fromLatin1(banner::ShapeItemHint));
    // The tool stays down for the next shape.
    QVERIFY(button->isChecked());
}

void TestBanners::itemDragIsClamped_data()
{
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QPoint>("place");
    // A 50 x 20 rectangle at (100, 10), grabbed at (110, 15).
    QTest::newRow("inside") << QPoint(160, 30) << QPoint(150, 25);
    QTest::newRow("against the left") << QPoint(-300, 15) << QPoint(0, 10);
    QTest::newRow("against the top") << QPoint(110, -40) << QPoint(100, 0);
    // 700 - 10 would be 690, but the rectangle has to stay on the banner, so left stops at 468 -
    // 50 = 418. In the same way top stops at 60 - 20 = 40.
    QTest::newRow("against the right") << QPoint(700, 15) << QPoint(418, 10);
    QTest::newRow("against the bottom") << QPoint(110, 300) << QPoint(100, 40);
    QTest::newRow("into the corner") << QPoint(1000, 1000) << QPoint(418, 40);
}

void TestBanners::itemDragIsClamped()
{
    QFETCH(QPoint, to);
    QFETCH(QPoint, place);
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLRectangle", {100, 10}, {150, 30});
    // With a shape tool still down the press would start a new shape and not a drag.
    w.PopTools();
    e.press({110, 15});
    QVERIFY(w.itemDragOn());
    e.move((QPoint(110, 15) + to) / 2);
    e.move(to);
    // The place is read before the release: the item itself moves with the mouse, and not merely
    // an outline of it.
    const auto &item = banner::common(e.doc().item(0));
    QCOMPARE(QPoint(item.left, item.top), place);
    // Panel 1 shows the item's corner and not the mouse, so it has to carry the clamped place.
    QCOMPARE(w.statusPanel(1), QStringLiteral("%1,%2").arg(place.x()).arg(place.y()));
    // Still in the middle of the drag: nothing of the item may be left at the places it passed.
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
    e.release(to);
    QVERIFY(!w.itemDragOn());
}

void TestBanners::pressWithoutMovingBringsToTop()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    e.dragShape("sbLRectangle", {70, 5}, {120, 50});
    w.PopTools();
    // A copy of the name, because the item at index 0 will be another one once this one has gone
    // to the top.
    const QString bottom = banner::common(e.doc().item(0)).name;
    // Inside the first rectangle only, as the second begins at column 70. The order of names()
    // runs from the bottom item to the top one.
    e.press({15, 15});
    e.release({15, 15});
    QCOMPARE(e.doc().names().last(), bottom);
    QCOMPARE(e.doc().count(), 2);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
}

void TestBanners::rightOrMiddlePressOpensTheItemMenu_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestBanners::rightOrMiddlePressOpensTheItemMenu()
{
    QFETCH(int, button);
    Editor e;
    TfoLBanner &w = e.window;
    auto *sbLCircle = control<QToolButton>(w, "sbLCircle");
    auto *pmLShape = control<QMenu>(w, "pmLShape");
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    // A tool is put down on purpose, so that the press has something to release.
    sbLCircle->click();
    e.press({20, 20}, Qt::MouseButton(button));
    // QTRY_VERIFY keeps the event loop running until the menu shows or the time is up, so the menu
    // need not be open when the handler returns.
    QTRY_VERIFY(pmLShape->isVisible());
    QVERIFY(!control<QMenu>(w, "pmLText")->isVisible());
    QCOMPARE(w.currentItemName(), banner::common(e.doc().item(0)).name);
    // The tools were released; the press did not start a drag.
    QCOMPARE(w.activeTool(), BannerTool::None);
    QVERIFY(!sbLCircle->isChecked());
    QVERIFY(!w.itemDragOn());
    // Hidden without a release having been sent, which is just the case that the next press is
    // about.
    pmLShape->hide();
    // The next left press is heard although the menu took the release.
    e.press({20, 20});
    QVERIFY(w.itemDragOn());
    e.release({20, 20});
}

void TestBanners::rightPressOnTheBackgroundChangesTheBanner()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLRectangle", {400, 10}, {460, 50});
    // Puts a tool down, so that the press can be seen to release it.
    control<QToolButton>(w, "sbLText")->click();
    e.nextBackground = patterned(300, 40);
    // The answer to the dialog does not touch these fields, so the test fills them to go with the
    // new picture: both say 300 x 40.
    control<platform::EntryField>(e.details, "edMBannerWidth")->setText(QStringLiteral("300"));
    control<platform::EntryField>(e.details, "edMBannerHeight")->setText(QStringLiteral("40"));
    // The rectangle begins at column 400, so (200, 30) is bare background.
    e.press({200, 30}, Qt::RightButton);
    QCOMPARE(e.detailsShown, 2);
    QCOMPARE(w.activeTool(), BannerTool::None);
    QCOMPARE(e.doc().width, 300);
    QCOMPARE(e.doc().height, 40);
    QCOMPARE(control<QWidget>(w, "paLBanner")->size(), QSize(300, 40));
    // Items keep their places, also outside the banner now.
    QCOMPARE(banner::common(e.doc().item(0)).left, 400);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
    QCOMPARE(e.shown().size(), QSize(300, 40));
}

void TestBanners::textToolPlacesTexts()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    control<QToolButton>(w, "sbLText")->click();
    e.press({40, 12});
    e.release({40, 12});
    QCOMPARE(e.textsShown, 1);
    QCOMPARE(e.doc().count(), 1);
    const auto &label = std::get<banner::TDrawLabel>(e.doc().item(0));
    QCOMPARE(label.caption, QStringLiteral("Hello"));
    QCOMPARE(QPoint(label.left, label.top), QPoint(40, 12));
    // The name is the kind, the number and the caption in small letters. Signs and spaces fall
    // out: "World!" gives TEXT2_world, and later "Good bye" gives TEXT1_goodbye.
    QCOMPARE(label.name, QStringLiteral("TEXT1_hello"));
    QCOMPARE(label.hint, QString::fromLatin1(banner::TextItemHint));
    // The size is not given by anyone; it has to be worked out from the caption.
    QVERIFY(label.width > 0 && label.height > 0);
    QVERIFY(control<QAction>(w, "mmLFront")->isEnabled());
    // The tool stays: a second click on the background places a second text.
    e.nextText = QStringLiteral("World!");
    e.press({200, 30});
    e.release({200, 30});
    QCOMPARE(e.doc().count(), 2);
    QCOMPARE(banner::common(e.doc().item(1)).name, QStringLiteral("TEXT2_world"));
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
    // A press released off the banner is no click.
    e.press({300, 30});
    // Row 90 is below a banner that is 60 high.
    e.release({300, 90});
    QCOMPARE(e.doc().count(), 2);
}

void TestBanners::deleteAndBringToFrontList()
{
    Editor e;
    TfoLBanner &w = e.window;
    auto *lbLObjects = control<QListWidget>(w, "lbLObjects");
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    // The drag is 60 by 30, so the square becomes 30 x 30 and covers columns 100 to 129. The press
    // at (120, 20) further down relies on that, as does the name SQUARE2_30x30.
    e.dragShape("sbLSquare", {100, 10}, {160, 40});
    e.dragShape("sbLEllipse", {200, 10}, {260, 40});
    w.mmLFrontClick();
    QVERIFY(lbLObjects->isVisible());
    QCOMPARE(w.activeTool(), BannerTool::None);
    QStringList listed;
    for (int i = 0; i < lbLObjects->count(); ++i)
        listed << lbLObjects->item(i)->text();
    // The list stands in the document's own order, the bottom item first, so row 0 is the one that
    // has furthest to go.
    QCOMPARE(listed, e.doc().names());
    QCOMPARE(listed.first(), QStringLiteral("RECT1_50x30"));
    w.lbLObjectsClick(lbLObjects->item(0));
    QVERIFY(!lbLObjects->isVisible());
    // The top item comes last in names().
    QCOMPARE(e.doc().names().last(), QStringLiteral("RECT1_50x30"));
    // Escape hides the list.
    w.mmLFrontClick();
    // Sent to the list itself, which has to deal with the key.
    QTest::keyClick(lbLObjects, Qt::Key_Escape);
    QVERIFY(!lbLObjects->isVisible());
    // Deleting an item while the list shows hides it: it named the item.
    w.mmLFrontClick();
    e.press({120, 20}, Qt::RightButton);
    control<QMenu>(w, "pmLShape")->hide();
    w.pmLDeleteShapeClick();
    QVERIFY(!lbLObjects->isVisible());
    QCOMPARE(e.doc().count(), 2);
    // -1 is the answer for a name that is not there; the count alone would not tell which of the
    // three items went.
    QCOMPARE(e.doc().indexOf(QStringLiteral("SQUARE2_30x30")), -1);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
    // A click on the background hides it too.
    w.mmLFrontClick();
    // None of the items reaches column 400, so this is a click on the bare background with no tool
    // down.
    e.press({400, 50});
    e.release({400, 50});
    QVERIFY(!lbLObjects->isVisible());
}

void TestBanners::changeTextKeepsItsPlace()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    control<QToolButton>(w, "sbLText")->click();
    e.press({40, 12});
    e.release({40, 12});
    // A second item above the text: with one item alone, index 0 could not show that the text kept
    // its place in the order.
    e.dragShape("sbLRectangle", {100, 10}, {150, 40});
    w.PopTools();
    // A copy and not a reference, since the item in the document is about to change.
    const banner::TDrawLabel before = std::get<banner::TDrawLabel>(e.doc().item(0));
    // One pixel inside the corner, so the press hits the text's box whatever size the font gives
    // it.
    e.press({before.left + 1, before.top + 1}, Qt::RightButton);
    control<QMenu>(w, "pmLText")->hide();
    e.nextText = QStringLiteral("Good bye");
    w.pmLChangeTextClick();
    QCOMPARE(e.textsShown, 2);
    // The title was made when the dialog opened and so carries the name the text had before the
    // change.
    QCOMPARE(e.text.windowTitle(), QStringLiteral("Edit TEXT1_hello"));
    const auto &after = std::get<banner::TDrawLabel>(e.doc().item(0));
    QCOMPARE(after.caption, QStringLiteral("Good bye"));
    // The number stays with the item and the rest of the name follows the new caption.
    QCOMPARE(after.name, QStringLiteral("TEXT1_goodbye"));
    QCOMPARE(QPoint(after.left, after.top), QPoint(40, 12));
    QVERIFY(after.width > before.width);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
}

void TestBanners::changeShapeKeepsItsPlace()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    e.dragShape("sbLEllipse", {100, 10}, {150, 40});
    w.PopTools();
    // Makes the rectangle, the lower of the two items, the current one; the ellipse begins at
    // column 100 and is not touched.
    e.press({20, 20}, Qt::RightButton);
    control<QMenu>(w, "pmLShape")->hide();
    // Takes the place of the Editor's own answer from here on. The fields hold the shape's present
    // values, and three of them are overwritten.
    e.platform.modals.answer(e.shape, [&e](BannerDialog &) {
        control<platform::EntryField>(e.shape, "edQShapeWidth")->setText(QStringLiteral("70"));
        control<platform::EntryField>(e.shape, "edQShapeHeight")->setText(QStringLiteral("25"));
        control<platform::EntryField>(e.shape, "edQPenColour")->setText(QStringLiteral("0000FF"));
        return mrOK;
    });
    w.pmLChangeShapeClick();
    const auto &changed = std::get<banner::TDrawShape>(e.doc().item(0));
    // The size is part of a shape's name, so the name changes with it while the number stays 1.
    QCOMPARE(changed.name, QStringLiteral("RECT1_70x25"));
    QCOMPARE(QRect(changed.left, changed.top, changed.width, changed.height),
             QRect(10, 10, 70, 25));
    // The field is written red first, so "0000FF" is blue. A ColourValue has red in its lowest
    // byte, and the same blue is 0xFF0000 there.
    QCOMPARE(changed.penColour, platform::ColourValue(0xFF0000));
    QCOMPARE(e.doc().count(), 2);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
}

void TestBanners::changedImageGoesOnTop()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    // Put together by hand, so the test needs neither the picture dialog nor a file on disk.
    banner::TDrawImage picture;
    picture.name = QStringLiteral("IMAGE1_logobmp");
    picture.left = 20;
    picture.top = 5;
    picture.width = 30;
    picture.height = 20;
    picture.picture = patterned(30, 20);
    // The hint of an image item is the path of its picture. This one leads nowhere, so the change
    // has to work with the picture held in the item.
    picture.hint = QStringLiteral("/nowhere/logo.bmp");
    e.session.document.addOnTop(picture);
    // Agrees with the number in the name set above, so that the rectangle drawn next is number 2.
    e.session.document.ItemCounter = 1;
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    w.PopTools();
    QCOMPARE(e.doc().names().first(), QStringLiteral("IMAGE1_logobmp"));
    // The image shows where the rectangle leaves it uncovered.
    e.press({49, 6}, Qt::RightButton);
    control<QMenu>(w, "pmLImage")->hide();
    QCOMPARE(w.currentItemName(), QStringLiteral("IMAGE1_logobmp"));
    e.platform.modals.answer(e.image, [](BannerDialog &) { return mrOK; });
    w.pmLChangeImageClick();
    // Unlike a text or a shape, which keep their place in the order, a changed image moves to the
    // top; its place on the banner stays.
    QCOMPARE(e.doc().names().last(), QStringLiteral("IMAGE1_logobmp"));
    const auto &changed = std::get<banner::TDrawImage>(e.doc().item(1));
    QCOMPARE(QPoint(changed.left, changed.top), QPoint(20, 5));
    QCOMPARE(e.doc().count(), 2);
    QCOMPARE(e.shown(), banner::ComposeBanner(e.doc()));
}

void TestBanners::statusPanels()
{
    Editor e;
    TfoLBanner &w = e.window;
    auto *imLBase = control<banner::BannerSurface>(w, "imLBase");
    e.newBanner();
    e.move({120, 33});
    // Over the bare background panel 1 shows where the mouse is.
    QCOMPARE(w.statusPanel(1), QStringLiteral("120,33"));
    QCOMPARE(e.doc().backgroundCursor, banner::CursorKind::Arrow);
    QCOMPARE(imLBase->cursor().shape(), Qt::ArrowCursor);
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    w.PopTools();
    e.move({20, 25});
    // Over an item it shows the item's corner and not the mouse at (20, 25).
    QCOMPARE(w.statusPanel(1), QStringLiteral("10,10"));
    QCOMPARE(imLBase->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(banner::common(e.doc().item(0)).cursor, banner::CursorKind::HandPoint);
    QCOMPARE(imLBase->toolTip(), QString::fromLatin1(banner::ShapeItemHint));
    // Over an image item panel 2 tells how to move it.
    banner::TDrawImage picture;
    picture.name = QStringLiteral("IMAGE2_xbmp");
    picture.left = 300;
    picture.top = 5;
    picture.width = 20;
    picture.height = 20;
    picture.picture = patterned(20, 20);
    picture.hint = QStringLiteral("/tmp/x.bmp");
    e.session.document.addOnTop(picture);
    e.move({305, 10});
    QCOMPARE(w.statusPanel(1), QStringLiteral("300,5"));
    QCOMPARE(w.statusPanel(2), QString::fromLatin1(banner::ImageItemMoveHint));
}

namespace {

// What a banner picture must hold, worked out from the items' places: the
// patterned background, a 50 x 30 rectangle at (10, 10) with a one-pixel red
// outline on its outermost pixels and a blue inside, and, over its right
// part, a 55 x 55 circle at (45, 2) filled in green.
constexpr QRect CaptureRectangle{10, 10, 50, 30};
// Columns 45 to 99 and rows 2 to 56. It overlaps the rectangle's right part, which ends at column
// 59, so the stacking order can be seen.
constexpr QRect CaptureCircleBox{45, 2, 55, 55};
constexpr QRgb CaptureRed = 0xFFFF0000;
constexpr QRgb CaptureBlue = 0xFF0000FF;
constexpr QRgb CaptureGreen = 0xFF00FF00;

// The colour expected where neither the circle nor the text can reach. It knows nothing of the
// drawing code and uses only the constants above.
QRgb underTheCircleAt(int x, int y)
{
    if (!CaptureRectangle.contains(x, y))
        return patternAt(x, y);
    // QRect's right() and bottom() are the last pixels inside, 59 and 39 here, which is where the
    // one-pixel outline runs.
    const bool outline = x == CaptureRectangle.left() || x == CaptureRectangle.right() ||
                         y == CaptureRectangle.top() || y == CaptureRectangle.bottom();
    return outline ? CaptureRed : CaptureBlue;
}

// Points of the circle's box whose colour any sound ellipse rule agrees on.
struct CircleProbe {
    QPoint at;
    QRgb colour;
};
// The points stay clear of the circle's edge, where rounding decides. The centre is 45 + 27 and 2
// + 27. (46, 10) is 26 left of it and 19 above, a distance of about 32, well outside the radius of
// 27.5.
const QList<CircleProbe> CircleProbes = {
    {{72, 29}, CaptureGreen},    // the centre
    {{57, 30}, CaptureGreen},    // over the rectangle's inside
    {{59, 30}, CaptureGreen},    // over the rectangle's right edge
    {{59, 39}, CaptureGreen},    // over the rectangle's corner
    {{46, 10}, CaptureRed},      // the box's corner leaves the rectangle's outline
    {{47, 12}, CaptureBlue},     // and its inside
    {{45, 2}, patternAt(45, 2)}, // and the background
    {{99, 2}, patternAt(99, 2)}, {{45, 56}, patternAt(45, 56)}, {{99, 56}, patternAt(99, 56)},
};

} // namespace

// The picture made for saving and copying: the background and every item at
// its place, in stacking order, checked against the items' geometry; the
// area shows the same picture.
void TestBanners::captureEqualsTheArea()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    // A new shape takes its outline from the fore colour and its fill from the back colour, so
    // both are set before each drag.
    e.context.colours.SetFore(QStringLiteral("FF0000"));
    e.context.colours.SetBack(QStringLiteral("0000FF"));
    e.dragShape("sbLRectangle", CaptureRectangle.topLeft(), {60, 40});
    e.context.colours.SetFore(QStringLiteral("FFFF00"));
    e.context.colours.SetBack(QStringLiteral("00FF00"));
    // The drag is 55 by 56; the circle takes the shorter side and so fits its box of 55 x 55
    // exactly.
    e.dragShape("sbLCircle", CaptureCircleBox.topLeft(), {100, 58});
    control<QToolButton>(w, "sbLText")->click();
    e.press({150, 20});
    e.release({150, 20});
    QCOMPARE(e.doc().count(), 3);
    // Checks that the shapes came out as large as the constants say; otherwise the pixel checks
    // below would fail in a way that is harder to read.
    QCOMPARE(banner::common(e.doc().item(0)).width, CaptureRectangle.width());
    QCOMPARE(banner::common(e.doc().item(1)).width, CaptureCircleBox.width());
    QCOMPARE(std::get<banner::TDrawShape>(e.doc().item(0)).penWidth, 1);
    const banner::ItemCommon &text = banner::common(e.doc().item(2));
    const QRect textBox(text.left, text.top, text.width, text.height);
    QCOMPARE(textBox.topLeft(), QPoint(150, 20));
    QVERIFY(!textBox.isEmpty());

    const QImage capture = w.CaptureBanner();
    QCOMPARE(capture.size(), QSize(468, 60));
    // Outside the circle's box and the text's, every pixel exactly.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 468; ++x) {
            if (CaptureCircleBox.contains(x, y) || textBox.contains(x, y))
                continue;
            // The alpha byte is set before comparing, because in an RGB32 picture it carries no
            // meaning while the expected colours are opaque. QFAIL names the first pixel that
            // differs.
            if ((capture.pixel(x, y) | 0xFF000000u) != underTheCircleAt(x, y))
                QFAIL(qPrintable(QStringLiteral("(%1, %2) differs").arg(x).arg(y)));
        }
    }
    for (const CircleProbe &probe : CircleProbes)
        QCOMPARE(capture.pixel(probe.at) | 0xFF000000u, probe.colour);
    // The transparent black text: each pixel of its box is the background
    // or the letters, and the letters are there.
    int letterPixels = 0;
    // bottom() and right() are the last row and column inside, hence <= and not <.
    for (int y = textBox.top(); y <= textBox.bottom(); ++y) {
        for (int x = textBox.left(); x <= textBox.right(); ++x) {
            const QRgb found = capture.pixel(x, y) | 0xFF000000u;
            // Black can only be a letter here: the pattern's green part, 13 times the row, is a
            // multiple of 256 in row 0 alone, and the text starts at row 20. Any shade between
            // black and the pattern fails the other branch, so the letters have to be drawn
            // without smoothing.
            if (found == 0xFF000000u)
                ++letterPixels;
            else
                QCOMPARE(found, patternAt(x, y));
        }
    }
    // A low bound that does not depend on the font; it only rules out an empty box.
    QVERIFY2(letterPixels >= 20, qPrintable(QString::number(letterPixels)));
    // The area shows the same picture.
    QCOMPARE(capture, e.shown());
    // grab() paints the widget as on screen, so this covers the painting itself, and not merely
    // the picture the surface keeps. It is converted because QImage compares unequal when the
    // formats differ in their pixel data.
    QCOMPARE(control<banner::BannerSurface>(w, "imLBase")
                 ->grab()
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             capture);
}

void TestBanners::copyPutsThePictureOnTheClipboard()
{
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    // Puts a tool down, so that copying can be seen to release it.
    control<QToolButton>(w, "sbLText")->click();
    w.mmLCopyClick();
    QCOMPARE(e.platform.clipboard.imageCopies, 1);
    // Brought to the format of CaptureBanner(), so that only the pixels count and not the format
    // the clipboard was given.
    QCOMPARE(e.platform.clipboard.copiedImage.convertToFormat(QImage::Format_RGB32),
             w.CaptureBanner());
    QCOMPARE(w.activeTool(), BannerTool::None);
}

void TestBanners::savePictureNames_data()
{
    // The kind is what the ending should lead to, in capitals or small letters alike; "none" is a
    // refusal.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::newRow("bmp") << "banner.bmp"
                         << "bmp";
    QTest::newRow("BMP") << "banner.BMP"
                         << "bmp";
    QTest::newRow("jpg") << "banner.jpg"
                         << "jpeg";
    QTest::newRow("JPEG") << "banner.JPEG"
                          << "jpeg";
    QTest::newRow("jpeg") << "banner.jpeg"
                          << "jpeg";
    QTest::newRow("gif") << "banner.gif"
                         << "none";
    QTest::newRow("png") << "banner.png"
                         << "none";
}

void TestBanners::savePictureNames()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir folder;
    Editor e;
    TfoLBanner &w = e.window;
    e.newBanner();
    e.dragShape("sbLEllipse", {10, 10}, {60, 40});
    const QString path = folder.filePath(name);
    e.platform.dialogs.saveAnswers.push_back(path);
    w.mmLSaveClick();
    QCOMPARE(e.platform.dialogs.saves.size(), 1);
    const platform::SaveOptions &asked = e.platform.dialogs.saves.first();
    QCOMPARE(asked.title, QStringLiteral("Save banner image"));
    QCOMPARE(asked.filter, QStringLiteral("Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg"));
    QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
    // The options do not ask the file dialog to warn about a file that exists already.
    QVERIFY(!asked.overwritePrompt);
    if (kind == QLatin1String("none")) {
        QCOMPARE(e.platform.dialogs.messages.size(), 1);
        QCOMPARE(e.platform.dialogs.messages.first().text,
                 QStringLiteral("Cannot process this image type"));
        QCOMPARE(e.platform.dialogs.messages.first().caption, QStringLiteral("Unprocessable file"));
        QVERIFY(!QFile::exists(path));
        // The folder was empty to begin with, so this also rules out a file saved under another
        // name or ending.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
        return;
    }
    QVERIFY(e.platform.dialogs.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (kind == QLatin1String("bmp")) {
        // The file has 24 bits to a pixel, and as BMP loses nothing the picture must come back
        // exactly.
        QCOMPARE(formats::readBmpInfo(bytes).bitCount, 24);
        QCOMPARE(formats::readBmp(bytes).image.convertToFormat(QImage::Format_RGB32),
                 w.CaptureBanner());
    } else {
        // JPEG does lose detail, so the bytes are compared with a fresh encoding of the same
        // picture. 70 is the quality used as long as nobody is asked for one.
        QCOMPARE(bytes, formats::encodeJpeg(w.CaptureBanner(), 70).bytes);
    }
}

void TestBanners::jpegQuality_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("quality");
    QTest::newRow("OK at 30") << int(mrOK) << 30 << 30;
    // Cancel in the quality dialog does not stop the save; it only drops the slider's 30 in favour
    // of 70.
    QTest::newRow("Cancel still saves at 70") << int(mrCancel) << 30 << 70;
}

void TestBanners::jpegQuality()
{
    QFETCH(int, result);
    QFETCH(int, slider);
    QFETCH(int, quality);
    QTemporaryDir folder;
    Editor e;
    imagetools::TfoRJPEG jpegDialog(e.context);
    // The asker keeps a reference to the dialog, so it must not be called once the dialog is gone.
    // Here both last until the end of the test.
    e.context.services.setJpegQualityAsker(
        [&jpegDialog] { return imagetools::AskJpegQuality(jpegDialog); });
    int asked = 0;
    e.platform.modals.answer(jpegDialog, [&](imagetools::TfoRJPEG &d) {
        ++asked;
        // The slider is moved for Cancel too, so that row shows its value being left out.
        testing::control<QScrollBar>(d, "sbRCompression")->setValue(slider);
        return result;
    });
    e.newBanner();
    e.dragShape("sbLCircle", {10, 10}, {60, 40});
    const QString path = folder.filePath(QStringLiteral("banner.jpg"));
    e.platform.dialogs.saveAnswers.push_back(path);
    e.window.mmLSaveClick();
    QCOMPARE(asked, 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), formats::encodeJpeg(e.window.CaptureBanner(), quality).bytes);
}

void TestBanners::saveFailureIsReported()
{
    QTemporaryDir folder;
    Editor e;
    e.newBanner();
    // A folder that is not there: nothing is written, the user is told.
    const QString path = folder.filePath(QStringLiteral("missing/banner.bmp"));
    e.platform.dialogs.saveAnswers.push_back(path);
    e.window.mmLSaveClick();
    QCOMPARE(e.platform.dialogs.messages.size(), 1);
    QVERIFY(e.platform.dialogs.messages.first().text.contains(QStringLiteral("banner.bmp")));
    QVERIFY(!QFile::exists(path));
    // An old file survives a failed save of components over it.
    e.platform.dialogs.saveAnswers.push_back(folder.filePath(QStringLiteral("missing/b.obd")));
    e.window.mmLSaveObjectsClick();
    // The count runs on from the failed picture: one message for each of the two saves.
    QCOMPARE(e.platform.dialogs.messages.size(), 2);
}

void TestBanners::componentsRoundTrip()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("banner.obd"));
    QByteArray saved;
    QImage picture;
    {
        // The first Editor lives in this block only. When the second one opens the file, nothing
        // but the file can carry the banner over.
        Editor e;
        TfoLBanner &w = e.window;
        e.newBanner();
        e.dragShape("sbLRectangle", {10, 10}, {60, 40});
        control<QToolButton>(w, "sbLText")->click();
        e.press({100, 20});
        e.release({100, 20});
        e.platform.dialogs.saveAnswers.push_back(path);
        w.mmLSaveObjectsClick();
        const platform::SaveOptions &asked = e.platform.dialogs.saves.first();
        QCOMPARE(asked.title, QStringLiteral("Save banner components"));
        QCOMPARE(asked.filter, QStringLiteral("Objects ( *.obd )|*.obd"));
        QCOMPARE(asked.defaultExtension, QStringLiteral("obd"));
        QVERIFY(!asked.overwritePrompt);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
        // What is on disk is exactly what the writer makes of the document, with nothing added by
        // the saving.
        QCOMPARE(saved, banner::WriteComponents(e.doc()));
        picture = w.CaptureBanner();
    }
    Editor e;
    TfoLBanner &w = e.window;
    e.platform.dialogs.openAnswers.push_back(path);
    w.mmLOpenObjectsClick();
    QCOMPARE(e.platform.dialogs.opens.first().filter,
             QStringLiteral("Object files ( *.obd )|*.obd"));
    QVERIFY(w.bannerShown());
    QVERIFY(toolsEnabled(w));
    // Bring to front is on at once, because the opened banner has items; after newBanner() it is
    // off.
    QCOMPARE(enabledFileEntries(w), (QStringList{"mmLNew", "mmLClose", "mmLSave", "mmLCopy",
                                                 "mmLSaveObjects", "mmLExit", "mmLFront"}));
    QCOMPARE(e.doc().count(), 2);
    QCOMPARE(e.doc().ItemCounter, 2);
    QCOMPARE(w.CaptureBanner(), picture);
    QCOMPARE(e.shown(), picture);
    // The details dialog works on the session's picture, so after opening it has to hold the
    // background that was read, and not the one from the start.
    QCOMPARE(e.session.WorkBitmap, e.doc().background);
    QCOMPARE(w.statusPanel(0), QStringLiteral("468 x 60"));
    QVERIFY(e.session.OpenedMark);
    // New items go on numbering where the saved banner stopped.
    e.dragShape("sbLSquare", {200, 10}, {240, 50});
    // Number 3 follows from the counter of 2 in the file, and 40x40 from the drag of 40 by 40.
    QCOMPARE(banner::common(e.doc().item(2)).name, QStringLiteral("SQUARE3_40x40"));
}

void TestBanners::badComponentsFileLeavesTheBannerClosed()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bad.obd"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("TPF0 this is no banner");
    // Closed before the window reads it, so that the bytes are no longer held in the buffer.
    file.close();
    Editor e;
    e.platform.dialogs.openAnswers.push_back(path);
    e.window.mmLOpenObjectsClick();
    QCOMPARE(e.platform.dialogs.messages.size(), 1);
    QVERIFY(!e.window.bannerShown());
    // The window is back in its state without a banner: another file can be opened, while saving
    // and the tools stay off.
    QVERIFY(control<QAction>(e.window, "mmLOpenObjects")->isEnabled());
    QVERIFY(!control<QAction>(e.window, "mmLSave")->isEnabled());
    QVERIFY(!control<QToolButton>(e.window, "sbLText")->isEnabled());
}

namespace {

// A components file of a banner with a shape and a text on it, and the
// picture that banner makes.
QByteArray bannerWithTwoItems(QImage *picture)
{
    // An Editor of its own, which ends with this function; only the bytes and the picture are
    // handed out.
    Editor e;
    e.newBanner();
    e.dragShape("sbLRectangle", {10, 10}, {60, 40});
    control<QToolButton>(e.window, "sbLText")->click();
    e.press({100, 20});
    e.release({100, 20});
    *picture = e.window.CaptureBanner();
    return banner::WriteComponents(e.doc());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // The file is closed, and with that written out, when the function ends. A failing check in
    // here marks the test as failed but returns only from this function, so the caller goes on.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

void TestBanners::openShowsItIsReading_data()
{
    QTest::addColumn<bool>("good");
    QTest::newRow("a banner") << true;
    QTest::newRow("no banner") << false;
}

// While the file is read the hourglass and the status show and a second
// open does not start; the cursor comes back whatever the outcome.
void TestBanners::openShowsItIsReading()
{
    QFETCH(bool, good);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("banner.obd"));
    QImage picture;
    const QByteArray saved = bannerWithTwoItems(&picture);
    // Half of a good file begins correctly and breaks off later, so the reading is under way when
    // it fails.
    writeFile(path, good ? saved : saved.left(saved.size() / 2));
    Editor e;
    QString statusWhileReading;
    bool busyWhileReading = false;
    // The callback runs while the file is being read. It notes what the window shows and then
    // tries a second open, with an answer ready for it, so that only the window's being busy can
    // stop it.
    const testing::BusyWatch watch([&] {
        statusWhileReading = e.window.statusPanel(banner::MessagePanel);
        busyWhileReading = e.window.busy();
        e.platform.dialogs.openAnswers.push_back(path);
        e.window.mmLOpenObjectsClick();
    });
    e.platform.dialogs.openAnswers.push_back(path);
    e.window.mmLOpenObjectsClick();

    QCOMPARE(watch.waiting, QList<bool>{true});
    QCOMPARE(statusWhileReading, QStringLiteral("Reading banner components"));
    QVERIFY(busyWhileReading);
    // The second attempt must not even have reached the file dialog.
    QCOMPARE(e.platform.dialogs.opens.size(), 1);
    // Null means that no override cursor is left, after the file that failed as well as after the
    // good one.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(e.window.statusPanel(banner::MessagePanel), QString());
    QCOMPARE(e.window.bannerShown(), good);
    QCOMPARE(e.platform.dialogs.messages.size(), good ? 0 : 1);
    if (good)
        QCOMPARE(e.shown(), picture);
    else
        QCOMPARE(e.platform.dialogs.messages[0].caption, QStringLiteral("Open existing banner"));
}

void TestBanners::closingWhileReadingLeavesTheBannerClosed()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("banner.obd"));
    QImage picture;
    writeFile(path, bannerWithTwoItems(&picture));
    Editor e;
    {
        // Closes the window in the middle of the reading. What has been read by then must not be
        // put into the window afterwards.
        const testing::BusyWatch watch([&] { e.window.close(); });
        e.platform.dialogs.openAnswers.push_back(path);
        e.window.mmLOpenObjectsClick();
        QCOMPARE(watch.waiting, QList<bool>{true});
    }
    // The watch has ended with its block, so the open further down is not closed by it again.
    QVERIFY(!e.window.isVisible());
    QVERIFY(!e.window.bannerShown());
    QCOMPARE(e.doc().count(), 0);
    QVERIFY(!e.session.OpenedMark);
    // Closing is not an error of the file, and no banner was shown yet that could be saved, so
    // there is nothing to tell or ask.
    QVERIFY(e.platform.dialogs.messages.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(enabledFileEntries(e.window), (QStringList{"mmLNew", "mmLOpenObjects", "mmLExit"}));
    // It opens as ever afterwards.
    e.window.show();
    e.platform.dialogs.openAnswers.push_back(path);
    e.window.mmLOpenObjectsClick();
    QVERIFY(e.window.bannerShown());
    QCOMPARE(e.shown(), picture);
}

QTEST_MAIN(TestBanners)
#include "tst_banners.moc"
