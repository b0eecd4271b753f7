/*
 * A line edit that lets an optional filter judge each character before it goes in, whether typed
 * or pasted. A key press is tried as an editing shortcut first, then turned into a character for
 * the filter, whose verdict may refuse it, show a message or set the Enter flag. The following key
 * release turns that flag into a move to the next control. Losing the focus to another control of
 * the window runs the exit check, and a failed check brings the focus back.
 */
#include "platform/entryfield.h"

#include "platform/services.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>

namespace platform {

// A null result means the key has no character to judge, and keyPressEvent then hands it to the
// line edit unfiltered; Delete and 0x7F go that way.
QChar typedCharacter(const QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
        return QChar(9);
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    // Control with a letter gives the control codes 1 to 26: Ctrl+C is 67 - 65 + 1 = 3.
    if ((e->modifiers() & Qt::ControlModifier) && e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
        return QChar(static_cast<char16_t>(e->key() - Qt::Key_A + 1));
    const QString text = e->text();
    if (text.size() != 1)
        return {};
    const QChar c = text[0];
    if (c.unicode() == 0x7F)
        return {};
    return c;
}

bool isEditingShortcut(const QKeyEvent *e)
{
    for (const QKeySequence::StandardKey key :
         {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
          QKeySequence::Undo, QKeySequence::Redo})
        if (e->matches(key))
            return true;
    return false;
}

EntryField::EntryField(bool &enterFlag, QWidget *parent) : QLineEdit(parent), enterFlag_(enterFlag)
{
    // textEdited does not fire for setText, so the rewrite in makeUpperCase does not come back
    // here.
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (upperCase_)
            makeUpperCase();
    });
}

void EntryField::setKeyFilter(std::function<EntryKeyVerdict(QChar)> filter)
{
    filter_ = std::move(filter);
}

void EntryField::setMessageSink(std::function<void(const QString &)> sink)
{
    sink_ = std::move(sink);
}

void EntryField::setExitCheck(std::function<bool()> check)
{
    exitCheck_ = std::move(check);
}

void EntryField::setUpperCase(bool upper)
{
    upperCase_ = upper;
    if (upper)
        makeUpperCase();
}

void EntryField::makeUpperCase()
{
    const QString upper = text().toUpper();
    if (upper == text())
        return;
    // setText puts the caret at the end, which would throw off typing in the middle of the text.
    const int caret = cursorPosition();
    setText(upper);
    setCursorPosition(caret);
}

// Also called for accepted keys: an empty message does nothing, while a message is shown and beeps
// whatever the verdict.
void EntryField::refuse(const EntryKeyVerdict &verdict)
{
    if (verdict.message.isEmpty())
        return; // the filter said it itself
    if (sink_)
        sink_(verdict.message);
    dialogs().beep();
}

void EntryField::copyChecked()
{
    // Text hidden by the echo mode, such as a password, never reaches the clipboard from here.
    if (hasSelectedText() && echoMode() == QLineEdit::Normal)
        clipboard().setText(selectedText());
}

void EntryField::cutChecked()
{
    if (isReadOnly() || !hasSelectedText() || echoMode() != QLineEdit::Normal)
        return;
    copyChecked();
    del();
}

bool EntryField::pasteChecked()
{
    if (isReadOnly())
        return false;
    const QString pasted = clipboard().text();
    // All or nothing: the whole text is judged before any of it is inserted, so with a filter that
    // takes digits only, "12a" leaves the field as it was.
    if (filter_) {
        for (const QChar c : pasted) {
            const EntryKeyVerdict verdict = filter_(c);
            // A pasted Enter moves nowhere: it is refused like any key the
            // field would not take.
            if (!verdict.accept || verdict.enterPressed) {
                refuse(verdict);
                return false;
            }
        }
    }
    insert(pasted);
    return true;
}

QMenu *EntryField::createEntryMenu()
{
    QMenu *menu = createStandardContextMenu();
    // The line edit's own actions are known by their words (the shortcut
    // follows a tab); each is cut from its command, tied to the one here and
    // named for the callers that look for it.
    const QList<QAction *> actions = menu->actions();
    // Matches by the line edit's own translated words, so it works in any language. Returns null
    // when the menu has no such action, as with Paste in a read-only field.
    const auto rewire = [this, &actions](const QString &words, const char *name, auto command) {
        for (QAction *action : actions) {
            if (action->text().section(u'\t', 0, 0) != words)
                continue;
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, command);
            action->setObjectName(QLatin1String(name));
            return action;
        }
        return static_cast<QAction *>(nullptr);
    };
    rewire(QLineEdit::tr("Cu&t"), "edit-cut", [this] { cutChecked(); });
    rewire(QLineEdit::tr("&Copy"), "edit-copy", [this] { copyChecked(); });
    if (QAction *paste = rewire(QLineEdit::tr("&Paste"), "edit-paste", [this] { pasteChecked(); }))
        paste->setEnabled(!isReadOnly() && !clipboard().text().isEmpty());
    return menu;
}

void EntryField::contextMenuEvent(QContextMenuEvent *e)
{
    QMenu *menu = createEntryMenu();
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void EntryField::keyPressEvent(QKeyEvent *e)
{
    // Shortcuts go first, because Ctrl+C would otherwise reach the filter as character 3.
    if (isEditingShortcut(e)) {
        if (e->matches(QKeySequence::Paste))
            pasteChecked();
        else if (e->matches(QKeySequence::Copy))
            copyChecked();
        else if (e->matches(QKeySequence::Cut))
            cutChecked();
        else
            QLineEdit::keyPressEvent(e);
        e->accept();
        return;
    }
    const QChar typed = typedCharacter(e);
    if (typed.isNull() || !filter_) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const EntryKeyVerdict verdict = filter_(typed);
    // Other verdicts leave the flag as it was.
    if (verdict.updatesEnterFlag)
        enterFlag_ = verdict.enterPressed;
    refuse(verdict);
    if (verdict.enterPressed || !verdict.accept) {
        e->accept(); // swallowed: the field never sees it
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void EntryField::keyReleaseEvent(QKeyEvent *e)
{
    QLineEdit::keyReleaseEvent(e);
    if (!enterFlag_)
        return;
    // Cleared even when there is no next control, so one Enter moves the focus at most once.
    enterFlag_ = false;
    if (next_)
        next_->setFocus(Qt::TabFocusReason);
}

bool EntryField::runExitCheck()
{
    // A field without a check may always be left.
    if (!exitCheck_ || exitCheck_())
        return true;
    dialogs().beep();
    return false;
}

void EntryField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // While a return of the focus is queued, another loss must not run the check or queue a second
    // return.
    if (refocusing_)
        return;
    // Only leaving for another control of this window counts: a menu opening
    // or another window becoming active does not leave the field.
    const Qt::FocusReason reason = e->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    const QWidget *now = QApplication::focusWidget();
    if (!now || now->window() != window())
        return;
    // A field whose text was refused taking the focus back is not leaving
    // this one: checking here could rewrite the refused text.
    if (const auto *back = qobject_cast<const EntryField *>(now); back && back->refocusing_)
        return;
    if (runExitCheck())
        return;
    // Moving the focus inside the focus change itself confuses Qt: queue it.
    refocusing_ = true;
    // The field may be destroyed before the queued call runs.
    QPointer<EntryField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->setFocus(Qt::OtherFocusReason);
        // Reset only after setFocus, since the field that loses the focus during that call looks
        // at this flag to skip its own check.
        self->refocusing_ = false;
    });
}

} // namespace platform
