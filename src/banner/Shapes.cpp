/*
 * Runs the dialog that edits a shape's size, border and fill and copies the result into a
 * TDrawShape. The caller prepares it with PrepareNewShape or PrepareChangeShape, runs it, and
 * calls ApplyTo after mrOK. The colours live in context_.colours, shared with the pickers: the
 * border is the foreground, the fill the background, and SetPen and SetBrush copy them to the
 * fields, swatches and sample. Exit checks pass valid typed values on. A quick colour is ready
 * within the click, while the other sources answer later through takePick, where pickPending_
 * tells which side asked.
 */
#include "banner/Shapes.h"

#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "shell/colourtext.h"
#include "shell/sourcepictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace banner {

namespace {

constexpr int ClientWidth = 428;
constexpr int ClientHeight = 382;
constexpr int SourcePitch = 20;

platform::WindowLayout shapeLayout()
{
    return {.caption = QStringLiteral("Shapes attributes"),
            .left = 190,
            .top = 130,
            .width = ClientWidth,
            .height = ClientHeight,
            .clientSizeGiven = true,
            .noTitleButtons = true};
}

// The first row below the control, one more than QRect::bottom() gives: a field at y 20 and 21
// high ends at 41.
int bottomOf(const QWidget *control)
{
    return control->y() + control->height();
}

int rightOf(const QWidget *control)
{
    return control->x() + control->width();
}

} // namespace

// buildControls() has to come first, because connecting and drawing the sample use the controls it
// makes. The hand-back is registered once here, and takePick() decides by pickPending_ whether it
// concerns this dialog.
TfoQShape::TfoQShape(shell::AppContext &context, BannerSession &session, BannerStatus &status,
                     QWidget *owner)
    : BannerDialog(shapeLayout(), context, session, status, owner)
{
    setObjectName(QStringLiteral("TfoQShape"));
    buildControls();
    context_.requests.onHandBack(this, [this] { takePick(); });
    connectControls();
    cbQPenWidth->setCurrentIndex(0);
    DrawSample();
}

