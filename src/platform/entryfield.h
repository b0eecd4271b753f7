#pragma once
// A one-line entry for numbers and colours: keys are filtered as they are
// typed, Enter moves the focus along a fixed chain, and the whole value is
// checked when the focus moves to another control of the same window.

#include <QLineEdit>

#include <functional>

namespace platform {

// What the field does with one typed character.
struct EntryKeyVerdict {
    bool accept = true;           // false: the character is dropped
    QString message;              // shown through the message sink, with a beep
    bool enterPressed = false;    // Enter was typed: move the focus on release
    bool updatesEnterFlag = true; // false for keys that leave the flag alone
};

class EntryField : public QLineEdit {
    Q_OBJECT
public:
    // enterFlag is the program's shared "Enter was pressed" flag.
    EntryField(bool &enterFlag, QWidget *parent = nullptr);

    // Classifies each typed character; none set: every character is accepted.
    void setKeyFilter(std::function<EntryKeyVerdict(QChar)> filter);
    // Where a refused key's message goes (a status panel); a beep sounds anyway.
    void setMessageSink(std::function<void(const QString &)> sink);
    // Enter moves the focus here.
    void setNextField(QWidget *next) { next_ = next; }
    // Runs when the field is left; false refuses the text: beep, focus back,
    // text left as typed.
    void setExitCheck(std::function<bool()> check);
    // Letters typed become capitals (the caret stays where it was).
    void setUpperCase(bool upper);

    // The focus left for another control of this window; for tests and for
    // callers that leave the field themselves.
    bool runExitCheck();

    // The editing commands, the clipboard reached through the platform's
    // seam. Pasted text passes the key filter as typed text would: one
    // refused character refuses it all, with that character's message, and
    // the field is left as it was.
    void copyChecked();
    void cutChecked();
    bool pasteChecked();
    // The field's own context menu, its Cut, Copy and Paste those above;
    // the caller owns it.
    QMenu *createEntryMenu();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void makeUpperCase();
    // A refused key's message to the sink, with the beep.
    void refuse(const EntryKeyVerdict &verdict);

    bool &enterFlag_;
    std::function<EntryKeyVerdict(QChar)> filter_;
    std::function<void(const QString &)> sink_;
    std::function<bool()> exitCheck_;
    QWidget *next_ = nullptr;
    bool upperCase_ = false;
    bool refocusing_ = false;
};

// The character a key press types, as the old windowing layer saw it: Enter
// is 13, Backspace 8, control combinations their control codes; null for keys
// that type nothing (arrows, Delete, function keys).
QChar typedCharacter(const QKeyEvent *e);

// The standard editing shortcuts (select all, copy, cut, paste, undo, redo),
// which the key filter never sees as characters.
bool isEditingShortcut(const QKeyEvent *e);

} // namespace platform
