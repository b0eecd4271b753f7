/*
 * Drives the thumbnail window as a user would, through its menu actions, mouse clicks and keys,
 * and checks the grid, the three text panels, the messages and the clipboard afterwards. Pictures
 * are written to a temporary folder, their paths are prepared as the answer of the next open
 * dialog, and the open action is triggered. Thumbnails are made in the background, so a test that
 * wants the finished grid first waits until makingThumbnails() turns false. The answer has to be
 * in place before the action is triggered.
 */
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "imagetools/Thumbnails.h"
#include "support/controls.h"
#include "support/scripted.h"
#include "support/windowtesting.h"

#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using imagetools::TfoJThumbnails;
using testing::control;

namespace {

constexpr QRgb Teal = 0xFF208080;

// A picture file of the kind its extension names; any other extension gets
// bytes that are no picture at all.
QString writePicture(const QTemporaryDir &dir, const QString &name, QSize size = {640, 480},
                     QRgb colour = Teal)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    const QString extension = name.section(QLatin1Char('.'), -1).toLower();
    if (extension == QLatin1String("bmp"))
        formats::writeBmp24File(image, path);
    else if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        formats::encodeJpegFile(image, 90, path);
    else {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("not a picture");
    }
    return path;
}

// Every file gets the default 640 x 480, so the tests below can expect 67 x 50 thumbnails and the
// panel text "640 x 480".
QStringList writePictures(const QTemporaryDir &dir, const QStringList &names)
{
    QStringList paths;
    for (const QString &name : names)
        paths << writePicture(dir, name);
    return paths;
}

// Gives p0.bmp, p1.bmp and so on. The window sorts names as text, so keep count at 10 or below
// where a position must match its number: p10 would come before p2.
QStringList numberedNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("p%1.bmp").arg(i);
    return names;
}

// The third panel shows the folder with its closing slash, and a copied path is this text plus the
// file name.
QString folderOf(const QTemporaryDir &dir)
{
    return dir.path() + QLatin1Char('/');
}

// Selects the files the dialogs give and waits until their thumbnails are made.
bool selectFiles(TfoJThumbnails &window)
{
    // When trigger() returns, the dialog has been answered but the thumbnails may still be in the
    // making. qWaitFor runs the event loop for up to 20 seconds and gives false on a timeout; it
    // returns at once when nothing is in progress, as after a cancelled dialog.
    control<QAction>(window, "mmJOpen")->trigger();
    return QTest::qWaitFor([&window] { return !window.makingThumbnails(); }, 20000);
}

// The panels hold the picture's dimensions, its file name and its folder. While thumbnails are
// being made, the third holds the progress count instead.
QStringList panels(const TfoJThumbnails &window)
{
    return {window.panelText(1), window.panelText(2), window.panelText(3)};
}

// Takes the column first, whereas the model's index() takes the row first. The result is in
// viewport coordinates.
QPoint cellCentre(const TfoJThumbnails &window, int column, int row)
{
    return control<imagetools::ThumbnailCells>(window, "sgJImages")
        ->visualRect(
            control<imagetools::ThumbnailCells>(window, "sgJImages")->model()->index(row, column))
        .center();
}

// A scroll area gets its mouse events through the viewport, so the click goes there, in the
// coordinates cellCentre returns.
void clickCell(TfoJThumbnails &window, int column, int row)
{
    QTest::mouseClick(control<imagetools::ThumbnailCells>(window, "sgJImages")->viewport(),
                      Qt::LeftButton, {}, cellCentre(window, column, row));
}

