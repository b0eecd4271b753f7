#pragma once
// The image details dialog: at what size a picture goes onto the banner,
// with or without the source's proportion, and whether its background is
// transparent. The banner window reads the two size entries, the transparent
// box and the session's SourceBitmap when it closes with OK.

#include "banner/bannerdialog.h"

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace banner {

inline constexpr char ImageWiderMessage[] = "Image wider than banner";
inline constexpr char ImageHigherMessage[] = "Image higher than banner";
inline constexpr char InvalidImageWidth[] = "Invalid Width entered";
inline constexpr char InvalidImageHeight[] = "Invalid Height entered";
inline constexpr char ImageWidthTooLarge[] = "Image width > banner width";
inline constexpr char ImageHeightTooLarge[] = "Image height > banner height";
// A picture file that cannot be decoded is told in a message box of this
// caption, and OK stays refused with this message until another picture is there.
inline constexpr char UnreadablePictureCaption[] = "Unreadable picture";
inline constexpr char NoPictureMessage[] = "No picture to place - the file cannot be read";

class TfoPBannerImage : public BannerDialog {
    Q_OBJECT
public:
    TfoPBannerImage(shell::AppContext &context, BannerSession &session, BannerStatus &status,
                    QWidget *owner);

    // New picture: the path, NewImagePending set, caption "New Image".
    void PrepareNewImage(const QString &path);
    // Change image: the item's source file reloaded when it is there, else
    // its own picture; the item's size, proportion and transparent flag;
    // caption "Edit " + its name.
    void PrepareChangeImage(const TDrawImage &item);
    // The image item the dialog describes: the source path as its hint, the
    // size of the two entries, the transparent flag, and SourceBitmap scaled
    // to exactly that size.
    TDrawImage MakeImageItem() const;

    bool GetBannerImage();
    void AutoSize();
    void ResizeSample();

    float sourceRatio() const { return sourceRatio_; }
    float imageWidth() const { return imageWidth_; }
    float imageHeight() const { return imageHeight_; }
    float imageRatio() const { return imageRatio_; }
    // Whether the picture the dialog holds came out of its file (or the item).
    bool havePicture() const { return havePicture_; }

    void cbPKeepRatioEnter();
    void buPReScaleClick();
    void buPOKClick();
    void buPCancelClick();

protected:
    void FormActivate() override;
    void FormPaint() override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void buildControls();
    void connectControls();
    void DrawBox(const QLabel *caption, int bottom);
    void widthKeyUp();
    void heightKeyUp();
    bool widthExit();
    bool heightExit();
    void showSource();
    void showImageRatio();
    bool closeAllowed();
    int bannerWidth() const;
    int bannerHeight() const;

    // The controls, each named after its member; tests find them by name.
    QLabel *laPSource = nullptr, *laPBanner = nullptr, *laPSourceWidth = nullptr,
           *laPSourceHeight = nullptr, *laPSourceRatio = nullptr, *laPSourceTo = nullptr,
           *laPActualWidth = nullptr, *laPActualHeight = nullptr, *laPActualRatio = nullptr,
           *laPActualTo = nullptr;
    QLineEdit *edPSourceWidth = nullptr, *edPSourceHEight = nullptr, *edPSourceRatio = nullptr,
              *edPActualRatio = nullptr;
    platform::EntryField *edPActualWidth = nullptr, *edPActualHeight = nullptr;
    QCheckBox *cbPKeepRatio = nullptr, *cbPTransparent = nullptr;
    QPushButton *buPReScale = nullptr;
    QFrame *paPThumbnail = nullptr;
    QLabel *imPThumbnail = nullptr;
    QPushButton *buPOK = nullptr, *buPCancel = nullptr;

    float sourceWidth_ = 0, sourceHeight_ = 0, sourceRatio_ = 0;
    float imageWidth_ = 0, imageHeight_ = 0, imageRatio_ = 0;
    bool havePicture_ = false;
    bool activatedSinceShown_ = false;
};

} // namespace banner
