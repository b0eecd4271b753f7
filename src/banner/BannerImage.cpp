/*
 * Lets the user set the size and transparency of a picture on the banner, either new from a file
 * or already placed. A Prepare method fills the session before the dialog is shown; FormActivate
 * then loads and fits a new picture or shows the placed one at its own size, and MakeImageItem
 * builds the result from the entries. Width, height and proportion (width divided by height) are
 * also kept as numbers: typing changes the texts, and leaving an entry takes its value into the
 * numbers. The source's own measures are kept apart, so the fit can be worked out again.
 */
#include "banner/BannerImage.h"

#include "banner/bannersample.h"
#include "banner/imagesizing.h"
#include "formats/bmp.h"
#include "formats/jpeg.h"
#include "platform/controlnames.h"
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "platform/hints.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace banner {

namespace {

constexpr int ClientWidth = 292;
constexpr int ClientHeight = 332;
constexpr int ThumbnailTop = 226;
// The smallest width or height, in both the exit checks and the check on OK.
constexpr int MinImageSide = 5;

platform::WindowLayout imageLayout()
{
    return {.caption = QStringLiteral("Image details"),
            .left = 220,
            .top = 150,
            .width = ClientWidth,
            .height = ClientHeight,
            .clientSizeGiven = true,
            .noTitleButtons = true,
            .colour = 0xC0C0C0};
}

QString maxLabel(const char *side, int limit)
{
    // The text takes two lines: for a banner 468 wide, "  Width" above "(max. 468 )".
    return QStringLiteral("  ") + QLatin1String(side) + QStringLiteral("\n(max. ") +
           QString::number(limit) + QStringLiteral(" )");
}

} // namespace

TfoPBannerImage::TfoPBannerImage(shell::AppContext &context, BannerSession &session,
                                 BannerStatus &status, QWidget *owner)
    : BannerDialog(imageLayout(), context, session, status, owner)
{
    setObjectName(QStringLiteral("TfoPBannerImage"));
    buildControls();
    connectControls();
}

void TfoPBannerImage::buildControls()
{
    QWidget *c = client();
    laPSource = platform::addLabel(c, QStringLiteral("Source image"), QPoint(18, 4));
    laPSourceWidth = platform::addLabel(c, QStringLiteral("Width"), QPoint(20, 22));
    edPSourceWidth = platform::addField(c, {20, 38, 50, 21}, true);
    laPSourceHeight = platform::addLabel(c, QStringLiteral("Height"), QPoint(80, 22));
    edPSourceHEight = platform::addField(c, {80, 38, 50, 21}, true);
    laPSourceRatio = platform::addLabel(c, QStringLiteral("Proportions"), QPoint(150, 22));
    edPSourceRatio = platform::addField(c, {150, 38, 60, 21}, true);
    laPSourceTo = platform::addLabel(c, QStringLiteral("to 1"), QPoint(216, 42));

    laPBanner = platform::addLabel(c, QStringLiteral("Banner image"), QPoint(18, 74));
    // These two labels start empty because their limits depend on the banner; FormActivate fills
    // them at each showing.
    laPActualWidth = platform::addLabel(c, {}, QRect(14, 88, 66, 30));
    laPActualHeight = platform::addLabel(c, {}, QRect(74, 88, 66, 30));
    edPActualWidth = addEntry({20, 120, 50, 21});
    edPActualHeight = addEntry({80, 120, 50, 21});
    laPActualRatio = platform::addLabel(c, QStringLiteral("Proportions"), QPoint(150, 104));
    edPActualRatio = platform::addField(c, {150, 120, 60, 21}, true);
    laPActualTo = platform::addLabel(c, QStringLiteral("to 1"), QPoint(216, 124));
    cbPKeepRatio = new QCheckBox(QStringLiteral("Retain original proportion"), c);
    cbPKeepRatio->setGeometry(20, 148, 200, 18);
    cbPTransparent = new QCheckBox(QStringLiteral("Transparent background"), c);
    cbPTransparent->setGeometry(20, 168, 200, 18);
    buPReScale = platform::addButton(c, QStringLiteral("Resize image"), {20, 190, 96, 17},
                                     QStringLiteral("Rescale image to fit on banner"));

    paPThumbnail = new QFrame(c);
    // The frame starts as a square and gets the picture's proportions from ResizeSample.
    paPThumbnail->setGeometry(0, ThumbnailTop, ThumbnailLimit, ThumbnailLimit);
    imPThumbnail = new QLabel(paPThumbnail);

    buPOK = platform::addButton(c, QStringLiteral("OK"), {40, 298, 75, 25});
    buPCancel = platform::addButton(c, QStringLiteral("Cancel"), {178, 298, 75, 25});

    platform::setSpokenNames({
        {edPSourceWidth, "Source image width"},
        {edPSourceHEight, "Source image height"},
        {edPSourceRatio, "Source image proportions, to 1"},
        {edPActualWidth, "Banner image width"},
        {edPActualHeight, "Banner image height"},
        {edPActualRatio, "Banner image proportions, to 1"},
    });
    imPThumbnail->setAccessibleName(QStringLiteral("Thumbnail of the picture"));

    platform::nameControls({
        TOLVARO_NAMED(laPSource),       TOLVARO_NAMED(laPSourceWidth),
        TOLVARO_NAMED(edPSourceWidth),  TOLVARO_NAMED(laPSourceHeight),
        TOLVARO_NAMED(edPSourceHEight), TOLVARO_NAMED(laPSourceRatio),
        TOLVARO_NAMED(edPSourceRatio),  TOLVARO_NAMED(laPSourceTo),
        TOLVARO_NAMED(laPBanner),       TOLVARO_NAMED(laPActualWidth),
        TOLVARO_NAMED(laPActualHeight), TOLVARO_NAMED(edPActualWidth),
        TOLVARO_NAMED(edPActualHeight), TOLVARO_NAMED(laPActualRatio),
        TOLVARO_NAMED(edPActualRatio),  TOLVARO_NAMED(laPActualTo),
        TOLVARO_NAMED(cbPKeepRatio),    TOLVARO_NAMED(cbPTransparent),
        TOLVARO_NAMED(buPReScale),      TOLVARO_NAMED(paPThumbnail),
        TOLVARO_NAMED(imPThumbnail),    TOLVARO_NAMED(buPOK),
        TOLVARO_NAMED(buPCancel),
    });
}

