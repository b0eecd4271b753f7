#pragma once
// The browser palettes picker: the 216 colours every browser shows without
// dithering on a 256-colour screen, and the 40 further ones a Macintosh
// shows. A left click chooses the foreground, a right click the background;
// each goes at once into the shared colours.

#include "colours/pickerbase.h"

#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace colours {

class Tfo5Netscape : public PickerWindow {
    Q_OBJECT
public:
    explicit Tfo5Netscape(shell::AppContext &context);

    // The "Current" panel shows the shared colours.
    void CurrentColours();

    void bb5ForeCopyClick();
    void bb5BackCopyClick();
    void bu5OKClick();
    void bu5CancelClick();

    // This window's last choices: empty at first and after the close box.
    QString PaletteForeHex;
    QString PaletteBackHex;
    bool ForeSampleShown = false;
    bool BackSampleShown = false;

protected:
    void FormPaint() override;
    void FormActivate() override;
    void FormClose() override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void buildSidePanels();
    void buildCurrentPanel();
    void buildButtonsAndNotes();
    void nameControls();

    void paintPalettes();
    void paintSample();
    void eraseSample();

    // The controls, each named after its member; tests find them by name.
    QLabel *la5PCandMac = nullptr, *la5Mac = nullptr;
    QFrame *pa5Fore = nullptr, *pa5Back = nullptr, *pa5Colours = nullptr;
    QLineEdit *ed5Fore = nullptr, *ed5Back = nullptr;
    QToolButton *bb5ForeCopy = nullptr, *bb5BackCopy = nullptr;
    QFrame *pa5ForeColour = nullptr, *pa5BackColour = nullptr;
    QLineEdit *ed5ForeColour = nullptr, *ed5BackColour = nullptr;
    QLabel *la5Text1 = nullptr, *la5Text2 = nullptr;
    QPushButton *bu5OK = nullptr, *bu5Cancel = nullptr;
};

} // namespace colours
