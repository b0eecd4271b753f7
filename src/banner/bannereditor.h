#pragma once
// The banner window and its four dialogs over one session and one set of
// status services, made in this order and wired to one another. Start-up
// makes one; the tests of the window and of the dialogs make their own, so
// both run the same construction.

#include "banner/BannerDetails.h"
#include "banner/BannerImage.h"
#include "banner/BannerText.h"
#include "banner/Banners.h"
#include "banner/Shapes.h"
#include "banner/bannersession.h"
#include "banner/bannerstatus.h"
#include "shell/appcontext.h"

namespace banner {

struct BannerEditor {
    // The stop list is the coloured text's, which the backgrounds share.
    BannerEditor(shell::AppContext &context, htmltext::StopListStore &stopList);
    BannerEditor(const BannerEditor &) = delete;
    BannerEditor &operator=(const BannerEditor &) = delete;

    // The window and the dialogs keep references to these two: made first,
    // gone last.
    BannerSession session;
    BannerStatus status;
    TfoLBanner window;
    TfoMBannerDetails details;
    TfoNBannerText text;
    TfoPBannerImage image;
    TfoQShape shape;
};

} // namespace banner
