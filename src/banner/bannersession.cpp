/*
 * Makes the work picture on demand; one already present keeps its size and contents.
 */
#include "banner/bannersession.h"

namespace banner {

void BannerSession::MakeWorkCanvas(platform::ColourValue colour)
{
    if (hasWorkBitmap())
        return;
    WorkBitmap = QImage(NewBannerWidth, NewBannerHeight, QImage::Format_RGB32);
    WorkBitmap.fill(platform::toQRgb(colour));
}

} // namespace banner
