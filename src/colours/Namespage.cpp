/*
 * Shows the HTML colour names as two lists and a grid of patches, and turns a pick in either into
 * a foreground or background colour. Releases in a list pass through the event filter to
 * chooseFromList, clicks on the window go to FormMouseUp and choosePatch, and both paths meet in
 * takeEntry, which stores the choice in the window's members and sends it to the shared colours.
 * FormPaint redraws the choice from those members. Table and list rows count from 0, patch
 * positions from 1. Old markers have to be erased before a choice changes the patch numbers.
 */
#include "colours/Namespage.h"

#include "colours/htmlnames.h"
#include "colours/patchgrid.h"
#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "shell/colourtext.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>

namespace colours {

namespace {

// Five rows take 65 of the 70 pixels of a list's height.
constexpr int ListRowHeight = 13;
constexpr platform::ColourValue White = 0xFFFFFF;
constexpr platform::ColourValue Black = 0x000000;
// Colour values hold red in the low byte, the reverse of the RRGGBB order in the hex text, so
// table text has to go through hexToColourValue.
constexpr platform::ColourValue Red = 0x0000FF;

// The sample: the background part with its white border, the foreground
// part inside it; the wide pen reaches one pixel outside the outer box.
constexpr platform::Box SampleOuter{50, 197, 210, 297};
// A Box holds left, top, right and bottom edges, so this one lies 20 pixels inside the outer box
// on each side: 50 to 70 and 210 to 190.
constexpr platform::Box SampleInner{70, 217, 190, 277};
// Has to follow any change to SampleOuter, or eraseSample would leave part of the border behind.
constexpr platform::Box SampleArea{49, 196, 211, 298};

// Passes the length along because a string_view need not end in a null character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The row is not checked here; it must lie between 0 and NamedColourCount - 1.
QString rowHex(int row)
{
    return latin1(HtmlColourNames[static_cast<std::size_t>(row)].hex);
}

// Turns a patch position into a table row. Positions start at 1 and the table of patches also
// holds entries counted from 1, hence both subtractions: an entry of 8 means row 7. A position of
// 0 must not get this far.
int rowAtPosition(int position)
{
    return PatchEntries[static_cast<std::size_t>(position - 1)] - 1;
}

// Carries the pointers out of buildSidePanel to the window's members; it does not own the
// controls.
struct SidePanel {
    QFrame *panel;
    QLineEdit *hexField;
    QLineEdit *nameField;
    QToolButton *nameCopy;
    QToolButton *hexCopy;
};

// "Hex. value" and "Colour name" of one side, each with its copy button; the
// fields take no tab stop.
SidePanel buildSidePanel(QWidget *parent, int top, const QString &title, const QString &nameHint,
                         const QString &hexHint)
{
    SidePanel side{};
    side.panel = platform::addPanel(parent, {150, top, 156, 86}, QFrame::Raised);
    platform::addLabel(side.panel, title, {6, 3, 144, 16});
    platform::addLabel(side.panel, QStringLiteral("Hex. value"), {6, 23, 60, 16});
    side.hexField = platform::addField(side.panel, {68, 21, 56, 19}, true);
    // Click focus still lets the user put the cursor in the field and select part of its text.
    side.hexField->setFocusPolicy(Qt::ClickFocus);
    side.hexCopy = platform::addPictureButton(side.panel, platform::CopyPicture, hexHint);
    side.hexCopy->setGeometry(128, 20, 22, 21);
    platform::addLabel(side.panel, QStringLiteral("Colour name"), {6, 43, 100, 16});
    side.nameField = platform::addField(side.panel, {6, 61, 118, 19}, true);
    side.nameField->setFocusPolicy(Qt::ClickFocus);
    side.nameCopy = platform::addPictureButton(side.panel, platform::CopyPicture, nameHint);
    side.nameCopy->setGeometry(128, 60, 22, 21);
    // Both sides carry the same captions, so the side's title goes in front to tell them apart:
    // "Foreground hex. value".
    side.hexField->setAccessibleName(title + QStringLiteral(" hex. value"));
    side.nameField->setAccessibleName(title + QStringLiteral(" colour name"));
    return side;
}

// Selecting the whole text first shows the user what was copied.
void copyField(QLineEdit *field)
{
    field->selectAll();
    copyFieldText(field->text());
}

} // namespace

Tfo3Names::Tfo3Names(shell::AppContext &context)
    : PickerWindow(context, pickerLayout(QStringLiteral("HTML colour names")))
{
    // The build steps set the control pointers, so naming, UpdateCurrent and the accessible names
    // have to come after them.
    buildLists();
    buildSidePanels();
    buildCurrentPanel();
    buildButtonsAndNotes();
    nameControls();
    UpdateCurrent();
    li3names->setAccessibleName(QStringLiteral("Foreground colour names"));
    li3Back->setAccessibleName(QStringLiteral("Background colour names"));
    ed3ForeColour->setAccessibleName(QStringLiteral("Current foreground"));
    ed3BackColour->setAccessibleName(QStringLiteral("Current background"));
    // Each patch: the name and the value of its colour.
    platform::describeCells(
        client(), {.count = [] { return NamedColourCount; },
                   .place = [](int i) { return patchBox(i + 1).toQRect(); },
                   .text =
                       [](int i) {
                           // Cells count from 0 and patches from 1, so cell 0 is position 1. The
                           // box above uses the same shift; the two must agree or a patch would be
                           // announced with another's colour.
                           const NamedColour &c =
                               HtmlColourNames[static_cast<std::size_t>(rowAtPosition(i + 1))];
                           return latin1(c.name) + u' ' + latin1(c.hex);
                       }});
}

void Tfo3Names::buildLists()
{
    auto makeList = [this](int top) {
        auto *list = new QListWidget(client());
        list->setGeometry(20, top, 121, 70);
        list->setUniformItemSizes(true);
        // Items go in table order, so a list row is also an index into HtmlColourNames. Sorting
        // the list would break takeEntry, which uses one number for both.
        for (const NamedColour &colour : HtmlColourNames) {
            auto *item = new QListWidgetItem(latin1(colour.name), list);
            item->setSizeHint(QSize(0, ListRowHeight));
        }
        // Key events arrive at the list itself but mouse events at its viewport, so the filter has
        // to be installed on both.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        return list;
    };
    li3names = makeList(7);
    la3colour = platform::addLabel(client(), QStringLiteral("HTML colour name"), {20, 82, 121, 16});
    li3Back = makeList(102);
}

void Tfo3Names::buildSidePanels()
{
    const SidePanel fore =
        buildSidePanel(client(), 4, QStringLiteral("Foreground"),
                       QStringLiteral("Copy foreground name to clipboard"),
                       QStringLiteral("Copy foreground hex. value to clipboard"));
    pa3Fore = fore.panel;
    ed3ForeHex = fore.hexField;
    ed3ForeName = fore.nameField;
    bb3ForeNameCopy = fore.nameCopy;
    bb3ForeHexCopy = fore.hexCopy;
    const SidePanel back =
        buildSidePanel(client(), 96, QStringLiteral("Background"),
                       QStringLiteral("Copy background name to clipboard"),
                       QStringLiteral("Copy background hex. value to clipboard"));
    pa3Back = back.panel;
    ed3BackHex = back.hexField;
    ed3BackName = back.nameField;
    bb3BackNameCopy = back.nameCopy;
    bb3BackHexCopy = back.hexCopy;
    ed3BackName->setReadOnly(false);
    connect(bb3ForeNameCopy, &QToolButton::clicked, this, &Tfo3Names::bb3ForeNameCopyClick);
    connect(bb3ForeHexCopy, &QToolButton::clicked, this, &Tfo3Names::bb3ForeHexCopyClick);
    connect(bb3BackNameCopy, &QToolButton::clicked, this, &Tfo3Names::bb3BackNameCopyClick);
    connect(bb3BackHexCopy, &QToolButton::clicked, this, &Tfo3Names::bb3BackHexCopyClick);
}

void Tfo3Names::buildCurrentPanel()
{
    // Beside the sample, between it and the patches: narrow, each caption on
    // one line just above its colour.
    pa3Current = platform::addPanel(client(), {214, 192, 94, 104}, QFrame::Raised);
    platform::addLabel(pa3Current, QStringLiteral("Current foreground"), {3, 12, 88, 16});
    // The sunken panel serves as the colour swatch and the field beside it as its text;
    // UpdateCurrent passes both to showSharedColours.
    pa3ForeColour = platform::addPanel(pa3Current, {4, 30, 26, 20}, QFrame::Sunken);
    ed3ForeColour = platform::addField(pa3Current, {34, 30, 56, 20}, true);
    platform::addLabel(pa3Current, QStringLiteral("Current background"), {3, 62, 88, 16});
    pa3BackColour = platform::addPanel(pa3Current, {4, 80, 26, 20}, QFrame::Sunken);
    ed3BackColour = platform::addField(pa3Current, {34, 80, 56, 20}, true);
}

void Tfo3Names::buildButtonsAndNotes()
{
    la3Clicks =
        platform::addLabel(client(),
                           QStringLiteral("Left click colour patch for foreground, right click "
                                          "background"),
                           {8, 301, 300, 28});
    la3Clicks->setWordWrap(true);
    la3information = platform::addLabel(
        client(),
        QStringLiteral("These 140 colour names are recognized by Netscape Navigator and  MS "
                       "Internet Explorer versions 3.0 and higher. They may be used instead of "
                       "the RGB values for HTML colours. Only those enclosed in red are  named "
                       "in the HTML specifications."),
        {8, 329, 300, 66});
    la3information->setWordWrap(true);
    // A label centres its text vertically by default; from the top, the note starts at the same
    // place however many lines it wraps to.
    la3information->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    bu3OK = platform::addButton(client(), QStringLiteral("OK"), {8, 397, 75, 25},
                                QStringLiteral("Accept colours"));
    bu3Cancel = platform::addButton(client(), QStringLiteral("Cancel"), {92, 397, 75, 25},
                                    QStringLiteral("Ignore selections"));
    connect(bu3OK, &QPushButton::clicked, this, &Tfo3Names::bu3OKClick);
    connect(bu3Cancel, &QPushButton::clicked, this, &Tfo3Names::bu3CancelClick);
}

void Tfo3Names::nameControls()
{
    // Reads the pointers, so it runs after the build steps. A new control needs its entry here
    // too, or tests cannot find it by name.
    platform::nameControls({
        TOLVARO_NAMED(li3names),        TOLVARO_NAMED(li3Back),
        TOLVARO_NAMED(la3colour),       TOLVARO_NAMED(la3Clicks),
        TOLVARO_NAMED(la3information),  TOLVARO_NAMED(pa3Fore),
        TOLVARO_NAMED(pa3Back),         TOLVARO_NAMED(pa3Current),
        TOLVARO_NAMED(ed3ForeHex),      TOLVARO_NAMED(ed3ForeName),
        TOLVARO_NAMED(ed3BackHex),      TOLVARO_NAMED(ed3BackName),
        TOLVARO_NAMED(bb3ForeNameCopy), TOLVARO_NAMED(bb3ForeHexCopy),
        TOLVARO_NAMED(bb3BackNameCopy), TOLVARO_NAMED(bb3BackHexCopy),
        TOLVARO_NAMED(pa3ForeColour),   TOLVARO_NAMED(pa3BackColour),
        TOLVARO_NAMED(ed3ForeColour),   TOLVARO_NAMED(ed3BackColour),
        TOLVARO_NAMED(bu3OK),           TOLVARO_NAMED(bu3Cancel),
    });
}

// Shows the shared colours, which can differ from this window's own choices once something else
// has set them.
void Tfo3Names::UpdateCurrent()
{
    showSharedColours(pa3ForeColour, ed3ForeColour, pa3BackColour, ed3BackColour);
}

void Tfo3Names::FormPaint()
{
    enableSides({la3information, li3names, pa3Fore}, {pa3Back, li3Back});
    ed3ForeHex->setText(NameForeHex);
    ed3ForeName->setText(NameForeName);
    ed3BackHex->setText(NameBackHex);
    ed3BackName->setText(NameBackName);
    paintSample();
    paintPatches();
    // Setting a row from code makes no choice, because chooseFromList is reached through mouse and
    // key releases, not through a selection signal. The focus then goes to the background list if
    // the foreground is locked.
    li3names->setCurrentRow(ForeListIndex);
    (colours().ForeLocked ? li3Back : li3names)->setFocus();
    li3Back->setCurrentRow(BackListIndex);
    // Comes after paintPatches, which would otherwise paint over the markers.
    drawMarkers(false);
    UpdateCurrent();
}

void Tfo3Names::FormActivate()
{
    PickerWindow::FormActivate();
    // Read before the flags are cleared, so the window is drawn on just when there is a sample to
    // remove. After this the sample stays away until a side's flag is set again.
    const bool sampleShown = ForeSampleShown || BackSampleShown;
    ForeSampleShown = false;
    BackSampleShown = false;
    if (sampleShown)
        eraseSample();
}

void Tfo3Names::paintPatches()
{
    platform::Canvas c = canvas();
    c.pen.colour = Black;
    c.pen.width = 1;
    for (int position = 1; position <= NamedColourCount; ++position) {
        // Goes from position to table row to hex text to colour value; the patches are arranged
        // differently from the alphabetical lists.
        c.brush.colour = shell::hexToColourValue(rowHex(rowAtPosition(position)));
        c.Rectangle(patchBox(position));
    }
    // The red frames are a second pass, so that no black patch outline drawn later can cut into
    // them.
    c.pen.colour = Red;
    for (int position : StandardNamePositions) {
        const auto frame = standardFrame(position);
        c.Polyline(frame);
    }
}

void Tfo3Names::paintSample()
{
    // The background goes first because its box covers the foreground's. Either part can appear
    // without the other, depending on the two flags.
    platform::Canvas c = canvas();
    if (BackSampleShown) {
        c.pen.colour = White;
        c.pen.width = 2;
        c.brush.colour = shell::hexToColourValue(NameBackHex);
        c.Rectangle(SampleOuter);
    }
    if (ForeSampleShown) {
        c.brush.colour = shell::hexToColourValue(NameForeHex);
        // FillRect draws no outline, so the foreground part has no border of its own.
        c.FillRect(SampleInner);
    }
}

// Draws outside FormPaint, and so ends with flushDrawing as the click and list handlers do.
void Tfo3Names::eraseSample()
{
    platform::Canvas c = canvas();
    c.brush.colour = windowColour();
    c.FillRect(SampleArea);
    flushDrawing();
}

// White round the foreground's patch, then black round the background's,
// so the black one shows when both sides chose the same name. Erasing draws
// both in the window colour.
void Tfo3Names::drawMarkers(bool erase)
{
    platform::Canvas c = canvas();
    c.pen.width = 2;
    c.pen.colour = erase ? windowColour() : White;
    // The patch numbers are read at the time of the call. Erasing therefore has to happen while
    // they still hold the old choice; after takeEntry it would wipe round the new patch and leave
    // the old marker standing.
    const auto foreMarker = choiceMarker(ForePatch);
    c.Polyline(foreMarker);
    c.pen.colour = erase ? windowColour() : Black;
    const auto backMarker = choiceMarker(BackPatch);
    c.Polyline(backMarker);
}

// Both ways of choosing end here: the side's name, value, list row and patch
// follow the table row, and the shared colour of that side with them.
void Tfo3Names::takeEntry(bool fore, int row)
{
    // The row must be valid for both the table and the list: item() returns null outside the list,
    // and its text is read without a check.
    const QString hex = rowHex(row);
    if (fore) {
        NameForeHex = hex;
        NameForeName = li3names->item(row)->text();
        ed3ForeHex->setText(NameForeHex);
        ed3ForeName->setText(NameForeName);
        ForeListIndex = row;
        // The reverse of rowAtPosition: patchOfEntry wants an entry counted from 1, so row 7 is
        // passed as 8.
        ForePatch = patchOfEntry(row + 1);
        colours().SetFore(NameForeHex);
    } else {
        NameBackHex = hex;
        NameBackName = li3Back->item(row)->text();
        ed3BackHex->setText(NameBackHex);
        ed3BackName->setText(NameBackName);
        BackListIndex = row;
        BackPatch = patchOfEntry(row + 1);
        colours().SetBack(NameBackHex);
    }
}

void Tfo3Names::chooseFromList(bool fore)
{
    const int row = (fore ? li3names : li3Back)->currentRow();
    // currentRow is -1 when nothing is selected; leaving here keeps the markers and the earlier
    // choice untouched.
    if (row < 0 || row >= NamedColourCount)
        return; // no row selected
    // Erase, change, draw: the old markers go before takeEntry moves the patch number, and the new
    // ones follow it.
    drawMarkers(true);
    SelectingFore = fore;
    takeEntry(fore, row);
    (fore ? ForeSampleShown : BackSampleShown) = true;
    paintSample();
    drawMarkers(false);
    UpdateCurrent();
    flushDrawing();
}

void Tfo3Names::choosePatch(bool fore, int position)
{
    // Moves the list along with the patch so both show the same colour. The markers and the flush
    // are left to FormMouseUp.
    const int row = rowAtPosition(position);
    (fore ? li3names : li3Back)->setCurrentRow(row);
    takeEntry(fore, row);
    UpdateCurrent();
    paintSample();
}

void Tfo3Names::FormMouseUp(QMouseEvent *e)
{
    // Tested before anything is drawn or changed, so a refused click leaves the window as it was.
    if (refuseLockedClick(e->button()))
        return;
    drawMarkers(true);
    // A button other than the left one that passes the test above counts as background.
    const bool fore = e->button() == Qt::LeftButton;
    const bool wasSelectingFore = SelectingFore;
    SelectingFore = fore;
    (fore ? ForeSampleShown : BackSampleShown) = true;
    const QPoint at = e->position().toPoint();
    // Positions start at 1, which leaves 0 free to mean that no patch was hit.
    if (const int position = patchAt(at.x(), at.y()))
        choosePatch(fore, position);
    else
        SelectingFore = wasSelectingFore;
    // Needed after a miss as well, since the markers were already erased above.
    drawMarkers(false);
    flushDrawing();
}

bool Tfo3Names::eventFilter(QObject *watched, QEvent *e)
{
    // A press has already moved the list's current row, so the release finds the new one. Keys are
    // not told apart: releasing any key in a list chooses its current row.
    if (e->type() == QEvent::MouseButtonRelease) {
        if (watched == li3names->viewport())
            li3namesMouseUp();
        else if (watched == li3Back->viewport())
            li3BackMouseUp();
    } else if (e->type() == QEvent::KeyRelease) {
        if (watched == li3names)
            li3namesKeyUp();
        else if (watched == li3Back)
            li3BackKeyUp();
    }
    // The event still goes on to the base class, so the lists keep their normal behaviour.
    return PickerWindow::eventFilter(watched, e);
}

void Tfo3Names::li3namesMouseUp()
{
    chooseFromList(true);
}
void Tfo3Names::li3namesKeyUp()
{
    chooseFromList(true);
}
void Tfo3Names::li3BackMouseUp()
{
    chooseFromList(false);
}
void Tfo3Names::li3BackKeyUp()
{
    chooseFromList(false);
}

void Tfo3Names::bb3ForeNameCopyClick()
{
    copyField(ed3ForeName);
}
void Tfo3Names::bb3ForeHexCopyClick()
{
    copyField(ed3ForeHex);
}
void Tfo3Names::bb3BackNameCopyClick()
{
    copyField(ed3BackName);
}
void Tfo3Names::bb3BackHexCopyClick()
{
    copyField(ed3BackHex);
}

// The choices are already in the shared colours, so nothing has to be handed over here.
void Tfo3Names::bu3OKClick()
{
    pickerOK();
}

// Does not reset this window's own names, rows and patch numbers; they are shown again at the next
// paint.
void Tfo3Names::bu3CancelClick()
{
    pickerCancel();
}

} // namespace colours
