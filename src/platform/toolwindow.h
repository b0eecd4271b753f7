#pragma once
// A window of the program: created hidden, never destroyed while the program
// runs, shown and hidden. Its client surface is a backing image that the
// window's FormPaint draws on whenever the window is shown or invalidated, and
// whenever another window of the program hides (what a window shows may have
// changed there: a picker closing changes the shared colours); drawing done
// outside FormPaint lands on the same image. Menus, tooltips and message boxes
// passing over the window only uncover the image, as saved bits did under
// menus on the old desktop, so they never run FormPaint. FormPaint only
// paints: a picked colour reaches its tool by a call (shell::ColourRequests).

#include "platform/canvas.h"
#include "platform/colourvalue.h"
#include "platform/fonts.h"

#include <QFont>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QMenuBar;
class QMouseEvent;
class QEventLoop;
class QPushButton;
class QShortcut;

namespace platform {

// Window sizes in the program's layout are outer sizes: a frame of 4 pixels
// each side and a 23-pixel caption, and a 19-pixel menu bar when there is one.
// This is the one place that turns them into the client area.
inline constexpr int FrameWidth = 8;
inline constexpr int CaptionHeight = 27;
inline constexpr int MenuBarHeight = 19;
QSize clientSizeForOuter(int outerWidth, int outerHeight, bool hasMenuBar);

struct WindowLayout {
    QString caption;
    int left = 0;
    int top = 0;
    int width = 0;  // outer width, or the client width when clientSizeGiven
    int height = 0; // outer height, or the client height when clientSizeGiven
    bool clientSizeGiven = false;
    bool menuBar = false;
    bool stayOnTop = false;
    bool noTitleButtons = false; // a dialog border without title-bar buttons
    bool resizable = false;
    ColourValue colour = FormColour;
    // The font of the window and its controls.
    QFont font = programFont();
};

class ClientSurface;

class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(const WindowLayout &layout, QWidget *parent = nullptr);
    ~ToolWindow() override;

    // Controls are children of the client; their coordinates are client coordinates.
    QWidget *client() const;
    QMenuBar *menuBar() const; // null without a menu bar

    // Make the window visible, in front and active. Shown while a modal
    // window runs (a picker that a dialog opens), it comes above that window
    // and takes the input until it hides, as a window the dialog owns.
    void showTool();
    // Show as a modal window and wait for its result. Hiding does not end it:
    // a dialog that steps aside for the screen picker is shown again by the
    // picker and goes on. The close box ends it with mrCancel (services.h).
    int ShowModal();
    // Hide the window and end ShowModal with this result (0 leaves it open).
    void setModalResult(int result);
    bool inModalSession() const { return modalLoop_ != nullptr; }
    int modalResult() const { return modalResult_; }

    // The keys of a dialog: Escape presses the cancel button wherever the
    // focus is; Enter presses the focused push button, else the default one,
    // when the control with the focus leaves Enter alone (the entry fields
    // take it to move on). Either may be null; a hidden or disabled button
    // is not pressed.
    void setDialogButtons(QPushButton *defaultButton, QPushButton *cancelButton);

    // The next paint runs FormPaint again.
    void Invalidate();
    // Runs FormPaint on the surface now and shows it at once, for windows
    // shown while the caller keeps the event loop busy.
    void paintNow();
    // Drawing done outside FormPaint goes onto this image; flushDrawing shows it.
    QImage &surfaceImage();
    // A canvas on the surface, with the window's font; its text is
    // antialiased, as the controls' texts are. A window that shows a picture
    // as it will be saved draws it with crisp text, as the saved one has.
    Canvas canvas();
    void flushDrawing();

    ColourValue windowColour() const { return colour_; }
    void setWindowColour(ColourValue colour);

    // Where the hint of the control or menu item under the pointer goes while
    // this window is active (a status-bar panel); tooltips show it anyway.
    void setHintSink(std::function<void(const QString &)> sink);

    int formPaintCount() const { return formPaints_; }

protected:
    virtual void FormActivate() {}
    // The program shows the window (not a restore from the task bar); runs
    // before its first paint.
    virtual void FormShow() {}
    // Runs with the surface already filled in the window colour.
    virtual void FormPaint() {}
    // The close box: runs before the window hides.
    virtual void FormClose() {}
    virtual void FormMouseDown(QMouseEvent *) {}
    virtual void FormMouseMove(QMouseEvent *) {}
    virtual void FormMouseUp(QMouseEvent *) {}

    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    friend class ClientSurface;
    void paintSurface(QImage &image);
    void applyWindowColour();
    static bool pressIfUsable(QPushButton *button);

    ClientSurface *surface_ = nullptr;
    QMenuBar *menuBar_ = nullptr;
    ColourValue colour_;
    std::function<void(const QString &)> hintSink_;
    QEventLoop *modalLoop_ = nullptr;
    QPointer<QPushButton> defaultButton_;
    QPointer<QPushButton> cancelButton_;
    QShortcut *escape_ = nullptr;
    int modalResult_ = 0;
    bool joinedModal_ = false; // made modal by showTool over a modal window
    int formPaints_ = 0;
    bool dialogFrame_ = false; // a dialog border without title-bar buttons
    bool resizable_ = false;
};

// Every visible window of the program is asked to paint again; a compositing
// window manager does not repaint a window that another one uncovered.
void repaintVisibleWindows(const ToolWindow *except = nullptr);

} // namespace platform
