// The chop tool's window: opening a picture, the view and its scroll bars,
// cuts marked with the mouse and their guide lines, and Save Images with its
// dialogs and messages.
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/Chop.h"
#include "imagetools/JPEGSelect.h"
#include "support/busywatch.h"
#include "support/chopscrolling.h"
#include "support/controls.h"
#include "support/filetesting.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using imagetools::TfoFChop;
using imagetools::TfoRJPEG;
using platform::mrCancel;
using platform::mrOK;
using testing::BusyWatch;
using testing::control;
using testing::readFile;
using testing::ScriptedPlatform;

namespace {

// Every pixel a colour of its own.
QRgb patternAt(int x, int y)
{
    // As 7 and 5 are odd, their products run through all 256 values before repeating, so colours
    // are distinct within 256 x 256 pixels and the pattern repeats beyond that. A test comparing
    // places a multiple of 256 apart would not notice a wrong offset.
    return qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x + y) * 3) & 0xFF);
}

QImage pattern(int width, int height)
{
    // QImage's comparison looks at the format too, so the pictures compared with this one have to
    // be RGB32 as well.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, patternAt(x, y));
    return image;
}

// Flips the three colour bytes and forces the alpha byte opaque. Pattern pixel (20, 0) is 140, 0,
// 60 and becomes 115, 255, 195. A second call gives the first colour back, which is what the test
// of crossing cuts relies on.
QRgb inverted(QRgb c)
{
    return (c ^ 0x00FFFFFF) | 0xFF000000u;
}

// A chop window, shown, with the scripted dialogs and a folder of its own.
struct Fixture {
    // Members are built in this order and destroyed in reverse: the scripted platform is in place
    // before the window is made and outlives it, and context exists before chop takes it.
    ScriptedPlatform platform;
    QTemporaryDir folder;
    shell::AppContext context;
    TfoFChop chop{context};

    QString path(const QString &name) const { return folder.filePath(name); }

    // Opens a picture of width x height written as a BMP.
    bool open(int width, int height)
    {
        // One fixed name, overwritten by each call. Tests that list the folder count on finding
        // in.bmp there.
        const QString file = path(QStringLiteral("in.bmp"));
        if (!formats::writeBmp24File(pattern(width, height), file))
            return false;
        // The answer has to be queued before the click, because the scripted dialog replies at
        // once from this list. With nothing queued it acts as cancelled.
        platform.dialogs.openAnswers.push_back(file);
        chop.mmFOpenClick();
        // The repaint brings the surface up to date, so pixel() can be used right after a
        // successful open().
        return chop.ready() && testing::repaint(chop);
    }

    QWidget *surface() const { return chop.client(); }
    QRgb pixel(QPoint at) { return testing::surfacePixel(chop, at); }

    // Press and release at one point: a drag of no length, which marks a cut on release or removes
    // one already lying exactly there.
    void click(Qt::MouseButton button, QPoint at)
    {
        QTest::mousePress(surface(), button, {}, at);
        QTest::mouseRelease(surface(), button, {}, at);
    }
    // A vertical cut at picture column x (no scrolling).
    void cutColumn(int x) { click(Qt::LeftButton, QPoint(30 + x, 27)); }
    // The view starts at window point (30, 25), so picture row y is at 25 + y while nothing is
    // scrolled. The x of 32 has merely to lie inside the view.
    void cutRow(int y) { click(Qt::RightButton, QPoint(32, 25 + y)); }

    QString countText() const
    {
        return control<platform::StatusBar>(chop, "paFInfo")->panelText(2);
    }
    // The same panel serves the pointer's position and the progress texts during reading and
    // writing.
    QString locationText() const
    {
        return control<platform::StatusBar>(chop, "paFInfo")->panelText(1);
    }

    // A 90 x 40 picture cut into two rows of three.
    bool openTwoRowsOfThree()
    {
        if (!open(90, 40))
            return false;
        // Cuts at 30 and 70 split the 90 columns into widths of 30, 40 and 20; the cut at 15
        // splits the 40 rows into 15 and 25. That makes 3 x 2 = 6 images.
        cutColumn(30);
        cutColumn(70);
        cutRow(15);
        return chop.cuts().imageCount() == 6;
    }
    // Its segments and table, as saved under base with extension.
    void checkTwoRowsOfThree(const QString &base, const QString &extension) const;
};

// Builds the expected table text while walking the segments row by row, then compares it whole
// with the .htm file. A failed check returns from this method alone, so a caller with more to do
// afterwards must ask QTest::currentTestFailed().
void Fixture::checkTwoRowsOfThree(const QString &base, const QString &extension) const
{
    const QString b = path(base);
    // These repeat the cuts of openTwoRowsOfThree() as left edges and widths, top edges and
    // heights; both places must change together.
    const QList<int> lefts{0, 30, 70}, widths{30, 40, 20}, tops{0, 15}, heights{15, 25};
    QByteArray table = "<TABLE CELLSPACING = 0 CELLPADDING = 0 BORDER = 0>\r\n";
    const QImage picture = pattern(90, 40);
    for (int r = 0; r < 2; ++r) {
        table += "<TR>\r\n";
        for (int c = 0; c < 3; ++c) {
            // Rows and columns count from 1 in the names: the last segment of base pic is picR2C3.
            const QString segment = b + QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1) + extension;
            const QImage expected = picture.copy(lefts[c], tops[r], widths[c], heights[r]);
            const QByteArray bytes = readFile(segment);
            // Tells a missing or empty file by its name, before the comparison below would fail
            // less clearly.
            QVERIFY2(!bytes.isEmpty(), qPrintable(segment));
            if (extension == QLatin1String(".bmp")) {
                // A BMP keeps its pixels exactly, so the picture read back can be compared with
                // the piece cut from the pattern.
                QCOMPARE(formats::readBmp(bytes).image, expected);
            } else {
                // JPEG loses detail, so the file is compared byte for byte with the same piece
                // encoded at 70. A caller saving JPEGs must therefore leave the quality dialog at
                // 70.
                QCOMPARE(bytes, formats::encodeJpeg(expected, 70).bytes);
            }
            // The table names the segment by its full path, folder included, just as it was saved.
            table += QStringLiteral("<TD><IMG SRC = \"%1\" WIDTH=%2 HEIGHT=%3 ></TD>\r\n")
                         .arg(segment)
                         .arg(widths[c])
                         .arg(heights[r])
                         .toUtf8();
        }
        table += "</TR>\r\n";
    }
    table += "</TABLE>\r\n";
    QCOMPARE(readFile(b + QStringLiteral(".htm")), table);
}

