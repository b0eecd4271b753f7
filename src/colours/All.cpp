/*
 * Runs a window in which a foreground and a background colour are picked by scroll bar, by decimal
 * or hex entry, from a chart, or through a colour dialog. The shared colours hold the truth and
 * the controls just show it: a handler checks its input, stores the new hex with setSideHex, then
 * calls sidePanel, which reloads that side's controls from the store and repaints the sample.
 * Storing must therefore come before sidePanel. The two sides run through the same code, told
 * apart by a Side value, and a full paint reloads both.
 */
#include "colours/All.h"

#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "shell/colourtext.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

namespace colours {

namespace {

constexpr int PanelLeft = 16;
constexpr int ForePanelTop = 12;
// The blocks are stacked by hand: the upper panel ends at 12 + 112 = 124, this one starts 8 below
// it and ends at 244, and the sample begins at 254. A change of PanelHeight has to move the others
// too.
constexpr int BackPanelTop = 132;
constexpr int PanelWidth = 300;
constexpr int PanelHeight = 112;
// The sample: the foreground inside, the background round it.
constexpr QRect SampleFore(60, 284, 150, 78);
// paintSample draws the same two boxes from literal corners, (30, 254, 240, 392) and (60, 284,
// 210, 362). Keep both places in step, or the described cells no longer lie on the painted sample.
constexpr QRect SampleBack(30, 254, 210, 138);

// Rows fall at 22, 44 and 66, and HexValueTop at 88 carries on the same pitch.
constexpr int RowTop = 22;
constexpr int RowPitch = 22;
// Across a row the bar ends at 48 + 112 = 160, the decimal field at 168 + 38 = 206 and the hex
// field at 214 + 28 = 242, each just short of the next column. Widths are given where the controls
// are made.
constexpr int BarLeft = 48;
constexpr int DecimalLeft = 168;
constexpr int HexLeft = 214;
constexpr int SideButtonLeft = 248;
constexpr int HexValueTop = 88;
constexpr int LabelWidth = 60;
constexpr int LabelHeight = 18;

constexpr platform::ColourValue GreenLabel = 0x008000;
// A ColourValue holds red in its low byte and blue in its high byte, the reverse of the RRGGBB hex
// text used elsewhere in the window.
constexpr platform::ColourValue RedLabel = 0x0000FF;
constexpr platform::ColourValue BlueLabel = 0xFF0000;

const std::array<FieldKind, 3> DecimalKinds = {FieldKind::RedDecimal, FieldKind::GreenDecimal,
                                               FieldKind::BlueDecimal};
const std::array<FieldKind, 3> HexKinds = {FieldKind::RedHex, FieldKind::GreenHex,
                                           FieldKind::BlueHex};
// decimalExit and hexExit use a Component's numeric value as an index into the field arrays, which
// are filled in this order. The enum, this list and the two kind lists above must stay in the same
// order, or an entry would be read from the wrong row.
const std::array<Component, 3> Components = {Component::Red, Component::Green, Component::Blue};

// Both panels carry the same row labels, so the accessible names of bars and fields begin with the
// side to keep them distinct.
QString sideName(Side side)
{
    return side == Side::Fore ? QStringLiteral("Foreground") : QStringLiteral("Background");
}

QString fieldKindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::RedDecimal:
        return QStringLiteral("red decimal");
    case FieldKind::GreenDecimal:
        return QStringLiteral("green decimal");
    case FieldKind::BlueDecimal:
        return QStringLiteral("blue decimal");
    case FieldKind::RedHex:
        return QStringLiteral("red hex.");
    case FieldKind::GreenHex:
        return QStringLiteral("green hex.");
    case FieldKind::BlueHex:
        return QStringLiteral("blue hex.");
    case FieldKind::HexValue:
        break;
    }
    return QStringLiteral("hex. value");
}

} // namespace

