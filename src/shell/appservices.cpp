#include "shell/appservices.h"

#include "platform/toolwindow.h"

namespace shell {

namespace {

// Quick colour is first and has no window.
int pickerSlot(ColourSource source)
{
    return static_cast<int>(source) - 1;
}

} // namespace

void AppServices::showMainWindow()
{
    // Shown as a form was shown on the old desktop: in front and active.
    if (mainWindow_) {
        mainWindow_->show();
        mainWindow_->raise();
        mainWindow_->activateWindow();
    }
}

void AppServices::setPicker(ColourSource source, platform::ToolWindow *picker)
{
    if (source != ColourSource::Quick)
        pickers_[static_cast<std::size_t>(pickerSlot(source))] = picker;
}

platform::ToolWindow *AppServices::picker(ColourSource source) const
{
    if (source == ColourSource::Quick)
        return nullptr;
    return pickers_[static_cast<std::size_t>(pickerSlot(source))];
}

std::optional<int> AppServices::askJpegQuality() const
{
    if (!askJpegQuality_)
        return std::nullopt;
    return askJpegQuality_();
}

} // namespace shell
