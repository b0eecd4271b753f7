#pragma once
// The small controls the windows are built of, each placed at client
// coordinates of its parent (a window's client or a panel on it).

#include <QFrame>
#include <QRect>
#include <QString>
#include <QStyle>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace platform {

class EntryField;

// A label or panel keeps the mouse presses made on it, as the old desktop's
// did: the window beneath never sees them. A handler of the control's own (an
// event filter on it) still does. The builders below do this for theirs.
void keepOwnPresses(QWidget *control);

QLabel *addLabel(QWidget *parent, const QString &text, const QRect &place);
// A label as wide and tall as its text, its top-left corner at the point.
QLabel *addLabel(QWidget *parent, const QString &text, const QPoint &at);

// A plain field; a read-only one looks read-only and is no Tab stop (a click
// still gives it the focus, to select its text).
QLineEdit *addField(QWidget *parent, const QRect &place, bool readOnly);
// An entry field that shares the program's "Enter was pressed" flag.
EntryField *addEntryField(bool &enterFlag, QWidget *parent, const QRect &place);

// A panel with a bevel, raised or sunken.
QFrame *addPanel(QWidget *parent, const QRect &place, QFrame::Shadow shadow);

QPushButton *addButton(QWidget *parent, const QString &caption, const QRect &place,
                       const QString &hint = {});

// The picture of the buttons that copy a field's text.
inline constexpr QStyle::StandardPixmap CopyPicture = QStyle::SP_FileDialogDetailedView;
// A small picture button. A click takes the focus, as the old desktop's did:
// the field left runs its check before the button's click.
QToolButton *addPictureButton(QWidget *parent, QStyle::StandardPixmap picture, const QString &hint);

// A menu item appended to a menu or menu bar; an empty hint sets none.
QAction *addMenuItem(QWidget *menu, const char *name, const QString &caption,
                     const QString &hint = {});

} // namespace platform
