#pragma once
// A small window without title-bar buttons that shows one line of text while
// a long action runs.

#include "platform/toolwindow.h"

namespace shell {

class TfoDMessage : public platform::ToolWindow {
    Q_OBJECT
public:
    TfoDMessage();

    // Shows the window with the text written at (x, y) of its surface, and
    // paints it at once: the caller is about to keep the event loop busy.
    void ShowText(const QString &text, int x = 5, int y = 20);
    QString text() const { return text_; }

protected:
    void FormPaint() override;

private:
    QString text_;
    QPoint at_;
};

} // namespace shell
