/*
 * Drives the icon window through its own controls and click handlers, and compares what it shows,
 * saves, copies and reports with results worked out separately. Most tests take the same path:
 * init writes icon files to a temporary folder, a ScriptedPlatform is set up before the Tool that
 * holds the window, an answer is queued for a dialog, the click is made, and the controls are then
 * looked up by object name. Decoding goes on in slices and the file search on a worker thread, so
 * results that arrive later are waited for with the event loop running. CounterGate holds the
 * worker at a chosen file, and expectedButton draws from the frame rules the picture a made button
 * must match.
 */
#include "formats/iconextract.h"
#include "formats/icowriter.h"
#include "icons/ShowIcon.h"
#include "icons/icongrid.h"
#include "icons/iconsearch.h"
#include "platform/foldertree.h"
#include "shell/Message.h"
#include "support/controls.h"
#include "support/filetesting.h"
#include "support/iconfixtures.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <memory>
#include <mutex>

using icons::Tfo8Icons;
using testing::control;
using testing::ScriptedPlatform;
using testing::writeFile;

namespace {

constexpr QRgb White = 0xFFFFFF;
constexpr QRgb Grey = 0x808080;

// Stands in for a colour picker: it writes the side that is not locked and
// closes; the screen picker also shows its caller's windows again.
using testing::StandInPicker;

// Group i is one 32 x 32 image of 8 bits whose colour runs from blue to red as i grows. Seven
// groups, the largest number asked for here, end at i = 6 with red 240 and blue 15. An eighth
// would wrap round, as qRgb keeps the low eight bits of each part.
QList<testing::IconGroup> groups(int count)
{
    QList<testing::IconGroup> list;
    for (int i = 0; i < count; ++i)
        list.append({{32, 8, qRgb(40 * i, 0, 255 - 40 * i)}});
    return list;
}

// The window with stand-ins for the main window, the pickers and the
// message window.
struct Tool {
    // Stands first because names, picker and window are built from a reference to it. Members are
    // destroyed in reverse order, so it also outlasts them.
    shell::AppContext context;
    platform::ToolWindow main{platform::WindowLayout{}};
    StandInPicker names{context, false}, picker{context, true};
    shell::TfoDMessage message;
    Tfo8Icons window{context};

    Tool()
    {
        context.services.setMainWindow(&main);
        context.services.setPicker(shell::ColourSource::HtmlColours, &names);
        context.services.setPicker(shell::ColourSource::Screen, &picker);
        window.setMessageWindow(&message);
    }

    bool show() { return testing::showActivePainted(window); }

    // Open with the dialog answering path.
    void open(ScriptedPlatform &platform, const QString &path)
    {
        // The answer must be in the queue before the click, because the dialog asks for it while
        // mm8OpenClick runs. A null path plays a cancelled dialog.
        platform.dialogs.openAnswers.push_back(path);
        window.mm8OpenClick();
    }

    // Find files, and the search run to its end on its worker.
    [[nodiscard]] bool searchToTheEnd()
    {
        window.bu8SearchClick();
        // qWaitFor keeps the event loop turning, which the worker's results need to reach the
        // window; a plain sleep would hold them up. After 30 seconds it gives up and returns
        // false, so callers put the call in QVERIFY.
        return QTest::qWaitFor([this] { return !window.searching(); }, 30000);
    }
};

// Groups of one 24-bit image each, every group a colour of its own that the
// grid shows as it is.
const QList<QRgb> CellColours = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF00FFFF, 0xFFFF00FF,
                                 0xFFFFFF00, 0xFF800000, 0xFF008000, 0xFF000080};

// Up to nine groups have different colours, so the colour seen in a cell tells which icon of the
// file it shows. From the tenth on the colours repeat through the remainder.
QList<testing::IconGroup> colouredGroups(int count)
{
    QList<testing::IconGroup> list;
    for (int i = 0; i < count; ++i)
        list.append({{32, 24, CellColours[i % CellColours.size()]}});
    return list;
}

// The colour the grid shows in the opaque part of the cell at screen place
// `place` (0 the leftmost cell shown).
QRgb shownColour(const QImage &grid, int place)
{
    // The sample is taken 20 pixels into the cell, clear of the transparent left quarter (0 to 7)
    // of the icons. With a border of 2 and cells of 32, place 3 is read at x = 2 + 96 + 20 = 118
    // and y = 18. The mask drops alpha, so compare with colours that have a zero top byte.
    constexpr int Border = icons::IconGrid::Border;
    return grid.pixel(Border + icons::IconGrid::Cell * place + 20, Border + 16) & 0xFFFFFF;
}

// A stand-in icon counter for Find files: its call number stopAt (from 1)
// waits until the test opens the gate. The counts are the files' own.
class CounterGate {
public:
    // The state is held by a shared pointer, so a worker still inside the counter keeps it alive
    // after the gate itself has gone.
    explicit CounterGate(int stopAt) : state_(std::make_shared<State>())
    {
        state_->stopAt = stopAt;
    }
    // Opens the gate even when a failed check leaves the test early; otherwise the worker would
    // wait for ever. The tests declare the gate after the Tool, so it is opened before the window
    // is destroyed.
    ~CounterGate() { open(); }
    // A copy would share the state, and its destructor would open the gate while the test still
    // relied on it being shut.
    CounterGate(const CounterGate &) = delete;
    CounterGate &operator=(const CounterGate &) = delete;

    icons::IconCounter counter() const
    {
        // Captures the shared pointer by value rather than this, so the function may be copied to
        // the worker and outlive the gate.
        return [state = state_](const QString &path) {
            {
                std::unique_lock<std::mutex> held(state->lock);
                // One call waits: with stopAt 3 and five files, calls 1 and 2 return their counts,
                // call 3 stops, and calls 4 and 5 run through once the gate is open. Setting
                // reached before the wait lets the test know that the worker has arrived.
                if (++state->calls == state->stopAt) {
                    state->reached = true;
                    // The wait gives up the lock, without which reached() and open() would block.
                    // Its condition covers a gate that was opened before the worker got here, and
                    // wake-ups without cause.
                    state->opened.wait(held, [&state] { return state->open; });
                }
            }
            // The lock ended with the block above, so reading the file does not hold up a test
            // that polls reached().
            return formats::iconCountOfRegularFile(path);
        };
    }
    // True means that the worker has come to the held file. It does not mean that the window has
    // listed the earlier ones, as those entries still have to pass through the event loop; the
    // tests wait for them separately.
    bool reached() const
    {
        const std::lock_guard<std::mutex> held(state_->lock);
        return state_->reached;
    }
    void open()
    {
        {
            // The flag changes under the lock so that it cannot slip in between the worker's look
            // at the condition and its going to sleep, which would lose the wake-up. Opening twice
            // does no harm, and happens whenever a test opens the gate itself before the
            // destructor does.
            const std::lock_guard<std::mutex> held(state_->lock);
            state_->open = true;
        }
        state_->opened.notify_all();
    }

private:
    // The lock guards calls, reached and open, which the test and the worker both use. stopAt is
    // written once in the constructor, before a counter is handed out.
    struct State {
        std::mutex lock;
        std::condition_variable opened;
        int stopAt = 0;
        int calls = 0;
        bool reached = false;
        bool open = false;
    };
    std::shared_ptr<State> state_;
};

// A folder of program files holding 1, 2, ... icons, in the order written.
void writeProgramFolder(const QTemporaryDir &folder, const QStringList &names)
{
    // A failed QVERIFY leaves this helper and marks the test as failed, but the calling test
    // carries on from its next line.
    for (int i = 0; i < names.size(); ++i)
        QVERIFY(writeFile(QDir(folder.path()).filePath(names[i]), testing::peFile(groups(i + 1))));
}

QStringList entriesOf(const QListWidget *list)
{
    QStringList entries;
    for (int row = 0; row < list->count(); ++row)
        entries.append(list->item(row)->text());
    return entries;
}

// Gives search results the same text as the window's list, in the same order, so that the two can
// be compared entry by entry.
QStringList entriesOf(const QList<icons::FoundFile> &found)
{
    QStringList entries;
    for (const icons::FoundFile &file : found)
        entries.append(icons::foundEntry(file.count, file.name));
    return entries;
}

void clickItem(QListWidget *list, int row)
{
    QVERIFY(list->isVisible());
    // visualItemRect is given in the viewport's coordinates, so the click goes to the viewport and
    // not to the list. The row must exist and be scrolled into view, or the point misses it.
    const QRect place = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
}

QRgb at(const QImage &image, int x, int y)
{
    // pixel() fills the top byte with alpha even for images without any, while the colours
    // compared here leave it at zero.
    return image.pixel(x, y) & 0xFFFFFF;
}

// The button a person should see, built from the frame rules: b rings of the
// outer bevel, B rings in the button colour, b rings of the inner bevel, the
// face, and on top the 32 x 32 icon at (2b + B, 2b + B), whose left quarter
// is transparent (the face shows), the rest green as in one.ico or the given
// icon's own pixels. A ring
// has its left column and top row (less the last pixel) in its top colour,
// its right column and bottom row in full in its bottom colour.
enum class Bevel { None, Raised, Lowered };

QImage expectedButton(int b, int B, Bevel outer, Bevel inner, QRgb face, const QImage &icon = {})
{
    // Both sides of the icon carry b + B + b rings. The default b = 1, B = 0 gives 32 + 4 = 36,
    // and the widest b = 4, B = 3 gives 32 + 6 + 16 = 54.
    const int side = 32 + 2 * B + 4 * b;
    QImage button(side, side, QImage::Format_RGB32);
    button.fill(face | 0xFF000000u);
    int ring = 0;
    const auto frame = [&](QRgb top, QRgb bottom) {
        // Ring 0 of a 36 pixel button runs from 0 to 35: the top colour takes 0 to 34 and the
        // bottom colour 0 to 35. The corners (35, 0) and (0, 35) therefore belong to the bottom
        // colour, and no pixel is painted twice.
        const int first = ring, last = side - 1 - ring;
        for (int i = first; i < last; ++i) {
            button.setPixel(first, i, top | 0xFF000000u);
            button.setPixel(i, first, top | 0xFF000000u);
        }
        for (int i = first; i <= last; ++i) {
            button.setPixel(last, i, bottom | 0xFF000000u);
            button.setPixel(i, last, bottom | 0xFF000000u);
        }
        ++ring;
    };
    const auto bevel = [&](Bevel style) {
        // A bevel of None draws nothing and leaves ring where it was, so the rings that follow
        // move outwards into its place. The button's size does not shrink with it.
        for (int i = 0; style != Bevel::None && i < b; ++i) {
            if (style == Bevel::Raised)
                frame(White, Grey);
            else
                frame(Grey, White);
        }
    };
    // The three steps share the ring counter, so their order is the order of the rings from the
    // outside in.
    bevel(outer);
    for (int i = 0; i < B; ++i)
        frame(face, face);
    bevel(inner);
    // Counts both bevels even when one is None. With b = 2, B = 0 and no outer bevel the icon
    // starts at 4, the inner bevel takes rings 0 and 1, and rings 2 and 3 keep the face colour
    // from the fill.
    const int origin = 2 * b + B;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            // A given icon must be at least 32 x 32. Its own left quarter is not looked at, since
            // the face is put there for x below 8.
            const QRgb opaque = icon.isNull() ? 0x00FF00 : icon.pixel(x, y);
            button.setPixel(origin + x, origin + y, (x < 8 ? face : opaque) | 0xFF000000u);
        }
    }
    return button;
}

} // namespace

