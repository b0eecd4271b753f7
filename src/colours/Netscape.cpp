/*
 * Paints two palettes of colour cells and lets a left click choose the foreground and another
 * button the background. FormMouseUp looks up the cell under the mouse, keeps its hex text in
 * PaletteForeHex or PaletteBackHex, and passes it to the shared colours at once. FormPaint redraws
 * the palettes, fields and sample from the stored choices. The sample flags last until the next
 * activation, the hex texts until the window closes.
 */
#include "colours/Netscape.h"

#include "colours/palettegrid.h"
#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "shell/colourtext.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace colours {

namespace {

constexpr platform::ColourValue White = 0xFFFFFF;
constexpr platform::ColourValue Black = 0x000000;

// The sample: the background part with its white border, the foreground
// part inside it; the wide pen reaches one pixel outside the outer box.
constexpr platform::Box SampleOuter{50, 120, 230, 240};
// Lies 30 pixels inside the outer box on each side, 50 to 80 and 230 to 200, so a band of
// background stays visible round the foreground.
constexpr platform::Box SampleInner{80, 150, 200, 210};
// One pixel beyond SampleOuter on each side; the two have to be changed together.
constexpr platform::Box SampleArea{49, 119, 231, 241};

struct SidePanel {
    QFrame *panel;
    QLineEdit *field;
    QToolButton *copy;
};

// With left edges at 8 and 152 and a width of 138, the two panels stand 6 pixels apart and end at
// 290, just short of the palettes' heading at 300.
SidePanel buildSidePanel(QWidget *parent, int left, const QString &title, const QString &hint)
{
    SidePanel side{};
    side.panel = platform::addPanel(parent, {left, 6, 138, 62}, QFrame::Raised);
    platform::addLabel(side.panel, title, {6, 4, 128, 16});
    platform::addLabel(side.panel, QStringLiteral("Hex. value"), {6, 34, 52, 16});
    side.field = platform::addField(side.panel, {60, 32, 50, 20}, true);
    // Clear of the panel's frame, as the other controls are.
    side.copy = platform::addPictureButton(side.panel, platform::CopyPicture, hint);
    // The field ends at 60 + 50 = 110 and the button at 112 + 22 = 134, within the panel's width
    // of 138.
    side.copy->setGeometry(112, 31, 22, 22);
    return side;
}

} // namespace

Tfo5Netscape::Tfo5Netscape(shell::AppContext &context)
    : PickerWindow(context, pickerLayout(QStringLiteral("Browsers colour palettes")))
{
    la5PCandMac =
        platform::addLabel(client(), QStringLiteral("PC and Macintosh"), {300, 2, 240, 16});
    la5Mac = platform::addLabel(client(), QStringLiteral("Macintosh"), {560, 2, 56, 16});
    // The build steps set the pointers that nameControls, CurrentColours and the accessible names
    // use, so they come first.
    buildSidePanels();
    buildCurrentPanel();
    buildButtonsAndNotes();
    nameControls();
    CurrentColours();
    ed5Fore->setAccessibleName(QStringLiteral("Foreground"));
    ed5Back->setAccessibleName(QStringLiteral("Background"));
    ed5ForeColour->setAccessibleName(QStringLiteral("Current foreground"));
    ed5BackColour->setAccessibleName(QStringLiteral("Current background"));
    // Each palette cell: the value of its colour.
    platform::describeCells(
        client(),
        {.count = [] { return WebColumns * WebRows; },
         .place = [](int i) { return webCellBox(i % WebColumns, i / WebColumns).toQRect(); },
         .text = [](int i) { return webCellHex(i % WebColumns, i / WebColumns); }});
    // Cells are numbered along the rows: the remainder gives the column and the quotient the row.
    // With 4 columns, cell 9 would be column 1 of row 2. Place and text must split the number
    // alike, or a cell would be announced with another's colour.
    platform::describeCells(
        client(),
        {.count = [] { return MacColumns * MacRows; },
         .place = [](int i) { return macCellBox(i % MacColumns, i / MacColumns).toQRect(); },
         .text = [](int i) { return macCellHex(i % MacColumns, i / MacColumns); }});
}

