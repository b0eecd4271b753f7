#pragma once
// The screen colour picker: press a mouse button on the window, drag the
// pointer anywhere on the screen and release it. The pixel under the pointer
// becomes the foreground (left button) or the background (any other button),
// shown live beside a magnified view of the pixels around it. The choices
// stay the picker's own until OK, which hands back only the sides picked
// since the window was activated and shows the calling windows again.

#include "colours/pickerbase.h"
#include "platform/canvas.h"

#include <QImage>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class FrozenScreenView;
struct ScreenCapture;
} // namespace platform

namespace colours {

class Tfo6Picker : public PickerWindow {
    Q_OBJECT
public:
    explicit Tfo6Picker(shell::AppContext &context);

    void bb6ForeCopyClick();
    void bb6BackCopyClick();
    void bu6OKClick();
    void bu6CancelClick();

    // One step of a drag with the pointer at this device position: read the
    // 11 x 11 pixels around it, show them at actual size and magnified, and
    // take the centre one for the side being picked.
    void pickAt(QPoint devicePointer);
    // The same over a frozen capture of the whole desktop, where the screen
    // cannot be read live.
    void pickInCapture(const platform::ScreenCapture &capture, QPoint devicePointer);
    // The window showing the frozen capture while one is being picked from.
    platform::FrozenScreenView *frozenScreen() const;

protected:
    bool event(QEvent *e) override;
    void FormActivate() override;
    void FormPaint() override;
    void FormClose() override;
    void FormMouseDown(QMouseEvent *e) override;
    void FormMouseMove(QMouseEvent *e) override;
    void FormMouseUp(QMouseEvent *e) override;

private:
    void buildControls();
    void nameControls();
    void drawFrames(platform::Canvas &c);
    void drawSwatch(const platform::Box &box, const QString &hex);
    void drawHueStrip(platform::Canvas &c);
    void endCapture();
    void startFrozenPick();
    void closeFrozenScreen();
    void showPick(const QImage &capture);
    void takePicks();
    void returnToCaller();

    // The controls, each named after its member; tests find them by name.
    QLabel *la6Fore = nullptr, *la6Back = nullptr, *la6Info = nullptr;
    QLineEdit *ed6Hexval = nullptr, *ed6back = nullptr;
    QToolButton *bb6ForeCopy = nullptr, *bb6BackCopy = nullptr;
    QPushButton *bu6OK = nullptr, *bu6Cancel = nullptr;

    QString PickedFore, PickedBack;
    bool ForePicked = false, BackPicked = false;
    bool PickingFore = true;
    bool Capturing = false;
    QImage captureImage_, magnifierImage_;
    QPointer<platform::FrozenScreenView> frozen_;
    // The frozen picture took the activation; getting it back is no new start.
    bool frozenTookActivation_ = false;
    platform::Box foreSwatch_, backSwatch_;
};

} // namespace colours