// Qt Test runs the private slots as tests in the order declared here. A slot ending in _data
// supplies the rows for the test of that name, and is not run as a test itself.
class TestShowIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A name Qt Test knows: it runs before each test and again before each row of a table, not
    // once for the whole class.
    void init();
    void colourMenuItems_data();
    void colourMenuItems();

    void gridShapes_data();
    void gridShapes();
    void fileWithoutIcons();
    void openCancelledShowsNothing();
    void openKeepsTheShownFileNameAndFolder();
    void saveIconPaths_data();
    void saveIconPaths();
    void saveIconWritesTheSixteenColourFile();
    void saveIconCancelledWritesNothing();
    void saveIconFailureIsReported();
    void copyIconOnWhite();
    void iconThatCannotBeHadIsSkipped();
    void usefulFilesBelowTheWindowsRoot();
    void findIconsOpensAtTheWindowsRoot();
    void searchOfTextFilesFindsNothing();
    void foundEntryAndNewFile();
    void closeForgetsTheFoundList();
    void fiveDigitCountKeepsTheName();
    void manyGroupsDecodeOnlyTheShownCells();
    void scrollingFarSettlesUnderTheBusyCursor();
    void unreadableIconsInTheMiddleAreSkipped();
    void unreadableIconsAreCounted();
    void cellDescriptions_data();
    void cellDescriptions();
    void gridCellsAreToldToScreenReaders();
    void cutShortFileSaysWhyCellsAreBlank();
    void openingIsNotHeldUpByIconsThatFail();
    void searchFillsTheListOffThePaintingThread();
    void searchFindsWhatTheSynchronousSearchFinds();
    void newSearchOrOpeningCancelsTheOld();
    void closingCancelsTheSearch();

    void buttonAtLoadSettings();
    void widestBevelAndBorder();
    void outerNoneInnerLowered();
    void smallListsStayOrClose();
    void colourFromTheNamesTool();
    void quickColourCancelledKeepsTheColour();
    void pickCancelledKeepsTheColour();
    void screenPickReturnsToTheIconWindow();
    void saveButtonPaths_data();
    void saveButtonPaths();
    void copyButton();
    void loadingResetsTheButton();

private:
    // One folder serves the whole run and is removed with this object. Files a test adds stay
    // there for later ones, so a check that a file is absent needs a name no other test writes.
    QTemporaryDir dir_;
    QString fiveIcons_, sixIcons_, icoFile_;
};

void TestShowIcon::colourMenuItems_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    QTest::newRow("quick") << 0 << "pm8Quick"
                           << "Quick colour"
                           << "Select colour from modal box";
    QTest::newRow("24 bit") << 1 << "pm824bit"
                            << "24 bit colours"
                            << "Select colour using program's options";
    QTest::newRow("HTML, no hint") << 2 << "pm8HTML"
                                   << "HTML colours" << QString();
    QTest::newRow("browser") << 3 << "Browsercolours1"
                             << "Browser colours"
                             << "Select from browser non-dithered colours";
    QTest::newRow("screen") << 4 << "Pickfromscreen1"
                            << "Pick from screen"
                            << "Select colour from screen pixels";
}

void TestShowIcon::colourMenuItems()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    ScriptedPlatform platform;
    Tool tool;
    // The menu is found by its object name, and its actions come in the order shown. The count is
    // checked before indexing, as a position past the end would stop the program rather than fail
    // one row.
    const QList<QAction *> items = control<QMenu>(tool.window, "pm8Options")->actions();
    QCOMPARE(items.size(), 5);
    QAction *item = items[position];
    QCOMPARE(item->objectName(), name);
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->statusTip(), hint);
    QCOMPARE(item->parent(), &tool.window);
}

void TestShowIcon::init()
{
    // The three standard files are written afresh every time, so whatever an earlier test did to
    // them does not carry over.
    QVERIFY(dir_.isValid());
    fiveIcons_ = dir_.filePath(QStringLiteral("five.dll"));
    sixIcons_ = dir_.filePath(QStringLiteral("six.exe"));
    icoFile_ = dir_.filePath(QStringLiteral("one.ico"));
    QVERIFY(writeFile(fiveIcons_, testing::peFile(groups(5))));
    // This one is built as a 64-bit program, so the two program files between them cover both
    // layouts of the header.
    testing::PeOptions pe64;
    pe64.pe64 = true;
    QVERIFY(writeFile(sixIcons_, testing::peFile(groups(6), pe64)));
    // The 32 x 32 image in green stands between a smaller and a larger one. Tests that then see
    // green know that the window chose by size and not by place in the file.
    QVERIFY(writeFile(icoFile_, testing::icoFile({{16, 4}, {32, 32, 0xFF00FF00}, {48, 8}})));
    // Keeps the Windows root from depending on the machine's own settings. The two tests that need
    // a root of their own set the variable later, after this has run.
    qunsetenv("WINEPREFIX");
}

void TestShowIcon::gridShapes_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("icons");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("scrollBar");
    // Up to five cells fit without scrolling: 2 + 5 * 32 + 2 = 164 wide and 2 + 32 + 2 = 36 high.
    QTest::newRow("5 icons") << "five.dll" << 5 << 164 << 36 << false;
    // The sixth icon does not widen the grid. It stays at 164, and the height grows by 16 for the
    // scroll bar, from 36 to 52.
    QTest::newRow("6 icons") << "six.exe" << 6 << 164 << 52 << true;
    QTest::newRow("icon file") << "one.ico" << 1 << 36 << 36 << false;
}

void TestShowIcon::gridShapes()
{
    QFETCH(QString, file);
    QFETCH(int, icons);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, scrollBar);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, dir_.filePath(file));
    const icons::IconGrid *grid = control<icons::IconGrid>(tool.window, "sg8Icons32");
    QVERIFY(grid->isVisible());
    QCOMPARE(grid->size(), QSize(width, height));
    QCOMPARE(grid->hasScrollBar(), scrollBar);
    // Counts the icons of the file, not the cells in view: six.exe gives 6 although five are
    // shown. The loop below then asks for column 5 as well, which lies out of sight.
    QCOMPARE(grid->columnCount(), icons);
    for (int col = 0; col < icons; ++col)
        QVERIFY(!tool.window.iconAt(col).isNull());
    QVERIFY(control<QLineEdit>(tool.window, "ed8FileName")->isVisible());
    QCOMPARE(control<QLineEdit>(tool.window, "ed8FileName")->text(), dir_.filePath(file));
    QVERIFY(control<QAction>(tool.window, "mm8SaveIcon")->isEnabled());
    QVERIFY(control<QAction>(tool.window, "mm8CopyIcon")->isEnabled());
    QVERIFY(control<QPushButton>(tool.window, "bb8MakeButton")->isEnabled());
    // Saving a button has to wait until one is made, unlike saving the icon.
    QVERIFY(!control<QAction>(tool.window, "mm8SaveButton")->isEnabled());
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(platform.dialogs.opens.size(), 1);
    QCOMPARE(platform.dialogs.opens[0].filter, icons::iconOpenOptions().filter);
}

// Each open after the first starts in the folder of the file shown, with
// that file's name already chosen; the first has neither.
void TestShowIcon::openKeepsTheShownFileNameAndFolder()
{
    // A second folder is needed to tell whether the dialog follows the last file or stays with the
    // first.
    const QString elsewhere = dir_.filePath(QStringLiteral("icons"));
    QVERIFY(QDir().mkpath(elsewhere));
    const QString inSubfolder = elsewhere + QStringLiteral("/seven.ico");
    QVERIFY(writeFile(inSubfolder, testing::icoFile({{32, 4}})));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    tool.open(platform, inSubfolder);
    tool.open(platform, QString()); // cancelled: the shown file stays
    tool.open(platform, QString());
    // opens[n] holds what the dialog was offered before its answer, so it reflects the file opened
    // before it: opens[1] names five.dll and opens[2] seven.ico. opens[3] comes after the
    // cancelled one and must name seven.ico again.
    const QList<platform::OpenOptions> &opens = platform.dialogs.opens;
    QCOMPARE(opens.size(), 4);
    QCOMPARE(opens[0].initialFolder, QString());
    QCOMPARE(opens[0].fileName, QString());
    QCOMPARE(opens[1].initialFolder, dir_.path());
    QCOMPARE(opens[1].fileName, QStringLiteral("five.dll"));
    QCOMPARE(opens[2].initialFolder, elsewhere);
    QCOMPARE(opens[2].fileName, QStringLiteral("seven.ico"));
    QCOMPARE(opens[3].initialFolder, elsewhere);
    QCOMPARE(opens[3].fileName, QStringLiteral("seven.ico"));
}

void TestShowIcon::fileWithoutIcons()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    // A file with icons is opened first, so that the checks below show the grid being taken away
    // and not merely never shown.
    tool.open(platform, fiveIcons_);
    const QString text = dir_.filePath(QStringLiteral("notes.exe"));
    // The two letters of a program's signature are there with no header behind them, so a reader
    // that stopped at the signature would take this for a program.
    QVERIFY(writeFile(text, "MZ but nothing more, a text\n"));
    tool.open(platform, text);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("No icons in file"));
    QCOMPARE(platform.dialogs.messages[0].text, text);
    // The empty view with the file name shown.
    QVERIFY(!control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
    QVERIFY(control<QLineEdit>(tool.window, "ed8FileName")->isVisible());
    // Nothing of five.dll may remain: the count is zero, and asking for column 0 gives a null
    // image instead of the old icon.
    QCOMPARE(tool.window.iconCount(), 0);
    QVERIFY(tool.window.iconAt(0).isNull());
    QVERIFY(!control<QAction>(tool.window, "mm8SaveIcon")->isEnabled());
    QVERIFY(!control<QAction>(tool.window, "mm8CopyIcon")->isEnabled());
    QVERIFY(!control<QPushButton>(tool.window, "bb8MakeButton")->isEnabled());
}

void TestShowIcon::openCancelledShowsNothing()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    // Cancelling clears the view but raises no message, in contrast to a file that holds no icons.
    tool.open(platform, QString());
    QVERIFY(!control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
    QVERIFY(!control<QLineEdit>(tool.window, "ed8FileName")->isVisible());
    QVERIFY(!control<QAction>(tool.window, "mm8SaveIcon")->isEnabled());
    QVERIFY(platform.dialogs.messages.isEmpty());
    // The path is remembered although nothing is shown. The next open dialog takes its folder and
    // file name from it.
    QCOMPARE(tool.window.currentFile(), fiveIcons_);
}

