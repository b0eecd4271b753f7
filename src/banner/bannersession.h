#pragma once
// What the banner window and its four dialogs share while a banner is being
// made: the document, the picture the details dialog paints a background
// into, the picture file the image dialog works on, the mark that a
// banner just came out of a components file, and the stop list the
// backgrounds are built into. No widget lives here; the window and the
// dialogs each hold a reference to the one session.

#include "banner/document.h"
#include "htmltext/colourstops.h"
#include "platform/colourvalue.h"

#include <QImage>
#include <QString>

namespace banner {

// The size of a new banner and of the first work picture.
inline constexpr int NewBannerWidth = 468;
inline constexpr int NewBannerHeight = 60;

class BannerSession {
public:
    // The backgrounds build their stops into the stop list the coloured text
    // shares, which start-up owns.
    explicit BannerSession(htmltext::StopListStore &stops) : stopList(stops) {}

    htmltext::StopListStore &stopList;

    // The banner being edited; the window shows it, the dialogs read its size.
    BannerDocument document;

    // The background as the details dialog last painted it; the banner takes a
    // copy on OK, and the text and shape dialogs show it behind their samples.
    // Null while there is none.
    QImage WorkBitmap;

    // The image dialog's picture: the file chosen or the item's source, whether
    // the dialog was opened for a new image, and the picture decoded at its
    // own size (kept for the whole run, the last one decoded or handed over).
    QString ImagePath;
    bool NewImagePending = false;
    QImage SourceBitmap;

    // The banner came from a components file: the details dialog draws its
    // preview afresh from the restored values at its next activation.
    bool OpenedMark = false;

    bool hasWorkBitmap() const { return !WorkBitmap.isNull(); }
    // When there is no work picture: one of 468 x 60 in this colour.
    void MakeWorkCanvas(platform::ColourValue colour);
    void ClearWorkCanvas() { WorkBitmap = QImage(); }
};

} // namespace banner
