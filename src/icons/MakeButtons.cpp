#include "icons/MakeButtons.h"

#include "formats/imagelimits.h"
#include "icons/buttonfile.h"
#include "platform/services.h"
#include "platform/updown.h"
#include "shell/colourtext.h"

#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <cstdint>

namespace icons {

namespace {

// Where the colour source menu opens, from the window's top-left corner.
const QPoint ColourSourceOffset(20, 75);

} // namespace

void TfoEButtons::FormCreate()
{
    ShowShape(ButtonShape::Ellipse);
    colours_ = buttonColoursOf(context_.colours);
    showButtonColour();
    maker_.bevel = StartBevel;
    udEBevel->setPosition(StartBevel);
    edEBevel->setText(QString::number(StartBevel));
    caption_.font = font();
    maker_.raised = true;
    maker_.lightShade = true;
}

// Painting

void TfoEButtons::FormPaint()
{
    PaintSurface(canvas_, maker_, caption_, colours_);
    // A repaint in the middle of a drag keeps its outline, so that the next
    // move still removes what it drew.
    if (maker_.dragging)
        DrawShapeOutline(canvas_, maker_.shape, maker_.box);
}

void TfoEButtons::FormShow()
{
    takeSharedColours();
}

// The button and window colours are the shared colours: taken when the
// window shows, when any picker hands the colours back, and after the quick
// colour.
void TfoEButtons::takeSharedColours()
{
    colours_ = buttonColoursOf(context_.colours);
    // Changing the window colour paints again; only a change does.
    if (windowColour() != colours_.window)
        setWindowColour(colours_.window);
    showButtonColour();
}

void TfoEButtons::showButtonColour()
{
    const QColor shown = platform::toQColor(colours_.button);
    if (paEColour->palette().color(QPalette::Window) == shown)
        return;
    QPalette palette = paEColour->palette();
    palette.setColor(QPalette::Window, shown);
    paEColour->setPalette(palette);
}

void TfoEButtons::PaintButton()
{
    icons::PaintButton(canvas_, maker_, caption_, colours_.button);
    flushDrawing();
}

QImage TfoEButtons::GetTheImage() const
{
    return icons::GetTheImage(maker_, caption_, colours_);
}

void TfoEButtons::ShowShape(ButtonShape shape)
{
    maker_.ChooseShape(shape);
    sbEStatus->setPanelText(0, shapeName(shape));
    Invalidate();
}

void TfoEButtons::ShowHint(const QString &hint)
{
    sbEStatus->setPanelText(1, hint);
}

// The mouse

void TfoEButtons::FormMouseDown(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    // A press on the tool bar, the note or the status bar is theirs.
    if (client()->childAt(at))
        return;
    if (StartButtonDrag(canvas_, maker_, at.x(), at.y()))
        client()->grabMouse();
}

void TfoEButtons::FormMouseMove(QMouseEvent *e)
{
    const QPoint at = e->position().toPoint();
    if (MoveButtonDrag(canvas_, maker_, at.x(), at.y()))
        flushDrawing();
}

void TfoEButtons::FormMouseUp(QMouseEvent *)
{
    if (maker_.dragging)
        endDrag();
}

void TfoEButtons::endDrag()
{
    client()->releaseMouse();
    // The button is painted now, in the button colour as it stands.
    colours_.button = buttonColoursOf(context_.colours).button;
    showButtonColour();
    FinishButtonDrag(canvas_, maker_, caption_, colours_.button);
    sbEDraw->setChecked(false);
    client()->unsetCursor();
    flushDrawing();
}

// The tool bar

void TfoEButtons::sbEDrawClick()
{
    // Released by a second click, the toggle leaves the draw mode on: only a
    // completed drag ends it.
    if (!sbEDraw->isChecked())
        return;
    client()->setCursor(Qt::CrossCursor);
    maker_.ArmDrawing();
    Invalidate();
}

void TfoEButtons::sbEUpDownClick()
{
    maker_.raised = !sbEUpDown->isChecked();
    Invalidate();
}

void TfoEButtons::sbEShadeClick()
{
    maker_.lightShade = !sbEShade->isChecked();
    if (maker_.lightShade)
        sbEShade->setChecked(false);
    Invalidate();
}

void TfoEButtons::udEBevelClick()
{
    maker_.bevel = udEBevel->position();
    edEBevel->setText(QString::number(maker_.bevel));
    Invalidate();
}

void TfoEButtons::edETextChange()
{
    caption_.text = edEText->text();
    Invalidate();
}

void TfoEButtons::bbEFontClick()
{
    // A cancelled dialog still holds the font it was given.
    if (const std::optional<QFont> chosen = platform::dialogs().chooseFont(caption_.font, this))
        caption_.font = *chosen;
    Invalidate();
}

void TfoEButtons::bbEInClick()
{
    maker_.ReduceWidth();
    Invalidate();
}

void TfoEButtons::bbEOutClick()
{
    maker_.IncreaseWidth();
    Invalidate();
}

void TfoEButtons::bbEDownClick()
{
    maker_.ReduceHeight();
    Invalidate();
}

void TfoEButtons::bbEUpClick()
{
    maker_.IncreaseHeight();
    Invalidate();
}

// Colours: the button colour is the shared foreground, the window colour the
// shared background; every repaint takes them as they stand.

void TfoEButtons::bbEColourClick()
{
    popUpColourSources(shell::ColourSide::Fore);
}

void TfoEButtons::bbEPaintFormClick()
{
    popUpColourSources(shell::ColourSide::Back);
}

void TfoEButtons::popUpColourSources(shell::ColourSide side)
{
    context_.requests.wantSide(side);
    pmEButton->popup(frameGeometry().topLeft() + ColourSourceOffset);
}

void TfoEButtons::pmEButtonQuickClick()
{
    shell::SharedColours &colours = context_.colours;
    const bool wantsButtonColour = colours.BackLocked;
    const platform::ColourChoice choice = context_.requests.quickColour(
        wantsButtonColour ? colours.ForeColourHex() : colours.BackColourHex(), this);
    // OK or Cancel alike: after Cancel the dialog still holds its first colour.
    const QString hex = shell::colourValueToHex(choice.colour);
    if (wantsButtonColour)
        colours.SetFore(hex);
    else
        colours.SetBack(hex);
    takeSharedColours();
    Invalidate();
    colours.ForeLocked = false;
    colours.BackLocked = false;
}

void TfoEButtons::openColourForm(shell::ColourSource source)
{
    context_.requests.showPicker(source, shell::Caller::Buttons);
}

// Save and Copy take the box as it stands, drawn or not.

namespace {

// The picture, or a message saying why there is none.
QImage pictureOrMessage(const QImage &picture, const ButtonBox &box, QWidget *parent)
{
    if (picture.isNull()) {
        const ButtonBox r = box.ordered();
        platform::dialogs().message(
            formats::imageSizeError(std::int64_t{r.width()} + 2, std::int64_t{r.height()} + 2),
            QStringLiteral("Create buttons"), platform::MessageButtons::Ok, parent);
    }
    return picture;
}

} // namespace

void TfoEButtons::mmESaveClick()
{
    const QString path = platform::dialogs().saveFile(buttonMakerSaveOptions(), this);
    if (path.isEmpty())
        return;
    const QImage picture = pictureOrMessage(GetTheImage(), maker_.box, this);
    if (!picture.isNull())
        SaveButtonPicture(picture, path, windowTitle(), this);
}

void TfoEButtons::mmECopyClick()
{
    const QImage picture = pictureOrMessage(GetTheImage(), maker_.box, this);
    if (!picture.isNull())
        platform::clipboard().setImage(picture);
}

} // namespace icons
