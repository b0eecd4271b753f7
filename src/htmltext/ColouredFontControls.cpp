/*
 * Builds the coloured-font window: its menus, text box, colour entries, swatches and status bar,
 * and joins their signals to the handlers. The constructor registers with the shared colour
 * requests, builds the menus, controls and status bar, then connects the entries and sets the
 * starting state, which needs all the earlier parts in place. The build functions fill the class's
 * pointer members, which are null until then. Ticks on options and sizes are not made exclusive
 * here but by the handlers the items call.
 */
#include "htmltext/ColouredFont.h"

#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "shell/sourcepictures.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

#include <tuple>

// The window's menus and controls, built once at start-up.

namespace htmltext {

namespace {

// Rows are 21 high and start at 138, 168 and 198, leaving 9 between them. The first also lies 9
// below the blend list, which ends at 108 + 21 = 129.
constexpr int ColourRowTop = 138;
constexpr int ColourRowPitch = 30;

// The width of 324 leaves room for the controls, whose right edges line up at 308: the text box
// and list at 8 + 300, the swatches at 236 + 72.
platform::WindowLayout colourFontLayout()
{
    return {.caption = QStringLiteral("Colour font"),
            .left = 150,
            .top = 100,
            .width = 324,
            .height = 310,
            .menuBar = true,
            .stayOnTop = true};
}

} // namespace

// The order of the calls matters. connectEntries() uses the entries and the text box, and
// FormCreate() writes to the entries, swatches, menu items and status bar, so both come after the
// build functions.
TfoKColourFont::TfoKColourFont(shell::AppContext &context, StopListStore &stopList)
    : ToolWindow(colourFontLayout()), context_(context), generator_(stopList)
{
    context_.requests.setCallerWindows(shell::Caller::ColourFont, {this});
    // When a picker hands its colours back, this brings them into the generator, the entries and,
    // for a multi-colour blend, the list.
    context_.requests.onHandBack(this, [this] { takeRequestedColours(); });
    buildMenus();
    buildControls();
    buildStatusBar();
    connectEntries();
    FormCreate();
}

// Menus

void TfoKColourFont::buildMenus()
{
    buildFileMenu();
    buildOptionsMenu();
    mbKView = platform::addMenuItem(menuBar(), "mbKView", QStringLiteral("&View"),
                                    QStringLiteral("View generated HTML code in browser"));
    connect(mbKView, &QAction::triggered, this, &TfoKColourFont::mbKViewClick);
    buildColoursMenu();
    buildSizeMenu();
    buildColourSourceMenu();
}

void TfoKColourFont::buildFileMenu()
{
    mmKFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmKFile->setObjectName(QStringLiteral("mmKFile"));
    mbKSave = platform::addMenuItem(mmKFile, "mbKSave", QStringLiteral("&Save"),
                                    QStringLiteral("Save generated HTML code to file"));
    mbKCopy = platform::addMenuItem(mmKFile, "mbKCopy", QStringLiteral("&Copy"),
                                    QStringLiteral("Copy generated code to clipboard"));
    mmKFile->addSeparator();
    mbKExit = platform::addMenuItem(mmKFile, "mbKExit", QStringLiteral("E&xit"),
                                    QStringLiteral("Exit option"));
    mmKFile->setDefaultAction(mbKExit);
    connect(mbKSave, &QAction::triggered, this, &TfoKColourFont::mbKSaveClick);
    connect(mbKCopy, &QAction::triggered, this, &TfoKColourFont::mbKCopyClick);
    connect(mbKExit, &QAction::triggered, this, &TfoKColourFont::mbKExitClick);
}

void TfoKColourFont::buildOptionsMenu()
{
    mmKOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mmKOptions->setObjectName(QStringLiteral("mmKOptions"));
    mbKGraded =
        platform::addMenuItem(mmKOptions, "mbKGraded", QStringLiteral("&Blend two colours"),
                              QStringLiteral("Colour text from start colour to end colour"));
    mbKMultiBlend = platform::addMenuItem(mmKOptions, "mbKMultiBlend",
                                          QStringLiteral("Blend &multiple colours"), {});
    mbKRandom = platform::addMenuItem(mmKOptions, "mbKRandom", QStringLiteral("&Random colours"),
                                      QStringLiteral("Colour text with random colours"));
    mbKSpectrum =
        platform::addMenuItem(mmKOptions, "mbKSpectrum", QStringLiteral("S&pectrum colours"),
                              QStringLiteral("Colour text with colour spectrum"));
    // A click on a checkable item flips its tick before triggered is sent, so clicking the chosen
    // option would untick it. selectOption() therefore clears all four and ticks the chosen one
    // again. A fifth option would have to be added here and to the list in ClearOptions().
    for (QAction *item : {mbKGraded, mbKMultiBlend, mbKRandom, mbKSpectrum})
        item->setCheckable(true);
    connect(mbKGraded, &QAction::triggered, this, &TfoKColourFont::mbKGradedClick);
    connect(mbKMultiBlend, &QAction::triggered, this, &TfoKColourFont::mbKMultiBlendClick);
    connect(mbKRandom, &QAction::triggered, this, &TfoKColourFont::mbKRandomClick);
    connect(mbKSpectrum, &QAction::triggered, this, &TfoKColourFont::mbKSpectrumClick);
}

// All four items lead to the same source menu. Start and end are enabled only for the two-colour
// blend and the multi item only for the multi-colour blend, while the background item is not
// switched by the option.
void TfoKColourFont::buildColoursMenu()
{
    mmKColours = menuBar()->addMenu(QStringLiteral("Co&lours"));
    mmKColours->setObjectName(QStringLiteral("mmKColours"));
    mbKStart = platform::addMenuItem(mmKColours, "mbKStart", QStringLiteral("S&tart colour"),
                                     QStringLiteral("Select blended start colour for text"));
    mbKEnd = platform::addMenuItem(mmKColours, "mbKEnd", QStringLiteral("E&nd Colour"),
                                   QStringLiteral("Select blended end colour for text"));
    mbKBack = platform::addMenuItem(mmKColours, "mbKBack", QStringLiteral("Bac&kground colour"),
                                    QStringLiteral("Select colour of HTML background"));
    mbKMulti = platform::addMenuItem(mmKColours, "mbKMulti", QStringLiteral("&Multi blend colour"),
                                     QStringLiteral("Select colour for multi colour blend"));
    connect(mbKStart, &QAction::triggered, this, &TfoKColourFont::mbKStartClick);
    connect(mbKEnd, &QAction::triggered, this, &TfoKColourFont::mbKEndClick);
    connect(mbKBack, &QAction::triggered, this, &TfoKColourFont::mbKBackClick);
    connect(mbKMulti, &QAction::triggered, this, &TfoKColourFont::mbKMultiClick);
}

void TfoKColourFont::buildSizeMenu()
{
    mmKSize = menuBar()->addMenu(QStringLiteral("Font Si&ze"));
    mmKSize->setObjectName(QStringLiteral("mmKSize"));
    mbKDefaultSize =
        platform::addMenuItem(mmKSize, "mbKDefaultSize", QStringLiteral("&Default size"),
                              QStringLiteral("Browser default font size"));
    // The default size shares the array as entry 0, so ticking, clearing and connecting treat it
    // like sizes 1 to 7, and the index is the value stored as HtmlFontSize.
    mbKSize[0] = mbKDefaultSize;
    for (int size = 1; size <= 7; ++size) {
        // For size 3 this gives the name "mbKSize3" and the caption "Font size &3", with 3 as
        // access key. The array is a named variable so that constData() stays valid during the
        // call.
        const QByteArray name = "mbKSize" + QByteArray::number(size);
        mbKSize[size] = platform::addMenuItem(mmKSize, name.constData(),
                                              QStringLiteral("Font size &%1").arg(size), {});
    }
    for (int size = 0; size <= 7; ++size) {
        mbKSize[size]->setCheckable(true);
        // The size is captured by value, so each item keeps its own number after the loop has
        // ended.
        connect(mbKSize[size], &QAction::triggered, this, [this, size] { selectFontSize(size); });
    }
}

// The menu that answers every colour request. The quick colour has a handler of its own, since its
// choice is dealt with on the spot; the picker windows go through openColourForm() and deliver
// their colour later, by the hand-back set in the constructor.
void TfoKColourFont::buildColourSourceMenu()
{
    const shell::SourceMenu built = shell::buildSourceMenu(
        this, "pmKColours",
        {{{"pmKQuick", QStringLiteral("&Quick colour"), QStringLiteral("Select quick pickcolour")},
          {"pmK24bit", QStringLiteral("&24 bit colours"),
           QStringLiteral("Select colour from 24 bit colours")},
          {"pmKHTML", QStringLiteral("&HTML colours"), QStringLiteral("Selcet HTML named colour")},
          {"pmKBrowser", QStringLiteral("&Browser colours"),
           QStringLiteral("Select browser safe colour")},
          {"pmKScreen", QStringLiteral("&Pick from screen"),
           QStringLiteral("Select colour from screen")}}},
        [this] { pmKQuickClick(); },
        [this](shell::ColourSource source) { openColourForm(source); });
    pmKColours = built.menu;
    // Assigned by position, so the members must stand in the order of the entries above. They all
    // have the same type, and two swapped names would still compile.
    std::tie(pmKQuick, pmK24bit, pmKHTML, pmKBrowser, pmKScreen) = std::tuple_cat(built.items);
}

// Controls

void TfoKColourFont::buildControls()
{
    QWidget *surface = client();
    laKText = platform::addLabel(surface, QStringLiteral("Text to be coloured"), {8, 4, 200, 16});
    meKText = new QPlainTextEdit(surface);
    meKText->setGeometry(8, 20, 300, 66);
    platform::setHint(meKText, QStringLiteral("Text to be coloured"));
    meKText->setAccessibleName(laKText->text());

    laKMulti =
        platform::addLabel(surface, QStringLiteral("MultiColour blend colours"), {8, 92, 200, 16});
    edKBlendList = platform::addEntryField(context_.EnterPressed, surface, {8, 108, 300, 21});
    edKBlendList->setUpperCase(true);
    platform::setHint(edKBlendList, QStringLiteral("List of colours for multiple blend"));
    edKBlendList->setAccessibleName(laKMulti->text());

    buildColourRow(ColourRowTop, laKStart, QStringLiteral("2 colour blend Start Colour"), edKStart,
                   QStringLiteral("Colour for start of text"), paKStart,
                   QStringLiteral("Colour at start of text"));
    buildColourRow(
        ColourRowTop + ColourRowPitch, laKEnd, QStringLiteral("2 colour blend End Colour"), edKEnd,
        QStringLiteral("Colour for end of text"), paKEnd, QStringLiteral("Colour at end of text"));
    buildColourRow(ColourRowTop + 2 * ColourRowPitch, laKBack, QStringLiteral("Background Colour"),
                   edKBack, QStringLiteral("Background colour"), paKBack,
                   QStringLiteral("Background colour"));
    // Comes after the three rows, because their labels, entries and swatches are null until
    // buildColourRow() has filled them in.
    platform::nameControls({
        TOLVARO_NAMED(laKText),
        TOLVARO_NAMED(meKText),
        TOLVARO_NAMED(laKMulti),
        TOLVARO_NAMED(edKBlendList),
        TOLVARO_NAMED(laKStart),
        TOLVARO_NAMED(edKStart),
        TOLVARO_NAMED(paKStart),
        TOLVARO_NAMED(laKEnd),
        TOLVARO_NAMED(edKEnd),
        TOLVARO_NAMED(paKEnd),
        TOLVARO_NAMED(laKBack),
        TOLVARO_NAMED(edKBack),
        TOLVARO_NAMED(paKBack),
    });
}

// Builds one label, entry and swatch, and stores them through the pointer references into the
// caller's members. The label sits 3 lower than the entry, which brings its 16 pixels close to the
// middle of the entry's 21.
void TfoKColourFont::buildColourRow(int top, QLabel *&label, const QString &caption,
                                    platform::EntryField *&entry, const QString &entryHint,
                                    QFrame *&swatch, const QString &swatchHint)
{
    QWidget *surface = client();
    label = platform::addLabel(surface, caption, {8, top + 3, 150, 16});
    entry = platform::addEntryField(context_.EnterPressed, surface, {160, top, 64, 21});
    // colourEntryExit() pads a short code to six digits but does not cut a longer one, so the
    // limit on typing is set here.
    entry->setMaxLength(6);
    entry->setUpperCase(true);
    platform::setHint(entry, entryHint);
    entry->setAccessibleName(caption);
    swatch = platform::addPanel(surface, {236, top, 72, 21}, QFrame::Sunken);
    // Without this the frame would not fill itself with its palette's Window colour, and the
    // colour set by showSwatchColour() would not be seen.
    swatch->setAutoFillBackground(true);
    platform::setHint(swatch, swatchHint);
}

void TfoKColourFont::buildStatusBar()
{
    // The option, then hints and entry errors to the end of the bar.
    sbKStatus = new platform::StatusBar(client(), {95, 50}, true);
    sbKStatus->setObjectName(QStringLiteral("sbKStatus"));
    // The same panel that TfoKColourFont::setHintPanel() writes to, so a hint and an entry error
    // take each other's place, while panel 0 keeps the option's name.
    sbKStatus->setHintPanel(1);
}

} // namespace htmltext