void TfoQShape::buildControls()
{
    QWidget *c = client();
    laQDetails = platform::addLabel(c, QStringLiteral("Shape Details"), QPoint(18, 4));
    laQType = platform::addLabel(c, QStringLiteral("Type"), QPoint(20, 24));
    edQType = platform::addField(c, {50, 20, 130, 21}, true);
    laQWidth = platform::addLabel(c, QStringLiteral("Width"), QPoint(196, 24));
    edQShapeWidth = addEntry({230, 20, 40, 21});
    laQHeight = platform::addLabel(c, QStringLiteral("Height"), QPoint(288, 24));
    edQShapeHeight = addEntry({326, 20, 40, 21});

    laQBorder = platform::addLabel(c, QStringLiteral("Border details"), QPoint(18, 54));
    laQPenWidth = platform::addLabel(c, QStringLiteral("Width"), QPoint(20, 74));
    cbQPenWidth = new QComboBox(c);
    cbQPenWidth->setGeometry(60, 70, 44, 21);
    // The combo box gets an EntryField as its editor so that the border width has a key filter, an
    // exit check and a next field like the plain entries. connectControls() casts lineEdit() back
    // to this type without a test, so the editor must stay an EntryField.
    auto *penWidthEntry = new platform::EntryField(context_.EnterPressed);
    penWidthEntry->setMaxLength(1);
    penWidthEntry->setMessageSink(status_.messageWriter());
    cbQPenWidth->setLineEdit(penWidthEntry);
    // Typed text must not add rows, because penWidthExit() takes the number of rows as the largest
    // width.
    cbQPenWidth->setInsertPolicy(QComboBox::NoInsert);
    // PrepareChangeShape() selects row penWidth_ - 1, which relies on the list starting at 1
    // without gaps: width 3 is row 2.
    for (int width = MinPenWidth; width <= MaxPenWidth; ++width)
        cbQPenWidth->addItem(QString::number(width));
    laQPenColour = platform::addLabel(c, QStringLiteral("Colour"), QPoint(20, 94));
    edQPenColour = addEntry({20, 110, 60, 21}, 6);
    edQPenColour->setUpperCase(true);
    paQPenColour = platform::addPanel(c, {100, 110, 50, 21}, QFrame::Sunken);

    laQFill = platform::addLabel(c, QStringLiteral("Fill details"), QPoint(230, 54));
    cbQShapeTransparent = new QCheckBox(QStringLiteral("&Transparent"), c);
    cbQShapeTransparent->setGeometry(230, 72, 110, 18);
    laQBrushColour = platform::addLabel(c, QStringLiteral("Colour"), QPoint(230, 94));
    edQBrushColour = addEntry({230, 110, 60, 21}, 6);
    edQBrushColour->setUpperCase(true);
    paQBrushColour = platform::addPanel(c, {310, 110, 50, 21}, QFrame::Sunken);

    laQBorderColour = platform::addLabel(c, QStringLiteral("Border colour"), QPoint(18, 146));
    laQFillColour = platform::addLabel(c, QStringLiteral("Fill colour"), QPoint(230, 146));
    // Both columns have to be built before nameControls() below, which names their buttons and
    // labels.
    buildSourceColumn(true, 20);
    buildSourceColumn(false, 230);

    paQSample = new QFrame(c);
    paQSample->setGeometry(150, 286, 128, 56);
    imQSample = new StretchedPicture(paQSample);
    imQSample->setGeometry(0, 0, paQSample->width(), paQSample->height());
    // A child of the picture, so it is drawn over it. Halving the spare width and height centres
    // it.
    shQSample = new ItemSample(imQSample);
    shQSample->setGeometry((paQSample->width() - ShapeSampleWidth) / 2,
                           (paQSample->height() - ShapeSampleHeight) / 2, ShapeSampleWidth,
                           ShapeSampleHeight);

    buQOK = platform::addButton(c, QStringLiteral("OK"), {50, 350, 75, 25});
    buQCancel = platform::addButton(c, QStringLiteral("Cancel"), {300, 350, 75, 25});

    platform::setSpokenNames({
        {edQType, "Shape type"},
        {edQShapeWidth, "Shape width"},
        {edQShapeHeight, "Shape height"},
        {cbQPenWidth, "Border width"},
        {edQPenColour, "Border colour value"},
        {edQBrushColour, "Fill colour value"},
    });

    platform::nameControls({
        TOLVARO_NAMED(laQDetails),
        TOLVARO_NAMED(laQType),
        TOLVARO_NAMED(edQType),
        TOLVARO_NAMED(laQWidth),
        TOLVARO_NAMED(edQShapeWidth),
        TOLVARO_NAMED(laQHeight),
        TOLVARO_NAMED(edQShapeHeight),
        TOLVARO_NAMED(laQBorder),
        TOLVARO_NAMED(laQPenWidth),
        TOLVARO_NAMED(cbQPenWidth),
        TOLVARO_NAMED(laQPenColour),
        TOLVARO_NAMED(edQPenColour),
        TOLVARO_NAMED(paQPenColour),
        TOLVARO_NAMED(laQFill),
        TOLVARO_NAMED(cbQShapeTransparent),
        TOLVARO_NAMED(laQBrushColour),
        TOLVARO_NAMED(edQBrushColour),
        TOLVARO_NAMED(paQBrushColour),
        TOLVARO_NAMED(laQBorderColour),
        TOLVARO_NAMED(laQFillColour),
        TOLVARO_NAMED(buQPenQuick),
        TOLVARO_NAMED(buQ24bit),
        TOLVARO_NAMED(buQHTML),
        TOLVARO_NAMED(buQPenBrowser),
        TOLVARO_NAMED(buQPenScreen),
        TOLVARO_NAMED(laQPenQuick),
        TOLVARO_NAMED(laQ24bit),
        TOLVARO_NAMED(laQHTML),
        TOLVARO_NAMED(laQPenBrowser),
        TOLVARO_NAMED(laQPenScreen),
        TOLVARO_NAMED(buQBrushQuick),
        TOLVARO_NAMED(buQBrush24),
        TOLVARO_NAMED(buQBrushHTML),
        TOLVARO_NAMED(buQBrushBrowser),
        TOLVARO_NAMED(buQBrushScreen),
        TOLVARO_NAMED(laQBrushQuick),
        TOLVARO_NAMED(laQBrush24),
        TOLVARO_NAMED(laQBrushHTML),
        TOLVARO_NAMED(laQBrushBrowser),
        TOLVARO_NAMED(laQBrushScreen),
        TOLVARO_NAMED(paQSample),
        TOLVARO_NAMED(imQSample),
        TOLVARO_NAMED(shQSample),
        TOLVARO_NAMED(buQOK),
        TOLVARO_NAMED(buQCancel),
    });
}

