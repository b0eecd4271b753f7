#include "platform/entryfield.h"

#include "platform/services.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

namespace platform {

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

EntryField::EntryField(bool &enterFlag, QWidget *parent) : QLineEdit(parent), enterFlag_(enterFlag)
{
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
    const int caret = cursorPosition();
    setText(upper);
    setCursorPosition(caret);
}

void EntryField::keyPressEvent(QKeyEvent *e)
{
    const QChar typed = typedCharacter(e);
    if (typed.isNull() || !filter_) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    const EntryKeyVerdict verdict = filter_(typed);
    if (verdict.updatesEnterFlag)
        enterFlag_ = verdict.enterPressed;
    if (!verdict.message.isEmpty()) {
        if (sink_)
            sink_(verdict.message);
        dialogs().beep();
    }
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
    enterFlag_ = false;
    if (next_)
        next_->setFocus(Qt::TabFocusReason);
}

bool EntryField::runExitCheck()
{
    if (!exitCheck_ || exitCheck_())
        return true;
    dialogs().beep();
    return false;
}

void EntryField::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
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
    QPointer<EntryField> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        self->setFocus(Qt::OtherFocusReason);
        self->refocusing_ = false;
    });
}

} // namespace platform
