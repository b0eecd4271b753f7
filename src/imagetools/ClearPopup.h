#pragma once
// Screen copy's floating menu window: a small borderless window whose menu
// opens each time it paints, and the start of the function from the main
// window.

#include "platform/services.h"
#include "platform/toolwindow.h"
#include "shell/appcontext.h"

class QAction;
class QLabel;
class QMenu;

namespace imagetools {

class TfoGClear;

class TfoHMenu : public platform::ToolWindow {
    Q_OBJECT
public:
    TfoHMenu(shell::AppContext &context, TfoGClear &clear);

    static platform::SaveOptions sdHFile();

    // Hides this window and hands the screen to the surface for a drag.
    void GotoGetScreen();
    // Shown (again) and painted, so that the menu opens.
    void showMenuWindow();

    void laHClickClick();
    void pmHSaveClick();
    void pmHCopyClick();
    void pmHSelectClick();
    void pmHWholeClick();
    void pmHMainMenuClick();

protected:
    void FormPaint() override;
    void FormMouseDown(QMouseEvent *e) override;
    void FormClose() override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void setSelectionItems(bool enabled);
    void openMenu();
    void tell(const QString &text, const QString &caption);

    // The controls, each named after its member; tests find them by name.
    QLabel *laHClick = nullptr;
    QMenu *pmHOptions = nullptr;
    QAction *pmHSave = nullptr, *N1 = nullptr, *pmHCopy = nullptr, *N2 = nullptr,
            *pmHSelect = nullptr, *pmHWhole = nullptr, *N3 = nullptr, *pmHMainMenu = nullptr;

    shell::AppContext &context_;
    TfoGClear &clear_;
    bool menuPending_ = false;
};

// The main window's "Screen copy": hides the main window, waits for it to go
// from the screen, captures the screen and shows both windows.
void bu1CopyScreenClick(shell::AppContext &context, TfoGClear &clear, TfoHMenu &menu);

} // namespace imagetools