// Answers the JPEG dialog: moves the scroll bar, closes with a result.
struct JpegAnswer {
    // Counts how often the dialog came up, so a test can also prove that it was not shown.
    int asked = 0;
    // Held by reference and used again in the destructor, so an answer has to be declared after
    // the Fixture whose modals it uses.
    testing::ScriptedModals &modals;
    JpegAnswer(testing::ScriptedModals &answering, int position, int result) : modals(answering)
    {
        // The handler keeps a pointer to this object. It moves the bar before returning the
        // result, so that a cancelled dialog has a changed value to throw away.
        modals.answer<TfoRJPEG>([this, position, result](TfoRJPEG &dialog) {
            ++asked;
            control<QScrollBar>(dialog, "sbRCompression")->setValue(position);
            return result;
        });
    }
    // Replaces the handler with an empty one, since the old one would point to a destroyed object.
    ~JpegAnswer() { modals.answer<TfoRJPEG>({}); }
    // A copy would have its own count while the handler went on counting in the first object, and
    // destroying either would take the handler away.
    JpegAnswer(const JpegAnswer &) = delete;
    JpegAnswer &operator=(const JpegAnswer &) = delete;
};

} // namespace

// Apart from createdHidden(), the tests each build their own Fixture, so no picture, cut or queued
// answer passes from one to the next. They queue the dialogs' answers, drive the window through
// its click methods or mouse events, then read the recorded dialogs, the cuts, the surface pixels
// and the files. Expected pixels follow from the view's origin at (30, 25).
class TestChop : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createdHidden();
    void scrollBars_data();
    void scrollBars();
    void viewShowsPictureAndFrame();
    void scrollingShowsOtherPixels();
    void guideLineFollowsDrag();
    void cutsAddedAndRemoved();
    void fullListRefusesNewCut();
    void dragOutOfHitArea_data();
    void dragOutOfHitArea();
    void otherButtonsCutRows_data();
    void otherButtonsCutRows();
    void edgeReleasesCutNothing_data();
    void edgeReleasesCutNothing();
    void statusPanels();
    void openRefusals();
    void saveTwoRowsOfThree_data();
    void saveTwoRowsOfThree();
    void jpegRefused();
    void saveWhereNoFileCanBeMade();
    void qualityCancelSavesAt70();
    void qualityOkUsesItsValue();
    void namesTakenWarning_data();
    void namesTakenWarning();
    void adviceCancelWritesNothing();
    void saveFailureTold();
    void helpMemo();
    void closeForgetsPicture();
    void openShowsItIsReading_data();
    void openShowsItIsReading();
    void closingWhileReadingOpensNothing();
    void saveShowsProgressAndIgnoresTheWindow();
    void closingWhileSavingWritesEveryFile();
};

void TestChop::createdHidden()
{
    ScriptedPlatform platform;
    shell::AppContext context;
    TfoFChop chop(context);
    QCOMPARE(chop.windowTitle(), QStringLiteral("Chop image"));
    QVERIFY(chop.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!chop.isVisible());
    // The 592 x 425 is an outer size, frame and title included. The menu bar is part of the
    // widget's own height here, so it is added to the client size.
    QCOMPARE(chop.size(),
             platform::clientSizeForOuter(592, 425, true) + QSize(0, platform::MenuBarHeight));
    QCOMPARE(chop.windowColour(), platform::FormColour);
    QVERIFY(!chop.ready());
    // isHidden() and not isVisible(): in a window not yet shown, isVisible() is false for its
    // children anyway and would prove nothing.
    QVERIFY(control<QScrollBar>(chop, "sbFHorizontal")->isHidden());
    QVERIFY(control<QScrollBar>(chop, "sbFVertical")->isHidden());
    QVERIFY(control<QPlainTextEdit>(chop, "meFHelpInfo")->isHidden());
    QCOMPARE(control<platform::StatusBar>(chop, "paFInfo")->panelCount(), 4);
    QCOMPARE(control<QMenu>(chop, "mmFFile")->defaultAction(), control<QAction>(chop, "Exit1"));
    QCOMPARE(TfoFChop::opFInFile().filter,
             QStringLiteral("All (*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp|"
                            "JPEG's (*.jpg;*.jpeg)|*.jpg;*.jpeg"));
    QVERIFY(TfoFChop::opFInFile().picturePreview);
    const platform::SaveOptions save = TfoFChop::sdFSaveImages();
    QCOMPARE(save.title, QStringLiteral("Save created image files"));
    QCOMPARE(save.defaultExtension, QStringLiteral("jpg"));
    // The dialog need not ask about overwriting, as the chosen name is just a base for other
    // names; the window gives its own warning, tested in namesTakenWarning().
    QVERIFY(!save.overwritePrompt);
    // Save Images does nothing without a picture.
    chop.mmFSaveClick();
    QVERIFY(platform.dialogs.saves.isEmpty());
}

void TestChop::scrollBars_data()
{
    // The shared rows must supply the columns that scrollBars() fetches, including the maxima and
    // steps that QTEST looks up by name.
    testing::addChopScrollBarRows();
}

