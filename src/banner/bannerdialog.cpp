/*
 * Gives the banner dialogs their common behaviour. The constructor enlarges the layout for a
 * message line, routes hints to the status services and creates the line. Showing the dialog
 * registers that line with the status services and hiding it releases it, so a refusal also
 * appears in the dialog on screen. The helpers make entry fields that report to the same services,
 * colour-source buttons and group frames. The session and status objects are held by reference and
 * must outlive the dialog.
 */
#include "banner/bannerdialog.h"

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/entryfield.h"
#include "shell/colourtext.h"

#include <QLabel>
#include <QToolButton>

#include <algorithm>

namespace banner {

namespace {

constexpr platform::ColourValue FrameShadow = 0x808080;
constexpr platform::ColourValue FrameLight = 0xFFFFFF;
constexpr int SourceButtonSize = 17;
constexpr int SourceLabelGap = 6;
// The message line runs under the buttons, across the dialog.
constexpr int MessageLineHeight = 20;
constexpr int MessageLineMargin = 6;

// Adds 20 + 6 = 26 pixels before the base class gets the layout; the constructor takes the same 26
// off the client height to place the line.
platform::WindowLayout withMessageLine(platform::WindowLayout layout)
{
    layout.height += MessageLineHeight + MessageLineMargin;
    return layout;
}

void line(platform::Canvas &canvas, int x1, int y1, int x2, int y2, platform::ColourValue colour)
{
    canvas.brush = {colour, platform::BrushStyle::Solid};
    canvas.FillRect(x1, y1, x2, y2);
}

} // namespace

void showSwatchColour(QWidget *swatch, const QString &what, platform::ColourValue colour)
{
    swatch->setAccessibleName(what + u' ' + shell::colourValueToHex(colour));
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::All, QPalette::Window, platform::toQColor(colour));
    swatch->setPalette(pal);
    // Qt fills a child widget's background from its palette only with this on; without it the
    // colour set above need not show.
    swatch->setAutoFillBackground(true);
}

bool quickColourForWantedSide(shell::AppContext &context, QWidget *parent)
{
    shell::SharedColours &colours = context.colours;
    const bool fore = colours.BackLocked;
    const platform::ColourChoice choice = context.requests.quickColour(
        fore ? colours.ForeColourHex() : colours.BackColourHex(), parent);
    // Cancelling leaves here before SetFore or SetBack, so the shared colours keep their values.
    if (!choice.accepted)
        return true;
    const QString hex = shell::colourValueToHex(choice.colour);
    if (fore)
        colours.SetFore(hex);
    else
        colours.SetBack(hex);
    return false;
}

BannerDialog::BannerDialog(const platform::WindowLayout &layout, shell::AppContext &context,
                           BannerSession &session, BannerStatus &status, QWidget *owner)
    : ToolWindow(withMessageLine(layout), owner), context_(context), session_(session),
      status_(status)
{
    // The banner window's hint display stays in charge while its dialogs run.
    setHintSink(status_.hintWriter());
    QWidget *c = client();
    messageLine_ = platform::addLabel(c, {},
                                      QRect(MessageLineMargin,
                                            c->height() - MessageLineMargin - MessageLineHeight,
                                            c->width() - 2 * MessageLineMargin, MessageLineHeight));
    messageLine_->setObjectName(QStringLiteral("messageLine"));
    messageLine_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    messageLine_->setIndent(4);
}

void BannerDialog::showEvent(QShowEvent *e)
{
    // Registered before the base handler, so a message raised while that runs already reaches this
    // line.
    status_.setDialogLine(messageLine_);
    ToolWindow::showEvent(e);
}

void BannerDialog::hideEvent(QHideEvent *e)
{
    status_.releaseDialogLine(messageLine_);
    ToolWindow::hideEvent(e);
}

int BannerDialog::Execute()
{
    // A new opening starts without the last one's refusal.
    messageLine_->clear();
    return platform::modalWindows().run(*this, [this] { return ShowModal(); });
}

int BannerDialog::outerWidth() const
{
    return width() + platform::FrameWidth;
}

void BannerDialog::drawGroupFrame(const QLabel *caption, int left, int right, int bottom)
{
    platform::Canvas canvas = this->canvas();
    const int top = caption->y() + 7;
    // With a caption at x 20, 50 wide, the gap runs from 17 to 73. The max and min below leave an
    // empty strip, not one running backwards, when the caption reaches past a corner.
    const int gapLeft = caption->x() - 3;
    const int gapRight = caption->x() + caption->width() + 3;
    // Grey along the top (with the caption's gap) and down the left side.
    line(canvas, left, top, std::max(left, gapLeft), top + 1, FrameShadow);
    line(canvas, std::min(right, gapRight), top, right, top + 1, FrameShadow);
    line(canvas, left, top, left + 1, bottom, FrameShadow);
    // White down the right side and along the bottom.
    line(canvas, right, top, right + 1, bottom + 1, FrameLight);
    // The white edges run one pixel further and meet at (right, bottom); the grey ones stop short
    // of right and bottom.
    line(canvas, left, bottom, right + 1, bottom + 1, FrameLight);
}

platform::EntryField *BannerDialog::addEntry(const QRect &place, int maxLength)
{
    platform::EntryField *entry = platform::addEntryField(context_.EnterPressed, client(), place);
    // Zero keeps the field's own limit; passing it on would let nothing be typed.
    if (maxLength > 0)
        entry->setMaxLength(maxLength);
    entry->setMessageSink(status_.messageWriter());
    return entry;
}

int BannerDialog::entryNumber(const QLineEdit *entry)
{
    // Empty, non-numeric and overflowing text all give 0, so a caller cannot tell them from a
    // typed 0.
    return entry->text().toInt();
}

QToolButton *BannerDialog::addSourceButton(const QString &label, QPoint at, QLabel **labelOut)
{
    auto *button = new QToolButton(client());
    button->setGeometry(at.x(), at.y(), SourceButtonSize, SourceButtonSize);
    button->setAccessibleName(label);
    QLabel *text = platform::addLabel(
        client(), label, QPoint(at.x() + SourceButtonSize + SourceLabelGap, at.y() + 2));
    text->setBuddy(button);
    if (labelOut)
        *labelOut = text;
    return button;
}

} // namespace banner
