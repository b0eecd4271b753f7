#pragma once
// Scripted stand-ins for the platform's seams: tests queue the answers a
// person would give and read back what the program asked and copied.

#include "platform/services.h"

#include <QList>
#include <QQueue>
#include <QWidget>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace testing {

struct MessageShown {
    QString text;
    QString caption;
    platform::MessageButtons buttons;
};

class ScriptedDialogs final : public platform::Dialogs {
public:
    // Answers, used in order; with none queued a dialog is cancelled and a
    // message box answers OK.
    std::deque<platform::ColourChoice> colourAnswers;
    std::deque<std::optional<QFont>> fontAnswers;
    std::deque<QString> openAnswers;
    std::deque<QStringList> openManyAnswers;
    std::deque<QString> saveAnswers;
    std::deque<platform::MessageResult> messageAnswers;

    // What was asked.
    QList<platform::ColourValue> colourInitials;
    QList<QFont> fontInitials;
    QList<platform::OpenOptions> opens;
    QList<platform::SaveOptions> saves;
    QList<MessageShown> messages;
    int beeps = 0;

    platform::ColourChoice chooseColour(platform::ColourValue initial, bool fullOpen,
                                        QWidget *parent) override;
    std::optional<QFont> chooseFont(const QFont &initial, QWidget *parent) override;
    QString openFile(const platform::OpenOptions &options, QWidget *parent) override;
    QStringList openFiles(const platform::OpenOptions &options, QWidget *parent) override;
    QString saveFile(const platform::SaveOptions &options, QWidget *parent) override;
    platform::MessageResult message(const QString &text, const QString &caption,
                                    platform::MessageButtons buttons, QWidget *parent) override;
    void beep() override { ++beeps; }
};

// Answers the program's modal windows in the person's place. A reply gets
// the window as it opens and returns the result it closes with; a window
// without a reply shows as usual.
class ScriptedModals final : public platform::ModalWindows {
public:
    // For every window of the class (or one derived from it) until replaced;
    // an empty reply lets them show again.
    template <typename Window>
    void answer(std::function<int(Window &)> reply)
    {
        set(nullptr, &Window::staticMetaObject, typed(std::move(reply)));
    }
    // For this one window; it comes before its class's reply.
    template <typename Window>
    void answer(Window &window, std::function<int(std::type_identity_t<Window> &)> reply)
    {
        set(&window, nullptr, typed(std::move(reply)));
    }

    int run(QWidget &window, const std::function<int()> &show) override;

private:
    using Reply = std::function<int(QWidget &)>;
    struct Entry {
        const QWidget *window = nullptr;   // this window only, or
        const QMetaObject *type = nullptr; // every window of this class
        Reply reply;
    };
    template <typename Window>
    static Reply typed(std::function<int(Window &)> reply)
    {
        if (!reply)
            return {};
        return [reply = std::move(reply)](QWidget &w) { return reply(static_cast<Window &>(w)); };
    }
    void set(const QWidget *window, const QMetaObject *type, Reply reply);

    std::vector<Entry> entries_;
};

class RecordingClipboard final : public platform::Clipboard {
public:
    QString copiedText;
    QImage copiedImage;
    int textCopies = 0;
    int imageCopies = 0;

    void setText(const QString &text) override;
    QString text() const override { return copiedText; }
    void setImage(const QImage &image) override;
    QImage image() const override { return copiedImage; }
};

class RecordingDesktop final : public platform::Desktop {
public:
    QStringList opened;
    bool succeeds = true;
    bool openDocument(const QString &path) override;
};

// Installs all scripted seams for the life of a test and restores the real
// ones afterwards.
class ScriptedPlatform {
public:
    ScriptedPlatform();
    ~ScriptedPlatform();
    ScriptedPlatform(const ScriptedPlatform &) = delete;
    ScriptedPlatform &operator=(const ScriptedPlatform &) = delete;

    ScriptedDialogs &dialogs;
    ScriptedModals &modals;
    RecordingClipboard &clipboard;
    RecordingDesktop &desktop;

private:
    ScriptedPlatform(std::unique_ptr<ScriptedDialogs> d, std::unique_ptr<ScriptedModals> m,
                     std::unique_ptr<RecordingClipboard> c, std::unique_ptr<RecordingDesktop> s);
    std::unique_ptr<platform::Dialogs> realDialogs_;
    std::unique_ptr<platform::ModalWindows> realModals_;
    std::unique_ptr<platform::Clipboard> realClipboard_;
    std::unique_ptr<platform::Desktop> realDesktop_;
};

} // namespace testing
