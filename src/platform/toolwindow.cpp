#include "platform/toolwindow.h"

#include "platform/contrast.h"
#include "platform/services.h"
#include "platform/windowframe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace platform {

QSize clientSizeForOuter(int outerWidth, int outerHeight, bool hasMenuBar)
{
    const int height = outerHeight - CaptionHeight - (hasMenuBar ? MenuBarHeight : 0);
    return {std::max(0, outerWidth - FrameWidth), std::max(0, height)};
}

namespace {

std::vector<ToolWindow *> &allWindows()
{
    static std::vector<ToolWindow *> windows;
    return windows;
}

} // namespace

void repaintVisibleWindows(const ToolWindow *except)
{
    for (ToolWindow *w : allWindows())
        if (w != except && w->isVisible())
            w->Invalidate();
}

// The client area: paints the backing image, runs FormPaint when the window
// needs it, and hands mouse events to the window.
class ClientSurface final : public QWidget {
public:
    ClientSurface(ToolWindow *owner, QWidget *parent) : QWidget(parent), owner_(owner)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
    }

    QImage image;
    bool needsFormPaint = true;

    void ensureImage()
    {
        if (image.size() != size()) {
            image = QImage(size(), QImage::Format_RGB32);
            image.fill(toQRgb(owner_->windowColour()));
            needsFormPaint = true;
        }
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        ensureImage();
        if (needsFormPaint) {
            // Clear the flag first: FormPaint may invalidate again on purpose.
            needsFormPaint = false;
            image.fill(toQRgb(owner_->windowColour()));
            owner_->paintSurface(image);
        }
        QPainter painter(this);
        painter.drawImage(0, 0, image);
    }
    void resizeEvent(QResizeEvent *) override { needsFormPaint = true; }
    void mousePressEvent(QMouseEvent *e) override { owner_->FormMouseDown(e); }
    void mouseMoveEvent(QMouseEvent *e) override { owner_->FormMouseMove(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { owner_->FormMouseUp(e); }
    // The toolkit reports a press that follows a click closely as a double
    // click; the program's handlers want it as the press it is.
    void mouseDoubleClickEvent(QMouseEvent *e) override { owner_->FormMouseDown(e); }

private:
    ToolWindow *owner_;
};

ToolWindow::ToolWindow(const WindowLayout &layout, QWidget *parent)
    : QWidget(parent, Qt::Window), colour_(layout.colour), dialogFrame_(layout.noTitleButtons),
      resizable_(layout.resizable)
{
    Qt::WindowFlags flags = Qt::Window;
    if (layout.noTitleButtons)
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (layout.stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(layout.caption);
    setFont(layout.font);

    const QSize clientSize = layout.clientSizeGiven
                                 ? QSize(layout.width, layout.height)
                                 : clientSizeForOuter(layout.width, layout.height, layout.menuBar);
    const int menuHeight = layout.menuBar ? MenuBarHeight : 0;
    if (layout.menuBar) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setGeometry(0, 0, clientSize.width(), MenuBarHeight);
    }
    surface_ = new ClientSurface(this, this);
    surface_->setGeometry(0, menuHeight, clientSize.width(), clientSize.height());

    const QSize whole(clientSize.width(), clientSize.height() + menuHeight);
    if (layout.resizable)
        resize(whole);
    else
        setFixedSize(whole);
    move(layout.left, layout.top);

    applyWindowColour();
    setAutoFillBackground(true);

    allWindows().push_back(this);
}

ToolWindow::~ToolWindow()
{
    if (modalLoop_)
        modalLoop_->quit();
    auto &windows = allWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
}

QWidget *ToolWindow::client() const
{
    return surface_;
}
QMenuBar *ToolWindow::menuBar() const
{
    return menuBar_;
}

void ToolWindow::showTool()
{
    // A window that joined a modal session earlier leaves it once it is hidden.
    if (joinedModal_ && !isVisible()) {
        setWindowModality(Qt::NonModal);
        joinedModal_ = false;
    }
    // Over a running modal window the toolkit would block this one; on the old
    // desktop a window shown from a modal dialog stayed usable. It becomes
    // modal itself while shown, above the dialog.
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != this && !isVisible() && windowModality() == Qt::NonModal) {
        setWindowModality(Qt::ApplicationModal);
        joinedModal_ = true;
    }
    // Showing a window made it the active one on the old desktop. Asking for
    // it here matters where the window manager would not activate a new
    // window (or there is none): the activation would otherwise come with the
    // user's first click inside it, and FormActivate would undo that click.
    show();
    raise();
    activateWindow();
}

int ToolWindow::ShowModal()
{
    modalResult_ = 0;
    joinedModal_ = false;
    if (!isVisible())
        setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    QPointer<ToolWindow> self(this);
    // Only a result (or the window's end) stops the session, not hiding.
    if (modalResult_ == 0)
        loop.exec();
    if (!self)
        return 0;
    modalLoop_ = nullptr;
    hide();
    setWindowModality(Qt::NonModal);
    return modalResult_;
}

