#pragma once
// Start-up: every window is made once, in a fixed order, main window first.

#include "app/appwindows.h"
#include "shell/appcontext.h"

#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace banner {
class BannerSession;
class BannerStatus;
} // namespace banner

namespace imagetools {
class TfoRJPEG;
}

namespace app {

class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    shell::AppContext &context() { return context_; }
    const AppWindows &windows() const { return windows_; }
    Tfo1Start &mainWindow() { return *windows_.fo1Start; }

private:
    template <typename Window, typename... Args>
    Window *make(Args &&...args);

    // Hands the later windows' services to the tools that ask for them.
    void wireServices(imagetools::TfoRJPEG *jpegDialog);

    // Makes the banner window and its four dialogs, which share one banner.
    void makeBannerWindows();

    shell::AppContext context_;
    std::unique_ptr<banner::BannerSession> bannerSession_;
    std::unique_ptr<banner::BannerStatus> bannerStatus_;
    AppWindows windows_;
    std::vector<std::unique_ptr<QWidget>> made_; // in creation order
};

// Creates the windows, shows the main window and runs the event loop until
// Finish ends it.
int runProgram(QApplication &app);

} // namespace app