void TfoPBannerImage::connectControls()
{
    for (platform::EntryField *entry : {edPActualWidth, edPActualHeight}) {
        entry->setKeyFilter(status_.keyFilter(QChar(), false));
        entry->installEventFilter(this);
    }
    edPActualWidth->setNextField(edPActualHeight);
    edPActualHeight->setNextField(edPActualWidth);
    edPActualWidth->setExitCheck([this] { return widthExit(); });
    edPActualHeight->setExitCheck([this] { return heightExit(); });
    // The box is watched for focus, not for its click: cbPKeepRatioEnter has to run while the box
    // still shows its old state.
    cbPKeepRatio->installEventFilter(this);
    connect(buPReScale, &QPushButton::clicked, this, &TfoPBannerImage::buPReScaleClick);
    connect(buPOK, &QPushButton::clicked, this, &TfoPBannerImage::buPOKClick);
    connect(buPCancel, &QPushButton::clicked, this, &TfoPBannerImage::buPCancelClick);
    // OK is the default button here, so buPOKClick tests the sizes itself and does not count on an
    // entry having been left first.
    setDialogButtons(buPOK, buPCancel);
}

bool TfoPBannerImage::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == cbPKeepRatio && e->type() == QEvent::FocusIn)
        cbPKeepRatioEnter();
    if (e->type() == QEvent::KeyRelease &&
        (watched == edPActualWidth || watched == edPActualHeight)) {
        // The base class handles the key first. By the release the entry already holds the new
        // text, so the handlers below read the number as typed.
        const bool result = BannerDialog::eventFilter(watched, e);
        if (watched == edPActualWidth)
            widthKeyUp();
        else
            heightKeyUp();
        return result;
    }
    return BannerDialog::eventFilter(watched, e);
}

int TfoPBannerImage::bannerWidth() const
{
    return session_.document.width;
}

int TfoPBannerImage::bannerHeight() const
{
    return session_.document.height;
}

// The banner window's side

void TfoPBannerImage::PrepareNewImage(const QString &path)
{
    session_.ImagePath = path;
    // The file is not read here. FormActivate sees this mark, loads the picture and fits it to the
    // banner.
    session_.NewImagePending = true;
    setWindowTitle(QStringLiteral("New Image"));
}