// Builds the five source buttons of one side, border or fill, in the same row order. The button is
// returned and its label comes back through the pointer argument.
void TfoQShape::buildSourceColumn(bool pen, int x)
{
    const int top = 166;
    // Rows count from 0, so the last one, row 4, lies at 166 + 4 * 20 = 246.
    const auto at = [&](int row) { return QPoint(x, top + row * SourcePitch); };
    if (pen) {
        buQPenQuick = addSourceButton(QStringLiteral("Quick colour"), at(0), &laQPenQuick);
        buQ24bit = addSourceButton(QStringLiteral("24 bit colour"), at(1), &laQ24bit);
        buQHTML = addSourceButton(QStringLiteral("HTML named colour"), at(2), &laQHTML);
        buQPenBrowser =
            addSourceButton(QStringLiteral("Browser safe colour"), at(3), &laQPenBrowser);
        buQPenScreen = addSourceButton(QStringLiteral("Screen colour"), at(4), &laQPenScreen);
    } else {
        buQBrushQuick = addSourceButton(QStringLiteral("Quickcolour"), at(0), &laQBrushQuick);
        buQBrush24 = addSourceButton(QStringLiteral("24 bit colour"), at(1), &laQBrush24);
        buQBrushHTML = addSourceButton(QStringLiteral("HTML named colour"), at(2), &laQBrushHTML);
        buQBrushBrowser =
            addSourceButton(QStringLiteral("Browser safe colour"), at(3), &laQBrushBrowser);
        buQBrushScreen = addSourceButton(QStringLiteral("Screen colour"), at(4), &laQBrushScreen);
    }
}

// Gives the entries their key filters, the order from field to field and their exit checks. A
// check that returns false refuses the value, so the stored border width and colours change after
// a valid entry.
void TfoQShape::connectControls()
{
    auto *penWidthEntry = static_cast<platform::EntryField *>(cbQPenWidth->lineEdit());
    // The flag is false for the three number fields and true for the two colour fields, which take
    // hex digits.
    for (platform::EntryField *entry : {edQShapeWidth, edQShapeHeight, penWidthEntry})
        entry->setKeyFilter(status_.keyFilter(QChar(), false));
    for (platform::EntryField *entry : {edQPenColour, edQBrushColour})
        entry->setKeyFilter(status_.keyFilter(QChar(), true));
    // Watched for key releases, which eventFilter() turns into sizeKeyUp().
    edQShapeWidth->installEventFilter(this);
    edQShapeHeight->installEventFilter(this);
    edQShapeWidth->setNextField(edQShapeHeight);
    edQShapeHeight->setNextField(cbQPenWidth);
    penWidthEntry->setNextField(edQPenColour);
    edQPenColour->setNextField(edQBrushColour);
    edQBrushColour->setNextField(cbQShapeTransparent);
    edQShapeWidth->setExitCheck([this] { return sizeExit(true); });
    edQShapeHeight->setExitCheck([this] { return sizeExit(false); });
    penWidthEntry->setExitCheck([this] { return penWidthExit(); });
    edQPenColour->setExitCheck([this] { return colourExit(true); });
    edQBrushColour->setExitCheck([this] { return colourExit(false); });

    connect(cbQShapeTransparent, &QCheckBox::clicked, this, &TfoQShape::cbQShapeTransparentClick);
    // Quick colour has a handler of its own because its result is there when the call returns. The
    // other four share one that is told the source.
    shell::offerSourceButtons(
        this, {buQPenQuick, buQ24bit, buQHTML, buQPenBrowser, buQPenScreen},
        [this] { buQPenQuickClick(); }, [this](shell::ColourSource s) { penSourceClick(s); });
    shell::offerSourceButtons(
        this, {buQBrushQuick, buQBrush24, buQBrushHTML, buQBrushBrowser, buQBrushScreen},
        [this] { buQBrushQuickClick(); }, [this](shell::ColourSource s) { brushSourceClick(s); });
    buQOK->installEventFilter(this);
    connect(buQCancel, &QPushButton::clicked, this, &TfoQShape::buQCancelClick);
    // OK answers the mouse only.
    setDialogButtons(nullptr, buQCancel);
}

// OK acts on the press itself, and returning true keeps the event from the button, so no click
// follows. A quick second press arrives as a double click and is treated the same way.
bool TfoQShape::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == buQOK &&
        (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick)) {
        buQOKMouseDown();
        return true;
    }
    if (e->type() == QEvent::KeyRelease &&
        (watched == edQShapeWidth || watched == edQShapeHeight)) {
        // The base class handles the key first; its answer is kept and returned after the size
        // check.
        const bool result = BannerDialog::eventFilter(watched, e);
        sizeKeyUp(watched == edQShapeWidth);
        return result;
    }
    return BannerDialog::eventFilter(watched, e);
}

