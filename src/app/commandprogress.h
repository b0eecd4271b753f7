#pragma once
// A progress line on standard error for a command that takes a while: shown
// only when standard error is a terminal, so a log or a pipe gets no
// carriage returns, and cleared again once the job is done.

#include <QString>

namespace app {

class ProgressLine {
public:
    ProgressLine();
    ~ProgressLine();
    ProgressLine(const ProgressLine &) = delete;
    ProgressLine &operator=(const ProgressLine &) = delete;

    // Replaces the line's text.
    void show(const QString &text);
    // Takes the line away, so that a message that follows starts a line of
    // its own.
    void clear();

private:
    bool terminal_ = false;
    bool shown_ = false;
};

} // namespace app
