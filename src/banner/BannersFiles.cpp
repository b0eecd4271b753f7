#include "banner/Banners.h"

#include "banner/BannerDetails.h"
#include "banner/components.h"
#include "formats/wholefile.h"
#include "platform/services.h"

#include <QAction>

// A new banner and an opened one; the picture saved or copied, and the
// components saved.

namespace banner {

void TfoLBanner::mmLNewClick()
{
    if (!details_ || !mayDiscardBanner())
        return;
    PopTools();
    hideObjectList();
    const BeforeNewBanner before{session_.WorkBitmap, context_.colours.ForeColourHex(),
                                 session_.OpenedMark};
    // The dialog's values for a new banner: 468 x 60 in solid white, the
    // work picture and the size in panel 0 to match. The banner shown stays
    // whole until the dialog is accepted.
    session_.OpenedMark = false;
    details_->PrepareNewBanner();
    if (details_->Execute() != platform::mrOK) {
        restoreAfterCancelledNew(before);
        return;
    }
    ClearAllText();
    BannerDocument &doc = session_.document;
    doc.ItemCounter = 0;
    details_->ApplyTo(doc);
    // Nothing on it yet is worth asking about.
    doc.markSaved();
    showBanner();
    EnableAllFile();
    ShowTools();
    mmLFront->setEnabled(false);
    mmLOpenObjects->setEnabled(false);
}

void TfoLBanner::restoreAfterCancelledNew(const BeforeNewBanner &before)
{
    context_.colours.SetFore(before.foreColour);
    if (bannerShown()) {
        // The dialog shows the open banner's values again, and its size goes
        // back to panel 0; the dialog paints them afresh at its next showing.
        details_->ShowOpenedBanner(session_.document);
    } else {
        status_.ClearSize();
        session_.OpenedMark = before.openedMark;
    }
    session_.WorkBitmap = before.workBitmap;
}

bool TfoLBanner::mayDiscardBanner()
{
    if (!bannerShown() || !session_.document.changedSinceSaved())
        return true;
    const platform::MessageResult answer =
        platform::dialogs().message(QStringLiteral("Save changes to the banner?"), windowTitle(),
                                    platform::MessageButtons::SaveDiscardCancel, this);
    switch (answer) {
    case platform::MessageResult::Cancel:
        return false;
    case platform::MessageResult::Save:
        // A save cancelled or failed discards nothing.
        return saveComponents();
    default: // Discard
        return true;
    }
}

void TfoLBanner::mmLOpenObjectsClick()
{
    if (busy_.running() || !mayDiscardBanner())
        return;
    PopTools();
    platform::OpenOptions options;
    options.filter = QStringLiteral("Object files ( *.obd )|*.obd");
    options.defaultExtension = QStringLiteral("obd");
    const QString path = platform::dialogs().openFile(options, this);
    if (path.isEmpty())
        return;
    // A file of many pictures takes a while to read: it is read on another
    // thread while the window paints.
    OpenResult opened;
    busy_.run(QStringLiteral("Reading banner components"),
              [&opened, &path] { opened = OpenComponents(path); });
    // The status was written over the hint that panel 2 showed.
    hoverHint_.clear();
    // Closed meanwhile: the banner stays closed.
    if (busy_.closedDuringJob())
        return;
    if (!opened) {
        // The banner stays closed and may be opened again.
        showMessage(opened.error, QStringLiteral("Open existing banner"));
        return;
    }
    // Drawing every item on the area takes its time too.
    const platform::BusyCursor hourglass;
    session_.document = std::move(*opened.banner);
    BannerDocument &doc = session_.document;
    doc.markSaved();
    currentItem_.clear();
    showBanner();
    ShowTools();
    session_.WorkBitmap = doc.background.copy();
    if (details_)
        details_->ShowOpenedBanner(doc);
    status_.DisplaySize(doc.width, doc.height);
    mmLFront->setEnabled(true);
    EnableAllFile();
    mmLOpenObjects->setEnabled(false);
    session_.OpenedMark = true;
}

void TfoLBanner::mmLSaveObjectsClick()
{
    saveComponents();
}

bool TfoLBanner::saveComponents()
{
    PopTools();
    platform::SaveOptions options;
    options.title = QStringLiteral("Save banner components");
    options.filter = QStringLiteral("Objects ( *.obd )|*.obd");
    options.defaultExtension = QStringLiteral("obd");
    options.overwritePrompt = false;
    const QString path = platform::dialogs().saveFile(options, this);
    if (path.isEmpty())
        return false;
    const SaveResult saved = SaveComponents(session_.document, path);
    if (!saved) {
        showMessage(saved.error, QStringLiteral("Save banner components"));
        return false;
    }
    session_.document.markSaved();
    return true;
}

void TfoLBanner::mmLSaveClick()
{
    PopTools();
    platform::SaveOptions options;
    options.title = QStringLiteral("Save banner image");
    options.filter = QStringLiteral("Bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg");
    options.defaultExtension = QStringLiteral("bmp");
    options.overwritePrompt = false;
    const QString path = platform::dialogs().saveFile(options, this);
    if (path.isEmpty())
        return;
    const PictureFileKind kind = PictureKindOf(path);
    if (kind == PictureFileKind::Unprocessable) {
        showMessage(QString::fromLatin1(UnprocessableText),
                    QString::fromLatin1(UnprocessableCaption));
        return;
    }
    const QImage picture = CaptureBanner();
    int quality = DefaultBannerJpegQuality;
    if (kind == PictureFileKind::Jpeg)
        quality = context_.services.askJpegQuality().value_or(DefaultBannerJpegQuality);
    const PictureBytes bytes = EncodeBannerPicture(picture, kind, quality);
    if (!bytes) {
        showMessage(bytes.error, QStringLiteral("Save banner image"));
        return;
    }
    if (const formats::WriteResult written = formats::writeWholeFile(path, bytes.bytes); !written)
        showMessage(written.error, QStringLiteral("Save banner image"));
}

void TfoLBanner::mmLCopyClick()
{
    PopTools();
    platform::clipboard().setImage(CaptureBanner());
}

} // namespace banner
