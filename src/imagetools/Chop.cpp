/*
 * Runs a window in which a picture is opened, cut lines are marked on it with the mouse, and the
 * pieces are saved as files. Mouse events go to drag_, which answers with guide line steps and, on
 * release, a cut position; applyCut then changes cuts_, and composite_ is rebuilt from picture_,
 * cuts_ and the part that view_ shows. The guide line is inverted straight onto the window
 * surface, so guide_ must match what is drawn there. shown_ gates painting and the mouse, ready_
 * gates saving, and closing clears both. Reading and writing run as jobs of busy_, during which
 * the window may be closed.
 */
#include "imagetools/Chop.h"

#include "imagetools/JPEGSelect.h"
#include "imagetools/chopcomposite.h"
#include "platform/controlnames.h"
#include "platform/controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <atomic>

namespace imagetools {

namespace {

platform::WindowLayout chopLayout()
{
    return {.caption = QStringLiteral("Chop image"),
            .left = 120,
            .top = 90,
            .width = 592,
            .height = 425,
            .menuBar = true,
            .stayOnTop = true};
}

constexpr platform::ColourValue Grey = 0x808080;
constexpr platform::ColourValue White = 0xFFFFFF;
constexpr int ScrollBarThickness = 16;

// Status panels, from 0.
constexpr int SizePanel = 0;
// Shared by the mouse position and the progress text of a running job, so each overwrites the
// other.
constexpr int LocationPanel = 1;
constexpr int CountPanel = 2;

} // namespace

// The callback given to busy_ looks up paFInfo when it is called, not here. The status bar is made
// only in buildControls, so no job may start before the constructor has finished.
TfoFChop::TfoFChop(shell::AppContext &context)
    : ToolWindow(chopLayout()), context_(context),
      busy_(this, [this](const QString &text) { paFInfo->setPanelText(LocationPanel, text); })
{
    setObjectName(QStringLiteral("TfoFChop"));
    setWindowColour(platform::FormColour);
    buildMenu();
    buildControls();
}

void TfoFChop::buildMenu()
{
    menuBar()->setObjectName(QStringLiteral("mmFMenueBar"));
    mmFFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmFFile->setObjectName(QStringLiteral("mmFFile"));
    mmFOpen = platform::addMenuItem(mmFFile, "mmFOpen", QStringLiteral("&Open"));
    mmFSave = platform::addMenuItem(mmFFile, "mmFSave", QStringLiteral("&Save Images"));
    mmFLine1 = mmFFile->addSeparator();
    mmFLine1->setObjectName(QStringLiteral("mmFLine1"));
    Exit1 = platform::addMenuItem(mmFFile, "Exit1", QStringLiteral("E&xit"));
    mmFFile->setDefaultAction(Exit1);
    // A top-level item that acts when clicked.
    mmFHelp = platform::addMenuItem(menuBar(), "mmFHelp", QStringLiteral("&Help"));

    // Nothing here disables the items, so the Open and Save handlers themselves turn away a click
    // that comes during a job, and Save one that comes before a picture is loaded.
    connect(mmFOpen, &QAction::triggered, this, &TfoFChop::mmFOpenClick);
    connect(mmFSave, &QAction::triggered, this, &TfoFChop::mmFSaveClick);
    connect(Exit1, &QAction::triggered, this, &TfoFChop::Exit1Click);
    connect(mmFHelp, &QAction::triggered, this, &TfoFChop::mmFHelpClick);
}

void TfoFChop::buildControls()
{
    QWidget *surface = client();
    sbFHorizontal = new QScrollBar(Qt::Horizontal, surface);
    sbFHorizontal->setGeometry(ChopViewOrigin.x(), ChopHorizontalBarTop, ChopViewMaxWidth,
                               ScrollBarThickness);
    sbFVertical = new QScrollBar(Qt::Vertical, surface);
    sbFVertical->setGeometry(ChopVerticalBarLeft, ChopViewOrigin.y(), ScrollBarThickness,
                             ChopViewMaxHeight);
    sbFHorizontal->setAccessibleName(QStringLiteral("Picture across"));
    sbFVertical->setAccessibleName(QStringLiteral("Picture up and down"));
    // Both bars stay hidden until placeBar learns from the view whether the picture needs them.
    sbFHorizontal->hide();
    sbFVertical->hide();

    meFHelpInfo = new QPlainTextEdit(surface);
    meFHelpInfo->setGeometry(8, 16, 465, 261);
    meFHelpInfo->setReadOnly(true);
    meFHelpInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    meFHelpInfo->setPlainText(helpLines().join(u'\n'));
    meFHelpInfo->setAccessibleName(QStringLiteral("Help"));
    meFHelpInfo->hide();
    // The button lies on top of the text box, which reaches down to y 277, so it has to stay above
    // it in the stacking order.
    buFHelpOK = platform::addButton(surface, QStringLiteral("OK"), {205, 232, 75, 25});
    buFHelpOK->hide();

    // The empty last panel runs on to the right edge, so the bar spans the window.
    paFInfo = new platform::StatusBar(surface, {120, 145, 90, 50}, true);

    platform::nameControls({TOLVARO_NAMED(sbFHorizontal), TOLVARO_NAMED(sbFVertical),
                            TOLVARO_NAMED(meFHelpInfo), TOLVARO_NAMED(buFHelpOK),
                            TOLVARO_NAMED(paFInfo)});

    connect(sbFHorizontal, &QScrollBar::valueChanged, this, &TfoFChop::sbFHorizontalChange);
    connect(sbFVertical, &QScrollBar::valueChanged, this, &TfoFChop::sbFVerticalChange);
    connect(buFHelpOK, &QPushButton::clicked, this, &TfoFChop::buFHelpOKClick);
}

platform::OpenOptions TfoFChop::opFInFile()
{
    platform::OpenOptions options;
    options.filter = QStringLiteral("All (*.bmp;*.jpg;*.jpeg)|*.bmp;*.jpg;*.jpeg|Bitmaps "
                                    "(*.bmp)|*.bmp|JPEG's (*.jpg;*.jpeg)|*.jpg;*.jpeg");
    options.picturePreview = true;
    return options;
}

platform::SaveOptions TfoFChop::sdFSaveImages()
{
    platform::SaveOptions options;
    options.title = QStringLiteral("Save created image files");
    options.defaultExtension = QStringLiteral("jpg");
    options.filter = QStringLiteral(
        "BMP's (*.bmp) & JPEG's (*.jpg, *.jpeg))|*.bmp;*.jpg;*.jpeg|BMP's  (*.bmp)|*.bmp|JPEG's "
        "(*.jpg, *.jpeg))|*.jpg;*.jpeg");
    // The name chosen is only the pattern for the segment names, so a prompt about that one file
    // would miss the point. mmFSaveClick checks the segment names itself.
    options.overwritePrompt = false;
    return options;
}

// The text box does not wrap, so each string is one line on screen and the breaks between strings
// are the line breaks the user sees. Empty strings separate the paragraphs.
QStringList TfoFChop::helpLines()
{
    return {
        QStringLiteral("1. Select the image file to be cut using the Open option from the File "
                       "menu item. Only .bmp, .jpg or "),
        QStringLiteral(".jpeg files may be selected."),
        QString(),
        QStringLiteral("2. Mark the cut lines by moving the cursor to the required location with "
                       "the mouse. A click of the "),
        QStringLiteral("left mouse button will insert a vertical cut, whilst the right button "
                       "creates a horizontal cut. To "),
        QStringLiteral(
            "remove an existing cut, simply use the appropriate click on the same line or row."),
        QString(),
        QStringLiteral("3. To create the image segment files, select the Save Images option from "
                       "the File menu item. "),
        QStringLiteral("Images may only be saved as .bmp or .jpg files. There may be some "
                       "degradation with .jpg files."),
        QString(),
        QStringLiteral("4. Image segment file names are generated using the file name and "
                       "extension entered by the"),
        QStringLiteral("user when prompted. Each file will have a unique name generated by "
                       "appending RxCy to the"),
        QStringLiteral("file name before the extension, where x represents the Row number, and y "
                       "the Column number."),
        QStringLiteral("An HTML file is also created using the file name with the .htm extension. "
                       "This HTML file"),
        QStringLiteral("contains the code to re-create the original image using the segments "
                       "generated by the cutting."),
        QString(),
    };
}

platform::MessageResult TfoFChop::tell(const ChopMessage &message)
{
    return platform::dialogs().message(message.text, message.caption, message.buttons, this);
}

void TfoFChop::placeBar(QScrollBar *bar, const ChopScrollBar &shape, int position)
{
    // Changing the range or the value would emit valueChanged, and its handler would repaint the
    // picture while the bars are still being set up. The signals stay blocked until this method
    // returns.
    const QSignalBlocker quiet(bar);
    // The range goes first because setValue clamps to it: with an old maximum of 0, a position of
    // 50 would end up as 0.
    bar->setRange(0, shape.maximum);
    bar->setPageStep(shape.largeStep);
    bar->setSingleStep(1);
    bar->setValue(position);
    bar->setVisible(shape.shown);
}

// Moves the view and rebuilds the composite without drawing it; the caller has to ask for a paint.
// The bars take the offsets read back from view_, so they agree with what the view holds.
void TfoFChop::FromRectangle(int horizontalOffset, int verticalOffset)
{
    view_.setHorizontalOffset(horizontalOffset);
    view_.setVerticalOffset(verticalOffset);
    placeBar(sbFHorizontal, view_.horizontalBar(), view_.horizontalOffset());
    placeBar(sbFVertical, view_.verticalBar(), view_.verticalOffset());
    composite_ = chopComposite(picture_, cuts_, view_.sourceRect());
}

// Needed after each change of cuts or offsets, since composite_ has the cut lines already drawn
// in. Without a picture it does nothing, which covers callers that return from a dialog or a job
// after the window was closed.
void TfoFChop::RepaintImage()
{
    if (picture_.isNull())
        return;
    composite_ = chopComposite(picture_, cuts_, view_.sourceRect());
    copyToView();
}

void TfoFChop::copyToView()
{
    if (!shown_ || composite_.isNull())
        return;
    platform::Canvas c = canvas();
    // Fresh pixels wipe out the inverted guide line, so the single inversion below draws it again
    // instead of erasing it.
    c.Draw(ChopViewOrigin.x(), ChopViewOrigin.y(), composite_);
    // A guide line of a drag in progress stays over the new pixels.
    if (guide_)
        invertOnWindow(*guide_);
    flushDrawing();
}

void TfoFChop::FormPaint()
{
    if (!shown_)
        return;
    platform::Canvas c = canvas();
    const auto line = [&c](const QLine &l, platform::ColourValue colour) {
        c.pen.colour = colour;
        c.MoveTo(l.x1(), l.y1());
        c.LineTo(l.x2(), l.y2());
    };
    // Dark lines at the left and top and light ones at the right and bottom make the picture look
    // sunken.
    line(view_.frameLeft(), Grey);
    line(view_.frameTop(), Grey);
    line(view_.frameRight(), White);
    line(view_.frameBottom(), White);
    if (!composite_.isNull())
        c.Draw(ChopViewOrigin.x(), ChopViewOrigin.y(), composite_);
    if (guide_)
        invertOnWindow(*guide_);
    paFInfo->setPanelText(SizePanel, view_.sizeText());
}

// Inverting the same line twice restores the pixels, which is how a guide is erased without a
// saved background. The line is treated as the rectangle between its ends, so it must be
// horizontal or vertical: (10,20) to (10,60) covers 1 by 41 pixels, but a slanting line would
// invert a whole block. Clipping to the image keeps the writes inside it.
void TfoFChop::invertOnWindow(const QLine &line)
{
    // The white pen in XOR mode: every pixel it crosses, both ends included.
    QImage &image = surfaceImage();
    const QRect pixels = QRect(line.p1(), line.p2()).normalized().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // The cast requires a surface with 32 bits per pixel. The mask leaves the top byte, alpha,
        // alone: 0xFF808080 becomes 0xFF7F7F7F.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            row[x] ^= 0x00FFFFFF;
    }
}