// Read from the document at each call, so the limits follow a change of the banner's size.
int TfoQShape::bannerWidth() const
{
    return session_.document.width;
}

int TfoQShape::bannerHeight() const
{
    return session_.document.height;
}

// The banner window's side

void TfoQShape::ChooseShapeTool(ShapeType type)
{
    // For square types tied_ makes sizeKeyUp() copy one side to the other. sampleType_ is not
    // touched, so the sample keeps its form until one of the Prepare methods runs.
    edQType->setText(QString::fromLatin1(shapeTypeInfo(type).newShapeText));
    tied_ = isSquareType(type);
}

// Starts from the dragged size with the fill switched on. The border width and the shared colours
// are left alone, so a new shape opens with those last in use. sampleType_ is set before SetPen(),
// which redraws the sample.
void TfoQShape::PrepareNewShape(ShapeType type, int width, int height)
{
    ChooseShapeTool(type);
    sampleType_ = type;
    edQShapeWidth->setText(QString::number(width));
    edQShapeHeight->setText(QString::number(height));
    cbQShapeTransparent->setChecked(false);
    setWindowTitle(QStringLiteral("New shape"));
    SetPen();
    SetBrush();
}

// Loads the item into the dialog. Its colours go to the shared colours first, because SetPen() and
// SetBrush() fill the fields and swatches from there.
void TfoQShape::PrepareChangeShape(const TDrawShape &item)
{
    edQType->setText(QString::fromLatin1(shapeTypeInfo(item.shapeType).changeShapeText));
    tied_ = isSquareType(item.shapeType);
    sampleType_ = item.shapeType;
    edQShapeWidth->setText(QString::number(item.width));
    edQShapeHeight->setText(QString::number(item.height));
    // A width outside the list is moved to the nearest end, so that there is a row to select.
    penWidth_ = std::clamp(item.penWidth, MinPenWidth, MaxPenWidth);
    cbQPenWidth->setCurrentIndex(penWidth_ - 1);
    context_.colours.SetFore(shell::colourValueToHex(item.penColour));
    context_.colours.SetBack(shell::colourValueToHex(item.brushColour));
    cbQShapeTransparent->setChecked(!item.filled);
    setWindowTitle(QStringLiteral("Edit ") + item.name);
    SetPen();
    SetBrush();
}

// Sets size, border and fill, and leaves place, type, name and hint to the caller. With changing
// set, the text of the colour fields goes to the shared colours first, so this const method still
// alters shared state. For a new shape the shared colours are used as they stand.
void TfoQShape::ApplyTo(TDrawShape &shape, bool changing) const
{
    shell::SharedColours &colours = context_.colours;
    shape.width = entryNumber(edQShapeWidth);
    shape.height = entryNumber(edQShapeHeight);
    shape.penWidth = penWidth_;
    if (changing) {
        colours.SetFore(edQPenColour->text());
        colours.SetBack(edQBrushColour->text());
    }
    shape.penColour = colours.foreValue();
    shape.brushColour = colours.backValue();
    // The reverse of the check box; the brush colour is stored in both cases.
    shape.filled = !cbQShapeTransparent->isChecked();
}

// Operations

void TfoQShape::SetPen()
{
    // The field is refilled from the shared colour, so typed text must go through SetFore() first,
    // as colourExit() does, or it is lost. SetBrush() works the same way with the background.
    showSwatchColour(paQPenColour, QStringLiteral("Border colour"), context_.colours.foreValue());
    edQPenColour->setText(context_.colours.ForeColourHex());
    DrawSample();
}

void TfoQShape::SetBrush()
{
    showSwatchColour(paQBrushColour, QStringLiteral("Fill colour"), context_.colours.backValue());
    edQBrushColour->setText(context_.colours.BackColourHex());
    DrawSample();
}

// The sample has a fixed size, so it shows type, border and fill but not the typed width and
// height.
void TfoQShape::DrawSample()
{
    const shell::SharedColours &colours = context_.colours;
    TDrawShape sample;
    sample.width = ShapeSampleWidth;
    sample.height = ShapeSampleHeight;
    sample.shapeType = sampleType_;
    sample.penWidth = penWidth_;
    sample.penColour = colours.foreValue();
    sample.brushColour = colours.backValue();
    sample.filled = !cbQShapeTransparent->isChecked();
    shQSample->setItem(sample);
}