void Tfo5Netscape::buildSidePanels()
{
    // The titles tell the user which mouse button sets which side, so they must match the test in
    // FormMouseUp.
    const SidePanel fore = buildSidePanel(client(), 8, QStringLiteral("Foreground - left click"),
                                          QStringLiteral("Copy foreground value to clipboard"));
    pa5Fore = fore.panel;
    ed5Fore = fore.field;
    bb5ForeCopy = fore.copy;
    const SidePanel back = buildSidePanel(client(), 152, QStringLiteral("Background - right click"),
                                          QStringLiteral("Copy background value to clipboard"));
    pa5Back = back.panel;
    ed5Back = back.field;
    bb5BackCopy = back.copy;
    connect(bb5ForeCopy, &QToolButton::clicked, this, &Tfo5Netscape::bb5ForeCopyClick);
    connect(bb5BackCopy, &QToolButton::clicked, this, &Tfo5Netscape::bb5BackCopyClick);
}

void Tfo5Netscape::buildCurrentPanel()
{
    pa5Colours = platform::addPanel(client(), {8, 248, 284, 52}, QFrame::Raised);
    platform::addLabel(pa5Colours, QStringLiteral("Current foreground"), {6, 5, 110, 16});
    // Swatch and field form a pair that CurrentColours fills from the shared foreground; the
    // background pair below works the same way.
    pa5ForeColour = platform::addPanel(pa5Colours, {120, 4, 40, 19}, QFrame::Sunken);
    ed5ForeColour = platform::addField(pa5Colours, {168, 3, 60, 20}, true);
    platform::addLabel(pa5Colours, QStringLiteral("Current background"), {6, 29, 110, 16});
    pa5BackColour = platform::addPanel(pa5Colours, {120, 28, 40, 19}, QFrame::Sunken);
    ed5BackColour = platform::addField(pa5Colours, {168, 27, 60, 20}, true);
}