// Erases the line recorded in guide_; step.erase only says whether to do so. Since guide_ is
// forgotten either way, a step must ask for the erase while a line is showing, or that line stays
// on the surface.
void TfoFChop::applyGuideStep(const GuideStep &step)
{
    if (step.erase && guide_)
        invertOnWindow(*guide_);
    guide_.reset();
    if (step.draw) {
        invertOnWindow(*step.draw);
        guide_ = step.draw;
    }
    flushDrawing();
}

void TfoFChop::FormMouseDown(QMouseEvent *e)
{
    if (!shown_)
        return;
    // A press while another drag runs (a second button) starts afresh.
    if (guide_)
        applyGuideStep({guide_, std::nullopt});
    applyGuideStep(drag_.press(view_, cutAxisOf(e->button()), e->position().toPoint()));
}

void TfoFChop::FormMouseMove(QMouseEvent *e)
{
    if (!shown_)
        return;
    const QPoint at = e->position().toPoint();
    client()->setCursor(view_.inHitArea(at) ? Qt::CrossCursor : Qt::ArrowCursor);
    paFInfo->setPanelText(LocationPanel, view_.locationText(at));
    if (drag_.active())
        applyGuideStep(drag_.move(view_, at));
}

void TfoFChop::FormMouseUp(QMouseEvent *e)
{
    if (!shown_)
        return;
    // Read before the release, so that nothing release does to drag_ can change it.
    const CutAxis axis = drag_.axis();
    const std::optional<int> position = drag_.release(view_, e->position().toPoint());
    // The guide line goes; the rebuilt view shows the cuts as they now are,
    // so a refused cut leaves no mark.
    if (guide_)
        applyGuideStep({guide_, std::nullopt});
    // The drag gave no cut, and the guide is already gone, so there is nothing to rebuild.
    if (!position)
        return;
    const CutOutcome outcome = applyCut(cuts_, axis, *position);
    // An empty text means the count panel keeps what it shows.
    if (!outcome.imageCountText.isEmpty())
        paFInfo->setPanelText(CountPanel, outcome.imageCountText);
    RepaintImage();
    // Comes after the repaint, so the picture behind the message box already shows the cuts as
    // they stand.
    if (outcome.message)
        tell(*outcome.message);
}