void TestChop::scrollBars()
{
    QFETCH(int, width);
    QFETCH(int, height);
    Fixture f;
    // Shown before the picture is opened, because isVisible() on the bars is true only inside a
    // visible window.
    f.chop.show();
    QVERIFY(f.open(width, height));
    QFETCH(bool, horizontalShown);
    QFETCH(bool, verticalShown);
    QCOMPARE(control<QScrollBar>(f.chop, "sbFHorizontal")->isVisible(), horizontalShown);
    QCOMPARE(control<QScrollBar>(f.chop, "sbFVertical")->isVisible(), verticalShown);
    // The maximum and step are checked just for a bar that is shown; for a hidden one the row's
    // values are not looked at.
    if (horizontalShown) {
        QTEST(control<QScrollBar>(f.chop, "sbFHorizontal")->maximum(), "horizontalMax");
        QTEST(control<QScrollBar>(f.chop, "sbFHorizontal")->pageStep(), "horizontalStep");
        QCOMPARE(control<QScrollBar>(f.chop, "sbFHorizontal")->minimum(), 0);
        // The view's area is 500 x 300 from (30, 25). The bar has its width and starts 10 pixels
        // below it: 25 + 300 + 10 = 335.
        QCOMPARE(control<QScrollBar>(f.chop, "sbFHorizontal")->geometry(), QRect(30, 335, 500, 16));
    }
    if (verticalShown) {
        QTEST(control<QScrollBar>(f.chop, "sbFVertical")->maximum(), "verticalMax");
        QTEST(control<QScrollBar>(f.chop, "sbFVertical")->pageStep(), "verticalStep");
        // Likewise 30 + 500 + 10 = 540, with the height of the view's area.
        QCOMPARE(control<QScrollBar>(f.chop, "sbFVertical")->geometry(), QRect(540, 25, 16, 300));
    }
    // The view shows at most 499 x 299 picture pixels.
    QCOMPARE(f.chop.view().sourceRect().size(), QSize(std::min(width, 499), std::min(height, 299)));
}

void TestChop::viewShowsPictureAndFrame()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    QCOMPARE(f.pixel({30, 25}), patternAt(0, 0));
    // The last picture pixel: 30 + 39 = 69 and 25 + 29 = 54.
    QCOMPARE(f.pixel({69, 54}), patternAt(39, 29));
    // The spare column and row beside the picture show the window.
    const QRgb window = platform::toQRgb(platform::FormColour) | 0xFF000000u;
    QCOMPARE(f.pixel({70, 40}), window);
    // Sunken frame: grey left and top, white right and bottom.
    QCOMPARE(f.pixel({29, 40}), qRgb(0x80, 0x80, 0x80));
    QCOMPARE(f.pixel({50, 24}), qRgb(0x80, 0x80, 0x80));
    // The picture ends at x = 69 and the spare column is 70, so the right frame line falls on 71.
    // The bottom one follows in the same way: 25 + 30 + 1 = 56.
    QCOMPARE(f.pixel({71, 40}), qRgb(0xFF, 0xFF, 0xFF));
    QCOMPARE(f.pixel({50, 56}), qRgb(0xFF, 0xFF, 0xFF));
}

void TestChop::scrollingShowsOtherPixels()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(1000, 700));
    f.cutColumn(10);
    control<QScrollBar>(f.chop, "sbFHorizontal")->setValue(300);
    // 401 is the lowest position: 700 rows less the 299 shown.
    control<QScrollBar>(f.chop, "sbFVertical")->setValue(401);
    QCOMPARE(f.chop.view().horizontalOffset(), 300);
    QCOMPARE(f.pixel({30, 25}), patternAt(300, 401));
    // The far corner of a full view, 498 columns and 298 rows from its origin: 300 + 498 = 798 and
    // 401 + 298 = 699, the picture's last row.
    QCOMPARE(f.pixel({528, 323}), patternAt(798, 699));
    // A cut is drawn where it lies in the picture.
    control<QScrollBar>(f.chop, "sbFHorizontal")->setValue(5);
    // The cut at column 10 with an offset of 5 appears at 30 + 10 - 5 = 35. Window row 100 shows
    // picture row 401 + 75 = 476, as the vertical bar has not moved.
    QCOMPARE(f.pixel({35, 100}), inverted(patternAt(10, 476)));
    QCOMPARE(f.pixel({36, 100}), patternAt(11, 476));
    // A repaint shows the same.
    QVERIFY(testing::repaint(f.chop));
    QCOMPARE(f.pixel({35, 100}), inverted(patternAt(10, 476)));
}

void TestChop::guideLineFollowsDrag()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(100, 80));
    // The guide line is drawn on the press itself, before the pointer moves: window x = 50 is
    // picture column 20.
    QTest::mousePress(f.surface(), Qt::LeftButton, {}, QPoint(50, 40));
    // Across exactly the shown rows.
    QCOMPARE(f.pixel({50, 25}), inverted(patternAt(20, 0)));
    // Row 104 is the last one shown, 25 + 79.
    QCOMPARE(f.pixel({50, 104}), inverted(patternAt(20, 79)));
    QTest::mouseMove(f.surface(), QPoint(60, 45));
    // Moving must give the pixels under the old line their own colour back, or a trail of lines
    // would stay behind.
    QCOMPARE(f.pixel({50, 40}), patternAt(20, 15));
    QCOMPARE(f.pixel({60, 40}), inverted(patternAt(30, 15)));
    QTest::mouseRelease(f.surface(), Qt::LeftButton, {}, QPoint(60, 45));
    // The list holds the right edge of each segment, so it ends with the picture's width even
    // without a cut. One cut at 60 - 30 = 30 gives two entries and two segments.
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{30, 100}));
    // After the release the mark of the finished cut stands where the guide line was.
    QCOMPARE(f.pixel({60, 40}), inverted(patternAt(30, 15)));
}

