#include "colours/pickerbase.h"

#include "platform/fonts.h"
#include "platform/hints.h"
#include "platform/services.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

namespace colours {

PickerWindow::PickerWindow(shell::AppContext &context, const platform::WindowLayout &layout)
    : ToolWindow(layout), context_(context)
{
    setFont(platform::pointFont(QStringLiteral("MS Sans Serif"), 8));
}

void PickerWindow::PickerOK()
{
    colours().CommitColours();
    hide();
}

void PickerWindow::PickerCancel()
{
    colours().RestoreSavedColours();
    hide();
    colours().PickCancelled = true;
}

void PickerWindow::FormActivate()
{
    colours().PickCancelled = false;
}

void PickerWindow::FormClose()
{
    colours().CommitColours();
}

bool PickerWindow::refuseLockedClick(Qt::MouseButton button)
{
    const QString refusal = colours().LockRefusal(
        button == Qt::LeftButton ? shell::MouseSide::Left : shell::MouseSide::Right);
    if (refusal.isEmpty())
        return false;
    platform::dialogs().message(refusal, windowTitle(), platform::MessageButtons::Ok, this);
    return true;
}

void PickerWindow::enableSides(const QList<QWidget *> &foreSide, const QList<QWidget *> &backSide)
{
    for (QWidget *w : foreSide)
        w->setEnabled(!colours().ForeLocked);
    for (QWidget *w : backSide)
        w->setEnabled(!colours().BackLocked);
}

void PickerWindow::showSharedColours(QFrame *foreSwatch, QLineEdit *foreField, QFrame *backSwatch,
                                     QLineEdit *backField)
{
    const shell::SharedColours &c = colours();
    setPanelColour(foreSwatch, platform::rgbValue(c.ForeRed, c.ForeGreen, c.ForeBlue));
    foreField->setText(c.ForeColourHex);
    setPanelColour(backSwatch, platform::rgbValue(c.BackRed, c.BackGreen, c.BackBlue));
    backField->setText(c.BackColourHex);
}

void setPanelColour(QFrame *panel, platform::ColourValue colour)
{
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, platform::toQColor(colour));
    panel->setPalette(pal);
    panel->setAutoFillBackground(true);
}

QToolButton *makeCopyButton(QWidget *parent, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    button->setFocusPolicy(Qt::NoFocus);
    platform::setHint(button, hint);
    return button;
}

void copyFieldText(const QString &text)
{
    if (!text.isEmpty())
        platform::clipboard().setText(text);
}

platform::WindowLayout pickerLayout(const QString &caption)
{
    platform::WindowLayout layout;
    layout.caption = caption;
    layout.left = 5;
    layout.top = 0;
    layout.width = 624;
    layout.height = 452;
    layout.stayOnTop = true;
    return layout;
}

QLabel *addLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QLineEdit *addField(QWidget *parent, const QRect &place, bool readOnly)
{
    auto *field = new QLineEdit(parent);
    field->setGeometry(place);
    field->setReadOnly(readOnly);
    return field;
}

QFrame *addPanel(QWidget *parent, const QRect &place, QFrame::Shadow shadow)
{
    auto *panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setGeometry(place);
    return panel;
}

} // namespace colours