// Answers moves of the bar by the user; the changes placeBar makes are silent and do not arrive
// here.
void TfoFChop::sbFHorizontalChange()
{
    view_.setHorizontalOffset(sbFHorizontal->value());
    RepaintImage();
}

void TfoFChop::sbFVerticalChange()
{
    view_.setVerticalOffset(sbFVertical->value());
    RepaintImage();
}

void TfoFChop::mmFOpenClick()
{
    if (busy_.running())
        return;
    // A cancelled or failed Open leaves the picture there was, still usable.
    const QString path = platform::dialogs().openFile(opFInFile(), this);
    if (path.isEmpty())
        return;
    // A large JPEG takes seconds to decode: it is read on another thread.
    ChopPicture read;
    // The job writes to read and uses path by reference, so run must not return before the job is
    // done with them.
    busy_.run(QStringLiteral(" Reading picture"), [&read, &path] { read = readChopPicture(path); });
    // Closed meanwhile: the window has let its picture go and wants none.
    if (busy_.closedDuringJob())
        return;
    // Tested before the general failure because it has a message of its own; other failures show
    // the path and the reader's reason.
    if (read.unsupportedKind) {
        tell({QStringLiteral("Cannot process this image type"),
              QStringLiteral("Unprocessable file"), platform::MessageButtons::Ok});
        return;
    }
    if (!read) {
        tell({path + u'\n' + read.error, QStringLiteral("Unprocessable file"),
              platform::MessageButtons::Ok});
        return;
    }
    // Saving is refused until the picture, its cuts and its view have all been replaced and agree
    // on the size.
    ready_ = false;
    picture_ = std::move(read.image);
    cuts_.reset(picture_.width(), picture_.height());
    view_ = ChopView(picture_.width(), picture_.height());
    drag_.cancel();
    // Dropped along with the drag, or the next paint would invert a line that belongs to the old
    // picture.
    guide_.reset();
    // Builds the composite before shown_ lets FormPaint draw it, and needs the new view_ in place
    // to compute offsets and bars.
    FromRectangle(0, 0);
    shown_ = true;
    Invalidate();
    paFInfo->setPanelText(CountPanel, imageCountText(cuts_.imageCount()));
    ready_ = true;
}

