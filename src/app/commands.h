#pragma once
// The subcommands: `tolvaro COMMAND ...` does one tool's work on files and
// ends, with no window and no display. Each writes through the code its
// window uses, so a file it writes holds the bytes the window would save.
//
// Exit status: 0 when every file was done, 1 when any failed (its message
// on stderr, the others still done), 2 for a command line that is wrong.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <optional>

namespace app {

inline constexpr int CommandDone = 0;
inline constexpr int CommandFileFailed = 1;
inline constexpr int CommandUsageError = 2;

// Where a command writes: its results on out, quiet on success otherwise,
// and a message for each failure on err.
class Console {
public:
    Console(std::FILE *out, std::FILE *err) : out_(out), err_(err) {}
    void text(const QString &text);
    void line(const QString &text);
    void message(const QString &text);
    void error(const QString &text);

private:
    std::FILE *out_;
    std::FILE *err_;
};

// What one run of a command is given: its own name for messages
// ("tolvaro convert"), its options as read and the files named.
struct CommandCall {
    QString name;
    const QCommandLineParser &options;
    QStringList files;
    Console &console;
    // Tells what was wrong with the command line, with the hint to --help,
    // and gives the status to return.
    int usageError(const QString &reason) const;
};

struct Command {
    const char *name;
    const char *summary; // one line in tolvaro --help
    const char *usage;   // after "Usage: tolvaro NAME "
    const char *details; // the rest of tolvaro NAME --help
    QList<QCommandLineOption> (*options)();
    int minimumFiles;
    int maximumFiles; // -1: no limit
    int (*run)(const CommandCall &call);
};

const QList<Command> &commands();
const Command *findCommand(const QString &name);

// The lines of tolvaro --help that list the commands.
QString commandSummaries();

// arguments: the program, the command's name, then the command's own.
int runCommandLine(const QStringList &arguments, Console &console);

// The program's entry for a command: a QCoreApplication, no window system;
// for a command that draws text, a QGuiApplication on the offscreen platform,
// for the fonts, still with no display; for the thumbnailer, which a file
// manager starts once a file, no application object at all.
int runCommand(int &argc, char **argv);

// The commands, one function each.
int convertCommand(const CommandCall &call);
int sizeCommand(const CommandCall &call);
int iconsCommand(const CommandCall &call);
int chopCommand(const CommandCall &call);
int thumbnailsCommand(const CommandCall &call);
int thumbnailCommand(const CommandCall &call);
int bannerCommand(const CommandCall &call);

// The options of the commands that take their own.
QList<QCommandLineOption> iconsOptions();
QList<QCommandLineOption> chopOptions();
QList<QCommandLineOption> thumbnailsOptions();
QList<QCommandLineOption> thumbnailOptions();
QList<QCommandLineOption> bannerOptions();

// The quality dialog's first position, the JPEG quality of every command
// that writes JPEG files unless --quality says otherwise.
inline constexpr int DefaultJpegQuality = 70;
// A whole number written in decimal digits alone, or nothing.
std::optional<int> digitsValue(const QString &text);
// --quality's value: a whole number from 1 to 100, the quality dialog's
// range, or nothing.
std::optional<int> jpegQualityFrom(const QString &text);

// An input that is no ordinary file (missing, a folder, a pipe that would
// wait for a writer) has a message naming it; an ordinary file has none.
QString inputFileProblem(const QString &path);
// The same, and also a file that cannot be opened for reading: the icon
// readers find no icons in such a file, which a command reports instead.
QString inputOpenProblem(const QString &path);

} // namespace app