// The sides and buttons have to exist before nameControls, which copies their pointers. The cell
// descriptions come last and cover what is painted straight on the client area, where there are no
// child widgets to describe.
Tfo2all::Tfo2all(shell::AppContext &context)
    : PickerWindow(context, pickerLayout(QStringLiteral("24 bit Colours - 16,777,216 colours")))
{
    setWindowColour(platform::FormColour);
    fore_ = buildSide(Side::Fore);
    back_ = buildSide(Side::Back);
    buildButtons();
    nameControls();
    // The sample of the two colours, then each chart cell with its value.
    platform::describeCells(
        client(), {.count = [] { return 2; },
                   .place = [](int i) { return i == 0 ? SampleFore : SampleBack; },
                   .text =
                       [this](int i) {
                           // The hex is read from the shared colours whenever the text is asked
                           // for, so the description follows later changes without being
                           // registered again.
                           return i == 0
                                      ? QStringLiteral("Foreground ") + colours().ForeColourHex()
                                      : QStringLiteral("Background ") + colours().BackColourHex();
                       }});
    // A flat index is split into column and row, running down each column first: index 0 is the
    // top of the first column and index ChartRows the top of the second. Place and text must split
    // it alike, or a cell would be announced with another cell's value.
    platform::describeCells(client(),
                            {.count = [] { return ChartColumns * ChartRows; },
                             .place =
                                 [](int i) {
                                     return chartCellBox({i / ChartRows, i % ChartRows}).toQRect();
                                 },
                             .text =
                                 [](int i) {
                                     return chartCellHex({i / ChartRows, i % ChartRows});
                                 }});
}

// Fills a local set of controls and returns it for fore_ or back_. The callbacks capture the side
// and not s, which is gone once this returns; they find their controls again through
// controls(side) when they run.
Tfo2all::SideControls Tfo2all::buildSide(Side side)
{
    const bool isFore = side == Side::Fore;
    SideControls s;
    s.panel = platform::addPanel(
        client(), {PanelLeft, isFore ? ForePanelTop : BackPanelTop, PanelWidth, PanelHeight},
        QFrame::Raised);
    platform::addLabel(s.panel,
                       isFore ? QStringLiteral("Foreground") : QStringLiteral("Background"),
                       {8, 3, 100, LabelHeight});
    addComponentRows(s, side);
    platform::addLabel(s.panel, QStringLiteral("Hex. value"),
                       {8, HexValueTop + 1, LabelWidth, LabelHeight});
    // Made after the component fields, so Tab comes to it after them.
    s.hexValue = makeField(s.panel, {side, FieldKind::HexValue}, 6, 68, HexValueTop, 64);
    s.hexValue->setUpperCase(true);
    s.hexValue->setExitCheck([this, side] { return hexValueExit(side); });
    addSideButtons(s, side);
    return s;
}

void Tfo2all::addComponentRows(SideControls &s, Side side)
{
    platform::addLabel(s.panel, QStringLiteral("Decimal"),
                       {DecimalLeft, 3, LabelWidth, LabelHeight});
    platform::addLabel(s.panel, QStringLiteral("Hex."), {HexLeft, 3, LabelWidth, LabelHeight});
    const QString rowNames[3] = {QStringLiteral("Red"), QStringLiteral("Green"),
                                 QStringLiteral("Blue")};
    for (std::size_t i = 0; i < 3; ++i) {
        const int y = RowTop + RowPitch * static_cast<int>(i);
        const Component component = Components[i];
        platform::addLabel(s.panel, rowNames[i], {8, y + 1, LabelWidth, LabelHeight});
        s.bars[i] = new QScrollBar(Qt::Horizontal, s.panel);
        s.bars[i]->setRange(0, 255);
        s.bars[i]->setGeometry(BarLeft, y + 1, 112, 17);
        s.bars[i]->setAccessibleName(sideName(side) + u' ' + rowNames[i].toLower());
        // The range set above keeps p within 0 to 255, so it always fits one pair of hex digits.
        connect(s.bars[i], &QScrollBar::valueChanged, this,
                [this, side, component](int p) { scrollChange(side, component, p); });
    }
    // Fields made column by column, so that Tab runs down each column.
    for (std::size_t i = 0; i < 3; ++i) {
        const int y = RowTop + RowPitch * static_cast<int>(i);
        s.decimals[i] = makeField(s.panel, {side, DecimalKinds[i]}, 3, DecimalLeft, y, 38);
        s.decimals[i]->setExitCheck([this, side, i] { return decimalExit(side, Components[i]); });
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const int y = RowTop + RowPitch * static_cast<int>(i);
        s.hexes[i] = makeField(s.panel, {side, HexKinds[i]}, 2, HexLeft, y, 28);
        s.hexes[i]->setUpperCase(true);
        s.hexes[i]->setExitCheck([this, side, i] { return hexExit(side, Components[i]); });
    }
}

