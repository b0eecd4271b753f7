#pragma once
// The text properties dialog: the text of a banner text item, its font,
// style, size and colour, with a live sample over the work picture. The
// sample label is the result: the banner window copies it into the item.

#include "banner/bannerdialog.h"
#include "banner/bannersample.h"

#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace banner {

inline constexpr char InvalidFontSizeMessage[] = "Invalid font size entered ( 6 - 80 pixels )";
inline constexpr char InvalidHexMessage[] = "Invalid hex value entered";
inline constexpr char NoTextEntered[] = "No text entered";

// The style list's entry for a style set: 0 Regular, 1 Italic, 2 Bold, 3 Bold Italic.
int styleIndex(const FontStyles &style);
// The style set of a list entry with the two boxes.
FontStyles styleFromChoice(int index, bool underline, bool strikeOut);
// Where a label of this size stands in a panel of that size: the offset is
// (panel − 2 − label) div 2, or 2 when that difference is 0.
int centredOffset(int panel, int label);

class TfoNBannerText : public BannerDialog {
    Q_OBJECT
public:
    TfoNBannerText(shell::AppContext &context, BannerSession &session, BannerStatus &status,
                   QWidget *owner);

    // New text: the shared colours black on white, the sample transparent,
    // the text and the sample's caption empty, caption "New text".
    void PrepareNewText();
    // Change text: everything from the item; caption "Edit " + its name.
    void PrepareChangeText(const TDrawLabel &item);
    // The sample label: caption, font, colours, transparent flag and its size.
    const TDrawLabel &sample() const { return sample_; }

    void SetFontName(const QString &name);
    void SetFontSize();
    void SetStyle();
    void SetFontStyle(const FontStyles &style);
    void SetTextColour();
    void PositionText();
    // The Quick colour source, for the foreground when BackLocked is set and
    // the background otherwise; true when cancelled.
    bool GetQuick();
    void SetSelectFlags();

    void lbNFontNameClick();
    void lbNFontStyleClick();
    void lbNSizeClick();
    void cbNStyleClick();
    void edNTextChange();
    void buNQuickClick();
    // A mouse press on OK, any button; the keyboard does not reach it.
    void buNOKMouseDown();
    void buNCancelClick();

protected:
    void FormActivate() override;
    void FormPaint() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void takePick();
    void buildControls();
    void connectControls();
    void DrawFrame(const QLabel *caption, int left, int right, int bottom);
    bool fontSizeExit();
    bool textColourExit();
    void updateSample();
    void openSource(shell::ColourSource source);

    // The controls, each named after its member; tests find them by name.
    QLabel *laNText = nullptr, *laNFontName = nullptr, *laNFontStyle = nullptr, *laNSize = nullptr,
           *laNFontFrame = nullptr, *laNColourFrame = nullptr, *laNValue = nullptr,
           *laNColour = nullptr, *laNSampleCaption = nullptr;
    platform::EntryField *edNText = nullptr;
    QLineEdit *edNFontName = nullptr, *edNFontStyle = nullptr;
    QListWidget *lbNFontName = nullptr, *lbNFontStyle = nullptr, *lbNSize = nullptr;
    platform::EntryField *edNFontSize = nullptr, *edNTextColour = nullptr;
    QCheckBox *cbNUnderline = nullptr, *cbNStrikeout = nullptr;
    QFrame *paNTextColour = nullptr;
    QToolButton *buNQuick = nullptr, *buN24bit = nullptr, *buNHTML = nullptr, *buNBrowser = nullptr,
                *buNScreen = nullptr;
    QLabel *laNQuick = nullptr, *laN24bit = nullptr, *laNHTML = nullptr, *laNBrowser = nullptr,
           *laNScreen = nullptr;
    QFrame *paNSample = nullptr;
    StretchedPicture *imNSample = nullptr;
    ItemSample *laNSample = nullptr;
    QPushButton *buNOK = nullptr, *buNCancel = nullptr;

    TDrawLabel sample_;
    bool pickPending_ = false;
    bool settingLists_ = false; // a list's selection is being set, not clicked
};

} // namespace banner
