#pragma once
// The command line: --help and --version, read before any window system is
// reached so that both answer on a terminal without a display. Qt's own
// options (-platform, -display, -style, ...) pass through to Qt.

#include <QString>
#include <QStringList>

namespace app {

struct CommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };
    Action action = Action::Run;
    QString text;   // for stdout (help, version) or stderr (the refusal)
    int status = 0; // the exit status when the program does not run
};

// arguments[0] is the program as it was started.
CommandLine readCommandLine(const QStringList &arguments);

QStringList argumentList(int argc, const char *const *argv);

} // namespace app
