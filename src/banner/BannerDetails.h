#pragma once
// The banner details dialog: the banner's size and its background, painted
// into the session's work picture by one of six fills from a colour list
// that the user types or collects from the colour pickers.

#include "banner/bannerdialog.h"
#include "banner/bannersample.h"
#include "banner/fills.h"

#include <QString>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace banner {

inline constexpr char InvalidWidthMessage[] = "Invalid Width entered - max 628";
inline constexpr char InvalidHeightMessage[] = "Invalid Height entered - max 340";
inline constexpr char ErrorInSingleColour[] = "Error in single colour hex value";
inline constexpr char NoColourSelected[] = "No colour selected";

// Where a colour from a picker goes in the colour list: over the selection,
// into an empty list, over the first colour of a solid fill, or at the caret.
struct ColourListInsertion {
    QString text;
    int caret = 0;
};
ColourListInsertion InsertPickedColour(const QString &list, int caret, int selectionStart,
                                       int selectionLength, bool solid, const QString &hex);

class TfoMBannerDetails : public BannerDialog {
    Q_OBJECT
public:
    TfoMBannerDetails(shell::AppContext &context, BannerSession &session, BannerStatus &status,
                      QWidget *owner);

    // What the banner window does before it shows the dialog.
    // New banner: 468 x 60, "FFFFFF", Solid colour, a white work picture, the
    // foreground white, the size in panel 0, and the next chance redraws.
    void PrepareNewBanner();
    // After an open: the entries and the colour type from the document, the
    // work picture from its background; the next activation redraws.
    void ShowOpenedBanner(const BannerDocument &document);
    // Forget the last drawn values: the next PaintSwatch draws afresh.
    void ForceRedraw();

    // The dialog's values, as the banner takes them on OK.
    int enteredWidth() const;
    int enteredHeight() const;
    QString colourList() const;
    int colourType() const { return colourType_; }
    // Width, height, colour list, colour type and background := work picture.
    void ApplyTo(BannerDocument &document) const;
    bool colourError() const { return colourError_; }

    // The dialog's operations.
    void MakeSpectrum(bool horizontal);
    void MultiColour(bool horizontal);
    void Circular();
    void FillColour();
    void EditColours();
    void ProcessError(const QString &message);
    void PaintSwatch();
    void DisplaySize();
    void GetQuickColour();

    // Handlers.
    void rgMDisplayClick(int index);
    // Entering OK (focus by mouse or keyboard) runs the check; a click then
    // closes only when it passed.
    void buMOKEnter();
    void buMOKClick();
    void buMCancelClick();

protected:
    void FormActivate() override;
    void FormShow() override;
    void FormPaint() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildControls();
    void connectControls();
    void DrawFrame(const QLabel *caption, int left, int right, int bottom);
    bool sizeEntryExit(platform::EntryField *entry, int lowest, int highest, const char *message);
    void sizeEntryEnter();
    void showWorkBitmap();
    void selectColourType(int index);
    void focusColours();
    void caretToEnd();
    void openSource(shell::ColourSource source);
    void useFill(const FillResult &fill);
    // Before a blend: the list edited and true, or false when it is empty
    // (nothing is said) or, after saying why, holds no colours to blend.
    bool coloursToBlend();
    // A blend made: shown, or its refusal said.
    void useBlend(const FillResult &fill);
    void takePickLater();
    void collectPick();
    int fillWidth() const;
    int fillHeight() const;

    // The controls, each named after its member (the colour type buttons
    // rbMDisplay0 to rbMDisplay5); tests find them by name.
    QLabel *laMDimensions = nullptr, *laMWidth = nullptr, *laMHeight = nullptr,
           *laMColours = nullptr, *laMSelection = nullptr, *laMBannerColour = nullptr;
    platform::EntryField *edMBannerWidth = nullptr, *edMBannerHeight = nullptr,
                         *edMColours = nullptr;
    QGroupBox *rgMDisplay = nullptr;
    QRadioButton *rbMDisplay[6] = {};
    QFrame *paMBannerColour = nullptr;
    StretchedPicture *imMDisplay = nullptr;
    QToolButton *buMQuick = nullptr, *buM24bit = nullptr, *buMHTML = nullptr, *buMBrowser = nullptr,
                *buMScreen = nullptr;
    QLabel *laMQuick = nullptr, *laM24bit = nullptr, *laMHTML = nullptr, *laMBrowser = nullptr,
           *laMScreen = nullptr;
    QPushButton *buMOK = nullptr, *buMCancel = nullptr;

    int colourType_ = int(ColourType::Solid);
    struct DrawnValues {
        int width = 0, height = 0, colourType = 500;
        QString colourList;
    } lastDrawn_;
    bool colourError_ = false;
    bool pickPending_ = false;
    bool keepFocus_ = false;
    bool firstActivation_ = true;
    int okResult_ = platform::mrNone;
    struct PickPlace {
        QString text;
        int caret = 0, selectionStart = -1, selectionLength = 0;
    } pickPlace_;
    int processErrors_ = 0;
};

} // namespace banner
