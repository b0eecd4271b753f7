/*
 * Replaces the platform's dialogs, modal windows, clipboard and desktop with objects a test can
 * script and inspect. A dialog call logs its arguments, then consumes the next queued answer or
 * falls back to a default. ScriptedPlatform installs these objects when constructed, keeps what
 * the install calls return, and installs that again when destroyed.
 */
#include "support/scripted.h"

namespace testing {

namespace {

// An empty queue gives nullopt, which the callers turn into their own default.
template <typename T>
std::optional<T> takeFront(std::deque<T> &queue)
{
    if (queue.empty())
        return std::nullopt;
    // Moved out first, since pop_front destroys the element.
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}

} // namespace

platform::ColourChoice ScriptedDialogs::chooseColour(platform::ColourValue initial, bool, QWidget *)
{
    colourInitials << initial;
    if (auto answer = takeFront(colourAnswers))
        return *answer;
    return {initial, false};
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont &initial, QWidget *)
{
    fontInitials << initial;
    if (auto answer = takeFront(fontAnswers))
        return *answer;
    return std::nullopt;
}

QString ScriptedDialogs::openFile(const platform::OpenOptions &options, QWidget *)
{
    opens << options;
    return takeFront(openAnswers).value_or(QString());
}

QStringList ScriptedDialogs::openFiles(const platform::OpenOptions &options, QWidget *)
{
    opens << options;
    return takeFront(openManyAnswers).value_or(QStringList());
}

QString ScriptedDialogs::saveFile(const platform::SaveOptions &options, QWidget *)
{
    saves << options;
    return takeFront(saveAnswers).value_or(QString());
}

platform::MessageResult ScriptedDialogs::message(const QString &text, const QString &caption,
                                                 platform::MessageButtons buttons, QWidget *)
{
    messages << MessageShown{text, caption, buttons};
    return takeFront(messageAnswers).value_or(platform::MessageResult::Ok);
}

void RecordingClipboard::setText(const QString &text)
{
    copiedText = text;
    ++textCopies;
}

void RecordingClipboard::setImage(const QImage &image)
{
    copiedImage = image;
    ++imageCopies;
}

bool RecordingDesktop::openDocument(const QString &path)
{
    opened << path;
    return succeeds;
}

void ScriptedModals::set(const QWidget *window, const QMetaObject *type, Reply reply)
{
    // Window and type must both match, so a pair has at most one entry, and an empty reply just
    // removes it. A replaced entry goes to the end, which counts in the searches of run.
    std::erase_if(entries_, [&](const Entry &e) { return e.window == window && e.type == type; });
    if (reply)
        entries_.push_back({window, type, std::move(reply)});
}

int ScriptedModals::run(QWidget &window, const std::function<int()> &show)
{
    // A copy: a reply may change the replies.
    for (const Entry &e : entries_)
        if (e.window == &window)
            return Reply(e.reply)(window);
    // Reached only when no entry names this window. The cast also accepts derived classes and the
    // earliest match wins, so an entry for a base class set first answers for its subclasses too.
    for (const Entry &e : entries_)
        if (e.type && e.type->cast(&window))
            return Reply(e.reply)(window);
    // With no matching entry the window is really shown, and the caller gets that result.
    return show();
}

ScriptedPlatform::ScriptedPlatform()
    : ScriptedPlatform(std::make_unique<ScriptedDialogs>(), std::make_unique<ScriptedModals>(),
                       std::make_unique<RecordingClipboard>(), std::make_unique<RecordingDesktop>())
{
}

// The references are bound before the body moves the pointers away. Moving a unique_ptr leaves its
// object in place, so they still refer to the installed objects.
ScriptedPlatform::ScriptedPlatform(std::unique_ptr<ScriptedDialogs> d,
                                   std::unique_ptr<ScriptedModals> m,
                                   std::unique_ptr<RecordingClipboard> c,
                                   std::unique_ptr<RecordingDesktop> s)
    : dialogs(*d), modals(*m), clipboard(*c), desktop(*s)
{
    realDialogs_ = platform::installDialogs(std::move(d));
    realModals_ = platform::installModalWindows(std::move(m));
    realClipboard_ = platform::installClipboard(std::move(c));
    realDesktop_ = platform::installDesktop(std::move(s));
}

ScriptedPlatform::~ScriptedPlatform()
{
    platform::installDialogs(std::move(realDialogs_));
    platform::installModalWindows(std::move(realModals_));
    platform::installClipboard(std::move(realClipboard_));
    platform::installDesktop(std::move(realDesktop_));
}

} // namespace testing
