#pragma once
// The 24-bit colour editor: the shared foreground and background colours set
// by scroll bar, by decimal or hex component, by hex value, by the colour
// chart painted on the window, by the system colour dialog or by rounding to
// a browser-safe colour. Every change goes into the shared colours at once.

#include "colours/chart24.h"
#include "colours/pickerbase.h"
#include "platform/entryfield.h"

#include <array>

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace colours {

class Tfo2all : public PickerWindow {
    Q_OBJECT
public:
    explicit Tfo2all(shell::AppContext &context);

    // Load a side's components and show them in its controls; the scroll
    // bars stay where they are while the side is locked.
    void SetFore();
    void SetBack();
    // As SetFore / SetBack, then draw the sample again.
    void ForePanel();
    void BackPanel();

    void bu2OKClick();
    void bu2CancelClick();
    void bu2ForeNavigatorClick() { navigatorClick(Side::Fore); }
    void bu2BackNavgatorClick() { navigatorClick(Side::Back); }
    void bu2ForeHueClick() { hueClick(Side::Fore); }
    void bu2BackHueClick() { hueClick(Side::Back); }
    void bb2ForeHexCopyClick() { hexCopyClick(Side::Fore); }
    void bb2BackHexCopyClick() { hexCopyClick(Side::Back); }

protected:
    void FormPaint() override;
    void FormMouseDown(QMouseEvent *e) override;

private:
    // One side's controls, in the order red, green, blue.
    struct SideControls {
        QFrame *panel = nullptr;
        std::array<QScrollBar *, 3> bars{};
        std::array<platform::EntryField *, 3> decimals{};
        std::array<platform::EntryField *, 3> hexes{};
        platform::EntryField *hexValue = nullptr;
        QPushButton *navigator = nullptr;
        QPushButton *hue = nullptr;
        QToolButton *copy = nullptr;
    };

    SideControls buildSide(Side side);
    void addComponentRows(SideControls &s, Side side);
    void addSideButtons(SideControls &s, Side side);
    platform::EntryField *makeField(QWidget *panel, FieldId id, int maxLength, int x, int y,
                                    int width);
    void buildButtons();
    void nameControls();
    SideControls &controls(Side side) { return side == Side::Fore ? fore_ : back_; }
    platform::EntryField *field(FieldId id);

    QString sideHex(Side side);
    bool sideLocked(Side side);
    void setSideHex(Side side, const QString &hex);
    void loadSide(Side side);
    void sidePanel(Side side);

    void scrollChange(Side side, Component component, int position);
    bool decimalExit(Side side, Component component);
    bool hexExit(Side side, Component component);
    bool hexValueExit(Side side);
    void navigatorClick(Side side);
    void hueClick(Side side);
    void hexCopyClick(Side side);
    platform::EntryKeyVerdict enterKey(FieldId id, QChar key);

    void paintSample();
    void paintChart();
    void paintChartLabels();

    // The controls, each named after its member; tests find them by name.
    QFrame *pa2fore = nullptr, *pa2back = nullptr;
    QScrollBar *sc2ForeRed = nullptr, *sc2ForeGreen = nullptr, *sc2ForeBlue = nullptr;
    QScrollBar *sc2BackRed = nullptr, *sc2BackGreen = nullptr, *sc2BackBlue = nullptr;
    platform::EntryField *ed2ForeRedDecimal = nullptr, *ed2ForeGreenDecimal = nullptr,
                         *ed2ForeBlueDecimal = nullptr;
    platform::EntryField *ed2ForeRedHex = nullptr, *ed2ForeGreenHex = nullptr,
                         *ed2ForeBlueHex = nullptr;
    platform::EntryField *ed2ForeHexValue = nullptr;
    platform::EntryField *ed2BackRedDecimal = nullptr, *ed2BackGreenDecimal = nullptr,
                         *ed2BackBlueDecimal = nullptr;
    platform::EntryField *ed2BackRedHex = nullptr, *ed2BackGreenHex = nullptr,
                         *ed2BackBlueHex = nullptr;
    platform::EntryField *ed2BackHexValue = nullptr;
    QPushButton *bu2ForeNavigator = nullptr, *bu2ForeHue = nullptr;
    QPushButton *bu2BackNavgator = nullptr, *bu2BackHue = nullptr;
    QToolButton *bb2ForeHexCopy = nullptr, *bb2BackHexCopy = nullptr;
    QPushButton *bu2OK = nullptr, *bu2Cancel = nullptr;
    QLabel *la2Note = nullptr;

    SideControls fore_;
    SideControls back_;
};

} // namespace colours
