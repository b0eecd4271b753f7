#pragma once
// The four banner dialogs with what they stand on: the shared context, a
// stand-in banner window with its three-panel status bar, the session, and
// the stand-ins for the main window and the four colour pickers. A modal
// session of a dialog runs a test's script inside it.

#include "banner/BannerDetails.h"
#include "banner/BannerImage.h"
#include "banner/BannerText.h"
#include "banner/Shapes.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"
#include "support/windowtesting.h"

#include <functional>

namespace testing {

struct BannerDialogs {
    shell::AppContext context;
    StandInPickers pickers{context};
    platform::ToolWindow &main = pickers.main;
    platform::ToolWindow bannerWindow;
    platform::StatusBar *bar = nullptr;
    htmltext::StopListStore stopList;
    banner::BannerSession session{stopList};
    banner::BannerStatus status;
    banner::TfoMBannerDetails details{context, session, status, &bannerWindow};
    banner::TfoNBannerText text{context, session, status, &bannerWindow};
    banner::TfoPBannerImage image{context, session, status, &bannerWindow};
    banner::TfoQShape shape{context, session, status, &bannerWindow};

    BannerDialogs();
    QString panel(int index) const { return bar->panelText(index); }
    StandInPicker &standIn(shell::ColourSource source) { return pickers.of(source); }
};

// What runModal gives when the script left the dialog open (it is then closed).
inline constexpr int LeftOpen = 99;

// Shows the dialog modally and runs the script inside its session once it is
// shown and active; the result it closed with.
int runModal(platform::ToolWindow &dialog, const std::function<void()> &script);

// A press and release of the left button in the middle of a control.
void clickControl(QWidget *control);

} // namespace testing
