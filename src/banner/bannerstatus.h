#pragma once
// The banner window's status-bar services to its dialogs: entry errors with
// a beep in panel 2, the refused-key message, the key filter of the dialogs'
// number and colour fields, and the banner size in panel 0. The window hands
// over its status bar once it has one; until then the services only beep.

#include "platform/entryfield.h"
#include "platform/statusbar.h"

#include <QChar>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;

namespace banner {

// Where the size and the messages go on the banner window's status bar.
inline constexpr int SizePanel = 0;
inline constexpr int PositionPanel = 1;
inline constexpr int MessagePanel = 2;

// Invalid character " g ", for a refused key g; a key that prints nothing
// by its name (Invalid character " Ctrl+A ").
QString invalidCharacterMessage(QChar key);

class BannerStatus {
public:
    BannerStatus() = default;
    explicit BannerStatus(platform::StatusBar *bar) : bar_(bar) {}
    void setStatusBar(platform::StatusBar *bar) { bar_ = bar; }
    platform::StatusBar *statusBar() const { return bar_; }

    // Beep and show the message in panel 2.
    void EntryError(const QString &message);
    // Beep and show Invalid character " key " in panel 2; the key is dropped
    // by whoever asked.
    void ShowHexError(QChar key);
    // The dialogs' key filter: Backspace passes; any other key goes through
    // CheckEntryKey with the extra character and mode (Enter sets the shared
    // EnterPressed flag through the field). An accepted key clears panel 2, a
    // refused one goes to ShowHexError and is dropped.
    platform::EntryKeyVerdict CheckKeyPress(QChar key, QChar extra, bool hexMode);
    // A field's filter: panel 2 cleared first, then CheckKeyPress.
    std::function<platform::EntryKeyVerdict(QChar)> keyFilter(QChar extra, bool hexMode);

    // Panel 2 without a beep (the entry fields beep themselves when they
    // refuse a value), and emptied. The open dialog's message line says the
    // same: the dialog may stand over the status bar.
    void showMessage(const QString &message);
    void clearMessage() { showMessage({}); }
    QString message() const;
    // A writer of these messages, for the entry fields' refusals.
    std::function<void(const QString &)> messageWriter();
    // A writer of panel 2 alone, for hints: a hint passing over a control
    // leaves the dialog's line with the refusal it shows.
    std::function<void(const QString &)> hintWriter();

    // The message line of the dialog being shown, and its release when the
    // dialog hides (another dialog's line stays).
    void setDialogLine(QLabel *line);
    void releaseDialogLine(const QLabel *line);

    // Panel 0: the width, " x " and the height (468 x 60).
    void DisplaySize(int width, int height);
    // Panel 0 emptied: no banner, no size.
    void ClearSize();
    QString sizeText() const;

private:
    QPointer<platform::StatusBar> bar_;
    QPointer<QLabel> dialogLine_;
};

} // namespace banner