// Opens a real modal window for the file dialog and picks the given files once
// it has become the active window.
class ModalDialogs final : public platform::Dialogs {
public:
    // What openFiles returns once its window is accepted. Fill it before the object is handed to
    // installDialogs, which takes ownership.
    QStringList answer;
    platform::ColourChoice chooseColour(platform::ColourValue initial, bool, QWidget *) override
    {
        return {initial, false};
    }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return std::nullopt; }
    QString openFile(const platform::OpenOptions &, QWidget *) override { return {}; }
    QStringList openFiles(const platform::OpenOptions &, QWidget *parent) override
    {
        QDialog dialog(parent);
        QTimer poll;
        // exec() runs its own event loop, in which this timer fires every 10 ms. Accepting no
        // earlier than activation makes sure the parent has lost the active state, so its return
        // to the front is a genuine reactivation.
        QObject::connect(&poll, &QTimer::timeout, &dialog, [&dialog] {
            if (dialog.isActiveWindow())
                dialog.accept();
        });
        poll.start(10);
        return dialog.exec() == QDialog::Accepted ? answer : QStringList();
    }
    QString saveFile(const platform::SaveOptions &, QWidget *) override { return {}; }
    platform::MessageResult message(const QString &, const QString &, platform::MessageButtons,
                                    QWidget *) override
    {
        return platform::MessageResult::Ok;
    }
    void beep() override {}
};

} // namespace

class TestThumbnails : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowAsCreated();
    void openDialogAndCancel();
    void gridShapes_data();
    void gridShapes();
    void nameOrderAndCaptions();
    void thumbnailIsDrawnCentred();
    void tabMoves_data();
    void tabMoves();
    void emptyCellCopiesNothing();
    void badFileAmongGood();
    void closing_data();
    void closing();
    void activationClearsButDialogReturnDoesNot();
    void cellsFillInGridOrderWithProgress();
    void newSelectionOrClosingAbandonsTheWork_data();
    void newSelectionOrClosingAbandonsTheWork();
};

void TestThumbnails::windowAsCreated()
{
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(!window.isVisible());
    QCOMPARE(window.windowTitle(), QStringLiteral("Thumbnail display of image files"));
    QCOMPARE(window.size(), QSize(375, 244 + 19));
    QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnTopHint));
    QCOMPARE(window.windowColour(), platform::FormColour);
    // The window is not shown here, so isVisible() would be false for its children in any case;
    // isHidden() tells whether the grid itself was hidden.
    QVERIFY(control<imagetools::ThumbnailCells>(window, "sgJImages")->isHidden());
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->pos(), QPoint(29, 8));
    QCOMPARE(control<QMenu>(window, "mmJFile")->title(), QStringLiteral("&File"));
    QStringList items;
    for (const QAction *action : control<QMenu>(window, "mmJFile")->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(items,
             (QStringList{"Select &Image files", "&Copy filename to clipboard", "-", "E&xit"}));
    QCOMPARE(control<QMenu>(window, "mmJFile")->defaultAction(),
             control<QAction>(window, "mmJExit"));
    QVERIFY(!control<QAction>(window, "mmJCopy")->isEnabled());
    QCOMPARE(panels(window), (QStringList{"", "", ""}));
}

void TestThumbnails::openDialogAndCancel()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    // One answer is queued for two openings, so the second has none left and counts as cancelled.
    platform.dialogs.openManyAnswers.push_back(writePictures(dir, {"a.bmp", "b.jpg"}));
    QVERIFY(selectFiles(window));
    QCOMPARE(window.thumbnails().size(), 2);
    QVERIFY(!control<imagetools::ThumbnailCells>(window, "sgJImages")->isHidden());

    QVERIFY(selectFiles(window)); // cancelled
    QCOMPARE(platform.dialogs.opens.size(), 2);
    const platform::OpenOptions &asked = platform.dialogs.opens.last();
    QCOMPARE(asked.title, QStringLiteral("Open image files"));
    QCOMPARE(asked.filter, QStringLiteral("All image files (*.bmp, *.jpeg, *.jpg)|*.bmp;*.jpeg;"
                                          "*.jpg|BMP files (*.bmp)|*.bmp|JPEG files (*.jpeg, "
                                          "*.jpg)|*.jpeg;*.jpg"));
    QCOMPARE(asked.defaultExtension, QStringLiteral("bmp"));
    // Cancelling does not keep the earlier selection: the thumbnails are dropped and the grid is
    // hidden again.
    QVERIFY(window.thumbnails().isEmpty());
    QVERIFY(control<imagetools::ThumbnailCells>(window, "sgJImages")->isHidden());
}