// Asks everything before writing anything: the name, then the JPEG quality, then whether names
// already taken may be used, then a last confirmation. Cancelling the file dialog, the warning or
// the confirmation ends the save with no file written.
void TfoFChop::mmFSaveClick()
{
    if (!ready_ || busy_.running())
        return;
    platform::Dialogs &dialogs = platform::dialogs();
    const QString chosen = dialogs.saveFile(sdFSaveImages(), this);
    if (chosen.isEmpty())
        return;
    const ChopSaveName name = splitSaveName(chosen);
    if (!saveExtensionAccepted(name)) {
        tell(unacceptableExtensionMessage());
        RepaintImage();
        return;
    }
    const int quality = name.isJpeg() ? AskJpegQuality(context_) : DefaultJpegQuality;
    // The warning appears only when names are taken, because the second test is skipped otherwise.
    if (segmentNamesTaken(name) && tell(namesTakenWarning()) == platform::MessageResult::Cancel) {
        RepaintImage();
        return;
    }
    const platform::MessageResult go = tell(outputAdvice(name, cuts_));
    RepaintImage();
    if (go == platform::MessageResult::Cancel)
        return;
    saveWithProgress(name, quality);
}

void TfoFChop::saveWithProgress(const ChopSaveName &name, int quality)
{
    // The segments are written on other threads while this one keeps the
    // window painted and shows how far the save has come.
    std::atomic<int> done{0};
    ChopSaveOptions options;
    options.jpegQuality = quality;
    // May be called from the writing threads while the window's thread reads the count, hence the
    // atomic.
    options.progress = [&done](int written, int) { done.store(written); };
    const QImage picture = picture_; // shared, not copied: the window may close meanwhile
    // A copy as well, since closing the window resets cuts_ while the job may still be reading
    // them.
    const ChopCuts cuts = cuts_;
    const int total = cuts.imageCount();
    const auto progress = [&done, total] {
        // Names the image being worked on, not the number finished: with 0 of 6 done it says 1 of
        // 6, and after the sixth the minimum keeps it from saying 7 of 6.
        return QStringLiteral(" Writing image %1 of %2")
            .arg(std::min(done.load() + 1, total))
            .arg(total);
    };
    ChopSaveResult result;
    busy_.run(progress, [&] { result = saveChopImages(picture, cuts, name, options); });
    RepaintImage();
    // Told even if the window was closed during the save, since the outcome concerns files on
    // disk.
    if (result.message)
        tell(*result.message);
}