void TfoPBannerImage::PrepareChangeImage(const TDrawImage &item)
{
    session_.NewImagePending = false;
    session_.ImagePath = item.sourcePath();
    // The source file when it is still there and readable, else the item's own picture.
    if (!(QFileInfo::exists(session_.ImagePath) && GetBannerImage())) {
        // The item's own picture then counts as the source, so the source size and proportion
        // shown are those of that picture, not of the lost file.
        session_.SourceBitmap = item.picture;
        sourceWidth_ = float(item.picture.width());
        sourceHeight_ = float(item.picture.height());
        // An empty picture has height 0 and gets proportion 0 instead of a division by zero.
        sourceRatio_ = sourceHeight_ > 0 ? sourceWidth_ / sourceHeight_ : 0;
        showSource();
    }
    havePicture_ = !session_.SourceBitmap.isNull();
    // The item keeps the size it has on the banner; no fitting takes place. An item of 200 x 50
    // gets the proportion 4.
    imageWidth_ = float(item.width);
    imageHeight_ = float(item.height);
    imageRatio_ = item.height > 0 ? imageWidth_ / imageHeight_ : 0;
    edPActualWidth->setText(QString::number(item.width));
    edPActualHeight->setText(QString::number(item.height));
    showImageRatio();
    cbPTransparent->setChecked(item.transparent);
    setWindowTitle(QStringLiteral("Edit ") + item.name);
}

TDrawImage TfoPBannerImage::MakeImageItem() const
{
    TDrawImage item;
    item.hint = session_.ImagePath;
    // The size is read from the entries as they stand, without a range check, so this belongs
    // after an OK that buPOKClick has accepted.
    item.width = entryNumber(edPActualWidth);
    item.height = entryNumber(edPActualHeight);
    item.transparent = cbPTransparent->isChecked();
    item.picture = ScalePicture(session_.SourceBitmap, item.width, item.height);
    return item;
}

// Operations

bool TfoPBannerImage::GetBannerImage()
{
    const QString &path = session_.ImagePath;
    if (!QFileInfo::exists(path))
        return false;
    // The ending decides, in either case of letters: "A.BMP" goes to the BMP reader, and a file
    // with another ending or none to the JPEG decoder.
    const bool bmp = QFileInfo(path).suffix().toLower() == QStringLiteral("bmp");
    const formats::ImageResult decoded =
        bmp ? formats::readBmpFile(path) : formats::decodeJpegFile(path);
    // Nothing has been stored up to here, so a file that cannot be read leaves the earlier source
    // picture and its measures in place.
    if (!decoded || decoded.image.isNull())
        return false;
    session_.SourceBitmap = decoded.image.convertToFormat(QImage::Format_RGB32);
    sourceWidth_ = float(session_.SourceBitmap.width());
    sourceHeight_ = float(session_.SourceBitmap.height());
    // The height is at least 1, because a null picture was turned away above.
    sourceRatio_ = sourceWidth_ / sourceHeight_;
    showSource();
    return true;
}

void TfoPBannerImage::showSource()
{
    edPSourceWidth->setText(QString::number(int(sourceWidth_)));
    edPSourceHEight->setText(QString::number(int(sourceHeight_)));
    edPSourceRatio->setText(ratioText(sourceRatio_));
    // The picture is scaled to the frame as it is now; ResizeSample later replaces it with one in
    // the right proportions.
    const QImage thumb =
        ScalePicture(session_.SourceBitmap, paPThumbnail->width(), paPThumbnail->height());
    imPThumbnail->setPixmap(QPixmap::fromImage(thumb));
}

void TfoPBannerImage::showImageRatio()
{
    edPActualRatio->setText(ratioText(imageRatio_));
}

void TfoPBannerImage::AutoSize()
{
    // The entries and the kept numbers are set together so that they agree. The proportion is
    // copied from the source and not worked out from the fitted whole numbers, which would bring
    // in their rounding.
    const QSize fitted = AutoSizeFor(int(sourceWidth_), int(sourceHeight_), sourceRatio_,
                                     bannerWidth(), bannerHeight());
    edPActualWidth->setText(QString::number(fitted.width()));
    imageWidth_ = float(fitted.width());
    edPActualHeight->setText(QString::number(fitted.height()));
    imageHeight_ = float(fitted.height());
    imageRatio_ = sourceRatio_;
    showImageRatio();
}