// The rows column counts all rows of the grid, while the size shows two at most: ten files need 4
// rows, 10 / 3 rounded up, in a control still 206 high.
void TestThumbnails::gridShapes_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("one file") << numberedNames(1) << 1 << 1 << QSize(105, 106) << false;
    QTest::newRow("four files") << numberedNames(4) << 3 << 2 << QSize(307, 206) << false;
    QTest::newRow("seven files") << numberedNames(7) << 3 << 3 << QSize(323, 206) << true;
    // The size follows the seven files picked, hence 323 wide, but the skipped one leaves six
    // thumbnails, which fill 3 x 2 and need no scroll bar.
    QTest::newRow("seven picked, one skipped")
        << numberedNames(6) + QStringList{"notes.txt"} << 3 << 2 << QSize(323, 206) << false;
    QTest::newRow("ten files") << numberedNames(10) << 3 << 4 << QSize(323, 206) << true;
}

void TestThumbnails::gridShapes()
{
    QFETCH(QStringList, names);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QSize, size);
    QFETCH(bool, scrolls);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    platform.dialogs.openManyAnswers.push_back(writePictures(dir, names));
    QVERIFY(selectFiles(window));
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->columnCount(), columns);
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->rowCount(), rows);
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->size(), size);
    // Retries while events run, since the scroll bar may appear or vanish a little after the grid
    // is filled. It can be visible only because the window was shown above.
    QTRY_COMPARE(
        control<imagetools::ThumbnailCells>(window, "sgJImages")->verticalScrollBar()->isVisible(),
        scrolls);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestThumbnails::nameOrderAndCaptions()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    // The picked order becomes b.jpg, A.bmp, holiday_photo_01.jpg, c.jpeg, so the sort has to move
    // A.bmp and c.jpeg forward. Their different sizes show that thumbnails move together with
    // their names.
    QStringList picked = writePictures(dir, {"b.jpg", "holiday_photo_01.jpg"});
    picked.insert(1, writePicture(dir, "A.bmp", {800, 300}));
    picked << writePicture(dir, "c.jpeg", {30, 20});
    platform.dialogs.openManyAnswers.push_back(picked);
    QVERIFY(selectFiles(window));

    const QStringList order{"A.bmp", "b.jpg", "c.jpeg", "holiday_photo_01.jpg"};
    const QStringList captions{"       A.bmp", "       b.jpg", "       c.jpeg",
                               "   holiday_phot.."};
    const QList<QSize> thumbnails{{75, 28}, {67, 50}, {30, 20}, {67, 50}};
    QCOMPARE(window.thumbnails().size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        const imagetools::ThumbnailEntry &entry = window.thumbnails()[i];
        QCOMPARE(entry.fileName, order[i]);
        QCOMPARE(entry.thumbnail.size(), thumbnails[i]);
        // Cells are filled row by row, three to a row, so entry 3 is expected at row 1, column 0.
        const QTableWidgetItem *item =
            control<imagetools::ThumbnailCells>(window, "sgJImages")->item(i / 3, i % 3);
        QVERIFY(item);
        QCOMPARE(item->text(), captions[i]);
    }
    // After loading, the first cell is current and the panels describe it: the first file by name,
    // not the first one picked.
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->currentRow(), 0);
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->currentColumn(), 0);
    QCOMPARE(panels(window), (QStringList{"800 x 300", "A.bmp", folderOf(dir)}));
    QVERIFY(control<QAction>(window, "mmJCopy")->isEnabled());
}