void TestShowIcon::saveIconPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("accepted");
    // The rows pin down one rule: the part after the last slash or backslash must hold exactly one
    // dot. Hence my.icon.ico is refused with two and starry with none, while dots in folder names
    // do not count. What follows the dot is not compared with ico, as star.icon passes.
    QTest::newRow("star.ico") << "C:\\icons\\star.ico" << true;
    QTest::newRow("star.icon") << "C:\\icons\\star.icon" << true;
    QTest::newRow("my.icon.ico") << "C:\\icons\\my.icon.ico" << false;
    QTest::newRow("dot in the folder") << "D:\\my.folder\\star.ico" << true;
    QTest::newRow("hidden folder") << "/home/user/.local/share/star.ico" << true;
    QTest::newRow("dotted folders") << "/home/jane.doe/project.v2/star.ico" << true;
    QTest::newRow("my.icon.ico in a dotted folder") << "/home/jane.doe/my.icon.ico" << false;
    QTest::newRow("no dot") << "/home/user/starry" << false;
}

// The check on its own, and through Save Icon: a refused path gets the box
// with the path and nothing is written.
void TestShowIcon::saveIconPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, accepted);
    // The rule is tried on the row's path as written, drive letter and backslashes included, which
    // the path saved to below no longer has.
    QCOMPARE(icons::iconFileNameAccepted(path), accepted);

    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    // The row's folders, dots and all, made under the test's own folder.
    const QString target = dir_.filePath(
        QString(path).replace(u'\\', u'/').replace(u':', u'_').remove(0, path.startsWith(u'/')));
    // The target keeps the row's dots, so the verdict is the same: C:\icons\star.ico has become
    // C_/icons/star.ico, and a leading slash is dropped. The folder has to exist, or an accepted
    // name would fail for want of a folder.
    QVERIFY(QDir().mkpath(QFileInfo(target).path()));
    platform.dialogs.saveAnswers.push_back(target);
    tool.window.mm8SaveIconClick();
    QCOMPARE(platform.dialogs.saves.size(), 1);
    QCOMPARE(platform.dialogs.saves[0].filter, QStringLiteral("Icon file (*.ico)|*.ico"));
    QCOMPARE(platform.dialogs.saves[0].defaultExtension, QStringLiteral("ico"));
    // Asking before an older file is replaced is left to the dialog, so the option has to be set
    // on it.
    QVERIFY(platform.dialogs.saves[0].overwritePrompt);
    QCOMPARE(QFile::exists(target), accepted);
    if (accepted) {
        QVERIFY(platform.dialogs.messages.isEmpty());
    } else {
        QCOMPARE(platform.dialogs.messages.size(), 1);
        QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Invalid file extension"));
        QCOMPARE(platform.dialogs.messages[0].text, target);
    }
    // Whether the name was taken or refused, the keyboard goes back to the grid.
    QVERIFY(control<icons::IconGrid>(tool.window, "sg8Icons32")->hasFocus());
}

void TestShowIcon::saveIconWritesTheSixteenColourFile()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, sixIcons_);
    // Column 5 lies beyond the five cells in view at first, so a save that looked at the first or
    // the leftmost cell would write another icon.
    control<icons::IconGrid>(tool.window, "sg8Icons32")->setCol(5);
    const QString target = dir_.filePath(QStringLiteral("saved.ico"));
    // Something is already at the target. The size and byte checks below then show that it was
    // replaced as a whole and not added to.
    QVERIFY(writeFile(target, "an older file"));
    platform.dialogs.saveAnswers.push_back(target);
    tool.window.mm8SaveIconClick();
    QVERIFY(platform.dialogs.messages.isEmpty());
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QCOMPARE(bytes.size(), formats::Ico16FileSize);
    // Icon 5 of the file, brought to the standard colours.
    QCOMPARE(bytes, formats::encodeIco16(tool.window.iconAt(5)));
    // Saving a cell also makes its icon the one a button would be made from.
    QCOMPARE(tool.window.buttonIconIndex(), 5);
}

void TestShowIcon::saveIconCancelledWritesNothing()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    // The whole listing is compared, so a stray file under another name would be noticed too.
    // entryList sorts by name, which makes the two lists comparable.
    const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
    tool.window.mm8SaveIconClick(); // no answer queued: cancelled
    QCOMPARE(platform.dialogs.saves.size(), 1);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestShowIcon::saveIconFailureIsReported()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    // The name passes the one-dot rule, but the folder missing is never made. The failure
    // therefore comes from writing the file, and its box carries the window's title instead of the
    // caption for bad names.
    const QString target = dir_.filePath(QStringLiteral("missing/star.ico"));
    platform.dialogs.saveAnswers.push_back(target);
    tool.window.mm8SaveIconClick();
    QVERIFY(!QFile::exists(target));
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].caption, tool.window.windowTitle());
    QVERIFY(platform.dialogs.messages[0].text.contains(target));
}

void TestShowIcon::copyIconOnWhite()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    tool.window.mm8CopyIconClick();
    QCOMPARE(platform.clipboard.imageCopies, 1);
    const QImage copy = platform.clipboard.copiedImage;
    QCOMPARE(copy.size(), QSize(32, 32));
    // The clipboard copy has no alpha, so the transparent part has to be laid on a colour; it is
    // white here, and not the button colour.
    QVERIFY(!copy.hasAlphaChannel());
    // The fixture's left quarter is transparent; the rest is its colour.
    QCOMPARE(at(copy, 2, 10), White);
    QCOMPARE(at(copy, 20, 10), QRgb(0x00FF00));
}

// The first group's image lies outside the file: the other four move one
// place to the left and the last cell stays blank. Saving a cell saves the
// icon it shows; a blank cell has nothing to save or copy.
void TestShowIcon::iconThatCannotBeHadIsSkipped()
{
    // peFile fills this in with the places of its own structures in the bytes, so that one can be
    // damaged without searching for it.
    testing::PeLayout layout;
    QByteArray bytes = testing::peFile(groups(5), {}, &layout);
    // Overwrites the start of the first group's data entry, where its offset is kept, with a place
    // far past the end of this small file. The directories stay whole.
    testing::put32(bytes, layout.firstGroupDataEntry, 0x7FFFFF00u);
    const QString damaged = dir_.filePath(QStringLiteral("damaged.dll"));
    QVERIFY(writeFile(damaged, bytes));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, damaged);
    QVERIFY(platform.dialogs.messages.isEmpty());
    // The count comes from the directories, so the lost icon still has its cell; it is the last
    // cell that ends up empty.
    QCOMPARE(tool.window.iconCount(), 5);
    QCOMPARE(control<icons::IconGrid>(tool.window, "sg8Icons32")->columnCount(), 5);
    for (int col = 0; col < 4; ++col)
        QVERIFY(!tool.window.iconAt(col).isNull());
    QVERIFY(tool.window.iconAt(4).isNull());

    // The grid still stands on cell 0, which now shows the file's second icon. That icon, and not
    // the file's first, is the one to be written.
    const QString target = dir_.filePath(QStringLiteral("second.ico"));
    platform.dialogs.saveAnswers.push_back(target);
    tool.window.mm8SaveIconClick();
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), formats::encodeIco16(tool.window.iconAt(0)));

    // Cell 4 is the blank one. Copying from it raises a message and leaves the clipboard as it
    // was.
    control<icons::IconGrid>(tool.window, "sg8Icons32")->setCol(4);
    tool.window.mm8CopyIconClick();
    QCOMPARE(platform.clipboard.imageCopies, 0);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QVERIFY(platform.dialogs.messages[0].text.contains(QStringLiteral("could not be read")));
    // An answer is queued so that the missing file shows the blank cell being refused. Without
    // one, a cancelled dialog would give the same result.
    const QString blank = dir_.filePath(QStringLiteral("blank.ico"));
    platform.dialogs.saveAnswers.push_back(blank);
    tool.window.mm8SaveIconClick();
    QVERIFY(!QFile::exists(blank));
    QCOMPARE(platform.dialogs.messages.size(), 2);
}

