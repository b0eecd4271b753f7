/*
 * Gives the colour pickers their shared ending, locking and display behaviour. The colours live in
 * the application context, not in the window, so each method works on the shared object directly.
 * Every way of closing settles those colours first and calls handBack last, because the tools take
 * whatever is there at that moment.
 */
#include "colours/pickerbase.h"

#include "platform/services.h"

#include <QFrame>
#include <QLineEdit>

namespace colours {

PickerWindow::PickerWindow(shell::AppContext &context, const platform::WindowLayout &layout)
    : ToolWindow(layout), context_(context)
{
}

void PickerWindow::pickerOK()
{
    colours().CommitColours();
    hide();
    handBack();
}

void PickerWindow::pickerCancel()
{
    colours().RestoreSavedColours();
    hide();
    // Set before handBack, so the mark is already in place when the requests are answered.
    colours().PickCancelled = true;
    handBack();
}

void PickerWindow::handBack()
{
    context_.requests.handBack();
}

void PickerWindow::FormActivate()
{
    // Clears a mark left by an earlier cancel, which would otherwise still stand when this pick
    // ends.
    colours().PickCancelled = false;
}

void PickerWindow::FormClose()
{
    colours().CommitColours();
    handBack();
}

bool PickerWindow::refuseLockedClick(Qt::MouseButton button)
{
    // Any button other than the left one is checked against the right side's lock.
    const QString refusal = colours().LockRefusal(
        button == Qt::LeftButton ? shell::MouseSide::Left : shell::MouseSide::Right);
    if (refusal.isEmpty())
        return false;
    platform::dialogs().message(refusal, windowTitle(), platform::MessageButtons::Ok, this);
    return true;
}

void PickerWindow::enableSides(const QList<QWidget *> &foreSide, const QList<QWidget *> &backSide)
{
    // This applies the locks as they are now; after a lock changes it has to be called again.
    for (QWidget *w : foreSide)
        w->setEnabled(!colours().ForeLocked);
    for (QWidget *w : backSide)
        w->setEnabled(!colours().BackLocked);
}

void PickerWindow::showSharedColours(QFrame *foreSwatch, QLineEdit *foreField, QFrame *backSwatch,
                                     QLineEdit *backField)
{
    const shell::SharedColours &c = colours();
    setPanelColour(foreSwatch, c.foreValue());
    foreField->setText(c.ForeColourHex());
    setPanelColour(backSwatch, c.backValue());
    backField->setText(c.BackColourHex());
    foreSwatch->setAccessibleName(QStringLiteral("Current foreground ") + c.ForeColourHex());
    backSwatch->setAccessibleName(QStringLiteral("Current background ") + c.BackColourHex());
}

void setPanelColour(QFrame *panel, platform::ColourValue colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, platform::toQColor(colour));
    panel->setPalette(pal);
    // Without this a plain child panel does not paint its palette's window colour.
    panel->setAutoFillBackground(true);
}

void copyFieldText(const QString &text)
{
    // An empty field leaves the clipboard's present content in place.
    if (!text.isEmpty())
        platform::clipboard().setText(text);
}

platform::WindowLayout pickerLayout(const QString &caption)
{
    return {
        .caption = caption, .left = 5, .top = 0, .width = 624, .height = 452, .stayOnTop = true};
}

} // namespace colours
