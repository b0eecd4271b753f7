#pragma once
// Start-up: every window is made once, in a fixed order, main window first.

#include "app/appwindows.h"
#include "htmltext/colourstops.h"
#include "shell/appcontext.h"

#include <memory>
#include <thread>
#include <vector>

class QApplication;
class QWidget;

namespace banner {
struct BannerEditor;
}

namespace imagetools {
class TfoRJPEG;
}

namespace app {

class Program {
public:
    // All the windows now, or the main window now and the others, in their
    // order, when makeToolWindows is called.
    enum class Creation { AllWindows, MainWindowFirst };

    explicit Program(Creation creation = Creation::AllWindows);
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    shell::AppContext &context() { return context_; }
    const AppWindows &windows() const { return windows_; }
    Tfo1Start &mainWindow() { return *windows_.fo1Start; }
    // The windows after the main window; does nothing once they are made.
    void makeToolWindows();

private:
    template <typename Window, typename... Args>
    Window *make(Args &&...args);

    // Hands the later windows' services to the tools that ask for them.
    void wireServices(imagetools::TfoRJPEG *jpegDialog);

    // Makes the banner window and its four dialogs, which share one banner.
    void makeBannerWindows();

    shell::AppContext context_;
    // The one stop list of the coloured text and the banner's backgrounds.
    htmltext::StopListStore stopList_;
    AppWindows windows_;
    // The windows, one by one or (the banner editor) together, in creation order.
    std::vector<std::shared_ptr<void>> made_;
    bool toolWindowsMade_ = false;
};

// Loads the system's font configuration on a thread of its own, so that it
// is ready by the time the first window lays out its text: started before
// the application connects to the display, joined before the first window.
// Where the program is built without fontconfig it does nothing.
std::thread loadFontConfiguration();

// Creates the main window and shows it, lets it paint, creates the other
// windows and runs the event loop until Finish ends it. No input is handled
// before every window exists.
int runProgram(QApplication &app);

} // namespace app