void Tfo2all::addSideButtons(SideControls &s, Side side)
{
    const bool isFore = side == Side::Fore;
    s.navigator =
        platform::addButton(s.panel, QStringLiteral("Browser"), {SideButtonLeft, RowTop, 46, 22});
    // With ClickFocus the button takes the focus from a mouse click but is left out of the Tab
    // order, which so keeps to the entry fields. The HSL button below is treated the same way.
    s.navigator->setFocusPolicy(Qt::ClickFocus);
    platform::setHint(
        s.navigator,
        isFore ? QStringLiteral("Convert to nearest undithered Netscape Navigator colour")
               : QStringLiteral("Convert to nearest undithered  Netscape Navigator colour"));
    connect(s.navigator, &QPushButton::clicked, this,
            isFore ? &Tfo2all::bu2ForeNavigatorClick : &Tfo2all::bu2BackNavgatorClick);

    s.hue =
        platform::addButton(s.panel, QStringLiteral("HSL"), {SideButtonLeft, RowTop + 28, 46, 22});
    s.hue->setFocusPolicy(Qt::ClickFocus);
    platform::setHint(s.hue, QStringLiteral("Alter hue, saturation and luminosity"));
    connect(s.hue, &QPushButton::clicked, this,
            isFore ? &Tfo2all::bu2ForeHueClick : &Tfo2all::bu2BackHueClick);

    s.copy =
        platform::addPictureButton(s.panel, platform::CopyPicture,
                                   isFore ? QStringLiteral("Copy foreground value to clipboard")
                                          : QStringLiteral("Copy background value to clipboard"));
    // The hex value field ends at 68 + 64 = 132, so the button stands 6 pixels to its right on the
    // same line.
    s.copy->setGeometry(138, HexValueTop, 22, 20);
    connect(s.copy, &QToolButton::clicked, this,
            isFore ? &Tfo2all::bb2ForeHexCopyClick : &Tfo2all::bb2BackHexCopyClick);
}

platform::EntryField *Tfo2all::makeField(QWidget *panel, FieldId id, int maxLength, int x, int y,
                                         int width)
{
    auto *field = platform::addEntryField(context().EnterPressed, panel, {x, y, width, 20});
    field->setMaxLength(maxLength);
    // The id is captured by value, so that the one shared enterKey can tell which field the key
    // came from.
    field->setKeyFilter([this, id](QChar key) { return enterKey(id, key); });
    field->setAccessibleName(sideName(id.side) + u' ' + fieldKindName(id.kind));
    return field;
}

void Tfo2all::buildButtons()
{
    bu2OK = platform::addButton(client(), QStringLiteral("OK"), {252, 300, 75, 25},
                                QStringLiteral("Accept colours"));
    connect(bu2OK, &QPushButton::clicked, this, &Tfo2all::bu2OKClick);

    bu2Cancel = platform::addButton(client(), QStringLiteral("Cancel"), {252, 336, 75, 25},
                                    QStringLiteral("Ignore selections"));
    connect(bu2Cancel, &QPushButton::clicked, this, &Tfo2all::bu2CancelClick);

    la2Note = new QLabel(QStringLiteral("These colours may be dithered if the video display "
                                        "palette is configured for 256 colours"),
                         client());
    platform::keepOwnPresses(la2Note);
    la2Note->setWordWrap(true);
    la2Note->setGeometry(16, 396, 316, 28);
}

