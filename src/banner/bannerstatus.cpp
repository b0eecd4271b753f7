/*
 * Sends messages and sizes to the banner window's status bar, and messages also to the open
 * dialog's line. Key filters run CheckKeyPress on each key; a refusal beeps, shows the key and
 * comes back as a verdict that drops it. The bar and the line are held in QPointers, which turn
 * null when the widget is deleted, so each write tests them first.
 */
#include "banner/bannerstatus.h"

#include "platform/services.h"
#include "shell/colourtext.h"

#include <QLabel>

namespace banner {

QString invalidCharacterMessage(QChar key)
{
    // A key that prints nothing is named ("Ctrl+A", "Tab"), never shown as a box.
    return QStringLiteral("Invalid character \" ") + shell::readableKey(key) +
           QStringLiteral(" \"");
}

void BannerStatus::EntryError(const QString &message)
{
    platform::dialogs().beep();
    showMessage(message);
}

void BannerStatus::ShowHexError(QChar key)
{
    platform::dialogs().beep();
    showMessage(invalidCharacterMessage(key));
}

platform::EntryKeyVerdict BannerStatus::CheckKeyPress(QChar key, QChar extra, bool hexMode)
{
    platform::EntryKeyVerdict verdict;
    // Backspace skips the character check and leaves the shared Enter flag as it was.
    if (key.unicode() == shell::BackspaceKey) {
        verdict.updatesEnterFlag = false;
        return verdict;
    }
    const shell::KeyCheck check = shell::CheckEntryKey(key, extra, hexMode);
    verdict.enterPressed = check.enterPressed;
    if (check.valid) {
        clearMessage();
        return verdict;
    }
    // The message and the beep are this service's; the field only drops the key.
    ShowHexError(key);
    verdict.accept = false;
    return verdict;
}

std::function<platform::EntryKeyVerdict(QChar)> BannerStatus::keyFilter(QChar extra, bool hexMode)
{
    return [this, extra, hexMode](QChar key) {
        // Cleared here as well, since CheckKeyPress returns early for Backspace without clearing;
        // an old refusal goes on that key too.
        clearMessage();
        return CheckKeyPress(key, extra, hexMode);
    };
}

void BannerStatus::showMessage(const QString &message)
{
    if (bar_)
        bar_->setPanelText(MessagePanel, message);
    if (dialogLine_)
        dialogLine_->setText(message);
}

QString BannerStatus::message() const
{
    // Reads the bar alone: with no bar the result is empty even when the dialog line shows a
    // message.
    return bar_ ? bar_->panelText(MessagePanel) : QString();
}

std::function<void(const QString &)> BannerStatus::messageWriter()
{
    // The writer captures this object's pointer, so the status object must outlive the fields
    // using it.
    return [this](const QString &text) { showMessage(text); };
}

std::function<void(const QString &)> BannerStatus::hintWriter()
{
    return [this](const QString &text) {
        if (bar_)
            bar_->setPanelText(MessagePanel, text);
    };
}

void BannerStatus::setDialogLine(QLabel *line)
{
    dialogLine_ = line;
}

void BannerStatus::releaseDialogLine(const QLabel *line)
{
    if (dialogLine_ == line)
        dialogLine_ = nullptr;
}

void BannerStatus::DisplaySize(int width, int height)
{
    if (bar_)
        bar_->setPanelText(SizePanel, QString::number(width) + QStringLiteral(" x ") +
                                          QString::number(height));
}

void BannerStatus::ClearSize()
{
    if (bar_)
        bar_->setPanelText(SizePanel, QString());
}

QString BannerStatus::sizeText() const
{
    return bar_ ? bar_->panelText(SizePanel) : QString();
}

} // namespace banner
