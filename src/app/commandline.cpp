/*
 * Turns the program's arguments into a CommandLine that tells the caller what to do: run a
 * command, show help or the version, refuse with an error, or carry on as usual. Nothing is
 * printed or ended here; text and exit code travel in the result. Two helpers serve the same
 * stage, one making the argument list from argv, the other choosing a Qt platform from
 * environment-style values.
 */
#include "app/commandline.h"

#include "app/commands.h"
#include "version.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace app {

namespace {

constexpr int UsageError = 2; // as getopt programs answer a wrong option

// Options QGuiApplication, QApplication and the xcb plugin read themselves.
// They are known here only so that they are not refused.
const char *const QtValueOptions[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "display",
    "name",
    "style",
    "stylesheet",
    "qmljsdebugger",
};
// These take no value, and the split between the lists matters: were platform listed here, the xcb
// in "-platform xcb" would count as a stray argument and be refused.
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The two-argument form of arg fills every %1 and %2 in one pass, so a percent sign in the
// program's name or the summaries is not expanded again.
QString helpText(const QString &program)
{
    return QStringLiteral("Usage: %1 [options]\n"
                          "       %1 COMMAND [arguments]\n"
                          "Tolvaro: small utilities for people who write web pages by hand:\n"
                          "colour pickers, HTML text and image tools, in one tabbed window.\n"
                          "A command does one tool's work on files without a window.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     Show this help and end.\n"
                          "  -v, --version  Show the version and end.\n"
                          "\n"
                          "Commands (%1 COMMAND --help explains one):\n"
                          "%2"
                          "\n"
                          "Qt's own options (-platform, -display, -style and the others) are\n"
                          "passed on to Qt.\n")
        .arg(program, commandSummaries());
}

CommandLine refuse(const QString &program, const QString &reason)
{
    return {CommandLine::Action::Refuse,
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, reason),
            UsageError};
}

void addQtOptions(QCommandLineParser &parser)
{
    for (const char *name : QtValueOptions) {
        // A non-empty value name is what makes the parser expect a value after the option.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

// The checks run in a fixed order: command, parse error, stray argument, help, version. So a wrong
// option is refused even beside --help, and --help wins over --version.
CommandLine readCommandLine(const QStringList &arguments)
{
    const QString program =
        arguments.isEmpty() ? QStringLiteral("tolvaro") : QFileInfo(arguments.first()).fileName();
    QCommandLineParser parser;
    // Qt's options are single-dash words (-platform xcb), so every single
    // dash starts a whole word: -h and -v still work, -hv does not.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    addQtOptions(parser);

    // A command comes first, before any option: what follows is its own.
    if (arguments.size() > 1 && !arguments.at(1).startsWith(u'-')) {
        // The result carries no text and the command's own arguments are not examined here.
        if (findCommand(arguments.at(1)))
            return {CommandLine::Action::RunCommand, {}, 0};
        return refuse(program, QStringLiteral("unknown command '%1'; Tolvaro opens no files "
                                              "from the command line.")
                                   .arg(arguments.at(1)));
    }
    // parse skips the first entry as the program's name, so an empty list is given one. Unlike
    // process, it reports an error by returning false instead of ending the program.
    if (!parser.parse(arguments.isEmpty() ? QStringList{program} : arguments))
        return refuse(program, parser.errorText());
    // Reached by a word after an option: in "-platform xcb foo", xcb is the option's value and foo
    // is refused, even if it names a command.
    if (!parser.positionalArguments().isEmpty())
        return refuse(program, QStringLiteral("unexpected argument '%1'; Tolvaro opens no "
                                              "files from the command line.")
                                   .arg(parser.positionalArguments().first()));
    if (parser.isSet(help))
        return {CommandLine::Action::ShowHelp, helpText(program), 0};
    if (parser.isSet(version))
        return {CommandLine::Action::ShowVersion, QStringLiteral("Tolvaro " TOLVARO_VERSION "\n"),
                0};
    return {};
}

// Keeps argv[0], since readCommandLine takes the program's name from the first entry and looks for
// a command in the second.
QStringList argumentList(int argc, const char *const *argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(QString::fromLocal8Bit(argv[i]));
    return list;
}

// Answers xcb only when no platform was asked for and both displays are present: empty,
// "wayland-0" and ":0" give xcb. In other cases the empty result means no preference.
QByteArray preferredPlatform(const QByteArray &qpaPlatform, const QByteArray &waylandDisplay,
                             const QByteArray &x11Display)
{
    if (!qpaPlatform.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}

} // namespace app
