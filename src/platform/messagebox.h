#pragma once
// The message box the message seam shows. Many messages are only a path and
// say why in the caption, so the box is made wide enough for the caption to
// show whole in the window's title bar.

#include "platform/services.h"

#include <QFont>
#include <QString>

#include <memory>

class QMessageBox;
class QWidget;

namespace platform {

// What the window manager's title bar takes besides the caption: its icon
// and its close, maximise and minimise buttons, with a little slack.
inline constexpr int TitleBarRoom = 160;

// The font title bars are drawn in, as far as Qt knows it.
QFont titleBarFont();

// The least width of a window whose caption is to show whole.
int captionWidth(const QString &caption, const QFont &titleFont);

std::unique_ptr<QMessageBox> makeMessageBox(const QString &text, const QString &caption,
                                            MessageButtons buttons, QWidget *parent);

} // namespace platform
