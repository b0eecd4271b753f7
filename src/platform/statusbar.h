#pragma once
// The status bar of a tool window: bevelled panels of given widths along the
// bottom of the client, the last of which may run on to the right edge. One
// panel may show the hints of the window's controls and menu items.

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace platform {

// Every status bar of the program is this tall.
inline constexpr int StatusBarHeight = 19;

class StatusBar final : public QWidget {
    Q_OBJECT
public:
    // Panels numbered from 0, left to right, of these widths in pixels; with
    // lastStretches the last one is at least its width and reaches the right
    // edge. The bar keeps to the bottom of the client and follows its width.
    StatusBar(QWidget *client, QList<int> panelWidths, bool lastStretches = false);

    int panelCount() const;
    // A panel that is not there shows nothing and reads as empty.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    // Something that writes into one panel, for entry messages and the
    // dialogs that report into their owner's bar.
    std::function<void(const QString &)> panelWriter(int panel);

    // The owning window's hints go to this panel while the window is active.
    void setHintPanel(int panel);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void followClient();
    void placePanels();

    QList<int> widths_;
    bool lastStretches_;
    QList<QLabel *> panels_;
};

} // namespace platform
