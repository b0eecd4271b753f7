#pragma once
// What the four colour pickers share: OK commits and hides, Cancel returns
// to the committed colours, the close box commits, activation clears the
// cancelled mark, and a click with the button of a locked side is refused.

#include "platform/toolwindow.h"
#include "shell/appcontext.h"

#include <QFrame>
#include <QList>
#include <QRect>

class QFrame;
class QLabel;
class QLineEdit;
class QToolButton;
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
    void PickerOK();
    // Cancel: back to the committed colours, hide, mark the pick cancelled.
    void PickerCancel();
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

// A small picture button that copies a field's text: the clipboard gets the
// whole text, and nothing when the field is empty.
QToolButton *makeCopyButton(QWidget *parent, const QString &hint);
void copyFieldText(const QString &text);
// A panel shown filled in one colour.
void setPanelColour(QFrame *panel, platform::ColourValue colour);

platform::WindowLayout pickerLayout(const QString &caption);

// Plain controls placed at client coordinates of their parent.
QLabel *addLabel(QWidget *parent, const QString &text, const QRect &place);
QLineEdit *addField(QWidget *parent, const QRect &place, bool readOnly);
QFrame *addPanel(QWidget *parent, const QRect &place, QFrame::Shadow shadow);

} // namespace colours