void TestThumbnails::thumbnailIsDrawnCentred()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Both files are BMP, which keeps Teal exact, so pixels can be compared for equality; a JPEG
    // could shift the colour slightly.
    platform.dialogs.openManyAnswers.push_back(
        {writePicture(dir, "a.bmp"), writePicture(dir, "b.bmp", {640, 480}, Teal)});
    QVERIFY(selectFiles(window));
    // b's 67 x 50 thumbnail in the second, unselected cell: at (16, 30) in the cell.
    const QImage shown =
        control<imagetools::ThumbnailCells>(window, "sgJImages")->viewport()->grab().toImage();
    const QPoint cell =
        control<imagetools::ThumbnailCells>(window, "sgJImages")
            ->visualRect(
                control<imagetools::ThumbnailCells>(window, "sgJImages")->model()->index(0, 1))
            .topLeft();
    // A 67 x 50 picture at (16, 30) covers x 16 to 82 and y 30 to 79. The first two checks hit its
    // opposite corners; the other four step one pixel outside on the left, top, right and bottom.
    QCOMPARE(shown.pixel(cell + QPoint(16, 30)), Teal);
    QCOMPARE(shown.pixel(cell + QPoint(82, 79)), Teal);
    QVERIFY(shown.pixel(cell + QPoint(15, 30)) != Teal);
    QVERIFY(shown.pixel(cell + QPoint(16, 29)) != Teal);
    QVERIFY(shown.pixel(cell + QPoint(83, 79)) != Teal);
    QVERIFY(shown.pixel(cell + QPoint(82, 80)) != Teal);
}

// Positions count row by row in the 3 x 2 grid of five files, so 5 is the empty sixth cell. Tab
// goes forward but stops at the last picture, although an empty cell follows it. Shift turns the
// direction round, unless Ctrl is held as well.
void TestThumbnails::tabMoves_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("shownName");
    const Qt::KeyboardModifiers none;
    QTest::newRow("tab from the first") << 0 << int(Qt::Key_Tab) << none << 1 << "p1.bmp";
    QTest::newRow("tab to the next row") << 2 << int(Qt::Key_Tab) << none << 3 << "p3.bmp";
    QTest::newRow("tab on the fifth stays") << 4 << int(Qt::Key_Tab) << none << 4 << "p4.bmp";
    QTest::newRow("shift+tab on the first stays")
        << 0 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 0 << "p0.bmp";
    QTest::newRow("shift+tab back a row")
        << 3 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 2 << "p2.bmp";
    // Qt usually reports Shift+Tab as Key_Backtab, so both forms have to work.
    QTest::newRow("backtab back") << 2 << int(Qt::Key_Backtab)
                                  << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1 << "p1.bmp";
    QTest::newRow("ctrl+shift+tab goes on")
        << 1 << int(Qt::Key_Tab) << (Qt::ShiftModifier | Qt::ControlModifier) << 2 << "p2.bmp";
    QTest::newRow("tab on the empty sixth stays") << 5 << int(Qt::Key_Tab) << none << 5 << "";
    QTest::newRow("shift+tab from the empty sixth")
        << 5 << int(Qt::Key_Tab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 4 << "p4.bmp";
    // An arrow key moves the current cell without refreshing the panels, so the second one still
    // names p0.bmp, where the test started.
    QTest::newRow("arrow moves, panels stay") << 0 << int(Qt::Key_Right) << none << 1 << "p0.bmp";
}

void TestThumbnails::tabMoves()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, selected);
    QFETCH(QString, shownName);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));
    platform.dialogs.openManyAnswers.push_back(writePictures(dir, numberedNames(5)));
    QVERIFY(selectFiles(window));
    // Turns the position into column and row: 5 is column 2, row 1. ConvertToIndex() has to give
    // the same position back before the key is sent, so a missed click cannot pass for a wrong
    // move.
    clickCell(window, start % 3, start / 3);
    QCOMPARE(window.ConvertToIndex(), start);

    QTest::keyClick(control<imagetools::ThumbnailCells>(window, "sgJImages"), Qt::Key(key),
                    modifiers);
    QCOMPARE(window.ConvertToIndex(), selected);
    QCOMPARE(window.panelText(2), shownName);
    // Tab normally hands the focus to the next widget; the grid has to use the key up itself.
    QVERIFY(control<imagetools::ThumbnailCells>(window, "sgJImages")->hasFocus());
}