// Icons are tried as their cells are wanted: the window counts those that
// failed as far as tried, then for the whole file.
void TestShowIcon::unreadableIconsAreCounted()
{
    testing::PeLayout layout;
    QByteArray bytes = testing::peFile(colouredGroups(9), {}, &layout);
    // The data entries lie 16 bytes apart, so group 2's is 32 bytes after the first. Spoiling 1, 2
    // and 6 leaves six good icons out of nine.
    for (const int damaged : {1, 2, 6})
        testing::put32(bytes, layout.firstGroupDataEntry + 16 * qsizetype(damaged), 0x7FFFFF00u);
    const QString path = dir_.filePath(QStringLiteral("holes.dll"));
    QVERIFY(writeFile(path, bytes));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    // Filling five cells takes more than five icons here, and the remainder is read while events
    // are processed, so the test has to wait before it looks.
    QTRY_VERIFY(!tool.window.settlingIcons());
    // The five cells shown need the file's icons 0 to 7.
    QVERIFY(control<QLabel>(tool.window, "la8Unreadable")->isVisible());
    // Cells 0 to 4 show icons 0, 3, 4, 5 and 7, and the three bad ones were met on the way. Icon 8
    // has not been tried yet, hence the words so far.
    QCOMPARE(control<QLabel>(tool.window, "la8Unreadable")->text(),
             QStringLiteral("3 icons could not be read so far"));
    // Going to the last cell makes the window try the remaining icon. The number stays at three,
    // and the text drops its reservation.
    control<icons::IconGrid>(tool.window, "sg8Icons32")->setCol(8);
    QTRY_VERIFY(!tool.window.settlingIcons());
    QCOMPARE(control<QLabel>(tool.window, "la8Unreadable")->text(),
             QStringLiteral("3 icons could not be read"));
    // A file whose icons all read says nothing.
    tool.open(platform, fiveIcons_);
    QTRY_VERIFY(!tool.window.settlingIcons());
    QVERIFY(!control<QLabel>(tool.window, "la8Unreadable")->isVisible());
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestShowIcon::cellDescriptions_data()
{
    using Shows = icons::CellContent::Shows;
    // The kind of content travels as an int, a type the table can carry without registration; the
    // test turns it back into the enumeration.
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("text");
    // Cells are counted from 0 and told from 1, so cell 0 reads Icon 1. The bits become a number
    // of colours, 1 giving 2 and 4 giving 16.
    QTest::newRow("two colours") << 0 << 1 << int(Shows::Icon) << 32 << 1
                                 << "Icon 1 of 1, 32 x 32, 2 colours";
    QTest::newRow("sixteen colours")
        << 2 << 12 << int(Shows::Icon) << 16 << 4 << "Icon 3 of 12, 16 x 16, 16 colours";
    QTest::newRow("full size") << 9 << 10 << int(Shows::Icon) << 256 << 32
                               << "Icon 10 of 10, 256 x 256, true colour";
    QTest::newRow("depth not given")
        << 0 << 2 << int(Shows::Icon) << 48 << 0 << "Icon 1 of 2, 48 x 48";
    QTest::newRow("blank") << 4 << 5 << int(Shows::Blank) << 0 << 0
                           << "Icon 5 of 5, blank: could not be read";
    QTest::newRow("not read yet") << 6 << 900 << int(Shows::NotYetRead) << 0 << 0
                                  << "Icon 7 of 900, not read yet";
}

void TestShowIcon::cellDescriptions()
{
    QFETCH(int, cell);
    QFETCH(int, count);
    QFETCH(int, shows);
    QFETCH(int, side);
    QFETCH(int, bits);
    QFETCH(QString, text);
    icons::CellContent content;
    // Size and depth are filled in for blank and unread cells as well, where they are zero and
    // stay out of the text.
    content.shows = icons::CellContent::Shows(shows);
    content.image.width = side;
    content.image.height = side;
    content.image.bitCount = bits;
    QCOMPARE(icons::describeCell(cell, count, content), text);
}

// The grid tells a screen reader how many cells it has and what each shows:
// the image of the icon that the cell draws, or that it stays blank.
void TestShowIcon::gridCellsAreToldToScreenReaders()
{
    // The first group holds a 16 and a 32 pixel image, and its cell must be told as the 32 pixel
    // one, since that is the one drawn.
    testing::PeLayout layout;
    QByteArray bytes = testing::peFile(
        {{{16, 4}, {32, 4}}, {{48, 8}}, {{32, 32, 0xFF00FF00, true}}, {{32, 1}}}, {}, &layout);
    // The second icon cannot be had: the later ones move up a cell.
    testing::put32(bytes, layout.firstGroupDataEntry + 16, 0x7FFFFF00u);
    const QString path = dir_.filePath(QStringLiteral("told.dll"));
    QVERIFY(writeFile(path, bytes));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    QTRY_VERIFY(!tool.window.settlingIcons());
    // Goes through Qt's accessibility interface, the way a screen reader does, and not through the
    // grid's own methods.
    QAccessibleInterface *grid =
        QAccessible::queryAccessibleInterface(control<icons::IconGrid>(tool.window, "sg8Icons32"));
    QVERIFY(grid);
    QCOMPARE(grid->text(QAccessible::Name), QStringLiteral("Icons in the file"));
    QCOMPARE(grid->text(QAccessible::Description), QStringLiteral("4 icons"));
    QStringList cells;
    // The grid's children can include real widgets next to its cells. Those have an object behind
    // them while a cell has none, and that is what sorts them here.
    for (int i = 0; i < grid->childCount(); ++i)
        if (QAccessibleInterface *child = grid->child(i); child && !child->object()) {
            QCOMPARE(child->role(), QAccessible::Cell);
            cells << child->text(QAccessible::Name);
        }
    // Numbers follow the cells and not the file: the file's third icon is told as Icon 2 of 4
    // because the second was lost. The cell left over at the end is told as blank.
    QCOMPARE(
        cells,
        (QStringList{"Icon 1 of 4, 32 x 32, 16 colours", "Icon 2 of 4, 32 x 32, true colour",
                     "Icon 3 of 4, 32 x 32, 2 colours", "Icon 4 of 4, blank: could not be read"}));
    // The first cell lies where the grid draws it, inside the border.
    QAccessibleInterface *first = grid->child(grid->childCount() - 4);
    // Accessible rectangles are in screen coordinates, so the grid's point (2, 2) is mapped to the
    // screen first. The four cells are the last children, which is why the first of them was
    // sought from the end.
    QCOMPARE(first->rect(),
             QRect(control<icons::IconGrid>(tool.window, "sg8Icons32")->mapToGlobal(QPoint(2, 2)),
                   QSize(32, 32)));
}

// A program cut short inside its icons' data: the directories still give
// the count, every icon fails, every cell is blank, and the window says so;
// Copy Icon and Make button on a blank cell say why nothing happened.
void TestShowIcon::cutShortFileSaysWhyCellsAreBlank()
{
    const QByteArray whole = testing::peFile(colouredGroups(9));
    const QByteArray firstImage = testing::fixtureImageBytes({32, 24, CellColours[0]});
    // The place of the first image is found by its bytes. Being above 0 means both that it was
    // found and that something comes before it, namely the headers and directories.
    const qsizetype imageAt = whole.indexOf(firstImage);
    QVERIFY(imageAt > 0);
    const QString path = dir_.filePath(QStringLiteral("cut.dll"));
    // Keeps half of the first image and nothing after it. The directories lie before the cut and
    // still give nine icons, but the data of all nine is incomplete or gone.
    QVERIFY(writeFile(path, whole.left(imageAt + firstImage.size() / 2)));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    QTRY_VERIFY(!tool.window.settlingIcons());
    QCOMPARE(tool.window.iconCount(), 9);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(control<QLabel>(tool.window, "la8Unreadable")->text(),
             QStringLiteral("9 icons could not be read"));
    QVERIFY(control<QLabel>(tool.window, "la8Unreadable")->isVisible());

    // The grid stands on cell 0, which is blank like the others. The message has to name the file
    // as the system writes paths.
    tool.window.mm8CopyIconClick();
    QCOMPARE(platform.clipboard.imageCopies, 0);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QVERIFY(platform.dialogs.messages[0].text.contains(QStringLiteral("could not be read")));
    QVERIFY(platform.dialogs.messages[0].text.contains(QDir::toNativeSeparators(path)));

    // No button may come of a blank cell, so its picture stays hidden and its copy action stays
    // off.
    QTest::mouseClick(control<QPushButton>(tool.window, "bb8MakeButton"), Qt::LeftButton);
    QCOMPARE(platform.dialogs.messages.size(), 2);
    QVERIFY(platform.dialogs.messages[1].text.contains(QStringLiteral("could not be read")));
    QVERIFY(!control<QLabel>(tool.window, "pa8Button")->isVisible());
    QVERIFY(!control<QAction>(tool.window, "mm8CopyButton")->isEnabled());
}

void TestShowIcon::usefulFilesBelowTheWindowsRoot()
{
    QTemporaryDir prefix;
    // The folders and the file are spelt differently from the window's list, which has
    // Windows\System\Shell32.dll. Finding the file depends on ignoring case.
    const QString system = QDir(prefix.path()).filePath(QStringLiteral("drive_c/WINDOWS/system"));
    QVERIFY(QDir().mkpath(system));
    QVERIFY(writeFile(QDir(system).filePath(QStringLiteral("SHELL32.DLL")),
                      testing::peFile(groups(3))));
    // Has to be set before the Tool is made, as the window takes its root when constructed. It is
    // cleared again right after, which the root must survive.
    qputenv("WINEPREFIX", prefix.path().toLocal8Bit());
    ScriptedPlatform platform;
    Tool tool;
    qunsetenv("WINEPREFIX");
    QVERIFY(tool.show());
    QCOMPARE(tool.window.windowsRoot(), QDir(prefix.path()).filePath(QStringLiteral("drive_c")));
    tool.window.mm8UsefulClick();
    QListWidget *list = control<QListWidget>(tool.window, "lb8FileList");
    // The list is a fixed one: it has nine entries although just one of the files exists here.
    QCOMPARE(list->count(), 9);
    QCOMPARE(list->item(2)->text(), QStringLiteral("Windows\\System\\Shell32.dll"));
    QCOMPARE(list->item(8)->text(), QStringLiteral("Program Files\\Accessories\\Mspaint.exe"));
    QCOMPARE(list->geometry(), QRect(6, 43, 200, 125));
    clickItem(list, 2);
    QVERIFY(!list->isVisible());
    // The current file carries the spelling found on the disk, not the one in the list.
    QCOMPARE(tool.window.currentFile(), QDir(system).filePath(QStringLiteral("SHELL32.DLL")));
    QCOMPARE(tool.window.iconCount(), 3);
    QVERIFY(platform.dialogs.opens.isEmpty());

    // A file that is not there. The list lies over the grid shown before.
    tool.window.mm8UsefulClick();
    QVERIFY(
        list->geometry().contains(control<icons::IconGrid>(tool.window, "sg8Icons32")->geometry()));
    // Entry 0 has no file behind it. It gets the same box as a file without icons, and the grid of
    // the file before is taken away.
    clickItem(list, 0);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("No icons in file"));
    QVERIFY(platform.dialogs.messages[0].text.endsWith(QStringLiteral("Moricons.dll")));
    QVERIFY(!control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
}

void TestShowIcon::findIconsOpensAtTheWindowsRoot()
{
    QTemporaryDir prefix;
    const QString driveC = QDir(prefix.path()).filePath(QStringLiteral("drive_c"));
    // An empty windows folder is enough to make drive_c the root; no program files are needed.
    QVERIFY(QDir().mkpath(QDir(driveC).filePath(QStringLiteral("windows"))));
    qputenv("WINEPREFIX", prefix.path().toLocal8Bit());
    ScriptedPlatform platform;
    Tool tool;
    qunsetenv("WINEPREFIX");
    QVERIFY(tool.show());
    tool.open(platform, fiveIcons_);
    tool.window.mm8FindIconsClick();
    // The casts give the four kinds of control one type, which the list in the loop needs.
    // Failures then report the control's name.
    for (QWidget *shown :
         {static_cast<QWidget *>(control<platform::FolderTree>(tool.window, "dl8Folders")),
          static_cast<QWidget *>(control<platform::DriveBox>(tool.window, "dc8Drive")),
          static_cast<QWidget *>(control<QPushButton>(tool.window, "bu8Search")),
          static_cast<QWidget *>(control<QPushButton>(tool.window, "bu8Cancel"))})
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
    for (QWidget *hidden :
         {static_cast<QWidget *>(control<icons::IconGrid>(tool.window, "sg8Icons32")),
          static_cast<QWidget *>(control<QLineEdit>(tool.window, "ed8FileName")),
          static_cast<QWidget *>(control<QPushButton>(tool.window, "bu8SeeList")),
          static_cast<QWidget *>(control<QListWidget>(tool.window, "lb8Found"))})
        QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    // The folder tree and the drive box must agree on the starting folder, since either can be
    // used to choose where to search.
    QCOMPARE(control<platform::FolderTree>(tool.window, "dl8Folders")->folder(), driveC);
    QCOMPARE(control<platform::DriveBox>(tool.window, "dc8Drive")->placeFolder(), driveC);
    QCOMPARE(control<platform::FolderTree>(tool.window, "dl8Folders")->geometry(),
             QRect(5, 65, 202, 130));
    QVERIFY(!control<QAction>(tool.window, "mm8SaveIcon")->isEnabled());
    // Cancel leaves the nothing view.
    control<QPushButton>(tool.window, "bu8Cancel")->click();
    QVERIFY(!control<platform::FolderTree>(tool.window, "dl8Folders")->isVisible());
    QVERIFY(!control<QPushButton>(tool.window, "bu8Search")->isVisible());
}

void TestShowIcon::searchOfTextFilesFindsNothing()
{
    QTemporaryDir folder;
    // Three of the names have endings that programs and icons use, but plain text inside. The
    // search must go by what the files hold.
    for (const char *name : {"readme.txt", "notes.exe", "list.dll", "picture.ico"})
        QVERIFY(writeFile(QDir(folder.path()).filePath(QString::fromLatin1(name)),
                          "just a line of text\n"));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    QVERIFY(tool.searchToTheEnd());
    // The text stays in the message window after it is hidden, so it still shows that the search
    // had announced itself.
    QCOMPARE(tool.message.text(), QStringLiteral("Searching for files"));
    QVERIFY(!tool.message.isVisible());
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QCOMPARE(platform.dialogs.messages[0].text, QStringLiteral("No files found containing icons"));
    QVERIFY(!control<QListWidget>(tool.window, "lb8Found")->isVisible());
    // With nothing found there is no list to come back to, so none is marked, although the folder
    // searched is remembered.
    QVERIFY(!tool.window.foundListMarked());
    QCOMPARE(tool.window.searchFolder(), folder.path());
}

void TestShowIcon::foundEntryAndNewFile()
{
    QTemporaryDir folder;
    const QDir d(folder.path());
    // A 16-bit program this time, with three icons; it is the one file of the folder that may be
    // listed.
    QVERIFY(writeFile(d.filePath(QStringLiteral("MORICONS.DLL")), testing::neFile(groups(3))));
    QVERIFY(writeFile(d.filePath(QStringLiteral("readme.txt")), "text"));
    // Hidden files and subfolders are not searched.
    QVERIFY(writeFile(d.filePath(QStringLiteral(".hidden.exe")), testing::peFile(groups(2))));
    QVERIFY(d.mkdir(QStringLiteral("sub")));
    QVERIFY(writeFile(d.filePath(QStringLiteral("sub/inner.exe")), testing::peFile(groups(2))));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    // Chooses the folder through the drive box, where the other search tests use the tree. The
    // tree has to follow it, or the search would run elsewhere.
    control<platform::DriveBox>(tool.window, "dc8Drive")
        ->setPlaces({{QStringLiteral("test"), folder.path()}});
    control<platform::DriveBox>(tool.window, "dc8Drive")->openAt(folder.path());
    QVERIFY(tool.searchToTheEnd());
    QListWidget *found = control<QListWidget>(tool.window, "lb8Found");
    QVERIFY(found->isVisible());
    QVERIFY(control<QPushButton>(tool.window, "bu8Cancel")->isVisible());
    QVERIFY(!control<QPushButton>(tool.window, "bu8Search")->isVisible());
    QVERIFY(tool.window.foundListMarked());
    QCOMPARE(found->count(), 1);
    // An entry is the count padded to four places, two spaces and the name, so names begin at
    // position 6. The fixed-width font checked next keeps them in line.
    QCOMPARE(found->item(0)->text(), QStringLiteral("   3  MORICONS.DLL"));
    QCOMPARE(found->font().family(), QStringLiteral("Courier"));
    QVERIFY(platform.dialogs.messages.isEmpty());

    clickItem(found, 0);
    // Choosing an entry joins its name to the folder searched and opens that file without a
    // dialog.
    QCOMPARE(tool.window.currentFile(), d.filePath(QStringLiteral("MORICONS.DLL")));
    QCOMPARE(tool.window.iconCount(), 3);
    QVERIFY(control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
    QVERIFY(!found->isVisible());
    QVERIFY(control<QPushButton>(tool.window, "bu8SeeList")->isVisible());
    QVERIFY(platform.dialogs.opens.isEmpty());

    // "New file" goes back to the list, which kept its entries.
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    QVERIFY(control<QLabel>(tool.window, "pa8Button")->isVisible());
    // The button made above gives this step something to clear: going back to the list has to take
    // the button away as well as show the entries again.
    control<QPushButton>(tool.window, "bu8SeeList")->click();
    QVERIFY(!control<QLabel>(tool.window, "pa8Button")->isVisible());
    QVERIFY(!control<QPushButton>(tool.window, "bu8SeeList")->isVisible());
    QVERIFY(found->isVisible());
    QVERIFY(found->geometry().contains(
        control<icons::IconGrid>(tool.window, "sg8Icons32")->geometry()));
    QVERIFY(control<QPushButton>(tool.window, "bu8Cancel")->isVisible());
    QCOMPARE(found->count(), 1);
}

void TestShowIcon::closeForgetsTheFoundList()
{
    QTemporaryDir folder;
    QVERIFY(writeFile(QDir(folder.path()).filePath(QStringLiteral("a.exe")),
                      testing::peFile(groups(2))));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    QVERIFY(tool.searchToTheEnd());
    QCOMPARE(control<QListWidget>(tool.window, "lb8Found")->count(), 1);
    // Closing goes further than Cancel: Cancel keeps the entries found so far, while closing
    // empties the list and drops its mark.
    tool.window.close();
    QVERIFY(!tool.window.isVisible());
    QCOMPARE(control<QListWidget>(tool.window, "lb8Found")->count(), 0);
    QVERIFY(!tool.window.foundListMarked());
}

// A count of five digits pushes the name one place right in its entry; the
// file chosen is still the one listed.
void TestShowIcon::fiveDigitCountKeepsTheName()
{
    QTemporaryDir folder;
    // The smallest count with five digits. The entry reads 10000  many.dll with the name at
    // position 7, so cutting it at position 6 would give a name with a space in front and no such
    // file.
    QList<testing::IconGroup> many(10000, testing::IconGroup{{32, 1}});
    QVERIFY(
        writeFile(QDir(folder.path()).filePath(QStringLiteral("many.dll")), testing::peFile(many)));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    QVERIFY(tool.searchToTheEnd());
    QCOMPARE(control<QListWidget>(tool.window, "lb8Found")->item(0)->text(),
             QStringLiteral("10000  many.dll"));
    clickItem(control<QListWidget>(tool.window, "lb8Found"), 0);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(tool.window.currentFile(), QDir(folder.path()).filePath(QStringLiteral("many.dll")));
    QCOMPARE(tool.window.iconCount(), 10000);
    // The last cell is far from those in view, and its icon must be had on request without
    // scrolling there.
    QVERIFY(!tool.window.iconAt(9999).isNull());
}

// 65535 icon groups in a file of half a megabyte: the window shows the count
// at once and decodes the five icons it shows, then one more a step on.
void TestShowIcon::manyGroupsDecodeOnlyTheShownCells()
{
    const QString path = dir_.filePath(QStringLiteral("many.exe"));
    // The groups share one image, which keeps the file small while the count goes up to 65535.
    QVERIFY(writeFile(path, testing::peFileRepeatingOneGroup({{32, 24, 0xFF00FF00}}, 65535)));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    icons::IconGrid *grid = control<icons::IconGrid>(tool.window, "sg8Icons32");
    QVERIFY(grid->isVisible());
    QCOMPARE(tool.window.iconCount(), 65535);
    QCOMPARE(grid->columnCount(), 65535);
    QCOMPARE(grid->size(), QSize(164, 52));
    QVERIFY(grid->hasScrollBar());
    // The cost of opening depends on the cells in view and not on the count. With no icon failing,
    // five cells need five icons, and nothing is left to settle.
    QCOMPARE(tool.window.iconsDecoded(), 5);
    QVERIFY(!tool.window.settlingIcons());
    const QImage shown = grid->grab().toImage();
    for (int place = 0; place < 5; ++place)
        QCOMPARE(shownColour(shown, place), QRgb(0x00FF00));
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(grid, Qt::Key_Right);
    // Five steps from cell 0 lead to cell 5, one past the last in view. The grid moves on by one,
    // shows cells 1 to 5 and needs a single new icon, which makes six.
    QCOMPARE(grid->col(), 5);
    QCOMPARE(grid->leftCol(), 1);
    QCOMPARE(tool.window.iconsDecoded(), 6);
    QCOMPARE(shownColour(grid->grab().toImage(), 4), QRgb(0x00FF00));
    QVERIFY(platform.dialogs.messages.isEmpty());
}

// End goes to the last of 3000 icons: every icon before it is decoded to
// know which one each cell shows, a slice at a time under the busy cursor.
void TestShowIcon::scrollingFarSettlesUnderTheBusyCursor()
{
    const QString path = dir_.filePath(QStringLiteral("far.exe"));
    QVERIFY(writeFile(path, testing::peFileRepeatingOneGroup({{32, 24, 0xFFFF00FF}}, 3000)));
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    icons::IconGrid *grid = control<icons::IconGrid>(tool.window, "sg8Icons32");
    // The ordinary cursor is checked first, so that the busy one further down is known to come
    // from the jump.
    QCOMPARE(tool.window.cursor().shape(), Qt::ArrowCursor);
    QTest::keyClick(grid, Qt::Key_End);
    QCOMPARE(grid->col(), 2999);
    // The last five cells are in view: 2999 - 4 = 2995.
    QCOMPARE(grid->leftCol(), 2995);
    QVERIFY(tool.window.settlingIcons());
    QCOMPARE(tool.window.cursor().shape(), Qt::BusyCursor);
    // Gets a minute instead of the usual five seconds, as nearly 3000 icons are decoded between
    // events.
    QTRY_VERIFY_WITH_TIMEOUT(!tool.window.settlingIcons(), 60000);
    QCOMPARE(tool.window.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(tool.window.iconsDecoded(), 3000);
    const QImage shown = grid->grab().toImage();
    for (int place = 0; place < 5; ++place)
        QCOMPARE(shownColour(shown, place), QRgb(0xFF00FF));
    // With no icon lost, cell and file index agree to the very end.
    QCOMPARE(tool.window.fileIndexAt(2999), 2999);
}

// Groups 1, 2 and 6 of nine cannot be had: the others move up in order and
// the last three cells stay blank, as in the table below. The cells shown at
// first need more icons than they show, so they settle a slice at a time.
void TestShowIcon::unreadableIconsInTheMiddleAreSkipped()
{
    testing::PeLayout layout;
    QByteArray bytes = testing::peFile(colouredGroups(9), {}, &layout);
    // The groups' data entries follow one another, 16 bytes each.
    for (const int damaged : {1, 2, 6})
        testing::put32(bytes, layout.firstGroupDataEntry + 16 * qsizetype(damaged), 0x7FFFFF00u);
    const QString path = dir_.filePath(QStringLiteral("holes.dll"));
    QVERIFY(writeFile(path, bytes));
    // File index by cell, with -1 for blank. Cell 1 passes over the lost icons 1 and 2 and takes
    // 3, cell 4 passes over 6 and takes 7, and the three losses leave three blank cells at the
    // end.
    const QList<int> fileIndexOfCell = {0, 3, 4, 5, 7, 8, -1, -1, -1};

    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    QVERIFY(platform.dialogs.messages.isEmpty());
    QCOMPARE(tool.window.iconCount(), 9);
    QTRY_VERIFY(!tool.window.settlingIcons());
    icons::IconGrid *grid = control<icons::IconGrid>(tool.window, "sg8Icons32");
    const QImage first = grid->grab().toImage();
    for (int cell = 0; cell < 5; ++cell)
        QCOMPARE(shownColour(first, cell), CellColours[fileIndexOfCell[cell]] & 0xFFFFFF);

    grid->setCol(8);
    // Cells 4 to 8 are in view now, so place 0 of the picture is cell 4 with icon 7, place 1 is
    // cell 5 with icon 8, and the places after them are blank.
    QCOMPARE(grid->leftCol(), 4);
    QTRY_VERIFY(!tool.window.settlingIcons());
    const QImage last = grid->grab().toImage();
    // A blank cell is plain background, so the colour is taken from the grid's palette and not
    // assumed to be white.
    const QRgb blank = grid->palette().color(QPalette::Base).rgb() & 0xFFFFFF;
    QCOMPARE(shownColour(last, 0), CellColours[7] & 0xFFFFFF);
    QCOMPARE(shownColour(last, 1), CellColours[8] & 0xFFFFFF);
    QCOMPARE(shownColour(last, 2), blank);
    QCOMPARE(shownColour(last, 3), blank);
    for (int cell = 0; cell < 9; ++cell)
        QCOMPARE(tool.window.fileIndexAt(cell), fileIndexOfCell[cell]);

    // The icon saved from a cell is its icon read from the file alone.
    grid->setCol(1);
    const QString target = dir_.filePath(QStringLiteral("cell1.ico"));
    platform.dialogs.saveAnswers.push_back(target);
    tool.window.mm8SaveIconClick();
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Cell 1 shows the file's icon 3, as the table says. It is read here directly from the file,
    // without the window, to compare with what was saved.
    const formats::ImageResult alone = formats::iconOfFile(path, 3);
    QVERIFY(alone);
    QCOMPARE(saved.readAll(), formats::encodeIco16(alone.image));
    // A blank cell has nothing to copy, and says so.
    grid->setCol(7);
    tool.window.mm8CopyIconClick();
    QCOMPARE(platform.clipboard.imageCopies, 0);
    QCOMPARE(platform.dialogs.messages.size(), 1);
    QVERIFY(platform.dialogs.messages[0].text.contains(QStringLiteral("could not be read")));
}

// 20000 groups name one image that cannot be decoded: opening returns with
// the count and the grid after trying as many icons as it shows, and the
// rest is tried after it, while the window is open, leaving every cell
// blank.
void TestShowIcon::openingIsNotHeldUpByIconsThatFail()
{
    QByteArray bytes = testing::peFileRepeatingOneGroup({{32, 24, 0xFF00FF00}}, 20000);
    // The one image's bitmap header: 40 bytes, 32 wide, 64 high (with its mask).
    const QByteArray header("\x28\0\0\0\x20\0\0\0\x40\0\0\0", 12);
    // The length of 12 given above is needed because the bytes contain zeros, which would
    // otherwise end the string after the first one.
    const qsizetype image = bytes.indexOf(header);
    QVERIFY(image > 0);
    // There must be a single match, so that one change spoils the image for all 20000 groups.
    QCOMPARE(bytes.indexOf(header, image + 1), -1);
    // The bits per pixel stand 14 bytes into a bitmap header. Three is not a depth such a bitmap
    // can have, so decoding fails while the data itself is all there.
    testing::put16(bytes, image + 14, 3); // three bits a pixel
    const QString path = dir_.filePath(QStringLiteral("failing.exe"));
    QVERIFY(writeFile(path, bytes));

    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, path);
    QCOMPARE(tool.window.iconCount(), 20000);
    QVERIFY(control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
    // Counts the icons tried, whether or not they could be read. Opening stops after five tries
    // even though no cell has been filled, and leaves the rest to the event loop.
    QCOMPARE(tool.window.iconsDecoded(), 5);
    QVERIFY(tool.window.settlingIcons());
    QCOMPARE(tool.window.cursor().shape(), Qt::BusyCursor);
    // Closed, the window stops; active again, it goes on.
    tool.window.close();
    // A closed window must not go on working unseen, so settling ends and the cursor is put back.
    QVERIFY(!tool.window.settlingIcons());
    QCOMPARE(tool.window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(tool.show());
    // Activation is what sets the work going again. It is sent by hand so that the test does not
    // depend on the window system for it.
    testing::sendActivation(tool.window);
    QVERIFY(tool.window.settlingIcons());
    QTRY_VERIFY_WITH_TIMEOUT(!tool.window.settlingIcons(), 60000);
    QCOMPARE(tool.window.iconsDecoded(), 20000);
    // The window now knows that cell 0 has no icon, having tried every icon of the file for it.
    QCOMPARE(tool.window.fileIndexAt(0), -1);
    QVERIFY(tool.window.iconAt(0).isNull());
    QVERIFY(platform.dialogs.messages.isEmpty());
}

// The search counts on its worker while the window paints; the list fills
// in the order the files are listed, and Cancel stops it with the files
// found so far listed and no worker left.
void TestShowIcon::searchFillsTheListOffThePaintingThread()
{
    QTemporaryDir folder;
    writeProgramFolder(folder, {"a.exe", "b.dll", "c.exe", "d.cpl", "e.exe"});
    // The order comes from the plain search function and not from the names as written, since
    // files need not be listed alphabetically.
    const QStringList expected =
        entriesOf(icons::findIconFiles(folder.path(), formats::iconCountOfRegularFile));
    QCOMPARE(expected.size(), 5);
    ScriptedPlatform platform;
    Tool tool;
    // The worker will count two files and stop at the third, so the search is certain to be
    // running during the checks that follow.
    CounterGate gate(3);
    // The counter has to be in place before Search is clicked, as the worker is started with it.
    tool.window.setIconCounter(gate.counter());
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    tool.window.bu8SearchClick();
    QVERIFY(tool.window.searching());
    QCOMPARE(tool.window.cursor().shape(), Qt::BusyCursor);
    QVERIFY(tool.message.isVisible());
    QCOMPARE(tool.message.text(), QStringLiteral("Searching for files"));
    QVERIFY(control<QListWidget>(tool.window, "lb8Found")->isVisible());
    QVERIFY(control<QPushButton>(tool.window, "bu8Cancel")->isVisible());
    QTRY_VERIFY(gate.reached());
    // Reaching the gate happens on the worker, while the entries get into the list through the
    // event loop. They are two separate waits for that reason.
    QTRY_COMPARE(control<QListWidget>(tool.window, "lb8Found")->count(), 2);
    QCOMPARE(entriesOf(control<QListWidget>(tool.window, "lb8Found")), expected.mid(0, 2));
    QVERIFY(tool.window.foundListMarked());

    const int painted = tool.window.formPaintCount();
    // The worker is held at this point, so a repaint shows that the window does not wait for it.
    tool.window.Invalidate();
    QTRY_VERIFY(tool.window.formPaintCount() > painted);

    control<QPushButton>(tool.window, "bu8Cancel")->click();
    // Checked while the gate is still shut: Cancel ends the search for the window at once and does
    // not wait for the worker to finish its file.
    QVERIFY(!tool.window.searching());
    QVERIFY(!control<QListWidget>(tool.window, "lb8Found")->isVisible());
    QVERIFY(!control<QPushButton>(tool.window, "bu8Cancel")->isVisible());
    QVERIFY(!tool.message.isVisible());
    QCOMPARE(tool.window.cursor().shape(), Qt::ArrowCursor);
    gate.open();
    // With the gate open the worker finishes the third file, sees that it is no longer wanted and
    // ends. The events processed next would bring in a late entry, and the list must still hold
    // two.
    QTRY_COMPARE(icons::IconFileSearch::workersAlive(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(entriesOf(control<QListWidget>(tool.window, "lb8Found")), expected.mid(0, 2));
    // A cancelled search leaves its partial list to come back to, so the mark stays.
    QVERIFY(tool.window.foundListMarked());
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestShowIcon::searchFindsWhatTheSynchronousSearchFinds()
{
    QTemporaryDir folder;
    const QDir d(folder.path());
    QStringList withIcons;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("prog%1.%2").arg(i).arg(i % 2 ? "exe" : "DLL");
        // File i holds i % 4 icons, so ten of the forty have none and must be missing from the
        // list. File 5 is expected as 1 padded to four places, two spaces and prog5.exe. The
        // endings alternate between lower and upper case.
        QVERIFY(writeFile(d.filePath(name), testing::peFile(groups(i % 4))));
        if (i % 4 != 0)
            withIcons.append(QStringLiteral("%1  %2").arg(i % 4, 4).arg(name));
    }
    QVERIFY(writeFile(d.filePath(QStringLiteral("lib.icl")), testing::neFile(groups(7))));
    QVERIFY(writeFile(d.filePath(QStringLiteral("one.ico")), testing::icoFile({{32, 4}})));
    QVERIFY(writeFile(d.filePath(QStringLiteral("notes.txt")), "text"));
    QVERIFY(writeFile(d.filePath(QStringLiteral("text.exe")), "MZ text"));
    withIcons << QStringLiteral("   7  lib.icl") << QStringLiteral("   1  one.ico");

    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    QVERIFY(tool.searchToTheEnd());
    const QStringList found = entriesOf(control<QListWidget>(tool.window, "lb8Found"));
    // Checks the order too, against the same search run in one go without the window.
    QCOMPARE(found,
             entriesOf(icons::findIconFiles(folder.path(), formats::iconCountOfRegularFile)));
    // The entries put together by hand are in the order of writing, so both lists are sorted
    // first. This second check does not lean on the search function at all.
    QStringList sorted = found;
    sorted.sort();
    withIcons.sort();
    QCOMPARE(sorted, withIcons);
    QVERIFY(!tool.message.isVisible());
    QCOMPARE(tool.window.cursor().shape(), Qt::ArrowCursor);
    QVERIFY(control<QListWidget>(tool.window, "lb8Found")->isVisible());
    QTRY_COMPARE(icons::IconFileSearch::workersAlive(), 0);
}

// Choosing a found file while the search runs ends it with the list as far
// as it got; a new search while one runs ends the old one, whose files never
// reach the new list.
void TestShowIcon::newSearchOrOpeningCancelsTheOld()
{
    QTemporaryDir first, second;
    writeProgramFolder(first, {"a.exe", "b.exe", "c.exe"});
    writeProgramFolder(second, {"x.dll", "y.dll"});
    ScriptedPlatform platform;
    Tool tool;
    // The first gate lets one file through, which gives an entry to click while the search runs.
    // The second stops at the very first file, so that search has nothing to show when it is
    // replaced.
    CounterGate opening(2), searching(1);
    QVERIFY(tool.show());

    tool.window.setIconCounter(opening.counter());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(first.path());
    tool.window.bu8SearchClick();
    QTRY_VERIFY(opening.reached());
    QTRY_COMPARE(control<QListWidget>(tool.window, "lb8Found")->count(), 1);
    // The entry is read from the list because it is not fixed which of the three files comes
    // first.
    const QString listed = control<QListWidget>(tool.window, "lb8Found")->item(0)->text();
    clickItem(control<QListWidget>(tool.window, "lb8Found"), 0);
    QVERIFY(!tool.window.searching());
    QVERIFY(control<icons::IconGrid>(tool.window, "sg8Icons32")->isVisible());
    QVERIFY(control<QPushButton>(tool.window, "bu8SeeList")->isVisible());
    // Positions 0 to 3 hold the count and 4 and 5 the spaces, so the name starts at 6. That holds
    // for counts of up to four digits.
    QCOMPARE(tool.window.currentFile(), QDir(first.path()).filePath(listed.mid(6)));
    opening.open();
    QTRY_COMPARE(icons::IconFileSearch::workersAlive(), 0);
    QCoreApplication::processEvents();
    // The held file is finished after the choice was made, and it may not join the list that the
    // window has kept.
    QCOMPARE(entriesOf(control<QListWidget>(tool.window, "lb8Found")), QStringList{listed});

    tool.window.setIconCounter(searching.counter());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(first.path());
    tool.window.bu8SearchClick();
    QTRY_VERIFY(searching.reached());
    // The running search keeps the gated counter it was started with. The new one is for the next
    // search, which would otherwise be held up as well.
    tool.window.setIconCounter(formats::iconCountOfRegularFile);
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(second.path());
    QVERIFY(tool.searchToTheEnd());
    const QStringList expected =
        entriesOf(icons::findIconFiles(second.path(), formats::iconCountOfRegularFile));
    QCOMPARE(entriesOf(control<QListWidget>(tool.window, "lb8Found")), expected);
    // The old worker is let go last, when the new list is complete, so that an entry of its own
    // would show up as an extra one.
    searching.open();
    QTRY_COMPARE(icons::IconFileSearch::workersAlive(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(entriesOf(control<QListWidget>(tool.window, "lb8Found")), expected);
}

void TestShowIcon::closingCancelsTheSearch()
{
    QTemporaryDir folder;
    writeProgramFolder(folder, {"a.exe", "b.exe"});
    ScriptedPlatform platform;
    Tool tool;
    // Stops at the first file, so the window is closed with the search under way and nothing
    // listed yet.
    CounterGate gate(1);
    tool.window.setIconCounter(gate.counter());
    QVERIFY(tool.show());
    tool.window.mm8FindIconsClick();
    control<platform::FolderTree>(tool.window, "dl8Folders")->setRoot(folder.path());
    tool.window.bu8SearchClick();
    QTRY_VERIFY(gate.reached());
    tool.window.close();
    QVERIFY(!tool.window.isVisible());
    QVERIFY(!tool.window.searching());
    QVERIFY(!tool.message.isVisible());
    gate.open();
    QTRY_COMPARE(icons::IconFileSearch::workersAlive(), 0);
    QCoreApplication::processEvents();
    // The first file holds an icon and would have been listed. Its result comes after closing and
    // has to be dropped.
    QCOMPARE(control<QListWidget>(tool.window, "lb8Found")->count(), 0);
    QVERIFY(!tool.window.foundListMarked());
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestShowIcon::buttonAtLoadSettings()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    QVERIFY(control<QLabel>(tool.window, "pa8Button")->isVisible());
    QVERIFY(control<QAction>(tool.window, "mm8SaveButton")->isEnabled());
    QVERIFY(control<QAction>(tool.window, "mm8CopyButton")->isEnabled());
    QVERIFY(control<QPushButton>(tool.window, "bb8Border")->isEnabled());
    QVERIFY(control<QLineEdit>(tool.window, "ed8HexColour")->isEnabled());
    const QImage button = tool.window.shownButton();
    // A newly made button has bevels one pixel wide, both raised, and no border: 32 + 4 * 1 = 36.
    QCOMPARE(button.size(), QSize(36, 36));
    QCOMPARE(control<QLabel>(tool.window, "im8Icon")->geometry(), QRect(2, 2, 32, 32));
    constexpr QRgb Face = 0xEE88EE;
    // The outermost ring. The light sides stop at 34 and the grey ones run to 35, so the two mixed
    // corners are grey.
    for (int i = 0; i <= 34; ++i) {
        QCOMPARE(at(button, i, 0), White);
        QCOMPARE(at(button, 0, i), White);
    }
    for (int i = 0; i <= 35; ++i) {
        QCOMPARE(at(button, 35, i), Grey);
        QCOMPARE(at(button, i, 35), Grey);
    }
    // The second ring, one pixel further in, belongs to the inner bevel. With no border it follows
    // the outer one directly and ends at 34.
    for (int i = 1; i <= 33; ++i) {
        QCOMPARE(at(button, i, 1), White);
        QCOMPARE(at(button, 1, i), White);
    }
    for (int i = 1; i <= 34; ++i) {
        QCOMPARE(at(button, 34, i), Grey);
        QCOMPARE(at(button, i, 34), Grey);
    }
    // The icon's transparent quarter shows the face; the rest is the icon.
    QCOMPARE(at(button, 2, 2), Face);
    // The icon starts at 2 and is 32 wide, so (33, 33) is its last pixel.
    QCOMPARE(at(button, 33, 33), QRgb(0x00FF00));
    // Every pixel, shown, on the screen and as saved or copied.
    const QImage expected = expectedButton(1, 0, Bevel::Raised, Bevel::Raised, Face);
    QCOMPARE(button, expected);
    QCOMPARE(control<QLabel>(tool.window, "pa8Button")
                 ->grab()
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             expected);
    // The picture for saving and copying is asked for separately from the one on screen, and the
    // two must not differ.
    QCOMPARE(tool.window.MakeBitmapImage(), expected);
}

void TestShowIcon::widestBevelAndBorder()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    control<QPushButton>(tool.window, "bb8BevelWidth")->click();
    // Row 3 means a bevel of 4, because the widths begin at 1. In the border list further down row
    // 3 means 3, because that one begins at 0.
    clickItem(control<QListWidget>(tool.window, "lb8Size"), 3);
    control<QPushButton>(tool.window, "bb8Border")->click();
    clickItem(control<QListWidget>(tool.window, "lb8Border"), 3);
    QCOMPARE(tool.window.buttonSettings().bevelWidth, 4);
    QCOMPARE(tool.window.buttonSettings().borderWidth, 3);
    const QImage button = tool.window.shownButton();
    QCOMPARE(button.size(), QSize(54, 54));
    // The icon sits inside 4 + 3 + 4 = 11 rings.
    QCOMPARE(control<QLabel>(tool.window, "im8Icon")->pos(), QPoint(11, 11));
    // Four raised rings, three in the face colour, four raised rings.
    constexpr QRgb Face = 0xEE88EE;
    QCOMPARE(at(button, 3, 20), White);
    QCOMPARE(at(button, 4, 20), Face);
    QCOMPARE(at(button, 6, 20), Face);
    QCOMPARE(at(button, 7, 20), White);
    QCOMPARE(at(button, 10, 20), White);
    // The icon covers 11 to 42, so 43 is the first ring to its right and belongs to the inner
    // bevel.
    QCOMPARE(at(button, 43, 20), Grey);
    QCOMPARE(at(button, 11, 11), Face);
    QCOMPARE(at(button, 42, 42), QRgb(0x00FF00));
    QCOMPARE(button, expectedButton(4, 3, Bevel::Raised, Bevel::Raised, Face));
}

void TestShowIcon::outerNoneInnerLowered()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    control<QPushButton>(tool.window, "bb8BevelWidth")->click();
    clickItem(control<QListWidget>(tool.window, "lb8Size"), 1);
    control<QPushButton>(tool.window, "bb8OuterBevel")->click();
    // One list serves both bevels, and the button clicked before decides which of them a choice
    // applies to. Its rows are none, raised and lowered.
    clickItem(control<QListWidget>(tool.window, "lb8Bevels"), 0);
    control<QPushButton>(tool.window, "bb8InnerBevel")->click();
    // The list now stands on the inner bevel's own setting, still raised, and not on the None just
    // chosen for the outer one.
    QCOMPARE(control<QListWidget>(tool.window, "lb8Bevels")->currentRow(), 1);
    clickItem(control<QListWidget>(tool.window, "lb8Bevels"), 2);
    const QImage button = tool.window.shownButton();
    // Space is kept for both bevels even though the outer one is None: 32 + 4 * 2 = 40.
    QCOMPARE(button.size(), QSize(40, 40));
    constexpr QRgb Face = 0xEE88EE;
    // The two outermost rings are the inner bevel, lowered.
    QCOMPARE(at(button, 0, 10), Grey);
    QCOMPARE(at(button, 10, 1), Grey);
    QCOMPARE(at(button, 39, 10), White);
    QCOMPARE(at(button, 10, 38), White);
    // Rings 2 and 3 are where the inner bevel would have been with an outer one in place. They
    // show the face, and the icon still begins at 4.
    QCOMPARE(at(button, 2, 10), Face);
    QCOMPARE(at(button, 3, 10), Face);
    QCOMPARE(control<QLabel>(tool.window, "im8Icon")->pos(), QPoint(4, 4));
    QCOMPARE(button, expectedButton(2, 0, Bevel::None, Bevel::Lowered, Face));
}

void TestShowIcon::smallListsStayOrClose()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    control<QPushButton>(tool.window, "bb8Border")->click();
    QVERIFY(control<QListWidget>(tool.window, "lb8Border")->isVisible());
    QCOMPARE(control<QListWidget>(tool.window, "lb8Border")->currentRow(), 0);
    // The border list stays open after a choice, whereas the bevel list further down closes.
    clickItem(control<QListWidget>(tool.window, "lb8Border"), 2);
    QVERIFY(control<QListWidget>(tool.window, "lb8Border")->isVisible()); // stays open
    // Two border rings on each side add 4 to the 36 of a new button.
    QCOMPARE(tool.window.shownButton().size(), QSize(40, 40));
    // Another list button hides the first list.
    control<QPushButton>(tool.window, "bb8InnerBevel")->click();
    QVERIFY(!control<QListWidget>(tool.window, "lb8Border")->isVisible());
    QVERIFY(control<QListWidget>(tool.window, "lb8Bevels")->isVisible());
    clickItem(control<QListWidget>(tool.window, "lb8Bevels"), 0);
    QVERIFY(!control<QListWidget>(tool.window, "lb8Bevels")->isVisible()); // closes
    QCOMPARE(tool.window.buttonSettings().innerBevel, icons::BevelStyle::None);
    // A click on the window's surface hides the lists.
    control<QPushButton>(tool.window, "bb8BevelWidth")->click();
    QVERIFY(control<QListWidget>(tool.window, "lb8Size")->isVisible());
    // The point has to be bare surface: a control lying there would take the click itself.
    QTest::mouseClick(tool.window.client(), Qt::LeftButton, {}, QPoint(150, 230));
    QVERIFY(!control<QListWidget>(tool.window, "lb8Size")->isVisible());
}

void TestShowIcon::colourFromTheNamesTool()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    // A border of two rings, so the new colour has a border to show in.
    control<QPushButton>(tool.window, "bb8Border")->click();
    clickItem(control<QListWidget>(tool.window, "lb8Border"), 2);
    QCOMPARE(tool.window.buttonSettings().borderWidth, 2);
    tool.window.bb8GetColourClick();
    // The picker writes the side that is not locked. The button colour is the fore colour, so the
    // back one has to be locked before a picker opens.
    QVERIFY(tool.context.colours.BackLocked);
    QVERIFY(!tool.context.colours.ForeLocked);
    QVERIFY(control<QMenu>(tool.window, "pm8Options")->isVisible());
    QCOMPARE(control<QMenu>(tool.window, "pm8Options")->pos(),
             tool.window.frameGeometry().topLeft() + QPoint(30, 75));
    // Triggering an action from code does not close its menu, so the menu is put away first.
    control<QMenu>(tool.window, "pm8Options")->hide();
    control<QAction>(tool.window, "pm8HTML")->trigger();
    QVERIFY(tool.names.isVisible());
    QVERIFY(tool.window.isVisible());
    // The count is taken before the choice is made, and the wait below is for it to rise. A number
    // read afterwards could already include the repaint.
    const int painted = tool.window.formPaintCount();
    tool.names.chooseAndClose(QStringLiteral("4682B4"));
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    QCOMPARE(control<QLineEdit>(tool.window, "ed8HexColour")->text(), QStringLiteral("4682B4"));
    const QImage button = tool.window.shownButton();
    // The icon's transparent quarter shows the face; the rest is the icon.
    QCOMPARE(at(button, 4, 20), QRgb(0x4682B4));
    QCOMPARE(at(button, 20, 20), QRgb(0x00FF00));
    QCOMPARE(at(button, 0, 0), White);
    // The border's two rings, just inside the outer bevel, and the face.
    for (int i = 1; i <= 38; ++i) {
        // The button is 40 wide, so ring 1 runs from 1 to 38. It has one colour on its four sides,
        // unlike a bevel ring.
        QCOMPARE(at(button, i, 1), QRgb(0x4682B4));
        QCOMPARE(at(button, 1, i), QRgb(0x4682B4));
        QCOMPARE(at(button, 38, i), QRgb(0x4682B4));
        QCOMPARE(at(button, i, 38), QRgb(0x4682B4));
    }
    // Columns 2 and 37 are the second border ring.
    QCOMPARE(at(button, 2, 20), QRgb(0x4682B4));
    QCOMPARE(at(button, 37, 20), QRgb(0x4682B4));
    const QImage expected = expectedButton(1, 2, Bevel::Raised, Bevel::Raised, 0x4682B4);
    QCOMPARE(button, expected);
    QCOMPARE(tool.window.MakeBitmapImage(), expected);
}

void TestShowIcon::pickCancelledKeepsTheColour()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    // Notes the starting colour, so that the same value at the end means kept and not merely equal
    // by chance.
    QTRY_COMPARE(at(tool.window.shownButton(), 4, 20), QRgb(0xEE88EE));
    tool.window.bb8GetColourClick();
    control<QMenu>(tool.window, "pm8Options")->hide();
    control<QAction>(tool.window, "pm8HTML")->trigger();
    QVERIFY(tool.names.isVisible());
    const int painted = tool.window.formPaintCount();
    tool.names.chooseAndClose(QStringLiteral("4682B4"), false);
    QTRY_VERIFY(tool.window.formPaintCount() > painted);
    QCOMPARE(control<QLineEdit>(tool.window, "ed8HexColour")->text(), QStringLiteral("EE88EE"));
    QCOMPARE(at(tool.window.shownButton(), 4, 20), QRgb(0xEE88EE));
}

void TestShowIcon::quickColourCancelledKeepsTheColour()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    platform.dialogs.colourAnswers.push_back({0x0000FF, true}); // pure red
    tool.window.pm8QuickClick();
    // The dialog must open on the colour in use. EE88EE reads the same with red and blue
    // exchanged; the answer 0x0000FF does not, and it becomes FF0000 in the window's text.
    QCOMPARE(platform.dialogs.colourInitials, QList<platform::ColourValue>{0xEE88EE});
    QTRY_COMPARE(control<QLineEdit>(tool.window, "ed8HexColour")->text(), QStringLiteral("FF0000"));
    QCOMPARE(at(tool.window.shownButton(), 4, 20), QRgb(0xFF0000));
    // Cancel: the dialog still holds its first colour.
    platform.dialogs.colourAnswers.push_back({0x0000FF, false});
    tool.window.pm8QuickClick();
    // The colours are asked directly here, as a refused answer gives no change on screen to wait
    // for.
    QCOMPARE(tool.context.colours.ForeColourHex(), QStringLiteral("FF0000"));
    QCOMPARE(tool.context.colours.Fore().red, 255);
}

void TestShowIcon::screenPickReturnsToTheIconWindow()
{
    ScriptedPlatform platform;
    Tool tool;
    // The main window has to be on screen, or its being hidden for the pick could not be seen.
    tool.main.show();
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    tool.window.bb8GetColourClick();
    control<QMenu>(tool.window, "pm8Options")->hide();
    control<QAction>(tool.window, "Pickfromscreen1")->trigger();
    // The request records who asked, which is how the chosen colour finds its way back to this
    // window.
    QCOMPARE(tool.context.requests.screenPickCaller(), shell::Caller::Icons);
    QVERIFY(!tool.window.isVisible());
    QVERIFY(!tool.main.isVisible());
    QVERIFY(tool.picker.isVisible());
    // Closing the picker must bring back both windows, and the new colour reaches the button after
    // that.
    tool.picker.chooseAndClose(QStringLiteral("123456"));
    QVERIFY(tool.main.isVisible());
    QVERIFY(tool.window.isVisible());
    QTRY_COMPARE(control<QLineEdit>(tool.window, "ed8HexColour")->text(), QStringLiteral("123456"));
    QCOMPARE(at(tool.window.shownButton(), 4, 20), QRgb(0x123456));
    QCOMPARE(tool.window.shownButton(),
             expectedButton(1, 0, Bevel::Raised, Bevel::Raised, 0x123456));
}

void TestShowIcon::saveButtonPaths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    // The name rule is the one for icons, one dot in the last part of the path, and here too dots
    // in the folder are let through.
    QTest::newRow("buttons folder") << "buttons/icon.bmp" << true;
    QTest::newRow("dot in the folder") << "my.buttons/icon.bmp" << true;
    QTest::newRow("hidden folder") << ".local/icon.bmp" << true;
    QTest::newRow("two dots in the name") << "buttons/my.icon.bmp" << false;
}

void TestShowIcon::saveButtonPaths()
{
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    // Makes the folder named before the first slash, so that a file missing later is due to the
    // name.
    QVERIFY(QDir(dir_.path()).mkpath(name.section(u'/', 0, 0)));
    const QString path = dir_.filePath(name);
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    // No answer is queued, so the dialog is cancelled. It still counts as asked, which is why the
    // real save below is saves[1].
    tool.window.mm8SaveButtonClick(); // cancelled
    QVERIFY(!QFile::exists(path));
    platform.dialogs.saveAnswers.push_back(path);
    tool.window.mm8SaveButtonClick();
    QCOMPARE(platform.dialogs.saves.size(), 2);
    QCOMPARE(platform.dialogs.saves[1].filter, QStringLiteral("Bitmap image (*.bmp)|*.bmp"));
    QCOMPARE(QFile::exists(path), accepted);
    if (accepted) {
        QVERIFY(platform.dialogs.messages.isEmpty());
        QImage saved(path);
        // Two images are equal only if their pixel formats agree as well, and a loaded bitmap may
        // come in another one.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 expectedButton(1, 0, Bevel::Raised, Bevel::Raised, 0xEE88EE));
    } else {
        QCOMPARE(platform.dialogs.messages.size(), 1);
        QCOMPARE(platform.dialogs.messages[0].caption, QStringLiteral("Invalid file extension"));
        QCOMPARE(platform.dialogs.messages[0].text, path);
    }
}

void TestShowIcon::copyButton()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, sixIcons_);
    // The grid must have the keyboard first, as the step below depends on its losing it.
    control<icons::IconGrid>(tool.window, "sg8Icons32")->setFocus();
    control<icons::IconGrid>(tool.window, "sg8Icons32")->setCol(4);
    // Leaving the grid takes its column for the button.
    control<QPushButton>(tool.window, "bb8MakeButton")->setFocus(Qt::TabFocusReason);
    QCOMPARE(tool.window.buttonIconIndex(), 4);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    tool.window.mm8CopyButtonClick();
    QCOMPARE(platform.clipboard.imageCopies, 1);
    QCOMPARE(platform.clipboard.copiedImage, tool.window.shownButton());
    // The button has two rings before the icon, so its pixel (20, 20) is the icon's (18, 18), in
    // the opaque part.
    QCOMPARE(at(platform.clipboard.copiedImage, 20, 20),
             tool.window.iconAt(4).pixel(18, 18) & 0xFFFFFF);
    // The frames and the face from the rules, the fifth icon's opaque part.
    QCOMPARE(platform.clipboard.copiedImage.convertToFormat(QImage::Format_RGB32),
             expectedButton(1, 0, Bevel::Raised, Bevel::Raised, 0xEE88EE, tool.window.iconAt(4)));
}

