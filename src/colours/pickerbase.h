#pragma once
// What the four colour pickers share: OK commits and hides, Cancel returns
// to the committed colours, the close box commits, each of them then hands
// the colours back to the tools; activation clears the cancelled mark, and a
// click with the button of a locked side is refused.

#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QFrame>
#include <QList>

class QFrame;
class QLineEdit;
class QWidget;

namespace colours {

class PickerWindow : public platform::ToolWindow {
    Q_OBJECT
public:
    PickerWindow(shell::AppContext &context, const platform::WindowLayout &layout);

    shell::SharedColours &colours() { return context_.colours; }
    shell::AppContext &context() { return context_; }

protected:
    // OK: commit and hide.
    void pickerOK();
    // Cancel: back to the committed colours, hide, mark the pick cancelled.
    void pickerCancel();
    // The colours are final: the tools that asked take them now.
    void handBack();
    void FormActivate() override;
    void FormClose() override;

    // True when the button's side is locked; the refusal has been shown.
    bool refuseLockedClick(Qt::MouseButton button);
    // Each side's controls are enabled exactly while that side is unlocked.
    void enableSides(const QList<QWidget *> &foreSide, const QList<QWidget *> &backSide);
    // The shared colours in a pair of swatches and their hex fields.
    void showSharedColours(QFrame *foreSwatch, QLineEdit *foreField, QFrame *backSwatch,
                           QLineEdit *backField);

    shell::AppContext &context_;
};

// What a copy button does with its field's text: the clipboard gets the
// whole text, and nothing when the field is empty.
void copyFieldText(const QString &text);
// A panel shown filled in one colour.
void setPanelColour(QFrame *panel, platform::ColourValue colour);

platform::WindowLayout pickerLayout(const QString &caption);

} // namespace colours