// Gives each control of the two sides a member of its own beside its place in fore_ and back_.
// Both point to the same widget, so this must run after both sides are built, and again if a
// control were ever replaced.
void Tfo2all::nameControls()
{
    pa2fore = fore_.panel;
    sc2ForeRed = fore_.bars[0];
    sc2ForeGreen = fore_.bars[1];
    sc2ForeBlue = fore_.bars[2];
    ed2ForeRedDecimal = fore_.decimals[0];
    ed2ForeGreenDecimal = fore_.decimals[1];
    ed2ForeBlueDecimal = fore_.decimals[2];
    ed2ForeRedHex = fore_.hexes[0];
    ed2ForeGreenHex = fore_.hexes[1];
    ed2ForeBlueHex = fore_.hexes[2];
    ed2ForeHexValue = fore_.hexValue;
    bu2ForeNavigator = fore_.navigator;
    bu2ForeHue = fore_.hue;
    bb2ForeHexCopy = fore_.copy;

    pa2back = back_.panel;
    sc2BackRed = back_.bars[0];
    sc2BackGreen = back_.bars[1];
    sc2BackBlue = back_.bars[2];
    ed2BackRedDecimal = back_.decimals[0];
    ed2BackGreenDecimal = back_.decimals[1];
    ed2BackBlueDecimal = back_.decimals[2];
    ed2BackRedHex = back_.hexes[0];
    ed2BackGreenHex = back_.hexes[1];
    ed2BackBlueHex = back_.hexes[2];
    ed2BackHexValue = back_.hexValue;
    bu2BackNavgator = back_.navigator;
    bu2BackHue = back_.hue;
    bb2BackHexCopy = back_.copy;

    platform::nameControls({
        TOLVARO_NAMED(pa2fore),
        TOLVARO_NAMED(sc2ForeRed),
        TOLVARO_NAMED(sc2ForeGreen),
        TOLVARO_NAMED(sc2ForeBlue),
        TOLVARO_NAMED(ed2ForeRedDecimal),
        TOLVARO_NAMED(ed2ForeGreenDecimal),
        TOLVARO_NAMED(ed2ForeBlueDecimal),
        TOLVARO_NAMED(ed2ForeRedHex),
        TOLVARO_NAMED(ed2ForeGreenHex),
        TOLVARO_NAMED(ed2ForeBlueHex),
        TOLVARO_NAMED(ed2ForeHexValue),
        TOLVARO_NAMED(bu2ForeNavigator),
        TOLVARO_NAMED(bu2ForeHue),
        TOLVARO_NAMED(bb2ForeHexCopy),
        TOLVARO_NAMED(pa2back),
        TOLVARO_NAMED(sc2BackRed),
        TOLVARO_NAMED(sc2BackGreen),
        TOLVARO_NAMED(sc2BackBlue),
        TOLVARO_NAMED(ed2BackRedDecimal),
        TOLVARO_NAMED(ed2BackGreenDecimal),
        TOLVARO_NAMED(ed2BackBlueDecimal),
        TOLVARO_NAMED(ed2BackRedHex),
        TOLVARO_NAMED(ed2BackGreenHex),
        TOLVARO_NAMED(ed2BackBlueHex),
        TOLVARO_NAMED(ed2BackHexValue),
        TOLVARO_NAMED(bu2BackNavgator),
        TOLVARO_NAMED(bu2BackHue),
        TOLVARO_NAMED(bb2BackHexCopy),
        TOLVARO_NAMED(bu2OK),
        TOLVARO_NAMED(bu2Cancel),
        TOLVARO_NAMED(la2Note),
    });
}

// Finds the widget for an id. The whole-value field is the fallback after the switch, so any kind
// without a case of its own would also end there.
platform::EntryField *Tfo2all::field(FieldId id)
{
    SideControls &s = controls(id.side);
    switch (id.kind) {
    case FieldKind::RedDecimal:
        return s.decimals[0];
    case FieldKind::GreenDecimal:
        return s.decimals[1];
    case FieldKind::BlueDecimal:
        return s.decimals[2];
    case FieldKind::RedHex:
        return s.hexes[0];
    case FieldKind::GreenHex:
        return s.hexes[1];
    case FieldKind::BlueHex:
        return s.hexes[2];
    case FieldKind::HexValue:
        break;
    }
    return s.hexValue;
}

// Shared colours of one side.

QString Tfo2all::sideHex(Side side)
{
    return side == Side::Fore ? colours().ForeColourHex() : colours().BackColourHex();
}

bool Tfo2all::sideLocked(Side side)
{
    return side == Side::Fore ? colours().ForeLocked : colours().BackLocked;
}

// Changes the stored colour and nothing on the window; callers follow it with sidePanel to show
// the result.
void Tfo2all::setSideHex(Side side, const QString &hex)
{
    if (side == Side::Fore)
        colours().SetFore(hex);
    else
        colours().SetBack(hex);
}

// Copies the stored colour into one side's bars and fields. A locked side keeps its bars where
// they are, while its texts are still brought up to date.
void Tfo2all::loadSide(Side side)
{
    const shell::SharedColours &c = colours();
    const shell::Rgb rgb = side == Side::Fore ? c.Fore() : c.Back();
    const std::array<int, 3> values{rgb.red, rgb.green, rgb.blue};
    const QString hex = sideHex(side);
    SideControls &s = controls(side);
    for (std::size_t i = 0; i < 3; ++i) {
        if (!sideLocked(side)) {
            // Set from the colour, not by the user: no change handler may run.
            const QSignalBlocker quiet(s.bars[i]);
            // Without the blocker, valueChanged would reach scrollChange, which stores a colour
            // and calls sidePanel, and so would enter this function again halfway through the
            // loop.
            s.bars[i]->setValue(values[i]);
        }
        // Pair i starts at digit 2 x i: for FF8000 and i = 1 this shows "80", and the decimal
        // field beside it shows 128.
        s.hexes[i]->setText(hex.mid(2 * static_cast<qsizetype>(i), 2));
        s.decimals[i]->setText(QString::number(values[i]));
    }
    s.hexValue->setText(hex);
}