void TestChop::cutsAddedAndRemoved()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(200, 100));
    f.cutColumn(120);
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{120, 200}));
    QCOMPARE(f.countText(), QStringLiteral("Image Count 2"));
    // Just one column beside the first cut and still a cut of its own: only an exact hit removes
    // one. The segment between them is a single pixel wide.
    f.cutColumn(121);
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{120, 121, 200}));
    // The second click on column 120 takes that cut away, which leaves two segments of the three.
    f.cutColumn(120);
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{121, 200}));
    QCOMPARE(f.countText(), QStringLiteral("Image Count 2"));
    // The removed cut leaves no mark, the other one shows.
    QCOMPARE(f.pixel({150, 60}), patternAt(120, 35));
    QCOMPARE(f.pixel({151, 60}), inverted(patternAt(121, 35)));
    f.cutRow(50);
    // Columns times rows: 2 x 2.
    QCOMPARE(f.countText(), QStringLiteral("Image Count 4"));
    // Where the cuts cross, the pixel is inverted twice.
    QCOMPARE(f.pixel({151, 75}), patternAt(121, 50));
    QVERIFY(f.platform.dialogs.messages.isEmpty());
}

void TestChop::fullListRefusesNewCut()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(300, 60));
    for (int i = 1; i <= 24; ++i)
        f.cutColumn(i * 10);
    // 24 cuts at 10, 20 ... 240 make 25 segments, which is the limit.
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 25);
    QCOMPARE(f.countText(), QStringLiteral("Image Count 25"));
    QVERIFY(f.platform.dialogs.messages.isEmpty());

    // No cut lies at 255, so this one would make a 26th segment.
    f.cutColumn(255);
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].text, QStringLiteral("Column cuts maximum reached"));
    QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("Cut ignored"));
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 25);
    QCOMPARE(f.countText(), QStringLiteral("Image Count 25"));
    // The refused cut leaves no mark.
    QCOMPARE(f.pixel({30 + 255, 40}), patternAt(255, 15));

    // A full list still lets a cut be removed. The refusal must therefore come after the look for
    // an existing cut, or a user could never get below the limit again.
    f.cutColumn(130);
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 24);
    QVERIFY(!f.chop.cuts().columns.edges().contains(130));
    QVERIFY(f.chop.cuts().columns.edges().contains(120));
    QVERIFY(f.chop.cuts().columns.edges().contains(140));

    // Rows have their own message.
    for (int i = 1; i <= 25; ++i)
        f.cutRow(i * 2);
    // The limit is the same for rows: the cuts at 2 to 48 make 25 segments, and the one at 50 is
    // refused.
    QCOMPARE(f.platform.dialogs.messages.last().text, QStringLiteral("Row cuts maximum reached"));
}

namespace {

// Where a guide line stands on the window: a column (vertical cut) or a row
// (horizontal cut) at a window coordinate; none when the coordinate is -1.
struct Guide {
    bool vertical = true;
    // The view's pixels start at x = 30 and y = 25, so -1 matches none of them and the whole
    // pattern is expected untouched.
    int at = -1;
};

// The view of the 100 x 80 picture pixel by pixel: the pattern, inverted
// along the guide line (across exactly the shown pixels), nowhere else. Names
// the first pixel that differs; empty when none does.
QString viewOf100x80Differs(Fixture &f, Guide guide)
{
    // Differences come back as text instead of failing in here, so that the caller's QCOMARE
    // against an empty string reports the step that went wrong.
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 100; ++x) {
            const QPoint window(30 + x, 25 + y);
            // A vertical guide is matched on x, a horizontal one on y, both in window coordinates.
            const bool onGuide = guide.vertical ? window.x() == guide.at : window.y() == guide.at;
            const QRgb expected = onGuide ? inverted(patternAt(x, y)) : patternAt(x, y);
            if (f.pixel(window) != expected)
                return QStringLiteral("(%1, %2) differs, the guide expected at %3")
                    .arg(window.x())
                    .arg(window.y())
                    .arg(guide.at);
        }
    }
    return {};
}

} // namespace

void TestChop::dragOutOfHitArea_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("inside");     // a move within the hit area
    QTest::addColumn<QPoint>("outside");    // then out of it
    QTest::addColumn<QPoint>("backInside"); // and back in, the drag over
    // The hit area of a 100 x 80 picture: x = 30 ... 130, y = 25 ... 105.
    QTest::newRow("vertical, out to the right")
        << Qt::LeftButton << QPoint(50, 40) << QPoint(70, 40) << QPoint(200, 40) << QPoint(80, 40);
    QTest::newRow("vertical, out to the left")
        << Qt::LeftButton << QPoint(50, 40) << QPoint(35, 40) << QPoint(10, 40) << QPoint(60, 40);
    QTest::newRow("horizontal, out below")
        << Qt::RightButton << QPoint(50, 40) << QPoint(50, 60) << QPoint(50, 150) << QPoint(50, 70);
    QTest::newRow("horizontal, out above")
        << Qt::RightButton << QPoint(50, 40) << QPoint(50, 30) << QPoint(50, 5) << QPoint(50, 50);
}

