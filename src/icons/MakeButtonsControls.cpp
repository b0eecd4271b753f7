/*
 * Builds the whole fixed layout of the button window: menus, tool bar, note and status bar, each
 * placed by hand in pixels. The constructor runs the build steps in order, and each step stores
 * its widgets in the class's pointer members, which start out null. Small helpers in the unnamed
 * namespace give the tool buttons a common size, focus rule and hint, and draw their glyphs. Once
 * the controls exist, their signals are connected to the window's handler methods, so the actual
 * work starts there and not here. Colours come from the shared context, at the start and again at
 * each hand-back.
 */
#include "icons/MakeButtons.h"

#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "platform/updown.h"
#include "shell/sourcepictures.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <functional>
#include <tuple>

// The window's menus and controls, built once at start-up.

namespace icons {

namespace {

// The tools' top margin and side plus the same margin below: 3 + 21 + 3 = 27. Change one of these
// and the others have to follow.
constexpr int ToolBarHeight = 27;
constexpr int ToolTop = 3; // clear of the raised bar's bevel
constexpr int ToolSide = 21;
constexpr int FieldHeight = 21;

// Takes the shared colours as a parameter because it runs while the base class is being
// constructed, before context_ is bound.
platform::WindowLayout buttonMakerLayout(const shell::SharedColours &colours)
{
    return {.caption = QStringLiteral("Create buttons"),
            .left = 220,
            .top = 120,
            .width = 368,
            .height = 334,
            .menuBar = true,
            .stayOnTop = true,
            .colour = buttonColoursOf(colours).window};
}

// A 15 x 15 glyph drawn by hand, for the buttons that have no standard one.
QIcon glyph(const std::function<void(QPainter &)> &draw)
{
    QPixmap picture(15, 15);
    // A new pixmap's contents are undefined, so it is cleared first; what the glyph leaves
    // unpainted then shows the button behind it.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    return QIcon(picture);
}

// Places a tool by its left edge only, as top and size are the same for the whole row. A picture
// button has no text, so the accessible name is what a screen reader has to go by.
QToolButton *addToolButton(QWidget *parent, int left, const QString &name, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setGeometry(left, ToolTop, ToolSide, ToolSide);
    // A picture button takes the focus when clicked, as the old desktop's did.
    button->setFocusPolicy(Qt::StrongFocus);
    button->setAccessibleName(name);
    platform::setHint(button, hint);
    return button;
}

// Starts as an ordinary tool button, then overrides the focus policy set there, so the order of
// the two calls matters.
QToolButton *addToggle(QWidget *parent, int left, const QString &name, const QString &hint)
{
    QToolButton *toggle = addToolButton(parent, left, name, hint);
    // A speed button never takes the focus.
    toggle->setFocusPolicy(Qt::NoFocus);
    // Qt flips a checkable button before it emits clicked, so a handler that reads isChecked()
    // gets the new state.
    toggle->setCheckable(true);
    return toggle;
}

QToolButton *addArrowButton(QWidget *parent, int left, Qt::ArrowType arrow, const QString &name,
                            const QString &hint)
{
    QToolButton *button = addToolButton(parent, left, name, hint);
    button->setArrowType(arrow);
    return button;
}

} // namespace

// The base class is constructed first, so the layout reads the context parameter and
// surfaceImage() can already be called for canvas_, which is initialised last in the member order.
TfoEButtons::TfoEButtons(shell::AppContext &context)
    : ToolWindow(buttonMakerLayout(context.colours)), context_(context), canvas_(surfaceImage())
{
    context_.requests.setCallerWindows(shell::Caller::Buttons, {this});
    // Runs when colours are handed back: the shared colours are taken first, so that the repaint
    // asked for next already uses them.
    context_.requests.onHandBack(this, [this] {
        takeSharedColours();
        Invalidate();
    });
    // The builders fill the pointer members that connectControls then uses; connecting a null
    // pointer makes no connection and only logs a warning. FormCreate comes last, when the
    // controls exist and their handlers are live.
    buildMenus();
    buildColourSourceMenu();
    buildToolBar();
    buildSurface();
    connectControls();
    FormCreate();
}

// Menus

void TfoEButtons::buildMenus()
{
    mmEFile = menuBar()->addMenu(QStringLiteral("File"));
    mmEFile->setObjectName(QStringLiteral("mmEFile"));
    mmESave = platform::addMenuItem(mmEFile, "mmESave", QStringLiteral("&Save"),
                                    QStringLiteral("Save button image to file"));
    mmECopy = platform::addMenuItem(mmEFile, "mmECopy", QStringLiteral("&Copy"),
                                    QStringLiteral("Copy button image to clipboard"));
    // The menu commands are connected here, beside their creation; connectControls deals with the
    // tool bar alone.
    connect(mmESave, &QAction::triggered, this, &TfoEButtons::mmESaveClick);
    connect(mmECopy, &QAction::triggered, this, &TfoEButtons::mmECopyClick);

    mmEShape = menuBar()->addMenu(QStringLiteral("&Button Shape"));
    mmEShape->setObjectName(QStringLiteral("mmEShape"));
    // A submenu's title is shown by its menuAction, so the hint is put on that and not on the
    // menu.
    platform::setHint(mmEShape->menuAction(), QStringLiteral("Select shape of button to draw"));
    mmEEllipse = platform::addMenuItem(mmEShape, "mmEEllipse", QStringLiteral("&Ellipse"));
    mmECircle = platform::addMenuItem(mmEShape, "mmECircle", QStringLiteral("&Circle"));
    mmERectangle = platform::addMenuItem(mmEShape, "mmERectangle", QStringLiteral("&Rectangle"));
    mmESquare = platform::addMenuItem(mmEShape, "mmESquare", QStringLiteral("S&quare"));
    mmERounded =
        platform::addMenuItem(mmEShape, "mmERounded", QStringLiteral("R&ounded rectangle"));
    // Pairs each menu item with the shape it selects. A new shape needs its item created above and
    // a row here, or choosing it does nothing.
    const std::pair<QAction *, ButtonShape> items[] = {
        {mmEEllipse, ButtonShape::Ellipse},          {mmECircle, ButtonShape::Circle},
        {mmERectangle, ButtonShape::Rectangle},      {mmESquare, ButtonShape::Square},
        {mmERounded, ButtonShape::RoundedRectangle},
    };
    for (const auto &item : items) {
        // Copied into a local so that each lambda keeps its own value; the lambdas are called long
        // after the loop and its array are gone.
        const ButtonShape shape = item.second;
        connect(item.first, &QAction::triggered, this, [this, shape] { ShowShape(shape); });
    }
}

void TfoEButtons::buildColourSourceMenu()
{
    // Quick colour has a callback of its own, while the other one is told which ColourSource was
    // chosen and passes it to openColourForm.
    const shell::SourceMenu built = shell::buildSourceMenu(
        this, "pmEButton",
        {{{"pmEButtonQuick", QStringLiteral("&Quick colour"),
           QStringLiteral("Select colour from modal chart")},
          {"pmE24bit", QStringLiteral("&24 bit colours"),
           QStringLiteral("Select colours from 24 bit colour option")},
          {"pmEHTML", QStringLiteral("&HTML colours"),
           QStringLiteral("Select from named HTML colours")},
          {"pmEBrowser", QStringLiteral("&Browser colours"),
           QStringLiteral("Select from non-dithered browser colours")},
          {"pmEScreen", QStringLiteral("&Pick from screen"),
           QStringLiteral("Select colour from screen pixel")}}},
        [this] { pmEButtonQuickClick(); },
        [this](shell::ColourSource source) { openColourForm(source); });
    pmEButton = built.menu;
    // Assigned by position: the members must stand in the same order as the entries above, five of
    // each, or an action ends up under the wrong name.
    std::tie(pmEButtonQuick, pmE24bit, pmEHTML, pmEBrowser, pmEScreen) =
        std::tuple_cat(built.items);
}

// The tool bar, left to right: drawing, colours, size, bevel, caption, look.

void TfoEButtons::buildToolBar()
{
    // Tools within a group stand 1 pixel apart and groups 3 apart. For example, the swatch at 49
    // ends at 70 and its button starts at 71, ends at 92, and the arrows begin at 95. Widening one
    // tool means moving those to its right.
    paESelections =
        platform::addPanel(client(), {0, 0, client()->width(), ToolBarHeight}, QFrame::Raised);
    QWidget *bar = paESelections;
    sbEDraw = addToggle(bar, 3, QStringLiteral("Draw"),
                        QStringLiteral("Click to draw a button - move cursor to drawing surface "
                                       "below, click and drag mouse to form shape"));
    sbEDraw->setIcon(glyph([](QPainter &p) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRoundedRect(1, 4, 12, 7, 3, 3);
        p.drawLine(9, 13, 14, 8);
    }));
    bbEPaintForm = addToolButton(bar, 27, QStringLiteral("Background"),
                                 QStringLiteral("Paint background form"));
    bbEPaintForm->setIcon(glyph([](QPainter &p) {
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        p.drawRect(1, 1, 12, 12);
        p.setBrush(Qt::gray);
        p.drawEllipse(4, 4, 6, 6);
    }));
    paEColour = platform::addPanel(bar, {49, ToolTop, ToolSide, ToolSide}, QFrame::Sunken);
    // A child widget leaves its background unpainted by default; the swatch needs it filled for
    // its palette colour to show.
    paEColour->setAutoFillBackground(true);
    platform::setHint(paEColour, QStringLiteral("Current button colour"));
    bbEColour = addToolButton(bar, 71, QStringLiteral("Button colour"),
                              QStringLiteral("Select button colour"));
    bbEColour->setIcon(glyph([](QPainter &p) {
        const QColor spots[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        // Lays the spots out two by two: i % 2 picks the column and i / 2 the row, so i = 3 lands
        // at 8, 8, one pixel clear of its neighbours.
        for (int i = 0; i < 4; ++i)
            p.fillRect(1 + (i % 2) * 7, 1 + (i / 2) * 7, 6, 6, spots[i]);
    }));

    bbEIn = addArrowButton(bar, 95, Qt::LeftArrow, QStringLiteral("Narrower"),
                           QStringLiteral("Reduce button image width"));
    bbEOut = addArrowButton(bar, 117, Qt::RightArrow, QStringLiteral("Wider"),
                            QStringLiteral("Increase button image width"));
    bbEDown = addArrowButton(bar, 139, Qt::DownArrow, QStringLiteral("Lower"),
                             QStringLiteral("Decrease button image height"));
    bbEUp = addArrowButton(bar, 161, Qt::UpArrow, QStringLiteral("Taller"),
                           QStringLiteral("Increase button image height"));

    edEBevel = platform::addField(bar, {185, ToolTop, 20, FieldHeight}, true);
    edEBevel->setAccessibleName(QStringLiteral("Bevel width"));
    platform::setHint(edEBevel, QStringLiteral("Bevel width"));
    // The bevel width starts at StartBevel and stays within 0 to LargestBevel, with wrapping asked
    // for at the ends.
    udEBevel = new platform::UpDown(
        bar, {205, ToolTop, 13, FieldHeight},
        {.minimum = 0, .maximum = LargestBevel, .increment = -1, .wrap = true}, StartBevel);
    platform::setHint(udEBevel, QStringLiteral("Select bevel width"));
    // The arrows are buttons of their own and lie under the pointer themselves, so each gets the
    // hint as well.
    for (QToolButton *arrow : {udEBevel->upArrow(), udEBevel->downArrow()})
        platform::setHint(arrow, QStringLiteral("Select bevel width"));

    edEText = platform::addField(bar, {221, ToolTop, 68, FieldHeight}, false);
    edEText->setAccessibleName(QStringLiteral("Button text"));
    platform::setHint(edEText, QStringLiteral("Text to display on button"));
    bbEFont = addToolButton(bar, 290, QStringLiteral("Font"), QStringLiteral("Select font"));
    bbEFont->setText(QStringLiteral("A"));
    sbEUpDown = addToggle(bar, 314, QStringLiteral("Pressed"),
                          QStringLiteral("Show button as raised/pressed"));
    // Painted back to front, each square covering part of the last: what stays visible is a white
    // edge 2 pixels wide at the top and left, and a grey one 1 pixel wide at the bottom and right.
    sbEUpDown->setIcon(glyph([](QPainter &p) {
        p.fillRect(1, 1, 13, 13, Qt::gray);
        p.fillRect(1, 1, 12, 12, Qt::white);
        p.fillRect(3, 3, 10, 10, Qt::lightGray);
    }));
    sbEShade = addToggle(bar, 336, QStringLiteral("Dark bevel"),
                         QStringLiteral("Select light/dark bevel"));
    sbEShade->setIcon(glyph([](QPainter &p) {
        p.fillRect(1, 1, 13, 13, Qt::black);
        p.fillRect(1, 1, 12, 12, QColor(0xC0, 0xC0, 0xC0));
        p.fillRect(3, 3, 10, 10, Qt::lightGray);
    }));

    // Has to come after the controls are created, since the pointers are null until then. A
    // control added to the bar needs a line here to be found by name.
    platform::nameControls({
        TOLVARO_NAMED(paESelections),
        TOLVARO_NAMED(sbEDraw),
        TOLVARO_NAMED(bbEPaintForm),
        TOLVARO_NAMED(paEColour),
        TOLVARO_NAMED(bbEColour),
        TOLVARO_NAMED(bbEIn),
        TOLVARO_NAMED(bbEOut),
        TOLVARO_NAMED(bbEDown),
        TOLVARO_NAMED(bbEUp),
        TOLVARO_NAMED(edEBevel),
        TOLVARO_NAMED(udEBevel),
        TOLVARO_NAMED(edEText),
        TOLVARO_NAMED(bbEFont),
        TOLVARO_NAMED(sbEUpDown),
        TOLVARO_NAMED(sbEShade),
    });
}

// Below the tool bar: the drawing surface, the note on transparency and the
// status bar.

void TfoEButtons::buildSurface()
{
    // The y at which the status bar's height begins. The note is 42 high and starts 44 above it,
    // which leaves 2 pixels between them; the 8 taken off its width gives 4 at either side.
    const int bottom = client()->height() - platform::StatusBarHeight;
    Convert = platform::addLabel(client(),
                                 QStringLiteral("For a transparent background, use a conversion "
                                                "program to change this image to a .png or .gif "
                                                "format. Alternatively, make this background "
                                                "match your HTML background."),
                                 QRect(4, bottom - 44, client()->width() - 8, 42));
    // Without wrapping the note would run on as one line and be cut off at the label's edge.
    Convert->setWordWrap(true);
    // Like the old desktop's label it covers what is drawn beneath it.
    Convert->setAutoFillBackground(true);

    // The empty last panel runs on to the right edge, so the bar spans the window.
    sbEStatus = new platform::StatusBar(client(), {100, 160, 50}, true);
    setHintSink([this](const QString &hint) { ShowHint(hint); });
    platform::nameControls({TOLVARO_NAMED(Convert), TOLVARO_NAMED(sbEStatus)});
}

// Needs the tool bar built first, as it uses the pointers set there.
void TfoEButtons::connectControls()
{
    // QToolButton's clicked comes from the user or from click(), not from setChecked(), so code
    // can set a toggle without running its handler.
    connect(sbEDraw, &QToolButton::clicked, this, &TfoEButtons::sbEDrawClick);
    connect(sbEUpDown, &QToolButton::clicked, this, &TfoEButtons::sbEUpDownClick);
    connect(sbEShade, &QToolButton::clicked, this, &TfoEButtons::sbEShadeClick);
    connect(udEBevel, &platform::UpDown::clicked, this, &TfoEButtons::udEBevelClick);
    // textChanged also fires when code sets the text, unlike textEdited, so edETextChange runs for
    // both typing and setText() with a different text.
    connect(edEText, &QLineEdit::textChanged, this, &TfoEButtons::edETextChange);
    connect(bbEFont, &QToolButton::clicked, this, &TfoEButtons::bbEFontClick);
    connect(bbEColour, &QToolButton::clicked, this, &TfoEButtons::bbEColourClick);
    connect(bbEPaintForm, &QToolButton::clicked, this, &TfoEButtons::bbEPaintFormClick);
    connect(bbEIn, &QToolButton::clicked, this, &TfoEButtons::bbEInClick);
    connect(bbEOut, &QToolButton::clicked, this, &TfoEButtons::bbEOutClick);
    connect(bbEDown, &QToolButton::clicked, this, &TfoEButtons::bbEDownClick);
    connect(bbEUp, &QToolButton::clicked, this, &TfoEButtons::bbEUpClick);
}

} // namespace icons
