/*
 * Picks a foreground and a background colour from screen pixels. A press settles the side and
 * starts either a live drag, read through pickAt, or a frozen capture, read through pickInCapture;
 * both end in showPick, which updates the views, the field and the swatch. Picks stay in
 * PickedFore and PickedBack, with ForePicked and BackPicked telling which sides count, until
 * takePicks passes them to the shared colours. Activation reloads these members, except when it
 * returns from the frozen picture. OK, Cancel and the close box end the drag and the frozen view
 * before handing back.
 */
#include "colours/Picker.h"

#include "colours/magnifier.h"
#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/frozenscreen.h"
#include "platform/services.h"
#include "shell/colourtext.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace colours {

namespace {

platform::WindowLayout pickerWindowLayout()
{
    return {.caption = QStringLiteral("Screen colour picker"),
            .left = 200,
            .top = 108,
            .width = 218,
            .height = 173,
            .stayOnTop = true};
}

constexpr int FieldWidth = 55;
constexpr int FieldHeight = 21;
constexpr int SwatchGap = 4; // between a field's bottom and its swatch
constexpr int SwatchHeight = 25;
constexpr int SwatchNarrowing = 27; // a swatch is this much narrower than its field
constexpr int HueStripTop = 125;
constexpr int HueStripHeight = 20;

// Frames around the two views; each view sits one pixel inside its frame.
constexpr platform::Box MagnifierFrame{8, 10, 65, 67};
constexpr platform::Box ActualSizeFrame{8, 75, 21, 88};
constexpr QPoint MagnifierAt(9, 11);
constexpr QPoint ActualSizeAt(9, 76);

// The swatch below a field: as far left as the field, 27 pixels narrower.
platform::Box swatchBelow(const QLineEdit *field)
{
    // For the foreground field at 75, 14, sized 55 by 21, the top is 14 + 21 + 4 = 39 and the box
    // runs from 75, 39 to 103, 64, two pixels short of the copy button at 105.
    const int top = field->y() + field->height() + SwatchGap;
    return {field->x(), top, field->x() + field->width() - SwatchNarrowing, top + SwatchHeight};
}

} // namespace

Tfo6Picker::Tfo6Picker(shell::AppContext &context) : PickerWindow(context, pickerWindowLayout())
{
    buildControls();
    nameControls();
    // The swatches are measured from the fields, so the controls must be built first; moving a
    // field afterwards would leave its swatch behind.
    foreSwatch_ = swatchBelow(ed6Hexval);
    backSwatch_ = swatchBelow(ed6back);
    PickedFore = colours().ForeColourHex();
    PickedBack = colours().BackColourHex();
    ed6Hexval->setAccessibleName(la6Fore->text());
    ed6back->setAccessibleName(la6Back->text());
    // The two swatches: the colours picked so far.
    platform::describeCells(
        client(),
        {.count = [] { return 2; },
         .place = [this](int i) { return (i == 0 ? foreSwatch_ : backSwatch_).toQRect(); },
         .text =
             [this](int i) {
                 return i == 0 ? QStringLiteral("Foreground ") + PickedFore
                               : QStringLiteral("Background ") + PickedBack;
             }});
}

void Tfo6Picker::buildControls()
{
    QWidget *c = client();
    la6Fore = new QLabel(QStringLiteral("Foreground"), c);
    platform::keepOwnPresses(la6Fore);
    la6Fore->move(75, 0);
    ed6Hexval = platform::addField(c, {75, 14, FieldWidth, FieldHeight}, true);
    la6Back = new QLabel(QStringLiteral("Background"), c);
    platform::keepOwnPresses(la6Back);
    la6Back->move(144, 0);
    ed6back = platform::addField(c, {144, 14, FieldWidth, FieldHeight}, true);

    bb6ForeCopy = platform::addPictureButton(c, platform::CopyPicture,
                                             QStringLiteral("Copy foreground value to clipboard"));
    bb6ForeCopy->setGeometry(105, 39, 25, 25);
    bb6BackCopy = platform::addPictureButton(c, platform::CopyPicture,
                                             QStringLiteral("Copy background value to clipboard"));
    bb6BackCopy->setGeometry(174, 39, 25, 25);

    la6Info = new QLabel(QStringLiteral("Left click in top left square for foreground, right click "
                                        "background - move cursor to wanted pixel and release"),
                         c);
    // A press on the note is the note's: only the window itself starts a pick.
    platform::keepOwnPresses(la6Info);
    la6Info->setWordWrap(true);
    la6Info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    la6Info->setGeometry(24, 67, 140, 58);

    bu6OK = platform::addButton(c, QStringLiteral("OK"), {169, 72, 33, 23},
                                QStringLiteral("Accept colours"));
    bu6Cancel = platform::addButton(c, QStringLiteral("Cancel"), {166, 99, 40, 23},
                                    QStringLiteral("Ignore selections"));

    connect(bb6ForeCopy, &QToolButton::clicked, this, &Tfo6Picker::bb6ForeCopyClick);
    connect(bb6BackCopy, &QToolButton::clicked, this, &Tfo6Picker::bb6BackCopyClick);
    connect(bu6OK, &QPushButton::clicked, this, &Tfo6Picker::bu6OKClick);
    connect(bu6Cancel, &QPushButton::clicked, this, &Tfo6Picker::bu6CancelClick);
}

