#pragma once
// What the four banner dialogs have in common: a fixed modal window without
// title-bar buttons, Escape as Cancel, the shared
// context, the banner session and the status services of the banner window,
// group frames drawn on the surface, and the small colour-source buttons with
// their labels.
//
// A refusal goes to panel 2 of the banner window's status bar, and the
// dialog's own message line along its bottom says it too: the dialog may
// stand over the bar while it is open.
//
// The banner editor (bannereditor.h) makes the session and the status
// services first (the dialogs keep references to them), then the window and
// the dialogs with the window as their owner, the window the desktop keeps
// each dialog with; the window, given its dialogs, names itself and each
// dialog with colour sources as the windows the screen picker shows again. The
// window fills a dialog with its Prepare... operation, runs Execute, and on
// mrOK takes the result (ApplyTo, sample, MakeImageItem); the image and shape
// dialogs measure against the session document's current width and height.

#include "banner/bannersession.h"
#include "banner/bannerstatus.h"
#include "platform/services.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {
class EntryField;
}

namespace banner {

// A colour swatch: its panel shows the colour even while disabled, and says
// what it is and its colour ("Text colour 12AB34") to assistive technology.
void showSwatchColour(QWidget *swatch, const QString &what, platform::ColourValue colour);

// Quick colour for whichever side the locks ask for: the system colour
// dialog opens on the foreground when BackLocked is set, else on the
// background, and the colour chosen goes to that side. True when cancelled.
bool quickColourForWantedSide(shell::AppContext &context, QWidget *parent);

class BannerDialog : public platform::ToolWindow {
    Q_OBJECT
public:
    BannerDialog(const platform::WindowLayout &layout, shell::AppContext &context,
                 BannerSession &session, BannerStatus &status, QWidget *owner);

    // Shows the dialog modally, through the platform's modal windows (where a
    // test answers in the person's place), and gives the result it closes
    // with (mrOK or mrCancel).
    int Execute();

    // The window's outer width, which the frames are measured in.
    int outerWidth() const;

    // The line below the buttons that shows the dialog's last refusal.
    QLabel *messageLine() const { return messageLine_; }

    shell::AppContext &context() const { return context_; }
    BannerSession &session() const { return session_; }
    BannerStatus &status() const { return status_; }

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

    // A group frame on the surface: the top edge 7 pixels below the top of its
    // caption label, with a gap from 3 pixels left of the label to 3 right of
    // it; left, right and bottom in client coordinates (the right edge is
    // usually measured from the outer width). Grey top and left edges, white
    // right and bottom edges.
    void drawGroupFrame(const QLabel *caption, int left, int right, int bottom);
    // An entry field sharing the program's Enter flag, its refused-key
    // messages in the banner window's panel 2.
    platform::EntryField *addEntry(const QRect &place, int maxLength = 0);
    // The number an entry holds; 0 when it holds none.
    static int entryNumber(const QLineEdit *entry);
    // A small colour-source button with its label to the right.
    QToolButton *addSourceButton(const QString &label, QPoint at, QLabel **labelOut = nullptr);

    shell::AppContext &context_;
    BannerSession &session_;
    BannerStatus &status_;

private:
    QLabel *messageLine_ = nullptr;
};

} // namespace banner
