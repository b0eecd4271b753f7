#pragma once
// What every window of the program shares: the colours, the temporary page
// and the windows themselves, so that one tool can show another.

#include "shell/colourstate.h"
#include "shell/temppage.h"

namespace shell {
class Tfo1Start;
class TfoDMessage;
} // namespace shell

namespace platform {
class ToolWindow;
}

namespace shell {

// The windows in the order they are created at start-up; a null entry is a
// window not built (yet).
struct AppWindows {
    Tfo1Start *fo1Start = nullptr;
    platform::ToolWindow *fo2all = nullptr;
    platform::ToolWindow *fo3Names = nullptr;
    platform::ToolWindow *fo5Netscape = nullptr;
    platform::ToolWindow *fo6Picker = nullptr;
    platform::ToolWindow *fo7Special = nullptr;
    platform::ToolWindow *fo8Icons = nullptr;
    platform::ToolWindow *foBConvertImage = nullptr;
    TfoDMessage *foDMessage = nullptr;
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

struct AppContext {
    SharedColours colours;
    TempPage tempPage;
    AppWindows windows;
};

} // namespace shell
