#include "platform/controls.h"

#include "platform/entryfield.h"
#include "platform/hints.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace platform {

void keepOwnPresses(QWidget *control)
{
    // The toolkit hands a press nobody took to the parent; the old desktop
    // gave it to the control under the mouse and no further.
    control->setAttribute(Qt::WA_NoMousePropagation);
}

QLabel *addLabel(QWidget *parent, const QString &text, const QRect &place)
{
    auto *label = new QLabel(text, parent);
    keepOwnPresses(label);
    label->setGeometry(place);
    return label;
}

QLabel *addLabel(QWidget *parent, const QString &text, const QPoint &at)
{
    auto *label = new QLabel(text, parent);
    keepOwnPresses(label);
    label->move(at);
    label->adjustSize();
    return label;
}

namespace {

// A field that shows a value looks as read-only fields of desktop dialogs do:
// its ground in the colour of the window behind it, its frame kept. It takes
// the focus from a click (its text can be selected and copied) but is no Tab
// stop, so it is never the control a window starts in. Made editable later,
// it takes an entry field's ground again.
class ValueField final : public QLineEdit {
public:
    explicit ValueField(QWidget *parent) : QLineEdit(parent)
    {
        setReadOnly(true);
        setFocusPolicy(Qt::ClickFocus);
        matchGround();
    }

protected:
    void changeEvent(QEvent *e) override
    {
        QLineEdit::changeEvent(e);
        if (e->type() == QEvent::PaletteChange || e->type() == QEvent::ReadOnlyChange)
            matchGround();
    }

private:
    void matchGround()
    {
        const QPalette ground = parentWidget() ? parentWidget()->palette() : QPalette();
        const QPalette::ColorRole from = isReadOnly() ? QPalette::Window : QPalette::Base;
        QPalette pal = palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            pal.setBrush(group, QPalette::Base, ground.brush(group, from));
        // Setting an equal palette again would only come back here.
        if (pal != palette() || !testAttribute(Qt::WA_SetPalette))
            setPalette(pal);
    }
};

} // namespace

QLineEdit *addField(QWidget *parent, const QRect &place, bool readOnly)
{
    QLineEdit *field = readOnly ? new ValueField(parent) : new QLineEdit(parent);
    field->setGeometry(place);
    return field;
}

EntryField *addEntryField(bool &enterFlag, QWidget *parent, const QRect &place)
{
    auto *field = new EntryField(enterFlag, parent);
    field->setGeometry(place);
    return field;
}

QFrame *addPanel(QWidget *parent, const QRect &place, QFrame::Shadow shadow)
{
    auto *panel = new QFrame(parent);
    keepOwnPresses(panel);
    panel->setFrameStyle(QFrame::Panel | shadow);
    panel->setGeometry(place);
    return panel;
}

QPushButton *addButton(QWidget *parent, const QString &caption, const QRect &place,
                       const QString &hint)
{
    auto *button = new QPushButton(caption, parent);
    button->setGeometry(place);
    if (!hint.isEmpty())
        setHint(button, hint);
    return button;
}

QToolButton *addPictureButton(QWidget *parent, QStyle::StandardPixmap picture, const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setIcon(QApplication::style()->standardIcon(picture));
    // Clicks and Tab reach it, as they reached the old desktop's.
    button->setFocusPolicy(Qt::StrongFocus);
    setHint(button, hint);
    // A picture says nothing to a screen reader; the hint says what it does.
    button->setAccessibleName(hint);
    return button;
}

namespace {

// The window a menu belongs to, also for a popup menu of its own.
QWidget *windowOfMenu(QWidget *menu)
{
    QWidget *w = menu;
    while (qobject_cast<QMenu *>(w) && w->parentWidget())
        w = w->parentWidget();
    return w->window();
}

} // namespace

QAction *addMenuItem(QWidget *menu, const char *name, const QString &caption, const QString &hint)
{
    // The window owns the item: the hint of an item in a menu that pops up
    // on its own is sent to the item's owner.
    auto *item = new QAction(caption, windowOfMenu(menu));
    item->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty())
        setHint(item, hint);
    menu->addAction(item);
    return item;
}

} // namespace platform