// Despite sharing its name with the shared colours' SetFore, this stores nothing; it refreshes the
// foreground controls from what is already stored. SetBack does the same for the background.
void Tfo2all::SetFore()
{
    loadSide(Side::Fore);
}

void Tfo2all::SetBack()
{
    loadSide(Side::Back);
}

void Tfo2all::ForePanel()
{
    sidePanel(Side::Fore);
}

void Tfo2all::BackPanel()
{
    sidePanel(Side::Back);
}

// The common last step of every colour change. Both the controls and the sample are read from the
// shared colours, so a caller that has not stored its value yet would see its input replaced by
// the old colour.
void Tfo2all::sidePanel(Side side)
{
    loadSide(side);
    paintSample();
    flushDrawing();
}

// Handlers.

void Tfo2all::bu2OKClick()
{
    pickerOK();
}

void Tfo2all::bu2CancelClick()
{
    pickerCancel();
}

// Replaces one component and leaves the other two as stored: with 112233, green moved to 255 gives
// 11FF33. The reload that follows finds the bar already at its position and brings the fields into
// line.
void Tfo2all::scrollChange(Side side, Component component, int position)
{
    setSideHex(side, withComponentPair(sideHex(side), component, shell::componentToHex(position)));
    sidePanel(side);
}

// Returns false for text that gives no value, before anything is stored, so the colour and the
// other controls stay as they were. Accepted text is stored, and the reload then rewrites the
// field from the stored colour.
bool Tfo2all::decimalExit(Side side, Component component)
{
    const std::optional<int> value =
        decimalComponent(controls(side).decimals[static_cast<std::size_t>(component)]->text());
    if (!value)
        return false;
    setSideHex(side, withComponentPair(sideHex(side), component, shell::componentToHex(*value)));
    sidePanel(side);
    return true;
}

bool Tfo2all::hexExit(Side side, Component component)
{
    // The pair comes back already padded to full width, so it can replace the two digits of its
    // component directly. As with the decimal field, a refusal changes nothing.
    const std::optional<QString> pair =
        paddedHexComponent(controls(side).hexes[static_cast<std::size_t>(component)]->text());
    if (!pair)
        return false;
    setSideHex(side, withComponentPair(sideHex(side), component, *pair));
    sidePanel(side);
    return true;
}

// Replaces all three components at once, so unlike the single-component checks it does not need
// the colour stored before.
bool Tfo2all::hexValueExit(Side side)
{
    const std::optional<QString> hex = paddedHexValue(controls(side).hexValue->text());
    if (!hex)
        return false;
    setSideHex(side, *hex);
    sidePanel(side);
    return true;
}

void Tfo2all::navigatorClick(Side side)
{
    // Starts from the stored colour, not from the texts in the fields, and replaces it; the
    // earlier colour is not kept for a way back.
    setSideHex(side, browserSafeHex(sideHex(side)));
    sidePanel(side);
}

void Tfo2all::hueClick(Side side)
{
    // Whatever ends the dialog, its colour is taken: after Cancel it still
    // holds the initial one.
    const platform::ColourChoice choice =
        platform::dialogs().chooseColour(shell::hexToColourValue(sideHex(side)), true, this);
    // The dialog works with ColourValue and the store with hex text, so the colour is converted on
    // the way in and again on the way out.
    setSideHex(side, shell::colourValueToHex(choice.colour));
    sidePanel(side);
}

// Copies the text the field shows, not the stored colour, so the two can differ while an entry has
// not been accepted. Selecting it first marks on screen what is being copied.
void Tfo2all::hexCopyClick(Side side)
{
    platform::EntryField *hexValue = controls(side).hexValue;
    hexValue->selectAll();
    copyFieldText(hexValue->text());
}

platform::EntryKeyVerdict Tfo2all::enterKey(FieldId id, QChar key)
{
    // Only Enter is taken from the field; what is typed is checked on leaving.
    const shell::KeyCheck check = shell::CheckEntryKey(key, QChar(), false);
    platform::EntryKeyVerdict verdict;
    verdict.enterPressed = check.enterPressed;
    if (check.enterPressed) {
        // The next field depends on which sides are locked, and the locks can change while the
        // window exists, so the target is worked out at each press of Enter and not fixed when the
        // fields are made.
        const FieldId next = enterTarget(id, colours().ForeLocked, colours().BackLocked);
        field(id)->setNextField(field(next));
    }
    return verdict;
}

