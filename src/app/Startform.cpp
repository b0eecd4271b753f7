/*
 * Builds the main window and wires it up: a title strip over a tab control, whose pages hold tool
 * buttons and a Quit button. A click on a tool button opens a window from the shared table, runs a
 * callback set by another part of the program, or calls a method here. The table is held by
 * reference and both it and the callbacks are read at click time, so they may be filled after
 * construction. The buttons' enabled state does not follow by itself: updateToolButtons must run
 * again after such a change. Quit and closing the window both end in Finish.
 */
#include "app/Startform.h"

#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/services.h"
#include "shell/colourtext.h"
#include "version.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace app {

using shell::AppContext;
using shell::SharedColours;

namespace {

constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int RowTop = 12;
// Rows start 34 pixels apart and buttons are 25 high, which leaves a gap of 9. Row 4, the last one
// used, runs from 12 + 4 * 34 = 148 to 173.
constexpr int RowPitch = 34;
constexpr int ButtonLeft = 12;
constexpr int DescriptionLeft = ButtonLeft + ButtonWidth + 12;

platform::WindowLayout mainLayout()
{
    return {
        .caption = QStringLiteral("Tolvaro"), .left = 75, .top = 25, .width = 522, .height = 425};
}

// Decoded with fromLatin1, so the text must stay within Latin-1; a UTF-8 character of several
// bytes would show as several wrong ones. The label wraps the lines itself, and only the blank
// line is a fixed break.
const char *NoticeText =
    "Tolvaro is free software. You may copy it, give it away and use it for any "
    "purpose, at home or at work, provided you pass it on whole and free of charge, "
    "with this notice.\n\n"
    "It comes with no warranty of any kind. It is offered as it is, in the hope that "
    "it will be useful; you use it at your own risk, and its authors are not liable "
    "for any loss or damage that comes of using it.";

// Through the palette rather than a style sheet: the first style sheet of
// the program costs more to set up than the rest of the window.
void textColour(QLabel *label, const QColor &colour)
{
    // palette() gives read-only access, so a copy is changed and handed back; the label's other
    // colours stay as they were.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

// The order matters. The tab control needs its size before any page is built, because addQuit
// measures it. The controls are named and enabled last, since updateToolButtons dereferences tool
// buttons from all the later pages and would meet null pointers if one were not yet built.
Tfo1Start::Tfo1Start(AppContext &context, const AppWindows &windows)
    : ToolWindow(mainLayout()), context_(context), windows_(windows)
{
    FormCreate();
    buildTitle();
    pa1Introduction = new QTabWidget(client());
    pa1Introduction->setObjectName(QStringLiteral("pa1Introduction"));
    // Starts below the version label, which ends at 56 + 18 = 74, and takes the rest of the client
    // area. The geometry is set once here, not by a layout.
    pa1Introduction->setGeometry(0, 78, client()->width(), client()->height() - 78);
    buildAboutTab();
    buildColoursTab();
    buildImagesTab();
    buildAssortedTab();
    buildAlterTab();
    pa1Introduction->setCurrentIndex(0);
    pa1Introduction->setAccessibleName(QStringLiteral("Tools"));
    nameControls();
    updateToolButtons();
}

// Covers the controls that are not given an object name where they are made. The tab control, the
// labels, the About page and its Quit button call setObjectName themselves. A new control needs
// one or the other, or tests cannot find it by name.
void Tfo1Start::nameControls()
{
    platform::nameControls({
        TOLVARO_NAMED(ts1Colours),     TOLVARO_NAMED(ts1Images),
        TOLVARO_NAMED(ts1Assorted),    TOLVARO_NAMED(ts1Alter),
        TOLVARO_NAMED(bu1QuickPick),   TOLVARO_NAMED(bu1AllColours),
        TOLVARO_NAMED(bu1HTMLColours), TOLVARO_NAMED(bu1Browsers),
        TOLVARO_NAMED(bu1Picker),      TOLVARO_NAMED(bu1ColourQuit),
        TOLVARO_NAMED(bu1Icons),       TOLVARO_NAMED(bu1ImageSize),
        TOLVARO_NAMED(bu1Convert),     TOLVARO_NAMED(bu1DisplayJPEG),
        TOLVARO_NAMED(bu1Thumbnails),  TOLVARO_NAMED(bu1ImageQuit),
        TOLVARO_NAMED(bu1QuickFont),   TOLVARO_NAMED(bu1SpecialChars),
        TOLVARO_NAMED(bu1CopyScreen),  TOLVARO_NAMED(bu1Buttons),
        TOLVARO_NAMED(bu1ColourFont),  TOLVARO_NAMED(bu1AssortedQuit),
        TOLVARO_NAMED(bu1Chop),        TOLVARO_NAMED(bu1Banner),
        TOLVARO_NAMED(ts1AlterQuit),
    });
}

// Called by the constructor, before any control exists. Apart from the window colour, what it
// resets lives in the shared context, so running it later would discard the colours and flags
// other tools have set there.
void Tfo1Start::FormCreate()
{
    context_.colours.SetDefaults();
    context_.EnterPressed = false;
    setWindowColour(platform::FormColour);
    context_.tempPage.TempPageCreated = false;
}

void Tfo1Start::buildTitle()
{
    const QColor navy(0, 0, 128);
    la1Title = new QLabel(QStringLiteral("Tolvaro"), client());
    la1Title->setObjectName(QStringLiteral("la1Title"));
    la1Title->setFont(platform::pixelFont(QStringLiteral("RossonSSK"), 48));
    textColour(la1Title, navy);
    la1Title->setGeometry(12, 0, 320, 56);
    // TOLVARO_VERSION has to be a string literal, because the compiler joins it to the text in
    // front of it.
    la1Version = new QLabel(QStringLiteral("Version " TOLVARO_VERSION), client());
    la1Version->setObjectName(QStringLiteral("la1Version"));
    textColour(la1Version, navy);
    la1Version->setGeometry(16, 56, 200, 18);
}

// The page is created without a parent; QTabWidget::addTab takes it over and deletes it with the
// tab control. Tabs appear in the order of these calls, so the order of the build methods in the
// constructor is the order on screen.
QWidget *Tfo1Start::addTab(const QString &caption)
{
    auto *tab = new QWidget;
    tab->setAutoFillBackground(true);
    pa1Introduction->addTab(tab, caption);
    return tab;
}

// Rows count from 0 and the caller picks the number: row 2 sits at 12 + 2 * 34 = 80. Two calls
// with the same number on one page would overlap. Only the button is returned, for the caller to
// connect; the description label is not kept.
QPushButton *Tfo1Start::addToolRow(QWidget *tab, int row, const QString &caption,
                                   const QString &description)
{
    auto *button = platform::addButton(
        tab, caption, {ButtonLeft, RowTop + row * RowPitch, ButtonWidth, ButtonHeight});
    platform::addLabel(tab, description,
                       {DescriptionLeft, RowTop + row * RowPitch, 400, ButtonHeight});
    return button;
}

QPushButton *Tfo1Start::addQuit(QWidget *tab)
{
    auto *quit = new QPushButton(QStringLiteral("Quit"), tab);
    // The page size is worked out from the tab control, since the page itself has not been laid
    // out before the window is shown. With a tab control of 522 by 347 the page counts as 518 by
    // 319, which puts the button at 431, 284.
    const QSize page = pa1Introduction->size() - QSize(4, 28);
    quit->setGeometry(page.width() - ButtonWidth - 12, page.height() - ButtonHeight - 10,
                      ButtonWidth, ButtonHeight);
    connect(quit, &QPushButton::clicked, this, &Tfo1Start::Finish);
    return quit;
}

void Tfo1Start::buildAboutTab()
{
    ts1About = addTab(QStringLiteral(" About Tolvaro"));
    ts1About->setObjectName(QStringLiteral("ts1About"));
    la1Notice = new QLabel(QString::fromLatin1(NoticeText), ts1About);
    la1Notice->setObjectName(QStringLiteral("la1Notice"));
    la1Notice->setWordWrap(true);
    // Without this the label would let the page show through, and the Window colour set below
    // would not be painted.
    la1Notice->setAutoFillBackground(true);
    QPalette pal = la1Notice->palette();
    pal.setColor(QPalette::Window, platform::toQColor(platform::FormColour));
    la1Notice->setPalette(pal);
    la1Notice->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    la1Notice->setMargin(6);
    la1Notice->setGeometry(12, 12, 480, 150);
    la1Comments = new QLabel(QStringLiteral("Constructive comments welcome"), ts1About);
    la1Comments->setObjectName(QStringLiteral("la1Comments"));
    textColour(la1Comments, Qt::red);
    la1Comments->setGeometry(12, 172, 300, 20);
    bu1Quit = addQuit(ts1About);
    bu1Quit->setObjectName(QStringLiteral("bu1Quit"));
}

// Quick Colour and the screen picker go to methods of their own because they do more than show a
// window; the other three only open their entry in the table.
void Tfo1Start::buildColoursTab()
{
    ts1Colours = addTab(QStringLiteral("Colours"));
    bu1QuickPick =
        addToolRow(ts1Colours, 0, QStringLiteral("Quick Colour"),
                   QStringLiteral("Select colour from dialog box and copy to clipboard"));
    bu1AllColours =
        addToolRow(ts1Colours, 1, QStringLiteral("24 Bit Colours"),
                   QStringLiteral("Display and select colours from the 24 bit colour palette"));
    bu1HTMLColours =
        addToolRow(ts1Colours, 2, QStringLiteral("HTML Colours"),
                   QStringLiteral("Display and select colours from the HTML named colours"));
    bu1Browsers = addToolRow(
        ts1Colours, 3, QStringLiteral("Browsers"),
        QStringLiteral("Display and select colours from the browser non-dithered colours"));
    bu1Picker = addToolRow(ts1Colours, 4, QStringLiteral("Screen picker"),
                           QStringLiteral("Select colour of a pixel on the screen"));
    bu1ColourQuit = addQuit(ts1Colours);

    connect(bu1QuickPick, &QPushButton::clicked, this, &Tfo1Start::bu1QuickPickClick);
    // The lambda captures this, not the pointer, so it finds a window that was entered in the
    // table after this page was built.
    connect(bu1AllColours, &QPushButton::clicked, this, [this] { showWindow(windows_.fo2all); });
    connect(bu1HTMLColours, &QPushButton::clicked, this, [this] { showWindow(windows_.fo3Names); });
    connect(bu1Browsers, &QPushButton::clicked, this, [this] { showWindow(windows_.fo5Netscape); });
    connect(bu1Picker, &QPushButton::clicked, this, &Tfo1Start::bu1PickerClick);
}

void Tfo1Start::buildImagesTab()
{
    ts1Images = addTab(QStringLiteral("Images"));
    bu1Icons = addToolRow(
        ts1Images, 0, QStringLiteral("Icons"),
        QStringLiteral("Extract icons from files. Create buttons using extracted icons"));
    bu1ImageSize = addToolRow(ts1Images, 1, QStringLiteral("Image size"),
                              QStringLiteral("Find image width and height for image files"));
    bu1Convert =
        addToolRow(ts1Images, 2, QStringLiteral("File convert"),
                   QStringLiteral("Convert bitmap BMP files to JPEG , and JPEG files to BMP"));
    bu1DisplayJPEG = addToolRow(ts1Images, 3, QStringLiteral("View Images"),
                                QStringLiteral("View selected BMP, GIF,  JPEG and PNG files "));
    bu1Thumbnails = addToolRow(ts1Images, 4, QStringLiteral("Thumbnails"),
                               QStringLiteral("Display thumbnails of BMP and JPEG image files"));
    bu1ImageQuit = addQuit(ts1Images);
    platform::setHint(bu1DisplayJPEG, QStringLiteral("Display JPEG and GIF files in HTML format"));
    platform::setHint(bu1Thumbnails,
                      QStringLiteral("Display thumbnail images of BMP & JPEG files"));

    connect(bu1Icons, &QPushButton::clicked, this, [this] { showWindow(windows_.fo8Icons); });
    connect(bu1ImageSize, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws std::bad_function_call, so each callback is tested
        // before use.
        if (imageSizeAction)
            imageSizeAction();
    });
    connect(bu1Convert, &QPushButton::clicked, this,
            [this] { showWindow(windows_.foBConvertImage); });
    connect(bu1DisplayJPEG, &QPushButton::clicked, this, [this] {
        if (viewImagesAction)
            viewImagesAction();
    });
    connect(bu1Thumbnails, &QPushButton::clicked, this,
            [this] { showWindow(windows_.foJThumbnails); });
}

// Wires all three kinds of button on one page: a method for the font, a callback for the screen
// copy, and table windows for the rest.
void Tfo1Start::buildAssortedTab()
{
    ts1Assorted = addTab(QStringLiteral("Assorted"));
    bu1QuickFont =
        addToolRow(ts1Assorted, 0, QStringLiteral("Quick font"),
                   QStringLiteral("Select font name from dialog box and copy to clipboard"));
    bu1SpecialChars = addToolRow(ts1Assorted, 1, QStringLiteral("Special chars."),
                                 QStringLiteral("Display and select HTML special characters"));
    bu1CopyScreen = addToolRow(
        ts1Assorted, 2, QStringLiteral("Screen copy"),
        QStringLiteral("Copy user selected portions of screen to clipboard or bitmap file"));
    bu1Buttons = addToolRow(ts1Assorted, 3, QStringLiteral("Create buttons"),
                            QStringLiteral("Create SIMPLE button images "));
    bu1ColourFont = addToolRow(ts1Assorted, 4, QStringLiteral("Coloured font"),
                               QStringLiteral("Colour HTML font"));
    bu1AssortedQuit = addQuit(ts1Assorted);

    connect(bu1QuickFont, &QPushButton::clicked, this, &Tfo1Start::bu1QuickFontClick);
    connect(bu1SpecialChars, &QPushButton::clicked, this,
            [this] { showWindow(windows_.fo7Special); });
    connect(bu1CopyScreen, &QPushButton::clicked, this, [this] {
        if (screenCopyAction)
            screenCopyAction();
    });
    connect(bu1Buttons, &QPushButton::clicked, this, [this] { showWindow(windows_.foEButtons); });
    connect(bu1ColourFont, &QPushButton::clicked, this,
            [this] { showWindow(windows_.foKColourFont); });
}

void Tfo1Start::buildAlterTab()
{
    ts1Alter = addTab(QStringLiteral("More assorted"));
    bu1Chop = addToolRow(ts1Alter, 0, QStringLiteral("Chop image"),
                         QStringLiteral("Cut image to create  smaller image segment files"));
    bu1Banner = addToolRow(ts1Alter, 1, QStringLiteral("Make banner"),
                           QStringLiteral("Create simple banners"));
    // A button, although its prefix is the one the pages carry.
    ts1AlterQuit = addQuit(ts1Alter);

    connect(bu1Chop, &QPushButton::clicked, this, [this] { showWindow(windows_.foFChop); });
    connect(bu1Banner, &QPushButton::clicked, this, [this] { showWindow(windows_.foLBanner); });
}

// Tests for each button the thing its tool depends on. Quick Colour, Quick font and the Quit
// buttons are left out, as they need neither a window nor a callback. During construction the
// three callbacks are still empty, so their buttons start disabled until this is called again.
void Tfo1Start::updateToolButtons()
{
    const AppWindows &w = windows_;
    bu1AllColours->setEnabled(w.fo2all != nullptr);
    bu1HTMLColours->setEnabled(w.fo3Names != nullptr);
    bu1Browsers->setEnabled(w.fo5Netscape != nullptr);
    // The click goes through a request in the context, not through showWindow, but the button
    // still depends on the picker window being in the table.
    bu1Picker->setEnabled(w.fo6Picker != nullptr);
    bu1Icons->setEnabled(w.fo8Icons != nullptr);
    // The conversion of std::function to bool is explicit, so passing it as an argument needs the
    // cast.
    bu1ImageSize->setEnabled(static_cast<bool>(imageSizeAction));
    bu1Convert->setEnabled(w.foBConvertImage != nullptr);
    bu1DisplayJPEG->setEnabled(static_cast<bool>(viewImagesAction));
    bu1Thumbnails->setEnabled(w.foJThumbnails != nullptr);
    bu1SpecialChars->setEnabled(w.fo7Special != nullptr);
    bu1CopyScreen->setEnabled(static_cast<bool>(screenCopyAction));
    bu1Buttons->setEnabled(w.foEButtons != nullptr);
    bu1ColourFont->setEnabled(w.foKColourFont != nullptr);
    bu1Chop->setEnabled(w.foFChop != nullptr);
    bu1Banner->setEnabled(w.foLBanner != nullptr);
}

// A null entry is ignored, which covers a click on a button whose state has not been refreshed
// since the table changed.
void Tfo1Start::showWindow(platform::ToolWindow *window)
{
    if (window)
        window->showTool();
}

void Tfo1Start::bu1QuickPickClick()
{
    SharedColours &colours = context_.colours;
    const platform::ColourChoice choice =
        platform::dialogs().chooseColour(colours.foreValue(), true, this);
    // Whatever closed the dialog, its colour is taken: after Cancel it still
    // holds the colour it opened with.
    const QString hex = shell::colourValueToHex(choice.colour);
    // Only the clipboard text carries the dollar sign: for hex 0000FF it receives $0000FF, while
    // SetFore gets 0000FF. A cancelled dialog also replaces the clipboard's contents, with the
    // current foreground colour.
    platform::clipboard().setText(QStringLiteral("$") + hex);
    colours.SetFore(hex);
}

void Tfo1Start::bu1QuickFontClick()
{
    // The dialog offers sizes in points: it opens on 8 point of the family
    // that stands in for the windows' face.
    const std::optional<QFont> font = platform::dialogs().chooseFont(
        QFont(platform::mapFontFamily(QStringLiteral("MS Sans Serif")), 8), this);
    // Unlike the colour command, this leaves the clipboard alone when no font is chosen. Only the
    // family is copied: Arial at 12 point bold gives just Arial.
    if (font)
        platform::clipboard().setText(font->family());
}

void Tfo1Start::bu1PickerClick()
{
    // Names the screen as the colour's source and the main window as the caller.
    context_.requests.showPicker(shell::ColourSource::Screen, shell::Caller::MainWindow);
}

void Tfo1Start::Finish()
{
    if (finishing_)
        return;
    // Set before the clean-up, so that a second call, such as a window close after Quit, returns
    // at once. It is never reset, and exit only ends an event loop that is running, so Finish
    // belongs after the loop has started.
    finishing_ = true;
    context_.tempPage.DeleteTempPage();
    QCoreApplication::exit(0);
}

void Tfo1Start::FormClose()
{
    Finish();
}

} // namespace app
