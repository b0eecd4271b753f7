#pragma once
// The JPEG compression dialog and the way every tool that writes a JPEG file
// asks it for a quality: the converter, the chop tool and the banner editor.

#include "platform/services.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace imagetools {

// libjpeg's quality scale, 1 (small file) to 100 (best picture).
inline constexpr int DefaultJpegQuality = 70;

class TfoRJPEG : public platform::ToolWindow {
    Q_OBJECT
public:
    explicit TfoRJPEG(shell::AppContext &context);

    // Puts the scroll bar and the field showing its position at quality.
    void showQuality(int quality);
    // The scroll bar's position: the quality to write with.
    int quality() const;

    void sbRCompressionChange();
    void buROKClick();
    void buRCancelClick();

private:
    // The controls, each named after its member; tests find them by name.
    QLabel *laRSize = nullptr, *laRLow = nullptr, *laRHigh = nullptr, *laRQuality = nullptr,
           *laQPercent = nullptr;
    QScrollBar *sbRCompression = nullptr;
    QLineEdit *edRPercent = nullptr;
    QPushButton *buROK = nullptr, *buRCancel = nullptr;
};

// Sets the dialog to 70, shows it modally (through the platform's modal
// windows, where tests of the tools that save JPEG files answer it) and gives
// the quality to write with: the scroll bar's position after OK, 70 after
// Cancel (which never stops a save).
int AskJpegQuality(TfoRJPEG &dialog);
// The same with the program's dialog, through the service start-up wires;
// one made for the occasion when there is none.
int AskJpegQuality(shell::AppContext &context);

} // namespace imagetools