void TestThumbnails::emptyCellCopiesNothing()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));
    platform.dialogs.openManyAnswers.push_back(writePictures(dir, numberedNames(5)));
    QVERIFY(selectFiles(window));

    // Column 1, row 1 is position 4, the last picture. The copied text is the full path and not
    // the caption, and it also lands in edJTemp.
    clickCell(window, 1, 1);
    QCOMPARE(panels(window), (QStringList{"640 x 480", "p4.bmp", folderOf(dir)}));
    control<QAction>(window, "mmJCopy")->trigger();
    QCOMPARE(platform.clipboard.copiedText, folderOf(dir) + QStringLiteral("p4.bmp"));
    QCOMPARE(control<QLineEdit>(window, "edJTemp")->text(), platform.clipboard.copiedText);
    // The grid's own copy key would put the shortened caption on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keyClick(control<imagetools::ThumbnailCells>(window, "sgJImages"), Qt::Key_C,
                    Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    clickCell(window, 2, 1);
    QCOMPARE(window.ConvertToIndex(), 5);
    QCOMPARE(panels(window), (QStringList{"", "", ""}));
    control<QAction>(window, "mmJCopy")->trigger();
    // The count is still 1, from the copy above. Comparing the text alone would not show whether a
    // second copy took place.
    QCOMPARE(platform.clipboard.textCopies, 1);
}

void TestThumbnails::badFileAmongGood()
{
    // Order by name: a.jpg, b.jpg (BMP bytes under a JPEG name), b.txt, c.bmp.
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));
    QStringList picked = writePictures(dir, {"a.jpg", "c.bmp"});
    picked << writePicture(dir, "b.txt"); // skipped: not an image kind
    QFile::copy(picked[1], dir.filePath("b.jpg"));
    picked << dir.filePath("b.jpg");
    platform.dialogs.openManyAnswers.push_back(picked);
    QVERIFY(selectFiles(window));

    // The unreadable file ends the selection with its reader's message; the
    // thumbnail before it stays, and Copy filename stays disabled.
    QCOMPARE(window.thumbnails().size(), 1);
    QCOMPARE(window.thumbnails()[0].fileName, QStringLiteral("a.jpg"));
    QCOMPARE(platform.dialogs.messages.size(), 1);
    const QString message = platform.dialogs.messages[0].text;
    // The message is the path with native separators, a line break and then some text. The size
    // check proves that something follows the break without fixing its wording.
    QVERIFY2(message.startsWith(QDir::toNativeSeparators(dir.filePath("b.jpg")) + u'\n') &&
                 message.size() > dir.filePath("b.jpg").size() + 1,
             qPrintable(message));
    QVERIFY(!control<QAction>(window, "mmJCopy")->isEnabled());
    QVERIFY(control<imagetools::ThumbnailCells>(window, "sgJImages")->isVisible());

    // The next selection starts afresh.
    platform.dialogs.openManyAnswers.push_back({dir.filePath("c.bmp")});
    QVERIFY(selectFiles(window));
    QCOMPARE(window.thumbnails().size(), 1);
    QCOMPARE(window.thumbnails()[0].fileName, QStringLiteral("c.bmp"));
    QVERIFY(control<QAction>(window, "mmJCopy")->isEnabled());

    // A failed selection after a good one leaves Copy filename disabled too.
    platform.dialogs.openManyAnswers.push_back(picked);
    QVERIFY(selectFiles(window));
    QVERIFY(!control<QAction>(window, "mmJCopy")->isEnabled());
}

void TestThumbnails::closing_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("exit") << false;
    QTest::newRow("close box") << true;
}

