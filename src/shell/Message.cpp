#include "shell/Message.h"

#include "platform/fonts.h"

namespace shell {

namespace {

platform::WindowLayout messageLayout()
{
    return {.caption = {}, // the message box has no caption text
            .left = 365,
            .top = 123,
            .width = 143,
            .height = 58,
            .clientSizeGiven = true,
            .noTitleButtons = true,
            .font = platform::pixelFont(QStringLiteral("MS Sans Serif"), 16)};
}

} // namespace

TfoDMessage::TfoDMessage() : ToolWindow(messageLayout())
{
    setAccessibleName(QStringLiteral("Message"));
}

void TfoDMessage::ShowText(const QString &text, int x, int y)
{
    text_ = text;
    at_ = QPoint(x, y);
    // The text is painted, so a screen reader hears it as the window's name.
    setAccessibleName(text.isEmpty() ? QStringLiteral("Message") : text);
    show();
    paintNow();
}

void TfoDMessage::FormPaint()
{
    if (text_.isEmpty())
        return;
    platform::Canvas c = canvas();
    c.backgroundMode = platform::BackgroundMode::Transparent;
    c.TextOut(at_.x(), at_.y(), text_);
}

} // namespace shell
