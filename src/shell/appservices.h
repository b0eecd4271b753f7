#pragma once
// What a tool may ask of the rest of the program without knowing its
// windows: show the main window again, show a colour picker, ask the JPEG
// quality. Start-up wires these once every window is made; until then (and
// in tests that leave them unset) they do nothing.

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

namespace platform {
class ToolWindow;
}

namespace shell {

// The five sources a requesting tool offers, in the order it offers them.
enum class ColourSource { Quick, Colours24, HtmlColours, BrowserColours, Screen };

class AppServices {
public:
    void setMainWindow(QWidget *window) { mainWindow_ = window; }
    QWidget *mainWindow() const { return mainWindow_; }
    void showMainWindow();

    // The picker window of each source but Quick, which has none.
    void setPicker(ColourSource source, platform::ToolWindow *picker);
    platform::ToolWindow *picker(ColourSource source) const;

    // The JPEG compression dialog's answer, 1..100; none when no dialog is wired.
    void setJpegQualityAsker(std::function<int()> asker) { askJpegQuality_ = std::move(asker); }
    std::optional<int> askJpegQuality() const;

private:
    QPointer<QWidget> mainWindow_;
    std::array<QPointer<platform::ToolWindow>, 4> pickers_;
    std::function<int()> askJpegQuality_;
};

} // namespace shell
