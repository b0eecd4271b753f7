/*
 * Takes a command from the program's arguments to the function that does its work, and brings its
 * exit status back. runCommand chooses the application object, if one is needed, and runOnConsole
 * ties a Console to stdout and stderr. runCommandLine then finds the entry in the table of
 * commands(), parses the options, answers --help, checks the number of files and calls the entry's
 * run function. A mistake found on that way ends with status 2 before the run function starts; the
 * run function can report further ones through CommandCall::usageError. The number and input file
 * checks at the end are helpers for the command functions.
 */
#include "app/commands.h"

#include "app/commandline.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace app {

namespace {

void put(std::FILE *stream, const QString &text)
{
    // The length is passed along, so a zero character inside the text does not cut it short. A
    // failed write is not reported here: the stream keeps its error flag, which runOnConsole reads
    // for stdout after the command has ended.
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

// Stands in the table for a command with no options of its own, because runCommandLine calls the
// options pointer without testing it for null.
QList<QCommandLineOption> noOptions()
{
    return {};
}

// Qt's platform start-up looks for a sandbox's marker file in the runtime
// folder and, when XDG_RUNTIME_DIR is unset (as root over ssh, in CI), warns
// that it falls back to one of its own: a note about Qt's set-up, not about
// the command's work. Only that one message is dropped, and only while the
// application is being made; every other goes to the handler there was.
QtMessageHandler handlerBeforeStartUp = nullptr;

void dropRuntimeFolderNotice(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Type and beginning must both match. Comparing the beginning alone leaves the rest of the
    // message free, since it names a folder that differs between systems.
    if (type == QtWarningMsg &&
        text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    // No null test is needed: qInstallMessageHandler gives back Qt's default handler when none had
    // been installed.
    handlerBeforeStartUp(type, context, text);
}

// argc is a reference because Qt keeps it for as long as the application object lives; a copy
// local to this function would be gone after the return.
std::unique_ptr<QCoreApplication> guiApplication(int &argc, char **argv)
{
    handlerBeforeStartUp = qInstallMessageHandler(dropRuntimeFolderNotice);
    auto application = std::make_unique<QGuiApplication>(argc, argv);
    // The earlier handler returns before the command starts its work, so warnings raised during
    // that work are not filtered.
    qInstallMessageHandler(handlerBeforeStartUp);
    return application;
}

// The value name N makes the parser demand a value after --quality, but the parser does not check
// its range. The description is not what --help prints: commandHelp takes Command::details, so a
// changed option needs its text changed there too.
QList<QCommandLineOption> convertOptions()
{
    return {QCommandLineOption(QStringLiteral("quality"),
                               QStringLiteral("JPEG quality, 1 to 100 (70 unless given)."),
                               QStringLiteral("N"))};
}

QString programName(const QStringList &arguments)
{
    // Started as /usr/bin/tolvaro, the program is called tolvaro in messages. The fixed name
    // covers a process started with no arguments at all, where first() would have nothing to
    // return.
    return arguments.isEmpty() ? QStringLiteral("tolvaro")
                               : QFileInfo(arguments.first()).fileName();
}

QString commandHelp(const QString &program, const Command &command)
{
    // All five texts go in with one arg call, so a percent sign within one of them is not taken
    // for a placeholder. The details end with their own newline, which is why the pattern adds
    // none.
    return QStringLiteral("Usage: %1 %2 %3\n%4\n\n%5")
        .arg(program, QString::fromLatin1(command.name), QString::fromLatin1(command.usage),
             QString::fromLatin1(command.summary), QString::fromLatin1(command.details));
}

// Right when the number of files is one the command takes.
bool filesCounted(const Command &command, qsizetype files)
{
    // A negative maximum switches the upper limit off. With 2 and 2, as for convert, exactly two
    // files pass; with 1 and -1, as for size, one or more do.
    return files >= command.minimumFiles &&
           (command.maximumFiles < 0 || files <= command.maximumFiles);
}

} // namespace

void Console::text(const QString &text)
{
    put(out_, text);
}

void Console::line(const QString &text)
{
    put(out_, text + u'\n');
}

// Adds no prefix, for texts that already begin with the program's or the command's name, as those
// of usageError do.
void Console::message(const QString &text)
{
    put(err_, text + u'\n');
}

void Console::error(const QString &text)
{
    // This prefix is fixed, while usage errors carry the name the program was started by.
    message(QStringLiteral("tolvaro: ") + text);
}

int CommandCall::usageError(const QString &reason) const
{
    // The name fills both places of %1: "tolvaro convert: missing file operand", then "Try
    // 'tolvaro convert --help' for more information." Name and reason go in together, so a %1
    // typed by the user inside the reason stays as typed.
    console.message(
        QStringLiteral("%1: %2\nTry '%1 --help' for more information.").arg(name, reason));
    return CommandUsageError;
}

const QList<Command> &commands()
{
    // Built at the first call and kept until the program ends, so the pointers findCommand hands
    // out stay good. The order here is the order in tolvaro --help. The texts are read as Latin-1,
    // so keep them to ASCII. The names "thumbnail" and "banner" are also compared in runCommand;
    // renaming either entry alone would start it with the wrong application set-up.
    static const QList<Command> list{
        {"convert", "Convert a BMP file to JPEG, or a JPEG file to BMP.",
         "INPUT OUTPUT [--quality N]",
         "The output's extension chooses the conversion: .jpg or .jpeg writes a JPEG\n"
         "of 24-bit colour from a BMP, at quality N (1 to 100, 70 unless given);\n"
         ".bmp writes a 24-bit BMP from a JPEG. The bytes are those the converter\n"
         "window saves. A file that cannot be converted leaves OUTPUT as it was.\n"
         "\n"
         "Options:\n"
         "  --quality N  JPEG quality, 1 (smallest) to 100 (best).\n"
         "  -h, --help   Show this help and end.\n",
         convertOptions, 2, 2, convertCommand},
        {"size", "Show the width and height of BMP, GIF, JPEG and PNG files.", "FILE...",
         "Writes one line a file: the name, the width and the height in pixels,\n"
         "separated by tabs. The reader is chosen by the extension (.bmp, .gif,\n"
         ".jpg or .jpeg, .png). A GIF or PNG file that is not of its kind is 0 x 0.\n"
         "A file that cannot be read is named on standard error and the others are\n"
         "still listed; the exit status is then 1.\n"
         "\n"
         "Options:\n"
         "  -h, --help  Show this help and end.\n",
         noOptions, 1, -1, sizeCommand},
        {"icons", "Count the icons of program files, libraries and icon files.",
         "FILE... [--extract DIR [--format ico|png]]",
         "Writes one line a file: the number of icons the icon window shows for it,\n"
         "a tab and the name. PE programs and libraries (32- and 64-bit), 16-bit NE\n"
         "files and .ico files are read; any other file holds 0 icons. A file that\n"
         "cannot be opened is named on standard error and the others are still\n"
         "counted; the exit status is then 1.\n"
         "\n"
         "With --extract DIR nothing is listed: each icon is written to DIR as\n"
         "NAME-N.ico, NAME being the file's name without its extension and N the\n"
         "icon's number from 1, as the icon window's Save Icon writes it (32 x 32,\n"
         "sixteen colours, 766 bytes). DIR must be an existing folder; existing\n"
         "files are replaced. An icon that cannot be read is named on standard\n"
         "error and the others are still written; the exit status is then 1.\n"
         "With --format png every image of every icon is written at its own size\n"
         "and depth as NAME-N-WxH-BPP.png: a PNG image as the file stores it, a\n"
         "bitmap decoded with its transparency.\n"
         "\n"
         "Options:\n"
         "  --extract DIR      Write the icons into the folder DIR.\n"
         "  --format ico|png   What --extract writes: ico, the saved icon file\n"
         "                     (the default), or png, each image as it is.\n"
         "  -h, --help         Show this help and end.\n",
         iconsOptions, 1, -1, iconsCommand},
        {"chop", "Cut a BMP or JPEG picture into a grid of images and an HTML table.",
         "INPUT OUTPUT.bmp|OUTPUT.jpg (--columns X,X... | --rows Y,Y... | --grid RxC) "
         "[--quality N]",
         "Writes the segment files B + \"R\" + row + \"C\" + column + E, rows and\n"
         "columns numbered from 1, and the table file B + \".htm\" that shows them in\n"
         "place, B being OUTPUT without its extension E, as the chop window's Save\n"
         "Images writes them. Existing files of those names are replaced. INPUT is\n"
         "a .bmp, .jpg or .jpeg picture.\n"
         "\n"
         "The cuts are pixel positions from the left (columns) or the top (rows),\n"
         "each from 1 to the width or height less 1, at most 24 a direction;\n"
         "--columns and --rows may be given together. --grid RxC makes R rows and\n"
         "C columns (each 1 to 25, at most the picture's height and width): cut k\n"
         "of R lies at floor(k * height / R), and of C at floor(k * width / C).\n"
         "If a segment cannot be written, the segments written before it stay and\n"
         "the table file is not written.\n"
         "\n"
         "Options:\n"
         "  --columns X,X...  Column cuts, in pixels from the left.\n"
         "  --rows Y,Y...     Row cuts, in pixels from the top.\n"
         "  --grid RxC        R rows and C columns of (nearly) equal size.\n"
         "  --quality N       JPEG quality, 1 to 100 (70 unless given); .jpg only.\n"
         "  -h, --help        Show this help and end.\n",
         chopOptions, 2, 2, chopCommand},
        {"thumbnails", "Write the thumbnail of each BMP or JPEG picture as a JPEG file.",
         "FILE... --output DIR",
         "Writes DIR/NAME.jpg for each FILE, NAME being its file name without its\n"
         "extension: the thumbnail the thumbnail window shows in the picture's cell,\n"
         "of the same size and pixels (at most 75 x 75, a small picture its own\n"
         "size), as a JPEG of quality 70. The pictures are decoded on all cores.\n"
         "DIR must be an existing folder; existing files are replaced. A file that\n"
         "cannot be read, or that has the same NAME as one before it, is named on\n"
         "standard error and nothing is written for it; the others are still\n"
         "written and the exit status is then 1.\n"
         "\n"
         "Options:\n"
         "  -o, --output DIR  The folder the thumbnails are written to.\n"
         "  -h, --help        Show this help and end.\n",
         thumbnailsOptions, 1, -1, thumbnailsCommand},
        {"thumbnail", "Make the thumbnail of a program, library or icon file.",
         "-s SIZE INPUT OUTPUT.png",
         "Writes a PNG of the first icon of INPUT (a PE or NE program or library, or\n"
         "an .ico file) at its largest image, scaled down smoothly to fit SIZE x SIZE\n"
         "when it is larger, its proportions and transparency kept. INPUT may be a\n"
         "path or a file:// URI, as a desktop's thumbnailer entry gives it. A file\n"
         "without icons is a failure and leaves OUTPUT as it was.\n"
         "\n"
         "Options:\n"
         "  -s SIZE     The largest width and height, in pixels.\n"
         "  -h, --help  Show this help and end.\n",
         thumbnailOptions, 2, 2, thumbnailCommand},
        {"banner", "Write the picture of a banner components file as BMP or JPEG.",
         "INPUT.obd OUTPUT.bmp|OUTPUT.jpg [--quality N]",
         "Writes the banner's picture, its background and every item drawn on it,\n"
         "as the banner window's Save picture writes it: a 24-bit BMP for .bmp, a\n"
         "JPEG at quality N (1 to 100, 70 unless given) for .jpg or .jpeg. A\n"
         "components file that cannot be read is a failure, with the reason and\n"
         "where it lies, and leaves OUTPUT as it was. The text is drawn with the\n"
         "fonts of this system; no display is needed.\n"
         "\n"
         "Options:\n"
         "  --quality N  JPEG quality, 1 (smallest) to 100 (best); .jpg only.\n"
         "  -h, --help   Show this help and end.\n",
         bannerOptions, 2, 2, bannerCommand},
    };
    return list;
}

const Command *findCommand(const QString &name)
{
    // The whole name must match, case included: "thumbnail" does not find "thumbnails", and
    // "Convert" finds nothing.
    for (const Command &command : commands())
        if (name == QLatin1String(command.name))
            return &command;
    return nullptr;
}

std::optional<int> digitsValue(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // toInt alone would also take a sign or surrounding spaces, so "+5" and " 5" are turned away
    // here. Comparing with '0' and '9' also shuts out the digits of other scripts.
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    // Digits alone can still be too large for an int: "2147483647" is read, "2147483648" clears ok
    // and gives nothing.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> jpegQualityFrom(const QString &text)
{
    const std::optional<int> quality = digitsValue(text);
    // 1 and 100 are accepted, 0 and 101 are not. Leading zeros do no harm: "070" gives 70.
    if (!quality || *quality < 1 || *quality > 100)
        return std::nullopt;
    return quality;
}

QString commandSummaries()
{
    // The summaries line up after the longest name.
    qsizetype width = 0;
    for (const Command &command : commands())
        width = std::max(width, qsizetype(std::strlen(command.name)));
    QString text;
    // A negative field width pads on the right. The longest name, thumbnails, has 10 letters, so
    // size is followed by 6 spaces before the two that part the columns.
    for (const Command &command : commands())
        text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(command.name), -int(width))
                    .arg(QString::fromLatin1(command.summary));
    return text;
}

int runCommandLine(const QStringList &arguments, Console &console)
{
    const QString program = programName(arguments);
    // A missing name and an unknown one both give null and end in the same message.
    const Command *command = arguments.size() > 1 ? findCommand(arguments.at(1)) : nullptr;
    if (!command) {
        console.message(QStringLiteral("%1: no such command\nTry '%1 --help' for more "
                                       "information.")
                            .arg(program));
        return CommandUsageError;
    }
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    parser.addOptions(command->options());
    // The parser takes the first argument for the program: here the command.
    const QStringList own = arguments.mid(1);
    const QString name = program + u' ' + QString::fromLatin1(command->name);
    // This first call has no files yet and serves for usage errors alone. It holds references to
    // the parser and the console, so it must not outlive this function.
    const CommandCall call{name, parser, {}, console};
    // parse, unlike process, does not end the program on a mistake or on --help, so the status can
    // go back through the return value.
    if (!parser.parse(own))
        return call.usageError(parser.errorText());
    // Help comes before the files are counted, so "tolvaro convert --help" works without any. An
    // unknown option beside --help has already been refused above.
    if (parser.isSet(help)) {
        console.text(commandHelp(program, *command));
        return CommandDone;
    }
    const QStringList files = parser.positionalArguments();
    // With too many files the first one over the limit is named: for convert a b c, index 2 is c.
    // A command without a limit can fail this test only by having too few, so at() is not reached
    // with -1.
    if (!filesCounted(*command, files.size()))
        return call.usageError(
            files.size() < command->minimumFiles
                ? QStringLiteral("missing file operand")
                : QStringLiteral("too many files: '%1'").arg(files.at(command->maximumFiles)));
    return command->run({name, parser, files, console});
}

namespace {

// Flushing here matters because a short listing may still sit in the buffer; a write that failed
// at program exit would come too late to change the status.
int runOnConsole(const QStringList &arguments)
{
    Console console(stdout, stderr);
    int status = runCommandLine(arguments, console);
    // A listing that did not reach its file (a full disk, a closed pipe) is
    // a failure, as for any tool that writes to stdout.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        console.error(QStringLiteral("cannot write to standard output: %1")
                          .arg(QString::fromLocal8Bit(std::strerror(errno))));
        // The higher status wins: 0 becomes 1, while a usage error stays 2.
        status = std::max(status, CommandFileFailed);
    }
    return status;
}

} // namespace

