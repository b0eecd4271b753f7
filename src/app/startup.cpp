#include "app/startup.h"

#include "app/Startform.h"
#include "banner/bannereditor.h"
#include "colours/All.h"
#include "colours/Namespage.h"
#include "colours/Netscape.h"
#include "colours/Picker.h"
#include "colours/Special.h"
#include "htmltext/ColouredFont.h"
#include "icons/MakeButtons.h"
#include "icons/ShowIcon.h"
#include "imagetools/Chop.h"
#include "imagetools/ClearForm.h"
#include "imagetools/ClearPopup.h"
#include "imagetools/ImageConvert.h"
#include "imagetools/ImageFiles.h"
#include "imagetools/JPEGSelect.h"
#include "imagetools/Thumbnails.h"
#include "platform/fonts.h"
#include "shell/Message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QWindow>

#ifdef TOLVARO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace app {

template <typename Window, typename... Args>
Window *Program::make(Args &&...args)
{
    auto window = std::make_shared<Window>(std::forward<Args>(args)...);
    Window *raw = window.get();
    made_.push_back(std::move(window));
    return raw;
}

Program::Program(Creation creation)
{
    // Menus and dialogs read in the windows' font.
    platform::installProgramFont();
    // The fixed order of creation; each window finds the shared colours set
    // by the main window, created first. Tools not built yet stay null and
    // their buttons disabled.
    windows_.fo1Start = make<Tfo1Start>(context_, windows_);
    if (creation == Creation::AllWindows)
        makeToolWindows();
}

void Program::makeToolWindows()
{
    if (toolWindowsMade_)
        return;
    toolWindowsMade_ = true;
    AppWindows &w = windows_;
    w.fo2all = make<colours::Tfo2all>(context_);
    w.fo3Names = make<colours::Tfo3Names>(context_);
    w.fo5Netscape = make<colours::Tfo5Netscape>(context_);
    w.fo6Picker = make<colours::Tfo6Picker>(context_);
    w.fo7Special = make<colours::Tfo7Special>();
    auto *iconsWindow = make<icons::Tfo8Icons>(context_);
    w.fo8Icons = iconsWindow;
    w.foBConvertImage = make<imagetools::TfoBConvertImage>(context_);
    w.foDMessage = make<shell::TfoDMessage>();
    iconsWindow->setMessageWindow(w.foDMessage);
    w.foEButtons = make<icons::TfoEButtons>(context_);
    w.foFChop = make<imagetools::TfoFChop>(context_);
    auto *clear = make<imagetools::TfoGClear>();
    w.foGClear = clear;
    auto *clearMenu = make<imagetools::TfoHMenu>(context_, *clear);
    w.foHMenu = clearMenu;
    w.foJThumbnails = make<imagetools::TfoJThumbnails>(context_);
    w.foKColourFont = make<htmltext::TfoKColourFont>(context_, stopList_);
    makeBannerWindows();
    auto *jpegDialog = make<imagetools::TfoRJPEG>(context_);
    w.foRJPEG = jpegDialog;
    wireServices(jpegDialog);

    // The image tools that act from the main window itself.
    Tfo1Start *start = w.fo1Start;
    start->imageSizeAction = [this, start] { imagetools::bu1ImageSizeClick(context_, start); };
    start->viewImagesAction = [this, start] { imagetools::bu1DisplayJPEGClick(context_, start); };
    start->screenCopyAction = [this, clear, clearMenu] {
        imagetools::bu1CopyScreenClick(context_, *clear, *clearMenu);
    };
    w.fo1Start->updateToolButtons();
}

void Program::makeBannerWindows()
{
    banner::BannerEditor *editor = make<banner::BannerEditor>(context_, stopList_);
    windows_.foLBanner = &editor->window;
    windows_.foMBannerDetails = &editor->details;
    windows_.foNBannerText = &editor->text;
    windows_.foPBannerImage = &editor->image;
    windows_.foQShape = &editor->shape;
}

void Program::wireServices(imagetools::TfoRJPEG *jpegDialog)
{
    shell::AppServices &services = context_.services;
    services.setMainWindow(windows_.fo1Start);
    services.setPicker(shell::ColourSource::Colours24, windows_.fo2all);
    services.setPicker(shell::ColourSource::HtmlColours, windows_.fo3Names);
    services.setPicker(shell::ColourSource::BrowserColours, windows_.fo5Netscape);
    services.setPicker(shell::ColourSource::Screen, windows_.fo6Picker);
    services.setJpegQualityAsker([jpegDialog] { return imagetools::AskJpegQuality(*jpegDialog); });
}

Program::~Program()
{
    // Later windows may refer to earlier ones: destroy in reverse order.
    while (!made_.empty())
        made_.pop_back();
}

namespace {

// Lets the shown window be mapped and painted, handling no input meanwhile:
// a click cannot reach a button before the windows it opens exist. A window
// that is never exposed (a desktop that starts it minimised) is waited for a
// moment only.
void letPaint(QWidget &window)
{
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < 2000)
        QCoreApplication::processEvents(
            QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents, 20);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

std::thread loadFontConfiguration()
{
#ifdef TOLVARO_HAVE_FONTCONFIG
    // fontconfig loads its configuration once, atomically: Qt's own call
    // later finds it loaded, or loads it alike.
    return std::thread([] { FcInit(); });
#else
    return {};
#endif
}

int runProgram(QApplication &app)
{
    platform::installFontSubstitutions();
    // Tools hide rather than close; only Finish ends the program.
    app.setQuitOnLastWindowClosed(false);
    // The main window is on screen before the other windows are made, in
    // their order, all before the event loop takes the first input.
    Program program(Program::Creation::MainWindowFirst);
    program.mainWindow().show();
    letPaint(program.mainWindow());
    // Looking the icon up in the desktop's icon theme takes about as long as
    // painting the window: the window gets it a moment after it shows.
    QApplication::setWindowIcon(QIcon::fromTheme(QGuiApplication::desktopFileName()));
    program.makeToolWindows();
    return app.exec();
}

} // namespace app
