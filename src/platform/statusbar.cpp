#include "platform/statusbar.h"

#include "platform/controls.h"
#include "platform/toolwindow.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// The old desktop drew each panel sunken, two pixels below the top of the
// bar and two pixels short of the next panel.
constexpr int PanelTop = 2;
constexpr int PanelGap = 2;
constexpr int TextIndent = 2;

} // namespace

StatusBar::StatusBar(QWidget *client, QList<int> panelWidths, bool lastStretches)
    : QWidget(client), widths_(std::move(panelWidths)), lastStretches_(lastStretches)
{
    // Like the old desktop's status bar, it keeps the presses made on it.
    keepOwnPresses(this);
    for (qsizetype i = 0; i < widths_.size(); ++i) {
        auto *panel = new QLabel(this);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(TextIndent);
        // Hints and messages are shown as written, never as markup.
        panel->setTextFormat(Qt::PlainText);
        panels_ << panel;
    }
    client->installEventFilter(this);
    followClient();
}

int StatusBar::panelCount() const
{
    return static_cast<int>(panels_.size());
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    if (panel >= 0 && panel < panelCount())
        panels_[panel]->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    return panel >= 0 && panel < panelCount() ? panels_[panel]->text() : QString();
}

std::function<void(const QString &)> StatusBar::panelWriter(int panel)
{
    return [bar = QPointer<StatusBar>(this), panel](const QString &text) {
        if (bar)
            bar->setPanelText(panel, text);
    };
}

void StatusBar::setHintPanel(int panel)
{
    // The writer checks that the bar is still there, so the window may keep it.
    if (auto *owner = qobject_cast<ToolWindow *>(window()))
        owner->setHintSink(panelWriter(panel));
}

bool StatusBar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parent() && e->type() == QEvent::Resize)
        followClient();
    return QWidget::eventFilter(watched, e);
}

void StatusBar::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    placePanels();
}

void StatusBar::followClient()
{
    const QWidget *client = parentWidget();
    setGeometry(0, client->height() - StatusBarHeight, client->width(), StatusBarHeight);
    placePanels();
}

void StatusBar::placePanels()
{
    int left = 0;
    for (int i = 0; i < panelCount(); ++i) {
        int width = widths_[i];
        if (lastStretches_ && i == panelCount() - 1)
            width = std::max(width, this->width() - left);
        panels_[i]->setGeometry(left, PanelTop, std::max(0, width - PanelGap),
                                StatusBarHeight - PanelTop);
        left += widths_[i];
    }
}

} // namespace platform