// The guide line follows the pointer while it stays in the hit area, is gone
// as soon as the pointer leaves it, is not drawn again when the pointer comes
// back, and a release outside adds no cut.
void TestChop::dragOutOfHitArea()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, press);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outside);
    QFETCH(QPoint, backInside);
    const bool vertical = button == Qt::LeftButton;
    // Keeps the one coordinate that matters for the button's direction, so one test body serves
    // both kinds of drag.
    const auto guideAt = [vertical](QPoint p) { return Guide{vertical, vertical ? p.x() : p.y()}; };
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(100, 80));
    // A deep copy, so that later painting into the surface cannot change the picture kept for
    // comparison.
    const QImage before = f.chop.surfaceImage().copy();
    QTest::mousePress(f.surface(), button, {}, press);
    QCOMPARE(viewOf100x80Differs(f, guideAt(press)), QString());
    QTest::mouseMove(f.surface(), inside);
    QCOMPARE(viewOf100x80Differs(f, guideAt(inside)), QString());
    QTest::mouseMove(f.surface(), outside);
    // Leaving the hit area must restore the pixels at once, without waiting for the release.
    QCOMPARE(viewOf100x80Differs(f, Guide{vertical, -1}), QString());
    // Coming back with the button still down must not revive the drag; a new press is needed.
    QTest::mouseMove(f.surface(), backInside);
    QCOMPARE(viewOf100x80Differs(f, Guide{vertical, -1}), QString());
    QTest::mouseRelease(f.surface(), button, {}, outside);
    QCOMPARE(viewOf100x80Differs(f, Guide{vertical, -1}), QString());
    // One segment in each direction means no cut at all.
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 1);
    QCOMPARE(f.chop.cuts().rows.segmentCount(), 1);
    // The pixel walk looks at the picture alone; this also covers the frame and the window around
    // it.
    QCOMPARE(f.chop.surfaceImage(), before);
    QCOMPARE(f.countText(), QStringLiteral("Image Count 1"));
    // A release outside after a press outside does nothing either.
    f.click(button, QPoint(10, 10));
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 1);
    QCOMPARE(f.chop.cuts().rows.segmentCount(), 1);
    QCOMPARE(viewOf100x80Differs(f, Guide{vertical, -1}), QString());
}

void TestChop::otherButtonsCutRows_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestChop::otherButtonsCutRows()
{
    QFETCH(Qt::MouseButton, button);
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(100, 80));
    // Window row 25 + 33 is picture row 33. The x of 50 plays no part, since buttons other than
    // the left one cut rows.
    f.click(button, QPoint(50, 25 + 33));
    QCOMPARE(f.chop.cuts().rows.edges(), (QList<int>{33, 80}));
    QCOMPARE(f.chop.cuts().columns.segmentCount(), 1);
    // The mark runs across the picture, so it is found at another column than the one clicked.
    QCOMPARE(f.pixel({60, 58}), inverted(patternAt(30, 33)));
}

void TestChop::edgeReleasesCutNothing_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("column 0") << QPoint(30, 50) << Qt::LeftButton;
    // Window x = 130 is picture column 100, the picture's width. The hit area includes this spare
    // column, yet a cut there would leave nothing to its right.
    QTest::newRow("spare column") << QPoint(130, 50) << Qt::LeftButton;
    QTest::newRow("row 0") << QPoint(60, 25) << Qt::RightButton;
    // The same for rows: 105 - 25 = 80, the picture's height.
    QTest::newRow("spare row") << QPoint(60, 105) << Qt::RightButton;
}

void TestChop::edgeReleasesCutNothing()
{
    // A cut there would make a segment of no pixels.
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(100, 80));
    const QImage before = f.chop.surfaceImage().copy();
    f.click(button, at);
    QCOMPARE(f.chop.cuts().imageCount(), 1);
    QCOMPARE(f.chop.cuts().columns.edges(), QList<int>{100});
    QCOMPARE(f.chop.cuts().rows.edges(), QList<int>{80});
    // The press lies in the hit area and may draw a guide line, so the surface has to be clean
    // again after the release.
    QCOMPARE(f.chop.surfaceImage(), before);
}

void TestChop::statusPanels()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(640, 480));
    QCOMPARE(control<platform::StatusBar>(f.chop, "paFInfo")->panelText(0),
             QStringLiteral("Image size 640 x 480"));
    QCOMPARE(f.countText(), QStringLiteral("Image Count 1"));
    control<QScrollBar>(f.chop, "sbFHorizontal")->setValue(7);
    // The position shown is in the picture and includes scrolling: 40 - 30 + 7 = 17 across, 30 -
    // 25 = 5 down.
    QTest::mouseMove(f.surface(), QPoint(40, 30));
    QCOMPARE(control<platform::StatusBar>(f.chop, "paFInfo")->panelText(1),
             QStringLiteral(" Current location 17 : 5"));
    QCOMPARE(f.surface()->cursor().shape(), Qt::CrossCursor);
    // x = 10 is left of the view, so the position is cleared and the cross gives way to the arrow.
    QTest::mouseMove(f.surface(), QPoint(10, 30));
    QCOMPARE(control<platform::StatusBar>(f.chop, "paFInfo")->panelText(1), QString());
    QCOMPARE(f.surface()->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(control<platform::StatusBar>(f.chop, "paFInfo")->panelText(3), QString());
}

void TestChop::openRefusals()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(50, 40));
    f.cutColumn(20);

    // Another kind of file.
    f.platform.dialogs.openAnswers.push_back(f.path(QStringLiteral("pic.png")));
    // No pic.png was ever written, so this refusal has to come from the extension and not from
    // reading the file.
    f.chop.mmFOpenClick();
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].text, QStringLiteral("Cannot process this image type"));
    QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("Unprocessable file"));

    // A damaged file is told, not silently dropped.
    const QString bad = f.path(QStringLiteral("bad.JPG"));
    // The capital extension counts as a JPEG: the file gets as far as decoding and fails there,
    // with a message that starts with its path.
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    f.platform.dialogs.openAnswers.push_back(bad);
    f.chop.mmFOpenClick();
    QCOMPARE(f.platform.dialogs.messages.size(), 2);
    QVERIFY(f.platform.dialogs.messages[1].text.startsWith(bad));

    // Cancel. After each, the picture there was stays, with its cuts.
    f.chop.mmFOpenClick();
    // A failed or cancelled open must not touch the old picture, so the new one may replace it
    // only once it has been read.
    QVERIFY(f.chop.ready());
    QCOMPARE(f.chop.picture().size(), QSize(50, 40));
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{20, 50}));
    // The dialog came up four times: for the first picture, the PNG, the damaged file and the
    // cancelled one.
    QCOMPARE(f.platform.dialogs.opens.size(), 4);

    // A new picture starts with one segment.
    QVERIFY(f.open(60, 30));
    // The cut at 20 belonged to the old picture and must not carry over.
    QCOMPARE(f.chop.cuts().imageCount(), 1);
}

