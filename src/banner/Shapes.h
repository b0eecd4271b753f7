#pragma once
// The shape attributes dialog: the size, outline and fill of a banner shape,
// with a sample shape over the work picture. The pen colour travels as the
// shared foreground colour, the fill colour as the background colour.

#include "banner/bannerdialog.h"
#include "banner/bannersample.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace banner {

inline constexpr char ShapeWiderMessage[] = "Shape wider than banner";
inline constexpr char ShapeHigherMessage[] = "Shape higher than banner";
inline constexpr char InvalidShapeWidth[] = "Invalid Width entered";
inline constexpr char InvalidShapeHeight[] = "Invalid Height entered";
inline constexpr char InvalidPenWidth[] = "Invalid pen width entered";
inline constexpr char ShapeWidthTooLarge[] = "Shape width > banner width";
inline constexpr char ShapeHeightTooLarge[] = "Shape height > banner height";

// The sample shape's size.
inline constexpr int ShapeSampleWidth = 57;
inline constexpr int ShapeSampleHeight = 41;

class TfoQShape : public BannerDialog {
    Q_OBJECT
public:
    TfoQShape(shell::AppContext &context, BannerSession &session, BannerStatus &status,
              QWidget *owner);

    // A shape tool was chosen: its type text for a new shape, and the size
    // entries tied for the square types.
    void ChooseShapeTool(ShapeType type);
    // After a shape was dragged out: the size, the pen colour from the shared
    // foreground and the fill from the background, transparent unticked,
    // caption "New shape". The pen width stays as last used.
    void PrepareNewShape(ShapeType type, int width, int height);
    // Change shape: type text (change column), tie, size, pen width, the
    // shared colours from the item's pen and brush, transparent from its
    // brush; caption "Edit " + its name.
    void PrepareChangeShape(const TDrawShape &item);
    // What OK gives the shape: width and height, pen width, colours and
    // filled. A new shape takes its colours from the shared state; a changed
    // one from the two entries, copied into the shared state.
    void ApplyTo(TDrawShape &shape, bool changing) const;
    bool sizeTied() const { return tied_; }
    ShapeType sampleType() const { return sampleType_; }

    void SetPen();
    void SetBrush();
    void DrawSample();
    void SetPenFlags();
    void SetBrushFlags();

    void cbQShapeTransparentClick();
    void buQPenQuickClick();
    void buQBrushQuickClick();
    void penSourceClick(shell::ColourSource source);
    void brushSourceClick(shell::ColourSource source);
    // A mouse press on OK, any button; the keyboard does not reach it.
    void buQOKMouseDown();
    void buQCancelClick();

protected:
    void FormActivate() override;
    void FormPaint() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void takePick();
    void buildControls();
    void buildSourceColumn(bool pen, int x);
    void connectControls();
    void DrawPanel(const QLabel *caption, int left, int right, int bottom);
    void sizeKeyUp(bool widthEntry);
    bool sizeExit(bool widthEntry);
    bool penWidthExit();
    bool colourExit(bool pen);
    void quickColour(bool pen);
    int bannerWidth() const;
    int bannerHeight() const;

    // The controls, each named after its member; tests find them by name.
    QLabel *laQDetails = nullptr, *laQType = nullptr, *laQWidth = nullptr, *laQHeight = nullptr,
           *laQBorder = nullptr, *laQPenWidth = nullptr, *laQPenColour = nullptr,
           *laQFill = nullptr, *laQBrushColour = nullptr, *laQBorderColour = nullptr,
           *laQFillColour = nullptr;
    QLineEdit *edQType = nullptr;
    platform::EntryField *edQShapeWidth = nullptr, *edQShapeHeight = nullptr;
    QComboBox *cbQPenWidth = nullptr;
    platform::EntryField *edQPenColour = nullptr, *edQBrushColour = nullptr;
    QFrame *paQPenColour = nullptr, *paQBrushColour = nullptr;
    QCheckBox *cbQShapeTransparent = nullptr;
    QToolButton *buQPenQuick = nullptr, *buQ24bit = nullptr, *buQHTML = nullptr,
                *buQPenBrowser = nullptr, *buQPenScreen = nullptr;
    QLabel *laQPenQuick = nullptr, *laQ24bit = nullptr, *laQHTML = nullptr,
           *laQPenBrowser = nullptr, *laQPenScreen = nullptr;
    QToolButton *buQBrushQuick = nullptr, *buQBrush24 = nullptr, *buQBrushHTML = nullptr,
                *buQBrushBrowser = nullptr, *buQBrushScreen = nullptr;
    QLabel *laQBrushQuick = nullptr, *laQBrush24 = nullptr, *laQBrushHTML = nullptr,
           *laQBrushBrowser = nullptr, *laQBrushScreen = nullptr;
    QFrame *paQSample = nullptr;
    StretchedPicture *imQSample = nullptr;
    ItemSample *shQSample = nullptr;
    QPushButton *buQOK = nullptr, *buQCancel = nullptr;

    ShapeType sampleType_ = ShapeType::Rectangle;
    // The pen width last accepted on leaving its box: what the sample shows
    // and the shape takes, never a refused one still standing in the box.
    int penWidth_ = MinPenWidth;
    bool tied_ = false;
    enum class PickSide { None, Pen, Fill } pickPending_ = PickSide::None;
};

} // namespace banner
