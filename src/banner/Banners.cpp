/*
 * Builds the banner window and moves its menus, tools and banner area between two states: no
 * banner, and a banner open. The constructor creates the controls and FormCreate puts them in the
 * closed state; ClearBanner goes back to it. What is drawn comes from session_.document: a change
 * to the document is composed into view_ and imLBase is then repainted from that, so Recompose has
 * to come before update(). Mouse events on imLBase go through callbacks to the banner mouse
 * handlers, which work with the tool_ and shapeType_ that toolClick chose. ClearBanner and Finish
 * discard without asking, so the commands that lead to them call mayDiscardBanner first.
 */
#include "banner/Banners.h"

#include "banner/BannerDetails.h"
#include "banner/BannerImage.h"
#include "banner/BannerText.h"
#include "banner/Shapes.h"
#include "banner/bannersurface.h"
#include "banner/drawitem.h"
#include "banner/toolpictures.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/hints.h"
#include "platform/services.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

// The window, its menus and controls, and the states of its menus and tools.

namespace banner {

namespace {

// The toolbar is BannerTop - 2 = 30 pixels high, which leaves a gap of 2 above the banner.
constexpr int BannerTop = 32;
constexpr int ToolButtonSize = 25;
constexpr int ListGap = 4;
constexpr int ListWidth = 200;
constexpr int ListHeight = 100;
// Wide enough for the widest banner.
constexpr int ClientWidth = MaxBannerWidth + 8;

// Adds up the rows from top to bottom without the menu bar. A banner 60 high needs 32 + 60 + 4 +
// 100 + 4 = 200 pixels plus the status bar.
int clientHeightFor(int bannerHeight)
{
    return BannerTop + bannerHeight + ListGap + ListHeight + ListGap + platform::StatusBarHeight;
}

// A free function because its result goes to the base class constructor, which runs before any
// member of the window exists. The height given here is provisional: placeControls fixes the size
// from the document.
platform::WindowLayout bannerLayout()
{
    return {.caption = QStringLiteral("Create banners"),
            .left = 40,
            .top = 40,
            .width = ClientWidth,
            .height = clientHeightFor(NewBannerHeight),
            .clientSizeGiven = true,
            .menuBar = true};
}

} // namespace

// The busy_ callback is made while sbLStatus is still null. It reads the pointer only when it is
// called, so no busy work may run before the status bar is created below.
TfoLBanner::TfoLBanner(shell::AppContext &context, BannerSession &session, BannerStatus &status)
    : ToolWindow(bannerLayout()), context_(context), session_(session), status_(status),
      busy_(this, [this](const QString &text) { sbLStatus->setPanelText(MessagePanel, text); })
{
    // The build steps come before FormCreate, which uses the actions, tool buttons, list and
    // banner area through plain pointers. The menus come first because buildArea ends in
    // placeControls, which allows for the menu bar's height.
    buildMenus();
    buildPopupMenus();
    buildToolbar();
    buildArea();
    sbLStatus = new platform::StatusBar(client(), {60, 60, 50}, true);
    sbLStatus->setObjectName(QStringLiteral("sbLStatus"));
    // The window's hints go to panel 2 while it is active.
    sbLStatus->setHintPanel(MessagePanel);
    // status_ is shared with the dialogs, so their messages and the banner size appear in this
    // window's bar.
    status_.setStatusBar(sbLStatus);
    FormCreate();
}

// The status bar is a child widget and is destroyed after this body has run, so the shared status_
// must let go of it here. The test leaves alone a bar that another window has set in the meantime.
TfoLBanner::~TfoLBanner()
{
    if (status_.statusBar() == sbLStatus)
        status_.setStatusBar(nullptr);
}

// The window keeps these pointers without taking ownership. They stay null until this call, so
// code that uses a dialog has to test its pointer first, as mmLNewClick does with details_.
void TfoLBanner::setDialogs(TfoMBannerDetails *details, TfoNBannerText *text,
                            TfoPBannerImage *image, TfoQShape *shape)
{
    details_ = details;
    textDialog_ = text;
    imageDialog_ = image;
    shapeDialog_ = shape;
    // The screen picker's return from each dialog shows this window, then the dialog.
    shell::ColourRequests &requests = context_.requests;
    // Three of the four dialogs are registered with the colour requests; the image dialog is not.
    requests.setCallerWindows(shell::Caller::BannerDetails, {this, details});
    requests.setCallerWindows(shell::Caller::BannerText, {this, text});
    requests.setCallerWindows(shell::Caller::Shape, {this, shape});
}

// Menus

void TfoLBanner::buildMenus()
{
    mmLFile = menuBar()->addMenu(QStringLiteral("&File"));
    mmLFile->setObjectName(QStringLiteral("mmLFile"));
    mmLNew = platform::addMenuItem(mmLFile, "mmLNew", QStringLiteral("&New banner"),
                                   QStringLiteral("Create new banner"));
    mmLOpenObjects =
        platform::addMenuItem(mmLFile, "mmLOpenObjects", QStringLiteral("&Open existing banner"),
                              QStringLiteral("Open components of an existing banner"));
    mmLClose = platform::addMenuItem(mmLFile, "mmLClose", QStringLiteral("C&lose banner"));
    mmLFile->addSeparator();
    mmLSave = platform::addMenuItem(mmLFile, "mmLSave", QStringLiteral("&Save banner image"),
                                    QStringLiteral("Save banner image to file"));
    mmLCopy = platform::addMenuItem(mmLFile, "mmLCopy", QStringLiteral("&Copy to clipboard"),
                                    QStringLiteral("Copy banner image to clipboard"));
    mmLFile->addSeparator();
    mmLSaveObjects =
        platform::addMenuItem(mmLFile, "mmLSaveObjects", QStringLiteral("Sa&ve banner components"),
                              QStringLiteral("Saves components of the banner"));
    mmLFile->addSeparator();
    mmLExit = platform::addMenuItem(mmLFile, "mmLExit", QStringLiteral("E&xit"));
    // Being the default action only changes how the entry is drawn; it does not make anything
    // trigger it.
    mmLFile->setDefaultAction(mmLExit);
    // Added to the menu bar itself rather than to a menu, so a click on the title runs the command
    // at once. ClearMenu and EnableAllFile leave it out, and the code that opens or closes a
    // banner sets its state separately.
    mmLFront = platform::addMenuItem(menuBar(), "mmLFront", QStringLiteral("&Bring to front"),
                                     QStringLiteral("Select component to bring to front"));

    connect(mmLNew, &QAction::triggered, this, &TfoLBanner::mmLNewClick);
    connect(mmLOpenObjects, &QAction::triggered, this, &TfoLBanner::mmLOpenObjectsClick);
    connect(mmLClose, &QAction::triggered, this, &TfoLBanner::mmLCloseClick);
    connect(mmLSave, &QAction::triggered, this, &TfoLBanner::mmLSaveClick);
    connect(mmLCopy, &QAction::triggered, this, &TfoLBanner::mmLCopyClick);
    connect(mmLSaveObjects, &QAction::triggered, this, &TfoLBanner::mmLSaveObjectsClick);
    connect(mmLExit, &QAction::triggered, this, &TfoLBanner::mmLExitClick);
    connect(mmLFront, &QAction::triggered, this, &TfoLBanner::mmLFrontClick);
}

void TfoLBanner::buildPopupMenus()
{
    // The window is the parent of each popup menu and deletes it; the object name is set so that
    // it can be found by name.
    const auto popup = [this](const char *name) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    pmLText = popup("pmLText");
    pmLChangeText = platform::addMenuItem(pmLText, "pmLChangeText", QStringLiteral("&Change text"),
                                          QStringLiteral("Alter selected text"));
    pmLText->addSeparator();
    pmLDeleteText = platform::addMenuItem(pmLText, "pmLDeleteText", QStringLiteral("&Delete text"),
                                          QStringLiteral("Remove text from banner"));
    pmLImage = popup("pmLImage");
    pmLChangeImage =
        platform::addMenuItem(pmLImage, "pmLChangeImage", QStringLiteral("&Change image"),
                              QStringLiteral("Alter image details"));
    pmLImage->addSeparator();
    pmLDeleteImage =
        platform::addMenuItem(pmLImage, "pmLDeleteImage", QStringLiteral("&Delete Image"),
                              QStringLiteral("Remove image from banner"));
    pmLShape = popup("pmLShape");
    pmLChangeShape =
        platform::addMenuItem(pmLShape, "pmLChangeShape", QStringLiteral("&Change shape"),
                              QStringLiteral("Alter details of shape"));
    pmLShape->addSeparator();
    pmLDeleteShape =
        platform::addMenuItem(pmLShape, "pmLDeleteShape", QStringLiteral("&Delete shape"),
                              QStringLiteral("Remove shape from banner"));
    connect(pmLChangeText, &QAction::triggered, this, &TfoLBanner::pmLChangeTextClick);
    connect(pmLDeleteText, &QAction::triggered, this, &TfoLBanner::pmLDeleteTextClick);
    connect(pmLChangeImage, &QAction::triggered, this, &TfoLBanner::pmLChangeImageClick);
    connect(pmLDeleteImage, &QAction::triggered, this, &TfoLBanner::pmLDeleteImageClick);
    connect(pmLChangeShape, &QAction::triggered, this, &TfoLBanner::pmLChangeShapeClick);
    connect(pmLDeleteShape, &QAction::triggered, this, &TfoLBanner::pmLDeleteShapeClick);
}

// Controls

void TfoLBanner::buildToolbar()
{
    tbLTools = new QWidget(client());
    tbLTools->setGeometry(0, 0, ClientWidth, BannerTop - 2);
    platform::nameControls({TOLVARO_NAMED(tbLTools)});
    struct Tool {
        // A reference to the member pointer, so that the assignment in the loop below fills in
        // sbLText and the others even though the table is const.
        QToolButton *&button;
        const char *name;
        // For shapes this is the numeric value of a ShapeType, which toolClick casts back, so it
        // must agree with that enum and not with the toolbar order: the square is 1 and the
        // rectangle after it is 0. The text and picture tools also have 0, but their tag is not
        // read.
        int tag;
        ToolPicture picture;
        const char *caption; // for assistive technology: the button shows a picture
        const char *hint;
    };
    const Tool tools[] = {
        {sbLText, "sbLText", 0, ToolPicture::Text, "Add text",
         "Click to add text - then move cursor to banner location and click - right click on "
         "text to edit or delete"},
        {sbLPicture, "sbLPicture", 0, ToolPicture::Picture, "Add image",
         "Click to add image - then move cursor to banner location and click - right click on "
         "image to edit or delete"},
        {sbLSquare, "sbLSquare", 1, ToolPicture::Square, "Draw square",
         "Draw square - left click on banner and drag to size - right click on square to edit or "
         "delete"},
        {sbLRectangle, "sbLRectangle", 0, ToolPicture::Rectangle, "Draw rectangle",
         "Draw rectangle - left click on banner and drag to size - right click on rectangle to "
         "edit or delete"},
        {sbLRoundSquare, "sbLRoundSquare", 3, ToolPicture::RoundSquare, "Draw rounded square",
         "Draw rounded square - left click on banner and drag to size - right click on shape to "
         "edit or delete"},
        {sbLRoundRect, "sbLRoundRect", 2, ToolPicture::RoundRect, "Draw rounded rectangle",
         "Draw rounded rectanglr - left click on banner and drag to size - right click on shape "
         "to edit or delete"},
        {sbLCircle, "sbLCircle", 5, ToolPicture::Circle, "Draw circle",
         "Draw circle - left click on banner and drag to size - right click on circle to edit or "
         "delete"},
        {sbLEllipse, "sbLEllipse", 4, ToolPicture::Ellipse, "Draw ellipse",
         "Draw ellipse - left click on banner and drag to size - right click on ellipse to edit "
         "or delete"},
    };
    // The left edges come out as 4 and 29 for text and picture, then 62, 87, 112 and so on for the
    // shapes: the second button adds 25 + 8, the others 25.
    int left = 4;
    int index = 0;
    for (const Tool &tool : tools) {
        auto *button = new QToolButton(tbLTools);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // A click on a tool leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(toolPicture(tool.picture));
        button->setIconSize(QSize(20, 20));
        button->setProperty("Tag", tool.tag);
        button->setAccessibleName(QString::fromLatin1(tool.caption));
        button->setGeometry(left, 3, ToolButtonSize, ToolButtonSize);
        platform::setHint(button, QString::fromLatin1(tool.hint));
        // Connected to clicked and not to toggled: setChecked does not emit clicked, so PopTools
        // and toolClick can release buttons without running toolClick again. The button is
        // captured by value because the local variable ends with each pass of the loop.
        connect(button, &QToolButton::clicked, this, [this, button] { toolClick(button); });
        tool.button = button;
        // The text and picture tools stand apart from the shapes.
        left += ToolButtonSize + (index == 1 ? 8 : 0);
        ++index;
    }
}

void TfoLBanner::buildArea()
{
    paLBanner = new QWidget(client());
    paLBanner->setObjectName(QStringLiteral("paLBanner"));
    // The surface is given view_ and sits at (0, 0) in paLBanner, so the positions it reports are
    // banner pixels.
    imLBase = new BannerSurface(view_, paLBanner);
    imLBase->setObjectName(QStringLiteral("imLBase"));
    platform::setHint(imLBase, QString::fromLatin1(BackgroundHint));
    imLBase->setCursor(Qt::ArrowCursor);
    imLBase->onPress = [this](Qt::MouseButton button, QPoint at, QPoint global) {
        bannerMouseDown(button, at, global);
    };
    imLBase->onMove = [this](QPoint at) { bannerMouseMove(at); };
    imLBase->onRelease = [this](Qt::MouseButton button, QPoint at) { bannerMouseUp(button, at); };

    lbLObjects = new QListWidget(client());
    lbLObjects->setObjectName(QStringLiteral("lbLObjects"));
    lbLObjects->setAccessibleName(QStringLiteral("Components to bring to front"));
    // Lets eventFilter see the Escape key while the list has the focus.
    lbLObjects->installEventFilter(this);
    connect(lbLObjects, &QListWidget::itemClicked, this, &TfoLBanner::lbLObjectsClick);
    placeControls();
}

// The banner area at (0, 32) as large as the banner, the list under it, and
// the window tall enough for both.
void TfoLBanner::placeControls()
{
    const BannerDocument &doc = session_.document;
    // Only the controls are clamped; the document keeps its own size. A width or height of 0 still
    // gives an area 1 pixel wide or high, and the upper limits keep the area within the client
    // width.
    const int width = std::clamp(doc.width, 1, MaxBannerWidth);
    const int height = std::clamp(doc.height, 1, MaxBannerHeight);
    paLBanner->setGeometry(0, BannerTop, width, height);
    imLBase->setGeometry(0, 0, width, height);
    lbLObjects->setGeometry(0, BannerTop + height + ListGap, ListWidth, ListHeight);
    // The fixed size covers the whole window including its menu bar, whereas clientHeightFor
    // counts only what lies below it.
    const int menuHeight = menuBar() ? platform::MenuBarHeight : 0;
    setFixedSize(ClientWidth, clientHeightFor(height) + menuHeight);
}

// Runs once, after the controls exist. New, Open and Exit are left enabled, as they are the File
// commands that make sense without a banner.
void TfoLBanner::FormCreate()
{
    hideBanner();
    lbLObjects->hide();
    ClearTools();
    MakeWorkCanvas();
    ClearMenu();
    tool_ = BannerTool::None;
    rubberBand_ = false;
    itemDrag_ = false;
    session_.OpenedMark = false;
    mmLFront->setEnabled(false);
}

QList<QToolButton *> TfoLBanner::toolButtons() const
{
    return {sbLText,        sbLPicture,   sbLSquare, sbLRectangle,
            sbLRoundSquare, sbLRoundRect, sbLCircle, sbLEllipse};
}

// Asks isHidden and not isVisible: isVisible is also false while the window itself is hidden,
// whereas this tells whether the area was explicitly hidden. mayDiscardBanner relies on it to know
// whether there is a banner to ask about.
bool TfoLBanner::bannerShown() const
{
    return !paLBanner->isHidden();
}

QString TfoLBanner::statusPanel(int panel) const
{
    return sbLStatus->panelText(panel);
}

// Operations

void TfoLBanner::PopTools()
{
    for (QToolButton *button : toolButtons())
        button->setChecked(false);
    tool_ = BannerTool::None;
    // The outline belongs to a drag in progress, so the area is repainted only when there was one.
    if (rubberBand_) {
        view_.HideOutline();
        imLBase->update();
    }
    rubberBand_ = false;
}

void TfoLBanner::ClearTools()
{
    // Released before being disabled, so that no tool stays chosen behind a button that can no
    // longer be clicked.
    PopTools();
    for (QToolButton *button : toolButtons())
        button->setEnabled(false);
}

void TfoLBanner::ShowTools()
{
    for (QToolButton *button : toolButtons())
        button->setEnabled(true);
}

// These four commands need an open banner; EnableAllFile is the counterpart and must list the same
// ones.
void TfoLBanner::ClearMenu()
{
    for (QAction *item : {mmLClose, mmLSave, mmLCopy, mmLSaveObjects})
        item->setEnabled(false);
}

void TfoLBanner::EnableAllFile()
{
    for (QAction *item : {mmLClose, mmLSave, mmLCopy, mmLSaveObjects})
        item->setEnabled(true);
}

// Removes the pictures and shapes as well as the texts. The current item's name is cleared with
// them, since it would name an item that is gone.
void TfoLBanner::ClearAllText()
{
    session_.document.clearItems();
    currentItem_.clear();
    itemsChanged();
}

void TfoLBanner::ClearBanner()
{
    ClearAllText();
    hideBanner();
    ClearTools();
    ClearMenu();
    ClearWorkCanvas();
    // The size shown belonged to the banner just closed.
    status_.ClearSize();
    mmLFront->setEnabled(false);
    // Opening a banner or making a new one disables this command, so closing has to enable it
    // again.
    mmLOpenObjects->setEnabled(true);
}

void TfoLBanner::Finish()
{
    // The window is hidden and not destroyed, so the banner is cleared now and a later showing
    // starts without one.
    ClearBanner();
    hide();
    context_.services.showMainWindow();
}

void TfoLBanner::MakeWorkCanvas()
{
    const shell::SharedColours &c = context_.colours;
    session_.MakeWorkCanvas(c.foreValue());
}

void TfoLBanner::ClearWorkCanvas()
{
    session_.ClearWorkCanvas();
}

// Composed from the document alone. The outline of a shape being dragged is kept in view_ and so
// does not get into a saved or copied picture.
QImage TfoLBanner::CaptureBanner() const
{
    return ComposeBanner(session_.document);
}

void TfoLBanner::RubberBand()
{
    // Each call flips the outline, so moving it takes two calls with current_ changed in between.
    // end_ is worked out only when the outline is shown and keeps the end point last drawn, which
    // depends on the shape type and may differ from the mouse position.
    if (view_.outlineShown()) {
        view_.HideOutline();
    } else {
        end_ = RubberBandEnd(shapeType_, start_, current_);
        view_.ShowOutline(shapeType_, start_, end_);
    }
    imLBase->update();
}

void TfoLBanner::FormClose()
{
    Finish();
}

void TfoLBanner::closeEvent(QCloseEvent *e)
{
    // The close box is Exit: a changed banner is asked about first.
    if (!mayDiscardBanner()) {
        // Reached after Cancel, and also when the person chose to save but the save was cancelled
        // or failed. Ignoring the event keeps the window open with its banner.
        e->ignore();
        return;
    }
    ToolWindow::closeEvent(e);
}

void TfoLBanner::showBanner()
{
    // The document must already hold the new banner. Drag and press states refer to the banner
    // shown before, so they are dropped before the area is resized and composed again.
    itemDrag_ = false;
    press_ = Press::None;
    view_.HideOutline();
    rubberBand_ = false;
    placeControls();
    view_.Recompose(session_.document);
    paLBanner->show();
    imLBase->update();
}

void TfoLBanner::hideBanner()
{
    // Hides the area without touching the document; from here on bannerShown is false.
    paLBanner->hide();
    hideObjectList();
}

// The items changed: what the list names may be gone, and the area shows
// them afresh.
void TfoLBanner::itemsChanged()
{
    hideObjectList();
    // A dialog may have written panel 2 since: the next hint is shown afresh.
    hoverHint_.clear();
    view_.Recompose(session_.document);
    imLBase->update();
}

void TfoLBanner::hideObjectList()
{
    // Clearing deletes the entries, so a QListWidgetItem pointer must not be used after this.
    lbLObjects->hide();
    lbLObjects->clear();
}

void TfoLBanner::showMessage(const QString &text, const QString &caption)
{
    platform::dialogs().message(text, caption, platform::MessageButtons::Ok, this);
}

// Tools

void TfoLBanner::toolClick(QToolButton *button)
{
    hideObjectList();
    // Qt has already flipped the button when clicked arrives, so this is its new state. Clicking
    // the tool in use gives false, and the window is left with no tool.
    const bool down = button->isChecked();
    // At most one is down; choosing any tool switches the others off.
    for (QToolButton *other : toolButtons())
        if (other != button)
            other->setChecked(false);
    if (rubberBand_) {
        view_.HideOutline();
        rubberBand_ = false;
        imLBase->update();
    }
    if (!down) {
        tool_ = BannerTool::None;
        return;
    }
    if (button == sbLText) {
        tool_ = BannerTool::Text;
    } else if (button == sbLPicture) {
        tool_ = BannerTool::Picture;
    } else {
        tool_ = BannerTool::Shape;
        // The tag set in buildToolbar gives the shape, for example 5 for sbLCircle.
        shapeType_ = static_cast<ShapeType>(button->property("Tag").toInt());
        prepareShapeTool();
    }
}

// Bring to front

void TfoLBanner::mmLFrontClick()
{
    // With the tools released, a click on the banner cannot place something while the list is
    // open. The list is filled afresh from the document at each opening.
    PopTools();
    lbLObjects->clear();
    lbLObjects->addItems(session_.document.names());
    lbLObjects->show();
    lbLObjects->raise();
    // Without the focus the list would not receive the Escape key that closes it.
    lbLObjects->setFocus();
}

void TfoLBanner::lbLObjectsClick(QListWidgetItem *entry)
{
    if (!entry)
        return;
    BannerDocument &doc = session_.document;
    // The item is found by its name. The entry's text has to be read before itemsChanged, which
    // clears the list and deletes the entry.
    doc.bringToFront(doc.indexOf(entry->text()));
    itemsChanged();
}

bool TfoLBanner::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == lbLObjects && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape) {
        hideObjectList();
        // The key is used up here and does not reach the list.
        return true;
    }
    return ToolWindow::eventFilter(watched, e);
}

// Simple menu commands

void TfoLBanner::mmLCloseClick()
{
    // True at once when nothing has changed since the last save, so an unchanged banner closes
    // without a question.
    if (mayDiscardBanner())
        ClearBanner();
}

void TfoLBanner::mmLExitClick()
{
    // Finish hides the window without a close event, so the question in closeEvent is not asked on
    // this path and has to be asked here.
    if (mayDiscardBanner())
        Finish();
}

} // namespace banner