void TestChop::saveTwoRowsOfThree_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("extension");
    QTest::newRow("pic.jpg") << "pic.jpg"
                             << "pic"
                             << ".jpg";
    QTest::newRow("pic.bmp") << "pic.bmp"
                             << "pic"
                             << ".bmp";
    // The base keeps the case it was typed in, while the segments get a small .jpg.
    QTest::newRow("upper case") << "PIC.JPG"
                                << "PIC"
                                << ".jpg";
}

void TestChop::saveTwoRowsOfThree()
{
    QFETCH(QString, chosen);
    QFETCH(QString, base);
    QFETCH(QString, extension);
    Fixture f;
    f.chop.show();
    QVERIFY(f.openTwoRowsOfThree());
    QCOMPARE(f.countText(), QStringLiteral("Image Count 6"));
    const JpegAnswer answer(f.platform.modals, 70, mrOK);
    f.platform.dialogs.saveAnswers.push_back(f.path(chosen));
    f.chop.mmFSaveClick();

    QCOMPARE(f.platform.dialogs.saves.size(), 1);
    // The quality dialog belongs to JPEG output; saving bitmaps must not bring it up.
    QCOMPARE(answer.asked, extension == QLatin1String(".jpg") ? 1 : 0);
    // Only the advice was shown.
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("Output file advice"));
    QVERIFY(f.platform.dialogs.messages[0].text.startsWith(
        QStringLiteral("6 image files will now be created named")));
    f.checkTwoRowsOfThree(base, extension);
    // A failure inside the helper does not end this method, so it is asked for here.
    if (QTest::currentTestFailed())
        return;
    // Null means that the busy cursor was taken off as often as it was put on.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The view shows the cuts after the save.
    QCOMPARE(f.pixel({60, 50}), inverted(patternAt(30, 25)));
}

void TestChop::jpegRefused()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    // The extension .jpeg can be opened but not saved, so the name is turned down before the
    // advice or the quality dialog.
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.jpeg")));
    f.chop.mmFSaveClick();
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].text,
             QStringLiteral("Can only produce .bmp or .jpg files"));
    QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("Unacceptable file extension"));
    // Nothing but the input picture is left in the folder.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList{"in.bmp"});
}

// The message box names the table's file and, on a second line, the system's cause.
void TestChop::saveWhereNoFileCanBeMade()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    // A plain file stands where the path needs a folder, so creating anything below it fails,
    // whatever the user's rights.
    QFile plain(f.path(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("plain/pic.bmp")));
    f.chop.mmFSaveClick();
    QCOMPARE(f.platform.dialogs.messages.size(), 2); // the advice, then the failure
    // The table's file is the one reported, although no segment could be made there either.
    QCOMPARE(f.platform.dialogs.messages[1].text, "Cannot create temporary file " +
                                                      f.path(QStringLiteral("plain/pic.htm")) +
                                                      "\nNot a directory");
    QCOMPARE(f.platform.dialogs.messages[1].caption, QStringLiteral("No images selected"));
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), (QStringList{"in.bmp", "plain"}));
}

void TestChop::qualityCancelSavesAt70()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    // The bar is moved to 15 and the dialog cancelled: the save must go on, and with 70 instead of
    // the 15 left on the bar.
    const JpegAnswer answer(f.platform.modals, 15, mrCancel);
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("q.jpg")));
    f.chop.mmFSaveClick();
    QCOMPARE(answer.asked, 1);
    // A picture without cuts is still saved as a segment, row 1 and column 1.
    QCOMPARE(readFile(f.path(QStringLiteral("qR1C1.jpg"))),
             formats::encodeJpeg(pattern(40, 30), 70).bytes);
}

void TestChop::qualityOkUsesItsValue()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    // The same position as in the cancel test, now accepted, so the two together show that the
    // result decides which quality is used.
    const JpegAnswer answer(f.platform.modals, 15, mrOK);
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("q.jpg")));
    f.chop.mmFSaveClick();
    QCOMPARE(readFile(f.path(QStringLiteral("qR1C1.jpg"))),
             formats::encodeJpeg(pattern(40, 30), 15).bytes);
}

void TestChop::namesTakenWarning_data()
{
    QTest::addColumn<platform::MessageResult>("answer");
    QTest::newRow("OK goes on") << platform::MessageResult::Ok;
    QTest::newRow("Cancel stops") << platform::MessageResult::Cancel;
}

void TestChop::namesTakenWarning()
{
    QFETCH(platform::MessageResult, answer);
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    // The save would never write picRed.jpg, yet it shares the start picR and the extension with
    // the segments, and that is enough to bring the warning.
    QFile own(f.path(QStringLiteral("picRed.jpg")));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();
    const JpegAnswer quality(f.platform.modals, 70, mrOK);
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.jpg")));
    // This answers the warning. When the save goes on, the advice that follows finds no answer
    // queued and gets OK.
    f.platform.dialogs.messageAnswers.push_back(answer);
    f.chop.mmFSaveClick();
    QCOMPARE(f.platform.dialogs.messages[0].caption, QStringLiteral("File name warning"));
    QCOMPARE(f.platform.dialogs.messages[0].text,
             QStringLiteral("Warning - some files to be created already exist.\nPress OK to "
                            "continue, else CANCEL to exit save"));
    QCOMPARE(f.platform.dialogs.messages[0].buttons, platform::MessageButtons::OkCancel);
    const bool goesOn = answer == platform::MessageResult::Ok;
    // OK leads on to the advice, which makes two messages; Cancel ends the save after the first.
    QCOMPARE(f.platform.dialogs.messages.size(), goesOn ? 2 : 1);
    QCOMPARE(QFile::exists(f.path(QStringLiteral("picR1C1.jpg"))), goesOn);
    // The user's file keeps its content either way, since the warning is about similar names and
    // the save writes just its own.
    QCOMPARE(readFile(f.path(QStringLiteral("picRed.jpg"))), QByteArray("mine"));
}

