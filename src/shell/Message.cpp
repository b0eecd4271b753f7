#include "shell/Message.h"

#include "platform/fonts.h"

namespace shell {

namespace {

platform::WindowLayout messageLayout()
{
    platform::WindowLayout layout;
    layout.left = 365;
    layout.top = 123;
    layout.width = 143;
    layout.height = 58;
    layout.clientSizeGiven = true;
    layout.noTitleButtons = true;
    return layout;
}

} // namespace

TfoDMessage::TfoDMessage() : ToolWindow(messageLayout())
{
    setFont(platform::pixelFont(QStringLiteral("MS Sans Serif"), 16));
}

void TfoDMessage::ShowText(const QString &text, int x, int y)
{
    text_ = text;
    at_ = QPoint(x, y);
    show();
    PaintNow();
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