void TestThumbnails::closing()
{
    QFETCH(bool, closeBox);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    // Plays the main window of the program. It is never shown by the test, so finding it visible
    // afterwards proves that closing brought it up. Being declared before the window under test,
    // it also outlives it.
    platform::ToolWindow start{platform::WindowLayout{}};
    context.services.setMainWindow(&start);
    TfoJThumbnails window(context);
    window.show();
    platform.dialogs.openManyAnswers.push_back(writePictures(dir, numberedNames(2)));
    QVERIFY(selectFiles(window));
    QCOMPARE(window.thumbnails().size(), 2);

    if (closeBox)
        window.close();
    else
        control<QAction>(window, "mmJExit")->trigger();
    // The window object is a local variable and survives its closing, so its state can still be
    // read. The null item further down shows that the grid was emptied and not just hidden.
    QVERIFY(!window.isVisible());
    QVERIFY(start.isVisible());
    QVERIFY(window.thumbnails().isEmpty());
    QVERIFY(control<imagetools::ThumbnailCells>(window, "sgJImages")->isHidden());
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->item(0, 0), nullptr);
}

void TestThumbnails::activationClearsButDialogReturnDoesNot()
{
    QTemporaryDir dir;
    auto modal = std::make_unique<ModalDialogs>();
    modal->answer = writePictures(dir, numberedNames(2));
    // The previous dialogs are kept and put back at the end, so that later tests do not get this
    // class.
    auto previous = platform::installDialogs(std::move(modal));
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));

    // The modal dialog takes the active state from the window and gives it back, which must not
    // count as the user returning from elsewhere.
    QVERIFY(selectFiles(window));
    window.activateWindow(); // as the desktop does when the dialog closes
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(panels(window), (QStringList{"640 x 480", "p0.bmp", folderOf(dir)}));
    QVERIFY(control<QAction>(window, "mmJCopy")->isEnabled());

    // Another top-level window becomes active, then this one again. With no dialog involved this
    // time, the panels are emptied and Copy filename is disabled.
    QWidget other;
    QVERIFY(testing::showActive(other));
    QVERIFY(testing::showActive(window));
    QCOMPARE(panels(window), (QStringList{"", "", ""}));
    QVERIFY(!control<QAction>(window, "mmJCopy")->isEnabled());
    platform::installDialogs(std::move(previous));
}

// Pictures of very different sizes finish out of order on the workers; the
// cells still fill one after another in grid order, the third panel counting
// them, and end as a selection made in one go would.
void TestThumbnails::cellsFillInGridOrderWithProgress()
{
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));
    QStringList picked;
    // Tiny pictures follow large ones, so later cells tend to be ready before earlier ones. Odd
    // numbers are written as JPEG, even ones as BMP.
    const QList<QSize> sizes{{2400, 1800}, {8, 6},      {1600, 1200}, {9, 9},
                             {7, 3},       {2000, 900}, {5, 5}};
    for (int i = 0; i < sizes.size(); ++i)
        picked << writePicture(dir, QStringLiteral("p%1.%2").arg(i).arg(i % 2 ? "jpg" : "bmp"),
                               sizes[i], qRgb(i * 30, 200 - i * 20, 90));
    // Skipped for its extension, so the total is 7 although 8 files are picked.
    picked << writePicture(dir, "p9.txt");
    platform.dialogs.openManyAnswers.push_back(picked);

    QList<int> filled;
    QStringList progress;
    // Has to be connected before the action is triggered, or the first cells could be missed. The
    // lambda notes the position, row * columns + column, so row 2, column 0 is 6, and the panel
    // text at that moment.
    connect(control<imagetools::ThumbnailCells>(window, "sgJImages")->model(),
            &QAbstractItemModel::dataChanged, &window, [&](const QModelIndex &cell) {
                filled << cell.row() * control<imagetools::ThumbnailCells>(window, "sgJImages")
                                           ->columnCount() +
                              cell.column();
                progress << window.panelText(3);
            });
    control<QAction>(window, "mmJOpen")->trigger();
    // The window runs its event loop while the workers decode.
    QVERIFY(window.makingThumbnails());
    // No events are processed between trigger() and these checks, so the count must still stand at
    // 0.
    QCOMPARE(window.panelText(3), QStringLiteral("0 of 7 done"));
    QVERIFY(window.cursor().shape() == Qt::BusyCursor);
    QVERIFY(!control<QAction>(window, "mmJCopy")->isEnabled());
    QVERIFY(QTest::qWaitFor([&window] { return !window.makingThumbnails(); }, 20000));

    QCOMPARE(filled, (QList<int>{0, 1, 2, 3, 4, 5, 6}));
    // The count goes up after the cell is filled, so the first cell still reads 0 and the last
    // reads 6; "7 of 7 done" is not seen here.
    QCOMPARE(progress, (QStringList{"0 of 7 done", "1 of 7 done", "2 of 7 done", "3 of 7 done",
                                    "4 of 7 done", "5 of 7 done", "6 of 7 done"}));
    QCOMPARE(window.thumbnails().size(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const imagetools::ThumbnailEntry &entry = window.thumbnails()[i];
        QCOMPARE(entry.fileName, QFileInfo(picked[i]).fileName());
        QCOMPARE(QSize(entry.width, entry.height), sizes[i]);
        // Makes the thumbnail again directly from the same path, which proves that an entry got
        // its own file's picture whatever order the workers finished in.
        QCOMPARE(entry.thumbnail, imagetools::makeThumbnailFile(picked[i]).image);
    }
    QCOMPARE(panels(window), (QStringList{"2400 x 1800", "p0.bmp", folderOf(dir)}));
    QVERIFY(control<QAction>(window, "mmJCopy")->isEnabled());
    QVERIFY(window.cursor().shape() != Qt::BusyCursor);
    QVERIFY(platform.dialogs.messages.isEmpty());
}