int runCommand(int &argc, char **argv)
{
    // Read before an application object exists, because Qt's constructors take the options they
    // know out of argv; the command's parser sees the line as typed.
    const QStringList arguments = argumentList(argc, argv);
    const QString name = arguments.size() > 1 ? arguments.at(1) : QString();
    // A file manager starts the thumbnailer once a file it shows: it reads
    // one file and writes one, with Qt's built-in PNG support, and needs no
    // application object; with no plugin folders to search, Qt's image
    // reader does not open every image plugin to list its formats.
    if (name == QLatin1String("thumbnail")) {
        // The comparison above is exact, so the thumbnails command does not come this way and gets
        // its application object below.
        QCoreApplication::setLibraryPaths({});
        return runOnConsole(arguments);
    }
    // Files only: no window system is reached, so a terminal without a
    // display serves. A banner's text needs the fonts, which come with a
    // QGuiApplication: on the offscreen platform, which needs no display.
    const bool drawsText = name == QLatin1String("banner");
    // Must precede the constructor, which chooses the platform. A value set by the user is
    // replaced for this process.
    if (drawsText)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The object has to live until runOnConsole returns, although no event loop is started here.
    const std::unique_ptr<QCoreApplication> application =
        drawsText ? guiApplication(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    return runOnConsole(arguments);
}

QString inputFileProblem(const QString &path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    // exists() follows links, so a link whose target is gone is reported as missing too.
    if (!info.exists())
        return QStringLiteral("Cannot open %1: No such file or directory").arg(shown);
    if (!info.isFile())
        return QStringLiteral("Cannot open %1: not an ordinary file").arg(shown);
    // An empty text means no problem, and callers test for it with isEmpty().
    return {};
}

QString inputOpenProblem(const QString &path)
{
    // Comes first because opening a pipe for reading could wait without end for a writer.
    if (QString problem = inputFileProblem(path); !problem.isEmpty())
        return problem;
    // Opened just to learn whether it can be, and closed again on return. The command opens the
    // file anew, so its own read can still fail.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Cannot open %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return {};
}

} // namespace app