void TestChop::adviceCancelWritesNothing()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.bmp")));
    // No name is taken, so there is no warning and this Cancel goes to the advice.
    f.platform.dialogs.messageAnswers.push_back(platform::MessageResult::Cancel);
    f.chop.mmFSaveClick();
    QCOMPARE(f.platform.dialogs.messages.size(), 1);
    QCOMPARE(f.platform.dialogs.messages[0].buttons, platform::MessageButtons::OkCancel);
    // Neither a segment nor the table may exist yet, so the advice has to be answered before a
    // file is created.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files), QStringList{"in.bmp"});
}

void TestChop::saveFailureTold()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(40, 30));
    f.cutColumn(20);
    // A folder where the second segment file should go.
    QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("picR1C2.bmp")));
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.bmp")));
    f.chop.mmFSaveClick(); // the warning and the advice answer OK
    // The folder's name looks like a segment's, so the warning comes first, then the advice and at
    // last the failure.
    QCOMPARE(f.platform.dialogs.messages.size(), 3);
    const testing::MessageShown &failure = f.platform.dialogs.messages[2];
    QCOMPARE(failure.caption, QStringLiteral("Images not correctly created"));
    QVERIFY(failure.text.contains(QStringLiteral("picR1C2.bmp")));
    // picR1C1.bmp was written before the second one failed, and the count tells the user so.
    QVERIFY(failure.text.contains(QStringLiteral("1 of 2 image files were written.")));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TestChop::helpMemo()
{
    Fixture f;
    QVERIFY(testing::showPainted(f.chop));
    control<QAction>(f.chop, "mmFHelp")->trigger();
    QVERIFY(control<QPlainTextEdit>(f.chop, "meFHelpInfo")->isVisible());
    QVERIFY(control<QPushButton>(f.chop, "buFHelpOK")->isVisible());
    QCOMPARE(control<QPlainTextEdit>(f.chop, "meFHelpInfo")->geometry(), QRect(8, 16, 465, 261));
    // The memo reaches down to 16 + 261 = 277, so the button lies on top of it and has to stay
    // above it in the stacking order.
    QCOMPARE(control<QPushButton>(f.chop, "buFHelpOK")->pos(), QPoint(205, 232));
    const QStringList lines =
        control<QPlainTextEdit>(f.chop, "meFHelpInfo")->toPlainText().split(u'\n');
    // The text ends with a line break, so splitting gives an empty sixteenth entry.
    QCOMPARE(lines.size(), 16);
    QCOMPARE(lines[0], QStringLiteral("1. Select the image file to be cut using the Open option "
                                      "from the File menu item. Only .bmp, .jpg or "));
    QCOMPARE(lines[2], QString());
    QCOMPARE(lines[14], QStringLiteral("contains the code to re-create the original image using "
                                       "the segments generated by the cutting."));
    QCOMPARE(lines[15], QString());
    QTest::mouseClick(control<QPushButton>(f.chop, "buFHelpOK"), Qt::LeftButton);
    QVERIFY(!control<QPlainTextEdit>(f.chop, "meFHelpInfo")->isVisible());
    QVERIFY(!control<QPushButton>(f.chop, "buFHelpOK")->isVisible());
    QVERIFY(f.chop.menuBar()->actions().contains(control<QAction>(f.chop, "mmFHelp")));
}

void TestChop::closeForgetsPicture()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.open(1000, 700));
    // Goes through the menu's action, so the test covers its connection as well as the closing.
    control<QAction>(f.chop, "Exit1")->trigger();
    QVERIFY(!f.chop.isVisible());
    QVERIFY(!f.chop.ready());
    QVERIFY(!f.chop.pictureShown());
    // The picture itself is given up, not just hidden, so a window shown again cannot bring it
    // back.
    QVERIFY(f.chop.picture().isNull());
    QVERIFY(control<QScrollBar>(f.chop, "sbFHorizontal")->isHidden());
    f.chop.mmFSaveClick();
    QVERIFY(f.platform.dialogs.saves.isEmpty());
    // Shown again: an empty window.
    QVERIFY(testing::showPainted(f.chop));
    const QRgb window = platform::toQRgb(platform::FormColour) | 0xFF000000u;
    QCOMPARE(f.pixel({100, 100}), window);
}

void TestChop::openShowsItIsReading_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // how the message starts; empty: none
    // Encoded once for the three rows: whole, cut off after 30 bytes so that decoding fails, and
    // under a name of another kind, where the extension decides although the bytes are a good
    // JPEG.
    const QByteArray jpeg = formats::encodeJpeg(pattern(70, 50), 90).bytes;
    QTest::newRow("a JPEG") << "pic.jpg" << jpeg << "";
    QTest::newRow("a damaged JPEG") << "bad.jpg" << jpeg.left(30) << "bad.jpg";
    QTest::newRow("another kind") << "pic.png" << jpeg << "Cannot process this image type";
}