void TestShowIcon::loadingResetsTheButton()
{
    ScriptedPlatform platform;
    Tool tool;
    QVERIFY(tool.show());
    tool.open(platform, icoFile_);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    // Border, colour request and button are all changed from their starting state first, so that
    // each reset below has something to undo.
    control<QPushButton>(tool.window, "bb8Border")->click();
    clickItem(control<QListWidget>(tool.window, "lb8Border"), 3);
    tool.window.bb8GetColourClick();
    control<QMenu>(tool.window, "pm8Options")->hide();
    control<QAction>(tool.window, "pm8HTML")->trigger();
    // The colour tool is still open here, so the request is waiting. Loading a file must drop it,
    // or a colour picked for the old button would land on the new one.
    QVERIFY(tool.window.colourRequested());
    tool.open(platform, fiveIcons_);
    QVERIFY(!control<QLabel>(tool.window, "pa8Button")->isVisible());
    QVERIFY(!tool.window.colourRequested());
    QVERIFY(!control<QPushButton>(tool.window, "bb8Border")->isEnabled());
    QVERIFY(!control<QAction>(tool.window, "mm8SaveButton")->isEnabled());
    QCOMPARE(tool.window.buttonSettings().borderWidth, 0);
    QCOMPARE(tool.window.buttonIconIndex(), 0);
    control<QPushButton>(tool.window, "bb8MakeButton")->click();
    // Back to 36. Had the border of 3 been kept, the button would measure 42.
    QCOMPARE(tool.window.shownButton().size(), QSize(36, 36));
}

// Sets up the application with widgets, as the tests need, and runs the class. The moc file is
// included after it because the class with Q_OBJECT is declared in this source and not in a
// header.
QTEST_MAIN(TestShowIcon)
#include "tst_showicon.moc"
