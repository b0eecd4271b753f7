/*
 * Builds the icon window once: the File menu, the grid with its file and folder-search controls,
 * the button tools with their small lists, and the colour menu, then puts them into their starting
 * state. Signals are wired here to handlers on the window, and the grid gets callbacks that read
 * cells_ when it draws or describes a cell. Several controls share the same area on the left, so
 * showing and hiding them decides what the person sees. The build steps have to run before
 * FormCreate, which hides, places and resets the controls they make.
 */
#include "icons/ShowIcon.h"

#include "formats/iconextract.h"
#include "icons/icongrid.h"
#include "icons/iconsearch.h"
#include "icons/windowsroot.h"
#include "platform/accessiblecells.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/foldertree.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "shell/sourcepictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <tuple>

// The window's menus and controls, built once at start-up.

namespace icons {

namespace {

platform::WindowLayout iconsLayout()
{
    return {.caption = QStringLiteral("32 pixel Icon extraction"),
            .left = 120,
            .top = 90,
            .width = 372,
            .height = 300,
            .menuBar = true,
            .stayOnTop = true};
}

// The tool buttons of the icon button, one under the other on the right.
constexpr int ToolLeft = 216;
constexpr int ToolWidth = 75;
// The tools end at 216 + 75 = 291, so the small lists and the button picture, which start here,
// stand 5 pixels to their right.
constexpr int ListLeft = 296;

} // namespace

// FormCreate comes last because clearbuttons and ClearSearch go through control pointers that the
// builders set.
Tfo8Icons::Tfo8Icons(shell::AppContext &context)
    : ToolWindow(iconsLayout()), context_(context), iconCounter_(formats::iconCountOfRegularFile)
{
    context_.requests.setCallerWindows(shell::Caller::Icons, {this});
    // When a colour is handed back, the hex field is refreshed and, if this window had asked for a
    // colour, the button is redrawn. The callback uses controls that do not exist yet at this
    // point, so it must not run before the builders are done.
    context_.requests.onHandBack(this, [this] { showSharedForeground(); });
    buildMenus();
    buildExtractionControls();
    buildButtonControls();
    buildColourMenu();
    FormCreate();
}

void Tfo8Icons::buildMenus()
{
    // The letters marked with & are distinct within this menu: O, U, F, S, I, B, C and X. A new
    // entry needs a letter of its own, or the key would only step between the entries that share
    // it.
    mm8File = menuBar()->addMenu(QStringLiteral("&File"));
    mm8File->setObjectName(QStringLiteral("mm8File"));
    mm8Open = platform::addMenuItem(mm8File, "mm8Open", QStringLiteral("&Open"),
                                    QStringLiteral("Select file to open"));
    mm8Useful = platform::addMenuItem(mm8File, "mm8Useful", QStringLiteral("&Useful files"),
                                      QStringLiteral("Existing windows files containing icons"));
    mm8FindIcons = platform::addMenuItem(mm8File, "mm8FindIcons", QStringLiteral("&Find icons"),
                                         QStringLiteral("Check for files containing icons"));
    mm8File->addSeparator();
    mm8SaveIcon = platform::addMenuItem(mm8File, "mm8SaveIcon", QStringLiteral("&Save Icon"),
                                        QStringLiteral("Save icon to file"));
    mm8CopyIcon = platform::addMenuItem(mm8File, "mm8CopyIcon", QStringLiteral("Copy &Icon"),
                                        QStringLiteral("Copy icon to clipboard"));
    mm8File->addSeparator();
    mm8SaveButton = platform::addMenuItem(mm8File, "mm8SaveButton", QStringLiteral("Save &Button"),
                                          QStringLiteral("Save button image to file"));
    mm8CopyButton = platform::addMenuItem(mm8File, "mm8CopyButton", QStringLiteral("&Copy Button"),
                                          QStringLiteral("Copy button image to clipboard"));
    mm8File->addSeparator();
    mm8Exit = platform::addMenuItem(mm8File, "mm8Exit", QStringLiteral("E&xit"));
    mm8File->setDefaultAction(mm8Exit);

    connect(mm8Open, &QAction::triggered, this, &Tfo8Icons::mm8OpenClick);
    connect(mm8Useful, &QAction::triggered, this, &Tfo8Icons::mm8UsefulClick);
    connect(mm8FindIcons, &QAction::triggered, this, &Tfo8Icons::mm8FindIconsClick);
    connect(mm8SaveIcon, &QAction::triggered, this, &Tfo8Icons::mm8SaveIconClick);
    connect(mm8CopyIcon, &QAction::triggered, this, &Tfo8Icons::mm8CopyIconClick);
    connect(mm8SaveButton, &QAction::triggered, this, &Tfo8Icons::mm8SaveButtonClick);
    connect(mm8CopyButton, &QAction::triggered, this, &Tfo8Icons::mm8CopyButtonClick);
    connect(mm8Exit, &QAction::triggered, this, &Tfo8Icons::mm8ExitClick);
}

void Tfo8Icons::buildExtractionControls()
{
    QWidget *surface = client();
    ed8FileName = platform::addField(surface, {5, 10, 202, 21}, true);
    // The window filters the field's events, so they pass through its eventFilter before the field
    // gets them.
    ed8FileName->installEventFilter(this);
    // Between the file name and the grid, shown only when an icon failed.
    la8Unreadable = platform::addLabel(surface, QString(), QRect(5, 31, 202, 13));
    la8Unreadable->hide();

    sg8Icons32 = new IconGrid(surface);
    // Inside the area of every list and of the folder search, which cover it.
    sg8Icons32->move(6, 44);
    // A cell not yet settled stays blank until it is.
    sg8Icons32->drawCell = [this](QPainter &painter, int col, QPoint at) {
        // This reads cells_ directly instead of calling iconAt, which would settle the cell in the
        // middle of painting, with a wait cursor and a further update of the grid.
        const QImage icon = cells_.isSettled(col) ? cells_.picture(col) : QImage();
        if (!icon.isNull())
            painter.drawImage(at, icon);
    };
    // Each cell tells its place among the file's icons and what it shows.
    platform::describeCells(sg8Icons32,
                            {.count = [this] { return sg8Icons32->columnCount(); },
                             .place = [this](int col) { return sg8Icons32->cellRect(col); },
                             .text =
                                 [this](int col) {
                                     return describeCell(col, sg8Icons32->columnCount(),
                                                         cells_.content(col));
                                 }});
    connect(sg8Icons32, &IconGrid::exited, this, &Tfo8Icons::sg8Icons32Exit);
    // A changed view may want cells further on; settleShown decodes what it can at once and starts
    // the timer below when some are left.
    connect(sg8Icons32, &IconGrid::viewChanged, this, &Tfo8Icons::settleShown);
    settleTimer_ = new QTimer(this);
    // At interval 0 the timer fires on each turn of the event loop, and settleSlice does one short
    // share of the work each time. It is not started here: settleShown does that, stopSettling
    // ends it, and settlingIcons reports whether it is active.
    settleTimer_->setInterval(0);
    connect(settleTimer_, &QTimer::timeout, this, &Tfo8Icons::settleSlice);

    lb8FileList = new QListWidget(surface);
    lb8FileList->addItems(usefulFiles());
    connect(lb8FileList, &QListWidget::itemClicked, this, &Tfo8Icons::lb8FileListClick);

    dc8Drive = new platform::DriveBox(surface);
    dl8Folders = new platform::FolderTree(surface);
    // mm8FindIconsClick sets the starting folder through the drive box alone, while bu8SearchClick
    // reads the folder from the tree, so the two have to be linked.
    dc8Drive->setFolderTree(dl8Folders);

    // The three buttons are 65 wide and stand at 6, 74 and 142, which leaves 3 pixels between
    // neighbours. FormCreate sets the same places again, so a change has to be made in both.
    bu8Search =
        platform::addButton(surface, QStringLiteral("Find files"), {6, 200, 65, 25},
                            QStringLiteral("Find files containing icons in selected folder"));
    bu8Cancel = platform::addButton(surface, QStringLiteral("Cancel"), {142, 200, 65, 25},
                                    QStringLiteral("Cancel file search and display"));
    bu8SeeList =
        platform::addButton(surface, QStringLiteral("New file"), {74, 200, 65, 25},
                            QStringLiteral("Select another file from the found icon files"));
    connect(bu8Search, &QPushButton::clicked, this, &Tfo8Icons::bu8SearchClick);
    connect(bu8Cancel, &QPushButton::clicked, this, &Tfo8Icons::bu8CancelClick);
    connect(bu8SeeList, &QPushButton::clicked, this, &Tfo8Icons::bu8SeeListClick);

    // searchFound adds an entry here and its plain name to foundNames_ together, and lb8FoundClick
    // uses the row as the index there. The list therefore has to keep the order of arrival;
    // sorting it would open the wrong file.
    lb8Found = new QListWidget(surface);
    lb8Found->setFont(platform::pointFont(QStringLiteral("Courier"), 8));

    platform::setSpokenNames({
        {ed8FileName, "File name"},
        {sg8Icons32, "Icons in the file"},
        {lb8FileList, "Useful files"},
        {dc8Drive, "Drive"},
        {dl8Folders, "Folders"},
        {lb8Found, "Files found"},
    });
    connect(lb8Found, &QListWidget::itemClicked, this, &Tfo8Icons::lb8FoundClick);

    platform::nameControls({
        TOLVARO_NAMED(ed8FileName),
        TOLVARO_NAMED(la8Unreadable),
        TOLVARO_NAMED(sg8Icons32),
        TOLVARO_NAMED(lb8FileList),
        TOLVARO_NAMED(dc8Drive),
        TOLVARO_NAMED(dl8Folders),
        TOLVARO_NAMED(bu8Search),
        TOLVARO_NAMED(bu8Cancel),
        TOLVARO_NAMED(bu8SeeList),
        TOLVARO_NAMED(lb8Found),
    });
}

// Both scroll bars are off, so the given place has to be tall enough for the whole list: 68 pixels
// serve four rows and 52 serve three, about 17 a row. The list starts hidden until showSmallList
// brings it up and raises it above its neighbours.
QListWidget *Tfo8Icons::addSmallList(const QStringList &items, const QRect &place)
{
    auto *list = new QListWidget(client());
    list->addItems(items);
    list->setGeometry(place);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->hide();
    return list;
}

// A click on another row can reach the handler twice, through currentRowChanged and then
// itemClicked, so a handler has to bear being repeated. A click on the row already current comes
// through itemClicked alone. The guard drops the row changes that clearbuttons and showSmallList
// make themselves.
void Tfo8Icons::connectSmallList(QListWidget *list, void (Tfo8Icons::*handler)())
{
    // A click on an item, or an arrow key moving the selection, chooses it.
    connect(list, &QListWidget::itemClicked, this, handler);
    connect(list, &QListWidget::currentRowChanged, this, [this, handler] {
        if (!settingLists_)
            (this->*handler)();
    });
}

void Tfo8Icons::buildButtonControls()
{
    QWidget *surface = client();
    const auto toolButton = [surface](const QString &caption, int top, const QString &hint) {
        QPushButton *button =
            platform::addButton(surface, caption, {ToolLeft, top, ToolWidth, 25}, hint);
        // The hint is also given as the accessible description, so assistive tools can tell more
        // than the short caption says.
        button->setAccessibleDescription(hint);
        return button;
    };
    bb8MakeButton = toolButton(QStringLiteral("Make button"), 10,
                               QStringLiteral("Click to create icon button"));
    bb8GetColour = toolButton(QStringLiteral("Colour"), 40, QStringLiteral("Select button colour"));
    ed8HexColour = platform::addField(surface, {ListLeft, 42, 60, 21}, true);
    platform::setHint(ed8HexColour, QStringLiteral("Button colour"));
    bb8Border = toolButton(QStringLiteral("Border"), 70, QStringLiteral("Select border width"));
    bb8BevelWidth =
        toolButton(QStringLiteral("Bevel width"), 100, QStringLiteral("Select bevel width"));
    bb8InnerBevel =
        toolButton(QStringLiteral("Inner bevel"), 130, QStringLiteral("Select inner bevel style"));
    bb8OuterBevel =
        toolButton(QStringLiteral("Outer bevel"), 160, QStringLiteral("Select outer bevel style"));
    connect(bb8MakeButton, &QPushButton::clicked, this, &Tfo8Icons::bb8MakeButtonClick);
    connect(bb8GetColour, &QPushButton::clicked, this, &Tfo8Icons::bb8GetColourClick);
    connect(bb8Border, &QPushButton::clicked, this, &Tfo8Icons::bb8BorderClick);
    connect(bb8BevelWidth, &QPushButton::clicked, this, &Tfo8Icons::bb8BevelWidthClick);
    connect(bb8InnerBevel, &QPushButton::clicked, this, &Tfo8Icons::bb8InnerBevelClick);
    connect(bb8OuterBevel, &QPushButton::clicked, this, &Tfo8Icons::bb8OuterBevelClick);

    pa8Button = new QLabel(surface);
    pa8Button->move(ListLeft, 190);
    pa8Button->installEventFilter(this);
    // As a child of pa8Button the icon moves and hides with it, and its position counts from the
    // button's corner. Mouse events over the icon arrive at this label first, hence an event
    // filter of its own.
    im8Icon = new QLabel(pa8Button);
    im8Icon->resize(IconSide, IconSide);
    im8Icon->installEventFilter(this);

    // The border width is used as the row number as it stands, so the items have to run from 0
    // without gaps.
    lb8Border = addSmallList(
        {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
        {ListLeft, 70, 40, 68});
    // Widths start at 1 here, so the row is the width less one: width 3 selects row 2.
    lb8Size = addSmallList(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
        {ListLeft, 100, 40, 68});
    // A bevel style's enum value is cast to the row, so the items have to keep the order of the
    // enum. The list serves the inner and the outer bevel alike and opens level with the inner
    // bevel button for both.
    lb8Bevels =
        addSmallList({QStringLiteral("None"), QStringLiteral("Raised"), QStringLiteral("Lowered")},
                     {ListLeft, 130, 60, 52});
    platform::setSpokenNames({
        {ed8HexColour, "Button colour"},
        {lb8Border, "Border width"},
        {lb8Size, "Bevel width"},
        {lb8Bevels, "Bevel style"},
    });
    connectSmallList(lb8Border, &Tfo8Icons::lb8BorderClick);
    connectSmallList(lb8Size, &Tfo8Icons::lb8SizeClick);
    connectSmallList(lb8Bevels, &Tfo8Icons::lb8BevelsClick);

    platform::nameControls({
        TOLVARO_NAMED(bb8MakeButton),
        TOLVARO_NAMED(bb8GetColour),
        TOLVARO_NAMED(ed8HexColour),
        TOLVARO_NAMED(bb8Border),
        TOLVARO_NAMED(bb8BevelWidth),
        TOLVARO_NAMED(bb8InnerBevel),
        TOLVARO_NAMED(bb8OuterBevel),
        TOLVARO_NAMED(pa8Button),
        TOLVARO_NAMED(im8Icon),
        TOLVARO_NAMED(lb8Border),
        TOLVARO_NAMED(lb8Size),
        TOLVARO_NAMED(lb8Bevels),
    });
}

// Quick colour has a callback of its own, because it asks in a modal dialog and has its answer at
// once; a picker's source goes to askColourFrom, and the colour is handed back later.
void Tfo8Icons::buildColourMenu()
{
    const shell::SourceMenu built = shell::buildSourceMenu(
        this, "pm8Options",
        {{{"pm8Quick", QStringLiteral("Quick colour"),
           QStringLiteral("Select colour from modal box")},
          {"pm824bit", QStringLiteral("24 bit colours"),
           QStringLiteral("Select colour using program's options")},
          {"pm8HTML", QStringLiteral("HTML colours"), {}},
          {"Browsercolours1", QStringLiteral("Browser colours"),
           QStringLiteral("Select from browser non-dithered colours")},
          {"Pickfromscreen1", QStringLiteral("Pick from screen"),
           QStringLiteral("Select colour from screen pixels")}}},
        [this] { pm8QuickClick(); }, [this](shell::ColourSource source) { askColourFrom(source); });
    pm8Options = built.menu;
    // The actions are assigned by position, so this order has to match the order of the entries
    // above; moving an entry in one place alone would leave members pointing at the wrong actions.
    std::tie(pm8Quick, pm824bit, pm8HTML, Browsercolours1, Pickfromscreen1) =
        std::tuple_cat(built.items);
}

void Tfo8Icons::FormCreate()
{
    // Kept for mm8FindIconsClick, which opens the drive box at this folder.
    windowsRoot_ = WindowsRoot();
    iconCount_ = 0;
    // This also loads the default button settings and brings the small lists' rows into line with
    // them.
    clearbuttons();
    ed8FileName->hide();
    la8Unreadable->hide();
    sg8Icons32->hide();
    lb8FileList->hide();
    // The search controls' places.
    dl8Folders->setGeometry(5, 65, 202, 130);
    // The drive box ends at 61, the tree spans 65 to 195 and the buttons start at 200, so these
    // can be shown together without overlapping.
    dc8Drive->setGeometry(5, 40, 202, 21);
    bu8Search->move(6, 200);
    bu8Cancel->move(142, 200);
    bu8SeeList->move(74, 200);
    // The found list lies over the drive box and most of the tree, which is why bu8SearchClick
    // hides those before it shows and raises the list.
    lb8Found->setGeometry(5, 40, 202, 150);
    ClearSearch();
    setItemsEnabled(false);
    // ClearFileList empties the found list only while this is true, and searchFound sets it with
    // the first file.
    foundListed_ = false;
}

} // namespace icons
