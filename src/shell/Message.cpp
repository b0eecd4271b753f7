#include "shell/Message.h"

#include "platform/fonts.h"

#include <QPainter>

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
    QPainter painter(&surfaceImage());
    painter.setFont(font());
    painter.setPen(Qt::black);
    // The point is the text's top-left corner.
    painter.drawText(QRect(at_, QSize(width() - at_.x(), height() - at_.y())),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text_);
}

} // namespace shell
