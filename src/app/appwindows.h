#pragma once
// The program's windows in the order start-up makes them; only start-up and
// the main window see this table. A null entry is a window not built.

namespace platform {
class ToolWindow;
}

namespace shell {
class TfoDMessage;
}

namespace app {

class Tfo1Start;

struct AppWindows {
    Tfo1Start *fo1Start = nullptr;
    platform::ToolWindow *fo2all = nullptr;
    platform::ToolWindow *fo3Names = nullptr;
    platform::ToolWindow *fo5Netscape = nullptr;
    platform::ToolWindow *fo6Picker = nullptr;
    platform::ToolWindow *fo7Special = nullptr;
    platform::ToolWindow *fo8Icons = nullptr;
    platform::ToolWindow *foBConvertImage = nullptr;
    shell::TfoDMessage *foDMessage = nullptr;
    platform::ToolWindow *foEButtons = nullptr;
    platform::ToolWindow *foFChop = nullptr;
    platform::ToolWindow *foGClear = nullptr;
    platform::ToolWindow *foHMenu = nullptr;
    platform::ToolWindow *foJThumbnails = nullptr;
    platform::ToolWindow *foKColourFont = nullptr;
    platform::ToolWindow *foLBanner = nullptr;
    platform::ToolWindow *foMBannerDetails = nullptr;
    platform::ToolWindow *foNBannerText = nullptr;
    platform::ToolWindow *foPBannerImage = nullptr;
    platform::ToolWindow *foQShape = nullptr;
    platform::ToolWindow *foRJPEG = nullptr;
};

} // namespace app