void Tfo5Netscape::buildButtonsAndNotes()
{
    bu5OK = platform::addButton(client(), QStringLiteral("OK"), {40, 80, 75, 25},
                                QStringLiteral("Accept colours"));
    bu5Cancel = platform::addButton(client(), QStringLiteral("Cancel"), {170, 80, 75, 25},
                                    QStringLiteral("Ignore selections"));
    connect(bu5OK, &QPushButton::clicked, this, &Tfo5Netscape::bu5OKClick);
    connect(bu5Cancel, &QPushButton::clicked, this, &Tfo5Netscape::bu5CancelClick);

    // This note's box ends at 304 + 56 = 360, two pixels above the next one, so a longer text
    // means moving both.
    la5Text1 = platform::addLabel(
        client(),
        QStringLiteral("Browsers use the Netscape Navigator standard and display "
                       "the 216 colours in the left panel without dithering on "
                       "both PCs and Macs when configured for 256 colours."),
        {8, 304, 284, 56});
    la5Text2 = platform::addLabel(
        client(),
        QStringLiteral("However, colours in the right panel will only display "
                       "undithered on Macs and X-windows displays, as the 256 "
                       "colour SVGA colour map on a PC reserves some colours for "
                       "the system itself."),
        {8, 362, 284, 62});
    for (QLabel *note : {la5Text1, la5Text2}) {
        note->setWordWrap(true);
        note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void Tfo5Netscape::nameControls()
{
    // Runs after the controls exist, because the list takes their pointers.
    platform::nameControls({
        TOLVARO_NAMED(la5PCandMac),
        TOLVARO_NAMED(la5Mac),
        TOLVARO_NAMED(pa5Fore),
        TOLVARO_NAMED(pa5Back),
        TOLVARO_NAMED(pa5Colours),
        TOLVARO_NAMED(ed5Fore),
        TOLVARO_NAMED(ed5Back),
        TOLVARO_NAMED(bb5ForeCopy),
        TOLVARO_NAMED(bb5BackCopy),
        TOLVARO_NAMED(pa5ForeColour),
        TOLVARO_NAMED(pa5BackColour),
        TOLVARO_NAMED(ed5ForeColour),
        TOLVARO_NAMED(ed5BackColour),
        TOLVARO_NAMED(la5Text1),
        TOLVARO_NAMED(la5Text2),
        TOLVARO_NAMED(bu5OK),
        TOLVARO_NAMED(bu5Cancel),
    });
}

// Shows the shared colours, while ed5Fore and ed5Back show what was picked in this window; the two
// pairs need not agree.
void Tfo5Netscape::CurrentColours()
{
    showSharedColours(pa5ForeColour, ed5ForeColour, pa5BackColour, ed5BackColour);
}

void Tfo5Netscape::FormPaint()
{
    enableSides({pa5Fore}, {pa5Back});
    paintPalettes();
    // After a close these texts are empty, so the fields stay blank until a cell is picked.
    ed5Fore->setText(PaletteForeHex);
    ed5Back->setText(PaletteBackHex);
    paintSample();
    CurrentColours();
}

void Tfo5Netscape::FormActivate()
{
    PickerWindow::FormActivate();
    // Saved before the flags are reset, so that eraseSample runs just when a sample may be on the
    // window.
    const bool sampleShown = ForeSampleShown || BackSampleShown;
    ForeSampleShown = false;
    BackSampleShown = false;
    if (sampleShown)
        eraseSample();
}

void Tfo5Netscape::FormClose()
{
    PickerWindow::FormClose();
    // Forgets this window's own picks; the shared colours are not touched here.
    PaletteForeHex.clear();
    PaletteBackHex.clear();
}

void Tfo5Netscape::paintPalettes()
{
    platform::Canvas c = canvas();
    // Each cell gets a black outline one pixel wide along with its fill.
    c.pen.colour = Black;
    c.pen.width = 1;
    for (int row = 0; row < WebRows; ++row)
        for (int column = 0; column < WebColumns; ++column) {
            // The same column and row must go to the colour and to the box, as in the accessible
            // cells.
            c.brush.colour = shell::hexToColourValue(webCellHex(column, row));
            c.Rectangle(webCellBox(column, row));
        }
    for (int row = 0; row < MacRows; ++row)
        for (int column = 0; column < MacColumns; ++column) {
            c.brush.colour = shell::hexToColourValue(macCellHex(column, row));
            c.Rectangle(macCellBox(column, row));
        }
}

// Both parts take the white border; each is drawn only once its side was
// chosen since the window was last activated.
void Tfo5Netscape::paintSample()
{
    // The background is painted first, since its box would cover the foreground's. Redrawing both
    // flagged parts keeps the foreground visible when the background is chosen after it.
    platform::Canvas c = canvas();
    c.pen.colour = White;
    c.pen.width = 2;
    if (BackSampleShown) {
        c.brush.colour = shell::hexToColourValue(PaletteBackHex);
        c.Rectangle(SampleOuter);
    }
    if (ForeSampleShown) {
        c.brush.colour = shell::hexToColourValue(PaletteForeHex);
        c.Rectangle(SampleInner);
    }
}

void Tfo5Netscape::eraseSample()
{
    // Fills the area with the window colour and flushes at once, because this runs outside
    // FormPaint.
    platform::Canvas c = canvas();
    c.brush.colour = windowColour();
    c.FillRect(SampleArea);
    flushDrawing();
}

void Tfo5Netscape::FormMouseUp(QMouseEvent *e)
{
    // A refused click ends here, before any field, flag or shared colour changes.
    if (refuseLockedClick(e->button()))
        return;
    const QPoint at = e->position().toPoint();
    // A click outside the cells gives no value, and then the choices, the flags and the sample
    // stay as they are.
    if (const std::optional<QString> hex = paletteColourAt(at.x(), at.y())) {
        if (e->button() == Qt::LeftButton) {
            PaletteForeHex = *hex;
            ed5Fore->setText(PaletteForeHex);
            // Set together with the hex text, so paintSample has a colour for this side.
            ForeSampleShown = true;
            colours().SetFore(PaletteForeHex);
        } else {
            PaletteBackHex = *hex;
            ed5Back->setText(PaletteBackHex);
            BackSampleShown = true;
            colours().SetBack(PaletteBackHex);
        }
        paintSample();
        flushDrawing();
    }
    // Runs after a miss too, bringing the panel up to date with the shared colours.
    CurrentColours();
}

void Tfo5Netscape::bb5ForeCopyClick()
{
    // The selection shows the user which text was copied.
    ed5Fore->selectAll();
    copyFieldText(ed5Fore->text());
}

void Tfo5Netscape::bb5BackCopyClick()
{
    ed5Back->selectAll();
    copyFieldText(ed5Back->text());
}

// Picks reach the shared colours as they are made, so none are passed on here.
void Tfo5Netscape::bu5OKClick()
{
    pickerOK();
}

void Tfo5Netscape::bu5CancelClick()
{
    pickerCancel();
}

} // namespace colours