void TestThumbnails::newSelectionOrClosingAbandonsTheWork_data()
{
    QTest::addColumn<bool>("close");
    QTest::newRow("select again") << false;
    QTest::newRow("close") << true;
}

void TestThumbnails::newSelectionOrClosingAbandonsTheWork()
{
    QFETCH(bool, close);
    testing::ScriptedPlatform platform;
    QTemporaryDir dir;
    shell::AppContext context;
    platform::ToolWindow start{platform::WindowLayout{}};
    context.services.setMainWindow(&start);
    TfoJThumbnails window(context);
    QVERIFY(testing::showActive(window));
    // Six large pictures, so that work is still under way when the window is closed or the second
    // selection is made.
    QStringList first;
    for (int i = 0; i < 6; ++i)
        first << writePicture(dir, QStringLiteral("big%1.bmp").arg(i), {2000, 1500});
    platform.dialogs.openManyAnswers.push_back(first);
    control<QAction>(window, "mmJOpen")->trigger();
    QVERIFY(window.makingThumbnails());
    if (close) {
        window.close();
        // Checked before further events run: close() itself has to stop the work.
        QVERIFY(!window.makingThumbnails());
        // Leaves time for results of the abandoned work to arrive. If they were not discarded,
        // they would show up as thumbnails, cells or progress text in the checks below.
        QTest::qWait(300);
        QVERIFY(window.thumbnails().isEmpty());
        QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->item(0, 0), nullptr);
        QCOMPARE(window.panelText(3), QString());
        return;
    }
    platform.dialogs.openManyAnswers.push_back({writePicture(dir, "small.jpg", {60, 40})});
    QVERIFY(selectFiles(window));
    QTest::qWait(300);
    QCOMPARE(window.thumbnails().size(), 1);
    QCOMPARE(window.thumbnails()[0].fileName, QStringLiteral("small.jpg"));
    // The abandoned selection of six would have 3 columns, so 1 shows that the grid was laid out
    // anew for the single file.
    QCOMPARE(control<imagetools::ThumbnailCells>(window, "sgJImages")->columnCount(), 1);
    QCOMPARE(panels(window), (QStringList{"60 x 40", "small.jpg", folderOf(dir)}));
}

// Widgets, the clipboard and window activation need a full QApplication, which this macro creates.
QTEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
