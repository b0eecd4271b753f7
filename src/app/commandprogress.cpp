#include "app/commandprogress.h"

#include <cstdio>

#include <unistd.h>

namespace app {

namespace {

// Back to the start of the line, and the rest of it blanked.
constexpr const char *ClearLine = "\r\x1b[K";

} // namespace

ProgressLine::ProgressLine() : terminal_(isatty(STDERR_FILENO) == 1)
{
}

ProgressLine::~ProgressLine()
{
    clear();
}

void ProgressLine::show(const QString &text)
{
    if (!terminal_)
        return;
    const QByteArray bytes = text.toLocal8Bit();
    std::fputs(ClearLine, stderr);
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
    shown_ = true;
}

void ProgressLine::clear()
{
    if (!shown_)
        return;
    std::fputs(ClearLine, stderr);
    std::fflush(stderr);
    shown_ = false;
}

} // namespace app
