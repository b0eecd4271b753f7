/*
 * Builds the list of windows to show after the picker closes, from the caller's code.
 */
#include "shell/pickerreturn.h"

#include "shell/Startform.h"

namespace shell {

QList<QWidget *> windowsForPickerCaller(const AppWindows &w, int code)
{
    QList<QWidget *> shown{w.fo1Start};
    switch (code) {
    case CallerIcons:
        shown << w.fo8Icons;
        break;
    case CallerButtons:
        shown << w.foEButtons;
        break;
    case CallerColourFont:
        shown << w.foKColourFont;
        break;
    case CallerBannerDetails:
        shown << w.foLBanner << w.foMBannerDetails;
        break;
    case CallerBannerText:
        shown << w.foLBanner << w.foNBannerText;
        break;
    case CallerShape:
        shown << w.foLBanner << w.foQShape;
        break;
    default:
        break;
    }
    // Pointers to windows not built are null; dropping them here spares each case a test and keeps
    // the order of the rest.
    shown.removeAll(nullptr);
    return shown;
}

} // namespace shell