void Tfo6Picker::nameControls()
{
    platform::nameControls({
        TOLVARO_NAMED(la6Fore),
        TOLVARO_NAMED(ed6Hexval),
        TOLVARO_NAMED(bb6ForeCopy),
        TOLVARO_NAMED(la6Back),
        TOLVARO_NAMED(ed6back),
        TOLVARO_NAMED(bb6BackCopy),
        TOLVARO_NAMED(la6Info),
        TOLVARO_NAMED(bu6OK),
        TOLVARO_NAMED(bu6Cancel),
    });
}

bool Tfo6Picker::event(QEvent *e)
{
    // Losing activation while the frozen picture is up is noted here, and FormActivate uses the
    // note once. Without it, coming back from that picture would clear the picks just made.
    if (e->type() == QEvent::WindowDeactivate && frozen_)
        frozenTookActivation_ = true;
    return PickerWindow::event(e);
}

void Tfo6Picker::FormActivate()
{
    if (frozenTookActivation_) {
        frozenTookActivation_ = false;
        return;
    }
    PickerWindow::FormActivate();
    // A fresh activation starts with neither side picked, so pressing OK straight away calls
    // neither SetFore nor SetBack.
    ForePicked = false;
    BackPicked = false;
    PickedFore = colours().ForeColourHex();
    PickedBack = colours().BackColourHex();
    Invalidate();
}

void Tfo6Picker::FormPaint()
{
    enableSides({la6Fore, ed6Hexval, bb6ForeCopy}, {la6Back, ed6back, bb6BackCopy});
    // A repaint empties both views: the images go back to white and drawFrames fills the boxes
    // with the form colour. The picks survive because they are redrawn from PickedFore and
    // PickedBack.
    captureImage_ = QImage(CaptureSize, CaptureSize, QImage::Format_RGB32);
    captureImage_.fill(Qt::white);
    magnifierImage_ = QImage(MagnifiedSize, MagnifiedSize, QImage::Format_RGB32);
    magnifierImage_.fill(Qt::white);
    platform::Canvas c = canvas();
    drawFrames(c);
    drawSwatch(foreSwatch_, PickedFore);
    ed6Hexval->setText(PickedFore);
    drawSwatch(backSwatch_, PickedBack);
    ed6back->setText(PickedBack);
    drawHueStrip(c);
}

void Tfo6Picker::drawFrames(platform::Canvas &c)
{
    c.pen = platform::Pen{};
    c.brush = platform::Brush{platform::FormColour};
    c.Rectangle(MagnifierFrame);
    c.Rectangle(ActualSizeFrame);
}

void Tfo6Picker::drawSwatch(const platform::Box &box, const QString &hex)
{
    platform::Canvas c = canvas();
    c.brush = platform::Brush{shell::hexToColourValue(hex)};
    c.Rectangle(box);
}

void Tfo6Picker::drawHueStrip(platform::Canvas &c)
{
    // The strip spans the client, the window's outer width less its frame.
    const std::vector<platform::ColourValue> bars = hueStripColours(client()->width());
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const int x = static_cast<int>(i);
        c.brush = platform::Brush{bars[i]};
        c.FillRect(x, HueStripTop, x + 1, HueStripTop + HueStripHeight);
    }
}

void Tfo6Picker::FormMouseDown(QMouseEvent *e)
{
    if (refuseLockedClick(e->button()))
        return;
    PickingFore = e->button() == Qt::LeftButton;
    if (!platform::screen().live()) {
        startFrozenPick();
        return;
    }
    // The side counts as picked from the press, before the pointer moves. A click without a drag
    // therefore has OK set the colour already held in PickedFore or PickedBack.
    if (PickingFore)
        ForePicked = true;
    else
        BackPicked = true;
    // The grab keeps move events coming to the client once the pointer leaves it; FormMouseMove
    // acts on them only while Capturing is set.
    client()->grabMouse();
    Capturing = true;
}

// Where the screen cannot be read live: one capture, shown over the whole
// desktop, and the pick is made over it.
void Tfo6Picker::startFrozenPick()
{
    closeFrozenScreen();
    platform::ScreenCapture capture = platform::screen().capture();
    if (capture.image.isNull()) {
        platform::dialogs().message(capture.failure, windowTitle(), platform::MessageButtons::Ok,
                                    this);
        return;
    }
    // Set only after the capture succeeds: a failed capture leaves the side's flag as it was.
    if (PickingFore)
        ForePicked = true;
    else
        BackPicked = true;
    // The capture moves into the view, so the local one must not be used after this call. The
    // callback reads it back through frozen_, which is empty once the view has gone.
    frozen_ = platform::showFrozenScreen(
        std::move(capture),
        [this](QPoint at) {
            if (frozen_)
                pickInCapture(frozen_->capture(), at);
        },
        [] {});
}