void TfoPBannerImage::ResizeSample()
{
    const QSize size = ThumbnailSize(imageWidth_, imageHeight_, imageRatio_);
    // Half of the spare width goes to the left: a thumbnail 60 wide in an outer width of 300
    // starts at 120. The top stays fixed.
    paPThumbnail->setGeometry((outerWidth() - size.width()) / 2, ThumbnailTop, size.width(),
                              size.height());
    imPThumbnail->setGeometry(0, 0, size.width(), size.height());
    // Each thumbnail is scaled from the source and not from the previous thumbnail, so repeated
    // changes do not add up to a loss of detail.
    imPThumbnail->setPixmap(
        QPixmap::fromImage(ScalePicture(session_.SourceBitmap, size.width(), size.height())));
}

// Entries

void TfoPBannerImage::widthKeyUp()
{
    const int a = entryNumber(edPActualWidth);
    // A width beyond the banner is reported at once, and the height and the proportion shown stay
    // as they were.
    if (a > bannerWidth()) {
        status_.EntryError(QString::fromLatin1(ImageWiderMessage));
        return;
    }
    if (cbPKeepRatio->isChecked()) {
        const int h = edPActualWidth->text().isEmpty() ? 0 : banner::heightForWidth(a, imageRatio_);
        // Setting the text from code releases no key, so heightKeyUp does not answer and the two
        // entries do not chase each other.
        edPActualHeight->setText(QString::number(h));
        if (h > bannerHeight())
            status_.EntryError(QString::fromLatin1(ImageHigherMessage));
        return;
    }
    // The typed width is set against the last accepted height: 120 over 60 shows 2. The value is
    // shown but not kept; widthExit stores it once the width is accepted. A zero on either side
    // shows 0.
    const float shown = a == 0 || imageHeight_ == 0 ? 0.0f : float(a) / imageHeight_;
    edPActualRatio->setText(ratioText(shown));
}

void TfoPBannerImage::heightKeyUp()
{
    const int a = entryNumber(edPActualHeight);
    if (a > bannerHeight()) {
        status_.EntryError(QString::fromLatin1(ImageHigherMessage));
        return;
    }
    // The mirror of widthKeyUp: with the box checked, the width follows the typed height, and it
    // may in turn exceed the banner.
    if (cbPKeepRatio->isChecked()) {
        const int w =
            edPActualHeight->text().isEmpty() ? 0 : banner::widthForHeight(a, imageRatio_);
        edPActualWidth->setText(QString::number(w));
        if (w > bannerWidth())
            status_.EntryError(QString::fromLatin1(ImageWiderMessage));
        return;
    }
    // The last accepted width over the typed height: 120 over 40 shows 3.
    const float shown = a == 0 || imageWidth_ == 0 ? 0.0f : imageWidth_ / float(a);
    edPActualRatio->setText(ratioText(shown));
}

bool TfoPBannerImage::widthExit()
{
    // An empty entry becomes 0, which is below MinImageSide, so it is refused like any other
    // number out of range.
    if (edPActualWidth->text().isEmpty())
        edPActualWidth->setText(QStringLiteral("0"));
    const int a = entryNumber(edPActualWidth);
    if (a < MinImageSide || a > bannerWidth()) {
        // The entry sounds the beep and takes the focus back.
        status_.showMessage(QString::fromLatin1(InvalidImageWidth));
        return false;
    }
    imageWidth_ = float(a);
    // With the box checked the proportion is the rule and stays. Otherwise it follows the new
    // width, provided there is a height to divide by.
    if (!cbPKeepRatio->isChecked() && imageHeight_ > 0) {
        imageRatio_ = imageWidth_ / imageHeight_;
        showImageRatio();
    }
    ResizeSample();
    status_.clearMessage();
    return true;
}

bool TfoPBannerImage::heightExit()
{
    if (edPActualHeight->text().isEmpty())
        edPActualHeight->setText(QStringLiteral("0"));
    const int a = entryNumber(edPActualHeight);
    if (a < MinImageSide || a > bannerHeight()) {
        status_.showMessage(QString::fromLatin1(InvalidImageHeight));
        return false;
    }
    imageHeight_ = float(a);
    // No test for zero is needed here: the height has just passed the check and is at least
    // MinImageSide.
    if (!cbPKeepRatio->isChecked()) {
        imageRatio_ = imageWidth_ / imageHeight_;
        showImageRatio();
    }
    ResizeSample();
    status_.clearMessage();
    return true;
}

void TfoPBannerImage::cbPKeepRatioEnter()
{
    // The focus arrives before a click toggles the box, so an unchecked box here may be about to
    // be checked. The source's proportion and a fresh fit replace the typed sizes; a checked box
    // leaves them alone.
    if (cbPKeepRatio->isChecked())
        return;
    imageRatio_ = sourceRatio_;
    showImageRatio();
    AutoSize();
    ResizeSample();
}