// While a picture is read the hourglass and the status show; neither Open
// nor Save Images starts meanwhile, and the cursor comes back whatever the
// outcome.
void TestChop::openShowsItIsReading()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    Fixture f;
    QVERIFY(testing::showPainted(f.chop));
    QFile file(f.path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QString statusWhileReading;
    bool busyWhileReading = false;
    // The lambda runs in the middle of the read. It notes the state into the locals above and then
    // tries to start a second Open and a Save Images.
    const BusyWatch watch([&] {
        statusWhileReading = f.locationText();
        busyWhileReading = f.chop.busy();
        // An answer is queued so that an Open wrongly let through would really go on with a file,
        // not pass for a cancelled dialog.
        f.platform.dialogs.openAnswers.push_back(f.path(QStringLiteral("other.bmp")));
        f.chop.mmFOpenClick();
        f.chop.mmFSaveClick();
    });
    // Queued before the click, so the outer Open takes this name; the one queued in the lambda
    // comes later.
    f.platform.dialogs.openAnswers.push_back(f.path(name));
    f.chop.mmFOpenClick();

    // One entry, and true: the busy state was seen exactly once, also for the rows that end in a
    // message.
    QCOMPARE(watch.waiting, QList<bool>{true});
    QCOMPARE(statusWhileReading, QStringLiteral(" Reading picture"));
    QVERIFY(busyWhileReading);
    // Just the outer Open reached the dialog.
    QCOMPARE(f.platform.dialogs.opens.size(), 1);
    QVERIFY(f.platform.dialogs.saves.isEmpty());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(f.locationText(), QString());
    QVERIFY(!f.chop.busy());
    if (message.isEmpty()) {
        QVERIFY(f.platform.dialogs.messages.isEmpty());
        QVERIFY(f.chop.ready());
        // Compared with a direct decoding of the same bytes, since JPEG does not give the pattern
        // back exactly.
        QCOMPARE(f.chop.picture(), formats::decodeJpeg(bytes).image);
    } else {
        QCOMPARE(f.platform.dialogs.messages.size(), 1);
        // A message column ending in .jpg stands for the file's full path, which is known only
        // once the temporary folder exists.
        QVERIFY2(f.platform.dialogs.messages[0].text.startsWith(
                     message.endsWith(QLatin1String(".jpg")) ? f.path(message) : message),
                 qPrintable(f.platform.dialogs.messages[0].text));
        QVERIFY(!f.chop.ready());
    }
}

void TestChop::closingWhileReadingOpensNothing()
{
    Fixture f;
    QVERIFY(testing::showPainted(f.chop));
    const QString file = f.path(QStringLiteral("in.bmp"));
    // The steps of Fixture::open() are done by hand, because it returns false unless a picture is
    // ready at the end, and here none may be.
    QVERIFY(formats::writeBmp24File(pattern(60, 50), file));
    // Closes the window from inside the read. The reading code still has to finish and must then
    // drop its result, or the closed window would hold a picture again.
    const BusyWatch watch([&] { f.chop.close(); });
    f.platform.dialogs.openAnswers.push_back(file);
    f.chop.mmFOpenClick();

    QCOMPARE(watch.waiting, QList<bool>{true});
    QVERIFY(!f.chop.isVisible());
    QVERIFY(!f.chop.ready());
    QVERIFY(!f.chop.pictureShown());
    QVERIFY(f.chop.picture().isNull());
    // Closing is the user's choice, so it is not reported as a failure.
    QVERIFY(f.platform.dialogs.messages.isEmpty());
    // The hourglass belongs to the whole application, so it must go even though the window that
    // set it is closed.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Shown again: an empty window, and Save Images does nothing.
    QVERIFY(testing::showPainted(f.chop));
    QCOMPARE(f.pixel({100, 100}), platform::toQRgb(platform::FormColour) | 0xFF000000u);
    f.chop.mmFSaveClick();
    QVERIFY(f.platform.dialogs.saves.isEmpty());
}

// The save's first status shows at once; clicks on the view and a second
// Open or Save Images do nothing while the segments are written.
void TestChop::saveShowsProgressAndIgnoresTheWindow()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.openTwoRowsOfThree());
    QString statusWhileWriting;
    // Made after the picture is opened, because that read is a busy time too and would set the
    // watch off early.
    const BusyWatch watch([&] {
        statusWhileWriting = f.locationText();
        // Between the cuts at 30 and 70, so if the click were heeded it would add an edge at 50
        // and change the segments still to be written.
        f.cutColumn(50);
        f.platform.dialogs.openAnswers.push_back(f.path(QStringLiteral("in.bmp")));
        f.chop.mmFOpenClick();
        f.chop.mmFSaveClick();
    });
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.bmp")));
    f.chop.mmFSaveClick();

    QCOMPARE(watch.waiting, QList<bool>{true});
    // Six segments, with the text already on the panel before the first is written.
    QCOMPARE(statusWhileWriting, QStringLiteral(" Writing image 1 of 6"));
    // The cut tried at 50 is missing, and it must not turn up after the save either.
    QCOMPARE(f.chop.cuts().columns.edges(), (QList<int>{30, 70, 90}));
    QCOMPARE(f.chop.cuts().rows.edges(), (QList<int>{15, 40}));
    QCOMPARE(f.platform.dialogs.opens.size(), 1); // the first picture's
    QCOMPARE(f.platform.dialogs.saves.size(), 1);
    QCOMPARE(f.platform.dialogs.messages.size(), 1); // the advice
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(f.locationText(), QString());
    // Shows that the files came out as if nobody had touched the window meanwhile.
    f.checkTwoRowsOfThree(QStringLiteral("pic"), QStringLiteral(".bmp"));
}

void TestChop::closingWhileSavingWritesEveryFile()
{
    Fixture f;
    f.chop.show();
    QVERIFY(f.openTwoRowsOfThree());
    const JpegAnswer answer(f.platform.modals, 70, mrOK);
    // The window closes while segments are still to be written, so the save needs the picture and
    // its cuts until the last file is done, even though closing forgets them.
    const BusyWatch watch([&] { f.chop.close(); });
    f.platform.dialogs.saveAnswers.push_back(f.path(QStringLiteral("pic.jpg")));
    f.chop.mmFSaveClick();

    QCOMPARE(watch.waiting, QList<bool>{true});
    QVERIFY(!f.chop.isVisible());
    QVERIFY(!f.chop.ready());
    QCOMPARE(f.platform.dialogs.messages.size(), 1); // the advice
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The closing must not cut the set short: a table naming segments that do not exist would be
    // of no use.
    f.checkTwoRowsOfThree(QStringLiteral("pic"), QStringLiteral(".jpg"));
    // Nothing but the picture, the segments and the table.
    QCOMPARE(QDir(f.folder.path()).entryList(QDir::Files).size(), 1 + 6 + 1);
}

// The window and its controls are widgets, so a QApplication is needed. The .moc include below is
// required because the test class is declared in a .cpp file.
QTEST_MAIN(TestChop)
#include "tst_chop.moc"
