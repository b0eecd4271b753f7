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
    session_.OpenedMark = false;
    ClearAllText();
    hideBanner();
    ClearTools();
    session_.document.ItemCounter = 0;
    mmLFront->setEnabled(false);
    if (!details_)
        return;
    // The dialog's values for a new banner: 468 x 60 in solid white, the
    // work picture and the size in panel 0 to match.
    details_->PrepareNewBanner();
    if (details_->Execute() != mrOK)
        return;
    details_->ApplyTo(session_.document);
    showBanner();
    EnableAllFile();
    ShowTools();
    mmLOpenObjects->setEnabled(false);
}

void TfoLBanner::mmLOpenObjectsClick()
{
    if (busy_.running())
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
    if (!opened.ok()) {
        // The banner stays closed and may be opened again.
        showMessage(opened.message, QStringLiteral("Open existing banner"));
        return;
    }
    // Drawing every item on the area takes its time too.
    const platform::BusyCursor hourglass;
    session_.document = std::move(*opened.banner);
    const BannerDocument &doc = session_.document;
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
    PopTools();
    platform::SaveOptions options;
    options.title = QStringLiteral("Save banner components");
    options.filter = QStringLiteral("Objects ( *.obd )|*.obd");
    options.defaultExtension = QStringLiteral("obd");
    options.overwritePrompt = false;
    const QString path = platform::dialogs().saveFile(options, this);
    if (path.isEmpty())
        return;
    const SaveResult saved = SaveComponents(session_.document, path);
    if (!saved.ok())
        showMessage(saved.message, QStringLiteral("Save banner components"));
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
    if (!bytes.ok()) {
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
