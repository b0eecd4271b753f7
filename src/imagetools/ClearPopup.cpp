/*
 * Runs the screen copy from a small floating window: it hides the main window, has the screen
 * captured, then offers a menu to select, copy, save or leave. Painting drives the menu: a handler
 * that wants it back calls Invalidate, FormPaint queues openMenu, and openMenu pops it up. The
 * capture and the selection belong to the TfoGClear surface, which calls showMenuWindow when a
 * drag ends or when it is clicked outside selecting mode. Leaving discards the pictures and brings
 * the main window back.
 */
#include "imagetools/ClearPopup.h"

#include "imagetools/ClearForm.h"
#include "imagetools/screencopy.h"
#include "platform/accessiblemenus.h"
#include "platform/controls.h"

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace imagetools {

namespace {

platform::WindowLayout menuLayout()
{
    return {.caption = QStringLiteral("Screen copy menu"),
            .left = 172,
            .top = 97,
            .width = 111,
            .height = 118,
            .clientSizeGiven = true,
            .stayOnTop = true};
}

// How long the main window is given to vanish from the screen.
constexpr int HideWait = 400; // milliseconds

} // namespace

TfoHMenu::TfoHMenu(shell::AppContext &context, TfoGClear &clear)
    : ToolWindow(menuLayout()), context_(context), clear_(clear)
{
    setObjectName(QStringLiteral("TfoHMenu"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    laHClick = platform::addLabel(client(), QStringLiteral("Click for menu"), QPoint(19, 53));
    laHClick->setObjectName(QStringLiteral("laHClick"));
    laHClick->installEventFilter(this);

    pmHOptions = new QMenu(this);
    pmHOptions->setObjectName(QStringLiteral("pmHOptions"));
    pmHSave = platform::addMenuItem(pmHOptions, "pmHSave", QStringLiteral("&Save to file"),
                                    QStringLiteral("Save selected image to file"));
    N1 = pmHOptions->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    pmHCopy = platform::addMenuItem(pmHOptions, "pmHCopy", QStringLiteral("&Copy to clipboard"),
                                    QStringLiteral("Save selected image to clipboard"));
    N2 = pmHOptions->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    pmHSelect = platform::addMenuItem(pmHOptions, "pmHSelect",
                                      QStringLiteral("Select &Area ( left click + drag )"),
                                      QStringLiteral("Select portion of screen to be copied"));
    pmHWhole = platform::addMenuItem(pmHOptions, "pmHWhole", QStringLiteral("Select &whole screen"),
                                     QStringLiteral("Select whole screen to copy"));
    N3 = pmHOptions->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    pmHMainMenu =
        platform::addMenuItem(pmHOptions, "pmHMainMenu", QStringLiteral("E&xit this function"),
                              QStringLiteral("Return to main menu"));
    // Nothing is selected yet, so Save and Copy start disabled.
    setSelectionItems(false);
    // Opened by the program, never from a menu bar: a screen reader finds
    // it among the window's parts.
    platform::listPopupMenu(this, pmHOptions);

    connect(pmHSave, &QAction::triggered, this, &TfoHMenu::pmHSaveClick);
    connect(pmHCopy, &QAction::triggered, this, &TfoHMenu::pmHCopyClick);
    connect(pmHSelect, &QAction::triggered, this, &TfoHMenu::pmHSelectClick);
    connect(pmHWhole, &QAction::triggered, this, &TfoHMenu::pmHWholeClick);
    connect(pmHMainMenu, &QAction::triggered, this, &TfoHMenu::pmHMainMenuClick);

    // The surface keeps a callback to this window, so this window must still exist whenever the
    // surface handles a click or the end of a drag.
    clear_.showMenuWindow = [this] { showMenuWindow(); };
}

platform::SaveOptions TfoHMenu::sdHFile()
{
    platform::SaveOptions options;
    options.filter = QStringLiteral("Bitmap file(*.bmp)|*.bmp");
    options.defaultExtension = QStringLiteral("bmp");
    options.overwritePrompt = false;
    return options;
}

void TfoHMenu::setSelectionItems(bool enabled)
{
    pmHSave->setEnabled(enabled);
    pmHCopy->setEnabled(enabled);
}

void TfoHMenu::showMenuWindow()
{
    showTool();
    Invalidate();
}

void TfoHMenu::FormPaint()
{
    // A paint of this window ends selecting mode, which is why pmHSelectClick sets the flag and
    // then has this window hidden straight away.
    clear_.selecting = false;
    client()->setCursor(Qt::ArrowCursor);
    // The menu opens once this paint is shown, and never a second time
    // over one that is open.
    if (menuPending_ || pmHOptions->isVisible())
        return;
    // Set before the timer is queued, so several paints before openMenu runs queue it once.
    menuPending_ = true;
    QTimer::singleShot(0, this, &TfoHMenu::openMenu);
}

void TfoHMenu::openMenu()
{
    // Cleared first, so a later paint can queue the menu again even when it is not opened now.
    // Visibility is tested again because the window may have been hidden since the paint.
    menuPending_ = false;
    if (isVisible() && !pmHOptions->isVisible())
        pmHOptions->popup(geometry().topLeft());
}

void TfoHMenu::FormMouseDown(QMouseEvent *)
{
    // Painting is what opens the menu, so a click only asks for a paint.
    Invalidate();
}

bool TfoHMenu::eventFilter(QObject *watched, QEvent *e)
{
    // A press on the label is its click; the window under it does not see it.
    if (watched == laHClick && e->type() == QEvent::MouseButtonPress) {
        laHClickClick();
        return true;
    }
    return ToolWindow::eventFilter(watched, e);
}

void TfoHMenu::laHClickClick()
{
    Invalidate();
}

void TfoHMenu::FormClose()
{
    setSelectionItems(false);
}

void TfoHMenu::GotoGetScreen()
{
    hide();
    // Save and Copy are enabled before the drag has produced anything, so their handlers test
    // SelectionImage themselves.
    setSelectionItems(true);
    clear_.showTool();
    clear_.client()->setCursor(Qt::CrossCursor);
}

void TfoHMenu::pmHSelectClick()
{
    // The former selection goes first, so a drag that is never finished leaves nothing selected
    // rather than the old part.
    clear_.SelectionImage.reset();
    clear_.selecting = true;
    GotoGetScreen();
}

void TfoHMenu::pmHWholeClick()
{
    // Needs no drag: the selection is there at once, and the repaint below opens the menu again
    // with Save and Copy enabled.
    clear_.SelectWholeScreen();
    setSelectionItems(true);
    Invalidate();
}

void TfoHMenu::tell(const QString &text, const QString &caption)
{
    platform::dialogs().message(text, caption, platform::MessageButtons::Ok, this);
}

void TfoHMenu::pmHCopyClick()
{
    // SelectionImage has three states: no value means nothing was chosen and nothing happens, a
    // null image means an empty area and is told to the user, and any other image is copied.
    if (clear_.SelectionImage) {
        if (clear_.SelectionImage->isNull())
            tell(QStringLiteral("The selected area is empty"), QStringLiteral("Nothing to copy"));
        else
            platform::clipboard().setImage(*clear_.SelectionImage);
    }
    Invalidate();
}

void TfoHMenu::pmHSaveClick()
{
    const QString path = platform::dialogs().saveFile(sdHFile(), this);
    // An empty path means that no file was chosen; the menu is opened again, as on the other ways
    // out of this handler.
    if (path.isEmpty()) {
        Invalidate();
        return;
    }
    if (!screenCopyPathAccepted(path)) {
        // The message shows the refused path as its text and the reason as its caption.
        tell(path, QStringLiteral("Invalid file extension"));
        Invalidate();
        return;
    }
    if (clear_.SelectionImage) {
        if (clear_.SelectionImage->isNull()) {
            tell(QStringLiteral("The selected area is empty"), QStringLiteral("Nothing to save"));
        } else if (const formats::WriteResult written =
                       writeSelection(*clear_.SelectionImage, path);
                   !written) {
            tell(QStringLiteral("Error writing image to file") + u'\n' + written.error,
                 QStringLiteral("Screen copy"));
        }
    }
    Invalidate();
}

void TfoHMenu::pmHMainMenuClick()
{
    // Drops both pictures and ends a drag or selecting mode, so the next start of the function
    // finds no old selection.
    clear_.Discard();
    setSelectionItems(false);
    hide();
    clear_.hide();
    context_.services.showMainWindow();
}

void bu1CopyScreenClick(shell::AppContext &context, TfoGClear &clear, TfoHMenu &menu)
{
    if (QWidget *main = context.services.mainWindow())
        main->hide();
    // A plain wait, but one in which the window system hears of the hiding
    // and the windows below repaint; what the user does meanwhile waits.
    QEventLoop wait;
    // The timer is what ends the loop below, after 400 milliseconds; it has to be started before
    // exec, which does not return until then.
    QTimer::singleShot(HideWait, &wait, &QEventLoop::quit);
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    if (const QString failure = clear.TakeCapture(); !failure.isEmpty()) {
        platform::dialogs().message(failure, QStringLiteral("Screen copy"),
                                    platform::MessageButtons::Ok, nullptr);
        // The main window was hidden above, so a failed capture must bring it back, or the user
        // would be left with no window.
        context.services.showMainWindow();
        return;
    }
    // The surface covers the whole screen and both windows ask to stay on top, so the menu window
    // is shown after it.
    clear.showTool();
    menu.showMenuWindow();
}

} // namespace imagetools