void TfoFChop::mmFHelpClick()
{
    meFHelpInfo->show();
    // The text is raised first and the button second; the other way round the text would cover the
    // button.
    meFHelpInfo->raise();
    buFHelpOK->show();
    buFHelpOK->raise();
}

void TfoFChop::buFHelpOKClick()
{
    meFHelpInfo->hide();
    buFHelpOK->hide();
}

// Hiding a widget is not closing it, so the clean-up is called by hand. The window object survives
// and can be shown again, empty.
void TfoFChop::Exit1Click()
{
    FormClose();
    hide();
}

// Returns the window to its state before the first Open and lets go of the image memory. Running
// jobs are not stopped here: a save works on its own copies, and an Open finds out afterwards that
// the window was closed and drops its result.
void TfoFChop::FormClose()
{
    picture_ = QImage();
    composite_ = QImage();
    // With no picture left, the cuts are reset to the size of a single pixel.
    cuts_.reset(1, 1);
    view_ = ChopView();
    drag_.cancel();
    guide_.reset();
    shown_ = false;
    ready_ = false;
    sbFHorizontal->hide();
    sbFVertical->hide();
    // Cleared by hand because FormPaint, which fills in the size, returns early once shown_ is
    // false.
    paFInfo->setPanelText(SizePanel, QString());
    paFInfo->setPanelText(LocationPanel, QString());
    paFInfo->setPanelText(CountPanel, QString());
}

} // namespace imagetools