void ToolWindow::setModalResult(int result)
{
    modalResult_ = result;
    if (result == 0)
        return;
    hide();
    if (modalLoop_)
        modalLoop_->quit();
}

void ToolWindow::setDialogButtons(QPushButton *defaultButton, QPushButton *cancelButton)
{
    if (defaultButton_)
        defaultButton_->setDefault(false);
    defaultButton_ = defaultButton;
    cancelButton_ = cancelButton;
    if (defaultButton_)
        defaultButton_->setDefault(true);
    delete escape_;
    escape_ = nullptr;
    if (!cancelButton_)
        return;
    // A shortcut comes before the control with the focus, whose key filter
    // would otherwise refuse Escape as a character.
    escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape_->setContext(Qt::WindowShortcut);
    connect(escape_, &QShortcut::activated, this, [this] { pressIfUsable(cancelButton_); });
}

bool ToolWindow::pressIfUsable(QPushButton *button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    button->click();
    return true;
}

void ToolWindow::keyPressEvent(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && (defaultButton_ || cancelButton_) && e->modifiers() == Qt::NoModifier) {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (focused && focused->window() != this)
            focused = nullptr;
        if (pressIfUsable(focused ? focused : defaultButton_.data())) {
            e->accept();
            return;
        }
    }
    QWidget::keyPressEvent(e);
}

void ToolWindow::Invalidate()
{
    surface_->needsFormPaint = true;
    surface_->update();
}

void ToolWindow::paintNow()
{
    QImage &image = surfaceImage();
    surface_->needsFormPaint = false;
    image.fill(toQRgb(colour_));
    paintSurface(image);
    surface_->repaint();
}

QImage &ToolWindow::surfaceImage()
{
    surface_->ensureImage();
    return surface_->image;
}

Canvas ToolWindow::canvas()
{
    Canvas c(surfaceImage());
    c.font = font();
    c.antialiasedText = true;
    return c;
}

void ToolWindow::flushDrawing()
{
    surface_->update();
}

void ToolWindow::setWindowColour(ColourValue colour)
{
    colour_ = colour;
    applyWindowColour();
    Invalidate();
}

void ToolWindow::applyWindowColour()
{
    QPalette pal = palette();
    const QColor window = toQColor(colour_);
    pal.setColor(QPalette::Window, window);
    // The toolkit's light grey for disabled text all but vanishes on the
    // program's light blue: keep it readable on each background.
    const QColor button = pal.color(QPalette::Button);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, disabledTextColour(window));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTextColour(button));
    pal.setColor(QPalette::Disabled, QPalette::Text,
                 disabledTextColour(pal.color(QPalette::Disabled, QPalette::Base)));
    setPalette(pal);
}

void ToolWindow::setHintSink(std::function<void(const QString &)> sink)
{
    hintSink_ = std::move(sink);
}

void ToolWindow::paintSurface(QImage &image)
{
    Q_UNUSED(image);
    ++formPaints_;
    FormPaint();
}

bool ToolWindow::event(QEvent *e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        FormActivate();
        break;
    case QEvent::StatusTip:
        if (hintSink_ && isActiveWindow())
            hintSink_(static_cast<QStatusTipEvent *>(e)->tip());
        return true;
    default:
        break;
    }
    return QWidget::event(e);
}

void ToolWindow::closeEvent(QCloseEvent *e)
{
    // The close box never destroys a window: it runs the close handler and hides.
    e->ignore();
    FormClose();
    if (modalLoop_)
        setModalResult(mrCancel);
    else
        hide();
}

void ToolWindow::showEvent(QShowEvent *e)
{
    // Sent before the window is mapped, so the manager frames it as asked.
    if (dialogFrame_ && !e->spontaneous())
        requestDialogFrame(this, resizable_);
    if (!e->spontaneous())
        FormShow();
    Invalidate();
    QWidget::showEvent(e);
}

void ToolWindow::resizeEvent(QResizeEvent *e)
{
    // The menu bar keeps the top; the client takes the rest of a resizable window.
    QWidget::resizeEvent(e);
    const int menuHeight = menuBar_ ? MenuBarHeight : 0;
    if (menuBar_)
        menuBar_->setGeometry(0, 0, width(), MenuBarHeight);
    surface_->setGeometry(0, menuHeight, width(), std::max(0, height() - menuHeight));
}

void ToolWindow::hideEvent(QHideEvent *e)
{
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return; // minimised by the user: nothing was uncovered by the program
    if (joinedModal_) {
        // Done above a modal dialog: the dialog takes the input again, as the
        // old desktop activated the window below one that closed.
        joinedModal_ = false;
        setWindowModality(Qt::NonModal);
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                modal->activateWindow();
        });
    }
    // The windows it uncovered paint again, as on the old desktop; the
    // pickers among them then show the shared colours as the closing one
    // left them.
    repaintVisibleWindows(this);
}

} // namespace platform