platform::FrozenScreenView *Tfo6Picker::frozenScreen() const
{
    return frozen_.data();
}

void Tfo6Picker::closeFrozenScreen()
{
    if (frozen_) {
        // The callback is cut off before hiding so that no late pick reaches this window.
        // deleteLater keeps the view alive until control is back in the event loop, in case one of
        // its own handlers is running, and clearing frozen_ makes it count as gone at once.
        frozen_->onPick = nullptr;
        frozen_->hide();
        frozen_->deleteLater();
    }
    frozen_ = nullptr;
}

void Tfo6Picker::FormMouseMove(QMouseEvent *)
{
    // The event's own position is in whole logical pixels; the screen knows
    // the pointer's device pixel.
    if (Capturing)
        pickAt(platform::screen().cursorDevicePosition());
}

void Tfo6Picker::FormMouseUp(QMouseEvent *)
{
    endCapture();
}

void Tfo6Picker::pickAt(QPoint devicePointer)
{
    platform::Screen &screen = platform::screen();
    const QRect square =
        captureSquare(devicePointer, screenHolding(screen.deviceScreens(), devicePointer));
    const QImage pixels = screen.grabDevicePixels(square);
    if (pixels.isNull()) {
        // No black stand-in: the drag ends and the person hears why.
        endCapture();
        // The full capture is made here only for its failure text. The drag is already over, so
        // the mouse is not held while the message is open.
        platform::dialogs().message(screen.capture().failure, windowTitle(),
                                    platform::MessageButtons::Ok, this);
        return;
    }
    showPick(pixels);
}

void Tfo6Picker::pickInCapture(const platform::ScreenCapture &capture, QPoint devicePointer)
{
    const QRect whole(capture.origin, capture.image.size());
    // The pointer's screen is cut down to the part the capture covers; if the two do not meet, the
    // whole capture serves as the limit.
    QRect screen = screenHolding(platform::screen().deviceScreens(), devicePointer) & whole;
    if (screen.isEmpty())
        screen = whole;
    const QRect square = captureSquare(devicePointer, screen);
    // Device positions become image positions by taking off the capture's origin: with the origin
    // at -1920, 0, a square starting at -1905, 45 is copied from 15, 45.
    showPick(capture.image.copy(square.translated(-capture.origin)));
}

void Tfo6Picker::showPick(const QImage &pixels)
{
    captureImage_ = pixels;
    magnifierImage_ = magnify(captureImage_);
    {
        platform::Canvas c = canvas();
        c.Draw(ActualSizeAt.x(), ActualSizeAt.y(), captureImage_);
        c.Draw(MagnifierAt.x(), MagnifierAt.y(), magnifierImage_);
    }
    const QString hex = pickedHex(captureImage_);
    if (PickingFore) {
        PickedFore = hex;
        ed6Hexval->setText(hex);
        drawSwatch(foreSwatch_, hex);
    } else {
        PickedBack = hex;
        ed6back->setText(hex);
        drawSwatch(backSwatch_, hex);
    }
    flushDrawing();
}

void Tfo6Picker::endCapture()
{
    // This can be called with no drag running, as from OK, Cancel or a mouse release after a
    // failed read; the mouse is released only if it was grabbed.
    if (Capturing)
        client()->releaseMouse();
    Capturing = false;
}

void Tfo6Picker::bb6ForeCopyClick()
{
    ed6Hexval->selectAll();
    copyFieldText(ed6Hexval->text());
}

void Tfo6Picker::bb6BackCopyClick()
{
    ed6back->selectAll();
    copyFieldText(ed6back->text());
}

// Shared by OK and the close box. Colours are set before the commit, and a side that was not
// picked is skipped, so if only the background was picked SetFore is not called; the commit runs
// either way.
void Tfo6Picker::takePicks()
{
    // A note left over from the frozen picture would make the next activation skip its reset and
    // start with old picks.
    frozenTookActivation_ = false;
    endCapture();
    closeFrozenScreen();
    captureImage_ = QImage();
    magnifierImage_ = QImage();
    if (ForePicked)
        colours().SetFore(PickedFore);
    if (BackPicked)
        colours().SetBack(PickedBack);
    colours().CommitColours();
}

void Tfo6Picker::returnToCaller()
{
    context().requests.returnFromScreenPicker();
}

void Tfo6Picker::bu6OKClick()
{
    takePicks();
    returnToCaller();
    hide();
    handBack();
}

// The close box accepts the picks as OK does; it is Cancel that drops them.
void Tfo6Picker::FormClose()
{
    // The window hides itself once this returns.
    takePicks();
    returnToCaller();
    handBack();
}

// Ends the pick as takePicks does but sets neither side, and restores the saved colours instead.
void Tfo6Picker::bu6CancelClick()
{
    frozenTookActivation_ = false;
    endCapture();
    closeFrozenScreen();
    captureImage_ = QImage();
    magnifierImage_ = QImage();
    colours().RestoreSavedColours();
    returnToCaller();
    hide();
    // Set before handBack, so whatever runs from there can already tell a cancel from an accept.
    colours().PickCancelled = true;
    handBack();
}

} // namespace colours
