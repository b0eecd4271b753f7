#pragma once
// The four banner dialogs with what they stand on: the shared context, the
// banner editor as start-up makes it (the banner window with its three-panel
// status bar, the session, the dialogs), and the stand-ins for the main
// window and the four colour pickers. A modal session of a dialog runs a
// test's script inside it.

#include "banner/bannereditor.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"
#include "support/controls.h"
#include "support/windowtesting.h"

#include <functional>

namespace testing {

struct BannerDialogs {
    shell::AppContext context;
    StandInPickers pickers{context};
    platform::ToolWindow &main = pickers.main;
    htmltext::StopListStore stopList;
    banner::BannerEditor editor{context, stopList};
    banner::TfoLBanner &bannerWindow = editor.window;
    platform::StatusBar *bar = control<platform::StatusBar>(editor.window, "sbLStatus");
    banner::BannerSession &session = editor.session;
    banner::BannerStatus &status = editor.status;
    banner::TfoMBannerDetails &details = editor.details;
    banner::TfoNBannerText &text = editor.text;
    banner::TfoPBannerImage &image = editor.image;
    banner::TfoQShape &shape = editor.shape;

    BannerDialogs();
    QString panel(int index) const { return bar->panelText(index); }
    StandInPicker &standIn(shell::ColourSource source) { return pickers.of(source); }
};

// The four dialogs, for tables of cases that run over them.
enum class Dialog { Details, Text, Image, Shape };
banner::BannerDialog &dialogOf(BannerDialogs &f, Dialog which);

// What runModal gives when the script left the dialog open (it is then closed).
inline constexpr int LeftOpen = 99;

// Shows the dialog modally and runs the script inside its session once it is
// shown and active; the result it closed with.
int runModal(platform::ToolWindow &dialog, const std::function<void()> &script);

// A press and release of the left button in the middle of a control.
void clickControl(QWidget *control);

} // namespace testing
