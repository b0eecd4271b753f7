#pragma once
// A pop-up menu told to assistive technology as part of the window that
// opens it. Qt's accessible tree leaves pop-ups out of the application's
// windows and out of their parent's children, so a screen reader browsing
// the program never meets a menu that no menu bar holds. Listed as the
// window's last child, the menu is found there with its items, their names
// and whether they can be chosen, open or not.

class QMenu;
class QWidget;

namespace platform {

// Call it while the window is being built, before anything has asked for
// the window's accessible object.
void listPopupMenu(QWidget *window, QMenu *menu);

} // namespace platform
