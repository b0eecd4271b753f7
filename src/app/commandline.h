#pragma once
// The command line: --help, --version and the commands, read before any
// window system is reached so that all answer on a terminal without a
// display. Qt's own options (-platform, -display, -style, ...) pass through
// to Qt.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    // RunCommand: a command (tolvaro convert ...) does its work without a window.
    enum class Action { Run, ShowHelp, ShowVersion, Refuse, RunCommand };
    Action action = Action::Run;
    QString text;   // for stdout (help, version) or stderr (the refusal)
    int status = 0; // the exit status when the program does not run
};

// arguments[0] is the program as it was started.
CommandLine readCommandLine(const QStringList &arguments);

QStringList argumentList(int argc, const char *const *argv);

// The window system to ask Qt for, from QT_QPA_PLATFORM, WAYLAND_DISPLAY and
// DISPLAY: on a Wayland desktop with XWayland, X11 ("xcb"), where the windows
// go where the program puts them and can stay on top; empty leaves Qt's own
// choice (one the person made included).
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                             const QByteArray &x11Display);

} // namespace app