void TfoPBannerImage::buPReScaleClick()
{
    AutoSize();
}

// Activation and paint

void TfoPBannerImage::showEvent(QShowEvent *e)
{
    // Reset before the base class handles the event, so an activation that follows counts as the
    // first of this showing.
    activatedSinceShown_ = false;
    BannerDialog::showEvent(e);
}

void TfoPBannerImage::FormActivate()
{
    // Once for each showing: a return to the dialog from elsewhere must not
    // fit the picture again over the size the user typed.
    if (activatedSinceShown_)
        return;
    activatedSinceShown_ = true;
    laPActualWidth->setText(maxLabel("Width", bannerWidth()));
    laPActualHeight->setText(maxLabel("Height", bannerHeight()));
    const bool newImage = session_.NewImagePending;
    if (newImage) {
        // The measures of the last picture are cleared before the new file is read and fitted.
        imageWidth_ = imageHeight_ = imageRatio_ = 0;
        // The result is remembered, since buPOKClick refuses to close without a picture.
        havePicture_ = GetBannerImage();
        if (!havePicture_) {
            // Told after the activation, not inside it.
            QTimer::singleShot(0, this, [this] {
                platform::dialogs().message(QStringLiteral("Cannot read the picture in ") +
                                                session_.ImagePath,
                                            QString::fromLatin1(UnreadablePictureCaption),
                                            platform::MessageButtons::Ok, this);
            });
        }
        AutoSize();
        imageRatio_ = sourceRatio_;
    }
    showImageRatio();
    ResizeSample();
    if (newImage) {
        // Checking the box from code gives it no focus, so cbPKeepRatioEnter does not run and the
        // fit above stands.
        cbPKeepRatio->setChecked(true);
        cbPTransparent->setChecked(false);
    } else {
        // A placed item may have proportions of its own. With the box off, one side can be changed
        // without altering the other.
        cbPKeepRatio->setChecked(false);
    }
}

void TfoPBannerImage::DrawBox(const QLabel *caption, int bottom)
{
    drawGroupFrame(caption, 10, outerWidth() - 15, bottom);
}

void TfoPBannerImage::FormPaint()
{
    // The frames hang on the controls: entries at 38 with height 21 put the first bottom edge at
    // 38 + 21 + 5 = 64, and the button at 190 puts the second at 210.
    DrawBox(laPSource, edPSourceWidth->y() + edPSourceWidth->height() + 5);
    DrawBox(laPBanner, buPReScale->y() + 20);
}

// Closing

bool TfoPBannerImage::closeAllowed()
{
    // The mark goes even if the close is refused below. By then FormActivate has already used it
    // for this showing.
    session_.NewImagePending = false;
    // These are the upper limits, which hold for OK and Cancel alike; the lower limits are tested
    // in buPOKClick alone.
    if (entryNumber(edPActualWidth) > bannerWidth()) {
        status_.EntryError(QString::fromLatin1(ImageWidthTooLarge));
        edPActualWidth->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (entryNumber(edPActualHeight) > bannerHeight()) {
        status_.EntryError(QString::fromLatin1(ImageHeightTooLarge));
        edPActualHeight->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TfoPBannerImage::buPOKClick()
{
    if (!closeAllowed())
        return;
    // The entries can hold acceptable sizes although no picture was loaded, so this needs a test
    // of its own.
    if (!havePicture_) {
        status_.EntryError(QString::fromLatin1(NoPictureMessage));
        return;
    }
    // A size refused when its entry was left may still stand in it: an item
    // needs at least the smallest size the entries take.
    if (entryNumber(edPActualWidth) < MinImageSide) {
        status_.EntryError(QString::fromLatin1(InvalidImageWidth));
        edPActualWidth->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (entryNumber(edPActualHeight) < MinImageSide) {
        status_.EntryError(QString::fromLatin1(InvalidImageHeight));
        edPActualHeight->setFocus(Qt::OtherFocusReason);
        return;
    }
    setModalResult(platform::mrOK);
}

void TfoPBannerImage::buPCancelClick()
{
    // A size larger than the banner keeps the dialog open even on Cancel, with the focus in the
    // entry at fault; a size that is too small does not.
    if (closeAllowed())
        setModalResult(platform::mrCancel);
}

} // namespace banner
