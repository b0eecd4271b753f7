#pragma once
// What the window tests do again and again: show a window and wait until it
// has painted or become active, read its surface, and deliver an activation
// that the offscreen platform would not send again.

#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QRgb>
#include <QString>

#include <memory>
#include <vector>

namespace testing {

// How long a test under a real X server waits for the server or a window
// manager: on a machine busy with other work a window can take seconds to be
// mapped and activated, so the wait is long; it ends as soon as the event comes.
inline constexpr int XServerWaitMs = 60000;

// Shown, exposed and painted at least once more.
[[nodiscard]] bool showPainted(platform::ToolWindow &window);
// Shown and the active window.
[[nodiscard]] bool showActive(QWidget &window);
// Shown, active, exposed and painted at least once more.
[[nodiscard]] bool showActivePainted(platform::ToolWindow &window);
// Invalidated and painted again.
[[nodiscard]] bool repaint(platform::ToolWindow &window);

// A pixel of the window's surface, opaque.
QRgb surfacePixel(platform::ToolWindow &window, QPoint at);
// The same pixel as six hex digits, RRGGBB.
QString pixelHex(platform::ToolWindow &window, int x, int y);

// The window hears that it became active, as on a return to it.
void sendActivation(QWidget &window);

// Plain hidden windows, each with its object name, standing in for the
// program's other windows; they live as long as this.
class StandInWindows {
public:
    platform::ToolWindow *add(const char *name);

private:
    std::vector<std::unique_ptr<platform::ToolWindow>> windows_;
};

// Stands in for a colour picker: it writes the side that is not locked, then
// closes with OK or Cancel as the pickers do. The screen picker also shows
// its caller's windows again before it hides.
class StandInPicker : public platform::ToolWindow {
public:
    StandInPicker(shell::AppContext &context, bool screenPicker);
    void chooseAndClose(const QString &hex, bool ok = true);

private:
    shell::AppContext &context_;
    bool screenPicker_;
};

// A stand-in main window and the four pickers, registered with the
// context's services as start-up registers the real ones.
struct StandInPickers {
    explicit StandInPickers(shell::AppContext &context);
    platform::ToolWindow main{platform::WindowLayout{}};
    StandInPicker all, names, browser, screen;
    // The picker of a source other than Quick.
    StandInPicker &of(shell::ColourSource source);
};

} // namespace testing