// Notes that the border waits for a colour, for takePick() here and for the source through the
// requests. It has to run before the source opens.
void TfoQShape::SetPenFlags()
{
    pickPending_ = PickSide::Pen;
    context_.requests.wantSide(shell::ColourSide::Fore);
}

void TfoQShape::SetBrushFlags()
{
    pickPending_ = PickSide::Fill;
    context_.requests.wantSide(shell::ColourSide::Back);
}

// Entries

void TfoQShape::sizeKeyUp(bool widthEntry)
{
    platform::EntryField *typed = widthEntry ? edQShapeWidth : edQShapeHeight;
    platform::EntryField *other = widthEntry ? edQShapeHeight : edQShapeWidth;
    const int typedLimit = widthEntry ? bannerWidth() : bannerHeight();
    const int otherLimit = widthEntry ? bannerHeight() : bannerWidth();
    const char *typedMessage = widthEntry ? ShapeWiderMessage : ShapeHigherMessage;
    const char *otherMessage = widthEntry ? ShapeHigherMessage : ShapeWiderMessage;
    // A value too large for its own side is reported and not copied to the other.
    if (entryNumber(typed) > typedLimit) {
        status_.EntryError(QString::fromLatin1(typedMessage));
        return;
    }
    if (!tied_)
        return;
    // On a banner 468 by 60, typing 80 as the width of a square passes the limit of 468, is copied
    // to the height, and there exceeds 60, so the height's message appears. An empty field is
    // copied as 0. setText() causes no key release, so the copy does not start this method again.
    other->setText(typed->text().isEmpty() ? QStringLiteral("0") : typed->text());
    if (entryNumber(other) > otherLimit)
        status_.EntryError(QString::fromLatin1(otherMessage));
}

// Accepts 3 up to and including the banner's size on that side: with a height of 60, 3 and 60 pass
// while 2 and 61 are refused. An empty field is shown as 0 and refused too.
bool TfoQShape::sizeExit(bool widthEntry)
{
    platform::EntryField *entry = widthEntry ? edQShapeWidth : edQShapeHeight;
    if (entry->text().isEmpty())
        entry->setText(QStringLiteral("0"));
    const int value = entryNumber(entry);
    const int limit = widthEntry ? bannerWidth() : bannerHeight();
    if (value >= 3 && value <= limit) {
        status_.clearMessage();
        return true;
    }
    // The entry sounds the beep and takes the focus back.
    status_.showMessage(QString::fromLatin1(widthEntry ? InvalidShapeWidth : InvalidShapeHeight));
    return false;
}

// The sample and ApplyTo() read penWidth_ and not the text, so a typed width counts once it has
// passed here. Empty text becomes 0, and toInt() gives 0 for text that is no number; both are
// refused.
bool TfoQShape::penWidthExit()
{
    QLineEdit *entry = cbQPenWidth->lineEdit();
    if (entry->text().isEmpty())
        entry->setText(QStringLiteral("0"));
    const int width = entry->text().toInt();
    if (width >= 1 && width <= cbQPenWidth->count()) {
        penWidth_ = width;
        DrawSample();
        status_.clearMessage();
        return true;
    }
    status_.showMessage(QString::fromLatin1(InvalidPenWidth));
    return false;
}

bool TfoQShape::colourExit(bool pen)
{
    platform::EntryField *entry = pen ? edQPenColour : edQBrushColour;
    // Short values are filled up with zeros on the left: FF becomes 0000FF and an empty field
    // 000000. The padded text stays in the field even when it is refused.
    const QString padded = entry->text().rightJustified(6, u'0');
    entry->setText(padded);
    if (!shell::IsValidHex(padded)) {
        status_.showMessage(QStringLiteral("Invalid hex value entered"));
        return false;
    }
    if (pen) {
        context_.colours.SetFore(padded);
        SetPen();
    } else {
        context_.colours.SetBack(padded);
        SetBrush();
    }
    return true;
}

void TfoQShape::cbQShapeTransparentClick()
{
    DrawSample();
}

// Colour sources

void TfoQShape::quickColour(bool pen)
{
    // The side must have been set by SetPenFlags() or SetBrushFlags() before this call. The result
    // tells whether the user cancelled.
    const bool cancelled = quickColourForWantedSide(context_, this);
    context_.colours.PickCancelled = cancelled;
    if (!cancelled) {
        if (pen)
            edQPenColour->setText(context_.colours.ForeColourHex());
        else
            edQBrushColour->setText(context_.colours.BackColourHex());
    }
    context_.colours.BackLocked = false;
    // The answer has been dealt with here, so no side may stay pending for a later hand-back.
    // After a cancel the refresh below still runs and shows the shared colour again.
    pickPending_ = PickSide::None;
    if (pen)
        SetPen();
    else
        SetBrush();
}

