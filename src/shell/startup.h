#pragma once
// Start-up: every window is made once, in a fixed order, main window first.

#include "shell/appcontext.h"

#include <memory>
#include <vector>

class QApplication;
class QWidget;

namespace shell {

class Program {
public:
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    AppContext &context() { return context_; }
    Tfo1Start &mainWindow() { return *context_.windows.fo1Start; }

private:
    template <typename Window, typename... Args>
    Window *make(Args &&...args);

    AppContext context_;
    std::vector<std::unique_ptr<QWidget>> windows_; // in creation order
};

// Creates the windows, shows the main window and runs the event loop until
// Finish ends it.
int runProgram(QApplication &app);

} // namespace shell