// Takes a colour from the chart. A refused click ends before any lookup, and a click that hits no
// cell changes nothing, so presses elsewhere on the form are harmless to the colours.
void Tfo2all::FormMouseDown(QMouseEvent *e)
{
    if (refuseLockedClick(e->button()))
        return;
    const QPoint at = e->position().toPoint();
    const std::optional<ChartCell> cell = chartCellAt(at.x(), at.y());
    if (!cell)
        return;
    // Any button other than the left one that gets this far sets the background.
    const Side side = e->button() == Qt::LeftButton ? Side::Fore : Side::Back;
    const QString hex = chartCellHex(*cell);
    controls(side).hexValue->setText(hex);
    setSideHex(side, hex);
    sidePanel(side);
}

// Painting.

void Tfo2all::FormPaint()
{
    // Each panel before its controls: a focused field in a panel being
    // disabled then simply loses the focus instead of passing it on, which
    // would run its check on leaving.
    const QList<QWidget *> foreSide =
        QList<QWidget *>{pa2fore} + pa2fore->findChildren<QWidget *>();
    // findChildren does not return the panel itself, so it is put in front by hand, which gives
    // the order required above.
    const QList<QWidget *> backSide =
        QList<QWidget *>{pa2back} + pa2back->findChildren<QWidget *>();
    enableSides(foreSide, backSide);
    // Reloading both sides on every paint lets the controls pick up colours and locks that were
    // changed outside this window's own handlers.
    SetFore();
    SetBack();
    paintSample();
    paintChart();
    paintChartLabels();
}

// Works from the back forwards: the filled rectangle covers the previous sample, then come the two
// hints, then the inner box. Drawing the rectangle any later would wipe out the rest. The hints
// lie in the 30 pixel bands above and below the inner box, 254 to 284 and 362 to 392.
void Tfo2all::paintSample()
{
    const platform::ColourValue fore = colours().foreValue();
    platform::Canvas c = canvas();
    c.pen = {0xFFFFFF, 2};
    c.brush = {colours().backValue()};
    c.Rectangle(30, 254, 240, 392);
    // The hints must show the chosen background behind their letters, so that they serve as a
    // sample of the two colours together.
    c.backgroundMode = platform::BackgroundMode::Transparent;
    c.fontColour = fore;
    c.TextOut(41, 260, QStringLiteral("Left click samples for foreground colour"));
    c.TextOut(36, 372, QStringLiteral("Right click samples for background colour"));
    c.brush.colour = fore;
    c.FillRect(60, 284, 210, 362);
}

void Tfo2all::paintChart()
{
    platform::Canvas c = canvas();
    c.pen = {0x000000, 1};
    for (int column = 0; column < ChartColumns; ++column)
        for (int row = 0; row < ChartRows; ++row) {
            const shell::Rgb rgb = chartCellRgb({column, row});
            c.brush = {platform::rgbValue(rgb.red, rgb.green, rgb.blue)};
            // The box comes from chartCellBox, as it does for the described cells, so the painted
            // and the described chart cannot drift apart.
            c.Rectangle(chartCellBox({column, row}));
        }
}

void Tfo2all::paintChartLabels()
{
    platform::Canvas c = canvas();
    // Each label paints its own background in the form's colour, so drawing it again covers the
    // old text instead of thickening it.
    c.backgroundMode = platform::BackgroundMode::Opaque;
    c.backgroundColour = platform::FormColour;
    c.fontColour = GreenLabel;
    // The green value rises by 51 a column: column 1 gives 33 and column 5 gives FF, the last that
    // fits two digits.
    for (int column = 0; column < ChartColumns; ++column)
        c.TextOut(363 + ChartColumnPitch * column, -1, shell::componentToHex(51 * column));
    for (int row = 0; row < ChartRows; ++row) {
        // One cell stands for the whole row, so the labels at its two ends are right as long as
        // red and blue depend on the row alone. Red is written at the left of the chart and blue
        // at the right.
        const shell::Rgb rgb = chartCellRgb({0, row});
        const int y = 10 + ChartRowPitch * row;
        c.fontColour = RedLabel;
        c.TextOut(336, y, shell::componentToHex(rgb.red));
        c.fontColour = BlueLabel;
        c.TextOut(593, y, shell::componentToHex(rgb.blue));
    }
}

} // namespace colours