void TfoQShape::buQPenQuickClick()
{
    SetPenFlags();
    quickColour(true);
}

void TfoQShape::buQBrushQuickClick()
{
    SetBrushFlags();
    quickColour(false);
}

// The picker's answer comes through takePick(), so pickPending_ stays set when this returns after
// a picker was shown.
void TfoQShape::penSourceClick(shell::ColourSource source)
{
    SetPenFlags();
    // A cancelled pick returns to the colours of this moment.
    context_.colours.KeepForCancel();
    // No picker was shown, so there is no answer to wait for. A side left pending would take the
    // colour of some later pick.
    if (!context_.requests.showPicker(source, shell::Caller::Shape))
        pickPending_ = PickSide::None;
}

void TfoQShape::brushSourceClick(shell::ColourSource source)
{
    SetBrushFlags();
    context_.colours.KeepForCancel();
    if (!context_.requests.showPicker(source, shell::Caller::Shape))
        pickPending_ = PickSide::None;
}

// Activation and paint

void TfoQShape::FormActivate()
{
    // The banner and the shared colours can change while another window is in use, so the sample's
    // backdrop, the fields and the swatches are refreshed on activation.
    imQSample->setPicture(session_.WorkBitmap);
    SetPen();
    SetBrush();
}

void TfoQShape::DrawPanel(const QLabel *caption, int left, int right, int bottom)
{
    drawGroupFrame(caption, left, right, bottom);
}

void TfoQShape::FormPaint()
{
    // The frames are worked out from the controls, so these edges follow when a control is moved.
    // As laid out above, the border groups end at 100 + 50 + 7 = 157 and the fill groups begin at
    // 230 - 7 = 223.
    const int outer = outerWidth();
    const int penRight = rightOf(paQPenColour) + 7;
    const int fillLeft = edQBrushColour->x() - 7;
    DrawPanel(laQDetails, 10, outer - 15, bottomOf(edQType) + 5);
    DrawPanel(laQBorder, 10, penRight, bottomOf(paQPenColour) + 5);
    DrawPanel(laQFill, fillLeft, outer - 15, bottomOf(paQBrushColour) + 5);
    DrawPanel(laQBorderColour, 10, penRight, bottomOf(laQPenScreen) + 5);
    DrawPanel(laQFillColour, fillLeft, outer - 15, bottomOf(laQBrushScreen) + 5);
}

// A picker closed: the side asked for takes the shared colour (the pen the
// foreground, the fill the background; after Cancel the colour returned to).
void TfoQShape::takePick()
{
    // Copied and cleared at once, so a request is answered one time. With no side pending a
    // hand-back changes nothing here.
    const PickSide pending = pickPending_;
    pickPending_ = PickSide::None;
    if (pending == PickSide::Pen) {
        edQPenColour->setText(context_.colours.ForeColourHex());
        SetPen();
        // The focus goes to the other side's field: from border to fill here, from fill to border
        // below.
        edQBrushColour->setFocus(Qt::OtherFocusReason);
    } else if (pending == PickSide::Fill) {
        edQBrushColour->setText(context_.colours.BackColourHex());
        SetBrush();
        edQPenColour->setFocus(Qt::OtherFocusReason);
    }
}

// OK and Cancel

void TfoQShape::buQOKMouseDown()
{
    // sizeKeyUp() reports a size over the limit but leaves it in the field, so both sides are
    // tested again before the dialog closes. The first that fails gets the focus and the dialog
    // stays open.
    if (entryNumber(edQShapeWidth) > bannerWidth()) {
        status_.EntryError(QString::fromLatin1(ShapeWidthTooLarge));
        edQShapeWidth->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (entryNumber(edQShapeHeight) > bannerHeight()) {
        status_.EntryError(QString::fromLatin1(ShapeHeightTooLarge));
        edQShapeHeight->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The caller sees this as the result of Execute() and then collects the values with ApplyTo().
    setModalResult(platform::mrOK);
}

void TfoQShape::buQCancelClick()
{
    // With this result the callers return before ApplyTo(), so no shape is added or changed.
    setModalResult(platform::mrCancel);
}

} // namespace banner
