#pragma once
// The button maker: a button shape dragged out on the window's surface and
// painted as a bevelled button in the shared foreground colour on the shared
// background, saved as a BMP file or copied with a one-pixel margin.

#include "icons/buttonmaker.h"
#include "icons/buttonpaint.h"
#include "platform/statusbar.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QImage>
#include <QString>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace platform {
class UpDown;
}

namespace icons {

class TfoEButtons : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TfoEButtons(shell::AppContext &context);

    const ButtonMaker &maker() const { return maker_; }
    const ButtonCaption &caption() const { return caption_; }
    QString statusPanel(int panel) const { return sbEStatus->panelText(panel); }

    // The button with its margin, as Save and Copy take it.
    QImage GetTheImage() const;
    void PaintButton();
    void ShowShape(ButtonShape shape);
    // The hint of the control or menu item under the pointer, while active.
    void ShowHint(const QString &hint);

    void sbEDrawClick();
    void sbEUpDownClick();
    void sbEShadeClick();
    void udEBevelClick();
    void edETextChange();
    void bbEFontClick();
    void bbEColourClick();
    void bbEPaintFormClick();
    void bbEInClick();
    void bbEOutClick();
    void bbEDownClick();
    void bbEUpClick();
    void pmEButtonQuickClick();
    void mmESaveClick();
    void mmECopyClick();

protected:
    void FormShow() override;
    void FormPaint() override;
    void FormMouseDown(QMouseEvent *e) override;
    void FormMouseMove(QMouseEvent *e) override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void FormCreate();
    void buildMenus();
    void buildColourSourceMenu();
    void buildToolBar();
    void buildSurface();
    void connectControls();

    void takeSharedColours();
    void showButtonColour();
    void popUpColourSources(shell::ColourSide side);
    void openColourForm(shell::ColourSource source);
    void endDrag();

    // The controls, each named after its member; tests find them by name.
    // First the tool bar across the top and its controls.
    QFrame *paESelections = nullptr;
    QToolButton *sbEDraw = nullptr, *bbEPaintForm = nullptr, *bbEColour = nullptr;
    QFrame *paEColour = nullptr;
    QToolButton *bbEIn = nullptr, *bbEOut = nullptr, *bbEDown = nullptr, *bbEUp = nullptr;
    QLineEdit *edEBevel = nullptr;
    platform::UpDown *udEBevel = nullptr;
    QLineEdit *edEText = nullptr;
    QToolButton *bbEFont = nullptr, *sbEUpDown = nullptr, *sbEShade = nullptr;
    QLabel *Convert = nullptr;
    platform::StatusBar *sbEStatus = nullptr;

    QMenu *mmEFile = nullptr, *mmEShape = nullptr;
    QAction *mmESave = nullptr, *mmECopy = nullptr;
    QAction *mmEEllipse = nullptr, *mmECircle = nullptr, *mmERectangle = nullptr,
            *mmESquare = nullptr, *mmERounded = nullptr;
    QMenu *pmEButton = nullptr;
    QAction *pmEButtonQuick = nullptr, *pmE24bit = nullptr, *pmEHTML = nullptr,
            *pmEBrowser = nullptr, *pmEScreen = nullptr;

    shell::AppContext &context_;
    ButtonMaker maker_;
    ButtonCaption caption_;
    ButtonColours colours_;
    // One canvas on the surface for the whole run: the button's first layer
    // is drawn in the pen mode the last drag left.
    platform::Canvas canvas_;
};

} // namespace icons
